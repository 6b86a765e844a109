#include "persistence/classe/aviso_tabela.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/text.h"

namespace orvane::persistence {

namespace {

struct Ouvintes {
  std::map<int, OuvinteTabela> lista;
  int proximo = 0;
};

Ouvintes& ouvintes() {
  static Ouvintes o;
  return o;
}

bool letraDeNome(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

}  // namespace

int ouvirTabelas(OuvinteTabela ouvinte) {
  Ouvintes& o = ouvintes();
  const int id = ++o.proximo;
  o.lista.emplace(id, std::move(ouvinte));
  return id;
}

void deixarDeOuvir(int id) { ouvintes().lista.erase(id); }

void avisarTabela(const std::string& tabela) {
  const std::string t = core::lowerAscii(core::trimBlanks(tabela));
  if (t.empty()) return;
  // A listener may subscribe or leave while the notice goes round: each one
  // subscribed when it started is called if it is still there.
  std::vector<int> ids;
  for (const auto& [id, f] : ouvintes().lista) ids.push_back(id);
  for (int id : ids) {
    auto it = ouvintes().lista.find(id);
    if (it == ouvintes().lista.end()) continue;
    OuvinteTabela f = it->second;
    try {
      f(t);
    } catch (const std::exception&) {
      // The rows were written; a list that cannot be read again stays as it was.
    }
  }
}

std::vector<std::string> tabelasDoSql(const std::string& sql) {
  // Words in lower case; commas and parentheses as words of their own.
  std::vector<std::string> p;
  std::string atual;
  auto fechar = [&] {
    if (!atual.empty()) p.push_back(core::lowerAscii(atual));
    atual.clear();
  };
  for (char c : sql) {
    if (letraDeNome(c)) {
      atual += c;
      continue;
    }
    fechar();
    if (c == ',' || c == '(' || c == ')') p.emplace_back(1, c);
  }
  fechar();
  auto nome = [&](std::size_t i) {
    return i < p.size() && letraDeNome(p[i][0]) && !std::isdigit(static_cast<unsigned char>(p[i][0])) &&
           p[i] != "select";
  };
  // The words that end a table's alias.
  auto reservada = [](const std::string& w) {
    for (const char* r : {"where", "inner", "left", "right", "full", "outer", "cross", "join", "on", "order",
                          "group", "having", "union", "plan", "rows", "for", "natural"})
      if (w == r) return true;
    return false;
  };
  std::vector<std::string> out;
  auto guardar = [&](const std::string& t) {
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  };
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    if (p[i] != "from" && p[i] != "join") continue;
    // FROM a [alias], b [alias], ...; a derived table's own FROM is met later.
    for (std::size_t j = i + 1; nome(j); ) {
      guardar(p[j]);
      ++j;
      if (j < p.size() && p[j] == "as") ++j;
      if (nome(j) && !reservada(p[j])) ++j;
      if (p[i] != "from" || j >= p.size() || p[j] != ",") break;
      ++j;
    }
  }
  return out;
}

}  // namespace orvane::persistence
