#pragma once
#include <cstdint>
#include <vector>

#include "masterdata/customers/model/referencias.h"

namespace orvane::masterdata {

// The employee operations on the database.
class TModelFuncionario {
 public:
  TModelFuncionario() = delete;

  // Every column of this database that holds an employee code: the columns the
  // code change has always moved, the supervisor of other employees, and every
  // other column named like the key.
  static std::vector<ColunaReferencia> ColunasReferencia();
  // Moves the employee to the new code: the copy under the new code, the moves
  // of every referring column and the delete of the old row, in one
  // transaction (a failing statement leaves everything under the old code and
  // ends the action with "Erro na instrução SQL."). False, with nothing
  // changed, when the old employee cannot be loaded.
  static bool AlterarCodigo(std::int64_t codigoantigo, std::int64_t codigonovo);
};

}  // namespace orvane::masterdata
