// The theoretical weight of a sheet or bar product.
#include "persistence/sessioncontext.h"
#include "stock/products/orm/produto.h"
#include "stock/weight/classe/calculo_peso.h"

namespace orvane::stock {

double TProduto::PesoTeorico() const {
  if (cdmaterial == 0) return 0;
  TMaterial m;
  if (!m.Select(persistence::session().cdempresa(), cdmaterial)) m = TMaterial();
  return theoreticalWeight(forma.nmforma, qtlargura, qtespessura, qtcomprimento, m.qtpesoespecifico,
                           m.numultiplicar);
}

void TProduto::calcularPesoChapa() {
  if (cdmaterial == 0) return;
  psliquido = PesoTeorico();
  psbruto = psliquido;
}

}  // namespace orvane::stock
