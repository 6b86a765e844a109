#pragma once

namespace orvane::import {

// Installs the opening stock and the stock adjustment as the product query
// screen's spreadsheet processes ("Importar Inventário de Estoque" with the
// screen's start date, "Ajuste de Estoque dos Produtos da Planilha").
void instalarServicosEstoque();

}  // namespace orvane::import
