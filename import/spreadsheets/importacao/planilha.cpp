/*
 * Reads single cells of a workbook by joining column letters and row number into an address, so
 * column "B" and row 7 ask for "B7". Two helpers turn the reader's OfficeError into the
 * ValidationError that callers handle. The money and whole-number reads start from the plain
 * number and add their own range check.
 */
#include "import/spreadsheets/importacao/planilha.h"

#include <cmath>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"

namespace orvane::import {

namespace {
// A function of its own because leitor_ is built in the initialiser list, before the constructor
// body could catch anything.
platform::office::WorkbookReader abrir(const std::filesystem::path& arquivo) {
  try {
    return platform::office::WorkbookReader(arquivo);
  } catch (const platform::office::OfficeError& e) {
    throw core::ValidationError(e.what());
  }
}
template <class F>
auto celula(F&& f) {
  try {
    return f();
  } catch (const platform::office::OfficeError& e) {
    throw core::ValidationError(std::string(e.what()) + ".");
  }
}
}  // namespace

Planilha::Planilha(const std::filesystem::path& arquivo) : leitor_(abrir(arquivo)) {}

std::string Planilha::valor(const std::string& coluna, int linha) const {
  return celula([&] { return leitor_.cell(coluna + std::to_string(linha)); });
}

std::string Planilha::texto(const std::string& coluna, int linha) const { return core::trimBlanks(valor(coluna, linha)); }

double Planilha::numero(const std::string& coluna, int linha) const {
  return celula([&] { return leitor_.number(coluna + std::to_string(linha)); });
}

core::Currency Planilha::moeda(const std::string& coluna, int linha) const {
  const double v = numero(coluna, linha);
  try {
    return core::Currency::fromDouble(v);
  } catch (const std::overflow_error&) {
    throw core::ValidationError("Célula " + coluna + std::to_string(linha) + " contém um valor fora do intervalo: " +
                                texto(coluna, linha) + ".");
  }
}

std::int64_t Planilha::inteiro(const std::string& coluna, int linha) const {
  const double v = numero(coluna, linha);
  // 2.0 passes and 2.5 is refused. NaN fails the first test and infinity the second; the bound
  // stays below 2^53, so the cast to int64 is exact.
  if (v != std::floor(v) || std::fabs(v) > 9e15)
    throw core::ValidationError("Célula " + coluna + std::to_string(linha) + " não contém um número inteiro: " +
                                texto(coluna, linha) + ".");
  return static_cast<std::int64_t>(v);
}

std::optional<core::Date> Planilha::data(const std::string& coluna, int linha) const {
  return celula([&] { return leitor_.date(coluna + std::to_string(linha)); });
}

}  // namespace orvane::import
