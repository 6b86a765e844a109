#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "masterdata/customers/model/referencias.h"
#include "masterdata/customers/orm/cliente.h"

namespace orvane::masterdata {

// The copy of another company's chart of accounts into the session's company,
// run before its customers are copied; the accounting module installs it.
using CopiaPlanoContas = std::function<void(std::int64_t acdempresa)>;
void instalarCopiaPlanoContas(CopiaPlanoContas copia);

// Creating, changing and renumbering customer codes, copying the customers of
// another company and turning a customer into a supplier.
//
// A code change or a renumbering inserts the customer again under its new
// code, moves every column of the database that holds the old code (the list of
// colunasReferencia) and deletes the old row, all in one transaction: a failing
// statement rolls the whole operation back, shows "Erro na instrução SQL." and
// ends it with the silent abort.
class TModelClienteCodigo {
 public:
  TModelClienteCodigo() = delete;

  // Every column of this database that holds a customer code.
  static std::vector<ColunaReferencia> ColunasReferencia();
  // The code of a new customer: the generator of "cliente" when the company
  // numbers customers by generator, else the digits of the CNPJ, else those of
  // the CPF, else the generator. Nothing is written.
  static std::int64_t GerarCodigo(const TCliente& cliente);
  // False (nothing changed) when the old customer could not be loaded.
  static bool AlterarCodigo(std::int64_t codigoantigo, std::int64_t codigonovo);
  // Renumbering of the company's customers to generator codes or to their
  // document digits; the count is reported to the person. Always empty.
  static std::string GerarCodigoReduzido();
  static std::string GerarCodigoCNPJCPF();
  // Copies the chart of accounts and the business sectors of `acdempresa`,
  // then the customers the session's company lacks (same person type and
  // document), with their business sectors, statuses and chart entries mapped
  // by name, in one transaction.
  static void ImportarOutroCNPJ(std::int64_t acdempresa);
  // Inserts a supplier built from the customer; its code.
  static std::int64_t GerarFornecedor(std::int64_t acdcliente);
};

}  // namespace orvane::masterdata
