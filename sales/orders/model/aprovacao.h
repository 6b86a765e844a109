#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "session/classe/assinatura.h"
#include "sales/orders/orm/itpedido.h"

namespace orvane::sales {

// The signature dialog of an approval: asks for a user and a password; true
// with the signer's code in `pedido.cdusuario`. The screen library installs
// the dialog; without it the person is asked for the login and the password.
using Assinatura = std::function<bool(app::TRAssinaturaDigital& pedido)>;
void setAssinatura(Assinatura assinatura);
bool solicitarAssinatura(app::TRAssinaturaDigital& pedido);

// A discount above an item's maximum (internal process 9): refused when the
// company has no approval type for it or the signature is cancelled; given
// when the signer may approve the order's rate.
AprovacaoDesconto aprovarDesconto(const TITPedido& item, double prdesconto);
// The same with the request the signature dialog shows.
AprovacaoDesconto aprovarDescontoComTexto(const std::string& texto, double prdesconto);

// A status change of an order (internal process 16): true when no approval
// type of the target status asks for it (or its origin is another status) or
// the signer may approve; false when the signature is cancelled. A signer
// without the right raises "Usuário <login> não tem permissão para alterar o
// status do pedido.".
bool aprovarMudancaStatus(std::int32_t cdstpedidoatual, std::int32_t cdstpedidonovo);

// Installs the approval of discounts into the order items (the program and
// the tests call it once).
void instalarAprovacoes();

}  // namespace orvane::sales
