// The products' stock columns (qtestoque, qtdisponivel, qttransportedisponivel,
// vlsaldovalor) are written by the stock module alone: no program source
// outside it holds a statement that writes them or sets the transaction mark
// of the stock's writers (ORVANE_ESTOQUE), which the database's trigger lets
// through. The tests, benches, fuzz targets and the schema's scripts are not
// the program and are not read.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::stocktest {
namespace {

namespace fs = std::filesystem;

// One statement as the source spells it: its adjacent string literals joined,
// and the line it starts on.
struct Literal {
  std::string texto;
  int linha = 0;
};

// The string literals of a C++ source, adjacent ones (only blanks and
// comments between them) joined into one text; comments and character
// literals skipped, raw literals read whole.
std::vector<Literal> literaisDaFonte(const std::string& s) {
  std::vector<Literal> out;
  std::size_t i = 0;
  int linha = 1;
  bool juntar = false;  // the last thing read was a literal
  auto avancar = [&](std::size_t ate) {
    for (; i < ate && i < s.size(); ++i)
      if (s[i] == '\n') ++linha;
  };
  while (i < s.size()) {
    const char c = s[i];
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      avancar(s.find('\n', i) == std::string::npos ? s.size() : s.find('\n', i));
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const std::size_t f = s.find("*/", i + 2);
      avancar(f == std::string::npos ? s.size() : f + 2);
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      avancar(i + 1);
      continue;
    }
    if (c == '\'') {
      std::size_t j = i + 1;
      while (j < s.size() && s[j] != '\'') j += s[j] == '\\' ? 2 : 1;
      avancar(j + 1);
      juntar = false;
      continue;
    }
    const bool cru = c == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
                     (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'));
    if (c == '"' || cru) {
      std::string texto;
      const int inicio = linha;
      if (cru) {
        const std::size_t abre = s.find('(', i + 2);
        if (abre == std::string::npos) break;
        const std::string fim = ")" + s.substr(i + 2, abre - i - 2) + "\"";
        const std::size_t f = s.find(fim, abre + 1);
        if (f == std::string::npos) break;
        texto = s.substr(abre + 1, f - abre - 1);
        avancar(f + fim.size());
      } else {
        std::size_t j = i + 1;
        while (j < s.size() && s[j] != '"') {
          if (s[j] == '\\' && j + 1 < s.size()) {
            texto += s[j + 1] == 'n' ? '\n' : s[j + 1];
            j += 2;
          } else {
            texto += s[j++];
          }
        }
        avancar(j + 1);
      }
      if (juntar && !out.empty())
        out.back().texto += texto;
      else
        out.push_back({texto, inicio});
      juntar = true;
      continue;
    }
    juntar = false;
    avancar(i + 1);
  }
  return out;
}

// The text in lower case with every run of blanks made one space.
std::string normalizado(const std::string& t) {
  std::string out;
  for (char c : t) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isspace(u)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += static_cast<char>(std::tolower(u));
    }
  }
  return out;
}

const char* const kColunas[] = {"qtestoque", "qtdisponivel", "qttransportedisponivel", "vlsaldovalor"};

bool nomeInteiro(const std::string& t, std::size_t p, std::size_t n) {
  auto letra = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
  return (p == 0 || !letra(t[p - 1])) && (p + n >= t.size() || !letra(t[p + n]));
}

// Whether `trecho` names a stock column as what is set (followed by "=").
bool atribuiColuna(const std::string& trecho) {
  for (const char* c : kColunas) {
    const std::string col = c;
    for (std::size_t p = trecho.find(col); p != std::string::npos; p = trecho.find(col, p + 1)) {
      if (!nomeInteiro(trecho, p, col.size())) continue;
      std::size_t q = p + col.size();
      while (q < trecho.size() && trecho[q] == ' ') ++q;
      if (q < trecho.size() && trecho[q] == '=' && (q + 1 >= trecho.size() || trecho[q + 1] != '=')) return true;
    }
  }
  return false;
}

bool listaColuna(const std::string& trecho) {
  for (const char* c : kColunas)
    for (std::size_t p = trecho.find(c); p != std::string::npos; p = trecho.find(c, p + 1))
      if (nomeInteiro(trecho, p, std::string(c).size())) return true;
  return false;
}

// What of a statement's text writes the stock columns of produto: "" when nothing.
std::string escritaDeEstoque(const std::string& bruto) {
  const std::string t = normalizado(bruto);
  std::string sem;  // without blanks, for the context call
  for (char c : t)
    if (c != ' ') sem += c;
  if (sem.find("rdb$set_context('user_transaction','orvane_estoque'") != std::string::npos)
    return "marca das gravações de estoque";
  for (std::size_t p = t.find("produto"); p != std::string::npos; p = t.find("produto", p + 1)) {
    if (!nomeInteiro(t, p, 7)) continue;
    const std::string antes = t.substr(0, p);
    auto terminaCom = [&](const std::string& x) {
      return antes.size() >= x.size() && antes.compare(antes.size() - x.size(), x.size(), x) == 0;
    };
    const std::string depois = t.substr(p + 7);
    if (terminaCom("update ") || terminaCom("merge into ")) {
      std::size_t fim = depois.find(" where ");
      if (fim == std::string::npos) fim = depois.find(';');
      if (atribuiColuna(depois.substr(0, fim))) return "update produto";
    }
    if (terminaCom("insert into ")) {
      std::size_t a = depois.find_first_not_of(' ');
      if (a != std::string::npos && depois[a] == '(') {
        const std::size_t f = depois.find(')', a);
        if (listaColuna(depois.substr(a, f == std::string::npos ? std::string::npos : f - a)))
          return "insert into produto";
      }
    }
  }
  return {};
}

// "file:line: what" of every source under `pasta` (its subfolders in
// `saltar` left out) that writes the stock columns.
std::vector<std::string> escritoresEm(const fs::path& raiz, const std::set<std::string>& saltar, bool soStock) {
  std::vector<std::string> achados;
  for (const fs::directory_entry& topo : fs::directory_iterator(raiz)) {
    const std::string nome = topo.path().filename().string();
    if (!topo.is_directory() || nome.empty() || nome[0] == '.' || nome.rfind("build", 0) == 0) continue;
    if (soStock != (nome == "stock") || saltar.count(nome)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(topo.path())) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream conteudo;
      conteudo << in.rdbuf();
      for (const Literal& l : literaisDaFonte(conteudo.str()))
        if (const std::string o = escritaDeEstoque(l.texto); !o.empty())
          achados.push_back(fs::relative(e.path(), raiz).string() + ":" + std::to_string(l.linha) + ": " + o);
    }
  }
  return achados;
}

TEST(EscritoresDoEstoque, TheReaderFindsEachFormOfAWrite) {
  struct Caso {
    const char* fonte;
    bool escreve;
  };
  const Caso casos[] = {
      {R"c(x("update produto set qtestoque = 1 where cdproduto=2");)c", true},
      {"x(\"UPDATE PRODUTO \"\n  // a comment\n  \"SET VLSALDOVALOR=:V, \" \"DTESTOQUE=NULL\");", true},
      {R"c(x("update produto set qtpedido=1, qtdisponivel=coalesce(qtestoque,0)-1");)c", true},
      {R"c(x("insert into produto (cdempresa, cdproduto, qttransportedisponivel) values (1, 2, 3)");)c", true},
      {R"c(x(R"q(update or insert into produto (cdproduto, qtestoque) values (1, 2) matching (cdproduto))q");)c", true},
      {R"c(x("execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'S'); end");)c", true},
      {R"c(x("select qtestoque from produto where cdproduto=1");)c", false},
      {R"c(x("update produto set nmproduto='A' where qtestoque=0");)c", false},
      {R"c(x("update itlote set qtestoque=1"); y("update produtofornecedor set vlsaldovalor=1");)c", false},
      {R"c(x("update produto set nmproduto=:n"); // qtestoque = 1)c", false},
      {R"c(x("update produto set qtestoque" + campo);)c", false},
  };
  for (const Caso& c : casos) {
    bool achou = false;
    for (const Literal& l : literaisDaFonte(c.fonte)) achou = achou || !escritaDeEstoque(l.texto).empty();
    EXPECT_EQ(achou, c.escreve) << c.fonte;
  }
}

TEST(EscritoresDoEstoque, NoSourceOutsideTheStockModuleWritesTheStockColumns) {
  const char* fonte = std::getenv("ORVANE_SOURCE_DIR");
  ASSERT_NE(fonte, nullptr);
  const fs::path raiz(fonte);
  const std::set<std::string> naoPrograma = {"tests", "bench", "fuzz", "database", "docs", "scripts", "cmake"};
  // The reader sees the stock module's own writers (the replay's write-back).
  const std::vector<std::string> doEstoque = escritoresEm(raiz, naoPrograma, true);
  EXPECT_FALSE(doEstoque.empty());
  const std::vector<std::string> fora = escritoresEm(raiz, naoPrograma, false);
  std::string lista;
  for (const std::string& f : fora) lista += f + "\n";
  EXPECT_TRUE(fora.empty()) << "Only the stock module writes the products' stock columns:\n" << lista;
}

}  // namespace
}  // namespace orvane::stocktest
