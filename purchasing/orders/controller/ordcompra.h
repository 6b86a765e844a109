#pragma once
#include <string>

#include "purchasing/orders/orm/ordcompra.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// What happens around saving and deleting a purchase order: the production
// orders, requisitions and requests its items serve follow, the approvers are
// told of an open order, and an edited order keeps a revision row. `tela` is
// the order as edited, `dado` as stored before the edit (code 0 for a new one).
class TControllerOrdCompra {
 public:
  TOrdCompra tela;
  TOrdCompra dado;

  // The consequences of a save of `tela` already written in `tr`.
  void Salvar(platform::db::Transaction& tr);
  // Writes `tela` (header, items as edited, items no longer there deleted) with
  // its consequences and, for an edited order, its revision row, all in one
  // transaction.
  void Salvar();
  // Deletes the stored order (`dado`) with its items, planned payables,
  // approvals and notice; every stored item is handed to the source steps as
  // removed, so its production orders and requisitions are returned and its
  // requests served less. One transaction.
  void Delete();
  // The same in the caller's transaction (with the form's other detail rows).
  void Delete(platform::db::Transaction& tr);
  // The revision row of an edited order: the header's differences (stored
  // values) and, as the named array "itens", those of the items kept.
  std::string GerarJsonRevisao() const;
  void GerarJsonRevisao(platform::db::Transaction& tr);
};

}  // namespace orvane::purchasing
