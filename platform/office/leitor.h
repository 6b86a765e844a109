#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/office/workbook.h"

namespace orvane::platform::office {

// An .xlsx or .xls workbook opened for reading the cells of its first worksheet, by
// their stored values: a number as its text ("12", "1.5"; a date as its day
// number), a shared or inline string as its text, an empty cell as "". Only
// values are read: formulas are never evaluated (a formula cell gives the value
// last stored with it), macros and links are ignored. The file is read whole
// at open and closed at once; nothing of it is kept open.
class WorkbookReader {
 public:
  // An .xls workbook (a compound document) is read through libfreexl: its
  // numbers as the .xlsx ones, its dates and times as their texts
  // ("2025-03-15"). Throws OfficeError ("Arquivo não é uma planilha .xlsx.")
  // when the file is not a workbook or has no worksheet ("... .xls." for a
  // compound document that is not an .xls workbook).
  explicit WorkbookReader(const std::filesystem::path& file);
  ~WorkbookReader();
  WorkbookReader(const WorkbookReader&) = delete;
  WorkbookReader& operator=(const WorkbookReader&) = delete;

  // The value of the cell at `address` ("B1", "AA10"); "" for an empty cell
  // or an address past the data. Throws OfficeError for a malformed address.
  std::string cell(std::string_view address) const;
  // The same by row and column from 0.
  std::string cell(int row, int column) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::platform::office
