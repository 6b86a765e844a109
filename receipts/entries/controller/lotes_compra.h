#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "stock/lots/orm/itlote.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::receipts {

// A quantity that counts as none (what is left after adding and taking back).
inline bool quantidadeZero(double v) { return v > -1e-9 && v < 1e-9; }

// What one lot step of a goods receipt does to the lots (`itlote`), held until
// written: each lot is loaded once, in the caller's transaction, however many
// items or rows touch it; a lot whose entered quantity reaches 0 is deleted
// unless a stock-move line, an order lot or an invoice lot still refers to it.
// The lots' balances are not written with the rows: a new lot is inserted
// with none, and what the step adds or takes goes through the lots' one writer
// (stock::MoverLote), dated by the receipt (the period rules).
class LotesCompra {
 public:
  LotesCompra(platform::db::Transaction& tr, std::int64_t cdempresa, core::Date data);

  // What a new lot or a lot entered again takes from the line that enters it.
  struct Entrada {
    std::int32_t cdproduto = 0;
    std::string nulote;
    core::Date dtfabricacao, dtvalidade;
    double qt = 0;
    core::Currency vlcusto;
    core::DateTime ts;
  };
  // Takes `qt` from the lot of the product and number (nothing when none).
  void Baixar(std::int32_t cdproduto, const std::string& nulote, double qt);
  // Adds `qt` to the lot of the code (nothing when none).
  void Somar(std::int32_t cditlote, double qt);
  // Enters the quantity into the lot of the product and number, made when
  // missing; the lot's code.
  std::int32_t Lancar(const Entrada& e);
  // Moves the lots emptied and no longer referred to into the delete list.
  void SepararExcluidos();

  platform::db::Transaction& transacao() { return tr_; }
  stock::TitloteList finsert, fupdate, fdelete;

  // Inserts, updates and deletes the lists, one array write each (the lot
  // codes of the lines are written between the updates and the deletes by
  // `entre`); with `porLinha`, one statement per row.
  template <class F>
  void Gravar(F entre, bool porLinha = false) {
    gravarAntes(porLinha);
    entre();
    gravarDepois(porLinha);
  }

 private:
  stock::TItLote* porNumero(std::int32_t cdproduto, const std::string& nulote);
  stock::TItLote* porCodigo(std::int32_t cditlote);
  stock::TItLote* guardar(stock::TitloteList& lidos);
  void alterado(stock::TItLote& l);
  void mover(const stock::TItLote& l, double qt);
  void gravarAntes(bool porLinha);
  void gravarDepois(bool porLinha);

  platform::db::Transaction& tr_;
  std::int64_t cdempresa_;
  core::Date data_;
  std::map<std::int32_t, double> fentrada;  // lot: the quantity entered (stock and received move by it)
};

}  // namespace orvane::receipts
