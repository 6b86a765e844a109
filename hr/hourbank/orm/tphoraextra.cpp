/*
 * Describes the overtime kinds and the employees' balances per kind, and gives their lists lookups
 * that add an entry when none matches. The lookups return positions in the list, not codes, and
 * search from the start. The additions stay in memory: writing a new balance to the table is left
 * to the caller.
 */
#include "hr/hourbank/orm/tphoraextra.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::hr {

using namespace persistence;

const RecordMeta& TTpHoraExtra::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpHoraExtra::cdtphoraextra, "cdtphoraextra", Pk));
    c.push_back(col(&TTpHoraExtra::nmtphoraextra, "nmtphoraextra", AObrigatorio));
    c.push_back(col(&TTpHoraExtra::prhoraextra, "prhoraextra", AObrigatorio));
    return RecordMeta("tphoraextra", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpHoraExtra>(); });
  }();
  return meta;
}

const RecordMeta& TFuncionarioTpHoraExtra::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The company is bound here as part of the key because this record builds on
    // TPersistentObject, not on TRegistroOrvane as the overtime kind does.
    c.push_back(col(&TFuncionarioTpHoraExtra::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TFuncionarioTpHoraExtra::cdfuncionariotphoraextra, "cdfuncionariotphoraextra", Pk));
    c.push_back(col(&TFuncionarioTpHoraExtra::cdfuncionario, "cdfuncionario", FK | AObrigatorio));
    c.push_back(col(&TFuncionarioTpHoraExtra::cdtphoraextra, "cdtphoraextra", FK | AObrigatorio));
    c.push_back(col(&TFuncionarioTpHoraExtra::qtitem, "qtitem", AObrigatorio));
    return RecordMeta("funcionariotphoraextra", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TFuncionarioTpHoraExtra>(); });
  }();
  return meta;
}

int TtphoraextraList::Indice(std::int32_t cdtphoraextra) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtphoraextra == cdtphoraextra) return static_cast<int>(i);
  return -1;
}

// The new record is already in the list when it is read from the table, so its position is the
// last one. If the read fails, a blank record takes its place and the returned position still
// points to an entry.
int TtphoraextraList::IndiceNew(std::int32_t cdtphoraextra) {
  const int i = Indice(cdtphoraextra);
  if (i >= 0) return i;
  TTpHoraExtra* t = New();
  if (!t->Select(cdtphoraextra)) *t = TTpHoraExtra{};
  return Count() - 1;
}

bool TfuncionariotphoraextraList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return LerSql("select * from funcionariotphoraextra where cdempresa=:cdempresa and " +
                    core::checkSqlIdentifier(nmcampo) + "=:codigo order by cdfuncionariotphoraextra",
                {{"cdempresa", session().cdempresa()}, {"codigo", codigo}});
}

// Employee and kind must both match. With entries (7, 1) and (7, 2), asking for (7, 2) returns 1,
// and asking for (7, 3) appends an entry and returns 2. A new entry has its company and its own
// code still at 0, and the caller sets them before inserting it.
int TfuncionariotphoraextraList::Adicionarsenaoexistir(std::int32_t cdfuncionario, std::int32_t cdtphoraextra) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdfuncionario == cdfuncionario && items[i]->cdtphoraextra == cdtphoraextra)
      return static_cast<int>(i);
  TFuncionarioTpHoraExtra* f = New();
  f->cdfuncionario = cdfuncionario;
  f->cdtphoraextra = cdtphoraextra;
  return Count() - 1;
}

}  // namespace orvane::hr
