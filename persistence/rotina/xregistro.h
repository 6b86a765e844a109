#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::persistence {

// Reads one value, one code, one count or one list out of any table of the
// company database without a record class, by the naming rules of the
// database: key cd{t}, name nm{t}, document number nu{t}, status table st{t}
// (key cdst{t}), item table it{t} (cd{t}, nuit{t}), company column cdempresa.
//
// Each read builds the literal SQL text of the system (texts quoted with
// doubled apostrophes, dates 'mm/dd/yyyy'), adds the company condition by the
// rule of the member, runs it on the session's company connection and returns
// the first column of the first row. A missing row is no error: texts come
// back empty, numbers 0, flags false.
//
// Table and column names must be plain SQL identifiers (a column may be
// qualified, "t.c"); anything else throws std::invalid_argument before any
// query. Codes passed as text and written unquoted must be an optional minus
// sign followed by digits; any other text finds nothing without a query.
//
// Also: the WHERE-text builders of filter screens and reports, the report
// command text, and small operations on datasets and fields.
class XRegistro {
 public:
  XRegistro() = delete;

  // select {c} from {t} where cd{t}={code}, with the company condition unless
  // the table is a title table ("duplicata", "autpagto") or "empresa".
  static std::string makesqlGeral(const std::string& t, const std::string& c, std::int64_t code);

  // ---- the value of the row with a code (code 0: the empty value, no query)
  static std::string CodeToName(const std::string& t, std::int64_t code);
  static std::string StrdoCodigo(const std::string& t, const std::string& c, std::int64_t code);
  static bool CodeToBool(const std::string& t, const std::string& c, std::int64_t code);
  static std::int64_t InteirodoCodigo(const std::string& t, const std::string& c, std::int64_t code);
  static core::Currency CodeToCurr(const std::string& t, const std::string& c, std::int64_t code);
  static core::Currency ValordoCodigo(const std::string& t, const std::string& c, std::int64_t code);
  static core::Date DatadoCodigo(const std::string& t, const std::string& c, std::int64_t code);
  static core::DateTime TSdoCodigo(const std::string& t, const std::string& c, std::int64_t code);
  // The variants that always add the session company after the key (for any table).
  static core::Currency CodeToCurrEmpresa(const std::string& t, const std::string& c, std::int64_t code);
  static core::Date DatadoCodigoEmpresa(const std::string& t, const std::string& c, std::int64_t code);

  // ---- other reads of one value
  static double DoubledoCodigo(const std::string& t, const std::string& c, std::int64_t code);
  // select nm{t} from {t} where cd{t}='{code}' (the code as a string literal).
  static std::string CodeToName(const std::string& t, const std::string& code);
  // select {c} from {t} where cd{t}={code}; company condition except for title tables.
  static std::string CodeToName(const std::string& t, const std::string& code, const std::string& c);
  // select {c} from {t} where {key}={code}, on `con` instead of the session's connection.
  static std::string CodeToName(platform::db::Connection& con, const std::string& t, const std::string& c,
                                const std::string& key, const std::string& code);
  // Multi-key read: `values` and `keys` are comma-separated lists paired in
  // order (no trimming); the values are written as integers. An empty value
  // list gives the empty text; lists of different lengths throw
  // std::invalid_argument.
  static std::string CodeToName(const std::string& t, const std::string& values, const std::string& keys,
                                const std::string& c);
  static std::int64_t InteirodoCodigo(const std::string& t, const std::string& code, const std::string& c);
  // The company condition is written with the table name ({t}.cdempresa=n).
  static std::string MemodoCodigo(const std::string& t, const std::string& code, const std::string& c);
  // select {c} from {t} where {prefix}{t}={code}; the code as a string literal when `quoted`.
  static core::Time HoradoCodigo(const std::string& t, const std::string& code, bool quoted, const std::string& prefix,
                                 const std::string& c);
  static std::string CodeNuToName(const std::string& t, const std::string& nu);
  static std::string NameToCodeNu(const std::string& t, const std::string& nu);
  static std::string CodeNuToStr(const std::string& t, const std::string& nu, const std::string& c);
  static bool CodeNuToBool(const std::string& t, const std::string& code, const std::string& c, bool bynumber);
  // The value as a string literal when `kind` is "string", otherwise as an integer.
  static std::string NomedoCampo(const std::string& t, const std::string& value, const std::string& key,
                                 const std::string& kind);
  static std::string StrdoStr(const std::string& t, const std::string& value, const std::string& c,
                              const std::string& key);
  static std::int64_t InteirodoString(const std::string& t, const std::string& value, const std::string& c,
                                      const std::string& key);
  static std::int64_t InteirodoInteiro(const std::string& t, const std::string& key, const std::string& c,
                                       std::int64_t value);
  // Multi-key read as CodeToName above; the values are string literals when `quoted`.
  static std::string CampodoCampo(const std::string& t, const std::string& keys, const std::string& values,
                                  const std::string& c, bool quoted);

  // ---- the code of the row that holds a value
  // The name is upper-cased (a to z) and a final pair of apostrophes (inches)
  // becomes one double quote when the name has three characters or more.
  static std::int64_t NameToCode(const std::string& t, const std::string& name);
  static std::int64_t StrToCode(const std::string& t, const std::string& value, const std::string& c,
                                const std::string& other = {});
  static std::int64_t CodigodoInteiro(const std::string& t, const std::string& c, std::int64_t value,
                                      const std::string& other = {});
  static std::string CodigodoCampoInteiro(const std::string& t, const std::string& c, std::int64_t value,
                                          const std::string& other = {});
  static std::string CodigodaData(const std::string& t, const std::string& c, core::Date date);
  // The duplicate check of the record forms: the code of another row of the
  // session company that holds the value (`other` is the open record's code).
  static std::string CodigRegistroExiste(const std::string& c, const std::string& value, const std::string& t,
                                         const std::string& other = {});
  static std::int64_t CodigodoWhere(const std::string& t, const std::string& where);
  static std::int64_t Codigo_status_novo(const std::string& t);
  static std::int64_t CodigoStatusNovo(const std::string& t, const std::string& flag);
  static std::int64_t PrimeiroRegistro(const std::string& t);
  static std::int64_t UltimoRegistro(const std::string& t);

  // ---- existence and counts
  static bool CodigoExiste(const std::string& t, std::int64_t code, std::int64_t company = 0);
  // The code must be all digits; "nuordserv", "nupedido", "sticms", "stcofins",
  // "stipi" and "stpis" name special tables and keys.
  static bool CodigoExiste(const std::string& t, const std::string& code);
  static bool CodigoExiste(const std::string& t, const std::string& c, const std::string& value,
                           const std::string& kind);
  static bool CodigoInteiroExiste(const std::string& t, std::int64_t value);
  static bool InteiroExiste(const std::string& t, const std::string& c, std::int64_t value);
  static bool RegistroExiste(const std::string& t, const std::string& where = {});
  static std::int64_t CountRecord(const std::string& t, const std::string& where = {});
  static std::int64_t get_qtd_registros(const std::string& t);
  static std::int64_t get_qtd_registros_nome(const std::string& t, const std::string& t2, const std::string& name);
  static std::int64_t ExisteDetailMestre(const std::string& t, const std::string& mcol, const std::string& mvalue,
                                         const std::string& mkind, const std::string& dcol, const std::string& dvalue,
                                         const std::string& dkind);
  static bool ExisteItem(std::int64_t code, std::int64_t itemno, const std::string& t);

  // ---- lists
  static void preencher_lista_registro(const std::string& t, std::vector<std::string>& list);
  // The names ordered by name, each followed by CR LF.
  static std::string NomeRegistroTabela(const std::string& t);
  // The names a tree view lists under its selected node: those beginning with
  // `prefix` ordered by name, or every distinct name when `prefix` is empty.
  static std::vector<std::string> ListaNome(const std::string& t, const std::string& prefix);

  // " " when the table is not company-bound, else " where {t}.cdempresa=n"
  // (`bowhere`) or " and {t}.cdempresa=n".
  static std::string get_where_cdempresa(const std::string& t, bool bowhere);

  // ---- WHERE texts of filter screens and reports
  // `sql` grows at its end. The connective is "where " while sql.size() equals
  // `tsql` (the length the statement had before any condition) and "and "
  // afterwards. Dates are written 'mm/dd/yyyy'.
  static std::string getsqlwhereand(std::size_t tsql, const std::string& sql);
  // {column} between '{start}' and '{end}' (the end is the start when both are equal).
  static void InsercaoDataSQl(std::string& sql, const std::string& column, core::Date start, core::Date end,
                              std::size_t tsql);
  // The date pickers: an empty start (unchecked) adds nothing; an empty end
  // (unchecked) makes a one-day range.
  static void InsercaoDataSQl(std::optional<core::Date> start, std::optional<core::Date> end, std::string& sql,
                              const std::string& column, std::size_t tsql);
  // A day range within the start date's month, whatever the year.
  static void InsercaoDataSQlMonth(std::string& sql, const std::string& column, core::Date start, core::Date end,
                                   std::size_t tsql);
  // "where " or " or ", then a range (end checked) or {column}='{start}'; false
  // when the start is unchecked (nothing added).
  static bool InsercaoDataSQlOr(std::optional<core::Date> start, std::optional<core::Date> end, std::string& sql,
                                const std::string& column, std::size_t tsql);
  // {column} between {lower} and {higher} when `second` is above 0, else {column}={first}.
  static void InsercaovalorSQl(std::string& sql, const std::string& column, core::Currency first,
                               core::Currency second, std::size_t tsql);

  // ---- report command text ("+===+" ends each command; an optional first
  // line "campo conexao=a,b" names the linking columns)
  static void getsqlcommandText(const std::string& text, std::vector<std::string>& list);
  static void obter_campo_conexao(const std::string& text, std::vector<std::string>& list);

  // ---- datasets and fields
  // NULL clears the target; otherwise the value is copied as it is typed.
  static void SetFieldTypeAssign(platform::db::Field source, platform::db::Field target);
  // The source's field `name` into the target's field at `position` (a 64-bit
  // integer goes as its text).
  static void SetFieldTypeAssign(platform::db::Dataset& source, platform::db::Dataset& target,
                                 const std::string& name, int position);
  static bool setvalorBo(const platform::db::Dataset& ds, const std::string& column);
  static std::string getvalorBo(bool value);
  // Every data field whose name begins with "bo" (any case) becomes "N" in the current row.
  static void set_bo_value(platform::db::Dataset& ds);
  static bool existe_campo(const platform::db::Dataset& ds, const std::string& name);
  // Position of the form's first control with that name (any case), -1 when none.
  static int IndiceComponenteFormulario(const platform::widgets::FormSurface& form, const std::string& name);
  // Replaces the memory table's fields with those of the query (name, type,
  // size of texts, scale of numerics) and opens it empty.
  static void CloneFdqueryToMemtable(platform::db::Dataset& memtable, const platform::db::Dataset& query);
  // Writes `text` into `column` of the row with the code (key column `key`,
  // default cd{t}; company condition when company-bound). The row must exist:
  // a code without a row throws platform::db::DbError.
  static void SalvarBlob(const std::string& t, const std::string& column, std::int64_t code,
                         const std::string& text, const std::string& key = {});
  // Fills the address of the current row from the postal-code lookup. `kind`
  // "" (main address), "cbrnc" (collection) or "obra" (work site). True when
  // the code was found. Defined in the app library, which owns the lookup.
  static bool ConsistirCep(platform::db::Dataset& ds, const std::string& kind);
  // The address line of the current row: street, number, complement and
  // (unless `simple`) district, city and state, joined by ", " and skipping
  // empty ones. Kind 0 main, 1 collection, 2 delivery; any other: empty text.
  static std::string MontarEndereco(const platform::db::Dataset& ds, bool simple, const std::string& suffix,
                                    int kind);
  // Shows the name of the row with `code` in a label (`caption`) whose name is
  // a five-letter prefix and the key's suffix ("lblnmcliente" gives cdcliente
  // of table cliente), and copies the code into the dataset's key column when
  // it is being edited or `insertOrEdit`. False for an empty or non-integer
  // code and for a code without a row.
  static bool LoadInformation(const std::string& code, platform::db::Dataset& ds, bool insertOrEdit,
                              const std::string& form, const std::string& table, const std::string& labelName,
                              std::string& caption);
};

// ---- free dataset routines
bool ExisteCampoDataSet(const platform::db::Dataset& ds, const std::string& name);
bool ExisteCampoDataSet2(const platform::db::Dataset& ds, const std::string& name);
void ExisteCampo(const platform::db::Dataset& ds, const std::string& name, bool& found);
// True when some stored row holds `value` (as text) in `column`; the cursor does not move.
bool ExisteValorCampo(platform::db::Dataset& ds, const std::string& column, const std::string& value);
// The sum of `column` over all stored rows; the cursor does not move.
core::Currency SomarCampo(platform::db::Dataset& ds, const std::string& column);
// Walks the rows the cursor sees from the first until one holds `value` (as
// text) in `column`; the position comes back afterwards. False for an empty
// dataset or one without the column.
void ExisteValorNaQuery(platform::db::Dataset& ds, const std::string& column, const std::string& value, bool& found);
// The first line of `text` into the current row (put into edit when
// browsing), each further line into a new row; the last row is left in edit.
void PreencherCampoComLinhas(platform::db::Dataset& ds, const std::string& text, const std::string& column);
// Sets "vlunitario" of every row to the price column of the row's product
// ("cdproduto") and posts it; one query for all the products; the position
// comes back afterwards.
void AtualizarPrecoProdutos(platform::db::Dataset& ds, const std::string& priceColumn);

}  // namespace orvane::persistence
