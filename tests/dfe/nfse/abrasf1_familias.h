#pragma once
// The ABRASF 1.00 families as their municipalities publish them, for the local
// municipal service: each family's city of the test table, the settings the table gives
// and the operations, forms, signatures and namespaces the service expects.
#include <filesystem>
#include <string>
#include <vector>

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
  // The "v03" revision's host, where the provider checks each message against its own
  // schema file: the test writes those files for that host's namespaces.
  std::string siteV03;
};

// The "v03" message schema files for the host, into `pasta`: each message's root in its
// own namespace, its content left to the service.
void escreverSchemasV03(const std::filesystem::path& pasta, const std::string& site);

testkit::OperacaoMunicipal op(std::string mensagem, std::string elemento, std::string acao, std::string resposta,
                              std::string resultado);
std::vector<Familia> familias();
Familia familia(const std::string& nome);

}  // namespace orvane::testnfse
