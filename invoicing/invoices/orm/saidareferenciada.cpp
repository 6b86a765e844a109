/*
 * Maps three record types to their tables and gives the lists of referenced documents and document
 * statuses their queries. Each Meta ties members to columns, which the inherited reading and
 * writing rely on. References are read per company and deleted or inserted as a group, while
 * statuses are held in one process-wide list whose lookups all go through find.
 */
#include "invoicing/invoices/orm/saidareferenciada.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::invoicing {

using namespace persistence;

// The description is built on the first call and shared afterwards; C++ guarantees that a local
// static is initialised once, even with several threads.
const RecordMeta& TSaidaReferenciada::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSaidaReferenciada::cdsaidareferenciada, "cdsaidareferenciada", Pk));
    c.push_back(col(&TSaidaReferenciada::cdsaida, "cdsaida", FK));
    c.push_back(col(&TSaidaReferenciada::cdsaidaorigem, "cdsaidaorigem", FK));
    c.push_back(col(&TSaidaReferenciada::cdentradaorigem, "cdentradaorigem", FK));
    c.push_back(col(&TSaidaReferenciada::nudocumento, "nudocumento"));
    c.push_back(col(&TSaidaReferenciada::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&TSaidaReferenciada::bodigitarchave, "bodigitarchave"));
    // The last argument creates an empty record of this type, so generic code can make one without
    // naming the class.
    return RecordMeta("saidareferenciada", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TSaidaReferenciada>(); });
  }();
  return meta;
}

const RecordMeta& TSTDocumento::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSTDocumento::nustdocumento, "nustdocumento", Pk));
    c.push_back(col(&TSTDocumento::nmstdocumento, "nmstdocumento", AObrigatorio));
    c.push_back(col(&TSTDocumento::nucor, "nucor"));
    c.push_back(col(&TSTDocumento::boestoque, "boestoque"));
    c.push_back(col(&TSTDocumento::bocancelar, "bocancelar"));
    // The parent is TPersistentObject, not TRegistroOrvane as for the other two records, and the
    // status query accordingly filters by no company.
    return RecordMeta("stdocumento", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TSTDocumento>(); });
  }();
  return meta;
}

const RecordMeta& TTpcomissaofaixa::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpcomissaofaixa::cdtpcomissaofaixa, "cdtpcomissaofaixa", Pk));
    c.push_back(col(&TTpcomissaofaixa::vltotal, "vltotal", AObrigatorio));
    c.push_back(col(&TTpcomissaofaixa::prcomissao, "prcomissao", AObrigatorio));
    return RecordMeta("tpcomissaofaixa", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpcomissaofaixa>(); });
  }();
  return meta;
}

// Only the column name enters the SQL text, after checkSqlIdentifier; company and code are bound.
// Ordering by key keeps the sequence stable between reads.
bool TsaidareferenciadaList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return LerSql("select * from saidareferenciada where cdempresa = :e and " + core::checkSqlIdentifier(nmcampo) +
                    " = :c order by cdsaidareferenciada",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

// The records stay in the list after their deletes.
std::string TsaidareferenciadaList::Excluir(bool boscript) {
  std::string out;
  for (auto& r : items) {
    // The separator goes in only once there is text, so three deletes give two carriage returns
    // and none at the start.
    if (!out.empty()) out += "\r";
    out += r->Delete(boscript);
  }
  return out;
}

// Queues one insert per reference in the caller's list, in list order.
void TsaidareferenciadaList::SQLInsert(TCmdSQLList& lista, bool boscript) {
  for (auto& r : items) lista.Adicionar(r->Insert(boscript));
}

// Created empty on the first call. Every caller shares the same object, so a reload changes what
// all of them see.
TstdocumentoList& listaStdocumento() {
  static TstdocumentoList lista;
  return lista;
}

// With boselect, sqlwhere is a whole statement and the order is ignored; otherwise it is a bare
// condition, and an empty one reads every status.
bool TstdocumentoList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  if (boselect) return LerSql(sqlwhere);
  std::string sql = "select * from stdocumento";
  if (!sqlwhere.empty()) sql += " where " + sqlwhere;
  sql += " order by " + (sqlorderby.empty() ? std::string("nustdocumento") : sqlorderby);
  return LerSql(sql);
}

// The pointer belongs to the list and must not be kept across a reload.
const TSTDocumento* TstdocumentoList::find(const std::string& nustdocumento) const {
  for (const auto& s : items)
    if (s->nustdocumento == nustdocumento) return s.get();
  return nullptr;
}

// Only an exact "S" counts as yes; an empty or lower-case flag is no.
bool TstdocumentoList::bocancelar(const std::string& nustdocumento) const {
  const TSTDocumento* s = find(nustdocumento);
  return s && s->bocancelar == "S";
}
bool TstdocumentoList::boestoque(const std::string& nustdocumento) const {
  const TSTDocumento* s = find(nustdocumento);
  return s && s->boestoque == "S";
}
void TstdocumentoList::nome(const std::string& nustdocumento, std::string& texto) const {
  // A caller can put a default into texto beforehand and keep it for an unknown code.
  if (const TSTDocumento* s = find(nustdocumento)) texto = s->nmstdocumento;
}
std::int32_t TstdocumentoList::nucor(const std::string& nustdocumento) const {
  const TSTDocumento* s = find(nustdocumento);
  return s ? s->nucor : 0;
}

}  // namespace orvane::invoicing
