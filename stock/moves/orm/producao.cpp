/*
 * Keeps one process-wide pointer, unowned and null until installed; a later installation replaces
 * it.
 */
#include "stock/moves/orm/producao.h"

namespace orvane::stock {

namespace {
ProducaoEstoque* instalada = nullptr;
}

ProducaoEstoque* producaoEstoque() { return instalada; }
void instalarProducaoEstoque(ProducaoEstoque* servicos) { instalada = servicos; }

}  // namespace orvane::stock
