#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "platform/db/connection.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// A quantity of one product tracked apart: a batch with its number and dates,
// or one device with its IMEI, with its own cost and prices. Goods receipts
// add to qtentrada and qtestoque; exits add to qtsaida and take from
// qtestoque, move entries the reverse.
class TItLote : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItLote)
 public:
  std::int32_t cditlote = 0;
  std::int32_t cdproduto = 0;
  core::Date dtfabricacao;
  core::Date dtvalidade;
  double qtestoque = 0;
  double qtentrada = 0;
  double qtsaida = 0;
  core::Currency vlvenda;
  core::Currency vlcusto;
  std::string cdalternativo;
  std::string nucertificado;
  std::string nuimei;
  std::string nulote;
  core::Currency vlprazo;
  double prcomissao = 0;
  double prlucroprazo = 0;
  double prlucro = 0;
};

// A lot of a goods-receipt item.
class TItLoteEntrada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItLoteEntrada)
 public:
  std::int32_t cditloteentrada = 0;
  std::int32_t cditentrada = 0;
  std::int32_t cditlote = 0;
  std::string nulote;
  core::Date dtvalidade;
  core::Date dtfabricacao;
  double qtitem = 0;
};

// A lot of an outgoing-invoice item.
class TItLoteSaida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItLoteSaida)
 public:
  std::int32_t cditlotesaida = 0;
  std::int32_t cditsaida = 0;
  std::int32_t cditlote = 0;
  std::string nulote;
  double qtitem = 0;
};

// A lot a sales-order item will take; it changes no balance.
class TItLotepedido : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItLotepedido)
 public:
  std::int32_t cditlotepedido = 0;
  std::int32_t cditpedido = 0;
  std::int32_t cditlote = 0;
  std::string nulote;
  double qtitem = 0;
};

class TitloteList : public TListaEstoque<TItLote> {
 public:
  int indice(std::int32_t value) const { return indiceDe(&TItLote::cditlote, value); }
};

class TitloteentradaList : public TListaEstoque<TItLoteEntrada> {
 public:
  double qtitem() const;
  // Records the lots of one goods-receipt item (the rows, with lot number,
  // dates, quantity and receipt item filled), in the caller's transaction:
  // each row raises the stock and entries of the product's lot of that number
  // (found by the number, bound), or creates the lot with the row's dates,
  // the unit value as cost and the row's quantity; then the row is inserted
  // pointing to its lot. Two rows of one new number make one lot. The lots'
  // balances move through stock::MoverLote, dated `data` (the period rules).
  void Insert(platform::db::Transaction& tr, std::int32_t acdproduto, core::Currency avlunitario,
              core::Date data = {});
};

class TitlotesaidaList : public TListaEstoque<TItLoteSaida> {
 public:
  double qtitem() const;
};

}  // namespace orvane::stock
