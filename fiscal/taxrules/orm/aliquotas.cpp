/*
 * Maps the PIS, COFINS and 2019 ICMS rate tables to records and checks whether a rate is among
 * those loaded. A list has to be read before it is asked to check anything, because the checks
 * look only at the records in memory. Rates are compared as whole numbers of ten-thousandths,
 * which keeps binary rounding of doubles out of the comparison.
 */
#include "fiscal/taxrules/orm/aliquotas.h"

#include <cmath>

#include "core/errors.h"
#include "fiscal/taxrules/orm/codigos.h"
#include "session/reference/orm/situacao.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

using namespace persistence;

// The metadata is built on the first call and kept for the whole run; the static local makes that
// initialisation happen once even with several threads.
const RecordMeta& TSysAlpis::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSysAlpis::cdsysalpis, "cdsysalpis", Pk));
    c.push_back(col(&TSysAlpis::alpis, "alpis", AObrigatorio));
    return RecordMeta("sysalpis", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TSysAlpis>(); });
  }();
  return meta;
}

const RecordMeta& TSysAlCofins::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSysAlCofins::cdsysalcofins, "cdsysalcofins", Pk));
    c.push_back(col(&TSysAlCofins::alcofins, "alcofins", AObrigatorio));
    return RecordMeta("sysalcofins", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TSysAlCofins>(); });
  }();
  return meta;
}

const RecordMeta& TAlicms2019::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TAlicms2019::cdalicms2019, "cdalicms2019", Pk));
    c.push_back(col(&TAlicms2019::alicms, "alicms", AObrigatorio));
    return RecordMeta("alicms2019", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TAlicms2019>(); });
  }();
  return meta;
}

namespace {

// Rates as they are typed: four decimals.
long long emQuatroDecimais(double v) { return std::llround(v * 10000); }

// The member pointer picks the rate field, so one search serves the three record types. An empty
// list matches nothing.
template <class List, class T>
bool listada(const List& list, double T::*member, double aliquota) {
  // 1.65 becomes 16500; 1.65004 rounds to the same number and matches, while 1.6501 gives 16501
  // and does not.
  const long long alvo = emQuatroDecimais(aliquota);
  for (const auto& r : list.items)
    if (emQuatroDecimais(r.get()->*member) == alvo) return true;
  return false;
}

// Reads the rows of a clause, then shows one progress step per row read.
template <class List>
bool lerClausula(List& list, const std::string& tabela, const std::string& clausula) {
  // A read that answers false ends here, before a progress window is opened.
  if (!list.LerSql(masterdata::sqlSituacao(tabela, clausula))) return false;
  auto progress = session().interaction().startProgress("Lendo alíquotas", 1);
  progress->setMax(0, list.Count());
  // The records are already in memory at this point; the loop only moves the window, one step for
  // each.
  for (int i = 1; i <= list.Count(); ++i) progress->step(0, {});
  return true;
}

}  // namespace

bool TsysalpisList::Ler(const std::string& clausula) { return lerClausula(*this, "sysalpis", clausula); }

void TsysalpisList::Check(const platform::db::Field& campo) const {
  // The field's name travels with the error so the screen can focus the field.
  if (!listada(*this, &TSysAlpis::alpis, campo.asDouble()))
    throw core::ValidationError("Alíquota PIS inválida.", campo.name());
}

bool TsysalcofinsList::Ler(const std::string& clausula) { return lerClausula(*this, "sysalcofins", clausula); }

void TsysalcofinsList::Check(const platform::db::Field& campo) const {
  if (!listada(*this, &TSysAlCofins::alcofins, campo.asDouble()))
    throw core::ValidationError("Alíquota COFINS inválida.", campo.name());
}

bool Talicms2019List::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect true, sqlwhere is the whole statement and sqlorderby is ignored.
  return LerSql(codigos::sqlWhere("alicms2019", sqlwhere, sqlorderby, boselect));
}

void Talicms2019List::Consistir(double alicms) const {
  // Zero is tested after rounding and needs no listed rate: 0.00004 counts as 0 and passes, while
  // 0.0001 becomes 1 and must be listed.
  if (emQuatroDecimais(alicms) == 0) return;
  if (!listada(*this, &TAlicms2019::alicms, alicms))
    throw core::ValidationError("Alíquota de ICMS não está no ICMS 2019.");
}

}  // namespace orvane::fiscal
