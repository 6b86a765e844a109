#include "ui/record/controllerform.h"

#include "core/text.h"

namespace orvane::ui {

// Both builders check the table name before joining it into the SQL text, and leave the key values
// as named parameters for the caller to bind.
std::string TControllerForm::ConfigurarSelect(const std::string& tbl) {
  core::checkSqlIdentifier(tbl);
  return "SELECT * FROM " + core::upperAscii(tbl) + " WHERE CDEMPRESA=:CDEMPRESA AND CD" + tbl + "=:CD" + tbl;
}

std::string TControllerForm::ConfigurarSelectGeral(const std::string& tbl) {
  core::checkSqlIdentifier(tbl);
  return "SELECT * FROM " + core::upperAscii(tbl) + " WHERE CD" + tbl + "=:CD" + tbl;
}

}  // namespace orvane::ui
