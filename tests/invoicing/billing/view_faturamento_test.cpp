// The billing run form offscreen over a real database copy: the actions and
// pages by type and status, the period checks of the save, and "&Gerar notas
// fiscais" writing the run's invoices and showing them.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <fstream>
#include <tuple>
#include <QDialog>
#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/verticalgrid.h"
#include "tests/ui/foto.h"
#include "session/classe/catalogo.h"

#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "invoicing/billing/view/dlg_produto.h"
#include "invoicing/billing/view/dlg_produto_mensalidade.h"
#include "invoicing/billing/view/faturamento.h"
#include "invoicing/billing/view/tpfaturamento.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_cliente.h"
#include "ui/search/view/localizar_produto.h"
#include <QTest>

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
using namespace orvane::services::view;
using State = db::Dataset::State;

// Shows a dialog without a modal loop; the step plays the person.
class Passo : public orvane::ui::view::ExecucaoDialogo {
 public:
  // The scripted person: called with the open dialog, it fills in fields and presses buttons. It
  // stays set until a test replaces it, so a second trigger replays the same step. Left empty, the
  // dialog is just shown and hidden and keeps the result it has.
  std::function<void(QDialog&)> fazer;
  // Gives the caller what exec() would, but without blocking: the step runs while the dialog is
  // visible, and the value returned is the one the step left through accept(), a button click or
  // setResult(). A step that leaves the result alone on a fresh dialog reads as a cancel, since
  // QDialog starts out as Rejected.
  int executar(QDialog& d) override {
    d.show();
    if (fazer) fazer(d);
    d.hide();
    return d.result();
  }
};

// Seeds one company with the smallest set of rows a run needs to be billed, and routes the form's
// database access and dialogs to objects the test owns. The numbers expected in the tests (invoice
// 41, slip number 1, setting 3, customer 9) come from these rows.
class TelaFaturamento : public orvane::uitest::SessionFixture {
 protected:
  // The base fixture goes first because it provides the database file that dtm opens here. The
  // data module and the dialog runner are registered before a test body builds a form, as the
  // forms reach both through these global settings.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // The sequence starts at 40, so the first invoice generated is number 41, and a deletion that
    // gives the number back leaves 40 here again.
    exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia) values (1, 1, '55', 'S', 40)");
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
         "cdcfopfuf) values (1, 1, 'SERVICOS', 1, 'S', 'C', 5102, 6102)");
    // Type 1 bills orders (bopedido 'S') and asks for a period; type 2 below does not bill orders.
    // The tests choose between the two through the second argument of run().
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, boperiodo) "
         "values (1, 1, 'PEDIDOS', 1, 'S', 'S')");
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido) "
         "values (1, 2, 'PRODUTOS', 1, 'N')");
    exec("insert into conta (cdempresa, cdconta, nmconta) values (1, 1, 'BANCO')");
    // Setting 3 is the one row in this table, which lets a new run propose it. Its counter at 0
    // makes "1" the first slip number handed out.
    exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, nuboleta) values (1, 3, 1, 'B', 0)");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdconta) values (1, 9, 'ASSOCIADO', 35, 1)");
    orvane::ui::view::setExecucaoDialogo(&passo);
  }
  // Registered by address in SetUp, so it has to outlive that registration; TearDown takes the
  // pointer back while this member still exists.
  Passo passo;
  // Undoes SetUp in reverse: the globals stop pointing at passo and dtm before the base fixture
  // takes its own part down and the members are destroyed.
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Text of the latest message, or an empty string when there is none. Questions are recorded as
  // messages too, so after a declined question this is the question itself. The tests also stream
  // it into assertions to show why a step failed.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  static QAction* acao(QWidget& f, const char* nome) { return f.findChild<QAction*>(nome); }
  // Looks a page up by its title, as the form hides tabs instead of removing them. The result is
  // false for a hidden tab and equally for a title that no tab carries.
  static bool pagina(TfrmFaturamento& f, const char* titulo) {
    QTabWidget* p = f.paginas();
    for (int i = 0; i < p->count(); ++i)
      if (p->tabText(i) == QString::fromUtf8(titulo)) return p->isTabVisible(i);
    return false;
  }
  orvane::persistence::Tdtmmain dtm;
  // Writes a run straight into the table, past the form's own checks, so that a test can start
  // from a chosen status. In the tests below, status 1 is an open run, 2 a run with its orders or
  // lists ready and 4 a billed one. The slip setting is fixed at 3 and no period is filled in.
  void run(int cd, int tipo, int status) {
    exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, cdsetboleto, "
         "dtfaturamento, dtvencimento) values (1, :f, :t, :s, 3, '2025-03-15', '2025-04-10')",
         {{"f", cd}, {"t", tipo}, {"s", status}});
  }
};

TEST_F(TelaFaturamento, ActionsAndPagesFollowTypeAndStatusAndGenerationShowsTheInvoices) {
  run(1, 1, 1);  // open: no invoices yet
  run(2, 2, 2);  // a type that does not bill orders
  run(3, 1, 2);  // orders produced
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, nupedido, vltotal) values "
       "(1, 31, 9, 3, '31', 80)");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, vlunitario, vltotal) values "
       "(1, 311, 31, null, 1, 80, 80)");
  TfrmFaturamento form;
  form.resize(1300, 640);
  form.show();
  QApplication::processEvents();
  QAction* gerar = acao(form, "actGerarNotaFiscal");
  ASSERT_NE(gerar, nullptr);

  // Expected state for each run: whether invoices can be generated and whether the order page
  // shows. Run 1 has the right type but is still open, run 2 has the right status but a type
  // without orders, and run 3 has both, so it alone allows generation.
  struct Caso {
    int run;
    bool gerar, pedido;
  } casos[] = {{1, false, true}, {2, false, false}, {3, true, true}};
  // The order of the cases matters: the loop leaves the form on run 3, and the rest of the test
  // works on that run without opening it again.
  for (const Caso& c : casos) {
    ASSERT_TRUE(form.Abrir(c.run)) << ultima();
    EXPECT_EQ(gerar->isEnabled(), c.gerar) << c.run;
    EXPECT_EQ(pagina(form, "Pedido"), c.pedido) << c.run;
    EXPECT_FALSE(pagina(form, "Nota Fiscal")) << c.run;
    EXPECT_FALSE(pagina(form, "Contas a Receber")) << c.run;
  }
  EXPECT_EQ(form.qrypedido().recordCount(), 1);

  // The answer has to be in place before trigger(), because the action runs inside that call and
  // there is no moment in between to reply.
  person.answer(core::ButtonYes);
  gerar->trigger();
  EXPECT_EQ(ultima(), "Notas fiscais geradas com sucesso.");
  EXPECT_EQ(getInt("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=3"), 4);
  EXPECT_TRUE(pagina(form, "Nota Fiscal"));
  EXPECT_TRUE(pagina(form, "Contas a Receber"));
  EXPECT_FALSE(gerar->isEnabled());
  // The seeds plus one: series 1 stood at 40, giving invoice 41, and setting 3 stood at 0, giving
  // slip number "1". One order for one customer makes one invoice with one receivable.
  ASSERT_EQ(form.qrysaida().recordCount(), 1);
  EXPECT_EQ(form.qrysaida().field("nusaida").asInt64(), 41);
  ASSERT_EQ(form.qryduplicata().recordCount(), 1);
  EXPECT_EQ(form.qryduplicata().field("nunossonumero").asString(), "1");

  // "Gerar Cobrança": the run's receivable in a collection of its setting, once.
  QAction* cobranca = acao(form, "actgerarcobranca");
  ASSERT_NE(cobranca, nullptr);
  ASSERT_TRUE(cobranca->isEnabled());
  // "No" answers the closing question of the action, whether to open the collection. The
  // collection itself is already written by then, as the count of 1 shows.
  person.answer(core::ButtonNo);
  cobranca->trigger();
  EXPECT_EQ(ultima(), "Cobrança gerada com sucesso!\rAbrir a cobrança?");
  EXPECT_EQ(getInt("select count(*) from cobranca where cdempresa=1 and cdsetboleto=3"), 1);
  // A second press must not collect the same receivable again: the message changes and the number
  // of collections stays at 1.
  cobranca->trigger();
  EXPECT_EQ(ultima(), "Cobrança já foi gerada.");
  EXPECT_EQ(getInt("select count(*) from cobranca where cdempresa=1"), 1);

  // While the receivable stands in the collection the invoice stays, and the
  // person is told which.
  QAction* excluir = acao(form, "actexcluirsaida");
  ASSERT_NE(excluir, nullptr);
  ASSERT_TRUE(excluir->isEnabled());
  // Even with a "Yes" ready the deletion is refused, because a receivable of the invoice is in a
  // collection.
  person.answer(core::ButtonYes);
  excluir->trigger();
  // rfind with position 0 matches at the start of the text and nowhere else, so this is a prefix
  // check. The collection's number, which follows the prefix, is left out of the comparison.
  EXPECT_EQ(ultima().rfind("Não é possível excluir a nota fiscal 41 porque suas contas a receber estão na cobrança ", 0),
            0u)
      << ultima();
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1 and cdfaturamento=3"), 1);
  // Removing the items releases the receivable while the collection's own row stays. That is
  // enough for the same deletion to go through below.
  exec("delete from itcobranca where cdempresa=1");

  // Asked first: a "No" keeps the invoices; deleting them brings the run back
  // to its orders and says so.
  person.answer(core::ButtonNo);
  excluir->trigger();
  EXPECT_EQ(ultima(), "Deseja excluir as notas fiscais não enviadas do faturamento 3?");
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1 and cdfaturamento=3"), 1);
  person.answer(core::ButtonYes);
  excluir->trigger();
  EXPECT_EQ(ultima(), "Notas fiscais excluídas: 1.");
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1 and cdfaturamento=3"), 0);
  // The deleted invoice gives its number back: the series returns from 41 to 40, so the next
  // generation can use 41 again without a gap.
  EXPECT_EQ(getInt("select nusequencia from serie where cdempresa=1 and cdserie=1"), 40);
  EXPECT_FALSE(pagina(form, "Nota Fiscal"));
  EXPECT_TRUE(gerar->isEnabled());
  EXPECT_FALSE(excluir->isEnabled());
}

// The invoice and receivable pages of a billed run: the Part's columns with
// the customer's overdue amount, the two "Não Gerar" flags, the statuses, the
// slip setting, the e-mail addresses and the collection; a double click on a
// cell that names a record opens it, on any other cell nothing.
TEST_F(TelaFaturamento, TheBilledRunsGridsShowTheirColumnsAndOpenTheRecordsTheyName) {
  // The company flag and the customer's values are set before the run is billed and the form
  // opened. The customer's flag 'S', 'CENTRO' and day 10 are read back further down from the
  // invoice and receivable rows, which shows that the grids' queries bring in customer data.
  exec("update empresa set bocontrato='S' where cdempresa=1");
  exec("update cliente set bongerarnfse='S', bongerarcobranca='N', nmbaicbrnc='CENTRO', nudiamensalidade=10 where "
       "cdempresa=1 and cdcliente=9");
  // Two addresses for one customer, to check that the receivable shows them in a single cell
  // joined by a semicolon and does not turn into two rows.
  exec("insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email) values (1, 1, 9, 'a@x.com')");
  exec("insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email) values (1, 2, 9, 'b@x.com')");
  // Owed from before: 30.00 overdue and 70.00 not yet due.
  for (auto [cd, ano, valor] : {std::tuple{901, 2020, 30}, std::tuple{902, 2999, 70}})
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, dtemissao, dtvencimento, "
         "dtprorrogacao, vlduplicata) values (1, :c, :c, 9, '2019-12-10', :p, :p, :v)",
         {{"c", cd}, {"p", core::Date::fromCivil(ano, 1, 10)}, {"v", valor}});
  run(3, 1, 2);
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, nupedido, vltotal) values "
       "(1, 31, 9, 3, '31', 80)");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, vlunitario, vltotal) values "
       "(1, 311, 31, null, 1, 80, 80)");
  TfrmFaturamento form;
  form.resize(1300, 640);
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.Abrir(3)) << ultima();
  // Two questions, two answers: "Yes" for the generation, then "No" to opening the new collection.
  // Both steps are needed before the grids are read, since the receivable's collection column is
  // empty without the second.
  person.answer(core::ButtonYes);
  acao(form, "actGerarNotaFiscal")->trigger();
  ASSERT_EQ(ultima(), "Notas fiscais geradas com sucesso.");
  person.answer(core::ButtonNo);
  acao(form, "actgerarcobranca")->trigger();
  // A service-invoice type shows the NFS-e flag of the invoices and receivables.
  exec("update tpfaturamento set bonfse='S' where cdempresa=1 and cdtpfaturamento=1");
  // The type was changed directly in the database, so the run is opened again for the form to read
  // the flag and set its columns by it.
  ASSERT_TRUE(form.Abrir(3)) << ultima();

  // Captions of the visible columns of a grid, in grid order and joined with "|", so one
  // comparison covers which columns show, their order and their wording. A grid that is not found
  // gives an empty string and fails the comparisons with the full lists.
  auto visiveis = [&](const char* nome) {
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(nome);
    QStringList r;
    if (g)
      for (const auto& c : g->columns())
        if (c.visible) r << QString::fromStdString(c.caption);
    return r.join("|").toStdString();
  };
  EXPECT_EQ(visiveis("grdsaida"),
            "Nota Fiscal|Emissão|Cd Cliente|Cliente|Valor|Mensalidade|Contrato|Status|Não Gerar NFS-e|Não Gerar "
            "Cobrança Bancária|Email Enviado|Dia Mensalidade|Vl Atrasado");
  EXPECT_EQ(visiveis("grdduplicata"),
            "Contas a Receber|Emissão|Cd Cliente|Cliente|Bairro|Vencimento|Prorrogação|Valor|Status|Nosso "
            "Número|Boleto|Cobrança|Não Gerar NFS-e|Não Gerar Cobrança Bancária|e-mail|Dt Baixa");
  // With the flag off, the NFS-e column has to go from both grids. The customer still has
  // bongerarnfse 'S', so the column follows the type and not the customer's value.
  exec("update tpfaturamento set bonfse='N' where cdempresa=1 and cdtpfaturamento=1");
  ASSERT_TRUE(form.Abrir(3)) << ultima();
  for (const char* g : {"grdsaida", "grdduplicata"})
    EXPECT_EQ(visiveis(g).find("Não Gerar NFS-e"), std::string::npos) << g << ": not a service-invoice type";
  db::Query& nf = form.qrysaida();
  ASSERT_EQ(nf.recordCount(), 1);
  // The 30.00 and the run's own 80.00, due on 10/04/2025.
  EXPECT_DOUBLE_EQ(nf.field("vlatrasado").asDouble(), 110);
  EXPECT_EQ(nf.field("bongerarnfse").asString(), "S");
  EXPECT_EQ(nf.field("nudiamensalidade").asInt64(), 10);
  // The status names are looked up in their own tables instead of being written out here, so the
  // check is that the grid shows the name belonging to the stored status, whatever its wording.
  EXPECT_EQ(nf.field("nmstdocumento").asString(),
            getStr("select nmstdocumento from stdocumento where nustdocumento=(select nustdocumento from saida where "
                   "cdempresa=1 and cdfaturamento=3)"));
  db::Query& cr = form.qryduplicata();
  ASSERT_EQ(cr.recordCount(), 1);
  EXPECT_EQ(cr.field("nmbaicbrnc").asString(), "CENTRO");
  EXPECT_EQ(cr.field("nmsetboleto").asString(), "B");
  EXPECT_EQ(cr.field("email").asString(), "a@x.com;b@x.com");
  EXPECT_EQ(cr.field("nmstduplicata").asString(),
            getStr("select s.nmstduplicata from duplicata d join stduplicata s on s.cdstduplicata=d.cdstduplicata "
                   "where d.cdempresa=1 and d.cdsaida=:s",
                   {{"s", nf.field("cdsaida").asInt64()}}));
  EXPECT_EQ(cr.field("cdcobranca").asInt64(), getInt("select cdcobranca from cobranca where cdempresa=1"));

  // Table and code of each record that a double click asked to open, in order. The openers
  // registered below write here instead of showing a form.
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  const char* tabelas[] = {"pedido", "saida", "duplicata", "cliente", "cobranca", "tpfaturamento"};
  // The action catalogue is shared by the whole process, so the openers in place are copied before
  // they are replaced and put back at the end of the test. An empty Opener stands for a table that
  // had none.
  std::vector<orvane::app::ActionCatalogue::Opener> antes;
  for (const char* t : tabelas) {
    const orvane::app::ActionCatalogue::Opener* o = orvane::app::ActionCatalogue::instance().opener(t);
    antes.push_back(o ? *o : orvane::app::ActionCatalogue::Opener{});
    // The table name is captured by value because t changes with the loop; abertos is captured by
    // reference so that the openers fill the one list.
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.emplace_back(t, c); });
  }
  // One double click: the page to show, the grid, the column key, and the openings expected. An
  // empty abre means the cell names no record and nothing may open.
  struct Caso {
    const char *pagina, *grade, *coluna;
    std::vector<std::pair<std::string, std::int64_t>> abre;
  };
  // These codes were given out during generation, so they are read from the form's rows instead of
  // being fixed in the table of cases.
  const std::int64_t saida = nf.field("cdsaida").asInt64(), duplicata = cr.field("cdduplicata").asInt64(),
                     cobranca = cr.field("cdcobranca").asInt64();
  const std::vector<Caso> casos = {
      {"Pedido", "grdpedido", "nupedido", {{"pedido", 31}}},
      {"Nota Fiscal", "grdsaida", "nusaida", {{"saida", saida}}},
      {"Nota Fiscal", "grdsaida", "cdcliente", {{"cliente", 9}}},
      {"Nota Fiscal", "grdsaida", "vltotal", {}},
      {"Contas a Receber", "grdduplicata", "nuduplicata", {{"duplicata", duplicata}}},
      {"Contas a Receber", "grdduplicata", "cdcobranca", {{"cobranca", cobranca}}},
      {"Contas a Receber", "grdduplicata", "nmcliente", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.grade) + " " + c.coluna);
    // The page has to be in front and its events processed before the cell's position is asked
    // for, as the click below goes to real coordinates in the laid-out view.
    form.mostrarPagina(c.pagina);
    QApplication::processEvents();
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(c.grade);
    ASSERT_NE(g, nullptr);
    // The column is found by its key, so the cases don't depend on column positions. If the key is
    // missing, -1 remains and the assertion stops the test before an invalid index is used.
    int col = -1;
    for (std::size_t i = 0; i < g->columns().size(); ++i)
      if (g->columns()[i].key() == c.coluna) col = static_cast<int>(i);
    ASSERT_GE(col, 0);
    QTableView* v = g->view();
    // visualRect gives an empty rectangle for a hidden cell, so a column that isn't shown stops
    // here instead of the click landing somewhere else.
    const QRect r = v->visualRect(v->model()->index(0, col));
    ASSERT_TRUE(r.isValid());
    // Emptied for each case, and the whole list is compared: a cell that opened its record twice
    // would fail just as one that opened nothing.
    abertos.clear();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(abertos, c.abre) << ultima();
  }
  // A double click on the "Tipo" label opens the run's billing type.
  abertos.clear();
  auto* tipo = form.findChild<QLabel*>("lblcdtpfaturamento");
  ASSERT_NE(tipo, nullptr);
  EXPECT_EQ(tipo->text().toStdString(), "Tipo");
  QTest::mouseDClick(tipo, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{
                         {"tpfaturamento", form.qry().field("cdtpfaturamento").asInt64()}}))
      << ultima();
  // Puts back the openers saved above, by position: antes was filled in the order of tabelas. The
  // ones being replaced refer to abertos, which ends with this test.
  for (std::size_t i = 0; i < antes.size(); ++i) orvane::app::registerOpener(tabelas[i], antes[i]);
}

TEST_F(TelaFaturamento, ANewRunProposesTheOnlySlipSettingAndSavingChecksThePeriod) {
  TfrmFaturamento form;
  form.show();
  QApplication::processEvents();
  // The new record should come filled in: the one slip setting there is, status 1 for open, and
  // type 1 although two types exist.
  acao(form, "actnovo")->trigger();
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().field("cdsetboleto").asInt64(), 3);
  EXPECT_EQ(form.qry().field("cdstfaturamento").asInt64(), 1);
  EXPECT_EQ(form.qry().field("cdtpfaturamento").asInt64(), 1);
  // Today is taken from the session's server time, the reference for the dates around it, and not
  // from the clock of the machine running the test.
  const core::Date hoje(orvane::persistence::session().serverTimestamp());
  // Tomorrow as the start is refused. The record stays in Insert afterwards, so the person can
  // correct the date and save again, which is what the next lines do.
  form.qry().field("dtinicio").setDate(core::Date(hoje.dateTime().addDays(1)));
  acao(form, "actsalvar")->trigger();
  EXPECT_EQ(ultima(), "A data de início deve ser anterior à data de hoje!");
  EXPECT_EQ(form.qry().state(), State::Insert);
  // The start is now valid, ten days ago, so the second rule is the one that answers: an end
  // twenty days ago lies ten days before the start.
  form.qry().field("dtinicio").setDate(core::Date(hoje.dateTime().addDays(-10)));
  form.qry().field("dttermino").setDate(core::Date(hoje.dateTime().addDays(-20)));
  acao(form, "actsalvar")->trigger();
  EXPECT_EQ(ultima(), "A data de término deve ser posterior à data de início!");
  // An end date of today is accepted along with a start in the past, and the save goes through to
  // Browse.
  form.qry().field("dttermino").setDate(hoje);
  acao(form, "actsalvar")->trigger();
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  // Three save attempts, one row: the two refused ones wrote nothing.
  EXPECT_EQ(getInt("select count(*) from faturamento where cdempresa=1"), 1);
}

TEST_F(TelaFaturamento, CopyingABillingTypeTwiceGivesTwoTypesNamedWithTheirOwnCodes) {
  Tfrmtpfaturamento form;
  form.show();
  QApplication::processEvents();
  std::vector<std::int64_t> copias;
  // Two copies of the same original, to show that the second does not collide with the first in
  // code or name. After a copy the form stands on the new type, so type 1 is opened again at the
  // top of each round.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(form.Abrir(1)) << ultima();
    acao(form, "actcopiar")->trigger();
    copias.push_back(form.qry().field("cdtpfaturamento").asInt64());
  }
  ASSERT_NE(copias[0], copias[1]);
  for (std::int64_t c : copias) {
    EXPECT_NE(c, 1);
    // The copy's name is the original's with the new code appended: a copy that gets code 3 is
    // called "PEDIDOS3".
    EXPECT_EQ(getStr("select nmtpfaturamento from tpfaturamento where cdempresa=1 and cdtpfaturamento=:c", {{"c", c}}),
              "PEDIDOS" + std::to_string(c));
    // The settings come along unchanged: type 1 has bopedido 'S', boperiodo 'S' and cdtpsaida 1,
    // which joined together read "SS1".
    EXPECT_EQ(getStr("select bopedido || boperiodo || cdtpsaida from tpfaturamento where cdempresa=1 and "
                     "cdtpfaturamento=:c",
                     {{"c", c}}),
              "SS1");
  }
  EXPECT_EQ(form.qry().field("nmtpfaturamento").asString(), "PEDIDOS" + std::to_string(copias[1]));
  // A name as long as the column gives way to the code instead of failing the copy.
  exec("update tpfaturamento set nmtpfaturamento='" + std::string(100, 'M') + "' where cdempresa=1 and "
       "cdtpfaturamento=1");
  ASSERT_TRUE(form.Abrir(1)) << ultima();
  acao(form, "actcopiar")->trigger();
  const std::int64_t longa = form.qry().field("cdtpfaturamento").asInt64();
  // If the copy had failed, the form would still stand on type 1; stopping here shows the message
  // instead of a confusing name mismatch below.
  ASSERT_NE(longa, 1) << ultima();
  const std::string codigo = std::to_string(longa);
  // The result keeps to 100 characters: the name is cut by the length of the code, then the code
  // is appended. A one-digit code leaves 99 letters M followed by that digit.
  EXPECT_EQ(form.qry().field("nmtpfaturamento").asString(), std::string(100 - codigo.size(), 'M') + codigo);
  exec("update tpfaturamento set nmtpfaturamento='PEDIDOS' where cdempresa=1 and cdtpfaturamento=1");
  // The profile the type runs is shown by its name.
  exec("update tpfaturamento set cdtpfaturamentomodelo=2 where cdempresa=1 and cdtpfaturamento=1");
  ASSERT_TRUE(form.Abrir(1)) << ultima();
  auto& m = form.grade().model();
  // Column 1 of the vertical grid holds the value, and the row is found by field name. The display
  // role is what the person sees, so this compares the profile's name where the table stores the
  // number 2.
  EXPECT_EQ(m.data(m.index(m.rowOf("cdtpfaturamentomodelo"), 1), Qt::DisplayRole).toString().toStdString(),
            "CONTABILIDADE");
  orvane::uitest::fotografar(form, "tpfaturamento");
}

TEST_F(TelaFaturamento, DeletingTheOrdersOfOneTypeAsksFirstAndReopensTheRun) {
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido) values (1, 5, 'ARQUIVO')");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido) values (1, 6, 'AVULSO')");
  // Order type 5 becomes the billing type's file order type. This is why deleting its orders also
  // sets the run's status back, as checked at the end.
  exec("update tpfaturamento set cdtppedidoarquivo=5 where cdempresa=1 and cdtpfaturamento=1");
  run(4, 1, 2);
  // Two orders of type 5 and one of type 6, so deleting by type has something to leave behind: of
  // the three orders, 43 must remain.
  for (auto [pedido, tipo] : {std::pair{41, 5}, std::pair{42, 5}, std::pair{43, 6}}) {
    exec("insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, cdtppedido, nupedido) values "
         "(1, :p, 9, 4, :t, :p)",
         {{"p", pedido}, {"t", tipo}});
    // Item codes are ten times the order's, 410, 420 and 430, which keeps them unique with one
    // item for each order.
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, qtitem, vltotal) values (1, :i, :p, 1, 10)",
         {{"i", pedido * 10}, {"p", pedido}});
  }
  TfrmFaturamento form;
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.Abrir(4));
  QAction* excluir = acao(form, "actexcluirtppedido");
  ASSERT_NE(excluir, nullptr);
  ASSERT_TRUE(excluir->isEnabled());
  // Prepares the person's choice in the type dialog, to be played when the action opens it. The
  // name is copied into the inner step because that runs after this lambda has returned. The cast
  // to a reference throws if a different dialog opens, so a wrong dialog can't pass unnoticed.
  auto escolher = [this](const char* nome) {
    passo.fazer = [nome](QDialog& d) {
      auto& t = dynamic_cast<orvane::ui::view::TfrmdlgTipo&>(d);
      t.cbxcdtppedido()->setCurrentIndex(t.cbxcdtppedido()->findText(nome));
      t.btnokClick();
    };
  };
  // Declining the question deletes nothing.
  escolher("ARQUIVO");
  person.answer(core::ButtonNo);
  excluir->trigger();
  EXPECT_EQ(getInt("select count(*) from pedido where cdempresa=1 and cdfaturamento=4"), 3);
  // The step from the first attempt is still installed, so the dialog gets the same choice and
  // just the answer to the question differs.
  person.answer(core::ButtonYes);
  excluir->trigger();
  EXPECT_EQ(ultima(), "Pedidos excluídos.");
  EXPECT_EQ(getInt("select count(*) from pedido where cdempresa=1 and cdfaturamento=4"), 1);
  // The items go with their orders: none may be left pointing at 41 or 42.
  EXPECT_EQ(getInt("select count(*) from itpedido where cdempresa=1 and cdpedido in (41, 42)"), 0);
  // The file order type takes the run back to open.
  EXPECT_EQ(getInt("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=4"), 1);
  // The form has loaded its order list again without the test opening the run, so it agrees with
  // the one order left in the table.
  EXPECT_EQ(form.qrypedido().recordCount(), 1);
}

TEST_F(TelaFaturamento, OrderActionsFollowTheStatusAndFillTheRun) {
  // What the monthly fee needs: a customer type that generates fees, a fee class worth 100, and
  // the customer linked to both with a membership date long before the runs' period.
  exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente, bogerarmensalidade) values (1, 1, 'SOCIO', 'S')");
  exec("insert into tpclientemensalidade (cdempresa, cdtpclientemensalidade, nmtpclientemensalidade, "
       "vltpclientemensalidade) values (1, 1, 'PADRAO', 100)");
  exec("update cliente set cdtpcliente=1, cdtpclientemensalidade=1, dtcadastrosocio='2020-01-01' where cdempresa=1");
  // Product 60 has a price of 2, used for the usage and product orders. Product 70 has a price of
  // 0, so when it stands for the monthly fee, the 100 on the order comes from the customer's fee
  // class.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, dsproduto, vlvenda, boativar) values "
       "(1, 60, 'CONSULTA', 'CONSULTA', 2, 'S')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, vlvenda, boativar) values (1, 70, 'MENSALIDADE', 0, 'S')");
  run(1, 1, 1);
  run(2, 2, 2);
  run(3, 1, 2);
  run(4, 1, 4);
  // The period is given to the four runs at once. Its end, 31 March, differs from the billing date
  // of 15 March set in run(), so an order's date tells which of the two was used.
  exec("update faturamento set dtinicio='2025-03-01', dttermino='2025-03-31' where cdempresa=1");
  TfrmFaturamento form;
  form.resize(1300, 640);
  form.show();
  QApplication::processEvents();
  // Kept in step with esperado in the loop below: the same five actions in the same order.
  const char* nomes[] = {"actImportarPedido", "actimportarproduto", "actgerarprodutomensalidade", "actImportarSerasa",
                         "actemailboletotodos"};
  // Expected state of the actions for each run. Type 1 allows the import and product actions while
  // the run has status 1 or 2. Type 2 allows none of them, and the billed run 4 allows just the
  // e-mailing of slips.
  struct Caso {
    int run;
    bool importar, produto, mensalidade, email;
  } casos[] = {{1, true, true, true, false},
               {2, false, false, false, false},
               {3, true, true, true, false},
               {4, false, false, false, true}};
  // With ORVANE_SCREENSHOT_DIR set, the open run as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    ASSERT_TRUE(form.Abrir(1));
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/faturamento.png");
  }
  for (const Caso& c : casos) {
    ASSERT_TRUE(form.Abrir(c.run)) << ultima();
    // Five actions but four flags: the product flag is used twice, as actImportarSerasa is
    // expected to follow the same rule as actimportarproduto.
    const bool esperado[] = {c.importar, c.produto, c.mensalidade, c.produto, c.email};
    for (int i = 0; i < 5; ++i) {
      QAction* a = acao(form, nomes[i]);
      ASSERT_NE(a, nullptr) << nomes[i];
      EXPECT_EQ(a->isEnabled(), esperado[i]) << c.run << " " << nomes[i];
    }
  }

  // "Gerar Campanha" follows the type's campaign flag.
  QAction* campanha = acao(form, "actgerarcampanha");
  ASSERT_NE(campanha, nullptr);
  EXPECT_FALSE(campanha->isEnabled());
  exec("update tpfaturamento set bocampanha='S' where cdempresa=1 and cdtpfaturamento=1");
  ASSERT_TRUE(form.Abrir(1));
  EXPECT_TRUE(campanha->isEnabled());
  // Enabled does not mean there is work to do: with the flag on but no campaign to generate, the
  // action answers with a message.
  campanha->trigger();
  EXPECT_EQ(ultima(), "Não há campanha para ser gerada.");

  // "Enviar NFSE" shows for a service-invoice type and stays disabled while no
  // NFS-e module has registered its sending.
  QAction* nfse = acao(form, "actEnviarNFSE");
  ASSERT_NE(nfse, nullptr);
  EXPECT_FALSE(nfse->isVisible());
  exec("update tpfaturamento set bonfse='S' where cdempresa=1 and cdtpfaturamento=2");
  ASSERT_TRUE(form.Abrir(2));
  EXPECT_TRUE(nfse->isVisible());
  EXPECT_FALSE(nfse->isEnabled());

  // A type without profile model refuses and leaves the run as it was.
  ASSERT_TRUE(form.Abrir(1));
  // The type has no profile yet, so the import stops before it touches the run: the message names
  // the missing setting and the status stays at 1.
  acao(form, "actImportarPedido")->trigger();
  EXPECT_EQ(ultima(), "Modelo do arquivo não configurado no tipo de faturamento.");
  EXPECT_EQ(getInt("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=1"), 1);

  // The association profile reads the usage file the person chooses.
  exec("update tpfaturamento set cdtpfaturamentomodelo=1, cdtppedidoarquivo=5, cdtppedidomensalidade=6, "
       "cdprodutomensalidade=70 where cdempresa=1 and cdtpfaturamento=1");
  const std::filesystem::path uso = orvane::testkit::testDir() / "uso_tela.csv";
  // A header line and one usage line: customer 9, quantity 3, with the product given by name. The
  // stream is a temporary, so the file is flushed and closed at the end of this statement, before
  // the import reads it.
  std::ofstream(uso) << "ASSOCIADO;;QTD;PRODUTO\nASSOCIADO - 9;;3;CONSULTA\n";
  person.answerPath(uso);
  // Opened again because the type's profile and its order types were changed in the database after
  // the form had read them.
  ASSERT_TRUE(form.Abrir(1));
  acao(form, "actImportarPedido")->trigger();
  EXPECT_EQ(ultima(), "Importação concluída!");
  EXPECT_EQ(getInt("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=1"), 2);
  // The member's usage order and its monthly fee.
  ASSERT_EQ(form.qrypedido().recordCount(), 2);
  // Amounts are compared in cents to avoid fractions: 3 units at 2.00 are 600 for the usage order,
  // and the fee class of 100.00 is 10000 for the monthly one.
  EXPECT_EQ(getInt("select cast(vltotal*100 as integer) from pedido where cdempresa=1 and cdfaturamento=1 and "
                   "cdtppedido=5"),
            600);
  EXPECT_EQ(getInt("select cast(vltotal*100 as integer) from pedido where cdempresa=1 and cdfaturamento=1 and "
                   "cdtppedido=6"),
            10000);
  EXPECT_EQ(form.paginas()->tabText(form.paginas()->currentIndex()), "Pedido");

  // "Gerar Produto/Mensalidade": the products chosen in the dialog for the
  // customers of the chosen type.
  passo.fazer = [](QDialog& d) {
    auto& g = dynamic_cast<Tfrmfaturamentodlggerarprodutomensalidade&>(d);
    // Product 60 is added twice on purpose. The order created below totals 2.00, once the price of
    // 60 plus 0 for product 70; counting the repeated entry would have given 4.00.
    g.adicionar("produto", 60);
    g.adicionar("produto", 70);
    g.adicionar("produto", 60);
    g.adicionar("tpcliente", 1);
    // setValue does not emit editingFinished, so the signal is sent by hand, as if the person had
    // left the field. In answer the form copies the first code into the end of the range, and 9 to
    // 9 picks this one customer.
    g.edtcdclientei()->setValue(9);
    emit g.edtcdclientei()->editingFinished();
    EXPECT_EQ(g.edtcdclientef()->value(), 9);
    d.accept();
  };
  ASSERT_TRUE(form.Abrir(3));
  acao(form, "actgerarprodutomensalidade")->trigger();
  EXPECT_EQ(getStr("select cast(vltotal as numeric(18,2)) || '/' || cast(psbruto as integer) from pedido where "
                   "cdempresa=1 and cdfaturamento=3 and cdcliente=9"),
            "2.00/2");
  EXPECT_EQ(form.qrypedido().recordCount(), 1);

  // "Gerar Produto": the customers of run 3's product 60 billed product 70 in
  // this run, at the value the person typed; without a destination product
  // nothing is written.
  QAction* produto = acao(form, "actgerarproduto");
  ASSERT_NE(produto, nullptr);
  ASSERT_TRUE(produto->isEnabled());
  // Captured by reference in the step below. Changing it between the two triggers is what makes
  // the second attempt fill in the destination product.
  bool semDestino = true;
  passo.fazer = [&semDestino, this](QDialog& d) {
    auto& g = dynamic_cast<Tfrmdlgfaturamentoproduto&>(d);
    // setText alone does not emit editingFinished either; the lookup that writes the product's
    // name on the label hangs on that signal.
    g.edtprodutoorigem()->setText("60");
    emit g.edtprodutoorigem()->editingFinished();
    EXPECT_EQ(g.lblprodutoorigem()->text().toStdString(), "CONSULTA");
    // F11 on the run's edit writes the run chosen in the billing-run search.
    orvane::ui::registrarPesquisaTabela("faturamento", [] { return std::int64_t{3}; });
    // Emptied first so that the "3" checked below can have come from nothing but the search opened
    // with F11.
    g.edtfaturamento()->clear();
    g.edtfaturamento()->setFocus();
    QTest::keyClick(g.edtfaturamento(), Qt::Key_F11);
    // The key press is handled inside keyClick, so the search has already answered and its
    // registration can be taken away at once.
    orvane::ui::removerPesquisaTabela("faturamento");
    EXPECT_EQ(g.edtfaturamento()->text().toStdString(), "3");
    g.btnExibirClick();
    EXPECT_EQ(person.progresses().back().title, "Lendo registros...");
    // One row for customer 9, from the order generated just before: product 60 once at 2.00. An
    // assertion failing in here leaves the step, not the whole test.
    ASSERT_EQ(g.mtb().recordCount(), 1);
    EXPECT_EQ(g.mtb().field("qtitem").asDouble(), 1);
    EXPECT_EQ(g.mtb().field("vlunitario").asCurrency(), core::Currency::parse("2"));
    // The person's own price replaces the 2.00. The row is posted before the button is clicked, so
    // that 7.50 is in the table and not in a pending edit when the dialog reads its rows.
    g.mtb().edit();
    g.mtb().field("vlunitario").setCurrency(core::Currency::parse("7.5"));
    g.mtb().post();
    if (!semDestino) g.edtprodutodestino()->setText("70");
    d.findChild<QPushButton*>("btnok")->click();
  };
  produto->trigger();
  // An empty destination counts as code 0, which the product table does not have. The refusal
  // comes before anything is written: the run keeps its single order.
  EXPECT_EQ(ultima(), "Código 0 inexistente na tabela Produto");
  EXPECT_EQ(form.qrypedido().recordCount(), 1);
  semDestino = false;
  produto->trigger();
  EXPECT_EQ(ultima(), "Produto gerado!");
  // Reads the newest order of the run, the one with the highest code: the typed 7.50, the
  // destination product 70, and the last day of the run's period as the date.
  EXPECT_EQ(getStr("select list(cast(p.vltotal as numeric(18,2)) || '/' || i.cdproduto || '/' || p.dtemissao) from "
                   "pedido p join itpedido i on i.cdempresa=p.cdempresa and i.cdpedido=p.cdpedido where "
                   "p.cdempresa=1 and p.cdfaturamento=3 and p.cdpedido=(select max(cdpedido) from pedido where "
                   "cdempresa=1 and cdfaturamento=3)"),
            "7.50/70/2025-03-31");
  // The order with product 60 stays and the new one joins it, so 1 becomes 2.
  EXPECT_EQ(form.qrypedido().recordCount(), 2);
}

// A type that bills listed customers with the run's product list: the two
// lists are typed under the run, "Gerar Notas Fiscais" bills them, and
// "Excluir Nota Fiscal selecionada(s)" takes back the selected invoice.
TEST_F(TelaFaturamento, TheProductAndCustomerListsBillTheListedCustomers) {
  // Type 3 is the opposite of type 1: orders off, product list and customer list on. The pages and
  // the generating action shown below follow from these three flags.
  exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, boproduto, "
       "bocliente) values (1, 3, 'AVULSO', 1, 'N', 'S', 'S')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, vlvenda, boativar) values (1, 60, 'CONSULTA', 2, 'S')");
  run(5, 3, 2);
  TfrmFaturamento form;
  form.resize(1300, 640);
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.Abrir(5)) << ultima();
  EXPECT_TRUE(pagina(form, "Produto"));
  EXPECT_TRUE(pagina(form, "Cliente"));
  EXPECT_FALSE(pagina(form, "Pedido"));
  EXPECT_EQ(form.paginas()->tabText(form.paginas()->currentIndex()), "Produto");
  {
    // The product list's captions, the name column's as its users know it.
    std::vector<std::string> titulos;
    // The grid is recognised by the dataset it shows, and the captions are compared as an ordered
    // list, so a moved column fails as well as a renamed one.
    for (auto* g : form.findChildren<orvane::platform::widgets::DataGrid*>())
      if (g->dataset() == &form.qryitfatproduto())
        for (const auto& c : g->columns()) titulos.push_back(c.caption);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Código", "Proddu", "Quantidade", "Valor Unitário", "Total",
                                                 "% Contrato"}));
  }
  // The action that bills orders is hidden for this type, and actgerarfaturamento does the work in
  // its place.
  EXPECT_FALSE(acao(form, "actGerarNotaFiscal")->isVisible());
  QAction* gerar = acao(form, "actgerarfaturamento");
  ASSERT_NE(gerar, nullptr);
  ASSERT_TRUE(gerar->isEnabled());
  // With both lists still empty the generation is refused, and the message asks for a product.
  gerar->trigger();
  EXPECT_EQ(ultima(), "Inserção de Produto obrigatório para gerar faturamento.\rInsira algum produto para poder continuar.");

  // Runs a step that should be refused and returns the text of the exception. When nothing is
  // thrown the result is empty, so a missing refusal shows up as a difference in the comparison
  // instead of passing.
  auto recusa = [](auto&& f) -> std::string {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  };
  // The run itself goes into Edit first; the rows of both lists are then typed under it and reach
  // the tables with the run's own save.
  acao(form, "acteditar")->trigger();
  ASSERT_EQ(form.qry().state(), State::Edit) << ultima();
  db::Query& produtos = form.qryitfatproduto();
  acao(form, "actitfatprodutoinserir")->trigger();
  ASSERT_EQ(produtos.state(), State::Insert) << ultima();
  EXPECT_EQ(produtos.field("qtitem").asDouble(), 0);
  // Typing the code triggers the lookup at once, without a post: the name and the sale price of 2
  // arrive in the row, and the total follows as soon as there is a quantity, 3 × 2 = 6.
  produtos.field("cddigitado").setString("60");
  EXPECT_EQ(produtos.field("nmproduto").asString(), "CONSULTA");
  EXPECT_EQ(produtos.field("vlunitario").asDouble(), 2);
  produtos.field("qtitem").setDouble(3);
  EXPECT_EQ(produtos.field("vltotal").asDouble(), 6);
  // A price the person changed stays when the same code is typed again.
  produtos.field("vlunitario").setDouble(2.5);
  // The same code again must not fetch the price of 2 over the 2.50 typed by the person. The total
  // stays at 3 × 2.50 = 7.50.
  produtos.field("cddigitado").setString("60");
  EXPECT_EQ(produtos.field("vlunitario").asDouble(), 2.5);
  EXPECT_EQ(produtos.field("vltotal").asDouble(), 7.5);
  // The total goes to the cent by the product's decimal digits: 3 × 0,145 is 0,435.
  produtos.field("vlunitario").setDouble(0.145);
  EXPECT_DOUBLE_EQ(produtos.field("vltotal").asDouble(), 0.44);
  // Back to 2.50, since the rows checked after the save expect a total of 7.50.
  produtos.field("vlunitario").setDouble(2.5);
  EXPECT_EQ(recusa([&] { produtos.field("prcontrato").setDouble(-1); }), "% não pode ser negativo.");
  produtos.field("prcontrato").setDouble(12);
  {
    // The contract's rate reads as a number with two decimals ("12,00"), not "12".
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grditfatproduto");
    ASSERT_NE(g, nullptr);
    // The current row of the view is the record being typed, whose rate was just set to 12.
    const int linha = g->view()->currentIndex().row();
    EXPECT_EQ(g->rows().index(linha, g->model().columnOf("prcontrato")).data(Qt::DisplayRole).toString().toStdString(),
              "12,00");
  }
  // The rate was set just for its display; the saved row and the invoice below are checked at the
  // full 7.50, without a contract rate.
  produtos.field("prcontrato").setDouble(0);

  // The product search (F11) writes the chosen product's alternative code,
  // which brings its name and price; the row is given up again.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo, vlvenda, boativar) values "
       "(1, 61, 'EXAME', 'EX-61', 9, 'S')");
  acao(form, "actitfatprodutoinserir")->trigger();
  ASSERT_EQ(produtos.state(), State::Insert) << ultima();
  passo.fazer = [](QDialog& d) {
    // Plays the search window: types the name, runs the search for that field and accepts with the
    // button. The cast fails loudly if the grid opens some other dialog.
    auto& f = dynamic_cast<orvane::ui::view::TfrmLocalizarProduto&>(d);
    f.edit(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("EXAME");
    f.disparar(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto);
    f.btnOk()->click();
  };
  auto* grdproduto = form.findChild<orvane::platform::widgets::DataGrid*>("grditfatproduto");
  ASSERT_NE(grdproduto, nullptr);
  // The signal the grid sends for its search request, emitted directly; the dialog opens and is
  // answered inside this call.
  emit grdproduto->searchRequested();
  // Removed after use so that a later dialog does not meet a step written for the product search.
  passo.fazer = nullptr;
  // "EX-61" and not 61: the search writes the alternative code when the product has one, and the
  // lookup on the typed code has to find the product by it.
  EXPECT_EQ(produtos.field("cddigitado").asString(), "EX-61") << ultima();
  EXPECT_EQ(produtos.field("nmproduto").asString(), "EXAME");
  EXPECT_EQ(produtos.field("vlunitario").asDouble(), 9);
  // Takes away the EXAME row just added; the count of 1 shows that the first row, with CONSULTA,
  // was kept when the second was started.
  acao(form, "actitfatprodutoexcluir")->trigger();
  EXPECT_EQ(produtos.recordCount(), 1);

  db::Query& clientes = form.qryitfatcliente();
  acao(form, "actitfatclienteinserir")->trigger();
  ASSERT_EQ(clientes.state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().state(), State::Edit);
  // The customer code is checked when it is set, not at the save. The row stays open after the
  // refusal and takes 9 on the next line.
  EXPECT_EQ(recusa([&] { clientes.field("cdcliente").setInt64(77); }), "Código 77 inexistente na tabela Cliente");
  clientes.field("cdcliente").setInt64(9);
  EXPECT_EQ(clientes.field("nmcliente").asString(), "ASSOCIADO");
  // One save stores the run and both lists, which the two selects below confirm from the tables.
  acao(form, "actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select cdproduto || ':' || cast(qtitem as integer) || ':' || cast(vltotal as numeric(18,2)) from itfatproduto "
                   "where cdempresa=1 and cdfaturamento=5"),
            "60:3:7.50");
  EXPECT_EQ(getInt("select cdcliente from itfatcliente where cdempresa=1 and cdfaturamento=5"), 9);

  gerar->trigger();
  EXPECT_EQ(ultima(), "Notas fiscais geradas com sucesso.");
  EXPECT_EQ(getInt("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=5"), 4);
  ASSERT_TRUE(pagina(form, "Nota Fiscal"));
  ASSERT_EQ(form.qrysaida().recordCount(), 1);
  // One listed customer and a product list worth 7.50 give one invoice of 7.50. Afterwards the run
  // has status 4 and cannot be generated again.
  EXPECT_EQ(form.qrysaida().field("vltotal").asDouble(), 7.5);
  EXPECT_FALSE(gerar->isEnabled());

  // The selected invoice goes with its receivable; the run returns to its lists.
  auto* grade = form.findChild<orvane::platform::widgets::DataGrid*>("grdsaida");
  ASSERT_NE(grade, nullptr);
  // Selects the whole row, since the action works on the rows selected in the grid and not on the
  // run as a whole.
  grade->view()->selectionModel()->select(grade->view()->model()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QAction* excluir = acao(form, "actexcluirsaidaselecionado");
  ASSERT_TRUE(excluir->isEnabled());
  person.answer(core::ButtonYes);
  excluir->trigger();
  EXPECT_EQ(ultima(), "Notas fiscais excluídas: 1.");
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1 and cdfaturamento=5"), 0);
  EXPECT_EQ(getInt("select count(*) from duplicata where cdempresa=1 and cdcliente=9"), 0);
  // Deleting by selection also gives the number back, as the deletion of the whole run's invoices
  // does.
  EXPECT_EQ(getInt("select nusequencia from serie where cdempresa=1 and cdserie=1"), 40);
  EXPECT_FALSE(pagina(form, "Nota Fiscal"));
  EXPECT_TRUE(gerar->isEnabled());

  // Three customers chosen in the search, one of them listed already: two rows more.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf) values (1, 10, 'SOCIO A', 35)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf) values (1, 11, 'SOCIO B', 35)");
  acao(form, "acteditar")->trigger();
  ASSERT_EQ(form.qry().state(), State::Edit) << ultima();
  // "SOCI" is found inside ASSOCIADO as well as at the start of SOCIO A and SOCIO B, hence three
  // results, one of which is already in the list. Each select adds its row to the selection
  // without dropping the ones before.
  passo.fazer = [](QDialog& d) {
    auto& f = dynamic_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    QTest::keyClicks(f.findChild<QLineEdit*>("edtNome"), "SOCI");
    f.consultarSimples();
    ASSERT_EQ(f.listaSimples().recordCount(), 3);
    QAbstractItemView* v = f.gradeSimples()->view();
    for (int linha = 0; linha < 3; ++linha)
      v->selectionModel()->select(v->model()->index(linha, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    d.setResult(QDialog::Accepted);
  };
  auto* grdcliente = form.findChild<orvane::platform::widgets::DataGrid*>("grditfatcliente");
  ASSERT_NE(grdcliente, nullptr);
  emit grdcliente->searchRequested();
  passo.fazer = nullptr;
  // One customer listed before plus two new ones: customer 9, chosen again, is not listed twice.
  EXPECT_EQ(form.qryitfatcliente().recordCount(), 3) << ultima();
  acao(form, "actsalvar")->trigger();
  EXPECT_EQ(getStr("select list(cdcliente) from (select cdcliente from itfatcliente where cdempresa=1 and "
                   "cdfaturamento=5 order by cdcliente)"),
            "9,10,11");
}

// "Importar Faturamento recebido": the run chosen gives one order of this
// run's file order type per invoice whose receivables are all paid, with the
// product chosen at its sale price, dated this run's start.
TEST_F(TelaFaturamento, TheReceivedBillingOfAnotherRunBecomesOrdersOfThisOne) {
  // The price of 12.50 has cents, so the expected orders show that they are not rounded away: 1250
  // after the multiplication by 100.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, vlvenda, boativar) values (1, 71, 'TAXA', 12.5, 'S')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf) values (1, 10, 'SOCIO', 35)");
  // Run 6 is billed and gives the invoices; run 7 is open and receives the orders. Both use type
  // 1, which gets file order type 5 below.
  run(6, 1, 4);
  run(7, 1, 1);
  exec("update tpfaturamento set cdtppedidoarquivo=5 where cdempresa=1 and cdtpfaturamento=1");
  exec("update faturamento set dtinicio='2025-05-01' where cdempresa=1 and cdfaturamento=7");
  // An invoice of run 6 with its receivables. The four cases cover paid in full (61 and 64),
  // partly paid (62) and no receivable at all (63).
  struct Nota {
    int cdsaida;
    std::int64_t cliente;
    std::vector<bool> recebidas;  // its receivables: received in full, or open
  };
  // Receivable codes count up from here: 601 and 602 for invoice 61, 603 and 604 for 62, and 605
  // for 64.
  int duplicata = 600;
  std::string recebidas;
  for (const Nota& n : {Nota{61, 9, {true, true}}, Nota{62, 10, {true, false}}, Nota{63, 10, {}},
                        Nota{64, 10, {true}}}) {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, cdfaturamento, dtemissao) values "
         "(1, :s, :s, :c, 6, '2025-04-01')",
         {{"s", n.cdsaida}, {"c", n.cliente}});
    for (bool r : n.recebidas) {
      // The values in braces are evaluated from left to right, so the number takes the code after
      // it was increased: code 601 has number "601".
      exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdsaida, cdcliente, vlduplicata, dtemissao, "
           "dtvencimento) values (1, :d, :n, :s, :c, 10, '2025-04-01', '2025-04-30')",
           {{"d", ++duplicata}, {"n", std::to_string(duplicata)}, {"s", n.cdsaida}, {"c", n.cliente}});
      // Builds the list for the SQL "in" below. For these invoices it becomes "601, 602, 603,
      // 605"; 604 is left out and stays open.
      if (r) recebidas += (recebidas.empty() ? "" : ", ") + std::to_string(duplicata);
    }
  }
  // Received in full (status 2), as the settlements leave them.
  orvane::testkit::comMarcaDeSaldos(conn, "update duplicata set cdstduplicata=2, vlbaixa=10, vlrecebido=10, vlsaldo=0 "
                                          "where cdempresa=1 and cdduplicata in (" + recebidas + ")");
  // Answers the searches with the codes put in codigos and records the calls, so no search window
  // opens.
  orvane::uitest::ScriptedPesquisas busca;
  orvane::ui::setPesquisas(&busca);
  // The run is chosen in the billing-run search.
  int buscasFaturamento = 0;
  // The billing-run search is counted and then passed on to the scripted one, so the run and the
  // product are both answered from the same list, in the order they are asked.
  orvane::ui::registrarPesquisaTabela("faturamento", [&] {
    ++buscasFaturamento;
    return busca.Localizar("faturamento", false, "");
  });
  // Removes both registrations when the test ends, including when an ASSERT leaves it early.
  // Declared after busca and before the form, it is destroyed after the form and while busca still
  // exists, so the global pointer does not outlive its object.
  struct Volta {
    ~Volta() {
      orvane::ui::removerPesquisaTabela("faturamento");
      orvane::ui::setPesquisas(nullptr);
    }
  } volta;
  TfrmFaturamento form;
  form.show();
  ASSERT_TRUE(form.Abrir(7)) << ultima();
  QAction* importar = acao(form, "actimportarFaturamentoRecebido");
  ASSERT_NE(importar, nullptr);
  ASSERT_TRUE(importar->isEnabled());
  // A code of 0 stands for a search closed without a choice: the import ends without writing an
  // order.
  busca.codigos = {0};
  importar->trigger();
  EXPECT_EQ(getInt("select count(*) from pedido where cdempresa=1 and cdfaturamento=7"), 0) << "no run chosen";
  // Drops the messages of the cancelled attempt, as the whole list is compared next.
  person.clear();
  // First the run to take from, then the product to bill, matching the order of the two messages
  // checked below.
  busca.codigos = {6, 71};
  importar->trigger();
  EXPECT_EQ(busca.chamadas.back(), "Localizar produto faturamento");
  // Once for the cancelled attempt and once for this one.
  EXPECT_EQ(buscasFaturamento, 2);
  std::vector<std::string> textos;
  for (const auto& m : person.messages()) textos.push_back(m.text);
  EXPECT_EQ(textos, (std::vector<std::string>{"Selecione o faturamento", "Agora selecione o produto",
                                              "Faturamento importado."}));
  // Each order reads as customer, order type, date, product, unit price and total. The date is the
  // start of run 7, 2025-05-01, and neither the invoices' 2025-04-01 nor the run's billing date.
  EXPECT_EQ(getStr("select list(p.cdcliente || ':' || p.cdtppedido || ':' || p.dtemissao || ':' || i.cdproduto || ':' "
                   "|| cast(i.vlunitario*100 as integer) || ':' || cast(p.vltotal*100 as integer), ' ') from "
                   "(select * from pedido where cdempresa=1 and cdfaturamento=7 order by cdcliente, cdpedido) p "
                   "join itpedido i on i.cdempresa=p.cdempresa and i.cdpedido=p.cdpedido"),
            "9:5:2025-05-01:71:1250:1250 10:5:2025-05-01:71:1250:1250")
      << "the invoices 61 and 64: all paid; 62 has one open, 63 none";
  EXPECT_EQ(form.qrypedido().recordCount(), 2) << "the run shown again";
  EXPECT_EQ(getInt("select count(*) from pedido where cdempresa=1 and cdfaturamento=6"), 0);

  // Imported again once 62 is paid in full: only 62 comes, 61 and 64 are in
  // the run already.
  orvane::testkit::comMarcaDeSaldos(conn, "update duplicata set cdstduplicata=2, vlbaixa=10, vlrecebido=10, vlsaldo=0 "
                                          "where cdempresa=1 and cdsaida=62");
  // The same choice as before; the difference lies in invoice 62, whose receivables are now both
  // paid.
  busca.codigos = {6, 71};
  importar->trigger();
  // The note on each order names the run and the invoice it came from. Sorted by order code, 62
  // comes last, and 61 and 64 appear once although they were eligible again.
  EXPECT_EQ(getStr("select list(dsobservacao, ' | ') from (select dsobservacao from pedido where cdempresa=1 and "
                   "cdfaturamento=7 order by cdpedido)"),
            "Faturamento recebido 6 - Nota fiscal 61 | Faturamento recebido 6 - Nota fiscal 64 | "
            "Faturamento recebido 6 - Nota fiscal 62");
  // A billed run takes none.
  exec("update faturamento set cdstfaturamento=4 where cdempresa=1 and cdfaturamento=7");
  // Takes the order of invoice 62 out again, items first because they are found through the
  // order's note. Now there is an invoice left to import, so the refusal below can come from the
  // run's status alone.
  exec("delete from itpedido where cdempresa=1 and cdpedido in (select cdpedido from pedido where cdempresa=1 and "
       "cdfaturamento=7 and dsobservacao like '%Nota fiscal 62')");
  exec("delete from pedido where cdempresa=1 and cdfaturamento=7 and dsobservacao like '%Nota fiscal 62'");
  person.clear();
  busca.codigos = {6, 71};
  // The form was not opened again after the status changed in the database, so the import has to
  // read the stored status itself to refuse.
  importar->trigger();
  EXPECT_EQ(ultima(), "Faturamento 7 já está faturado.");
  // The orders from invoices 61 and 64 remain, and 62 was not brought back.
  EXPECT_EQ(getInt("select count(*) from pedido where cdempresa=1 and cdfaturamento=7"), 2);
}

}  // namespace
