// The cheque form and the cheque reports screen offscreen, opened from the
// main window's registry.
#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/cheques/view/cheque.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "tests/road/robo.h"
#include "tests/ui/foto.h"
#include "ui/record/view/lista_codigos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_banco.h"

namespace {

namespace fv = orvane::finance::view;
namespace db = orvane::platform::db;
using State = db::Dataset::State;

// Puts a data module and the bank form registrations on top of the session, so that each test
// opens its screen by action name through the registry. Both live in process-wide state, which is
// why SetUp installs them for each test and TearDown takes the module out again.
class TelasCheque : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The module opens the fixture's own database file, so the base SetUp has to run first.
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    dtm->confire.open(orvane::testkit::settingsFor(file));
    // The global receives a bare pointer while the fixture keeps ownership; the module must
    // therefore outlive every form a test opens.
    orvane::persistence::setDtmmain(dtm.get());
    // Clearing first leaves the registry with what registerBankForms adds, whatever an earlier
    // test in the same process registered.
    orvane::app::view::clearFormRegistrations();
    fv::registerBankForms();
  }
  void TearDown() override {
    // The global is emptied before the module is destroyed, so that nothing can reach a dead
    // object through it in between.
    orvane::persistence::setDtmmain(nullptr);
    dtm.reset();
    // This state is shared by the whole process; resetting it keeps one test's entries from the
    // next.
    orvane::finance::entradasBaixa() = {};
    SessionFixture::TearDown();
  }
  // Looks the action up in the registry, creates the form without a parent and shows it. Without a
  // parent, the returned pointer is its sole owner. The result is null when the action is not
  // registered or the form is not a T, so callers test it before use.
  template <class T>
  std::unique_ptr<T> doMenu(const char* acao) {
    const auto* r = orvane::app::view::moduleForm(acao);
    if (!r) return nullptr;
    auto* f = dynamic_cast<T*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<T>(f);
  }
  // Text of the latest message shown to the person, or an empty string when there was none, since
  // back() needs a non-empty list. The tests also stream it into their assertions, to show why a
  // save was refused.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
};

// Takes one record through two refused saves, an accepted one and a later edit. The steps build on
// each other: each refusal leaves the record in insertion, and the next step supplies what was
// lacking.
TEST_F(TelasCheque, NovoChequeEAsDatas) {
  auto f = doMenu<fv::Tfrmcheque>("actcheque");
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  // The expected date is read from the database itself, so the test holds no fixed day.
  EXPECT_EQ(q.field("dtemissao").asString(), getStr("select current_date from rdb$database"));
  EXPECT_EQ(q.field("dtentrada").asString(), q.field("dtemissao").asString());
  // One day before the issue date: issued on the 10th, due on the 9th. The bank is still empty
  // here as well, so the message about dates shows that they are checked before the required bank.
  q.field("dtvencimento").setDate(orvane::core::Date(q.field("dtemissao").asDate().dateTime().addDays(-1)));
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Data de vencimento maior do que a data de emissão.");
  // Equal dates are the boundary and must pass; the save now gets as far as the missing bank.
  q.field("dtvencimento").setValue(q.field("dtemissao").value());
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "banco é um campo obrigatório.");
  q.field("cdbanco").setInteger(1);
  q.field("vlcheque").setCurrency(orvane::core::Currency::fromUnits(50));
  q.field("vlsaldo").setCurrency(orvane::core::Currency::fromUnits(50));
  q.field("tppessoa").setString("F");
  // Given with punctuation, stored as digits: 111.444.777-35 becomes 11144477735, while the box
  // goes on showing the punctuated form.
  q.field("nucpfcnpj").setString("111.444.777-35");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nucpfcnpj from cheque"), "11144477735");

  // Both documents take the mask of the person type, free text while unset.
  auto* doc = f->findChild<QLineEdit*>("nucpfcnpj");
  auto* doc2 = f->findChild<QLineEdit*>("nucpfcnpj2");
  ASSERT_TRUE(doc && doc2);
  // In a Qt mask "0" allows a digit without requiring it, and ";_" makes the underscore the sign
  // for an empty place.
  EXPECT_EQ(doc->inputMask(), QStringLiteral("000.000.000-00;_"));
  EXPECT_EQ(doc->text(), QStringLiteral("111.444.777-35"));
  EXPECT_EQ(f->findChild<QLineEdit*>("vlcheque")->text(), QStringLiteral("R$ 50,00"));
  // Each holder's name stands on the line of its own document; the note box is captioned.
  for (auto [nome, documento] : {std::pair{"nmemitente", "nucpfcnpj"}, {"nmemitente2", "nucpfcnpj2"}}) {
    QWidget* n = f->findChild<QWidget*>(nome);
    QWidget* d = f->findChild<QWidget*>(documento);
    ASSERT_TRUE(n && d) << nome;
    // The two boxes may have different parents, so their own y() values would not compare; mapTo
    // brings both to the form's coordinates.
    EXPECT_EQ(n->mapTo(f.get(), QPoint()).y(), d->mapTo(f.get(), QPoint()).y()) << nome;
  }
  auto* obs = f->findChild<QGroupBox*>("gbxobservacao");
  ASSERT_NE(obs, nullptr);
  EXPECT_EQ(obs->title(), QStringLiteral("Observação"));
  // Nothing scrolls sideways in a 1366x768 window nor in the 980 wide one a form opens in.
  auto* rolagem = f->findChild<QScrollArea*>("orvaneRolagem");
  ASSERT_NE(rolagem, nullptr);
  for (int largura : {980, 1366}) {
    f->resize(largura, 768);
    // The new size reaches the layout and the scroll bars through events, so these must be
    // processed before visibility is read.
    QApplication::processEvents();
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible())
        << largura << ": " << rolagem->widget()->minimumSizeHint().width() << " px asked of "
        << rolagem->viewport()->width();
  }
  // The picture is written when the variable is set and has no part in the result.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f->grab().save(QString::fromUtf8(dir) + "/cheque.png");
  // The save left the record in browse; the person type can be changed again once it is being
  // edited.
  f->acao("acteditar")->trigger();
  // The saved type is F, so starting with J makes every step a real change of mask. Ending with F
  // leaves the CPF mask in place for the typing below.
  const std::pair<const char*, QString> mascaras[] = {
      {"J", QStringLiteral("00.000.000/0000-00;_")}, {"", QString()}, {"F", QStringLiteral("000.000.000-00;_")}};
  for (const auto& [tipo, mascara] : mascaras) {
    // The empty entry stands for an unset type, which is written as a null value and not as an
    // empty string.
    if (*tipo) q.field("tppessoa").setString(tipo);
    else q.field("tppessoa").setValue(orvane::core::Value());
    EXPECT_EQ(doc->inputMask(), mascara) << tipo;
    EXPECT_EQ(doc2->inputMask(), mascara) << tipo;
  }
  // A CPF typed in the masked box is stored as its digits.
  doc2->setFocus();
  // A masked box holds its empty places as characters, so typing has to start at the first one for
  // the digits to fill the mask from the left.
  doc2->setCursorPosition(0);
  QTest::keyClicks(doc2, QStringLiteral("52998224725"));
  EXPECT_EQ(doc2->text(), QStringLiteral("529.982.247-25"));
  QTest::keyClick(doc2, Qt::Key_Return);  // Enter writes the box to its field
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nucpfcnpj2 from cheque"), "52998224725");
}

// A cheque typed by hand: "Novo" on the tool bar takes the new-cheque status,
// the bank and the person type are chosen in their lists, the values, holder
// and CPF typed, "Salvar" clicked.
TEST_F(TelasCheque, ACheckTypedByHandIsSaved) {
  namespace robo = orvane::roadtest;
  // The new cheque takes this status unasked: the list shows its name right after "Novo", and its
  // code 1 is in the saved row.
  exec("insert into stcheque (cdempresa, cdstcheque, nmstcheque, bonovo) values (1, 1, 'EM CARTEIRA', 'S')");
  auto f = doMenu<fv::Tfrmcheque>("actcheque");
  ASSERT_NE(f, nullptr);
  f->resize(1366, 768);
  ASSERT_TRUE(robo::clicarAcao(f.get(), "actnovo"));
  auto* status = f->findChild<QComboBox*>("cdstcheque");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->currentText(), QStringLiteral("EM CARTEIRA"));
  // Lists are chosen by the text shown, while the record keeps the code: this name is saved as 1,
  // and "Física" below as F.
  ASSERT_TRUE(robo::escolher(f->findChild<QComboBox*>("cdbanco"), QStringLiteral("BANCO DO BRASIL")));
  ASSERT_TRUE(robo::escolher(f->findChild<QComboBox*>("tppessoa"), QStringLiteral("Física")));
  // Typed in lower case and expected in capitals in the saved row.
  robo::digitar(f->findChild<QLineEdit*>("nmemitente"), QStringLiteral("joao da silva"));
  robo::digitar(f->findChild<QLineEdit*>("nucpfcnpj"), QStringLiteral("52998224725"));
  robo::digitar(f->findChild<QLineEdit*>("nucheque"), QStringLiteral("000123"));
  robo::digitar(f->findChild<QLineEdit*>("vlcheque"), QStringLiteral("150,00"));
  robo::digitar(f->findChild<QLineEdit*>("vlsaldo"), QStringLiteral("150,00"));
  ASSERT_TRUE(robo::clicarAcao(f.get(), "actsalvar"));
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // In SQL a null operand makes the whole concatenation null, so a single column left unsaved
  // fails this comparison. The amounts come back with four decimals: 150,00 typed is 150.0000
  // here.
  EXPECT_EQ(getStr("select cdstcheque || '|' || cdbanco || '|' || tppessoa || '|' || nmemitente || '|' || nucpfcnpj || "
                   "'|' || nucheque || '|' || vlcheque || '|' || vlsaldo from cheque"),
            "1|1|F|JOAO DA SILVA|52998224725|000123|150.0000|150.0000");
}

// A report chosen in the tree enables its generation, and the dates typed go into the filter text;
// stepping back to the group alone disables it again.
TEST_F(TelasCheque, ConsultaMensalFiltraPorEntrada) {
  auto f = doMenu<fv::TfrmConsultaCheque>("actconsultacheque");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->escolher({"Relatório", "406 - Mensal por Data Entrada"}));
  EXPECT_TRUE(f->actGerar()->isEnabled());
  EXPECT_EQ(f->pnl()->text(), QStringLiteral("Consulta Cheque \\ Relatório \\ 406 - Mensal por Data Entrada"));
  f->data("edtdtentradai")->setDate(QDate(2026, 3, 1));
  f->data("edtdtentradaf")->setDate(QDate(2026, 3, 31));
  // The dates are written month first, so 1 March 2026 becomes 03/01/2026. The comparison is
  // exact, down to the closing space.
  EXPECT_EQ(f->filtro(), "where cheque.cdempresa=1 and cheque.dtentrada between '03/01/2026' and '03/31/2026' ");
  ASSERT_TRUE(f->escolher({"Relatório"}));
  EXPECT_FALSE(f->actGerar()->isEnabled());
}

// F8 cycles the customer key "Código" -> "CNPJ" -> "CPF" -> "Código"; a
// document finds its customer once, an unknown one adds nothing.
TEST_F(TelasCheque, OClienteDaConsultaPeloDocumento) {
  // Both documents are stored with punctuation while the cases below type bare digits, so the
  // search has to match the two forms.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, nucnpj, nucpf) values "
       "(1, 31, 'JURIDICA', 'J', '11.222.333/0001-81', null)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, nucnpj, nucpf) values "
       "(1, 32, 'FISICA', 'F', null, '529.982.247-25')");
  auto f = doMenu<fv::TfrmConsultaCheque>("actconsultacheque");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->escolher({"Relatório", "405 - Sintético"}));
  QLineEdit* cd = f->aba("cliente")->edtcd();
  cd->setFocus();
  // Modes expected after each press, starting from 0: 1 is the CNPJ, 2 the CPF, and the third
  // press returns to the code.
  const int modos[] = {1, 2, 0};
  for (int m : modos) {
    QTest::keyClick(cd, Qt::Key_F8);
    EXPECT_EQ(f->modoCliente(), m);
  }
  // One search: the presses of F8 counted from mode 0, the digits typed, and the whole list
  // expected afterwards, including customers found by earlier cases.
  struct Caso {
    int f8;
    const char* documento;
    std::vector<std::string> clientes;
  };
  // The first two cases add 31 and then 32. The third repeats the first document and must not add
  // 31 twice; the fourth matches neither customer and must leave the list as it was.
  const Caso casos[] = {{1, "11222333000181", {"31"}},
                        {2, "52998224725", {"31", "32"}},
                        {1, "11222333000181", {"31", "32"}},
                        {2, "11144477735", {"31", "32"}}};
  for (const Caso& c : casos) {
    for (int i = 0; i < c.f8; ++i) QTest::keyClick(cd, Qt::Key_F8);
    cd->setCursorPosition(0);
    QTest::keyClicks(cd, QString::fromUtf8(c.documento));
    QTest::keyClick(cd, Qt::Key_Return);
    // Return goes back to the code mode even when nothing was found, which lets each case count
    // its presses from 0.
    EXPECT_EQ(f->modoCliente(), 0) << c.documento;
    EXPECT_EQ(f->codigos("cliente"), c.clientes) << c.documento;
  }
  EXPECT_EQ(f->filtro(), "where cheque.cdempresa=1  and cheque.cdcliente in ( 31,  32) ");
}

}  // namespace

namespace {

// Stands in for the person at a dialog: it shows the dialog without waiting for input, runs the
// test's steps on it and gives their value as the dialog's result. Without steps the dialog counts
// as rejected.
class RoteiroBusca : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// "Localizar Cheque" reached through the searches registry as the record
// form's "Abrir" opens it: a quote typed in "Cheque" finds the cheque.
// The main form opens a cheque by its code in the open cheque form.
TEST_F(TelasCheque, OFormularioPrincipalAbreOChequePeloCodigo) {
  script("insert into cheque (cdempresa, cdcheque, cdbanco, nucheque, vlcheque, vlsaldo) values (1, 7, 1, 'C7', 10, 10);");
  const orvane::app::ActionCatalogue::Opener* abrir = orvane::app::ActionCatalogue::instance().opener("cheque");
  ASSERT_NE(abrir, nullptr);
  auto f = doMenu<fv::Tfrmcheque>("actcheque");
  // The form is opened before the opener is called, because the opener gets just the code and has
  // to find the open form by itself.
  ASSERT_TRUE(f);
  (*abrir)(7);
  ASSERT_TRUE(f->qry().active());
  EXPECT_EQ(f->qry().field("cdcheque").asInt64(), 7);
  // With the form destroyed, the second call has no expectation to meet beyond returning normally.
  f.reset();
  (*abrir)(7);  // no form open: nothing to show it in
}

TEST_F(TelasCheque, LocalizarChequePeloRegistro) {
  // The doubled quote is SQL's way of writing one, so cheque 4 has the number A'1. Cheque 5 is
  // there to be left out by the search.
  script("insert into cheque (cdempresa, cdcheque, cdbanco, nucheque, vlcheque, vlsaldo) values (1, 4, 1, 'A''1', 10, 10);"
         "insert into cheque (cdempresa, cdcheque, cdbanco, nucheque, vlcheque, vlsaldo) values (1, 5, 1, 'B2', 10, 10);");
  RoteiroBusca roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<orvane::ui::view::TfrmLocalizarCheque*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    // The box gets the quote once, as a person types it; finding one record shows that it was
    // searched as part of the number.
    f->findChild<QLineEdit*>("edtnucheque")->setText(QStringLiteral("A'1"));
    f->btnFindClick();
    EXPECT_EQ(f->modelo().query().recordCount(), 1);
    orvane::uitest::fotografar(*f, "localizar-cheque", false);
    return static_cast<int>(QDialog::Accepted);
  };
  ASSERT_NE(orvane::ui::pesquisaTabela("cheque"), nullptr);
  // The call runs the steps above and, once they accept, returns the code of the cheque found: 4.
  EXPECT_EQ(orvane::ui::PesquisarTabela("cheque"), 4);
  // The script is a local of this test, so the global pointer to it must be cleared before it goes
  // out of scope.
  orvane::ui::view::setExecucaoDialogo(nullptr);
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

}  // namespace
