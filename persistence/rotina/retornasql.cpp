/*
 * Builds SELECT, DELETE and aggregate statements as text and reads values from the database. Names
 * passed as a table or column go through an identifier check before they are joined in, and codes
 * go in as formatted or parsed integers. Tables the session's catalogue marks as company-bound get
 * a condition on the session company, unless the builder takes the company from its caller or its
 * arguments leave the condition out. The typed readers fetch one value, through scalar or a
 * connection given by the caller, and convert it with asInt, asText or their own type checks; the
 * list of connected users alone walks several rows.
 */
#include "persistence/rotina/retornasql.h"

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;

namespace {

bool companyBound(const std::string& table) { return session().tabelas().boempresa(table); }
std::string E() { return core::formatInt(session().cdempresa()); }
// An empty nmcodigo falls back to CD plus the table name, so "cliente" gives "CDcliente".
std::string key(const std::string& nmtabela, const std::string& nmcodigo) {
  return nmcodigo.empty() ? "CD" + nmtabela : nmcodigo;
}
const std::string& ident(const std::string& s) { return core::checkSqlIdentifier(s); }

// Column names may be qualified ("tabela.campo").
const std::string& columnRef(const std::string& s) {
  // Each part between dots is checked on its own, and the whole name is returned unchanged; the
  // number of parts is not limited here.
  for (const std::string& part : core::split(s, '.')) core::checkSqlIdentifier(part);
  return s;
}

}  // namespace

// sqlwhere takes three forms. Text starting with lower-case "inner " or "left " is a join and goes
// in as given, with no where and no company condition. With aboempresa, other text gets a where
// and, for a company table, the company in front: cliente, company 3 and "cdcliente=7" give WHERE
// CLIENTE.CDEMPRESA=3 AND CDCLIENTE=7. Without aboempresa the text is appended as it stands, so it
// must bring its own where.
std::string TGetSQL::selectWhere(const std::string& nmtabela, const std::string& sqlwhere,
                                 const std::string& sqlorderby, bool aboempresa) {
  ident(nmtabela);
  std::string cond = " ";
  bool company = companyBound(nmtabela);
  if (!sqlwhere.empty()) {
    bool join = core::startsWith(sqlwhere, "inner ") || core::startsWith(sqlwhere, "left ");
    if (!join && aboempresa) {
      cond += "where ";
      // A condition that already opens with cdempresa, in upper or lower case, keeps its own
      // company instead of gaining a second one. Just the first nine characters are compared.
      if (core::lowerAscii(sqlwhere.substr(0, 9)) != "cdempresa" && company) {
        cond += " " + nmtabela + ".CDEMPRESA=" + E();
        // A single blank asks for the company's rows with no further condition, so no "and" may
        // follow.
        if (sqlwhere != " ") cond += " and ";
      }
    }
    cond += sqlwhere;
  } else if (company && aboempresa) {
    // Without a condition a company table still gives only the session company's rows.
    cond += "where " + nmtabela + ".CDEMPRESA=" + E();
  }
  std::string order = sqlorderby.empty() ? "" : " order by " + sqlorderby;
  // Upper-casing runs over the finished text, so literals inside sqlwhere change along with the
  // keywords.
  return core::upperAscii("SELECT " + nmtabela + ".* FROM " + nmtabela + cond + order);
}

std::string TGetSQL::selectFrom(const std::string& nmtabela, std::int64_t codigo, const std::string& nmcodigo,
                                const std::string& sqlorderby) {
  ident(nmtabela);
  std::string s = "SELECT * FROM " + nmtabela + " " + "WHERE " + columnRef(key(nmtabela, nmcodigo)) + "=" +
                  core::formatInt(codigo);
  // The lower-case name "baixa" is exempt: its rows are found by key alone, whatever the company.
  if (companyBound(nmtabela) && nmtabela != "baixa") s += " AND CDEMPRESA=" + E();
  if (!sqlorderby.empty()) s += " order by " + sqlorderby;
  return core::upperAscii(s);
}

// Applies the company the caller passes without asking the catalogue, so the table must have a
// CDEMPRESA column.
std::string TGetSQL::selectFrom(const std::string& nmtabela, std::int64_t acdempresa, std::int64_t codigo,
                                const std::string& nmcodigo, const std::string& sqlorderby) {
  ident(nmtabela);
  std::string s = "SELECT * FROM " + nmtabela + " " + "WHERE " + columnRef(key(nmtabela, nmcodigo)) + "=" +
                  core::formatInt(codigo) + " " + "AND CDEMPRESA=" + core::formatInt(acdempresa);
  if (!sqlorderby.empty()) s += " order by " + sqlorderby;
  return core::upperAscii(s);
}

std::string TGetSQL::selectFrom(const std::string& nmtabela, const std::string& codigo, const std::string& nmcodigo) {
  ident(nmtabela);
  std::string s = "SELECT * FROM " + nmtabela;
  // An empty code asks for the whole table: the text leaves here with no key or company condition
  // and without upper-casing.
  if (codigo.empty()) return s;
  core::parseInt64(codigo);  // codes are whole numbers; anything else is refused
  s += " WHERE " + columnRef(key(nmtabela, nmcodigo)) + "=" + codigo;
  if (companyBound(nmtabela)) s += " AND CDEMPRESA=" + E();
  return core::upperAscii(s);
}

// The CD column is what is selected, while nmcodigo names the column compared. This finds a row's
// code through another integer column; with nmcodigo empty both are the same column.
std::string TGetSQL::selectCodigoFromField(const std::string& nmtabela, std::int32_t codigo,
                                           const std::string& nmcodigo) {
  ident(nmtabela);
  std::string s = "SELECT cd" + nmtabela + " " + "FROM " + nmtabela + " " + "WHERE " +
                  columnRef(key(nmtabela, nmcodigo)) + "=" + core::formatInt(codigo);
  if (companyBound(nmtabela)) s += " AND CDEMPRESA=" + E();
  return core::upperAscii(s);
}

std::string TGetSQL::selectFieldFromField(const std::string& nmtabela, const std::string& nmfield,
                                          std::int32_t codigo, const std::string& nmcodigo) {
  ident(nmtabela);
  // The compared column has no CD default here, so the caller must name it.
  std::string s = "SELECT " + columnRef(nmfield) + " " + "FROM " + nmtabela + " " + "WHERE " +
                  columnRef(nmcodigo) + "=" + core::formatInt(codigo);
  if (companyBound(nmtabela)) s += " AND CDEMPRESA=" + E();
  return core::upperAscii(s);
}

// Keys on cd plus the table name, with no way to name another column. The code is parsed before it
// is joined in, so text that is not a whole number does not reach the statement.
std::string TGetSQL::deleteFrom(const std::string& nmtabela, const std::string& codigo) {
  ident(nmtabela);
  core::parseInt64(codigo);
  std::string s = "delete from " + nmtabela + " " + "where cd" + nmtabela + "=" + codigo;
  if (companyBound(nmtabela)) s += " and cdempresa=" + E();
  return s;
}

// ---------------------------------------------------------------- readers

core::Value TGetSQL::scalar(const std::string& sql, const db::Params& params) {
  // The typed readers without a connection argument all come through here.
  return session().confire().scalar(sql, params);
}

namespace {
// Fractions are cut toward zero, so currency 12.75 gives 12 and -12.75 gives -12. Blank text
// counts as 0 and true as 1; a type with no whole-number reading, such as a date, reaches the
// throw.
std::int64_t asInt(const core::Value& v) {
  if (core::isNull(v)) return 0;
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  if (auto* x = std::get_if<core::Currency>(&v)) return x->raw() / core::Currency::kScale;
  if (auto* x = std::get_if<double>(&v)) return static_cast<std::int64_t>(*x);
  if (auto* x = std::get_if<std::string>(&v)) return core::trimBlanks(*x).empty() ? 0 : core::parseInt64(*x);
  if (auto* x = std::get_if<bool>(&v)) return *x ? 1 : 0;
  throw db::DbError(db::DbErrorKind::Other, 0, "O valor não pode ser lido como número inteiro.");
}

std::string asText(const core::Value& v) { return core::displayText(v); }
}  // namespace

std::int64_t TGetSQL::getInt(const std::string& sql, const db::Params& params) { return asInt(scalar(sql, params)); }
std::int64_t TGetSQL::getInt(db::Connection& con, const std::string& sql) { return asInt(con.scalar(sql)); }

core::Currency TGetSQL::getCurr(const std::string& sql, const db::Params& params) {
  core::Value v = scalar(sql, params);
  if (core::isNull(v)) return {};
  if (auto* x = std::get_if<core::Currency>(&v)) return *x;
  if (auto* x = std::get_if<double>(&v)) return core::Currency::fromDouble(*x);
  if (auto* x = std::get_if<std::string>(&v)) return core::Currency::parse(*x);
  // Integer columns count as whole units: 5 becomes the amount 5, not five of the smallest steps
  // of the currency type.
  return core::Currency::fromUnits(asInt(v));
}

double TGetSQL::getDouble(const std::string& sql, const db::Params& params) {
  core::Value v = scalar(sql, params);
  if (core::isNull(v)) return 0;
  if (auto* x = std::get_if<double>(&v)) return *x;
  if (auto* x = std::get_if<core::Currency>(&v)) return x->toDouble();
  if (auto* x = std::get_if<std::string>(&v)) return core::parseDouble(*x);
  return static_cast<double>(asInt(v));
}

bool TGetSQL::getBoolean(const std::string& sql, const db::Params& params) {
  // CHAR columns arrive padded with blanks, so the right side is trimmed first. Only an upper-case
  // S is true; NULL, no row and other texts are false.
  return core::trimRight(asText(scalar(sql, params))) == "S";
}

std::string TGetSQL::getStr(const std::string& sql, const db::Params& params) { return asText(scalar(sql, params)); }
std::string TGetSQL::SQLStr(db::Connection& con, const std::string& sql) { return asText(con.scalar(sql)); }

core::DateTime TGetSQL::getTimeStamp(const std::string& sql, const db::Params& params) {
  core::Value v = scalar(sql, params);
  if (core::isNull(v)) return {};
  if (auto* x = std::get_if<core::DateTime>(&v)) return *x;
  if (auto* x = std::get_if<core::Date>(&v)) return x->dateTime();
  if (auto* x = std::get_if<core::Time>(&v)) return x->dateTime();
  core::DateTime dt;
  // Text counts only when it parses as a date and time; anything else falls through to the throw
  // instead of becoming an empty date.
  if (auto* x = std::get_if<std::string>(&v); x && core::parseDateTimeText(*x, dt)) return dt;
  throw db::DbError(db::DbErrorKind::Other, 0, "O valor não pode ser lido como data.");
}

std::int64_t TGetSQL::QtdRegistros(const std::string& atbl, std::int64_t acdempresa) {
  // The company condition is added without asking the catalogue, so a table without cdempresa
  // makes the statement fail.
  return getInt("select count(*) from " + ident(atbl) + " " + "where cdempresa=" + core::formatInt(acdempresa));
}

// For cliente, cdcliente and company 3, code 0 gives "select max(cdcliente) from cliente where
// cdempresa=3", and code 7 gives "where cdcliente=7 and cdempresa=3". The function name f is
// joined in unchecked, so it must be a fixed word from the caller.
std::string TGetSQL::aggregateText(const std::string& f, const std::string& atabela, const std::string& anmfield,
                                   std::int64_t acodigo, const std::string& anmcodigo) {
  std::string s = "select " + f + "(" + columnRef(anmfield) + ") from " + ident(atabela) + " ";
  if (acodigo > 0)
    s += "where " + (anmcodigo.empty() ? "cd" + atabela : columnRef(anmcodigo)) + "=" + core::formatInt(acodigo);
  // The joining word depends on whether the key condition above already opened the where.
  if (companyBound(atabela)) s += std::string(acodigo > 0 ? " and " : "where ") + "cdempresa=" + E();
  return s;
}

// An aggregate over no rows yields NULL, which getInt turns into 0; the caller cannot tell that
// from a stored 0.
std::int64_t TGetSQL::SQLMaxInt(const std::string& t, const std::string& f, std::int64_t c, const std::string& n) {
  return getInt(aggregateText("max", t, f, c, n));
}
std::int64_t TGetSQL::SQLMinInt(const std::string& t, const std::string& f, std::int64_t c, const std::string& n) {
  return getInt(aggregateText("min", t, f, c, n));
}
core::DateTime TGetSQL::SQLMaxDate(const std::string& t, const std::string& f, std::int64_t c, const std::string& n) {
  return getTimeStamp(aggregateText("max", t, f, c, n));
}
core::DateTime TGetSQL::SQLMinDate(const std::string& t, const std::string& f, std::int64_t c, const std::string& n) {
  return getTimeStamp(aggregateText("min", t, f, c, n));
}
core::Currency TGetSQL::SQLMaxCurrency(const std::string& t, const std::string& f, std::int64_t c,
                                       const std::string& n) {
  return getCurr(aggregateText("max", t, f, c, n));
}

std::string TGetSQL::SQLBlobText(const std::string& tbl, const std::string& campo, const std::string& codigo,
                                 const std::string& tp) {
  ident(tbl);
  columnRef(campo);
  // With "codigo", table report and code 12 give "cdreport=12"; otherwise the text is quoted and
  // compared with nmreport.
  std::string byCode = tp == "codigo" ? "cd" + tbl + "=" + core::formatInt(core::parseInt64(codigo))
                                      : "nm" + tbl + "=" + core::quoteSql(codigo);
  std::string s;
  if (companyBound(tbl))
    s = "select " + campo + " " + "from " + tbl + " " + "where cdempresa=" + E() + " " + "and " + byCode;
  else
    s = "select " + campo + " from " + tbl + " " + "where " + byCode;
  return getStr(s);
}

// Reads the same value as SQLBlobText for the same arguments; just the assembly of the text
// differs, so a change to one lookup concerns the other.
std::string TGetSQL::BlobToText(const std::string& tbl, const std::string& campo, const std::string& codigo,
                                const std::string& tp) {
  ident(tbl);
  columnRef(campo);
  std::string s = "select " + campo + " from " + tbl + " where ";
  if (companyBound(tbl)) s += "cdempresa=" + E() + " and ";
  s += tp == "codigo" ? "cd" + tbl + "=" + core::formatInt(core::parseInt64(codigo))
                      : "nm" + tbl + "=" + core::quoteSql(codigo);
  return getStr(s);
}

std::string TGetSQL::ListaUsuarioAtivos() {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // Firebird's monitoring table holds one row per connection, so a user connected twice is listed
  // twice.
  db::Statement st(tr, "select mon$user,MON$REMOTE_ADDRESS,MON$REMOTE_PROCESS from mon$attachments");
  st.execute();
  std::string out;
  while (st.fetch()) {
    // CR stands between entries, so none trails the last one.
    if (!out.empty()) out += "\r";
    out += core::trimRight(st.asString(0)) + " - " + st.asString(1) + " - " + st.asString(2);
  }
  tr.commit();
  return out;
}

std::string ScriptRelatorio(std::int32_t codigo) {
  // A report that does not exist gives an empty text, not an error.
  return TGetSQL::SQLBlobText("report", "dsscript", core::formatInt(codigo), "codigo");
}

}  // namespace orvane::persistence
