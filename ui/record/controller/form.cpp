/*
 * Builds the record queries and lookup descriptions of record forms, and runs the search buttons
 * and typed-value checks of their item grids. Buttons first test whether the row may change, then
 * open a search and write the choice into the dataset, leaving the fields alone when nothing is
 * chosen. Checks trim the typed text and hand it to a lookup service that fills the row. Column
 * names are put together from a fixed prefix and the caller's suffix, so one method serves several
 * column pairs of a row.
 */
#include "ui/record/controller/form.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui {

std::string TControllerForm::ConfigurarSelect(const std::string& tbl) {
  core::checkSqlIdentifier(tbl);
  // The table name is joined into the SQL because a name cannot be a bound parameter, hence the
  // identifier check first. For "produto" this gives "SELECT * FROM PRODUTO WHERE
  // CDEMPRESA=:CDEMPRESA AND CDproduto=:CDproduto".
  return "SELECT * FROM " + core::upperAscii(tbl) + " WHERE CDEMPRESA=:CDEMPRESA AND CD" + tbl + "=:CD" + tbl;
}

std::string TControllerForm::ConfigurarSelectGeral(const std::string& tbl) {
  core::checkSqlIdentifier(tbl);
  return "SELECT * FROM " + core::upperAscii(tbl) + " WHERE CD" + tbl + "=:CD" + tbl;
}

std::optional<TControllerForm::ListaTabela> TControllerForm::ListaDoTag(int tag, bool linhaGrade) {
  if (tag == 0) return std::nullopt;
  const auto& tabelas = persistence::session().tabelas();
  const int i = tabelas.indice(tag);
  if (i < 0) return std::nullopt;
  ListaTabela l;
  l.tabela = core::lowerAscii(tabelas[static_cast<std::size_t>(i)].nmtabela);
  // With linhaGrade, "docfiscalicms" gets the key "nudocfiscalicms"; without it,
  // "cddocfiscalicms". The name field is "nmdocfiscalicms" in both cases.
  l.chave = (linhaGrade && core::upperAscii(l.tabela) == "DOCFISCALICMS" ? "nu" : "cd") + l.tabela;
  l.lista = "nm" + l.tabela;
  return l;
}

namespace db = platform::db;

namespace {

void editarLinhaGrade(db::Dataset& ds) {
  if (!ds.editing()) ds.edit();
}

// Tests that the needed service is installed before handing the set over, so callers can invoke
// that member directly and the person gets a readable message when it is absent.
const ServicosContabeis& servicosDaGrade(bool plconta) {
  const ServicosContabeis& s = servicosContabeis();
  if (plconta ? !s.ConfigurarDatasetPlconta : !s.ConfigurarDatasetCntcusto)
    throw core::ValidationError(std::string("A pesquisa de ") + (plconta ? "Plano de Contas" : "Centro de Custo") +
                                " ainda não está disponível.");
  return s;
}

// Callers take a result of 0 as no product chosen and leave the row unchanged.
std::int64_t produtoDaGrade() {
  TParametroLocalizarProduto p;
  p.inicializar();
  return PesquisarProduto(p);
}

}  // namespace

void TControllerForm::edtnucntcustoPropertiesButtonClick(bool bosalvar, db::Dataset& Detail,
                                                         const std::string& pdsadicional) {
  if (!bosalvar) return;
  const std::string nivel = core::trimBlanks(pesquisas().PesquisarSql("cntcusto", ""));
  if (nivel.empty()) return;
  editarLinhaGrade(Detail);
  Detail.field("nucntcusto" + pdsadicional).setString(nivel);
}

void TControllerForm::edtnucntcustoPropertiesButtonClick(db::Dataset& Dataset, const std::string& pdsadicional) {
  if (!Dataset.editing()) return;
  const std::string nivel = core::trimBlanks(pesquisas().PesquisarSql("cntcusto", ""));
  if (nivel.empty()) return;
  Dataset.field("nucntcusto" + pdsadicional).setString(nivel);
  // The code is looked up from the level just chosen, through the "nunivel" column, so both
  // columns describe the same cost centre.
  Dataset.field("cdcntcusto" + pdsadicional).setInt64(persistence::XRegistro::StrToCode("cntcusto", nivel, "nunivel"));
}

void TControllerForm::edtnuplcontaPropertiesButtonClick(bool bosalvar, db::Dataset& Dataset, int acdnatureza,
                                                        const std::string& aAdicional) {
  if (!bosalvar) return;
  editarLinhaGrade(Dataset);
  const std::string nivel = core::trimBlanks(pesquisas().Pesquisar("plconta", acdnatureza));
  if (nivel.empty()) return;
  servicosDaGrade(true).ConfigurarDatasetPlconta(nivel, Dataset, aAdicional, acdnatureza);
}

void TControllerForm::edrnucntcustoEditPropertiesValidate(db::Dataset& dataset, std::string& DisplayValue,
                                                          bool& Error) {
  const std::string texto = core::trimBlanks(DisplayValue);
  if (texto.empty()) {
    dataset.field("nucntcusto").setNull();
    dataset.field("cdcntcusto").setNull();
  }
  // An empty text gets here too, after the clearing above, and the service's answer still decides
  // Error.
  Error = !servicosDaGrade(false).ConfigurarDatasetCntcusto(texto, dataset);
}

void TControllerForm::edrnuplcontaEditPropertiesValidate(db::Dataset& dataset, std::string& DisplayValue,
                                                         int acdnatureza) {
  const std::string texto = core::trimBlanks(DisplayValue);
  if (texto.empty()) {
    dataset.field("nuplconta").setNull();
    dataset.field("cdplconta").setNull();
  }
  servicosDaGrade(true).ConfigurarDatasetPlconta(texto, dataset, "", acdnatureza);
}

void TControllerForm::edtcdprodutoEditPropertiesValidate(db::Dataset& dataset, std::string& DisplayValue,
                                                         bool& Error) {
  const std::string texto = core::trimBlanks(DisplayValue);
  if (texto.empty()) dataset.field("cdproduto").setNull();
  // Only digits pass, so "-5" and "1.5" are refused. The limit of 18 digits keeps the number
  // within 64 bits: the largest accepted, 999999999999999999, is below the maximum of
  // 9223372036854775807.
  if (texto.empty() || texto.size() > 18 || texto.find_first_not_of("0123456789") != std::string::npos)
    throw core::ValidationError("'" + texto + "' não é um número inteiro válido.", "cdproduto");
  const ServicosRegistro& s = servicosRegistro();
  if (!s.ConfigurarDatasetProduto) throw core::ValidationError("A pesquisa de Produto ainda não está disponível.");
  Error = !s.ConfigurarDatasetProduto(core::parseInt64(texto), dataset);
}

void TControllerForm::edtcddigitadoPropertiesButtonClick(db::Dataset& dataset) {
  if (!dataset.editing()) return;
  const std::int64_t cd = produtoDaGrade();
  if (cd == 0) return;
  // The alternative code is read within the session's company, as the product key is company plus
  // code.
  const std::string alternativo = core::trimBlanks(persistence::TGetSQL::getStr(
      "select cdalternativo from produto where cdempresa=:e and cdproduto=:p",
      {{"e", persistence::session().cdempresa()}, {"p", cd}}));
  // An alternative code that another product's reference or code claims
  // would bring that product back: the code is written then.
  dataset.field("cddigitado")
      .setString(!alternativo.empty() && TRegistro::ProdutoDoDigitado(alternativo) == cd ? alternativo
                                                                                       : core::formatInt(cd));
}

void TControllerForm::edtcdprodutoPropertiesButtonClick(db::Dataset& dataset, const std::string& acdfield) {
  if (!dataset.editing()) return;
  const std::int64_t cd = produtoDaGrade();
  if (cd == 0) return;
  dataset.field(acdfield).setInt64(cd);
}

}  // namespace orvane::ui
