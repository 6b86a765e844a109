/*
 * Gathers the registration of six record groups behind one call, so that a caller need not know
 * their modules; each group registers through its own function, in the order written.
 */
#include "masterdata/customers/orm/pessoas.h"

#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "masterdata/representatives/orm/representante.h"
#include "masterdata/suppliers/orm/fornecedor.h"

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
