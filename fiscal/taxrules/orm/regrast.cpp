/*
 * Maps tax rules, their lines and the lines' ST rows to three tables and loads them as a tree.
 * TRegraST::LerTudo reads the rule and passes its code to TitregrastList::LerTudo, which reads the
 * lines and then hands each ST row to its line; TregrastList does the same for the rules it reads.
 * The lookups scan the loaded lists in memory through primeiro, so they see only what the last
 * read left there.
 */
#include "fiscal/taxrules/orm/regrast.h"

#include <unordered_map>

#include "fiscal/taxrules/orm/codigos.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

using namespace persistence;

// The description is built once, on the first call, and later calls return the same object. Each
// col ties a member to a column name, so a new persistent field needs an entry here as well as in
// the class.
const RecordMeta& TItRegraStMVA::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItRegraStMVA::cditregrastmva, "cditregrastmva", Pk));
    c.push_back(col(&TItRegraStMVA::cditregrast, "cditregrast", FK));
    c.push_back(col(&TItRegraStMVA::cduf, "cduf", FK));
    c.push_back(col(&TItRegraStMVA::alicmssubtrib, "alicmssubtrib"));
    c.push_back(col(&TItRegraStMVA::almva, "almva"));
    c.push_back(col(&TItRegraStMVA::pfcpst, "pfcpst"));
    return RecordMeta("itregrastmva", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItRegraStMVA>(); });
  }();
  return meta;
}

// The itregrastmva list is absent from the columns because TitregrastList::LerTudo fills it from
// its own table.
const RecordMeta& TItRegraST::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItRegraST::cditregrast, "cditregrast", Pk));
    c.push_back(col(&TItRegraST::cdregrast, "cdregrast", FK));
    c.push_back(col(&TItRegraST::cdcfop, "cdcfop", FK));
    c.push_back(col(&TItRegraST::cduf, "cduf", FK));
    c.push_back(col(&TItRegraST::cdtpregimeitregrast, "cdtpregimeitregrast", FK));
    c.push_back(col(&TItRegraST::nusticms, "nusticms", FK));
    c.push_back(col(&TItRegraST::nustipi, "nustipi", FK));
    c.push_back(col(&TItRegraST::nustpis, "nustpis", FK));
    c.push_back(col(&TItRegraST::nustcofins, "nustcofins", FK));
    c.push_back(col(&TItRegraST::cdbccalculocredito, "cdbccalculocredito", FK));
    c.push_back(col(&TItRegraST::nucstibscbs, "nucstibscbs", FK));
    c.push_back(col(&TItRegraST::nucclasstrib, "nucclasstrib", FK));
    c.push_back(col(&TItRegraST::alicms, "alicms"));
    c.push_back(col(&TItRegraST::alicmsred, "alicmsred"));
    c.push_back(col(&TItRegraST::alipi, "alipi"));
    c.push_back(col(&TItRegraST::alpis, "alpis"));
    c.push_back(col(&TItRegraST::alcofins, "alcofins"));
    c.push_back(col(&TItRegraST::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&TItRegraST::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&TItRegraST::borecuperapis, "borecuperapis"));
    c.push_back(col(&TItRegraST::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&TItRegraST::alicmsdestino, "alicmsdestino"));
    c.push_back(col(&TItRegraST::alfcp, "alfcp"));
    c.push_back(col(&TItRegraST::boipibcicms, "boipibcicms"));
    c.push_back(col(&TItRegraST::alibsuf, "alibsuf"));
    c.push_back(col(&TItRegraST::alibsmun, "alibsmun"));
    c.push_back(col(&TItRegraST::alcbs, "alcbs"));
    return RecordMeta("itregrast", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItRegraST>(); });
  }();
  return meta;
}

const RecordMeta& TRegraST::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRegraST::cdregrast, "cdregrast", Pk));
    c.push_back(col(&TRegraST::nmregrast, "nmregrast"));
    return RecordMeta("regrast", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TRegraST>(); });
  }();
  return meta;
}

namespace {
// Both ends count: with 1000 and 1999, 1999 is inside and 2000 outside.
bool entre(std::int32_t v, std::int32_t de, std::int32_t ate) { return v >= de && v <= ate; }

// On duplicates the lowest position wins, so the order of the query decides which row a lookup
// answers.
template <class List, class Pred>
int primeiro(const List& list, Pred pred) {
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (pred(*list.items[i])) return static_cast<int>(i);
  return -1;
}
}  // namespace

// ---------------------------------------------------------------- ST rows

bool TitregrastmvaList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(codigos::sqlWhere("itregrastmva", sqlwhere,
                                  sqlorderby.empty() ? "itregrastmva.cditregrastmva" : sqlorderby, boselect));
}

bool TitregrastmvaList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return LerSql(TGetSQL::selectFrom("itregrastmva", codigo, nmcampo, "cditregrastmva"));
}

int TitregrastmvaList::indicecduf(std::int32_t cduf) const {
  return primeiro(*this, [&](const TItRegraStMVA& r) { return r.cduf == cduf; });
}

// ---------------------------------------------------------------- lines

bool TItRegraST::CFOPDentroUf() const { return entre(cdcfop, 1000, 1999) || entre(cdcfop, 5000, 5999); }
bool TItRegraST::CFOPForaUF() const { return entre(cdcfop, 2000, 2999) || entre(cdcfop, 6000, 6999); }
bool TItRegraST::CFOPExterior() const { return !(entre(cdcfop, 3000, 3999) || entre(cdcfop, 7000, 7999)); }

bool TitregrastList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(
      codigos::sqlWhere("itregrast", sqlwhere, sqlorderby.empty() ? "itregrast.cditregrast" : sqlorderby, boselect));
}

bool TitregrastList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return LerSql(TGetSQL::selectFrom("itregrast", codigo, nmcampo, "cditregrast"));
}

bool TitregrastList::LerTudo(std::int32_t cdregrast) {
  // A rule without lines has no ST rows to place, so the second query is skipped.
  if (!Ler("cdregrast", cdregrast)) return false;
  std::unordered_map<std::int32_t, TItRegraST*> porCodigo;
  // The map points into records that items goes on owning; no line may be removed until the ST
  // rows are handed out.
  for (auto& linha : items) porCodigo.emplace(linha->cditregrast, linha.get());
  TitregrastmvaList rows;
  // The order by matters because rows are appended as they come: each line ends up with its own
  // rows in key order.
  rows.LerSql(
      "SELECT M.* FROM ITREGRASTMVA M INNER JOIN ITREGRAST I ON I.CDEMPRESA=M.CDEMPRESA AND "
      "I.CDITREGRAST=M.CDITREGRAST WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDREGRAST=:CDREGRAST ORDER BY "
      "M.CDITREGRASTMVA",
      {{"CDEMPRESA", session().cdempresa()}, {"CDREGRAST", cdregrast}});
  for (auto& row : rows.items) {
    auto it = porCodigo.find(row->cditregrast);
    // Ownership moves to the line, which leaves an empty pointer in rows; a row whose line is not
    // in the map is dropped with rows.
    if (it != porCodigo.end()) it->second->itregrastmva.items.push_back(std::move(row));
  }
  return true;
}

int TitregrastList::IndiceUf(std::int32_t cduf) const {
  // A line with state 0 has no state restriction, so a search for 0 would answer such a line as if
  // a state had matched.
  if (cduf <= 0) return -1;
  return primeiro(*this, [&](const TItRegraST& l) { return l.cduf == cduf; });
}

int TitregrastList::IndiceUfTPRegimeitregrast(std::int32_t cduf, std::int32_t regime) const {
  if (cduf <= 0 || regime <= 0) return -1;
  // Both values must match exactly; 0 on a line is no wildcard. With lines of state and regime
  // 35/0 and 35/2, asking for 35/2 answers 1 and asking for 35/1 answers -1.
  return primeiro(*this, [&](const TItRegraST& l) { return l.cduf == cduf && l.cdtpregimeitregrast == regime; });
}

int TitregrastList::IndiceUfTPRegimeitregrast(std::int32_t cduf, std::int32_t regime, std::int32_t cdcfop) const {
  // The CFOP is not guarded here as it is in IndiceCFOP: 0 is searched for and finds a line that
  // holds 0.
  if (cduf <= 0 || regime <= 0) return -1;
  return primeiro(*this, [&](const TItRegraST& l) {
    return l.cduf == cduf && l.cdcfop == cdcfop && l.cdtpregimeitregrast == regime;
  });
}

int TitregrastList::IndiceCFOP(std::int32_t cdcfop) const {
  if (cdcfop == 0) return -1;
  return primeiro(*this, [&](const TItRegraST& l) { return l.cdcfop == cdcfop; });
}

bool TitregrastList::RestricaoUF() const {
  return primeiro(*this, [](const TItRegraST& l) { return l.cduf > 0; }) >= 0;
}

bool TitregrastList::RestricaoTpRegimeitregrast() const {
  return primeiro(*this, [](const TItRegraST& l) { return l.cdtpregimeitregrast > 0; }) >= 0;
}

// ---------------------------------------------------------------- rules

bool TRegraST::LerTudo(std::int32_t acdregrast) {
  if (Select(std::int64_t{acdregrast})) {
    // The result is ignored because a rule without lines still counts as found.
    itregrast.LerTudo(cdregrast);
    return true;
  }
  CopiarObjeto(TRegraST());
  // The lines are not part of the record's columns, so they are emptied in a step of their own.
  itregrast.Clear();
  return false;
}

bool TregrastList::Ler(const std::string& sqlwhere) {
  LerSql(TGetSQL::selectWhere("regrast", sqlwhere, "regrast.cdregrast", true));
  return lerLinhas();
}

bool TregrastList::Ler(platform::db::Dataset& ds) {
  TRecordList::Ler(ds);
  return lerLinhas();
}

bool TregrastList::lerLinhas() {
  // Each rule costs one query for its lines and, if it has any, one for the ST rows: 10 rules with
  // lines take 20 queries here.
  for (auto& regra : items) regra->itregrast.LerTudo(regra->cdregrast);
  return !items.empty();
}

int TregrastList::indice(std::int32_t cdregrast) const {
  return primeiro(*this, [&](const TRegraST& r) { return r.cdregrast == cdregrast; });
}

}  // namespace orvane::fiscal
