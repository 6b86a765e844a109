#pragma once
// The ABRASF 1.00 families as their municipalities publish them, for the local
// municipal service: each family's city of the test table, the settings the table gives
// and the operations, forms, signatures and namespaces the service expects.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfse/core/componente.h"
#include "tests/support/abrasf1_service.h"

namespace orvane::testnfse {

inline constexpr const char* kLongo = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
inline constexpr const char* kCurto = "http://www.abrasf.org.br/nfse.xsd";

struct Familia {
  std::string nome;
  int cidade;
  std::string nsTabela, xmlNsTabela, params;
  testkit::FamiliaMunicipal servico;
  bool certificado;  // the family connects with the client certificate
  bool cancela = true;  // the family has a cancellation service
  std::string soapActionTabela;  // the city table's SoapAction, where the family takes it from there
  bool situacao = true;  // the batch's situation is asked before the batch itself
  // The family follows the layout's round (batch, situation, batch query, queries and
  // cancellation); one whose service is no ABRASF one has a round test of its own.
  bool ciclo = true;
  // The provider's own schema files the test folder holds (file, namespace, root element),
  // each taking its message's root with any content.
  std::vector<std::vector<std::string>> schemas;
  // The "v03" revision's host, where the provider checks each message against its own
  // schema file: the test writes those files for that host's namespaces.
  std::string siteV03;
  std::string versao = "1.00";   // the city's layout version
  std::string tabelaExtra;       // more lines of the city's section ("ProNameSpace=...\r\n")
  // The schema the provider validates with, where it has another name or namespace
  // than the service's (empty: the service's nfse.xsd).
  std::string schemaCliente, nsSchemaCliente;
};

// The "v03" message schema files for the host, into `pasta`: each message's root in its
// own namespace, its content left to the service.
void escreverSchemasV03(const std::filesystem::path& pasta, const std::string& site);

testkit::OperacaoMunicipal op(std::string mensagem, std::string elemento, std::string acao, std::string resposta,
                              std::string resultado);
std::vector<Familia> familias();
Familia familia(const std::string& nome);

// A description no body form may spoil, and that must not read as an error page.
extern const char* const kHostil;

struct AmbienteV1 {
  std::filesystem::path pasta;
  std::unique_ptr<dfe::nfse::TZAZiNFSeX> comp;
  std::vector<int> esperas;
};

// The layout's schema and the family's own schema files, written into `pasta`.
void escreverSchemasFamilia(const Familia& f, const std::filesystem::path& pasta);

// A component on the family's city of the test table, served at `url` in homologation;
// the layout's schema (in the family's namespace) where the provider validates.
// With `pkcs12`, that certificate in place of the issuer's.
std::unique_ptr<AmbienteV1> ambiente(const Familia& f, const std::string& url, const std::string& nome,
                                     const std::filesystem::path& pkcs12 = {});
// An RPS of that number, series "A", to the taker given, of 100 + number.
dfe::nfse::TNotaFiscal& rps(dfe::nfse::TZAZiNFSeX& c, int numero, const std::string& tomador = "11144477735");
std::string erros(const dfe::nfse::TNFSeWebserviceResponse& r);
bool temErro(const dfe::nfse::TNFSeWebserviceResponse& r, const std::string& codigo);

}  // namespace orvane::testnfse
