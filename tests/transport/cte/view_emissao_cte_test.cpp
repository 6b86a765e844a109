// The CT-e form's issuing road offscreen against the local CT-e authority: a
// stored CT-e opened, "Enviar" from the CT-e menu, the form reopened on the
// authorised CT-e with the actions of its new status, "Exibir XML" showing the
// stored document, and "Cancelar CT-e".
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "persistence/model/main.h"
#include "platform/dfe/checks.h"
#include "receipts/entries/view/cte_desacordo.h"
#include "platform/db/query.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/report/reading.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/cte/controller/form_cte.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/view/cte.h"
#include "transport/cte/view/registro.h"
#include "ui/search/view/localizar_cte.h"
#include "ui/dialogs/view/dialogo.h"
#include "session/view/formularios.h"
#include "einvoice/distribution/controller/distribuicao.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/mdfe_authority.h"
#include "transport/mdfe/orm/mdfe.h"
#include "transport/mdfe/controller/form_mdfe.h"
#include "transport/mdfe/view/mdfe.h"

namespace {

using orvane::transport::view::TfrmCTE;

// Runs the CT-e form against a local authority, with scripted answers in place of the person and a
// previewer that keeps the text of printed PDFs. Tests trigger actions by object name, then
// compare four sources: the form's queries, the database, the messages shown and what the
// authority recorded. The dialog executor, the previewer, the data module and the CT-e session are
// global and point into this fixture, so they are set for each test and cleared after it.
class EmissaoFormularioCte : public orvane::uitest::SessionFixture {
 protected:
  // The base class goes first because the session and the database file used below come from it.
  // The issuer is prepared before company 1 is loaded into the session.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // The process id in the folder name keeps test processes running at the same time from writing
    // into each other's files.
    pasta = orvane::testkit::testDir() / ("transport-cte-emissao-form-" + std::to_string(::getpid()));
    orvane::transporttest::prepararEmissorCte(pasta);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->uf.LerTudo();
    sessao->cfop.LerSql("select * from cfop where cdcfop = 6353");
    auto& sc = orvane::transport::sessaoCte();
    // The CT-e session receives plain pointers to tables owned by the login session, so they are
    // valid only while that session lives. TearDown empties them before the base class ends it.
    sc.empresa = &sessao->empresa;
    sc.cfop = &sessao->cfop;
    sc.uf = &sessao->uf;
    authority = orvane::transporttest::autoridadeCte(pasta / "autoridade");
    previas.arquivo = pasta / "previa.pdf";
    orvane::platform::report::setPreviewer(&previas);
  }
  // Undoes SetUp with the base class last. Failures noted by the authority while serving requests
  // become a test failure here, and they must be read before the authority is destroyed.
  void TearDown() override {
    orvane::platform::report::setPreviewer(nullptr);
    if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
    authority.reset();
    orvane::transport::sessaoCte() = {};
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Triggering a disabled QAction does nothing in Qt, so the enabled check turns a silent no-op
  // into a failure. Pending events are then processed so queued work finishes before the caller
  // looks at the result. A failed ASSERT returns from this helper, not from the test that called
  // it.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    ASSERT_TRUE(a->isEnabled()) << acao;
    a->trigger();
    QApplication::processEvents();
  }
  // Looks for the text inside any message gathered since the last person.clear(). Tests therefore
  // clear before a step when an older message could satisfy the search.
  bool disse(const std::string& texto) const {
    for (const auto& m : person.messages())
      if (m.text.find(texto) != std::string::npos) return true;
    return false;
  }
  orvane::persistence::Tdtmmain dtm;
  orvane::uitest::RoteiroDialogo roteiro;
  std::filesystem::path pasta;
  std::unique_ptr<orvane::testkit::CteAuthority> authority;
  orvane::transporttest::PreviasPdf previas;
};

TEST_F(EmissaoFormularioCte, EnviarFromTheMenuAuthorisesAndTheFormFollowsTheNewStatus) {
  const std::int32_t cd = orvane::transporttest::salvarCteEmissao(160);
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.Abrir(cd));
  // A reference to the form's own query, not a copy: later reads through q see the row the form
  // holds at that moment. The status is followed this way from 98 before the send to 00 once
  // authorised and 02 once cancelled.
  orvane::platform::db::Query& q = *form.consultas().qry;
  EXPECT_EQ(q.field("nustdocumento").asString(), "98");
  // "Exportar XML" of a CT-e never sent writes the signed document built for it, named by its number.
  {
    const auto saida = pasta / "xml-nao-enviado";
    std::filesystem::create_directories(saida);
    person.answerPath(saida);
    person.clear();
    executar(form, "actexportarxml");
    const auto arquivo = saida / (q.field("nucte").asString() + ".xml");
    EXPECT_TRUE(disse("Exportação concluída!"))
        << (person.messages().empty() ? "" : person.messages().back().text);
    std::ifstream in(arquivo);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(xml.find("<infCte"), std::string::npos) << xml.substr(0, 200);
    EXPECT_NE(xml.find("<Signature"), std::string::npos);
    // The export has to work from local data alone, so the authority must not have received a
    // single request yet.
    EXPECT_EQ(authority->requests().size(), 0u);
  }
  person.clear();
  executar(form, "actenviar");
  EXPECT_TRUE(disse("Está no ambiente de homologação.")) << (person.messages().empty() ? "" : person.messages().back().text);
  // Reopened on the authorised CT-e.
  EXPECT_EQ(q.field("nustdocumento").asString(), "00");
  const std::string chave = q.field("nuchavenfe").asString();
  // An access key has 44 digits. Stopping here on a wrong size avoids misleading failures in the
  // authority lookups and file names built from it below.
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(authority->authorisations(chave), 1);
  EXPECT_FALSE(form.findChild<QAction*>("actenviar")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actcancelarcte")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actcartacorrecao")->isEnabled());
  // The DACTE of the authorised CT-e was shown.
  ASSERT_EQ(previas.textos.size(), 1u);
  EXPECT_NE(previas.textos[0].find(q.field("nuprotocolo").asString()), std::string::npos) << previas.textos[0];

  // The endorsement question after the send; No leaves none.
  EXPECT_TRUE(disse("Deseja gerar Averbação do CTE?"));
  EXPECT_EQ(getInt("select count(*) from averbacao where cdcte = :c", {{"c", cd}}), 0);
  // "Gerar Averbação" without an insurer in the settings is refused first.
  person.clear();
  // Triggered directly instead of through executar, so the test demands that the action exists but
  // makes no claim about its being enabled.
  QAction* averbar = form.findChild<QAction*>("actaverbacao");
  ASSERT_NE(averbar, nullptr);
  averbar->trigger();
  EXPECT_TRUE(disse("´Não está definido a seguradora para a averbação."));
  // The "Averbação" tab lists the insurer's answers of the CT-e.
  exec("insert into averbacao (cdempresa, cdaverbacao, cdcte, nuprotocolo, dsstatus) values (1, 1, :c, "
       "'ATM-PROT-1', 'Averbado')",
       {{"c", cd}});
  // The insurer's answer was written straight to the table, behind the form. Opening the CT-e
  // again reloads the detail query, which then holds that one row.
  ASSERT_TRUE(form.Abrir(cd));
  ASSERT_NE(form.findChild<QWidget*>("tbsaverbacao"), nullptr);
  EXPECT_EQ(form.consultas().averbacao->recordCount(), 1);
  EXPECT_EQ(form.consultas().averbacao->field("nuprotocolo").asString(), "ATM-PROT-1");
  // Removes the hand-made answer so the later steps, cancelling among them, run on a CT-e without
  // an endorsement.
  exec("delete from averbacao where cdempresa = 1 and cdaverbacao = 1");

  // "PDF" > "DACTE" of the CT-e search writes the chosen CT-e's DACTE.
  orvane::transport::view::registerForms();
  {
    orvane::ui::view::TfrmLocalizarCTE busca;
    busca.show();
    // A window of one year to each side of today keeps the search from depending on the day the
    // test runs.
    busca.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate::currentDate().addYears(-1));
    busca.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate::currentDate().addYears(1));
    busca.btnFindClick();
    ASSERT_TRUE(busca.modeloCTE().query().active()) << (person.messages().empty() ? "" : person.messages().back().text);
    // Moves the cursor to the saved CT-e, since the PDF action exports the chosen row and the
    // search may list others.
    ASSERT_TRUE(busca.modeloCTE().query().locate("cdcte", orvane::core::Value(std::int64_t{cd})));
    const auto saida = pasta / "dacte-busca";
    std::filesystem::create_directories(saida);
    person.answerPath(saida);
    QAction* pdf = busca.findChild<QAction*>("actpdfdacte");
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(pdf->isEnabled());
    pdf->trigger();
    EXPECT_TRUE(disse("Exportação concluída!")) << (person.messages().empty() ? "" : person.messages().back().text);
    const auto arquivo = saida / (chave + "-cte.pdf");
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    const std::string texto = orvane::testreport::pdfText(arquivo);
    EXPECT_NE(texto.find(q.field("nuprotocolo").asString()), std::string::npos) << texto;
  }

  // "Imprimir NFE" prints the DANFE of the NF-e row's stored document.
  {
    auto comp = orvane::testdfe::makeComponent();
    auto& nota = comp->NotasFiscais.Add();
    orvane::testdfe::fillBase(nota.NFe(), 55);
    // The protocol and the status go in before GerarXML, so the stored XML describes an authorised
    // NF-e and not a bare one.
    nota.NFe().procNFe.nProt = "135250000012345";
    nota.NFe().procNFe.cStat = 100;
    exec("update cteinfdocnfe set dsxml = :x where cdempresa = 1 and cdcte = :c",
         {{"x", nota.GerarXML()}, {"c", cd}});
    ASSERT_TRUE(form.Abrir(cd));
    // The DACTE shown after the send is already in the list, so the test expects growth by one
    // instead of a fixed total.
    const std::size_t antes = previas.textos.size();
    executar(form, "actimprimirnfe");
    ASSERT_EQ(previas.textos.size(), antes + 1) << (person.messages().empty() ? "" : person.messages().back().text);
    EXPECT_NE(previas.textos.back().find("DANFE"), std::string::npos) << previas.textos.back();
  }

  // "Exibir XML" shows the stored document without asking the authority.
  const auto pedidos = authority->requests().size();
  executar(form, "actexibirxml");
  ASSERT_FALSE(person.shownTexts().empty());
  EXPECT_NE(person.shownTexts().back().find("<cteProc"), std::string::npos);
  EXPECT_EQ(authority->requests().size(), pedidos);

  // "Opções" > "Arquivo(s)" opens the CT-e's attachments.
  const int mostrados = roteiro.mostrados;
  executar(form, "actarquivo");
  EXPECT_EQ(roteiro.mostrados, mostrados + 1);

  // "Cancelar CT-e" with its question and justification.
  person.clear();
  // Answers are queued before the action because its dialogs run inside the trigger. The buttons
  // must follow the order of the questions: OK for the homologation notice, then Yes for the
  // confirmation.
  person.answer(orvane::core::ButtonOk);   // homologation
  person.answer(orvane::core::ButtonYes);  // "Tem certeza ..."
  person.answerText("Servico cancelado pelo tomador");
  executar(form, "actcancelarcte");
  std::string ditos;
  for (const auto& m : person.messages()) ditos += m.text + " | ";
  EXPECT_EQ(q.field("nustdocumento").asString(), "02") << ditos;
  // Comparing the whole list also catches a duplicate: two cancelling events for this key would
  // fail here even though the status is right.
  EXPECT_EQ(authority->eventsOf(chave), (std::vector<std::string>{"110111/1"}));
}

// Carries one CT-e through two authorities. It is authorised by the fixture's, turned into a
// manifest by the form, completed through SQL and then sent to an MDF-e authority local to this
// test. The rows seeded first form a chain: vehicle 1 belongs to carrier 77, and MDF-e type 1 uses
// series 7.
TEST_F(EmissaoFormularioCte, FromTheAuthorisedCteGerarMdfeThenSendTheManifestAndSeeItsDamdfe) {
  // The road's vehicle and driver on the CT-e's carrier row, and the MDF-e type of the company.
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, cduf) "
       "values (1, 77, 'JOAO MOTORISTA', 'JOAO MOTORISTA', 'F', '111.444.777-35', 35)");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, nurntrc, cdctetprodado, cdctetpcarroceria, cduf, "
       "cdtransportadora, pstara, pscapacidade) values (1, 1, 'ABC1D23', '87654321', '03', '02', 35, 77, 8000, 25000)");
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) values "
       "(1, 7, '58', 'MDFE', '1', 100, 'S')");
  exec("insert into tpmdfe (cdempresa, cdtpmdfe, cdserie, nmtpmdfe) values (1, 1, 7, 'PADRAO')");
  exec("insert into empresamdfe (cdempresa, dspathschemas, dspathsalvar) values (1, :s, :p)",
       {{"s", std::string(ORVANE_MDFE_SCHEMA_DIR)}, {"p", (pasta / "xml").string()}});
  const auto& certs = orvane::testdfe::testCertificates();
  const orvane::nettest::Pki& pki = orvane::nettest::pki();
  orvane::testkit::AuthorityFiles files;
  // The server identifies itself with the network test certificate, while client connections and
  // document signatures are both checked against the CA of the DF-e test certificates.
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = ORVANE_MDFE_SCHEMA_DIR;
  // Declared before the forms, so it is destroyed after them and keeps answering for as long as
  // they exist.
  orvane::testkit::MDFeAuthority mdfeAutoridade(files);
  // Stores the services file written by the local authority as the installation's setting. It has
  // to be in place before the manifest is sent, so that the request reaches the local server.
  orvane::platform::os::SettingsStore(orvane::persistence::kInstallationScope)
      .setValue(orvane::persistence::kInstallationKey, orvane::einvoice::kSettingNFeArquivoServicos,
                mdfeAutoridade.writeServicesFile(pasta / "autoridade-mdfe").string());

  const std::int32_t cd = orvane::transporttest::salvarCteEmissao(170);
  // Links the CT-e to its carrier and vehicle. This comes before "Gerar MDFE", whose manifest is
  // expected to show exactly one carrier row.
  exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdveiculo) values (1, :c, 77, 1)",
       {{"c", cd}});
  orvane::transport::view::registerForms();
  // The form is created through the module registry, as the application does it, so registerForms
  // must run first. It has no parent, and the unique_ptr owns it.
  std::unique_ptr<QWidget> w(orvane::app::view::moduleForm("actcte")->criar(nullptr));
  auto* form = dynamic_cast<TfrmCTE*>(w.get());
  ASSERT_NE(form, nullptr);
  form->show();
  ASSERT_TRUE(form->Abrir(cd));
  executar(*form, "actenviar");
  ASSERT_EQ(form->consultas().qry->field("nustdocumento").asString(), "00")
      << (person.messages().empty() ? "" : person.messages().back().text);
  ASSERT_EQ(previas.textos.size(), 1u);  // the DACTE

  // "Gerar MDFE": the manifest of the CT-e on its form.
  executar(*form, "actgerarmdfe");
  // The action opens the manifest on a form of its own and hands nothing back, so the test picks
  // it up through ativo().
  auto* mdfe = orvane::transport::view::Tfrmmdfe::ativo();
  ASSERT_NE(mdfe, nullptr) << (person.messages().empty() ? "" : person.messages().back().text);
  const std::int64_t cdmdfe = mdfe->consultas().qry->field("cdmdfe").asInt64();
  ASSERT_GT(cdmdfe, 0);
  EXPECT_EQ(mdfe->consultas().mdfecte->recordCount(), 1);
  EXPECT_EQ(mdfe->consultas().mdfetransportadora->recordCount(), 1);
  // What the person completes on the form: the unit, the endorsement, the payment.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj) values (1, 900, "
       "'SEGURADORA', 'SEGURADORA TESTE SA', 'J', '11.444.777/0001-61')");
  exec("update mdfe set cdunidade=2, cdcliente=2, cdmdfetpindpag=1, cdbanco=1, nuagencia='1234', vcontrato=100, "
       "cdfornecedor=900, napol='AP-1' where cdmdfe=:m",
       {{"m", cdmdfe}});
  exec("insert into mdfeaverbacao (cdempresa, cdmdfeaverbacao, cdmdfe, naver) values (1, 1, :m, 'AV-0001')",
       {{"m", cdmdfe}});
  exec("insert into mdfecomp (cdempresa, cdmdfecomp, cdmdfeinfpag, cdmdfetpcomp, cdmdfe, vcomp) values (1, 1, 1, 4, "
       ":m, 100)",
       {{"m", cdmdfe}});
  // Unit, payment and endorsement were written behind the form, so it is opened again to send the
  // completed manifest and not the values it had loaded.
  ASSERT_TRUE(mdfe->Abrir(cdmdfe));
  person.clear();
  executar(*mdfe, "actenviar");
  orvane::transport::TMDFE m;
  // Reads the manifest with a separate object, proving that status 2 reached the database. The
  // form's query is checked afterwards to show that the screen followed.
  ASSERT_TRUE(m.Select(static_cast<std::int32_t>(cdmdfe)));
  EXPECT_EQ(m.cdstmdfe, 2) << [&] {
    std::string t;
    for (const auto& x : person.messages()) t += x.text + " | ";
    return t;
  }();
  EXPECT_EQ(mdfe->consultas().qry->field("cdstmdfe").asInteger(), 2);
  // The DAMDFE of the authorised manifest was shown with its protocol.
  ASSERT_EQ(previas.textos.size(), 2u);
  // Entry 0 is the DACTE from the CT-e's send, so the manifest's print is entry 1.
  EXPECT_NE(previas.textos[1].find(m.nuprotocoloautorizacao), std::string::npos) << previas.textos[1];
  EXPECT_TRUE(mdfeAutoridade.failures().empty()) << mdfeAutoridade.failures().front();
  // No unique_ptr holds this form, so the test frees it here, while the authority and the data
  // module are still alive.
  delete mdfe;
}

// The DF-e manager's manifestation on a CT-e key goes to the CT-e controller,
// which sends no event (the recipient's manifestation is an NF-e event): the
// key keeps its situation, nothing reaches the authority and the person is
// told so.
TEST_F(EmissaoFormularioCte, AManifestationOnACteKeySendsNothingAndSaysSo) {
  orvane::transport::view::registerForms();
  // Digits 21 and 22 of the key are 57, the CT-e model. The row starts in situation 1, the value
  // it must still have at the end.
  exec("insert into chavedfe (cdempresa, cdchavedfe, cdstchavedfe, cdtpchavedfe, nuchavenfe, nmemitente) values (1, "
       "900, 1, 2, '35260111222333000181570010000001701000001705', 'TRANSPORTADORA')");
  const std::size_t pedidos = authority->requests().size();
  // Both manifestation types run on the same row. As neither may change it, the second starts from
  // the same state as the first.
  for (int tipo : {1, 3}) {
    person.clear();
    EXPECT_NO_THROW(orvane::einvoice::TControllerManagerDistribuicaoDFE::Manifestar(tipo, 900)) << tipo;
    EXPECT_TRUE(disse("A manifestação do destinatário não se aplica ao CT-e: nenhum evento foi enviado.")) << tipo;
  }
  EXPECT_EQ(getInt("select cdstchavedfe from chavedfe where cdchavedfe = 900"), 1);
  EXPECT_EQ(getInt("select count(*) from eventodistribuicaodfe where cdempresa = 1"), 0);
  EXPECT_EQ(authority->requests().size(), pedidos);
}

// The goods receipt's "Desacordo CTE" dialog sends the event through the CT-e
// road: a key the authority holds for no CT-e of this taker is refused and the
// dialog stays open with its request stored; the held one goes, the person is
// told so and the dialog closes with OK, its request under a new code.
TEST_F(EmissaoFormularioCte, TheDisagreementDialogClosesOnlyWhenTheAuthorityTookTheEvent) {
  orvane::transport::view::registerForms();
  // The two keys are built alike except for the document number, 77 and 78, and the authority is
  // told of 77 alone. The refusal of 78 therefore depends on what the authority holds, not on a
  // malformed key.
  const std::string chave =
      orvane::platform::dfe::montarChaveAcesso(35, 26, 12, "11222333000181", 57, 1, 77, 1, 12345678);
  const std::string outra =
      orvane::platform::dfe::montarChaveAcesso(35, 26, 12, "11222333000181", 57, 1, 78, 1, 12345678);
  authority->holdOthersCte(chave, "12345678000195");
  orvane::uitest::RoteiroDialogo dialogo;
  // Replaces the fixture's script for this test. The new one is a local that captures other locals
  // by reference, so the fixture's is put back before they go out of scope.
  orvane::ui::view::setExecucaoDialogo(&dialogo);
  bool aberto = false;
  std::string digitada;
  dialogo.passos = [&](QDialog& d) -> int {
    // Presets the result a dialog has when nobody accepts it. If the click on OK leaves it open,
    // Rejected is returned; if the event goes through, accepting overwrites it.
    d.setResult(QDialog::Rejected);
    auto* uf = d.findChild<QComboBox*>("cbxcduf");
    uf->setCurrentIndex(uf->findData(QVariant::fromValue<qlonglong>(35)));
    auto* k = d.findChild<QLineEdit*>("edtnuchavenfe");
    k->setFocus();
    // Typing starts at the cursor, so it is moved to the beginning, without selecting text, to
    // enter the key from its first position.
    k->home(false);
    QTest::keyClicks(k, QString::fromStdString(digitada));
    d.findChild<QPlainTextEdit*>("memjustificativa")
        ->setPlainText(QStringLiteral("Servico prestado em desacordo com o contratado"));
    d.findChild<QPushButton*>("btnok")->click();
    // Visibility is read right after the click, before control leaves the script, because this is
    // the moment that tells a dialog kept open from one that closed itself.
    aberto = d.isVisible();
    return d.result();
  };
  // Holds the key by reference, which is valid because both key strings outlive the loop.
  struct Caso {
    const std::string& chave;
    bool enviado;
  };
  int pedidos = 0;
  for (const Caso& c : {Caso{outra, false}, Caso{chave, true}}) {
    SCOPED_TRACE(c.chave);
    digitada = c.chave;
    person.clear();
    EXPECT_EQ(orvane::receipts::view::Tfrmdlgctedesacordo::Executar(), c.enviado);
    EXPECT_EQ(aberto, !c.enviado);
    EXPECT_EQ(disse("Evento de desacordo enviado."), c.enviado);
    // Both attempts must leave a stored request, so the expected count grows on each pass: 1 after
    // the refused key, 2 after the held one.
    EXPECT_EQ(getInt("select count(*) from ctedesacordo where cdempresa = 1"), ++pedidos);
    // tsevento tells a sent request from a merely stored one: the refused key has no row with it
    // filled, the held key exactly one.
    EXPECT_EQ(getInt("select count(*) from ctedesacordo where cdempresa = 1 and tsevento is not null and "
                     "nuchavenfe = :k",
                     {{"k", c.chave}}),
              c.enviado ? 1 : 0);
  }
  // Two distinct codes over two rows show that the second request did not reuse the code of the
  // refused one.
  EXPECT_EQ(getInt("select count(distinct cdctedesacordo) from ctedesacordo where cdempresa = 1"), 2);
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"610110/1"});
  orvane::ui::view::setExecucaoDialogo(&roteiro);
}

// The letter bar: nothing without a letter, nothing on No, an empty address refused.
TEST_F(EmissaoFormularioCte, TheLetterBarAsksOnlyForAnExistingLetterAndRefusesAnEmptyAddress) {
  const std::int32_t cd = orvane::transporttest::salvarCteEmissao(160);
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.Abrir(cd));
  person.clear();
  // With no letter stored, the action must end before its question, so not even a message is
  // expected.
  executar(form, "actenviaremailcartacorrecao");
  EXPECT_TRUE(person.messages().empty()) << person.messages().front().text;

  // The letter is written directly with a minimal XML, which is enough because neither path below
  // gets as far as sending it. The form sees it after the next Abrir.
  exec("insert into cartacorrecaocte (cdempresa, cdcartacorrecaocte, cdcte, nseqevento, dsxml) "
       "values (1, 901, :c, 1, '<procEventoCTe/>')",
       {{"c", cd}});
  ASSERT_TRUE(form.Abrir(cd));
  person.answer(orvane::core::ButtonNo);
  executar(form, "actenviaremailcartacorrecao");
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Enviar a Carta de Correção por e-mail?");
  // No must stop the action before the address is asked for, so the list of prompts stays empty.
  EXPECT_TRUE(person.prompts().empty());

  person.clear();
  person.answer(orvane::core::ButtonYes);
  // Three spaces rather than an empty text: an address made of blanks has to be refused as not
  // given.
  person.answerText("   ");
  executar(form, "actenviaremailcartacorrecao");
  ASSERT_EQ(person.prompts().size(), 1u);
  EXPECT_EQ(person.prompts()[0], "Digite o e-mail para envio da Carta de Correção");
  EXPECT_EQ(person.messages().back().text, "E-mail não informado.");
  exec("delete from cartacorrecaocte where cdempresa = 1 and cdcartacorrecaocte = 901");
}

}  // namespace
