#pragma once
// The row reader the book's sources share: columns of a statement by name,
// looked up once per statement.
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/text.h"
#include "core/value.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "platform/db/connection.h"

namespace orvane::fiscal::detail {

// "###,###,##0.00" as the messages show amounts: "." thousands, "," decimals.
inline std::string valorTexto(core::Currency v) {
  std::int64_t centavos = (v.raw() >= 0 ? v.raw() + 50 : v.raw() - 50) / 100;
  const bool negativo = centavos < 0;
  if (negativo) centavos = -centavos;
  std::string inteiro = core::formatInt(centavos / 100);
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<std::size_t>(i), ".");
  const std::int64_t c = centavos % 100;
  return (negativo ? "-" : "") + inteiro + "," + (c < 10 ? "0" : "") + core::formatInt(c);
}

class Linha {
 public:
  explicit Linha(platform::db::Statement& st) : st_(st) {}
  int col(std::string_view nome) {
    auto it = idx_.find(nome);
    if (it != idx_.end()) return it->second;
    const int i = st_.columnIndex(nome);
    idx_.emplace(std::string(nome), i);
    return i;
  }
  std::string s(std::string_view n) {
    const int i = col(n);
    if (i < 0 || st_.isNull(i)) return {};
    return core::trimRight(st_.asString(i));
  }
  std::int64_t i(std::string_view n) {
    const int c = col(n);
    return c < 0 || st_.isNull(c) ? 0 : st_.asInt64(c);
  }
  double d(std::string_view n) {
    const int c = col(n);
    return c < 0 || st_.isNull(c) ? 0 : st_.asDouble(c);
  }
  core::Currency c(std::string_view n) {
    const int k = col(n);
    if (k < 0 || st_.isNull(k)) return {};
    const core::Value v = st_.value(k);
    if (const auto* x = std::get_if<core::Currency>(&v)) return *x;
    if (const auto* x = std::get_if<std::int64_t>(&v)) return core::Currency::fromUnits(*x);
    if (const auto* x = std::get_if<std::int32_t>(&v)) return core::Currency::fromUnits(*x);
    return core::Currency::fromDouble(st_.asDouble(k));
  }
  core::Date dt(std::string_view n) {
    const int k = col(n);
    if (k < 0 || st_.isNull(k)) return {};
    const core::Value v = st_.value(k);
    if (const auto* x = std::get_if<core::Date>(&v)) return *x;
    if (const auto* x = std::get_if<core::DateTime>(&v)) return core::Date(*x);
    return {};
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  platform::db::Statement& st_;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> idx_;
};

// ICMS situations whose untaxed value is exempt: "30", "40" and "41".
inline bool IsentaIcms(const std::string& nusticms) {
  return nusticms == "30" || nusticms == "40" || nusticms == "41";
}

// The document a book item comes from, as its row names it: the number
// column, the direction (empty: the row's `tpentsai`), and the document's
// word in the state problem ("compra", "nota fiscal").
struct DocumentoLinha {
  const char* numero;
  const char* tpsaient;
  const char* palavra;
};

// The problems of a document whose customer or supplier has no state.
void VerificarUF(ExecucaoLivro& x, Linha& q, const DocumentoLinha& d);
// Opens the book item of tax kind `k` for the row (closing the open one of
// that kind first): the document, its CFOP and counterpart, operation kind 3.
// The caller sets the document's own code (`cdentrada`, `cdsaida`).
TItLp1a* AbrirItem(ExecucaoLivro& x, ItensAbertos& abertos, Linha& q, std::int32_t k, const DocumentoLinha& d);

// A CIAP row of the row's document item, kind 2 at instalment 1, active, with
// the document's number, date, model, series and key, the product and its
// ICMS; the caller adds the item's own columns and then CalcularCiapi.
TLp1aCiapi& NovaCiapi(ExecucaoLivro& x, Linha& q, const char* numero);
// The row's first instalment in the book and its balance (its whole ICMS).
void CalcularCiapi(ExecucaoLivro& x, Linha& q, TLp1aCiapi& r);

}  // namespace orvane::fiscal::detail
