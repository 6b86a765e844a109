#include "ui/search/controller/busca_palavras.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "core/text.h"
#include "core/value.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {

// The code points of a UTF-8 text (a malformed byte stands for itself, which
// is never plain Latin).
std::vector<char32_t> pontosBuscaPalavras(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

bool latinoBuscaPalavras(char32_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF); }

// Whether the database has the table, asked once per database.
bool temTabelaBuscaPalavras(db::Transaction& tr, const std::string& tabela) {
  static std::mutex mutex;
  static std::map<std::string, bool> vistas;
  const std::string chave = tr.connection().settings().database + "|" + tabela;
  {
    std::lock_guard<std::mutex> l(mutex);
    if (auto it = vistas.find(chave); it != vistas.end()) return it->second;
  }
  const bool tem = !core::isNull(
      tr.scalar("select 1 from rdb$relations where rdb$relation_name = :t", {{"t", core::upperAscii(tabela)}}));
  std::lock_guard<std::mutex> l(mutex);
  vistas[chave] = tem;
  return tem;
}

std::string listaBuscaPalavras(const std::vector<std::int32_t>& codigos) {
  std::string s;
  for (std::int32_t c : codigos) s += (s.empty() ? "" : ",") + std::to_string(c);
  return s;
}

// The conditions on the words of a row of <tabela>busca (alias b): for each
// typed word, one of its codes in one of the eight columns, or the row has
// more words than the columns hold (the eighth is 0).
std::string condicoesBuscaPalavras(const TPalavrasBusca& busca, std::int64_t empresa,
                                   const std::vector<std::vector<std::int32_t>>& codigos) {
  std::string w = "b.cdempresa+0=" + std::to_string(empresa);
  const std::string oito = "b." + busca.prefixo + "8=0";
  for (const std::vector<std::int32_t>& c : codigos) {
    w += " and (";
    if (!c.empty()) {
      const std::string lista = listaBuscaPalavras(c);
      for (int k = 1; k <= 8; ++k) w += "b." + busca.prefixo + std::to_string(k) + " in (" + lista + ") or ";
    }
    w += oito + ")";
  }
  return w;
}

}  // namespace

bool TBuscaPalavras::Latina(const std::string& texto) {
  const std::vector<char32_t> p = pontosBuscaPalavras(texto);
  return std::all_of(p.begin(), p.end(), latinoBuscaPalavras);
}

std::vector<std::string> TBuscaPalavras::Palavras(const std::string& texto) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i <= texto.size()) {
    const std::size_t j = texto.find_first_of(" %_", i);
    const std::string p = texto.substr(i, j == std::string::npos ? std::string::npos : j - i);
    if (core::utf8Length(p) >= 3 && Latina(p) && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    if (j == std::string::npos) break;
    i = j + 1;
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const std::string& a, const std::string& b) { return core::utf8Length(a) > core::utf8Length(b); });
  if (out.size() > 4) out.resize(4);
  return out;
}

std::string TBuscaPalavras::PorPalavras(const TPalavrasBusca& busca, std::int64_t empresa,
                                        const std::vector<std::vector<std::int32_t>>& codigos, const std::string& sql) {
  const std::size_t p = sql.find(busca.de);
  if (p == std::string::npos || busca.de.compare(0, 5, "FROM ") != 0) return sql;
  const std::string e = std::to_string(empresa);
  const std::string chave = "cd" + busca.tabela;
  // DISTINCT keeps the candidates a stream of their own, read first: joined
  // plainly, the optimizer could walk the list's order index instead and
  // probe each row of the company.
  std::string de = "FROM (SELECT DISTINCT b.cdregistro " + chave + "busca FROM " + busca.tabela + "busca b WHERE " +
                   condicoesBuscaPalavras(busca, empresa, codigos) + ") BUSCA INNER JOIN " + busca.de.substr(5) + " ON " +
                   busca.alias + ".cdempresa=" + e + " AND " + busca.alias + "." + chave + "=BUSCA." + chave + "busca";
  std::string out = sql;
  out.replace(p, busca.de.size(), de);
  return out;
}

std::vector<std::int32_t> TBuscaPalavras::Codigos(db::Transaction& tr, const TPalavrasBusca& busca,
                                                  const std::string& palavra) {
  std::vector<std::int32_t> out;
  // No stored word is longer than the longest name column.
  if (core::utf8Length(palavra) > 118 || core::utf8Length(palavra) < 3) return out;
  const std::vector<char32_t> p = pontosBuscaPalavras(palavra);
  std::string peca;
  for (int k = 0; k < 3; ++k) core::appendUtf8(peca, p[static_cast<std::size_t>(k)]);
  db::Statement st(tr, std::string("select distinct w.cdpalavra from palavratrigrama g join palavra w on "
                                   "w.cdpalavra = g.cdpalavra where (g.trigrama = :g or g.trigrama = _utf8 x'EFBFBD') and "
                                   "w.nmpalavra") +
                           (busca.dobra ? " collate unicode_ci_ai" : "") + " like :p");
  st.set("g", peca);
  st.set("p", "%" + palavra + "%");
  st.execute();
  while (st.fetch()) out.push_back(static_cast<std::int32_t>(st.asInt64(0)));
  st.closeCursor();
  return out;
}

std::string TBuscaPalavras::Escolher(db::Connection& conexao, const TPalavrasBusca& busca, std::int64_t empresa,
                                     const std::string& texto, const std::string& sql) {
  const std::vector<std::string> palavras = Palavras(texto);
  if (palavras.empty() || sql.find(busca.de) == std::string::npos) return sql;
  db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
  if (!temTabelaBuscaPalavras(tr, busca.tabela + "busca")) return sql;
  std::vector<std::vector<std::int32_t>> codigos;
  for (const std::string& p : palavras) {
    std::vector<std::int32_t> c = Codigos(tr, busca, p);
    if (c.size() <= kMaximoCodigos) codigos.push_back(std::move(c));
  }
  if (codigos.empty()) return sql;
  // Firebird combines the indexes of the typed words as bitmaps only while
  // they take few lookups in all (eight columns per code); past that it reads
  // through the cheapest words alone and tests the others on each row. So the
  // rarest words go first, counted up to kRaras rows each, and the others join
  // them while the lookups stay few.
  auto buscas = [](const std::vector<std::int32_t>& c) { return 8 * c.size() + 1; };
  std::size_t total = 0;
  for (const auto& c : codigos) total += buscas(c);
  if (total > kMaximoBuscas && codigos.size() > 1) {
    std::string contar = "select ";
    for (std::size_t k = 0; k < codigos.size(); ++k)
      contar += std::string(k ? ", " : "") + "(select count(*) from (select first " + std::to_string(kRaras) +
                " 1 x from " + busca.tabela + "busca b where " + condicoesBuscaPalavras(busca, empresa, {codigos[k]}) +
                "))";
    db::Statement st(tr, contar + " from rdb$database");
    st.execute();
    std::vector<std::pair<std::int64_t, std::size_t>> ordem;
    if (st.fetch())
      for (std::size_t k = 0; k < codigos.size(); ++k) ordem.push_back({st.asInt64(static_cast<int>(k)), k});
    st.closeCursor();
    std::stable_sort(ordem.begin(), ordem.end());
    std::vector<std::vector<std::int32_t>> escolhidos;
    total = 0;
    for (const auto& [n, k] : ordem)
      if (escolhidos.empty() || total + buscas(codigos[k]) <= kMaximoBuscas) {
        total += buscas(codigos[k]);
        escolhidos.push_back(std::move(codigos[k]));
      }
    codigos = std::move(escolhidos);
    // The rarest counted whole: fewer candidates than any limit.
    if (ordem.front().first < kRaras) {
      tr.commit();
      return PorPalavras(busca, empresa, codigos, sql);
    }
  }
  const bool umaPalavra = palavras.size() == 1 && texto == palavras.front();
  const int limite = umaPalavra ? kMaximoUmaPalavra : kMaximo;
  const std::int64_t candidatos = std::get<std::int64_t>(
      tr.scalar("select count(*) from (select first " + std::to_string(limite) + " 1 x from " + busca.tabela +
                "busca b where " + condicoesBuscaPalavras(busca, empresa, codigos) + ")"));
  tr.commit();
  return candidatos >= limite ? sql : PorPalavras(busca, empresa, codigos, sql);
}

}  // namespace orvane::ui
