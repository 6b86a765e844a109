#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::transport {

// A vehicle status of a company and what a vehicle in it allows.
class TStVeiculo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStVeiculo)
 public:
  std::int32_t cdstveiculo = 0;
  std::string nmstveiculo;
  std::int32_t nucor = 0;
  std::string bonovo, boalterar, boexcluir, bogerarinfo;
};

// A vehicle kind of a company.
class TTpVeiculo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpVeiculo)
 public:
  std::int32_t cdtpveiculo = 0;
  std::string nmtpveiculo;
  std::string boplataforma, bomarcha;
};

template <class T>
class TListaVeiculo : public persistence::TRecordList<T> {
 public:
  using persistence::TRecordList<T>::Ler;
  // The rows of a condition (the company's unless it names one), in an order.
  bool LerOrdem(const std::string& sqlwhere, const std::string& sqlorderby) {
    return this->LerSql(persistence::TGetSQL::selectWhere(T::Meta().table(), sqlwhere, sqlorderby, true));
  }
  bool Ler(std::int64_t codigo, const std::string& cdfield) {
    return this->LerSql(persistence::TGetSQL::selectFrom(T::Meta().table(), codigo, cdfield, ""));
  }
};
using TstveiculoList = TListaVeiculo<TStVeiculo>;
using TtpveiculoList = TListaVeiculo<TTpVeiculo>;

void registerVeiculoRecords();

}  // namespace orvane::transport
