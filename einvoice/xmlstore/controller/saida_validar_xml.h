#pragma once
// The consistency check of the stored NF-e XML against the invoices of a
// period: for every invoice issued in it that is not cancelled, voided or
// denied, its authorised document (kind 1) compared with the invoice's header
// fields and totals, one line per difference, each beginning "Nota <number>
// Série <series name>". It changes nothing.
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::einvoice {

class TControllerFaturamentoSaidaValidarXML {
 public:
  // The lines of the period's check; `notas` counts the invoices of the period.
  static std::vector<std::string> Verificar(core::Date adti, core::Date adtf, int* notas = nullptr);
  // The check shown: nothing for a period without invoices, "Validação concluída."
  // without differences, else the lines in the text viewer.
  static void Executar(core::Date adti, core::Date adtf);
};

}  // namespace orvane::einvoice
