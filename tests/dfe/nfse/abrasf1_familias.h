#pragma once
// The ABRASF 1.00 families as their municipalities publish them, for the local
// municipal service: each family's city of the test table, the settings the table gives
// and the operations, forms, signatures and namespaces the service expects.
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
  std::string versao = "1.00";   // the city's layout version
  std::string tabelaExtra;       // more lines of the city's section ("ProNameSpace=...\r\n")
  // The schema the provider validates with, where it has another name or namespace
  // than the service's (empty: the service's nfse.xsd).
  std::string schemaCliente, nsSchemaCliente;
};

testkit::OperacaoMunicipal op(std::string mensagem, std::string elemento, std::string acao, std::string resposta,
                              std::string resultado);
std::vector<Familia> familias();
Familia familia(const std::string& nome);

}  // namespace orvane::testnfse
