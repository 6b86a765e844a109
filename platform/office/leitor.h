#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "platform/office/workbook.h"

namespace orvane::platform::office {

// An .xlsx or .xls workbook opened for reading the cells of its first worksheet, by
// their stored values: a number as its plain decimal text ("12", "1.5"; a date
// as its 1900-system day number, whatever its display format), a shared or inline string as its text, a boolean as "1" or
// "0", an error as its code ("#N/A"), an empty cell as "". Only values are
// read: formulas are never evaluated (a formula cell gives the value last
// stored with it), macros and links are ignored. The file is read whole at
// open and closed at once; nothing of it is kept open.
class WorkbookReader {
 public:
  // An .xls workbook (a compound document) is read through libfreexl, its
  // cells given as those of an .xlsx (a date as its day number). Throws
  // OfficeError ("Arquivo não é uma planilha .xlsx.") when the file is not a
  // workbook or has no worksheet ("... .xls." for a compound document that
  // holds no .xls workbook).
  explicit WorkbookReader(const std::filesystem::path& file);
  // The same over the bytes of an .xlsx workbook already in memory.
  static WorkbookReader fromBytes(std::string_view bytes);
  ~WorkbookReader();
  WorkbookReader(const WorkbookReader&) = delete;
  WorkbookReader& operator=(const WorkbookReader&) = delete;
  WorkbookReader(WorkbookReader&&) noexcept;
  WorkbookReader& operator=(WorkbookReader&&) noexcept;

  // The value of the cell at `address` ("B1", "AA10"); "" for an empty cell
  // or an address past the data. Throws OfficeError for a malformed address.
  std::string cell(std::string_view address) const;
  // The same by row and column from 0.
  std::string cell(int row, int column) const;
  // The cell as a number: an empty cell is 0, a text is read with "." or ","
  // as decimal separator; throws OfficeError ("Célula B2 não contém um
  // número: x") for anything else.
  double number(std::string_view address) const;
  // The cell as a date: a day number, or a text "dd/mm/yyyy" (or ISO); an
  // empty cell is nullopt; throws OfficeError for anything else.
  std::optional<core::Date> date(std::string_view address) const;

  // A 1900-system day number as a date (1 is 01/01/1900; 60, the 29/02/1900
  // that system counts, and numbers below 1 are no date: nullopt). The time of
  // day is dropped.
  static std::optional<core::Date> dateFromSerial(double serial);

 private:
  WorkbookReader();
  void ler(void* zip);
  void lerXls(const std::filesystem::path& file);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::platform::office
