#pragma once
// The municipality of the NFS-e page of "Configuração", without the screen: the
// company's municipality, the provider family that serves it (the installation's own
// row of the city table, else the row the program ships, the national standard), its
// version, the reception addresses and namespaces of production and of the test
// environment, the city's switches, and the credentials the family reads under the
// names it gives them. A family chosen here is written to the installation's own row
// (table nfsecidade), which the NFS-e component lays over the shipped table; a row
// that says only what the shipped one says is removed. The page is
// view/zazi_nfse.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "dfe/nfse/core/configuracoes.h"

namespace orvane::einvoice {

struct CidadeNFSe {
  std::int32_t cdmunicipio = 0;
  std::string nmmunicipio, sguf;
  std::string provedor, versao;
  std::string urlproducao, urlhomologacao, nsproducao, nshomologacao, params;
};

class TControllerConfiguracaoNFSe {
 public:
  // The company's municipality with its installation row, else the shipped row's
  // provider and version.
  static CidadeNFSe Ler(std::int64_t cdempresa);
  // Refuses a choice the program cannot issue by (a provider it does not build, a
  // version the provider has not, a production address that is not https), naming the
  // field.
  static void Validar(const CidadeNFSe& c);
  // Checks the choice and writes the installation's row of the municipality, or
  // removes it when it says only what the shipped table says.
  static void Gravar(const CidadeNFSe& c);
  // The provider families the program builds, by the city table's names, and a
  // family's versions.
  static std::vector<std::string> Provedores();
  static std::vector<std::string> Versoes(const std::string& provedor);
  // The credentials the family of the municipality reads (empty: the certificate
  // alone), as the NFS-e component finds it with the row applied; empty too when it
  // finds none.
  static std::vector<dfe::nfse::TCredencial> Credenciais(const CidadeNFSe& c);
};

}  // namespace orvane::einvoice
