/*
 * Gives each test a component whose services point at a tax authority running on this machine, and
 * fails the test at its end if that authority noted a failure. The authority has to be running
 * before its address file is written, and the component finds it only through that file.
 * addInvoice() signs at once with the model set at that moment, so useNFCe() comes before it. Log
 * lines and pauses are collected by callbacks that hold a pointer to the fixture.
 */
#include "tests/dfe/webservices/authority_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/dfe/schema.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testdfe {

namespace {

// The NFC-e addresses signing needs, beside the authority's services.
constexpr const char* kNFCeAddresses =
    "URL-QRCode_2.00=https://127.0.0.1/nfce/qrcode\n"
    "URL-ConsultaNFCe_2.00=https://127.0.0.1/nfce/consulta\n";

}  // namespace

const TestToken& authorityToken(const std::string& label) {
  // Both tokens are made in a single call, whichever label is asked for first; an unknown label
  // throws at the lookup.
  static const std::map<std::string, TestToken> tokens = softHsm().createTokens({
      {"TLS", "/C=BR/O=ICP-Brasil/CN=EMPRESA DO TOKEN:12345678000195", "8642"},
      {"ASSINA", "/C=BR/O=ICP-Brasil/OU=Certificado PJ A3/CN=EMPRESA TESTE:12345678000195", "9753"},
  });
  return tokens.at(label);
}

bool validNFeProc(const std::string& xml, std::string* why) {
  auto check = platform::dfe::XmlSchema::load(schemaFolder() / "procNFe_v4.00.xsd")->validate(xml);
  // Filled on success too, with whatever message the check gives.
  if (why) *why = check.message;
  return check.valid;
}

testkit::AuthorityFiles AuthorityTest::authorityFiles() {
  const TestCertificates& certs = testCertificates();
  const nettest::Pki& pki = nettest::pki();
  testkit::AuthorityFiles files;
  // Two separate authorities are in play: the server's identity comes from the network test PKI,
  // while client and signer certificates are checked against the CA of the test certificates.
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = schemaFolder();
  files.eventSignerP12 = certs.issuerP12;
  files.eventSignerPassword = certs.password;
  return files;
}

void AuthorityTest::startAuthority(const testkit::AuthorityFiles& files, const std::string& name) {
  // The running authority is destroyed before the new one is built, so the two never exist side by
  // side.
  authority.reset();
  authority = std::make_unique<testkit::TaxAuthority>(files);
  comp->Configuracoes.WebServices.ArquivoServicos =
      authority->writeServicesFile(folder / name, "SP", false, kNFCeAddresses);
}

void AuthorityTest::SetUp() {
  const nettest::Pki& pki = nettest::pki();
  authority = std::make_unique<testkit::TaxAuthority>(authorityFiles());

  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = scratchFolder(std::string(info->test_suite_name()) + "-" + info->name());
  comp = makeComponent();
  auto& c = comp->Configuracoes;
  c.WebServices.ArquivoServicos = authority->writeServicesFile(folder / "config", "SP", false, kNFCeAddresses);
  // Has to be the CA behind serverCert in authorityFiles(), or the component would not accept the
  // server.
  c.WebServices.CertificadosConfiaveis = pki.caCert;
  c.WebServices.TimeOut = 4000;
  c.Arquivos.PathSalvar = folder / "salvos";
  comp->OnGerarLog = [this](const std::string& text, bool& tratado) {
    log.push_back(text);
    // Reports the error as handled only when the test asked for it and the line starts with "ERRO:
    // "; other lines are just recorded.
    tratado = handleErrors && text.rfind("ERRO: ", 0) == 0;
  };
  // The wait is noted and not carried out, so retries cost no time and a test can check their
  // lengths.
  comp->Relogio.Aguardar = [this](int ms) { pauses.push_back(ms); };
}

void AuthorityTest::TearDown() {
  // The pointer is tested because this also runs when SetUp() broke off early. Only the first
  // failure is reported.
  if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
}

void AuthorityTest::useNFCe() { comp->Configuracoes.Geral.SetModeloDF(nfe::TpcnModeloDF::moNFCe); }

nfe::NotaFiscal& AuthorityTest::addInvoice(int nNF) {
  nfe::NotaFiscal& n = comp->NotasFiscais.Add();
  int modelo = comp->Configuracoes.Geral.ModeloDFCodigo();
  fillBase(n.NFe(), modelo);
  n.NFe().Ide.nNF = nNF;
  // The code moves with the number: 7 gives 10203047, so two invoices differ in both.
  n.NFe().Ide.cNF = 10203040 + nNF;
  n.Assinar();
  return n;
}

std::vector<std::string> AuthorityTest::savedFiles() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With an error code given, a folder that does not exist yet yields an empty list and no
  // exception.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "salvos", ec))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string AuthorityTest::readSaved(const std::string& name) const {
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "salvos", ec))
    if (e.path().filename() == name) {
      std::ifstream in(e.path(), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  // A missing file and an empty one give the same answer.
  return {};
}

bool AuthorityTest::logHas(const std::string& text) const {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace orvane::testdfe
