// The collection dashboard offscreen with the clock on Monday 11 March 2024:
// the overdue node up to Friday (Thursday when Friday is a holiday), three
// receivables dropped on a status with one question, one dropped back on
// "ATRASADO", the daily fine, a contact applied to every receivable of the
// customer, and the screen's e-mail event received by the local SMTP server.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "finance/dashboards/view/manager_duplicata.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"
#include "platform/widgets/datagrid.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/smtp_server.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::accountingtest {
namespace {

using accounting::dashboards::view::TfrmManagerDuplicata;

// The e-mail composer: `compor` drives it.
class RoteiroCobranca : public ui::view::ExecucaoDialogo {
 public:
  // Left empty, the composer is rejected like the other dialogs; when set, its return value
  // becomes the dialog's result for whoever opened it.
  std::function<int(messaging::view::Tfrmdlgrichedit&)> compor;
  int executar(QDialog& d) override {
    // Shown but not run through exec(), so a dialog returns at once and no test waits for a user.
    d.show();
    if (auto* c = dynamic_cast<messaging::view::Tfrmdlgrichedit*>(&d)) return compor ? compor(*c) : QDialog::Rejected;
    return QDialog::Rejected;
  }
};

// The form is not built in SetUp: a test can still change the seeded rows before it calls abrir().
// Until then `form` is null and the helpers that dereference it cannot be used.
class PainelCobranca : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Registered by address, so the registration must be undone before this fixture's members go
    // away; TearDown does it.
    ui::view::setExecucaoDialogo(&roteiro);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, email) values (1, 10, 'ALFA', 'ALFA LTDA', "
         "'financeiro@alfa.test')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 20, 'BETA', 'BETA SA')");
    exec("insert into stregcobranca (cdempresa, cdstregcobranca, nmstregcobranca) values (1, 1, 'LIGAR')");
    exec("insert into stregcobranca (cdempresa, cdstregcobranca, nmstregcobranca) values (1, 2, 'JURIDICO')");
    // The due dates surround the last business day before Monday the 11th: D1 Wednesday 6, D2
    // Thursday 7, D3 Friday 8, D4 Saturday 9, D5 the Monday itself. D2 has a balance of 150 on a
    // value of 200, which lets a total show whether balances or values were added. D1 and D5
    // differ in customer and due date but share value and fine rate, so the fine test compares the
    // dates alone.
    testkit::comMarcaDeSaldos(
        conn,
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo, prmulta) values (1, 1, 'D1', 10, 1, '2024-03-06', 100, 100, 2);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 2, 'D2', 10, 4, '2024-03-07', 200, 150);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 3, 'D3', 10, 1, '2024-03-08', 300, 300);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 4, 'D4', 20, 1, '2024-03-09', 400, 400);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo, prmulta) values (1, 5, 'D5', 20, 1, '2024-03-11', 100, 100, 2)");
  }
  void TearDown() override {
    // The form goes first, while the session it works on and the dialog hook still exist. Left to
    // the member's own destruction, it would outlive SessionFixture::TearDown.
    form.reset();
    ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  void abrir() {
    form = std::make_unique<TfrmManagerDuplicata>();
    // The clock is fixed before the form is shown, so "today" does not depend on the day the tests
    // run.
    form->setRelogio([] { return core::Date::fromCivil(2024, 3, 11); });
    form->resize(1366, 700);
    form->show();
  }
  // Walks the form's own query, not a copy, and leaves it at the end. A test that needs a current
  // row afterwards must call locate() first. The result is sorted, so the expected lists say
  // nothing about the grid's order.
  std::vector<std::string> numeros() {
    std::vector<std::string> r;
    platform::db::Query& q = form->qry();
    for (q.first(); !q.eof(); q.next()) r.push_back(q.field("nuduplicata").asString());
    std::sort(r.begin(), r.end());
    return r;
  }
  // Adds whole rows to the selection without clearing what was selected before. An empty grid
  // leaves it unchanged.
  void selecionarTodas() {
    auto& g = form->grade();
    for (int r = 0; r < g.view()->model()->rowCount(); ++r)
      g.view()->selectionModel()->select(g.view()->model()->index(r, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Drops the grid's rows on the tree node as the mouse does.
  void soltarEm(const std::string& no) {
    QTreeWidget* t = form->arvore();
    // value(0) gives null when no node has that exact text, which the assertion below turns into a
    // failure. That assertion ends this helper but not the calling test.
    QTreeWidgetItem* alvo = t->findItems(QString::fromStdString(no), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(alvo, nullptr) << no;
    QMimeData mime;
    // The payload names no receivable: the rows to move come from the form's own state, so a test
    // selects or locates them before the drop.
    mime.setData("application/x-orvane-rows", "1");
    // visualItemRect is in viewport coordinates, which is why both events go to the viewport and
    // not to the tree.
    const QPointF p = t->visualItemRect(alvo).center();
    QDragEnterEvent entrar(p.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The enter event precedes the drop, as in a real drag. sendEvent returns after the event was
    // handled, so the database can be checked right after this helper.
    QCoreApplication::sendEvent(t->viewport(), &entrar);
    QDropEvent ev(p, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t->viewport(), &ev);
  }
  void executar(const char* acao) {
    // Looks the action up by object name, so renaming it in the form fails here at run time and
    // not at compile time.
    QAction* a = form->findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }

  RoteiroCobranca roteiro;
  std::unique_ptr<TfrmManagerDuplicata> form;
};

TEST_F(PainelCobranca, OverdueOnMondayHoldsWhatWasDueUpToTheLastBusinessDay) {
  abrir();
  form->Selecionar("ATRASADO");
  // D4 fell due on Saturday, after the last business day, and D5 is due today; both stay out.
  EXPECT_EQ(numeros(), (std::vector<std::string>{"D1", "D2", "D3"}));
  EXPECT_FALSE(form->painelCliente()->isVisible());
  // The receivables grid's headings as the user reads them.
  std::vector<std::string> titulos;
  // Hidden columns are skipped, so the eight headings compared below are the first eight visible
  // ones.
  for (const platform::widgets::Column& c : form->grade().columns())
    if (c.visible) titulos.push_back(c.caption);
  EXPECT_EQ(std::vector<std::string>(titulos.begin(), titulos.begin() + 8),
            (std::vector<std::string>{"Contas Receber", "Cód Cliente", "Razão Social", "Nome", "Representante",
                                      "Fone Cobrança", "Staus", "Emissão"}));
  form->Selecionar("ABERTA");
  // The open node has no date limit and also takes D2, whose cdstduplicata is 4 while the others
  // have 1.
  EXPECT_EQ(numeros(), (std::vector<std::string>{"D1", "D2", "D3", "D4", "D5"}));
  exec("insert into feriado (cdferiado, dtferiado) values (1, '2024-03-08')");
  // The holiday was written straight to the database, so the change of the table is announced
  // before the node is chosen again. With Friday the 8th a holiday the limit falls back to
  // Thursday the 7th, and D3 leaves the list.
  persistence::avisarTabela("feriado");
  form->Selecionar("ATRASADO");
  EXPECT_EQ(numeros(), (std::vector<std::string>{"D1", "D2"}));
}

TEST_F(PainelCobranca, ThreeDroppedOnAStatusAskOnceAndOneDroppedBackOnAtrasadoLeaves) {
  abrir();
  form->Selecionar("ATRASADO");
  selecionarTodas();
  person.answer(core::ButtonYes);
  // Empties the recorded messages but leaves the prepared answer in place, so the count below
  // starts at the drop.
  person.clear();
  soltarEm("LIGAR");
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text,
            "Deseja realmente mudar as duplicatas \rdo status de cobrança : ATRASADO\rpara o status de cobrança: LIGAR?");
  // The drop writes in two places, a row in regcobranca and the status on the receivable itself;
  // both must agree for the three.
  EXPECT_EQ(getInt("select count(*) from regcobranca where cdstregcobranca=1"), 3);
  EXPECT_EQ(getInt("select count(*) from duplicata where cdstregcobranca=1"), 3);
  EXPECT_TRUE(numeros().empty()) << "no longer overdue outside collection";

  // Under the status: its customer, the customer's receivables, the contact panel.
  form->Selecionar("LIGAR");
  EXPECT_TRUE(form->painelCliente()->isVisible());
  EXPECT_TRUE(form->painelContato()->isVisible());
  // Three receivables but one customer, so the customer grid has a single row.
  EXPECT_EQ(form->qrycliente().recordCount(), 1);
  EXPECT_EQ(numeros(), (std::vector<std::string>{"D1", "D2", "D3"}));
  // numeros() left the query at its end; this puts it on D2, the row the next drop takes out.
  ASSERT_TRUE(form->qry().locate("nuduplicata", std::string("D2")));
  person.clear();
  soltarEm("ATRASADO");
  EXPECT_TRUE(person.messages().empty()) << "taken out without a question";
  EXPECT_EQ(getInt("select count(*) from regcobranca where cdduplicata=2"), 0);
  // Leaving collection deletes the regcobranca row and also sets the receivable's status back to
  // null.
  EXPECT_EQ(getInt("select count(*) from duplicata where cdduplicata=2 and cdstregcobranca is null"), 1);
  form->Selecionar("ATRASADO");
  EXPECT_EQ(numeros(), (std::vector<std::string>{"D2"}));
  // A No changes nothing.
  person.answer(core::ButtonNo);
  soltarEm("JURIDICO");
  // Three rows were written and D2's was deleted, so two remain; a drop carried out despite the No
  // would change that.
  EXPECT_EQ(getInt("select count(*) from regcobranca"), 2);
}

// The pages the print preview gets, as text.
struct PaginaProtocolo : platform::report::Previewer {
  std::string texto;
  std::filesystem::path arquivo;
  // Goes through a real PDF and reads its text back, so the checks see what is printed. `arquivo`
  // must be set before the preview runs.
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = testreport::pdfText(arquivo);
  }
};

TEST_F(PainelCobranca, TheProtocolPrintsTheReceivablesOfTheNode) {
  // Set before the form opens; the visibility check below depends on this company flag.
  exec("update empresa set boduplicatacobranca='S' where cdempresa=1");
  abrir();
  form->Selecionar("ATRASADO");
  selecionarTodas();
  person.answer(core::ButtonYes);
  soltarEm("LIGAR");
  form->Selecionar("LIGAR");
  EXPECT_TRUE(form->findChild<QAction*>("actImprimirProtocolo")->isVisible());
  PaginaProtocolo previa;
  previa.arquivo = file.parent_path() / "protocolo.pdf";
  // The previewer is a local registered by address, so it is taken out again before the test ends.
  platform::report::setPreviewer(&previa);
  executar("actImprimirProtocolo");
  platform::report::setPreviewer(nullptr);
  EXPECT_NE(previa.texto.find("Protocolo de Cobrança"), std::string::npos) << previa.texto;
  for (const char* d : {"D1", "D2", "D3"}) EXPECT_NE(previa.texto.find(d), std::string::npos) << previa.texto;
  EXPECT_EQ(previa.texto.find("D4"), std::string::npos) << "another customer";
  // The balances are added, 100 + 150 + 300 = 550; the values would give 600.
  EXPECT_NE(previa.texto.find("Saldo total: 550,00"), std::string::npos) << previa.texto;
}

TEST_F(PainelCobranca, TheFineOfADayShowsAfterTheDueDateOnly) {
  abrir();
  form->Selecionar("ABERTA");
  platform::db::Query& q = form->qry();
  ASSERT_TRUE(q.locate("nuduplicata", std::string("D1")));
  // 2 percent of 100 is 2, and D1 was due on the 6th.
  EXPECT_EQ(q.field("vlmultadia").asCurrency().toString(), "2");
  ASSERT_TRUE(q.locate("nuduplicata", std::string("D5")));
  // Same value and rate as D1, so the zero comes from the due date alone.
  EXPECT_EQ(q.field("vlmultadia").asCurrency().toString(), "0") << "due today";
}

TEST_F(PainelCobranca, AContactAppliedToAllIsWrittenForEachReceivableOfTheCustomer) {
  abrir();
  form->Selecionar("ATRASADO");
  orvane::uitest::fotografar(*form, "gerenciador-cobranca-atrasado");
  // Each main grid has the shared navigator with "Filtrar" and "Exportar Excel".
  for (const char* n : {"tbvNavigator", "tbvclienteNavigator", "tbvdetailNavigator"})
    for (const char* a : {"filtrar", "exportar"})
      EXPECT_NE(form->findChild<QAction*>(QString::fromUtf8(n) + a), nullptr) << n << a;
  selecionarTodas();
  person.answer(core::ButtonYes);
  soltarEm("LIGAR");
  form->Selecionar("LIGAR");
  executar("actnovo");
  EXPECT_EQ(form->contato()->currentIndex(), 1);
  auto* todos = form->findChild<QCheckBox*>("ckbaplicartodos");
  // isVisibleTo asks whether the box would show along with the form, without depending on the
  // window being on screen.
  EXPECT_TRUE(todos->isVisibleTo(form.get()));
  // The contact date starts as the form's clock, not the machine's date.
  EXPECT_EQ(form->findChild<QLineEdit*>("edtdtcontato")->text().toStdString(), "11/03/2024");
  form->findChild<QLineEdit*>("edtdtagendamento")->setText("15/03/2024");
  form->findChild<QPlainTextEdit*>("memdscontato")->setPlainText("Prometeu pagar na sexta");
  todos->setChecked(true);
  orvane::uitest::fotografar(*form, "gerenciador-cobranca-contato");
  executar("actSalvar");
  // The date typed as 15/03/2024 is stored as 2024-03-15, once for D1, D2 and D3 alike.
  EXPECT_EQ(getInt("select count(*) from itregcobranca where dscontato='Prometeu pagar na sexta' and "
                   "cdstregcobranca=1 and dtagendamento='2024-03-15'"),
            3);
  EXPECT_EQ(form->contato()->currentIndex(), 0);
  EXPECT_EQ(form->qrycontato().recordCount(), 1) << "the focused receivable's contact";
  executar("actHistorico");
  EXPECT_EQ(form->contato()->currentIndex(), 2);
  EXPECT_EQ(form->qryhistorico().recordCount(), 1);
  auto* historico = form->findChild<platform::widgets::DataGrid*>("tbvhistorico");
  ASSERT_NE(historico, nullptr);
  std::vector<std::string> titulos;
  // Hidden columns are included here, so the history grid must have exactly these three.
  for (const platform::widgets::Column& c : historico->columns()) titulos.push_back(c.caption);
  EXPECT_EQ(titulos, (std::vector<std::string>{"Data", "Status", "Usuario"}));
}

TEST_F(PainelCobranca, TheEmailEventOfTheScreenReachesTheMailServer) {
  // <RZSOCIAL> in the title is filled with the customer's rzsocial, which is how the subject
  // becomes "Cobrança ALFA LTDA" below.
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, cdform, dstitulo, dsassunto) values "
       "(1, 9, 'COBRANCA', 94, 'Cobrança <RZSOCIAL>', 'Prezado cliente, há títulos em aberto.')");
  // The local server presents a certificate from the same test pki, so the path of that pki's CA
  // certificate goes into the installation settings before the message is sent.
  platform::os::SettingsStore(persistence::kInstallationScope)
      .setValue(persistence::kInstallationKey, "EmailCertificadosConfiaveis", nettest::pki().caCert.string());
  testkit::SmtpServerOptions o;
  o.mode = testkit::SmtpServerOptions::Mode::StartTls;
  o.cert = nettest::pki().serverCert;
  o.key = nettest::pki().serverKey;
  testkit::SmtpServer servidor(o);
  // The login must match what the server was started with, so both come from its options.
  sessao->usuario.email_.SmtpUser = o.user;
  sessao->usuario.email_.SmtpPass = o.password;
  // The port is known once the server exists, so the company row is updated after it and takes the
  // port as a parameter.
  exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl='N', boemailtls='S' "
       "where cdempresa=1",
       {{"p", servidor.port()}});
  messaging::view::registerForms();
  int composto = 0;
  // Captures the local counter by reference, so the composer may open only while this test runs.
  roteiro.compor = [&](messaging::view::Tfrmdlgrichedit& c) {
    ++composto;
    c.edtDestinatario()->setText("financeiro@alfa.test");
    c.actEnviar()->trigger();
    return c.result();
  };
  abrir();
  form->Selecionar("ATRASADO");
  selecionarTodas();
  person.answer(core::ButtonYes);
  soltarEm("LIGAR");
  form->Selecionar("LIGAR");
  QAction* email = form->findChild<QAction*>("actemail");
  ASSERT_NE(email, nullptr);
  QAction* evento = nullptr;
  for (QAction* a : email->menu()->actions())
    if (a->text().contains("Cobrança")) evento = a;
  ASSERT_NE(evento, nullptr);
  evento->trigger();
  EXPECT_EQ(composto, 1);
  const auto recebidos = servidor.received();
  ASSERT_EQ(recebidos.size(), 1u);
  EXPECT_EQ(recebidos[0].subject, "Cobrança ALFA LTDA");
  EXPECT_EQ(recebidos[0].to, std::vector<std::string>{"financeiro@alfa.test"});
}

}  // namespace
}  // namespace orvane::accountingtest
