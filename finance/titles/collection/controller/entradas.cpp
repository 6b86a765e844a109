/*
 * Passes the collection rules' questions to functions the screens install, checking that one is
 * installed before calling it, since calling an empty std::function throws bad_function_call
 * instead of a readable message.
 */
#include "finance/titles/collection/controller/entradas.h"

#include "core/errors.h"

namespace orvane::finance {

EntradasCobranca& entradasCobranca() {
  // Created at the first call, so installing during program start works in whatever order
  // registrations run.
  static EntradasCobranca e;
  return e;
}

std::int32_t escolherSetBoleto(std::int32_t acdconta) {
  const auto& f = entradasCobranca().EscolherSetBoleto;
  if (!f) throw core::ValidationError("A escolha da configuração de boleto não está disponível.");
  return f(acdconta);
}

bool confirmarRetorno(DialogoRetorno& dialogo) {
  const auto& f = entradasCobranca().ConfirmarRetorno;
  if (!f) throw core::ValidationError("A importação do retorno de cobrança não está disponível nesta tela.");
  return f(dialogo);
}

bool enviarEmailBoleto(const PedidoEmailBoleto& pedido) {
  const auto& f = entradasCobranca().EnviarEmailBoleto;
  if (!f) throw core::ValidationError("O envio de boletos por e-mail ainda não está disponível.");
  return f(pedido);
}

}  // namespace orvane::finance
