/*
 * Turns the SQL condition text of a report into a readable line by searching for known column
 * names and reading the dates or codes at fixed places after them. Periods come first, then code
 * lists, whose names are looked up in the database; the pieces are joined in that order, whatever
 * their order in the condition. Conditions on columns outside the tables below add nothing to the
 * line.
 */
#include "reports/runner/classe/criterio_report.h"

#include <vector>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "platform/db/errors.h"

namespace orvane::reports {
namespace {

// 'mm/dd/yyyy' (the ten characters from `p`) written dd/mm/yyyy.
std::string data(const std::string& s, std::size_t p) {
  // A start past the end would make substr throw. Text shorter than a date comes back as it
  // stands; 03/31/2024 becomes 31/03/2024.
  if (p >= s.size()) return {};
  const std::string d = s.substr(p, 10);
  if (d.size() < 10) return d;
  return d.substr(3, 2) + "/" + d.substr(0, 2) + "/" + d.substr(6, 4);
}

struct Periodo {
  const char* coluna;
  const char* palavra;
};
const Periodo kPeriodos[] = {{"data", "data"},          {"dtprorrogacao", "vencimento"}, {"dtrealizada", "realizada"},
                             {"dtvencimento", "vencimento"}, {"dtsaida", "saída"},      {"dtsaldo", "saldo"},
                             {"dtentrada", "entrada"},   {"dttermino", "termino"},       {"dtreferencia", "referência"},
                             {"dtbaixa", "baixa"},       {"dtprventrega", "previsão"},   {"dtprevista", "previsão"},
                             {"dthcontasaldo", "data"},  {"dtfechamento", "entrega"},    {"dtentrega", "entrega"},
                             {"tsavaliacao", "avaliação"}};

// A code column, its label, and the table where its name is looked up; "tag" marks codes shown
// without a name.
struct Codigo {
  const char* coluna;
  const char* palavra;
  const char* tabela;
};
const Codigo kCodigos[] = {{"cdfuncionario", "funcionário", "funcionario"},
                           {"cdcliente", "cliente", "cliente"},
                           {"cdtpparada", "tipo parada", "tpparada"},
                           {"cdtpordproducao", "tipo ordem produção", "tpordproducao"},
                           {"cdfornecedor", "fornecedor", "fornecedor"},
                           {"cdproduto", "produto", "produto"},
                           {"cdequipamento", "equipamento", "equipamento"},
                           {"cdtpequipamento", "tipo equipamento", "tpequipamento"},
                           {"dstag", "tag", "tag"},
                           {"cdtransportadora", "transportadora", "transportadora"},
                           {"cdrepresentante", "representante", "representante"}};

std::string nome(const std::string& tabela, const std::string& codigo) {
  // Only a plain code is looked up; anything else shows as typed.
  const std::string c = core::trimBlanks(codigo);
  // No code, or one with a sign, quote or letter, gives an empty name without going to the
  // database.
  if (c.empty()) return {};
  for (char ch : c)
    if (ch < '0' || ch > '9') return {};
  try {
    return persistence::XRegistro::CodeToName(tabela, c);
  } catch (const platform::db::DbError&) {
    return {};  // a table this installation does not have yet
  }
}

}  // namespace

std::string TCriterioReport::get_criterio() {
  // These two reports take their date from the start of the second condition, with no quote before
  // it.
  if (fcdreport == 575 || fcdreport == 576) return "Data " + data(fsqlwhere2, 0);
  // Matching is done on the lowercased copy, so codes cut from it are shown in lowercase too.
  std::string w = core::lowerAscii(fsqlwhere);
  // The pieces follow one another with " - " between them, so that a date
  // never runs into the next label ("... ate 31/03/2024 - Cliente ...").
  std::string out;
  auto juntar = [&out](const std::string& peca) {
    if (peca.empty()) return;
    if (!out.empty()) out = core::trimRight(out) + " - ";
    out += peca;
  };
  if (fcdreport == 90) juntar("Data " + data(core::removeAll(fsqlwhere2, '\''), 0));
  std::size_t p;
  // The 12 skips the 11 characters of "dtemissao<=" and the opening quote. In a period, the second
  // date starts 17 characters after the first: ten of date, a quote, " and " and a quote.
  if ((p = w.find("dtemissao<=")) != std::string::npos) juntar("Emissao menor ou igual a " + data(w, p + 12));
  if ((p = w.find("dtbaixa<=")) != std::string::npos) juntar("Baixa menor ou igual a " + data(w, p + 10));
  if ((p = w.find("dtemissao between")) != std::string::npos)
    juntar("Emissao " + data(w, p + 19) + " ate " + data(w, p + 36));
  // A condition that starts at the operator has lost its column; "data" in front lets the first
  // entry of kPeriodos match it.
  if (core::startsWith(w, " between")) w = "data" + w;
  for (const Periodo& c : kPeriodos) {
    const std::string col = c.coluna;
    if ((p = w.find(col + " between")) == std::string::npos) continue;
    // For dtsaida, 7 characters long, the dates are read at 17 and 34 characters from the column
    // name.
    juntar(app::TXStr::Maiuscula(c.palavra) + " " + data(w, p + col.size() + 10) + " ate " +
           data(w, p + col.size() + 27));
  }
  for (const Codigo& c : kCodigos) {
    if ((p = w.find(c.coluna)) == std::string::npos) continue;
    const std::string resto = w.substr(p);
    const std::size_t a = resto.find('('), f = resto.find(')');
    // Without a bracket pair after the column there is no list to read, and the column is passed
    // over.
    if (a == std::string::npos || f == std::string::npos || f < a) continue;
    const std::string label = app::TXStr::Maiuscula(c.palavra);
    std::vector<std::string> partes;
    std::string lista = resto.substr(a + 1, f - a - 1);
    for (std::size_t s = 0;;) {
      // Codes are separated by a comma and a blank: "(12, 15)" gives two labelled pieces, while
      // "(12,15)" stays one piece, shown as typed without a name.
      const std::size_t e = lista.find(", ", s);
      const std::string codigo = lista.substr(s, e == std::string::npos ? std::string::npos : e - s);
      if (std::string(c.tabela) == "tag") partes.push_back(label + " " + codigo + " ");
      else if (codigo.find(',') != std::string::npos) partes.push_back(label + " " + codigo);
      else partes.push_back(label + " " + codigo + " " + nome(c.tabela, codigo) + " ");
      if (e == std::string::npos) break;
      s = e + 2;
    }
    juntar(core::join(partes, " - "));
  }
  return out;
}

std::string criterio(std::int32_t cdreport, const std::string& where, const std::string& where2) {
  const std::string t = TCriterioReport(cdreport, where, where2).get_criterio();
  return t.empty() ? t : core::quoteSql(t);
}

}  // namespace orvane::reports
