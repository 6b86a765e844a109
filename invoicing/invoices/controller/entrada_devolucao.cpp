/*
 * Keeps the receipt reader in one function-local static, which installing replaces and each read
 * checks, and resolves item columns by name for valorItemEntrada.
 */
#include "invoicing/invoices/controller/entrada_devolucao.h"

#include <stdexcept>

namespace orvane::invoicing {

namespace {
LerEntradaDevolucao& leitura() {
  static LerEntradaDevolucao ler;
  return ler;
}
}  // namespace

// A second call replaces the earlier reader; passing an empty one makes later reads throw.
void instalarLerEntradaDevolucao(LerEntradaDevolucao ler) { leitura() = std::move(ler); }

bool lerEntradaDevolucao(std::int32_t cdentrada, EntradaDevolucao& entrada) {
  if (!leitura()) throw std::logic_error("the goods receipt read of the return invoice is not installed");
  return leitura()(cdentrada, entrada);
}

const persistence::Column& colunaItemEntrada(const persistence::TPersistentObject& item, const char* nome) {
  const persistence::Column* c = item.meta().find(nome);
  if (!c) throw std::logic_error(std::string("itentrada has no column ") + nome);
  return *c;
}

}  // namespace orvane::invoicing
