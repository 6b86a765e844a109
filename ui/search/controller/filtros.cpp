/*
 * Builds the WHERE text of searches by appending one condition per filled-in filter to a string
 * the caller carries from call to call. An unset value leaves the string as it was. Where a filter
 * takes `marca`, the length of the statement before its first condition, ConectorFiltro compares
 * it with the current length to choose between "where" and "and", so the filters can be called in
 * differing orders. Helpers turn typed values into SQL literals, reorder dates and put values in
 * place of named parameters.
 */
#include "ui/search/controller/filtros.h"

#include <stdexcept>
#include <vector>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::ui {

namespace {

using app::TXStr;

std::string campo(const std::string& alias, const std::string& coluna) { return alias + "." + coluna; }

// The characters of a UTF-8 text, one string each.
std::vector<std::string> caracteres(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A byte that cannot start a character counts as one character of its own, so the loop always
    // advances.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Characters `de` to `ate` (1-based, inclusive).
std::string trecho(const std::vector<std::string>& c, std::size_t de, std::size_t ate) {
  std::string out;
  // Positions past the end are ignored, so a short text gives a shorter piece instead of an error.
  for (std::size_t i = de; i <= ate && i <= c.size(); ++i) out += c[i - 1];
  return out;
}

bool soDigitos(std::string_view s) {
  // An empty text is not a number, although it holds no other character either.
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number text as the runtime writes it: integers in decimal, money and
// floating values in the general format with "." as decimal separator.
std::optional<std::string> textoNumero(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return core::formatInt(*i);
  if (auto* i = std::get_if<std::int64_t>(&v)) return core::formatInt(*i);
  if (auto* c = std::get_if<core::Currency>(&v)) return TXStr::getcurrencys(*c);
  if (auto* d = std::get_if<double>(&v)) return core::formatDouble(*d, '.');
  if (auto* b = std::get_if<bool>(&v)) return std::string(*b ? "1" : "0");
  // Null, text and the remaining kinds have no number form here; AdicionarFiltroValor then falls
  // back to the display text.
  return std::nullopt;
}

bool ehZero(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i == 0;
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i == 0;
  if (auto* c = std::get_if<core::Currency>(&v)) return c->isZero();
  if (auto* d = std::get_if<double>(&v)) return *d == 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    std::int64_t n = 0;
    // Text counts as zero only when it parses as a number; text that does not parse is a real
    // value to filter by.
    return core::scaleDecimal(*s, 4, n) && n == 0;
  }
  // A bool ends here, so false is not "zero": AdicionarFiltroValor without `texto` still writes
  // "=0" for it.
  return false;
}

bool numeroValido(const std::string& s) {
  std::int64_t n = 0;
  // Commas, exponents and blanks are refused before parsing, so text holding them is written
  // quoted, not as a bare number.
  return !s.empty() && s.find_first_of(",eE ") == std::string::npos && core::scaleDecimal(s, 0, n);
}

std::string dataSql(const std::string& data) { return core::quoteSql(DataFiltroSQL(data)); }

}  // namespace

std::string ConectorFiltro(std::size_t marca, const std::string& where) {
  // With a `marca` of 40, a 40-character statement gets "where"; the added condition makes it
  // longer, so the next call gets "and". A `marca` of 0 means the statement already has its WHERE,
  // and the answer is "and" even for an empty text.
  const bool primeiro = marca != 0 && where.size() <= marca;
  return where + " " + (primeiro ? "where" : "and") + " ";
}

void ConectorFiltroWhere(std::size_t marca, std::string& where) { where = ConectorFiltro(marca, where); }

void AdicionarFiltroSimNao(int escolha, const std::string& alias, const std::string& coluna, std::string& where) {
  // Choice 0 filters by 'S' and 1 by 'N'; other values mean no filter. There is no `marca` here
  // and "and" is written without a blank before it, so `where` must already hold a condition and
  // end in a blank.
  if (escolha != 0 && escolha != 1) return;
  where += "and " + campo(alias, coluna) + (escolha == 0 ? "='S' " : "='N' ");
}

void AdicionarFiltroComeco(const std::string& valor, const std::string& alias, const std::string& coluna,
                           std::string& where, std::size_t marca) {
  // Only the test uses the stripped text; the condition is written with `valor` as given, blanks
  // included.
  if (TXStr::RemoverEspacosVazios(valor).empty()) return;
  ConectorFiltroWhere(marca, where);
  where += campo(alias, coluna) + " like '" + TXStr::get_aspas(valor) + "%' ";
}

void AdicionarFiltroTextoIgual(const std::string& valor, const std::string& alias, const std::string& coluna,
                               std::string& where, std::size_t marca) {
  if (TXStr::RemoverEspacosVazios(valor).empty()) return;
  ConectorFiltroWhere(marca, where);
  where += campo(alias, coluna) + "=" + core::quoteSql(valor) + " ";
}

void AdicionarFiltroTextoIgualSimples(const std::string& valor, const std::string& alias, const std::string& coluna,
                                      std::string& where, std::size_t marca) {
  // Same condition as AdicionarFiltroTextoIgual, under a second name.
  AdicionarFiltroTextoIgual(valor, alias, coluna, where, marca);
}

void AdicionarFiltroCodigo(const std::string& valor, const std::string& alias, const std::string& coluna,
                           std::string& where, std::size_t marca) {
  // "0" stands for no code chosen. Otherwise digits are written bare and the rest quoted: "15"
  // gives =15 and "A1" gives ='A1'.
  if (valor.empty() || valor == "0") return;
  ConectorFiltroWhere(marca, where);
  where += campo(alias, coluna) + "=" + (soDigitos(valor) ? valor : core::quoteSql(valor));
}

// `texto` says that the column is compared as text, so the value is quoted even when it is a
// number: 7 gives ='7' with it and =7 without it.
void AdicionarFiltroValor(const core::Value& valor, const std::string& alias, const std::string& coluna,
                          std::string& where, std::size_t marca, bool texto) {
  if (core::isNull(valor)) return;
  const std::optional<std::string> numero = textoNumero(valor);
  const std::string escrito = numero ? *numero : core::displayText(valor);
  // As text only the exact writing "0" is unset; as a number, zero in any of the forms `ehZero`
  // knows is.
  if (texto ? escrito == "0" : ehZero(valor)) return;
  ConectorFiltroWhere(marca, where);
  // Only number kinds, or text that `numeroValido` accepts, go in without quotes.
  const bool cru = !texto && (numero || numeroValido(escrito));
  where += campo(alias, coluna) + "=" + (cru ? escrito : core::quoteSql(escrito));
}

// Matches the customer's own code together with the codes of its branches, read from the session's
// database on each call. Customer 12 with branches 30 and 31 gives "in (12,30,31)"; without
// branches it gives "in (12)". Null or empty text adds nothing, and a value that is neither text
// nor number throws.
void AdicionarFiltroClienteFilial(const core::Value& cdcliente, const std::string& alias, const std::string& coluna,
                                  std::string& where, std::size_t marca) {
  if (core::isNull(cdcliente)) return;
  std::int64_t codigo = 0;
  if (auto* s = std::get_if<std::string>(&cdcliente)) {
    if (s->empty()) return;
    codigo = core::parseInt64(core::trimBlanks(*s));
  } else if (auto n = textoNumero(cdcliente)) {
    codigo = core::parseInt64(*n);
  } else {
    throw std::invalid_argument("código de cliente inválido");
  }
  // Each code is added with a comma before it, so the list can follow the customer's code directly
  // and may stay empty.
  std::string filiais;
  {
    platform::db::Connection& con = persistence::session().confire();
    platform::db::Transaction tr(con, platform::db::Transaction::Mode::ReadOnly);
    // The branches the customer has in this company: another company's rows
    // name other customers under the same codes.
    platform::db::Statement st(tr,
                               "select cdclientefilial from clientefilial where cdempresa=:cdempresa and "
                               "cdcliente=:cdcliente order by cdclientefilial");
    st.set("cdempresa", persistence::session().cdempresa());
    st.set("cdcliente", codigo);
    st.execute();
    while (st.fetch()) filiais += "," + core::formatInt(st.asInt64(0));
    tr.commit();
  }
  // Written only after the lookup, so an exception from the database leaves `where` unchanged.
  ConectorFiltroWhere(marca, where);
  where += campo(alias, coluna) + " in (" + core::formatInt(codigo) + filiais + ") ";
}

// Accepts the limits in either order: 50 and 20 give "between 20 and 50". When the second is zero
// or negative the first is matched exactly, so 10 and 0 give "=10", while 0 and 20 still form a
// range.
void AdicionarFiltroFaixaValor(const std::string& alias, const std::string& coluna, std::string& where,
                               core::Currency valor1, core::Currency valor2, std::size_t marca) {
  if (valor1.isZero() && valor2.isZero()) return;
  ConectorFiltroWhere(marca, where);
  const std::string c = campo(alias, coluna);
  if (!(valor2 > core::Currency())) {
    where += c + "=" + TXStr::getcurrencys(valor1) + " ";
  } else if (valor1 < valor2) {
    where += c + " between " + TXStr::getcurrencys(valor1) + " and " + TXStr::getcurrencys(valor2) + " ";
  } else {
    where += c + " between " + TXStr::getcurrencys(valor2) + " and " + TXStr::getcurrencys(valor1) + " ";
  }
}

void AdicionarFiltroFaixaInteiro(std::int64_t valor1, std::int64_t valor2, const std::string& alias,
                                 const std::string& coluna, std::string& where, std::size_t marca) {
  // Same rules as AdicionarFiltroFaixaValor: both zero means no filter, and a second limit of zero
  // or below means equality with the first.
  if (valor1 == 0 && valor2 == 0) return;
  ConectorFiltroWhere(marca, where);
  const std::string c = campo(alias, coluna);
  if (valor2 <= 0) {
    where += c + "=" + core::formatInt(valor1) + " ";
  } else if (valor1 < valor2) {
    where += c + " between " + core::formatInt(valor1) + " and " + core::formatInt(valor2) + " ";
  } else {
    where += c + " between " + core::formatInt(valor2) + " and " + core::formatInt(valor1) + " ";
  }
}

void AdicionarFiltroLike(const std::string& valor, const std::string& alias, const std::string& coluna,
                         std::string& where, std::size_t marca, bool contem) {
  // Only an empty text is skipped here, without the stripping AdicionarFiltroComeco does first.
  // With `contem`, "ana" becomes '%ana%', otherwise 'ana%'.
  if (valor.empty()) return;
  ConectorFiltroWhere(marca, where);
  where += campo(alias, coluna) + " like " + (contem ? "'%" : "'") + TXStr::get_aspas(valor) + "%' ";
}

// Looks for the same text in one column under two aliases. The parentheses keep the "or" from
// taking in the conditions joined by "and" around it.
void AdicionarFiltroLikeDuplo(const std::string& valor, const std::string& alias1, const std::string& alias2,
                              const std::string& coluna, std::string& where, std::size_t marca, bool contem) {
  if (valor.empty()) return;
  ConectorFiltroWhere(marca, where);
  const std::string abre = contem ? " like '%" : " like '";
  const std::string v = TXStr::get_aspas(valor);
  where += "(" + campo(alias1, coluna) + abre + v + "%' or " + campo(alias2, coluna) + abre + v + "%') ";
}

void AdicionarFiltroTipoPessoa(const std::string& tppessoa, const std::string& alias, std::string& where,
                               std::size_t marca) {
  if (tppessoa.empty()) return;
  // The column is compared with the first character alone: "Física" gives 'F'. Cutting by
  // characters, not bytes, keeps an accented first letter whole.
  ConectorFiltroWhere(marca, where);
  where += campo(alias, "tppessoa") + "=" + core::quoteSql(caracteres(tppessoa).front()) + " ";
}

void AdicionarFiltroPessoa(const std::string& tppessoa, const std::string& documento, const std::string& alias,
                           std::string& where, std::size_t marca) {
  // Without a person type the document is ignored too, since the type decides which column holds
  // it.
  if (tppessoa.empty()) return;
  AdicionarFiltroTipoPessoa(tppessoa, alias, where, marca);
  // The type condition has just lengthened `where`, so this connector is "and".
  ConectorFiltroWhere(marca, where);
  // Cut at the first blank, so the unfilled rest of a masked number is dropped: "123.456.   -  "
  // searches for "123.456.". An empty document leaves the pattern '%'.
  const std::string doc = TXStr::get_aspas(documento.substr(0, documento.find(' ')));
  // Compared exactly, accent included; every other type searches `nucnpj`.
  if (tppessoa == "Física")
    where += campo(alias, "nucpf") + " like  '" + doc + "%' ";
  else
    where += campo(alias, "nucnpj") + " like '" + doc + "%' ";
}

void AdicionarFiltroTelefone(const std::string& fone, const std::string& alias, const std::string& colunas,
                             std::string& where, std::size_t marca) {
  // The mask with nothing typed in it means no filter.
  if (fone == "(  )    -    ") return;
  std::string f = fone;
  // A blank before the hyphen means the first part is incomplete, so the hyphen goes as well:
  // "(11)12  -    " becomes "(11)12" and still matches as a beginning. With a complete first part
  // the hyphen stays.
  if (std::size_t p = f.find(" -"); p != std::string::npos) f.erase(p, 2);
  f = core::removeAll(f, ' ');
  const std::string v = TXStr::get_aspas(f);
  std::vector<std::string> partes;
  // `colunas` holds one column name per line, with any line ending; blank lines are skipped, and
  // at least one name is needed. The columns are alternatives, hence the "or" in parentheses.
  for (const std::string& linha : core::split(core::replaceAll(core::replaceAll(colunas, "\r\n", "\n"), "\r", "\n"), '\n')) {
    std::string c = core::trimControl(linha);
    if (!c.empty()) partes.push_back(campo(alias, c) + " like '" + v + "%' ");
  }
  ConectorFiltroWhere(marca, where);
  where += "(" + core::join(partes, " or ") + ") ";
}

void AdicionarFiltroPeriodo(const std::string& data1, const std::string& data2, const std::string& alias,
                            const std::string& coluna, std::string& where, std::size_t marca) {
  // The first date decides: without it the second is ignored, and alone it is matched exactly.
  // Unlike the value ranges, the two dates are not put in order.
  if (data1.empty()) return;
  ConectorFiltroWhere(marca, where);
  if (!data2.empty())
    where += campo(alias, coluna) + " between " + dataSql(data1) + " and " + dataSql(data2) + " ";
  else
    where += campo(alias, coluna) + "=" + dataSql(data1) + " ";
}

// Turns a day-first date into month/day/year, telling the layout by its length because day and
// month may have one or two digits. dd/mm/yyyy becomes mm/dd/yyyy, and other lengths give an empty
// text.
std::string DataFiltroSQL(const std::string& data) {
  const std::vector<std::string> c = caracteres(data);
  switch (c.size()) {
    case 10: return trecho(c, 4, 5) + "/" + trecho(c, 1, 2) + "/" + trecho(c, 7, 10);
    case 8: return trecho(c, 3, 3) + "/" + trecho(c, 1, 1) + "/" + trecho(c, 5, 8);
    case 9:
      // Nine characters fit two layouts, told apart by the first slash: d/mm/yyyy has it second
      // and dd/m/yyyy third.
      if (c[1] == "/") return trecho(c, 3, 4) + "/" + trecho(c, 1, 1) + "/" + trecho(c, 6, 9);
      if (c[1] != "/" && c[2] == "/") return trecho(c, 4, 4) + "/" + trecho(c, 1, 2) + "/" + trecho(c, 6, 9);
      return {};
    default: return {};
  }
}

// Replaces the first ":nome" that stands outside literals, quoted identifiers and comments; `nome`
// comes without its colon and matches in any letter case. Without a match the statement returns
// unchanged, and a parameter used twice needs a second call. With `quoted` false, `valor` goes in
// as it is and must already be SQL text.
std::string SubstituirParametro(const std::string& sql, std::string_view nome, const std::string& valor,
                                bool quoted) {
  auto ident = [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           ch == '$';
  };
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char ch = sql[i];
    if (ch == '\'' || ch == '"') {  // literal or quoted identifier: skip to its end
      std::size_t j = i + 1;
      while (j < sql.size()) {
        if (sql[j] == ch) {
          // A doubled quote is a character of the literal, not its end: in 'a''b' the scan goes on
          // to the last quote.
          if (j + 1 < sql.size() && sql[j + 1] == ch) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // Left on the closing quote, which the loop's own step passes; an unclosed literal ends the
      // scan.
      i = j;
      continue;
    }
    if (ch == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      i = sql.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (ch == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      i = sql.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
      continue;
    }
    if (ch != ':' || i + 1 + nome.size() > sql.size()) continue;
    if (!core::equalsIgnoreCase(std::string_view(sql).substr(i + 1, nome.size()), nome)) continue;
    const std::size_t fim = i + 1 + nome.size();
    // The name must end here: looking for "cd" passes over ":cdcliente".
    if (fim < sql.size() && ident(sql[fim])) continue;
    // Returning at once also means that a colon inside `valor` is not taken for a parameter in
    // this call.
    return sql.substr(0, i) + (quoted ? core::quoteSql(valor) : valor) + sql.substr(fim);
  }
  return sql;
}

}  // namespace orvane::ui
