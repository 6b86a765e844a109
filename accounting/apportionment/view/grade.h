#pragma once
#include <string>
#include <vector>

#include "platform/widgets/column.h"

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

// The grid pieces the apportionment dialog and the apportionment-type form share.
namespace orvane::accounting::view {

// One column of an apportionment grid: its field, caption, whether it shows
// and whether the person edits it (the names beside the codes are not).
struct ColunaGrade {
  const char* campo;
  const char* titulo;
  bool visivel;
  bool editavel;
};
// The columns, named "tbv" + the field in capitals.
std::vector<platform::widgets::Column> colunasGrade(const std::vector<ColunaGrade>& colunas);

// F11: the search of the grid's current column into the current row, an
// account of nature `cdnatureza` on any column but the cost centre's and the
// employee's; nothing without a row.
void buscarNaColuna(platform::widgets::DataGrid& grid, platform::db::Dataset& linhas, int cdnatureza);

}  // namespace orvane::accounting::view
