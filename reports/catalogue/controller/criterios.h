#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::reports {

// A date pair of the catalogue; an empty editor is no date.
struct Periodo {
  std::optional<core::Date> inicio, fim;
};

// What the WHERE texts read from the screen: the code lists by name
// ("fcdcliente", "fdstag", ...), the date pairs by filter name ("dtemissao",
// "data" for the general pair, ...), the customer tab's "Seleção inversa",
// the break of report 55 and the logged-in company.
struct EstadoFiltros {
  std::map<std::string, std::vector<std::string>> listas;
  std::map<std::string, Periodo> datas;
  bool clienteinversa = false;
  std::string quebra = "Cliente";
  std::int64_t cdempresa = 0;
  // The database server's date (WhereEmAtraso).
  std::function<core::Date()> hojeBanco;

  const std::vector<std::string>& lista(const std::string& nome) const;
  Periodo periodo(const std::string& nome) const;
};

namespace criterios {

// The WHERE text of that name ("WhereOrcamento", ...), built from the
// clause table by one function: date clauses through
// XRegistro::InsercaoDataSQl, code lists through TMontarSQL::lista and
// listaGrupo. A list entry that is not an integer code is refused naming its
// tab; texts (tags, contacts) are quoted. Raises std::invalid_argument for a
// name that is not a WHERE text, ValidationError for the checks of
// WhereIQFGlobal.
std::string Montar(const std::string& nome, const EstadoFiltros& estado);
// Every WHERE text name.
std::vector<std::string> Nomes();

// The two building blocks, for texts built elsewhere (user reports): a date
// clause, and a code list clause whose entries are checked first (a code
// that is not an integer is refused naming the tab of `nomeLista`).
void ClausulaData(const Periodo& periodo, const std::string& coluna, std::string& sql, std::size_t pos);
void ClausulaLista(const std::vector<std::string>& itens, const std::string& nomeLista, const std::string& tabela,
                   const std::string& coluna, std::string& sql, std::size_t pos, bool inversa = false);

// The column of report 55's break: "cliente", "etapa" or "stordserv".
std::string ColunaQuebra(const std::string& quebra);

}  // namespace criterios
}  // namespace orvane::reports
