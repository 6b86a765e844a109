#pragma once
#include <string>

namespace orvane::ui {

// What record forms call while they are created.
class TControllerForm {
 public:
  // The record query of a table kept per company: one row by company and key.
  static std::string ConfigurarSelect(const std::string& tbl);
  // The record query of a table without company: one row by key.
  static std::string ConfigurarSelectGeral(const std::string& tbl);
};

}  // namespace orvane::ui
