/*
 * Maps three records kept beside a goods receipt to their tables and reads their lists. Each Meta
 * describes its columns once and passes them through metaEfd, and registerReceiptEfdRecords hands
 * the three descriptions to the persistence layer. A complementary note owns its processes in a
 * list that is not a column, so copying a note has to copy them separately. The list readers build
 * a SELECT from the record's own table name and leave the loading to LerSql.
 */
#include "receipts/entries/orm/entrada_efd.h"

#include "persistence/rotina/retornasql.h"

namespace orvane::receipts {

using namespace persistence;

namespace {
// R is the type the factory creates, so it must be the same record whose members the columns point
// to.
template <class R>
RecordMeta metaEfd(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

const RecordMeta& TentradaC111::Meta() {
  static const RecordMeta m = [] {
    using R = TentradaC111;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdentradac111, "cdentradac111", Pk));
    c.push_back(col(&R::cdentradaefd0450, "cdentradaefd0450", FK | AObrigatorio));
    c.push_back(col(&R::cdtpc111, "cdtpc111", FK | AObrigatorio));
    c.push_back(col(&R::nuprocesso, "nuprocesso", AObrigatorio));
    return metaEfd<R>("entradac111", std::move(c));
  }();
  return m;
}

// A stored 4 does not stay 4: it gives 5, as do 5 to 8 and negative codes, while 9 gives 4.
int TentradaC111::IND_PROC() const {
  if (cdtpc111 >= 0 && cdtpc111 <= 3) return cdtpc111;
  return cdtpc111 == 9 ? 4 : 5;
}

const RecordMeta& TentradaEFD0450::Meta() {
  static const RecordMeta m = [] {
    using R = TentradaEFD0450;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdentradaefd0450, "cdentradaefd0450", Pk));
    c.push_back(col(&R::cdentrada, "cdentrada", FK | AObrigatorio));
    c.push_back(col(&R::cdefd0450, "cdefd0450", FK | AObrigatorio));
    c.push_back(col(&R::dscomplemento, "dscomplemento"));
    return metaEfd<R>("entradaefd0450", std::move(c));
  }();
  return m;
}

TentradaEFD0450& TentradaEFD0450::operator=(const TentradaEFD0450& o) {
  // Needed because copiarProcessos empties the target first: assigning a note to itself would lose
  // its processes.
  if (this == &o) return *this;
  TRegistroOrvane::operator=(o);
  copiarProcessos(o);
  return *this;
}

// Makes a new record for each process, so the two notes do not share any and changing one leaves
// the other as it was.
void TentradaEFD0450::copiarProcessos(const TentradaEFD0450& o) {
  entradac111.Clear();
  for (const auto& p : o.entradac111) *entradac111.New() = *p;
}

const RecordMeta& TEntradaReferenciada::Meta() {
  static const RecordMeta m = [] {
    using R = TEntradaReferenciada;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdentradareferenciada, "cdentradareferenciada", Pk));
    c.push_back(col(&R::cdentrada, "cdentrada", FK));
    c.push_back(col(&R::cdentradaorigem, "cdentradaorigem", FK));
    c.push_back(col(&R::nuentradaorigem, "nuentradaorigem"));
    return metaEfd<R>("entradareferenciada", std::move(c));
  }();
  return m;
}

template <class T>
bool TListaCompra<T>::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect on, sqlwhere is already the whole SELECT and sqlorderby is ignored.
  return this->LerSql(boselect ? sqlwhere : TGetSQL::selectWhere(T::Meta().table(), sqlwhere, sqlorderby, true));
}

template <class T>
bool TListaCompra<T>::Ler(const std::string& cdfield, std::int64_t codigo) {
  return this->LerSql(TGetSQL::selectFrom(T::Meta().table(), codigo, cdfield, ""));
}

// The template bodies live in this source file, so a list over another record type needs its own
// line here or its Ler calls will not link.
template class TListaCompra<TentradaC111>;
template class TListaCompra<TentradaEFD0450>;
template class TListaCompra<TEntradaReferenciada>;

void registerReceiptEfdRecords() {
  registerRecord(TentradaEFD0450::Meta());
  registerRecord(TentradaC111::Meta());
  registerRecord(TEntradaReferenciada::Meta());
}

}  // namespace orvane::receipts
