#include "stock/products/model/servicos.h"

#include "stock/products/model/grupo.h"
#include "ui/record/classe/registro.h"

namespace orvane::stock {

void instalarServicos() {
  ui::servicosRegistro().nucdproduto = [](std::int64_t cdgrupo) -> std::int64_t {
    return TModelGrupo::nucdproduto(static_cast<std::int32_t>(cdgrupo));
  };
}

ServicosProducao& servicosProducao() {
  static ServicosProducao servicos;
  return servicos;
}

}  // namespace orvane::stock
