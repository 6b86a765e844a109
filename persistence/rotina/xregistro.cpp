// Record lookups: one value, code, count or list out of any table.
#include "persistence/rotina/xregistro.h"

#include <stdexcept>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;
using sqltexto::column;
using sqltexto::company;
using sqltexto::companyBound;
using sqltexto::integerCode;
using sqltexto::table;

namespace {

// Which tables a member exempts from the company condition.
enum class Rule { Catalogue, ExceptTitles, ExceptCompany, ExceptTitlesCompany };

// The two tables that ExceptTitles and ExceptTitlesCompany leave unfiltered, so a row of either is
// found whichever company it belongs to.
bool isTitle(const std::string& t) { return t == "duplicata" || t == "autpagto"; }

// The rule can only take the condition away: a table that companyBound refuses is unfiltered under
// all four rules. For "duplicata", when company-bound, Catalogue and ExceptCompany filter, while
// the two title rules do not.
bool applies(Rule r, const std::string& t) {
  if (!companyBound(t)) return false;
  switch (r) {
    case Rule::Catalogue: return true;
    case Rule::ExceptTitles: return !isTitle(t);
    case Rule::ExceptCompany: return t != "empresa";
    case Rule::ExceptTitlesCompany: return !isTitle(t) && t != "empresa";
  }
  // Reached only if r holds a value outside the enumerators; the cases above all return.
  return false;
}

// The text starts with " and ", so it can only follow a WHERE that already holds a condition. An
// exempt table gives an empty string, which lets callers append the result without testing it.
std::string cond(Rule r, const std::string& t) { return applies(r, t) ? " and cdempresa=" + company() : ""; }

std::string key(const std::string& t) { return "cd" + table(t); }

// The value goes into the text as it stands, so callers pass the result of quoteSql or formatInt,
// never raw input. The statement ends inside its WHERE clause, ready for cond or otherRow to be
// appended.
std::string selectBy(const std::string& c, const std::string& t, const std::string& k, const std::string& value) {
  return "select " + column(c) + " from " + table(t) + " where " + column(k) + "=" + value;
}

// A caller's WHERE text, kept whole when the company condition follows it.
std::string callerWhere(const std::string& where) { return "(" + where + ")"; }

// Runs the query in its own read-only transaction. A NULL becomes an empty string instead of being
// skipped, so the list has one entry per row.
std::vector<std::string> firstColumn(const std::string& sql) {
  std::vector<std::string> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.execute();
  while (st.fetch()) out.push_back(st.isNull(0) ? std::string() : st.asString(0));
  tr.commit();
  return out;
}

// key1=value1 and key2=value2 ...; empty when a value is not what it must be.
std::optional<std::string> pairs(const std::string& keys, const std::string& values, bool quoted) {
  // With keys "cdpedido,nuitpedido" and values "10,2" unquoted, the result is cdpedido=10 and
  // nuitpedido=2. Pairing is by position, and a comma inside a value counts as a separator, so no
  // value may contain one.
  std::vector<std::string> k = core::split(keys, ',');
  std::vector<std::string> v = core::split(values, ',');
  // Lists of different length are a mistake in the call and throw, whereas a value that is not an
  // integer is treated as bad data and gives nullopt.
  if (k.size() != v.size()) throw std::invalid_argument("A quantidade de campos e de valores não confere.");
  std::string out;
  for (std::size_t i = 0; i < k.size(); ++i) {
    if (i > 0) out += " and ";
    std::string value;
    if (quoted) {
      value = core::quoteSql(v[i]);
    } else {
      auto n = integerCode(v[i]);
      // One bad value drops the whole condition; leaving out just that pair would widen the search
      // to rows the caller did not ask for.
      if (!n) return std::nullopt;
      value = core::formatInt(*n);
    }
    out += column(k[i]) + "=" + value;
  }
  return out;
}

// Builds the query for the lookups with several key columns; nullopt tells the caller to return
// its empty result without querying. It asks companyBound directly, so titles and empresa get no
// exemption here.
std::optional<std::string> multiKey(const std::string& t, const std::string& keys, const std::string& values,
                                    const std::string& c, bool quoted) {
  if (values.empty()) return std::nullopt;
  std::string sql = "select " + column(c) + " from " + table(t) + " where ";
  // The company condition goes first and brings its own " and ", so the pairs can be appended
  // directly whether it is present or not.
  if (companyBound(t)) sql += "cdempresa=" + company() + " and ";
  auto p = pairs(keys, values, quoted);
  if (!p) return std::nullopt;
  return sql + *p;
}

// A value written unquoted must be an integer; written quoted it may be anything.
std::optional<std::string> literal(const std::string& value, bool quoted) {
  // Quoted text is accepted even when empty, so a caller for whom empty means "no value" must test
  // for that before calling.
  if (quoted) return core::quoteSql(value);
  auto n = integerCode(value);
  if (!n) return std::nullopt;
  return core::formatInt(*n);
}

// Meant for count queries: true when at least one row was counted.
bool positive(const std::string& sql) { return TGetSQL::getInt(sql) > 0; }

}  // namespace

// Builds the text without running it, and is shared by the lookups that take an integer code. Rows
// of duplicata, autpagto and empresa are found by code alone, in any company.
std::string XRegistro::makesqlGeral(const std::string& t, const std::string& c, std::int64_t code) {
  return selectBy(c, t, key(t), core::formatInt(code)) + cond(Rule::ExceptTitlesCompany, t);
}

// ---------------------------------------------------------------- by code

std::string XRegistro::CodeToName(const std::string& t, std::int64_t code) {
  // Code 0 stands for "no reference" in these lookups: the empty value of the result type comes
  // back and no query runs.
  return code == 0 ? std::string() : TGetSQL::getStr(makesqlGeral(t, "nm" + t, code));
}
std::string XRegistro::StrdoCodigo(const std::string& t, const std::string& c, std::int64_t code) {
  return code == 0 ? std::string() : TGetSQL::getStr(makesqlGeral(t, c, code));
}
bool XRegistro::CodeToBool(const std::string& t, const std::string& c, std::int64_t code) {
  // The test for 0 comes first, so the short circuit also spares the query.
  return code != 0 && TGetSQL::getBoolean(makesqlGeral(t, c, code));
}
std::int64_t XRegistro::InteirodoCodigo(const std::string& t, const std::string& c, std::int64_t code) {
  return code == 0 ? 0 : TGetSQL::getInt(makesqlGeral(t, c, code));
}
core::Currency XRegistro::CodeToCurr(const std::string& t, const std::string& c, std::int64_t code) {
  return code == 0 ? core::Currency() : TGetSQL::getCurr(makesqlGeral(t, c, code));
}
core::Currency XRegistro::ValordoCodigo(const std::string& t, const std::string& c, std::int64_t code) {
  return CodeToCurr(t, c, code);
}
core::Date XRegistro::DatadoCodigo(const std::string& t, const std::string& c, std::int64_t code) {
  return code == 0 ? core::Date() : core::Date(TGetSQL::GetSQLData(makesqlGeral(t, c, code)));
}
core::DateTime XRegistro::TSdoCodigo(const std::string& t, const std::string& c, std::int64_t code) {
  return code == 0 ? core::DateTime() : TGetSQL::getTimeStamp(makesqlGeral(t, c, code));
}

core::Currency XRegistro::CodeToCurrEmpresa(const std::string& t, const std::string& c, std::int64_t code) {
  if (code == 0) return {};
  // The company condition is added without asking companyBound, so the table must have a cdempresa
  // column. Unlike CodeToCurr, this also restricts duplicata, autpagto and empresa.
  return TGetSQL::getCurr(selectBy(c, t, key(t), core::formatInt(code)) + " and cdempresa=" + company());
}
core::Date XRegistro::DatadoCodigoEmpresa(const std::string& t, const std::string& c, std::int64_t code) {
  if (code == 0) return {};
  // Unconditional company condition, as in CodeToCurrEmpresa, with the same demand on the table.
  return core::Date(TGetSQL::GetSQLData(selectBy(c, t, key(t), core::formatInt(code)) + " and cdempresa=" + company()));
}

// ---------------------------------------------------------------- other reads

double XRegistro::DoubledoCodigo(const std::string& t, const std::string& c, std::int64_t code) {
  if (code == 0) return 0;
  // Uses the Catalogue rule, so a title of another company reads as not found here, although
  // CodeToCurr would find it.
  return TGetSQL::getDouble(selectBy(c, t, key(t), core::formatInt(code)) + cond(Rule::Catalogue, t));
}

std::string XRegistro::CodeToName(const std::string& t, const std::string& code) {
  if (code.empty()) return {};
  // The code is compared as quoted text and need not be an integer, unlike in the overload that
  // also takes a column.
  return TGetSQL::getStr(selectBy("nm" + t, t, key(t), core::quoteSql(code)) + cond(Rule::ExceptCompany, t));
}

// The code comes before the column here, the reverse of StrdoCodigo. Both are strings, so the
// compiler will not notice them swapped.
std::string XRegistro::CodeToName(const std::string& t, const std::string& code, const std::string& c) {
  auto n = integerCode(code);
  if (!n) return {};
  return TGetSQL::getStr(selectBy(c, t, key(t), core::formatInt(*n)) + cond(Rule::ExceptTitles, t));
}

// Reads through the caller's connection instead of the session's, and lets the caller name the key
// column. The company in the condition still comes from company(), whatever connection is passed.
std::string XRegistro::CodeToName(db::Connection& con, const std::string& t, const std::string& c,
                                  const std::string& k, const std::string& code) {
  auto n = integerCode(code);
  if (!n) return {};
  return TGetSQL::SQLStr(con, selectBy(c, t, k, core::formatInt(*n)) + cond(Rule::Catalogue, t));
}

std::string XRegistro::CodeToName(const std::string& t, const std::string& values, const std::string& keys,
                                  const std::string& c) {
  // This overload receives the values before the keys, while multiKey wants the keys first, hence
  // the crossed arguments. Every value must be an integer.
  auto sql = multiKey(t, keys, values, c, false);
  return sql ? TGetSQL::getStr(*sql) : std::string();
}

// Takes the keys before the values, the opposite of the CodeToName overload above. The quoted flag
// holds for all the values together: text and integer keys cannot be mixed in the unquoted form.
std::string XRegistro::CampodoCampo(const std::string& t, const std::string& keys, const std::string& values,
                                    const std::string& c, bool quoted) {
  auto sql = multiKey(t, keys, values, c, quoted);
  return sql ? TGetSQL::getStr(*sql) : std::string();
}

// Here the code precedes the column, while the overload with an integer code takes the column
// first. The two also differ in scope: this one applies the company condition to titles and
// empresa when they are company-bound.
std::int64_t XRegistro::InteirodoCodigo(const std::string& t, const std::string& code, const std::string& c) {
  auto n = integerCode(code);
  if (!n) return 0;
  return TGetSQL::getInt(selectBy(c, t, key(t), core::formatInt(*n)) + cond(Rule::Catalogue, t));
}

std::string XRegistro::MemodoCodigo(const std::string& t, const std::string& code, const std::string& c) {
  auto n = integerCode(code);
  if (!n) return {};
  std::string sql = selectBy(c, t, key(t), core::formatInt(*n));
  // Has the same reach as the Catalogue rule, but with the column qualified by the table name.
  if (companyBound(t)) sql += " and " + t + ".cdempresa=" + company();
  return TGetSQL::getStr(sql);
}

core::Time XRegistro::HoradoCodigo(const std::string& t, const std::string& code, bool quoted,
                                   const std::string& prefix, const std::string& c) {
  // Tested before literal, which would accept an empty text in quoted form and search for it.
  if (code.empty()) return {};
  auto v = literal(code, quoted);
  if (!v) return {};
  // The key column is the prefix followed by the table name, so "nu" with "pedido" searches
  // nupedido.
  return core::Time(TGetSQL::gettime(selectBy(c, t, prefix + t, *v) + cond(Rule::Catalogue, t)));
}

std::string XRegistro::CodeNuToName(const std::string& t, const std::string& nu) {
  if (nu.empty()) return {};
  return TGetSQL::getStr(selectBy("nm" + t, t, "nu" + t, core::quoteSql(nu)) + cond(Rule::ExceptCompany, t));
}

// Reads the name by number, just as CodeNuToName does. They differ only for empresa, which is
// subject to the company condition here if companyBound accepts it.
std::string XRegistro::NameToCodeNu(const std::string& t, const std::string& nu) {
  if (nu.empty()) return {};
  return TGetSQL::getStr(selectBy("nm" + t, t, "nu" + t, core::quoteSql(nu)) + cond(Rule::Catalogue, t));
}

std::string XRegistro::CodeNuToStr(const std::string& t, const std::string& nu, const std::string& c) {
  if (nu.empty()) return {};
  return TGetSQL::getStr(selectBy(c, t, "nu" + t, core::quoteSql(nu)) + cond(Rule::ExceptCompany, t));
}

bool XRegistro::CodeNuToBool(const std::string& t, const std::string& code, const std::string& c, bool bynumber) {
  if (code.empty()) return false;
  // Only the column depends on bynumber; the code is written quoted in both cases.
  std::string k = (bynumber ? "nu" : "cd") + t;
  return TGetSQL::getBoolean(selectBy(c, t, k, core::quoteSql(code)) + cond(Rule::Catalogue, t));
}

std::string XRegistro::NomedoCampo(const std::string& t, const std::string& value, const std::string& k,
                                   const std::string& kind) {
  // The kind must be exactly "string" in lower case; any other text means integer. An empty value
  // of kind "string" is not cut short but searched for.
  auto v = literal(value, kind == "string");
  if (!v) return {};
  return TGetSQL::getStr(selectBy("nm" + t, t, k, *v) + cond(Rule::Catalogue, t));
}

std::string XRegistro::StrdoStr(const std::string& t, const std::string& value, const std::string& c,
                                const std::string& k) {
  if (value.empty()) return {};
  return TGetSQL::getStr(selectBy(c, t, k, core::quoteSql(value)) + cond(Rule::Catalogue, t));
}

std::int64_t XRegistro::InteirodoString(const std::string& t, const std::string& value, const std::string& c,
                                        const std::string& k) {
  if (value.empty()) return 0;
  return TGetSQL::SQLInt(selectBy(c, t, k, core::quoteSql(value)) + cond(Rule::Catalogue, t));
}

// The key column comes before the wanted column, the reverse of InteirodoString.
std::int64_t XRegistro::InteirodoInteiro(const std::string& t, const std::string& k, const std::string& c,
                                         std::int64_t value) {
  if (value == 0) return 0;
  return TGetSQL::getInt(selectBy(c, t, k, core::formatInt(value)) + cond(Rule::Catalogue, t));
}

// ---------------------------------------------------------------- codes by value

std::int64_t XRegistro::NameToCode(const std::string& t, const std::string& name) {
  // The search uses the upper-cased name, so it relies on names being stored in upper case or
  // compared without regard to case.
  std::string v = core::upperAscii(name);
  // Two closing apostrophes become one double quote, so "tubo 2''" is searched as TUBO 2". The
  // minimum of three characters leaves a text made only of the two apostrophes as it is.
  if (core::utf8Length(v) >= 3 && v.size() >= 2 && v.compare(v.size() - 2, 2, "''") == 0)
    v = v.substr(0, v.size() - 2) + "\"";
  return TGetSQL::getInt(selectBy(key(t), t, "nm" + t, core::quoteSql(v)) + cond(Rule::ExceptTitles, t));
}

namespace {
// " and cd{t}<>{other}", empty for no other; nullopt when `other` is not an integer.
std::optional<std::string> otherRow(const std::string& t, const std::string& other) {
  // An empty string means "exclude nothing" and must stay distinct from nullopt, which makes the
  // callers give up.
  if (other.empty()) return std::string();
  auto n = integerCode(other);
  if (!n) return std::nullopt;
  // With table "cliente" and other "7" this gives " and cdcliente<>7", which lets a form look for
  // a duplicate value without finding the row being edited.
  return " and cd" + t + "<>" + core::formatInt(*n);
}
}  // namespace

std::int64_t XRegistro::StrToCode(const std::string& t, const std::string& value, const std::string& c,
                                  const std::string& other) {
  if (value.empty()) return 0;
  auto o = otherRow(t, other);
  // An unusable code to exclude gives 0, which the caller cannot tell from "no such row".
  if (!o) return 0;
  return TGetSQL::getInt(selectBy(key(t), t, c, core::quoteSql(value)) + *o + cond(Rule::ExceptTitles, t));
}

std::int64_t XRegistro::CodigodoInteiro(const std::string& t, const std::string& c, std::int64_t value,
                                        const std::string& other) {
  if (value == 0) return 0;
  auto o = otherRow(t, other);
  if (!o) return 0;
  // Titles are held to the company here, while CodigodoCampoInteiro, which runs the same search
  // and returns text, finds them in any company.
  return TGetSQL::getInt(selectBy(key(t), t, c, core::formatInt(value)) + *o + cond(Rule::Catalogue, t));
}

std::string XRegistro::CodigodoCampoInteiro(const std::string& t, const std::string& c, std::int64_t value,
                                            const std::string& other) {
  if (value == 0) return {};
  auto o = otherRow(t, other);
  if (!o) return {};
  return TGetSQL::getStr(selectBy(key(t), t, c, core::formatInt(value)) + *o + cond(Rule::ExceptTitles, t));
}

std::string XRegistro::CodigodaData(const std::string& t, const std::string& c, core::Date date) {
  return TGetSQL::getStr(selectBy(key(t), t, c, "'" + core::sqlDate(date) + "'") + cond(Rule::ExceptTitles, t));
}

// The column and value come before the table in this signature. The company condition is
// unconditional, so the table needs a cdempresa column, and an empty value is searched for instead
// of returning early.
std::string XRegistro::CodigRegistroExiste(const std::string& c, const std::string& value, const std::string& t,
                                           const std::string& other) {
  auto o = otherRow(t, other);
  if (!o) return {};
  std::string sql = "select " + key(t) + " from " + t + " where cdempresa=" + company() + " and " + column(c) + "=" +
                    core::quoteSql(value) + *o;
  return TGetSQL::getStr(sql);
}

std::int64_t XRegistro::CodigodoWhere(const std::string& t, const std::string& where) {
  if (where.empty()) return 0;
  // The parentheses keep an "or" in the caller's text from escaping the company condition: without
  // them, "a=1 or b=2 and cdempresa=3" would accept a row with a=1 from any company. The text
  // itself is inserted unchanged.
  std::string sql = "select " + key(t) + " from " + t + " where " + callerWhere(where) + cond(Rule::Catalogue, t);
  return TGetSQL::getInt(sql);
}

std::int64_t XRegistro::Codigo_status_novo(const std::string& t) { return CodigoStatusNovo(t, "bonovo"); }

std::int64_t XRegistro::CodigoStatusNovo(const std::string& t, const std::string& flag) {
  // The status table is named after the main one: "pedido" leads to stpedido and its key
  // cdstpedido. The company rule is then asked about the status table, not about the main one.
  const std::string st = "st" + table(t);
  // Several rows may carry the flag; the ordering puts the lowest code first, so the choice does
  // not depend on the order in which the database returns rows.
  std::string sql = "select cd" + st + " from " + table(st) + " where " + column(flag) + "='S'" +
                    cond(Rule::Catalogue, st) + " order by cd" + st;
  return TGetSQL::getInt(sql);
}

std::int64_t XRegistro::PrimeiroRegistro(const std::string& t) { return TGetSQL::SQLMinInt(t, key(t)); }
std::int64_t XRegistro::UltimoRegistro(const std::string& t) { return TGetSQL::SQLMaxInt(t, key(t)); }

// ---------------------------------------------------------------- existence and counts

bool XRegistro::CodigoExiste(const std::string& t, std::int64_t code, std::int64_t empresa) {
  std::string sql = "select count(*) from " + table(t) + " where " + key(t) + "=" + core::formatInt(code);
  // A positive empresa replaces the rule altogether and restricts titles too. Zero or a negative
  // number falls back to the current company, and then titles are counted in any company.
  sql += empresa > 0 ? " and cdempresa=" + core::formatInt(empresa) : cond(Rule::ExceptTitles, t);
  return positive(sql);
}

bool XRegistro::CodigoExiste(const std::string& t, const std::string& code) {
  // Only digits pass, so signs and spaces are refused. The default branch below relies on this,
  // because it writes the code into the SQL unquoted.
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return false;
  if (!integerCode(code)) return false;  // digits beyond 64 bits name no row
  std::string tbl = t, k = "cd" + t, value = code;
  // The argument may name a number column instead of a table; such names are mapped to the real
  // table and column here.
  if (t == "nuordserv") {
    tbl = "ordserv";
    k = "nuordserv";
  } else if (t == "nupedido") {
    tbl = "pedido";
    k = "nupedido";
    value = core::quoteSql(code);
  } else if (t == "sticms" || t == "stcofins" || t == "stipi" || t == "stpis") {
    // These four tables are searched by their nu column as quoted text, so leading zeros count:
    // "01" and "1" are different codes.
    k = "nu" + t;
    value = core::quoteSql(code);
  }
  return positive("select count(*) from " + table(tbl) + " where " + column(k) + "=" + value + cond(Rule::Catalogue, t));
}

bool XRegistro::CodigoExiste(const std::string& t, const std::string& c, const std::string& value,
                             const std::string& kind) {
  if (c.empty() || value.empty()) return false;
  // The kind is accepted in any letter case here, unlike in NomedoCampo and ExisteDetailMestre.
  auto v = literal(value, core::lowerAscii(kind) == "string");
  if (!v) return false;
  return positive("select count(*) from " + table(t) + " where " + column(c) + "=" + *v + cond(Rule::Catalogue, t));
}

bool XRegistro::CodigoInteiroExiste(const std::string& t, std::int64_t value) {
  if (value == 0) return false;
  // The lower-case copy serves only the comparisons; the default table and key names keep the
  // caller's spelling.
  const std::string lt = core::lowerAscii(t);
  std::string tbl = t, k = "cd" + t, v = core::formatInt(value);
  if (lt == "nuordserv") {
    tbl = "ordserv";
    k = "nuordserv";
  } else if (lt == "nucorridaquimica") {
    tbl = "corridaquimica";
    k = "nucorridaquimica";
  } else if (lt == "nupedido") {
    tbl = "pedido";
    k = "nupedido";
    // The order number is compared as text, so the integer is quoted after formatting, as in the
    // string overload of CodigoExiste.
    v = core::quoteSql(v);
  }
  // These names get the company condition without asking companyBound; three of them are number
  // columns, not tables. Titles are therefore restricted here, unlike under the ExceptTitles
  // rules.
  bool always = lt == "nupedido" || lt == "duplicata" || lt == "autpagto" || lt == "nuordserv" ||
                lt == "nucorridaquimica";
  std::string sql = "select count(*) from " + table(tbl) + " where " + column(k) + "=" + v;
  if (always || (companyBound(t) && t != "empresa")) sql += " and cdempresa=" + company();
  return positive(sql);
}

bool XRegistro::InteiroExiste(const std::string& t, const std::string& c, std::int64_t value) {
  // Needs a table with a cdempresa column, since the condition is unconditional. Zero is counted
  // like any other value.
  return positive("select count(*) from " + table(t) + " where cdempresa=" + company() + " and " + column(c) + "=" +
                  core::formatInt(value));
}

namespace {
// Exemptions that RegistroExiste alone applies, ahead of the company rule. CountRecord does not
// consult this list, so the two can differ on these tables.
bool neverFiltered(const std::string& t) {
  static const char* const names[] = {"usuario",    "reg60a",     "reg60m",      "empresacertificado",
                                      "empresawebservice", "empresanfe", "empresacte", "empresamdfe"};
  for (const char* n : names)
    if (t == n) return true;
  return false;
}

std::string countText(const std::string& t, const std::string& where, bool company) {
  std::string sql = "select count(*) from " + table(t);
  if (!where.empty()) sql += " where " + callerWhere(where);
  // The condition opens the WHERE clause when the caller gave none and extends it otherwise. The
  // bool parameter hides the function of the same name, hence the qualified call.
  if (company) sql += (where.empty() ? " where " : " and ") + std::string("cdempresa=") + sqltexto::company();
  return sql;
}
}  // namespace

bool XRegistro::RegistroExiste(const std::string& t, const std::string& where) {
  return positive(countText(t, where, !neverFiltered(t) && applies(Rule::Catalogue, t)));
}

std::int64_t XRegistro::CountRecord(const std::string& t, const std::string& where) {
  // Companies themselves are counted without the company condition, whereas RegistroExiste applies
  // it to empresa when the table is company-bound.
  return TGetSQL::getInt(countText(t, where, applies(Rule::ExceptCompany, t)));
}

std::int64_t XRegistro::get_qtd_registros(const std::string& t) {
  std::string sql = "select count(*) from " + table(t);
  if (companyBound(t)) sql += " where " + t + ".cdempresa=" + company();
  return TGetSQL::getInt(sql);
}

std::int64_t XRegistro::get_qtd_registros_nome(const std::string& t, const std::string& t2, const std::string& name) {
  table(t);
  table(t2);
  // Refers to the joined table only; the counted table is tested separately further down, because
  // either may be company-bound without the other.
  const bool bound = companyBound(t2);
  // For "pedido" and "cliente" the join is cliente.cdcliente=pedido.cdcliente, so the first table
  // must carry the key column of the second. Rows without a match are not counted.
  std::string sql = "select count(*) from " + t + " inner join " + t2 + " on " + t2 + ".cd" + t2 + "=" + t + ".cd" + t2;
  if (bound) sql += " and " + t2 + ".cdempresa=" + company();
  sql += " where " + t2 + ".nm" + t2 + "=" + core::quoteSql(name);
  if (bound) sql += " and " + t2 + ".cdempresa=" + company();
  // The counted rows are the company's too, not only the rows they are joined to.
  if (companyBound(t)) sql += " and " + t + ".cdempresa=" + company();
  return TGetSQL::getInt(sql);
}

std::int64_t XRegistro::ExisteDetailMestre(const std::string& t, const std::string& mcol, const std::string& mvalue,
                                           const std::string& mkind, const std::string& dcol,
                                           const std::string& dvalue, const std::string& dkind) {
  auto mv = literal(mvalue, mkind == "string");
  auto dv = literal(dvalue, dkind == "string");
  // Either value failing its integer check gives 0 without a query. Each side has its own kind, so
  // a text key can be combined with an integer one.
  if (!mv || !dv) return 0;
  return TGetSQL::getInt("select count(*) from " + table(t) + " where " + column(mcol) + "=" + *mv + " and " +
                         column(dcol) + "=" + *dv + cond(Rule::Catalogue, t));
}

bool XRegistro::ExisteItem(std::int64_t code, std::int64_t itemno, const std::string& t) {
  // For "pedido", code 10 and item 2, this counts rows of itpedido where cdpedido=10 and
  // nuitpedido=2. The company rule is asked about the master table, so the item table must have
  // cdempresa whenever the master is company-bound.
  std::string sql = "select count(*) from it" + table(t) + " where cd" + t + "=" + core::formatInt(code) + " and nuit" +
                    t + "=" + core::formatInt(itemno) + cond(Rule::Catalogue, t);
  return positive(sql);
}

// ---------------------------------------------------------------- lists

void XRegistro::preencher_lista_registro(const std::string& t, std::vector<std::string>& list) {
  // Emptied before the query, so a failure leaves the caller with an empty list and not with the
  // old names.
  list.clear();
  std::string sql = "select nm" + table(t) + " from " + t;
  if (companyBound(t)) sql += " where " + t + ".cdempresa=" + company();
  list = firstColumn(sql);
}

std::string XRegistro::NomeRegistroTabela(const std::string& t) {
  std::string sql = "select nm" + table(t) + " from " + t;
  if (companyBound(t)) sql += " where " + t + ".cdempresa=" + company();
  sql += " order by nm" + t;
  std::string out;
  // Every name, the last one included, is followed by a line break; a table without rows gives an
  // empty string.
  for (const std::string& n : firstColumn(sql)) out += n + "\r\n";
  return out;
}

std::vector<std::string> XRegistro::ListaNome(const std::string& t, const std::string& prefix) {
  std::string sql = "select nm" + table(t) + " from " + t;
  std::vector<std::string> conds;
  // The percent sign is added before quoting so that it ends up inside the literal. A percent sign
  // or underscore typed in the prefix acts as a wildcard too.
  if (!prefix.empty()) conds.push_back("nm" + t + " like " + core::quoteSql(prefix + "%"));
  if (companyBound(t)) conds.push_back("cdempresa=" + company());
  if (!conds.empty()) sql += " where " + core::join(conds, " and ");
  // Without a prefix, grouping merges equal names but promises no order; with one, the names come
  // sorted and duplicates remain.
  sql += (prefix.empty() ? " group by nm" : " order by nm") + t;
  return firstColumn(sql);
}

std::string XRegistro::get_where_cdempresa(const std::string& t, bool bowhere) {
  // A single space, not an empty string, so the result can be put between two parts of a statement
  // in either case.
  if (!companyBound(table(t))) return " ";
  // The column is qualified with the table name, so the caller's statement must use the table
  // without an alias. Pass bowhere as true only when the statement has no WHERE yet.
  return std::string(" ") + (bowhere ? "where" : "and") + " " + t + ".cdempresa=" + company();
}

}  // namespace orvane::persistence
