/*
 * Lists a rental's accessories awaiting issue or return and books the stock movement for those
 * marked active. The movement type passed in doubles as the accessory status to look for, so both
 * methods must be given the same one. The list is only a snapshot: Processar checks the status
 * again when it writes, and stops with a validation error if it has changed.
 */
#include "services/rental/controller/baixarequisicao.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/movto.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::session;
using persistence::TGerar;

std::vector<AcessorioRequisicao> TControllerBaixaRequisicao::Acessorios(std::int32_t cdlocacao,
                                                                        std::int32_t tpmovimento) {
  db::Query q(session().confire());
  q.setSql(
      "select i.cditlocacaoacessorio, i.cdproduto, p.nmproduto, p.qtestoque, i.qtitem from itlocacaoacessorio i "
      "inner join produto p on p.cdproduto = i.cdproduto and i.cdempresa = p.cdempresa where i.cdempresa = :e and "
      "i.cdstitlocacaoacessorio = :k and i.cdlocacao = :l order by i.cditlocacaoacessorio");
  q.setParam("e", session().cdempresa());
  q.setParam("k", tpmovimento);
  q.setParam("l", cdlocacao);
  q.open();
  std::vector<AcessorioRequisicao> r;
  for (; !q.eof(); q.next()) {
    const double estoque = q.field("qtestoque").asDouble();
    const double qt = q.field("qtitem").asDouble();
    // Only an issue needs stock on hand: with 3 in stock a request for 5 is left out, while 5 for
    // 5 stays. The zero test also drops a zero quantity when there is no stock.
    if (tpmovimento == kBaixa && (estoque <= 0 || estoque < qt)) continue;
    AcessorioRequisicao a;
    a.cditlocacaoacessorio = q.field("cditlocacaoacessorio").asInteger();
    a.cdproduto = q.field("cdproduto").asInteger();
    a.nmproduto = q.field("nmproduto").asString();
    a.qtitem = qt;
    r.push_back(std::move(a));
  }
  return r;
}

void TControllerBaixaRequisicao::Processar(const std::vector<AcessorioRequisicao>& acessorios,
                                           std::int32_t tpmovimento) {
  // The status an accessory ends in, as opposed to tpmovimento, the one it must still have.
  const std::int32_t status = tpmovimento == kBaixa ? 2 : 1;
  for (const AcessorioRequisicao& a : acessorios) {
    // Acessorios does not set this flag, so the choice is made between the two calls.
    if (!a.boativo) continue;
    stock::TMovto m;
    m.cdempresa = session().cdempresa();
    m.cdmovto = TGerar::GerarCodigo("movto");
    m.dtemissao = core::Date(session().serverTimestamp());
    m.cdtpmovto = tpmovimento;
    m.cditlocacaoacessorio = a.cditlocacaoacessorio;
    m.VerificarSepodeInserir();
    stock::TItmovto i;
    i.cdempresa = m.cdempresa;
    i.cditmovto = TGerar::GerarCodigo("itmovto");
    // Ties the item to its movement, so the movement's code has to be generated first.
    i.cdmovto = m.cdmovto;
    i.cdproduto = a.cdproduto;
    i.qtitem = a.qtitem;
    i.cddigitado = core::formatInt(a.cdproduto);
    // The accessory changes status only from the one the list offered it in, in the
    // transaction of its move: one issued (or taken back) meanwhile, by another
    // workstation or an earlier list, moves no stock a second time.
    db::Transaction tr(session().confire());
    const std::int64_t tomado = tr.execute(
        "update itlocacaoacessorio set cdstitlocacaoacessorio = :s where cdempresa = :e and cditlocacaoacessorio = :a "
        "and cdstitlocacaoacessorio = :k",
        {{"s", status}, {"e", session().cdempresa()}, {"a", a.cditlocacaoacessorio}, {"k", tpmovimento}});
    // No row matched, so the throw comes before any insert. Accessories handled earlier in the
    // loop stay committed, and later ones are not reached.
    if (tomado == 0)
      throw core::ValidationError("O acessório " + a.nmproduto +
                                  (tpmovimento == kBaixa ? " já foi baixado" : " já voltou ao estoque") +
                                  " por outra estação.");
    persistence::TCmdSQLList sql;
    sql.Adicionar(stock::comandoInsert(m));
    sql.Adicionar(stock::comandoInsert(i));
    sql.Executar(tr);
    // Committed once per accessory, so status, movement and item are saved together.
    tr.commit();
  }
}

}  // namespace orvane::services
