#pragma once
#include <cstdint>
#include <string>

#include "receipts/entries/controller/lotes_compra.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::receipts {

// The lots that keep step with what a goods receipt put in: the entry as saved
// from the screen is compared with the entry as it was stored before, item by
// item (by `cditentrada`), and the lots of the products are added to, taken
// from, created or deleted (LotesCompra). Everything is written in the
// caller's transaction, the one that stored the entry, so the entry and its
// lots commit together. A changed product or lot number gives the stored
// quantity back to the lot it was in. The lot codes are written back to the
// items of `atela` and to their rows.
class TControllerEntradaLote {
 public:
  TControllerEntradaLote(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);

  // After the entry was stored.
  static void Salvar(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);
  // After the entry was deleted: the quantities of its items' lots go back.
  static void Excluir(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);

  void Sincronizar();
  // 0 means the item's quantity.
  void BaixarLote(const TITentrada& item, double aqt);
  void SomarLote(const TITentrada& item, double aqt);
  void LancarLote(TITentrada& item);
  // One array write per list; with `porLinha` one statement per row (the
  // comparison run of the benchmark).
  void GravarLotes(bool porLinha = false);

  const LotesCompra& lotes() const { return lotes_; }

 private:
  void RegistrarLoteItem(TITentrada& item, std::int32_t acditlote);

  TEntrada& ftela;
  const TEntrada& fdado;
  TItEntradaList fitentrada;  // stubs whose lot code is written back
  LotesCompra lotes_;
};

}  // namespace orvane::receipts
