/*
 * Answers questions about tables, columns, keys and generators from Firebird's system tables, and
 * reads or restarts a generator. The methods are static and keep no state; apart from the column
 * check that is handed a connection, the queries run on the session's own, so a session must be in
 * place first. Table and column names travel as parameters, while a generator's name written into
 * a statement is checked first. A text answer is empty when the catalogue has no match.
 */
#include "persistence/rotina/interbase.h"

#include "core/text.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;

namespace {

// Takes the count in either integer width; a null or any other type counts as 0, which the callers
// read as not there.
std::int64_t count(db::Connection& con, const std::string& sql, const db::Params& params) {
  core::Value v = con.scalar(sql, params);
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  return 0;
}

// System-table names are CHAR columns padded with blanks.
std::string texto(const core::Value& v) {
  if (auto* x = std::get_if<std::string>(&v)) return core::trimRight(*x);
  return {};
}

}  // namespace

// RDB$RELATIONS lists views and system tables besides ordinary ones, so their names answer true
// too. Firebird stores unquoted names in capitals, hence the upper-casing: saida is looked up as
// SAIDA.
bool TInterbase::ExisteTabela(const std::string& tbl) {
  core::Value v = session().confire().scalar(
      "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME=:t", {{"t", core::upperLatin(tbl)}});
  return std::get<std::int64_t>(v) > 0;
}

bool TInterbase::ExisteCampoNaTabela(const std::string& tbl, const std::string& nmcampo) {
  return ExisteCampoNaTabela(session().confire(), tbl, nmcampo);
}

bool TInterbase::ExisteCampoNaTabela(db::Connection& con, const std::string& tbl, const std::string& nmcampo) {
  return count(con, "select count(*) from RDB$RELATION_FIELDS where RDB$FIELD_NAME=:c and RDB$RELATION_NAME=:t",
               {{"c", core::upperLatin(nmcampo)}, {"t", core::upperLatin(tbl)}}) > 0;
}

// RDB$FIELDS holds the type as a number, which RDB$TYPES turns into the engine's own name: a
// VARCHAR column gives VARYING, an INTEGER one LONG. The filter on RDB$FIELD_TYPE is needed
// because RDB$TYPES uses the same numbers for other kinds of values.
std::string TInterbase::FirebirdNomeTipoDadosCampo(const std::string& tbl, const std::string& nmcampo) {
  return texto(session().confire().scalar(
      "select rdb$types.rdb$type_name from rdb$relation_fields inner join rdb$fields on "
      "rdb$fields.rdb$field_name=rdb$relation_fields.rdb$field_source inner join rdb$types on "
      "rdb$types.rdb$type=rdb$fields.rdb$field_type where rdb$types.rdb$field_name='RDB$FIELD_TYPE' and "
      "rdb$relation_fields.rdb$relation_name=:t and rdb$relation_fields.rdb$field_name=:c",
      {{"t", core::upperLatin(tbl)}, {"c", core::upperLatin(nmcampo)}}));
}

// Gives the columns in key order joined by semicolons, so a key on CDEMPRESA and CDSAIDA gives
// CDEMPRESA;CDSAIDA. A table without a primary key gives an empty text.
std::string TInterbase::FirebirdCampoChavePrimaria(const std::string& tbl) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select rdb$index_segments.rdb$field_name from rdb$relation_constraints inner join "
                   "rdb$index_segments on rdb$index_segments.rdb$index_name=rdb$relation_constraints.rdb$index_name "
                   "where rdb$relation_constraints.rdb$relation_name=:t AND "
                   "rdb$relation_constraints.rdb$constraint_type='PRIMARY KEY' "
                   "order by rdb$index_segments.rdb$field_position");
  st.set("t", core::upperAscii(tbl));
  st.execute();
  std::vector<std::string> campos;
  while (st.fetch()) campos.push_back(core::trimRight(st.asString(0)));
  tr.commit();
  return core::join(campos, ";");
}

std::string TInterbase::NomeCampoIndice(const std::string& erro) {
  // The first name in double quotes of the message: the index of an older
  // server's message ("... in unique index "RDB$PRIMARY1"") or the constraint
  // of Firebird 3's ("violation of ... constraint "INTEG_5" on table "T"").
  std::size_t a = erro.find('"');
  if (a == std::string::npos) return {};
  std::size_t b = erro.find('"', a + 1);
  std::string nome = b == std::string::npos ? erro.substr(a + 1, erro.size() - a - 2) : erro.substr(a + 1, b - a - 1);
  if (nome.empty()) return {};
  // A constraint and its index may have different names, so the inner select leads from the
  // constraint to its index. Of an index on several columns only the first is returned.
  return texto(session().confire().scalar(
      "select first 1 s.RDB$FIELD_NAME from RDB$INDEX_SEGMENTS s where s.RDB$INDEX_NAME=:n or "
      "s.RDB$INDEX_NAME=(select c.RDB$INDEX_NAME from RDB$RELATION_CONSTRAINTS c where c.RDB$CONSTRAINT_NAME=:n) "
      "order by s.RDB$FIELD_POSITION",
      {{"n", nome}}));
}

std::int64_t TInterbase::ObterValorGenerator(const std::string& nmgenerator) {
  // A step of 0 reads the generator without advancing it. The name is an identifier and cannot be
  // a parameter, so it is checked before it joins the text.
  core::Value v = session().confire().scalar("SELECT GEN_ID(" + core::checkSqlIdentifier(nmgenerator) +
                                             ",0) FROM RDB$DATABASE");
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  return 0;
}

void TInterbase::AlteraValorGenerator(const std::string& nmgenerator, const std::string& nugenerator) {
  // DDL takes no parameters: the value must be a whole number and is written back in digits.
  std::int64_t n = core::parseInt64(core::trimBlanks(nugenerator));
  TCmdSQLList::Exec("ALTER SEQUENCE " + core::checkSqlIdentifier(nmgenerator) + " RESTART WITH " + core::formatInt(n));
}

bool TInterbase::ExisteGenerator(const std::string& nmgenerator) {
  return count(session().confire(), "select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME=:g",
               {{"g", core::upperAscii(nmgenerator)}}) > 0;
}

}  // namespace orvane::persistence
