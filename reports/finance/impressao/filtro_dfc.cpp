/*
 * Turns the text of a report request into lists of codes, and those into SQL conditions with bound
 * values. codigos checks the raw text, comSubniveis can widen a list, and a Filtro takes such
 * lists and periods, growing its text and its values together. That text has to be in the query's
 * SQL for aplicar to find the markers it binds. The remaining helpers read rows and names, with
 * null amounts as zero and null dates as empty.
 */
#include "reports/finance/impressao/filtro_dfc.h"

#include <algorithm>
#include <set>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::reports::financeiro {

namespace db = platform::db;
using persistence::session;

// Blank lines are dropped, while order and repeats are kept: "12\r\n\r\n7" gives 12 and 7.
std::vector<std::int64_t> codigos(const std::string& texto, const std::string& lista) {
  std::vector<std::int64_t> v;
  for (const std::string& parte : core::split(texto, '\n')) {
    const std::string c = core::trimBlanks(core::replaceAll(parte, "\r", ""));
    if (c.empty()) continue;
    // Eighteen digits always fit a signed 64-bit integer, whose maximum has nineteen. Signs and
    // decimal points are refused too.
    const bool numero = c.size() <= 18 && std::all_of(c.begin(), c.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!numero) throw core::ValidationError("Código inválido na lista de " + lista + ": " + c + ".");
    v.push_back(core::parseInt64(c));
  }
  return v;
}

std::vector<std::int64_t> empresas(const std::string& texto) {
  std::vector<std::int64_t> v = codigos(texto, "empresas");
  // The check sees only what the request asked for; the session's company is added afterwards,
  // when the list came out empty.
  persistence::ConferirEmpresas(v);
  if (v.empty()) v.push_back(session().cdempresa());
  return v;
}

std::vector<std::int64_t> comSubniveis(const std::string& tabela, const std::vector<std::int64_t>& escolhidos) {
  if (escolhidos.empty()) return {};
  // A table or column name cannot be a bound parameter, so only these two literals reach the SQL;
  // any other `tabela` reads cntcusto.
  const std::string t = tabela == "plconta" ? "plconta" : "cntcusto";
  db::Query q(session().confire());
  q.setSql("select cd" + t + ", nunivel from " + t + " where cdempresa=:e");
  q.setParam("e", session().cdempresa());
  q.open();
  std::vector<std::pair<std::int64_t, std::string>> todos;
  for (q.first(); !q.eof(); q.next())
    todos.emplace_back(q.field("cd" + t).asInt64(), core::trimBlanks(q.field("nunivel").asString()));
  // Starting from the chosen codes keeps those the table lacks or that have no level. The set also
  // sorts and removes repeats.
  std::set<std::int64_t> r(escolhidos.begin(), escolhidos.end());
  for (std::int64_t c : escolhidos) {
    auto it = std::find_if(todos.begin(), todos.end(), [&](const auto& p) { return p.first == c; });
    // An empty level is a prefix of every level and would pull in the whole table.
    if (it == todos.end() || it->second.empty()) continue;
    // A chosen level 1.02 brings in 1.02 and 1.02.003, but not 1.03.
    for (const auto& [cd, nivel] : todos)
      if (core::startsWith(nivel, it->second)) r.insert(cd);
  }
  return {r.begin(), r.end()};
}

std::string Filtro::parametro(core::Value v) {
  // Names count up from f0 in each Filtro, so the texts of two of them in one SQL would share
  // names.
  const std::string nome = "f" + std::to_string(valores_.size());
  valores_.emplace_back(nome, std::move(v));
  return ":" + nome;
}

void Filtro::periodo(const std::string& coluna, const core::Date& inicio, const core::Date& fim) {
  if (inicio.isEmpty()) return;
  if (fim.isEmpty() || fim == inicio) {
    texto_ += " and " + coluna + "=" + parametro(core::Value(inicio));
    return;
  }
  // Taken in its own statement so the start is numbered before the end; inside one expression the
  // order of the two calls is unspecified.
  const std::string a = parametro(core::Value(inicio));
  texto_ += " and " + coluna + " between " + a + " and " + parametro(core::Value(fim));
}

void Filtro::lista(const std::string& coluna, const std::vector<std::int64_t>& codigos) {
  if (codigos.empty()) return;
  // In blocks the server takes in one IN list.
  std::vector<std::string> blocos;
  // With 1000 codes the blocks hold 499, 499 and 2.
  for (std::size_t i = 0; i < codigos.size(); i += 499) {
    std::vector<std::string> marcas;
    for (std::size_t j = i; j < std::min(codigos.size(), i + 499); ++j) marcas.push_back(parametro(core::Value(codigos[j])));
    blocos.push_back(coluna + " in (" + core::join(marcas, ",") + ")");
  }
  // The outer parentheses keep the "or" between blocks from loosening the conditions before it.
  texto_ += " and (" + core::join(blocos, " or ") + ")";
}

void Filtro::aplicar(db::Query& q) const {
  for (const auto& [nome, valor] : valores_) q.setParam(nome, valor);
}

core::Currency moeda(db::Query& q, const char* coluna) {
  // An SQL sum over no rows is null, which counts as zero here.
  const db::Field f = q.field(coluna);
  return f.isNull() ? core::Currency() : f.asCurrency();
}

std::string texto(db::Query& q, const char* coluna) { return core::trimBlanks(q.field(coluna).asString()); }

core::Date data(db::Query& q, const char* coluna) {
  const db::Field f = q.field(coluna);
  return f.isNull() ? core::Date() : f.asDate();
}

std::string umaLinha(const std::string& s) {
  std::vector<std::string> linhas;
  for (const std::string& l : core::split(core::replaceAll(s, "\r", ""), '\n'))
    if (!core::trimBlanks(l).empty()) linhas.push_back(core::trimBlanks(l));
  return core::join(linhas, " ");
}

std::string nomeConta(std::int64_t cdplconta) {
  if (cdplconta == 0) return {};
  db::Query q(session().confire());
  q.setSql("select nmplconta from plconta where cdempresa=:e and cdplconta=:c");
  q.setParam("e", session().cdempresa());
  q.setParam("c", cdplconta);
  q.open();
  return q.isEmpty() ? std::string() : core::trimBlanks(q.field("nmplconta").asString());
}

}  // namespace orvane::reports::financeiro
