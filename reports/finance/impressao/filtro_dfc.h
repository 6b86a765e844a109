#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/value.h"

namespace orvane::core {
class Progress;
}
namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db

// What the cash-flow reports and statements share: the code lists of the request,
// the filter conditions with their values bound, the reading of a query's row
// and the text of a note on one line.
namespace orvane::reports::financeiro {

// The codes of a text with one code per line; anything but a whole number is
// refused, naming the list.
std::vector<std::int64_t> codigos(const std::string& texto, const std::string& lista);

// The companies of a request's list (one code per line), each one the user
// works in (persistence::ConferirEmpresas refuses the others, naming them);
// none means the logged-in company.
std::vector<std::int64_t> empresas(const std::string& texto);

// The chosen accounts or cost centres (`tabela` "plconta" or "cntcusto") with
// every one of the session company's codes whose level number begins with a
// chosen one's, so a chosen account covers its sub-accounts.
std::vector<std::int64_t> comSubniveis(const std::string& tabela, const std::vector<std::int64_t>& escolhidos);

// The conditions added after a query's own, each beginning with " and ", with
// their values as parameters.
class Filtro {
 public:
  // A range on `coluna`; nothing for an empty start, one day for an empty end
  // or an end equal to the start.
  void periodo(const std::string& coluna, const core::Date& inicio, const core::Date& fim);
  // `coluna` among the codes (nothing for an empty list).
  void lista(const std::string& coluna, const std::vector<std::int64_t>& codigos);
  const std::string& texto() const { return texto_; }
  // Binds the values into `q` (whose SQL holds texto()).
  void aplicar(platform::db::Query& q) const;

 private:
  std::string parametro(core::Value v);
  std::string texto_;
  std::vector<std::pair<std::string, core::Value>> valores_;
};

// A row of a query read by column name.
core::Currency moeda(platform::db::Query& q, const char* coluna);
std::string texto(platform::db::Query& q, const char* coluna);
core::Date data(platform::db::Query& q, const char* coluna);
// The lines of a note joined by a blank.
std::string umaLinha(const std::string& s);

// The names of the session company's accounts by code (0: none).
std::string nomeConta(std::int64_t cdplconta);

}  // namespace orvane::reports::financeiro
