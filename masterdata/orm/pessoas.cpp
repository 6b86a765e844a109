/*
 * Gathers the registration of the customer, supplier, carrier, vehicle, representative and
 * equipment records into one call, made in a fixed order.
 */
#include "masterdata/orm/pessoas.h"

#include "masterdata/orm/cliente.h"
#include "masterdata/orm/equipamento.h"
#include "masterdata/orm/fornecedor.h"
#include "masterdata/orm/representante.h"
#include "masterdata/orm/transportadora.h"
#include "masterdata/orm/veiculo.h"

namespace orvane::masterdata {

void registerPessoasRecords() {
  registerClienteRecords();
  registerFornecedorRecords();
  registerTransportadoraRecords();
  registerVeiculoRecords();
  registerRepresentanteRecords();
  registerEquipamentoRecords();
}

}  // namespace orvane::masterdata
