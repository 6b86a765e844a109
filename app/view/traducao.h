#pragma once
#include <string>

namespace orvane::app::view {

// The Portuguese texts of the toolkit's standard dialogs, for the whole process.
class TTraducao {
 public:
  // Installs the replacements (once; needs the application object).
  static void ChangeValues();
  // The text shown for one of the toolkit's texts ("&Yes" gives "&Sim"); the
  // text itself when it is not replaced.
  static std::string Texto(const std::string& original);
};

}  // namespace orvane::app::view
