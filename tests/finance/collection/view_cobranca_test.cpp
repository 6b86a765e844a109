// The collection form, the bank return's dialog and the cash box's "Retorno
// Cobrança", offscreen, on a real session with the person's answers.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "finance/bank/moves/view/caixa.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "finance/titles/collection/view/cobranca.h"
#include "finance/titles/collection/view/retorno_cobranca.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/finance/banks/bancos.h"
#include "ui/search/controller/pesquisas.h"
#include "tests/finance/colunas.h"
#include "tests/finance/collection/fixture.h"
#include "tests/road/robo.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_duplicata.h"

namespace orvane::finance::cobrancateste {
namespace {

namespace fs = std::filesystem;
namespace bt = bankslips::testing;

// Takes the place of the modal loop while installed through setExecucaoDialogo, so no dialog waits
// for a person. Each dialog is shown, its title noted in vistos, and the front step's return value
// becomes the dialog's result. With one step queued and two dialogs opened, the second is
// Rejected, yet both titles are in vistos.
class RoteiroCobranca : public ui::view::ExecucaoDialogo {
 public:
  std::vector<std::function<int(QDialog&)>> passos;
  std::vector<std::string> vistos;
  int executar(QDialog& d) override {
    d.show();
    vistos.push_back(d.windowTitle().toStdString());
    if (passos.empty()) return QDialog::Rejected;
    // The step is copied out and taken off the queue before it runs, so a dialog opened from
    // inside a step gets the next step and not the same one again.
    auto p = passos.front();
    passos.erase(passos.begin());
    return p(d);
  }
};

// Every test here gets the collection data script, the scripted dialog runner and a folder of its
// own on top of the base session. A test fills roteiro.passos and queues the person's answers
// before it triggers the action that will ask for them.
class TelaCobranca : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    script(kDadosCobranca);
    ui::view::setExecucaoDialogo(&roteiro);
    view::registerCollectionForms();
    // The folder carries the running test's name, so two tests do not share files. It is emptied
    // first because a run that was cut short may have left files there.
    pasta = testkit::testDir() / ("tela-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
  }
  void TearDown() override {
    entradasCobranca() = {};
    // The hook holds a pointer to the roteiro member, so it is cleared before the fixture and that
    // member are destroyed.
    ui::view::setExecucaoDialogo(nullptr);
    fs::remove_all(pasta);
    SessionFixture::TearDown();
  }
  // Adds an open receivable of customer 10 in company 1, with the face value as both its amount
  // and its balance. A setboleto of 0 is stored as NULL, which is how the tests make a receivable
  // without a setting.
  void duplicata(std::int32_t cd, const std::string& nu, double face, std::int32_t setboleto = 0) {
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, "
         "dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, cdsetboleto) values (1, :c, :n, 1, 1, 10, "
         "'2026-03-01', '2026-04-10', '2026-04-10', :v, :v, :b)",
         {{"c", cd}, {"n", nu}, {"v", reais(face)}, {"b", setboleto ? core::Value(setboleto) : core::Value()}});
  }
  // Joins the listed receivables' numbers in the dataset's own order, such as "1/1,2/1", so a
  // comparison checks the order as well as the content. No rows give an empty text.
  std::string itens(view::TfrmCobranca& f) {
    std::string out;
    db::Dataset& it = f.qryitcobranca();
    db::DatasetPositionGuard g(it);
    for (it.first(); !it.eof(); it.next()) out += (out.empty() ? "" : ",") + it.field("nuduplicata").asString();
    return out;
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  RoteiroCobranca roteiro;
  fs::path pasta;
};

// Of the three receivables only 1/1 qualifies: 2/1 has the setting but sits in collection 12, and
// 3/1 has no setting. The form picks setting 1 without being told, then the save must store the
// row it listed.
TEST_F(TelaCobranca, ANewCollectionListsTheOnlySettingsOpenReceivablesInNoCollection) {
  duplicata(1, "1/1", 100, 1);
  duplicata(2, "2/1", 100, 1);
  duplicata(3, "3/1", 100);  // no setting
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa) values (1, 12, 1, 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 12, 2, "
       "'2/1')");
  view::TfrmCobranca f;
  f.show();
  f.acao("actnovo")->trigger();
  ASSERT_EQ(f.qry().state(), db::Dataset::State::Insert);
  EXPECT_EQ(f.qry().field("cdsetboleto").asInt64(), 1);
  EXPECT_EQ(f.qry().field("cdtpremessa").asInt64(), 1);
  EXPECT_EQ(itens(f), "1/1");
  f.acao("actsalvar")->trigger();
  ASSERT_FALSE(f.qry().editing()) << ultima();
  // The new key is read back as the highest one, so the test counts on it being above the 12
  // inserted by hand.
  const std::int64_t cd = getInt("select max(cdcobranca) from cobranca");
  EXPECT_EQ(getInt("select count(*) from itcobranca where cdcobranca=:c and cdduplicata=1", {{"c", cd}}), 1);
  EXPECT_EQ(f.findChild<QLabel*>("pnl")->text().toStdString(),
            "Cobrança Bancária " + std::to_string(cd) + " - BRADESCO 09");
}

TEST_F(TelaCobranca, AReceivableOfAnotherCollectionAsksAndTwiceIsRefused) {
  duplicata(5, "5/1", 100);
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa) values (1, 12, 1, 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 12, 5, "
       "'5/1')");
  exec("update setboleto set boativado='N' where cdsetboleto=1");  // no receivables added by the new collection
  view::TfrmCobranca f;
  f.show();
  f.acao("actnovo")->trigger();
  f.qry().field("cdsetboleto").setInt64(1);
  db::Dataset& it = f.qryitcobranca();
  // Answers are queued ahead, because the question comes up inside the field assignment two lines
  // below. A No there makes the assignment throw, and the row being typed is cancelled so that the
  // list stays empty.
  person.answer(core::ButtonNo);
  it.append();
  EXPECT_ANY_THROW(it.field("nuduplicata").setString("5/1"));
  it.cancel();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text,
            "Duplicata 5/1 já faz parte da cobrança\r12\nDeseja continuar com esta duplicata?");
  EXPECT_EQ(itens(f), "");
  person.answer(core::ButtonYes);
  it.append();
  it.field("nuduplicata").setString("5/1");
  EXPECT_EQ(it.field("cdduplicata").asInt64(), 5);
  EXPECT_EQ(it.field("rzsocial").asString(), "COMERCIO ACAO LTDA");
  EXPECT_EQ(it.field("vlsaldo").asCurrency(), reais(100));
  it.post();
  // Receivable 5 is still in collection 12 as well as in this list, so a Yes is kept ready for the
  // question about collection 12. What must refuse the number is its being listed here already,
  // with a text that names no other collection.
  person.answer(core::ButtonYes);
  it.append();
  try {
    it.field("nuduplicata").setString("5/1");
    FAIL() << "accepted twice";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Duplicata 5/1 já faz parte da cobrança.");
  }
  it.cancel();
  f.acao("actsalvar")->trigger();
  ASSERT_FALSE(f.qry().editing()) << ultima();
  // Receivable 5 was inserted without a setting, so the 1 found here can only have been written by
  // the save.
  EXPECT_EQ(getInt("select cdsetboleto from duplicata where cdduplicata=5"), 1) << "the setting of its new collection";
}

// By hand: "Novo" on the tool bar brings the only setting's receivable, a
// receivable of collection 12 is typed into a new row of the grid (Insert,
// its number, Enter) and taken on Yes, "Salvar" keeps both.
TEST_F(TelaCobranca, AReceivableTypedIntoTheGridOfANewCollectionIsSaved) {
  duplicata(1, "1/1", 100, 1);
  duplicata(5, "5/1", 250);
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa) values (1, 12, 1, 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 12, 5, "
       "'5/1')");
  // The main data module gives the header's lists, as in the program.
  persistence::Tdtmmain dtm;
  dtm.confire.open(testkit::settingsFor(file));
  persistence::setDtmmain(&dtm);
  // Clears the global pointer on every way out, including the early return of a failed ASSERT. It
  // is declared after dtm and before the form, so the form goes first, then the pointer, then the
  // module it pointed to.
  struct Sem {
    ~Sem() { persistence::setDtmmain(nullptr); }
  } sem;
  view::TfrmCobranca f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(roadtest::clicarAcao(&f, "actnovo"));
  auto* boleto = f.findChild<QComboBox*>(QStringLiteral("cdsetboleto"));
  ASSERT_NE(boleto, nullptr) << "\"Boleto\" is a list of the settings";
  EXPECT_EQ(boleto->currentText(), QStringLiteral("BRADESCO 09"));
  EXPECT_EQ(itens(f), "1/1");
  platform::widgets::DataGrid* g = f.grdduplicata();
  roadtest::tecla(g->view(), Qt::Key_Insert);
  // The Yes must be waiting before the number is typed, since the question comes while the cell's
  // entry is being taken.
  person.answer(core::ButtonYes);
  ASSERT_TRUE(roadtest::digitarCelula(g, "nuduplicata", QStringLiteral("5/1")));
  QApplication::processEvents();
  EXPECT_EQ(ultima(), "Duplicata 5/1 já faz parte da cobrança\r12\nDeseja continuar com esta duplicata?");
  EXPECT_EQ(f.qryitcobranca().field("rzsocial").asString(), "COMERCIO ACAO LTDA");
  uitest::fotografar(f, "cobranca-digitada");
  ASSERT_TRUE(roadtest::clicarAcao(&f, "actsalvar"));
  ASSERT_FALSE(f.qry().editing()) << ultima();
  const std::int64_t cd = getInt("select max(cdcobranca) from cobranca");
  // The inner query sorts the keys before list joins them, which gives a text that can be compared
  // whole.
  EXPECT_EQ(getStr("select list(cdduplicata, ',') from (select cdduplicata from itcobranca where cdcobranca=:c "
                   "order by cdduplicata)",
                   {{"c", cd}}),
            "1,5");
  EXPECT_EQ(getInt("select cdsetboleto from duplicata where cdduplicata=5"), 1);
}

TEST_F(TelaCobranca, TheAutomaticDebitTabsFollowTheKind) {
  view::TfrmCobranca f;
  f.show();
  f.acao("actnovo")->trigger();
  QTabWidget* p = f.paginas();
  // Finds a tab by its title and tells whether it is shown. A title that is not found also counts
  // as hidden, so the later check that "Adesão" is visible is what proves the tab exists at all.
  auto visivel = [&](const char* t) {
    for (int i = 0; i < p->count(); ++i)
      if (p->tabText(i) == QString::fromUtf8(t)) return p->isTabVisible(i);
    return false;
  };
  auto cancelamento = [&] {
    for (const auto& c : f.grdduplicata()->columns())
      if (c.field == "bocancelamento") return c.visible;
    return false;
  };
  EXPECT_TRUE(visivel("Contas a Receber"));
  EXPECT_FALSE(visivel("Adesão"));
  EXPECT_FALSE(cancelamento());
  // Changing the kind from 1 to 2 is enough: the tabs and the cancellation column must follow the
  // field while the record is still being typed, with no save between.
  f.qry().field("cdtpremessa").setInteger(2);
  for (const char* t : {"Exclusão Débito Automático", "Identificação Débito Automático", "Adesão"})
    EXPECT_TRUE(visivel(t)) << t;
  EXPECT_TRUE(cancelamento());
  // An enrolment takes any customer; an exclusion wants a debit account.
  f.qryadesao().append();
  f.qryadesao().field("cdcliente").setInt64(10);
  EXPECT_EQ(f.qryadesao().field("rzsocial").asString(), "COMERCIO ACAO LTDA");
  f.qryadesao().post();
  // The same customer 10 that the enrolment just took is refused here, so the difference lies in
  // the exclusion's own rule and not in the customer. The row is cancelled because the refused
  // assignment leaves it in edit.
  f.qryexclusao().append();
  EXPECT_ANY_THROW(f.qryexclusao().field("cdcliente").setInt64(10));
  f.qryexclusao().cancel();
}

// With setting 1 inactive the new collection starts with a null setting, and both actions have to
// stop on that. The refused save must leave the form in edit and write no row, so that the person
// can go on typing.
TEST_F(TelaCobranca, SavingWithoutSettingAndTheSettingNeededToAddSlips) {
  exec("update setboleto set boativado='N' where cdsetboleto=1");
  view::TfrmCobranca f;
  f.show();
  f.acao("actnovo")->trigger();
  EXPECT_TRUE(f.qry().field("cdsetboleto").isNull());
  f.acao("actadicionarboletosemremessa")->trigger();
  EXPECT_EQ(ultima(), "Favor informar o boleto.");
  f.acao("actsalvar")->trigger();
  EXPECT_TRUE(f.qry().editing());
  EXPECT_EQ(ultima(), "boleto é um campo obrigatório.");
  EXPECT_EQ(getInt("select count(*) from cobranca"), 0);
}

TEST_F(TelaCobranca, WithoutSlipSkipsListedAndCollectedReceivables) {
  exec("update setboleto set boativado='N' where cdsetboleto=1");
  duplicata(1, "1/1", 100);
  duplicata(2, "2/1", 100);
  duplicata(3, "3/1", 100);
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa) values (1, 12, 1, 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 12, 3, "
       "'3/1')");
  view::TfrmCobranca f;
  f.show();
  f.acao("actnovo")->trigger();
  f.qry().field("cdsetboleto").setInt64(1);
  db::Dataset& it = f.qryitcobranca();
  it.append();
  it.field("nuduplicata").setString("1/1");
  it.post();
  roteiro.passos = {[](QDialog&) { return QDialog::Accepted; }};  // the date dialog, as it opens
  // The receivables were inserted as issued on 2026-03-01. They are moved to today because the
  // step accepts the date dialog with the dates it opens with.
  exec("update duplicata set dtemissao=current_date");
  f.acao("actadicionarsemboleto")->trigger();
  EXPECT_EQ(roteiro.vistos.size(), 1u);
  // Three receivables lead to one addition: 1/1 is in the list already, 3/1 belongs to collection
  // 12, and only 2/1 is left to add.
  EXPECT_EQ(itens(f), "1/1,2/1");
}

// A billing run's receivables: one listed already is passed over, one of another
// collection asks, and a No there stops the whole action.
TEST_F(TelaCobranca, ABillingRunAddsItsReceivablesAndANoStopsTheAction) {
  exec("update setboleto set boativado='N' where cdsetboleto=1");
  exec("update empresa set bofaturamento='S' where cdempresa=1");
  script(R"(
    INSERT INTO faturamento (cdempresa, cdfaturamento) VALUES (1, 7);
    INSERT INTO saida (cdempresa, cdsaida, cdfaturamento) VALUES (1, 1, 7);
  )");
  for (std::int32_t cd : {1, 2, 3, 4}) duplicata(cd, std::to_string(cd) + "/1", 100);
  // The receivables reach the run through saida: run 7 has saida 1, and all four receivables now
  // point to it.
  exec("update duplicata set cdsaida=1");
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa) values (1, 12, 1, 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 12, 3, "
       "'3/1')");
  // The person picks run 7 in the billing-run search.
  const ui::PesquisaTabela* propria = ui::pesquisaTabela("faturamento");
  // A copy is kept, not the pointer, because the registration below replaces the entry for the
  // same table. It stays empty when nothing was registered.
  const ui::PesquisaTabela antes = propria ? *propria : ui::PesquisaTabela();
  ui::registrarPesquisaTabela("faturamento", [] { return std::int64_t{7}; });
  // Puts the search registry back when the test ends, even on a failed ASSERT, as it outlives the
  // test. An empty saved search means there was none before, so the entry is removed instead of
  // restored.
  struct Restaura {
    ui::PesquisaTabela p;
    ~Restaura() {
      if (p) ui::registrarPesquisaTabela("faturamento", p);
      else ui::removerPesquisaTabela("faturamento");
    }
  } restaura{antes};

  view::TfrmCobranca f;
  f.show();
  // An action of the record being edited: shown once a collection is begun.
  EXPECT_FALSE(f.acao("actadicionarfaturamento")->isVisible());
  f.acao("actnovo")->trigger();
  ASSERT_TRUE(f.acao("actadicionarfaturamento")->isVisible());
  f.qry().field("cdsetboleto").setInt64(1);
  db::Dataset& it = f.qryitcobranca();
  it.append();
  it.field("nuduplicata").setString("1/1");
  it.post();
  // The action passes over 1/1, adds 2/1 and asks at 3/1. The No ends it there, so 4/1 is not
  // reached, while 2/1 stays in the list.
  person.answer(core::ButtonNo);
  f.acao("actadicionarfaturamento")->trigger();
  EXPECT_EQ(itens(f), "1/1,2/1") << "stopped at the receivable of collection 12";
  EXPECT_EQ(ultima(), "Duplicata 3/1 já faz parte da cobrança\r12\nDeseja continuar com esta duplicata?");
  // The second round passes over 1/1 and 2/1, which are now both listed, takes 3/1 on the Yes and
  // goes on to 4/1.
  person.answer(core::ButtonYes);
  f.acao("actadicionarfaturamento")->trigger();
  EXPECT_EQ(itens(f), "1/1,2/1,3/1,4/1");
}

TEST_F(TelaCobranca, TheReceivablesButtonOpensTheReceivablesSearchAndAddsTheChosenTitles) {
  exec("update setboleto set boativado='N' where cdsetboleto=1");
  duplicata(7, "7/1", 100);
  duplicata(8, "8/1", 50);
  duplicata(9, "9/1", 25);
  view::TfrmCobranca f;
  f.show();
  f.acao("actnovo")->trigger();
  f.qry().field("cdsetboleto").setInt64(1);
  // Set inside the step and checked after the dialog has closed. It starts false so that a step
  // that never ran, or met another dialog, fails the check.
  bool livre = false;
  roteiro.passos = {[&](QDialog& d) {
    auto* busca = dynamic_cast<ui::view::TfrmLocalizarDuplicata*>(&d);
    if (!busca) return static_cast<int>(QDialog::Rejected);
    // Called without a customer or a status: both criteria stay free.
    livre = busca->findChild<QWidget*>("edtcdcliente")->isEnabled();
    busca->findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    busca->btnFindClick();
    db::Query& q = busca->modelo().query();
    // The row number is counted along with the query's records, because the selection is made on
    // the view's model by row. Select adds each row to those already chosen, so both 7/1 and 9/1
    // end up selected and 8/1 does not.
    int linha = 0;
    for (q.first(); !q.eof(); q.next(), ++linha)
      if (q.field("NUDUPLICATA").asString() != "8/1")
        busca->grd()->view()->selectionModel()->select(busca->grd()->view()->model()->index(linha, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return static_cast<int>(QDialog::Accepted);
  }};
  f.findChild<QPushButton*>("grdduplicatabuscar")->click();
  ASSERT_EQ(roteiro.vistos, std::vector<std::string>{"Localizar Contas a Receber"}) << ultima();
  EXPECT_TRUE(livre);
  EXPECT_EQ(itens(f), "9/1,7/1");
  // The search lives on with this session's connection: the next test starts afresh.
  ui::view::TfrmLocalizarBase::DescartarInstancias();
}

TEST_F(TelaCobranca, GeneratingTheRemittanceTellsTheFileName) {
  exec("update conta set nuagencia='0372-1', nuconta='70431-6' where cdconta=1");
  // The remittance path is the test's own folder, so the generated file is removed with it in
  // TearDown.
  exec("update setboleto set cdcedente='4827316', nuconvenio='4827316', dspathremessa=:p where cdsetboleto=1",
       {{"p", pasta.string()}});
  duplicata(1, "1/1", 100, 1);
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa) values (1, 7, 1, 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 7, 1, "
       "'1/1')");
  view::TfrmCobranca f;
  f.show();
  ASSERT_TRUE(f.Abrir(7));
  f.acao("actgerarremessa")->trigger();
  // The name is read from the table and not built here; the message must then show that same name,
  // and a file must exist under it.
  const std::string arquivo = getStr("select filename from cobrancaarquivo where cdcobranca=7");
  ASSERT_FALSE(arquivo.empty()) << ultima();
  EXPECT_EQ(person.messages().back().text, "Exportação concluída!\rRemessa gerada no caminho abaixo\r" + arquivo);
  EXPECT_TRUE(fs::exists(arquivo));
  EXPECT_EQ(f.qry().field("nuremessa").asInt64(), 1) << "the collection was opened again";
}

TEST_F(TelaCobranca, TheUsersRightsApplyToTheFormsActions) {
  // The right is set before the form is built. Only the action named in the row is hidden;
  // actimprimirremessa has no row here and stays visible.
  direitos({{"frmcobranca", "actgerarremessa", "N", "N"}});
  view::TfrmCobranca f;
  f.show();
  EXPECT_FALSE(f.acao("actgerarremessa")->isVisible());
  EXPECT_TRUE(f.acao("actimprimirremessa")->isVisible());
}

TEST_F(TelaCobranca, TheReturnDialogShowsTheTitlesWithTheirSums) {
  DialogoRetorno d;
  LinhaRetorno a, b;
  a.cliente = "COMERCIO ACAO";
  a.status = "QUITADA";
  a.recebido = reais(100);
  a.juros = reais(1.5);
  b.status = "ABERTA";
  b.recebido = reais(50.25);
  // The footer has to add both lines, 100 + 50.25 = 150.25, though the second has neither a
  // customer nor interest.
  d.linhas = {a, b};
  view::TfrmdialogoRetornoCobranca dlg(d);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Importar Retorno de Cobrança");
  EXPECT_EQ(dlg.cds().recordCount(), 2);
  EXPECT_EQ(dlg.grade()->footerValue("VLRECEBIDO"), core::Value(reais(150.25)));
  EXPECT_TRUE(dlg.btnOk()->isDefault());
  // One step for each of the two calls below, in order: the first presses OK and the call returns
  // true, the second cancels and it returns false. Each step returns x.result(), so the outcome is
  // the one the button itself set.
  roteiro.passos = {[](QDialog& x) {
                      dynamic_cast<view::TfrmdialogoRetornoCobranca&>(x).btnOk()->click();
                      return x.result();
                    },
                    [](QDialog& x) {
                      dynamic_cast<view::TfrmdialogoRetornoCobranca&>(x).btnCancelar()->click();
                      return x.result();
                    }};
  EXPECT_TRUE(view::TfrmdialogoRetornoCobranca::ImportarRetornoCobranca(d));
  EXPECT_FALSE(view::TfrmdialogoRetornoCobranca::ImportarRetornoCobranca(d));
}

TEST_F(TelaCobranca, TheCashBoxImportsAReturnOfTheAccountsSetting) {
  exec("update conta set nuagencia='0372-1', nuconta='70431-6' where cdconta=1");
  exec("update setboleto set cdcedente='4827316', nuconvenio='4827316' where cdsetboleto=1");
  exec("update empresa set nudiasanteriormovbancario=-1, nudiasposteriormovbancario=-1, bocntcusto='N', "
       "boplconta='N' where cdempresa=1");
  duplicata(1, "D1", 100, 1);
  // The return's record carries the same number "1" in nossoNumero, which ties the paid amount to
  // this receivable.
  exec("update duplicata set nunossonumero='1' where cdduplicata=1");
  bt::DadosRetorno t;
  t.nossoNumero = "1";
  t.documento = t.seuNumero = "D1";
  t.valor = t.pago = t.recebido = "100.00";
  t.tarifa = "0";
  const std::string ret = (pasta / "retorno.ret").string();
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the import reads it. Binary mode keeps the line ends as arquivoRetorno wrote them.
  std::ofstream(ret, std::ios::binary) << bt::arquivoRetorno(bt::retornoDoBanco(bankslips::cobBradesco, bankslips::c400, {t}));
  view::Tfrmcaixafinanceiro tela;
  tela.show();
  // The account is chosen by its key, 1, and not by its place in the list.
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  QAction* retorno = tela.acao("actretorno");
  ASSERT_TRUE(retorno->isEnabled());
  person.answerPath(ret);
  person.answer(core::ButtonOk);   // the import's message
  person.answer(core::ButtonYes);  // "Recalcular saldo da conta?"
  roteiro.passos = {[](QDialog& x) {
    auto& dlg = dynamic_cast<view::TfrmdialogoRetornoCobranca&>(x);
    EXPECT_EQ(dlg.cds().field("NMCLIENTE").asString(), "COMERCIO ACAO");
    dlg.btnOk()->click();
    return x.result();
  }};
  retorno->trigger();
  EXPECT_EQ(roteiro.vistos, std::vector<std::string>{"Importar Retorno de Cobrança"});
  const std::int64_t mov = getInt("select max(cdmovbancario) from movbancario");
  ASSERT_GT(mov, 0) << ultima();
  // The receivable was inserted with status 1 and the return pays its whole 100.00, so the import
  // must have moved it to 2.
  EXPECT_EQ(getInt("select cdstduplicata from duplicata where cdduplicata=1"), 2);
  EXPECT_EQ(getInt("select count(*) from movbancarioarquivoretorno where cdmovbancario=:m", {{"m", mov}}), 1);
  bool recalcular = false;
  // The whole list of messages is searched, so the check does not depend on the question being the
  // last one.
  for (const auto& m : person.messages()) recalcular = recalcular || m.text == "Recalcular saldo da conta?";
  EXPECT_TRUE(recalcular);
  EXPECT_EQ(tela.qry().field("CDMOVBANCARIO").asInt64(), mov) << "the screen opens on the move";
}

}  // namespace
}  // namespace orvane::finance::cobrancateste
