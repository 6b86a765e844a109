/*
 * Holds the program's one shared set of invoice-screen entries, created on first use.
 */
#include "sales/orders/controller/documentos_pedido.h"

namespace orvane::sales {

DocumentosPedido& documentosPedido() {
  static DocumentosPedido d;
  return d;
}

}  // namespace orvane::sales
