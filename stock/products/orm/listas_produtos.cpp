/*
 * Constructs the shared lists on the first call, not at program start.
 */
#include "stock/products/orm/listas_produtos.h"

namespace orvane::stock {

TListasProdutos& listasProdutos() {
  static TListasProdutos listas;
  return listas;
}

}  // namespace orvane::stock
