#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace orvane::reports {

class TModelReport {
 public:
  // True when the report exists and its status is 1 (active).
  static bool Ativado(std::int32_t acdreport);
  // The report's commands, their colon parameters replaced by `asqlwhere`, as
  // headerless CSV lines under the name the person chooses; false when none is
  // chosen. Raises "Código N inexistente na tabela de Relatório." and "Não
  // existem registros para o critério selecionado.".
  static bool ExportarDataset(std::int32_t acdreport, const std::string& asqlwhere);
};

// The text-report helper of the bank-account form: two queries, a memory table,
// the text lines of a fixed-width report and its counters.
class TRelatorio {
 public:
  TRelatorio();
  void inicializar();
  // The template of a report definition.
  static std::string get_script(std::int32_t cdreport);
  // The date column of the caption in `tpdata` for the table `tbl`.
  std::string nmdata() const;
  // Field definitions of `qt` from three texts of lines: names, types (integer,
  // fmtbcd, string, currency, date, time) and sizes; any other type adds nothing.
  void SetTempTable(const std::string& nmfield, const std::string& tpfield, const std::string& tmfield);
  // A line of `nucol` copies of the character.
  void FillLine(const std::string& letra);
  // Shows "Não existem registros para este critério." when `c` has no row.
  bool NaoExisteRegistro();

  std::unique_ptr<platform::db::Query> c2;
  std::unique_ptr<platform::db::Query> c;
  platform::db::Dataset qt;
  std::vector<std::string> linha;
  int nucol = 120;
  int l = 0;
  int nupagina = 0;
  std::string tbl;
  std::string tpdata;
};

}  // namespace orvane::reports
