/*
 * Connects purchasing to the stock module in both directions. Requisicoes and Documentos implement
 * stock's interfaces, so stock can find, unlink and create purchase documents for its
 * requisitions. SolicitacaoEstoque shows a purchase request to stock's generation routine and
 * turns the rows ticked there into a quotation or a purchase order. instalarServicosEstoque has to
 * run before stock can use the first two, and the purchase-order generator is installed
 * separately.
 */
#include "purchasing/requests/controller/servicos_estoque.h"

#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/requests/model/solicitacao.h"
#include "purchasing/requests/orm/solicitacao.h"
#include "stock/moves/controller/gerar_movto.h"
#include "stock/requisitions/orm/servicos_requisicao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;

namespace {

// Kept inside a function so that it exists whenever it is first asked for, even during start-up.
// It is empty until instalarGeradorOrdCompra fills it.
GeradorOrdCompra& gerador() {
  static GeradorOrdCompra g;
  return g;
}

// The first item of the table that refers to the requisition item.
std::optional<stock::ComprasRequisicao::Vinculo> vinculo(const std::string& tabela, const std::string& documento,
                                                         const std::string& item, std::int32_t cditrequisicao) {
  // Ordering by the item code makes "first 1" the lowest one when several items refer to the
  // requisition item. Table and column names are joined into the text because they cannot be
  // parameters; they come from the fixed names in Requisicoes.
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select first 1 " + documento + ", " + item + ", qtitem from " + tabela +
                           " where cdempresa=:e and cditrequisicao=:i order by " + item);
  st.set("e", session().cdempresa());
  st.set("i", cditrequisicao);
  st.execute();
  std::optional<stock::ComprasRequisicao::Vinculo> v;
  // No row leaves v without a value, which differs from a link whose document or quantity is null
  // and reads as 0.
  if (st.fetch())
    v = stock::ComprasRequisicao::Vinculo{static_cast<std::int32_t>(st.isNull(0) ? 0 : st.asInt64(0)),
                                          static_cast<std::int32_t>(st.asInt64(1)),
                                          st.isNull(2) ? 0 : st.asDouble(2)};
  st.closeCursor();
  tr.commit();
  return v;
}

// Builds the update twice, once with the values written in and once with parameters. For company 1
// and item 40 the first ends in "cdempresa=1 and cditsolicitacao=40"; the second keeps :e and :i.
// A change to one text must be made in the other.
persistence::SqlCommand desvincular(const std::string& tabela, const std::string& item, std::int32_t cditem) {
  const std::string texto = "update " + tabela + " set cdrequisicao=null, cditrequisicao=null where cdempresa=" +
                            std::to_string(session().cdempresa()) + " and " + item + "=" + std::to_string(cditem);
  return persistence::SqlCommand{texto,
                                 "update " + tabela + " set cdrequisicao=null, cditrequisicao=null where cdempresa=:e "
                                 "and " + item + "=:i",
                                 {{"e", session().cdempresa()}, {"i", cditem}}};
}

// The unlink methods only add a command to the caller's list, so nothing changes until that list
// is run.
class Requisicoes final : public stock::ComprasRequisicao {
 public:
  std::optional<Vinculo> itemSolicitacao(std::int32_t cditrequisicao) override {
    return vinculo("itsolicitacao", "cdsolicitacao", "cditsolicitacao", cditrequisicao);
  }
  std::optional<Vinculo> itemOrdCompra(std::int32_t cditrequisicao) override {
    return vinculo("itordcompra", "cdordcompra", "cditordcompra", cditrequisicao);
  }
  void desvincularSolicitacao(persistence::TCmdSQLList& sql, std::int32_t cditem) override {
    sql.Adicionar(desvincular("itsolicitacao", "cditsolicitacao", cditem));
  }
  void desvincularOrdCompra(persistence::TCmdSQLList& sql, std::int32_t cditem) override {
    sql.Adicionar(desvincular("itordcompra", "cditordcompra", cditem));
  }
};

class Documentos final : public stock::ComprasGerarMovto {
 public:
  std::int32_t GerarSolicitacao(std::int32_t cdtpsolicitacao, stock::TRequisicao& requisicao) override {
    return TModelSolicitacao::GerarSolicitacaoRequisicao(cdtpsolicitacao, requisicao);
  }
};

}  // namespace

std::vector<stock::SolicitacaoGerarMovto::Item> SolicitacaoEstoque::itens() const {
  std::vector<Item> v;
  for (const auto& i : s_.itsolicitacao.items)
    v.push_back({i->cditsolicitacao, i->cdproduto, i->cddigitado, i->qtitem, i->qtatendida, i->dsobservacao,
                 i->cdordproducao});
  return v;
}

// Works on a copy holding just the ticked items, so their changed quantities and notes never reach
// the items of s_. Returns what fazer returns, or 0 when no item is left.
std::int32_t SolicitacaoEstoque::gerar(const std::vector<stock::LinhaGerarMovto>& marcadas,
                                       const std::function<std::int32_t(TSolicitacao&)>& fazer) {
  TSolicitacao copia;
  copia.CopiarObjeto(s_);
  copia.cdempresa = s_.cdempresa;
  copia.cdusuarioi = s_.cdusuarioi;
  copia.cdcomputadori = s_.cdcomputadori;
  copia.tsinclusao = s_.tsinclusao;
  for (const stock::LinhaGerarMovto& l : marcadas) {
    TItSolicitacao* i = copia.itsolicitacao.New();
    if (!i->Select(session().cdempresa(), l.cdittabela)) {
      // Takes back the item New() has just put at the end, so a row whose item no longer exists is
      // skipped.
      copia.itsolicitacao.items.pop_back();
      continue;
    }
    // Set after Select, which loads the stored values: an item stored with 10 and ticked with 4
    // goes on with 4.
    i->qtitem = l.qtitem;
    i->dsobservacao = l.dsobservacao;
  }
  if (copia.itsolicitacao.Count() == 0) return 0;
  const std::int32_t codigo = fazer(copia);
  // Carries back the status fazer left on the copy. If fazer throws, s_ keeps its old one.
  s_.cdstsolicitacao = copia.cdstsolicitacao;
  return codigo;
}

std::int32_t SolicitacaoEstoque::GerarCotacao(std::int32_t cdtppedidomaterial,
                                              const std::vector<stock::LinhaGerarMovto>& marcadas) {
  return gerar(marcadas, [&](TSolicitacao& copia) { return TModelSolicitacao::GerarCotacao(cdtppedidomaterial, copia); });
}

std::int32_t SolicitacaoEstoque::GerarOrdCompra(std::int32_t cdtpordcompra, std::int32_t cdcondpagto,
                                                std::int64_t cdfornecedor,
                                                const std::vector<stock::LinhaGerarMovto>& marcadas) {
  return gerar(marcadas, [&](TSolicitacao& copia) {
    // Tested inside the callback, so the message appears only when at least one ticked item was
    // found; otherwise gerar has already returned 0.
    if (!gerador())
      throw core::ValidationError("A geração de ordem de compra a partir da solicitação de compras ainda não está "
                                  "disponível.");
    return gerador()(cdtpordcompra, cdcondpagto, cdfornecedor, copia);
  });
}

std::int32_t GerarCotacaoSolicitacao(TSolicitacao& solicitacao) {
  SolicitacaoEstoque s(solicitacao);
  return stock::TControllerGerarMovto::GerarCotacao(s);
}

std::int32_t GerarOrdCompraSolicitacao(TSolicitacao& solicitacao) {
  SolicitacaoEstoque s(solicitacao);
  return stock::TControllerGerarMovto::GerarOrdCompra(s);
}

// A later call replaces the earlier generator.
void instalarGeradorOrdCompra(GeradorOrdCompra g) { gerador() = std::move(g); }

void instalarServicosEstoque() {
  // Static because stock is given plain pointers to these objects, which must outlive this call.
  static Requisicoes requisicoes;
  static Documentos documentos;
  stock::instalarComprasRequisicao(&requisicoes);
  stock::instalarComprasGerarMovto(&documentos);
}

}  // namespace orvane::purchasing
