// The quotation form offscreen over a real database copy: a new quotation and
// its items, the status menu, the suppliers a type and the exclusive mark
// allow, the figures of a quote row, the purchase order made for a winning
// supplier, the reply sheet imported from the supplier tab and the quotation
// sent by e-mail through the local SMTP server.
#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "messaging/email/classe/enviar_email.h"
#include "messaging/email/classe/formatar_email.h"
#include "persistence/model/instalacao.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/office/leitor.h"
#include "platform/office/workbook.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "purchasing/approval/controller/regra_aprovacao.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "purchasing/quotations/view/pedidomaterial.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/smtp_server.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/road/robo.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_produto.h"

namespace {

namespace db = orvane::platform::db;
namespace fs = std::filesystem;
using namespace orvane::purchasing::view;
using State = db::Dataset::State;
namespace widgets = orvane::platform::widgets;

// The person in front of a dialog: the step given plays it; without one the
// dialog is cancelled.
class PassoDialogo : public orvane::ui::view::ExecucaoDialogo {
 public:
  // Holds for one dialog. executar clears it afterwards, so a further dialog that no step was
  // given for is cancelled.
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    // The result starts as rejected, so a step that never accepts the dialog leaves it cancelled.
    // The dialog is shown without an event loop of its own, and the step runs to its end before
    // the caller gets the result.
    d.setResult(QDialog::Rejected);
    d.show();
    if (passo) passo(d);
    else d.reject();
    passo = {};
    d.hide();
    return d.result();
  }
};

class FormularioCotacao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    // The data module is a member of this fixture but is reached through a process-wide pointer.
    // It is opened first and published afterwards, and TearDown has to clear the pointer before
    // the member is destroyed.
    orvane::persistence::setDtmmain(&dtm);
    orvane::purchasing::instalarRegraAprovacao();
    // The process id keeps test processes running side by side out of each other's directory.
    pasta = orvane::testkit::testDir() / ("cotacaoform-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    exec("update empresa set dspathexportarexcel=:p where cdempresa=1", {{"p", pasta.string()}});
    // This is the only order type most tests have, so a new quotation can start with it. Its limit
    // of 3 suppliers is changed by the test that checks the limit.
    exec("insert into tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial, qtfornecedor) values "
         "(1, 1, 'COMPRA', 3)");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MATERIA PRIMA', 'S')");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo) values (1, 901, 'CHAPAS')");
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'KG')");
    // Both recovery flags are 'N', so for this product the real value of a quote equals its final
    // value until a test changes the flags. bopedidomaterial 'S' is what lets the product appear
    // in the search of an item.
    exec("insert into produto (cdempresa, cdproduto, nmproduto, borecuperaicms, borecuperaipi, cdforma, boativar, "
         "cdtpitem, cdorigem, nuclfiscal, cdtpproduto, cdgrupo, cdunidade, bopedidomaterial) values (1, 5, "
         "'CHAPA ACO', 'N', 'N', 1, 'S', '00', '0', '72085100', 1, 901, 901, 'S')");
    for (int f : {10, 20})
      exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, :f, :n, :n)",
           {{"f", f}, {"n", "FORNECEDOR " + std::to_string(f)}});
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 3, '30 DIAS')");
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    std::error_code ec;
    // With an error code the removal does not throw, so a file that cannot be deleted does not
    // keep the base TearDown from running.
    fs::remove_all(pasta, ec);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    // A failed ASSERT here leaves just this helper, not the test that called it. The action's name
    // is printed so that the following failures can be traced back to it.
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  bool ativa(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    // A missing action counts as disabled, so an expectation of false does not prove that the
    // action exists.
    return a && a->isEnabled();
  }
  void clicar(QWidget& f, const char* botao) {
    auto* b = f.findChild<QAbstractButton*>(botao);
    ASSERT_NE(b, nullptr) << botao;
    b->click();
  }
  // A stored quotation of one item of product 5 (quantity 2) and the
  // suppliers asked, each with its quote row of the item.
  void cotacao(int cd, int status, const std::vector<int>& fornecedores = {}) {
    // Item and supplier row codes are derived from the quotation: quotation 1 has item 10, and
    // supplier 20 gets row 1 * 100 + 20 = 120. Tests rely on this when they update item 10
    // directly, and supplier codes must stay below 100 for the rows of two quotations not to
    // collide.
    exec("insert into pedidomaterial (cdempresa, cdpedidomaterial, cdtppedidomaterial, cdstpedidomaterial, dtemissao, "
         "dtemprego, vltotal, boexclusivo, bosemcotacao) values (1, :c, 1, :s, current_date, current_date, 0, 'N', "
         "'N')",
         {{"c", cd}, {"s", status}});
    exec("insert into itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto, cddigitado, "
         "qtsolicitada, qtpeca) values (1, :i, :c, 5, '5', 2, 1)",
         {{"i", cd * 10}, {"c", cd}});
    for (int f : fornecedores) {
      exec("insert into pedidomaterialfornecedor (cdempresa, cdpedidomaterialfornecedor, cdpedidomaterial, "
           "cdfornecedor) values (1, :r, :c, :f)",
           {{"r", cd * 100 + f}, {"c", cd}, {"f", f}});
      // The quantity matches the 2 of the item and the price starts at 0 without a winner, so a
      // test sets just the values it is about.
      exec("insert into itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, qtitem, bovencedor, "
           "vlunitario) values (1, :i, :f, 2, 'N', 0)",
           {{"i", cd * 10}, {"f", f}});
    }
  }
  orvane::persistence::Tdtmmain dtm;
  fs::path pasta;
};

TEST_F(FormularioCotacao, ANewQuotationRefusesASevenDigitCodeAndAnItemWithoutQuantity) {
  TfrmPedidoMaterial form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().field("cdtppedidomaterial").asInt64(), 1);
  EXPECT_EQ(form.qry().field("cdstpedidomaterial").asInt64(), 1);
  EXPECT_FALSE(form.qry().field("dtemissao").isNull());
  clicar(form, "btnincluiritem");
  db::Query& i = form.qrydetail();
  ASSERT_EQ(i.state(), State::Insert) << ultima();
  EXPECT_DOUBLE_EQ(i.field("qtsolicitada").asDouble(), 1);
  // Setting the typed code is enough to bring the product's name. The checks on the form work
  // through such field changes, without a grid cell being edited.
  i.field("cddigitado").setString("5");
  EXPECT_EQ(i.field("nmproduto").asString(), "CHAPA ACO");
  i.field("qtpesounitario").setDouble(2.5);
  i.field("qtpeca").setDouble(4);
  // The quantity follows from unit weight times pieces: 2.5 x 4 = 10. Clearing the pieces brings
  // it back to 0, which prepares the refusal below.
  EXPECT_DOUBLE_EQ(i.field("qtsolicitada").asDouble(), 10);
  i.field("qtpeca").setDouble(0);
  EXPECT_DOUBLE_EQ(i.field("qtsolicitada").asDouble(), 0);
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "A quantidade do produto deve ser maior que 0.");
  // A refused save must leave nothing behind, not even the header, although the fault is in an
  // item.
  EXPECT_EQ(getInt("select count(*) from pedidomaterial"), 0);
  // Two pieces give a quantity of 2.5 x 2 = 5, so the code is now the sole reason for a refusal.
  // That is the 5 looked for in the last query.
  i.field("qtpeca").setDouble(2);
  form.edtcodigo()->setText("1234567");
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Número de dígitos do Pedido de Material superior a 6 casas!");
  EXPECT_EQ(getInt("select count(*) from pedidomaterial"), 0);
  // Six digits are the longest code accepted. The form has kept the header and the item through
  // both refusals, so the same entry can be corrected and saved.
  form.edtcodigo()->setText("123456");
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from itpedidomaterial where cdpedidomaterial=123456 and qtsolicitada=5"), 1);
}

// The production orders a purchasing document gives back, as the production
// subsystem would be told of them.
struct Devolvidas : orvane::purchasing::ProducaoCompras {
  std::vector<std::int32_t> ordens;
  void VoltarStatusPedidoMaterial(orvane::platform::db::Transaction&, std::int32_t cd, std::int64_t) override {
    ordens.push_back(cd);
  }
  // The object registers itself as the one production subsystem told of returned orders and takes
  // itself out when destroyed, so it has to live as long as the form may delete something.
  Devolvidas() { orvane::purchasing::instalarProducaoCompras(this); }
  ~Devolvidas() override { orvane::purchasing::instalarProducaoCompras(nullptr); }
};

// By hand: "Novo" on the tool bar, "Incluir" an item, its product code and
// quantity typed into the grid's cells, "Salvar" clicked.
TEST_F(FormularioCotacao, AQuotationTypedByHandIsSaved) {
  namespace robo = orvane::roadtest;
  TfrmPedidoMaterial form;
  // The grid needs room for its cells to be shown, since the test types into them instead of
  // setting fields.
  form.resize(1366, 768);
  form.show();
  ASSERT_TRUE(robo::clicarAcao(&form, "actnovo"));
  clicar(form, "btnincluiritem");
  auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grdproduto");
  // When no grid has that name, the one bound to the item dataset is taken, so the test depends on
  // what the grid edits rather than on its name.
  if (!g)
    for (auto* c : form.findChildren<orvane::platform::widgets::DataGrid*>())
      if (c->dataset() == &form.qrydetail()) g = c;
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(robo::digitarCelula(g, "cddigitado", QStringLiteral("5")));
  // Pending events are handled before the name is read, so the effects of the typed code have
  // reached the dataset.
  QApplication::processEvents();
  EXPECT_EQ(form.qrydetail().field("nmproduto").asString(), "CHAPA ACO");
  EXPECT_TRUE(robo::digitarCelula(g, "qtsolicitada", QStringLiteral("3")));
  QApplication::processEvents();
  orvane::uitest::fotografar(form, "cotacao-digitada");
  ASSERT_TRUE(robo::clicarAcao(&form, "actsalvar"));
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // One string holds product, quantity and status, and a second item would make the query return
  // another row. The cast drops the decimals, so 3 compares as "3".
  EXPECT_EQ(getStr("select i.cdproduto || '|' || cast(i.qtsolicitada as integer) || '|' || p.cdstpedidomaterial from "
                   "itpedidomaterial i join pedidomaterial p on p.cdempresa=i.cdempresa and "
                   "p.cdpedidomaterial=i.cdpedidomaterial"),
            "5|3|1");
}

// The buyer, the purpose and the supplier kind are shown by the type; the places
// they leave are taken by the pairs after them, three a line, leaving no hole.
TEST_F(FormularioCotacao, ThePairsTheTypeHidesLeaveNoHoleInTheHeader) {
  exec("insert into tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial, qtfornecedor, bocomprador, "
       "bofinalidade, botpfornecedor) values (1, 2, 'TUDO', 3, 'S', 'S', 'S')");
  TfrmPedidoMaterial form;
  form.resize(1366, 768);
  form.show();
  // Line and column of the widget shown whose text or caption is `texto`.
  auto lugar = [&](const char* texto) {
    for (QWidget* w : form.findChildren<QWidget*>()) {
      const QString t = qobject_cast<QLabel*>(w)            ? qobject_cast<QLabel*>(w)->text()
                        : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                            : QString();
      // Hidden widgets are passed over, so a caption that exists but is not shown ends up as
      // "oculto", just like one that is in no grid at all.
      if (t != QString::fromUtf8(texto) || !w->isVisibleTo(&form)) continue;
      for (QGridLayout* g : form.findChildren<QGridLayout*>())
        if (g->indexOf(w) >= 0) {
          int linha = 0, coluna = 0, ls = 0, cs = 0;
          // The position is read from whichever grid layout holds the widget and given as
          // line:column, such as "3:2".
          g->getItemPosition(g->indexOf(w), &linha, &coluna, &ls, &cs);
          return std::to_string(linha) + ":" + std::to_string(coluna);
        }
    }
    return std::string("oculto");
  };
  ASSERT_TRUE(orvane::roadtest::clicarAcao(&form, "actnovo"));
  struct Caso {
    int tipo;
    const char *comprador, *fornecedor, *exclusivo, *orcamento;
  } casos[] = {{2, "3:2", "4:0", "4:2", "4:4"}, {1, "oculto", "oculto", "3:2", "3:4"}};
  // The same form goes from the type that shows the pairs to the one that hides them, so the
  // places must be worked out again on each change. A pair takes two columns, which puts captions
  // in columns 0, 2 and 4. With type 2 "Exclusivo" is at 4:2, and with type 1 it moves up to 3:2,
  // the place "Comprador" had.
  for (const Caso& c : casos) {
    form.qry().field("cdtppedidomaterial").setInt64(c.tipo);
    // The layout is settled by pending events, so the positions are read after these have run.
    QApplication::processEvents();
    EXPECT_EQ(lugar("Solicitante"), "3:0") << c.tipo;
    EXPECT_EQ(lugar("Comprador"), c.comprador) << c.tipo;
    EXPECT_EQ(lugar("Tipo Fornecedor"), c.fornecedor) << c.tipo;
    EXPECT_EQ(lugar("Exclusivo"), c.exclusivo) << c.tipo;
    EXPECT_EQ(lugar("Orçamento"), c.orcamento) << c.tipo;
  }
}

TEST_F(FormularioCotacao, DeletingAQuotationLetsItsRequestAndProductionOrderGo) {
  cotacao(1, 1);
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 10)");
  exec("update itpedidomaterial set cdordproducao=10");
  // Declared before the form, so it is destroyed after it and is still registered whenever the
  // form gives an order back.
  Devolvidas devolvidas;
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 1, 'ANA')");
  exec("insert into tpsolicitacao (cdempresa, cdtpsolicitacao, nmtpsolicitacao) values (1, 1, 'COMPRA')");
  // The request starts with status 2, so the 1 expected after the deletion can only come from the
  // form letting it go.
  exec("insert into solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, "
       "dtemissao) values (1, 4, 1, 2, 1, current_date)");
  exec("update itpedidomaterial set cdsolicitacao=4");
  TfrmPedidoMaterial form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  // The answer has to be queued before the action, because the deletion asks for confirmation
  // while it runs.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from pedidomaterial"), 0) << ultima();
  EXPECT_EQ(getInt("select cdstsolicitacao from solicitacao where cdsolicitacao=4"), 1);
  EXPECT_EQ(devolvidas.ordens, std::vector<std::int32_t>{10}) << "the deleted quotation's items, not the form's after it";
}

TEST_F(FormularioCotacao, TheStatusMenuNeverOffersStatus2AndApprovalNeedsASupplier) {
  TfrmPedidoMaterial form;
  form.show();
  EXPECT_EQ(form.findChild<QAction*>("actstatus2"), nullptr);
  EXPECT_NE(form.findChild<QAction*>("actstatus7"), nullptr);
  // A quotation in status 2 hides the menu and one in status 1 shows it. Both are opened in the
  // same form, so the menu has to follow the record and not keep its first state.
  cotacao(1, 2);
  ASSERT_TRUE(form.Abrir(1));
  EXPECT_FALSE(form.findChild<QAction*>("actstatusmenu")->isVisible());
  cotacao(2, 1);
  ASSERT_TRUE(form.Abrir(2));
  EXPECT_TRUE(form.findChild<QAction*>("actstatusmenu")->isVisible());
  executar(form, "actstatus7");
  EXPECT_EQ(ultima(), "Não pode aprovar Cotação porque não foi informado o fornecedor.");
  // The refusal must not have touched the stored status, which the text of the message alone would
  // not show.
  EXPECT_EQ(getInt("select cdstpedidomaterial from pedidomaterial where cdpedidomaterial=2"), 1);
  // The status changes are listed under their own tab.
  QWidget* historico = form.findChild<QWidget*>("tbshistorico");
  ASSERT_NE(historico, nullptr);
  // A QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the parent of
  // the page's parent.
  auto* abas = qobject_cast<QTabWidget*>(historico->parentWidget()->parentWidget());
  ASSERT_NE(abas, nullptr);
  EXPECT_EQ(abas->tabText(abas->indexOf(historico)).toStdString(), "Histórico de Status");
}

TEST_F(FormularioCotacao, TheTypeAndTheExclusiveMarkLimitTheSuppliers) {
  TfrmPedidoMaterial form;
  form.show();
  cotacao(1, 1);
  // A limit of 0 means that no supplier may be added. It does not mean that there is no limit.
  exec("update tppedidomaterial set qtfornecedor=0");
  ASSERT_TRUE(form.Abrir(1));
  executar(form, "acteditar");
  clicar(form, "btnincluirfornecedor");
  EXPECT_EQ(ultima(), "É permitido o máximo de 0 fornecedores por cotação.");
  EXPECT_EQ(form.qryfornecedor().recordCount(), 0);
  executar(form, "actcancelar");

  exec("update tppedidomaterial set qtfornecedor=5");
  exec("update pedidomaterial set boexclusivo='S'");
  // The quotation is opened again so that the form sees the new limit and the exclusive mark, both
  // changed behind its back in the tables.
  ASSERT_TRUE(form.Abrir(1));
  executar(form, "acteditar");
  clicar(form, "btnincluirfornecedor");
  db::Query& f = form.qryfornecedor();
  ASSERT_EQ(f.state(), State::Insert) << ultima();
  f.field("cdfornecedor").setInt64(10);
  EXPECT_EQ(f.field("nmfornecedor").asString(), "FORNECEDOR 10");
  // Posting the supplier row is what creates the quote rows, one for the single item here, so the
  // count is read after it.
  f.post();
  // The new supplier row brought its quote row of the item.
  EXPECT_EQ(form.qrycotacao().recordCount(), 1);
  // The type would now allow five suppliers, but the exclusive mark allows one, and the stricter
  // rule decides.
  clicar(form, "btnincluirfornecedor");
  EXPECT_EQ(ultima(), "É permitido apenas um fornecedor para compra de fornecedor exclusivo.");
  EXPECT_EQ(f.recordCount(), 1);
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  // The quantity of 2 was not typed for the supplier. It comes from the item, and the save has to
  // write the quote row together with the supplier row.
  EXPECT_EQ(getInt("select count(*) from itpedidomaterialfornecedor where cdfornecedor=10 and qtitem=2"), 1);
}

TEST_F(FormularioCotacao, AQuoteRowTakesItsTaxesFreightAndDiscount) {
  cotacao(1, 1, {10});
  TfrmPedidoMaterial form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  executar(form, "acteditar");
  db::Query& q = form.qrycotacao();
  ASSERT_EQ(q.recordCount(), 1);
  q.edit();
  q.field("vlunitario").setCurrency(orvane::core::Currency::parse("10"));
  q.field("vlfrete").setCurrency(orvane::core::Currency::parse("5"));
  q.field("vldesconto").setCurrency(orvane::core::Currency::parse("1"));
  q.field("alicms").setDouble(18);
  q.field("alipi").setDouble(10);
  // The values are read in one string so that a wrong figure is seen next to those it was derived
  // from.
  auto valores = [&] {
    std::string s;
    for (const char* c : {"vltotal", "vlicms", "vlipi", "vlfinal", "vlreal"})
      s += q.field(c).asCurrency().toString() + " ";
    return s;
  };
  // Freight and discount enter the tax bases here. The total is 2 x 10 = 20, the 18 % are taken on
  // 20 + 5 - 1 = 24 and give 4.32, the 10 % on 20 + 5 = 25 give 2.5, and the final value is 20 + 5
  // - 1 + 2.5 = 26.5.
  EXPECT_EQ(valores(), "20 4.32 2.5 26.5 26.5 ");
  q.field("borecuperaicms").setString("S");
  q.field("borecuperaipi").setString("S");
  // The recovery flags change nothing but the real value: 26.5 - 4.32 - 2.5 = 19.68.
  EXPECT_EQ(valores(), "20 4.32 2.5 26.5 19.68 ");
  q.post();
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select cast(vlreal * 100 as integer) from itpedidomaterialfornecedor"), 1968);
}

TEST_F(FormularioCotacao, APurchaseOrderIsMadeForAWinningSupplierOnlyUnderItsConditions) {
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra) values (1, 1, 'COMPRA')");
  // The quotation is approved and has two suppliers, but just supplier 10 is made a winner below,
  // so the action must judge the focused supplier and not the quotation as a whole.
  cotacao(1, 7, {10, 20});
  exec("update itpedidomaterialfornecedor set bovencedor='S', vlunitario=10, vltotal=20, vlfinal=20 where "
       "cdfornecedor=10");
  exec("update pedidomaterialfornecedor set cdcondpagto=3, dtprventrega=current_date + 5");
  TfrmPedidoMaterial form;
  form.show();
  struct Caso {
    const char* nome;
    const char* ajuste;  // run before the quotation is opened again
    bool ativa;
  } casos[] = {
      {"every condition holds", "update pedidomaterial set cdstpedidomaterial=7", true},
      {"no payment terms", "update pedidomaterialfornecedor set cdcondpagto=null", false},
      {"no delivery date", "update pedidomaterialfornecedor set cdcondpagto=3, dtprventrega=null", false},
      {"the supplier wins nothing",
       "update pedidomaterialfornecedor set dtprventrega=current_date + 5; "
       "update itpedidomaterialfornecedor set bovencedor='N'", false},
      {"not approved", "update itpedidomaterialfornecedor set bovencedor='S' where cdfornecedor=10; "
                       "update pedidomaterial set cdstpedidomaterial=1", false},
      {"already ordered", "update pedidomaterial set cdstpedidomaterial=7; "
                          "update pedidomaterialfornecedor set cdordcompra=99", false},
      {"delivery yesterday: enabled", "update pedidomaterialfornecedor set cdordcompra=null, "
                                      "dtprventrega=current_date - 1", true},
  };
  // The cases build on each other: an adjustment first repairs what the previous one broke and
  // then breaks one condition of its own. Moving or removing a case changes what the following
  // ones test.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // An adjustment may hold several statements parted by semicolons, and the one added here
    // closes the last of them.
    script(std::string(c.ajuste) + ";");
    ASSERT_TRUE(form.Abrir(1));
    form.qryfornecedor().first();
    // The action depends on the supplier row in focus, so the cursor is placed on supplier 10
    // explicitly after each opening.
    form.qryfornecedor().locate("cdfornecedor", std::int64_t{10});
    EXPECT_EQ(ativa(form, "actgerarordcompra"), c.ativa);
  }
  // The last case left a delivery date of yesterday. Such a date does not disable the action, but
  // running it is refused and no order is written.
  executar(form, "actgerarordcompra");
  EXPECT_EQ(ultima(), "Data de Entrega não pode ser menor do que a data atual.\rFavor alterar a data para continuar.");
  EXPECT_EQ(getInt("select count(*) from ordcompra"), 0);

  script("update pedidomaterialfornecedor set dtprventrega=current_date + 5;");
  ASSERT_TRUE(form.Abrir(1));
  form.qryfornecedor().locate("cdfornecedor", std::int64_t{10});
  // The number of messages is remembered so that the test can show that nothing was asked: with a
  // single purchase order type there is no choice to offer.
  const std::size_t antes = person.messages().size();
  executar(form, "actgerarordcompra");
  const std::int64_t ordem = getInt("select max(cdordcompra) from ordcompra");
  ASSERT_GT(ordem, 0) << ultima();
  EXPECT_EQ(person.messages().size(), antes) << "one order type: nothing asked";
  // The new order's code is written back to the supplier row, which is what disables the action
  // for that supplier from then on, as in the "already ordered" case.
  EXPECT_EQ(getInt("select cdordcompra from pedidomaterialfornecedor where cdfornecedor=10"), ordem);
  EXPECT_EQ(getInt("select cdfornecedor from ordcompra where cdordcompra=:o", {{"o", ordem}}), 10);
}

// A supplier's payment terms are chosen among the terms of purchases only.
TEST_F(FormularioCotacao, TheSuppliersPaymentTermsAreThoseOfPurchases) {
  // Terms 3 are marked for purchases and terms 4 for sales alone, so the lookup must return one
  // entry although the table now holds two.
  exec("update condpagto set boentrada='S' where cdcondpagto=3");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, 4, 'VENDA A VISTA', 'S')");
  cotacao(1, 1, {10});
  TfrmPedidoMaterial form;
  form.show();
  auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(QStringLiteral("grdfornecedor"));
  ASSERT_NE(g, nullptr);
  const auto& cols = g->model().columns();
  const int c = g->model().columnOf("cdcondpagto");
  ASSERT_GE(c, 0);
  std::vector<std::string> nomes;
  // The names are taken from the column's own list of choices, so the test covers what the person
  // can pick in the grid, not merely a query.
  for (const auto& item : orvane::platform::widgets::lookupItems(cols[static_cast<std::size_t>(c)]))
    nomes.push_back(item.second);
  EXPECT_EQ(nomes, std::vector<std::string>{"30 DIAS"});
  exec("update pedidomaterialfornecedor set cdcondpagto=3, dtprventrega=current_date + 5");
  ASSERT_TRUE(form.Abrir(1));
  // The supplier grid sits on a tab page, which has to be in front before the picture is taken.
  orvane::uitest::mostrarPaginaDe(g);
  orvane::uitest::fotografar(form, "cotacao-fornecedores");
}

TEST_F(FormularioCotacao, TheSupplierTabImportsAReplySheet) {
  cotacao(1, 1, {10});
  const fs::path p = pasta / "resposta.xlsx";
  {
    orvane::platform::office::Workbook wb(p);
    // Rows and columns count from 0, so these cells are B1 for the quotation, B3 for the supplier,
    // B11 for the product and H11 for the price.
    wb.write(0, 1, std::int64_t{1});
    wb.write(2, 1, std::int64_t{10});
    // The name is in lower case and the price is text with a decimal comma, as someone may type
    // them in a reply, and the import must still match the product and read 12.5.
    wb.write(10, 1, std::string("chapa aco"));
    wb.write(10, 7, std::string("12,5"));
    // The workbook is closed before the form opens the same file, so that its content has been
    // written out.
    wb.close();
  }
  TfrmPedidoMaterial form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  // The path is queued before the action, which asks for the file while it runs.
  person.answerPath(p);
  executar(form, "actimportarcotacao");
  EXPECT_EQ(ultima(), "Planilha importada.");
  // 12.5 x 2 = 25, compared in hundredths as an integer. The line after it checks that the open
  // form shows the new figure too, without being opened again.
  EXPECT_EQ(getInt("select cast(vltotal * 100 as integer) from itpedidomaterialfornecedor"), 2500);
  EXPECT_EQ(form.qrycotacao().field("vltotal").asCurrency(), orvane::core::Currency::parse("25"));
}

TEST_F(FormularioCotacao, TheQuotationGoesToTheSuppliersContactWithItsSheet) {
  cotacao(1, 1, {10});
  TfrmPedidoMaterial form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  executar(form, "actenviaremail");
  // The type has no e-mail event yet, and the action stops with this message before any server or
  // composer is set up.
  EXPECT_EQ(ultima(), "Evento de email não configurado no tipo de cotação.");

  const fs::path dir = pasta / "config";
  fs::create_directories(dir);
  // The settings go to a directory of this test, and there the authority that signed the local
  // server's certificate is entered as trusted. Without that entry the connection over TLS would
  // be refused.
  orvane::platform::os::setConfigDir(dir);
  orvane::platform::os::SettingsStore(orvane::persistence::kInstallationScope)
      .setValue(orvane::persistence::kInstallationKey, "EmailCertificadosConfiaveis",
                orvane::nettest::pki().caCert.string());
  orvane::testkit::SmtpServerOptions o;
  o.cert = orvane::nettest::pki().serverCert;
  o.key = orvane::nettest::pki().serverKey;
  orvane::testkit::SmtpServer smtp(o);
  // The port is taken from the running server, so the server has to be started before the company
  // row is changed.
  exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl='N', boemailtls='S' "
       "where cdempresa=1",
       {{"p", smtp.port()}});
  sessao->usuario.email_.SmtpUser = "vendas@orvane.test";
  sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";
  // The marker in title and text is replaced by the quotation's code, which gives the title
  // "Cotação 1" checked below.
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dstitulo, dsassunto) values (1, 1, "
       "'COTACAO', 'Cotação <CDPEDIDOMATERIAL>', 'Segue a cotação <CDPEDIDOMATERIAL> para resposta.')");
  exec("update tppedidomaterial set cdeventoemail=1");
  exec("insert into itcontfornecedor (cdempresa, cditcontfornecedor, cdfornecedor, nmitcontfornecedor, email, "
       "bocotacao) values (1, 1, 10, 'MARIA', 'maria@fornecedor.test', 'S')");
  exec("update pedidomaterialfornecedor set cditcontfornecedor=1, nmitcontfornecedor='MARIA'");
  // The person sends what the composer shows.
  std::vector<orvane::messaging::TPFormatarEmail> compostos;
  // The function stands in for the composer window: it records what would be shown and sends it
  // through the real mail class. It refers to the local list, so it must be uninstalled before the
  // test ends.
  orvane::messaging::instalarComposerEmail([&](const orvane::messaging::TPFormatarEmail& m) {
    compostos.push_back(m);
    orvane::messaging::TEnviarEmail e;
    e.dsdestinatario = m.email;
    e.dstitulo = m.dstitulo;
    e.dsmensagem = m.dsassunto;
    e.botexto = true;
    e.nmusuario = m.nmusuario;
    e.dssenha = m.dssenha;
    e.tpenvio = m.tpenvio;
    e.Host = m.host;
    e.Port = m.porta;
    e.SetSSL = m.bossl;
    e.SetTLS = m.botls;
    e.dsanexo = {m.listfile};
    e.boexcluiranexo = {"sim"};
    return e.enviar_email();
  });
  // The quotation is opened again because its type, its supplier row and the company were changed
  // in the tables after the first opening.
  ASSERT_TRUE(form.Abrir(1));
  executar(form, "actenviaremail");
  ASSERT_EQ(compostos.size(), 1u) << ultima();
  EXPECT_EQ(compostos[0].email, "maria@fornecedor.test");
  EXPECT_EQ(compostos[0].dstitulo, "Cotação 1");
  EXPECT_EQ(fs::path(compostos[0].listfile).extension(), ".xlsx");
  const auto mails = smtp.received();
  ASSERT_EQ(mails.size(), 1u) << ultima();
  EXPECT_EQ(mails[0].to, std::vector<std::string>{"maria@fornecedor.test"});
  ASSERT_EQ(mails[0].attachments.size(), 1u);
  EXPECT_EQ(fs::path(mails[0].attachments[0].filename).extension(), ".xlsx");
  // The attachment is the quotation's sheet for that supplier.
  const fs::path anexo = pasta / "anexo.xlsx";
  { std::ofstream(anexo, std::ios::binary) << mails[0].attachments[0].bytes; }
  orvane::platform::office::WorkbookReader r(anexo);
  // These are the same cells the import reads for quotation, supplier and product, so the sheet
  // sent out has the form in which a reply is expected.
  EXPECT_EQ(r.cell("B1") + "/" + r.cell("B3") + "/" + r.cell("B11"), "1/10/CHAPA ACO");
  // Both settings are process-wide. The composer is removed because its list is about to go, and
  // the directory is reset because TearDown deletes it.
  orvane::messaging::instalarComposerEmail(nullptr);
  orvane::platform::os::setConfigDir({});
}

// "Vencedor" lists the focused supplier's quote rows of every item; a price
// typed there runs the quote rules and shows on "Cotação" at once, and the
// winner rule holds there too.
TEST_F(FormularioCotacao, TheWinnerTabEditsTheFocusedSuppliersRowsOfEveryItem) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdorigem, nuclfiscal, cdtpproduto, "
       "cdgrupo, cdunidade, bopedidomaterial) values (1, 6, 'CHAPA INOX', 'S', '00', '0', '72085100', 1, 901, 901, "
       "'S')");
  cotacao(1, 1, {10, 20});
  // The second item has quantity 3 against 2 for the first, so a total shows which item it was
  // worked out for. With two suppliers there are four quote rows.
  exec("insert into itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto, cddigitado, "
       "qtsolicitada) values (1, 11, 1, 6, '6', 3)");
  for (int f : {10, 20})
    exec("insert into itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, qtitem, bovencedor, "
         "vlunitario) values (1, 11, :f, 3, 'N', 0)",
         {{"f", f}});
  exec("update itpedidomaterialfornecedor set bovencedor='S' where cditpedidomaterial=10 and cdfornecedor=10");
  TfrmPedidoMaterial form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing()) << ultima();
  auto* venc = form.findChild<widgets::DataGrid*>("grdvencedor");
  auto* cot = form.findChild<widgets::DataGrid*>("grdcotacao");
  ASSERT_TRUE(venc && cot);
  auto linhas = [](widgets::DataGrid& g, const char* campo) {
    std::string s;
    widgets::DatasetModel& m = g.model();
    // The text is read as the grid shows it, with a bar after each row, so both the number and the
    // order of the rows are compared.
    for (int r = 0; r < m.rowCount(); ++r) s += m.text(r, m.columnOf(campo)) + "|";
    return s;
  };
  // Supplier 20 is chosen because it is not the first row and wins nothing yet, which leaves its
  // flag free for the winner check further down.
  ASSERT_TRUE(form.qryfornecedor().locate("cdfornecedor", std::int64_t{20}));
  EXPECT_EQ(linhas(*venc, "nmproduto"), "CHAPA ACO|CHAPA INOX|");
  widgets::DatasetModel& m = venc->model();
  // Row 1 is the second item, "CHAPA INOX". A refused value makes setData return false and leaves
  // its reason as the last message.
  EXPECT_FALSE(m.setData(m.index(1, m.columnOf("vlunitario")), QString("-10"), Qt::EditRole));
  EXPECT_EQ(ultima(), "Valor unitário não pode ser negativo.");
  ASSERT_TRUE(m.setData(m.index(1, m.columnOf("vlunitario")), QString("10"), Qt::EditRole)) << ultima();
  // Ends the edit still open on the row, so the total is read from a posted record: 10 x 3 = 30.
  form.qrycotacao().checkBrowseMode();
  EXPECT_EQ(form.qrycotacao().field("vltotal").asCurrency(), orvane::core::Currency::parse("30"));
  // The other grid follows the focused item instead of the supplier, so the cursor has to move to
  // item 11 before the two can be compared.
  ASSERT_TRUE(form.qrydetail().locate("cditpedidomaterial", std::int64_t{11}));
  EXPECT_EQ(linhas(*cot, "nmfornecedor"), "FORNECEDOR 10|FORNECEDOR 20|");
  const std::string totais = linhas(*cot, "vltotal");
  EXPECT_FALSE(m.text(1, m.columnOf("vltotal")).empty());
  // Supplier 20 is the second row in this grid, so the text up to the first bar is cut off. The
  // rest must equal what the winner tab shows, formatting included.
  EXPECT_EQ(totais.substr(totais.find('|') + 1), m.text(1, m.columnOf("vltotal")) + "|");
  // Row 0 is item 10, which supplier 10 already won in the setup, so ticking supplier 20 there
  // would give the item two winners.
  EXPECT_FALSE(m.setData(m.index(0, m.columnOf("bovencedor")), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(ultima(), "Somente um fornecedor pode ser vencedor.");
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select cast(vltotal * 100 as integer) from itpedidomaterialfornecedor where "
                   "cditpedidomaterial=11 and cdfornecedor=20"),
            3000);
  // After saving, item 10 with supplier 10 is still the sole winner, so the refused tick did not
  // reach the table.
  EXPECT_EQ(getStr("select list(cditpedidomaterial || '/' || cdfornecedor) from itpedidomaterialfornecedor where "
                   "bovencedor='S'"),
            "10/10");
}

// The product search of an item chooses several products: the first goes to
// the item being typed, each further one to an item of its own, and only the
// products released for quotations are listed.
TEST_F(FormularioCotacao, TheProductSearchAddsAnItemForEachFurtherProductChosen) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdorigem, nuclfiscal, cdtpproduto, "
       "cdgrupo, cdunidade, bopedidomaterial) values (1, 6, 'CHAPA INOX', 'S', '00', '0', '72085100', 1, 901, 901, "
       "'S')");
  // This product differs from the others in its last flag, 'N', so its absence from the list is
  // due to that flag and not to its group or type.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdorigem, nuclfiscal, cdtpproduto, "
       "cdgrupo, cdunidade, bopedidomaterial) values (1, 7, 'CHAPA VENDA', 'S', '00', '0', '72085100', 1, 901, 901, "
       "'N')");
  PassoDialogo passos;
  // The runner is process-wide and points to a local object, so it is taken out again as soon as
  // the search is over.
  orvane::ui::view::setExecucaoDialogo(&passos);
  TfrmPedidoMaterial form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  clicar(form, "btnincluiritem");
  ASSERT_EQ(form.qrydetail().state(), State::Insert) << ultima();
  auto* g = form.findChild<widgets::DataGrid*>("grditpedidomaterial");
  ASSERT_NE(g, nullptr);
  // The search key acts on the current cell, so the cursor is put on the code column of the item
  // being typed.
  g->view()->setCurrentIndex(g->rows().index(0, g->model().columnOf("cddigitado")));
  std::string listados;
  passos.passo = [&listados](QDialog& d) {
    // The cast to a reference throws if another dialog comes up, so a wrong window fails the test
    // instead of being played through.
    auto& l = dynamic_cast<orvane::ui::view::TfrmLocalizarProduto&>(d);
    // The list is loaded only if opening the dialog has not done so already. All its rows are
    // noted, and then all are selected and confirmed as one choice.
    if (!l.modeloProduto().query().active()) l.FiltrarProdutos();
    db::Query& q = l.modeloProduto().query();
    for (q.first(); !q.eof(); q.next()) listados += q.field("nmproduto").asString() + "|";
    l.grd()->view()->selectAll();
    l.btnOk()->click();
  };
  // The dialog is run inside this call, so the list of products is complete when it returns.
  QTest::keyClick(g->view(), Qt::Key_F11);
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(listados, "CHAPA ACO|CHAPA INOX|");
  db::Query& i = form.qrydetail();
  // The last item may still be in edit, and moving through the rows needs it posted first. Two
  // items are expected: the one being typed and one more.
  i.checkBrowseMode();
  std::string itens;
  for (i.first(); !i.eof(); i.next()) itens += i.field("nmproduto").asString() + "|";
  EXPECT_EQ(itens, "CHAPA ACO|CHAPA INOX|") << ultima();
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// A double click opens the type from its caption and the product from the
// item's "Código"; an item's sales quotation and production order must exist.
TEST_F(FormularioCotacao, CaptionsAndItemCodesOpenTheirRecordsAndItemLinksMustExist) {
  cotacao(1, 1);
  struct Janela : QWidget, orvane::app::JanelaPrincipal {
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view) override { return true; }
    std::string formularioAtual() const override { return {}; }
  } janela;
  std::vector<std::string> abertos;
  std::vector<std::pair<std::string, orvane::app::ActionCatalogue::Opener>> guardados;
  for (const char* t : {"tppedidomaterial", "produto"}) {
    // Openers are kept in a catalogue shared by the whole process, so the present ones are saved
    // here and put back at the end. A table without an opener is saved as an empty one.
    const auto* antigo = orvane::app::ActionCatalogue::instance().opener(t);
    guardados.emplace_back(t, antigo ? *antigo : orvane::app::ActionCatalogue::Opener{});
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t cd) { abertos.push_back(t + std::to_string(cd)); });
  }
  auto* form = new TfrmPedidoMaterial(&janela);
  janela.resize(1300, 720);
  janela.show();
  form->resize(1300, 720);
  form->show();
  ASSERT_TRUE(form->Abrir(1));
  QTest::mouseDClick(form->findChild<QLabel*>("lbltipo"), Qt::LeftButton);
  auto* g = form->findChild<widgets::DataGrid*>("grditpedidomaterial");
  ASSERT_NE(g, nullptr);
  const QModelIndex codigo = g->rows().index(0, g->model().columnOf("cddigitado"));
  g->view()->setCurrentIndex(codigo);
  // The signal is emitted directly for the code cell, which spares the test from working out where
  // the cell lies on the screen.
  emit g->view()->doubleClicked(codigo);
  // The opener receives the code of the record behind the place clicked: type 1 of the quotation
  // and product 5 of the item, in the order of the two double clicks.
  EXPECT_EQ(abertos, (std::vector<std::string>{"tppedidomaterial1", "produto5"})) << ultima();

  executar(*form, "acteditar");
  db::Query& i = form->qrydetail();
  i.edit();
  struct Caso {
    const char* campo;
    const char* recusa;
  } casos[] = {{"cdorcamento", "Código 77 inexistente na tabela Orçamento"},
               {"cdordproducao", "Código 77 inexistente na tabela Ordem Produção"}};
  for (const Caso& c : casos) {
    try {
      // The refusal arrives as an exception from setting the field, before any post or save. If
      // none comes, the next line records a failure and the loop goes on to the other field.
      i.field(c.campo).setInt64(77);
      ADD_FAILURE() << c.campo << " accepted";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.recusa);
    }
    // The refused code must not stay in the field, where a later save could store it.
    EXPECT_TRUE(i.field(c.campo).isNull()) << c.campo;
  }
  executar(*form, "actcancelar");
  for (auto& [t, o] : guardados) orvane::app::registerOpener(t, o);
  // The form is a child of the local window. Deleting it here takes it out of its parent, so the
  // window does not delete it a second time at the end of the test.
  delete form;
}

// The supplier row's contact: a code brings its name, a name typed that is
// not the code's clears the code; the quote prices show the type's decimals.
TEST_F(FormularioCotacao, TheContactFollowsItsCodeAndPricesShowTheTypesDecimals) {
  exec("insert into itcontfornecedor (cdempresa, cditcontfornecedor, cdfornecedor, nmitcontfornecedor) values "
       "(1, 51, 10, 'JOANA')");
  exec("update tppedidomaterial set nucasadecimalvlunitario=3");
  cotacao(1, 1, {10});
  TfrmPedidoMaterial form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  auto* cot = form.findChild<widgets::DataGrid*>("grdcotacao");
  ASSERT_NE(cot, nullptr);
  std::string mascara;
  // The mask is looked up by field name, so the check does not depend on the position of the
  // column. Three decimals in the type give three zeros in both halves.
  for (const widgets::Column& c : cot->columns())
    if (c.field == "vlunitario") mascara = c.mask;
  EXPECT_EQ(mascara, "R$ ,0.000;-R$ ,0.000");
  executar(form, "acteditar");
  db::Query& f = form.qryfornecedor();
  f.edit();
  f.field("cditcontfornecedor").setInt64(51);
  EXPECT_EQ(f.field("nmitcontfornecedor").asString(), "JOANA");
  // Setting the name the code already stands for must keep the link, or merely passing through the
  // cell would lose it.
  f.field("nmitcontfornecedor").setString("JOANA");
  EXPECT_EQ(f.field("cditcontfornecedor").asInt64(), 51);
  f.field("nmitcontfornecedor").setString("CARLOS");
  EXPECT_TRUE(f.field("cditcontfornecedor").isNull());
  EXPECT_EQ(f.field("nmitcontfornecedor").asString(), "CARLOS");
  // A code of 0 means no contact, and it also clears the name that was typed freely.
  f.field("cditcontfornecedor").setInt64(0);
  EXPECT_TRUE(f.field("nmitcontfornecedor").isNull());
  executar(form, "actcancelar");
}

}  // namespace
