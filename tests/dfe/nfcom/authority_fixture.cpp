/*
 * Gives each test its own local authority and a component wired to it, then turns what the
 * authority recorded into a test failure. SetUp creates the authority before the component, since
 * the component's configuration takes the services file the authority writes, and adicionar works
 * only once that component exists. The trusted CA belongs to the test server, while the CA in
 * authorityFiles belongs to the company certificate.
 */
#include "tests/dfe/nfcom/authority_fixture.h"

#include "platform/dfe/certificate.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testnfcom {

namespace pd = platform::dfe;

testkit::NFComAuthorityFiles NFComAuthorityTest::authorityFiles() {
  const auto& certs = testdfe::testCertificates();
  const nettest::Pki& pki = nettest::pki();
  testkit::NFComAuthorityFiles files;
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = ORVANE_NFCOM_SCHEMA_DIR;
  return files;
}

void NFComAuthorityTest::SetUp() {
  const auto& certs = testdfe::testCertificates();
  authority = std::make_unique<testkit::NFComAuthority>(authorityFiles());
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The running test's name goes into the folder name, so tests with different names don't share
  // files.
  folder = testdfe::scratchFolder(std::string("nfcom-") + info->name());
  comp = std::make_unique<TZAZiNFCom>();
  auto& c = comp->Configuracoes;
  c.WebServices.ArquivoServicos = authority->writeServicesFile(folder / "config");
  c.WebServices.CertificadosConfiaveis = nettest::pki().caCert;
  c.WebServices.TimeOut = 3000;
  c.WebServices.Ambiente = TZAZiTipoAmbiente::taHomologacao;
  c.WebServices.UF = "SP";
  c.Arquivos.PathSalvar = folder / "salvos";
  comp->SetCertificado(
      std::make_shared<const pd::Certificate>(pd::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
}

void NFComAuthorityTest::TearDown() {
  // The pointer is null if SetUp threw before creating the authority. Only the first recorded
  // failure is reported.
  if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
}

TNotaFiscal& NFComAuthorityTest::adicionar(int nNF) {
  TNotaFiscal& n = comp->NotasFiscais.Add();
  fillResidencial(n.NFCom());
  n.NFCom().Ide.nNF = nNF;
  // Derived from the number so that different documents get different codes: nNF 2 gives 1000014.
  n.NFCom().Ide.cNF = 1000000 + nNF * 7;
  return n;
}

std::string NFComAuthorityTest::erroDe(const std::function<void()>& f) {
  try {
    // Exceptions not derived from std::exception pass through to the test.
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace orvane::testnfcom
