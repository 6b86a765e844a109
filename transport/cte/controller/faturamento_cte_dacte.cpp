// The DACTE step of the issuing road. The DACTE print form is not part of this
// program yet: until it is, this one function tells so, and the road goes on
// (the authorisation stays recorded, the person sees the message).
#include "core/errors.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transport {

void TControllerFaturamentoCTe::imprimirDACTE(bool cancelado) {
  (void)cancelado;
  throw core::ValidationError("Impressão do DACTE ainda não disponível.");
}

}  // namespace orvane::transport
