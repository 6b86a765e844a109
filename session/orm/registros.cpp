/*
 * Maps four tables to record classes and keeps lists of forms, actions and versions whose codes
 * are drawn when a name is first needed. Adding goes through one shared template that may reach
 * the database, whereas the lists' other lookups read memory alone, so a name must be in the list
 * before they find it. The error record is filled separately, its header values by inicializar and
 * its trace line by line.
 */
#include "session/orm/registros.h"

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"

namespace orvane::app {

using namespace persistence;
namespace db = platform::db;

const RecordMeta& Tform::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Tform::cdform, "cdform", Pk));
    c.push_back(col(&Tform::nmform, "nmform", AObrigatorio));
    c.push_back(col(&Tform::nmcomponente, "nmcomponente"));
    return RecordMeta("form", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<Tform>(); });
  }();
  return meta;
}

const RecordMeta& TformAction::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TformAction::cdformaction, "cdformaction", Pk));
    c.push_back(col(&TformAction::nmformaction, "nmformaction", AObrigatorio));
    return RecordMeta("formaction", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TformAction>(); });
  }();
  return meta;
}

const RecordMeta& TVersaoRegistro::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TVersaoRegistro::cdversao, "cdversao", Pk));
    c.push_back(col(&TVersaoRegistro::nmversao, "nmversao", AObrigatorio));
    return RecordMeta("versao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TVersaoRegistro>(); });
  }();
  return meta;
}

const RecordMeta& TLogErro::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLogErro::dsstacktrace, "dsstacktrace"));
    c.push_back(col(&TLogErro::cdlogerro, "cdlogerro", Pk));
    c.push_back(col(&TLogErro::hremissao, "hremissao"));
    c.push_back(col(&TLogErro::cdcomputador, "cdcomputador"));
    c.push_back(col(&TLogErro::cdusuario, "cdusuario"));
    c.push_back(col(&TLogErro::nmlogerro, "nmlogerro"));
    c.push_back(col(&TLogErro::dtemissao, "dtemissao"));
    c.push_back(col(&TLogErro::verproc, "verproc"));
    return RecordMeta("logerro", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TLogErro>(); });
  }();
  return meta;
}

// Taking the Meta references also builds each description, so all four exist before the first is
// registered.
void registerRegistryRecords() {
  for (const RecordMeta* m : {&Tform::Meta(), &TformAction::Meta(), &TVersaoRegistro::Meta(), &TLogErro::Meta()})
    registerRecord(*m);
}

namespace {

// The registry lookup shared by the three lists: list, then table, then a new
// row. The name column has a unique index; when another workstation inserted
// the same name in the meantime, its row is read instead, and when that
// workstation rolled its row back, ours is inserted again.
template <class List, class Rec>
std::int32_t adicionar(List& list, const std::string& nome, std::string Rec::*nameMember, std::int32_t Rec::*code,
                       const char* table, const char* nameColumn, void (*fillNew)(Rec&, const std::string&)) {
  // Exact, case-sensitive comparison; a name already in the list costs no database access.
  for (const auto& r : list.items)
    if ((*r).*nameMember == nome) return (*r).*code;
  // New puts the blank record at the end of the list, which the pop_back in the outer catch relies
  // on.
  Rec* r = list.New();
  // Table and column names cannot be bound as parameters, so they go into the text; they are
  // literals from the three callers. The name itself is bound.
  std::string sql = "select * from ";
  sql.append(table).append(" where ").append(nameColumn).append(" = :nome");
  // Fills r from the table and tells whether a row was there. Each call opens a new transaction,
  // so the call after a failed insert can see a row committed in the meantime.
  auto load = [&] {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.set("nome", nome);
    st.execute();
    bool found = false;
    if (st.fetch()) {
      StatementRow row(st);
      r->fill(row, r->columnMap(row));
      found = true;
    }
    tr.commit();
    return found;
  };
  try {
    if (load()) return (*r).*code;
    (*r).*code = TGerar::Gerar_Codigo(table);
    fillNew(*r, nome);
    // Three inserts at most, all with the code drawn above. The third unique violation, or any
    // other database error at once, goes on to the outer catch.
    for (int tentativa = 1;; ++tentativa) {
      try {
        db::Transaction tr(session().confire());
        tr.execute(r->SQLInsert(), r->AllParams());
        tr.commit();
        break;
      } catch (const db::DbError& e) {
        if (e.kind() != db::DbErrorKind::UniqueViolation || tentativa == 3) throw;
        // load overwrites r, so the code returned below is then the one the other workstation
        // stored, and the code drawn here is not used.
        if (load()) break;
      }
    }
    return (*r).*code;
  } catch (...) {
    // Otherwise the list would keep a record without a row in the table, and a later call could
    // return its code from memory.
    list.items.pop_back();
    throw;
  }
}

// Searches memory only: -1 means that the list lacks the name, even if the table has it.
template <class List, class Rec>
std::int32_t codeOf(const List& list, const std::string& nome, std::string Rec::*nameMember,
                    std::int32_t Rec::*code) {
  for (const auto& r : list.items)
    if ((*r).*nameMember == nome) return (*r).*code;
  return -1;
}

// Returns the position in the list, not a code. The -1 for an absent code must be tested before
// the result is used as an index.
template <class List, class Rec>
int indexOf(const List& list, std::int32_t value, std::int32_t Rec::*code) {
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if ((*list.items[i]).*code == value) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::int32_t TformList::AdicionarSeNaoExistir(const std::string& n) {
  // The unary + turns the lambda into a plain function pointer; without it the template could not
  // deduce Rec from this argument.
  return adicionar(*this, n, &Tform::nmform, &Tform::cdform, "form", "nmform", +[](Tform& r, const std::string& s) {
    r.nmform = s;
    // A new form starts with its own name as the component name too.
    r.nmcomponente = s;
  });
}
std::int32_t TformList::codigodoComponente(const std::string& n) const {
  return codeOf(*this, n, &Tform::nmform, &Tform::cdform);
}
int TformList::indice(std::int32_t c) const { return indexOf(*this, c, &Tform::cdform); }

std::int32_t TformactionList::AdicionarSeNaoExistir(const std::string& n) {
  return adicionar(*this, n, &TformAction::nmformaction, &TformAction::cdformaction, "formaction", "nmformaction",
                   +[](TformAction& r, const std::string& s) { r.nmformaction = s; });
}
std::int32_t TformactionList::codigodoNome(const std::string& n) const {
  return codeOf(*this, n, &TformAction::nmformaction, &TformAction::cdformaction);
}
int TformactionList::indice(std::int32_t c) const { return indexOf(*this, c, &TformAction::cdformaction); }

std::int32_t TversaoList::AdicionarSeNaoExistir(const std::string& n) {
  return adicionar(*this, n, &TVersaoRegistro::nmversao, &TVersaoRegistro::cdversao, "versao", "nmversao",
                   +[](TVersaoRegistro& r, const std::string& s) { r.nmversao = s; });
}
std::int32_t TversaoList::codigodoNome(const std::string& n) const {
  return codeOf(*this, n, &TVersaoRegistro::nmversao, &TVersaoRegistro::cdversao);
}
int TversaoList::indice(std::int32_t c) const { return indexOf(*this, c, &TVersaoRegistro::cdversao); }

// Fills the record without storing it, and leaves dsstacktrace alone.
void TLogErro::inicializar(const std::string& emessage, const std::string& versao) {
  SessionContext& s = session();
  cdlogerro = TGerar::Gerar_Codigo("logerro");
  cdusuario = s.cdusuario();
  cdcomputador = s.cdcomputador();
  // Date and time are split from one server timestamp, so they belong to the same instant even
  // around midnight.
  core::DateTime agora = s.serverTimestamp();
  dtemissao = core::Date(agora);
  hremissao = core::Time(agora);
  nmlogerro = emessage;
  verproc = versao;
}

// The separator goes before a line only when text is already there: "a" and then "b" give "a\rb",
// with none at either end.
void TLogErro::AddLinha(const std::string& alinha) {
  if (!dsstacktrace.empty()) dsstacktrace += '\r';
  dsstacktrace += alinha;
}

}  // namespace orvane::app
