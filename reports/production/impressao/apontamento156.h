#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

class TfrmPrint;

// Report 156, the appointments per employee and day: the rows of the
// report's stored command, ordered by day and employee, with the consecutive
// rows of one employee on one day merged into one line (their production
// orders listed "10, 12" and their durations added).
class TImpressao156 {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere);
};

// The WHERE text of a shop-floor report with the session company's
// condition on `tabela` in front: "where <tabela>.cdempresa=<n>", followed by
// the catalogue's clauses (whose first one starts with "where").
std::string whereComEmpresa(const std::string& sqlwhere, const std::string& tabela);

// The data step of a catalogue report whose condition names no company: the
// definition's first command, its parameters given that WHERE text over
// `tabela`, into the print form's first query ("Não existem Registros para
// este Relatório." when it finds nothing).
void ConsultaDaEmpresa(TfrmPrint& f, const std::string& tabela);

}  // namespace orvane::reports
