/*
 * Empties the six fiscal code lists in one call and builds their shared holder on first use.
 */
#include "fiscal/taxrules/orm/listas_fiscais.h"

namespace orvane::fiscal {

void TListasFiscais::Clear() {
  sticms.Clear();
  cstibscbs.Clear();
  DocFiscalICMS.Clear();
  sysalpis.Clear();
  sysalcofins.Clear();
  alicms2019.Clear();
}

TListasFiscais& listasFiscais() {
  static TListasFiscais listas;
  return listas;
}

}  // namespace orvane::fiscal
