#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// A purchase quotation (material order), so far the columns its generators
// write: status, type, dates and the sales quotation it came from.
class TPedidoMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPedidoMaterial)
 public:
  std::int32_t cdpedidomaterial = 0;
  std::int32_t cdstpedidomaterial = 0;
  std::int32_t cdtppedidomaterial = 0;
  std::int32_t cdorcamento = 0;
  core::Date dtemissao;
  core::Date dtemprego;
};

// A product asked for in a purchase quotation.
class TItPedidoMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItPedidoMaterial)
 public:
  std::int32_t cditpedidomaterial = 0;
  std::int32_t cdpedidomaterial = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  double qtsolicitada = 0;
  double qtpeca = 0;
  double qtpesounitario = 0;
  core::Currency vlorcamento;
  std::string dsformula;
  core::Currency vlultimacotacao;
};

class TitpedidomaterialList : public persistence::TRecordList<TItPedidoMaterial> {
 public:
  // The position of the item of the product; -1 when none.
  int IndiceProduto(std::int32_t cdproduto) const;
  // Inserts every item within the transaction.
  void Inserir(platform::db::Transaction& tr, core::DateTime agora);
};

class TModelItPedidoMaterial {
 public:
  // The winning supplier's unit price in the product's newest purchase-
  // quotation item that has a winner (the lowest quote when the winner's
  // price is 0); 0 when the product never won a quotation.
  static core::Currency VlUltimaCotacao(std::int32_t cdproduto, std::int64_t cdempresa);
};

void registerPurchaseQuotationRecords();

}  // namespace orvane::purchasing
