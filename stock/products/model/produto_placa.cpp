// The copy of a sheet product with new dimensions, for the production orders
// that cut one sheet into others.
#include <string>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

// Uses the caller's record as the copy: `Select` fills it from the source sheet, the assignments
// below overwrite what must differ, and fields not touched here keep what was loaded. An unknown
// source code is refused before any of these assignments.
std::string TModelProduto::copiarPlaca(TProduto& produto, std::int32_t cdproduto1, double qtespessura1,
                                       double qtlargura1, double qtcomprimento1) {
  if (!produto.Select(std::int64_t{cdproduto1}))
    throw core::ValidationError("Código " + std::to_string(cdproduto1) + " inexistente na tabela Produto");
  produto.qtespessura = qtespessura1;
  produto.qtlargura = qtlargura1;
  produto.qtcomprimento = qtcomprimento1;
  produto.cdproduto = persistence::TGerar::GerarCodigo("produto");
  produto.qtestoque = 0;
  produto.vlcustomedio = core::Currency();
  produto.GerarNomeAutomaticamente(true);
  // A shape that cannot be loaded is replaced by an empty one, so that data of another shape does
  // not stay in `produto` for the weight taken next.
  if (!produto.forma.Select(std::int64_t{produto.cdforma})) produto.forma = TForma();
  produto.psliquido = produto.PesoTeorico();
  produto.psbruto = produto.psliquido;
  produto.AtribuirInsercao(persistence::session().serverTimestamp());
  return produto.Insert(true);
}

}  // namespace orvane::stock
