// Run from a folder of its own by the NFS-e tests: goes into the folder given first,
// then prints, one per line and in brackets, the description of each code that follows
// in the external service list. With "--instalado" first, the program's own settings
// (the city and service-list tables beside it, as installed) on the municipality given
// after the folder: the provider's class, then each code's description as the
// provider's reader looks it up in a declaration that names the code alone.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/provider.h"

namespace nfse = orvane::dfe::nfse;

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--instalado") {
    if (argc < 4 || ::chdir(argv[2]) != 0) return 2;
    nfse::TZAZiNFSeX c;
    c.Configuracoes.Geral.SetCodigoMunicipio(std::atoi(argv[3]));
    auto* p = dynamic_cast<nfse::TZAZiNFSeXProvider*>(c.Provider());
    if (!p) return 3;
    std::cout << "[" << p->NomeClasse() << "]\n";
    // A declaration naming the code and nothing of its description.
    for (int i = 4; i < argc; ++i) {
      nfse::TNFSe n;
      nfse::TtpXML tipo = nfse::TtpXML::txmlRPS;
      std::string tratado;
      p->LerXML(std::string("<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infDPS Id=\"DPS1\"><serv><cServ><cTribNac>") +
                    argv[i] + "</cTribNac></cServ></serv></infDPS></DPS>",
                n, tipo, tratado);
      std::cout << "[" << n.Servico.xItemListaServico << "]\n";
    }
    return 0;
  }
  if (argc < 2 || ::chdir(argv[1]) != 0) return 2;
  for (int i = 2; i < argc; ++i) std::cout << "[" << nfse::ObterDescricaoServicoArquivo(argv[i]) << "]\n";
  return 0;
}
