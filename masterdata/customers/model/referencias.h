#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/lista/comandosql.h"

namespace orvane::masterdata {

// One column of the database that holds a person's code.
struct ColunaReferencia {
  std::string tabela;
  std::string coluna;
  bool operator==(const ColunaReferencia& o) const { return tabela == o.tabela && coluna == o.coluna; }
};

// Every column of this database that holds a code of the person table `tabela`
// (key column "cd" + tabela): the `conhecidas` columns that exist here, in their
// order, then every other column named like the key in a table kept per company
// (the person table itself and the audit log tables excluded). A person whose
// code moves along this list leaves no row behind under the old code, also in
// the tables of modules added later. Names are lower case.
std::vector<ColunaReferencia> colunasReferencia(const std::string& tabela,
                                                const std::vector<ColunaReferencia>& conhecidas);

// Adds to `lista` the statements that move the code from `antigo` to `novo` in
// every column of `colunas`, for the rows of company `cdempresa`; values bound.
void adicionarMovimento(persistence::TCmdSQLList& lista, const std::vector<ColunaReferencia>& colunas,
                        std::int64_t cdempresa, std::int64_t antigo, std::int64_t novo);

// The code as decimal text (what the renumbering rules compare).
std::string codigoTexto(std::int64_t codigo);
// The digits of a document without leading zeros: the code the document
// makes; "" when none are left or the document holds letters (an alphanumeric
// CNPJ makes no code).
std::string digitosSemZeros(const std::string& documento);

}  // namespace orvane::masterdata
