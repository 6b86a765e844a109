/*
 * Holds the installed production services behind two functions, using a do-nothing static object
 * whenever the pointer is null.
 */
#include "purchasing/orders/orm/producao_compras.h"

namespace orvane::purchasing {

namespace {
ProducaoCompras semProducao;
ProducaoCompras* instalado = nullptr;
}  // namespace

ProducaoCompras& producaoCompras() { return instalado ? *instalado : semProducao; }
void instalarProducaoCompras(ProducaoCompras* servicos) { instalado = servicos; }

}  // namespace orvane::purchasing
