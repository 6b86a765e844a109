/*
 * Starts a local authority for each test and configures a client component to talk to it, so
 * requests travel over a real connection. SetUp builds the authority first, because the
 * component's services file is written by it. The tests then add or authorise manifests through
 * the component and read back what it saved under the test's own folder. TearDown turns a problem
 * the authority noted into a test failure.
 */
#include "tests/dfe/mdfe/webservices/mdfe_authority_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/dfe/certificate.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testmdfe {

namespace t = orvane::testdfe;

void MDFeAuthorityTest::SetUp() {
  const auto& certs = t::testCertificates();
  const nettest::Pki& pki = nettest::pki();
  testkit::AuthorityFiles files;
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = pastaSchemas();
  authority = std::make_unique<testkit::MDFeAuthority>(files);

  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = t::scratchFolder(std::string("mdfe-") + info->test_suite_name() + "-" + info->name());
  comp = std::make_unique<dfe::mdfe::TZAZiMDFe>();
  auto& c = comp->Configuracoes;
  c.WebServices.Ambiente = dfe::TZAZiTipoAmbiente::taHomologacao;
  c.WebServices.UF = "SP";
  c.WebServices.ArquivoServicos = authority->writeServicesFile(folder / "config");
  c.WebServices.CertificadosConfiaveis = pki.caCert;
  c.WebServices.TimeOut = 4000;
  c.Arquivos.PathSchemas = pastaSchemas();
  c.Arquivos.PathSalvar = folder / "salvos";
  c.Arquivos.Salvar = true;
  c.Arquivos.SalvarEvento = true;
  comp->SetCertificado(std::make_shared<const platform::dfe::Certificate>(
      platform::dfe::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  // A message counts as handled only when handleErrors is set and the text begins with "ERRO: ";
  // rfind from position 0 is a prefix test. The lambda captures this, so the flag can be changed
  // mid-test.
  comp->OnGerarLog = [this](const std::string& text, bool& tratado) {
    log.push_back(text);
    tratado = handleErrors && text.rfind("ERRO: ", 0) == 0;
  };
  comp->Relogio.Aguardar = [](int) {};
}

void MDFeAuthorityTest::TearDown() {
  if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
}

dfe::mdfe::TManifesto& MDFeAuthorityTest::addManifest(int n) {
  dfe::mdfe::TManifesto& m = comp->Manifestos.Add();
  fillRodo(m.MDFe());
  // A truck of its own: the authority keeps one open manifest a plate.
  const std::string numero = std::to_string(1000 + n % 9000);
  // Keeps four digits for any n from 0 up: 1 gives ABC1001, 8999 gives ABC9999, and 9000 wraps
  // round to ABC1000.
  m.MDFe().rodo.veicTracao.placa = "ABC" + numero;
  m.MDFe().Ide.nMDF = n;
  m.MDFe().Ide.cMDF = 0;  // drawn by the writer
  return m;
}

std::string MDFeAuthorityTest::authorise(int n) {
  // Without emptying the list, Items(0) below could be an earlier manifest.
  comp->Manifestos.Clear();
  addManifest(n);
  EXPECT_TRUE(comp->Enviar(n));
  return comp->Manifestos.Items(0).NumID();
}

std::vector<std::string> MDFeAuthorityTest::savedFiles() const {
  std::vector<std::string> names;
  // With an error code the iterator does not throw on a missing folder, so a client that saved
  // nothing yields an empty list.
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "salvos", ec))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path MDFeAuthorityTest::findSaved(const std::string& name) const {
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "salvos", ec))
    if (e.path().filename() == name) return e.path();
  return {};
}

std::string MDFeAuthorityTest::readSaved(const std::string& name) const {
  std::filesystem::path p = findSaved(name);
  // A missing file and an empty one both read as an empty string; findSaved tells them apart.
  if (p.empty()) return {};
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace orvane::testmdfe
