// Run from a folder of its own by the NFS-e tests: goes into the folder given first,
// then prints, one per line and in brackets, the description of each code that follows
// in the external service list. With "--instalado" first, the program's own settings
// (the city and service-list tables beside it, as installed) on the municipality given
// after the folder: the provider's class, then each code's description as the
// provider's reader looks it up in a declaration that names the code alone.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  if (argc > 1 && std::string(argv[1]) == "--giap") {
    // A Giap municipality of a table of its own, the external list setting off:
    // each code's description as the provider reads it from a document.
    if (argc < 3 || ::chdir(argv[2]) != 0) return 2;
    {
      std::ofstream o("cidades.ini", std::ios::binary);
      o << "[3513009]\r\nNome=Cotia\r\nUF=SP\r\nProvedor=Giap\r\nVersao=1.00\r\n";
    }
    nfse::TZAZiNFSeX c;
    c.Configuracoes.Arquivos.IniServicos = std::filesystem::current_path() / "cidades.ini";
    c.Configuracoes.WebServices.UF = "SP";
    c.Configuracoes.Geral.SetCodigoMunicipio(3513009);
    auto* p = dynamic_cast<nfse::TZAZiNFSeXProvider*>(c.Provider());
    if (!p) return 3;
    std::cout << "[" << p->NomeClasse() << "]\n";
    for (int i = 3; i < argc; ++i) {
      nfse::TNFSe n;
      nfse::TtpXML tipo = nfse::TtpXML::txmlNFSe;
      std::string tratado;
      p->LerXML(std::string("<notaFiscal><dadosPrestador><numeroNota>1</numeroNota></dadosPrestador><detalheServico>"
                            "<item><codigo>") +
                    argv[i] + "</codigo><valor>1.00</valor></item></detalheServico></notaFiscal>",
                n, tipo, tratado);
      std::cout << "[" << n.Servico.xItemListaServico << "]\n";
    }
    std::filesystem::remove("cidades.ini");
    return 0;
  }
  if (argc < 2 || ::chdir(argv[1]) != 0) return 2;
  for (int i = 2; i < argc; ++i) {
    try {
      std::cout << "[" << nfse::ObterDescricaoServicoArquivo(argv[i]) << "]\n";
    } catch (const std::exception& e) {
      std::cout << "[erro: " << e.what() << "]\n";
    }
  }
  return 0;
}
