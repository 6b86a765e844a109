#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::receipts {

// The markup of a received item: the unit cost of the purchase (price,
// adjustment, the item's share of IPI, freight, ICMS-ST, interstate
// difference, other expenses and discount, and extra percentages of freight,
// ICMS-ST and interstate difference) and the sale price made of the cost,
// the simplified-regime tax, five expenses and the profit. Money columns hold
// four decimals, percentages are reals.
class TItEntradaMarkup : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItEntradaMarkup)
 public:
  std::int32_t cditentradamarkup = 0;
  std::int32_t cditentrada = 0;
  core::Currency vlunitario;
  double prreajuste = 0;
  core::Currency vlipiitem;
  double alipi = 0;
  core::Currency vlfreteitem;
  double prfreteitem = 0;
  core::Currency vloutdespesaitem;
  core::Currency vlicmssubtribitem;
  core::Currency vlicmsdifaliquotaitem;
  core::Currency vldescontoitem;
  double prdesconto = 0;
  double prfrete = 0;
  core::Currency vlfrete;
  double pricmssubtrib = 0;
  core::Currency vlicmssubtrib;
  double pricmsdifaliquota = 0;
  core::Currency vlicmsdifaliquota;
  core::Currency vlcustoextra;
  core::Currency vlcusto;
  double alsimples = 0;
  core::Currency vlsimples;
  core::Currency vlimposto;
  double prdespesaadministrativa = 0;
  core::Currency vldespesaadministrativa;
  double prdespesafrete = 0;
  core::Currency vldespesafrete;
  double prdespesacomercial = 0;
  core::Currency vldespesacomercial;
  double prdespesaembalagem = 0;
  core::Currency vldespesaembalagem;
  double prdespesaseguro = 0;
  core::Currency vldespesaseguro;
  core::Currency vldespesa;
  double prlucro = 0;
  core::Currency vllucro;
  core::Currency vlprecovenda;
  core::Currency vlprecoanterior;
  core::Currency vlvendaliquida;
  core::Currency vllucrobruto;
  // Not a column: the sale price was typed, so the profit follows from it.
  bool boprecovendadigitado = false;

  // The unit cost.
  void CalcularCusto();
  // The cost, then the sale price and its parts; percentages adding to 100
  // or more are refused.
  void calcularmarkup();
};

class TitentradamarkupList : public persistence::TRecordList<TItEntradaMarkup> {};

void registerReceiptMarkupRecords();

}  // namespace orvane::receipts
