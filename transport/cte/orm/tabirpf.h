#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::transport {

// One bracket of an income-tax table: the rate and the deduction of the bases
// below its (exclusive) upper limit.
class TItTabIRPF : public persistence::TPersistentObject {
  ORVANE_RECORD(TItTabIRPF)
 public:
  std::int32_t cdtabirpf = 0;
  std::int32_t cdittabirpf = 0;
  double alittabirpf = 0;
  core::Currency vlittabirpf;
  core::Currency vldeducao;

  // The tax of a base in this bracket (not below 0), to cents.
  core::Currency CalcularVlIrpf(core::Currency pvlbaseirpf) const;
};

class TittabirpfList : public persistence::TRecordList<TItTabIRPF> {
 public:
  using persistence::TRecordList<TItTabIRPF>::Ler;
  bool LerOrdem(const std::string& sqlwhere, const std::string& sqlorderby);
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  // The tax of a base by the table's brackets: the first bracket whose limit is
  // above the base; 0 when none is.
  core::Currency CalcularVlIRPF(std::int32_t pcdtabirpf, core::Currency pvlbaseirpf);
};

// An income-tax table in force from `dtemissao`: the bases of the income tax
// and of the INSS and SEST/SENAT as shares of the freight, their rates, the
// monthly INSS ceiling and the deduction per dependant.
class TTabIRPF : public persistence::TPersistentObject {
  ORVANE_RECORD(TTabIRPF)
 public:
  std::int32_t cdtabirpf = 0;
  std::string nmtabirpf;
  core::Date dtemissao;
  core::Currency vldependente;
  double prbasecalculoir = 0;
  double prbaseinss = 0;
  double prinss = 0;
  double prsestsenat = 0;
  core::Currency vlinss;
  core::Date dttermino;

  TittabirpfList ittabirpf;  // not loaded by default

  // The table in force on `dia` (the latest starting on or before it); false,
  // with every field 0, when there is none.
  bool LerVigente(core::Date dia);
  // The INSS of a freight given the INSS already withheld in the month.
  core::Currency CalcularVlInss(core::Currency avlfrete, core::Currency avlinss) const;
};

class TtabirpfList : public persistence::TRecordList<TTabIRPF> {};

void registerTabirpfRecords();

}  // namespace orvane::transport
