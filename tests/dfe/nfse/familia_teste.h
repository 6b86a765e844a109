#pragma once
// A small provider family on the own-layout base, for the tests of the provider frame:
// its RPS and batch follow an element table of its own (teste.xsd), it signs each RPS
// and sends the batch with the framing the city's Params name ("Enquadramento:Soap11",
// "Soap12", "NoSoap", "Rest", "Rest2", "Multipart", "Misto1Json",
// "Misto3" or "Misto4Json"), and it reads the ABRASF answers of the local municipal
// service. It serves the class name TZAZiNFSeProviderXTRTecnologia, which no family of
// the program builds yet.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfse/core/componente.h"
#include "tests/support/municipal_service.h"

namespace orvane::testnfse {

namespace nfse = orvane::dfe::nfse;

inline constexpr int kCidadeTeste = 9999001;

// Registers the family with the factory (once per process).
void registrarFamiliaTeste();
// A new object of the family, for a test that registers it under another class name.
std::shared_ptr<nfse::TZAZiNFSeXProvider> criarFamiliaTeste(nfse::TZAZiNFSeX& componente);

// The family's schema, written from its element table into `pasta`.
void escreverSchemaTeste(const std::filesystem::path& pasta);

// The city table of the tests: the telling rows of the published table, and the test
// city served by the family at `url` in homologation with the framing given.
std::string tabelaCidades(const std::string& url, const std::string& enquadramento);

// A component on the test city, its table in `pasta`, the family's schema in place, the
// company certificate of the test CA as signer and client certificate, the local
// service's CA as trust store, saving into `pasta`/salvar.
struct Ambiente {
  std::filesystem::path pasta;
  std::unique_ptr<nfse::TZAZiNFSeX> comp;
  std::vector<std::string> log;
  std::vector<int> esperas;
};
std::unique_ptr<Ambiente> novoAmbiente(const std::string& nome, const std::string& url,
                                       const std::string& enquadramento = "Soap11");

// Adds an RPS of the company with that number.
nfse::TNotaFiscal& adicionarRps(nfse::TZAZiNFSeX& comp, int numero);

// The local service configured as the family sends.
testkit::MunicipalServiceConfig configServico(testkit::Enquadramento e, const std::filesystem::path& schema,
                                              bool exigirCertificado = false);

}  // namespace orvane::testnfse
