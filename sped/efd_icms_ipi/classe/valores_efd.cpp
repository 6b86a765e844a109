/*
 * Turns typed values into the text fields of EFD lines and reads the rows such values come from.
 * ConsultarEfd runs a selection in a read-only transaction, binds just the parameters it names and
 * hands each row to a callback through one TLinhaSql. The formatters give text with a decimal
 * comma or digits alone, and LinhaEfd cleans each field with TextoCampo before joining them.
 * CodigoParticipante uses both sides, reading a row and normalising its documents.
 */
#include "sped/efd_icms_ipi/classe/valores_efd.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/text.h"
#include "core/value.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::sped {

std::string TextoCampo(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  // One register a line and "|" between fields: a bar or a line break inside a text is
  // dropped; any other control character (a tab pasted into a description) becomes a
  // blank, since the file holds printable text only.
  for (char c : s) {
    if (c == '|' || c == '\r' || c == '\n') continue;
    // The cast matters where char is signed: the bytes of an accented UTF-8 letter would be
    // negative, compare below 0x20 and turn into blanks.
    r += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  }
  return r;
}

// An empty field still writes its closing bar, so later fields keep their position: register C197
// with fields "a" and "" gives |C197|a||. No line break is added.
std::string LinhaEfd(std::string_view reg, std::initializer_list<std::string> campos) {
  std::string r = "|" + std::string(reg) + "|";
  for (const std::string& c : campos) r += TextoCampo(c) + "|";
  return r;
}

std::string LinhaEfd(std::string_view reg, const std::vector<std::string>& campos) {
  std::string r = "|" + std::string(reg) + "|";
  for (const std::string& c : campos) r += TextoCampo(c) + "|";
  return r;
}

namespace {
std::string doisDigitosEfd(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

std::string DataEfd(core::Date d) {
  if (d.isEmpty()) return {};
  const auto c = d.civil();
  std::string a = std::to_string(c.year);
  while (a.size() < 4) a.insert(a.begin(), '0');
  return doisDigitosEfd(c.day) + doisDigitosEfd(c.month) + a;
}

std::string MesAnoEfd(core::Date d) {
  if (d.isEmpty()) return {};
  const auto c = d.civil();
  return doisDigitosEfd(c.month) + std::to_string(c.year);
}

std::string SetZero(core::Currency v, std::string_view zero) {
  const std::int64_t raw = v.raw();
  // raw counts ten-thousandths, so half a cent (50) is added away from zero before the division
  // truncates: raw 123450 gives 1235 cents, written 12,35.
  std::int64_t centavos = (raw >= 0 ? raw + 50 : raw - 50) / 100;
  if (centavos == 0) return zero == "00" ? std::string() : std::string("0");
  const bool negativo = centavos < 0;
  if (negativo) centavos = -centavos;
  std::string t = core::formatInt(centavos / 100) + "," + doisDigitosEfd(static_cast<int>(centavos % 100));
  if (t.back() == '0') t.pop_back();
  if (t.size() >= 2 && t.compare(t.size() - 2, 2, ",0") == 0) t.resize(t.size() - 2);
  return (negativo ? "-" : "") + t;
}

std::string DecimalCurto(double v, int digitos) {
  if (v == 0 || !std::isfinite(v)) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digitos);
  std::string t(buf, r.ptr);
  // The general form may use an exponent for very small or large numbers: write it out.
  if (t.find('e') != std::string::npos) {
    // With 15 fixed decimals 1e-05 becomes 0.000010000000000, trimmed below to 0,00001. A value
    // too small for them ends as 0 or -0, and both return 0.
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 15);
    t.assign(buf, r.ptr);
  }
  if (t.find('.') != std::string::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
  }
  for (char& c : t)
    if (c == '.') c = ',';
  return t == "-0" ? "0" : t;
}

std::string DecimalFixo(double v, int decimais) {
  char buf[64];
  // The nudge of 1e-9 below makes up for binary fractions: 1.005 * 100 is 100.49999999999999 and
  // would round to 100, but with the nudge it rounds to 101 and gives 1,01.
  const double escala = std::pow(10.0, decimais);
  // Halves away from zero, as the patterns round.
  double x = std::round(v * escala + (v >= 0 ? 1e-9 : -1e-9)) / escala;
  if (x == 0) x = 0;
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimais);
  std::string t(buf, r.ptr);
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

std::string SoDigitos(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

std::string DocumentoParticipante(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c == '.' || c == '/' || c == '-' || c == ' ' || c == '\t') continue;
    r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // An empty text has no character other than 0 either, so it also leaves here; CodigoParticipante
  // relies on the empty result to try the next document.
  if (r.find_first_not_of('0') == std::string::npos) return {};
  return r;
}

// Decodes UTF-8 and writes one byte per character: C3 A9 becomes E9, and the three bytes of a
// character above FF become a single "?".
std::string ParaLatin1(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    int n = 0;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      n = 4;
    } else {
      r += '?';
      ++i;
      continue;
    }
    bool ok = i + static_cast<std::size_t>(n) <= s.size();
    for (int k = 1; ok && k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (d & 0x3F);
    }
    // Just one byte is skipped, so a valid character right after a broken sequence is kept, while
    // leftover continuation bytes each give another "?".
    if (!ok) {
      r += '?';
      ++i;
      continue;
    }
    r += cp <= 0xFF ? static_cast<char>(static_cast<unsigned char>(cp)) : '?';
    i += static_cast<std::size_t>(n);
  }
  return r;
}

// Asks the statement for a name once and keeps the answer, a negative index for an absent column
// included, so later rows cost no new search.
int TLinhaSql::col(std::string_view n) {
  auto it = idx_.find(std::string(n));
  if (it != idx_.end()) return it->second;
  const int i = st_.columnIndex(n);
  idx_.emplace(std::string(n), i);
  return i;
}

bool TLinhaSql::nulo(std::string_view n) {
  const int k = col(n);
  return k < 0 || st_.isNull(k);
}

std::string TLinhaSql::s(std::string_view n) {
  const int k = col(n);
  if (k < 0 || st_.isNull(k)) return {};
  return core::trimRight(st_.asString(k));
}

std::int64_t TLinhaSql::i(std::string_view n) {
  const int k = col(n);
  if (k < 0 || st_.isNull(k)) return 0;
  const core::Value v = st_.value(k);
  if (std::holds_alternative<std::string>(v)) {
    const std::string t = core::trimBlanks(std::get<std::string>(v));
    // Text with anything but digits and minus signs counts as 0 and is not cut at the first
    // letter: "12A" gives 0.
    return t.empty() || t.find_first_not_of("-0123456789") != std::string::npos ? 0 : core::parseInt64(t);
  }
  return st_.asInt64(k);
}

double TLinhaSql::d(std::string_view n) {
  const int k = col(n);
  return k < 0 || st_.isNull(k) ? 0 : st_.asDouble(k);
}

core::Currency TLinhaSql::c(std::string_view n) {
  const int k = col(n);
  if (k < 0 || st_.isNull(k)) return {};
  const core::Value v = st_.value(k);
  if (const auto* x = std::get_if<core::Currency>(&v)) return *x;
  if (const auto* x = std::get_if<std::int64_t>(&v)) return core::Currency::fromUnits(*x);
  if (const auto* x = std::get_if<std::int32_t>(&v)) return core::Currency::fromUnits(*x);
  return core::Currency::fromDouble(st_.asDouble(k));
}

core::Date TLinhaSql::dt(std::string_view n) {
  const int k = col(n);
  if (k < 0 || st_.isNull(k)) return {};
  const core::Value v = st_.value(k);
  if (const auto* x = std::get_if<core::Date>(&v)) return *x;
  if (const auto* x = std::get_if<core::DateTime>(&v)) return core::Date(*x);
  return {};
}

platform::db::Params ParametrosDaInstrucao(std::string_view sql, const platform::db::Params& p) {
  platform::db::Params r;
  for (const auto& [nome, valor] : p.items()) {
    const std::string marca = ":" + nome;
    for (std::size_t k = sql.find(marca); k != std::string_view::npos; k = sql.find(marca, k + 1)) {
      const std::size_t fim = k + marca.size();
      // The name must end where the match ends: ":e" inside ":empresa" is passed over and the
      // search goes on. The end of the statement counts as a blank, and the break adds a parameter
      // once however often it is named.
      const char c = fim < sql.size() ? sql[fim] : ' ';
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
        r.add(nome, valor);
        break;
      }
    }
  }
  return r;
}

std::int64_t ConsultarInteiroEfd(const std::string& sql, const platform::db::Params& params) {
  return persistence::TGetSQL::getInt(sql, ParametrosDaInstrucao(sql, params));
}

core::Currency ConsultarValorEfd(const std::string& sql, const platform::db::Params& params) {
  return persistence::TGetSQL::getCurr(sql, ParametrosDaInstrucao(sql, params));
}

void ConsultarEfd(const std::string& sql, const platform::db::Params& params,
                  const std::function<void(TLinhaSql&)>& f) {
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  {
    platform::db::Statement st(tr, sql);
    st.setAll(ParametrosDaInstrucao(sql, params));
    st.execute();
    // One reader serves every row, which keeps its column cache useful. It shows the current row
    // and dies with this block, so f has to copy what it wants to keep.
    TLinhaSql q(st);
    while (st.fetch()) f(q);
    st.closeCursor();
  }
  tr.commit();
}

std::string CodigoParticipante(std::string_view nucnpj, std::string_view nucpf, std::string_view tabela,
                               std::int64_t codigo) {
  std::string d = DocumentoParticipante(nucnpj);
  if (!d.empty()) return d;
  d = DocumentoParticipante(nucpf);
  if (!d.empty()) return d;
  if (tabela.empty() || codigo == 0) return {};
  const char prefixo = tabela == "cliente" ? 'C' : tabela == "fornecedor" ? 'F' : tabela == "empresa" ? 'E' : 'T';
  return std::string(1, prefixo) + core::formatInt(codigo);
}

std::string CodigoParticipante(TLinhaSql& q, std::string_view tabela, std::string_view sufixo) {
  // Tested before the documents are read, so such a row gives no code even if it holds a CNPJ or
  // CPF.
  if (tabela.empty() && q.s("nudocfiscalicms") == "65") return {};
  const std::string suf(sufixo);
  // The suffix goes onto all three column names: "cliente" with suffix "x" reads nucnpjx, nucpfx
  // and cdclientex. Absent columns read as empty or 0 and fall through to the next choice.
  const std::string cd = tabela.empty() ? std::string() : "cd" + std::string(tabela) + suf;
  return CodigoParticipante(q.s("nucnpj" + suf), q.s("nucpf" + suf), tabela, cd.empty() ? 0 : q.i(cd));
}

// Product 0 leaves its field empty, while zero amounts are written as 0. The rate passes through
// Currency to use SetZero, so it keeps at most two decimals: 17.5 gives 17,5. The last field is
// always empty.
std::string TC197::GerarTxt(std::string_view registro) const {
  return LinhaEfd(registro, {nuspedc197ajuste, nmspedc197ajuste,
                             cdproduto == 0 ? std::string() : std::to_string(cdproduto), SetZero(vlbaseicmsajuste),
                             SetZero(core::Currency::fromDouble(alicmsajuste)), SetZero(vlicmsajuste), ""});
}

}  // namespace orvane::sped
