#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::transport {

// One product of an order on a load dispatch, with the quantity loaded.
class TItItTransporte : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItItTransporte)
 public:
  std::int32_t cditittransporte = 0;
  std::int32_t cdittransporte = 0;
  std::int32_t cditpedido = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  double qtitem = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Currency vldesconto;
  core::Currency vlfrete;
  core::Currency vlicmssubtrib;
  double psbruto = 0;
};

class TitittransporteList : public persistence::TRecordList<TItItTransporte> {
 public:
  using persistence::TRecordList<TItItTransporte>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(std::int64_t codigo, const std::string& cdfield);
};

// One sales order on a load dispatch, with its products loaded.
class TItTransporte : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItTransporte)
 public:
  std::int32_t cdittransporte = 0;
  std::int32_t cdtransporte = 0;
  std::int32_t cdpedido = 0;
  std::string nupedido;
  double psbruto = 0;
  core::Currency vltotal;

  TitittransporteList itittransporte;
};

void registerDispatchRecords();

}  // namespace orvane::transport
