// The local authorities of the tests as a program of its own (scripts/autoridade-local,
// and the developer checks under a virtual display, scripts/screenshot-nfe): the
// NF-e, MDF-e, CT-e and NFCom authorities, the national NFS-e interface and one
// municipal NFS-e service on 127.0.0.1 with the test CA, their files written into
// the folder given. Once they listen it writes on standard output
//   READY <services file> <trusted CA file> <issuer PKCS#12> <password>
//   CTE <CT-e services file>
//   NFCOM <NFCom services file>
//   NACIONAL <national NFS-e address> <its trusted CA file>
//   AJUSTES <file>
// the last naming the file with what a person types into the settings, the text
// scripts/autoridade-local shows. It answers until its standard input is closed, then writes what each refused
// to standard error, and the count of the NF-e requests and the national NFS-e
// issued.
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/autoridade_local.h"
#include "tests/support/mdfe_authority.h"
#include "tests/support/national_interface.h"
#include "tests/support/tax_authority.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: orvane-autoridade-local <folder>\n";
    return 2;
  }
  const std::filesystem::path pasta = argv[1];
  orvane::testkit::AutoridadeLocal autoridade(pasta);
  const std::filesystem::path ajustes = pasta / "ajustes.txt";
  std::ofstream(ajustes) << autoridade.ajustes();
  std::cout << "READY " << autoridade.ajuste("NF-e", "WebService > Arquivo de endereços") << " "
            << autoridade.ajuste("NF-e", "WebService > Certificados confiáveis") << " "
            << autoridade.ajuste("NF-e", "Certificado > Caminho") << " "
            << autoridade.ajuste("NF-e", "Certificado > Senha") << std::endl;
  std::cout << "CTE " << autoridade.ajuste("CT-e", "WebService > Arquivo de endereços do CT-e") << std::endl;
  std::cout << "NFCOM " << autoridade.servicosNFCom().string() << std::endl;
  std::cout << "NACIONAL " << autoridade.ajuste("NFS-e nacional", "NFSE > Endereço de homologação") << " "
            << autoridade.ajuste("NFS-e nacional", "WebService > Certificados confiáveis") << std::endl;
  std::cout << "AJUSTES " << ajustes.string() << std::endl;
  std::string linha;
  while (std::getline(std::cin, linha)) {
  }
  std::cerr << autoridade.falhas();
  std::cerr << "authorised requests: " << autoridade.nfe().requestCount() << ", MDF-e: "
            << autoridade.mdfe().requestCount() << ", national NFS-e: " << autoridade.nfseNacional().notas().size()
            << "\n";
  return 0;
}
