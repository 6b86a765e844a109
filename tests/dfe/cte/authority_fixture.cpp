/*
 * Builds, for one gtest case at a time, a CT-e component wired to a local authority that answers
 * in place of the tax service. SetUp creates the authority first, because the component's settings
 * need the services file it writes, then loads the certificate and hooks the log and the pauses. A
 * test adds documents, sends them, and reads back the saved files, the log and the requests
 * received. TearDown turns the first failure noted by the authority into a test failure.
 */
#include "tests/dfe/cte/authority_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/dfe/certificate.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testcte {

namespace {

std::filesystem::path pacote(const char* nome) {
  return std::filesystem::path(ORVANE_CTE_SCHEMA_DIR).parent_path() / nome;
}

}  // namespace

core::DateTime horaDaAutoridade() { return core::DateTime::fromCivil(2024, 5, 31, 14, 10, 0); }

void CteAuthorityTest::SetUp() {
  const auto& certs = testdfe::testCertificates();
  const nettest::Pki& pki = nettest::pki();
  testkit::CteAuthorityFiles files;
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = pacote("PL_CTe_400_NT2025.001_v1.10");
  files.schemaFolderRtc = pacote("PL_CTe_400_RTC_NT2026.002");
  authority = std::make_unique<testkit::CteAuthority>(files);
  // The documents of the fixture are issued on 31/05/2024 at 14:05.
  authority->clock(horaDaAutoridade);

  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite and test name go into the folder name, so two tests do not find each other's saved
  // files.
  folder = testdfe::scratchFolder(std::string("cte-") + info->test_suite_name() + "-" + info->name());
  comp = std::make_unique<dfe::cte::TZAZiCTe>();
  auto& c = comp->Configuracoes;
  c.Arquivos.PathSchemas = pastaSchemas();
  c.WebServices.ArquivoServicos = authority->writeServicesFile(folder / "config");
  c.WebServices.CertificadosConfiaveis = pki.caCert;
  c.WebServices.TimeOut = 4000;
  c.WebServices.Ambiente = dfe::TZAZiTipoAmbiente::taHomologacao;
  c.WebServices.UF = "SP";
  c.Arquivos.PathSalvar = folder / "salvos";
  c.Arquivos.Salvar = true;
  c.Arquivos.SalvarEvento = true;
  comp->SetCertificado(std::make_shared<const platform::dfe::Certificate>(
      platform::dfe::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  // handleErrors is read at each call, so a test may switch it after SetUp. With it on, a text
  // starting with "ERRO: " is marked as handled; other texts are recorded too, but stay unhandled.
  comp->OnGerarLog = [this](const std::string& text, bool& tratado) {
    log.push_back(text);
    tratado = handleErrors && text.rfind("ERRO: ", 0) == 0;
  };
  // The wait is recorded instead of slept, so retries cost no real time.
  comp->Relogio.Aguardar = [this](int ms) { pauses.push_back(ms); };
}

void CteAuthorityTest::TearDown() {
  // authority is null when SetUp stopped before creating it.
  if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
}

dfe::cte::Conhecimento& CteAuthorityTest::addCTe(int nCT, double versao) {
  dfe::cte::Conhecimento& d = comp->Conhecimentos.Add();
  fillRoad(d.CTe(), Docs::NFe, false, versao);
  // These two lines must follow fillRoad, which sets its own fixed number and code. Number 7 gets
  // the code 10203047, so documents of different numbers differ in both.
  d.CTe().ide.nCT = nCT;
  d.CTe().ide.cCT = 10203040 + nCT;
  return d;
}

std::vector<std::string> CteAuthorityTest::savedFiles() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code a missing folder yields an empty list, not an exception.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "salvos", ec))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string CteAuthorityTest::readSaved(const std::string& name) const {
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "salvos", ec))
    if (e.path().filename() == name) {
      std::ifstream in(e.path(), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  // A missing file and an empty one both give an empty string.
  return {};
}

bool CteAuthorityTest::logHas(const std::string& text) const {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::vector<testkit::CteRequest> CteAuthorityTest::requestsOf(const std::string& root) const {
  std::vector<testkit::CteRequest> out;
  for (const auto& r : authority->requests())
    if (r.root == root) out.push_back(r);
  return out;
}

}  // namespace orvane::testcte
