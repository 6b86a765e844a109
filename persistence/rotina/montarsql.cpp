/*
 * Turns lists of selected codes or texts into SQL conditions and appends them to the caller's
 * statement. Each builder picks a connective from `tsql`, expands the selection where needed by
 * querying the session's database (tree nodes, routes, customers, account prefixes), and writes
 * the result as an "in" list. The text is built apart and added to `sql` in one last step, so an
 * exception on the way leaves the caller's statement as it was. Values are written into the text
 * itself, which is why codes pass through integers and texts through quoting.
 */
#include "persistence/rotina/montarsql.h"

#include <functional>
#include <stdexcept>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::persistence {

namespace db = platform::db;

namespace {

// The codes of a list as decimal texts; a code that is not an integer is refused.
std::vector<std::string> codes(const std::vector<std::string>& lista) {
  // Each code is parsed and written out again, so " 12 " becomes "12" and nothing but a whole
  // number reaches the SQL text. One bad item refuses the whole list.
  std::vector<std::string> out;
  out.reserve(lista.size());
  for (const std::string& item : lista) {
    auto n = sqltexto::integerCode(core::trimBlanks(item));
    if (!n) throw std::invalid_argument("Código inválido na seleção: " + item);
    out.push_back(core::formatInt(*n));
  }
  return out;
}

// Both names are checked because they are joined to the statement as they stand; an empty `tabela`
// gives the bare column.
std::string qualified(const std::string& tabela, const std::string& campo) {
  sqltexto::column(campo);
  if (tabela.empty()) return campo;
  sqltexto::table(tabela);
  return tabela + "." + campo;
}

// The tree table of a code column: the column without its first two letters.
std::string treeTable(const std::string& campo) {
  // The size test keeps substr from leaving an empty table name: cdgrupo gives grupo, while a bare
  // cd is refused.
  if (campo.size() <= 2) throw std::invalid_argument("Nome inválido para tabela ou campo: " + campo);
  return sqltexto::table(campo.substr(2));
}

// Reads the first column of every row in a read-only transaction of its own. Nulls are skipped,
// since they have no text to put in a list.
std::vector<std::string> values(const std::string& sql, const db::Params& params) {
  std::vector<std::string> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  while (st.fetch())
    if (!st.isNull(0)) out.push_back(st.asString(0));
  tr.commit();
  return out;
}

// The level path of a code in a tree table; empty for a code without a row.
std::string levelPath(const std::string& t, const std::string& code) {
  if (code.empty()) return {};
  // The key column is taken to be CD followed by the table's name, so for grupo the row is sought
  // by CDGRUPO within the session's company.
  return TGetSQL::getStr(core::upperAscii("SELECT nunivel FROM " + t + " WHERE cdempresa=:e and CD" + t + "=:k"),
                         {{"e", session().cdempresa()}, {"k", core::parseInt64(code)}});
}

// The values of `campo` of the company's rows of `t` whose level path begins with `prefix`,
// in tree order (a parent before its children) so the text built from them is always the same.
std::vector<std::string> below(const std::string& campo, const std::string& t, const std::string& prefix) {
  return values("select " + sqltexto::column(campo) + " from " + sqltexto::table(t) +
                    " where cdempresa=:e and nunivel starting with :p order by nunivel, " + sqltexto::column(campo),
                {{"e", session().cdempresa()}, {"p", prefix}});
}

// A code with the codes below it; a code without a row stands for itself only.
std::vector<std::string> withDescendants(const std::string& campo, const std::string& t, const std::string& code) {
  std::string path = levelPath(t, code);
  if (path.empty()) return {};
  // The node's own path also begins with itself, so its code comes back among the descendants and
  // stands twice in the final list, which an "in" condition tolerates.
  return below(campo, t, path);
}

// Decides whether `lista` quotes the values or demands integers: nmcliente takes texts, cdcliente
// takes codes.
bool quotedColumn(const std::string& campo) {
  std::string c = core::lowerAscii(campo);
  return core::startsWith(c, "nm") || core::startsWith(c, "ds");
}

const char* const kNothing = "1=0 ";
const char* const kEverything = "1=1 ";

}  // namespace

// A caller can note the statement's length once and pass it to several builders. With "select *
// from saida" and 19, the first to append writes " where "; the text is then longer than 19, so
// the next writes " and ". The test for 0 comes before the length test, so an empty statement with
// 0 still gets " and ".
std::string TMontarSQL::connective(std::int64_t tsql, const std::string& sql) {
  if (tsql == -1) return " ";
  if (tsql == 0) return " and ";
  if (tsql == static_cast<std::int64_t>(sql.size())) return " where ";
  return " and ";
}

void TMontarSQL::listaGrupo(const std::vector<std::string>& lista, const std::string& tabela,
                            const std::string& campo, std::string& sql, std::int64_t tsql) {
  if (lista.empty()) return;
  const std::vector<std::string> ks = codes(lista);
  const std::string t = treeTable(campo);
  std::string out = connective(tsql, sql) + qualified(tabela, campo) + " in (";
  for (std::size_t i = 0; i < ks.size(); ++i) {
    if (i > 0) out += ", ";
    out += " " + ks[i];
    // If code 5 has path 01 and code 7 below it has path 0101, the list reads "( 5,5,7) ". A code
    // without a row adds only itself.
    for (const std::string& v : withDescendants(campo, t, ks[i])) out += "," + v;
  }
  sql += out + ") ";
}

void TMontarSQL::lista(const std::vector<std::string>& lista, const std::string& tabela, const std::string& campo,
                       std::string& sql, std::int64_t tsql, bool boinversa) {
  if (lista.empty()) return;
  const std::string c = core::lowerAscii(campo), q = core::lowerAscii(tabela);
  const std::string inversa = boinversa ? " not " : "";

  // The routes are resolved here to customer codes, so the condition falls on cdcliente of
  // `tabela` and not on the column passed in.
  if (c == "cdrota") {
    const std::vector<std::string> routes = codes(lista);
    std::string in;
    for (std::size_t i = 0; i < routes.size(); ++i) in += (i > 0 ? ", " : "") + std::string(" ") + routes[i];
    std::vector<std::string> customers;
    for (const std::string& v :
         values("select cdcliente from itrota where cdempresa=:e and cdrota in (" + in + ") group by cdcliente",
                {{"e", session().cdempresa()}})) {
      auto n = sqltexto::integerCode(v);
      // Customer codes of zero or less are left out; if none remains, the constant condition below
      // takes the place of an empty "in ()", which would not parse.
      if (n && *n > 0) customers.push_back(v);
    }
    std::string out = connective(tsql, sql);
    if (customers.empty()) {
      // Routes without customers select no row ("not" such routes: every row).
      sql += out + (boinversa ? kEverything : kNothing);
      return;
    }
    out += inversa + " " + qualified(tabela, "cdcliente") + " in (";
    for (std::size_t i = 0; i < customers.size(); ++i) out += (i > 0 ? ", " : "") + std::string(" ") + customers[i];
    sql += out + ") ";
    return;
  }

  // cdgrupo counts as a tree only for produto or p; for another table it falls through to the
  // plain list, without descendants.
  if ((c == "cdgrupo" && (q == "produto" || q == "p")) || c == "cdcntcusto" || c == "cdplconta") {
    const std::vector<std::string> ks = codes(lista);
    const std::string t = treeTable(c);
    std::string out = connective(tsql, sql) + inversa + qualified(tabela, campo) + " in (";
    for (std::size_t i = 0; i < ks.size(); ++i) {
      if (i > 0) out += ", ";
      out += " " + ks[i];
      for (const std::string& v : withDescendants(campo, t, ks[i])) out += ", " + v;
    }
    sql += out + ") ";
    return;
  }

  const bool quoted = quotedColumn(campo);
  const std::vector<std::string> items = quoted ? lista : codes(lista);
  std::string out = connective(tsql, sql) + inversa + qualified(tabela, campo) + " in (";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += quoted ? " " + core::quoteSql(items[i]) + " " : " " + items[i];
  }
  sql += out + ") ";
}

void TMontarSQL::listaClienteFilial(const std::vector<std::string>& lista, const std::string& tabela,
                                    const std::string& campo, std::string& sql, std::int64_t tsql) {
  if (lista.empty()) return;
  const std::vector<std::string> ks = codes(lista);
  std::string branches = "select cdclientefilial from clientefilial where cdcliente=:c";
  // The company filter and its parameter are added under the same flag, so the statement and its
  // parameters stay in step.
  const bool bound = sqltexto::companyBound("clientefilial");
  if (bound) branches += " and cdempresa=:e";
  std::string out = connective(tsql, sql) + qualified(tabela, campo) + " in (";
  for (std::size_t i = 0; i < ks.size(); ++i) {
    if (i > 0) out += ",";
    out += ks[i];
    db::Params p{{"c", core::parseInt64(ks[i])}};
    if (bound) p.add("e", session().cdempresa());
    // Customer and branch codes share one list: customer 12 with branches 3 and 4 gives "(12,3,4)
    // ".
    for (const std::string& b : values(branches, p)) out += "," + b;
  }
  sql += out + ") ";
}

namespace {
// Gathers what `read` finds for each prefix into one quoted list. Overlapping prefixes may repeat
// a value, which does not change the condition.
void quotedValues(const std::string& head, const std::vector<std::string>& prefixes,
                  const std::function<std::vector<std::string>(const std::string&)>& read, std::string& sql,
                  std::int64_t tsql) {
  std::vector<std::string> found;
  for (const std::string& x : prefixes)
    for (std::string& v : read(x)) found.push_back(core::quoteSql(v));
  std::string out = TMontarSQL::connective(tsql, sql);
  if (found.empty()) {
    sql += out + kNothing;
    return;
  }
  sql += out + head + " in (" + core::join(found, ",") + ") ";
}
}  // namespace

void TMontarSQL::listaNuplconta(const std::vector<std::string>& lista, const std::string& tabela,
                                const std::string& campo, std::string& sql, std::int64_t tsql) {
  if (lista.empty()) return;
  const std::string head = qualified(tabela, campo);
  // `qualified` skips the check for an empty table, but here `tabela` is also the table read, so
  // it is checked in any case.
  sqltexto::table(tabela);
  quotedValues(head, lista, [&](const std::string& x) { return below(campo, tabela, x); }, sql, tsql);
}

void TMontarSQL::listaNuplconta2(const std::vector<std::string>& lista, const std::string& tabela,
                                 const std::string& campo, std::string& sql, std::int64_t tsql) {
  if (lista.empty()) return;
  const std::string head = qualified(tabela, campo);
  // The paths always come from plconta; `tabela` and `campo` only name the column compared with
  // them.
  quotedValues(head, lista, [&](const std::string& x) { return below("nunivel", "plconta", x); }, sql, tsql);
}

void TMontarSQL::sqlmontarnatureza(int acdnatureza, const std::string& tabela, std::string& sql, std::int64_t tsql) {
  if (acdnatureza != 0 && acdnatureza != 1) return;
  std::string out = connective(tsql, sql);
  if (!tabela.empty()) out += sqltexto::table(tabela) + ".";
  // Unlike the list builders, this leaves no blank at the end, so text added afterwards must bring
  // its own, as the connectives do.
  sql += out + "cdnatureza=" + (acdnatureza == 0 ? "'D'" : "'C'");
}

}  // namespace orvane::persistence
