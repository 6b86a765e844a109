/*
 * Builds the surroundings a CT-e issuing test runs in and takes them down again. The suite's
 * set-up opens one database session, writes the issuer's rows, and publishes the loaded company,
 * states and CFOP through the shared transport::sessaoCte(). Each test then gets an authority of
 * its own, an emptied list of messages and a previewer that turns printed forms into text. The
 * free functions work on persistence::session(), so a session must be open before they are called.
 */
#include "tests/platform/report/reading.h"
#include "tests/transport/cte/emissao_fixture.h"

#include <unistd.h>

#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/dfe/checks.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/testkit.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transporttest {

// One set for the whole suite: SetUpTestSuite allocates these and TearDownTestSuite deletes them,
// so a change a test makes to them is seen by the tests after it.
testkit::TestSession* EmissaoCteFixture::s = nullptr;
masterdata::TEmpresa* EmissaoCteFixture::empresa = nullptr;
masterdata::TufList* EmissaoCteFixture::ufs = nullptr;
masterdata::TcfopList* EmissaoCteFixture::cfops = nullptr;
std::filesystem::path EmissaoCteFixture::pasta;

namespace {

void emissaoInstalacao(std::string_view nome, const std::string& valor) {
  platform::os::SettingsStore(persistence::kInstallationScope).setValue(persistence::kInstallationKey, nome, valor);
}

// Goes through persistence::session() because the fixture's `s` is protected and null outside its
// suites, while prepararEmissorCte and salvarCteEmissao can be called from elsewhere.
void emissaoExec(const std::string& sql, const platform::db::Params& p = {}) {
  persistence::session().confire().execute(sql, p);
}

std::filesystem::path emissaoPacote(const char* nome) {
  return std::filesystem::path(ORVANE_TEST_SOURCE_DIR) / "dfe" / "cte" / "schemas" / nome;
}

}  // namespace

void EmissaoCteFixture::exec(const std::string& sql, const platform::db::Params& p) { s->confire().execute(sql, p); }

std::int64_t EmissaoCteFixture::numero(const std::string& sql, const platform::db::Params& p) {
  return persistence::TGetSQL::getInt(sql, p);
}

// The column's name is joined into the statement, since a parameter can stand only for a value;
// the code is bound.
std::string EmissaoCteFixture::coluna(std::int32_t cdcte, const std::string& nome) {
  return persistence::TGetSQL::getStr("select " + nome + " from cte where cdempresa = 1 and cdcte = :c",
                                      {{"c", cdcte}});
}

// Matches any part of any message still in the list, so a test clears the list before the step
// whose messages it wants to check.
bool EmissaoCteFixture::disse(const std::string& texto) {
  for (const auto& m : s->person.messages())
    if (m.text.find(texto) != std::string::npos) return true;
  return false;
}

int EmissaoCteFixture::pedidos(const std::string& raiz) const {
  int n = 0;
  // Adds the comparison itself, 1 for a match and 0 otherwise. SetUp makes a new authority, so
  // requests of earlier tests are not counted.
  for (const auto& r : authority->requests()) n += r.root == raiz;
  return n;
}

// With `comEmpresa` false the company, its certificate and its web services stay as the database
// has them. The certificate, empresacte and serie rows are plain inserts that add a row on each
// call; the customers, product and measure are written so that an existing row is reused.
void prepararEmissorCte(const std::filesystem::path& pasta, bool comEmpresa) {
  std::filesystem::create_directories(pasta / "xml");
  if (comEmpresa) {
    // An update, so company 1 must already be in the database: without that row nothing is written
    // and no error is raised.
    emissaoExec("update empresa set rzsocial = 'EMPRESA TESTE LTDA', nmempresa = 'EMPRESA TESTE', "
         "nucnpj = '12.345.678/0001-95', dsendereco = 'RUA DAS FLORES', dsnumero = '100', nmbairro = 'CENTRO', "
         "nucep = '01001-000', cduf = 35, cdmunicipio = 3550308, nufone1 = '(11) 3333-4444', "
         "nuinscest = '110042490114', cdtpregimetributario = '2' where cdempresa = 1");
    const auto& certs = testdfe::testCertificates();
    masterdata::TEmpresaCertificado c;
    c.cdempresa = 1;
    c.dscaminho = certs.issuerP12.string();
    c.dssenha.set(certs.password);
    c.Insert();
    emissaoExec("insert into empresawebservice (cdempresa, cduf, cdambiente, timeout, nutentativa, nuintervalo) "
         "values (1, 35, 1, 4000, 2, 1000)");
  }
  emissaoExec("insert into empresacte (cdempresa, cdformaemissaocte, cdversaodfcte, dspathsalvar, boexibirerroschema) "
       "values (1, 1, 400, :p, 'S')",
       {{"p", (pasta / "xml").string()}});
  // The recipient is exempt of registration (3), without one.
  for (const auto& [cd, nome, cnpj, ie, uf, mun, cep, ind] :
       {std::tuple<int, const char*, const char*, const char*, int, int, const char*, int>{
            1, "REMETENTE INDUSTRIA SA", "11.222.333/0001-81", "110042490114", 35, 3550308, "01310-100", 1},
        {2, "DESTINATARIO COMERCIO LTDA", "11.444.777/0001-61", "", 33, 3304557, "20010-000", 3}})
    emissaoExec("update or insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, dsendereco, "
         "dsnumero, nmbairro, cdmunicipio, cduf, cdpais, nucep, nuinscest, nufone1, cdindiedest) values (1, :c, :n, :n, "
         "'J', :j, 'AVENIDA BRASIL', '2000', 'JARDIM', :m, :u, 1058, :cep, :ie, '(11) 2222-3333', :i) "
         "matching (cdempresa, cdcliente)",
         {{"c", cd}, {"n", nome}, {"j", cnpj}, {"m", mun}, {"u", uf}, {"cep", cep}, {"ie", ie}, {"i", ind}});
  // rdb$database has exactly one row, so this inserts one product or, when product 1 exists, none;
  // an existing product keeps its own name and unit.
  emissaoExec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdunidade) select 1, 1, 'MAQUINAS', "
              "'S', 2 from rdb$database where not exists (select 1 from produto where cdempresa = 1 and cdproduto = 1)");
  // Series 57 and, below, measure 1 are the codes salvarCteEmissao writes into its rows.
  emissaoExec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
       "values (1, 57, '57', 'CTE', '1', 0)");
  emissaoExec("update or insert into ctetpmedida (cdempresa, cdctetpmedida, nmctetpmedida) values (1, 1, 'PESO BRUTO') "
       "matching (cdempresa, cdctetpmedida)");
}

// The order matters: the session is opened before prepararEmissorCte writes through it, and the
// rows are written before CarregarEmpresa reads them. SessaoCte receives the same pointers, not
// objects of its own, and the fixture keeps the ownership.
void EmissaoCteFixture::SetUpTestSuite() {
  // The process id keeps test programs running side by side out of each other's folder.
  pasta = testkit::testDir() / ("transport-cte-emissao-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta / "config");
  std::filesystem::create_directories(pasta / "xml");
  platform::os::setConfigDir(pasta / "config");
  s = new testkit::TestSession(::testing::UnitTest::GetInstance()->current_test_suite()->name());
  prepararEmissorCte(pasta);
  empresa = new masterdata::TEmpresa();
  empresa->CarregarEmpresa(1);
  ufs = new masterdata::TufList();
  ufs->LerTudo();
  cfops = new masterdata::TcfopList();
  // Only the CFOP that salvarCteEmissao writes is loaded; a CT-e given another one would not find
  // it in this list.
  cfops->LerSql("select * from cfop where cdcfop = 6353");
  transport::SessaoCte& sc = transport::sessaoCte();
  sc.empresa = empresa;
  sc.uf = ufs;
  sc.cfop = cfops;
}

void EmissaoCteFixture::TearDownTestSuite() {
  // Emptied first, so that the shared session never points at the objects deleted below.
  transport::sessaoCte() = {};
  delete cfops;
  delete ufs;
  delete empresa;
  delete s;
  s = nullptr;
}

// The caller owns the authority and must keep it alive while requests go out. The server's pair
// comes from one PKI, whose root is stored as a trusted certificate; the CA for clients and
// signers comes from the test certificates, the same set as the issuer's PKCS#12.
std::unique_ptr<testkit::CteAuthority> autoridadeCte(const std::filesystem::path& f) {
  const auto& certs = testdfe::testCertificates();
  const nettest::Pki& pki = nettest::pki();
  testkit::CteAuthorityFiles files;
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = emissaoPacote("PL_CTe_400_NT2025.001_v1.10");
  files.schemaFolderRtc = emissaoPacote("PL_CTe_400_RTC_NT2026.002");
  auto authority = std::make_unique<testkit::CteAuthority>(files);
  std::filesystem::create_directories(f);
  // Possible only once the authority exists and the folder is made. Each call points the
  // installation's settings at the newest authority.
  emissaoInstalacao(einvoice::kSettingCTeArquivoServicos, authority->writeServicesFile(f).string());
  emissaoInstalacao(einvoice::kSettingNFeCertificadosConfiaveis, pki.caCert.string());
  return authority;
}

void EmissaoCteFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  authority = autoridadeCte(pasta / info->name());
  // The person belongs to the suite's session, so messages and unused answers of the previous test
  // would otherwise reach this one.
  s->person.clear();
  s->person.forgetAnswers();
  previas.arquivo = pasta / (std::string(info->name()) + "-previa.pdf");
  // The previewer is a member of this test object, so TearDown must unregister it before the
  // object is gone.
  platform::report::setPreviewer(&previas);
}

void PreviasPdf::preview(const platform::report::Document& d, const platform::report::PreviewOptions&) {
  // Each preview goes to the same path, so the file is the latest form while `textos` keeps the
  // text of each one in order.
  d.writePdf(arquivo, {});
  textos.push_back(testreport::pdfText(arquivo));
}

void EmissaoCteFixture::TearDown() {
  platform::report::setPreviewer(nullptr);
  // Shows the first failure the authority noted, even when the test's own checks passed.
  // ADD_FAILURE does not leave the function, so the reset below still runs.
  if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
  authority.reset();
}

std::int32_t salvarCteEmissao(std::int32_t cd, std::int32_t nucte) {
  // Read once and split into date and time, so both columns come from the same instant.
  const core::DateTime agora = persistence::session().serverTimestamp();
  // The amounts agree with each other: 12% of 1500 is 180, 0.1% is 1.5, 0.9% is 13.5, and 1500 +
  // 1.5 + 13.5 gives the total of 1515. A test that changes one of them by hand has to keep the
  // others in step.
  emissaoExec("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, dtemissao, hremissao, "
       "cdufemissao, cdmunicipioemissao, cdufinicio, cdmunicipioinicio, cduftermino, cdmunicipiotermino, cdcfop, "
       "cdcteformapagamento, cdctefinalidadeemissao, cdctetpservico, cdctetptomador, cdremetente, cddestinatario, "
       "cdproduto, vlservico, vlreceber, vlfrete, nusticms, vlbaseicms, alicms, vlicms, vlmercadoria, nurntrc, "
       "cdctetpprevisaoentrega, cdctetpprevisaoentregah, boindicadorlotacao, indglobalizado, verproc, nucstibscbs, "
       "nucclasstrib, vbcibscbs, pibsuf, vibsuf, pcbs, vcbs, vtotdfe, cdcteformaemissao) values (1, :c, :n, 57, "
       "'57', '98', :d, :h, 35, 3550308, 35, 3550308, 33, 3304557, 6353, 1, '0', 1, 1, 1, 2, 1, 1500, 1500, 1500, "
       "'00', 1500, 12, 180, 25000, '12345678', 1, 1, 'N', 'N', 'Orvane 1.0', '000', '000001', 1500, 0.1, 1.5, 0.9, "
       "13.5, 1515, 1)",
       {{"c", cd}, {"n", nucte == 0 ? cd : nucte}, {"d", core::Date(agora)}, {"h", core::Time(agora)}});
  // The CT-e's code also serves as the code of its NF-e and cargo rows, and makes each NF-e key
  // different: CT-e 101 carries NF-e number 1001 with numeric code 10000101.
  emissaoExec("insert into cteinfdocnfe (cdempresa, cdcteinfdocnfe, cdcte, nuchavenfe) values (1, :c, :c, :k)",
       {{"c", cd},
        {"k", platform::dfe::montarChaveAcesso(35, 24, 5, "11222333000181", 55, 1, 900 + cd, 1, 10000000 + cd)}});
  emissaoExec("insert into cteqtdcarga (cdempresa, cdcteqtdcarga, cdcte, cdunidade, cdctetpmedida, qtitem) "
       "values (1, :c, :c, 2, 1, 1250.5)",
       {{"c", cd}});
  return cd;
}

std::int32_t EmissaoCteFixture::cte(std::int32_t cd, std::int32_t nucte) { return salvarCteEmissao(cd, nucte); }

}  // namespace orvane::transporttest
