// The local tax authority of the tests as a program of its own, for the
// developer checks under a virtual display (scripts/screenshot-nfe): an HTTPS
// authority on 127.0.0.1 with the test CA (the NF-e services and, beside them,
// the MDF-e ones), its services address file written into the folder given (the
// sections of both documents in one file), and one line on standard output
//   READY <services file> <trusted CA file> <issuer PKCS#12> <password>
// once it listens, followed by the CT-e authority's services file
//   CTE <services file>
// and the NFCom authority's
//   NFCOM <services file>
// and the national NFS-e interface's address and the roots of its TLS certificate
//   NACIONAL <address> <trusted CA file>
// It answers until its standard input is closed, then writes what each refused
// to standard error, and the count of the NF-e requests and the national NFS-e
// issued.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/cte_authority.h"
#include "tests/support/mdfe_authority.h"
#include "tests/support/national_interface.h"
#include "tests/support/nfcom_authority.h"
#include "tests/support/tax_authority.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: orvane-autoridade-local <folder>\n";
    return 2;
  }
  namespace testkit = orvane::testkit;
  const auto& certs = orvane::testdfe::testCertificates();
  const auto& pki = orvane::nettest::pki();
  testkit::AuthorityFiles files;
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = orvane::testdfe::schemaFolder();
  files.eventSignerP12 = certs.issuerP12;
  files.eventSignerPassword = certs.password;
  testkit::TaxAuthority authority(files);
  const auto servicos = authority.writeServicesFile(argv[1], "SP", false,
                                                    "URL-QRCode_2.00=https://127.0.0.1/nfce/qrcode\n"
                                                    "URL-ConsultaNFCe_2.00=https://127.0.0.1/nfce/consulta\n");
  testkit::CteAuthorityFiles cte;
  cte.serverCert = pki.serverCert;
  cte.serverKey = pki.serverKey;
  cte.clientCa = certs.caPem;
  cte.signerCa = certs.caPem;
  cte.schemaFolder = std::filesystem::path(ORVANE_TEST_SOURCE_DIR) / "dfe/cte/schemas/PL_CTe_400_NT2025.001_v1.10";
  cte.schemaFolderRtc = std::filesystem::path(ORVANE_TEST_SOURCE_DIR) / "dfe/cte/schemas/PL_CTe_400_RTC_NT2026.002";
  testkit::CteAuthority autoridadeCTe(cte);
  const auto servicosCTe = autoridadeCTe.writeServicesFile(std::filesystem::path(argv[1]) / "cte");
  testkit::AuthorityFiles mdfeFiles = files;
  mdfeFiles.schemaFolder = ORVANE_MDFE_SCHEMA_DIR;
  testkit::MDFeAuthority mdfe(mdfeFiles);
  {
    const auto secoes = mdfe.writeServicesFile(std::filesystem::path(argv[1]) / "mdfe");
    std::ifstream in(secoes);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(servicos, std::ios::app) << texto;
  }
  testkit::NFComAuthorityFiles nfcomFiles;
  nfcomFiles.serverCert = pki.serverCert;
  nfcomFiles.serverKey = pki.serverKey;
  nfcomFiles.clientCa = certs.caPem;
  nfcomFiles.signerCa = certs.caPem;
  nfcomFiles.schemaFolder = ORVANE_NFCOM_SCHEMA_DIR;
  testkit::NFComAuthority nfcom(nfcomFiles);
  const auto servicosNFCom = nfcom.writeServicesFile(std::filesystem::path(argv[1]) / "nfcom");
  // The national interface checks the DPS with the schemas the program ships.
  testkit::NationalInterface nacional(testkit::NationalInterfaceConfig{ORVANE_NFSE_SCHEMAS_DIR "/PadraoNacional/1.01",
                                                                       certs.caPem});
  std::cout << "READY " << servicos.string() << " " << pki.caCert.string() << " " << certs.issuerP12.string() << " "
            << certs.password << std::endl;
  std::cout << "CTE " << servicosCTe.string() << std::endl;
  std::cout << "NFCOM " << servicosNFCom.string() << std::endl;
  std::cout << "NACIONAL " << nacional.url("/SefinNacional") << " " << testkit::NationalInterface::caDoServidor().string()
            << std::endl;
  std::string linha;
  while (std::getline(std::cin, linha)) {
  }
  for (const auto& f : authority.failures()) std::cerr << f << "\n";
  for (const auto& f : autoridadeCTe.failures()) std::cerr << f << "\n";
  for (const auto& f : mdfe.failures()) std::cerr << f << "\n";
  for (const auto& f : nfcom.failures()) std::cerr << f << "\n";
  for (const auto& f : nacional.recusas()) std::cerr << f << "\n";
  std::cerr << "authorised requests: " << authority.requestCount() << ", MDF-e: " << mdfe.requestCount()
            << ", national NFS-e: " << nacional.notas().size() << "\n";
  return 0;
}
