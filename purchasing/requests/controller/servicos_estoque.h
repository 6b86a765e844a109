#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "stock/moves/controller/gerar_movto.h"

namespace orvane::purchasing {

class TSolicitacao;

// What the stock screens reach of purchasing: the request and purchase-order
// items that refer to a requisition item, and the purchase request the move
// generation dialog makes of a requisition. Called once at start-up.
void instalarServicosEstoque();

// A purchase request as the move generation dialog's purchase modes work on
// it: the document is made of a copy of the request with the ticked items,
// each with the quantity and note of its line.
class SolicitacaoEstoque final : public stock::SolicitacaoGerarMovto {
 public:
  explicit SolicitacaoEstoque(TSolicitacao& solicitacao) : s_(solicitacao) {}

  std::vector<Item> itens() const override;
  std::int32_t GerarCotacao(std::int32_t cdtppedidomaterial,
                            const std::vector<stock::LinhaGerarMovto>& marcadas) override;
  std::int32_t GerarOrdCompra(std::int32_t cdtpordcompra, std::int32_t cdcondpagto, std::int64_t cdfornecedor,
                              const std::vector<stock::LinhaGerarMovto>& marcadas) override;

 private:
  std::int32_t gerar(const std::vector<stock::LinhaGerarMovto>& marcadas,
                     const std::function<std::int32_t(TSolicitacao&)>& fazer);
  TSolicitacao& s_;
};

// "Gerar Cotação" and "Gerar Ord Compra" of a purchase request: the move
// generation dialog over its open items, then the material order or the
// purchase order of the lines ticked. Its code; 0 when cancelled or none.
std::int32_t GerarCotacaoSolicitacao(TSolicitacao& solicitacao);
std::int32_t GerarOrdCompraSolicitacao(TSolicitacao& solicitacao);

// The purchase order the move generation dialog makes of a request's items
// for a supplier and payment terms; the purchase-order side installs it.
// Without it that mode refuses.
using GeradorOrdCompra = std::function<std::int32_t(std::int32_t cdtpordcompra, std::int32_t cdcondpagto,
                                                    std::int64_t cdfornecedor, TSolicitacao& solicitacao)>;
void instalarGeradorOrdCompra(GeradorOrdCompra gerador);

}  // namespace orvane::purchasing
