#pragma once
// The installation's own row of the city table for one municipality, laid over the
// table the program ships (every city on the national standard): the provider family
// that serves it, its version, the reception addresses and namespaces of each
// environment (every service of the environment follows the reception address, as the
// table's rows do) and the city's switches. With the national standard the addresses
// are the national ones this installation uses (a test interface, say).
#include <string>
#include <vector>

namespace orvane::dfe::nfse {

struct TCidadeLocal {
  int CodigoMunicipio = 0;
  std::string Provedor, Versao;
  std::string UrlProducao, UrlHomologacao, NameSpaceProducao, NameSpaceHomologacao;
  std::string Params;
};

// The city table's lines (one line an item, as TConfiguracoesNFSe::Params holds it)
// with the row applied: the municipality's section replaced, keeping its name and
// state (written when the table has no section for it); with the national standard,
// the national section's addresses of each environment given replaced too. A row
// without a provider changes nothing.
void SobreporCidade(std::vector<std::string>& tabela, const TCidadeLocal& cidade);

}  // namespace orvane::dfe::nfse
