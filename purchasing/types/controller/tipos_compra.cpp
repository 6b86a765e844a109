/*
 * Copies the three kinds of purchasing type, presets a new purchase-order type and checks typed
 * fields before a save. The copies share one template and run inside a transaction. The other
 * methods work on the caller's dataset: they read and set its fields but never post it, and a
 * failed check throws a ValidationError that names the field. Lookups use the session's company,
 * so a code or level number of another company counts as missing.
 */
#include "purchasing/types/controller/tipos_compra.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "purchasing/orders/orm/tpordcompra.h"
#include "purchasing/quotations/orm/gravacao.h"
#include "purchasing/quotations/orm/pedidomaterial.h"
#include "purchasing/requests/orm/solicitacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;

namespace {

// The member pointers cd and nm tell the shared body which fields hold the code and the name. Both
// are assigned after CopiarObjeto, so the copy cannot keep the source's own. Copying "Normal" when
// the next code is 12 gives "Normal12", with no space between.
template <class R, class Codigo, class Nome>
std::int32_t copiar(const char* tabela, std::int32_t codigo, Codigo R::*cd, Nome R::*nm) {
  return emTransacao([&](db::Transaction& tr) -> std::int32_t {
    R origem;
    if (!origem.Select(tr, session().cdempresa(), codigo)) return 0;
    R tipo;
    tipo.CopiarObjeto(origem);
    tipo.cdempresa = origem.cdempresa;
    tipo.*cd = persistence::TGerar::GerarCodigo(tr, tabela);
    tipo.*nm = origem.*nm + std::to_string(tipo.*cd);
    inserirRegistraEm(tr, tipo);
    return tipo.*cd;
  });
}

// The column name is joined into the SQL because a name cannot be a bound parameter, so pass
// literals only.
std::string empresa(const char* coluna) {
  return persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                                      {{"e", session().cdempresa()}});
}

// The code of the level number `nunivel` in `tabela` (cntcusto, plconta); 0 when none.
std::int64_t codigoDoNivel(const char* tabela, const std::string& nunivel) {
  const std::string t = tabela;
  return persistence::TGetSQL::getInt("select first 1 cd" + t + " from " + t + " where cdempresa=:e and nunivel=:n",
                                      {{"e", session().cdempresa()}, {"n", nunivel}});
}

// Both field names come from the table: "cntcusto" reads nucntcusto and writes cdcntcusto. Blank
// text counts as empty. An unknown level throws before the code field is touched.
void nivelParaCodigo(db::Dataset& ds, const char* tabela, const char* nome) {
  const std::string t = tabela;
  const std::string nu = core::trimBlanks(ds.field("nu" + t).asString());
  db::Field cd = ds.field("cd" + t);
  if (nu.empty()) {
    cd.setNull();
    return;
  }
  const std::int64_t c = codigoDoNivel(tabela, nu);
  if (c == 0) throw core::ValidationError(std::string(nome) + " " + nu + " inexistente.", "nu" + t);
  cd.setInt64(c);
}

}  // namespace

std::int32_t TControllerTiposCompra::CopiarTpOrdCompra(std::int32_t codigo) {
  return copiar("tpordcompra", codigo, &TTpOrdCompra::cdtpordcompra, &TTpOrdCompra::nmtpordcompra);
}

std::int32_t TControllerTiposCompra::CopiarTpPedidoMaterial(std::int32_t codigo) {
  return copiar("tppedidomaterial", codigo, &TTpPedidoMaterial::cdtppedidomaterial,
                &TTpPedidoMaterial::nmtppedidomaterial);
}

std::int32_t TControllerTiposCompra::CopiarTpSolicitacao(std::int32_t codigo) {
  return copiar("tpsolicitacao", codigo, &TTpSolicitacao::cdtpsolicitacao, &TTpSolicitacao::nmtpsolicitacao);
}

void TControllerTiposCompra::NovoTpOrdCompra(db::Dataset& ds) {
  // Any value but "S" leaves the two flags as the dataset had them; they are not set to "N".
  if (empresa("bocntcusto") == "S")
    for (const char* c : {"bocntcusto", "bocntcustoobrigatorio"}) ds.field(c).setString("S");
  if (empresa("boplconta") == "S")
    for (const char* c : {"boplconta", "boplcontaobrigatorio"}) ds.field(c).setString("S");
  ds.field("tpfornecedortransportadora").setString("F");
}

void TControllerTiposCompra::ValidarProdutoPesagem(db::Dataset& ds) {
  db::Field f = ds.field("cdproduto");
  // The product is optional, so null and 0 pass without a query.
  if (f.isNull() || f.asInt64() == 0) return;
  if (persistence::TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:p",
                                   {{"e", session().cdempresa()}, {"p", f.asInt64()}}) == 0)
    throw core::ValidationError("Código " + std::to_string(f.asInt64()) + " do Produto não existe.", "cdproduto");
}

void TControllerTiposCompra::ConsistirTpSolicitacao(db::Dataset& ds) {
  // The cost centre goes first: when both levels are unknown, only its message appears.
  nivelParaCodigo(ds, "cntcusto", "Centro de Custo");
  nivelParaCodigo(ds, "plconta", "Plano de Contas");
}

}  // namespace orvane::purchasing
