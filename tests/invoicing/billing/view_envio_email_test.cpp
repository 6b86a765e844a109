// The e-mail of a billing run's slips against the local SMTP server: report
// 643 rendered for each receivable and sent to the row's addresses, the
// batches and pauses of "Enviar Todos" on an injected clock, a second run that
// sends nothing again, the batch checks, an address corrected in the grid,
// "Email > Boleto (todos)" of the billing form, and the invoices with their
// slips ("Fatura", "Fatura (todos)") read back from what the server received.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTimeEdit>

#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "app/modulos.h"
#include "messaging/email/classe/formatar_email.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/view/cobranca.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "persistence/model/instalacao.h"
#include "persistence/model/main.h"
#include "platform/os/settings.h"
#include "platform/report/engine.h"
#include "reports/print/classe/print.h"
#include "platform/widgets/datagrid.h"
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>
#include "platform/os/system.h"
#include "invoicing/billing/view/envio_email.h"
#include "invoicing/billing/view/faturamento.h"
#include "tests/platform/net/local_server.h"
#include "tests/reports/fixture.h"
#include "tests/support/smtp_server.h"
#include "tests/support/testkit.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::services::view {
namespace {

namespace fs = std::filesystem;
using reportstest::ReportsFixture;

// The filter is put where :WHERE+===+ stands. This query has no item table, which is enough for
// the e-mail tests; the print menu test stores another one that also joins itsaida, because its
// order goes by invoice item.
const char* kComandos =
    "select d.nuduplicata, c.nmcliente, d.vlduplicata from duplicata d inner join saida i on "
    "i.cdempresa=d.cdempresa and i.cdsaida=d.cdsaida inner join cliente c on c.cdempresa=d.cdempresa and "
    "c.cdcliente=d.cdcliente :WHERE+===+";
// Prints one line per row, so a test can tell from the PDF's text which slips came and in what
// order: receivable 120 gives "BOLETO 0120 CLIENTE 120". A query can reuse it by giving its
// columns these two names, as the one for report 516 does.
const char* kModelo = R"(report name="Boleto"
band master Boleto data=frxDBDataset1 height=8
  text Linha x=0 y=0 w=190 h=8 value="BOLETO [frxDBDataset1.NUDUPLICATA] [frxDBDataset1.NMCLIENTE]"
)";

// Base of all the tests here. It builds run 1 of billing type 1 with e-mail event 7, points
// company 1 at a local SMTP server, and replaces the real waits and modal dialogs with hooks.
// Customers and receivables are not created here; each test asks receber for as many as it needs.
class EnvioEmail : public ReportsFixture {
 protected:
  // The order matters: the base fixture opens the database before any exec, the server starts
  // before its port is written to the company, and the event is stored before the type that refers
  // to it.
  void SetUp() override {
    // A static initialiser runs once per process, so the tests of one process share this
    // directory. The process id in its name keeps test programs running side by side from writing
    // each other's settings.
    static const bool configurado = [] {
      const fs::path dir = testkit::testDir() / ("config-billing-email-" + std::to_string(::getpid()));
      fs::create_directories(dir);
      platform::os::setConfigDir(dir);
      return true;
    }();
    (void)configurado;
    // The invoice's items give the receivable its text, as the program wires it.
    app::registerReceivableTexts();
    app::registerSlipPrinting();
    ReportsFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    // The global points at a member of this fixture, so TearDown has to clear it before the object
    // goes away.
    persistence::setDtmmain(&dtm);
    // The server presents a certificate from the test key set, so the set's CA certificate is
    // stored as the trusted one; without it the STARTTLS session would meet an unknown issuer.
    platform::os::SettingsStore(persistence::kInstallationScope)
        .setValue(persistence::kInstallationKey, "EmailCertificadosConfiaveis", nettest::pki().caCert.string());
    sessao->usuario.email_.SmtpUser = "vendas@orvane.test";
    sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";
    testkit::SmtpServerOptions o;
    o.mode = testkit::SmtpServerOptions::Mode::StartTls;
    o.cert = nettest::pki().serverCert;
    o.key = nettest::pki().serverKey;
    server = std::make_unique<testkit::SmtpServer>(o);
    // The port comes from the running server, so this cannot move above its creation. SSL off with
    // TLS on matches the server's StartTls mode, where the connection begins in plain text and is
    // then upgraded.
    exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl='N', "
         "boemailtls='S' where cdempresa=1",
         {{"p", server->port()}});
    messaging::view::registerForms();
    // Skipped when a derived fixture wants the installed definition of 643, which this call would
    // replace with the one-line template.
    if (!definicaoInstalada) definir(643, kComandos, kModelo);
    // The names in angle brackets are filled from each row: for receivable 1 the title becomes
    // "Boleto 0001" and the text "Segue o boleto de CLIENTE 1.". The tests compare with these
    // results, so a change here has to be carried over to them.
    exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, emailcopia, dstitulo, dsassunto) values "
         "(1, 7, 'BOLETOS', 'copia@orvane.test', 'Boleto <NUDUPLICATA>', 'Segue o boleto de <NMCLIENTE>.')");
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, bopedido, cdeventoemail) values "
         "(1, 1, 'MENSAL', 'S', 7)");
    exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
         "dtvencimento) values (1, 1, 1, 4, '2025-03-15', '2025-04-10')");
    // Waits are recorded in milliseconds instead of slept. The batch test alone asks for 120 times
    // 15 seconds plus twice five minutes, which is 40 minutes of real time.
    Tfrmfaturamentoenvioemail::setEspera([this](std::int64_t ms) { esperas.push_back(ms); });
    // From here on a modal dialog runs the steps a test puts in roteiro.passos, so no test stops
    // to wait for a person.
    ui::view::setExecucaoDialogo(&roteiro);
  }
  // The hooks are global and refer to this object or to a test's locals, so they are removed
  // before the members they use are destroyed. The composer is cleared here too, although only one
  // test installs it.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    Tfrmfaturamentoenvioemail::setEspera(nullptr);
    messaging::instalarComposerEmail(nullptr);
    server.reset();
    persistence::setDtmmain(nullptr);
    ReportsFixture::TearDown();
  }
  // Customers 1..n, each with a slip address, an invoice of the run and its receivable.
  void receber(int n) {
    // All the codes of a set are the same number, so receivable 2 belongs to invoice 2 of customer
    // 2, and the tests use one number for the three. The number is padded to four digits, 2 giving
    // "0002", which makes text order equal numeric order. Each receivable is worth 10. The
    // invoices name run 1, which SetUp must have inserted.
    exec("execute block (n integer = :n) as declare i integer = 1; begin while (i <= n) do begin "
         "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, :i, 'CLIENTE ' || :i); "
         "insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email, boboleto) values "
         "(1, :i, :i, 'cliente' || :i || '@orvane.test', 'S'); "
         "insert into saida (cdempresa, cdsaida, nusaida, cdcliente, cdfaturamento, tpentsai, nustdocumento) values "
         "(1, :i, :i, :i, 1, 'S', '00'); "
         "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, vlduplicata, vlsaldo) "
         "values (1, :i, lpad(:i, 4, '0'), :i, :i, 10, 10); i = i + 1; end end",
         {{"n", n}});
  }
  // Report 643 as a new database holds it; a stand-in that prints each slip's
  // number and customer on one line otherwise.
  bool definicaoInstalada = false;
  persistence::Tdtmmain dtm;
  uitest::RoteiroDialogo roteiro;
  // Created in SetUp, once its options are known, and stopped in TearDown before the database
  // closes.
  std::unique_ptr<testkit::SmtpServer> server;
  // The waits asked for during one test, in order. They are compared as a whole, so an extra pause
  // fails a test just as a missing one does.
  std::vector<std::int64_t> esperas;
  // Reads event 7 of company 1 from the database at each call, so a form built later gets the
  // event as it is stored then.
  messaging::TEventoEmail evento() {
    messaging::TEventoEmail e;
    e.Select(1, 7);
    return e;
  }
};

TEST_F(EnvioEmail, AllRowsGoInBatchesWithTheirPausesAndASecondRunSendsNothingAgain) {
  // 120 is two full batches of 50 and a partial one of 20, so the run shows both the pause between
  // batches and the end without one.
  receber(120);
  const TFaturamentoEmailDuplicataList lista = ListarEmailDuplicatas(1);
  ASSERT_EQ(lista.size(), 120u);
  Tfrmfaturamentoenvioemail f(1, lista, "dsboleto", evento());
  f.actEnviarTodosExecute();
  const auto recebidos = server->received();
  ASSERT_EQ(recebidos.size(), 120u);
  // 50, five minutes, 50, five minutes, 20; fifteen seconds after each e-mail.
  std::vector<std::int64_t> esperado;
  // This gives 122 waits: one per e-mail and two between batches. The e-mail that closes a batch
  // keeps its own wait, so after number 50 come 15000 and then 300000. After number 120 there is
  // only the 15000.
  for (int i = 1; i <= 120; ++i) {
    esperado.push_back(15'000);
    if (i == 50 || i == 100) esperado.push_back(300'000);
  }
  EXPECT_EQ(esperas, esperado);
  EXPECT_EQ(recebidos[0].to, std::vector<std::string>{"cliente1@orvane.test"});
  EXPECT_EQ(recebidos[0].cc, std::vector<std::string>{"copia@orvane.test"});
  EXPECT_EQ(recebidos[0].subject, "Boleto 0001");
  EXPECT_NE(recebidos[0].body.find("Segue o boleto de CLIENTE 1."), std::string::npos) << recebidos[0].body;
  // The last e-mail is opened as well as the first, so a slip rendered once and attached to all
  // the rows would be noticed.
  ASSERT_EQ(recebidos[119].attachments.size(), 1u);
  EXPECT_EQ(recebidos[119].attachments[0].filename, "Boleto 0120.pdf");
  const fs::path anexo = pasta / "b.pdf";
  // The stream is a temporary, closed at the end of this statement. The file is therefore complete
  // on disk when pdfText reads it below.
  std::ofstream(anexo, std::ios::binary) << recebidos[119].attachments[0].bytes;
  EXPECT_NE(reportstest::pdfText(anexo).find("BOLETO 0120 CLIENTE 120"), std::string::npos);
  // The mark of a sent slip is kept on the invoice, not on the receivable, and it is what a list
  // made later can go by.
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1 and boemailenviado='S'"), 120);

  // Again, in this form or in a new one: every slip has gone once.
  f.actEnviarTodosExecute();
  // The first form repeats with the rows it already holds, while this one starts from a list read
  // again after the marks were stored. The server's list is cumulative, so a count still at 120
  // covers both runs.
  Tfrmfaturamentoenvioemail outra(1, ListarEmailDuplicatas(1), "dsboleto", evento());
  outra.actEnviarTodosExecute();
  EXPECT_EQ(server->received().size(), 120u);
}

TEST_F(EnvioEmail, BatchChecksACorrectedAddressAndTheBillingFormsAction) {
  receber(3);
  Tfrmfaturamentoenvioemail f(1, ListarEmailDuplicatas(1), "dsboleto", evento());
  struct Caso {
    int faixa;
    QTime faixaTempo, emailTempo;
    const char* mensagem;
  } casos[] = {{0, QTime(0, 5), QTime(0, 0, 15), "Quantidade de faixa tem que estar preenchido."},
               {50, QTime(0, 0), QTime(0, 0, 15), "Tempo da faixa tem que estar preenchido."},
               {50, QTime(0, 5), QTime(0, 0), "Tempo do email tem que estar preenchido."}};
  // Each case spoils one field and leaves the other two good, so the message shows which check
  // refused. All three fields are set again every time, and nothing carries over from the case
  // before.
  for (const Caso& c : casos) {
    f.edtfaixa()->setValue(c.faixa);
    f.edttempofaixa()->setTime(c.faixaTempo);
    f.edttempoemail()->setTime(c.emailTempo);
    EXPECT_EQ(reportstest::recusa([&] { f.actEnviarTodosExecute(); }), c.mensagem);
  }
  // The size box emptied by the person.
  f.edtfaixa()->setValue(50);
  f.edttempofaixa()->setTime(QTime(0, 5));
  f.edttempoemail()->setTime(QTime(0, 0, 15));
  // An emptied box is a different case from a box holding 0: the text is cleared while the number
  // set above was a good one. The two messages differ in one word, "de faixa" for zero and "da
  // faixa" for the empty box.
  f.edtfaixa()->findChild<QLineEdit*>()->clear();
  EXPECT_EQ(reportstest::recusa([&] { f.actEnviarTodosExecute(); }), "Quantidade da faixa tem que estar preenchido.");
  // Covers the four refusals together: each came before the first e-mail.
  EXPECT_TRUE(server->received().empty());

  // "Boleto (todos)" opens the form; the person corrects the second row's
  // address, marks it and sends it.
  TfrmFaturamento form;
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.Abrir(1));
  QAction* todos = form.findChild<QAction*>("actemailboletotodos");
  ASSERT_NE(todos, nullptr);
  ASSERT_TRUE(todos->isEnabled());
  // Runs when the action opens its dialog. The cast is to a reference, so another kind of dialog
  // throws instead of passing unnoticed.
  roteiro.passos = [](QDialog& d) {
    auto& e = dynamic_cast<Tfrmfaturamentoenvioemail&>(d);
    platform::db::Dataset& m = e.envio().mtb();
    EXPECT_EQ(m.recordCount(), 3);
    // first and then next reach the second row, receivable 2. The edits have to be posted before
    // the sending action runs, since until then they belong only to the row being edited.
    m.first();
    m.next();
    m.edit();
    m.field("listaemail").setString("financeiro2@orvane.test");
    m.field("boenviar").setBoolean(true);
    m.post();
    e.actEnviarExecute();
    return int(QDialog::Accepted);
  };
  // The trigger returns after the scripted dialog has closed, so the server can be asked for its
  // mail at once.
  todos->trigger();
  const auto recebidos = server->received();
  ASSERT_EQ(recebidos.size(), 1u);
  EXPECT_EQ(recebidos[0].to, std::vector<std::string>{"financeiro2@orvane.test"});
  // Sending the marked rows waits two seconds per e-mail here, not the fifteen of the batches. The
  // whole list is compared, so this also shows that the refused attempts above asked for no wait.
  EXPECT_EQ(esperas, std::vector<std::int64_t>{2000});
  EXPECT_EQ(person.messages().back().text, "Email enviado.");
  // The mark goes to the invoice of the row that was sent and leaves the other two free for a
  // later run.
  EXPECT_EQ(getStr("select list(cdsaida) from saida where cdempresa=1 and boemailenviado='S'"), "2");

  // Without the type's e-mail event nothing opens.
  exec("update tpfaturamento set cdeventoemail=null where cdempresa=1");
  // The counter still holds the dialog of the first trigger, so it goes back to zero before the
  // refused one. The form is not opened again after the update, and the action must still notice
  // that the event is gone.
  roteiro.mostrados = 0;
  todos->trigger();
  EXPECT_EQ(person.messages().back().text, "Evento de email não está definido no tipo de faturamento.");
  EXPECT_EQ(roteiro.mostrados, 0);
}

// The previews of the stored reports, as text.
class Previas : public platform::report::Previewer {
 public:
  // To be set before the first preview, since the files are written here.
  fs::path pasta;
  std::vector<std::string> textos;
  // Files are numbered by the texts held so far: previa0.pdf, previa1.pdf and so on. After a
  // pop_back the next preview takes the freed number and overwrites that file, which does no harm
  // because its text was already read.
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    const fs::path arquivo = pasta / ("previa" + std::to_string(textos.size()) + ".pdf");
    d.writePdf(arquivo, {});
    textos.push_back(reportstest::pdfText(arquivo));
  }
};

// "Imprimir": report 643 with the run's filter (all of it, or the selected
// receivables) in customer and invoice-item order, and report 516 with the
// run's code; the definitions are the installation's, these only show what
// reaches them.
TEST_F(EnvioEmail, ThePrintMenuSendsTheRunsFilterToTheStoredReports) {
  receber(3);
  // The query stored below joins the items with an inner join, so an invoice without an item would
  // drop its slip from the report.
  for (int i = 1; i <= 3; ++i)
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida) values (1, :i, :i)", {{"i", i}});
  // Only the query is replaced; the template stored by SetUp stays and still finds its two
  // columns.
  exec("update report set dsrelatorio=:r where cdreport=643",
       {{"r", std::string("select d.nuduplicata, c.nmcliente, d.vlduplicata from duplicata d inner join saida i on "
                          "i.cdempresa=d.cdempresa and i.cdsaida=d.cdsaida inner join itsaida on "
                          "itsaida.cdempresa=i.cdempresa and itsaida.cdsaida=i.cdsaida inner join cliente c on "
                          "c.cdempresa=d.cdempresa and c.cdcliente=d.cdcliente :WHERE+===+")}});
  // Here the marker stands after an equals sign, so the report receives the bare code of the run
  // and not a whole condition. With the columns renamed for the shared template, run 1 prints
  // "BOLETO 1 MENSAL".
  definir(516,
          "select f.cdfaturamento as nuduplicata, t.nmtpfaturamento as nmcliente from faturamento f inner join "
          "tpfaturamento t on t.cdempresa=f.cdempresa and t.cdtpfaturamento=f.cdtpfaturamento where f.cdempresa=1 "
          "and f.cdfaturamento=:WHERE+===+",
          kModelo);
  Previas previas;
  previas.pasta = pasta;
  platform::report::setPreviewer(&previas);
  // A failed ASSERT returns from the test at once, so the global previewer is cleared by a
  // destructor. It is declared after previas and thus destroyed before it, and the pointer never
  // outlives its object.
  struct Restaura {
    ~Restaura() { platform::report::setPreviewer(nullptr); }
  } restaura;

  TfrmFaturamento form;
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.Abrir(1));
  // A failed ASSERT in here leaves the lambda, not the test. The number of previews asserted after
  // each printing is what stops the test when nothing was printed.
  auto disparar = [&](const char* nome) {
    QAction* a = form.findChild<QAction*>(nome);
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome;
    a->trigger();
  };
  disparar("actImprimirBoletas");
  ASSERT_EQ(previas.textos.size(), 1u) << person.messages().back().text;
  // A reference into the vector, good until the next preview: adding a text may move the others.
  // Finish reading it before printing again; the later ones follow the same rule.
  const std::string& todas = previas.textos[0];
  EXPECT_LT(todas.find("BOLETO 0001 CLIENTE 1"), todas.find("BOLETO 0002 CLIENTE 2"));
  EXPECT_LT(todas.find("BOLETO 0002 CLIENTE 2"), todas.find("BOLETO 0003 CLIENTE 3"));
  // find gives npos, the largest value, for a missing text, so the comparisons above would also
  // pass without the last slip. With 0003 proved present, 0002 lies before a real position, and
  // 0001 before that.
  EXPECT_NE(todas.find("BOLETO 0003 CLIENTE 3"), std::string::npos);

  // The first and the third receivables selected.
  auto* grade = form.findChild<platform::widgets::DataGrid*>("grdduplicata");
  ASSERT_NE(grade, nullptr);
  QAbstractItemModel* m = grade->view()->model();
  grade->view()->selectionModel()->clearSelection();
  // Select adds to the selection, hence the clearing first, and Rows widens the one cell to its
  // whole row.
  for (int linha : {0, 2})
    grade->view()->selectionModel()->select(m->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
  disparar("actImprimirSelecaoBoletas");
  ASSERT_EQ(previas.textos.size(), 2u);
  const std::string& selecionadas = previas.textos[1];
  EXPECT_NE(selecionadas.find("BOLETO 0001 CLIENTE 1"), std::string::npos) << selecionadas;
  EXPECT_NE(selecionadas.find("BOLETO 0003 CLIENTE 3"), std::string::npos);
  EXPECT_EQ(selecionadas.find("CLIENTE 2"), std::string::npos);

  // The grid sorted by "Valor", descending: the slips follow it.
  exec("update duplicata set vlduplicata=case cdduplicata when 1 then 10 when 2 then 30 else 20 end where cdempresa=1");
  ASSERT_TRUE(form.Abrir(1));
  grade->sortBy("vlduplicata", true);
  disparar("actImprimirBoletas");
  ASSERT_EQ(previas.textos.size(), 3u);
  const std::string& porValor = previas.textos[2];
  EXPECT_LT(porValor.find("BOLETO 0002"), porValor.find("BOLETO 0003")) << porValor;
  EXPECT_LT(porValor.find("BOLETO 0003"), porValor.find("BOLETO 0001"));
  EXPECT_NE(porValor.find("BOLETO 0001"), std::string::npos);
  // Takes the sorted printing off the list so that the contract report becomes the third text
  // again. The reference porValor must not be used after this.
  previas.textos.pop_back();

  disparar("actverificacaocontrato");
  ASSERT_EQ(previas.textos.size(), 3u);
  EXPECT_NE(previas.textos[2].find("BOLETO 1 MENSAL"), std::string::npos) << previas.textos[2];
  // Without a route the type shows no route printing.
  EXPECT_FALSE(form.findChild<QAction*>("actimprimirboletorota")->isVisible());

  // "Fatura" takes receivables of one slip setting only.
  grade->sortBy("nuduplicata");
  auto selecionar = [&](std::vector<int> linhas) {
    grade->view()->selectionModel()->clearSelection();
    for (int linha : linhas)
      grade->view()->selectionModel()->select(m->index(linha, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  // receber leaves the slip setting empty, so any row would do for this refusal.
  selecionar({0});
  disparar("actimprimirfatura");
  EXPECT_EQ(person.messages().back().text, "Duplicata 0001 não está definido a configuração do boleto.");
  exec("insert into conta (cdempresa, cdconta, nmconta) values (1, 1, 'BANCO')");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto) values (1, 3, 1, 'A')");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto) values (1, 4, 1, 'B')");
  // Receivables 1 and 2 now have a setting each, but different ones, which passes the first check
  // and meets the second.
  exec("update duplicata set cdsetboleto=3 where cdempresa=1 and cdduplicata=1");
  exec("update duplicata set cdsetboleto=4 where cdempresa=1 and cdduplicata=2");
  selecionar({0, 1});
  disparar("actimprimirfatura");
  EXPECT_EQ(person.messages().back().text,
            "Selecione apenas contas a receber que tenha a mesma confguração de boleto.");
  // Still the three texts from before, so neither refusal printed anything.
  EXPECT_EQ(previas.textos.size(), 3u);
}

// The run's slips printed by the installed report 643 from the billing form:
// every entry of "Imprimir" reaches it with the run's condition and order (an
// invoice of two items still prints its slip once), and so do the grid's sort
// columns and the one receivable an e-mail carries.
class BoletasInstaladas : public EnvioEmail {
 protected:
  // Has to be set before EnvioEmail::SetUp reads it, and a constructor runs ahead of SetUp.
  BoletasInstaladas() { definicaoInstalada = true; }
  void SetUp() override {
    // The base comes first because receber needs the run it inserts, and the script below updates
    // the rows that receber creates.
    EnvioEmail::SetUp();
    receber(3);
    // Every sortable value grows with the code: values 10, 20 and 30, due dates 10, 11 and 12
    // April, issue dates 2, 3 and 4 March. A descending sort by any of them must therefore give
    // 0003 0002 0001. Only the status is shared. Invoice 1 has two items, to show that its slip is
    // not repeated.
    script(
        "insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo, "
        "vlsaldoinicial, vlsaldo) values (1, 1, 1, 1, 756, 'SICOOB', '4321-7', '12345-6', '2026-02-28', 0, 0);"
        "insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa, "
        "tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira, cdcedente, "
        "nuconvenio, dsmodalidade, dsespecie, boaceite) values (1, 1, 1, 'SICOOB 1', 'S', 0, 0, '400', 1, 1, 1, '1', "
        "'98765', '98765', '01', 'DM', 'N');"
        "update duplicata set cdsetboleto=1, nunossonumero=cdduplicata, vlduplicata=10*cdduplicata, "
        "dtvencimento=dateadd(cdduplicata day to date '2025-04-09') where cdempresa=1;"
        "update saida set dtemissao=dateadd(cdsaida day to date '2025-03-01') where cdempresa=1;"
        "update cliente set nmbaicbrnc='BAIRRO ' || cdcliente where cdempresa=1;"
        "insert into itsaida (cdempresa, cditsaida, cdsaida) values (1, 1, 1);"
        "insert into itsaida (cdempresa, cditsaida, cdsaida) values (1, 2, 1);"
        "insert into itsaida (cdempresa, cditsaida, cdsaida) values (1, 3, 2);"
        "insert into itsaida (cdempresa, cditsaida, cdsaida) values (1, 4, 3);"
        // The route visits customer 3, then 1, then 2.
        "insert into rota (cdempresa, cdrota, nmrota) values (1, 5, 'CENTRO');"
        "insert into itrota (cdempresa, cditrota, cdrota, cdcliente, nusequencia) values (1, 1, 5, 3, 1);"
        "insert into itrota (cdempresa, cditrota, cdrota, cdcliente, nusequencia) values (1, 2, 5, 1, 2);"
        "insert into itrota (cdempresa, cditrota, cdrota, cdcliente, nusequencia) values (1, 3, 5, 2, 3);"
        "update tpfaturamento set cdrota=5 where cdempresa=1;");
  }
  // A page's text as a reader reads it.
  static std::string lido(const std::string& pdf) {
    return testreport::joinLines(testreport::lines(pdf));
  }
  // The slips' numbers in the order the page shows them.
  static std::string numeros(const std::string& pdf) {
    // Callers may pass a page that lido has already joined, as the first check of the test does,
    // so joining twice must leave the text readable.
    const std::string texto = lido(pdf);
    std::string r;
    // A slip number counts only when a due date of April 2025 follows it, which leaves out the
    // same digits elsewhere on the page. Due dates moved to another month in SetUp would make this
    // find nothing.
    static const std::regex titulo(R"(\b(000[1-9]) \d\d/04/2025)");
    // A slip printed twice appears twice in the result, "0001 0001 0002 0003", so comparing the
    // string checks order, absence and repetition together.
    for (auto i = std::sregex_iterator(texto.begin(), texto.end(), titulo); i != std::sregex_iterator(); ++i)
      r += (r.empty() ? "" : " ") + (*i)[1].str();
    return r;
  }
};

TEST_F(BoletasInstaladas, EveryPrintEntryAndTheEmailConditionPrintTheRunsSlips) {
  Previas previas;
  previas.pasta = pasta;
  platform::report::setPreviewer(&previas);
  struct Restaura {
    ~Restaura() { platform::report::setPreviewer(nullptr); }
  } restaura;
  TfrmFaturamento form;
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.Abrir(1));
  // Returns the text of the one new preview, or the last message shown if there was none, so a
  // failed comparison explains itself. It uses EXPECT because an ASSERT cannot stand in a function
  // that returns a value.
  auto imprimir = [&](const char* nome) {
    QAction* a = form.findChild<QAction*>(nome);
    EXPECT_TRUE(a && a->isEnabled()) << nome;
    const std::size_t antes = previas.textos.size();
    if (a) a->trigger();
    return previas.textos.size() == antes + 1 ? previas.textos.back()
                                               : "(nada impresso: " + person.messages().back().text + ")";
  };
  const std::string todas = lido(imprimir("actImprimirBoletas"));
  // Invoice 1 has two items, and a join that repeated its row would show 0001 twice and bring the
  // total below to 70,00 instead of 60,00.
  EXPECT_EQ(numeros(todas), "0001 0002 0003") << todas;
  EXPECT_NE(todas.find("Cliente: CLIENTE 2"), std::string::npos) << todas;
  // The slips of 10,00, 20,00 and 30,00 add up on the page.
  EXPECT_NE(todas.find("\nTotal 60,00\n"), std::string::npos) << todas;
  // The order of the route's stops, customers 3, 1 and 2, which neither the numbers nor the values
  // would give.
  EXPECT_EQ(numeros(imprimir("actimprimirboletorota")), "0003 0001 0002");

  auto* grade = form.findChild<platform::widgets::DataGrid*>("grdduplicata");
  ASSERT_NE(grade, nullptr);
  grade->view()->selectionModel()->clearSelection();
  for (int linha : {0, 2})
    grade->view()->selectionModel()->select(grade->view()->model()->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(numeros(imprimir("actImprimirSelecaoBoletas")), "0001 0003");

  // Each column the grid sorts by orders the slips, descending here; the
  // receivables share their status, and the customers break the tie.
  for (const char* coluna : {"NUDUPLICATA", "CDCLIENTE", "NMCLIENTE", "NMBAICBRNC", "DTEMISSAO", "DTVENCIMENTO",
                             "VLDUPLICATA", "NMSTDUPLICATA"}) {
    SCOPED_TRACE(coluna);
    // Calls the report directly with the condition and order, without the form, so that each
    // column is tried without sorting the grid. The false asks for descending order.
    ASSERT_TRUE(reports::TfrmPrint::print(643, WhereBoleto(1, {}, 0, coluna, false)));
    // With one status for all, the sort column decides nothing and the tie is settled in ascending
    // order even though descending was asked.
    EXPECT_EQ(numeros(previas.textos.back()),
              std::string(coluna) == "NMSTDUPLICATA" ? "0001 0002 0003" : "0003 0002 0001");
  }

  // The condition used for one receivable, which must leave the other two slips of the run out.
  ASSERT_TRUE(reports::TfrmPrint::print(643, WhereBoletoDuplicata(1, 2)));
  EXPECT_EQ(numeros(previas.textos.back()), "0002");
}

// "Email > Boleto": the current receivable's slip, rendered by report 643 with
// the run's and the receivable's filter, goes to the composer with the
// customer's slip addresses and the event's copy, title and subject.
TEST_F(EnvioEmail, TheCurrentReceivablesSlipGoesToTheComposer) {
  receber(3);
  std::vector<messaging::TPFormatarEmail> compostos;
  std::string texto;
  // Stands in for the composer window and answers as if the person had sent the e-mail. It reads
  // the PDF during the call, so the test does not depend on the file afterwards. It holds
  // references to this test's locals, and TearDown removes it.
  messaging::instalarComposerEmail([&](const messaging::TPFormatarEmail& p) {
    compostos.push_back(p);
    texto = reportstest::pdfText(p.listfile);
    return true;
  });
  TfrmFaturamento form;
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.Abrir(1));
  // The action works on the current record, not on the grid's selection, so the cursor is moved to
  // receivable 2.
  form.qryduplicata().first();
  form.qryduplicata().next();
  QAction* boleto = form.findChild<QAction*>("actemailboleto");
  ASSERT_NE(boleto, nullptr);
  ASSERT_TRUE(boleto->isEnabled());
  boleto->trigger();
  ASSERT_EQ(compostos.size(), 1u) << person.messages().back().text;
  EXPECT_EQ(compostos[0].email, "cliente2@orvane.test");
  // The event's copy address travels in listaemail, while the customer's own address is in email.
  EXPECT_EQ(compostos[0].listaemail, "copia@orvane.test");
  EXPECT_EQ(compostos[0].dstitulo, "Boleto 0002");
  EXPECT_EQ(compostos[0].dsassunto, "Segue o boleto de CLIENTE 2.");
  EXPECT_NE(texto.find("BOLETO 0002 CLIENTE 2"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("CLIENTE 1"), std::string::npos);
  // Handing the slip to the composer sends nothing by itself.
  EXPECT_TRUE(server->received().empty());
}

// The company, its account 237 with slip setting 1 (its templates are not of
// our engine: the built-in layouts print), and each customer's billing data.
void dadosBoleto(const std::function<void(const std::string&)>& exec) {
  // Call it after receber: the customers, receivables and items are updated or derived from rows
  // already there, and with none of them these statements would change nothing and raise no error.
  exec("update empresa set rzsocial='METALURGICA EXEMPLO LTDA', nucnpj='11.222.333/0001-81', dsendereco='RUA A', "
       "dsnumero='100', nmbairro='CENTRO', nucep='01310-100', cdmunicipio=3550308, cduf=35 where cdempresa=1");
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo, "
       "vlsaldoinicial, vlsaldo) values (1, 1, 1, 1, 237, 'BRADESCO', '1234-5', '45.678-9', '2026-02-28', 0, 0)");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa, "
       "tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira, cdcedente, "
       "dsespecie, boaceite, dsboleto, dsboletocarne, dsboletofatura) values (1, 1, 1, 'BRADESCO 09', 'S', 0, 0, "
       "'400', 1, 1, 1, '09', '1234567', 'DM', 'N', '645', '646', '647')");
  exec("update cliente set rzsocial='RAZAO ' || nmcliente, tppessoa='J', nucnpj='11.444.777/0001-61', "
       "dsendereco='RUA DAS FLORES', dsnumero='200', nmbairro='JARDIM', cdmunicipio=3550308, cduf=35, "
       "nucep='04567-000' where cdempresa=1");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'MENSALIDADE SUPORTE')");
  // One item of 10 per invoice, with the invoice's code as its own, so the total agrees with the
  // receivable's value.
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vlunitario, vltotal) select 1, cdsaida, "
       "cdsaida, 1, 1, 10, 10 from saida where cdempresa=1");
  exec("update duplicata set cdstduplicata=1, cdtpduplicata=1, dtemissao='2026-03-02', dtvencimento='2026-04-10', "
       "cdsetboleto=1 where cdempresa=1");
  exec("update tpfaturamento set bonfse='S' where cdempresa=1");
}

// What a reader sees in an attached invoice: its number, the payer, the value
// and the slip's typeable line (bank 237, currency 9, the five FEBRABAN fields).
struct FaturaLida {
  // linha stays empty when no typeable line is found in the text, and the tests check for that
  // before comparing lines.
  std::string texto, linha;
};
FaturaLida lerFatura(const fs::path& pasta, const testkit::ReceivedAttachment& anexo) {
  const fs::path arquivo = pasta / ("lida-" + anexo.filename);
  std::ofstream(arquivo, std::ios::binary) << anexo.bytes;
  FaturaLida f;
  f.texto = reportstest::pdfText(arquivo);
  std::smatch m;
  // The 47 digits in their printed groups: 10, 11, 11, the check digit alone, and 14 for due
  // factor and value. The fixed 2379 at the start ties the match to bank 237 in reais, so an
  // account of another bank would need another pattern.
  static const std::regex linha(R"(2379\d\.\d{5} \d{5}\.\d{6} \d{5}\.\d{6} \d \d{14})");
  if (std::regex_search(f.texto, m, linha)) f.linha = m.str();
  return f;
}

TEST_F(EnvioEmail, TheInvoiceWithItsSlipGoesToEachCustomerAndTheRefusalsComeFirst) {
  receber(3);
  dadosBoleto([this](const std::string& sql) { exec(sql); });
  finance::view::registerCollectionForms();
  // The forms registered above live in a global table; the destructor empties it even when an
  // ASSERT ends the test early.
  struct Limpar {
    ~Limpar() { finance::entradasCobranca() = {}; }
  } limpar;
  TfrmFaturamento form;
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.Abrir(1));
  auto* grade = form.findChild<platform::widgets::DataGrid*>("grdduplicata");
  ASSERT_NE(grade, nullptr);
  // An empty list only clears the selection, as the case of the whole run below needs.
  auto selecionar = [&](std::vector<int> linhas) {
    grade->view()->selectionModel()->clearSelection();
    for (int linha : linhas)
      grade->view()->selectionModel()->select(grade->view()->model()->index(linha, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  auto disparar = [&](const char* nome) {
    QAction* a = form.findChild<QAction*>(nome);
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isVisible() && a->isEnabled()) << nome;
    // Earlier messages are dropped first, so ultima gives what this action said, or an empty text
    // if it said nothing.
    person.clear();
    a->trigger();
  };
  auto ultima = [&] { return person.messages().empty() ? std::string() : person.messages().back().text; };

  // Refused before anything is made or sent: a receivable without slip
  // setting, receivables of two settings, a run with one without setting.
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado) values (1, 2, 1, 'B', 'S')");
  struct Recusa {
    const char* sql;
    std::vector<int> linhas;
    const char* acao;
    const char* mensagem;
  } recusas[] = {
      {"update duplicata set cdsetboleto=null where cdduplicata=1", {0}, "actemailfatura",
       "Duplicata 0001 não está definido a configuração do boleto."},
      {"update duplicata set cdsetboleto=2 where cdduplicata=2", {1, 2}, "actemailfatura",
       "Selecione apenas contas a receber que tenha a mesma confguração de boleto."},
      {"update duplicata set cdsetboleto=null where cdduplicata=3", {}, "actemailfaturatodos",
       "Duplicata 0003 não está definido a configuração do boleto."},
  };
  // Every case starts with setting 1 on all the receivables and then spoils one, and the run is
  // reopened so that the form sees the change. In the second case receivable 2 has setting 2 and
  // receivable 3 keeps 1, so rows 1 and 2 disagree.
  for (const Recusa& r : recusas) {
    exec("update duplicata set cdsetboleto=1 where cdempresa=1");
    exec(r.sql);
    ASSERT_TRUE(form.Abrir(1));
    selecionar(r.linhas);
    roteiro.mostrados = 0;
    disparar(r.acao);
    EXPECT_EQ(ultima(), r.mensagem) << r.acao;
    EXPECT_EQ(roteiro.mostrados, 0);
  }
  EXPECT_TRUE(server->received().empty());
  // A refused action must not use up a bank number: none of the receivables has one yet.
  EXPECT_EQ(getInt("select count(*) from duplicata where cdempresa=1 and nunossonumero is not null"), 0);
  exec("update duplicata set cdsetboleto=1 where cdempresa=1");
  ASSERT_TRUE(form.Abrir(1));

  // "Fatura" of the second receivable: the composer shows the customer's
  // slip address, the event's copy and texts; the person sends it.
  std::vector<std::string> anexos;
  roteiro.passos = [&](QDialog& d) {
    if (auto* c = dynamic_cast<messaging::view::Tfrmdlgrichedit*>(&d)) {
      EXPECT_EQ(c->edtDestinatario()->text().toStdString(), "cliente2@orvane.test");
      EXPECT_EQ(c->edtTitulo()->text().toStdString(), "Boleto 0002");
      for (int i = 0; i < c->lsvAnexo()->topLevelItemCount(); ++i)
        anexos.push_back(c->lsvAnexo()->topLevelItem(i)->text(0).toStdString());
      // The trigger sends and closes the composer, and the result it leaves is what the caller
      // receives as the dialog's answer.
      c->actEnviar()->trigger();
      return c->result();
    }
    auto& e = dynamic_cast<Tfrmfaturamentoenvioemail&>(d);
    EXPECT_EQ(e.envio().mtb().recordCount(), 3);
    e.actEnviarTodosExecute();
    return int(QDialog::Accepted);
  };
  selecionar({1});
  disparar("actemailfatura");
  auto recebidos = server->received();
  ASSERT_EQ(recebidos.size(), 1u) << ultima();
  EXPECT_EQ(anexos.size(), 1u);
  EXPECT_EQ(recebidos[0].to, std::vector<std::string>{"cliente2@orvane.test"});
  EXPECT_EQ(recebidos[0].cc, std::vector<std::string>{"copia@orvane.test"});
  EXPECT_EQ(recebidos[0].subject, "Boleto 0002");
  ASSERT_EQ(recebidos[0].attachments.size(), 1u);
  // rfind from position 0 tests for a prefix, so the rest of the file name is left free.
  EXPECT_EQ(recebidos[0].attachments[0].filename.rfind("boleto 0002", 0), 0u) << recebidos[0].attachments[0].filename;
  const FaturaLida segunda = lerFatura(pasta, recebidos[0].attachments[0]);
  for (const char* visto : {"FATURA", "Nº 0002", "RAZAO CLIENTE 2", "R$ 10,00", "MENSALIDADE SUPORTE"})
    EXPECT_NE(segunda.texto.find(visto), std::string::npos) << visto << "\n" << segunda.texto;
  EXPECT_FALSE(segunda.linha.empty()) << segunda.texto;
  // The receipt and the compensation form carry the same line.
  EXPECT_EQ(reportstest::count(segunda.texto, segunda.linha), 2u);
  // Numbering happens when the invoice is made, and only for the receivable chosen: one of the
  // three now has its number.
  EXPECT_EQ(getInt("select count(*) from duplicata where cdempresa=1 and nunossonumero is not null"), 1);

  // "Fatura (todos)": the sending form with every receivable, all sent at
  // once, each customer its own invoice; the slip numbered before keeps its
  // number and line.
  disparar("actemailfaturatodos");
  recebidos = server->received();
  ASSERT_EQ(recebidos.size(), 4u) << ultima();
  // The list is cumulative. Entry 0 is the single invoice sent before, so entries 1 to 3 belong to
  // customers 1 to 3; customer 2 is sent an invoice again although one went through the composer.
  for (int i = 1; i <= 3; ++i) {
    const testkit::ReceivedMail& m = recebidos[static_cast<std::size_t>(i)];
    const std::string n = std::to_string(i);
    EXPECT_EQ(m.to, std::vector<std::string>{"cliente" + n + "@orvane.test"});
    EXPECT_EQ(m.subject, "Boleto 000" + n);
    ASSERT_EQ(m.attachments.size(), 1u);
    const FaturaLida f = lerFatura(pasta, m.attachments[0]);
    EXPECT_NE(f.texto.find("RAZAO CLIENTE " + n), std::string::npos) << f.texto;
    EXPECT_NE(f.texto.find("Nº 000" + n), std::string::npos);
    EXPECT_FALSE(f.linha.empty()) << f.texto;
    // Receivable 2 was numbered by the first sending. A new number would change the digits of its
    // line, so equal lines show that the old one was used again.
    if (i == 2) {
      EXPECT_EQ(f.linha, segunda.linha);
    }
  }
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1 and boemailenviado='S'"), 3);
}

}  // namespace
}  // namespace orvane::services::view
