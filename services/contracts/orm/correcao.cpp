/*
 * Maps three tables of correction data to record classes. A Meta() per class pairs its members
 * with column names in a RecordMeta, and registerCorrectionRecords passes the three to the record
 * registry. The list class adds a query of its own that reads index rows in date order.
 */
#include "services/contracts/orm/correcao.h"

#include "persistence/sessioncontext.h"

namespace orvane::services {

using namespace persistence;

namespace {
// Makes the common meta the parent and adds a factory that creates an empty R on the heap.
template <class R>
RecordMeta metaCorrecao(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

// The static is built on the first call and then shared, so the returned reference stays valid
// until the program ends.
const RecordMeta& TItTpCorrecao::Meta() {
  static const RecordMeta m = [] {
    using R = TItTpCorrecao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdittpcorrecao, "cdittpcorrecao", Pk));
    c.push_back(col(&R::cdtpcorrecao, "cdtpcorrecao", FK | AObrigatorio));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::prjuro, "prjuro"));
    c.push_back(col(&R::boreajustado, "boreajustado"));
    return metaCorrecao<R>("ittpcorrecao", std::move(c));
  }();
  return m;
}

const RecordMeta& TTpCorrecao::Meta() {
  static const RecordMeta m = [] {
    using R = TTpCorrecao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpcorrecao, "cdtpcorrecao", Pk));
    c.push_back(col(&R::nmtpcorrecao, "nmtpcorrecao", AObrigatorio));
    return metaCorrecao<R>("tpcorrecao", std::move(c));
  }();
  return m;
}

const RecordMeta& TPeriodicidade::Meta() {
  static const RecordMeta m = [] {
    using R = TPeriodicidade;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdperiodicidade, "cdperiodicidade", Pk));
    c.push_back(col(&R::nmperiodicidade, "nmperiodicidade"));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::numes, "numes"));
    return metaCorrecao<R>("periodicidade", std::move(c));
  }();
  return m;
}

// Reads only rows of the session's company. Two rows with the same date come in key order, so the
// sequence is the same at each reading.
bool TittpcorrecaoList::Ler(const std::string& coluna, std::int64_t codigo) {
  // The column comes from the code, never from what a person typed.
  return LerSql("select * from ittpcorrecao where cdempresa = :e and " + coluna +
                    " = :c order by dtemissao, cdittpcorrecao",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

void registerCorrectionRecords() {
  for (const RecordMeta* m : {&TItTpCorrecao::Meta(), &TTpCorrecao::Meta(), &TPeriodicidade::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::services
