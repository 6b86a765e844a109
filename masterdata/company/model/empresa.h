#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::masterdata {

class TModelEmpresa {
 public:
  // The basic code tables a new company receives from company 1, in copy order
  // (a master table before its items).
  static const std::vector<std::string>& TabelasBasicas();
  // Copies every row of the basic tables of the origin company into the
  // destination company, keys unchanged; in "movimentacao" the account and cost
  // centre are left empty; a move type the destination holds already (a new
  // company receives four) is replaced. Each row is inserted on its own, so a
  // refused row stops the copy there and the rows before it stay. A table this
  // database does not have is skipped.
  static void CopiarTabelaBasica(std::int64_t acdempresaorigem, std::int64_t acdempresadestino);
};

class TModelRmAtividade {
 public:
  // Adds to the session's company every business sector of `acdempresa` whose
  // name it does not have yet, with new codes, in one batch.
  static void ImportarOutroCNPJ(std::int64_t acdempresa);
};

}  // namespace orvane::masterdata
