#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::fiscal {

// A C197 adjustment code of the company: credit (kind 1) or debit (kind 2),
// and whether it adjusts substituted ICMS.
class TSpedC197Ajuste : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSpedC197Ajuste)
 public:
  std::int32_t cdspedc197ajuste = 0;
  std::int32_t cdtpspedc197ajuste = 0;
  std::string nuspedc197ajuste;
  std::string nmspedc197ajuste;
  std::string boicmssubtrib;
  std::int32_t cdsped0460 = 0;  // the observation of register 0460
};

class Tspedc197AjusteList : public persistence::TRecordList<TSpedC197Ajuste> {
 public:
  int indice(std::int32_t value) const;
  // False for a code not in the list.
  bool bocredito(std::int32_t acdspedc197ajuste) const;
  bool bodebito(std::int32_t acdspedc197ajuste) const;
  bool boicmssubtrib(std::int32_t acdspedc197ajuste) const;
  // Adds the code's record from the table when the list lacks it: the position
  // it had, or -1 when it had to be added.
  int AdicionarSeNaoExistir(std::int32_t value);
};

// An ICMS adjustment typed on a purchase; the book that took it is `cdlp1a`.
class TEntradaAjusteICMS : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEntradaAjusteICMS)
 public:
  std::int32_t cdentradaajusteicms = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cdspedc197ajuste = 0;
  std::int32_t cdlp1a = 0;
  core::Currency vlbaseicmsajuste;
  core::Currency vlicmsajuste;
  double alicmsajuste = 0;
};

class TEntradaAjusteICMSList : public persistence::TRecordList<TEntradaAjusteICMS> {
 public:
  core::Currency vlicmsajusteCredito(const Tspedc197AjusteList& codigos) const;
  core::Currency vlicmsajusteDebito(const Tspedc197AjusteList& codigos) const;
};

// A purchase or invoice item of the book that carries a C197 adjustment code:
// the book totals their values and writes its code into them.
struct TItemAjusteICMS {
  std::int32_t cdlp1a = 0;
  std::int32_t cditem = 0;  // cditentrada or cditsaida
  std::int64_t cdempresa = 0;
  core::Currency vlicmsajuste;
  std::int32_t cdspedc197ajuste = 0;
};

class TItemAjusteICMSList {
 public:
  std::vector<TItemAjusteICMS> items;
  TItemAjusteICMS& New() { return items.emplace_back(); }
  bool empty() const { return items.empty(); }
  core::Currency vlicmsajusteCredito(const Tspedc197AjusteList& codigos) const;
  // Debits; with `semicmsst` those that are not of substituted ICMS (purchases).
  core::Currency vlicmsajusteDebito(const Tspedc197AjusteList& codigos, bool semicmsst) const;
  core::Currency vlicmsajusteDebitost(const Tspedc197AjusteList& codigos) const;
};

}  // namespace orvane::fiscal
