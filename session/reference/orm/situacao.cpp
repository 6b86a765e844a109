/*
 * Maps the reference tables for tax situations, calculation-base modalities and origin, and looks
 * their rows up by code in memory. The lists have to be filled first, because the lookups search
 * what was loaded and do not query the database. For the three tax situations, Ler builds its SQL
 * in sqlSituacao and reports progress through the session. An unknown code gives -1, an empty
 * string or false. When a code occurs twice, some lookups take the first row and others the last,
 * so check which search a method uses before changing it.
 */
#include "session/reference/orm/situacao.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using namespace persistence;

// Built once, on the first call, and returned by reference from then on. The quoted names are the
// table's columns and need not match the spelling of the members, as nuStIPI and "nustipi" show.
const RecordMeta& TStIPI::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStIPI::nuStIPI, "nustipi", Pk));
    c.push_back(col(&TStIPI::nmStIPI, "nmstipi", AObrigatorio));
    c.push_back(col(&TStIPI::tpentsai, "tpentsai"));
    c.push_back(col(&TStIPI::boaliquota, "boaliquota"));
    return RecordMeta("stipi", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TStIPI>(); });
  }();
  return meta;
}

const RecordMeta& TStPis::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The key is text, so leading zeros count: "01" and "1" are different codes.
    c.push_back(col(&TStPis::nustpis, "nustpis", Pk));
    c.push_back(col(&TStPis::nmstpis, "nmstpis", AObrigatorio));
    c.push_back(col(&TStPis::tpentsai, "tpentsai"));
    c.push_back(col(&TStPis::boaliquota, "boaliquota"));
    c.push_back(col(&TStPis::cdind_oper, "cdind_oper"));
    c.push_back(col(&TStPis::borecupera, "borecupera"));
    c.push_back(col(&TStPis::bospedpiscofins, "bospedpiscofins"));
    return RecordMeta("stpis", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TStPis>(); });
  }();
  return meta;
}

const RecordMeta& TStCofins::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStCofins::nuStCofins, "nustcofins", Pk));
    c.push_back(col(&TStCofins::nmStCofins, "nmstcofins", AObrigatorio));
    c.push_back(col(&TStCofins::tpentsai, "tpentsai"));
    c.push_back(col(&TStCofins::boaliquota, "boaliquota"));
    c.push_back(col(&TStCofins::cdind_oper, "cdind_oper"));
    c.push_back(col(&TStCofins::borecupera, "borecupera"));
    c.push_back(col(&TStCofins::bospedpiscofins, "bospedpiscofins"));
    return RecordMeta("stcofins", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TStCofins>(); });
  }();
  return meta;
}

// The row has two numbers: cdmodbcicms is the key other code refers to, numodbcicms the value that
// TmodbcicmsList::numodbcicms translates it into.
const RecordMeta& TModbcicms::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TModbcicms::cdmodbcicms, "cdmodbcicms", Pk));
    c.push_back(col(&TModbcicms::nmmodbcicms, "nmmodbcicms"));
    c.push_back(col(&TModbcicms::numodbcicms, "numodbcicms", AObrigatorio));
    return RecordMeta("modbcicms", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TModbcicms>(); });
  }();
  return meta;
}

// Same layout as TModbcicms, in a table of its own, so a key from one must not be looked up in the
// other.
const RecordMeta& TModbcsticms::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TModbcsticms::cdmodbcsticms, "cdmodbcsticms", Pk));
    c.push_back(col(&TModbcsticms::nmmodbcsticms, "nmmodbcsticms"));
    c.push_back(col(&TModbcsticms::numodbcsticms, "numodbcsticms", AObrigatorio));
    return RecordMeta("modbcsticms", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TModbcsticms>(); });
  }();
  return meta;
}

const RecordMeta& TOrigem::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TOrigem::cdorigem, "cdorigem", Pk));
    c.push_back(col(&TOrigem::nmorigem, "nmorigem", AObrigatorio));
    // Stored as text; TorigemList::bonacional reads only "S" as yes.
    c.push_back(col(&TOrigem::bonacional, "bonacional", AObrigatorio));
    return RecordMeta("origem", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TOrigem>(); });
  }();
  return meta;
}

namespace {
// Compares the whole two-character code, so "4" does not match "04". The set is not a continuous
// range: "05" lies inside it and gives false.
bool isenta(const std::string& s) { return s == "04" || s == "06" || s == "07" || s == "08" || s == "09"; }

// Reads the rows, then shows one progress step per row read.
template <class L>
bool lerComProgresso(L& list, const std::string& sql) {
  // The read is complete before any progress is shown, because the total is only known from the
  // loaded list.
  bool found = list.LerSql(sql);
  if (found) {
    auto progress = session().interaction().startProgress("Lendo situações tributárias", 1);
    progress->setMax(0, list.Count());
    // Counts from 1 for the text shown to the user: with three rows it runs from "Registro 1 de 3"
    // to "Registro 3 de 3".
    for (int i = 1; i <= list.Count(); ++i)
      progress->step(0, "Registro " + std::to_string(i) + " de " + std::to_string(list.Count()));
  }
  return found;
}

// Finds the last row whose given field equals the code, or -1. The field is passed as a pointer to
// member so that lists of different record types can share the search.
template <class T, class L>
int ultimo(const L& list, const std::string& codigo, std::string T::*member) {
  int result = -1;
  // No early exit: with the codes "01", "50", "50", a search for "50" ends with 2. The .get() is
  // needed because unique_ptr has no ->* operator.
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].get()->*member == codigo) result = static_cast<int>(i);
  return result;
}
}  // namespace

// Static tests on the code alone, so they work without a loaded list; PIS and COFINS share one set
// of codes.
bool TStPis::situacao_tributaria_eh_isenta(const std::string& nust) { return isenta(nust); }
bool TStCofins::situacao_tributaria_eh_isenta(const std::string& nust) { return isenta(nust); }

// Builds the SELECT for one table. An empty sqlwhere reads the whole table; otherwise it is a bare
// condition, without "where", or a join that begins with "inner " or "left ".
std::string sqlSituacao(const std::string& tabela, const std::string& sqlwhere) {
  std::string sql = "SELECT " + tabela + ".* FROM " + tabela + " ";
  if (!sqlwhere.empty()) {
    // A join must follow FROM directly, so it gets no "where" in front; a condition after the join
    // has to bring its own.
    if (!core::startsWith(sqlwhere, "inner ") && !core::startsWith(sqlwhere, "left ")) sql += "where ";
    sql += sqlwhere;
  }
  // Turns "StIPI" with "nustipi='50'" into "SELECT STIPI.* FROM STIPI WHERE NUSTIPI='50'". Letters
  // inside quoted literals are capitalised too, so a condition cannot match lower-case data by a
  // literal.
  return core::upperAscii(sql);
}

// ---------------------------------------------------------------- IPI

bool TstipiList::Ler(const std::string& sqlwhere) { return lerComProgresso(*this, sqlSituacao("StIPI", sqlwhere)); }

// Unlike the PIS and COFINS versions, this returns the first match; Existe and boaliquota build on
// it.
int TstipiList::indice(const std::string& nustipi) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->nuStIPI == nustipi) return static_cast<int>(i);
  return -1;
}
bool TstipiList::Existe(const std::string& nustipi) const { return indice(nustipi) >= 0; }
// False both for an unknown code and for a known one without the "S"; call Existe to tell them
// apart.
bool TstipiList::boaliquota(const std::string& codigo) const {
  int i = indice(codigo);
  return i >= 0 && items[i]->boaliquota == "S";
}
std::string TstipiList::tpentsai(const std::string& codigo) const {
  // Uses the last match, not indice, so with duplicate codes the direction can come from another
  // row than boaliquota.
  int i = ultimo<TStIPI>(*this, codigo, &TStIPI::nuStIPI);
  return i < 0 ? std::string() : items[i]->tpentsai;
}

// ---------------------------------------------------------------- PIS

bool TstpisList::Ler(const std::string& sqlwhere) { return lerComProgresso(*this, sqlSituacao("STPIS", sqlwhere)); }
// With duplicate codes the last row loaded wins, and so it does in the methods that call this one.
int TstpisList::indice(const std::string& codigo) const { return ultimo<TStPis>(*this, codigo, &TStPis::nustpis); }
bool TstpisList::Existe(const std::string& codigo) const { return indice(codigo) >= 0; }
bool TstpisList::boaliquota(const std::string& codigo) const {
  int i = indice(codigo);
  return i >= 0 && items[i]->boaliquota == "S";
}
bool TstpisList::borecupera(const std::string& codigo) const {
  int i = indice(codigo);
  return i >= 0 && items[i]->borecupera == "S";
}
std::string TstpisList::tpentsai(const std::string& codigo) const {
  int i = indice(codigo);
  return i < 0 ? std::string() : items[i]->tpentsai;
}
// Filters a code: returns it unchanged when the list holds it, and an empty string otherwise.
std::string TstpisList::nustseexistir(const std::string& codigo) const { return Existe(codigo) ? codigo : std::string(); }
// Searches by itself and stops at the first match, so with duplicates it may read another row than
// borecupera.
bool TstpisList::bospedpiscofins(const std::string& anustpis) const {
  for (const auto& r : items)
    if (r->nustpis == anustpis) return r->bospedpiscofins == "S";
  return false;
}

// ---------------------------------------------------------------- COFINS

bool TstcofinsList::Ler(const std::string& sqlwhere) {
  return lerComProgresso(*this, sqlSituacao("STCOFINS", sqlwhere));
}
int TstcofinsList::indice(const std::string& codigo) const {
  // Last match, as for PIS; the COFINS lookups below all go through this index.
  return ultimo<TStCofins>(*this, codigo, &TStCofins::nuStCofins);
}
bool TstcofinsList::Existe(const std::string& codigo) const { return indice(codigo) >= 0; }
bool TstcofinsList::boaliquota(const std::string& codigo) const {
  int i = indice(codigo);
  return i >= 0 && items[i]->boaliquota == "S";
}
bool TstcofinsList::borecupera(const std::string& codigo) const {
  int i = indice(codigo);
  return i >= 0 && items[i]->borecupera == "S";
}
std::string TstcofinsList::tpentsai(const std::string& codigo) const {
  int i = indice(codigo);
  return i < 0 ? std::string() : items[i]->tpentsai;
}
std::string TstcofinsList::nustseexistir(const std::string& codigo) const {
  return Existe(codigo) ? codigo : std::string();
}
// An empty string can mean an unknown code or a row with a blank indicator.
std::string TstcofinsList::Ind_oper(const std::string& nustcofins) const {
  int i = indice(nustcofins);
  return i < 0 ? std::string() : items[i]->cdind_oper;
}

// ---------------------------------------------------------------- base modalities, origin

std::int32_t TmodbcicmsList::numodbcicms(std::int32_t acodigo) const {
  // Translates the key into the modality number. Absence is -1, so a stored 0 remains a distinct
  // answer.
  for (const auto& r : items)
    if (r->cdmodbcicms == acodigo) return r->numodbcicms;
  return -1;
}

std::int32_t TmodbcsticmsList::numodbcsticms(std::int32_t acodigo) const {
  // Searches the modbcsticms rows in the same way, with the first match winning and -1 for a key
  // not loaded.
  for (const auto& r : items)
    if (r->cdmodbcsticms == acodigo) return r->numodbcsticms;
  return -1;
}

// Adds no "where" of its own, unlike sqlSituacao: the text must bring the keyword, as in "where
// cdorigem='0'". An empty text reads the whole table.
bool TorigemList::Ler(const std::string& sqlwhere) {
  return LerSql(core::upperAscii("SELECT origem.* FROM origem " + sqlwhere));
}
int TorigemList::indice(const std::string& cdorigem) const { return ultimo<TOrigem>(*this, cdorigem, &TOrigem::cdorigem); }
// An origin that is not loaded reads as not national, the same as one stored without "S".
bool TorigemList::bonacional(const std::string& cdorigem) const {
  int i = indice(cdorigem);
  return i >= 0 && items[i]->bonacional == "S";
}

}  // namespace orvane::masterdata
