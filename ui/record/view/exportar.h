#pragma once
#include <filesystem>

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

// Writes every row of the grid, as it shows them, to a new .xlsx file in the
// company's export folder and opens it with the desktop's program; the file's
// path (empty when nothing was exported).
std::filesystem::path ExportarGradeExcel(const platform::widgets::DataGrid& grid);
// The key-down handler of grids: F7 (118) exports, any other key does nothing.
void ExportarGradeExcelTecla(int key, const platform::widgets::DataGrid& grid);
// F7 in the grid (its export request) exports it; connected once per grid.
void LigarExportacao(platform::widgets::DataGrid& grid);

}  // namespace orvane::ui::view
