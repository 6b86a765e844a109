#pragma once

namespace orvane::reports {

class TfrmPrint;

// "250 - Encontro de contas" of the receivables query screen: per customer,
// the open receivables the screen's condition keeps (`sqlwhere`, on
// duplicata, cliente and faturamento) set against the open payables of the
// supplier with the same CNPJ or CPF due up to `dtf` (all of them without
// it), with the totals and the net balance of each, in the session's company.
// The command is the second of definition 250, already chosen by the print form.
class TReportEncontroContas {
 public:
  static void Imprimir(TfrmPrint& form);
};

}  // namespace orvane::reports
