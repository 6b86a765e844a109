/*
 * Declares static functions that turn table names, column names and codes into SQL text, and
 * others that run a text and hand back a typed value. A caller runs a built text itself or passes
 * it to a reader. The class holds no state: company and connection come from the session at each
 * call, unless an overload takes them as arguments. Several reader names are plain aliases of one
 * another.
 */
#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/value.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"

namespace orvane::persistence {

// The standard SELECT texts of the system and the scalar readers. Builders
// return text and run nothing; readers open their statement on the session's
// company connection and read column 1 of row 1 (NULL or no row read as 0, the
// empty text or the empty date).
class TGetSQL {
 public:
  // ---- builders
  static std::string selectWhere(const std::string& nmtabela, const std::string& sqlwhere,
                                 const std::string& sqlorderby, bool aboempresa);
  // An empty nmcodigo means the key column CD plus the table name; an empty sqlorderby leaves the
  // row order to the database.
  static std::string selectFrom(const std::string& nmtabela, std::int64_t codigo, const std::string& nmcodigo,
                                const std::string& sqlorderby);
  // acdempresa comes before codigo and both are 64-bit integers, so swapped arguments still
  // compile.
  static std::string selectFrom(const std::string& nmtabela, std::int64_t acdempresa, std::int64_t codigo,
                                const std::string& nmcodigo, const std::string& sqlorderby);
  // The code is text here and may be empty, which selects every row of the table.
  static std::string selectFrom(const std::string& nmtabela, const std::string& codigo, const std::string& nmcodigo);
  static std::string selectCodigoFromField(const std::string& nmtabela, std::int32_t codigo,
                                           const std::string& nmcodigo);
  static std::string selectFieldFromField(const std::string& nmtabela, const std::string& nmfield,
                                          std::int32_t codigo, const std::string& nmcodigo);
  // Nothing is deleted until the caller runs the returned text.
  static std::string deleteFrom(const std::string& nmtabela, const std::string& codigo);

  // ---- readers
  static core::Value scalar(const std::string& sql, const platform::db::Params& params = {});
  static std::int64_t getInt(const std::string& sql, const platform::db::Params& params = {});
  // Reads on the given connection instead of the session's. It takes no parameters, so values must
  // already be in the text.
  static std::int64_t getInt(platform::db::Connection& con, const std::string& sql);
  static std::int64_t SQLInt(const std::string& sql) { return getInt(sql); }
  static core::Currency getCurr(const std::string& sql, const platform::db::Params& params = {});
  static double getDouble(const std::string& sql, const platform::db::Params& params = {});
  static bool getBoolean(const std::string& sql, const platform::db::Params& params = {});
  // A value above zero is true, so a count or a code serves as an existence test; NULL, no row and
  // negative numbers are false.
  static bool IntToBoolean(const std::string& sql) { return getInt(sql) > 0; }
  static std::string getStr(const std::string& sql, const platform::db::Params& params = {});
  static std::string getStrings(const std::string& sql) { return getStr(sql); }
  static std::string SQLStr(const std::string& sql) { return getStr(sql); }
  static std::string SQLStr(platform::db::Connection& con, const std::string& sql);
  // The time part is kept; this differs from getTimeStamp only in taking no parameters.
  static core::DateTime GetData(const std::string& sql) { return getTimeStamp(sql); }
  static core::DateTime gettime(const std::string& sql) { return getTimeStamp(sql); }
  static core::DateTime getTimeStamp(const std::string& sql, const platform::db::Params& params = {});
  static core::DateTime GetSQLData(const std::string& sql) { return getTimeStamp(sql); }
  static std::int64_t QtdRegistros(const std::string& atbl, std::int64_t acdempresa);
  // With acodigo at 0 or below the key condition is dropped, and the aggregate covers all rows of
  // the session company, or the whole table when it is not company-bound.
  static std::int64_t SQLMaxInt(const std::string& atabela, const std::string& anmfield, std::int64_t acodigo = 0,
                                const std::string& anmcodigo = {});
  static std::int64_t SQLMinInt(const std::string& atabela, const std::string& anmfield, std::int64_t acodigo = 0,
                                const std::string& anmcodigo = {});
  static core::DateTime SQLMaxDate(const std::string& atabela, const std::string& anmfield,
                                   std::int64_t acodigo = 0, const std::string& anmcodigo = {});
  static core::DateTime SQLMinDate(const std::string& atabela, const std::string& anmfield,
                                   std::int64_t acodigo = 0, const std::string& anmcodigo = {});
  static core::Currency SQLMaxCurrency(const std::string& atabela, const std::string& anmfield,
                                       std::int64_t acodigo = 0, const std::string& anmcodigo = {});
  // tp "codigo" reads codigo as a number and compares it with cd plus the table name; another tp
  // takes it as a name and compares it with nm plus the table name.
  static std::string SQLBlobText(const std::string& tbl, const std::string& campo, const std::string& codigo,
                                 const std::string& tp);
  static std::string BlobToText(const std::string& tbl, const std::string& campo, const std::string& codigo,
                                const std::string& tp);
  // Each entry has the form user - address - process.
  static std::string ListaUsuarioAtivos();

  // The aggregate text of SQLMaxInt and its kin ("max" or "min").
  static std::string aggregateText(const std::string& f, const std::string& atabela, const std::string& anmfield,
                                   std::int64_t acodigo, const std::string& anmcodigo);
};

// The stored report template of a report.
std::string ScriptRelatorio(std::int32_t codigo);

}  // namespace orvane::persistence
