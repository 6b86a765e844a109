/*
 * Turns the refusal text of a document's checks into a list that names the field to correct.
 * nomearCampos gathers characters into lines, and its local fechar sorts each line into field
 * refusals or other text, with partes splitting it and lugarDe looking up the place. The result is
 * put together only after the last line is closed.
 */
#include "einvoice/issue/controller/lugar_alerta.h"

#include "core/text.h"

namespace orvane::einvoice {

namespace {

// Stops after three cuts, so the fourth piece keeps later bars: "a|b|c|d|e" gives "a", "b", "c"
// and "d|e".
std::vector<std::string> partes(std::string_view linha) {
  std::vector<std::string> p;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t barra = linha.find('|', inicio);
    if (barra == std::string_view::npos || p.size() == 3) {
      p.emplace_back(linha.substr(inicio));
      return p;
    }
    p.emplace_back(linha.substr(inicio, barra - inicio));
    inicio = barra + 1;
  }
}

const char* lugarDe(const std::vector<LugarDoCampo>& lugares, const std::string& grupo, const std::string& tag) {
  for (const LugarDoCampo& l : lugares)
    if (tag == l.tag && grupo == l.grupo) return l.lugar;
  // Entries with an empty group are tried only after every exact group has failed, so their order
  // in the list cannot hide a specific entry.
  for (const LugarDoCampo& l : lugares)
    if (tag == l.tag && !*l.grupo) return l.lugar;
  return nullptr;
}

}  // namespace

std::string nomearCampos(std::string_view texto, const std::vector<LugarDoCampo>& lugares,
                         std::string_view documento) {
  std::vector<std::string> outras, campos;
  std::string linha;
  auto fechar = [&] {
    std::string l = core::trimBlanks(linha);
    linha.clear();
    if (l.empty()) return;
    std::vector<std::string> p = partes(l);
    // A line of the schema's validator: "linha N: grupo/tag: <its own words>".
    if (p.size() != 4 && l.rfind("linha ", 0) == 0) {
      // A failed find hands npos down the chain, so one test of fim covers all three.
      const std::size_t dois = l.find(": ");
      const std::size_t barra = dois == std::string::npos ? dois : l.find('/', dois + 2);
      const std::size_t fim = barra == std::string::npos ? barra : l.find(": ", barra);
      if (fim != std::string::npos) {
        const std::string grupo = l.substr(dois + 2, barra - dois - 2), tag = l.substr(barra + 1, fim - barra - 1);
        // An unknown pair leaves p alone, and the line goes to outras in its own words.
        if (lugarDe(lugares, grupo, tag)) p = {grupo, tag, "", "Conteúdo inválido"};
      }
    }
    if (p.size() != 4) {
      outras.push_back(l);
      return;
    }
    std::string msg = core::trimBlanks(p[3]);
    while (!msg.empty() && msg.back() == '.') msg.pop_back();
    const char* lugar = lugarDe(lugares, p[0], p[1]);
    const std::string onde = lugar ? std::string(lugar) : core::trimBlanks(p[2]).empty() ? p[1] : core::trimBlanks(p[2]);
    const std::string frase = onde + ": " + msg + ".";
    // A repeated sentence is listed once, at its first position.
    for (const std::string& c : campos)
      if (c == frase) return;
    campos.push_back(frase);
  };
  for (char c : texto) {
    // "\r\n" closes twice; the second, empty line is dropped.
    if (c == '\n' || c == '\r') fechar();
    else linha += c;
  }
  // The last line may have no line break after it.
  fechar();
  if (campos.empty()) return std::string(texto);
  std::string r(documento);
  for (const std::string& c : campos) r += "\r- " + c;
  // What the checks said besides (the document and its number, the schema's
  // own words when the settings ask for them).
  for (const std::string& o : outras)
    if (o.rfind("Falha na validação", 0) != 0) r += "\r" + o;
  return r;
}

}  // namespace orvane::einvoice
