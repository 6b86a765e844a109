// NFCom from an outgoing invoice of model 62 against the local NFCom authority: the
// filler, the send and what each answer or failure leaves on the invoice, the query
// that reconciles it, the cancellation, the exports and the e-mail.
#include <gtest/gtest.h>
#include <iterator>

#include <cstdio>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dfe/nfcom/component.h"
#include "dfe/nfcom/danfcomreport.h"
#include "einvoice/distribution/orm/chavedfe.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/controller/faturamento_nfcom.h"
#include "einvoice/issue/zazi/nfcom_gerar.h"
#include "einvoice/issue/zazi/nfcom_report.h"
#include "einvoice/settings/zazi/dfe.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/einvoice/issue/emitente_nfcom.h"
#include "tests/platform/dfe/testcert.h"
#include "platform/report/engine.h"
#include "tests/platform/net/local_server.h"
#include "tests/platform/report/reading.h"
#include "tests/support/nfcom_authority.h"
#include "tests/support/smtp_server.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::testnfcomissuing {
namespace {

using einvoice::nfcom::TControllerFaturamentoNFCOM;
using einvoice::TModelSaidaXML;
using NFCom = TControllerFaturamentoNFCOM;

// The session, its database and the company are shared by the whole suite, so what a test changes
// outside its own invoice has to be put back before the next one runs.
testkit::TestSession* s = nullptr;
masterdata::TEmpresa* empresa = nullptr;
std::filesystem::path pasta;
// Source of the invoice codes. It is never reset between tests, so each call of nota() gets a code
// no earlier test has used in the shared database; the first one is 501.
std::int32_t proxima = 500;

void exec(const std::string& sql, const platform::db::Params& p = {}) { s->confire().execute(sql, p); }
std::string texto(const std::string& sql, const platform::db::Params& p = {}) {
  return persistence::TGetSQL::getStr(sql, p);
}
std::int64_t numero(const std::string& sql, const platform::db::Params& p = {}) {
  return persistence::TGetSQL::getInt(sql, p);
}
// The name is pasted into the statement rather than bound, which lets a caller pass an expression
// such as a cast as well as a column. A null column reads as an empty string.
std::string coluna(std::int32_t cd, const std::string& nome) {
  return texto("select " + nome + " from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
}
// Looks for a fragment in the messages gathered since the last clear(). A check that something was
// not said is only meaningful when the messages of earlier steps have been cleared or cannot
// contain the fragment.
bool disse(const std::string& t) {
  for (const auto& m : s->person.messages())
    if (m.text.find(t) != std::string::npos) return true;
  return false;
}
// Installation settings are not tied to a test: a value written here stays until another call
// replaces it.
void instalacao(std::string_view nome, const std::string& valor) {
  platform::os::SettingsStore(persistence::kInstallationScope).setValue(persistence::kInstallationKey, nome, valor);
}

// One emitter and database serve the suite, while each test gets a fresh authority, so request
// counts and authorisations start from zero every time.
class NFComIssuing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps two runs on the same machine from writing into each
    // other's files.
    pasta = testkit::testDir() / ("nfcom-issuing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta / "config");
    // The configuration folder is redirected before the session is created, so that what follows
    // already works with the suite's own folder.
    platform::os::setConfigDir(pasta / "config");
    s = new testkit::TestSession(::testing::UnitTest::GetInstance()->current_test_suite()->name());
    einvoicetest::prepararEmitente(pasta);
    einvoicetest::prepararEmissorNFCom();
    empresa = new masterdata::TEmpresa();
    // The company is loaded after the emitter has been prepared, because the object keeps the
    // values it read. A test that changes the company row has to load it again.
    empresa->CarregarEmpresa(1);
    invoicing::sessionLists().empresa = empresa;
  }
  static void TearDownTestSuite() {
    // The session lists hold a plain pointer to the company, so they are emptied before the
    // company is deleted.
    invoicing::sessionLists() = invoicing::SessionLists();
    delete empresa;
    delete s;
    empresa = nullptr;
    s = nullptr;
  }
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    authority = einvoicetest::autoridadeNFCom(pasta / info->name());
    // Read after the authority is made; the configuration test later compares the component's
    // services file with this path.
    servicos = persistence::installationSetting(einvoice::kSettingNFComArquivoServicos);
    s->person.clear();
    // Answers left in the queue by an earlier test would otherwise be given to the first questions
    // of this one and shift the rest.
    s->person.forgetAnswers();
    previas.arquivo = pasta / (std::string(info->name()) + "-previa.pdf");
    platform::report::setPreviewer(&previas);
  }
  void TearDown() override {
    // The previewer is a member of the fixture, so the report engine must let go of its address
    // before the fixture is destroyed.
    platform::report::setPreviewer(nullptr);
    // Problems the authority noted while serving requests fail the test even when its own
    // expectations held. Only the first one is reported.
    if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
    smtp.reset();
    // Removes the mail row that correio() inserts, so a later test does not mail its
    // authorisations unless it sets up the mail itself.
    exec("delete from empresaemail where cdempresa = 1");
  }

  // A saved NFCom (model 62, status "98") of one item of 2 x 50.00 with ICMS 18%, PIS
  // and COFINS, to customer 1, and one receivable of 100.00 on the slip setting.
  static std::int32_t nota(std::int64_t nusaida = 0) {
    // The number defaults to the code, which keeps it unique. Passing one allows a known number in
    // a message or file name, or two invoices with different codes and the same number, as with
    // 9001.
    const std::int32_t cd = ++proxima;
    einvoicetest::notaNFCom(cd, nusaida ? nusaida : cd, s->serverTimestamp());
    return cd;
  }
  // Returns the exception's text, so an empty result stands for a call that did not throw.
  // Anything not derived from std::exception passes through and fails the test.
  static std::string erroDe(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  // The company's mail through the local SMTP server (implicit TLS), sending PDFs.
  void correio() {
    testkit::SmtpServerOptions o;
    o.mode = testkit::SmtpServerOptions::Mode::ImplicitTls;
    o.cert = nettest::pki().serverCert;
    o.key = nettest::pki().serverKey;
    smtp = std::make_unique<testkit::SmtpServer>(o);
    // The server's certificate is issued by the test authority, so that authority's certificate is
    // registered as trusted for the implicit TLS connection.
    instalacao("EmailCertificadosConfiaveis", nettest::pki().caCert.string());
    masterdata::TEmpresaEmail e;
    e.cdempresa = 1;
    e.tpenvio = 4;
    e.smtphost = "127.0.0.1";
    // The port is taken from the running server, which is why the server has to be created before
    // the company's mail row is filled.
    e.smtpport = std::to_string(smtp->port());
    e.smtpuser = o.user;
    e.smtppass.set(o.password);
    e.dsassunto = "NFCom da EMPRESA TESTE";
    e.dsmsg = "Segue a NFCom.";
    e.bopdf = "S";
    e.bossl = "S";
    e.Insert();
  }
  int pedidos(const std::string& raiz) const {
    // Each comparison adds 0 or 1, giving the number of requests whose root element is the given
    // one. "NFCom" counts receptions and "consSitNFCom" counts key queries.
    int n = 0;
    for (const auto& r : authority->requests()) n += r.root == raiz;
    return n;
  }
  static std::string chaveDe(const std::string& xml) {
    // The searched text is 9 characters long and the key is the 44 that follow it. A document
    // without that Id, or an empty one, gives an empty string instead of an error.
    const auto p = xml.find("Id=\"NFCom");
    return p == std::string::npos ? std::string() : xml.substr(p + 9, 44);
  }

  // The DANFCom previews, read as text.
  struct Previas : platform::report::Previewer {
    // One entry is added for each preview, so the size tells how many documents were shown. The
    // file below is overwritten each time and only the text is kept.
    std::vector<std::string> textos;
    std::filesystem::path arquivo;
    void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
      d.writePdf(arquivo, {});
      textos.push_back(testreport::pdfText(arquivo));
    }
  } previas;
  // A pointer, because a test may replace the authority halfway; TearDown then examines the
  // replacement.
  std::unique_ptr<testkit::NFComAuthority> authority;
  std::unique_ptr<testkit::SmtpServer> smtp;
  std::filesystem::path servicos;
};

// The stored kinds used throughout are 3 for the signed document as sent, 1 for the authorised one
// and 2 for the cancellation answer. The test follows a single invoice from kind 3 to kind 1 and
// compares the invoice's columns with both the document and the authority.
TEST_F(NFComIssuing, ASendStoresTheSignedDocumentAndRecordsTheAuthorisation) {
  const std::int32_t cd = nota();
  ASSERT_TRUE(NFCom::Enviar(cd, true));
  EXPECT_TRUE(disse("Está no ambiente de homologação."));
  const std::string enviado = TModelSaidaXML::dsxml(cd, 3);
  // The stored text is checked against the schema and its signature is verified by the external
  // xmlsec command, so the document is not judged by the code that produced it.
  auto schema = platform::dfe::XmlSchema::load(std::filesystem::path(ORVANE_NFCOM_SCHEMA_DIR) / "nfcom_v1.00.xsd");
  auto check = schema->validate(enviado);
  ASSERT_TRUE(check.valid) << check.message;
  const auto arquivo = pasta / "nfcom-enviado.xml";
  std::ofstream(arquivo, std::ios::binary) << enviado;
  std::string saida;
  EXPECT_TRUE(testdfe::xmlsecCommandVerifies(arquivo, "infNFCom", &saida)) << saida;
  // The reception carried exactly the signed NFCom element.
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 1u);
  // The 8 is the length of "</NFCom>", so the slice ends with the closing tag. The comparison is
  // character by character because any change after signing, even in spacing, could break the
  // signature.
  const std::size_t ini = enviado.find("<NFCom"), fim = enviado.find("</NFCom>") + 8;
  EXPECT_EQ(rq[0].message, enviado.substr(ini, fim - ini));
  // The bill's bar code is the receivable's slip line.
  EXPECT_NE(enviado.find("<codBarras>"), std::string::npos);
  EXPECT_EQ(enviado.find("123456789012345678901234567890123456789012345678"), std::string::npos);

  const std::string chave = coluna(cd, "nuchavenfe");
  EXPECT_EQ(chave, chaveDe(enviado));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuprotocoloautorizacao"), authority->protocolOf(chave));
  EXPECT_FALSE(coluna(cd, "tsprotocoloautorizacao").empty());
  const std::string autorizado = TModelSaidaXML::dsxml(cd, 1);
  EXPECT_NE(autorizado.find("<nfcomProc"), std::string::npos);
  // The authorised document is kept twice, in the invoice's own dsxml column and as kind 1, and
  // the two copies must be identical.
  EXPECT_EQ(coluna(cd, "dsxml"), autorizado);
  EXPECT_EQ(authority->authorisations(chave), 1);
  // Decided: never sent again.
  EXPECT_EQ(erroDe([&] { NFCom::Enviar(cd, false); }), "A nota " + coluna(cd, "nusaida") +
                                                          " está autorizada (situação 00): nada foi enviado.");
}

TEST_F(NFComIssuing, ARejectionGoesBackTo98AndADenialCancelsTheInvoiceAs04) {
  const std::int32_t rejeitada = nota();
  // A rejection leaves the invoice free to be corrected and sent again: it returns to "98" and the
  // signed document is removed, so no kind 3 remains to suggest a pending send.
  authority->outcomes({225});
  EXPECT_FALSE(NFCom::Enviar(rejeitada, true));
  EXPECT_EQ(coluna(rejeitada, "nustdocumento"), "98");
  EXPECT_TRUE(disse("Código de retorno: 225\rMotivo: Rejeição: Falha no Schema XML da NFCom"));
  EXPECT_TRUE(TModelSaidaXML::dsxml(rejeitada, 3).empty());

  const std::int32_t negada = nota();
  // A denial is final, unlike the rejection above. Enviar returns false in both cases, but here
  // the key, the protocol and the authority's answer are kept, and the receivables are deleted
  // because nothing will be charged.
  authority->outcomes({301});
  // Needed for the check at the end that the e-mail question was not asked: only what the second
  // send said may count.
  s->person.clear();
  EXPECT_FALSE(NFCom::Enviar(negada, false));
  EXPECT_EQ(coluna(negada, "nustdocumento"), "04");
  const std::string chave = coluna(negada, "nuchavenfe");
  EXPECT_EQ(chave.size(), 44u);
  EXPECT_EQ(coluna(negada, "nuprotocoloautorizacao"), authority->protocolOf(chave));
  const std::string kind1 = TModelSaidaXML::dsxml(negada, 1);
  EXPECT_NE(kind1.find("<cStat>301</cStat>"), std::string::npos);
  EXPECT_EQ(numero("select count(*) from duplicata where cdempresa = 1 and cdsaida = :c", {{"c", negada}}), 0);
  // Nothing printed nor mailed: no question about the recipient's e-mail.
  EXPECT_FALSE(disse("Enviar email destinatário?"));
}

// The authority authorises the document but its answer never arrives. The invoice must stay in
// doubt as "99", and the next send has to ask about the key before sending anything, or the same
// sale could be issued twice.
TEST_F(NFComIssuing, AHangLeaves99AndTheNextSendFindsTheOneAuthorisation) {
  // A short timeout keeps the wait for the hanging answer brief. The row is shared by the suite,
  // so it is set back to 4000 as soon as the send returns.
  exec("update empresawebservice set timeout = 2000 where cdempresa = 1");
  const std::int32_t cd = nota();
  authority->fault("NFCom", testkit::Fault::Hang);
  s->person.answer(core::ButtonOk);  // homologation
  s->person.answer(core::ButtonNo);  // not sent again now
  EXPECT_FALSE(NFCom::Enviar(cd, false));
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
  // The answer was lost, so the key is read from the signed document, which stays stored while the
  // invoice is "99".
  const std::string chave = chaveDe(TModelSaidaXML::dsxml(cd, 3));
  // Confirms the premise of the test: the authority did register the document even though the
  // sender saw a failure.
  ASSERT_EQ(authority->authorisations(chave), 1);

  ASSERT_TRUE(NFCom::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  // One reception over both sends, plus one query by key: the second Enviar returned true on the
  // strength of the query alone.
  EXPECT_EQ(pedidos("NFCom"), 1);
  EXPECT_EQ(pedidos("consSitNFCom"), 1);
}

// Starts from the same lost answer as the test before, but settles it through Consulta instead of
// a second send. The result has to be the same: situation, key, protocol and authorised document
// recorded, with still a single reception.
TEST_F(NFComIssuing, AfterAHangTheQueryRecordsTheAuthorisationOnlyForTheSignedDocument) {
  exec("update empresawebservice set timeout = 2000 where cdempresa = 1");
  const std::int32_t cd = nota();
  authority->fault("NFCom", testkit::Fault::Hang);
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonNo);
  NFCom::Enviar(cd, false);
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
  ASSERT_EQ(coluna(cd, "nustdocumento"), "99");
  const std::string chave = chaveDe(TModelSaidaXML::dsxml(cd, 3));
  // When a list is passed, the notices of the query are added to it; with nullptr, as in later
  // tests, they go to the person.
  std::vector<std::string> avisos;
  NFCom::Consulta(cd, &avisos, false);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(coluna(cd, "nuprotocoloautorizacao"), authority->protocolOf(chave));
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<nfcomProc"), std::string::npos);
  EXPECT_EQ(pedidos("NFCom"), 1);
}

TEST_F(NFComIssuing, ADuplicateOrAForeignDigestNeverIssuesTwiceNorRecordsAnotherDocument) {
  // The answer's digest is not the signed document's: nothing is recorded, the
  // invoice stays "99" with its document.
  const std::int32_t cd = nota();
  // The authority authorises, but the digest in its answer belongs to no document signed here.
  // Recording it would attach a protocol to content that was never approved, so the invoice is
  // left pending.
  authority->wrongDigestNext();
  s->person.answer(core::ButtonOk);  // homologation
  s->person.answer(core::ButtonOk);  // the notice of the pending send
  EXPECT_FALSE(NFCom::Enviar(cd, false));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
  // No authorised document is stored, while kind 3 survives and still gives the key used in the
  // second half.
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 1).empty());
  EXPECT_TRUE(disse("não confere"));
  const std::string chave = chaveDe(TModelSaidaXML::dsxml(cd, 3));

  // The invoice lost track of it (back to "98", nothing stored): the same key comes
  // back as a duplicate, and the offered query records the one authorisation.
  exec("update saida set nustdocumento = '98' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // With kinds 1 and 3 gone, the next send has nothing to query by and builds the document anew.
  // The new one gets the same key, which is how the authority recognises the duplicate.
  exec("delete from saidaxml where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  s->person.clear();
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // query the key
  // The reception itself was refused, yet the result is true because the accepted query found the
  // authorisation and recorded it.
  EXPECT_TRUE(NFCom::Enviar(cd, false));
  EXPECT_TRUE(disse("Nota não foi enviada porque já foi emitida na sefaz.\rConsultar a nota com a chave " + chave));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(authority->authorisations(chave), 1);
}

// Covers two answers that contradict the invoice: the authority does not know the key, or it knows
// the invoice's number under a different key.
TEST_F(NFComIssuing, TheQueryReconcilesNotFoundAndAnotherKey) {
  exec("update empresawebservice set timeout = 2000 where cdempresa = 1");
  const std::int32_t cd = nota();
  authority->fault("NFCom", testkit::Fault::Hang);
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonNo);
  NFCom::Enviar(cd, false);
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
  ASSERT_EQ(coluna(cd, "nustdocumento"), "99");
  // Another authority that never saw it: 217 takes the invoice back to "98".
  testkit::NFComAuthorityFiles files;
  files.serverCert = nettest::pki().serverCert;
  files.serverKey = nettest::pki().serverKey;
  files.clientCa = testdfe::testCertificates().caPem;
  files.signerCa = testdfe::testCertificates().caPem;
  files.schemaFolder = ORVANE_NFCOM_SCHEMA_DIR;
  // The first authority is destroyed by this assignment, and with it the authorisation it had
  // registered. The services setting has to be rewritten next, since it still leads to the old
  // one.
  authority = std::make_unique<testkit::NFComAuthority>(files);
  instalacao(einvoice::kSettingNFComArquivoServicos, authority->writeServicesFile(pasta / "outra").string());
  std::vector<std::string> avisos;
  NFCom::Consulta(cd, &avisos, false);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_EQ(avisos, std::vector<std::string>{"Nota " + coluna(cd, "nusaida") + " não consta na base de dados da Sefaz."});
  // The signed document goes away together with the "99", so the invoice can be sent again as if
  // for the first time.
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 3).empty());

  // The authority holds the invoice's number under another key: "97" with that key.
  const std::int32_t primeira = nota(9001);
  ASSERT_TRUE(NFCom::Enviar(primeira, true));
  // Same number as the invoice just authorised but another code, and never sent itself. The query
  // is therefore answered with the key of the first one.
  const std::int32_t outra = nota(9001);
  // The list is compared as a whole below, so the notice from the first half has to be removed.
  avisos.clear();
  NFCom::Consulta(outra, &avisos, false);
  EXPECT_EQ(coluna(outra, "nustdocumento"), "97");
  // The authority's key goes into the auxiliary column and does not replace the invoice's own.
  EXPECT_EQ(coluna(outra, "nuchavenfeauxiliar"), coluna(primeira, "nuchavenfe"));
  EXPECT_EQ(avisos, std::vector<std::string>{"Nota 9001 está EMITIDA na SEFAZ com uma chave diferente do sistema."});
}

TEST_F(NFComIssuing, AnAuthorisedInvoiceThatLostItsKeyAndDocumentKeepsThemOnlyWhenAsked) {
  const std::int32_t cd = nota();
  ASSERT_TRUE(NFCom::Enviar(cd, true));
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string protocolo = coluna(cd, "nuprotocoloautorizacao");
  // No comes first and Yes last, so the loop ends with the key and the document restored, which is
  // the state the final query needs.
  for (auto resposta : {core::ButtonNo, core::ButtonYes}) {
    SCOPED_TRACE(resposta == core::ButtonYes ? "sim" : "não");
    exec("update saida set nuchavenfe = null, nuprotocoloautorizacao = null where cdempresa = 1 and cdsaida = :c",
         {{"c", cd}});
    exec("delete from saidaxml where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
    s->person.clear();
    s->person.answer(core::ButtonOk);  // homologation
    s->person.answer(resposta);
    NFCom::Consulta(cd, nullptr, false);
    EXPECT_TRUE(disse("Salvar xml da nota no banco de dados?"));
    // The situation is "00" whatever the answer: the question is only about storing the key, the
    // protocol and the document.
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_EQ(coluna(cd, "nuchavenfe"), resposta == core::ButtonYes ? chave : std::string());
    EXPECT_EQ(coluna(cd, "nuprotocoloautorizacao"), resposta == core::ButtonYes ? protocolo : std::string());
    // Compares two truth values: the processed document must be present after Yes and absent after
    // No.
    EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1).find("<nfcomProc") != std::string::npos, resposta == core::ButtonYes);
  }
  // With its key and document kept the same query asks nothing.
  s->person.clear();
  s->person.answer(core::ButtonOk);
  NFCom::Consulta(cd, nullptr, false);
  EXPECT_FALSE(disse("Salvar xml da nota no banco de dados?"));
  EXPECT_EQ(authority->authorisations(chave), 1);
}

TEST_F(NFComIssuing, ReceivablesThatDifferAreAdjustedBySendingOnlyOrRefused) {
  // The fixed number makes the preview easy to check: 7510 is printed as 000.007.510.
  const std::int32_t cd = nota(7510);
  // Two differences at once: the receivable has lost its slip setting, and its 80 no longer
  // matches the invoice's 100.
  exec("update duplicata set cdsetboleto = null, vlduplicata = 80 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  s->person.answer(core::ButtonOk);  // homologation
  // Signed and validated as the invoice stands, then previewed: nothing is asked
  // nor adjusted.
  EXPECT_EQ(erroDe([&] { NFCom::Validar(cd); }), "");
  ASSERT_EQ(previas.textos.size(), 1u) << "the validated document previewed";
  EXPECT_NE(previas.textos[0].find("DOCUMENTO AUXILIAR DA NOTA FISCAL FATURA DE SERVIÇOS DE COMUNICAÇÃO"),
            std::string::npos)
      << previas.textos[0];
  EXPECT_NE(previas.textos[0].find("000.007.510"), std::string::npos) << "the invoice's number";
  EXPECT_FALSE(disse("Ajustar?"));
  EXPECT_EQ(numero("select cast(sum(vlduplicata) as integer) from duplicata where cdempresa = 1 and cdsaida = :c",
                   {{"c", cd}}),
            80);
  // The automatic send adjusts them from the payment terms, and sends.
  const std::int32_t automatica = nota();
  // The payment terms are what the receivables are rebuilt from. With them in place, the total
  // goes from 80 back to the invoice's 100 before the document is sent.
  exec("update saida set cdcondpagto = 7 where cdempresa = 1 and cdsaida = :c", {{"c", automatica}});
  exec("update duplicata set cdsetboleto = null, vlduplicata = 80 where cdempresa = 1 and cdsaida = :c", {{"c", automatica}});
  ASSERT_TRUE(NFCom::Enviar(automatica, true));
  EXPECT_EQ(numero("select cast(sum(vlduplicata) as integer) from duplicata where cdempresa = 1 and cdsaida = :c",
                   {{"c", automatica}}),
            100);
  // A settled title refuses the adjustment and nothing is deleted.
  // (as the balance service writes a settlement)
  exec("execute block (c integer = :c) as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
       "update duplicata set vlbaixa = 10, dtbaixa = current_date where cdempresa = 1 and cdsaida = :c; end",
       {{"c", cd}});
  // From here on the first invoice is used again, still with its receivable of 80, now partly
  // settled by 10.
  s->person.clear();
  EXPECT_EQ(erroDe([&] { NFCom::Enviar(cd, true); }),
            "A duplicata " + std::to_string(cd) + "/1 já tem baixa: as duplicatas da nota não podem ser ajustadas.");
  // The title is still there and the invoice still "98": the settlement is noticed before any
  // title is deleted or anything is sent.
  EXPECT_EQ(numero("select count(*) from duplicata where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 1);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
}

// Only an event answered 135 cancels the invoice. The situation, the protocol and the kind 2
// answer then appear together; with any other answer none of them changes.
TEST_F(NFComIssuing, ACancellationAnswered135RecordsKind2AndCancelledTogether) {
  const std::int32_t cd = nota();
  ASSERT_TRUE(NFCom::Enviar(cd, true));
  const std::string chave = coluna(cd, "nuchavenfe");
  // Any other answer leaves the invoice authorised.
  authority->eventOutcomes({218});
  // The person is asked for the justification on each attempt, so the text is queued again for the
  // second one.
  s->person.answerText("Cancelamento por erro no valor cobrado");
  EXPECT_FALSE(NFCom::cancelar_nfcom(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 2).empty());

  s->person.answerText("Cancelamento por erro no valor cobrado");
  EXPECT_TRUE(NFCom::cancelar_nfcom(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_FALSE(coluna(cd, "nuprotocolocancelamento").empty());
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 2).find("<cStat>135</cStat>"), std::string::npos);
  // The authority's own record agrees: 101 is the situation of a cancelled document.
  EXPECT_EQ(authority->situationOf(chave), 101);
  EXPECT_TRUE(disse("Status: 135 - Evento registrado e vinculado a NFCom"));

  // The system lost the cancellation: the query finds it at the authority and, when
  // the person agrees, records it with the answer.
  exec("update saida set nustdocumento = '00' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // Only the cancellation is removed. The key and the authorised document stay, so the query can
  // still ask about the right document.
  exec("delete from saidaxml where cdempresa = 1 and cdsaida = :c and cdtpsaidaxml = 2", {{"c", cd}});
  s->person.clear();
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonOk);   // the key
  s->person.answer(core::ButtonYes);  // process the cancellation
  // The last argument makes the query show the key as well, which accounts for the second of the
  // three answers queued above.
  NFCom::Consulta(cd, nullptr, true);
  EXPECT_TRUE(disse("Nota está cancelada na SEFAZ mas não está cancelada no sistema."));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  // What is stored this time is the answer of the query, with status 101, and not the event answer
  // with 135 that was deleted.
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 2).find("<cStat>101</cStat>"), std::string::npos);
}

// Runs the filler directly, without sending, over one invoice whose rows are altered step by step.
// Rows shared with other tests, such as the customer, the product and the company, are restored
// after each step.
TEST_F(NFComIssuing, TheFillerRefusesAndMapsAsTheInvoiceSays) {
  const std::int32_t cd = nota();
  exec("update saida set cdcliente = null where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // Every entry that builds the document refuses it before anything is sent or written.
  const std::function<void()> entradas[] = {[&] { NFCom::Validar(cd); }, [&] { NFCom::Enviar(cd, false); },
                                            [&] { NFCom::Consulta(cd, nullptr, true); },
                                            [&] { NFCom::ExibirXML(cd); }};
  // Each entry stops at the same message, and the checks after the loop show that none of them
  // changed the situation or reached the authority.
  for (const auto& entrada : entradas) EXPECT_EQ(erroDe(entrada), "cliente é um campo obrigatório.");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_TRUE(authority->requests().empty());
  exec("update saida set cdcliente = 1 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});

  // One character above the limit of 60. The address is refused rather than cut.
  exec("update cliente set dsendereco = :e where cdempresa = 1 and cdcliente = 1", {{"e", std::string(61, 'R')}});
  // The same component is refilled by each Executar below, and NotasFiscais[0] is then read as the
  // document just built.
  dfe::nfcom::TZAZiNFCom c;
  EXPECT_EQ(erroDe([&] { einvoice::nfcom::TNFComGerar::Executar(cd, c); }),
            "Endereço do cliente está com mais de 60 caracteres.");
  exec("update cliente set dsendereco = 'AVENIDA BRASIL' where cdempresa = 1 and cdcliente = 1");

  // The invoice is held to the same checks as any other fiscal document: a return
  // without the invoice it returns is refused.
  exec("update saida set cdnfefinalidade = 4 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  EXPECT_EQ(erroDe([&] { einvoice::nfcom::TNFComGerar::Executar(cd, c); }),
            "Para a nota fiscal de devolução deve haver uma alguma nota fiscal referenciada.");
  exec("update saida set cdnfefinalidade = 1 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});

  // The ICMS base reduction both ways (the codes' flags as shipped): a rate where the
  // code reduces nothing, a negative rate where it does; a zero rate passes either way.
  ASSERT_TRUE(fiscal::listasFiscais().sticms.Ler("", "", false));
  // One row of the table: the ICMS code, the reduction rate and the expected error, where an empty
  // text means the filler accepts the combination.
  struct Reducao {
    const char* icms;
    double taxa;
    const char* erro;
  };
  for (const Reducao& k : {Reducao{"00", 10, "ST ICMS 00 não permite o uso da % de redução de icms."},
                           Reducao{"20", -5, "Alíquota de redução de ICMS obrigatório para o ST ICMS 20."},
                           Reducao{"20", 0, ""}, Reducao{"00", 0, ""}}) {
    exec("update itsaida set nusticms = :i, alicmsred = :r where cdempresa = 1 and cdsaida = :c",
         {{"i", std::string(k.icms)}, {"r", k.taxa}, {"c", cd}});
    EXPECT_EQ(erroDe([&] { einvoice::nfcom::TNFComGerar::Executar(cd, c); }), k.erro) << k.icms << " " << k.taxa;
  }
  exec("update itsaida set alicmsred = 0 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // The list was loaded only for these checks, so it is emptied again before the remaining steps.
  fiscal::listasFiscais().sticms.Clear();

  // Maps the item's codes to the layout's values. A code without an entry of its own falls into a
  // general one: ICMS "60" becomes cst90 and PIS "05" becomes pis49, while "20" and "06" keep
  // their meaning.
  struct Caso {
    const char* icms;
    const char* pis;
    const char* ibscbs;
    dfe::nfcom::TCSTIcms cst;
    dfe::nfcom::TCSTPis cstPis;
    dfe::TCSTIBSCBS cstIbsCbs;
  };
  // IBS/CBS situations outside the NFCom's list ("515", "811") are none.
  for (const Caso& k : {Caso{"60", "05", "515", dfe::nfcom::TCSTIcms::cst90, dfe::nfcom::TCSTPis::pis49,
                             dfe::TCSTIBSCBS::cstNenhum},
                        Caso{"20", "06", "550", dfe::nfcom::TCSTIcms::cst20, dfe::nfcom::TCSTPis::pis06,
                             dfe::TCSTIBSCBS::cst550},
                        Caso{"40", "01", "811", dfe::nfcom::TCSTIcms::cst40, dfe::nfcom::TCSTPis::pis01,
                             dfe::TCSTIBSCBS::cstNenhum}}) {
    exec("update itsaida set nusticms = :i, nustpis = :p, nucstibscbs = :b, nucclasstrib = '000001' "
         "where cdempresa = 1 and cdsaida = :c",
         {{"i", std::string(k.icms)}, {"p", std::string(k.pis)}, {"b", std::string(k.ibscbs)}, {"c", cd}});
    ASSERT_TRUE(einvoice::nfcom::TNFComGerar::Executar(cd, c));
    EXPECT_EQ(c.NotasFiscais[0].NFCom().Det[0].Imposto.ICMS.CST, k.cst) << k.icms;
    EXPECT_EQ(c.NotasFiscais[0].NFCom().Det[0].Imposto.PIS.CST, k.cstPis) << k.pis;
    EXPECT_EQ(c.NotasFiscais[0].NFCom().Det[0].Imposto.IBSCBS.CST, k.cstIbsCbs) << k.ibscbs;
  }
  // The subscriber is the customer, a residence using internet access, under a
  // contract numbered as the invoice that begins and ends on its issue day.
  {
    const dfe::nfcom::Tassinante& a = c.NotasFiscais[0].NFCom().assinante;
    EXPECT_EQ(a.iCodAssinante, "1");
    EXPECT_EQ(a.tpAssinante, dfe::nfcom::TtpAssinante::taResidencial);
    EXPECT_EQ(a.tpServUtil, dfe::nfcom::TtpServUtil::suAcessoInternet);
    EXPECT_EQ(a.nContrato, coluna(cd, "nusaida"));
    // Formats a date as year-month-day, the form the database gives when the column is cast to
    // text. The buffer holds those 10 characters and the terminator.
    const auto dia = [](core::DateTime d) {
      const core::CivilDateTime c = d.civil();
      char t[11];
      std::snprintf(t, sizeof t, "%04d-%02d-%02d", c.year, c.month, c.day);
      return std::string(t);
    };
    EXPECT_EQ(dia(a.dContratoIni), coluna(cd, "cast(dtemissao as varchar(10))"));
    EXPECT_EQ(dia(a.dContratoFim), coluna(cd, "cast(dtemissao as varchar(10))"));
    // A residence using internet access has no main telephone line, so neither the terminal number
    // nor its state is filled.
    EXPECT_TRUE(a.NroTermPrinc.empty());
    EXPECT_EQ(a.cUFPrinc, 0);
  }
  // The billed unit follows the product's unit of measure; one the layout does not
  // know bills in megabytes.
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 77, 'GB')");
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 78, 'CX')");
  for (const auto& [unidade, esperada] : {std::pair{77, dfe::nfcom::TuMed::umGB}, std::pair{78, dfe::nfcom::TuMed::umMB}}) {
    exec("update produto set cdunidade = :u where cdempresa = 1 and cdproduto = 1", {{"u", unidade}});
    ASSERT_TRUE(einvoice::nfcom::TNFComGerar::Executar(cd, c));
    EXPECT_EQ(c.NotasFiscais[0].NFCom().Det[0].Prod.uMed, esperada) << unidade;
  }
  // Product 1 is used by the other invoices of the suite, so it gets its unit back.
  exec("update produto set cdunidade = 1 where cdempresa = 1 and cdproduto = 1");
  // The Simples Nacional credit: rate 1.25 of (100 - 20), on an invoice of that regime
  // (no ICMS highlighted, as the invoice checks demand).
  exec("update empresa set prsupersimples = 1.25 where cdempresa = 1");
  // The filler works with the loaded company, so changing the row is not enough; it is read again
  // here and once more after the rate is reset.
  empresa->CarregarEmpresa(1);
  exec("update saida set cdtpregimeicms = 2 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  exec("update itsaida set nusticms = '101', vldesconto = 20, vlicms = 0 where cdempresa = 1 and cdsaida = :c",
       {{"c", cd}});
  ASSERT_TRUE(einvoice::nfcom::TNFComGerar::Executar(cd, c));
  exec("update empresa set prsupersimples = 0 where cdempresa = 1");
  empresa->CarregarEmpresa(1);
  // The item of 100 less its discount of 20 leaves 80, and 1.25% of 80 is 1.00. The filler also
  // writes the credit to the item's row, which is where it is read from.
  EXPECT_EQ(texto("select cast(vcredicmssn as varchar(20)) from itsaida where cdempresa = 1 and cdsaida = :c",
                  {{"c", cd}}),
            "1.0000");
  EXPECT_DOUBLE_EQ(c.NotasFiscais[0].NFCom().Total.vDesc, 20.0);
}

// The NFCom has no settings row of its own here: the component takes its configuration from the
// row of the NF-e, adapting the values that differ.
TEST_F(NFComIssuing, TheComponentIsConfiguredFromTheNFeRowItShares) {
  exec("update empresanfe set dspathschemas = '/opt/orvane/Schemas', cdformaemissaonfe = 0 where cdempresa = 1");
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe::nfcom::TZAZiNFCom c;
  dfe.AplicarConfiguracao(c);
  // The row is restored and read again before the expectations, because the configuration object
  // belongs to the session and later tests use it. The component keeps the values already applied
  // to it.
  exec("update empresanfe set dspathschemas = null, cdformaemissaonfe = 1 where cdempresa = 1");
  dfe.LerConfiguracao();
  // The schemas lie in the NF-e folder's sibling named with "NFCom" appended.
  EXPECT_EQ(c.Configuracoes.Arquivos.PathSchemas, std::filesystem::path("/opt/orvane/SchemasNFCom"));
  EXPECT_EQ(c.Configuracoes.Geral.FormaEmissao, dfe::TZAZiTipoEmissao::teNormal);
  EXPECT_EQ(c.Configuracoes.Geral.VersaoDF(), dfe::nfcom::TVersaoNFCom::ve100);
  EXPECT_EQ(c.Configuracoes.WebServices.Ambiente, dfe::TZAZiTipoAmbiente::taHomologacao);
  EXPECT_EQ(c.Configuracoes.WebServices.UF, "SP");
  EXPECT_EQ(c.Configuracoes.WebServices.ArquivoServicos, servicos);
  // The component points at the session's mail object instead of having its own, so the mail
  // settings are shared.
  EXPECT_EQ(c.MAIL, &dfe.ZAZiMail);
}

TEST_F(NFComIssuing, ExportsReadTheCodesInBlocksOf1500) {
  std::vector<std::int64_t> codigos;
  // 3001 codes are two full blocks and a remainder of one, which covers both the limit and the
  // last partial block. None of them belongs to an invoice, so the export returns false.
  for (int i = 0; i < 3001; ++i) codigos.push_back(100000 + i);
  std::vector<std::size_t> blocos;
  EXPECT_FALSE(NFCom::Exportarxml(pasta, codigos, &blocos));
  EXPECT_EQ(blocos, (std::vector<std::size_t>{1500, 1500, 1}));

  // The cancellation answer goes out in place of the authorised document; an invoice
  // without a key is named after its number and issue day.
  const std::int32_t comChave = nota(), semChave = nota(7001);
  exec("update saida set nuchavenfe = :k where cdempresa = 1 and cdsaida = :c",
       {{"k", std::string(44, '3')}, {"c", comChave}});
  exec("update saida set nuchavenfe = null, dtemissao = '2026-03-05' where cdempresa = 1 and cdsaida = :c",
       {{"c", semChave}});
  // The first invoice has both kinds stored, so the export has to choose between them; the second
  // has only the authorised one.
  TModelSaidaXML::AdicionarEnviado(comChave, 1, "<autorizada/>", true);
  TModelSaidaXML::AdicionarEnviado(comChave, 2, "<cancelada/>", true);
  TModelSaidaXML::AdicionarEnviado(semChave, 1, "<sem-chave/>", true);
  const auto saida = pasta / "lista-xml";
  std::filesystem::create_directories(saida);
  ASSERT_TRUE(NFCom::Exportarxml(saida, {comChave, semChave}));
  // A file that does not exist reads as an empty string, so a wrong name shows up as a failed
  // comparison.
  auto ler = [](const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_NE(ler(saida / (std::string(44, '3') + ".xml")).find("<cancelada/>"), std::string::npos);
  // The issue day 2026-03-05 is written day first in the file name: 05-03-2026.
  EXPECT_NE(ler(saida / "NF 7001 - Emissao 05-03-2026.xml").find("<sem-chave/>"), std::string::npos);

  // One invoice at a time: the authorised or the cancellation XML into the folder picked,
  // named by key (number without one); nothing stored: refused or told, nothing written.
  const auto uma = pasta / "uma-xml";
  std::filesystem::create_directories(uma);
  s->person.answerPath(uma);
  NFCom::ExportarXML(comChave);
  // Unlike the list export, the single export gives the authorised document even though a
  // cancellation is stored; the cancellation has its own entry and a "_cancelada" suffix.
  EXPECT_EQ(ler(uma / (std::string(44, '3') + ".xml")), "<autorizada/>");
  s->person.answerPath(uma);
  NFCom::ExportarXMLCancel(comChave);
  EXPECT_EQ(ler(uma / (std::string(44, '3') + "_cancelada.xml")), "<cancelada/>");
  // The key of an issuer with an alphanumeric CNPJ keeps its letters in the name.
  const std::string alfanumerica = "352603AB12CD34EF56" + std::string(26, '7');
  exec("update saida set nuchavenfe = :k where cdempresa = 1 and cdsaida = :c", {{"k", alfanumerica}, {"c", comChave}});
  s->person.answerPath(uma);
  NFCom::ExportarXML(comChave);
  exec("update saida set nuchavenfe = :k where cdempresa = 1 and cdsaida = :c",
       {{"k", std::string(44, '3')}, {"c", comChave}});
  EXPECT_EQ(ler(uma / (alfanumerica + ".xml")), "<autorizada/>");
  s->person.clear();
  // A missing cancellation is told in a message and the call returns, while a missing authorised
  // document, just below, is thrown as an error.
  NFCom::ExportarXMLCancel(semChave);
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().text, "Não há nota fiscal cancelada para ser exportada.");
  const std::int32_t nenhuma = nota(7002);
  EXPECT_EQ(erroDe([&] { NFCom::ExportarXML(nenhuma); }), "Não há nota fiscal para ser exportada.");
  s->person.answerPath(uma);
  NFCom::ExportarXML(semChave);
  EXPECT_EQ(ler(uma / "7001.xml"), "<sem-chave/>");
  std::size_t arquivos = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(uma)) ++arquivos;
  // The four are the authorised and the cancellation file of the first key, the one with the
  // alphanumeric key and 7001.xml. The two attempts that had nothing to export left no file.
  EXPECT_EQ(arquivos, 4u);
}

TEST_F(NFComIssuing, TheAuthorisedDocumentIsMailedToTheRecipientAsKeyXml) {
  const std::int32_t cd = nota();
  // Sent before the mail is set up, so the messages counted below come only from the explicit
  // calls.
  ASSERT_TRUE(NFCom::Enviar(cd, true));
  correio();
  exec("update cliente set email = 'cliente@teste.com.br' where cdempresa = 1 and cdcliente = 1");
  NFCom::EnviarEmailDestinatario(cd);
  auto mensagens = smtp->received();
  ASSERT_EQ(mensagens.size(), 1u);
  const std::string chave = coluna(cd, "nuchavenfe");
  // The attachments are searched by name in any order. The PDF must also begin with "%PDF", so an
  // empty or wrong file with that extension does not pass.
  bool xml = false, pdf = false;
  for (const auto& a : mensagens[0].attachments) {
    xml |= a.filename == chave + ".xml";
    pdf |= a.filename.size() > 4 && a.filename.substr(a.filename.size() - 4) == ".pdf" && a.bytes.rfind("%PDF", 0) == 0;
  }
  EXPECT_TRUE(xml) << mensagens[0].raw.substr(0, 2000);
  EXPECT_TRUE(pdf) << "the company sends the DANFCom with the XML";

  // A customer who takes no PDFs gets the XML alone, though the company sends PDFs.
  exec("update cliente set bonenviarpdf = 'S' where cdempresa = 1 and cdcliente = 1");
  NFCom::EnviarEmailDestinatario(cd);
  // Restored before the expectations, since a failing ASSERT leaves the test at once and customer
  // 1 is shared. The server's list is cumulative, hence the counts of 1, 2 and 3.
  exec("update cliente set bonenviarpdf = 'N' where cdempresa = 1 and cdcliente = 1");
  mensagens = smtp->received();
  ASSERT_EQ(mensagens.size(), 2u);
  ASSERT_EQ(mensagens[1].attachments.size(), 1u);
  EXPECT_EQ(mensagens[1].attachments[0].filename, chave + ".xml");

  // A key damaged by a separator names the attachment by its letters and digits alone.
  exec("update saida set nuchavenfe = :k where cdempresa = 1 and cdsaida = :c",
       {{"k", chave.substr(0, 20) + "/" + chave.substr(21)}, {"c", cd}});
  NFCom::EnviarEmailDestinatario(cd);
  exec("update saida set nuchavenfe = :k where cdempresa = 1 and cdsaida = :c", {{"k", chave}, {"c", cd}});
  mensagens = smtp->received();
  ASSERT_EQ(mensagens.size(), 3u);
  bool nomeada = false;
  for (const auto& a : mensagens[2].attachments) nomeada |= a.filename == chave.substr(0, 20) + chave.substr(21) + ".xml";
  EXPECT_TRUE(nomeada);

  // Without any address the recipient's mail is refused, nothing is sent.
  exec("update cliente set email = null where cdempresa = 1 and cdcliente = 1");
  // The error is kept in a variable so that the customer's address can be restored before it is
  // compared.
  std::string erro;
  try {
    NFCom::EnviarEmailDestinatario(cd);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  exec("update cliente set email = 'cliente@teste.com.br' where cdempresa = 1 and cdcliente = 1");
  EXPECT_EQ(erro, "Destinatário não possui e-mail para envio automático.\rAdicione um e-mail para envio da Nota "
                  "Fiscal Eletrônica.");
  EXPECT_EQ(smtp->received().size(), 3u);
}

// After an authorisation the person is asked about the recipient's mail; the invoice
// type's automatic address gets the document either way, and printing follows the type.
TEST_F(NFComIssuing, AnInteractiveAuthorisationPrintsAndMailsTheTypesAddressUnasked) {
  const std::int32_t cd = nota();
  correio();
  // The type's print option is remembered because the row is shared; it is put back together with
  // the automatic address.
  const std::string visualizar = texto(
      "select bovisualizarimpressao from tpsaida where cdempresa = 1 and cdtpsaida = (select cdtpsaida from saida "
      "where cdempresa = 1 and cdsaida = :c)",
      {{"c", cd}});
  exec("update tpsaida set emailenvioautomatico = 'arquivo@teste.com.br', bovisualizarimpressao = 'S' "
       "where cdempresa = 1 and cdtpsaida = (select cdtpsaida from saida where cdempresa = 1 and cdsaida = :c)",
       {{"c", cd}});
  s->person.answer(core::ButtonOk);  // homologation
  s->person.answer(core::ButtonNo);  // no mail to the recipient
  // The result is checked only after the type has been restored, because a failing ASSERT would
  // skip the update.
  const bool autorizada = NFCom::Enviar(cd, false);
  exec("update tpsaida set emailenvioautomatico = null, bovisualizarimpressao = :v where cdempresa = 1 and "
       "cdtpsaida = (select cdtpsaida from saida where cdempresa = 1 and cdsaida = :c)",
       {{"c", cd}, {"v", visualizar}});
  ASSERT_TRUE(autorizada);
  EXPECT_TRUE(disse("Enviar email destinatário?"));
  ASSERT_EQ(previas.textos.size(), 1u) << "the DANFCom previewed";
  const auto mensagens = smtp->received();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_NE(mensagens[0].raw.find("arquivo@teste.com.br"), std::string::npos);
  // The person answered No to the recipient's mail, so the only message is the one to the type's
  // automatic address.
  EXPECT_EQ(mensagens[0].raw.find("cliente@"), std::string::npos);
  bool xml = false;
  for (const auto& a : mensagens[0].attachments) xml |= a.filename == coluna(cd, "nuchavenfe") + ".xml";
  EXPECT_TRUE(xml);
}

// The correction letter and the recipient's manifestation are events the NFCom
// layout does not have: refused before anything is signed, nothing kept or recorded.
TEST_F(NFComIssuing, ACorrectionLetterOrAManifestationIsRefusedBeforeAnythingIsSigned) {
  const std::int32_t cd = nota();
  ASSERT_TRUE(NFCom::Enviar(cd, true));
  const std::string chave = coluna(cd, "nuchavenfe");
  // The common end of both refusals. Only the event number in front of it changes: 110110 for the
  // letter and 210200 for the manifestation.
  const std::string naoExiste = "não existe na NFCom: o leiaute da NFCom só tem o cancelamento (110111), a vinculação "
                                "do pagamento (110300) e o cancelamento da vinculação do pagamento (110301). Nada foi "
                                "enviado à SEFAZ.";
  // The text of the letter is asked before the refusal, so an answer is queued; the tenth letter
  // further down is refused without one.
  s->person.answerText("Correcao do endereco de instalacao do assinante");
  EXPECT_EQ(erroDe([&] { NFCom::CartaCorrecao(cd); }),
            "Carta de Correção não foi enviada devido ao erro:\r\rO evento 110110 " + naoExiste);
  EXPECT_EQ(pedidos("eventoNFCom"), 0);
  EXPECT_EQ(numero("select count(*) from cartacorrecao where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 0);
  EXPECT_EQ(numero("select count(*) from dfeevento where cdempresa = 1 and nmtabela = 'saida' and cddocumento = :c",
                   {{"c", cd}}),
            0);
  // The event sequence stays at 0 as well, so a refused letter does not use up a number.
  EXPECT_EQ(numero("select coalesce(nseqevento, 0) from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 0);

  // Nine letters on record: a tenth is refused before its text is asked.
  for (int i = 1; i <= 9; ++i)
    exec("insert into cartacorrecao (cdempresa, cdcartacorrecao, cdsaida, nseqevento, dscartacorrecao) values "
         "(1, :k, :c, :n, 'carta')",
         {{"k", 900000 + cd * 10 + i}, {"c", cd}, {"n", i}});
  EXPECT_EQ(erroDe([&] { NFCom::CartaCorrecao(cd); }), "Excedeu o número de carta de correção para esta nota.");

  exec("insert into chavedfe (cdempresa, cdchavedfe, nuchavenfe, cdstchavedfe, bolancado) values (1, :k, :n, 1, 'N')",
       {{"k", cd}, {"n", chave}});
  einvoice::TRecordManifestarDFE r;
  // Type 3 is the confirmation of the operation, which becomes event 210200 in the expected
  // message.
  r.cdtpeventodistribuicaodfe = 3;
  r.cdchavedfe = cd;
  r.dsjustificativa = "Operacao confirmada pelo destinatario";
  EXPECT_EQ(erroDe([&] { NFCom::ManifestarDFE(r); }), "O evento 210200 " + naoExiste);
  EXPECT_EQ(pedidos("eventoNFCom"), 0);
  EXPECT_EQ(numero("select count(*) from eventodistribuicaodfe where cdempresa = 1 and cdchavedfe = :k", {{"k", cd}}),
            0);
  // The key's row keeps the situation 1 it was inserted with, and no event row is added: the
  // refusal comes before any write.
  EXPECT_EQ(numero("select cdstchavedfe from chavedfe where cdempresa = 1 and cdchavedfe = :k", {{"k", cd}}), 1);
}

// Follows an authorised invoice through the printed forms: preview, PDF from the text, PDF by
// period, PDF in separated folders, and finally the form of its cancellation event.
TEST_F(NFComIssuing, TheStoredDocumentAndItsEventPrintAndExportAsPdf) {
  const std::int32_t cd = nota();
  ASSERT_TRUE(NFCom::Enviar(cd, true));
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string autorizado = TModelSaidaXML::dsxml(cd, 1);
  previas.textos.clear();
  // Only an invoice with a key prints, with the software house's address of the
  // installation; a code that is not a number is refused.
  instalacao(einvoice::kSettingRespTecSite, "www.casa-de-software.test");
  EXPECT_TRUE(NFCom::ImprimirDanfe(std::to_string(cd), false, true));
  instalacao(einvoice::kSettingRespTecSite, "");
  // The new invoice has no key, so nothing is previewed although the result is true; the single
  // text below belongs to the first call.
  EXPECT_TRUE(NFCom::ImprimirDanfe(std::to_string(nota()), false, true));
  ASSERT_EQ(previas.textos.size(), 1u);
  EXPECT_NE(previas.textos[0].find(coluna(cd, "nusaida")), std::string::npos);
  EXPECT_NE(previas.textos[0].find("www.casa-de-software.test"), std::string::npos);
  EXPECT_EQ(erroDe([&] { NFCom::ImprimirDanfe("x1", false, true); }), "Código de nota inválido: x1");

  // Reads the first four bytes. A file that is missing or too short leaves zero bytes in the
  // buffer and so does not count as a PDF.
  auto pdf = [](const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::string inicio(4, '\0');
    in.read(inicio.data(), 4);
    return inicio == "%PDF";
  };
  const auto um = pasta / "pdf-texto", periodo = pasta / "pdf-periodo", outro = pasta / "pdf-outro-cliente";
  for (const auto& d : {um, periodo, outro}) std::filesystem::create_directories(d);
  EXPECT_TRUE(NFCom::exportarpdf(um, autorizado));
  EXPECT_TRUE(pdf(um / (chave + "-NFCom.pdf")));
  // A day on each side of the server's time keeps the invoice inside the period even when the test
  // runs around midnight.
  const core::DateTime agora = s->serverTimestamp(), ontem = agora.addDays(-1), amanha = agora.addDays(1);
  EXPECT_TRUE(NFCom::exportarpdfNFE(periodo, core::Date(ontem), core::Date(amanha), ""));
  EXPECT_TRUE(pdf(periodo / (chave + "-NFCom.pdf")));
  // The last argument filters by customer. Customer 999 has no invoices, so the folder stays
  // empty, yet the export still returns true.
  EXPECT_TRUE(NFCom::exportarpdfNFE(outro, core::Date(ontem), core::Date(amanha), "999"));
  EXPECT_TRUE(std::filesystem::is_empty(outro));
  // With the separator option the PDF goes into the NFCom file settings' sub-folders
  // below the PDF folder, named by the first note's issuer.
  {
    dfe::nfcom::TZAZiNFCom comp;
    ASSERT_TRUE(comp.NotasFiscais.LoadFromString(autorizado));
    const auto d = einvoice::nfcom::NovoDANFCom();
    comp.SetDANFCom(d.get());
    d->PathPDF = (pasta / "pdf-separado").string();
    d->UsaSeparadorPathPDF = true;
    // Both options add a level below the PDF folder: first the issuer's CNPJ, then the literal
    // "NFCom".
    comp.Configuracoes.Arquivos.SepararPorCNPJ = comp.Configuracoes.Arquivos.AdicionarLiteral = true;
    d->ImprimirDANFComPDF(nullptr);
    const std::string cnpj = comp.NotasFiscais[0].NFCom().Emit.CNPJ;
    EXPECT_TRUE(pdf(pasta / "pdf-separado" / cnpj / "NFCom" / (chave + "-NFCom.pdf"))) << d->ArquivoPDF();
    EXPECT_EQ(comp.NotasFiscais[0].NomeArqPDF, d->ArquivoPDF());
    // The report was created after the component and is destroyed before it, so it is detached
    // first and the component is not left with its address.
    comp.SetDANFCom(nullptr);
  }
  // Without a protocol an offline document keeps its environment on its own form,
  // while its event forms carry no fiscal value.
  {
    dfe::nfcom::TZAZiNFCom comp;
    ASSERT_TRUE(comp.NotasFiscais.LoadFromString(autorizado));
    auto& n = comp.NotasFiscais[0].NFCom();
    // An authorised document is turned into one without a protocol by changing it in memory; the
    // stored copy is not touched.
    n.procNFCom.nProt.clear();
    n.Ide.tpEmis = dfe::TZAZiTipoEmissao::teOffLine;
    n.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taProducao;
    const auto semProtocolo = pasta / "pdf-sem-protocolo";
    std::filesystem::create_directories(semProtocolo);
    einvoice::nfcom::TNFCOMReport::NFCOMGerarPDF(0, 0, comp, semProtocolo);
    EXPECT_EQ(n.Ide.tpAmb, dfe::TZAZiTipoAmbiente::taProducao);
    einvoice::nfcom::TNFCOMReport::gerarPDFCartaCorrecao(comp, semProtocolo, false, false);
    // The event form changes the environment in the loaded document itself, so this call has to
    // come after the check that the document's own form left it in production.
    EXPECT_EQ(n.Ide.tpAmb, dfe::TZAZiTipoAmbiente::taHomologacao);
  }

  // The registered cancellation on the event form, printed and as a PDF into the
  // folder the person picks.
  s->person.answerText("Cancelamento por erro no valor cobrado");
  ASSERT_TRUE(NFCom::cancelar_nfcom(cd));
  const std::string evento = TModelSaidaXML::dsxml(cd, 2);
  previas.textos.clear();
  NFCom::ImprimirCartaCorrecao(cd, evento);
  ASSERT_EQ(previas.textos.size(), 1u);
  EXPECT_NE(previas.textos[0].find("CANCELAMENTO"), std::string::npos) << previas.textos[0];
  // A stored event cut short is no event: nothing is printed from the part that reads.
  try {
    // Half of the text still contains readable elements, which is why the reader has to require a
    // complete event. The preview count after it stays at 1.
    NFCom::ImprimirCartaCorrecao(cd, evento.substr(0, evento.size() / 2));
    ADD_FAILURE() << "a cut event was printed";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("não é um XML de evento válido."), std::string::npos) << e.what();
  }
  EXPECT_EQ(previas.textos.size(), 1u);
  const auto eventos = pasta / "pdf-evento";
  std::filesystem::create_directories(eventos);
  s->person.answerPath(eventos);
  NFCom::GerarPDFCartaCorrecao(cd, evento);
  EXPECT_TRUE(disse("Gerado PDF com sucesso."));
  bool algum = false;
  for (const auto& f : std::filesystem::directory_iterator(eventos)) algum |= pdf(f.path());
  EXPECT_TRUE(algum);
}

TEST_F(NFComIssuing, ThePortalQueryTakesTheKeyOfTheAuthorisedDocumentOrOfTheOneAsItStands) {
  std::vector<std::string> copiadas;
  // The copy action of the dialogs is replaced by one that records the text. It refers to a local
  // list, so it is removed again before that list goes out of scope.
  einvoice::dialogosNFe().copiar = [&](const std::string& t) { copiadas.push_back(t); };
  instalacao(einvoice::kSettingPaginaNFeNacional, "");
  const std::string semPagina = "O endereço da consulta pública não está configurado nesta instalação (" +
                                std::string(einvoice::kSettingPaginaNFeNacional) + ").";
  const std::int32_t cd = nota();
  ASSERT_TRUE(NFCom::Enviar(cd, true));
  const std::int32_t naoEnviada = nota();
  // The page address is empty, so both calls end in the error, but the key has been copied by
  // then, and that is what is examined.
  EXPECT_EQ(erroDe([&] { NFCom::ConsultarReceita(cd); }), semPagina);
  EXPECT_EQ(erroDe([&] { NFCom::ConsultarReceita(naoEnviada); }), semPagina);
  einvoice::dialogosNFe().copiar = nullptr;
  ASSERT_EQ(copiadas.size(), 2u);
  EXPECT_EQ(copiadas[0], coluna(cd, "nuchavenfe"));
  // An invoice never sent has no stored key, so one is made from the document as it stands. It has
  // the full 44 characters and differs from the first.
  EXPECT_EQ(copiadas[1].size(), 44u) << copiadas[1];
  EXPECT_NE(copiadas[1], copiadas[0]);
  // The document as it stands was only made: nothing written.
  EXPECT_EQ(coluna(naoEnviada, "nustdocumento"), "98");
  EXPECT_TRUE(TModelSaidaXML::dsxml(naoEnviada, 3).empty());
}

// The screen's other entries: the XML shown before a send writes nothing, the service
// status is the authority's reason, and a document authorised in production keeps its
// invoice from being deleted (one of homologation does not).
TEST_F(NFComIssuing, TheShownXmlTheServiceStatusAndTheDeletionOfASentInvoice) {
  const std::int32_t cd = nota();
  const std::string xml = NFCom::ExibirXML(cd);
  EXPECT_NE(xml.find("<NFCom"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 3).empty());
  EXPECT_EQ(authority->requests().size(), 0u);

  s->person.clear();
  NFCom::StatusServico();
  EXPECT_TRUE(disse("Serviço em Operação"));
  ASSERT_EQ(authority->requests().size(), 1u);
  EXPECT_EQ(authority->requests()[0].root, "consStatServNFCom");

  // Checked at three moments: before any send, after an authorisation in homologation and after
  // one in production. Only the last prevents the deletion.
  EXPECT_EQ(erroDe([&] { NFCom::verificarSeNotaJaFoiEnviada(cd); }), "");
  ASSERT_TRUE(NFCom::Enviar(cd, true));
  EXPECT_EQ(erroDe([&] { NFCom::verificarSeNotaJaFoiEnviada(cd); }), "");
  std::string producao = TModelSaidaXML::dsxml(cd, 1);
  const std::size_t p = producao.find("<tpAmb>2</tpAmb>");
  ASSERT_NE(p, std::string::npos);
  // In the layout, environment 2 is homologation and 1 is production. Both elements are 16
  // characters long, so the replacement leaves the rest of the document in place.
  producao.replace(p, 16, "<tpAmb>1</tpAmb>");
  // The altered document is written straight to its row, which simulates a production
  // authorisation and shows that the check relies on the stored XML.
  exec("update saidaxml set dsxml = :x where cdempresa = 1 and cdsaida = :c and cdtpsaidaxml = 1",
       {{"x", producao}, {"c", cd}});
  EXPECT_EQ(erroDe([&] { NFCom::verificarSeNotaJaFoiEnviada(cd); }),
            "A nota " + coluna(cd, "nusaida") + " já foi enviada para a Sefaz.\rNáo é possível ser excluída.");
}

}  // namespace
}  // namespace orvane::testnfcomissuing
