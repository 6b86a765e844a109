// The price bands of a product's copy, the group's defaults, the rebuilding of its open
// production orders, the fixed-asset data and the re-application of accounts
// and cost centres to a period.
#include <iterator>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "stock/products/controller/produto.h"
#include "stock/products/controller/produto_impl.h"
#include "stock/products/model/grupo.h"
#include "stock/products/model/servicos.h"
#include "stock/products/orm/detalhes.h"
#include "stock/products/orm/grupo.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

namespace db = platform::db;
using persistence::SqlCommand;
using persistence::TCmdSQLList;
using namespace produto_impl;

// ================================================================ copy

void TControllerProduto::CopiarFaixas(std::int32_t origem, std::int32_t destino, db::Transaction& tr) {
  // One timestamp is read before the loop, so the copied bands share the same moment.
  const core::DateTime agora = persistence::session().serverTimestamp();
  TCmdSQLList script;
  TitgradevalorList faixas;
  faixas.Ler(origem, "cdproduto");
  for (auto& r : faixas) {
    // The rows loaded from the source product are turned into the new ones in memory: each gets a
    // fresh key and the target product before its insertion is built. Keeping the old key would
    // make the insertion repeat the key of the band it was read from.
    r->cditgradevalor = persistence::TGerar::GerarCodigo("itgradevalor");
    r->cdproduto = destino;
    script.Adicionar(persistence::ComandoInsercao(*r, agora));
  }
  // The insertions run in the caller's transaction and are not committed here, so the bands stand
  // or fall with the rest of the caller's work.
  script.Executar(tr);
}

// Overwrites the product's flags and fiscal number in memory with the group's, blank values
// included, and stores nothing itself. A product without a group, or whose group cannot be read,
// keeps what it had.
void TControllerProduto::AplicarConfiguracaoGrupo(TProduto& aproduto) {
  TGrupo g;
  if (aproduto.cdgrupo == 0 || !g.Select(std::int64_t{aproduto.cdgrupo})) return;
  aproduto.boentrada = g.boentrada;
  aproduto.bomovto = g.bomovto;
  aproduto.bosaida = g.bosaida;
  aproduto.boordcompra = g.boordcompra;
  aproduto.bopedido = g.bopedido;
  aproduto.boorcamento = g.boorcamento;
  aproduto.boordserv = g.boordserv;
  aproduto.bopedidomaterial = g.bopedidomaterial;
  aproduto.nuclfiscal = g.nuclfiscal;
}

// Gives true when at least one open order was rebuilt. Both production services must be installed;
// if either is absent the answer is false and no order is looked up.
bool TControllerProduto::RecriarOrdProducaoAberto(TProduto& aproduto) {
  const ServicosProducao& producao = servicosProducao();
  if (!producao.ordensAbertas || !producao.recriarSemApontamento) return false;
  const std::vector<std::int32_t> ordens = producao.ordensAbertas(aproduto.cdproduto);
  auto progresso = persistence::session().interaction().startProgress("Ordem de Produção", 1);
  progresso->setMax(0, static_cast<double>(ordens.size()));
  bool recriou = false;
  for (std::int32_t cdordproducao : ordens) {
    progresso->step(0, "Ordem de Produção " + std::to_string(cdordproducao));
    // A refused order does not end the loop: the later ones are still tried, and one success is
    // enough for the result.
    if (producao.recriarSemApontamento(cdordproducao)) recriou = true;
  }
  return recriou;
}

// ================================================================ fixed assets

std::string TControllerProduto::checkContaAtivo(TProduto& aproduto, bool bomensagem) {
  // With no group on the product, g stays as constructed, so the tests below then rest on the
  // product's own fields.
  TGrupo g;
  if (aproduto.cdgrupo != 0) g.Select(std::int64_t{aproduto.cdgrupo});
  // The first five entries count as missing when both the product and its group lack the value.
  // The last three are asked of the product alone, with no group value to stand in. The order must
  // match the names in campos, because both arrays are read with the same index.
  const bool faltas[] = {
      aproduto.cdcontaativo.empty() && g.cdcontaativo.empty(),
      aproduto.nucontaativo == 0 && g.nucontaativo == 0,
      aproduto.nmcontaativo.empty() && g.nmcontaativo.empty(),
      aproduto.cdnaturezaconta.empty() && g.cdnaturezaconta.empty(),
      aproduto.cdindicadortpconta.empty() && g.cdindicadortpconta.empty(),
      aproduto.cdcntcusto == 0,
      aproduto.nuvidautil == 0,
      aproduto.dsfuncaobem.empty(),
  };
  const char* campos[] = {"Conta Ativo",          "Nível da Conta Ativo",       "Nome da Conta Ativo",
                          "Natureza da Conta",    "Indicador do Tipo de Conta", "Centro de Custo",
                          "Vida Util",            "Função do Bem"};
  std::string linhas;
  for (std::size_t i = 0; i < std::size(faltas); ++i) {
    if (!faltas[i]) continue;
    const std::string linha =
        std::string("Obrigatório o preencimento do campo ") + campos[i] + " no produto\r" + cdnm(aproduto) + ".";
    // Without bomensagem the first missing field stops the check with an exception. With it, the
    // messages are gathered, parted by "\r", and returned together; an empty result means nothing
    // is missing.
    if (!bomensagem) throw core::ValidationError(linha);
    if (!linhas.empty()) linhas += "\r";
    linhas += linha;
  }
  return linhas;
}

// ================================================================ a period

namespace {

// Code 0 means "none" and is written as null, so no item is left pointing at a code 0.
core::Value codigoOuNulo(std::int32_t c) { return c ? core::Value(std::int64_t{c}) : core::Value(core::Null{}); }
core::Value textoOuNulo(const std::string& t) { return t.empty() ? core::Value(core::Null{}) : core::Value(t); }

// One UPDATE of the items of `itens` of the product whose document (`documento`,
// with `condicao`) is dated in the period.
SqlCommand atualizarItens(const std::string& itens, const std::string& documento, const std::string& condicao,
                          const std::string& coluna, const std::string& nucoluna, std::int32_t codigo,
                          const std::string& nivel, std::int32_t cdproduto, core::Date dti, core::Date dtf) {
  // The document's key column follows from its name: "saida" gives "cdsaida", which joins
  // itsaida.cdsaida to saida.cdsaida.
  const std::string cd = "cd" + documento;
  // The % marks are filled twice from this one template, once with literals and once with named
  // parameters, so the two forms of the command cannot drift apart. Table and column names are
  // joined in directly, so they must come from fixed names in the code, as they do in the callers
  // below.
  const std::string onde = " where " + itens + ".cdempresa=%e and " + itens + ".cdproduto=%p and exists (select 1 from " +
                           documento + " where " + documento + ".cdempresa=" + itens + ".cdempresa and " + documento +
                           "." + cd + "=" + itens + "." + cd + condicao + " and " + documento + ".dtsaida between %i and %f)";
  const std::string set = "update " + itens + " set " + coluna + "=%c, " + nucoluna + "=%n";
  const auto texto = [&](std::string s) {
    s = core::replaceAll(s, "%e", std::to_string(E()));
    s = core::replaceAll(s, "%p", std::to_string(cdproduto));
    s = core::replaceAll(s, "%i", core::quoteSql(core::sqlDate(dti)));
    s = core::replaceAll(s, "%f", core::quoteSql(core::sqlDate(dtf)));
    s = core::replaceAll(s, "%c", codigo ? std::to_string(codigo) : "null");
    // The level goes in last, so a "%" inside its text is not taken for one of the other marks.
    return core::replaceAll(s, "%n", nivel.empty() ? "null" : core::quoteSql(nivel));
  };
  const auto parametros = [](std::string s) {
    for (const char* k : {"e", "p", "i", "f", "c", "n"}) s = core::replaceAll(s, std::string("%") + k, std::string(":") + k);
    return s;
  };
  SqlCommand c;
  c.text = texto(set + onde);
  c.sql = parametros(set + onde);
  // The null rules here must agree with those in texto: code 0 and an empty level become null in
  // both forms.
  c.params = db::Params{{"e", E()},  {"p", std::int64_t{cdproduto}}, {"i", dti},
                        {"f", dtf}, {"c", codigoOuNulo(codigo)},     {"n", textoOuNulo(nivel)}};
  return c;
}

// For entries, two tables are updated: the receipt items and the items of invoices marked 'E',
// since entry invoices live in saida too. For exits, just the items of invoices marked 'S' change.
// The result is true whenever the script call returns, even if no item was dated in the period.
bool aplicarPeriodo(bool entrada, const std::string& coluna, const std::string& nucoluna, std::int32_t codigo,
                    const std::string& nivel, std::int32_t cdproduto, core::Date dti, core::Date dtf) {
  TCmdSQLList script;
  if (entrada)
    script.Adicionar(atualizarItens("itentrada", "entrada", "", coluna, nucoluna, codigo, nivel, cdproduto, dti, dtf));
  script.Adicionar(atualizarItens("itsaida", "saida", std::string(" and saida.tpentsai=") + (entrada ? "'E'" : "'S'"),
                                  coluna, nucoluna, codigo, nivel, cdproduto, dti, dtf));
  script.ExecutaScript(false, true);
  return true;
}

}  // namespace

// A product without an account clears the account of its items in the period, because 0 is written
// as null.
bool TControllerProduto::AplicarPlContaEntrada(TProduto& p, core::Date dti, core::Date dtf) {
  return aplicarPeriodo(true, "cdplconta", "nuplconta", p.cdplconta, p.nuplconta, p.cdproduto, dti, dtf);
}
bool TControllerProduto::AplicarCntCustoEntrada(TProduto& p, core::Date dti, core::Date dtf) {
  return aplicarPeriodo(true, "cdcntcusto", "nucntcusto", p.cdcntcusto, p.nucntcusto, p.cdproduto, dti, dtf);
}
// The items have a single pair of account columns, so the product's exit account is written to the
// same cdplconta and nuplconta that the entry form fills.
bool TControllerProduto::AplicarPlContaSaida(TProduto& p, core::Date dti, core::Date dtf) {
  return aplicarPeriodo(false, "cdplconta", "nuplconta", p.cdplcontasaida, p.nuplcontasaida, p.cdproduto, dti, dtf);
}
bool TControllerProduto::AplicarCntCustoSaida(TProduto& p, core::Date dti, core::Date dtf) {
  return aplicarPeriodo(false, "cdcntcusto", "nucntcusto", p.cdcntcustosaida, p.nucntcustosaida, p.cdproduto, dti,
                        dtf);
}

}  // namespace orvane::stock
