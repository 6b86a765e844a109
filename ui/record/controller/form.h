#pragma once
#include <optional>
#include <string>

namespace orvane::ui {

// What record forms call while they are created.
class TControllerForm {
 public:
  // The record query of a table kept per company: one row by company and key.
  static std::string ConfigurarSelect(const std::string& tbl);
  // The record query of a table without company: one row by key.
  static std::string ConfigurarSelectGeral(const std::string& tbl);

  // The list of a catalogue-driven lookup (a combo or a vertical-grid row
  // whose tag is a table code of the catalogue): the table, its key field
  // ("nu" + table for `docfiscalicms` on grid rows) and its name field.
  // Nothing for tag 0 or a code the catalogue lacks.
  struct ListaTabela {
    std::string tabela;
    std::string chave;
    std::string lista;
  };
  static std::optional<ListaTabela> ListaDoTag(int tag, bool linhaGrade = false);
};

}  // namespace orvane::ui
