#pragma once
// A private copy of the template with production's services installed (the
// order moves of purchasing, requisitions and stock), taken off again after
// each test.
#include "production/orders/model/servicos.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "stock/moves/orm/producao.h"
#include "stock/products/model/servicos.h"
#include "stock/requisitions/orm/servicos_requisicao.h"
#include "tests/stock/fixture.h"

namespace orvane::production::teste {

class ProducaoFixture : public stocktest::ProdutoFixture {
 protected:
  void SetUp() override {
    ProdutoFixture::SetUp();
    instalarServicos();
  }
  void TearDown() override {
    stock::servicosProducao() = {};
    stock::instalarProducaoEstoque(nullptr);
    purchasing::instalarProducaoCompras(nullptr);
    stock::instalarProducaoRequisicao(nullptr);
    ProdutoFixture::TearDown();
  }
};

}  // namespace orvane::production::teste
