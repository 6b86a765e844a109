#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// An item of a material requisition: a product asked of the stock, for a
// production order's material line or a sales-order item.
class TItRequisicao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRequisicao)
 public:
  std::int32_t cditrequisicao = 0;
  std::int32_t cdrequisicao = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cditpedido = 0;
  std::int32_t cdplconta = 0;
  double qtitem = 0;
  double qtatendida = 0;
  std::string cddigitado;
  core::Date dtprevista;
  double qtitem2 = 0;
  double qtpeca = 0;
  double qtpesounitario = 0;
  std::string dsformula;
  std::string dsobservacao;
  std::string nuplconta;
};

class TitrequisicaoList : public TListaEstoque<TItRequisicao> {};

// A material requisition: who asks the stock for what, by type and status
// (1 open, 2 served, 3 partly served).
class TRequisicao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRequisicao)
 public:
  std::int32_t cdrequisicao = 0;
  std::int32_t cdstrequisicao = 0;
  std::int32_t cdtprequisicao = 0;
  core::Date dtemissao;
  core::Date dtprevista;

  TitrequisicaoList itrequisicao;
};

// Registers the requisition records (called by registerStockRecords).
void registerRequisitionRecords();

}  // namespace orvane::stock
