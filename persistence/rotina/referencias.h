#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "persistence/lista/comandosql.h"

namespace orvane::persistence {

// One column of the database that holds a code of another table.
struct ColunaReferencia {
  std::string tabela;
  std::string coluna;
  bool operator==(const ColunaReferencia& o) const { return tabela == o.tabela && coluna == o.coluna; }
};

// The (table, column) pairs of the user tables of the database, lower case, in
// one read of the catalogue.
std::set<std::pair<std::string, std::string>> colunasDoBanco();
// The same for the columns whose names begin with one of `prefixos` only: a
// caller that looks at a few names reads a few hundred rows of the catalogue
// instead of every column of every table.
std::set<std::pair<std::string, std::string>> colunasDoBanco(const std::vector<std::string>& prefixos);

// Every column of this database that holds a code of the table `tabela` (key
// column "cd" + tabela): the `conhecidas` columns that exist here, in their
// order, then every other column named like the key in a table kept per company
// (the table itself and the audit log tables excluded). A code that moves along
// this list leaves no row behind under the old code, also in the tables of
// modules added later. Names are lower case.
std::vector<ColunaReferencia> colunasReferencia(const std::string& tabela,
                                                const std::vector<ColunaReferencia>& conhecidas);
// The same over the catalogue `existe` a caller has already read (colunasDoBanco).
std::vector<ColunaReferencia> colunasReferencia(const std::string& tabela,
                                                const std::vector<ColunaReferencia>& conhecidas,
                                                const std::set<std::pair<std::string, std::string>>& existe);

// Adds to `lista` the statements that move the code from `antigo` to `novo` in
// every column of `colunas`, for the rows of company `cdempresa`; values bound.
void adicionarMovimento(TCmdSQLList& lista, const std::vector<ColunaReferencia>& colunas, std::int64_t cdempresa,
                        std::int64_t antigo, std::int64_t novo);

}  // namespace orvane::persistence
