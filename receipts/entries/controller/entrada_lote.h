#pragma once
#include <cstdint>
#include <string>

#include "receipts/entries/orm/entrada.h"
#include "stock/lots/orm/itlote.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::receipts {

// The lots that keep step with what a goods receipt put in: the entry as saved
// from the screen is compared with the entry as it was stored before, item by
// item (by `cditentrada`), and the lots of the products are added to, taken
// from, created or deleted. Everything is written in the caller's transaction,
// the one that stored the entry, so the entry and its lots commit together.
// Each lot is held once however many items touch it; a lot whose entered
// quantity reaches 0 is deleted unless a stock-move line, an order lot or an
// invoice lot still refers to it. The lot codes are written back to the items
// of `atela` and to their rows.
class TControllerEntradaLote {
 public:
  TControllerEntradaLote(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);

  // After the entry was stored.
  static void Salvar(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);
  // After the entry was deleted: the quantities of its items' lots go back.
  static void Excluir(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);

  // The lists as the steps left them (before GravarLotes).
  const stock::TitloteList& inserir() const { return finsert; }
  const stock::TitloteList& alterar() const { return fupdate; }
  const stock::TitloteList& excluir() const { return fdelete; }

  void Sincronizar();
  void BaixarLote(const TITentrada& item, double aqt);
  void SomarLote(const TITentrada& item, double aqt);
  void LancarLote(TITentrada& item);
  void GravarLotes();
  // Writes the lists one statement per row instead of one array write per
  // list (the comparison run of the benchmark).
  void GravarLotesPorLinha();

 private:
  // The lot of the product and number (or of the code), held once: looked
  // up in the lists first, then in the database; null when it does not exist.
  stock::TItLote* lote(std::int32_t acdproduto, const std::string& anulote);
  stock::TItLote* lotePorCodigo(std::int32_t acditlote);
  stock::TItLote* guardar(stock::TitloteList& lidos);
  void RegistrarLoteItem(TITentrada& item, std::int32_t acditlote);
  // Moves the lots emptied and no longer referred to into the delete list.
  void separarExcluidos();

  platform::db::Transaction& tr_;
  TEntrada& ftela;
  const TEntrada& fdado;
  TItEntradaList fitentrada;
  stock::TitloteList finsert, fupdate, fdelete;
};

}  // namespace orvane::receipts
