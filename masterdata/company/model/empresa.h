#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::masterdata {

class TModelEmpresa {
 public:
  // The basic code tables a new company receives from company 1, in copy order
  // (a master table before its items).
  static const std::vector<std::string>& TabelasBasicas();
  // Copies every row of the basic tables of the origin company into the
  // destination company, keys unchanged; in "movimentacao" the account and cost
  // centre are left empty; a move type the destination holds already (a new
  // company receives four) is replaced. The copy is one transaction: a refused
  // row leaves the destination as it was. A table this database does not have
  // is skipped.
  static void CopiarTabelaBasica(std::int64_t acdempresaorigem, std::int64_t acdempresadestino);
  // The same inside the caller's transaction (the company form writes the new
  // company and its tables together); nothing is committed here.
  static void CopiarTabelaBasica(std::int64_t acdempresaorigem, std::int64_t acdempresadestino,
                                 platform::db::Transaction& tr);
};

// The company form's "Opções" entries that other subsystems provide (the
// accounting codes form, ...): each runs on the company shown and returns true
// when something was changed, so the session's data are read again. An entry
// nobody provided stays disabled on the form.
using OpcaoEmpresaFn = std::function<bool(std::int64_t cdempresa)>;
void registrarOpcaoEmpresa(const std::string& acao, OpcaoEmpresaFn fazer);
const OpcaoEmpresaFn* acaoOpcoesEmpresa(const std::string& acao);

class TModelRmAtividade {
 public:
  // Adds to the session's company every business sector of `acdempresa` whose
  // name it does not have yet, with new codes, in one batch.
  static void ImportarOutroCNPJ(std::int64_t acdempresa);
};

}  // namespace orvane::masterdata
