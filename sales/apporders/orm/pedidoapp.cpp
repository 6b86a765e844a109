/*
 * Describes to the persistence layer how the staging records of both sales sources map to their
 * tables, and checks the staged Pavo items. Each Meta function ties members to column names, marks
 * the key and supplies a way to create an empty record. The descriptions are built on first use
 * and shared by all records of the class. The check works on items already loaded in memory and
 * touches no table.
 */
#include "sales/apporders/orm/pedidoapp.h"

#include <cmath>
#include <string>

#include "core/errors.h"

namespace orvane::sales {

using namespace persistence;

// The static local is built once, even with several threads calling, and the returned reference
// stays valid for the rest of the run. The columns are pushed one by one because unique_ptr cannot
// be copied out of an initializer list.
const RecordMeta& Titpedidoapp::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // Company and item code form the key together, so two companies may use the same item code.
    c.push_back(col(&Titpedidoapp::cdempresa, "cdempresa", Pk));
    c.push_back(col(&Titpedidoapp::cditpedidoapp, "cditpedidoapp", Pk));
    c.push_back(col(&Titpedidoapp::cdproduto, "cdproduto"));
    // Links the item to its order but is no part of the key.
    c.push_back(col(&Titpedidoapp::cdpedidoapp, "cdpedidoapp"));
    c.push_back(col(&Titpedidoapp::cditpedidonuvem, "cditpedidonuvem"));
    c.push_back(col(&Titpedidoapp::cddigitado, "cddigitado"));
    c.push_back(col(&Titpedidoapp::prdesconto, "prdesconto"));
    c.push_back(col(&Titpedidoapp::pracrescimo, "pracrescimo"));
    c.push_back(col(&Titpedidoapp::qtitem, "qtitem"));
    c.push_back(col(&Titpedidoapp::vlunitario, "vlunitario"));
    c.push_back(col(&Titpedidoapp::vltotal, "vltotal"));
    c.push_back(col(&Titpedidoapp::vlfrete, "vlfrete"));
    c.push_back(col(&Titpedidoapp::dsobservacao, "dsobservacao"));
    c.push_back(col(&Titpedidoapp::boimportado, "boimportado"));
    // The parent's description is passed along with this class's own columns, and the factory lets
    // code that holds only the description create a record of the right class.
    return RecordMeta("itpedidoapp", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<Titpedidoapp>(); });
  }();
  return meta;
}

// The member list of items has no column here: it is not part of the order's row and has to be
// filled separately.
const RecordMeta& TPedidoApp::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPedidoApp::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TPedidoApp::cdpedidoapp, "cdpedidoapp", Pk));
    c.push_back(col(&TPedidoApp::cdcliente, "cdcliente"));
    c.push_back(col(&TPedidoApp::cdrepresentante, "cdrepresentante"));
    c.push_back(col(&TPedidoApp::cdcondpagto, "cdcondpagto"));
    c.push_back(col(&TPedidoApp::cdtppedido, "cdtppedido"));
    c.push_back(col(&TPedidoApp::cdtpag, "cdtpag"));
    c.push_back(col(&TPedidoApp::cdpedidonuvem, "cdpedidonuvem"));
    c.push_back(col(&TPedidoApp::cdlistapreco, "cdlistapreco"));
    c.push_back(col(&TPedidoApp::nupedido, "nupedido"));
    c.push_back(col(&TPedidoApp::nuimei, "nuimei"));
    c.push_back(col(&TPedidoApp::dsobsinterna, "dsobsinterna"));
    c.push_back(col(&TPedidoApp::dsobservacao, "dsobservacao"));
    c.push_back(col(&TPedidoApp::vltotal, "vltotal"));
    c.push_back(col(&TPedidoApp::vlfrete, "vlfrete"));
    c.push_back(col(&TPedidoApp::vldesconto, "vldesconto"));
    c.push_back(col(&TPedidoApp::qtitem, "qtitem"));
    c.push_back(col(&TPedidoApp::prdesconto, "prdesconto"));
    c.push_back(col(&TPedidoApp::prjurosdescontocondpagto, "prjurosdescontocondpagto"));
    c.push_back(col(&TPedidoApp::dtemissao, "dtemissao"));
    c.push_back(col(&TPedidoApp::dtprventrega, "dtprventrega"));
    c.push_back(col(&TPedidoApp::boimportado, "boimportado"));
    c.push_back(col(&TPedidoApp::nucotacao, "nucotacao"));
    return RecordMeta("pedidoapp", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TPedidoApp>(); });
  }();
  return meta;
}

// The table has no company column, so rows are found by the Pavo order code alone.
const RecordMeta& TPAVO_Pedidos_Itens::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPAVO_Pedidos_Itens::codigo_pedido, "codigo_pedido", Pk));
    c.push_back(col(&TPAVO_Pedidos_Itens::item, "item"));
    c.push_back(col(&TPAVO_Pedidos_Itens::codigo_produto, "codigo_produto", Pk));
    c.push_back(col(&TPAVO_Pedidos_Itens::quantidade_vendida, "quantidade_vendida"));
    c.push_back(col(&TPAVO_Pedidos_Itens::quantidade_atendida, "quantidade_atendida"));
    c.push_back(col(&TPAVO_Pedidos_Itens::preco_venda, "preco_venda"));
    c.push_back(col(&TPAVO_Pedidos_Itens::preco_tabela, "preco_tabela"));
    c.push_back(col(&TPAVO_Pedidos_Itens::preco_original, "preco_original"));
    return RecordMeta("pavo_pedidos_itens", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TPAVO_Pedidos_Itens>(); });
  }();
  return meta;
}

// Here too there is no company column and the order code alone is the key. The codes of customer,
// seller, terms and type are plain values that this mapping does not check against other tables.
const RecordMeta& TPAVO_Pedidos::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPAVO_Pedidos::codigo_pedido, "codigo_pedido", Pk));
    c.push_back(col(&TPAVO_Pedidos::codigo_vendedor, "codigo_vendedor"));
    c.push_back(col(&TPAVO_Pedidos::codigo_cliente, "codigo_cliente"));
    c.push_back(col(&TPAVO_Pedidos::codigo_prazo_pagamento, "codigo_prazo_pagamento"));
    c.push_back(col(&TPAVO_Pedidos::codigo_forma_pagamento, "codigo_forma_pagamento"));
    c.push_back(col(&TPAVO_Pedidos::codigo_tipo_pedido, "codigo_tipo_pedido"));
    c.push_back(col(&TPAVO_Pedidos::data_pedido, "data_pedido"));
    c.push_back(col(&TPAVO_Pedidos::data_hora_gravado_bd, "data_hora_gravado_bd"));
    c.push_back(col(&TPAVO_Pedidos::data_hora_importacao, "data_hora_importacao"));
    c.push_back(col(&TPAVO_Pedidos::observacao, "observacao"));
    c.push_back(col(&TPAVO_Pedidos::observacao_retorno, "observacao_retorno"));
    // A number in this table, unlike the text flag boimportado of the application's own staging
    // tables.
    c.push_back(col(&TPAVO_Pedidos::importado, "importado"));
    c.push_back(col(&TPAVO_Pedidos::exportado_fv, "exportado_fv"));
    c.push_back(col(&TPAVO_Pedidos::posicao_atual, "posicao_atual"));
    c.push_back(col(&TPAVO_Pedidos::codigo_pedido_erp, "codigo_pedido_erp"));
    c.push_back(col(&TPAVO_Pedidos::codclassificacaoped, "codclassificacaoped"));
    return RecordMeta("pavo_pedidos", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TPAVO_Pedidos>(); });
  }();
  return meta;
}

// Must run before items are built from the list, since the later steps multiply these figures
// without testing them. An empty list passes. The list itself is not altered.
void Tpavo_pedidos_itensList::Conferir() const {
  // Above this a quantity is no quantity a sale could have had.
  constexpr double kLimite = 1e13;
  for (const auto& i : items) {
    const std::string lugar =
        "Pedido Pavo " + std::to_string(i->codigo_pedido) + ", item " + std::to_string(i->item) + ": ";
    // NaN fails both comparisons, so the finite test has to catch it. The limit itself is allowed:
    // exactly 1e13 passes.
    if (!std::isfinite(i->quantidade_vendida) || i->quantidade_vendida <= 0 || i->quantidade_vendida > kLimite)
      throw core::ValidationError(lugar + "quantidade inválida; nada foi importado.");
    // A default Currency is the zero to compare with, so a price of 0.00 passes and -0.01 is
    // refused. Only the sale price is tested, as it is the one the import uses.
    if (i->preco_venda < core::Currency())
      throw core::ValidationError(lugar + "preço inválido; nada foi importado.");
  }
}

}  // namespace orvane::sales
