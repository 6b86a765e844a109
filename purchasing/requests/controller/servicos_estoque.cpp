#include "purchasing/requests/controller/servicos_estoque.h"

#include <optional>
#include <string>

#include "core/errors.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/requests/model/solicitacao.h"
#include "stock/moves/controller/gerar_movto.h"
#include "stock/requisitions/orm/servicos_requisicao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;

namespace {

GeradorOrdCompra& gerador() {
  static GeradorOrdCompra g;
  return g;
}

// The first item of the table that refers to the requisition item.
std::optional<stock::ComprasRequisicao::Vinculo> vinculo(const std::string& tabela, const std::string& documento,
                                                         const std::string& item, std::int32_t cditrequisicao) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select first 1 " + documento + ", " + item + ", qtitem from " + tabela +
                           " where cdempresa=:e and cditrequisicao=:i order by " + item);
  st.set("e", session().cdempresa());
  st.set("i", cditrequisicao);
  st.execute();
  std::optional<stock::ComprasRequisicao::Vinculo> v;
  if (st.fetch())
    v = stock::ComprasRequisicao::Vinculo{static_cast<std::int32_t>(st.isNull(0) ? 0 : st.asInt64(0)),
                                          static_cast<std::int32_t>(st.asInt64(1)),
                                          st.isNull(2) ? 0 : st.asDouble(2)};
  st.closeCursor();
  tr.commit();
  return v;
}

persistence::SqlCommand desvincular(const std::string& tabela, const std::string& item, std::int32_t cditem) {
  const std::string texto = "update " + tabela + " set cdrequisicao=null, cditrequisicao=null where cdempresa=" +
                            std::to_string(session().cdempresa()) + " and " + item + "=" + std::to_string(cditem);
  return persistence::SqlCommand{texto,
                                 "update " + tabela + " set cdrequisicao=null, cditrequisicao=null where cdempresa=:e "
                                 "and " + item + "=:i",
                                 {{"e", session().cdempresa()}, {"i", cditem}}};
}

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
  std::int32_t GerarCotacao(std::int32_t cdtppedidomaterial, TSolicitacao& solicitacao) override {
    return TModelSolicitacao::GerarCotacao(cdtppedidomaterial, solicitacao);
  }
  std::int32_t GerarOrdCompra(std::int32_t cdtpordcompra, std::int32_t cdcondpagto, std::int64_t cdfornecedor,
                              TSolicitacao& solicitacao) override {
    if (!gerador())
      throw core::ValidationError("A geração de ordem de compra a partir da solicitação de compras ainda não está "
                                  "disponível.");
    return gerador()(cdtpordcompra, cdcondpagto, cdfornecedor, solicitacao);
  }
};

}  // namespace

void instalarGeradorOrdCompra(GeradorOrdCompra g) { gerador() = std::move(g); }

void instalarServicosEstoque() {
  static Requisicoes requisicoes;
  static Documentos documentos;
  stock::instalarComprasRequisicao(&requisicoes);
  stock::instalarComprasGerarMovto(&documentos);
}

}  // namespace orvane::purchasing
