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
  std::vector<std::string> palavras;
  std::string atual;
  for (char c : sql) {
    if (letraDeNome(c)) {
      atual += c;
    } else if (!atual.empty()) {
      palavras.push_back(core::lowerAscii(atual));
      atual.clear();
    }
  }
  if (!atual.empty()) palavras.push_back(core::lowerAscii(atual));
  std::vector<std::string> out;
  for (std::size_t i = 0; i + 1 < palavras.size(); ++i) {
    if (palavras[i] != "from" && palavras[i] != "join") continue;
    const std::string& nome = palavras[i + 1];
    if (nome == "select" || std::isdigit(static_cast<unsigned char>(nome[0]))) continue;
    if (std::find(out.begin(), out.end(), nome) == out.end()) out.push_back(nome);
  }
  return out;
}

}  // namespace orvane::persistence
