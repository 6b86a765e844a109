/*
 * Maps the income-tax tables and their brackets to the database and computes from them the IRRF of
 * a base and the INSS of a freight. LerVigente picks the table of a day; the bracket list, given a
 * table code, reads its brackets and taxes the base by one of them. Amounts are worked in long
 * double and rounded once, at the end.
 */
#include "transport/cte/orm/tabirpf.h"

#include "core/arredondamento.h"

namespace orvane::transport {

using namespace persistence;
using core::Currency;

namespace {
long double valorLd(Currency c) { return static_cast<long double>(c.raw()) / Currency::kScale; }
Currency centavosIrpf(long double v) { return core::arredondarPar(static_cast<double>(v)); }
}  // namespace

const RecordMeta& TItTabIRPF::Meta() {
  static const RecordMeta m = [] {
    using T = TItTabIRPF;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdtabirpf, "cdtabirpf", Pk));
    c.push_back(col(&T::cdittabirpf, "cdittabirpf", Pk | AObrigatorio));
    c.push_back(col(&T::alittabirpf, "alittabirpf"));
    c.push_back(col(&T::vlittabirpf, "vlittabirpf"));
    c.push_back(col(&T::vldeducao, "vldeducao"));
    return RecordMeta("ittabirpf", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

// A rate of 0 returns before the deduction counts. Otherwise a base of 3000.00 at 15 with a
// deduction of 370.00 gives 450.00 - 370.00 = 80.00.
Currency TItTabIRPF::CalcularVlIrpf(Currency pvlbaseirpf) const {
  if (alittabirpf == 0) return {};
  const long double v = static_cast<long double>(alittabirpf) * valorLd(pvlbaseirpf) / 100 - valorLd(vldeducao);
  return v < 0 ? Currency() : centavosIrpf(v);
}

bool TittabirpfList::LerOrdem(const std::string& sqlwhere, const std::string& sqlorderby) {
  return LerSql(TGetSQL::selectWhere("ittabirpf", sqlwhere, sqlorderby, false));
}

// The field name is joined into the SQL text, so only these two key columns pass; another name
// leaves the list empty. CalcularVlIRPF relies on the ascending limits.
bool TittabirpfList::Ler(std::int64_t codigo, const std::string& cdfield) {
  items.clear();
  if (cdfield != "cdtabirpf" && cdfield != "cdittabirpf") return false;
  return LerSql("select * from ittabirpf where " + cdfield + "=:c order by vlittabirpf", {{"c", codigo}});
}

// Replaces the list's rows at each call. With limits 2000.00 and 3000.00, a base of exactly
// 2000.00 falls in the second bracket.
Currency TittabirpfList::CalcularVlIRPF(std::int32_t pcdtabirpf, Currency pvlbaseirpf) {
  Ler(pcdtabirpf, "cdtabirpf");
  for (const auto& f : items)
    if (f->vlittabirpf > pvlbaseirpf) return f->CalcularVlIrpf(pvlbaseirpf);
  // A base at or above the highest limit is taxed by the highest bracket, not
  // let off.
  return items.empty() ? Currency() : items.back()->CalcularVlIrpf(pvlbaseirpf);
}

const RecordMeta& TTabIRPF::Meta() {
  static const RecordMeta m = [] {
    using T = TTabIRPF;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdtabirpf, "cdtabirpf", Pk));
    c.push_back(col(&T::nmtabirpf, "nmtabirpf"));
    c.push_back(col(&T::dtemissao, "dtemissao"));
    c.push_back(col(&T::vldependente, "vldependente"));
    c.push_back(col(&T::prbasecalculoir, "prbasecalculoir"));
    c.push_back(col(&T::prbaseinss, "prbaseinss"));
    c.push_back(col(&T::prinss, "prinss"));
    c.push_back(col(&T::prsestsenat, "prsestsenat"));
    c.push_back(col(&T::vlinss, "vlinss"));
    c.push_back(col(&T::dttermino, "dttermino"));
    return RecordMeta("tabirpf", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

// The reset comes before the query, so a day without a table keeps no values of an earlier load.
bool TTabIRPF::LerVigente(core::Date dia) {
  CopiarObjeto(TTabIRPF());
  ittabirpf.Clear();
  TtabirpfList l;
  l.LerSql("select first 1 * from tabirpf where dtemissao<=:d order by dtemissao desc", {{"d", dia}});
  if (l.empty()) return false;
  CopiarObjeto(l[0]);
  return true;
}

Currency TTabIRPF::CalcularVlInss(Currency avlfrete, Currency avlinss) const {
  if (vlinss <= avlinss) return {};
  long double v = valorLd(avlfrete) * prbaseinss / 100 * prinss / 100;
  if (valorLd(avlinss) + v > valorLd(vlinss)) v = valorLd(vlinss) - valorLd(avlinss);
  return centavosIrpf(v);
}

void registerTabirpfRecords() {
  registerRecord(TItTabIRPF::Meta());
  registerRecord(TTabIRPF::Meta());
}

}  // namespace orvane::transport
