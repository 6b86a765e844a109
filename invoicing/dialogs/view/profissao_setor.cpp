/*
 * Sets the profissaoSetor hook of the sales orders to a lambda that takes both strings by
 * reference and returns what the dialog's Executar gives.
 */
#include "invoicing/dialogs/view/profissao_setor.h"

#include <string>

#include "invoicing/invoices/view/dialogo_gerardevolucaosaida.h"
#include "sales/orders/controller/documentos_pedido.h"

namespace orvane::invoicing::view {

void registrarDialogosPedido() {
  sales::documentosPedido().profissaoSetor = [](std::string& cdprofissao, std::string& cdsetor) {
    return Tfrmdglgerardevolucaosaida::Executar(cdprofissao, cdsetor);
  };
}

}  // namespace orvane::invoicing::view
