#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::services {

// What deleting a run's invoices did: how many went, and the numbers of those
// kept because they were sent (the tax authority or the municipality may
// hold them) or because a receivable of theirs holds a settlement.
struct ExclusaoSaidas {
  int excluidas = 0;
  std::vector<std::int64_t> enviadas;
  std::vector<std::int64_t> comBaixa;
  // What the person is told: the invoices deleted, then those kept by name.
  std::string mensagem() const;
};

// Deletes a billing run's invoices that were never sent, whatever their
// document model, and whose receivables hold no settlement, in one
// transaction: each through the invoice controller's delete (what its items
// moved, stock and the orders' served quantities, taken back) with its items,
// receivables and the rows that hang on it. An invoice counts as sent once it
// left the "not sent" state, or carries a key, an NFS-e number, an
// authorisation or a receipt from the authority, or a stored document. A
// series' counter goes back to just below the smallest deleted number only
// while it still stands at the largest deleted number and no invoice of the
// series keeps a number between them, so no number in use is handed out
// again. A run left without invoices returns to status 2. With `selecionadas`
// only those invoices of the run are taken, under the same rules. An invoice
// with a receivable already in a bank collection stops the deletion before
// anything goes, naming the invoice and the collection.
ExclusaoSaidas excluirsaida(std::int32_t cdfaturamento, const std::vector<std::int64_t>* selecionadas = nullptr);

// Deletes the run's orders of one order type with their items, in one
// transaction; when the type is the billing type's file order type the run
// returns to status 1. The number of orders deleted.
int excluirpedidopelotipo(std::int32_t cdfaturamento, std::int32_t cdtppedido);

}  // namespace orvane::services
