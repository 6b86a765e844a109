#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::receipts {

// "Desacordo Prestação Serviço CTE": the company, as taker of a transport
// service, disagrees with a CT-e it received. The request (state, key,
// justification) is stored first; the event goes to the authority through
// the CT-e issuing road once it installs `enviar`. Refusals raise
// core::ValidationError naming the field to focus.
class TControllerCteDesacordo {
 public:
  // The checks in their order, then the request row; its code.
  static std::int32_t Registrar(std::int32_t cduf, const std::string& chave, const std::string& justificativa);
  // Sends the event of a stored request; true when the authority took it.
  static std::function<bool(std::int32_t cdctedesacordo)>& enviar();
  // Registrar, then the event: true when it went ("Evento de desacordo
  // enviado."); without the CT-e road the person is told the event cannot go
  // yet and the request stays stored.
  static bool Confirmar(std::int32_t cduf, const std::string& chave, const std::string& justificativa);
};

}  // namespace orvane::receipts
