#include "dfe/common/municipios.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "core/text.h"
#include "dfe/common/leitura.h"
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
  if (!std::ifstream(path, std::ios::binary)) throw std::runtime_error("Arquivo de municípios não encontrado: " + path);
  // The IBGE table has some 5,600 lines: a file of megabytes is not it, nor a device
  // that never ends, whose size shows only in the reading.
  constexpr std::uintmax_t kMaxBytes = 16u << 20;
  std::error_code ec;
  if (const std::uintmax_t tamanho = std::filesystem::file_size(path, ec); !ec && tamanho > kMaxBytes)
    throw std::runtime_error("Arquivo de municípios inválido: " + path + " (" + std::to_string(tamanho) + " bytes).");
  std::istringstream in(leitura::TextoDoArquivo<std::runtime_error>(path, kMaxBytes, "um arquivo de municípios"));
  auto t = std::make_shared<Municipios>();
  std::string line;
  // A line that does not fit refuses the whole table: a table read in part (or as
  // empty, from another encoding) would leave addresses without their municipality.
  for (std::size_t numero = 1; std::getline(in, line); ++numero) {
    if (numero == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (core::trimBlanks(line).empty()) continue;
    auto f = core::split(line, ';');
    const bool codigo = !f.empty() && f[0].size() == 7 && f[0].find_first_not_of("0123456789") == std::string::npos;
    if (numero == 1 && !codigo && f.size() >= 5) continue;  // the column names
    if (!codigo || f.size() < 5 || f[2].size() != 2 || core::trimBlanks(f[4]).empty())
      throw std::runtime_error("Arquivo de municípios inválido: " + path + ", linha " + std::to_string(numero) +
                               " (esperado \"código IBGE;código da UF;UF;nome da UF;município\").");
    int code = std::stoi(f[0]);
    std::string name = core::decodeLegacyText(f[4]);
    t->byCode[code] = {name, f[2]};
    t->byName[f[2] + "|" + core::foldCase(name)] = code;
  }
  if (in.bad()) throw std::runtime_error("Não foi possível ler o arquivo de municípios: " + path);
  if (t->byCode.empty()) throw std::runtime_error("Arquivo de municípios vazio: " + path);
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
