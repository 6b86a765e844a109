#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::reports {

// The rules the two definition editors share: the template of a new row, the
// copies under a new number, the template check before a row is saved, and
// the commands the designer opens its data with.
class TEditorReport {
 public:
  // An empty report: one A4 page with 10 mm margins holding a title band, a
  // master band on "frxDBDataset1" and a page footer whose right-aligned text
  // prints the page number.
  static std::string ModeloNovo();
  // The print mode a row is stored with: `TfrmReport` turns "N" into "V",
  // `TfrmReportUser` an empty mode into "V"; both rules hold for both tables.
  static std::string ModoImpressao(const std::string& boimprimirdireto);
  // Refuses (core::ValidationError with the engine's message, naming the line)
  // a template text the report engine cannot read.
  static void ConferirModelo(const std::string& dsscript);

  // "Copiar": a new row with every column of the definition, the next number
  // of the table's generator, that number appended to the name; the new number.
  static std::int32_t CopiarReport(std::int32_t cdreport);
  // The user report of the session's company: the columns of the definition
  // but its print and e-mail flags, stamped as inserted now.
  static std::int32_t CopiarReportUser(std::int32_t cdreportuser);

  // The designer's command `comando` (position `posicao`, counted from 0)
  // ready to run: ":where1" to ":where4" asked as "Digite o parâmetro where"
  // + n and replaced by the answer as it is typed (a condition); otherwise,
  // when it has parameters, "Digite o parâmetro " + (posicao + 1) asked once
  // and every parameter replaced by the answer as a number or a quoted
  // literal. Nothing (std::nullopt) when the person leaves an answer empty.
  static std::optional<std::string> PrepararComando(const std::string& comando, int posicao);
  // Every ":name" outside literals replaced by `valor` (as it is given).
  static std::string SubstituirParametros(const std::string& comando, const std::string& valor);
  // A typed value as SQL: a number stays, anything else is a quoted literal.
  static std::string ValorDigitado(const std::string& texto);
};

}  // namespace orvane::reports
