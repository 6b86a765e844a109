#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::finance {

// The rules of the medicine-lot dialog ("Inserir Lote de Medicamento", the
// second use of the pre-reconciliation dialog's form): rows of product, lot
// number, quantity and dates, each checked as it is left, written as new lots
// of the stock (`TItLote`) with the day's stock entry that brings their
// quantity into the products' stock, in one transaction. Refusals raise
// core::ValidationError naming the column to focus ("cdproduto", "nulote",
// "quantidade", "dtfabricacao").
class TControllerInserirLote {
 public:
  struct Linha {
    std::int32_t cdproduto = 0;
    std::string nmproduto, nulote;
    std::optional<double> quantidade = 1.0;  // a new row starts with 1
    core::Date dtfabricacao, dtvalidade;
  };
  std::vector<Linha> linhas;

  void SairProduto(std::size_t i);
  // The product first; no repetition in the dialog or among the stored lots.
  void SairLote(std::size_t i);
  void SairQuantidade(std::size_t i) const;
  void SairFabricacao(std::size_t i) const;
  // Needs a manufacturing date not after it; else it is cleared.
  void SairValidade(std::size_t i);
  // Every row checked again, then written; the rows written.
  std::size_t Gravar();
};

}  // namespace orvane::finance
