#include "transport/mdfe/controller/imprimir_damdfe.h"

#include "persistence/sessioncontext.h"

namespace orvane::transport {

void ImprimirDAMDFE(std::int32_t) {
  persistence::session().interaction().inform("Impressão do DAMDFE ainda não está disponível.");
}

}  // namespace orvane::transport
