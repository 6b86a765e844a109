#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/value.h"

namespace orvane::platform::office {

class OfficeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An .xlsx workbook being written: sheets of cells in native types (numbers,
// dates, texts). Nothing is on disk until close(); a workbook destroyed without
// close() leaves no file.
class Workbook {
 public:
  // How the cells are kept until close(): all in memory (cells in any order),
  // or streamed (rows written in ascending order go to a temporary file at
  // once, so memory stays flat however many rows a sheet has).
  enum class Modo { Memoria, Fluxo };
  // Throws OfficeError when the file cannot be created.
  explicit Workbook(const std::filesystem::path& file, Modo modo = Modo::Memoria);
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // Adds a sheet and makes it the one the writes below go to.
  void addSheet(std::string_view name);
  // A cell of the current sheet (row and column from 0). Dates and times get a
  // dd/mm/yyyy (hh:mm:ss) format; money and numbers `numberFormat` when given
  // (a spreadsheet format such as "#,##0.00"); NULL leaves the cell empty.
  void write(int row, int column, const core::Value& value, std::string_view numberFormat = {});
  void setColumnWidth(int column, double width);
  // Writes the file; throws OfficeError when it cannot.
  void close();

  // The libxlsxwriter workbook and current sheet, for writers that need more
  // (outline levels, merged cells): lxw_workbook* and lxw_worksheet*.
  void* handle();
  void* sheet();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::platform::office
