#include "stock/products/orm/registros.h"

#include "stock/moves/orm/registros.h"
#include "stock/products/orm/cor.h"
#include "stock/products/orm/detalhes.h"
#include "stock/products/orm/grade.h"
#include "stock/products/orm/grupo.h"
#include "stock/products/orm/hcustomedio.h"
#include "stock/products/orm/material.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/tpitem.h"
#include "stock/products/orm/tpproduto.h"
#include "stock/requisitions/orm/requisicao.h"

namespace orvane::stock {

void registerStockRecords() {
  for (const persistence::RecordMeta* m :
       {&TProduto::Meta(), &TGrupo::Meta(), &TTPProduto::Meta(), &TTpItem::Meta(), &TCor::Meta(), &TMaterial::Meta(),
        &TNorma::Meta(), &TForma::Meta(), &TProdutoCombustivel::Meta(), &TItProdutoMaterial::Meta(),
        &TItProdutoRecurso::Meta(), &titprodutocusto::Meta(), &TProdutoTpCliente::Meta(), &TItGradeValor::Meta(),
        &TItProduto::Meta(), &TProdutoOrigcomb::Meta(), &TOrigComb::Meta(), &TItGrade::Meta(),
        &THCustoMedio::Meta()})
    persistence::registerRecord(*m);
  registerMovementRecords();
  registerRequisitionRecords();
}

}  // namespace orvane::stock
