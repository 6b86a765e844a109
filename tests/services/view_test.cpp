// The rental and equipment screens offscreen over a real database copy: a
// rental written by patrimony number, saved with its balance, put under
// contract, returned through the dialog, copied and the copy deleted; the
// equipment form's fields by the type's flags and its patrimony rule; the copy
// of a rental type; the quick new-equipment form; the equipment type and
// group forms; the accessories issued from stock and taken back; the item
// status change, exchange and corrections of a browsed rental.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>
#include <map>

#include "core/errors.h"

#include "accounting/accounts/model/servicos.h"
#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "messaging/email/classe/rtf.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/report/engine.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/verticalgrid.h"
#include "platform/db/query.h"
#include "services/equipment/model/equipamento.h"
#include "services/equipment/view/equipamento.h"
#include "services/equipment/view/grpequipamento.h"
#include "services/equipment/view/novo_equipamento.h"
#include "services/equipment/view/tpequipamento.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/view/dialogo_baixarequisicao.h"
#include "services/rental/view/dialogo_locacaodevolucao.h"
#include "services/rental/view/locacao.h"
#include "services/rental/view/tplocacao.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "tests/support/testkit.h"
#include "tests/ui/foto.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using namespace orvane::services::view;
using State = db::Dataset::State;

// Runs in place of the normal modal execution of a dialog. The screen's call gets whatever number
// the script returns, so the test decides whether the dialog counts as accepted, and no dialog
// waits for a person. It is registered by address in SetUp, so the fixture must outlive each
// screen that may open a dialog.
class Roteiro : public ui::view::ExecucaoDialogo {
 public:
  // The script for the next dialog, replaced between the steps of a test. The scripts mostly
  // capture locals by reference and stay set after their dialog closes, so one left over also
  // answers a later dialog. Set it to nullptr where no dialog is expected.
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    // The scripts set focus, send keys and check isVisible, which need a shown dialog. show()
    // returns at once, unlike exec(), so the script runs right after it in the same call.
    d.show();
    // Without a script the dialog ends as a cancel, so an unplanned dialog cannot hang the run and
    // the screen takes its cancel path.
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// What the print form previews, written as a PDF and read back as text; one
// text per print.
class Leitor : public orvane::platform::report::Previewer {
 public:
  explicit Leitor(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  // Each print is written over the same file and read back at once, before the next print can
  // replace it. The texts pile up in order, so the size of textos tells how many prints happened
  // and back() is the latest.
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    textos.push_back(orvane::testreport::pdfText(arquivo_));
  }
  std::vector<std::string> textos;

 private:
  std::filesystem::path arquivo_;
};

// Gives each test a database with one customer, one equipment of five units (PAT-01, type 1) and
// one daily rental type of ten days, and replaces the dialogs and the print preview by scripted
// ones. The balances in the tests follow from those five units: what is out on items plus qtsaldo
// makes five.
class TelasLocacao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    // The base comes first because the lines below use what it prepares: the database behind exec
    // and the file whose settings the data module opens.
    SessionFixture::SetUp();
    // The process id in the name keeps two test processes running side by side from writing the
    // same previa.pdf. Without ORVANE_TEST_DIR the folder goes under /tmp.
    pasta = std::filesystem::path(std::getenv("ORVANE_TEST_DIR") ? std::getenv("ORVANE_TEST_DIR") : "/tmp") /
            ("telaslocacao-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    leitor = std::make_unique<Leitor>(pasta / "previa.pdf");
    // The report engine gets a raw pointer while the fixture keeps the ownership. TearDown must
    // therefore clear it before leitor is destroyed, and the same goes for dtm and roteiro below.
    orvane::platform::report::setPreviewer(leitor.get());
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    exec("update empresa set bolocacao = 'S' where cdempresa = 1");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CONSTRUTORA ALFA')");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, vllocacao, boqtitem, bonuserie, "
         "bonupatrimonio, bopertenceempresa, boautorizada) values (1, 1, 'BETONEIRA', 0, 'S', 'S', 'S', 'S', 'N')");
    // One day costs 20, the only price step of type 1. Ten days of the seeded rental type
    // therefore give a unit price of 10 x 20 = 200.
    exec("insert into tpequipamentopreco (cdempresa, cdtpequipamento, nudias, vlpreco) values (1, 1, 1, 20)");
    // Five units, all at hand. invariante() has this 5 written into it, so changing the quantity
    // here means changing it there and in the balances the tests expect.
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, nupatrimonio, "
         "bopertenceempresa, qtitem, qtsaldo, vlequipamento, cdstequipamento) values (1, 1, 'BETONEIRA 400L', 1, "
         "'PAT-01', 'S', 5, 5, 3500, 1)");
    // The ten days and the daily charge are behind the totals of the tests: with 'S' a total is
    // quantity x unit value x days, for example 2 x 20 x 10 = 400.
    exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, nudias, bodiaria) values (1, 1, 'DIARIA', 10, "
         "'S')");
  }
  // Undoes SetUp while the fixture's members still exist: the registered previewer, dialog runner
  // and data module are process-wide and point into this object. The base goes last, since it
  // takes away the session the others rely on.
  void TearDown() override {
    orvane::platform::report::setPreviewer(nullptr);
    // Assigning fresh objects drops the services a test installed. They are shared by the whole
    // process, so without this the next test would start with them already in place.
    ui::servicosContabeis() = ui::ServicosContabeis();
    ui::servicosDltTabela() = ui::ServicosDltTabela();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // stop the lines below it from running.
    std::filesystem::remove_all(pasta, ec);
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  void accounting() { orvane::accounting::instalarServicos(); }
  // Besides the expected messages this explains failures: a refused action usually leaves its
  // reason as the last message, so the checks print it. It looks back over the whole list, so a
  // text from an earlier step is returned when the last action said nothing.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Finds the action by its object name and triggers it as a menu or button would. The ASSERT
  // leaves only this helper, so after a wrong name the failure is recorded and the calling test
  // still goes on.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  std::int64_t saldo() { return getInt("select qtsaldo from equipamento where cdempresa = 1 and cdequipamento = 1"); }
  // The units at hand must equal the five owned less what the items still have out: with three out
  // the balance is 2 = 5 - 3. The coalesce makes an equipment without items count as none out. It
  // holds only where the seeded rows and balance agree and equipment 1 keeps its five units.
  bool invariante() {
    return saldo() ==
           5 - getInt("select coalesce(sum(qtsaldo), 0) from itlocacao where cdempresa = 1 and cdequipamento = 1");
  }
  // The message a field refuses the value with ("" when it takes it).
  static std::string recusado(db::Dataset& ds, const char* campo, std::int64_t valor) {
    // The field's own rules run inside the assignment, so a refusal arrives here as an exception.
    // When the value is accepted it stays in the dataset, so a check that expects "" also changes
    // the record for the lines after it.
    try {
      ds.field(campo).setInt64(valor);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  // The status-change dialog answered with that status and justification.
  void escolherStatus(const char* status, const char* justificativa) {
    // Captured by value because the script runs later, when an action opens the dialog and this
    // function has long returned. The pointers stay valid since the callers pass string literals.
    // The cast takes for granted that the next dialog is the status one.
    roteiro.passos = [status, justificativa](QDialog& d) {
      auto& m = static_cast<ui::view::Tfrmmudaretapa&>(d);
      // findText gives -1 for a name that is not in the list, which leaves the box without a
      // choice. The status then fails to change and the check after the action shows it.
      m.cbx()->setCurrentIndex(m.cbx()->findText(status));
      m.memdsjutificativa()->setPlainText(justificativa);
      m.btnok()->click();
      return d.result();
    };
  }
  // The text of the last print ("" when nothing printed).
  std::string impresso() const { return leitor->textos.empty() ? "" : leitor->textos.back(); }
  Roteiro roteiro;
  orvane::persistence::Tdtmmain dtm;
  std::filesystem::path pasta;
  std::unique_ptr<Leitor> leitor;
};

// Follows one rental through its whole life and checks the balance of the five units at each step:
// 3 rented leave 2, 2 returned make 4, the copy takes the unit still out and leaves 3, and
// deleting the copy gives 4 again. Each step starts from the rows the step before it wrote, so the
// order matters.
TEST_F(TelasLocacao, ARentalByPatrimonyIsSavedPutUnderContractReturnedCopiedAndDeleted) {
  Tfrmlocacao form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  // Customer and type go in before the first item. The item takes its ten days from the rental,
  // and its price and totals are worked out from them.
  form.qry().field("cdcliente").setInt64(1);
  form.qry().field("cdtplocacao").setInt64(1);
  form.NovoItem();
  auto& it = form.qryitlocacao();
  // The item has a typed code apart from the equipment's own code. Typing the patrimony number
  // looks the equipment up and fills cdequipamento with 1.
  it.field("cddigitado").setString("PAT-01");
  EXPECT_EQ(it.field("cdequipamento").asInt64(), 1) << ultima();
  // More units than the equipment has are refused as typed.
  EXPECT_EQ(recusado(it, "qtitem", 6),
            "Equipamento possui saldo (5) insuficiente para ser locado.\rSelecione outro equipamento para continuar.");
  // The refused 6 leaves the quantity as it was, at the single unit a new item starts with.
  EXPECT_EQ(it.field("qtitem").asInt64(), 1);
  // A new quantity takes the equipment's price for the item's days again (10
  // days at 20 a day) and totals every unit for every day.
  it.field("vlunitario").setCurrency(orvane::core::Currency::fromUnits(7));
  // The price was set to 7 just before so that the recalculation can be seen. Ten days at 20 make
  // a unit price of 200, and since the type charges by day the total is 3 x 200 x 10 = 6000.
  it.field("qtitem").setInt64(3);
  EXPECT_EQ(it.field("vlunitario").asCurrency(), orvane::core::Currency::fromUnits(200));
  EXPECT_EQ(it.field("vltotal").asCurrency(), orvane::core::Currency::fromUnits(6000));
  {
    // The discount's rate reads as one ("2,50"), not as a bare number.
    it.field("prdesconto").setDouble(2.5);
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grditlocacao");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->rows().index(0, g->model().columnOf("prdesconto")).data(Qt::DisplayRole).toString().toStdString(),
              "2,50");
    // Back to no discount, so the rate tried here does not enter the totals saved below.
    it.field("prdesconto").setDouble(0);
  }
  it.post();
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // Kept in a local because the form moves on to the copy later in the test, and the original is
  // still needed by its code.
  const std::int64_t cd = form.qry().field("cdlocacao").asInt64();
  EXPECT_EQ(saldo(), 2);
  EXPECT_TRUE(invariante());

  // The whole rental's print lists its item and puts it under contract; an
  // item without its expected date is refused first.
  exec("update itlocacao set dtprevista = null where cdempresa = 1 and cdlocacao = :l", {{"l", cd}});
  // The row was changed behind the form's back, so the rental is opened again before printing. The
  // form would otherwise work on the rows it had already read.
  form.Abrir(cd);
  executar(form, "actimprimirlocacao");
  EXPECT_EQ(ultima(), "A data prevista não está preenchida nos itens.");
  EXPECT_TRUE(leitor->textos.empty());
  // Nine days after the start is the tenth day, as the first day counts: the same ten days the
  // item is rented for.
  exec("update itlocacao set dtprevista = dtinicio + 9 where cdempresa = 1 and cdlocacao = :l", {{"l", cd}});
  form.Abrir(cd);
  executar(form, "actimprimirlocacao");
  // Status 4 is under contract. The refused print above must not have reached it, and the
  // successful one moves the item there as part of printing.
  EXPECT_EQ(getInt("select cdstitlocacao from itlocacao where cdempresa = 1 and cdlocacao = :l", {{"l", cd}}), 4)
      << ultima();
  ASSERT_EQ(leitor->textos.size(), 1u) << ultima();
  for (const std::string& texto : {std::string("Locação Completo"), "Locação " + std::to_string(cd) + " - DIARIA",
                                   std::string("CONSTRUTORA ALFA"), std::string("BETONEIRA 400L"),
                                   std::string("Total dos itens:")})
    EXPECT_NE(impresso().find(texto), std::string::npos) << texto << "\n" << impresso();

  // A return of 2 units 10 days after the start.
  const std::int64_t item = getInt("select cditlocacao from itlocacao where cdempresa = 1 and cdlocacao = :l", {{"l", cd}});
  // A start nine days ago makes today the tenth day, so the dialog should propose 10 days whatever
  // date the test runs on.
  exec("update itlocacao set dtinicio = current_date - 9 where cdempresa = 1 and cditlocacao = :i", {{"i", item}});
  form.Abrir(cd);
  roteiro.passos = [&](QDialog& d) {
    auto& dlg = static_cast<TfrmdlglocacaoDevolucao&>(d);
    auto& m = dlg.linhas();
    EXPECT_EQ(m.field("nudias").asInt64(), 10);
    // The quantity is typed only while more than one unit is out.
    auto* g = d.findChild<orvane::platform::widgets::DataGrid*>("grd");
    if (!g) {
      ADD_FAILURE() << "no grid";
      return 0;
    }
    // The rule looks at the current row, so the test changes the row to see it change: with 3
    // units out the quantity can be focused, with 1 it cannot, while the total can in both cases.
    EXPECT_TRUE(g->view()->cellFocusRule(g->model().columnOf("qtitem")));
    m.edit();
    m.field("qtsaldo").setInt64(1);
    EXPECT_FALSE(g->view()->cellFocusRule(g->model().columnOf("qtitem")));
    EXPECT_TRUE(g->view()->cellFocusRule(g->model().columnOf("vltotal")));
    // Throws away the balance of 1 used for the rule. The real return below needs the 3 units that
    // are out.
    m.cancel();
    m.edit();
    m.field("qtitem").setInt64(2);
    m.post();
    // The total follows the typed quantity: 2 units x 200 x 10 days = 4000.
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromUnits(4000));
    // Enter in the return note number moves on; it does not confirm.
    auto* nf = d.findChild<QLineEdit*>("edtNFDEVOLUCAO");
    nf->setFocus();
    // Only a note number's nine digits are taken.
    QTest::keyClicks(nf, "x3000000000");
    EXPECT_EQ(nf->text().toStdString(), "300000000");
    nf->clear();
    QTest::keyClicks(nf, "77");
    QTest::keyClick(nf, Qt::Key_Return);
    // A result of 0 with the dialog still visible shows that Enter neither accepted nor closed it.
    // The click on the button further down is what confirms.
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.findChild<QAction*>("navexportar"), nullptr);
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  executar(form, "actdevolver");
  // One of the three units is still out, so the item goes to 6, the status of an item returned in
  // part. The balance below goes from 2 to 4 for the two units that came back.
  EXPECT_EQ(getInt("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", item}}), 6)
      << ultima();
  EXPECT_EQ(getInt("select nfdevolucao from devolucaolocacao where cdempresa = 1 and cdlocacao = :l", {{"l", cd}}), 77);
  EXPECT_EQ(saldo(), 4);
  EXPECT_TRUE(invariante());
  // The receipt of the return is printed at once.
  ASSERT_EQ(leitor->textos.size(), 2u) << ultima();
  for (const char* texto : {"Devolução de Equipamento", "BETONEIRA 400L", "Total devolvido:"})
    EXPECT_NE(impresso().find(texto), std::string::npos) << texto << "\n" << impresso();
  // The receipt printed again from either tab is this company's only, though
  // another company's return has the same codes.
  {
    const std::int64_t dev =
        getInt("select max(cdlocacaodevolucao) from locacaodevolucao where cdempresa = 1 and cditlocacao = :i",
               {{"i", item}});
    const std::int64_t doc = getInt("select max(cddevolucaolocacao) from devolucaolocacao where cdempresa = 1");
    // Company 2 gets an equipment, a rental, an item and a return with the very codes of company
    // 1. A receipt query that joins by code without the company would print this equipment's name
    // beside, or instead of, the right one.
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento) values (2, 1, 'GUINDASTE ALHEIO')");
    exec("insert into locacao (cdempresa, cdlocacao, cdcliente) values (2, :l, 1)", {{"l", cd}});
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cdstitlocacao, qtitem, qtsaldo) "
         "values (2, :i, :l, 1, 1, 1, 0)",
         {{"i", item}, {"l", cd}});
    exec("insert into locacaodevolucao (cdempresa, cdlocacaodevolucao, cditlocacao, cddevolucaolocacao, qtitem) "
         "values (2, :d, :i, :c, 1)",
         {{"d", dev}, {"i", item}, {"c", doc}});
    for (const char* acao : {"actimprimirdevolucao", "actimprimirdevolucaolocacao"}) {
      // Taken inside the loop so that each of the two actions must add exactly one print.
      // Otherwise the second check could pass on the text left by the first.
      const std::size_t antes = leitor->textos.size();
      executar(form, acao);
      ASSERT_EQ(leitor->textos.size(), antes + 1) << acao << ": " << ultima();
      EXPECT_NE(impresso().find("BETONEIRA 400L"), std::string::npos) << acao << "\n" << impresso();
      EXPECT_EQ(impresso().find("GUINDASTE ALHEIO"), std::string::npos) << acao << "\n" << impresso();
    }
    // The rows go in the reverse of the order they came in, return before item and item before
    // rental, so no row is left pointing at one already gone.
    exec("delete from locacaodevolucao where cdempresa = 2");
    exec("delete from itlocacao where cdempresa = 2");
    exec("delete from locacao where cdempresa = 2");
    exec("delete from equipamento where cdempresa = 2");
  }

  // The copy asks the focused item's equipment for the item's whole quantity
  // (3), though only the unit still out continues.
  exec("update equipamento set qtsaldo = 2 where cdempresa = 1 and cdequipamento = 1");
  const std::int64_t contratos = getInt("select count(*) from locacao where cdempresa = 1");
  executar(form, "actcopiar");
  EXPECT_EQ(ultima(), "Não existe saldo suficiente para copiar a locação.");
  EXPECT_EQ(getInt("select count(*) from locacao where cdempresa = 1"), contratos);
  // Puts back the true balance, 4 at hand with 1 out. The checks below depend on it.
  exec("update equipamento set qtsaldo = 4 where cdempresa = 1 and cdequipamento = 1");
  // The copy continues the unit still out; deleting the copy gives it back.
  executar(form, "actcopiar");
  // After a copy the form stands on the new rental, so this code must differ from the original.
  // The same fact makes the delete below act on the copy.
  const std::int64_t copia = form.qry().field("cdlocacao").asInt64();
  ASSERT_NE(copia, cd) << ultima();
  EXPECT_EQ(saldo(), 3);
  roteiro.passos = nullptr;
  // The answer is queued before the action, because the question is asked and answered inside the
  // trigger.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from locacao where cdempresa = 1 and cdlocacao = :l", {{"l", copia}}), 0)
      << ultima();
  EXPECT_EQ(saldo(), 4);
  EXPECT_TRUE(invariante());
}

// Moves the form between two types and compares what each shows, then tries to save a second
// equipment under a patrimony number already used. Type 2 is inserted without boqtitem, and its
// quantity stays hidden.
TEST_F(TelasLocacao, TheEquipmentFormShowsTheFieldsOfItsTypeAndRefusesARepeatedPatrimony) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, bonuserie, bonupatrimonio, bomarca, "
       "boautorizada) values (1, 2, 'GERADOR', 'N', 'S', 'S', 'S')");
  Tfrmequipamento form;
  form.show();
  // Called directly with a type code, with no equipment open, so the visibility is tested apart
  // from loading a record.
  form.ConfigurarTipoEquipamento(1);
  EXPECT_TRUE(form.controle("nuserie")->isVisibleTo(&form));
  EXPECT_FALSE(form.controle("cdmarca")->isVisibleTo(&form));
  EXPECT_TRUE(form.controle("qtitem")->isVisibleTo(&form));
  form.ConfigurarTipoEquipamento(2);
  EXPECT_FALSE(form.controle("nuserie")->isVisibleTo(&form));
  EXPECT_TRUE(form.controle("cdmarca")->isVisibleTo(&form));
  EXPECT_FALSE(form.controle("qtitem")->isVisibleTo(&form));

  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  // Its prices read as money, not as bare numbers.
  for (auto [campo, valor, texto] : {std::tuple{"vlequipamento", 1234.5, "1.234,50"}, {"vlhora", 80.0, "80,00"},
                                     {"vlcompra", 999.99, "999,99"}}) {
    // The value goes in through the dataset and is read from the edit, so the check covers the
    // formatting on the way to the screen: 1234.5 must show a dot for thousands, a comma and two
    // decimals.
    form.qry().field(campo).setDouble(valor);
    auto* e = form.findChild<QLineEdit*>(campo);
    ASSERT_NE(e, nullptr) << campo;
    EXPECT_EQ(e->text().toStdString(), texto) << campo;
  }
  form.qry().field("cdtpequipamento").setInt64(1);
  form.qry().field("nmequipamento").setString("BETONEIRA 2");
  form.qry().field("bopertenceempresa").setString("S");
  form.qry().field("nupatrimonio").setString("PAT-01");
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Número do Patrimônio é repetido em outro equipamento que pertence a empresa.");
  EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1"), 1);
  // The refused save left the record in insertion, so only the number is corrected and the same
  // record is saved. The count goes from 1 to 2, which shows the first attempt wrote nothing.
  form.qry().field("nupatrimonio").setString("PAT-02");
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1"), 2);
  orvane::uitest::fotografar(form, "equipamento");
}

// An equipment a rental item names is not deleted: the person reads why, in the
// database rule's own words, and the equipment stays open; one no item names goes.
TEST_F(TelasLocacao, TheEquipmentFormTellsWhyAnEquipmentInRentalItemsIsNotDeleted) {
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
       "values (1, 50, 1, 1, 1, '2026-12-12', 'N')");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
       "qtsaldo, nudias, dtinicio, vlunitario, vltotal) values (1, 500, 50, 1, 'PAT-01', 1, 1, 1, 10, '2026-12-12', 20, "
       "200)");
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, nupatrimonio, "
       "bopertenceempresa, qtitem, qtsaldo) values (1, 2, 'BETONEIRA 150L', 1, 'PAT-02', 'S', 1, 1)");
  Tfrmequipamento form;
  form.show();
  ASSERT_TRUE(form.Abrir(1)) << ultima();
  // The person says yes and the delete is still refused, so the message comes after the
  // confirmation, when the delete itself is tried.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  EXPECT_EQ(ultima(), "O equipamento 1 - BETONEIRA 400L está em itens de locação: não pode ser excluído nem mudar de "
                      "código.");
  EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1 and cdequipamento = 1"), 1);
  // The form still holds the equipment it failed to delete, so the person can go on working with
  // it.
  EXPECT_EQ(form.qry().field("cdequipamento").asInt64(), 1);
  ASSERT_TRUE(form.Abrir(2)) << ultima();
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1 and cdequipamento = 2"), 0) << ultima();
}

// "Km/Horímetro" in "Opções" and its tab follow the type's flag; each reading
// posted in the dialog takes the readings of the next revision (the last
// service order's final readings up to its date plus the equipment's

// The save asks what the type makes mandatory, refuses a serial another
// equipment has unless the type takes repeats, and names an unnamed equipment
// after its serial; an unknown or inactive type and a customer whose status
// takes no equipment are refused as typed.
TEST_F(TelasLocacao, TheEquipmentSaveAsksTheTypesSerialAndPatrimonyAndNamesItAfterTheSerial) {
  // Gives the seeded equipment the serial that the third case below repeats.
  exec("update equipamento set nuserie = 'S-1' where cdempresa = 1 and cdequipamento = 1");
  exec("update tpequipamento set bonuserieo = 'S', bonupatrimonioo = 'S' where cdempresa = 1 and cdtpequipamento = 1");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, bonuserieduplicado, boativar) values "
       "(1, 2, 'ANDAIME', 'S', 'S')");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar) values (1, 6, 'VELHO', 'N')");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) values (1, 9, 'BLOQUEADO', 'N')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 2, 'CLIENTE BLOQUEADO', 9)");
  Tfrmequipamento form;
  form.show();
  executar(form, "actnovo");
  auto& q = form.qry();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  // Each of these refusals happens in the assignment itself and leaves the new record open, so the
  // save cases below go on with the same one.
  EXPECT_EQ(recusado(q, "cdtpequipamento", 99), "Código 99 do tipo de equipamento inexistente.");
  EXPECT_EQ(recusado(q, "cdtpequipamento", 6), "Tipo de equipamento 6 - VELHOestá desativado.");
  EXPECT_EQ(recusado(q, "cdcliente", 2),
            "Cliente está no status BLOQUEADO\rque não permite ser inserido no Equipamento.");
  struct Caso {
    std::int64_t tipo;
    const char* serie;
    const char* patrimonio;
    const char* mensagem;
  };
  // Each row breaks one rule and meets the others, so the message tells which check spoke. The
  // type comes first, since the type decides whether serial and patrimony are asked for at all.
  for (const Caso& c : {Caso{0, "S-9", "PAT-9", "Tipo de Equipamento obrigatorio!"},
                        Caso{1, "", "PAT-9", "Numero de Serie obrigatorio!"},
                        Caso{1, "S-1", "PAT-9", "Número de série duplicado com o equipamento 1."},
                        Caso{1, "S-9", "", "Numero do Patrimônio obrigatorio!"}}) {
    if (c.tipo == 0)
      q.field("cdtpequipamento").setNull();
    else
      q.field("cdtpequipamento").setInt64(c.tipo);
    // An empty text becomes a null field and not an empty string, which is how a field the person
    // never filled would look.
    for (auto [campo, valor] : {std::pair{"nuserie", c.serie}, std::pair{"nupatrimonio", c.patrimonio}}) {
      if (*valor)
        q.field(campo).setString(valor);
      else
        q.field(campo).setNull();
    }
    executar(form, "actsalvar");
    EXPECT_EQ(ultima(), c.mensagem) << c.tipo << c.serie << c.patrimonio;
    // Still in insertion after the refusal, which lets the next row fix the values and save again
    // without a new record.
    EXPECT_EQ(q.state(), State::Insert);
  }
  EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1"), 1);
  // The type that takes repeated serials saves one, named after it.
  q.field("cdtpequipamento").setInt64(2);
  // S-1 already belongs to equipment 1, which type 2 allows. The last case left the patrimony
  // null, and this type does not ask for one, so the save goes through.
  q.field("nuserie").setString("S-1");
  executar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmequipamento from equipamento where cdempresa = 1 and cdequipamento <> 1"), "S-1");
}
// The types that count their equipment follow a save: the type an equipment
// leaves gives a unit to the one it takes, and a new equipment counts in its
// type. The save reopens the record; the counters compare with the equipment
// as it was before the change, not as reopened.
TEST_F(TelasLocacao, SavingAnotherTypeMovesTheCountOfTheCountingTypes) {
  // The counters start at 3 and 4, which do not match the number of equipments in the two types. A
  // save that adjusts them by one gives 2 and 5, while one that counted the equipments again would
  // give other figures.
  for (auto [tipo, nome, qt] : {std::tuple{10, "ANDAIME", 3}, std::tuple{11, "GUINCHO", 4}})
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boqtitemautomatico, qtitem, boativar) "
         "values (1, :t, :n, 'S', :q, 'S')",
         {{"t", tipo}, {"n", std::string(nome)}, {"q", qt}});
  // Moves the equipment to type 10 straight in the database. No counter follows, so the 3 and 4
  // above are still the starting point when the form opens.
  exec("update equipamento set cdtpequipamento = 10 where cdempresa = 1 and cdequipamento = 1");
  const auto contados = [&](int tipo) {
    return getInt("select cast(qtitem as integer) from tpequipamento where cdempresa = 1 and cdtpequipamento = :t",
                  {{"t", tipo}});
  };
  Tfrmequipamento form;
  form.show();
  ASSERT_TRUE(form.Abrir(1)) << ultima();
  executar(form, "acteditar");
  ASSERT_EQ(form.qry().state(), State::Edit) << ultima();
  form.qry().field("cdtpequipamento").setInt64(11);
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // The move takes one from type 10 (3 to 2) and gives one to type 11 (4 to 5), though the
  // equipment has five units: the counters go by equipment and not by quantity.
  EXPECT_EQ(contados(10), 2);
  EXPECT_EQ(contados(11), 5);
  // Saved again without a change of type, nothing moves.
  executar(form, "acteditar");
  form.qry().field("nmequipamento").setString("BETONEIRA 400L USADA");
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(contados(10), 2);
  EXPECT_EQ(contados(11), 5);

  // "Novo" over an equipment of five units starts one unit, not a change of those five.
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  // The form was showing an equipment of five units when "Novo" was pressed. The new record must
  // begin with 1 and 1, and must not take over the old quantity or be measured against it.
  EXPECT_EQ(form.qry().field("qtitem").asInt64(), 1);
  EXPECT_EQ(form.qry().field("qtsaldo").asInt64(), 1);
  form.qry().field("cdtpequipamento").setInt64(10);
  form.qry().field("nmequipamento").setString("ANDAIME 2M");
  form.qry().field("nuserie").setString("S-20");
  form.qry().field("nupatrimonio").setString("PAT-20");
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // The new equipment adds one to type 10, from 2 to 3. Type 11 stays at 5, although the equipment
  // shown before "Novo" belongs to it.
  EXPECT_EQ(contados(10), 3);
  EXPECT_EQ(contados(11), 5);
}

// intervals) and warns when a trigger is reached.
TEST_F(TelasLocacao, TheEquipmentReadingsTakeTheNextRevisionAndWarnNearIt) {
  // Connects the readings dialog to the rule that works out the next revision, so it has to be
  // done before a reading is posted. TearDown clears the services again for the next test.
  orvane::services::TModelEquipamento::InstalarRevisaoKmHorimetro();
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, bokmhorimetro) values (1, 3, "
       "'CAMINHAO', 'S')");
  // A revision falls due every 5000 km or 250 hours, and the warning starts 500 km or 10 hours
  // before it. The figures of the cases below are built on these four numbers.
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, qtitem, qtsaldo, "
       "cdstequipamento, qtkmrevisao, qthorimetrorevisao, qtkmgatilho, qthorimetrogatilho) values (1, 7, "
       "'CAMINHAO 1', 3, 1, 1, 1, 5000, 250, 500, 10)");
  auto data = [](const char* d) {
    const std::string t(d);
    return orvane::core::Date::fromCivil(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)));
  };
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, bokmhorimetro) values (1, 1, 'REVISAO', 'S')");
  // The final readings of these orders are the bases of the next revision: 10000 km and 100 hours
  // from January, 20000 km and 200 hours from March. A reading takes the latest order up to its
  // own date.
  for (auto [os, dia, km, horas] : {std::tuple{1, "2027-01-10", 10000, 100}, std::tuple{2, "2027-03-10", 20000, 200}})
    exec("insert into ordserv (cdempresa, cdordserv, cdtpordserv, cdequipamento, dtentrada, hrentrada, nukmfinal, "
         "nuhorimetrofinal) values (1, :o, 1, 7, :d, '10:00:00', :k, :h)",
         {{"o", os}, {"d", data(dia)}, {"k", km}, {"h", horas}});
  Tfrmequipamento form;
  form.show();
  QStringList opcoes;
  for (QAction* a : form.findChild<QMenu*>("pmopcoes")->actions()) opcoes << a->text();
  EXPECT_EQ(opcoes.join("|").toStdString(), "Ajustar Saldo|Arquivo(s)|Km/Horímetro");
  QAction* km = form.findChild<QAction*>("actkmhorimetro");
  ASSERT_NE(km, nullptr);
  ASSERT_TRUE(form.Abrir(1));
  EXPECT_FALSE(km->isVisible()) << "a type without readings";
  ASSERT_TRUE(form.Abrir(7));
  EXPECT_TRUE(km->isVisible());
  EXPECT_TRUE(km->isEnabled());

  struct Caso {
    const char* dia;
    double km, horas;
    double revisaoKm, revisaoHoras;
    std::vector<std::string> avisos;
  };
  // First row: 10000 + 5000 = 15000 km and 100 + 250 = 350 hours, both still far off. Second:
  // 15000 - 14500 = 500 and 350 - 340 = 10, exactly the triggers, so the limit itself already
  // warns. Third: the March order gives 25000 and 450, and 600 km short of it is too early for a
  // warning.
  const std::vector<Caso> casos = {
      // The February order is not yet done: January's readings count.
      {"2027-02-01", 12000, 150, 15000, 350, {}},
      {"2027-02-02", 14500, 340, 15000, 350,
       {"Veiculo proximo a ser revisado.\rPróxima revisão ser efetuada em 15000 KM.",
        "Veiculo proximo a ser revisado.\rPróxima revisão ser efetuada em 350 Horas."}},
      {"2027-03-20", 24400, 205, 25000, 450, {}},
  };
  std::vector<std::vector<std::string>> avisos;
  roteiro.passos = [&](QDialog& d) {
    // A cast to a reference throws if another kind of dialog was opened, so the script cannot go
    // on over the wrong one.
    db::Dataset& ds = *dynamic_cast<ui::view::Tfrmdlttabela&>(d).grade().grd()->dataset();
    for (const Caso& c : casos) {
      ds.append();
      ds.field("dtcontato").setDate(data(c.dia));
      ds.field("nukmatual").setDouble(c.km);
      ds.field("nuhorimetroatual").setDouble(c.horas);
      // Only the messages after this mark belong to the post below. A reading that warns twice,
      // for km and for hours, then shows as two texts in its own list.
      const std::size_t antes = person.messages().size();
      ds.post();
      std::vector<std::string> v;
      for (std::size_t i = antes; i < person.messages().size(); ++i) v.push_back(person.messages()[i].text);
      avisos.push_back(v);
    }
    return QDialog::Accepted;
  };
  person.clear();
  km->trigger();
  // The script fills avisos, so if the dialog never opened the list is empty and the test stops
  // here instead of reading past its end.
  ASSERT_EQ(avisos.size(), casos.size()) << ultima();
  for (std::size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(casos[i].dia);
    EXPECT_EQ(avisos[i], casos[i].avisos);
    db::Query q(conn);
    q.setSql("select nukmrevisao, nuhorimetrorevisao, cdequipamento from kmhorimetro where cdempresa=1 and "
             "dtcontato=:d");
    // The cases have three different dates, so the date alone finds the row each one stored.
    q.setParam("d", data(casos[i].dia));
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_DOUBLE_EQ(q.field("nukmrevisao").asDouble(), casos[i].revisaoKm);
    EXPECT_DOUBLE_EQ(q.field("nuhorimetrorevisao").asDouble(), casos[i].revisaoHoras);
    EXPECT_EQ(q.field("cdequipamento").asInt64(), 7);
  }
}

// The name of the copy is the original name with the new code added, "Mensal" and 12 giving
// "Mensal12". The days are copied along, checked in the database and not just on the form.
TEST_F(TelasLocacao, CopyingARentalTypeOpensTheCopyUnderTheNextCode) {
  exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, nudias, bodiaria) values (1, 11, 'Mensal', 30, "
       "'N')");
  Tfrmtplocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(11));
  executar(form, "actcopiar");
  EXPECT_EQ(form.qry().field("cdtplocacao").asInt64(), 12) << ultima();
  EXPECT_EQ(form.qry().field("nmtplocacao").asString(), "Mensal12");
  EXPECT_EQ(getInt("select nudias from tplocacao where cdempresa = 1 and cdtplocacao = 12"), 30);
}

// Goes through the small form that creates an equipment from another screen, starting from texts
// the caller already has. Type 3 demands a serial and type 4 shows none. The function returns the
// new code, or 0 when the person cancels.
TEST_F(TelasLocacao, TheQuickEquipmentFormTakesWhatWasTypedAndRefusesAMissingOrRepeatedSerial) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, bonuserie, bonuserieo, "
       "bonupatrimonio, bomarca, boautorizada) values (1, 3, 'COMPRESSOR', 'S', 'S', 'S', 'N', 'N')");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, bonuserie, boautorizada) values (1, "
       "4, 'ANDAIME', 'N', 'S')");
  exec("update equipamento set nuserie = 'S-1' where cdempresa = 1 and cdequipamento = 1");
  std::int64_t novo = -1;
  std::string tituloRapido;
  // This script answers two dialogs. The click on the voltage button further down opens the quick
  // insert while the script is still running, so it is called again from within itself, and the
  // cast tells which of the two dialogs it was given.
  roteiro.passos = [&](QDialog& d) {
    // The quick insert of a lookup's table, titled with the table's word.
    if (auto* n = dynamic_cast<ui::view::TfrmNovoTabela*>(&d)) {
      tituloRapido = n->windowTitle().toStdString();
      n->edtNome()->setText("VOLTS 440");
      // Qt's setText clears the edit's modified flag, while typing sets it. Setting it by hand
      // makes the text count as typed by the person.
      n->edtNome()->setModified(true);
      n->actSalvar1Execute();
      return d.result();
    }
    auto* f = d.findChild<TfrmNovoEquipamento*>();
    EXPECT_NE(f, nullptr);
    // The braces make this an int like d.result(). A lambda without a declared return type needs
    // the same type in each return, and the bare enum value would not compile beside the others.
    if (!f) return int{QDialog::Rejected};
    auto& q = f->qry();
    EXPECT_EQ(q.state(), State::Insert) << ultima();
    EXPECT_EQ(q.field("cdtpequipamento").asInt64(), 3);
    EXPECT_EQ(q.field("nupatrimonio").asString(), "PX-9");
    EXPECT_EQ(q.field("qtitem").asInt64(), 1);
    // One unit owned but none at hand: equipment made through this form starts without a balance.
    // The stored row is checked for the same 0 after the save.
    EXPECT_EQ(q.field("qtsaldo").asInt64(), 0);
    EXPECT_TRUE(f->controle("nuserie")->isVisibleTo(f));
    EXPECT_FALSE(f->controle("cdmarca")->isVisibleTo(f));
    EXPECT_FALSE(f->findChild<QWidget*>("gbxautorizada")->isVisibleTo(f));
    q.field("vlcompra").setDouble(2500);
    if (auto* e = f->findChild<QLineEdit*>("vlcompra")) EXPECT_EQ(e->text().toStdString(), "2.500,00");
    else ADD_FAILURE() << "vlcompra";
    EXPECT_EQ(q.field("cdstequipamento").asInt64(),
              getInt("select coalesce(min(cdstequipamento), 0) from stequipamento where cdempresa = 1 and bonovo = 'S'"));
    // The type's code edit selects the type; an unknown code leaves the list empty.
    auto* cdtipo = f->findChild<QLineEdit*>("edtcdtpequipamento");
    EXPECT_NE(cdtipo, nullptr);
    if (!cdtipo) return int{QDialog::Rejected};
    EXPECT_EQ(cdtipo->text(), QStringLiteral("3"));
    // The order ends on "3" on purpose: the rest of the script needs the type that demands a
    // serial. 999 stands for an unknown code and must leave the field null, read here as 0.
    for (const auto& [digitado, tipo] : {std::pair{"4", std::int64_t{4}}, {"999", std::int64_t{0}}, {"3", std::int64_t{3}}}) {
      cdtipo->setFocus();
      cdtipo->setText(QString::fromUtf8(digitado));
      cdtipo->setModified(true);
      // Setting the text from code does not emit this signal, so it is sent by hand to make the
      // form react as it does when the person leaves the edit.
      Q_EMIT cdtipo->editingFinished();
      EXPECT_EQ(q.field("cdtpequipamento").isNull() ? 0 : q.field("cdtpequipamento").asInt64(), tipo) << digitado;
    }
    // The whole quick insert happens inside this click, so the title, the new row and the chosen
    // voltage can be checked on the lines right after it.
    f->findChild<QToolButton*>("btnnovocdtpvoltagem")->click();
    EXPECT_EQ(tituloRapido, "Novo Tipo Voltagem");
    const std::int64_t volts =
        getInt("select cdtpvoltagem from tpvoltagem where cdempresa = 1 and nmtpvoltagem = 'VOLTS 440'");
    EXPECT_GT(volts, 0) << ultima();
    EXPECT_EQ(q.field("cdtpvoltagem").asInt64(), volts);
    orvane::uitest::fotografar(d, "novo-equipamento", false);
    // Three saves of one record: without a serial, with the S-1 of equipment 1, then with S-2. The
    // first two are refused and keep the form open, and the count below shows that nothing was
    // written until the third.
    executar(*f, "actsalvar");
    EXPECT_EQ(ultima(), "série é um campo obrigatório.");
    q.field("nuserie").setString("S-1");
    executar(*f, "actsalvar");
    EXPECT_EQ(ultima(), "Número de série duplicado com o equipamento 1.\rDigite outro número de série ou utilize o "
                        "código acima.");
    EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1"), 1);
    q.field("nuserie").setString("S-2");
    executar(*f, "actsalvar");
    return d.result();
  };
  // Only the type and the patrimony are given, and the script checks that both arrive in the new
  // record. The code returned must be above 1, the seeded equipment.
  novo = TfrmNovoEquipamento::equipamento_novo("", "", "", "", "", "3", "PX-9");
  ASSERT_GT(novo, 1) << ultima();
  EXPECT_EQ(getStr("select nmequipamento from equipamento where cdempresa = 1 and cdequipamento = :c", {{"c", novo}}),
            "S-2");
  EXPECT_EQ(getInt("select qtsaldo from equipamento where cdempresa = 1 and cdequipamento = :c", {{"c", novo}}), 0);

  // Without description or serial the equipment is named by its code; the
  // type's authorised-dealer group shows; cancelling gives 0.
  roteiro.passos = [&](QDialog& d) {
    auto* f = d.findChild<TfrmNovoEquipamento*>();
    if (!f) return int{QDialog::Rejected};
    EXPECT_FALSE(f->controle("nuserie")->isVisibleTo(f));
    EXPECT_TRUE(f->findChild<QWidget*>("gbxautorizada")->isVisibleTo(f));
    executar(*f, "actsalvar");
    return d.result();
  };
  const std::int64_t outro = TfrmNovoEquipamento::equipamento_novo("", "", "", "", "", "4", "");
  ASSERT_GT(outro, novo) << ultima();
  // With neither description nor serial to take a name from, the code itself becomes the name. The
  // equipment above had a serial and was named S-2.
  EXPECT_EQ(getStr("select nmequipamento from equipamento where cdempresa = 1 and cdequipamento = :c", {{"c", outro}}),
            std::to_string(outro));
  roteiro.passos = [&](QDialog& d) {
    executar(*d.findChild<TfrmNovoEquipamento*>(), "actcancelar");
    return d.result();
  };
  EXPECT_EQ(TfrmNovoEquipamento::equipamento_novo("", "", "", "", "", "4", ""), 0);
  // The seeded equipment and the two saved ones. The cancelled form left no row behind.
  EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1"), 3);
}

// Covers the type form in its two modes. Prices can be reached only while browsing, searches only
// while editing, and taking the type out of the process asks first. The searches are answered by
// busca, which hands out the prepared texts and records each call.
TEST_F(TelasLocacao, TheEquipmentTypeFormKeepsPricesOnlyWhileBrowsedAndAsksBeforeLeavingTheProcess) {
  exec("update empresa set boordproducao = 'S' where cdempresa = 1");
  // A product resource that uses type 1, so that leaving the process has a row to remove.
  exec("insert into itprodutorecurso (cdempresa, cditprodutorecurso, cdtpequipamento) values (1, 1, 1)");
  Tfrmtpequipamento form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  QAction* preco = form.acao("actprecolocacao");
  ASSERT_NE(preco, nullptr);
  EXPECT_TRUE(preco->isEnabled());
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  EXPECT_FALSE(preco->isEnabled());
  executar(form, "actcancelar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  // "Tipo de Estado" among the appointment data, stored with the type.
  EXPECT_TRUE(form.linhaDisponivel("boapontamentotpestado"));
  executar(form, "acteditar");
  form.qry().field("boapontamentotpestado").setString("S");
  executar(form, "actsalvar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  EXPECT_EQ(getStr("select boapontamentotpestado from tpequipamento where cdempresa = 1 and cdtpequipamento = 1"), "S");

  // The service list and NBS rows take their searches' codes, only in edit.
  busca.textos = {"107"};
  // While browsing, the answer prepared above must stay unused. The same text then serves the
  // first search made in edit.
  form.buscar("cdlistaservico");
  EXPECT_TRUE(busca.chamadas.empty()) << "browsing: no search";
  executar(form, "acteditar");
  form.buscar("cdlistaservico");
  ASSERT_EQ(busca.chamadas.size(), 1u);
  EXPECT_EQ(busca.chamadas[0], "LocalizarString listaservico");
  EXPECT_EQ(form.qry().field("cdlistaservico").asString(), "107");
  busca.textos = {"115011000"};
  // The key goes to the current row, so the grid needs the focus and the NBS row has to be current
  // before F11 is sent.
  form.grade().setFocus();
  form.grade().setCurrentIndex(form.grade().model().index(form.grade().model().rowOf("cdnbs"), 0));
  QTest::keyClick(&form.grade(), Qt::Key_F11);
  ASSERT_EQ(busca.chamadas.size(), 2u);
  EXPECT_EQ(busca.chamadas[1], "LocalizarString nbs");
  EXPECT_EQ(form.qry().field("cdnbs").asString(), "115011000");
  // The row's own button: the search replaces what the cell held.
  busca.textos = {"108"};
  // Column 1 is the value cell, and the row already holds 107. With its editor open the search
  // must still win: if the editor wrote its old text back, the field would read 107 instead of
  // 108.
  const QModelIndex celula = form.grade().model().index(form.grade().model().rowOf("cdlistaservico"), 1);
  form.grade().setCurrentIndex(celula);
  form.grade().edit(celula);
  auto* botao = form.grade().findChild<QAction*>("btnsearch_rowcdlistaservico");
  ASSERT_NE(botao, nullptr);
  // With ORVANE_SCREENSHOT_DIR set, the row with its button as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    form.grade().scrollTo(celula);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/tpequipamento-lista-servico.png");
  }
  botao->trigger();
  ASSERT_EQ(busca.chamadas.size(), 3u);
  EXPECT_EQ(busca.chamadas[2], "LocalizarString listaservico");
  EXPECT_EQ(form.qry().field("cdlistaservico").asString(), "108");
  // Discards the codes from the searches, so the type goes into the copy below as it was last
  // saved.
  executar(form, "actcancelar");

  const auto recursos = [&] { return getInt("select count(*) from itprodutorecurso where cdempresa = 1"); };
  // Answered No first, and the row must survive. The same action with Yes then removes it, which
  // shows that the answer decides.
  person.answer(orvane::core::ButtonNo);
  executar(form, "actexcluirmetodoprocesso");
  EXPECT_EQ(recursos(), 1);
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluirmetodoprocesso");
  EXPECT_EQ(recursos(), 0);
  EXPECT_EQ(ultima(), "Exclusão realizada.");

  executar(form, "actcopiar");
  // Like a copied rental type, the copy is named by the original name and its own new code. The
  // flag saved earlier in the test is copied with it.
  EXPECT_EQ(form.qry().field("nmtpequipamento").asString(),
            "BETONEIRA" + form.qry().field("cdtpequipamento").asString()) << ultima();
  EXPECT_EQ(form.qry().field("boapontamentotpestado").asString(), "S");
}

// A group that counts automatically takes the sum of its types' quantities, 3 + 4 = 7, and not the
// number of types. With the automatic count off, the quantity typed by the person is kept as it
// is.
TEST_F(TelasLocacao, AGroupOfEquipmentTypesCountsItsTypesAndRefusesAnUnknownOne) {
  exec("update tpequipamento set qtitem = 3 where cdempresa = 1 and cdtpequipamento = 1");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, qtitem) values (1, 2, 'GERADOR', 4)");
  Tfrmgrpequipamento form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().field("boqtitemautomatico").asString(), "S");
  form.qry().field("nmgrpequipamento").setString("PESADOS");
  auto& it = form.qryit();
  it.append();
  // The unknown type is refused in the assignment and the new row stays open, so the next line
  // gives the same row a valid type.
  EXPECT_THROW(it.field("cdtpequipamento").setInt64(999), orvane::core::ValidationError);
  it.field("cdtpequipamento").setInt64(1);
  EXPECT_EQ(it.field("nmtpequipamento").asString(), "BETONEIRA");
  it.post();
  it.append();
  it.field("cdtpequipamento").setInt64(2);
  // The second item is still being edited here. The save has to post it, or the count of items
  // below would be 1 and the sum 3.
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  const std::int64_t cd = form.qry().field("cdgrpequipamento").asInt64();
  EXPECT_EQ(getInt("select qtitem from grpequipamento where cdempresa = 1 and cdgrpequipamento = :g", {{"g", cd}}), 7);
  EXPECT_EQ(getInt("select count(*) from itgrpequipamento where cdempresa = 1 and cdgrpequipamento = :g", {{"g", cd}}),
            2);

  // Not counting automatically, the typed quantity stays.
  executar(form, "acteditar");
  // The types still add up to 7. Reading 10 after the save shows that the sum was not put over the
  // typed quantity.
  form.qry().field("boqtitemautomatico").setString("N");
  form.qry().field("qtitem").setInt64(10);
  executar(form, "actsalvar");
  EXPECT_EQ(getInt("select qtitem from grpequipamento where cdempresa = 1 and cdgrpequipamento = :g", {{"g", cd}}), 10)
      << ultima();
}

// Accessories go out and come back through one dialog with two titles. Status 1 is waiting and
// status 2 is issued. An issue takes the quantity from stock and writes a movement, an entry gives
// it back, and a row whose status changed meanwhile is not issued twice.
TEST_F(TelasLocacao, TheAccessoriesOfARentalLeaveStockOnlyWithEnoughOfItAndComeBack) {
  // Their type keeps stock: the accessories' moves move it.
  exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', "
       "'S') matching (cdempresa, cdtpproduto)");
  exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, "
                                     "qtestoque) values (1, 10, 'CABO', 'S', 1, 3)"));
  exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, "
                                     "qtestoque) values (1, 11, 'MANGUEIRA', 'S', 1, 10)"));
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
       "values (1, 50, 1, 1, 1, '2026-12-12', 'N')");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
       "qtsaldo, nudias, dtinicio, vlunitario, vltotal) values (1, 500, 50, 1, 'PAT-01', 1, 1, 1, 10, '2026-12-12', 20, "
       "200)");
  // Five cables are asked for with 3 in stock, and two hoses with 10. The first accessory
  // therefore cannot be issued and the second can.
  exec("insert into itlocacaoacessorio (cdempresa, cditlocacaoacessorio, cditlocacao, cdlocacao, cdproduto, "
       "cdstitlocacaoacessorio, qtitem) values (1, 1, 500, 50, 10, 1, 5)");
  exec("insert into itlocacaoacessorio (cdempresa, cditlocacaoacessorio, cditlocacao, cdlocacao, cdproduto, "
       "cdstitlocacaoacessorio, qtitem) values (1, 2, 500, 50, 11, 1, 2)");
  const auto estoque = [&](int p) {
    return getInt("select cast(qtestoque as integer) from produto where cdempresa = 1 and cdproduto = :p", {{"p", p}});
  };
  const auto status = [&](int a) {
    return getInt("select cdstitlocacaoacessorio from itlocacaoacessorio where cdempresa = 1 and "
                  "cditlocacaoacessorio = :a", {{"a", a}});
  };
  Tfrmlocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(50)) << ultima();

  std::vector<std::int64_t> oferecidos;
  QString titulo;
  // Notes what the dialog offers before confirming, since the rows are gone once it closes. The
  // list is emptied first so that the script can run more than once.
  auto confirmar = [&](QDialog& d) {
    titulo = d.windowTitle();
    auto& m = static_cast<TfrmBaixaRequisicao&>(d).linhas();
    oferecidos.clear();
    for (m.first(); !m.eof(); m.next()) oferecidos.push_back(m.field("cdproduto").asInt64());
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  // 3 in stock do not cover 5 cables: only the hoses leave.
  roteiro.passos = confirmar;
  executar(form, "actbaixar");
  EXPECT_EQ(titulo, QString::fromUtf8("Baixa Requisição"));
  EXPECT_EQ(oferecidos, (std::vector<std::int64_t>{11})) << ultima();
  // The hoses go from 10 to 8 and their accessory becomes issued. The cable was not offered, so it
  // stays waiting.
  EXPECT_EQ(estoque(11), 8);
  EXPECT_EQ(status(2), 2);
  EXPECT_EQ(status(1), 1);
  EXPECT_EQ(getInt("select count(*) from movto where cdempresa = 1 and cditlocacaoacessorio = 2 and cdtpmovto = 1"),
            1);

  // Issued, the cable is offered for entry along with the hoses; cancelling moves nothing.
  exec("update itlocacaoacessorio set cdstitlocacaoacessorio = 2 where cdempresa = 1 and cditlocacaoacessorio = 1");
  roteiro.passos = [&](QDialog& d) {
    titulo = d.windowTitle();
    EXPECT_EQ(static_cast<TfrmBaixaRequisicao&>(d).linhas().recordCount(), 2);
    d.findChild<QPushButton*>("btncancelar")->click();
    return d.result();
  };
  executar(form, "actentrada");
  EXPECT_EQ(titulo, QString::fromUtf8("Entrada Requisição"));
  EXPECT_EQ(status(2), 2);
  roteiro.passos = [&](QDialog& d) {
    auto& m = static_cast<TfrmBaixaRequisicao&>(d).linhas();
    m.first();
    m.edit();
    // Unticking a row leaves it out of the confirmation. The hoses come back, 8 + 2 = 10, while
    // the cable keeps status 2 and its stock of 3.
    m.field("boativo").setBoolean(false);  // the cable stays out
    m.post();
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  executar(form, "actentrada");
  EXPECT_EQ(estoque(11), 10) << ultima();
  EXPECT_EQ(status(2), 1);
  EXPECT_EQ(status(1), 2);
  EXPECT_EQ(estoque(10), 3);

  // The hoses, issued by another workstation while this list was open, leave stock once.
  roteiro.passos = [&](QDialog& d) {
    // The change is made after the dialog has read its rows and before it is confirmed, as another
    // workstation would do. The confirmation must look at the status in the database again and not
    // trust the list it showed.
    exec("update itlocacaoacessorio set cdstitlocacaoacessorio = 2 where cdempresa = 1 and cditlocacaoacessorio = 2");
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  executar(form, "actbaixar");
  EXPECT_NE(ultima().find("O acessório MANGUEIRA já foi baixado por outra estação."), std::string::npos) << ultima();
  EXPECT_EQ(estoque(11), 10);
  // Still the one issue movement from the first step. The refused issue wrote neither a movement
  // nor a change of stock.
  EXPECT_EQ(getInt("select count(*) from movto where cdempresa = 1 and cditlocacaoacessorio = 2 and cdtpmovto = 1"),
            1);
}

// One item of two units goes through a corrected balance, an exchange of equipment, a status
// change and new values, while the rental is only browsed. The balances of both equipments must
// follow each change.
TEST_F(TelasLocacao, ABrowsedRentalsItemChangesStatusSwapsItsEquipmentAndIsCorrected) {
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, nupatrimonio, "
       "bopertenceempresa, qtitem, qtsaldo, vlequipamento, cdstequipamento) values (1, 2, 'BETONEIRA 600L', 1, "
       "'PAT-02', 'S', 4, 4, 5000, 1)");
  // Three at hand of five, because the item inserted below has two units out.
  exec("update equipamento set qtsaldo = 3 where cdempresa = 1 and cdequipamento = 1");
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
       "values (1, 60, 1, 1, 1, '2026-12-12', 'N')");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
       "qtsaldo, qtdevolvido, qtsaida, nudias, dtinicio, vlunitario, vltotal) values (1, 600, 60, 1, 'PAT-01', 4, 2, 2, "
       "0, 0, 10, '2026-12-12', 20, 400)");
  const auto item = [&](const char* c) {
    return getInt(std::string("select ") + c + " from itlocacao where cdempresa = 1 and cditlocacao = 600");
  };
  const auto saldo = [&](int e) {
    return getInt("select qtsaldo from equipamento where cdempresa = 1 and cdequipamento = :e", {{"e", e}});
  };
  Tfrmlocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(60)) << ultima();

  // While the rental is edited the corrections do nothing.
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  // With the rental in edit the correction must give up before asking. The balance of 2 checked
  // after the cancel confirms that nothing was written.
  form.AlterarQuantidadeItem("qtsaldo", "Quantidade saldo");
  executar(form, "actcancelar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  EXPECT_EQ(item("qtsaldo"), 2);

  roteiro.passos = [&](QDialog& d) {
    d.findChild<QSpinBox*>()->setValue(1);
    d.accept();
    return d.result();
  };
  form.AlterarQuantidadeItem("qtsaldo", "Quantidade saldo");
  EXPECT_EQ(item("qtsaldo"), 1) << ultima();
  // The item went from 2 units out to 1, so the equipment gets one back, from 3 to 4.
  EXPECT_EQ(saldo(1), 4);

  // The exchange takes the unit out of the other equipment.
  orvane::services::TControllerItLocacao::escolherHook() = [] { return 2; };
  // The reason of the exchange, queued beforehand because the text is asked for during the action.
  person.answerText("DEFEITO NO MOTOR");
  executar(form, "acttrocar");
  orvane::services::TControllerItLocacao::escolherHook() = nullptr;
  EXPECT_EQ(item("cdequipamento"), 2) << ultima();
  // The single unit still out goes back to equipment 1, from 4 to 5, and one leaves equipment 2,
  // from 4 to 3.
  EXPECT_EQ(saldo(1), 5);
  EXPECT_EQ(saldo(2), 3);

  // Counted beforehand because the earlier steps may have left history rows of their own. The
  // status change must add exactly one to whatever is there.
  const std::int64_t historicos = getInt("select count(*) from hstitlocacao where cdempresa = 1 and cditlocacao = 600");
  escolherStatus("Manual", "ACERTO");
  executar(form, "actmudarstatus");
  EXPECT_EQ(item("cdstitlocacao"), 3) << ultima();
  EXPECT_EQ(getInt("select count(*) from hstitlocacao where cdempresa = 1 and cditlocacao = 600"), historicos + 1);

  // The value corrections go through the value box, which starts with the
  // item's own value; a cancel leaves the item as it was.
  QString inicial;
  roteiro.passos = [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Alterar valor da locação"));
    inicial = d.findChild<QLineEdit*>("edtvalor")->text();
    // The unit value must still be 20 after this cancel, which the check below reads from the
    // database. The next script types 25 into the same box and confirms.
    return static_cast<int>(QDialog::Rejected);
  };
  executar(form, "actalterarvlunitario");
  EXPECT_EQ(inicial, QStringLiteral("20,00"));
  EXPECT_EQ(item("cast(vlunitario as integer)"), 20) << ultima();
  roteiro.passos = [&](QDialog& d) {
    inicial = d.findChild<QLineEdit*>("edtvalor")->text();
    d.findChild<QLineEdit*>("edtvalor")->setText("25");
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  executar(form, "actalterarvlunitario");
  EXPECT_EQ(item("cast(vlunitario as integer)"), 25) << ultima();
  roteiro.passos = [&](QDialog& d) {
    inicial = d.findChild<QLineEdit*>("edtvalor")->text();
    d.findChild<QLineEdit*>("edtvalor")->setText("600");
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  // The total is read again because the steps before changed quantity and unit value. The box must
  // open with this stored figure, not with the 400 the item began with.
  const std::int64_t totalAntes = item("cast(vltotal as integer)");
  executar(form, "actalterarvltotal");
  EXPECT_EQ(inicial, QString::number(totalAntes) + QStringLiteral(",00"));
  EXPECT_EQ(item("cast(vltotal as integer)"), 600) << ultima();
}

// "Renovar" takes only the selected items and asks the days in the number dialog;
// the renewed item then offers "Desfazer Renovação".
TEST_F(TelasLocacao, RenewalTakesTheSelectedItemsForTheDaysAsked) {
  // Two units of the item are out, so three of the five are at hand.
  exec("update equipamento set qtsaldo = 3 where cdempresa = 1 and cdequipamento = 1");
  // The rental's stored totals agree with its item, as the form writes them.
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem, "
       "vltotal, vlequipamento, vlrecebido) values (1, 61, 1, 1, 1, '2026-12-12', 'N', 400, 0, 0)");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
       "qtsaldo, qtdevolvido, qtsaida, nudias, dtinicio, dtprevista, vlunitario, vltotal) values (1, 610, 61, 1, "
       "'PAT-01', 3, 2, 2, 0, 0, 10, '2026-12-12', '2026-12-21', 20, 400)");
  const auto item = [&](const char* c) {
    return getInt(std::string("select ") + c + " from itlocacao where cdempresa = 1 and cditlocacao = 610");
  };
  Tfrmlocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(61)) << ultima();
  EXPECT_EQ(form.findChild<QLabel*>("lblvltotal")->text(), QString("R$ 400,00")) << "the stored total, as opened";
  QAction* renovar = form.findChild<QAction*>("actrenovar");
  ASSERT_NE(renovar, nullptr);
  // The action is offered by the status of the item shown. After the renewal the item stands in
  // status 9 and offers the undoing instead.
  EXPECT_TRUE(renovar->isVisible()) << "an item in status 3 can be renewed";

  int perguntas = 0;
  QString titulo;
  roteiro.passos = [&](QDialog& d) {
    ++perguntas;
    titulo = d.windowTitle();
    d.findChild<QLineEdit*>("edtcdintervencao")->setText("5");
    d.findChild<QPushButton*>("btnok")->click();
    return static_cast<int>(QDialog::Accepted);
  };
  executar(form, "actrenovar");
  // The grid has a current row but no selected one, and the renewal goes by the selection. The
  // counter in the script proves that the dialog was not opened at all.
  EXPECT_EQ(perguntas, 0) << "no selected row: nothing is asked";
  EXPECT_EQ(item("cdstitlocacao"), 3);

  auto* grade = form.findChild<orvane::platform::widgets::DataGrid*>("grditlocacao");
  ASSERT_NE(grade, nullptr);
  grade->view()->selectRow(0);
  executar(form, "actrenovar");
  EXPECT_EQ(perguntas, 1);
  EXPECT_EQ(titulo, QStringLiteral("Informe o número de dias para renovar"));
  EXPECT_EQ(item("cdstitlocacao"), 9) << ultima();
  EXPECT_EQ(item("cast(nudias as integer)"), 5);
  // The rental's total follows the renewed item's.
  EXPECT_EQ(getInt("select cast(vltotal * 100 as bigint) from locacao where cdempresa = 1 and cdlocacao = 61"),
            item("cast(vltotal * 100 as bigint)"));
  EXPECT_NE(item("cast(vltotal as integer)"), 400) << "the renewal changed the item's total";
  QAction* desfazer = form.findChild<QAction*>("actdesfazerrenovacao");
  ASSERT_NE(desfazer, nullptr);
  EXPECT_TRUE(desfazer->isVisible()) << "a renewed item offers the undoing";
  // With ORVANE_SCREENSHOT_DIR set, the form with its equipment bar as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/locacao-itens.png");
  }
}

// Rental 70 has an item with one row of each kind of history and rental 71 holds its renewal. The
// test checks that each view follows the focused item, and that accessories are edited, saved and
// dropped together with the rental.
TEST_F(TelasLocacao, TheRentalFormShowsWhatHappenedToTheItemAndEditsItsAccessoriesWithTheRental) {
  exec("update tplocacao set boacessorio = 'S', bonmacessorio = 'N' where cdempresa = 1 and cdtplocacao = 1");
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'REVENDA', 'S')");
  exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, qtestoque, vlvenda) values (1, 10, "
       "'CABO', 'S', 1, 0, 5)"));
  exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, qtestoque, vlvenda) values (1, 11, "
       "'MANGUEIRA', 'S', 1, 10, 15)"));
  exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente) values (1, 1, 1, 'JOANA')");
  for (int l : {70, 71})
    exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
         "values (1, :l, 1, 1, 1, '2026-12-01', 'N')", {{"l", l}});
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
       "qtsaldo, nudias, dtinicio, vlunitario, vltotal) values (1, 700, 70, 1, 'PAT-01', 9, 1, 1, 10, '2026-12-01', 20, "
       "200)");
  // Item 701 names 700 as the item before it. That link makes it the renewal listed for item 700,
  // while 701 itself has none.
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cditlocacaoanterior, cdequipamento, cddigitado, "
       "cdstitlocacao, qtitem, qtsaldo, nudias, dtinicio, vlunitario, vltotal) values (1, 701, 71, 700, 1, 'PAT-01', 1, "
       "1, 1, 30, '2026-12-11', 20, 600)");
  exec("insert into locacaoperiodo (cdempresa, cdlocacaoperiodo, cditlocacao, dtemissao, dtinicio, dtprevista, nudias, "
       "qtitem, vllocacao) values (1, 1, 700, '2026-12-01', '2026-12-01', '2026-12-10', 10, 1, 20)");
  exec("insert into hlocacaoequipamento (cdempresa, cdhlocacaoequipamento, cditlocacao, cdequipamento, dthistorico, "
       "hrhistorico, dsobservacao) values (1, 1, 700, 1, '2026-12-05', '10:00:00', 'TROCA DE OLEO')");
  exec("insert into hstlocacao (cdempresa, cdhstlocacao, cdlocacao, cdstlocacao, dsjustificativa) values (1, 1, 70, 1, "
       "'ABERTA')");
  Tfrmlocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(70)) << ultima();
  const auto linhas = [&](const char* conjunto) {
    db::Query* q = form.conjunto(conjunto);
    // A set the form does not have gives -1, so a wrong name cannot pass for a view that is
    // rightly empty with 0.
    return q ? q->recordCount() : -1;
  };
  // Each view of the focused item and of the rental shows its rows.
  for (auto [conjunto, esperado] : {std::pair{"qryrenovacao", 1}, {"qryperiodo", 1}, {"qryhlocacaoequipamento", 1},
                                    {"qryhstlocacao", 1}, {"qryitsaida", 0}, {"qryitcontcliente", 1},
                                    {"qryitlocacaoacessorio", 0}})
    EXPECT_EQ(linhas(conjunto), esperado) << conjunto;
  // The items grid sums its quantities and values, also the returned units.
  auto* itens = form.findChild<orvane::platform::widgets::DataGrid*>("grditlocacao");
  ASSERT_NE(itens, nullptr);
  for (const char* campo : {"qtitem", "qtsaldo", "qtdevolvido", "qtdevolvida", "qtsaldoequipamento", "vlacessorio",
                            "vlfrete", "vlcaucao", "vlacrescimo", "vlequipamento", "vltotal", "vlrecebido",
                            "vldesconto"})
    EXPECT_FALSE(itens->footerText(campo).isEmpty()) << campo;
  // Days of different items do not add up to anything useful, so this column has no sum, unlike
  // the quantities and values above.
  EXPECT_TRUE(itens->footerText("nudias").isEmpty());
  QTabWidget* item = form.paginasItem();
  ASSERT_NE(item, nullptr);
  const int renovacao = item->indexOf(form.findChild<QWidget*>("grdrenovacao"));
  EXPECT_TRUE(item->isTabVisible(renovacao));
  // Put in front on purpose: rental 71 hides this tab later, and the form then has to choose
  // another page.
  item->setCurrentIndex(renovacao);

  // An accessory typed into the item: a product without stock is refused, one
  // with stock fills name and price and is stored with the rental's save.
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  db::Query& a = *form.conjunto("qryitlocacaoacessorio");
  a.append();
  // The new accessory belongs to the item that is focused in the grid, and starts with a quantity
  // of 1.
  EXPECT_EQ(a.field("cditlocacao").asInt64(), 700);
  EXPECT_EQ(a.field("qtitem").asInt64(), 1);
  try {
    // Product 10 has no stock. The refusal comes in the assignment and leaves the row open, so the
    // next code typed goes into the same accessory.
    a.field("cddigitado").setString("10");
    ADD_FAILURE() << "a product without stock was taken";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Produto 10 com estoque 0,000.\rDigite um produto que tenha o estoque acima de "
                                     "zero para continuar");
  }
  a.field("cddigitado").setString("11");
  EXPECT_EQ(a.field("nmproduto").asString(), "MANGUEIRA");
  EXPECT_EQ(a.field("vlitlocacaoacessorio").asCurrency(), orvane::core::Currency::fromUnits(15));
  a.field("qtitem").setInt64(2);
  a.post();
  executar(form, "actsalvar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  EXPECT_EQ(getInt("select qtitem from itlocacaoacessorio where cdempresa = 1 and cditlocacao = 700 and cdlocacao = 70 "
                   "and cdproduto = 11"),
            2);
  EXPECT_EQ(linhas("qryitlocacaoacessorio"), 1);

  // An item without renewals hides the tab and the accessories come to front.
  ASSERT_TRUE(form.Abrir(71)) << ultima();
  EXPECT_FALSE(item->isTabVisible(renovacao));
  // The renewal tab was in front and is now hidden, so the accessories page must have taken its
  // place.
  EXPECT_EQ(item->currentWidget(), form.findChild<QWidget*>("tbsacessorio"));
  EXPECT_EQ(linhas("qryitlocacaoacessorio"), 0);

  // An item removed before the save takes its accessories with it.
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  form.NovoItem();
  form.qryitlocacao().field("cddigitado").setString("PAT-01");
  form.qryitlocacao().post();
  // The item has its code as soon as it is posted, before the rental is saved. The accessory needs
  // that code to be tied to its item.
  const std::int64_t novo = form.qryitlocacao().field("cditlocacao").asInt64();
  a.append();
  EXPECT_EQ(a.field("cditlocacao").asInt64(), novo);
  a.field("cddigitado").setString("11");
  a.post();
  // The accessory above hangs on this item and neither is in the database yet. If only the item
  // were dropped, the save would write an accessory with no item, which the first count below
  // would show.
  form.qryitlocacao().deleteRecord();
  executar(form, "actsalvar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from itlocacaoacessorio where cdempresa = 1 and cdlocacao = 71"), 0);
  EXPECT_EQ(getInt("select count(*) from itlocacao where cdempresa = 1 and cdlocacao = 71"), 1);
}

// Goes along the bar above the items: accounts applied to every item, columns shown by option, the
// contract of one item, a return undone and the cost centre of a single item. Items 800 and 801
// stay apart throughout, to tell what touches one from what touches both.
TEST_F(TelasLocacao, TheItemBarAppliesAccountsShowsColumnsPrintsTheContractAndUndoesAReturn) {
  exec("update empresa set bocntcusto = 'S', boplconta = 'S' where cdempresa = 1");
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) values (1, 1, '1', 'OBRAS', 'S')");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) values (1, 1, '1', "
       "'RECEITAS', 1, 'S')");
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
       "values (1, 80, 1, 1, 1, '2026-12-01', 'N')");
  for (int i : {800, 801})
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
         "qtsaldo, qtdevolvido, nudias, dtinicio, dtprevista, vlunitario, vltotal) values (1, :i, 80, 1, 'PAT-01', 1, 1, "
         "1, 0, 10, '2026-12-01', '2026-12-10', 0, 0)",
         {{"i", i}});
  // One unit of each item is out, which leaves three at hand.
  exec("update equipamento set qtsaldo = 3 where cdempresa = 1 and cdequipamento = 1");
  // Installs the accounting services for the cost centre and account steps below. It is done
  // before the form is created.
  accounting();
  Tfrmlocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(80)) << ultima();

  // The cost centre and the account chosen go into every item with their names.
  QAction* centro = form.findChild<QAction*>("actaplicarcntcusto");
  ASSERT_NE(centro, nullptr);
  EXPECT_FALSE(centro->isVisible());
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  EXPECT_TRUE(centro->isVisible());
  // Two answers, taken in order: the first search gets the cost centre and the second the account.
  busca.textos = {"1", "1"};
  executar(form, "actaplicarcntcusto");
  executar(form, "actaplicarplconta");
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar cntcusto 0", "Pesquisar plconta 1"}));
  executar(form, "actsalvar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from itlocacao where cdempresa = 1 and cdlocacao = 80 and cdcntcusto = 1 and "
                   "nucntcusto = '1' and cdplconta = 1"),
            2);
  EXPECT_EQ(form.qryitlocacao().field("nmcntcusto").asString(), "OBRAS");

  // "Exibir": an option shows its columns and stays set for the user.
  auto& grade = form.grade();
  // A key that is not among the columns counts as not visible, so this can be asked of a column
  // the grid may lack.
  const auto visivel = [](orvane::platform::widgets::DataGrid& g, const char* c) {
    for (const auto& col : g.columns())
      if (col.key() == c) return col.visible;
    return false;
  };
  EXPECT_FALSE(visivel(grade, "nucntcusto"));
  executar(form, "actexibircntcusto");
  EXPECT_TRUE(visivel(grade, "nucntcusto"));
  EXPECT_TRUE(visivel(grade, "nmcntcusto"));
  {
    // A second form starts from what is stored for the user, not from the state of the first, so
    // it shows whether the option was kept. Each of these forms lives in its own block and is gone
    // before the next is opened.
    Tfrmlocacao outra;
    outra.show();
    EXPECT_TRUE(outra.findChild<QAction*>("actexibircntcusto")->isChecked());
    EXPECT_TRUE(visivel(outra.grade(), "nucntcusto"));
    EXPECT_FALSE(visivel(outra.grade(), "nmmarca"));
    // The user's layout of the items grid: a column resized comes back in the next form.
    outra.grade().view()->horizontalHeader()->resizeSection(outra.grade().model().columnOf("nmequipamento"), 277);
  }
  {
    Tfrmlocacao outra;
    outra.show();
    // A width unlikely to be a default, so finding it again means that the layout was stored and
    // read back.
    EXPECT_EQ(outra.grade().view()->horizontalHeader()->sectionSize(outra.grade().model().columnOf("nmequipamento")),
              277);
    EXPECT_TRUE(visivel(outra.grade(), "nucntcusto"));
  }

  // The contract of an item without unit value prints only where the type allows it.
  executar(form, "actimprimircontrato");
  EXPECT_EQ(ultima(), "Valor Unitário não pode ser igual a zero.");
  EXPECT_TRUE(leitor->textos.empty());
  exec("update tplocacao set bovlunitariozerado = 'S' where cdempresa = 1 and cdtplocacao = 1");
  // The rental is not opened again after the type's flag changed, so the flag is read at the
  // moment of printing.
  executar(form, "actimprimircontrato");
  ASSERT_EQ(leitor->textos.size(), 1u) << ultima();
  for (const char* texto : {"Contrato de Locação de Equipamento", "Item 800", "CONSTRUTORA ALFA", "BETONEIRA 400L"})
    EXPECT_NE(impresso().find(texto), std::string::npos) << texto << "\n" << impresso();
  // Only the focused item was printed and put under contract. Printing the whole rental would have
  // moved both.
  EXPECT_EQ(getInt("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = 800"), 4);
  EXPECT_EQ(getInt("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = 801"), 1);

  // A return not invoiced can be undone from the item's return tab; the
  // unit goes out again.
  exec("update itlocacao set cdstitlocacao = 5, qtsaldo = 0, qtdevolvido = 1 where cdempresa = 1 and cditlocacao = 800");
  exec("update equipamento set qtsaldo = 4 where cdempresa = 1 and cdequipamento = 1");
  exec("insert into locacaodevolucao (cdempresa, cdlocacaodevolucao, cditlocacao, qtitem, nudias, vlunitario, vltotal, "
       "dtentrega, hrentrega) values (1, 90, 800, 1, 10, 0, 0, '2026-12-10', '10:00:00')");
  ASSERT_TRUE(form.Abrir(80)) << ultima();
  QAction* excluir = form.findChild<QAction*>("actexcluirdevolucao");
  ASSERT_NE(excluir, nullptr);
  EXPECT_TRUE(excluir->isVisible());
  executar(form, "actexcluirdevolucao");
  EXPECT_EQ(getInt("select count(*) from locacaodevolucao where cdempresa = 1 and cdlocacaodevolucao = 90"), 0)
      << ultima();
  EXPECT_EQ(getInt("select qtsaldo from itlocacao where cdempresa = 1 and cditlocacao = 800"), 1);
  EXPECT_EQ(saldo(), 3);
  // The refresh after the undoing must come back to the same item. The action then hides, as the
  // item has no return left to delete.
  EXPECT_EQ(form.qryitlocacao().field("cditlocacao").asInt64(), 800);
  EXPECT_FALSE(excluir->isVisible());

  // F11 on an item's cost centre chooses it for that item alone.
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) values (1, 2, '2', 'MANUTENCAO', "
       "'S')");
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  auto& itens = form.qryitlocacao();
  itens.first();
  grade.view()->setCurrentIndex(grade.view()->model()->index(0, grade.model().columnOf("nucntcusto")));
  busca.textos = {"2"};
  // Emits the grid's own search signal, which needs the current cell set just before to know which
  // column is searched.
  emit grade.searchRequested();
  EXPECT_EQ(itens.field("nmcntcusto").asString(), "MANUTENCAO") << ultima();
  executar(form, "actsalvar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  // Ordered by item, the first took centre 2 and the second kept the 1 applied to all earlier.
  EXPECT_EQ(getStr("select list(nucntcusto, '/') from (select nucntcusto from itlocacao where cdempresa = 1 and "
                   "cdlocacao = 80 order by cditlocacao)"),
            "2/1");
}

// The notes start as plain text, gain a bold part and must be stored as rich text that keeps the
// difference. The second half checks the consultation grid, which shows one view at a time and
// closes when its button is pressed again.
TEST_F(TelasLocacao, TheEquipmentNotesAreRichTextAndItsConsultationsListRentalsAndInvoices) {
  exec("update equipamento set dsobservacao = 'NOTA ANTIGA' where cdempresa = 1 and cdequipamento = 1");
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
       "values (1, 90, 1, 1, 1, '2026-12-01', 'N')");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
       "qtsaldo, nudias, dtinicio, vlunitario, vltotal) values (1, 900, 90, 1, 'PAT-01', 8, 2, 2, 10, '2026-12-01', 20, "
       "400)");
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, cdcliente) values (1, 1, 321, '2026-12-11', 1)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditlocacao, cdlocacao, qtitem, vlunitario, vltotal) "
       "values (1, 1, 1, 900, 90, 2, 200, 400)");
  Tfrmequipamento form;
  form.show();
  ASSERT_TRUE(form.Abrir(1)) << ultima();
  auto* notas = dynamic_cast<QTextEdit*>(form.controle("dsobservacao"));
  ASSERT_NE(notas, nullptr);
  // A note stored as plain text reads as it is.
  EXPECT_EQ(notas->toPlainText(), QString("NOTA ANTIGA"));

  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  {
    // A cursor of its own at the end of the document inserts the bold text, so the old text keeps
    // its plain format and the stored note should have exactly two runs.
    QTextCursor c(notas->document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    c.insertText(" REVISADO", negrito);
  }
  executar(form, "actsalvar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  const std::string gravado =
      getStr("select dsobservacao from equipamento where cdempresa = 1 and cdequipamento = 1");
  // The stored text is read back with the messaging parser and not with the editor, so the format
  // is checked apart from the widget that wrote it.
  ASSERT_TRUE(orvane::messaging::ehRtf(gravado)) << gravado;
  const orvane::messaging::DocumentoRtf doc = orvane::messaging::lerRtf(gravado);
  ASSERT_EQ(doc.paragrafos.size(), 1u);
  ASSERT_EQ(doc.paragrafos[0].trechos.size(), 2u) << gravado;
  EXPECT_EQ(doc.paragrafos[0].trechos[0].texto, "NOTA ANTIGA");
  EXPECT_FALSE(doc.paragrafos[0].trechos[0].formato.negrito);
  EXPECT_EQ(doc.paragrafos[0].trechos[1].texto, " REVISADO");
  EXPECT_TRUE(doc.paragrafos[0].trechos[1].formato.negrito);
  // Opened again, the note shows formatted.
  ASSERT_TRUE(form.Abrir(1)) << ultima();
  EXPECT_EQ(notas->toPlainText(), QString("NOTA ANTIGA REVISADO"));
  // A new cursor is needed because opening the record loaded the document again. The format at its
  // end must be bold, as it was typed.
  QTextCursor fim(notas->document());
  fim.movePosition(QTextCursor::End);
  EXPECT_EQ(fim.charFormat().fontWeight(), QFont::Bold);

  // The consultation shows the view pressed, one at a time, for the record shown.
  auto& consulta = form.qryconsulta();
  EXPECT_FALSE(consulta.active());
  executar(form, "actconsultanotafiscal");
  ASSERT_TRUE(consulta.active()) << ultima();
  ASSERT_EQ(consulta.recordCount(), 1);
  EXPECT_EQ(consulta.field("nusaida").asInt64(), 321);
  EXPECT_EQ(consulta.field("cdlocacao").asInt64(), 90);
  EXPECT_EQ(consulta.field("nmcliente").asString(), "CONSTRUTORA ALFA");
  executar(form, "actconsultalocacao");
  // Pressing one view releases the button of the other, and the same query now holds the rentals.
  EXPECT_FALSE(form.findChild<QAction*>("actconsultanotafiscal")->isChecked());
  ASSERT_EQ(consulta.recordCount(), 1);
  EXPECT_EQ(consulta.field("nmtplocacao").asString(), "DIARIA");
  EXPECT_EQ(consulta.field("qtsaldo").asInt64(), 2);
  executar(form, "actconsultalocacao");
  EXPECT_FALSE(consulta.active());
}

}  // namespace

namespace {

// Sets each flag of the rental type to N and then to S and looks at the header control it governs.
// After that it saves the site address, operator and co-responsible customer, and tries customers
// that the type or their status does not allow.
TEST_F(TelasLocacao, TheRentalTypeShapesTheHeaderAndTheSiteAddressIsSavedWithTheRental) {
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 7, 'JOAO OPERADOR')");
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem, "
       "nurevisao, cdlocacaoanterior) values (1, 70, 1, 1, 1, '2026-12-01', 'N', 3, 12)");
  Tfrmlocacao form;
  form.show();
  auto* codigo = form.findChild<QLineEdit*>("edtcodigo");
  ASSERT_NE(codigo, nullptr);
  bool rotulado = false;
  // Finds the caption through its buddy, the edit it belongs to, so a label with the same text
  // elsewhere on the form does not count.
  for (QLabel* l : form.findChildren<QLabel*>())
    rotulado = rotulado || (l->buddy() == codigo && l->text() == QString::fromUtf8("Nº Locação"));
  EXPECT_TRUE(rotulado);
  // Each flag of the type with the control it shows.
  const std::vector<std::pair<const char*, const char*>> flags = {
      {"booperador", "pnlcdoperador"},        {"boentregue", "pnlentregue"}, {"borecebido", "cbxcdfuncionario"},
      {"borepresentante", "cdrepresentante"}, {"bonurevisao", "lblnurevisao"}};
  const auto visivel = [&](const char* nome) {
    auto* w = form.findChild<QWidget*>(nome);
    // isHidden tells whether the control itself was hidden. isVisible would also be false for a
    // control on a page that is not in front.
    return w && !w->isHidden();
  };
  const auto coluna = [&](const char* c) {
    for (const auto& col : form.grade().columns())
      if (col.key() == c) return col.visible;
    return false;
  };
  // N before S on the same form, so the controls are seen both to disappear and to come back when
  // the rental is opened again.
  for (const char* valor : {"N", "S"}) {
    for (const auto& [flag, controle] : flags)
      exec(std::string("update tplocacao set ") + flag + " = :v, boperiodicidade = :v where cdtplocacao = 1",
           {{"v", std::string(valor)}});
    ASSERT_TRUE(form.Abrir(70)) << ultima();
    const bool s = std::string(valor) == "S";
    for (const auto& [flag, controle] : flags) EXPECT_EQ(visivel(controle), s) << flag;
    EXPECT_EQ(form.findChild<QAction*>("actrevisao")->isVisible(), s);
    EXPECT_EQ(coluna("cdperiodicidade"), s);
  }
  // The previous rental shows; the revision number as stored.
  EXPECT_TRUE(visivel("lblcdlocacaoanterior"));
  EXPECT_EQ(form.findChild<QLabel*>("lblcdlocacaoanterior")->text(), QString("12"));
  EXPECT_EQ(form.findChild<QLabel*>("lblnurevisao")->text(), QString("3"));

  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  auto& q = form.qry();
  q.field("dsendereco").setString("RUA DAS OBRAS");
  q.field("nmbairro").setString("CENTRO");
  q.field("cdoperador").setInt64(7);
  EXPECT_EQ(q.field("nmoperador").asString(), "JOAO OPERADOR");
  EXPECT_THROW(q.field("cdoperador").setInt64(99), std::exception);
  EXPECT_THROW(q.field("cdclientecoresponsavel").setInt64(99), std::exception);
  q.field("cdclientecoresponsavel").setInt64(1);
  EXPECT_EQ(q.field("nmclientecoresponsavel").asString(), "CONSTRUTORA ALFA");
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  // In SQL a null makes the whole joined text null, so this one comparison fails if even one of
  // the four fields was not stored.
  EXPECT_EQ(getStr("select dsendereco || '/' || nmbairro || '/' || cdoperador || '/' || cdclientecoresponsavel from "
                   "locacao where cdempresa = 1 and cdlocacao = 70"),
            "RUA DAS OBRAS/CENTRO/7/1");

  // A customer in a status that takes no documents, or of another type than the rental type asks, is refused.
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) values (1, 9, 'BLOQUEADO', 'N')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 2, 'CLIENTE BLOQUEADO', 9)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 3, 'SEM TIPO')");
  // From here the type takes only customers of customer type 1. Customer 3 has no type at all and
  // is refused for that, while customer 2 is refused for its status.
  exec("update tplocacao set cdtpcliente = 1 where cdtplocacao = 1");
  executar(form, "acteditar");
  const auto recusa = [&](const char* campo, std::int64_t valor) { return recusado(q, campo, valor); };
  EXPECT_EQ(recusa("cdcliente", 2), "Cliente está no status BLOQUEADO\rque não permite ser inserido no Locação.");
  EXPECT_EQ(recusa("cdclientecoresponsavel", 3),
            "O tipo de cliente não foi preenchido.\rFavor preencher para poder continuar.");
  // The refused assignments left the header with the customer it had.
  EXPECT_EQ(q.field("cdcliente").asInt64(), 1);
  executar(form, "actcancelar");
}

// Works on two items of 333.33 and 666.67, together 1000. The header discount is spread over them
// by value, and with discounts typed per item the header becomes their sum. In both ways a
// discount above what it applies to is refused.
TEST_F(TelasLocacao, TheHeaderDiscountIsSpreadOverTheItemsAndAnItemDiscountStaysWithinItsTotal) {
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
       "values (1, 71, 1, 1, 1, '2026-12-01', 'N')");
  for (auto [i, v] : {std::pair{710, "333.33"}, std::pair{711, "666.67"}})
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
         "qtsaldo, qtdevolvido, nudias, dtinicio, dtprevista, vlunitario, vltotal) values (1, :i, 71, 1, 'PAT-01', 1, 1, "
         "1, 0, 1, '2026-12-01', '2026-12-01', " + std::string(v) + ", " + v + ")",
         {{"i", i}});
  exec("update equipamento set qtsaldo = 3 where cdempresa = 1 and cdequipamento = 1");
  Tfrmlocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(71)) << ultima();
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  auto& q = form.qry();
  auto& it = form.qryitlocacao();
  using orvane::core::Currency;
  const auto descontos = [&] {
    std::vector<std::string> r;
    // Walks the items and leaves the dataset past its last row, so the code below goes back to the
    // first item before editing one.
    for (it.first(); !it.eof(); it.next()) r.push_back(it.field("vldesconto").asCurrency().toString());
    return r;
  };
  // A percentage, then a value (the percentage follows it); the last item takes the cent left over.
  struct Caso {
    const char* campo;
    double valor;
    std::vector<std::string> itens;
    const char* desconto;
    const char* total;
  };
  // 10 percent of 333.33 is 33.33 and the last item takes the rest, 100 - 33.33 = 66.67. A value
  // of 50 is 5 percent: 16.6665 rounds to 16.67, and the rest is 33.33. The totals are 1000 less
  // the discount.
  for (const Caso& c : {Caso{"prdesconto", 10, {"33.33", "66.67"}, "100", "900"},
                        Caso{"vldesconto", 50, {"16.67", "33.33"}, "50", "950"}}) {
    if (std::string(c.campo) == "prdesconto")
      q.field(c.campo).setDouble(c.valor);
    else
      q.field(c.campo).setCurrency(Currency::fromDouble(c.valor));
    EXPECT_EQ(descontos(), c.itens) << c.campo << " " << ultima();
    EXPECT_EQ(q.field("vldesconto").asCurrency().toString(), c.desconto) << c.campo;
    EXPECT_EQ(q.field("vltotal").asCurrency().toString(), c.total) << c.campo;
  }
  // The value typed was 50, and the percentage came out of it: 50 of 1000 is 5.
  EXPECT_DOUBLE_EQ(q.field("prdesconto").asDouble(), 5.0);
  EXPECT_EQ(form.findChild<QLabel*>("lblvltotal")->text(), QString("R$ 950,00"));
  // The header discount boxes show their values with two decimals.
  EXPECT_EQ(form.findChild<QLineEdit*>("edtprdesconto")->text(), QString("5,00"));
  EXPECT_EQ(form.findChild<QLineEdit*>("edtvldesconto")->text(), QString("50,00"));
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select cast(vldesconto * 100 as integer) from locacao where cdempresa = 1 and cdlocacao = 71"), 5000);
  EXPECT_EQ(getStr("select list(c, '/') from (select cast(vldesconto * 100 as integer) c from itlocacao where "
                   "cdempresa = 1 and cdlocacao = 71 order by cditlocacao)"),
            "1667/3333");

  // Discounts typed on the items: the header's boxes give way to the item columns.
  executar(form, "acteditar");
  // Switches to discounts per item. The header box is disabled because its value now comes from
  // the items, and the column for typing them is shown.
  q.field("bodescontoitem").setString("S");
  EXPECT_FALSE(form.findChild<QWidget*>("edtvldesconto")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actexibirvldesconto")->isChecked());
  it.first();
  it.edit();
  try {
    // 400 is above the item's 333.33. The refusal leaves the item in edit, so the next value goes
    // into the same row.
    it.field("vldesconto").setCurrency(Currency::fromUnits(400));
    ADD_FAILURE() << "a discount above the item's total was taken";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Valor do desconto não pode ser maior do que o valor total do item.\rAltere o valor para poder continuar.");
  }
  it.field("vldesconto").setCurrency(Currency::fromDouble(33.33));
  // 33.33 of 333.33 is 9.9991 percent, hence the tolerance of 0.001 instead of an exact 10.
  EXPECT_NEAR(it.field("prdesconto").asDouble(), 10.0, 0.001);
  it.post();
  // The new 33.33 of the first item plus the 33.33 the second still has from the saved split.
  EXPECT_EQ(q.field("vldesconto").asCurrency().toString(), "66.66");
  executar(form, "actcancelar");

  // Nothing to spread over items at 0: refused, the value stays as it was.
  exec("update itlocacao set vltotal = 0, vlunitario = 0, vldesconto = 0, prdesconto = 0 where cdlocacao = 71");
  exec("update locacao set vldesconto = 0, prdesconto = 0 where cdlocacao = 71");
  ASSERT_TRUE(form.Abrir(71)) << ultima();
  executar(form, "acteditar");
  try {
    q.field("vldesconto").setCurrency(Currency::fromUnits(50));
    ADD_FAILURE() << "a discount over nothing was taken";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível ratear o desconto.");
  }
  EXPECT_TRUE(q.field("vldesconto").asCurrency().isZero());
  executar(form, "actcancelar");
}

// Goes through the options of an open rental: the status with its justification, a new contact for
// the customer, and several equipments chosen in one search. Status 2 is used in between to see
// the exchange switched off.
TEST_F(TelasLocacao, TheOptionsChangeTheRentalsStatusAddAContactAndTakeSeveralEquipmentsAtOnce) {
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, nupatrimonio, "
       "bopertenceempresa, qtitem, qtsaldo, vlequipamento, cdstequipamento) values (1, 2, 'ANDAIME 1M', 1, 'PAT-02', "
       "'S', 4, 4, 120, 1)");
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
       "values (1, 72, 1, 1, 1, '2026-12-01', 'N')");
  Tfrmlocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(72)) << ultima();

  // "Mudar Status" of the rental, with its history row.
  escolherStatus("Manual", "PEDIDO DO CLIENTE");
  executar(form, "actmudarstatuslocacao");
  EXPECT_EQ(getInt("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = 72"), 3) << ultima();
  EXPECT_EQ(getStr("select dsjustificativa from hstlocacao where cdempresa = 1 and cdlocacao = 72"),
            "PEDIDO DO CLIENTE");
  // The form shows the new status name without being opened again by the test.
  EXPECT_EQ(form.qry().field("nmstlocacao").asString(), "Manual");
  // "Trocar" follows the status: a closed rental exchanges nothing.
  EXPECT_TRUE(form.findChild<QAction*>("acttrocar")->isEnabled());
  exec("update locacao set cdstlocacao = 2 where cdempresa = 1 and cdlocacao = 72");
  ASSERT_TRUE(form.Abrir(72)) << ultima();
  EXPECT_FALSE(form.findChild<QAction*>("acttrocar")->isEnabled());
  // Back to status 3, since the steps below edit the rental and add items to it.
  exec("update locacao set cdstlocacao = 3 where cdempresa = 1 and cdlocacao = 72");
  ASSERT_TRUE(form.Abrir(72)) << ultima();

  // "Inserir": a contact of the header's customer, chosen at once.
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  // Takes the customer away to get the refusal, then puts it back: a contact belongs to a
  // customer, so there must be one before the form asks for a name.
  form.qry().field("cdcliente").setNull();
  executar(form, "actinserircontato");
  EXPECT_EQ(ultima(), "Preencha o cliente antes de inserir um contato.");
  form.qry().field("cdcliente").setInt64(1);
  roteiro.passos = [&](QDialog& d) {
    auto& n = static_cast<ui::view::TfrmNovoTabela&>(d);
    n.edtNome()->setText("MARIA DA OBRA");
    n.edtNome()->setModified(true);
    n.edtemail()->setText("maria@obra.test");
    n.edtemail()->setModified(true);
    n.actSalvar1Execute();
    return d.result();
  };
  executar(form, "actinserircontato");
  const std::int64_t contato =
      getInt("select cditcontcliente from itcontcliente where cdempresa = 1 and nmitcontcliente = 'MARIA DA OBRA'");
  ASSERT_GT(contato, 0) << ultima();
  EXPECT_EQ(form.qry().field("cditcontcliente").asInt64(), contato);

  // F11 on the equipment code: the equipments chosen, one item each, by patrimony.
  roteiro.passos = nullptr;
  // One answer with two codes, a line each, as a search with several choices returns them. Each
  // code becomes an item.
  busca.textos = {"1\n2"};
  emit form.grade().searchRequested();
  EXPECT_EQ(busca.chamadas.back(), "LocalizarMultiSelect equipamento");
  auto& it = form.qryitlocacao();
  ASSERT_EQ(it.recordCount(), 2) << ultima();
  std::vector<std::string> digitados;
  for (it.first(); !it.eof(); it.next()) digitados.push_back(it.field("cddigitado").asString());
  EXPECT_EQ(digitados, (std::vector<std::string>{"PAT-01", "PAT-02"}));
  executar(form, "actsalvar");
  ASSERT_FALSE(form.qry().editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from itlocacao where cdempresa = 1 and cdlocacao = 72"), 2);
  EXPECT_EQ(getInt("select cditcontcliente from locacao where cdempresa = 1 and cdlocacao = 72"), contato);
  // One unit of equipment 1 went out with its new item, so 5 becomes 4.
  EXPECT_EQ(saldo(), 4);
}

}  // namespace

namespace {

// A main window that may run every action; the records opened are kept.
class JanelaTeste : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  // Says yes to each action, so rights do not stand in the way of opening a record. What gets
  // opened is noted by the openers the tests register, not by this window.
  bool acaoDisponivel(std::string_view) const override { return true; }
  bool executarAcao(std::string_view) override { return true; }
  std::string formularioAtual() const override { return {}; }
};

// Double clicks on captions, values and grid rows must open the record they stand for. The openers
// are replaced by ones that write down the table word and the code, so no real form is created and
// the codes may name rentals without a row.
TEST_F(TelasLocacao, DoubleClicksOpenTheRecordsTheRentalNames) {
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdclientecoresponsavel, cdstlocacao, cdtplocacao, "
       "dtemissao, bodescontoitem, cdlocacaoanterior) values (1, 74, 1, 1, 4, 1, '2026-12-01', 'N', 73)");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
       "qtsaldo, nudias, dtinicio, vlunitario, vltotal) values (1, 740, 74, 1, 'PAT-01', 9, 1, 1, 10, '2026-12-01', 20, "
       "200)");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cditlocacaoanterior, cdequipamento, cddigitado, "
       "cdstitlocacao, qtitem, qtsaldo, nudias, dtinicio, vlunitario, vltotal) values (1, 750, 75, 740, 1, 'PAT-01', 1, "
       "1, 1, 10, '2026-12-11', 20, 200)");
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, cdcliente) values (1, 5, 55, '2026-12-11', 1)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditlocacao, cdlocacao, qtitem, vlunitario, vltotal) "
       "values (1, 5, 5, 740, 74, 1, 200, 200)");
  std::vector<std::string> abertos;
  // The catalogue is shared by the process, so the openers found here are kept and put back at the
  // end. A word without an opener is kept as an empty one.
  std::map<std::string, orvane::app::ActionCatalogue::Opener> antigos;
  for (const char* palavra : {"locacao", "tplocacao", "cliente", "equipamento", "saida"}) {
    const auto* o = orvane::app::ActionCatalogue::instance().opener(palavra);
    antigos[palavra] = o ? *o : orvane::app::ActionCatalogue::Opener{};
    orvane::app::registerOpener(palavra, [&abertos, p = std::string(palavra)](std::int64_t cd) {
      abertos.push_back(p + " " + std::to_string(cd));
    });
  }
  JanelaTeste janela;
  // The form is a child of the window, which deletes it when the test ends. The window is declared
  // after the list of opened records, so it goes first and an opener cannot write to a list
  // already destroyed.
  auto* form = new Tfrmlocacao(&janela);
  janela.show();
  ASSERT_TRUE(form->Abrir(74)) << ultima();
  struct Caso {
    const char* objeto;  // a caption or value, or a grid (its first row)
    const char* aberto;
  };
  // The caption of the previous rental opens nothing and its value opens 73. In the renewals grid
  // the row opens the rental of the renewing item, 75, and not the item's own code.
  for (const Caso& c : {Caso{"lbllocacaoanterior", ""}, Caso{"lblcdlocacaoanterior", "locacao 73"},
                        Caso{"lblclientecoresponsavel", "cliente 1"}, Caso{"grditlocacao", "equipamento 1"},
                        Caso{"grdrenovacao", "locacao 75"}, Caso{"grditsaida", "saida 5"}}) {
    abertos.clear();
    auto* w = form->findChild<QWidget*>(c.objeto);
    ASSERT_NE(w, nullptr) << c.objeto;
    if (auto* g = qobject_cast<orvane::platform::widgets::DataGrid*>(w)) {
      const QModelIndex i = g->view()->model()->index(0, 0);
      ASSERT_TRUE(i.isValid()) << c.objeto;
      g->view()->setCurrentIndex(i);
      // The signal is sent directly with the first cell, so the result does not depend on where
      // the row is drawn. The labels above get a real mouse event instead.
      emit g->view()->doubleClicked(i);
    } else {
      QTest::mouseDClick(w, Qt::LeftButton);
    }
    EXPECT_EQ(abertos, std::string(c.aberto).empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.aberto})
        << c.objeto << " " << ultima();
  }
  // The type's and the customer's captions.
  abertos.clear();
  for (QLabel* l : form->findChildren<QLabel*>())
    if (l->text() == QString("Tipo") || l->text() == QString("Cliente")) QTest::mouseDClick(l, Qt::LeftButton);
  // The order in which the labels are found says nothing about the form, so the list is sorted
  // before it is compared.
  std::sort(abertos.begin(), abertos.end());
  EXPECT_EQ(abertos, (std::vector<std::string>{"cliente 1", "tplocacao 1"}));
  // Nothing opens while the rental is being edited.
  executar(*form, "acteditar");
  ASSERT_TRUE(form->qry().editing()) << ultima();
  abertos.clear();
  QTest::mouseDClick(form->findChild<QWidget*>("lblcdlocacaoanterior"), Qt::LeftButton);
  EXPECT_TRUE(abertos.empty());
  executar(*form, "actcancelar");
  for (auto& [palavra, o] : antigos) orvane::app::registerOpener(palavra, o);
}

// The equipment's metrology, appointment and service-order views: each lists
// the equipment's records with its captions, shown by the company's
// switches, and the code's cell opens the record.
TEST_F(TelasLocacao, TheEquipmentsMetrologyAppointmentAndServiceOrderViewsListAndOpenTheirRecords) {
  exec("update empresa set bometrologia = 'S', boordproducao = 'S' where cdempresa = 1");
  exec("insert into stmetrologia (cdstmetrologia, nmstmetrologia) values (9, 'CALIBRADO')");
  exec("insert into metrologia (cdempresa, cdmetrologia, cdequipamento, cdstmetrologia, dtemissao, dtprevisao) values "
       "(1, 31, 1, 9, '2026-12-01', '2027-06-01')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 7, 'JOAO OPERADOR')");
  exec("insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, cdfuncionario, dtemissao, "
       "qtduracao, hrinicio, hrfim) values (1, 41, 52, 1, 7, '2026-12-02', 1.5, '08:00:00', '09:30:00')");
  exec("insert into stordserv (cdempresa, cdstordserv, nmstordserv) values (1, 9, 'EM CONSERTO')");
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv) values (1, 9, 'GARANTIA')");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdequipamento, cdtpordserv, cdstordserv, dtentrada) "
       "values (1, 61, 610, 1, 9, 9, '2026-12-03')");
  // The same kind of record for another equipment. It must stay out of the list, which is why each
  // view below has to show exactly one row.
  exec("insert into metrologia (cdempresa, cdmetrologia, cdequipamento, cdstmetrologia, dtemissao) values "
       "(1, 32, 2, 9, '2026-12-01')");
  std::vector<std::string> abertos;
  std::map<std::string, orvane::app::ActionCatalogue::Opener> antigos;
  for (const char* palavra : {"metrologia", "ordproducao", "ordserv"}) {
    const auto* o = orvane::app::ActionCatalogue::instance().opener(palavra);
    antigos[palavra] = o ? *o : orvane::app::ActionCatalogue::Opener{};
    orvane::app::registerOpener(palavra, [&abertos, p = std::string(palavra)](std::int64_t cd) {
      abertos.push_back(p + " " + std::to_string(cd));
    });
  }
  JanelaTeste janela;
  auto* form = new Tfrmequipamento(&janela);
  janela.show();
  ASSERT_TRUE(form->Abrir(1)) << ultima();
  struct Caso {
    const char* acao;
    std::vector<std::string> captions;
    std::vector<std::pair<const char*, std::string>> linha;
    const char* aberto;
  };
  // Each case gives the button, the captions in column order, some values of the row and the
  // record its code opens. The appointment opens production order 52, the code shown in its first
  // column, and not appointment 41.
  const Caso casos[] = {
      {"actconsultametrologia", {"Cód Metrologia", "Dt Emissão", "Dt Previsão", "Status"},
       {{"cdmetrologia", "31"}, {"nmstmetrologia", "CALIBRADO"}}, "metrologia 31"},
      {"actconsultaapontamento", {"Cód Ordem Produção", "Dt Emissão", "Qt Duração", "Duração", "Hr Início", "Hr Fim",
                                  "Funcionário"},
       {{"cdordproducao", "52"}, {"nmfuncionario", "JOAO OPERADOR"}}, "ordproducao 52"},
      {"actconsultaordserv", {"Cód Ord Serv", "Dt Entrada", "Dt Saída", "Tipo", "Status"},
       {{"cdordserv", "61"}, {"nmtpordserv", "GARANTIA"}, {"nmstordserv", "EM CONSERTO"}}, "ordserv 61"},
  };
  auto& consulta = form->qryconsulta();
  auto* grade = form->findChild<orvane::platform::widgets::DataGrid*>("grdconsulta");
  ASSERT_NE(grade, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acao);
    QAction* a = form->findChild<QAction*>(c.acao);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    a->trigger();
    ASSERT_TRUE(consulta.active()) << ultima();
    ASSERT_EQ(consulta.recordCount(), 1) << "only this equipment's";
    std::vector<std::string> captions;
    // The three views share one grid, so the columns are compared in full. Any left over from the
    // view before would show here.
    for (const auto& col : grade->columns()) captions.push_back(col.caption);
    EXPECT_EQ(captions, c.captions);
    for (const auto& [campo, valor] : c.linha) EXPECT_EQ(consulta.field(campo).asString(), valor) << campo;
    abertos.clear();
    const QModelIndex i = grade->view()->model()->index(0, 0);
    grade->view()->setCurrentIndex(i);
    emit grade->view()->doubleClicked(i);
    EXPECT_EQ(abertos, std::vector<std::string>{c.aberto});
  }
  for (auto& [palavra, o] : antigos) orvane::app::registerOpener(palavra, o);

  // Without metrology and production orders their views are not offered.
  exec("update empresa set bometrologia = 'N', boordproducao = 'N' where cdempresa = 1");
  // A new form is needed, since the company's switches are read when the form is created. Service
  // orders and rentals do not depend on the two switches turned off here.
  Tfrmequipamento outro;
  for (const auto& [acao, visivel] : {std::pair{"actconsultametrologia", false},
                                      std::pair{"actconsultaapontamento", false}, std::pair{"actconsultaordserv", true},
                                      std::pair{"actconsultalocacao", true}})
    EXPECT_EQ(outro.findChild<QAction*>(acao)->isVisible(), visivel) << acao;
}

// The invoice dialog gets the rental's items already filtered: 760 is under contract and is
// offered, 761 is still open and is not. The script only reads the offer and rejects the dialog,
// so no invoice may exist afterwards.
TEST_F(TelasLocacao, GerarNotaFiscalOffersTheRentalsItemsInTheInvoiceDialog) {
  orvane::invoicing::view::registerForms();
  exec("insert into serie (cdempresa, cdserie, nmserie, nuserie, nudocfiscalicms, nusequencia) values (1, 9, 'NFE', "
       "'1', '55', 1)");
  // An exit type marked for rentals, with the series inserted above, so the invoice dialog has a
  // type to work with.
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
       "bolocacao) values (1, 9, 'LOCACAO', 9, 'S', 'C', 5949, 6949, 'S')");
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao, dtemissao, bodescontoitem) "
       "values (1, 76, 1, 4, 1, '2026-12-01', 'N')");
  for (auto [i, st] : {std::pair{760, 4}, std::pair{761, 1}})
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
         "qtsaldo, qtsaida, nudias, dtinicio, vlunitario, vltotal) values (1, :i, 76, 1, 'PAT-01', :s, 1, 1, 0, 10, "
         "'2026-12-01', 20, 200)",
         {{"i", i}, {"s", st}});
  Tfrmlocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(76)) << ultima();
  QAction* nota = form.findChild<QAction*>("actgerarnota");
  ASSERT_NE(nota, nullptr);
  EXPECT_TRUE(nota->isEnabled());
  std::vector<std::int64_t> oferecidos;
  roteiro.passos = [&](QDialog& d) {
    auto& g = static_cast<orvane::invoicing::view::TfrmdlgGerarSaida&>(d);
    auto& m = g.regras().mtb();
    for (m.first(); !m.eof(); m.next()) oferecidos.push_back(m.field("cdittabela").asInt64());
    return int(QDialog::Rejected);
  };
  nota->trigger();
  // Only the item under contract; an open one makes no invoice.
  EXPECT_EQ(oferecidos, (std::vector<std::int64_t>{760})) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa = 1"), 0);
  executar(form, "acteditar");
  // Like the corrections, invoicing belongs to a browsed rental. In edit the button is off,
  // because the items on screen may differ from the stored ones.
  EXPECT_FALSE(nota->isEnabled());
  executar(form, "actcancelar");
}

}  // namespace

namespace {

// Turns on one flag of the type at a time and checks the controls of the whole table each time, so
// a control tied to the wrong flag, or to two of them, is found. The company's settings are tested
// the same way on forms newly opened.
TEST_F(TelasLocacao, TheEquipmentFormShowsEachControlByItsTypeFlagAndItsCompanySetting) {
  // Each flag of the type with the controls or the page it shows.
  const std::vector<std::pair<const char*, std::vector<const char*>>> tipo = {
      {"bokmhorimetro", {"tbskmhorimetro"}},
      {"botpequipamento2", {"cdtpequipamento2"}},
      {"bonuplaca", {"nuplaca"}},
      {"bonuchassi", {"nuchassi"}},
      {"bocliente", {"cdcliente"}},
      {"boqtitem", {"qtitem", "qtsaldo", "actajustarsaldo"}},
      {"bojustificativastatus", {"tbsjustificativa"}},
      {"boautorizada", {"tbsautorizada"}},
      {"boautorizadafornecedor", {"cdfornecedor"}},
      {"boautorizadanf", {"nunf"}},
      {"boautorizadavlcompra", {"vlcompra"}},
      {"boautorizadadtcompra", {"dtcompra"}},
      {"boautorizadacertificadogarantia", {"nucertificadogarantia"}},
      {"boautorizadarevendedor", {"nmrevendedor"}},
      {"boautorizadadtfabricacao", {"dtfabricacao"}},
      {"boautorizadacdfabricacao", {"cdfabricacao"}},
      {"bocor", {"cdcor"}},
      {"bonuserie", {"nuserie"}},
      {"bonupatrimonio", {"nupatrimonio"}},
      {"bonuano", {"nuano"}},
      {"bomarca", {"cdmarca"}},
      {"bomodelo", {"cdmodelo"}},
      {"boproduto", {"cdproduto"}},
      {"botpvoltagem", {"cdtpvoltagem"}},
      {"bovlequipamento", {"vlequipamento"}},
      {"bopertenceempresa", {"bopertenceempresa"}},
      {"bovlhora", {"vlhora"}},
      {"bocntcusto", {"nucntcusto"}},
      {"bonuinventario", {"nuinventario"}},
      {"bonuportariainmetro", {"nuportariainmetro"}},
  };
  // The prefix of the name decides how it is checked: "tbs" is a page of the tab widget, "act" an
  // action, and the rest are field controls. A page that does not exist is a failure of its own
  // and not just a page that is hidden.
  const auto mostrado = [](Tfrmequipamento& f, const char* nome) {
    if (std::string(nome).rfind("tbs", 0) == 0) {
      QTabWidget* p = f.paginas();
      for (int i = 0; i < p->count(); ++i)
        if (p->widget(i)->objectName().startsWith(nome)) return p->isTabVisible(i);
      ADD_FAILURE() << nome;
      return false;
    }
    if (std::string(nome).rfind("act", 0) == 0) return f.findChild<QAction*>(nome)->isVisible();
    QWidget* w = f.controle(nome);
    EXPECT_NE(w, nullptr) << nome;
    return w && !w->isHidden();
  };
  std::string colunas, valores, nenhum;
  // Builds from the table the columns and values of the insert and the list that sets each flag to
  // N. A flag added to the table is thereby covered in the statements and in the checks.
  for (const auto& [flag, controles] : tipo) {
    colunas += std::string(", ") + flag;
    valores += ", 'N'";
    nenhum += std::string(nenhum.empty() ? "" : ", ") + flag + " = 'N'";
  }
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento" + colunas + ") values (1, 5, 'TESTE'" +
       valores + ")");
  Tfrmequipamento form;
  form.show();
  for (const auto& [flag, controles] : tipo) {
    SCOPED_TRACE(flag);
    // All flags go back to N before one is set, so what the previous round turned on cannot hide a
    // mistake in this one.
    exec("update tpequipamento set " + nenhum + " where cdempresa = 1 and cdtpequipamento = 5");
    exec(std::string("update tpequipamento set ") + flag + " = 'S' where cdempresa = 1 and cdtpequipamento = 5");
    form.ConfigurarTipoEquipamento(5);
    // The flag's own controls show, those of every other flag stay hidden.
    for (const auto& [outra, deles] : tipo)
      for (const char* c : deles)
        EXPECT_EQ(mostrado(form, c), outra == flag) << c;
  }

  // The company's settings, read as the form opens.
  const std::vector<std::pair<const char*, const char*>> empresa = {{"bocontrato", "cdcontrato"},
                                                                      {"boagenda", "hrtempoagenda"},
                                                                      {"boordproducao", "boapontamentosimultaneo"},
                                                                      {"bolocacao", "tbsconsulta"}};
  for (const char* valor : {"N", "S"}) {
    for (const auto& [flag, controle] : empresa)
      exec(std::string("update empresa set ") + flag + " = :v where cdempresa = 1", {{"v", std::string(valor)}});
    // Created inside the loop because these settings are read as the form opens. The form above
    // would keep those it started with.
    Tfrmequipamento outro;
    outro.show();
    for (const auto& [flag, controle] : empresa) EXPECT_EQ(mostrado(outro, controle), std::string(valor) == "S") << flag;
  }
}

// Checks the rules that act while an equipment is being edited: unknown or inactive codes, a
// status that needs every unit at hand, and the justification that status must have. A refused
// value leaves the edit open for the next one.
TEST_F(TelasLocacao, TheEquipmentsStatusCustomerProductAndJustificationAreCheckedAsTyped) {
  exec("insert into stequipamento (cdempresa, cdstequipamento, nmstequipamento, bonovo, bogerarinfo) values (1, 8, "
       "'BAIXADO', 'N', 'N')");
  exec("update tpequipamento set bojustificativastatus = 'S' where cdempresa = 1 and cdtpequipamento = 1");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, vlvenda) values (1, 30, 'MOTOR', 'S', 800)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 31, 'VELHO', 'N')");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar) values (1, 6, 'DESATIVADO', "
       "'N')");
  Tfrmequipamento form;
  form.show();
  ASSERT_TRUE(form.Abrir(1)) << ultima();
  // The inactive type is listed while browsing, not while editing.
  const auto tipos = [&] {
    QStringList r;
    auto* c = qobject_cast<QComboBox*>(form.controle("cdtpequipamento"));
    for (int i = 0; c && i < c->count(); ++i) r << c->itemText(i);
    return r.join(",");
  };
  EXPECT_TRUE(tipos().contains("DESATIVADO")) << tipos().toStdString();
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  EXPECT_FALSE(tipos().contains("DESATIVADO")) << tipos().toStdString();
  EXPECT_TRUE(tipos().contains("BETONEIRA")) << tipos().toStdString();
  auto& q = form.qry();
  const auto recusa = [&](const char* campo, std::int64_t valor) { return recusado(q, campo, valor); };
  // Two of the five units out: the status that takes none out is refused.
  q.field("qtsaldo").setInt64(3);
  EXPECT_EQ(recusa("cdstequipamento", 8),
            "Quantidade de saldo deve ser igual a quantidade de itens para alterar para este status.");
  EXPECT_EQ(recusa("cdcliente", 99), "Código 99 inexistente na tabela Cliente");
  EXPECT_EQ(recusa("cdfornecedor", 99), "Código 99 inexistente na tabela Fornecedor");
  EXPECT_EQ(recusa("cdproduto", 31), "Produto 31 - VELHO\restá desativado.");
  EXPECT_EQ(recusa("cdproduto", 30), "");
  // Accepting the product also fills in its name and brings its sale value of 800 into the
  // equipment's value.
  EXPECT_EQ(q.field("nmproduto").asString(), "MOTOR");
  EXPECT_EQ(q.field("vlequipamento").asCurrency(), orvane::core::Currency::fromUnits(800));
  // The quick add of a brand, chosen at once.
  roteiro.passos = [&](QDialog& d) {
    auto& n = static_cast<ui::view::TfrmNovoTabela&>(d);
    n.edtNome()->setText("MARCA NOVA");
    n.edtNome()->setModified(true);
    n.actSalvar1Execute();
    return d.result();
  };
  executar(form, "actnovomarca");
  roteiro.passos = nullptr;
  const std::int64_t marca = getInt("select cdmarca from marca where cdempresa = 1 and nmmarca = 'MARCA NOVA'");
  ASSERT_GT(marca, 0) << ultima();
  EXPECT_EQ(q.field("cdmarca").asInt64(), marca);
  // All units at hand: the status takes quantity and balance to 0, and asks its justification.
  q.field("qtsaldo").setInt64(5);
  EXPECT_EQ(recusa("cdstequipamento", 8), "");
  EXPECT_EQ(q.field("qtitem").asInt64(), 0);
  EXPECT_EQ(q.field("qtsaldo").asInt64(), 0);
  // Seven characters, below the minimum of 15. The save is refused and the record stays in edit,
  // so the longer text below completes the same change.
  q.field("dsjustificativastatus").setString("QUEBROU");
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Justificativa para a mudança de status BAIXADO deve ser preenchida com o tamanho mínimo de 15 "
                      "caracteres.");
  EXPECT_TRUE(q.editing());
  q.field("dsjustificativastatus").setString("QUEBROU O MOTOR NA OBRA");
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  // Status and quantity in one number: 8 x 100 + 0 = 800. Any unit left in qtitem would show in
  // the last digits.
  EXPECT_EQ(getInt("select cdstequipamento * 100 + qtitem from equipamento where cdempresa = 1 and cdequipamento = 1"),
            800);
}

// Types into the real editors, with focus and keys, so the checks run as they do for a person. It
// covers the order in which missing fields are asked for, phones and note numbers, the item's
// expected date and its quantity.
TEST_F(TelasLocacao, TheHeaderAndTheItemsTakeOnlyWhatTheRentalCanHoldAsTyped) {
  Tfrmlocacao form;
  form.show();
  auto& q = form.qry();
  // Typed into the editor, on its page, and confirmed with Enter.
  const auto digitar = [&](const char* nome, const char* texto) {
    auto* e = form.findChild<QLineEdit*>(nome);
    // A wrong editor name comes back as a text of its own. It matches none of the expected
    // messages, so the case fails instead of the test crashing.
    if (!e) return std::string("sem ") + nome;
    // An editor on a page behind another cannot take the focus. The loop climbs from the editor
    // upwards and brings each page it lies on to the front. Qt puts a stacked widget between a
    // page and its tab widget, hence the parent of the parent.
    for (QWidget* w = e; w; w = w->parentWidget())
      if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
          abas && abas->indexOf(w) >= 0)
        abas->setCurrentWidget(w);
    // The editor's refusals reach the person instead of a message box.
    if (auto* d = qobject_cast<orvane::platform::widgets::DbEdit*>(e))
      d->link().setInteraction(&orvane::persistence::session().interaction());
    e->setFocus();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, texto);
    // The message counts only if the Enter below produced it. Without the mark, an accepted value
    // would return the refusal of the case before.
    const std::size_t antes = person.messages().size();
    QTest::keyClick(e, Qt::Key_Return);
    return person.messages().size() > antes ? ultima() : std::string();
  };
  executar(form, "actnovo");
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  // The save names the type, then the customer; adding an item first posts
  // the header, which asks for the customer's code.
  q.field("cdtplocacao").setNull();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "tipo de locação é um campo obrigatório.");
  q.field("cdtplocacao").setInt64(1);
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "cliente é um campo obrigatório.");
  executar(form, "actincluiritem");
  EXPECT_EQ(ultima(), "Código do cliente é um campo obrigatório.");
  ASSERT_EQ(q.state(), State::Insert);
  q.field("cdcliente").setInt64(1);

  // Phones of ten digits or none; invoice numbers that fit a whole number of ten digits.
  const std::string fone = "Número do telefone preenchido incorretamente.\rFavor corrigir para continuar.";
  const std::string nota = "Valor não é um inteiro válido.";
  struct Caso {
    const char* editor;
    const char* texto;
    std::string mensagem;
  };
  // The phones have 5 and 4 digits and are refused, while ten digits pass. 12345678901 has too
  // many digits, 3000000000 has ten but is above 2147483647, the largest 32-bit integer, and 12A4
  // is not a number.
  for (const Caso& c : {Caso{"nufone1", "11333", fone}, Caso{"nufax", "1133", fone}, Caso{"nufone2", "1133334444", ""},
                        Caso{"nunfsaida", "12345678901", nota}, Caso{"nunfdevolucao", "3000000000", nota},
                        Caso{"nunfdevolucao", "12A4", nota}, Caso{"nunfsaida", "4512", ""}})
    EXPECT_EQ(digitar(c.editor, c.texto), c.mensagem) << c.editor << " " << c.texto;
  // Refused texts do not reach the record, so these fields are still null and the save below is
  // not held up by them.
  EXPECT_TRUE(q.field("nufone1").isNull());
  EXPECT_TRUE(q.field("nunfdevolucao").isNull());

  // An item's new start moves its expected end by its days and the type's offset.
  form.NovoItem();
  auto& it = form.qryitlocacao();
  it.field("cddigitado").setString("PAT-01");
  it.field("nudias").setDouble(5);
  it.field("dtinicio").setDate(orvane::core::Date::fromCivil(2026, 3, 10));
  // The first day counts, so 10 March for 5 days ends on 10 + 5 - 1 = 14.
  EXPECT_EQ(it.field("dtprevista").asDate(), orvane::core::Date::fromCivil(2026, 3, 14));
  exec("update tplocacao set nudiainicial = 1 where cdempresa = 1 and cdtplocacao = 1");
  it.field("dtinicio").setDate(orvane::core::Date::fromCivil(2026, 3, 11));
  // The type's offset of 1 moves the end by one more day: 11 + 5 - 1 + 1 = 16. The type was
  // changed in the database just before, so the offset is read when the start changes.
  EXPECT_EQ(it.field("dtprevista").asDate(), orvane::core::Date::fromCivil(2026, 3, 16));
  // A quantity of none or below none is refused and the item keeps its own.
  for (const auto& [qt, recusa] : {std::pair{0.0, "Quantidade é um campo obrigatório."},
                                   std::pair{-1.0, "Quantidade ñão pode ser negativo."}}) {
    try {
      it.field("qtitem").setDouble(qt);
      ADD_FAILURE() << qt;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_STREQ(e.what(), recusa);
    }
    EXPECT_EQ(it.field("qtitem").asDouble(), 1.0);
  }
  it.post();
  executar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  // The refused phone and return note show as "-" and 0, the accepted phone is stored with its
  // mask, (11)3333-4444, and the exit note as 4512. The item's expected date, checked last, is the
  // one from the second start typed above.
  EXPECT_EQ(getStr("select coalesce(nufone1, '-') || '/' || nufone2 || '/' || nunfsaida || '/' || "
                   "coalesce(nunfdevolucao, 0) from locacao where cdempresa = 1 and cdlocacao = :l",
                   {{"l", q.field("cdlocacao").asInt64()}}),
            "-/(11)3333-4444/4512/0");
  EXPECT_EQ(getStr("select dtprevista from itlocacao where cdempresa = 1 and cdlocacao = :l",
                   {{"l", q.field("cdlocacao").asInt64()}}),
            "16/03/2026");
}

}  // namespace
