/*
 * Maps the fee kinds, chosen products and customers, and price agreements that billing reads, and
 * works out fees and prices from them. The fee-kind and grade-value lists double as caches: a
 * lookup by code searches the loaded items first and reads the database only on a miss, so later
 * changes in the tables are not seen by a list already filled. Customer price grades are read
 * afresh on each call instead. A price of 0 stands for "none found" throughout, and callers cannot
 * tell it from a stored 0.
 */
#include "services/billing/orm/listas.h"

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "services/contracts/orm/contrato.h"

namespace orvane::services {

using namespace persistence;
using core::Currency;

const RecordMeta& TTpClienteMensalidade::Meta() {
  static const RecordMeta m = [] {
    using R = TTpClienteMensalidade;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpclientemensalidade, "cdtpclientemensalidade", Pk));
    c.push_back(col(&R::nmtpclientemensalidade, "nmtpclientemensalidade", AObrigatorio));
    c.push_back(col(&R::vltpclientemensalidade, "vltpclientemensalidade"));
    c.push_back(col(&R::nudiamensalidade, "nudiamensalidade"));
    return RecordMeta("tpclientemensalidade", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return m;
}

const RecordMeta& TItFatProduto::Meta() {
  static const RecordMeta m = [] {
    using R = TItFatProduto;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditfatproduto, "cditfatproduto", Pk));
    c.push_back(col(&R::cdfaturamento, "cdfaturamento", FK | AObrigatorio));
    c.push_back(col(&R::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&R::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&R::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&R::vltotal, "vltotal", AObrigatorio));
    c.push_back(col(&R::cddigitado, "cddigitado", AObrigatorio));
    c.push_back(col(&R::prcontrato, "prcontrato"));
    return RecordMeta("itfatproduto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return m;
}

const RecordMeta& TItFatCliente::Meta() {
  static const RecordMeta m = [] {
    using R = TItFatCliente;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditfatcliente, "cditfatcliente", Pk));
    c.push_back(col(&R::cdfaturamento, "cdfaturamento", FK | AObrigatorio));
    c.push_back(col(&R::cdcliente, "cdcliente", FK | AObrigatorio));
    return RecordMeta("itfatcliente", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return m;
}

// The product bands are not a column, so selecting the type leaves them empty;
// TtpgradevalorList::Valor reads them with a query of its own.
const RecordMeta& TTpGradeValor::Meta() {
  static const RecordMeta m = [] {
    using R = TTpGradeValor;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpgradevalor, "cdtpgradevalor", Pk));
    c.push_back(col(&R::nmtpgradevalor, "nmtpgradevalor"));
    return RecordMeta("tpgradevalor", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return m;
}

// `cdgrade` is the one reference here not marked AObrigatorio: an agreement may have no grade, and
// ObterVlvenda then uses `vlvenda`.
const RecordMeta& TItClienteProduto::Meta() {
  static const RecordMeta m = [] {
    using R = TItClienteProduto;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditclienteproduto, "cditclienteproduto", Pk));
    c.push_back(col(&R::cdcliente, "cdcliente", FK | AObrigatorio));
    c.push_back(col(&R::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&R::cdgrade, "cdgrade", FK));
    c.push_back(col(&R::vlvenda, "vlvenda", AObrigatorio));
    return RecordMeta("itclienteproduto", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return m;
}

// A registration on the first day, before it or after `fim` leaves the fee whole.
Currency mensalidadeProporcional(Currency fee, core::Date fim, core::Date inicio, core::Date cadastro) {
  if (!(inicio < cadastro && cadastro <= fim)) return fee;
  // The +1 counts both end days. For 1 to 30 June and a registration on the 16th, a fee of 100
  // becomes 100 * 15 / 30 = 50. The test above ensures `inicio` is before `fim`, so the divisor is
  // at least 2.
  return arredondarContrato(emReais(fee) * (diasEntre(cadastro, fim) + 1) / (diasEntre(inicio, fim) + 1));
}

// Searches from the end, so among duplicates the one added last wins; TtpgradevalorList::Indice
// takes the first.
int TtpclientemensalidadeList::indice(std::int32_t cd) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (items[static_cast<std::size_t>(i)]->cdtpclientemensalidade == cd) return i;
  return -1;
}

// New kinds go to the end, so positions returned earlier stay valid. A kind that does not exist is
// not remembered, and asking for it again runs the select again.
int TtpclientemensalidadeList::AdicionarSeNaoExistir(std::int32_t cd) {
  const int i = indice(cd);
  if (i >= 0) return i;
  auto t = std::make_unique<TTpClienteMensalidade>();
  if (!t->Select(session().cdempresa(), cd)) return -1;
  items.push_back(std::move(t));
  return Count() - 1;
}

// Goes through AdicionarSeNaoExistir, so a mere fee lookup can lengthen the list.
Currency TtpclientemensalidadeList::vltpclientemensalidade(std::int32_t cd) {
  const int i = AdicionarSeNaoExistir(cd);
  return i < 0 ? Currency() : items[static_cast<std::size_t>(i)]->vltpclientemensalidade;
}

Currency TtpclientemensalidadeList::vltpclientemensalidadeProporcional(std::int32_t cd, core::Date fim,
                                                                       core::Date inicio, core::Date cadastro) {
  return mensalidadeProporcional(vltpclientemensalidade(cd), fim, inicio, cadastro);
}

// Bands are tested in list order. With bands 1 to 10 and 10 to 20, a quantity of 10 takes the
// first; with 1 to 10 and 11 to 20, a quantity of 10.5 falls between them and gives 0.
Currency TitgradeList::Valor(double quantidade) const {
  for (const auto& b : items)
    if (b->nufaixainicial <= quantidade && quantidade <= b->nufaixafinal) return b->vlgradevalor;
  return {};
}

int TtpgradevalorList::Indice(std::int32_t cd) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpgradevalor == cd) return static_cast<int>(i);
  return -1;
}

// Type 0 returns before the cache is touched, so no entry is made for it.
Currency TtpgradevalorList::Valor(std::int32_t cd, std::int32_t cdproduto, double quantidade) {
  if (cd == 0) return {};
  int i = Indice(cd);
  if (i < 0) {
    auto t = std::make_unique<TTpGradeValor>();
    // The code is set by hand because the entry is stored whatever Select returns, and Indice
    // looks entries up by this field.
    t->cdtpgradevalor = cd;
    t->Select(session().cdempresa(), cd);
    t->itgradevalor.LerSql("select * from itgradevalor where cdempresa=:e and cdtpgradevalor=:t order by cditgradevalor",
                           {{"e", session().cdempresa()}, {"t", cd}});
    items.push_back(std::move(t));
    // The new type was just appended, so the last position is its own.
    i = Count() - 1;
  }
  return items[static_cast<std::size_t>(i)]->itgradevalor.Valor(cdproduto, quantidade);
}

// Bands are queried on each call and ordered by `cditgrade`, which decides the winner when bands
// overlap.
Currency TControllerItClienteProduto::valorgrade(std::int32_t cdgrade, double quantidade) {
  if (cdgrade == 0) return {};
  TitgradeList bandas;
  bandas.LerSql("select * from itgrade where cdempresa=:e and cdgrade=:g order by cditgrade",
                {{"e", session().cdempresa()}, {"g", cdgrade}});
  return bandas.Valor(quantidade);
}

// If a customer has several agreements for the product, the one with the smallest
// `cditclienteproduto` counts.
Currency TControllerItClienteProduto::ObterVlvenda(std::int32_t cdproduto, double quantidade, std::int64_t cdcliente,
                                                   std::int64_t cdempresa) {
  persistence::TRecordList<TItClienteProduto> linhas;
  if (!linhas.LerSql("select first 1 * from itclienteproduto where cdempresa=:e and cdcliente=:c and cdproduto=:p "
                     "order by cditclienteproduto",
                     {{"e", cdempresa}, {"c", cdcliente}, {"p", cdproduto}}))
    return {};
  const Currency grade = valorgrade(linhas[0].cdgrade, quantidade);
  // A grade result of 0 falls back to the agreed price. With `vlvenda` 12 and a band price of 10
  // the result is 10; for a quantity outside the bands it is 12. A band priced at 0 therefore
  // cannot make the product free.
  return grade != Currency() ? grade : linhas[0].vlvenda;
}

// Called at the end of registerBillingRecords. The stock band records that this code also reads
// are not registered here.
void registerBillingListRecords() {
  for (const RecordMeta* m : {&TTpClienteMensalidade::Meta(), &TItFatProduto::Meta(), &TItFatCliente::Meta(),
                              &TTpGradeValor::Meta(), &TItClienteProduto::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::services
