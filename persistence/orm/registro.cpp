/*
 * Fills the audit columns of records and dataset rows (who included and last changed a row, on
 * which computer and when) from the current session, and adds the company for the two company
 * bases. Record classes inherit their mapping through a chain of Meta() functions and their
 * stamping through Insert and Update, which set the members first and then let TPersistentObject
 * build or run the statement. The dataset functions write the same values straight into the fields
 * of the current row, without a record object.
 */
#include "persistence/orm/registro.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;

// The static is built on the first call and lives until the program ends, so derived mappings can
// keep a plain pointer to it. Asking for the base's Meta() inside the initializer makes the base
// mapping exist first. The empty table name and null factory mark a base class: create() returns
// null here.
const RecordMeta& TRegistroBase::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRegistroBase::cdusuarioi, "cdusuarioi", FK));
    c.push_back(col(&TRegistroBase::cdusuarioa, "cdusuarioa", FK));
    c.push_back(col(&TRegistroBase::cdcomputadori, "cdcomputadori", FK));
    c.push_back(col(&TRegistroBase::cdcomputadora, "cdcomputadora", FK));
    c.push_back(col(&TRegistroBase::tsinclusao, "tsinclusao", AObrigatorio));
    c.push_back(col(&TRegistroBase::tsalteracao, "tsalteracao", AObrigatorio));
    return RecordMeta("", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

const RecordMeta& TRegistroOrvane::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // As Pk, the company is part of the key condition of SELECT, UPDATE and DELETE.
    c.push_back(col(&TRegistroOrvane::cdempresa, "cdempresa", Pk));
    return RecordMeta("", std::move(c), &TRegistroBase::Meta(), nullptr);
  }();
  return meta;
}

const RecordMeta& TRegistroID::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // Here the company is an ordinary foreign key: it stays out of the key condition, and a zero
    // goes into dataset rows as NULL.
    c.push_back(col(&TRegistroID::cdempresa, "cdempresa", FK));
    return RecordMeta("", std::move(c), &TRegistroBase::Meta(), nullptr);
  }();
  return meta;
}

// ---------------------------------------------------------------- TRegistroBase

void TRegistroBase::stampInsert() {
  SessionContext& s = session();
  // Only zero members are filled, so values set before the insert survive.
  if (cdusuarioi == 0) cdusuarioi = s.cdusuario();
  if (cdcomputadori == 0) cdcomputadori = s.cdcomputador();
  if (cdusuarioa == 0) cdusuarioa = s.cdusuario();
  if (cdcomputadora == 0) cdcomputadora = s.cdcomputador();
  if (tsinclusao.isEmpty()) {
    tsinclusao = s.serverTimestamp();
    // Copying the first reading gives both columns the identical time; a second server call could
    // differ.
    if (tsalteracao.isEmpty()) tsalteracao = tsinclusao;
  }
}

// The stamps are set even when boscript is true, so merely building the text changes the record.
std::string TRegistroBase::Insert(bool boscript) {
  stampInsert();
  return TPersistentObject::Insert(boscript);
}

// Overwrites all six audit members whatever they held, so it can skip stampInsert and go directly
// to the root's Insert.
std::string TRegistroBase::InsertRegistra(bool boscript) {
  SessionContext& s = session();
  cdusuarioi = cdusuarioa = s.cdusuario();
  cdcomputadori = cdcomputadora = s.cdcomputador();
  tsinclusao = tsalteracao = s.serverTimestamp();
  return TPersistentObject::Insert(boscript);
}

void TRegistroBase::stampUpdate(core::DateTime ptsalteracao) {
  SessionContext& s = session();
  if (cdusuarioi == 0) cdusuarioi = s.cdusuario();
  if (cdcomputadori == 0) cdcomputadori = s.cdcomputador();
  // A session without a user keeps the previous one: with session user 0, a cdusuarioa of 7 stays
  // 7. The computer below is replaced regardless.
  if (s.cdusuario() != 0) cdusuarioa = s.cdusuario();
  tsalteracao = ptsalteracao.isEmpty() ? s.serverTimestamp() : ptsalteracao;
  cdcomputadora = s.cdcomputador();
}

std::string TRegistroBase::Update(bool boscript, core::DateTime ptsalteracao) {
  stampUpdate(ptsalteracao);
  return TPersistentObject::Update(boscript);
}

// Users and computers are overwritten, but times already set are kept.
void TRegistroBase::AtribuirInsercao() {
  SessionContext& s = session();
  cdusuarioi = cdusuarioa = s.cdusuario();
  cdcomputadori = cdcomputadora = s.cdcomputador();
  if (tsinclusao.isEmpty()) tsinclusao = s.serverTimestamp();
  if (tsalteracao.isEmpty()) tsalteracao = tsinclusao;
}

void TRegistroBase::AtribuirInsercao(core::DateTime atsinclusao) {
  SessionContext& s = session();
  cdusuarioi = cdusuarioa = s.cdusuario();
  cdcomputadori = cdcomputadora = s.cdcomputador();
  // An empty atsinclusao leaves both times empty; a later Insert then fills them from the server.
  tsinclusao = tsalteracao = atsinclusao;
}

void TRegistroBase::AtribuirEdicao() {
  SessionContext& s = session();
  cdusuarioa = s.cdusuario();
  cdcomputadora = s.cdcomputador();
  tsalteracao = s.serverTimestamp();
}

// ---------------------------------------------------------------- company bases

#define ORVANE_COMPANY_BASE(Class)                                                      \
  std::string Class::Insert(bool boscript) {                                            \
    if (cdempresa == 0) cdempresa = session().cdempresa();                              \
    return TRegistroBase::Insert(boscript);                                             \
  }                                                                                     \
  std::string Class::InsertRegistra(bool boscript) {                                    \
    cdempresa = session().cdempresa();                                                  \
    return TRegistroBase::Insert(boscript);                                             \
  }                                                                                     \
  std::string Class::Update(bool boscript, core::DateTime ptsalteracao) {               \
    if (cdempresa == 0) cdempresa = session().cdempresa();                              \
    return TRegistroBase::Update(boscript, ptsalteracao);                               \
  }                                                                                     \
  void Class::AtribuirInsercao() {                                                      \
    TRegistroBase::AtribuirInsercao();                                                  \
    cdempresa = session().cdempresa();                                                  \
  }                                                                                     \
  void Class::AtribuirInsercao(core::DateTime atsinclusao) {                            \
    TRegistroBase::AtribuirInsercao(atsinclusao);                                       \
    cdempresa = session().cdempresa();                                                  \
  }

// Insert and Update take the session's company only when cdempresa is zero, while both
// AtribuirInsercao forms replace it.
ORVANE_COMPANY_BASE(TRegistroOrvane)
ORVANE_COMPANY_BASE(TRegistroID)
#undef ORVANE_COMPANY_BASE

// ---------------------------------------------------------------- dataset stamping

namespace {
void changeStamp(db::Dataset& ds);

void insertStamp(db::Dataset& ds) {
  SessionContext& s = session();
  ds.field("tsinclusao").setDateTime(s.serverTimestamp());
  ds.field("cdusuarioi").setInteger(s.cdusuario());
  ds.field("cdcomputadori").setInteger(s.cdcomputador());
  // The company is optional in a dataset; the other audit fields are used without a check, so the
  // dataset must have them.
  if (ds.hasField("cdempresa")) ds.field("cdempresa").setInt64(s.cdempresa());
  changeStamp(ds);
}

void changeStamp(db::Dataset& ds) {
  SessionContext& s = session();
  ds.field("tsalteracao").setDateTime(s.serverTimestamp());
  ds.field("cdusuarioa").setInteger(s.cdusuario());
  ds.field("cdcomputadora").setInteger(s.cdcomputador());
  // A row with no including user counts as never stamped and gets the full insert stamp. That sets
  // cdusuarioi before calling back here, so the mutual call ends once the field is no longer null.
  if (ds.field("cdusuarioi").isNull()) insertStamp(ds);
}
}  // namespace

// In states other than Insert and Edit the row is left untouched; the two functions below stamp
// without looking at the state.
void AtribuirAuditoriaDataSet(db::Dataset& ds) {
  if (ds.state() == db::Dataset::State::Insert) insertStamp(ds);
  else if (ds.state() == db::Dataset::State::Edit) changeStamp(ds);
}
void AtribuirInclusaoDataSet(db::Dataset& ds) { insertStamp(ds); }
void AtribuirAlteracaoDataSet(db::Dataset& ds) { changeStamp(ds); }

std::string SQLValoresAuditoria() {
  SessionContext& s = session();
  std::string u = core::formatInt(s.cdusuario()), c = core::formatInt(s.cdcomputador());
  std::string t1 = "'" + core::sqlTimestamp(s.serverTimestamp()) + "'";
  std::string t2 = "'" + core::sqlTimestamp(s.serverTimestamp()) + "'";
  // Yields the tail of a VALUES list, closing parenthesis included: user 7, computer 3 and company
  // 1 give 7,7,3,3, then two quoted times, then 1). The caller opens the parenthesis and must name
  // its last columns in this order.
  return u + "," + u + "," + c + "," + c + "," + t1 + "," + t2 + "," + core::formatInt(s.cdempresa()) + ")";
}

}  // namespace orvane::persistence
