#include "printforms/common/rotina/modelo.h"

#include <sstream>
#include <vector>

#include "core/text.h"

namespace orvane::printforms {

namespace {

// The page line with the given margins above 0 in place of its own (the
// engine's 10 mm where it names none).
std::string paginaComMargens(const std::string& a, double esquerda, double topo, double direita, double base) {
  double m[4] = {10, 10, 10, 10};
  std::string resto;
  for (const std::string& w : core::split(a.substr(4), ' ')) {
    if (core::startsWithIgnoreCase(w, "margins=")) {
      const std::vector<std::string> p = core::split(w.substr(8), ',');
      for (std::size_t k = 0; k < p.size() && k < 4; ++k) m[k] = core::parseDouble(core::trimBlanks(p[k]));
    } else if (!w.empty()) {
      resto += " " + w;
    }
  }
  if (esquerda > 0) m[0] = esquerda;
  if (topo > 0) m[1] = topo;
  if (direita > 0) m[2] = direita;
  if (base > 0) m[3] = base;
  return "page" + resto + " margins=" + core::formatDouble(m[0]) + "," + core::formatDouble(m[1]) + "," +
         core::formatDouble(m[2]) + "," + core::formatDouble(m[3]);
}

}  // namespace

// Every page line takes the margins, since a later one replaces what an earlier
// one set; a template without one gets a page line of its own.
std::string ComMargens(const std::string& texto, double esquerda, double topo, double direita, double base) {
  if (esquerda <= 0 && topo <= 0 && direita <= 0 && base <= 0) return texto;
  std::istringstream in(texto);
  std::string linha, out;
  bool achou = false;
  while (std::getline(in, linha)) {
    const std::string a = core::trimBlanks(linha);
    if (core::startsWithIgnoreCase(a, "page") && (a.size() == 4 || a[4] == ' ' || a[4] == '\t')) {
      linha = paginaComMargens(a, esquerda, topo, direita, base);
      achou = true;
    }
    out += linha;
    out += '\n';
  }
  // Last, so that the lines the engine names in its errors stay the template's own.
  if (!achou) out += paginaComMargens("page", esquerda, topo, direita, base) + "\n";
  return out;
}

}  // namespace orvane::printforms
