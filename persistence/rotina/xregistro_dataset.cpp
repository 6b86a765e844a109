// Small operations on datasets and fields shared by forms, browse screens and models.
#include <map>
#include <set>

#include "core/text.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/formsurface.h"

namespace orvane::persistence {

namespace db = platform::db;
using sqltexto::column;
using sqltexto::company;
using sqltexto::companyBound;
using sqltexto::table;

// A null source is handled first, so its value is never read. 64-bit integers go through the typed
// pair asInt64 and setInt64; the other types travel as a core::Value. The target is written
// directly, so its dataset must already accept changes.
void XRegistro::SetFieldTypeAssign(db::Field source, db::Field target) {
  if (source.isNull())
    target.setNull();
  else if (source.type() == db::FieldType::BigInt)
    target.setInt64(source.asInt64());
  else
    target.setValue(source.value());
}

// The source field is found by name but the target by index, so the two datasets need not share
// column names. The caller has to keep the position in step with the target's field order.
void XRegistro::SetFieldTypeAssign(db::Dataset& source, db::Dataset& target, const std::string& name, int position) {
  db::Field s = source.field(name);
  db::Field t = target.field(position);
  if (s.type() == db::FieldType::BigInt)
    t.setAsString(s.asString());
  else
    t.setValue(s.value());
}

// Trailing blanks are trimmed before the comparison, so a padded "S  " counts as true. The match
// is case-sensitive: "s" reads as false, like any text other than "S".
bool XRegistro::setvalorBo(const db::Dataset& ds, const std::string& c) {
  return core::trimRight(ds.field(c).asString()) == "S";
}

std::string XRegistro::getvalorBo(bool value) { return value ? "S" : "N"; }

// Fields whose kind is not Data are skipped even when their names begin with "bo". The row is
// neither put into edit nor posted here; both are left to the caller.
void XRegistro::set_bo_value(db::Dataset& ds) {
  for (int i = 0; i < ds.fieldCount(); ++i) {
    const db::FieldDef& d = ds.fieldDef(i);
    if (d.kind == db::FieldKind::Data && core::startsWithIgnoreCase(d.name, "bo")) ds.field(i).setString("N");
  }
}

bool XRegistro::existe_campo(const db::Dataset& ds, const std::string& name) { return ds.hasField(name); }

int XRegistro::IndiceComponenteFormulario(const platform::widgets::FormSurface& form, const std::string& name) {
  std::vector<std::string> names = form.controls();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (core::equalsIgnoreCase(names[i], name)) return static_cast<int>(i);
  return -1;
}

// What is not copied, such as the field kind, stays at the FieldDef default. The definitions are
// built in a separate list and handed over whole before open(), because the table opens with the
// fields defined at that moment.
void XRegistro::CloneFdqueryToMemtable(db::Dataset& memtable, const db::Dataset& query) {
  std::vector<db::FieldDef> defs;
  for (const db::FieldDef& f : query.fieldDefs()) {
    db::FieldDef d;
    d.name = f.name;
    d.type = f.type;
    if (f.type == db::FieldType::Text) d.size = f.size;
    if (f.type == db::FieldType::Numeric) d.scale = f.scale;
    defs.push_back(std::move(d));
  }
  memtable.defineFields(std::move(defs));
  memtable.open();
}

void XRegistro::SalvarBlob(const std::string& t, const std::string& c, std::int64_t code, const std::string& text,
                           const std::string& k) {
  // A key passed in replaces the default entirely and still goes through column() before it enters
  // the statement. The text and the code travel as parameters, so apostrophes in the text need no
  // doubling.
  const std::string keyColumn = k.empty() ? "cd" + table(t) : k;
  std::string sql = "update " + table(t) + " set " + column(c) + "=:valor where " + column(keyColumn) + "=:codigo";
  db::Params params{{"valor", text}, {"codigo", code}};
  // For "baixa" the row is matched by its key alone, even if the table is company-bound. The
  // comparison uses t exactly as passed.
  if (companyBound(t) && t != "baixa") {
    sql += " and cdempresa=:cdempresa";
    params.add("cdempresa", session().cdempresa());
  }
  // The affected-row count is the existence test. For a table that gets the company condition, a
  // row belonging to another company counts as missing too.
  if (session().confire().execute(sql, params) == 0)
    throw db::DbError(db::DbErrorKind::Other, 0,
                      "Registro " + core::formatInt(code) + " não encontrado na tabela " + t + ".");
}

// The suffix is appended to each column name, so one dataset can hold several addresses. With
// street "Rua A", number "10" and an empty complement, the simple form gives "Rua A, 10". An empty
// street leaves no leading comma, since the separator is added only after some text.
std::string XRegistro::MontarEndereco(const db::Dataset& ds, bool simple, const std::string& suffix, int kind) {
  static const char* const names[3][6] = {
      {"dsendereco", "dsnumero", "dscomplemento", "nmbairro", "nmcidade", "sguf"},
      {"dsendcbrnc", "dsnumcbrnc", "dscomcbrnc", "nmbaicbrnc", "nmcidcbrnc", "sgufcbrnc"},
      {"dsendentrega", "dsnumentrega", "dscomentrega", "nmbaientrega", "nmcidentrega", "sgufentrega"},
  };
  if (kind < 0 || kind > 2) return {};
  const auto& cols = names[kind];
  std::string line = ds.field(cols[0] + suffix).asString();
  // The simple form stops after the complement, so the district, city and state columns are not
  // looked up and may be absent from the dataset.
  const int last = simple ? 3 : 6;
  for (int i = 1; i < last; ++i) {
    std::string part = ds.field(cols[i] + suffix).asString();
    if (part.empty()) continue;
    if (!line.empty()) line += ", ";
    line += part;
  }
  return line;
}

namespace {
// cd{t} and nm{t} of the row with the code, with the company condition; nullopt when there is none.
std::optional<std::pair<core::Value, std::string>> codeAndName(const std::string& t, const std::string& where) {
  // t and where enter the SQL as they are, so callers pass a name already checked by table() and a
  // condition built from checked parts. The company condition is joined with "and"; a where
  // containing "or" would need its own parentheses.
  std::string sql = "select cd" + t + ",nm" + t + " from " + t + " where " + where;
  if (companyBound(t)) sql += " and cdempresa=" + company();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.execute();
  std::optional<std::pair<core::Value, std::string>> out;
  // A row with a null name still counts as found and gives an empty name; nullopt means no row at
  // all. The key keeps its database type, so it can be assigned to a field without conversion.
  if (st.fetch()) out.emplace(st.value(0), st.isNull(1) ? std::string() : st.asString(1));
  tr.commit();
  return out;
}
}  // namespace

bool XRegistro::LoadInformation(const std::string& code, db::Dataset& ds, bool insertOrEdit, const std::string& form,
                                const std::string& tbl, const std::string& labelName, std::string& caption) {
  if (code.empty()) return false;
  auto n = sqltexto::integerCode(code);
  if (!n) return false;
  // Cuts the five-letter prefix: "lblnmcliente" leaves "cliente". The suffix names the key column,
  // and the table as well when none is passed.
  const std::string suffix = labelName.size() > 5 ? labelName.substr(5) : std::string();
  const std::string t = table(tbl.empty() ? suffix : tbl);
  std::string keyColumn = "cd" + suffix;
  const std::string lform = core::lowerAscii(form);
  // In these cases the label suffix does not name the dataset's key column, so it follows the
  // table instead. With form "frmrpa" and table "representante" the code goes into
  // cdrepresentante, whatever the label is called.
  if (suffix == "corveiculo" || (lform == "frmmovbancario" && t == "fornecedor") ||
      (lform == "frmrpa" && t == "representante"))
    keyColumn = "cd" + t;
  const std::string byCode = "cd" + t + "=" + core::formatInt(*n);

  // These two forms accept only a row that also meets both conditions. Otherwise the user sees the
  // error, the caption is cleared and the result is true, with the dataset's key column unchanged.
  // A caller therefore cannot take true as proof that a name was loaded.
  if (form == "requisicao" || form == "apac") {
    if (!codeAndName(t, "cdfuncao=1 and cdstfuncionario=1 and " + byCode)) {
      session().interaction().error("Funcionário " + code + " não possui a função !");
      caption.clear();
      return true;
    }
  }
  auto row = codeAndName(t, byCode);
  if (!row) return false;
  caption = row->second;
  if (ds.editing() || insertOrEdit) {
    // An open edit is reused; otherwise one is started because insertOrEdit asked for it. The
    // record is not posted here.
    if (!ds.editing()) ds.edit();
    ds.field(keyColumn).setValue(row->first);
  }
  return true;
}

// ---------------------------------------------------------------- free routines

bool ExisteCampoDataSet(const db::Dataset& ds, const std::string& name) { return ds.hasField(name); }
bool ExisteCampoDataSet2(const db::Dataset& ds, const std::string& name) { return ds.hasField(name); }
void ExisteCampo(const db::Dataset& ds, const std::string& name, bool& found) { found = ds.hasField(name); }

bool ExisteValorCampo(db::Dataset& ds, const std::string& c, const std::string& value) {
  if (!ds.active()) return false;
  // The field is taken from the clone, so it follows the clone's cursor while the caller's dataset
  // stays on its row.
  std::unique_ptr<db::Dataset> clone = ds.cloneCursor();
  db::Field f = clone->field(c);
  for (clone->first(); !clone->eof(); clone->next())
    if (f.asString() == value) return true;
  return false;
}

// An inactive dataset gives zero, the same result as one without rows.
core::Currency SomarCampo(db::Dataset& ds, const std::string& c) {
  core::Currency sum;
  if (!ds.active()) return sum;
  std::unique_ptr<db::Dataset> clone = ds.cloneCursor();
  db::Field f = clone->field(c);
  for (clone->first(); !clone->eof(); clone->next()) sum += f.asCurrency();
  return sum;
}

void ExisteValorNaQuery(db::Dataset& ds, const std::string& c, const std::string& value, bool& found) {
  found = false;
  if (!ds.active() || ds.isEmpty() || !ds.hasField(c)) return;
  // The guard restores the position on every way out, including the early return at the first
  // match.
  db::DatasetPositionGuard keep(ds);
  db::Field f = ds.field(c);
  for (ds.first(); !ds.eof(); ds.next()) {
    if (f.asString() == value) {
      found = true;
      return;
    }
  }
}

void PreencherCampoComLinhas(db::Dataset& ds, const std::string& text, const std::string& c) {
  std::vector<std::string> ls = sqltexto::lines(text);
  // Text that yields no lines leaves the dataset untouched, without even entering edit.
  if (ls.empty()) return;
  db::Field f = ds.field(c);
  // A row already being edited receives the first line as it is. Otherwise the current row is
  // edited, or one is appended when there is none: "a", "b", "c" over an existing row overwrite it
  // with "a" and append two rows.
  if (!ds.editing()) {
    if (ds.isEmpty())
      ds.append();
    else
      ds.edit();
  }
  f.setString(ls[0]);
  for (std::size_t i = 1; i < ls.size(); ++i) {
    ds.append();
    f.setString(ls[i]);
  }
}

namespace {
// Lets the price column have different database types. Blank text becomes zero without being
// parsed, and kinds not listed here also give zero.
core::Currency asCurrency(const core::Value& v) {
  if (auto* x = std::get_if<core::Currency>(&v)) return *x;
  if (auto* x = std::get_if<double>(&v)) return core::Currency::fromDouble(*x);
  if (auto* x = std::get_if<std::int64_t>(&v)) return core::Currency::fromUnits(*x);
  if (auto* x = std::get_if<std::int32_t>(&v)) return core::Currency::fromUnits(*x);
  if (auto* x = std::get_if<std::string>(&v)) return core::trimBlanks(*x).empty() ? core::Currency() : core::Currency::parse(*x);
  return {};
}
}  // namespace

void AtualizarPrecoProdutos(db::Dataset& ds, const std::string& priceColumn) {
  // Called for its check alone: the name is concatenated into the SQL below, and a bad one throws
  // even when the dataset is closed or empty.
  column(priceColumn);
  if (!ds.active() || ds.isEmpty()) return;
  db::DatasetPositionGuard keep(ds);
  db::Field product = ds.field("cdproduto");
  db::Field price = ds.field("vlunitario");

  // The set removes repeated products, so each code is queried once. Null and zero codes are left
  // out.
  std::set<std::int64_t> codes;
  for (ds.first(); !ds.eof(); ds.next())
    if (!product.isNull() && product.asInt64() != 0) codes.insert(product.asInt64());

  // The prices of every product of the rows, a few hundred codes per statement.
  std::map<std::int64_t, core::Currency> prices;
  const bool bound = companyBound("produto");
  std::vector<std::int64_t> all(codes.begin(), codes.end());
  // With 1200 distinct codes this runs three statements, of 500, 500 and 200. With no codes the
  // loop does not run, so the "in" list is never empty.
  for (std::size_t from = 0; from < all.size(); from += 500) {
    std::string in;
    for (std::size_t i = from; i < all.size() && i < from + 500; ++i)
      in += (in.empty() ? "" : ",") + core::formatInt(all[i]);
    std::string sql = "select cdproduto," + priceColumn + " from produto where cdproduto in (" + in + ")";
    if (bound) sql += " and cdempresa=" + company();
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.execute();
    while (st.fetch()) prices[st.asInt64(0)] = st.isNull(1) ? core::Currency() : asCurrency(st.value(1));
    tr.commit();
  }

  // The second pass needs no further queries. A row whose product is null, zero or not found gets
  // price zero rather than keeping its old one.
  for (ds.first(); !ds.eof(); ds.next()) {
    auto it = product.isNull() ? prices.end() : prices.find(product.asInt64());
    ds.edit();
    price.setCurrency(it == prices.end() ? core::Currency() : it->second);
    // Rows are posted one at a time, so when one is refused the rows before it already hold their
    // new prices and the rows after it are not reached.
    try {
      ds.post();
    } catch (...) {
      // A row its rules refuse keeps its price; the refusal goes to the
      // caller (the cursor goes back to its row with nothing left to post).
      ds.cancel();
      throw;
    }
  }
}

}  // namespace orvane::persistence
