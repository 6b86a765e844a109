#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::platform::widgets {

class DataGrid;

class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes a grid to an .xlsx workbook as it shows it: the visible columns in
// their order with their captions (and bands), every row of the grid with
// all groups expanded (group rows, and group footers with their summaries,
// as outline levels), cells in native types (numbers with the column's
// decimals, dates as dates, texts) and the footer summaries last.
// Throws ExportError when the file cannot be written.
void exportXlsx(const DataGrid& grid, const std::filesystem::path& file, std::string_view sheetName = "Plan1");

// The spreadsheet number format of a number mask ("###,###,##0.00" -> "#,##0.00").
std::string spreadsheetFormat(std::string_view mask);

}  // namespace orvane::platform::widgets
