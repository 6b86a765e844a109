#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
// The PIS and COFINS amount records beside these operations (TPis, TCofins).
#include "finance/titles/payables/orm/valores.h"

namespace orvane::finance {

// What the title forms do to settlement rows after they were written: delete
// one, change its assessment date, tell whether a title has settlements and
// whether its status still admits settlement.
class TModelBaixa {
 public:
  // Deletes the settlement through the balance service, in one transaction: a
  // move left without settlements goes with it, a move with others is lowered
  // by the settlement's net. Refused on a reconciled move or a closed cash day;
  // false when the settlement does not exist.
  static bool ExcluirBaixa(std::int32_t acdbaixa);
  static void AlterarDataApuracao(std::int32_t acdbaixa, core::Date adtapuracao);
  // True when a settlement names row `codigo` of table `tabela` (receivables
  // and payables of any company, other tables of `cdempresa`).
  static bool ExisteBaixa(std::int64_t codigo, const std::string& tabela, std::int64_t cdempresa);
  // Open (1) and partly settled (4) titles may still be settled.
  static bool StatusBaixa(std::int32_t cdstatus) { return cdstatus == 1 || cdstatus == 4; }
};

}  // namespace orvane::finance
