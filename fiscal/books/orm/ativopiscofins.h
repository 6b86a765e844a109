#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::fiscal {

// A fixed asset whose PIS and COFINS credits are taken in monthly instalments
// by the fiscal books: `nuparcela` instalments of `qtparcela` taken, `vlsaldo`
// still to take. The form is Tfrmativopiscofins.
class TAtivoPISCOFINS : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TAtivoPISCOFINS)
 public:
  std::int32_t cdativopiscofins = 0;
  std::int32_t cditentrada = 0;
  std::int32_t cdplcontabil0500 = 0;
  std::string cdbccalculocredito;
  std::string cdpiscofinsbemativo;
  std::int32_t cdpiscofinsbemorigem = 0;
  std::string nustpis;
  std::string nustcofins;
  std::int32_t cdproduto = 0;
  std::int32_t cdpiscofinsbemutilizacao = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t nuparcela = 0;
  std::int32_t nudocumento = 0;
  std::int32_t qtparcela = 0;
  core::Date dtinicio;
  core::Date dttermino;
  double alpis = 0;
  double alcofins = 0;
  core::Date dtemissao;
  core::Currency vldeducao;
  core::Currency vlsaldo;
  core::Currency vlentrada;
};

class TativopiscofinsList : public persistence::TRecordList<TAtivoPISCOFINS> {};

// The instalment a book took from an asset.
class TLp1aAtivoPisCofins : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLp1aAtivoPisCofins)
 public:
  std::int32_t cdlp1aativopiscofins = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdativopiscofins = 0;
  std::int32_t nuparcela = 0;
  core::Currency vlbasepis;
  core::Currency vlpis;
  core::Currency vlbasecofins;
  core::Currency vlcofins;
  core::Currency vldeducao;
  core::Currency vlsaldo;
};

class Tlp1aativopiscofinsList : public persistence::TRecordList<TLp1aAtivoPisCofins> {};

}  // namespace orvane::fiscal
