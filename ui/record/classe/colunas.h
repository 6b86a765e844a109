#pragma once
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace orvane::ui {

// One column of an editable grid over a catalogue table, as the field
// catalogue (`campo`, `tabelacampopropriedade`) describes it.
struct ColunaGrade {
  std::string campo;    // the dataset field (as the dataset names it)
  std::string caption;  // empty: the field name
  int width = 0;        // 0: the grid's own
  int colindex = 0;     // 0: field order
  bool visivel = true;
  bool somenteLeitura = false;
  bool check = false;       // "S"/"N" as a check box
  bool maiusculas = false;  // upper-case text editor
  std::string buttonedit;   // a lookup button on the cell, when not empty
};

// The columns of the editable grid of table `tbl` over `ds`: every field but
// the audit and company columns, with captions, widths, visibility and
// editors from the field catalogue; the key column reads "Código", the name
// column "Nome" (300 wide, upper case).
std::vector<ColunaGrade> ConfigurarColunasGrade(const std::string& tbl, const platform::db::Dataset& ds);

}  // namespace orvane::ui
