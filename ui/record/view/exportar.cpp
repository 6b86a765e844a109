/*
 * Writes a grid to a spreadsheet file and opens that file, on a direct call, on key code 118, or
 * on the grid's own export request, which runs inside acao. Both key routes end in the one export
 * function.
 */
#include "ui/record/view/exportar.h"

#include <QObject>

#include "platform/widgets/datagrid.h"
#include "platform/widgets/xlsxexport.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/exportar.h"

namespace orvane::ui::view {

std::filesystem::path ExportarGradeExcel(const platform::widgets::DataGrid& grid) {
  const std::filesystem::path arquivo = NomeArquivoExportacao();
  platform::widgets::exportXlsx(grid, arquivo);
  std::error_code ec;
  // The error_code form of exists reports a failed check as false instead of throwing, so the path
  // is still returned.
  if (std::filesystem::exists(arquivo, ec)) abridorArquivos().abrir(arquivo);
  return arquivo;
}

void ExportarGradeExcelTecla(int key, const platform::widgets::DataGrid& grid) {
  if (key == 118) ExportarGradeExcel(grid);
}

void LigarExportacao(platform::widgets::DataGrid& grid) {
  // Once per grid, however many pieces of a form ask for it.
  if (grid.property("orvaneExportacao").toBool()) return;
  grid.setProperty("orvaneExportacao", true);
  QObject::connect(&grid, &platform::widgets::DataGrid::exportRequested, &grid,
                   [g = &grid] { acao(g, [g] { ExportarGradeExcel(*g); }); });
}

}  // namespace orvane::ui::view
