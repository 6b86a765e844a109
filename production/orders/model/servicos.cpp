#include "production/orders/model/servicos.h"

#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "stock/products/model/servicos.h"

namespace orvane::production {

void instalarServicos() {
  stock::ServicosProducao& s = stock::servicosProducao();
  s.ordensAbertas = &TModelOrdProducao::OrdensAbertasDoProduto;
  s.recriarSemApontamento = [](std::int32_t cdordproducao) {
    TOrdProducao ordem;
    if (!ordem.Select(std::int64_t{cdordproducao})) return false;
    if (ordem.Apontamento.Ler(cdordproducao, "cdordproducao")) return false;
    TModelOrdProducao::RecriarOPMetodoProcessoProduto(ordem);
    return true;
  };
}

}  // namespace orvane::production
