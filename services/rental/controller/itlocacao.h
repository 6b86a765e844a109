#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::services {

class TItLocacao;

// The request of an item status-history write.
struct TParametroRegistrarMudancaItem {
  TItLocacao* itlocacao = nullptr;  // not owned
  bool boscript = false;
  std::string dsjustificativa;
};

// A rental item through its life: open to contract with its first period,
// returns and their reversal, renewal and its undoing, reopening, exchange of
// the equipment, manual status changes and the price by number of days. Every
// status an item takes writes one history row, and the equipment balance
// follows every unit that leaves or comes back. Each operation runs in one
// transaction of its own (the item, the equipment, the return line or period
// and the history row together or not at all); the overloads taking a
// transaction run in the caller's.
class TControllerItLocacao {
 public:
  // Whether an invoice item other than `cditsaidaIgnorar` (0: none) refers to
  // the rental item.
  static bool ExisteFaturamento(platform::db::Transaction& tr, std::int32_t cditlocacao,
                                std::int32_t cditsaidaIgnorar = 0);
  // The status of the item's `posicao`-th history row, newest first (by
  // insertion time, then by code), leaving out rows of status `ignorar` when
  // it is not 0; 0 when there are fewer rows.
  static std::int32_t getStatusAnteriorAtual(platform::db::Transaction& tr, std::int32_t cditlocacao,
                                             std::int32_t posicao, std::int32_t ignorar = 0);
  // The status after a return of `quantidade` units (`adicao` false) or its
  // reversal (true), from the item's balance before the move. A combination
  // the rules do not define is refused with a message naming item and event.
  static std::int32_t ObterCdstatus(platform::db::Transaction& tr, const TItLocacao& item, std::int32_t quantidade,
                                    bool adicao);

  // Printing the contract: an open item (1) goes under contract (4) with its
  // first period; true when it was open.
  static bool AlterarAbertoParaContrato(std::int32_t cditlocacao, core::Date dtemissao);
  static void RegistrarPeriodo(platform::db::Transaction& tr, const TItLocacao& item, core::Date dtemissao);
  // Applies a registered return line: the equipment gains the units, the item
  // loses them, takes its status (closing date and hour when it closes) and a
  // history row.
  static void AdicionarDevolucao(std::int32_t cditlocacao, std::int32_t cdlocacaodevolucao);
  static void AdicionarDevolucao(platform::db::Transaction& tr, std::int32_t cditlocacao,
                                 std::int32_t cdlocacaodevolucao);
  // Deletes a return line and reverses it; false when the item or its
  // equipment does not exist.
  static bool ExcluirDevolucao(std::int32_t cditlocacao, std::int32_t cdlocacaodevolucao);
  // A new period of `dias` days after the expected date.
  static void renovar(const std::string& bodiaria, std::int32_t cditlocacao, core::Date dtemissao, double dias);
  // Back to the period before the last renewal (8 when the last period is
  // invoiced); true when written.
  static bool DesfazerRenovacao(std::int32_t cditlocacao);
  // An item under contract (4) back to open, its last period deleted.
  static void Reabrir(std::int32_t cditlocacao);
  // Exchanges the item's equipment for one the person picks (`escolherHook`)
  // with a justification; true when done.
  static bool TrocarEquipamento(std::int32_t cditlocacao);
  static std::function<std::int32_t()>& escolherHook();
  static bool MudarStatus(std::int32_t cditlocacao, std::int32_t status, const std::string& dsjustificativa);
  // Corrects a stored item's "qtdevolvido", "qtsaida" or "qtsaldo" (negative
  // refused). A new balance moves the equipment by the difference, never
  // below zero; the correction writes a history row of the item's status
  // naming the field and both values. False when the item does not exist.
  static bool AlterarQuantidade(std::int32_t cditlocacao, const std::string& campo, std::int32_t quantidade);
  // A stored item's unit value (its total from quantity and, for a daily
  // type, days) or its total (its unit value from them, a zero divisor
  // refused), and the latest billing period's value, in one transaction.
  static bool AlterarValorUnitario(std::int32_t cditlocacao, core::Currency vlunitario, bool bodiaria);
  static bool AlterarValorTotal(std::int32_t cditlocacao, core::Currency vltotal, bool bodiaria);
  // The history row of the item's current status; with `boscript` the INSERT
  // is only returned in `sql`.
  static void RegistrarMudancaStatus(platform::db::Transaction& tr, const TParametroRegistrarMudancaItem& parametro,
                                     std::string& sql);

  // The unit value of a new or renewed item: the type's flat `vllocacao`,
  // else its price for the days, else the days × its daily price.
  static core::Currency ObterPrecoLocacao(std::int32_t cdequipamento, std::int32_t quantidade, double dias);
  static core::Currency ObterPrecoLocacao(platform::db::Transaction& tr, std::int32_t cdequipamento,
                                          std::int32_t quantidade, double dias);
  // The unit price of an item for its days from the type's price table.
  static core::Currency PrecoPorDias(platform::db::Transaction& tr, std::int32_t cdequipamento, double dias);
  static core::Currency ObterVllocacao(std::int32_t cditlocacao);
  static core::Currency ObterVlequipamento(platform::db::Transaction& tr, std::int32_t cdequipamento,
                                           std::int32_t quantidade);
  static void AtualizarValorLocacao(std::int32_t cditlocacao);
  // A copy of the item and its accessories; the new code, 0 when none.
  static std::int32_t Copiar(std::int32_t cditlocacao);
};

}  // namespace orvane::services
