#pragma once
#include <cstdint>
#include <vector>

namespace orvane::services {

// Deletes a billing run's invoices that were never sent ("98") and whose
// receivables hold no settlement, with their items and receivables, in one
// transaction. A series' counter goes back to just below the smallest deleted
// number only while it still stands at the largest deleted number and no
// invoice of the series keeps a number between them, so no number in use is
// handed out again. A run left without invoices returns to status 2. The
// number of invoices deleted. With `selecionadas` only those invoices of the
// run are taken, under the same rules. An invoice with a receivable already in
// a bank collection stops the deletion before anything goes, naming the
// invoice and the collection.
int excluirsaida(std::int32_t cdfaturamento, const std::vector<std::int64_t>* selecionadas = nullptr);

// Deletes the run's orders of one order type with their items, in one
// transaction; when the type is the billing type's file order type the run
// returns to status 1. The number of orders deleted.
int excluirpedidopelotipo(std::int32_t cdfaturamento, std::int32_t cdtppedido);

}  // namespace orvane::services
