#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/office/leitor.h"

// The first worksheet of a chosen workbook as the spreadsheet imports read it:
// a cell by column letters and row number, its text trimmed, a number (empty:
// 0), a whole number, a date. A cell that does not hold what is asked is
// refused naming the cell.
namespace orvane::import {

class Planilha {
 public:
  explicit Planilha(const std::filesystem::path& arquivo);
  std::string texto(const std::string& coluna, int linha) const;
  // The stored text, untrimmed.
  std::string valor(const std::string& coluna, int linha) const;
  double numero(const std::string& coluna, int linha) const;
  // A number of money: one that no amount of four decimals holds is refused
  // naming the cell.
  core::Currency moeda(const std::string& coluna, int linha) const;
  std::int64_t inteiro(const std::string& coluna, int linha) const;
  std::optional<core::Date> data(const std::string& coluna, int linha) const;

 private:
  platform::office::WorkbookReader leitor_;
};

}  // namespace orvane::import
