#pragma once
#include <cstdint>

#include "receipts/entries/controller/lotes_compra.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::receipts {

// The lots of the lot rows of one medicine item: the item's rows as saved
// from the screen are compared with its rows as stored before (by
// `cditloteentrada`) and the lots are added to, taken from, created or
// deleted; the lot codes are written back to the rows. Each operation writes
// its lots at its end, in the caller's transaction. The rows as stored are
// taken from the stored item's product, so a changed product gives them back.
class TControllerEntradaMedicamento {
 public:
  // `data`: the receipt's date, which dates the lots' moves.
  TControllerEntradaMedicamento(platform::db::Transaction& tr, const TITentrada& atela, const TITentrada& adado,
                                core::Date data);

  static void Salvar(platform::db::Transaction& tr, TITentrada& atela, const TITentrada& adado, core::Date data);
  // Every row of the item entered.
  static void Inserir(platform::db::Transaction& tr, TITentrada& atela, core::Date data);
  // Every row of the item taken back.
  static void Excluir(platform::db::Transaction& tr, const TITentrada& atela, core::Date data);

 private:
  void LancarLote(stock::TItLoteEntrada& linha);
  void BaixarLote(const stock::TItLoteEntrada& linha, double aqt);
  void GravarLotes();

  std::int32_t cdprodutoTela_, cdprodutoDado_;  // the rows entered go to the first, those taken back come from the second
  core::Currency vlcusto_;
  stock::TitloteentradaList fitloteentrada;  // stubs whose lot code is written back
  LotesCompra lotes_;
};

// The medicine lots of a whole entry, item by item (by `cditentrada`); called
// after the item lots, in the same transaction.
class TControllerEntradaLoteMedicamento {
 public:
  static void Salvar(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);
  static void Excluir(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);
};

}  // namespace orvane::receipts
