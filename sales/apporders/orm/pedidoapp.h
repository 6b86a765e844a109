#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/persistentobject.h"
#include "stock/products/orm/lista.h"

namespace orvane::sales {

// The staging rows the company's sales application writes into the company
// database: an order (`boimportado` "S" once imported) and its items. The
// application is outside this system; only the import flags are written back.
class Titpedidoapp : public persistence::TPersistentObject {
  ORVANE_RECORD(Titpedidoapp)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cditpedidoapp = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdpedidoapp = 0;
  std::int32_t cditpedidonuvem = 0;
  std::string cddigitado;
  double prdesconto = 0;
  double pracrescimo = 0;
  double qtitem = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Currency vlfrete;
  std::string dsobservacao;
  std::string boimportado;
};
class TitpedidoappList : public stock::TListaEstoque<Titpedidoapp> {};

class TPedidoApp : public persistence::TPersistentObject {
  ORVANE_RECORD(TPedidoApp)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdpedidoapp = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtppedido = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdpedidonuvem = 0;
  std::int32_t cdlistapreco = 0;
  std::string nupedido;
  std::string nuimei;
  std::string dsobsinterna;
  std::string dsobservacao;
  core::Currency vltotal;
  core::Currency vlfrete;
  core::Currency vldesconto;
  double qtitem = 0;
  double prdesconto = 0;
  double prjurosdescontocondpagto = 0;
  core::Date dtemissao;
  core::Date dtprventrega;
  std::string boimportado;
  std::string nucotacao;

  TitpedidoappList itpedidoapp;
};
class TpedidoappList : public stock::TListaEstoque<TPedidoApp> {};

// The staging rows of the external sales system (Pavo): an order and its items.
class TPAVO_Pedidos_Itens : public persistence::TPersistentObject {
  ORVANE_RECORD(TPAVO_Pedidos_Itens)
 public:
  std::int32_t codigo_pedido = 0;
  std::int32_t item = 0;
  std::int32_t codigo_produto = 0;
  double quantidade_vendida = 0;
  double quantidade_atendida = 0;
  core::Currency preco_venda;
  core::Currency preco_tabela;
  core::Currency preco_original;
};
class Tpavo_pedidos_itensList : public persistence::TRecordList<TPAVO_Pedidos_Itens> {
 public:
  // The items as the external system left them must carry a quantity above
  // zero and no negative price: the first that does not refuses them all,
  // naming the order and the item, before anything is made of them.
  void Conferir() const;
};

class TPAVO_Pedidos : public persistence::TPersistentObject {
  ORVANE_RECORD(TPAVO_Pedidos)
 public:
  std::int32_t codigo_pedido = 0;
  std::int32_t codigo_vendedor = 0;
  std::int32_t codigo_cliente = 0;
  std::int32_t codigo_prazo_pagamento = 0;
  std::int32_t codigo_forma_pagamento = 0;
  std::int32_t codigo_tipo_pedido = 0;
  core::Date data_pedido;
  core::DateTime data_hora_gravado_bd;
  core::DateTime data_hora_importacao;
  std::string observacao;
  std::string observacao_retorno;
  std::int32_t importado = 0;
  std::int32_t exportado_fv = 0;
  std::string posicao_atual;
  std::int32_t codigo_pedido_erp = 0;
  std::int32_t codclassificacaoped = 0;

  Tpavo_pedidos_itensList pavo_pedidos_itens;
};
class Tpavo_pedidosList : public persistence::TRecordList<TPAVO_Pedidos> {};

}  // namespace orvane::sales
