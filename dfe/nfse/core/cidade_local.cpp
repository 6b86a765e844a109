/*
 * Rewrites the lines of an INI-like city table in place so that one municipality follows the
 * installation's own settings. The small helpers find a section and read keys from it;
 * SobreporCidade rebuilds the city's section with them. When the provider is the national
 * standard, the given addresses go into the shared national section instead, and so affect every
 * city that reads it.
 */
#include "dfe/nfse/core/cidade_local.h"

#include <cstddef>
#include <utility>

#include "core/text.h"

namespace orvane::dfe::nfse {

namespace {

// Serves both as a provider value and as the name of the national section.
const char* const kNacional = "PadraoNacional";

// The section a line opens ("[3550308]" gives "3550308"), empty for any other line.
std::string secaoDaLinha(const std::string& linha) {
  const std::string t = core::trimControl(linha);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return {};
  return core::trimControl(t.substr(1, t.size() - 2));
}

// A comment line, or one without "=", gives the empty key.
std::string chaveDaLinha(const std::string& linha) {
  const std::string t = core::trimControl(linha);
  const std::size_t igual = t.find('=');
  if (t.empty() || t[0] == ';' || igual == std::string::npos) return {};
  return core::trimControl(t.substr(0, igual));
}

// The first and one-past-the-last line of the section (the header included); the
// table's end twice when there is none.
std::pair<std::size_t, std::size_t> limites(const std::vector<std::string>& tabela, const std::string& nome) {
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    if (!core::equalsIgnoreCase(secaoDaLinha(tabela[i]), nome)) continue;
    // A section runs to the next header, so blank lines and comments before that header belong to
    // it and go when it is replaced.
    std::size_t fim = i + 1;
    while (fim < tabela.size() && secaoDaLinha(tabela[fim]).empty()) ++fim;
    return {i, fim};
  }
  return {tabela.size(), tabela.size()};
}

std::string valor(const std::vector<std::string>& tabela, std::pair<std::size_t, std::size_t> secao,
                  const std::string& chave) {
  for (std::size_t i = secao.first; i < secao.second; ++i)
    if (core::equalsIgnoreCase(chaveDaLinha(tabela[i]), chave)) {
      const std::string t = core::trimControl(tabela[i]);
      // Splits at the first "=" only, so an address with "=" in its query stays whole.
      return core::trimControl(t.substr(t.find('=') + 1));
    }
  return {};
}

// The service addresses of one environment ("Pro" or "Hom" and a service name).
bool enderecoDoAmbiente(const std::string& chave, const std::string& prefixo) {
  if (chave.size() <= prefixo.size() || !core::equalsIgnoreCase(chave.substr(0, prefixo.size()), prefixo))
    return false;
  // With the prefix "Pro", "ProRecepcionar" counts as an address but "ProNameSpace" does not.
  const std::string resto = chave.substr(prefixo.size());
  for (const char* outro : {"LinkURL", "NameSpace", "XMLNameSpace", "SoapAction"})
    if (core::equalsIgnoreCase(resto, outro)) return false;
  return true;
}

}  // namespace

void SobreporCidade(std::vector<std::string>& tabela, const TCidadeLocal& c) {
  const std::string provedor = core::trimControl(c.Provedor);
  if (provedor.empty() || c.CodigoMunicipio <= 0) return;
  const std::string codigo = std::to_string(c.CodigoMunicipio);
  auto secao = limites(tabela, codigo);
  // Name and state must be read before the erase below removes them. For a city not in the table
  // the range is empty, so both come back empty and the new section lands at the end.
  const std::string nome = valor(tabela, secao, "Nome"), uf = valor(tabela, secao, "UF");
  const bool nacional = core::equalsIgnoreCase(provedor, kNacional);

  std::vector<std::string> linhas{"[" + codigo + "]"};
  if (!nome.empty()) linhas.push_back("Nome=" + nome);
  if (!uf.empty()) linhas.push_back("UF=" + uf);
  linhas.push_back("Provedor=" + provedor);
  const auto escrever = [&linhas](const char* chave, const std::string& v) {
    if (!core::trimControl(v).empty()) linhas.push_back(std::string(chave) + "=" + core::trimControl(v));
  };
  escrever("Versao", c.Versao);
  escrever("Params", c.Params);
  if (!nacional) {
    escrever("ProRecepcionar", c.UrlProducao);
    escrever("HomRecepcionar", c.UrlHomologacao);
    escrever("ProNameSpace", c.NameSpaceProducao);
    escrever("HomNameSpace", c.NameSpaceHomologacao);
  }
  // A blank line parts the section from the next one.
  linhas.emplace_back();
  tabela.erase(tabela.begin() + static_cast<std::ptrdiff_t>(secao.first),
               tabela.begin() + static_cast<std::ptrdiff_t>(secao.second));
  // begin() is taken afresh because the erase invalidates iterators; the index still marks the
  // place.
  tabela.insert(tabela.begin() + static_cast<std::ptrdiff_t>(secao.first), linhas.begin(), linhas.end());
  if (!nacional) return;

  // The national section takes the environments' addresses given, every service of the
  // environment following the reception address.
  for (const auto& [prefixo, url] : {std::pair<std::string, std::string>{"Pro", c.UrlProducao},
                                     {"Hom", c.UrlHomologacao}}) {
    const std::string u = core::trimControl(url);
    if (u.empty()) continue;
    // The limits are searched again on each pass, since the city's section and the previous pass
    // may have moved the lines.
    auto n = limites(tabela, kNacional);
    if (n.first == tabela.size()) {
      tabela.push_back(std::string("[").append(kNacional).append("]"));
      n = {tabela.size() - 1, tabela.size()};
    }
    // Keeps the header and puts the new reception address first. Given a production address,
    // "ProConsultar=..." is dropped, so the service falls under the new address, while "Hom"
    // addresses, namespaces and comments stay.
    std::vector<std::string> resto{tabela[n.first], prefixo + "Recepcionar=" + u};
    for (std::size_t i = n.first + 1; i < n.second; ++i)
      if (!enderecoDoAmbiente(chaveDaLinha(tabela[i]), prefixo)) resto.push_back(tabela[i]);
    tabela.erase(tabela.begin() + static_cast<std::ptrdiff_t>(n.first),
                 tabela.begin() + static_cast<std::ptrdiff_t>(n.second));
    tabela.insert(tabela.begin() + static_cast<std::ptrdiff_t>(n.first), resto.begin(), resto.end());
  }
}

}  // namespace orvane::dfe::nfse
