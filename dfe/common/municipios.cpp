#include "dfe/common/municipios.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "core/text.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe {

namespace pd = platform::dfe;

namespace {

// The IBGE municipality table (code;state code;abbreviation;state name;municipality),
// loaded once per file.
struct Municipios {
  std::map<int, std::pair<std::string, std::string>> byCode;  // code -> (name, UF)
  std::map<std::string, int> byName;                          // folded "UF|name" -> code
};

std::shared_ptr<const Municipios> municipios(const std::string& path) {
  static std::mutex m;
  static std::map<std::string, std::shared_ptr<const Municipios>> cache;
  std::lock_guard lock(m);
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Arquivo de municípios não encontrado: " + path);
  auto t = std::make_shared<Municipios>();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto f = core::split(line, ';');
    if (f.size() < 5 || f[0].find_first_not_of("0123456789") != std::string::npos || f[0].size() != 7) continue;
    int code = std::stoi(f[0]);
    std::string name = core::decodeLegacyText(f[4]);
    t->byCode[code] = {name, f[2]};
    t->byName[f[2] + "|" + core::foldCase(name)] = code;
  }
  cache[path] = t;
  return t;
}

}  // namespace

Endereco normalizarMunicipio(const ZERUdOveRuzizeOptions& o, int cPais, int cMun, const std::string& xMun, const std::string& uf) {
  Endereco e{cMun, xMun, uf};
  if (cPais != 0 && cPais != 1058) return Endereco{9999999, "EXTERIOR", "EX"};
  if (!o.NormatizarMunicipios) return e;
  auto t = municipios(o.PathArquivoMunicipios);
  if (e.cMun == 0 && e.xMun != "EXTERIOR") {
    auto it = t->byName.find(e.UF + "|" + core::foldCase(e.xMun));
    e.cMun = it == t->byName.end() ? 0 : it->second;
  } else if (e.xMun.empty() && e.cMun != 9999999) {
    auto it = t->byCode.find(e.cMun);
    if (!pd::validarCodigoUF(e.cMun / 100000) || it == t->byCode.end()) {
      e.xMun.clear();
      e.UF.clear();
    } else {
      e.xMun = it->second.first;
      e.UF = it->second.second;
    }
  }
  return e;
}

std::string numeroLogradouro(const ZERUdOveRuzizeOptions& o, const std::string& nro) {
  std::string n = core::trimControl(nro);
  if (o.AjustarTagNro && !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos)
    n.insert(0, 3 - n.size(), '0');
  return n;
}

}  // namespace orvane::dfe
