#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

class BalanceService;
class TMovBancario;

// The rules of bank moves that do not depend on a screen: what deleting a move
// also deletes or gives back and when it is refused, the transfer between two
// accounts, the copy of a move with its settled title, the reconciliation marks,
// the repeated cheque number and the chart-of-accounts entry of a move. Every
// write goes through the balance service, each operation in one transaction.
class TModelMovbancario {
 public:
  // Deletes the move with what depends on it: the other side of a transfer,
  // the advance the move created (its settlements losing the link), and the
  // move's settlements, so titles and advances reopen (a reversal gives the
  // advance its amount back). Refused, with nothing written, when the other
  // side of a transfer is on a closed cash day or reconciled, or when part of
  // the move's advance was used. False when the move does not exist.
  static bool Delete(std::int32_t acdmovbancario);
  // The same inside the caller's transaction.
  static bool Delete(BalanceService& servico, std::int32_t acdmovbancario);
  // A debit move of type 11 on the origin and a credit move of type 12 on the
  // destination, linked; the code of the debit move.
  static std::int32_t Transferencia(std::int32_t acdcontaorigem, std::int32_t acdcontadestino, core::Date adtf,
                                    core::Currency avalor);
  // The same inside the caller's transaction.
  static std::int32_t Transferencia(BalanceService& servico, std::int32_t acdcontaorigem,
                                    std::int32_t acdcontadestino, core::Date adtf, core::Currency avalor);
  // A copy of the move dated on the server's day, not reconciled, without
  // statement line, transfer links or stored balance, with a copy of its first
  // settlement and of the settled title ("RCT" or "DSP" and the new code); the
  // new move's code, 0 when the move does not exist.
  static std::int32_t copiar(std::int32_t acdmovbancario);
  // A move marked reconciled without a statement line loses the mark.
  static void CheckConciliado(std::int32_t acdmovbancario);
  // Marks the move reconciled; false when it does not exist.
  static bool Conciliar(std::int32_t acdmovbancario);
  // Marks the move reconciled with statement line `cdextrato`; with
  // `abodtconciliacao` "S" the move and its settlements take the line's date.
  static void ConciliarComExtrato(BalanceService& servico, std::int32_t cdmovbancario, std::int32_t cdextrato,
                                  const std::string& abodtconciliacao);
  // True when another move of the account has the cheque number.
  static bool NumeroChequeDuplicado(std::int32_t cdconta, const std::string& nucheque, std::int32_t cdmovbancario);
  // True when the company uses the chart of accounts and the move's movement
  // type (loaded by the caller) is of module 1, 2, 5, 6, 7 or 8.
  static bool LiberarPlanoContas(const TMovBancario& movbancario);
};

}  // namespace orvane::finance
