#pragma once
// The national-standard tests' component: a city table whose São Paulo (3550308) is
// served by the national standard at the local interface's address, the national
// schemas of the build, the emitter's own certificate as signer and client certificate.
#include <filesystem>
#include <memory>
#include <string>

#include "dfe/nfse/core/componente.h"

namespace orvane::testnfse {

namespace nfse = orvane::dfe::nfse;

inline constexpr int kCidadeNacional = 3550308;

struct AmbienteNacional {
  std::filesystem::path pasta;
  std::unique_ptr<nfse::TZAZiNFSeX> comp;
};
// `url`: the interface's address (any text when nothing is sent). `tabela`: another
// city table, with São Paulo in it (the national one when empty).
std::unique_ptr<AmbienteNacional> novoAmbienteNacional(const std::string& nome, const std::string& url,
                                                       nfse::TVersaoNFSe versao = nfse::TVersaoNFSe::ve101,
                                                       const std::string& tabela = {});

// The emitter (CNPJ or CPF, punctuated or not) with its own test certificate, as signer
// and as the connection's: each test company and person has one of the test CA's.
void emitenteNacional(nfse::TZAZiNFSeX& c, const std::string& documento);

// A DPS of series 1 and that number: provider CNPJ 11222333000181 in São Paulo, a
// taker with a CPF, one service of 100.00 at 2 %, 15 March 2024 10:00.
void preencherNota(nfse::TNFSe& n, int numero);

// The folder of the national schemas the build copied.
std::filesystem::path pastaSchemasNacionais();

}  // namespace orvane::testnfse
