#pragma once
#include <cstdint>

namespace orvane::finance {

class TadntclienteList;
class TAdntFornecedorList;

// Open advances of a customer and the undoing of a transfer between advances.
class TModelAdntCliente {
 public:
  // True when the company holds an advance of the customer with a balance.
  static bool ClientePossuiAdiantamento(std::int64_t acdempresa, std::int64_t acdcliente);
  // The same, filling `lista` with the open advances, oldest first.
  static bool ClientePossuiAdiantamento(std::int64_t acdempresa, std::int64_t acdcliente, TadntclienteList& lista);
  // Undoes the transfer made by settlement row `acdbaixa`: the row and the
  // destination advance go, the source gets its amount back (through the
  // balance service, in one transaction). False for a row that is not a
  // transfer or whose advances are gone; refused when the destination was
  // used ("Adiantamento destino X já foi utilizado.").
  static bool ExcluirTransferencia(std::int32_t acdbaixa);
  // Offers to settle open (1) or partly settled (4) receivable `acdduplicata`
  // with one of its customer's open advances: asks the person, lets them
  // choose the advance and opens the settlement form on it. False when
  // nothing was settled.
  static bool check_adnt_cliente(std::int32_t acdduplicata);
};

// The supplier twin.
class TModelAdntfornecedor {
 public:
  static bool fornecedorPossuiAdiantamento(std::int64_t acdempresa, std::int64_t acdfornecedor);
  static bool fornecedorPossuiAdiantamento(std::int64_t acdempresa, std::int64_t acdfornecedor,
                                           TAdntFornecedorList& lista);
  static bool ExcluirTransferencia(std::int32_t acdbaixa);
  static bool check_adnt_fornecedor(std::int32_t acdautpagto);
};

}  // namespace orvane::finance
