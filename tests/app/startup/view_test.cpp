// The start-up's Qt forms, offscreen, driven through their widgets.
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/classe/conectar.h"
#include "session/classe/erros.h"
#include "session/classe/senha.h"
#include "session/classe/versao.h"
#include "app/view/aplicacao.h"
#include "session/view/dialogos.h"
#include "app/view/login.h"
#include "app/view/traducao.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/model/main.h"
#include "platform/widgets/dialogs.h"
#include "tests/app/startup/fixture.h"

using namespace orvane;
namespace fs = std::filesystem;

namespace {

// Searches the whole tree below the parent by object name and type, so renaming a widget in a form
// breaks the tests that drive it. It uses EXPECT because ASSERT works only in functions that
// return void; the message gives the name that was not found.
template <class W>
W* child(QWidget& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The forms mark a wrong field by its background, which is the palette's Base colour.
bool vermelho(QWidget* w) { return w->palette().color(QPalette::Base) == QColor(Qt::red); }

// Adds an active user, JOSE with code 5 and the password "certa", to the session's database. The
// password is dated today, so it is not expired until a test moves its date back.
class ViewFixture : public startuptest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(5, 'JOSE', :s, 'A', 'José', current_date)",
         {{"s", app::TSenha::encriptarsenha("certa")}});
    exec("insert into aplusu (cdusuario, cdaplicacao) values (5, 1)");
    sessao->LerParametro();
  }
};

TEST(Translations, StandardButtonsSpeakPortuguese) {
  // Comes before the box is built, so that its buttons are made with the translated texts. Each
  // test of this group makes the call itself, because it may be run alone.
  app::view::TTraducao::ChangeValues();
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::NoToAll);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Não"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
  // The program's own text wins over the toolkit's catalogue.
  EXPECT_EQ(box.button(QMessageBox::NoToAll)->text(), QStringLiteral("N&ao para Tudo"));
  EXPECT_EQ(app::view::TTraducao::Texto("Warning"), "Atenção");
  // A text without a translation of the program's own comes back unchanged.
  EXPECT_EQ(app::view::TTraducao::Texto("Confirm"), "Confirm");
  // The lookup uses the text with its & mark, and the translation places the mark anew: the
  // shortcut moves from the o to the a.
  EXPECT_EQ(app::view::TTraducao::Texto("N&o to All"), "N&ao para Tudo");
}

// The toolkit's own texts come from its Brazilian Portuguese catalogue: the
// buttons the program does not replace, the edit boxes' context menu, the
// file and colour choosers.
TEST(Translations, TheToolkitsOwnTextsSpeakPortuguese) {
  app::view::TTraducao::ChangeValues();
  // These four are buttons that the program has no texts of its own for, so they show whether the
  // toolkit's catalogue is loaded.
  QDialogButtonBox botoes(QDialogButtonBox::Save | QDialogButtonBox::Discard | QDialogButtonBox::Apply |
                          QDialogButtonBox::RestoreDefaults);
  EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));
  EXPECT_EQ(botoes.button(QDialogButtonBox::Discard)->text(), QStringLiteral("Descartar"));
  EXPECT_EQ(botoes.button(QDialogButtonBox::Apply)->text(), QStringLiteral("Aplicar"));
  EXPECT_EQ(botoes.button(QDialogButtonBox::RestoreDefaults)->text(), QStringLiteral("Restaurar padrões"));

  QLineEdit edit;
  // Qt hands the ownership of this menu to the caller, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList textos;
  // An action's text may carry its shortcut after a tab, as in "&Copiar", tab, "Ctrl+C"; only the
  // part before the tab is compared. Separators have no text and are skipped.
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) textos << a->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(textos, (QStringList{"&Desfazer", "&Refazer", "Recor&tar", "&Copiar", "C&olar", "Excluir",
                                 "Selecionar tudo"}));

  QFileDialog arquivo(nullptr, QStringLiteral("Abrir"));
  // A native dialog would have no Qt labels to look at; this option makes Qt build its own
  // widgets.
  arquivo.setOption(QFileDialog::DontUseNativeDialog);
  QStringList rotulos;
  for (QLabel* l : arquivo.findChildren<QLabel*>()) rotulos << l->text();
  EXPECT_TRUE(rotulos.contains(QStringLiteral("&Nome do arquivo:"))) << rotulos.join(" | ").toStdString();
  EXPECT_TRUE(rotulos.contains(QStringLiteral("Arquivos do tipo:"))) << rotulos.join(" | ").toStdString();
  QColorDialog cor;
  cor.setOption(QColorDialog::DontUseNativeDialog);
  QStringList rotulosCor;
  for (QLabel* l : cor.findChildren<QLabel*>()) rotulosCor << l->text();
  EXPECT_TRUE(rotulosCor.contains(QStringLiteral("Cores &básicas"))) << rotulosCor.join(" | ").toStdString();
}

// The program's locale is Brazilian Portuguese; the C library's number
// format stays "C".
TEST(Translations, DatesAndCalendarsAreBrazilian) {
  app::view::TTraducao::ChangeValues();
  EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
  // With day 30 the order cannot be mistaken: only day before month gives 30/12/2026.
  const QDate d(2026, 12, 30);
  EXPECT_EQ(QLocale().toString(d, QLocale::ShortFormat), QStringLiteral("30/12/2026"));
  EXPECT_EQ(QLocale().monthName(12, QLocale::ShortFormat), QStringLiteral("dez."));
  // The edit boxes are given no format, so they show what the default locale prescribes.
  QDateEdit data(d);
  EXPECT_EQ(data.text(), QStringLiteral("30/12/2026"));
  QDateTimeEdit momento(QDateTime(d, QTime(14, 5)));
  EXPECT_EQ(momento.text(), QStringLiteral("30/12/2026 14:05"));
  QCalendarWidget calendario;
  calendario.setSelectedDate(d);
  // This is the name Qt itself gives the month button inside its calendar.
  auto* mes = calendario.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  ASSERT_NE(mes, nullptr);
  EXPECT_EQ(mes->text(), QStringLiteral("dezembro"));
  EXPECT_EQ(calendario.firstDayOfWeek(), Qt::Sunday);
  // With a null locale the call only asks for the current setting. It must stay "C", because under
  // a Brazilian number format the C library would read and write decimals with a comma.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(Hints, StayTwentySecondsUnlessAWidgetSetsItsOwnTime) {
  QLabel comum(QStringLiteral("x")), propria(QStringLiteral("y"));
  comum.setToolTip(QStringLiteral("dica"));
  propria.setToolTip(QStringLiteral("dica"));
  propria.setToolTipDuration(3000);
  for (QLabel* l : {&comum, &propria}) {
    // The event is built by hand, since offscreen there is no mouse resting on the label. It is
    // delivered at once, so the durations can be read right after the loop.
    QHelpEvent e(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(l, &e);
  }
  // The label without a time of its own has been given the program's; the one that set 3000 keeps
  // it.
  EXPECT_EQ(comum.toolTipDuration(), app::view::kTempoDicaMs);
  EXPECT_EQ(propria.toolTipDuration(), 3000);
}

// Goes through a wrong password and then the right one on the same form: the first leaves it open
// with the field in red, the second closes it as accepted and the controller holds the chosen
// company.
TEST_F(ViewFixture, TheLoginFormLogsAUserInToTheChosenCompany) {
  app::view::TfrmLogin f(*sessao, person);
  f.abrir();
  f.show();
  EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Login - ")));
  auto* usuario = child<QLineEdit>(f, "edtusuario");
  auto* senha = child<QLineEdit>(f, "edtsenha");
  auto* ok = child<QPushButton>(f, "btnok");
  EXPECT_EQ(child<QComboBox>(f, "cbxempresa")->currentText(), QStringLiteral("1 - EMPRESA"));
  EXPECT_FALSE(child<QLineEdit>(f, "edtnovasenha")->isVisible());

  // Typed keys are added to what the field already holds, so it is emptied first.
  usuario->clear();
  QTest::keyClicks(usuario, "jose");
  EXPECT_EQ(usuario->text(), QStringLiteral("JOSE"));  // typed in capitals
  senha->setText(QStringLiteral("errada"));
  ok->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(person.messages().back().text, "Senha incorreta.");
  EXPECT_TRUE(vermelho(senha));
  senha->setText(QStringLiteral("certa"));
  EXPECT_FALSE(vermelho(senha));  // back to normal as soon as the text changes
  ok->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.controller().cdempresa(), 1);
}

TEST_F(ViewFixture, AnExpiredPasswordOpensTheChangeLayout) {
  // Ten days of validity against a password eleven days old: it expired one day ago.
  exec("update empresa set nudiasvalidadesenha = 10");
  exec("update usuario set dtsenha = current_date - 11 where cdusuario = 5");
  app::view::TfrmLogin f(*sessao, person);
  f.abrir();
  f.show();
  child<QLineEdit>(f, "edtusuario")->setText(QStringLiteral("JOSE"));
  child<QLineEdit>(f, "edtsenha")->setText(QStringLiteral("certa"));
  child<QPushButton>(f, "btnok")->click();
  // An ASSERT, because the fields used below matter only in the change layout.
  ASSERT_TRUE(f.modoTroca());
  auto* nova = child<QLineEdit>(f, "edtnovasenha");
  EXPECT_TRUE(nova->isVisible());
  // The old password has already been accepted and is locked while the new one is typed.
  EXPECT_FALSE(child<QLineEdit>(f, "edtsenha")->isEnabled());
  nova->setText(QStringLiteral("outra"));
  child<QLineEdit>(f, "edtconfirmasenha")->setText(QStringLiteral("outra"));
  child<QPushButton>(f, "btnalterarsenha")->click();
  // Changing the password does not log the user in. The form returns to its normal layout with the
  // new password filled in, and Ok has to be pressed once more.
  EXPECT_FALSE(f.modoTroca());
  EXPECT_EQ(person.messages().back().text, "Senha alterada com sucesso.");
  EXPECT_EQ(child<QLineEdit>(f, "edtsenha")->text(), QStringLiteral("outra"));
  child<QPushButton>(f, "btnok")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

// Both ways out close the form without a login, so the company code tells the caller which it was:
// -1 asks for the connection settings, 0 is a plain cancel.
TEST_F(ViewFixture, AltBackspaceAsksForTheConnectionSettingsAndEscapeCancels) {
  {
    app::view::TfrmLogin f(*sessao, person);
    f.abrir();
    f.show();
    // Triggers the action itself, so the test does not depend on how the key combination reaches
    // the form.
    child<QAction>(f, "actConfigurar")->trigger();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.controller().cdempresa(), -1);
  }
  app::view::TfrmLogin f(*sessao, person);
  f.abrir();
  f.show();
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.controller().cdempresa(), 0);
}

TEST_F(ViewFixture, TheSettingsDialogMarksAccountsOtherThanTheDefault) {
  persistence::Tdtmmain dtm;
  persistence::TConexaoClientServer conexao("orvane_startup_view", testkit::testDir());
  app::view::TfrmConfiguracao d(conexao, dtm, person);
  d.abrir();
  d.show();
  auto* usuario = child<QLineEdit>(d, "edtusuario");
  auto* senha = child<QLineEdit>(d, "edtsenha");
  auto* restaurar = child<QPushButton>(d, "btnrestaurar");
  // In small letters it still counts as the default account, so the comparison ignores case;
  // restoring writes it in capitals.
  usuario->setText(QStringLiteral("sysdba"));
  senha->setText(QString::fromStdString(persistence::TConexaoClientServer::SenhaPadrao()));
  EXPECT_FALSE(restaurar->isVisible());
  EXPECT_FALSE(vermelho(usuario));
  // One field that differs from the default is enough to show the restore button and to paint that
  // field red.
  usuario->setText(QStringLiteral("OUTRO"));
  EXPECT_TRUE(restaurar->isVisible());
  EXPECT_TRUE(vermelho(usuario));
  restaurar->click();
  EXPECT_EQ(usuario->text(), QStringLiteral("SYSDBA"));
  EXPECT_FALSE(restaurar->isVisible());
}

// The dialog's "Protocolo" comes from line 5 and goes back to it; a connection
// that does not open leaves its reason in erros.log and behind "Detalhes".
TEST_F(ViewFixture, TheSettingsDialogKeepsTheProtocolAndTheReasonOfAFailure) {
  const fs::path pasta = testkit::testDir() / ("config-view-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  app::setPastaLogErros(pasta);
  // No such file is ever created, so the connection must fail, and its path can be looked for in
  // the reason given.
  const fs::path ausente = pasta / "nao-existe.fdb";
  persistence::TConexaoClientServer conexao("orvane_startup_view_protocolo", pasta);
  conexao.setServidor("127.0.0.1");
  conexao.setCaminho(ausente.string());
  conexao.setProtocolo("Local");
  conexao.setsenha("x");
  // The settings are written before the dialog opens, because the dialog has to show what the file
  // holds.
  conexao.GravarINI();

  persistence::Tdtmmain dtm;
  app::view::TfrmConfiguracao d(conexao, dtm, person);
  d.abrir();
  d.show();
  auto* protocolo = child<QComboBox>(d, "cbxprotocolo");
  ASSERT_EQ(protocolo->count(), 2);
  EXPECT_EQ(protocolo->itemText(0), QStringLiteral("Local"));
  EXPECT_EQ(protocolo->itemText(1), QStringLiteral("TCP/IP"));
  EXPECT_EQ(protocolo->currentText(), QStringLiteral("Local"));

  person.clear();
  child<QPushButton>(d, "btnok")->click();
  // A connection that fails does not accept the dialog: the person stays in it and can correct the
  // settings.
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, persistence::kPerguntaSuporteRemoto);
  EXPECT_NE(person.messages()[0].details.find(ausente.string()), std::string::npos) << person.messages()[0].details;
  std::ifstream log(pasta / app::kArquivoLog, std::ios::binary);
  const std::string texto((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const std::string& motivo = person.messages()[0].details;
  // The first line of the reason is enough to tie the log to the message. If the reason has only
  // one line, find gives npos and substr takes all of it.
  EXPECT_NE(texto.find(motivo.substr(0, motivo.find('\n'))), std::string::npos) << texto;

  protocolo->setCurrentText(QStringLiteral("TCP/IP"));
  // The database is still absent, yet the chosen protocol is expected in the file: the settings
  // are saved even if the connection does not open.
  child<QPushButton>(d, "btnok")->click();
  std::ifstream ini(conexao.chave(), std::ios::binary);
  std::string linha;
  for (int i = 0; i <= 5; ++i) std::getline(ini, linha);
  // The file ends its lines with \r\n, and getline removes only the \n.
  EXPECT_EQ(linha, "TCP/IP\r");
  // The log folder outlives the dialog and this test, so it is put back here.
  app::setPastaLogErros({});
}

TEST_F(ViewFixture, TheSignatureDialogGivesThreeAttempts) {
  {
    app::view::TfrmAssinaturaDigital d(person);
    app::TRAssinaturaDigital pedido;
    pedido.inicializar("Aprovar o pedido 12");
    // With a user code in the request the dialog fills in the login name itself; in the second
    // half the code is left out and the name is typed.
    pedido.cdusuario = 5;
    d.preparar(pedido);
    d.show();
    EXPECT_EQ(child<QLineEdit>(d, "edtusuario")->text(), QStringLiteral("JOSE"));
    auto* senha = child<QLineEdit>(d, "edtsenha");
    auto* ok = child<QPushButton>(d, "btnok");
    senha->setText(QStringLiteral("errada"));
    // Two failures bring up the warning about the third, and the right password on that third
    // attempt is still accepted.
    ok->click();
    ok->click();
    EXPECT_EQ(person.messages().back().text,
              "Se na terceira vez o login falhar a tela será fechada e as modificações perdidas!");
    senha->setText(QStringLiteral("certa"));
    ok->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.controller().cdusuario(), 5);
  }
  // The password below is right, so it is the user's status alone that makes each attempt fail.
  exec("update usuario set usustatus = 'D' where cdusuario = 5");
  person.clear();
  // A new dialog starts with its own count of attempts; the failures of the first one do not carry
  // over.
  app::view::TfrmAssinaturaDigital d(person);
  app::TRAssinaturaDigital pedido;
  pedido.inicializar("x");
  d.preparar(pedido);
  d.show();
  child<QLineEdit>(d, "edtusuario")->setText(QStringLiteral("JOSE"));
  child<QLineEdit>(d, "edtsenha")->setText(QStringLiteral("certa"));
  // The third failure closes the dialog as rejected, without another click.
  for (int i = 0; i < 3; ++i) child<QPushButton>(d, "btnok")->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // Looks at the first message, because later ones may be the warning about the attempts.
  EXPECT_NE(person.messages().front().text.find("não está ativado"), std::string::npos);
}

// An empty user field counts as an attempt and paints the field red until its
// text changes; a request that fixes the user keeps the field locked.
TEST_F(ViewFixture, TheSignatureDialogCountsAnEmptyUserAndLocksAFixedOne) {
  app::view::TfrmAssinaturaDigital d(person);
  app::TRAssinaturaDigital pedido;
  pedido.inicializar("Liberar o pedido");
  d.preparar(pedido);
  d.show();
  // Equal smallest and largest sizes mean that the person cannot resize the dialog.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());  // a fixed dialog border
  // Saves a picture of the form when the variable names a folder; without it nothing happens, and
  // no check depends on it.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) d.grab().save(QString::fromUtf8(dir) + "/assinatura.png");
  auto* usuario = child<QLineEdit>(d, "edtusuario");
  EXPECT_TRUE(usuario->text().isEmpty());
  EXPECT_TRUE(usuario->isEnabled());
  child<QPushButton>(d, "btnok")->click();
  EXPECT_EQ(d.controller().tentativas(), 1);
  EXPECT_EQ(person.messages().back().text, "Nome do Usuário em branco.\rDigite o nome do usuário.");
  EXPECT_TRUE(vermelho(usuario));
  usuario->setText(QStringLiteral("JOSE"));
  EXPECT_FALSE(vermelho(usuario));

  app::view::TfrmAssinaturaDigital fixo(person);
  // The same request is used again, now with a user and with boenabled off. The name is then
  // filled in and locked, so only user 5 can sign.
  pedido.cdusuario = 5;
  pedido.boenabled = false;
  fixo.preparar(pedido);
  fixo.show();
  EXPECT_EQ(child<QLineEdit>(fixo, "edtusuario")->text(), QStringLiteral("JOSE"));
  EXPECT_FALSE(child<QLineEdit>(fixo, "edtusuario")->isEnabled());
  child<QLineEdit>(fixo, "edtsenha")->setText(QStringLiteral("certa"));
  child<QPushButton>(fixo, "btnok")->click();
  EXPECT_EQ(fixo.result(), QDialog::Accepted);
  EXPECT_EQ(fixo.controller().cdusuario(), 5);
}

// Follows an option and its number through the dialog: checking the option enables the number, and
// Ok refuses 0 while it is checked. A number whose option is off is not demanded, and is stored as
// 0 whatever the box shows.
TEST_F(ViewFixture, TheParameterDialogRefusesACheckedOptionWithoutItsNumber) {
  app::view::TfrmViewDialogoParametro d(person);
  d.carregar();
  d.show();
  // A fixed dialog border.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) d.grab().save(QString::fromUtf8(dir) + "/parametro.png");
  auto* bloquear = child<QCheckBox>(d, "ckbbobloqueiousuariosenhaerrada");
  auto* erros = child<QSpinBox>(d, "edtqterrosenhaerrada");
  auto* minutos = child<QSpinBox>(d, "edtqttempominutos");
  EXPECT_FALSE(minutos->isEnabled());
  bloquear->setChecked(true);
  EXPECT_TRUE(erros->isEnabled());
  erros->setValue(-4);  // no negative count: the edit stops at 0
  EXPECT_EQ(erros->value(), 0);
  child<QPushButton>(d, "btnok")->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(person.messages().back().text,
            "\"Quantidade de erros de senha\" é um campo obrigatório quando estiver ativado \"Bloquear usuário ao "
            "usar senha errada\".");
  erros->setValue(4);
  // A disabled box can still be set from code, so 15 stands in it when the dialog is saved.
  minutos->setValue(15);  // the option is off: saved as 0
  child<QPushButton>(d, "btnok")->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  // Ok only checks the entries and closes the dialog; the values reach the database through this
  // separate call.
  d.salvar();
  EXPECT_EQ(count("select qterrosenhaerrada from parametro where cdparametro = 1"), 4);
  EXPECT_EQ(count("select qttempominutos from parametro where cdparametro = 1"), 0);
  EXPECT_EQ(persistence::TGetSQL::getStr("select bobloqueiousuariosenhaerrada from parametro"), "S");
}

// The login form with its preparation, as the program shows it: on the
// screen before the database is attached, filled once the attachment and the
// reads are done.
class PreparedLoginFixture : public startuptest::LoopFixture {
 protected:
  // Stands in for the screens of the start-up. It counts how often the settings are asked for and
  // answers false, and its login gives no company, so no window opens from here.
  struct Telas : app::TelasInicio {
    int configuracoes = 0;
    std::int64_t login(app::TSessao&) override { return 0; }
    bool configurar(app::TSessao&) override {
      ++configuracoes;
      return false;
    }
  };
  void SetUp() override {
    LoopFixture::SetUp();
    // The version check is made first because the preparation is given a reference to it.
    versao = std::make_unique<app::TVersao>(dtm->confire, person);
    preparo = std::make_unique<app::PreparoLogin>(*sessao, *dtm, person, telas, *versao);
  }
  void TearDown() override {
    // Goes in the reverse order of SetUp: the preparation ends before the version check and the
    // session it was given.
    preparo.reset();
    versao.reset();
    LoopFixture::TearDown();
  }
  Telas telas;
  std::unique_ptr<app::TVersao> versao;
  std::unique_ptr<app::PreparoLogin> preparo;
};

// What the person types before the form is filled stays; a form nobody typed
// into proposes the workstation's last user and waits on the password.
TEST_F(PreparedLoginFixture, TheFormIsUpBeforeTheDatabaseAndKeepsWhatWasTyped) {
  {
    // JOSE logged in here last.
    platform::db::Connection c;
    // Uses a connection of its own, closed at the end of the block, because the program's must
    // stay unattached until the preparation opens it.
    c.open(testkit::settingsFor(file));
    c.execute("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
              "(5, 'JOSE', :s, 'A', 'José', current_date)",
              {{"s", app::TSenha::encriptarsenha("certa")}});
    c.execute("insert into aplusu (cdusuario, cdaplicacao) values (5, 1)");
    // With this parameter on, the form proposes the last user; the row below makes that user JOSE
    // for this workstation, under computer code 77.
    c.execute("update aplicacao set boexibirusuariologin = 'S' where cdaplicacao = 1");
    c.execute("insert into computador (cdcomputador, cdusuario, nmcomputador) values (77, 5, :n)",
              {{"n", sessao->zv_nmcomputador}});
  }
  // The session's code lists are read by the preparation, off the person's thread.
  std::thread::id leitora;
  // A list that reads nothing and only notes the thread it was called on.
  sessao->addCodeList({"teste", [&] { leitora = std::this_thread::get_id(); }});
  struct Caso {
    const char* digitado;
    const char* usuario;
    const char* foco;
  } casos[] = {{"", "JOSE", "edtsenha"}, {"maria", "MARIA", "edtusuario"}};
  for (const Caso& c : casos) {
    app::PreparoLogin p(*sessao, *dtm, person, telas, *versao);
    app::view::TfrmLogin f(*sessao, person);
    f.preparar(p);
    f.show();
    // Nothing of the database is on the form yet, and the preparation has
    // not been concluded: the form came first.
    EXPECT_FALSE(p.concluido()) << c.digitado;
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Login - ")));
    auto* usuario = child<QLineEdit>(f, "edtusuario");
    auto* empresa = child<QComboBox>(f, "cbxempresa");
    // The companies come from the database, so an empty list shows that none of it has reached the
    // form.
    EXPECT_EQ(empresa->count(), 0);
    // Where the database is shows from the start, so the form keeps its size.
    EXPECT_TRUE(child<QLabel>(f, "lblservidor")->text().endsWith(QString::fromStdString(file.filename().string())));
    if (*c.digitado) QTest::keyClicks(usuario, c.digitado);
    // The macro keeps the event loop running while it waits, up to 20 seconds, so the window goes
    // on working as it does for a person.
    QTRY_VERIFY_WITH_TIMEOUT(p.concluido(), 20000);
    EXPECT_EQ(usuario->text(), QString::fromUtf8(c.usuario)) << c.digitado;
    // The focus widget may be null; an empty name then makes the comparison fail instead of the
    // test crashing.
    EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromUtf8(c.foco)) << c.digitado;
    EXPECT_EQ(empresa->currentText(), QStringLiteral("1 - EMPRESA"));
    EXPECT_TRUE(dtm->confire.isOpen());
    EXPECT_EQ(sessao->cdcomputador(), 77);
    // A default thread id belongs to no thread, so this shows that the list was read at all; the
    // next line shows that it was not read on this thread.
    EXPECT_NE(leitora, std::thread::id());
    EXPECT_NE(leitora, std::this_thread::get_id());
    // The lists that show a progress as they are read showed none there.
    EXPECT_EQ(person.progressWindows(), 0);
    f.reject();
    // The next round needs a database that is not attached, since its own preparation has to open
    // it.
    dtm->confire.close();
  }
  // Ok before the preparation ended waits for it and logs in.
  app::view::TfrmLogin f(*sessao, person);
  // This is the fixture's own preparation, not used until now; the rounds above each had a new
  // one.
  f.preparar(*preparo);
  f.show();
  child<QLineEdit>(f, "edtusuario")->setText(QStringLiteral("JOSE"));
  child<QLineEdit>(f, "edtsenha")->setText(QStringLiteral("certa"));
  // The click comes with no event loop run since the form was shown, so the wait for the
  // preparation happens inside it. When it returns, the login is finished.
  child<QPushButton>(f, "btnok")->click();
  EXPECT_TRUE(preparo->concluido());
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.controller().cdempresa(), 1);
}

// A database that does not attach is told over the login form, which is on
// the screen already; No ends the run.
TEST_F(PreparedLoginFixture, AFailedAttachmentIsToldOverTheLoginForm) {
  persistence::TConexaoClientServer c(startuptest::kChave);
  c.LerArquivoINI();
  // Points the saved settings at a file that does not exist, so the preparation's attachment fails
  // for certain.
  c.setCaminho((testkit::testDir() / "nao-existe.fdb").string());
  c.setProtocolo(testkit::useServer() ? "TCP/IP" : "Local");
  c.GravarINI();
  // The real message boxes are used here instead of the scripted person, because the check is
  // about which window the box belongs to.
  platform::widgets::QtInteraction pessoa;
  app::TVersao v(dtm->confire, pessoa);
  app::PreparoLogin p(*sessao, *dtm, pessoa, telas, v);
  QString pai, texto;
  // The question's box, answered No once it is up.
  QTimer responder;
  // Login blocks until it ends, so the answer has to come from a timer, which keeps firing inside
  // the box's own event loop. While the active modal widget is not a message box the cast gives
  // null and the next tick tries again.
  QObject::connect(&responder, &QTimer::timeout, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caixa) return;
    // The parent is read before the click, because the box may be gone once it is answered.
    pai = caixa->parentWidget() ? caixa->parentWidget()->objectName() : QString();
    texto = caixa->text();
    caixa->button(QMessageBox::No)->click();
  });
  // Must start before Login is called, as nothing after that call runs until the box has been
  // answered.
  responder.start(20);
  EXPECT_EQ(app::view::TfrmLogin::Login(*sessao, pessoa, p), 0);
  EXPECT_EQ(pai, QStringLiteral("frmLogin"));
  EXPECT_TRUE(texto.startsWith(QStringLiteral("As informações de configuração de conexão não estão corretas.")))
      << texto.toStdString();
  // An ASSERT, because the next line reads the value inside the optional.
  ASSERT_TRUE(p.desfecho().has_value());
  EXPECT_EQ(*p.desfecho(), app::Desfecho::Abortar);
  // No ends the run without opening the connection settings.
  EXPECT_EQ(telas.configuracoes, 0);
  EXPECT_FALSE(dtm->confire.isOpen());
}

}  // namespace

// The application object has to exist before any widget is made, so it is built ahead of the tests
// and lives until main returns.
int main(int argc, char** argv) {
  app::view::OrvaneApplication application(argc, argv);
  // On Unix, Qt's application object takes the C library's locale from the environment when it is
  // built, so the number format is set back to "C" after it and not before.
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  // The database library is closed after the last test, when the fixtures have let go of their
  // connections; the result is kept in rc meanwhile.
  orvane::platform::db::shutdown();
  return rc;
}
