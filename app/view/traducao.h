#pragma once
#include <string>

namespace orvane::app::view {

// The Portuguese texts of the toolkit's standard dialogs, for the whole process.
class TTraducao {
 public:
  // Installs the replacements (once; needs the application object): the
  // toolkit's own Brazilian Portuguese catalogue (qtbase_pt_BR.qm under Qt's
  // translations folder, from Debian's qt6-translations-l10n) under the
  // program's replacements, which win where both have a text; and the
  // Brazilian locale as the default of every widget (dates as dd/MM/yyyy,
  // month and day names of the calendars). The C library's LC_NUMERIC is not
  // touched.
  static void ChangeValues();
  // The text shown for one of the toolkit's texts ("&Yes" gives "&Sim"); the
  // text itself when it is not replaced.
  static std::string Texto(const std::string& original);
};

}  // namespace orvane::app::view
