#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::reports {

class TfrmPrint;

// The cash flows of the bank-movement query, day by day: receivables,
// payables and cheques by their extended due date (the forecast, P) and bank
// moves and paid cheques by their date (the realised, R), each with the
// running balance of the day from the opening balances of the accounts.
namespace fluxocaixa {

// One day of the flow. The running fields hold the sum of the day amounts up
// to the day; the account fields the opening balance plus that sum.
struct Dia {
  core::Date dtprorrogacao;
  core::Currency vlentradaP, vlentradaR, vlsaidaP, vlsaidaR;
  core::Currency vlsaldoP, vlsaldoR, vlsaldoI, vlsaldocontaP, vlsaldocontaR;
  core::Currency vlextratoP, vlextratoR, vlextratoI, vlextratocontaP, vlextratocontaR;
};

struct Pedido {
  // The companies counted (empty: the logged-in one).
  std::vector<std::int64_t> empresas;
  core::Date dti, dtf;
  // Open balances of titles and cheques instead of their face values.
  bool bosaldo = true;
  // The opening balances as of `hoje` instead of the period's first day.
  bool bosaldodia = false;
  core::Date hoje;
};

// The companies of a request's list (one code per line), each one the user
// works in (persistence::ConferirEmpresas refuses the others, naming them);
// none means the logged-in company.
std::vector<std::int64_t> Empresas(const std::string& lista);

// The forecast flows (230, 410, 418, 475): titles and "in" cheques on the
// forecast track, bank moves of the cash-flow accounts and paid cheques on the
// realised one; with `umaTrilha` (280) every source on the forecast track.
std::vector<Dia> Previsto(const Pedido& pedido, bool umaTrilha);

// The realised flow (431) of the logged-in company: bank moves and paid
// cheques before `hoje`, titles and "in" cheques from `hoje` on, on one track
// (the P fields), from the opening balance of all its active accounts.
std::vector<Dia> Realizado(const core::Date& dti, const core::Date& dtf, const core::Date& hoje);

// A field of the print form's memory table and the day's amount it holds.
struct Campo {
  const char* nome;
  core::Currency Dia::*valor;
};
// Fills the print form's memory table with the days: the logged-in company's
// name, the day, the fields named and the period (as `dti` and `dtf`), ordered
// by the index "pk" on the day, and binds it as the main dataset.
void Preencher(TfrmPrint& form, const std::vector<Dia>& dias, const std::vector<Campo>& campos, const char* dti,
               const char* dtf);
// The database server's date (the session's clock).
core::Date Hoje();
// The print form's request: its companies (`sqlwhere`) and period.
Pedido PedidoDe(const TfrmPrint& form, bool bosaldo, bool bosaldodia);

}  // namespace fluxocaixa

// Reports 410 (face values), 418 and 230 (open balances; their templates
// differ) and 475 (open balances, opening balance of today).
class TReportFluxoCaixa {
 public:
  static void Imprimir(TfrmPrint& form, bool bosaldo, bool bosaldodia);
};

// Registers the coded steps of the cash flows (230, 280, 410, 418, 431, 475).
void registrarRelatoriosFluxoCaixa();

}  // namespace orvane::reports
