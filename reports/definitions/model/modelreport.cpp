/*
 * Tells whether a report is active, exports its rows to a CSV file, and keeps the working state of
 * a fixed-width text report. The export asks for the file, loads the definition, runs its query
 * and hands the rows to the CSV writer. The text-report helper holds two queries on the session's
 * connection, a memory table and the lines written so far; its users fill and open the query c
 * themselves before asking whether it has rows.
 */
#include "reports/definitions/model/modelreport.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "session/exportacao/datasettocsv.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "reports/definitions/orm/report.h"
#include "reports/runner/classe/imp_repor.h"

namespace orvane::reports {

bool TModelReport::Ativado(std::int32_t acdreport) {
  TReport r;
  return r.Select(std::int64_t{acdreport}) && r.cdstreport == 1;
}

bool TModelReport::ExportarDataset(std::int32_t acdreport, const std::string& asqlwhere) {
  const auto arquivo =
      persistence::session().interaction().chooseSaveFile("Exportar", "Arquivo CSV (*.csv)", std::string());
  // The file is asked for first, so cancelling ends the export before any query has run.
  if (!arquivo || arquivo->empty()) return false;
  std::filesystem::path nome = *arquivo;
  // "vendas" becomes "vendas.csv", while "vendas.txt" keeps the extension typed.
  if (nome.extension().empty()) nome += ".csv";
  TReport r;
  if (!r.Select(std::int64_t{acdreport}))
    throw core::ValidationError("Código " + std::to_string(acdreport) + " inexistente na tabela de Relatório.");
  platform::db::Query q(persistence::session().confire());
  TImp_repor::abrirConsulta(q, app::TXStr::StringParametro(r.dsrelatorio, asqlwhere, false));
  // Tested before Exportar is called, so an empty result writes nothing under the chosen name.
  if (q.isEmpty()) throw core::ValidationError("Não existem registros para o critério selecionado.");
  return import::TExportacaoDatasetCSV::Exportar(q, nome);
}

TRelatorio::TRelatorio()
    : c2(std::make_unique<platform::db::Query>(persistence::session().confire())),
      c(std::make_unique<platform::db::Query>(persistence::session().confire())) {}

// Readies the object for another report. The width returns to 120 whatever the caller had set,
// while c2, tbl and tpdata keep their values.
void TRelatorio::inicializar() {
  c->close();
  qt.close();
  linha.clear();
  nucol = 120;
  nupagina = 0;
  l = 0;
}

std::string TRelatorio::get_script(std::int32_t cdreport) {
  return persistence::TGetSQL::getStr("select dsscript from report where cdreport=" + std::to_string(cdreport));
}

// The table matters for some captions: "Vencimento" gives dtvencimento for cheque and
// dtprorrogacao for other tables. An unknown caption gives an empty text, which a caller must not
// put into a command as a column name.
std::string TRelatorio::nmdata() const {
  const std::string t = app::TXStr::Maiuscula(tpdata);
  if (t == "Emissão") return "dtemissao";
  if (t == "Baixa") return "dtbaixa";
  if (t == "Prorrogação") return "dtprorrogacao";
  if (t == "Vencimento") return tbl == "cheque" ? "dtvencimento" : "dtprorrogacao";
  if (t == "Entrada") return tbl == "entrada" || tbl == "autpagto" ? "dtsaida" : "dtentrada";
  return {};
}

// Line i of the three texts describes one column. Names "codigo" and "nome" with types "integer"
// and "string" and no sizes give an integer column and a text column of 20. Names beyond the last
// type are ignored, and so are blank names.
void TRelatorio::SetTempTable(const std::string& nmfield, const std::string& tpfield, const std::string& tmfield) {
  auto linhas = [](const std::string& s) {
    std::vector<std::string> out;
    // Windows line ends are reduced to "\n" before the split, and blanks around each entry are
    // dropped so that the type names compare equal.
    for (std::string l : core::split(core::replaceAll(s, "\r\n", "\n"), '\n')) out.push_back(core::trimBlanks(l));
    return out;
  };
  const std::vector<std::string> nomes = linhas(nmfield), tipos = linhas(tpfield), tamanhos = linhas(tmfield);
  std::vector<platform::db::FieldDef> defs;
  using platform::db::FieldDef;
  using platform::db::FieldType;
  for (std::size_t i = 0; i < nomes.size() && i < tipos.size(); ++i) {
    const std::string t = core::lowerAscii(tipos[i]);
    if (nomes[i].empty()) continue;
    if (t == "integer") defs.push_back(FieldDef::of(nomes[i], FieldType::Integer));
    else if (t == "fmtbcd") defs.push_back(FieldDef::numeric(nomes[i], 4));
    else if (t == "string")
      defs.push_back(FieldDef::text(nomes[i], i < tamanhos.size() && !tamanhos[i].empty()
                                                  ? static_cast<int>(core::parseInt64(tamanhos[i]))
                                                  : 20));
    else if (t == "currency") defs.push_back(FieldDef::numeric(nomes[i], 4));
    else if (t == "date") defs.push_back(FieldDef::of(nomes[i], FieldType::Date));
    else if (t == "time") defs.push_back(FieldDef::of(nomes[i], FieldType::Time));
  }
  // The table is closed while its columns are replaced, so the method can be called again with
  // another layout.
  qt.close();
  qt.defineFields(std::move(defs));
  qt.open();
}

void TRelatorio::FillLine(const std::string& letra) {
  // This local hides the member l, the counter, which the method leaves unchanged.
  std::string l;
  for (int i = 0; i < nucol; ++i) l += letra;
  linha.push_back(std::move(l));
}

bool TRelatorio::NaoExisteRegistro() {
  // A query that was never opened counts as one without rows. On true the person has already been
  // told, so the caller only has to stop.
  if (c->active() && !c->isEmpty()) return false;
  persistence::session().interaction().inform("Não existem registros para este critério.");
  return true;
}

}  // namespace orvane::reports
