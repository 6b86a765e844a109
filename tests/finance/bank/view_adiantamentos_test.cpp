// Advances on screen: the cash box's actions open the advance and reversal
// dialogs (and "Editar" reopens an advance move); the advance form shows what
// may be done with the advance; the transfer dialog doubles as a number box.
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>
#include <string>

#include "finance/balances/model/balance_service.h"
#include "finance/bank/advances/controller/gerar_adiantamento.h"
#include "finance/bank/advances/controller/transferir_adiantamento.h"
#include "finance/bank/advances/view/adiantamentos.h"
#include "finance/bank/advances/view/adntcliente.h"
#include "finance/bank/moves/view/caixa.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/sessioncontext.h"
#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_base.h"

namespace {

namespace fv = orvane::finance::view;
namespace fin = orvane::finance;
using orvane::core::Currency;

// Takes the place of the dialog runner while a test is going on, so a dialog opened by an action
// or a static call is driven by the steps and closed without anyone at the screen. Each test sets
// its steps before the call that opens the dialog.
class RoteiroAd : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  // The dialog is shown before the steps run because isVisible() on a child is true only when its
  // window is visible too. With no steps set the result is Rejected, which the opening code takes
  // as a cancel.
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// The preview as a reader sees it: the pages written to a PDF.
class LeitorAd : public orvane::platform::report::Previewer {
 public:
  explicit LeitorAd(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  // Writing replaces what an earlier preview left at the same path, so the file holds the last one
  // printed. The counter is what tells a single preview from several or none.
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    ++vezes;
  }
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

class TelaAdiantamentos : public orvane::uitest::SessionFixture {
 protected:
  // The base fixture goes first because script() needs its session. The company switches are set
  // to 'N' here so that the representative, production order and chart of accounts start out
  // unused; a test that needs one turns it on before it opens a form.
  void SetUp() override {
    SessionFixture::SetUp();
    script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
           "VALUES (1, 1, 1, 1, 'BANCO', current_date - 3, 0, 0);"
           "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');"
           "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 11, 'GAMA', 'GAMA LTDA', 'J');"
           "UPDATE empresa SET nudiasanteriormovbancario=-1, nudiasposteriormovbancario=-1, bocntcusto='N', "
           "boplconta='N', borepresentante='N', boadntclienteordproducao='N' WHERE cdempresa=1;");
    // Only a pointer is handed over, so the runner has to stay alive while it is installed.
    // TearDown takes it back before the fixture and its member are destroyed.
    orvane::ui::view::setExecucaoDialogo(&roteiro);
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    // Search forms are kept between calls and hold on to the session's connection, so they are
    // dropped before the base TearDown ends that session.
    orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
    SessionFixture::TearDown();
  }
  // Gives an empty string when nothing was said, since back() on an empty list is undefined. An
  // empty result can therefore stand for "no message" in an expectation.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // An advance of customer 10 written by the dialog's rules; its code.
  std::int32_t adiantamento(double v) {
    // Goes through the controller instead of inserting rows, so the bank move and the advance are
    // both written. codigo() is the code of the bank move, which is why the advance's own code is
    // then looked up by cdmovbancario. Confirmar comes before Gravar, in the order used here.
    fin::TControllerGerarAdiantamento c;
    c.Abrir("adntcliente", 1, 0, false);
    c.cdpessoa = 10;
    c.valor = Currency::fromDouble(v);
    c.Confirmar();
    c.Gravar();
    return static_cast<std::int32_t>(
        getInt("select cdadntcliente from adntcliente where cdmovbancario=:m", {{"m", c.codigo()}}));
  }
  RoteiroAd roteiro;
};

TEST_F(TelaAdiantamentos, CaixaGeraEditaEEstornaUmAdiantamento) {
  fv::Tfrmcaixafinanceiro tela;
  // The account is found by its code, not by its position in the list, so the test does not depend
  // on how the box is sorted.
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  ASSERT_TRUE(tela.acao("actadntcliente")->isEnabled());
  EXPECT_EQ(tela.acao("actadntfornecedor")->shortcut().toString(), QStringLiteral("Ctrl+F"));
  // These steps run inside trigger(), before it returns, so the expectations after the trigger see
  // the finished operation. They return an int, which rules out the ASSERT macros: those leave
  // with a plain return. Hence EXPECT and an early Rejected.
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::TfrmGerarAdiantamento*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ADIANTAMENTO DE CLIENTE"));
    EXPECT_EQ(f->cbxcdconta()->currentData().toInt(), 1);
    EXPECT_FALSE(f->cbxcdrepresentante()->isVisible()) << "representative setting off";
    EXPECT_FALSE(f->edtcdordproducao()->isVisible());
    f->edtcdpessoa()->setText("10");
    // setText() does not emit editingFinished, which a person leaving the field would cause. The
    // signal is emitted by hand so that whatever the form does on leaving the field takes place.
    emit f->edtcdpessoa()->editingFinished();
    f->edtvalor()->setText("300,00");
    emit f->edtvalor()->editingFinished();
    f->btnok()->click();
    return d.result();
  };
  tela.acao("actadntcliente")->trigger();
  EXPECT_EQ(ultima(), "Operação realizada.");
  ASSERT_EQ(tela.qry().recordCount(), 1);
  // Money taken from a customer enters the account: the 300 stands in vldeposito, under movement
  // 13.
  EXPECT_EQ(tela.controlador().linhas()[0].cdmovimentacao, 13);
  EXPECT_EQ(tela.controlador().linhas()[0].vldeposito, Currency::fromUnits(300));

  // "Editar" on the advance move reopens it in the dialog.
  tela.qry().setRecNo(1);
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::TfrmGerarAdiantamento*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(f->edtcdpessoa()->text(), QStringLiteral("10"));
    EXPECT_TRUE(f->edtvalor()->isEnabled());
    f->edtvalor()->setText("350,00");
    f->btnok()->click();
    return d.result();
  };
  tela.acao("actEditar")->trigger();
  // Still one row: the edit rewrites the move with 350 and does not add a second one beside it.
  ASSERT_EQ(tela.qry().recordCount(), 1);
  EXPECT_EQ(tela.controlador().linhas()[0].vldeposito, Currency::fromUnits(350));

  // The reversal of part of it.
  const std::int64_t ad = getInt("select cdadntcliente from adntcliente");
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::TfrmEstornoAdiantamento*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Estorno de Adiantamento de Cliente"));
    // Leaving the code field fills in the rest: the person's name and the open balance of 350,00.
    // The test then lowers the amount to 100, which shows that the proposed value can be reduced.
    f->edtcdadiantamento()->setText(QString::number(ad));
    emit f->edtcdadiantamento()->editingFinished();
    EXPECT_EQ(f->edtvalor()->text(), QStringLiteral("350,00")) << "the whole balance";
    EXPECT_EQ(f->lblpessoa()->text(), QStringLiteral("10 - ALFA"));
    f->edtvalor()->setText("100,00");
    f->btnok()->click();
    return d.result();
  };
  tela.acao("actestornoadntcliente")->trigger();
  EXPECT_EQ(ultima(), "Operação realizada.");
  ASSERT_EQ(tela.qry().recordCount(), 2);
  // A reversal is a move of its own, 201, and goes out as vlpagamento. The first move keeps its
  // row, and the advance's balance falls from 350 to 250.
  EXPECT_EQ(tela.controlador().linhas()[1].cdmovimentacao, 201);
  EXPECT_EQ(tela.controlador().linhas()[1].vlpagamento, Currency::fromUnits(100));
  EXPECT_EQ(getStr("select vlsaldo from adntcliente"), "250");
}

TEST_F(TelaAdiantamentos, FormularioMostraOQueOAdiantamentoPermite) {
  // The state built here is used to the end of the test: customer 10 takes 300 and passes 100 to
  // customer 11. That leaves the source with a balance of 200 and creates a second advance, found
  // below as the only one of customer 11.
  const std::int32_t ad = adiantamento(300);
  fin::TControllerTransferirAdiantamento t;
  t.Abrir("cliente", ad, 10);
  t.cdpessoa = 11;
  t.valor = Currency::fromUnits(100);
  t.Gravar();
  const std::int64_t destino = getInt("select cdadntcliente from adntcliente where cdcliente=11");

  fv::TfrmAdiantamento f(true);
  f.show();
  ASSERT_TRUE(f.Abrir(ad));
  EXPECT_TRUE(f.acao("acttransferir")->isVisible()) << "status 1";
  EXPECT_FALSE(f.acao("actexcluir")->isVisible()) << "not a transferred advance";
  ASSERT_EQ(f.qrybaixa().recordCount(), 1) << "the transfer; never the creation row";
  // This reference is used again after the form opens other advances, so it relies on the grid
  // keeping the same model from one Abrir to the next.
  auto& m = f.grdbaixa()->model();
  EXPECT_FALSE(f.grdbaixa()->view()->isColumnHidden(m.columnOf("CDADNTCLIENTEDESTINO")));
  EXPECT_TRUE(f.acao("actexcluirtransferencia")->isVisible());
  EXPECT_FALSE(f.findChild<QWidget*>("cdordproducao")->isVisible()) << "production-order setting off";
  EXPECT_EQ(orvane::uitest::buracoNaGrade(f.findChild<QWidget*>("gbxadiantamento")), "") << "no hole where it stood";
  // The advance's values are the dialogs' to change: "Editar" leaves them as they are.
  ASSERT_NE(f.acao("acteditar"), nullptr);
  f.acao("acteditar")->trigger();
  for (const char* c : {"vladntcliente", "vlutilizado", "vlsaldo", "cdcliente"}) {
    auto* e = f.findChild<QLineEdit*>(c);
    ASSERT_NE(e, nullptr) << c;
    EXPECT_TRUE(e->isReadOnly()) << c;
  }
  // The dataset must not stay in edit mode while the test goes on to read values and open other
  // advances. The check comes first because "Editar" may not have started an edit.
  if (f.qry().editing()) f.qry().cancel();
  // The amounts read as money: 300 taken, 100 of it transferred.
  for (auto [campo, texto] : {std::pair{"vladntcliente", "300,00"}, {"vlutilizado", "100,00"}, {"vlsaldo", "200,00"}})
    EXPECT_EQ(f.findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
  auto* observacao = f.findChild<QLabel*>("lbldsobservacao");
  ASSERT_NE(observacao, nullptr);
  EXPECT_EQ(observacao->text(), QStringLiteral("Observação"));
  // On a screen of 1366x768 the settlements have room for several rows under their
  // navigator (position, "Filtrar", "Exportar Excel"), the remarks a few lines.
  f.resize(1366, 768);
  // The new size reaches the child widgets through layout events, so these are handled before the
  // grid's height is measured.
  QApplication::processEvents();
  // The limit follows the row height of the running style instead of a fixed number of pixels:
  // with rows of 30 pixels the viewport must be at least 150 high.
  EXPECT_GE(f.grdbaixa()->view()->viewport()->height(), 5 * f.grdbaixa()->view()->verticalHeader()->defaultSectionSize());
  ASSERT_NE(f.findChild<QLabel*>("tlbbaixaposicao"), nullptr);
  EXPECT_EQ(f.findChild<QLabel*>("tlbbaixaposicao")->text(), QStringLiteral("1 de 1"));
  for (auto [nome, texto] : {std::pair{"tlbbaixafiltrar", "Filtrar"}, {"tlbbaixaexportar", "Exportar Excel"}}) {
    auto* a = f.findChild<QAction*>(nome);
    ASSERT_NE(a, nullptr) << nome;
    EXPECT_EQ(a->text().toStdString(), texto);
  }
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f.grab().save(QString::fromUtf8(dir) + "/adiantamento.png");

  // The destination: untouched and transferred, never transferred itself.
  ASSERT_TRUE(f.Abrir(destino));
  EXPECT_TRUE(f.acao("actexcluir")->isVisible());
  EXPECT_EQ(f.qrybaixa().recordCount(), 0);
  EXPECT_TRUE(f.grdbaixa()->view()->isColumnHidden(m.columnOf("CDADNTCLIENTEDESTINO")));
  EXPECT_FALSE(f.acao("actexcluirtransferencia")->isVisible());

  // "Transferir" the rest of the source through the dialog: used up, it offers no more.
  ASSERT_TRUE(f.Abrir(ad));
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<fv::Tfrmdlgtransferiradntcliente*>(&d);
    if (!dlg) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Transferir Adiantamento de Cliente"));
    EXPECT_EQ(dlg->lblpessoa()->text(), QStringLiteral("Cliente"));
    EXPECT_EQ(dlg->lblsaldo()->text(), QStringLiteral("200,00"));
    // "Ok" starts disabled and is enabled once the person and the amount have been entered. A
    // click on a disabled button does nothing, so the check at the end comes before the click.
    EXPECT_FALSE(dlg->btnok()->isEnabled()) << "no amount yet";
    dlg->edtcdpessoa()->setText("11");
    emit dlg->edtcdpessoa()->editingFinished();
    dlg->edtvalor()->setText("200,00");
    emit dlg->edtvalor()->editingFinished();
    EXPECT_TRUE(dlg->btnok()->isEnabled());
    dlg->btnok()->click();
    return d.result();
  };
  f.acao("acttransferir")->trigger();
  // 300 less the 100 and the 200 transferred leaves nothing, and the status goes from 1 to 2.
  // Joined to text inside the SQL, the amount keeps its four decimals, "0.0000", unlike a balance
  // read alone, which came back as "250" in the test above.
  EXPECT_EQ(getStr("select cdstadntcliente || ' ' || vlsaldo from adntcliente where cdadntcliente=" + std::to_string(ad)),
            "2 0.0000");
  EXPECT_FALSE(f.acao("acttransferir")->isVisible()) << "status 2";

  // "Adiantamento" prints report 321 for the advance shown: the reader sees it alone.
  {
    // The process number keeps test programs running at the same time from writing to one
    // another's file.
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() / ("adiantamento-321-" + std::to_string(::getpid()) + ".pdf");
    LeitorAd leitor(pdf);
    // The previewer is installed for this one print and removed right after it, because it is a
    // local object that ends with the block.
    orvane::platform::report::setPreviewer(&leitor);
    f.acao("actadiantamento")->trigger();
    orvane::platform::report::setPreviewer(nullptr);
    EXPECT_EQ(leitor.vezes, 1) << ultima();
    const std::string texto = orvane::testreport::pdfText(pdf);
    EXPECT_NE(texto.find("Adiantamento " + std::to_string(ad) + " - UTILIZADO"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Cliente: 10 - ALFA"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Valor: 300,00 Utilizado: 300,00 Saldo: 0,00"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("GAMA"), std::string::npos) << "only the advance shown";
    std::filesystem::remove(pdf);
  }

  // A title settled with an advance is no transfer: nothing to undo.
  const std::int32_t outro = adiantamento(50);
  // The title of 20 exists only to be settled with the new advance of 50, so the settlement row
  // points at a title and not at another advance.
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, "
       "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, 5, '5/1', 1, 1, current_date, current_date, "
       "current_date, 20, 20)");
  fin::TBaixa uso;
  uso.cdduplicata = 5;
  uso.cdadntcliente = outro;
  uso.vlbaixa = uso.vlliquido = Currency::fromUnits(20);
  // The date comes from the database server, so the settlement does not depend on the clock or
  // time zone of the machine running the test.
  uso.dtbaixa = orvane::core::Date(orvane::persistence::session().serverTimestamp());
  fin::BalanceService::emTransacao([&](fin::BalanceService& sv) { sv.incluirBaixa(uso); });
  ASSERT_TRUE(f.Abrir(outro));
  ASSERT_EQ(f.qrybaixa().recordCount(), 1);
  // There is a settlement row, yet the undo action and the destination column stay hidden. Both
  // depend on the kind of row, not on the grid having rows.
  EXPECT_FALSE(f.acao("actexcluirtransferencia")->isVisible());
  EXPECT_TRUE(f.grdbaixa()->view()->isColumnHidden(m.columnOf("CDADNTCLIENTEDESTINO")));
}

// The advance's codes open their records through the main window (the
// person and the origin by a double click, the bank move by a click), and
// "Imprimir" holds the advance's own print.
TEST_F(TelaAdiantamentos, OsCodigosDoAdiantamentoAbremSeusRegistros) {
  const std::int32_t ad = adiantamento(300);
  fin::TControllerTransferirAdiantamento t;
  t.Abrir("cliente", ad, 10);
  t.cdpessoa = 11;
  t.valor = Currency::fromUnits(100);
  t.Gravar();
  const std::int64_t destino = getInt("select cdadntcliente from adntcliente where cdcliente=11");
  const std::int64_t mov = getInt("select cdmovbancario from adntcliente where cdadntcliente=:a", {{"a", ad}});

  // The smallest main window the form can be given: a real widget that reports each action as
  // available and as done. What the test watches are the openers registered below, not this
  // window.
  struct Janela : QWidget, orvane::app::JanelaPrincipal {
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view) override { return true; }
    std::string formularioAtual() const override { return {}; }
  } janela;
  std::vector<std::string> abertos;
  // The openers live in a catalogue shared by the whole program, so the ones found here are kept
  // and registered again at the end. Where there was none, an empty one is put back.
  std::vector<std::pair<std::string, orvane::app::ActionCatalogue::Opener>> guardados;
  for (const char* tbl : {"cliente", "movbancario", "adntcliente"}) {
    const auto* antigo = orvane::app::ActionCatalogue::instance().opener(tbl);
    guardados.emplace_back(tbl, antigo ? *antigo : orvane::app::ActionCatalogue::Opener{});
    // The table name is copied into the lambda, while the list is held by reference. The opener
    // must therefore be replaced before the list goes out of scope, which the last loop of the
    // test does.
    orvane::app::registerOpener(tbl, [&abertos, tbl = std::string(tbl)](std::int64_t c) {
      abertos.push_back(tbl + " " + std::to_string(c));
    });
  }
  auto* f = new fv::TfrmAdiantamento(true, &janela);
  janela.show();
  ASSERT_TRUE(f->Abrir(destino));
  // The lambda returns nothing, so ASSERT_NE is allowed in it. A failure leaves only the lambda,
  // not the test, and skips the double click on a null widget.
  auto duplo = [](QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseDClick(w, Qt::LeftButton);
  };
  // The destination is opened first because only it has an origin: its customer is 11 and its
  // origin is the source advance. The bank move is then read from the source.
  duplo(f->findChild<QWidget*>("cdcliente"));
  duplo(f->findChild<QWidget*>("cdadntclienteorigem"));
  ASSERT_TRUE(f->Abrir(ad));
  QTest::mouseClick(f->findChild<QWidget*>("cdmovbancario"), Qt::LeftButton);
  // The whole list is compared, so order and number count as well: a field that opened its record
  // twice, or one that did not open it, fails here.
  EXPECT_EQ(abertos, (std::vector<std::string>{"cliente 11", "adntcliente " + std::to_string(ad),
                                               "movbancario " + std::to_string(mov)}));
  QAction* imprimir = f->acao("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  ASSERT_NE(imprimir->menu(), nullptr);
  EXPECT_TRUE(imprimir->menu()->actions().contains(f->findChild<QAction*>("actadiantamento")));
  // Deleted by hand while the window it was given still exists, and before the openers are put
  // back.
  delete f;
  for (auto& [tbl, o] : guardados) orvane::app::registerOpener(tbl, o);
}

TEST_F(TelaAdiantamentos, PlanoDeContasPelaBuscaDaNatureza) {
  // Turns on the setting the fixture had switched off. It has to be done before the dialog is
  // created, since the field's visibility is checked as soon as the dialog is shown.
  script("UPDATE empresa SET boplconta='S' WHERE cdempresa=1;"
         "INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES "
         "(1, 1, '1', 'RECEITA ANTECIPADA', 1, 'S');");
  busca.textos = {"1"};
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::TfrmGerarAdiantamento*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    auto* nu = d.findChild<QLineEdit*>("edtnuplconta");
    EXPECT_TRUE(nu->isVisible()) << "the company uses the chart of accounts";
    QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    // sendEvent delivers the key at once and does not take ownership, so the event can live on the
    // stack and the field can be read on the next line.
    QApplication::sendEvent(nu, &f11);
    EXPECT_EQ(nu->text(), QStringLiteral("1"));
    EXPECT_EQ(d.findChild<QLabel*>("lblnmplconta")->text(), QStringLiteral("RECEITA ANTECIPADA"));
    return static_cast<int>(QDialog::Rejected);
  };
  EXPECT_FALSE(fv::TfrmGerarAdiantamento::GerarAdiantamento("adntcliente", 1, 0, false));
  ASSERT_FALSE(busca.chamadas.empty());
  EXPECT_EQ(busca.chamadas.back(), "Pesquisar plconta 1") << "a customer advance: revenue accounts";
}

TEST_F(TelaAdiantamentos, OsQuatroNumerosDoDialogoDeTransferencia) {
  // Three of the four number boxes return the amount and differ only in the caption, so they share
  // a table. The fourth changes a variable in place and is tested after the loop.
  struct Caso {
    std::function<Currency()> chamar;
    QString caption;
  };
  const Caso casos[] = {{[] { return fv::Tfrmdlgtransferiradntcliente::QtItemECF(); }, "Informe a quantidade"},
                        {[] { return fv::Tfrmdlgtransferiradntcliente::AcrescimoItemECF(); }, "Informe o acréscimo"},
                        {[] { return fv::Tfrmdlgtransferiradntcliente::DescontoItemECF(); }, "Informe o desconto"}};
  for (const Caso& c : casos) {
    roteiro.passos = [&](QDialog& d) {
      auto* dlg = dynamic_cast<fv::Tfrmdlgtransferiradntcliente*>(&d);
      EXPECT_EQ(d.windowTitle(), c.caption);
      EXPECT_FALSE(dlg->edtcdpessoa()->isVisible());
      EXPECT_FALSE(dlg->lblsaldo()->isVisible());
      // Typed with a decimal comma, as on screen, and compared below with the same number parsed
      // from a decimal point.
      dlg->edtvalor()->setText("2,5");
      dlg->btnok()->click();
      return d.result();
    };
    EXPECT_EQ(c.chamar(), Currency::parse("2.5"));
    roteiro.passos = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    // A cancelled box returns a zero amount, so the caller gets no separate sign that the person
    // gave up.
    EXPECT_EQ(c.chamar(), Currency()) << "cancelled";
  }
  Currency v = Currency::fromUnits(80);
  // The steps still installed are the cancelling ones left by the last round of the loop, which is
  // why this call returns false and leaves 80 untouched.
  EXPECT_FALSE(fv::Tfrmdlgtransferiradntcliente::Alterar_Valor_locacao(v));
  EXPECT_EQ(v, Currency::fromUnits(80)) << "left as given on cancel";
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<fv::Tfrmdlgtransferiradntcliente*>(&d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Alterar valor da locação"));
    EXPECT_EQ(dlg->edtvalor()->text(), QStringLiteral("80,00"));
    dlg->edtvalor()->setText("-1");
    dlg->btnok()->click();
    // A refused amount leaves the dialog open, so the same steps go on to type 95 and press "Ok"
    // again. The result returned is that of the second press.
    EXPECT_EQ(ultima(), "Valor não pode ser negatvo.");
    dlg->edtvalor()->setText("95");
    dlg->btnok()->click();
    return d.result();
  };
  EXPECT_TRUE(fv::Tfrmdlgtransferiradntcliente::Alterar_Valor_locacao(v));
  EXPECT_EQ(v, Currency::fromUnits(95));
}

}  // namespace
