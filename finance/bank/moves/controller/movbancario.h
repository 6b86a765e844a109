#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

// The questions many screens ask before or while money moves: is an account's
// cash open on a day, how much late interest a payment owes, and how much is
// still owed over a title's settlements. Class-level, no state; the holidays
// are the session's list.
class TControllerMovbancario {
 public:
  // True when account `cdconta` has no closed day exactly on `dtemissao` (and
  // for account 0 or an empty date).
  static bool CaixaAberto(std::int32_t cdconta, core::Date dtemissao);
  // Late interest on `vlbaixa` paid on `adtemissao` for a title due on
  // `dtprorrogacao`, at `prmoradiaria` percent a month: simple interest by the
  // day within a month (rounded to cents), compounded by the month beyond it.
  static core::Currency JuroDocumento(core::DateTime adtemissao, core::Date dtprorrogacao, core::Currency prmoradiaria,
                                      core::Currency vlbaixa);
  // The interest still owed on title `cddocumento` of `tipo` ("duplicata" or
  // "autpagto") over its settlements, leaving out settlement `cdbaixa` when it
  // is not 0; never below zero.
  static core::Currency ValorSaldoJuros(const std::string& tipo, std::int32_t cddocumento, std::int32_t cdbaixa = 0);
  // True when a due date on a weekend or a holiday was paid on the next
  // business day (carnival Monday and Tuesday, holidays of type 9, skipped).
  static bool vencimentoferiadopagamentoproximodiautil(core::Date dtprorrogacao, core::Date dtbaixa);
  // Gives these interest rules to the customer form's receivables list (the
  // interest owed, the fine and the total of each open title).
  static void InstalarJurosConsultaCliente();
};

}  // namespace orvane::finance
