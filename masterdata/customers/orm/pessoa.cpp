/*
 * Answers lookups from the session database with one-row reads and runs the checks on a person's
 * own columns. Statement text and parameters are built apart: sqlSelecionar writes the placeholder
 * :cdempresa_sessao and parametrosEmpresa supplies its value, both by the same company-table test,
 * so the two must be used together. Table and column names pass through checkSqlIdentifier before
 * they enter the text, and codes travel as bound parameters. Reference names and codes come
 * through referencias(), which picks between an installed object and the database reader. The
 * checks answer true on failure, so a chain of them stops at the first message.
 */
#include "masterdata/customers/orm/pessoa.h"

#include "session/rotina/validadocumento.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/os/secret.h"

namespace orvane::masterdata {

using namespace persistence;
namespace db = platform::db;

// "12.345-6" gives "123456"; a text without digits gives an empty one.
std::string digitos(std::string_view texto) {
  std::string out;
  for (char c : texto)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string textoDoCampo(db::Dataset& ds, const char* campo) {
  // Presence is tested before the field is taken, so datasets with different column sets can be
  // passed.
  if (!ds.hasField(campo)) return {};
  db::Field f = ds.field(campo);
  return f.isNull() ? std::string() : core::trimBlanks(f.asString());
}

bool campoNulo(db::Dataset& ds, const char* campo) { return !ds.hasField(campo) || ds.field(campo).isNull(); }

// ---------------------------------------------------------------- reference lookup

namespace {

bool companyTable(const std::string& table) { return session().tabelas().boempresa(table); }

std::string textOf(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return core::trimRight(*s);
  return {};
}

// Takes both integer widths. Null and other types become 0, so a caller for whom 0 and "not found"
// differ must test for null first, as cduf does.
std::int64_t intOf(const core::Value& v) {
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  return 0;
}

class DatabaseReferences final : public ReferenceLookup {
 public:
  std::string sguf(std::int32_t cduf) override {
    return textOf(session().confire().scalar("select sguf from uf where cduf=:cduf", {{"cduf", cduf}}));
  }
  std::int32_t cduf(std::string_view sguf) override {
    // The comparison in the query is exact, so " sp" has to become "SP" before it is bound.
    std::string s = core::upperLatin(core::trimControl(sguf));
    core::Value v = session().confire().scalar("select cduf from uf where sguf=:sguf", {{"sguf", s}});
    return core::isNull(v) ? -1 : static_cast<std::int32_t>(intOf(v));
  }
  std::string nmmunicipio(std::int32_t cdmunicipio) override {
    return textOf(session().confire().scalar("select nmmunicipio from municipio where cdmunicipio=:c",
                                             {{"c", cdmunicipio}}));
  }
  std::int32_t cdmunicipio(std::int32_t cduf, std::string_view nome) override {
    // max() over no rows yields null, which intOf turns into 0. With two rows of one name in the
    // state, the higher code is taken.
    return static_cast<std::int32_t>(intOf(session().confire().scalar(
        "select max(cdmunicipio) from municipio where cduf=:cduf and nmmunicipio=:nome",
        {{"cduf", cduf}, {"nome", std::string(nome)}})));
  }
  std::string nmtpregime(std::int32_t cdtpregime) override { return nomeDoCodigo("tpregime", cdtpregime); }
};

// A borrowed pointer: it is not deleted here, and null selects the database reader.
ReferenceLookup* installed = nullptr;

}  // namespace

ReferenceLookup& referencias() {
  static DatabaseReferences database;
  return installed ? *installed : database;
}

void setReferencias(ReferenceLookup* lookup) { installed = lookup; }

// ---------------------------------------------------------------- selection with parameters

db::Params parametrosEmpresa(const std::string& tabela, db::Params params) {
  static const std::string nome = "cdempresa_sessao";
  // The name has to match the placeholder in sqlSelecionar. The parameters came in by value, so
  // the caller's set stays as it was.
  if (companyTable(tabela)) params.add(nome, session().cdempresa());
  return params;
}

std::string sqlSelecionar(const std::string& tabela, const std::string& where, const std::string& orderby) {
  const std::string& t = core::checkSqlIdentifier(tabela);
  std::string sql = "SELECT " + t + ".* FROM " + t;
  std::string cond = where;
  // The parentheses keep an "or" of the caller inside the company filter: "a=1 or b=2" becomes
  // "(a=1 or b=2) and t.cdempresa=:cdempresa_sessao" for a table t.
  if (companyTable(t)) cond = cond.empty() ? t + ".cdempresa=:cdempresa_sessao"
                                           : "(" + cond + ") and " + t + ".cdempresa=:cdempresa_sessao";
  if (!cond.empty()) sql += " WHERE " + cond;
  if (!orderby.empty()) sql += " ORDER BY " + orderby;
  return sql;
}

bool selecionar(TPersistentObject& registro, const std::string& where, const db::Params& params) {
  const std::string& t = registro.tableName();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sqlSelecionar(t, where));
  st.setAll(parametrosEmpresa(t, params));
  st.execute();
  bool found = st.fetch();
  // The row is copied into the record while the cursor is still open. Without a row the record
  // keeps the values it had.
  if (found) {
    StatementRow row(st);
    registro.fill(row, registro.columnMap(row));
  }
  st.closeCursor();
  tr.commit();
  return found;
}

namespace {
// For table "municipio" and no column the text is "select nmmunicipio from municipio where
// cdmunicipio=:codigo".
std::string nameOf(const std::string& tabela, const core::Value& codigo, const std::string& coluna) {
  const std::string& t = core::checkSqlIdentifier(tabela);
  std::string c = coluna.empty() ? "nm" + t : coluna;
  core::checkSqlIdentifier(c);
  std::string sql = "select " + c + " from " + t + " where cd" + t + "=:codigo";
  db::Params p{{"codigo", codigo}};
  // The key of "empresa" is itself cdempresa, so the session's condition would let a lookup find
  // the session's own company alone.
  if (t != "empresa" && companyTable(t)) {
    sql += " and cdempresa=:cdempresa";
    p.add("cdempresa", session().cdempresa());
  }
  core::Value v = session().confire().scalar(sql, p);
  if (core::isNull(v)) return {};
  if (auto* s = std::get_if<std::string>(&v)) return core::trimRight(*s);
  // A column asked for by name may be an integer; it is returned as text. Types other than text
  // and the two integers give an empty result.
  if (auto* x = std::get_if<std::int32_t>(&v)) return core::formatInt(*x);
  if (auto* x = std::get_if<std::int64_t>(&v)) return core::formatInt(*x);
  return {};
}
}  // namespace

std::string nomeDoCodigo(const std::string& tabela, std::int64_t codigo, const std::string& coluna) {
  return nameOf(tabela, codigo, coluna);
}

std::string nomeDoCodigoTexto(const std::string& tabela, const std::string& codigo, const std::string& coluna) {
  if (codigo.empty()) return {};
  return nameOf(tabela, codigo, coluna);
}

std::int32_t codigoStatusNovo(const std::string& tabela) {
  const std::string& t = core::checkSqlIdentifier(tabela);
  // "cliente" leads to table stcliente and column cdstcliente. min() over no rows is null and ends
  // as 0.
  std::string st = "st" + t;
  std::string sql = "select min(cd" + st + ") from " + st + " where bonovo='S'";
  db::Params p;
  if (companyTable(st)) {
    sql += " and cdempresa=:cdempresa";
    p.add("cdempresa", session().cdempresa());
  }
  return static_cast<std::int32_t>(intOf(session().confire().scalar(sql, p)));
}

// ---------------------------------------------------------------- TPessoa

const RecordMeta& TPessoa::Meta() {
  // Built once, at the first call. The columns are pushed one by one because an initializer list
  // would have to copy its elements, which unique_ptr forbids.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPessoa::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TPessoa::cduf, "cduf", FK));
    c.push_back(col(&TPessoa::cdpais, "cdpais", FK));
    c.push_back(col(&TPessoa::tppessoa, "tppessoa"));
    c.push_back(col(&TPessoa::rzsocial, "rzsocial"));
    c.push_back(col(&TPessoa::nucnpj, "nucnpj"));
    c.push_back(col(&TPessoa::nucpf, "nucpf"));
    c.push_back(col(&TPessoa::nuinscest, "nuinscest"));
    c.push_back(col(&TPessoa::dsendereco, "dsendereco"));
    c.push_back(col(&TPessoa::dsnumero, "dsnumero"));
    c.push_back(col(&TPessoa::dscomplemento, "dscomplemento"));
    c.push_back(col(&TPessoa::nmbairro, "nmbairro"));
    return RecordMeta("", std::move(c), &TRegistroOrvane::Meta(), nullptr);
  }();
  return meta;
}

namespace {
bool falha(const std::string& tabela, const char* texto) {
  session().interaction().inform(tabela + texto);
  // True stands for "failed", so `condition && falha(...)` shows the message just when the
  // condition holds and hands the failure on.
  return true;
}
}  // namespace

bool TPessoa::ConsistirMunicipio(const std::string& tabela) const {
  return cdmunicipio == 0 && falha(tabela, " não está preenchido o Município.");
}

bool TPessoa::ConsistirExterior(const std::string& tabela) const {
  // The message needs the three codes to stand at these values together; a different value in one
  // of them passes.
  return cduf == 99 && cdmunicipio == 9999999 && cdpais == 1058 &&
         falha(tabela, " não está preenchido país do exterior.");
}

bool TPessoa::consistirPais(const std::string& tabela) const {
  return cdpais == 0 && falha(tabela, " não está preenchido o país.");
}

bool TPessoa::ConsistirMunicipioPais(const std::string& tabela) const {
  return ConsistirMunicipio(tabela) || ConsistirExterior(tabela) || consistirPais(tabela);
}

bool TPessoa::ConsistirNumero(const std::string& tabela) const {
  return dsnumero.empty() && falha(tabela, " não está preenchido o Número do Endereço.");
}

bool TPessoa::ConsistirTPPessoa(const std::string& tabela) const {
  return tppessoa.empty() && falha(tabela, " não está preenchido o tipo de pessoa.");
}

std::string TPessoa::get_participante() const {
  // The CNPJ wins when both documents are filled.
  if (!nucnpj.empty()) return app::TCheckDocument::SemMascara(nucnpj);
  if (!nucpf.empty()) return digitos(nucpf);
  return {};
}

}  // namespace orvane::masterdata
