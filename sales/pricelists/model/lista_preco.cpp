/*
 * Prices a document line from its list, refreshes the list's payment-terms text and duplicates a
 * list with its lines. Pricing works on the datasets and loaded objects the caller hands over and
 * only puts values in their fields, leaving the post to the caller. The other two go to the
 * database with the session's company as part of the key. The copy runs in a block that may be
 * repeated after a conflict, so everything it builds is local to one attempt.
 */
#include "sales/pricelists/model/lista_preco.h"

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/retry.h"
#include "sales/orders/orm/transacao.h"
#include "sales/pricelists/orm/listapreco.h"
#include "stock/products/orm/lista.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGerar;

namespace {
void editar(db::Dataset& ds) {
  if (!ds.editing()) ds.edit();
}
}  // namespace

bool TModelListaPreco::AtribuirListaPreco(const TParamAtribuir& p) {
  db::Dataset& cab = *p.qry;
  db::Dataset& linha = *p.qrydetail;
  if (cab.field("cdlistapreco").isNull() || cab.field("cdlistapreco").asInt64() == 0) return false;
  const std::int32_t produto = p.produto->cdproduto;
  const double qt = linha.field("qtitem").isNull() ? 0 : linha.field("qtitem").asDouble();
  const core::Date data = cab.field("dtemissao").isNull() ? core::Date() : core::Date(cab.field("dtemissao").asDateTime());
  const TitlistaprecoList& linhas = p.listapreco->itlistapreco;
  editar(linha);
  linha.field("vlunitario").setCurrency(linhas.vlvendaEvlpromocional(produto, data, qt));
  const double automatico = linhas.prdescontoAutomatico(produto, data, qt);
  // A rate of 0 clears the typed discount only with the flag at "S"; otherwise the next test
  // returns and prdesconto stays as typed. A rate of 5 passes both tests, so 5 replaces the typed
  // rate and the header is marked too.
  if (automatico == 0 && p.listapreco->bolimpardescontoautomatico == "S") {
    linha.field("prdesconto").setDouble(0);
    return true;
  }
  if (automatico <= 0) return true;
  editar(cab);
  cab.field("bodescontoitem").setString("S");
  linha.field("prdesconto").setDouble(automatico);
  return true;
}

void TModelListaPreco::Atualizarcondpagto(std::int32_t cdlistapreco) {
  TListaPreco lista;
  if (!lista.Select(session().cdempresa(), cdlistapreco)) return;
  TlistaprecocondpagtoList linhas;
  // In the order the rows were added.
  linhas.LerSql(stock::lista::sqlCampo("listaprecocondpagto", "cdlistapreco", "cdlistaprecocondpagto"),
                {{"CODIGO", cdlistapreco}});
  if (linhas.empty()) return;
  lista.dscondpagto = linhas.dscondpagto();
  lista.UpdateSemLog();
}

std::int32_t TModelListaPreco::Copiar(std::int32_t cdlistapreco) {
  return db::retryOnConflict([&] {
    db::Transaction tr(session().confire());
    TListaPreco fonte;
    const db::Params chave{{"e", session().cdempresa()}, {"l", cdlistapreco}};
    if (!lerRegistro(tr, fonte, "select * from listapreco where cdempresa=:e and cdlistapreco=:l", chave)) {
      tr.rollback();
      return 0;
    }
    lerLista(tr, fonte.itlistapreco,
             "select * from itlistapreco where cdempresa=:e and cdlistapreco=:l order by cditlistapreco", chave);
    // One timestamp serves the header and the lines, so the whole copy carries the same moment.
    const core::DateTime agora = agoraEm(tr);
    auto carimbar = [&](persistence::TRegistroOrvane& r) {
      r.cdusuarioi = r.cdusuarioa = session().cdusuario();
      r.cdcomputadori = r.cdcomputadora = session().cdcomputador();
      r.tsinclusao = r.tsalteracao = agora;
    };
    TListaPreco nova;
    nova.CopiarObjeto(fonte);
    // The new code and the stamps must come after CopiarObjeto, or the source's values could
    // overwrite them.
    nova.cdlistapreco = TGerar::GerarCodigo(tr, "listapreco");
    carimbar(nova);
    // The header is inserted before its lines, which point to it through cdlistapreco.
    inserirEm(tr, nova, agora);
    for (const auto& l : fonte.itlistapreco.items) {
      TItListapreco i;
      i.CopiarObjeto(*l);
      i.cdlistapreco = nova.cdlistapreco;
      i.cditlistapreco = TGerar::GerarCodigo(tr, "itlistapreco");
      carimbar(i);
      inserirEm(tr, i, agora);
    }
    tr.commit();
    return nova.cdlistapreco;
  });
}

}  // namespace orvane::sales
