#pragma once
#include <cstdint>
#include <string>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::production {

// The rules of the production-request form over its two datasets (the
// request and its items, saved together): a new request's and a new item's
// defaults, the type's responsible employee, the typed product and the save's
// checks and sums. Qt-free.
class TControllerFormRequisicaoProducao {
 public:
  TControllerFormRequisicaoProducao(platform::db::Dataset& requisicao, platform::db::Dataset& itens);

  // The lowest request type of the company (0 when none).
  static std::int32_t MenorTipo();
  // Before the save: the item being typed posted, the forecast required, the
  // quantities summed; true when the type wants the status change justified
  // (the status differs from `statusAberto`, the one the request was opened
  // with).
  bool AntesDeSalvar(std::int32_t statusAberto);
  // The request type's order type (0: it generates no orders) and whether
  // the request's status lets orders be generated.
  std::int32_t TipoOrdem() const;
  bool StatusGera() const;
  // The items of a quotation stay as the quotation gave them: while they are
  // being brought (`trazendo`), a request made of them takes new items.
  void TrazendoOrcamento(bool trazendo) { trazendoOrcamento_ = trazendo; }
  // Refuses deleting the current item when it came from a quotation or has
  // production orders (they would lose their item).
  void AntesDeExcluirItem() const;

 private:
  platform::db::Dataset& req_;
  platform::db::Dataset& itens_;
  bool trazendoOrcamento_ = false;
};

}  // namespace orvane::production
