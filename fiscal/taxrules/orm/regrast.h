#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "platform/db/dataset.h"

namespace orvane::fiscal {

// A tax rule ("Regra Situação Tributária") tells the items of the products that
// point to it which CFOP, situation codes and rates they get, by operation,
// destination state and the other party's tax regime; per destination state a
// line carries the ICMS substitution (ST) data. A rule owns its lines, a line
// its ST rows. Lists keep the rows in key order, so the first line is the one
// of lowest code. The engine that applies rules is TModelRegraSt; the form is
// TfrmRegrast.

// The ST data of a line for one destination state.
class TItRegraStMVA : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRegraStMVA)
 public:
  std::int32_t cditregrastmva = 0;
  std::int32_t cditregrast = 0;
  std::int32_t cduf = 0;
  double alicmssubtrib = 0;  // internal ICMS rate of the ST
  double almva = 0;          // value-added margin, percent
  double pfcpst = 0;         // FCP-ST percentage
};

class TitregrastmvaList : public persistence::TRecordList<TItRegraStMVA> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The rows whose integer column `nmcampo` holds the code, in the session
  // company, in key order.
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
  // The first row of that state (0 included); -1 when none.
  int indicecduf(std::int32_t cduf) const;
};

// One line of a rule: the CFOP it gives and the codes and rates that go with
// it, restricted to a destination state and a regime when those are not 0.
class TItRegraST : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRegraST)
 public:
  TitregrastmvaList itregrastmva;  // owned, not a column
  std::int32_t cditregrast = 0;
  std::int32_t cdregrast = 0;
  std::int32_t cdcfop = 0;
  std::int32_t cduf = 0;
  std::int32_t cdtpregimeitregrast = 0;
  std::string nusticms;
  std::string nustipi;
  std::string nustpis;
  std::string nustcofins;
  std::string cdbccalculocredito;
  std::string nucstibscbs;
  std::string nucclasstrib;
  double alicms = 0;
  double alicmsred = 0;
  double alipi = 0;
  double alpis = 0;
  double alcofins = 0;
  std::string borecuperaicms;
  std::string borecuperaipi;
  std::string borecuperapis;
  std::string borecuperacofins;
  double alicmsdestino = 0;  // internal ICMS rate of the destination state
  double alfcp = 0;
  std::string boipibcicms;
  double alibsuf = 0;
  double alibsmun = 0;
  double alcbs = 0;

  // In-state CFOP: 1000-1999 or 5000-5999.
  bool CFOPDentroUf() const;
  // Interstate CFOP: 2000-2999 or 6000-6999.
  bool CFOPForaUF() const;
  // False exactly for a foreign-trade CFOP (3000-3999, 7000-7999).
  bool CFOPExterior() const;
};

// The lines of a rule. The lookups answer the first line in list order; -1
// when none.
class TitregrastList : public persistence::TRecordList<TItRegraST> {
 public:
  // A where text for `itregrast` (company condition added) and an order by (key
  // order when empty); with `boselect` a whole SELECT run as it is.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The lines whose integer column holds the code, in the session company, in
  // key order, without their ST rows.
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
  // The rule's lines, each with its ST rows (all of them read in one query).
  bool LerTudo(std::int32_t cdregrast);

  // -1 for a state of 0 or less.
  int IndiceUf(std::int32_t cduf) const;
  // -1 when the state or the regime is 0 or less, without searching.
  int IndiceUfTPRegimeitregrast(std::int32_t cduf, std::int32_t cdtpregimeitregrast) const;
  int IndiceUfTPRegimeitregrast(std::int32_t cduf, std::int32_t cdtpregimeitregrast, std::int32_t cdcfop) const;
  // -1 for CFOP 0, even when a line holds 0.
  int IndiceCFOP(std::int32_t cdcfop) const;
  // Some line is restricted to a state; to a regime.
  bool RestricaoUF() const;
  bool RestricaoTpRegimeitregrast() const;
};

class TRegraST : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRegraST)
 public:
  TitregrastList itregrast;  // owned, not a column
  std::int32_t cdregrast = 0;
  std::string nmregrast;

  // The rule of that code in the session company with its lines and their ST
  // rows; false, and an empty rule without lines, when there is none.
  bool LerTudo(std::int32_t acdregrast);
};

// Rules, each read whole (lines and ST rows).
class TregrastList : public persistence::TRecordList<TRegraST> {
 public:
  // A where text for `regrast` in the session company, in key order.
  bool Ler(const std::string& sqlwhere);
  bool Ler(platform::db::Dataset& ds);
  int indice(std::int32_t cdregrast) const;

 private:
  bool lerLinhas();
};

}  // namespace orvane::fiscal
