#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/datetime.h"

namespace orvane::fiscal {

// A product as a CIAP row of the book takes it.
struct ProdutoLivro {
  std::int32_t cdproduto = 0;
  std::string nmproduto, boativar, cdtpitem;
};

// What became of the outgoing invoices of a period still waiting for the
// authority ("96" to "99") when the book asked about them.
enum class NotasPendentes {
  Nenhuma,     // none: the book goes on
  Aberta,      // the person opened one where it is settled
  Aguardando,  // there are some and the person opened none
};

// What the book asks of the modules whose documents it reads (the purchases,
// the outgoing invoices, the products and their average cost), which stand
// above it; the module registration installs each one. A run or a check that
// reaches one not installed stops with a logic error.
struct DocumentosLivro {
  // The outgoing invoices of the period still waiting for the authority
  // ("96" to "99"): asked about and, on Yes, listed to the person, who may open
  // one in its form; any but Nenhuma stops the run.
  std::function<NotasPendentes(core::Date inicio, core::Date fim)> notasPendentes;
  // The average cost replayed from `inicio` over every product.
  std::function<void(core::Date inicio)> recalcularCustoMedio;
  // The purchase `cdentrada` recalculated whole and stored with all its items
  // in one transaction; false when there is no such purchase. `nuentrada`
  // gets its number first, so that the refusal the recalculation raises can
  // be told with it.
  std::function<bool(std::int32_t cdentrada, std::string& nuentrada)> recalcularCompra;
  // The retentions spread again over the invoices of the period's settlements.
  std::function<void(core::Date fim, core::Date inicio)> distribuirRetencao;
  // The product of a code typed on a line (factory, product or alternative
  // code; raises for no match); none when it names no product of the company.
  std::function<std::optional<ProdutoLivro>(const std::string& digitado)> produtoDigitado;
  // The fixed-asset account data of a product; raises the first one missing.
  std::function<void(std::int32_t cdproduto)> verificarContaAtivo;
};
DocumentosLivro& documentosLivro();

// The installed entry, or a logic error naming it.
template <class F>
const F& documentoLivro(const F& f, const char* nome) {
  if (!f) throw std::logic_error(std::string("fiscal book: ") + nome + " not installed");
  return f;
}

}  // namespace orvane::fiscal
