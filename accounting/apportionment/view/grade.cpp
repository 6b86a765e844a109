/*
 * Builds the column definitions of the apportionment grids from a short table, and opens the
 * search that fits the grid's current column, writing into the current row of the dataset.
 */
#include "accounting/apportionment/view/grade.h"

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/record/classe/registro.h"

namespace orvane::accounting::view {

namespace widgets = platform::widgets;

std::vector<widgets::Column> colunasGrade(const std::vector<ColunaGrade>& colunas) {
  std::vector<widgets::Column> cols;
  for (const ColunaGrade& d : colunas) {
    widgets::Column c;
    c.field = d.campo;
    // The field `prrateio` gives the name "tbvPRRATEIO".
    c.name = "tbv" + core::upperAscii(d.campo);
    c.caption = d.titulo;
    c.visible = d.visivel;
    // One flag sets both properties, so a column that cannot be edited does not take the focus
    // either.
    c.focusable = d.editavel;
    c.readOnly = !d.editavel;
    cols.push_back(std::move(c));
  }
  return cols;
}

void buscarNaColuna(widgets::DataGrid& grid, platform::db::Dataset& linhas, int cdnatureza) {
  if (linhas.isEmpty()) return;
  const QModelIndex i = grid.view()->currentIndex();
  // Without a current cell the name matches neither test below, and the account search runs.
  const std::string campo = i.isValid() ? core::lowerAscii(grid.model().fieldOf(i.column()).name) : "";
  if (campo == "nucntcusto")
    ui::TRegistro::ButtonEdit(linhas, "cntcusto", "nucntcusto", false);
  else if (campo == "cdfuncionario")
    ui::TRegistro::ButtonEdit(linhas, "funcionario", "cdfuncionario", false);
  else
    ui::TRegistro::ButtonEdit(linhas, "plconta", "nuplconta", false, cdnatureza);
}

}  // namespace orvane::accounting::view
