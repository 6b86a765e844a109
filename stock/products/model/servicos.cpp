/*
 * Connects record forms and production to the products through replaceable functions, so that
 * neither side has to call the other directly. `instalarServicos` fills the form registry with
 * lambdas that forward to the group, product and controller code.
 */
#include "stock/products/model/servicos.h"

#include <cstdint>

#include "core/errors.h"
#include "core/text.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/grupo.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"

namespace orvane::stock {

void instalarServicos() {
  ui::servicosRegistro().nucdproduto = [](std::int64_t cdgrupo) -> std::int64_t {
    return TModelGrupo::nucdproduto(static_cast<std::int32_t>(cdgrupo));
  };
  ui::servicosRegistro().ConfigurarDatasetProduto = [](std::int64_t cdproduto, platform::db::Dataset& dataset) {
    // Checked before the cast below: 2147483648 does not fit 32 bits and would otherwise reach the
    // query as another product's code.
    if (cdproduto < 0 || cdproduto > INT32_MAX)
      throw core::ValidationError("Código " + core::formatInt(cdproduto) + " inexistente na tabela Produto.");
    return TModelProduto::ConfigurarDataset(static_cast<std::int32_t>(cdproduto), dataset);
  };
  ui::servicosRegistro().ProdutoDigitado = [](const std::string& digitado,
                                              const std::string& tblorigem) -> std::int64_t {
    const std::int32_t cd = TControllerProduto::CodigoProdutoDigitado(digitado);
    // 0 means no product, answered without a load or a check.
    if (cd == 0) return 0;
    TProduto p;
    p.Select(std::int64_t{cd});
    TControllerProduto::CheckDados(p, tblorigem, false);
    return cd;
  };
}

ServicosProducao& servicosProducao() {
  // Created on the first call and shared by all callers; its functions stay empty until assigned,
  // so test them before calling.
  static ServicosProducao servicos;
  return servicos;
}

}  // namespace orvane::stock
