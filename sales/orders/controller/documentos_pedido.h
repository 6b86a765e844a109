#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::sales {

// The invoice request of an order: the order, its customer (as text), its
// payment terms, payment means and collection type, and the invoice type its
// order type names (0 when none).
struct TparamPedido {
  std::int32_t cdpedido = 0;
  std::string cdcliente;
  std::int32_t cdcondpagto = 0, cdtpag = 0, cdtpcobranca = 0, cdtpsaida = 0;
};

// What the sales-order form reaches of the invoice screens, installed by them
// (the form is below them): an entry left empty keeps its action disabled.
struct DocumentosPedido {
  // The generate-invoice dialog for the order: the stored invoice's code, or
  // 0 when it was cancelled or opened the invoice form with a new invoice.
  std::function<std::int32_t(const TparamPedido&)> gerarNota;
  // "Alterar profissão e setor": the chosen profession and sector codes as
  // text; false (both left as they were) when cancelled.
  std::function<bool(std::string& cdprofissao, std::string& cdsetor)> profissaoSetor;
};
DocumentosPedido& documentosPedido();

}  // namespace orvane::sales
