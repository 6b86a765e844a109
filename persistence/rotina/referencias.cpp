/*
 * Finds the columns that refer to a table's code and prepares the updates that move rows from one
 * code to another. The catalogue is read into a set of lower-case table and column pairs, the
 * references are picked from that set together with the ones the caller already knows, and each
 * one becomes an update limited to one company. The updates are handed to the caller's command
 * list and not run here.
 */
#include "persistence/rotina/referencias.h"

#include <algorithm>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::persistence {

namespace db = platform::db;

namespace {

// Folds only A to Z, leaving other bytes alone; the lookups below compare exactly and rely on both
// sides being in lower case.
std::string minusculo(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
std::string aparar(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

}  // namespace

// The vector is typed explicitly so that the overload with prefixes is called; an empty list means
// no filter on columns.
std::set<std::pair<std::string, std::string>> colunasDoBanco() { return colunasDoBanco(std::vector<std::string>{}); }

std::set<std::pair<std::string, std::string>> colunasDoBanco(const std::vector<std::string>& prefixos) {
  std::set<std::pair<std::string, std::string>> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // Trimmed by the engine: the names travel at their length, not padded to 63 characters.
  std::string sql =
      "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name) from rdb$relation_fields rf "
      "join rdb$relations r on r.rdb$relation_name=rf.rdb$relation_name "
      "where coalesce(r.rdb$system_flag,0)=0 and r.rdb$view_blr is null";
  // Two prefixes give "and (... :p0 or ... :p1)". The parentheses matter because "and" binds
  // tighter than "or": without them the second prefix would let in views and system tables.
  for (std::size_t i = 0; i < prefixos.size(); ++i)
    sql += std::string(i == 0 ? " and (" : " or ") + "rf.rdb$field_name starting with :p" + std::to_string(i);
  if (!prefixos.empty()) sql += ")";
  db::Statement st(tr, sql);
  for (std::size_t i = 0; i < prefixos.size(); ++i) st.set("p" + std::to_string(i), core::upperAscii(prefixos[i]));
  st.execute();
  while (st.fetch()) out.emplace(minusculo(aparar(st.asString(0))), minusculo(aparar(st.asString(1))));
  tr.commit();
  return out;
}

std::vector<ColunaReferencia> colunasReferencia(const std::string& tabela,
                                                const std::vector<ColunaReferencia>& conhecidas) {
  return colunasReferencia(tabela, conhecidas, colunasDoBanco());
}

// `existe` must hold lower-case names and the cdempresa and cdlog columns too. A set read with
// only the prefix cdcliente would show no table with a company, and the result would be empty.
std::vector<ColunaReferencia> colunasReferencia(const std::string& tabela,
                                                const std::vector<ColunaReferencia>& conhecidas,
                                                const std::set<std::pair<std::string, std::string>>& existe) {
  const std::string chave = "cd" + minusculo(tabela);
  std::set<std::string> porEmpresa;
  std::set<std::string> comChave;
  std::set<std::string> logs;
  for (const auto& [t, c] : existe) {
    if (c == "cdempresa") porEmpresa.insert(t);
    if (c == chave) comChave.insert(t);
    // A table counts as a log when its name begins with log and it has a cdlog column. Logs are
    // skipped in the search by name, but one listed in `conhecidas` is still accepted.
    if (c == "cdlog" && t.rfind("log", 0) == 0) logs.insert(t);
  }
  std::vector<ColunaReferencia> out;
  auto incluir = [&](const ColunaReferencia& r) {
    // The updates filter on cdempresa, so a table without that column cannot take part.
    if (!porEmpresa.count(r.tabela) || !existe.count({r.tabela, r.coluna})) return;
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  };
  for (const auto& r : conhecidas) incluir({minusculo(r.tabela), minusculo(r.coluna)});
  for (const auto& t : comChave)
    if (t != minusculo(tabela) && !logs.count(t)) incluir({t, chave});
  return out;
}

// Each reference yields the same update twice, with literals and with parameters. For
// saida.cdcliente, company 1 and codes 5 to 9, the literal text is "update saida set cdcliente=9
// where cdempresa=1 and cdcliente=5".
void adicionarMovimento(TCmdSQLList& lista, const std::vector<ColunaReferencia>& colunas, std::int64_t cdempresa,
                        std::int64_t antigo, std::int64_t novo) {
  for (const auto& r : colunas) {
    const std::string& t = core::checkSqlIdentifier(r.tabela);
    const std::string& c = core::checkSqlIdentifier(r.coluna);
    std::string texto = "update " + t + " set " + c + "=" + std::to_string(novo) + " where cdempresa=" +
                        std::to_string(cdempresa) + " and " + c + "=" + std::to_string(antigo);
    std::string sql = "update " + t + " set " + c + "=:novo where cdempresa=:cdempresa and " + c + "=:antigo";
    lista.Adicionar(SqlCommand{std::move(texto), std::move(sql),
                               db::Params{{"novo", novo}, {"cdempresa", cdempresa}, {"antigo", antigo}}});
  }
}

}  // namespace orvane::persistence
