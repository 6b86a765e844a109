#pragma once

namespace orvane::invoicing::view {

// Installs the invoice screens' "Alterar profissão e setor" dialog
// (invoices/view/dialogo_gerardevolucaosaida.h) as the sales-order form's
// profession and sector question.
void registrarDialogosPedido();

}  // namespace orvane::invoicing::view
