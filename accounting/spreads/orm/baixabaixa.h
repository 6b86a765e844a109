#pragma once
#include <functional>
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"
#include "platform/db/dataset.h"

// The company's money of a period spread over accounts and cost centres, one
// table per accounting basis: by settlement date (`baixabaixa`), cash
// (`baixacaixa`, on the titles' extended due date) and accrual
// (`baixacompetencia`, on their issue date). Derived rows: each run of a
// basis rebuilds its table for a date range; nothing edits them by hand.
namespace orvane::accounting {

// One amount on one account by settlement date, with the keys of the
// documents it came from. A key of 0 is stored as NULL.
class TBaixabaixa : public persistence::TPersistentObject {
  ORVANE_RECORD(TBaixabaixa)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdbaixabaixa = 0;
  std::int32_t cdbaixa = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdduplicata = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdmovbancario = 0;
  std::int64_t cdempresaproduto = 0;
  std::int32_t cdproduto = 0;
  std::int64_t cdempresasaida = 0;
  std::int32_t cdsaida = 0;
  std::int64_t cdempresaitsaida = 0;
  std::int32_t cditsaida = 0;
  std::int64_t cdempresaentrada = 0;
  std::int32_t cdentrada = 0;
  std::int64_t cdempresaitentrada = 0;
  std::int32_t cditentrada = 0;
  std::int64_t cdempresacliente = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdempresafornecedor = 0;
  std::int64_t cdfornecedor = 0;
  std::int64_t cdempresafuncionario = 0;
  std::int64_t cdfuncionario = 0;
  core::Date dtbaixa;
  std::string nuplconta;
  std::string nubaixa;
  std::string nucntcusto;
  std::string dshistorico;
  core::Currency vlbaixa;
  core::Currency vlliquido;
};

// One amount on one account on the cash basis (`nubaixa` is the title's
// number, `vlbaixa` the title's value or its share).
class TBaixaCaixa : public persistence::TPersistentObject {
  ORVANE_RECORD(TBaixaCaixa)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdbaixacaixa = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdduplicata = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdmovbancario = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdsaida = 0;
  std::int32_t cditsaida = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cditentrada = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdfornecedor = 0;
  std::int64_t cdfuncionario = 0;
  core::Date dtbaixa;
  std::string nuplconta;
  std::string nubaixa;
  std::string nucntcusto;
  std::string dshistorico;
  core::Currency vlbaixa;
};

// The same on the accrual basis; every column but the key has the cash
// table's name, so its rows also load into TBaixaCaixa records.
class TBaixaCompetencia : public TBaixaCaixa {
  ORVANE_RECORD(TBaixaCompetencia)
 public:
  std::int32_t cdBaixaCompetencia = 0;
};

// The lists of the three tables: a WHERE text with the company filter (or,
// with `boselect`, a whole SELECT), the rows of one key, or a dataset.
// The cash and accrual tables share every column but their key, so the rows
// of one may be read into the records of the other: the key missing from the
// rows then stays 0 (every other column must be there).
template <class T>
class TListaRegime : public persistence::TRecordList<T> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
    return lerSelect(boselect ? sqlwhere
                              : persistence::TGetSQL::selectWhere(T::Meta().table(), sqlwhere, sqlorderby, true));
  }
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  bool Ler(platform::db::Dataset& Dataset);

 private:
  bool lerSelect(const std::string& sql, const platform::db::Params& params = {});
  void ler(const persistence::RowSource& row, const std::function<bool()>& proxima);
};
using TbaixabaixaList = TListaRegime<TBaixabaixa>;
using TbaixacaixaList = TListaRegime<TBaixaCaixa>;
using TBaixaCompetenciaList = TListaRegime<TBaixaCompetencia>;

extern template class TListaRegime<TBaixabaixa>;
extern template class TListaRegime<TBaixaCaixa>;
extern template class TListaRegime<TBaixaCompetencia>;

}  // namespace orvane::accounting
