#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/datetime.h"
#include "receipts/entries/orm/itentradamarkup.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::receipts {

// "Markup Preço" of one received item: the markup row read (or made and
// stored) from the item and its product, every edit recomputing the sale
// price, and "&Ok" writing the row and the product's sale price, cost,
// profit and commission in one transaction. The dialog is
// receipts/entries/view/markup_entrada.h.
class TControllerMarkupEntrada {
 public:
  explicit TControllerMarkupEntrada(std::int32_t acditentrada);

  TItEntradaMarkup markup;
  std::string cddigitado, nmproduto;
  std::int32_t cdproduto = 0;

  // The rows of the dialog's vertical grid: field, caption, whether the
  // person types it.
  struct Linha {
    std::string campo, titulo;
    bool editavel;
  };
  static const std::vector<Linha>& Linhas();
  double valor(const std::string& campo) const;
  // An edited row: a sale price typed marks the price as typed; the markup
  // is worked out again, and a refusal leaves the values as they were.
  void Editar(const std::string& campo, double valor);
  // The slices of the price ("Custo", "Despesa", "Imposto", "Lucro"), each
  // only above zero.
  std::vector<std::pair<std::string, double>> Composicao() const;
  // The sale price of every stored markup of the product, by issue date.
  std::vector<std::pair<core::Date, double>> Historico() const;
  void Gravar();
  // The product of the markup's item takes its sale price, cost, profit and
  // commission.
  static void AtualizarProduto(platform::db::Transaction& tr, const TItEntradaMarkup& m);

  // "% Reajuste" on the stored markups of those codes: each worked out again
  // and its product's price written, all in one transaction.
  static void Reajustar(const std::vector<std::int32_t>& cditentradamarkup, double prreajuste);
  // The company's Super Simples rate (`prsupersimples`) as the rate of every
  // stored markup of a product in stock, worked out again with its product's
  // price, in one transaction; true when there was any.
  static bool ReajustarAlSimples();
};

}  // namespace orvane::receipts
