/*
 * Runs SQL commands, singly or as a list, and turns a database failure into a question to the
 * person followed by core::Abort. Exec and ExecutaScript pass their work to inTransaction, which
 * commits at the end or returns the message that fail shows; Executar leaves the transaction and
 * its errors to the caller. Lists can also be saved to disk, and temporary names are made for
 * tables and files. The catalogue methods copy missing table and column names from the system
 * tables into tabela and campo, which must be filled before ittabela can pair their codes.
 */
#include "persistence/lista/comandosql.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <unordered_map>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/sqltext.h"

namespace orvane::persistence {

namespace db = platform::db;

namespace {

// The statement without a closing semicolon (the list adds none of its own).
std::string withoutSemicolon(std::string s) {
  // The loop looks at the last character alone, so whatever trimControl takes off the end has to
  // go first; "delete from x;;" loses both semicolons.
  std::string t = core::trimControl(s);
  while (!t.empty() && t.back() == ';') t.pop_back();
  return t;
}

// Semicolons are cut from the raw text alone; a non-empty `sql` is prepared exactly as given.
void run(db::Transaction& tr, const SqlCommand& c) {
  db::Statement st(tr, c.sql.empty() ? withoutSemicolon(c.text) : c.sql);
  st.setAll(c.params);
  st.execute();
}

// The statements of one transaction with bound values, each text prepared
// once: a list that repeats the same statement for many rows (a renumbering
// moves every carrier through the same ten updates) prepares it a single time.
class Preparadas {
 public:
  explicit Preparadas(db::Transaction& tr) : tr_(tr) {}
  void run(const SqlCommand& c) {
    // Raw text has no separate bound form and is prepared anew each time. The qualified name is
    // needed because this member hides the free function.
    if (c.sql.empty()) {
      orvane::persistence::run(tr_, c);
      return;
    }
    // The key is the exact statement text, and a first lookup leaves a null pointer that the next
    // line fills.
    std::unique_ptr<db::Statement>& st = cache_[c.sql];
    if (!st) st = std::make_unique<db::Statement>(tr_, c.sql);
    // Values bound for the previous row are dropped first, so none can carry over into this
    // execution.
    st->clearParams();
    st->setAll(c.params);
    st->execute();
    // An open cursor would stand in the way of executing the same prepared statement again for the
    // next row.
    if (st->hasCursor()) st->closeCursor();
  }

 private:
  // The cached statements belong to this transaction, so the object must be destroyed first; in
  // ExecutaScript it lives inside the work lambda and is gone before the commit.
  db::Transaction& tr_;
  std::unordered_map<std::string, std::unique_ptr<db::Statement>> cache_;
};

// Runs `work` in a write transaction committed at its end; the database's
// message when it fails (empty after success). A lost connection is not the
// statement's fault: it goes on to the action wrapper, which offers to reconnect.
// A rule the database keeps (a closed period, the stock written only by its
// writers, a row still in use) refuses in its own words, with nothing written:
// the person reads that refusal, not the statement.
template <class F>
std::string inTransaction(F&& work) {
  try {
    db::Transaction tr(session().confire());
    work(tr);
    // The commit stands inside the try, so an error raised only at commit time is reported like
    // one from a statement.
    tr.commit();
    return {};
  } catch (const db::DbError& e) {
    if (e.kind() == db::DbErrorKind::ConnectionLost) throw;
    // An exception thrown from a handler skips the handlers beside it, so this refusal reaches the
    // caller directly and no statement dialog appears.
    if (RecusaDaRegraDoBanco(e)) throw core::ValidationError(MensagemErroBanco(e));
    return MensagemErroBanco(e);  // what the person reads beside the statement, not the engine's text
  } catch (const std::invalid_argument& e) {
    return MensagemErro(e);
  }
}

}  // namespace

void TCmdSQLList::Adicionar(std::string asql) { fsql.push_back(SqlCommand{std::move(asql), {}, {}}); }
void TCmdSQLList::Adicionar(SqlCommand command) { fsql.push_back(std::move(command)); }

// The separator goes between texts and not after the last: "a" and "b" give "a\rb".
std::string TCmdSQLList::GerarListaString() const {
  std::string out;
  for (std::size_t i = 0; i < fsql.size(); ++i) {
    if (i) out += "\r";
    out += fsql[i].text;
  }
  return out;
}

// `shown` is the failing statement and `whole` the text offered for viewing; dbMessage appears
// only after a yes. Both answers end in the abort.
void TCmdSQLList::fail(const std::string& shown, const std::string& whole, const std::string& dbMessage) {
  core::Interaction& who = session().interaction();
  if (who.confirm("Erro na instrução SQL.\r" + shown + "\r" + "Deseja visualizar a instrução?"))
    who.showText(whole + "\r\r" + dbMessage, "Instrução SQL");
  throw core::Abort();
}

bool TCmdSQLList::Exec(const std::string& value) { return Exec(SqlCommand{value, {}, {}}); }

// The result is true whenever the call returns, since a failure leaves by exception. DDL is
// accepted here, as the statement has the transaction to itself.
bool TCmdSQLList::Exec(const SqlCommand& command) {
  std::string dbMessage = inTransaction([&](db::Transaction& tr) { run(tr, command); });
  if (!dbMessage.empty()) fail(command.text, command.text, dbMessage);
  return true;
}

bool TCmdSQLList::ExecutaScript(bool bostep, bool bosilencioso) {
  if (fsql.empty()) return false;
  core::Interaction& who = session().interaction();
  std::unique_ptr<core::Progress> progress =
      bosilencioso ? std::make_unique<core::SilentProgress>() : who.startProgress("Executando Script", 1);
  const int n = Count();
  progress->setMax(0, n);
  auto line = [&](const char* what, int i) {
    progress->step(0, std::string(what) + std::to_string(i) + " de " + std::to_string(n) + " ");
  };
  if (!bostep) {
    // One transaction for the whole list: a failure leaves nothing of it behind.
    for (const SqlCommand& c : fsql) {
      // The whole list is checked before the transaction opens, on the same text that will be
      // executed, so a refusal comes before any statement has run.
      if (db::isDdl(c.sql.empty() ? c.text : c.sql))
        throw core::ValidationError(
            "A lista de instruções contém DDL, que não pode ser executada numa única transação:\r" + c.text);
    }
    // Declared outside the lambda so that it still tells, after a failure, which statement was
    // running.
    std::size_t i = 0;
    std::string dbMessage = inTransaction([&](db::Transaction& tr) {
      Preparadas preparadas(tr);
      for (i = 0; i < fsql.size(); ++i) {
        line("Executando Script linha ", static_cast<int>(i) + 1);
        preparadas.run(fsql[i]);
      }
    });
    if (!dbMessage.empty()) {
      // The progress display is destroyed before fail asks its question.
      progress.reset();
      // When the commit itself fails the loop has already ended: with 3 statements i is 3, and the
      // minimum brings it back to index 2, the last one.
      fail(fsql[std::min(i, fsql.size() - 1)].text, GerarListaString(), dbMessage);
    }
  } else {
    for (int i = 0; i < n; ++i) line("Carregando Script linha ", i + 1);
    progress->setPosition(0, 0);
    for (std::size_t j = 0; j < fsql.size(); ++j) {
      line("Executando Script linha ", static_cast<int>(j) + 1);
      // Each statement commits alone, so a failure at the third leaves the first two in the
      // database and the list uncleared.
      std::string dbMessage = inTransaction([&](db::Transaction& tr) { run(tr, fsql[j]); });
      if (!dbMessage.empty()) {
        progress.reset();
        fail(fsql[j].text, GerarListaString(), dbMessage);
      }
    }
  }
  fsql.clear();
  return true;
}

// DDL is detected when its turn comes, so earlier statements have already run in `tr` when the
// error is thrown; undoing them is up to the caller.
void TCmdSQLList::Executar(db::Transaction& tr) const {
  for (const SqlCommand& c : fsql) {
    if (db::isDdl(c.sql.empty() ? c.text : c.sql))
      throw core::ValidationError(
          "A lista de instruções contém DDL, que não pode ser executada numa única transação:\r" + c.text);
    run(tr, c);
  }
}

void TCmdSQLList::SaveToFile() const {
  auto path = session().interaction().chooseSaveFile("Salvar instruções SQL", "Arquivos SQL (*.sql);;Todos (*)", "");
  if (!path) return;
  // Written beside the chosen name and renamed into place: a failed write
  // leaves no half list of statements behind.
  std::filesystem::path parcial = *path;
  // The suffix is appended to the full name, "lista.sql" becoming "lista.sql.parcial", which keeps
  // both names in one folder for the rename.
  parcial += ".parcial";
  std::error_code ec;
  {
    std::ofstream out(parcial, std::ios::binary | std::ios::trunc);
    for (const SqlCommand& c : fsql) out << c.text << "\r\n";
    // Closing flushes the buffer, so a write error such as a full disk is visible to the test that
    // follows.
    out.close();
    if (!out) {
      std::filesystem::remove(parcial, ec);
      throw core::ValidationError("Não foi possível gravar o arquivo " + path->string() + ".");
    }
  }
  std::filesystem::rename(parcial, *path, ec);
  if (ec) {
    std::filesystem::remove(parcial, ec);
    throw core::ValidationError("Não foi possível gravar o arquivo " + path->string() + ".");
  }
}

// Time parts are not padded: 42 drawn in year 31, month 3, day 5, at 9:07:03.015 gives "TMP42",
// "310305", "9", "7", "3" and "15" joined, so the length varies from 14 to 22.
std::string TCmdSQLList::NomeTemporario() {
  static std::mt19937 gen{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, 9999);
  core::CivilDateTime c = session().serverTimestamp().civil();
  char date[16];
  std::snprintf(date, sizeof date, "%02d%02d%02d", c.year % 100, c.month, c.day);
  return "TMP" + std::to_string(pick(gen)) + date + std::to_string(c.hour) + std::to_string(c.minute) +
         std::to_string(c.second) + std::to_string(c.millisecond);
}

// The name is free at the moment of the check; nothing reserves it until the caller creates the
// table.
std::string TCmdSQLList::NomeTblTemp() {
  for (;;) {
    std::string n = NomeTemporario();
    if (!TInterbase::ExisteTabela(n)) return n;
  }
}

std::filesystem::path TCmdSQLList::NomeArquivoLivre(const std::filesystem::path& pasta, const std::string& extensao,
                                                   const std::function<std::string()>& nome) {
  for (int tentativa = 0; tentativa < 10000; ++tentativa) {
    std::filesystem::path p = pasta / (nome() + extensao);
    std::error_code ec;
    // An error while looking counts as a taken name, so a folder that cannot be examined ends in
    // the exception below.
    if (!std::filesystem::exists(p, ec) && !ec) return p;
  }
  throw core::ValidationError("Não foi possível escolher um nome de arquivo livre na pasta " + pasta.string() + ".");
}

void TCmdSQLList::InsertTbl() {
  db::Connection& c = session().confire();
  std::vector<std::string> names;
  {
    db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
    // The left join with a null test keeps relations that have no tabela row; views and names
    // beginning with RDB$ are left out.
    db::Statement st(tr,
                     "SELECT rdb$relations.rdb$relation_name FROM rdb$relations LEFT JOIN TABELA ON "
                     "TABELA.nmtabela=rdb$relations.rdb$relation_name WHERE rdb$relations.rdb$view_blr IS null AND "
                     "not rdb$relations.rdb$relation_name like 'RDB$%' AND TABELA.nmtabela IS NULL order by "
                     "rdb$relations.rdb$relation_name");
    st.execute();
    while (st.fetch()) names.push_back(core::trimRight(st.asString(0)));
    tr.commit();
  }
  // The highest code is read once and counted on in memory: after 40 the new tables get 41, 42 and
  // so on.
  std::int64_t next = TGetSQL::SQLMaxInt("tabela", "cdtabela");
  for (const std::string& n : names) {
    TTabela t;
    t.cdtabela = static_cast<std::int32_t>(++next);
    t.nmtabela = n;
    // The flags the catalogue's own registration gives: without boempresa a
    // company table found here would lose its company condition everywhere.
    t.boempresa = TInterbase::ExisteCampoNaTabela(n, "cdempresa") ? "S" : "N";
    t.boreadonly = "N";
    t.boupdate = t.boinsert = t.bodelete = "S";
    t.Insert();
  }
  session().interaction().inform("Finalizado!");
}

void TCmdSQLList::InsertField() {
  db::Connection& c = session().confire();
  std::vector<std::string> names;
  {
    db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
    // Grouping gives one row per column name, however many tables use it, since campo holds names
    // and not table columns.
    db::Statement st(tr,
                     "select rdb$relation_fields.rdb$field_name from rdb$relation_fields LEFT JOIN campo on "
                     "campo.nmcampo=rdb$relation_fields.rdb$field_name WHERE not "
                     "rdb$relation_fields.rdb$relation_name like 'RDB$%' and rdb$relation_fields.rdb$view_context is "
                     "null AND campo.nmcampo IS NULL group by rdb$relation_fields.rdb$field_name");
    st.execute();
    while (st.fetch()) names.push_back(core::trimRight(st.asString(0)));
    tr.commit();
  }
  std::int64_t next = TGetSQL::SQLMaxInt("campo", "cdcampo");
  for (const std::string& n : names) {
    TCampo f;
    f.cdcampo = static_cast<std::int32_t>(++next);
    f.nmcampo = n;
    f.Insert();
  }
  session().interaction().inform("finalizado!");
}

// The first two calls give every table and column a code for the join below. Each shows its own
// closing message, so the person sees three.
void TCmdSQLList::RelacionarTabelaCampo() {
  InsertTbl();
  InsertField();
  db::Connection& c = session().confire();
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
  {
    db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select tabela.cdtabela,campo.cdcampo  from rdb$relation_fields LEFT JOIN TABELA ON "
                     "TABELA.NMTABELA=rdb$relation_fields.rdb$relation_name LEFT JOIN CAMPO ON "
                     "CAMPO.NMCAMPO=rdb$relation_fields.rdb$field_name left join ittabela on "
                     "ittabela.cdtabela=tabela.cdtabela and ittabela.cdcampo=campo.cdcampo WHERE not "
                     "rdb$relation_fields.rdb$relation_name like 'RDB$%' and rdb$relation_fields.rdb$view_context "
                     "is null and (ittabela.cdtabela is null or ittabela.cdcampo is null) order by "
                     "rdb$relation_name,rdb$relation_fields.rdb$field_name");
    st.execute();
    // A null code means that the name found no row in tabela or campo, and such a pair cannot be
    // linked.
    while (st.fetch())
      if (!st.isNull(0) && !st.isNull(1)) pairs.emplace_back(st.asInt64(0), st.asInt64(1));
    tr.commit();
  }
  // Every pair commits alone; after a failure a new run selects just the pairs still missing. The
  // text shows the codes while the execution binds them.
  for (auto [t, f] : pairs)
    ExecParams("insert into ittabela(cdtabela,cdcampo)values(" + core::formatInt(t) + "," + core::formatInt(f) + ")",
               "insert into ittabela(cdtabela,cdcampo)values(:t,:f)", {{"t", t}, {"f", f}});
  session().interaction().inform("Finalizado!");
}

}  // namespace orvane::persistence
