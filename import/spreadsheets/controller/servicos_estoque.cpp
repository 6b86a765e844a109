/*
 * Fills two callbacks in the set of services that the product query controller returns by
 * reference; the inventory one passes on the date it is given.
 */
#include "import/spreadsheets/controller/servicos_estoque.h"

#include "import/spreadsheets/importacao/ajuste_estoque.h"
#include "import/spreadsheets/importacao/inventario.h"
#include "stock/products/controller/consulta_produto_relatorio.h"

namespace orvane::import {

void instalarServicosEstoque() {
  auto& s = stock::TControllerConsultaProduto::servicos();
  s.ajusteEstoque = [] { return TImportarAjusteEstoque::Processar(); };
  s.importarInventario = [](core::Date data) { return TImportarInventario::Processar(data); };
}

}  // namespace orvane::import
