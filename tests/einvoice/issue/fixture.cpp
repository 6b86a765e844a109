/*
 * Gives each test a running local tax authority and an issuer ready to send to it. The database
 * session, the company and the CFOP list are built once per suite and shared through static
 * pointers, so rows saved by one test are still there for the next. The authority, the SMTP server
 * and the captured previews belong to a single test. Tests create invoices through the builders,
 * send them, and read the outcome back with the SQL helpers.
 */
#include "tests/einvoice/issue/fixture.h"
#include "tests/einvoice/issue/emitente.h"

#include <unistd.h>

#include "invoicing/invoices/orm/session_lists.h"
#include "session/reference/orm/cfop.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/testkit.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/settings/zazi/dfe.h"

namespace orvane::einvoicetest {

// These are valid only between SetUpTestSuite and TearDownTestSuite, which sets both pointers back
// to null; the static helpers that use `s` cannot be called outside that span.
testkit::TestSession* IssueFixture::s = nullptr;
masterdata::TEmpresa* IssueFixture::empresa = nullptr;
std::filesystem::path IssueFixture::pasta;

// The page count is stored first, so the size already includes this preview and the files are
// numbered from previa-1.pdf.
void IssueFixture::Previa::preview(const platform::report::Document& d, const platform::report::PreviewOptions&) {
  dono->previas.push_back(d.pageCount());
  if (!dono->pastaPrevias.empty())
    d.writePdf(dono->pastaPrevias / ("previa-" + std::to_string(dono->previas.size()) + ".pdf"), {});
}

namespace {

void instalacao(std::string_view nome, const std::string& valor) {
  platform::os::SettingsStore(persistence::kInstallationScope).setValue(persistence::kInstallationKey, nome, valor);
}

// Incremented before use, so the first invoice is 101. nota and nfce share it, and it is not reset
// between tests or suites, which keeps their codes from colliding in the shared database.
std::int32_t proximo = 100;

}  // namespace

std::filesystem::path IssueFixture::servicos(const testkit::TaxAuthority& a, const std::filesystem::path& pasta) {
  return servicosAutoridade(a, pasta);
}

std::int32_t IssueFixture::nfce(core::DateTime emissao) {
  const std::int32_t cd = ++proximo;
  nfceEmitente(cd, emissao);
  return cd;
}

void IssueFixture::exec(const std::string& sql, const platform::db::Params& p) { s->confire().execute(sql, p); }

// The caller picks `cd`, which does not come from the counter and must not clash with the invoices
// and items that do. The ISS is 2% of 100, hence 2 on both rows. Dates come from the database's
// clock, and no receivable is created.
std::int32_t IssueFixture::servico(std::int32_t cd) {
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
       "nustdocumento, tpentsai, dtemissao, hremissao, dtsaida, cdtpregimeicms, cdnfsetribnac, vlservico, vltotal, "
       "vlliquido, vliss) values (1, :c, :c, 9, 9, 1, '98', '98', 'S', current_date, current_time, current_date, 1, "
       "10101, 100, 100, 100, 2)",
       {{"c", cd}});
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, "
       "aliss, vliss) values (1, :c, :c, 1, 'P1', 1, 100, 100, 2, 2)",
       {{"c", cd}});
  return cd;
}

std::string IssueFixture::texto(const std::string& sql, const platform::db::Params& p) {
  return persistence::TGetSQL::getStr(sql, p);
}
std::int64_t IssueFixture::numero(const std::string& sql, const platform::db::Params& p) {
  return persistence::TGetSQL::getInt(sql, p);
}
// A column name cannot be bound as a parameter, so `nome` is joined into the SQL and must be a
// plain column of saida; only the code is bound.
std::string IssueFixture::coluna(std::int32_t cdsaida, const std::string& nome) {
  return texto("select " + nome + " from saida where cdempresa = 1 and cdsaida = :c", {{"c", cdsaida}});
}

namespace {
masterdata::TcfopList* cfops = nullptr;
}  // namespace

// The order matters: the configuration folder is set before the session opens and settings are
// written, and the issuer's rows are in place before the company is loaded, so the object holds
// the test data.
void IssueFixture::SetUpTestSuite() {
  // Removed as the process ends (its suites share the emitter's files).
  pasta = testkit::pastaDoProcesso() / "einvoice-issue";
  std::filesystem::create_directories(pasta / "config");
  platform::os::setConfigDir(pasta / "config");
  s = new testkit::TestSession(::testing::UnitTest::GetInstance()->current_test_suite()->name());
  prepararEmitente(pasta);
  empresa = new masterdata::TEmpresa();
  empresa->CarregarEmpresa(1);
  invoicing::sessionLists().empresa = empresa;
  // The CFOPs as the session reads them at start.
  cfops = new masterdata::TcfopList();
  cfops->Ler("", false);
  invoicing::sessionLists().cfop = cfops;
}

// The session lists are emptied first because they hold raw pointers to the company and the CFOP
// list deleted next. The session goes last, after the objects loaded through it.
void IssueFixture::TearDownTestSuite() {
  invoicing::sessionLists() = invoicing::SessionLists();
  delete cfops;
  cfops = nullptr;
  delete empresa;
  delete s;
  empresa = nullptr;
  s = nullptr;
}

testkit::AuthorityFiles IssueFixture::arquivos() { return arquivosAutoridade(); }

// Only the address file changes; the trusted CA stored by SetUp stays in force, so the file should
// name servers of the same PKI.
void IssueFixture::usarServicos(const std::filesystem::path& arquivo) {
  instalacao(einvoice::kSettingNFeArquivoServicos, arquivo.string());
}

// The authority must be running before its services file is written. Each test gets a folder named
// after it, so the files of different tests in the suite stay apart.
void IssueFixture::SetUp() {
  authority = std::make_unique<testkit::TaxAuthority>(arquivos());
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path f = pasta / info->name();
  std::filesystem::create_directories(f);
  usarAutoridade(servicos(*authority, f));
  s->person.clear();
  previas.clear();
  // The previewer is a member of this test object, so TearDown has to unregister it before the
  // object is destroyed.
  platform::report::setPreviewer(&previa);
}

// Failures noted by the authority are read before it is released, and the first one fails the test
// even if its own checks passed. The e-mail row is deleted so that the next test does not inherit
// the address of a stopped server.
void IssueFixture::TearDown() {
  if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
  authority.reset();
  smtp.reset();
  exec("delete from empresaemail where cdempresa = 1");
  platform::report::setPreviewer(nullptr);
}

// EXPECT is used because ASSERT cannot return from a function with a value, so the code comes back
// even when sending failed. `person` is cleared afterwards, leaving the test to see only what its
// own steps add.
std::int32_t IssueFixture::autorizada() {
  const std::int32_t cd = nota();
  EXPECT_TRUE(einvoice::TControllerFaturamentoNFE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  s->person.clear();
  return cd;
}

// The second authority lives only until the return, after its addresses are written. Its own
// subfolder keeps the file of the running one intact. The installation is not switched over: pass
// the path to usarServicos for that.
std::filesystem::path IssueFixture::servicosFora() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  testkit::TaxAuthority fora(arquivos());
  return servicos(fora, pasta / info->name() / "fora");
}

// The server starts first because its port goes into the row. Any earlier row is deleted, so
// calling this again, say with another `pdf`, replaces the settings instead of adding a second
// row.
void IssueFixture::usarSmtp(bool pdf) {
  testkit::SmtpServerOptions o;
  o.mode = testkit::SmtpServerOptions::Mode::ImplicitTls;
  o.cert = nettest::pki().serverCert;
  o.key = nettest::pki().serverKey;
  smtp = std::make_unique<testkit::SmtpServer>(o);
  instalacao("EmailCertificadosConfiaveis", nettest::pki().caCert.string());
  exec("delete from empresaemail where cdempresa = 1");
  masterdata::TEmpresaEmail e;
  e.cdempresa = 1;
  e.tpenvio = 4;
  e.smtphost = "127.0.0.1";
  e.smtpport = std::to_string(smtp->port());
  e.smtpuser = o.user;
  e.smtppass.set(o.password);
  e.dsassunto = "Nota fiscal eletrônica da EMPRESA TESTE";
  e.dsmsg = "Segue em anexo a nota fiscal eletrônica.";
  e.bopdf = pdf ? "S" : "N";
  e.bossl = "S";
  e.Insert();
}

// The issue time is the session's server timestamp, not the local clock of the test process.
std::int32_t IssueFixture::nota(int duplicatas) {
  const std::int32_t cd = ++proximo;
  notaEmitente(cd, s->serverTimestamp(), duplicatas);
  return cd;
}

}  // namespace orvane::einvoicetest
