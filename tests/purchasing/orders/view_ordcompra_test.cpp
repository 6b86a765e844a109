// The purchase-order form offscreen over a real database copy: a new order's
// defaults, the supplier and carrier rules, the screen by order type, the
// item defaults and rules, the advance links, the save with its checks, its
// revision and its payables, the delete, and the actions by status.
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "accounting/accounts/model/servicos.h"
#include "core/errors.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "purchasing/orders/view/registro.h"
#include "reports/menu/view/menu_relat.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "purchasing/orders/controller/form_ordcompra.h"
#include "purchasing/orders/view/ordcompra.h"
#include "purchasing/orders/view/pesagem.h"
#include "purchasing/rating/view/avaliacaoiqf.h"
#include "session/classe/catalogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_base.h"
#include "tests/ui/roteiro_dialogo.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
#include "session/classe/cep.h"
#include "tests/platform/net/local_server.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::core::Date;
using orvane::purchasing::TControllerFormOrdCompra;
using orvane::purchasing::view::TfrmOrdCompra;
using State = db::Dataset::State;

// Seeds the rows the tests share and gives them two ways to get an order: novo() and item() type
// it through the form, so the form's rules run; gravada() writes it by SQL, so any status or
// received quantity can be set up directly. Refusals surface in two ways as well. A field or post
// that refuses throws, which recusa() turns into text; an action that refuses shows a message,
// which salvar() and ultima() read back.
class FormularioOrdCompra : public orvane::uitest::SessionFixture {
 protected:
  // The base fixture is set up first. The data module is opened before its address is published,
  // so whoever reaches it through the global pointer finds it open, and the seed rows come last.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::accounting::instalarServicos();
    // Tests rely on these codes. Supplier 500 has no IQF class, 501 has class 1 (bocredenciado
    // 'S') and 502 class 2 ('N'). Order type 3 is plain, type 5 carries tpfornecedortransportadora
    // 'F'. Terms 1 fall due after 30 and 60 days, terms 2 at once. Type 3 must stay the lowest
    // type code, because a new order is expected to start with it; tests that add types use higher
    // codes.
    script(R"(
      INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo, bogerarentrada, bogerarsaida)
        VALUES (1, 1, 'ATIVO', 'S', 'S', 'S');
      INSERT INTO clfornecedor (cdclfornecedor, nmclfornecedor, bocredenciado) VALUES (1, 'A', 'S');
      INSERT INTO clfornecedor (cdclfornecedor, nmclfornecedor, bocredenciado) VALUES (2, 'D', 'N');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, cdstfornecedor, email)
        VALUES (1, 500, 'FORNECEDOR A', 'FORNECEDOR A LTDA', 1, 'vendas@a.com.br');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdstfornecedor, cdclfornecedor)
        VALUES (1, 501, 'FORNECEDOR CREDENCIADO', 1, 1);
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdstfornecedor, cdclfornecedor)
        VALUES (1, 502, 'FORNECEDOR DESCREDENCIADO', 1, 2);
      INSERT INTO sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bogerarinfo)
        VALUES (1, 1, 'ATIVO', 'S');
      INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora, cdsttransportadora)
        VALUES (1, 700, 'TRANSPORTES', 1);
      INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra) VALUES (1, 3, 'COMPRA');
      INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, tpfornecedortransportadora)
        VALUES (1, 5, 'FRETE DE FORNECEDOR', 'F');
      INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 1, '30/60', 1);
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 1, 1, 30);
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 2, 1, 60);
      INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 2, 'A VISTA', 1);
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 3, 2, 0);
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) VALUES (1, 1, 'MATERIA PRIMA', 'S');
      INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem,
        nuclfiscal, boentrada, boordcompra, cdgrupo, cdunidade) VALUES (1, 7, '7', 'CHAPA', 'S', 1, '01', '0', '72085100', 'S',
        'S', 1, 1);
      INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 10, '1.01', 'FABRICA', 'S');
    )");
  }
  // The global pointer is cleared before the base is torn down. dtm is a member and is destroyed
  // only after TearDown, so the pointer never outlives the module it refers to.
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Gives an empty string when nothing was shown, since back() on an empty vector is undefined.
  // That lets an assertion stream it as its explanation whether or not there was a message.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Finds the action by object name and triggers it as a click would; the tests check the outcome
  // right after the call. ASSERT_NE returns from this helper alone, so on a missing action the
  // test body goes on with the failure recorded.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // Turns a refusal into a comparable string: the text of the exception, or an empty string when
  // the call went through. Comparing with "" therefore asserts acceptance. Something thrown that
  // is not a std::exception is not caught here and fails the test by itself.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // A new order of supplier 500 with terms 30/60, issued on 01/03/2026.
  void novo(TfrmOrdCompra& f) {
    executar(f, "actnovo");
    // Later steps write into the new row, so the insert state is checked first. The assertion
    // leaves novo() only, and the message shown by the form is printed as the reason.
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    f.qry().field("cdfornecedor").setInt64(500);
    f.qry().field("dtemissao").setDate(Date::fromCivil(2026, 3, 1));
    // Equal to the emission date on purpose: the save refuses a delivery before the emission, and
    // this is the earliest date that passes. Fixed dates also keep the tests apart from the
    // server's current day.
    f.qry().field("dtentrega").setDate(Date::fromCivil(2026, 3, 1));
    f.qry().field("cdcondpagto").setInt64(1);
  }
  // Types one row for product 7 and posts it. The post is where the row's own rules are applied,
  // so a refused row throws out of here to the caller. With quantity 2 and price 10 the order
  // total becomes 20, the amount the saving tests split into payables.
  void item(TfrmOrdCompra& f, double qt, double preco) {
    db::Query& i = f.qryitordcompra();
    i.append();
    i.field("cddigitado").setString("7");
    i.field("qtitem").setDouble(qt);
    i.field("vlunitario").setDouble(preco);
    i.post();
  }
  // Returns the message only if the save added one, so an older message is not taken for this
  // save's answer. An empty result means the save was silent; tests that need proof of storage
  // also check the dataset state or count rows.
  std::string salvar(TfrmOrdCompra& f) {
    const std::size_t antes = person.messages().size();
    executar(f, "actsalvar");
    return person.messages().size() > antes ? ultima() : "";
  }
  // A stored order of supplier 500 (status, type) with one item of 10 at 10.00.
  std::int64_t gravada(int status, int tipo = 3, double atendida = 0) {
    // One above the highest stored code, or 1 in an empty table, so that successive calls in a
    // test give 1, 2, 3 and so on.
    const std::int64_t cd = getInt("select coalesce(max(cdordcompra), 0) + 1 from ordcompra");
    // Written straight to the tables: none of the form's checks run and no revision, history or
    // payable is made. The total of 100 matches the single item of 10 at 10.00, and freight '9' is
    // the value with which the freight controls are hidden.
    exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra, cdtpordcompra, cdfornecedor, cdcondpagto, "
         "cdtpag, dtemissao, dtentrega, cdtpfrete, vltotal) values (1, :o, :s, :t, 500, 1, 1, '2026-03-01', "
         "'2026-03-01', '9', 100)",
         {{"o", cd}, {"s", status}, {"t", tipo}});
    // The item code is ten times the order code, so order 3 owns item 30. Tests use that to name
    // the item without a query, and cd * 10 + 1 stays free for a second item of the same order.
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida, "
         "vlunitario, vltotal, nusequencia) values (1, :i, :o, 7, '7', 10, :a, 10, 100, 1)",
         {{"i", cd * 10}, {"o", cd}, {"a", atendida}});
    return cd;
  }
  bool visivel(TfrmOrdCompra& f, const char* nome) { return f.tela().isVisible(nome); }
  // The action sits on a toolbar or in a menu of the form, where a person finds it.
  static bool alcancavel(TfrmOrdCompra& f, const char* nome) {
    // Being a child of the form is not enough, as an action can exist without being placed
    // anywhere. It has to be listed by a toolbar or a menu; findChildren searches recursively, so
    // submenus that belong to the form count too. A name that does not exist gives false.
    QAction* a = f.findChild<QAction*>(nome);
    if (!a) return false;
    for (QToolBar* t : f.findChildren<QToolBar*>())
      if (t->actions().contains(a)) return true;
    for (QMenu* m : f.findChildren<QMenu*>())
      if (m->actions().contains(a)) return true;
    return false;
  }

  // Held by the fixture, so each test has a module of its own: gtest builds a new fixture object
  // per test.
  orvane::persistence::Tdtmmain dtm;
};

// ------------------------------------------------------------------ opening and layout

TEST_F(FormularioOrdCompra, ANewOrderHasTheSmallestTypeNoFreightServerDatesAndTheNewStatus) {
  TfrmOrdCompra f;
  f.show();
  executar(f, "actnovo");
  ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
  const db::Query& q = f.qry();
  // The seed has types 3 and 5, so the smallest is 3.
  EXPECT_EQ(q.field("cdtpordcompra").asInt64(), 3);
  EXPECT_EQ(q.field("cdtpfrete").asString(), "9");
  // These three depend on the freight type. With the default '9' they are hidden; the end of the
  // test sets '0' and expects two of them back.
  for (const char* c : {"edtvlfrete", "chkbofreteitem", "edtcdtransportadorafornecedor"})
    EXPECT_FALSE(visivel(f, c)) << c;
  // Taken from the session's server clock rather than the machine's, since the two can be on
  // different days.
  const Date hoje(orvane::persistence::session().serverTimestamp());
  EXPECT_EQ(q.field("dtemissao").asDate(), hoje);
  EXPECT_EQ(q.field("dtentrega").asDate(), hoje);
  // The expected status is looked up by its flag instead of being written as a number, so the
  // check follows whatever row is marked as the new status.
  EXPECT_EQ(q.field("cdstordcompra").asInt64(),
            getInt("select cdstordcompra from stordcompra where bonovo='S'"));
  ASSERT_NE(f.focusWidget(), nullptr);
  // rfind(text, 0) == 0 is a "starts with" test: focus can rest on a widget whose name merely
  // begins with edtdtemissao. The window's own focusWidget() is used because it does not need the
  // window to be active, which an offscreen run cannot count on.
  EXPECT_EQ(f.focusWidget()->objectName().toStdString().rfind("edtdtemissao", 0), 0u)
      << f.focusWidget()->objectName().toStdString() << ": \"Novo\" focuses the emission date";
  // Another freight type shows the freight controls.
  f.qry().field("cdtpfrete").setString("0");
  EXPECT_TRUE(visivel(f, "edtvlfrete"));
  EXPECT_TRUE(visivel(f, "edtcdtransportadorafornecedor"));
}

// The buyer contact is the logged-in user's employee on a new order, and a
// type chosen later brings its observation and the contact an order lost.
TEST_F(FormularioOrdCompra, TheTypeBringsItsObservationAndTheUsersEmployeeBecomesTheContact) {
  // Bound to the session's user through cdusuario; that link is what makes employee 71 the contact
  // of an order this user starts.
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) values (1, 71, 'COMPRADOR', :u)",
       {{"u", orvane::persistence::session().cdusuario()}});
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boobservacaotpordcompra, dsobservacao) "
       "values (1, 20, 'COM OBS', 'S', 'ENTREGAR NA PORTARIA')");
  TfrmOrdCompra f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  EXPECT_EQ(q.field("cdfuncionariocontato").asInt64(), 71);
  EXPECT_EQ(q.field("nmfuncionariocontato").asString(), "COMPRADOR");
  // The contact is emptied after the new order has filled it, so finding 71 again below can only
  // come from the change of type.
  q.field("cdfuncionariocontato").setNull();
  q.field("cdtpordcompra").setInt64(20);
  EXPECT_EQ(q.field("dsobservacao").asString(), "ENTREGAR NA PORTARIA");
  EXPECT_EQ(q.field("cdfuncionariocontato").asInt64(), 71);
  // A type without the flag leaves the observation as typed.
  q.field("dsobservacao").setString("MINHA");
  // Type 3 has no observation flag, so the change back must not overwrite the text typed just
  // before it.
  q.field("cdtpordcompra").setInt64(3);
  EXPECT_EQ(q.field("dsobservacao").asString(), "MINHA");
}

// A collection type brings its payment means; one without leaves the order's.
TEST_F(FormularioOrdCompra, TheCollectionTypeBringsItsPaymentMeans) {
  exec("insert into tpag (cdtpag, nmtpag, boativar) values (911, 'BOLETO', 'S')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag) values (1, 1, 'BOLETO', 911)");
  // Collection type 2 leaves cdtpag null, which is the second case: choosing it must not clear the
  // 911 that type 1 brought.
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 2, 'CARTEIRA')");
  TfrmOrdCompra f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  q.field("cdtpcobranca").setInt64(1);
  EXPECT_EQ(q.field("cdtpag").asInt64(), 911);
  q.field("cdtpcobranca").setInt64(2);
  EXPECT_EQ(q.field("cdtpag").asInt64(), 911) << "a type without payment means keeps the order's";
}

// The class decides the supplier: 502 is refused through class 2, 501 passes through class 1, and
// 500 has no class and passes too. The carrier half depends on tpfornecedortransportadora of the
// order type, which switches both the visible box and the table the code is looked up in.
TEST_F(FormularioOrdCompra, TheSupplierIsRefusedByItsIqfClassAndTheTypeChoosesWhereTheCarrierComesFrom) {
  TfrmOrdCompra f;
  f.show();
  executar(f, "actnovo");
  db::Query& q = f.qry();
  EXPECT_EQ(recusa([&] { q.field("cdfornecedor").setInt64(502); }),
            "A classificação de IQF do fornecedor não permite gerar ordem de compra.");
  // Code 999 is in no seed row, so this refusal comes from the lookup and not from the class rule.
  EXPECT_EQ(recusa([&] { q.field("cdfornecedor").setInt64(999); }), "Código 999 inexistente na tabela Fornecedor");
  // The order of the two matters: 500 comes last, so the name checked after the loop is FORNECEDOR
  // A. It also shows that the refused codes above did not leave the field unusable.
  for (std::int64_t passa : {501, 500}) {
    EXPECT_EQ(recusa([&] { q.field("cdfornecedor").setInt64(passa); }), "");
    EXPECT_EQ(q.field("cdfornecedor").asInt64(), passa);
  }
  EXPECT_EQ(q.field("nmfornecedor").asString(), "FORNECEDOR A");

  // Type 5 takes the carrier from the suppliers, type 3 from the carriers.
  q.field("cdtpfrete").setString("0");
  // Freight was set to '0' just above because with '9' the carrier box of type 3 stays hidden, and
  // the visibility checks could not tell the two types apart.
  q.field("cdtpordcompra").setInt64(5);
  EXPECT_TRUE(visivel(f, "edtcdfornecedortransportadora"));
  EXPECT_FALSE(visivel(f, "edtcdtransportadorafornecedor"));
  q.field("cdfornecedortransportadora").setInt64(501);
  EXPECT_EQ(q.field("nmfornecedortransportadora").asString(), "FORNECEDOR CREDENCIADO");
  // 700 is a carrier in the seed but no supplier. Being refused as unknown in Fornecedor proves
  // which table a type 5 order searches.
  EXPECT_EQ(recusa([&] { q.field("cdfornecedortransportadora").setInt64(700); }),
            "Código 700 inexistente na tabela Fornecedor");
  q.field("cdtpordcompra").setInt64(3);
  EXPECT_FALSE(visivel(f, "edtcdfornecedortransportadora"));
  EXPECT_TRUE(visivel(f, "edtcdtransportadorafornecedor"));
  q.field("cdtransportadorafornecedor").setInt64(700);
  EXPECT_EQ(q.field("nmtransportadorafornecedor").asString(), "TRANSPORTES");
}

// Each flag is tried alone on a type of its own, then the same form opens an order of type 3,
// which has none of them. The second half matters as much as the first: what a flag showed must be
// hidden again when the next order lacks it.
TEST_F(FormularioOrdCompra, TheOrderTypeFlagsShowTheirTabsColumnsAndActions) {
  struct Caso {
    const char* flag;
    std::vector<const char*> controles;  // tabs and actions
    const char* coluna;                  // item column, or null
  } casos[] = {
      {"boaprovacao", {"tbsAprovacao", "actAprovacao", "actDesaprovacao"}, nullptr},
      {"bobancario", {"tbsBancario"}, nullptr},
      {"boenderecoentrega", {"tbsEnderecoEntrega"}, nullptr},
      {"boadntfornecedor", {"tbsAdiantamento"}, nullptr},
      {"bocarga", {"tbsCarga"}, nullptr},
      {"bosaida", {"actGerarSaida"}, nullptr},
      {"boordproducaorateio", {"actRateioOrdproducao"}, "borateio"},
  };
  // Starts above the seeded types 3 and 5 and goes up by one per flag, so no insert collides.
  int tipo = 10;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.flag);
    // The flag is a column name, and a column name cannot be a bound parameter, so it is joined
    // into the text; the type code is bound as usual.
    exec(std::string("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, ") + c.flag +
             ") values (1, :t, 'TIPO', 'S')",
         {{"t", tipo}});
    TfrmOrdCompra f;
    f.show();
    // The names mix actions and tabs. A name found as a QAction is judged by isVisible(); any
    // other is asked of the screen. The item column is looked up by key in the grid, and a missing
    // column counts as hidden.
    auto controles = [&](bool esperado) {
      for (const char* n : c.controles) {
        QAction* a = f.findChild<QAction*>(n);
        EXPECT_EQ(a ? a->isVisible() : visivel(f, n), esperado) << n;
      }
      if (c.coluna) {
        // The first operand requires an order type to be loaded in the screen state. Type 3
        // satisfies it too, so in the second half the column's own visibility decides the result.
        EXPECT_EQ(f.regras().ftela.tela.tpordcompra.cdtpordcompra != 0 &&
                      [&] {
                        for (const auto& col : f.tbv().columns())
                          if (col.key() == c.coluna) return col.visible;
                        return false;
                      }(),
                  esperado);
      }
    };
    ASSERT_TRUE(f.Abrir(gravada(5, tipo))) << ultima();
    controles(true);
    // Opened on the same form without closing it, so the switch from a flagged type to a plain one
    // is what gets tested.
    ASSERT_TRUE(f.Abrir(gravada(5, 3))) << ultima();
    controles(false);
    ++tipo;
  }
}

// A pair of the supplier group that the company or the order type hides (the
// IQF class, the requester, the cost centre, the account) leaves no hole: the
// pairs shown stand one after the other, three a line.
TEST_F(FormularioOrdCompra, APairTheTypeOrTheCompanyHidesLeavesNoHoleInTheSupplierGroup) {
  // Type 40 hides the requester and asks for the cost centre, so the pairs after the requester
  // have to move up, unlike with type 3.
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, bosolicitantedigitar, bocntcusto) values "
       "(1, 40, 'SEM SOLICITANTE', 'N', 'S')");
  // The cells of the pairs shown, in reading order: empty when they stand one
  // after the other, else the first out of its place.
  auto buraco = [](QWidget& f) -> std::string {
    auto* grupo = f.findChild<QWidget*>("gbxfornecedor");
    auto* g = grupo ? qobject_cast<QGridLayout*>(grupo->layout()) : nullptr;
    // A missing group or a layout that is not a grid gives a text of its own, so the check cannot
    // pass for want of anything to look at.
    if (!g) return "sem grade";
    std::vector<std::pair<int, int>> celulas;
    for (int i = 0; i < g->count(); ++i) {
      QWidget* w = g->itemAt(i)->widget();
      int linha = 0, coluna = 0, l = 0, c = 0;
      g->getItemPosition(i, &linha, &coluna, &l, &c);
      // A pair occupies three grid columns, so only cells starting at column 0, 3 or 6 count as
      // its beginning. isVisibleTo(grupo) asks whether the widget would show if the group did,
      // which makes the answer independent of the windows above it.
      if (w && w->isVisibleTo(grupo) && coluna % 3 == 0) celulas.push_back({linha, coluna});
    }
    // Pairs sort by line and then by column, which is the reading order whatever order the widgets
    // were added in.
    std::sort(celulas.begin(), celulas.end());
    for (std::size_t k = 0; k < celulas.size(); ++k)
      if (celulas[k] != std::pair<int, int>(static_cast<int>(k / 3), static_cast<int>(k % 3) * 3))
        return "par " + std::to_string(k) + " na linha " + std::to_string(celulas[k].first) + ", coluna " +
               std::to_string(celulas[k].second);
    return {};
  };
  TfrmOrdCompra f;
  f.show();
  f.resize(1366, 768);
  for (int tipo : {3, 40}) {
    ASSERT_TRUE(f.Abrir(gravada(1, tipo))) << ultima();
    // Lets the pending layout events run before the cells are read.
    QApplication::processEvents();
    EXPECT_FALSE(visivel(f, "txtnmclfornecedor")) << "the company rates no supplier";
    EXPECT_EQ(visivel(f, "edtcdfuncionariosolicitante"), tipo == 3);
    EXPECT_EQ(buraco(f), "") << "type " << tipo;
  }
}

// The type's corporate-name flag shows the supplier by its corporate name, its
// decimals give the unit price its format; a type without them keeps the money format.
TEST_F(FormularioOrdCompra, TheTypeChoosesTheSuppliersNameAndTheUnitPriceDecimals) {
  // Three decimals and the corporate-name flag on one type, so a single opening shows both
  // effects.
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, borzsocial, nuitemcasadecimal) values "
       "(1, 30, 'RAZAO SOCIAL', 'S', 3)");
  TfrmOrdCompra f;
  f.show();
  // Gives the display mask of the unit price column. The fallback text cannot equal a mask, so a
  // missing column shows up as a failure.
  auto mascara = [&] {
    for (const auto& c : f.tbv().columns())
      if (c.key() == "vlunitario") return c.mask;
    return std::string("sem coluna");
  };
  // Done before the order is opened, so the form loads the supplier with these data for the hint.
  exec("update fornecedor set tppessoa='J', nucnpj='11.222.333/0001-81', dsendereco='RUA A' where cdfornecedor=500");
  ASSERT_TRUE(f.Abrir(gravada(1, 3))) << ultima();
  // The mask of a type without decimals is remembered instead of written out: the last part of the
  // test compares with it after the three-decimal type was shown.
  const std::string propria = mascara();
  // The supplier's corporate data is the hint of its name.
  QEnterEvent entrada(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  // Offscreen there is no pointer to move, so the enter event is sent by hand. The hint is read
  // right after it.
  QApplication::sendEvent(f.findChild<QWidget*>("txtnmfornecedor"), &entrada);
  EXPECT_EQ(f.findChild<QWidget*>("txtnmfornecedor")->toolTip().toStdString().rfind("CNPJ: 11.222.333/0001-81", 0), 0u);
  EXPECT_TRUE(visivel(f, "txtnmfornecedor"));
  EXPECT_FALSE(visivel(f, "txtrzsocial"));
  EXPECT_EQ(f.tela().text("lblnmfornecedor"), "Fornecedor");

  ASSERT_TRUE(f.Abrir(gravada(1, 30))) << ultima();
  EXPECT_FALSE(visivel(f, "txtnmfornecedor"));
  EXPECT_TRUE(visivel(f, "txtrzsocial"));
  EXPECT_EQ(f.tela().text("lblnmfornecedor"), "Razão Social");
  EXPECT_EQ(f.tela().text("txtrzsocial"), "FORNECEDOR A LTDA");
  // nuitemcasadecimal 3 gives three zeros after the point, in the positive part and again in the
  // negative part behind the semicolon.
  EXPECT_EQ(mascara(), "R$ ,0.000;-R$ ,0.000");
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f.resize(1366, 768);
    QApplication::processEvents();
    f.grab().save(QString::fromUtf8(dir) + "/ordcompra-razao-social.png");
  }
  // Each "Lançar por item" box stands right beside its value, on its line;
  // the freight kind is read whole.
  f.resize(1366, 768);
  QApplication::processEvents();
  // The 20 pixels beyond the text leave room for the frame and the arrow of the combo box; without
  // them the end of the text would be cut.
  if (auto* frete = f.findChild<QComboBox*>("cbxcdtpfrete")) {
    const int texto = frete->fontMetrics().horizontalAdvance(frete->currentText());
    EXPECT_GT(frete->width(), texto + 20) << frete->currentText().toStdString();
  }
  for (auto [valor, marca] : {std::pair{"edtvldesconto", "chkbodescontoitem"}, {"edtvlseguro", "chkboseguroitem"},
                              {"edtvloutdespesa", "chkbooutdespesaitem"}}) {
    QWidget* v = f.findChild<QWidget*>(valor);
    QWidget* m = f.findChild<QWidget*>(marca);
    ASSERT_TRUE(v && m) << valor;
    // Both rectangles are moved into the form's coordinates, because the value and its box may
    // have different parents and their own positions would not compare.
    const QRect rv(v->mapTo(&f, QPoint()), v->size()), rm(m->mapTo(&f, QPoint()), m->size());
    // The box must start at or beyond the value's right edge, and the two must overlap vertically.
    // Overlap is enough: the heights differ, so equal tops are not asked for.
    EXPECT_TRUE(rm.left() >= rv.right() && rm.top() < rv.bottom() && rm.bottom() > rv.top()) << marca;
  }

  ASSERT_TRUE(f.Abrir(gravada(1, 3))) << ultima();
  // Going back to a plain type has to restore the earlier mask, not keep the three decimals of the
  // order shown before.
  EXPECT_EQ(mascara(), propria);
  EXPECT_TRUE(visivel(f, "txtnmfornecedor"));
}

// The billing type gives the order its payment means; the header panel takes
// the colour of the order's status.
TEST_F(FormularioOrdCompra, TheBillingTypeGivesThePaymentMeansAndTheStatusColoursThePanel) {
  exec("insert into tpag (cdtpag, nmtpag, boativar) values (905, 'BOLETO BANCARIO', 'S')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag) values (1, 21, 'BOLETO', 905)");
  exec("update stordcompra set nucor = 255 where cdstordcompra = 1");  // red, stored 0x00BBGGRR
  TfrmOrdCompra f;
  f.show();
  ASSERT_TRUE(f.Abrir(gravada(1, 3))) << ultima();
  auto* pnl = f.findChild<QWidget*>("pnl");
  ASSERT_NE(pnl, nullptr);
  // 255 is 0x0000FF; with red in the lowest byte that is full red and no green or blue, hence
  // QColor(255, 0, 0). Reading the bytes the other way round would give blue.
  EXPECT_EQ(pnl->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // The field is set only after the order is put into editing; the payment means then follows
  // without a save, and the cancel drops both.
  executar(f, "acteditar");
  f.qry().field("cdtpcobranca").setInt64(21);
  EXPECT_EQ(f.qry().field("cdtpag").asInt64(), 905);
  executar(f, "actcancelar");
}

// "Buscar endereço CEP no Site dos Correios": the delivery address of its
// postal code while the order is edited; nothing while it is only shown.
TEST_F(FormularioOrdCompra, ThePostalCodeFillsTheDeliveryAddress) {
  // Stands in for the first address service. The stored code is '01001-000' while the request must
  // carry the bare digits 01001000; a request in another form gets the "erro" answer and the
  // address checks fail.
  orvane::nettest::LocalServer via{[](const orvane::nettest::ReceivedRequest& rq) {
    if (rq.target == "/ws/01001000/json/")
      return orvane::nettest::respond(200,
                                      R"({"cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar", )"
                                      R"("bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"})",
                                      {{"Content-Type", "application/json; charset=utf-8"}});
    return orvane::nettest::respond(200, R"({"erro": true})", {{"Content-Type", "application/json"}});
  }};
  // The second service answers 404 to everything, so a filled address can only have come from the
  // first one.
  orvane::nettest::LocalServer open{[](const orvane::nettest::ReceivedRequest&) {
    return orvane::nettest::respond(404, R"({"error":"CEP not found"})", {{"Content-Type", "application/json"}});
  }};
  // The process id is part of the name, so test runs going on at the same time do not share a
  // settings directory.
  const std::filesystem::path dir = orvane::testkit::testDir() / ("ordcompracep-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Switched before the store is opened, so the service addresses are written to the test
  // directory and not to the settings of whoever runs the tests.
  orvane::platform::os::setConfigDir(dir);
  {
    // The store lives in a block of its own and is gone before the form is created and asks for
    // the addresses.
    orvane::platform::os::SettingsStore store(orvane::persistence::kInstallationScope);
    store.setValue(orvane::persistence::kInstallationKey, orvane::app::kSettingCepViaCep, via.url("/ws/"));
    store.setValue(orvane::persistence::kInstallationKey, orvane::app::kSettingCepOpenCep, open.url("/v1/"));
  }
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boenderecoentrega) values "
       "(1, 31, 'ENTREGA', 'S')");
  const std::int64_t cd = gravada(1, 31);
  // The delivery row starts with an old street name, so "nothing happened" and "filled in" can be
  // told apart.
  exec("insert into ordcompraentrega (cdempresa, cdordcompra, nucep, dsendereco) values (1, :o, '01001-000', "
       "'RUA VELHA')",
       {{"o", cd}});
  TfrmOrdCompra f;
  f.show();
  ASSERT_TRUE(f.Abrir(cd)) << ultima();
  db::Query& e = f.qryordcompraentrega();
  // Triggered while the order is only shown: the old street must survive.
  executar(f, "actenderecocep");
  EXPECT_EQ(e.field("dsendereco").asString(), "RUA VELHA") << "only shown";
  executar(f, "acteditar");
  executar(f, "actenderecocep");
  // The service answers "Praça da Sé"; the field receives it in capitals and without accents, and
  // the district likewise.
  EXPECT_EQ(e.field("dsendereco").asString(), "PRACA DA SE") << ultima();
  EXPECT_EQ(e.field("nmbairro").asString(), "SE");
  // The city code is the "ibge" number of the answer. The state code 35 is also how that number
  // begins.
  EXPECT_EQ(e.field("cdmunicipio").asInt64(), 3550308);
  EXPECT_EQ(e.field("cduf").asInt64(), 35);
  executar(f, "actcancelar");
  // The directory setting is cleared before the directory is removed, so nothing is left pointing
  // at a path that no longer exists.
  orvane::platform::os::setConfigDir({});
  std::filesystem::remove_all(dir);
}

// The application list offers the active applications only while an order
// is typed, and all of them again once it is saved or cancelled.
TEST_F(FormularioOrdCompra, TheApplicationListOffersTheActiveOnesWhileTyping) {
  exec("insert into tpaplicacao (cdempresa, cdtpaplicacao, nmtpaplicacao, boativar) values (1, 1, 'ATIVA', 'S')");
  exec("insert into tpaplicacao (cdempresa, cdtpaplicacao, nmtpaplicacao, boativar) values (1, 2, 'INATIVA', 'N')");
  // This data source belongs to the shared module and may already be open. Closing it makes the
  // next opening read the two rows just inserted.
  orvane::persistence::dtmmain().RetornarDataSourceTabela("tpaplicacao").close();
  TfrmOrdCompra f;
  f.show();
  auto* c = f.findChild<orvane::platform::widgets::DbLookupCombo*>("cbxcdtpaplicacao");
  ASSERT_NE(c, nullptr);
  // Each name ends in "|". Because "ATIVA|" is also the tail of "INATIVA|", the tests search for
  // the longer name, and where only the active one may be offered they compare the whole string.
  auto nomes = [c] {
    std::string s;
    orvane::platform::widgets::DatasetModel& m = c->listModel();
    for (int r = 0; r < m.rowCount(); ++r) s += m.text(r, m.columnOf("nmtpaplicacao")) + "|";
    return s;
  };
  EXPECT_NE(nomes().find("INATIVA|"), std::string::npos) << nomes();
  executar(f, "actnovo");
  ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(nomes(), "ATIVA|");
  // Cancelling a typed order asks a question; the answer has to be waiting before the action is
  // triggered.
  person.answer(orvane::core::ButtonYes);
  executar(f, "actcancelar");
  EXPECT_NE(nomes().find("INATIVA|"), std::string::npos) << nomes();
  ASSERT_TRUE(f.Abrir(gravada(1, 3))) << ultima();
  executar(f, "acteditar");
  EXPECT_EQ(nomes(), "ATIVA|");
  person.answer(orvane::core::ButtonYes);
  executar(f, "actcancelar");
}

// Entering the terms or the type box reads its list again.
TEST_F(FormularioOrdCompra, EnteringTheTermsAndTypeBoxesReadsTheirListsAgain) {
  TfrmOrdCompra f;
  f.show();
  executar(f, "actnovo");
  // Reads the texts the box really offers. A box that is not found gives an empty string, which
  // the later searches report as a failure.
  auto nomes = [&f](const char* combo) {
    std::string r;
    auto* c = f.findChild<orvane::platform::widgets::DbLookupCombo*>(combo);
    if (c)
      for (int i = 0; i < c->count(); ++i) r += c->itemText(i).toStdString() + "|";
    return r;
  };
  // Sends the focus event directly, as if the box had been reached by the Tab key, so the test
  // does not depend on the window holding the focus.
  auto entrar = [&f](const char* combo) {
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f.findChild<QWidget*>(combo), &e);
  };
  // Inserted after the form has loaded its lists. The boxes are out of date from here on, which
  // the first check confirms before the box is entered.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 9, '90 DIAS', 1)");
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra) values (1, 40, 'IMPORTACAO')");
  EXPECT_EQ(nomes("cbxcdcondpagto").find("90 DIAS"), std::string::npos) << "not entered yet";
  entrar("cbxcdcondpagto");
  EXPECT_NE(nomes("cbxcdcondpagto").find("90 DIAS|"), std::string::npos) << nomes("cbxcdcondpagto");
  entrar("cbxcdtpordcompra");
  EXPECT_NE(nomes("cbxcdtpordcompra").find("IMPORTACAO|"), std::string::npos) << nomes("cbxcdtpordcompra");
  person.answer(orvane::core::ButtonYes);
  executar(f, "actcancelar");
}

// A double click on the supplier's name or IQF class, the terms' and the
// type's captions, the quotation number or a receipt row opens that record;
// nothing while the order is edited.
TEST_F(FormularioOrdCompra, TheHeaderNamesCaptionsAndReceiptsOpenTheRecordsTheyName) {
  const std::int64_t cd = gravada(1, 3);
  script(R"(
    INSERT INTO pedidomaterial (cdempresa, cdpedidomaterial) VALUES (1, 77);
    INSERT INTO entrada (cdempresa, cdentrada, nuentrada, dtemissao, dtsaida) VALUES (1, 88, 880, '2026-03-05', '2026-03-05');
  )");
  // Links the order to quotation 77, the record the double click on its number must open.
  exec("update ordcompra set cdpedidomaterial=77 where cdordcompra=:o", {{"o", cd}});
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdordcompra, cdproduto, qtitem, vlunitario, vltotal) "
       "values (1, 881, 88, :o, 7, 1, 10, 10)",
       {{"o", cd}});
  TfrmOrdCompra f;
  f.show();
  ASSERT_TRUE(f.Abrir(cd)) << ultima();
  // Takes down which table and code each double click asked to open, in place of a real form.
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  const char* tabelas[] = {"fornecedor", "condpagto", "tpordcompra", "pedidomaterial", "entrada"};
  std::vector<orvane::app::ActionCatalogue::Opener> antes;
  for (const char* t : tabelas) {
    // The catalogue is one object for the whole process, so the openers found there are copied
    // before being replaced. A table without an opener is remembered as an empty one.
    const orvane::app::ActionCatalogue::Opener* o = orvane::app::ActionCatalogue::instance().opener(t);
    antes.push_back(o ? *o : orvane::app::ActionCatalogue::Opener{});
    // The table name is captured by value, since the loop variable is gone when the opener runs;
    // the list is captured by reference, which is why the old openers must be put back before the
    // test ends.
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.emplace_back(t, c); });
  }
  // Returns false when the widget does not exist, so a renamed control is reported as such and not
  // as a record that failed to open.
  auto duplo = [&f](const char* nome) {
    QWidget* w = f.findChild<QWidget*>(nome);
    if (w) QTest::mouseDClick(w, Qt::LeftButton);
    return w != nullptr;
  };
  const std::pair<const char*, std::pair<std::string, std::int64_t>> casos[] = {
      {"txtnmfornecedor", {"fornecedor", 500}}, {"txtnmclfornecedor", {"fornecedor", 500}},
      {"lblcdcondpagto", {"condpagto", 1}},     {"lblcdtpordcompra", {"tpordcompra", 3}},
      {"txtnucotacao", {"pedidomaterial", 77}},
  };
  for (const auto& [nome, esperado] : casos) {
    abertos.clear();
    ASSERT_TRUE(duplo(nome)) << nome;
    // The whole list is compared, so opening the record twice, or another one beside it, fails as
    // well.
    EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{esperado})) << nome;
  }
  auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("grdentrada");
  ASSERT_NE(grade, nullptr);
  ASSERT_GT(grade->model().rowCount(), 0);
  abertos.clear();
  // The signal is emitted for the first receipt row. The expected 88 is the code of the receipt;
  // the row also has an item code, 881, and a number, 880, that must not be used in its place.
  emit grade->view()->doubleClicked(grade->model().index(0, 0));
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{{"entrada", 88}}));

  executar(f, "acteditar");
  abertos.clear();
  duplo("txtnmfornecedor");
  EXPECT_TRUE(abertos.empty()) << "editing";
  executar(f, "actcancelar");
  // Puts back what was found, empty openers included. The recording ones refer to a local list
  // that ends with this test.
  for (std::size_t i = 0; i < antes.size(); ++i) orvane::app::registerOpener(tabelas[i], antes[i]);
}

// The limit is whether something is still to be received: 10 of 10 blocks editing and deletion, 4
// of 10 allows both.
TEST_F(FormularioOrdCompra, AnOrderWhoseItemsAreAllReceivedCannotBeEditedNorDeleted) {
  TfrmOrdCompra f;
  f.show();
  struct Caso {
    double atendida;
    bool editavel;
  } casos[] = {{10, false}, {4, true}};
  for (const Caso& c : casos) {
    ASSERT_TRUE(f.Abrir(gravada(1, 3, c.atendida))) << ultima();
    EXPECT_EQ(f.acao("acteditar")->isEnabled(), c.editavel) << c.atendida;
    EXPECT_EQ(f.acao("actexcluir")->isEnabled(), c.editavel) << c.atendida;
  }
}

// ------------------------------------------------------------------ items

TEST_F(FormularioOrdCompra, ItemDefaultsAndTheRulesOfQuantityPricePiecesAndHumidity) {
  TfrmOrdCompra f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  // Moved away from the emission date, so that the item's expected delivery below can only have
  // been copied from the order's delivery date.
  q.field("dtentrega").setDate(Date::fromCivil(2026, 3, 20));
  q.field("nucntcusto").setString("1.01");
  // The typed level "1.01" is turned into code 10. It is checked here because the item default
  // further down depends on it.
  ASSERT_EQ(q.field("cdcntcusto").asInt64(), 10);
  db::Query& i = f.qryitordcompra();
  i.append();
  // The defaults are read right after the append, before a product is chosen: quantity 1, price 0,
  // date and cost centre from the order, and the first sequence number.
  EXPECT_EQ(i.field("qtitem").asDouble(), 1);
  EXPECT_EQ(i.field("vlunitario").asDouble(), 0);
  EXPECT_EQ(i.field("dtpreventrega").asDate(), Date::fromCivil(2026, 3, 20));
  EXPECT_EQ(i.field("cdcntcusto").asInt64(), 10);
  EXPECT_EQ(i.field("nusequencia").asInt64(), 1);
  i.field("cddigitado").setString("7");
  EXPECT_EQ(i.field("nmproduto").asString(), "CHAPA");

  // The cases run on one row and build on each other, so their order matters. The fourth zeroes
  // the unit weight, so the pieces no longer give the quantity; the fifth types nothing and reads
  // the unit price the fourth left behind.
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, double>> valores;
    const char* campo;
    double esperado;
  } casos[] = {
      {"1 x 0,625", {{"qtitem", 1}, {"vlunitario", 0.625}}, "vltotal", 0.63},
      {"1 x 0,624", {{"qtitem", 1}, {"vlunitario", 0.624}}, "vltotal", 0.62},
      {"4 peças de 2,5", {{"qtpeca", 4}, {"qtpesounitario", 2.5}}, "qtitem", 10},
      {"0,5 peça a 2,25", {{"qtitem", 1}, {"qtpesounitario", 0}, {"qtpeca", 0.5}, {"vlpeca", 2.25}}, "vltotal", 1.12},
      {"unitário de 0,5 peça a 2,25", {}, "vlunitario", 1.12},
      {"umidade 20", {{"qtumidade", 20}}, "qtumidadecorrigida", 0},
      {"umidade 20,1", {{"qtumidade", 20.1}}, "qtumidadecorrigida", 20},
  };
  // Traced: 1 x 0.625 is stored as 0.63 and 1 x 0.624 as 0.62. 4 pieces x 2.5 give quantity 10.
  // 0.5 piece x 2.25 is 1.125 and is stored as 1.12, so this tie ends differently from the 0.625
  // one. Humidity 20 gives no corrected value, 20.1 gives 20: the limit itself is not yet over it.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (auto [campo, v] : c.valores) i.field(campo).setDouble(v);
    EXPECT_NEAR(i.field(c.campo).asDouble(), c.esperado, 1e-9);
  }
  // A new quantity or price gives the ICMS of the reduced base.
  i.field("qtpeca").setDouble(0);
  i.field("alicms").setDouble(18);
  i.field("alicmsred").setDouble(50);
  i.field("qtitem").setDouble(1);
  i.field("vlunitario").setDouble(100);
  // 100.00 reduced to 50 % is a base of 50.00, and 18 % of that is 9.00. With quantity 2 the base
  // is 100.00 and the tax 18.00, which shows that a change of quantity recalculates it as a change
  // of price does.
  EXPECT_EQ(i.field("vlicms").asCurrency(), Currency::parse("9"));
  i.field("qtitem").setDouble(2);
  EXPECT_EQ(i.field("vlicms").asCurrency(), Currency::parse("18"));
  // The rates read as money in the grid ("18,00", not "18").
  for (auto [campo, texto] : {std::pair{"alicms", "18,00"}, {"alicmsred", "50,00"}})
    EXPECT_EQ(f.tbv().rows().index(0, f.tbv().model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(),
              texto)
        << campo;
  // Both rates go back to zero before the refusals, so the tax plays no part in what follows.
  i.field("alicms").setDouble(0);
  i.field("alicmsred").setDouble(0);
  // A negative value is refused as it is assigned, before any post.
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(-1); }), "Quantidade do item não pode ser negativo.");
  EXPECT_EQ(recusa([&] { i.field("vlunitario").setDouble(-5); }), "Valor unitário do item não pode ser negativo.");
  EXPECT_DOUBLE_EQ(i.field("vlunitario").asDouble(), 100) << "the price before stays";
  // Quantity 0 is typed, and refused only as the row is posted.
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(0); }), "");
  // Zero has to be accepted while typing and is stopped here. The refused row stays open, so the
  // two lines after it correct it and post it.
  EXPECT_EQ(recusa([&] { i.post(); }), "Quantidade do item não pode ser igual a zero.");
  i.field("qtitem").setDouble(2);
  i.field("vlunitario").setDouble(5);
  i.post();
  // Posting the item brings the order's total up to date: 2 x 5.00 = 10.00.
  EXPECT_EQ(q.field("vltotal").asCurrency(), Currency::parse("10"));
}

// An item row is refused as it is posted, in this order: without a product;
// a dimensional product without pieces when the type asks for them; without
// an item type when the type asks for one and its column is shown.
TEST_F(FormularioOrdCompra, AnItemRowIsRefusedAsItIsPostedInItsOrder) {
  // Both requirements are switched on for type 3 before the form is created, since the order takes
  // its rules from the type.
  exec("update tpordcompra set boqtpecaobrigatoriodimensional='S', botpitordcompraobrigatorio='S' "
       "where cdempresa=1 and cdtpordcompra=3");
  // A shape code is what makes product 7 count as dimensional, so that the piece quantity is asked
  // for.
  exec("update produto set cdforma=1 where cdempresa=1 and cdproduto=7");
  exec("insert into tpitordcompra (cdempresa, cdtpitordcompra, nmtpitordcompra) values (1, 1, 'MATERIAL')");
  TfrmOrdCompra f;
  f.show();
  novo(f);
  bool tipoVisivel = false;
  for (const auto& c : f.tbv().columns())
    if (c.key() == "cdtpitordcompra") tipoVisivel = c.visible;
  // The action is a toggle, so it is triggered only if the column is hidden; run blindly it could
  // hide the column and with it the check on the item type.
  if (!tipoVisivel) executar(f, "actexibircdtpitordcompra");
  db::Query& i = f.qryitordcompra();
  i.append();
  // Each refusal leaves the same row open. The next value is added to it and the post tried again,
  // which shows the checks one at a time and in their order.
  EXPECT_EQ(recusa([&] { i.post(); }), "código do produto é um campo obrigatório.");
  i.field("cddigitado").setString("7");
  EXPECT_EQ(recusa([&] { i.post(); }), "quantidade de peça é um campo obrigatório.");
  i.field("qtpeca").setDouble(2);
  EXPECT_EQ(recusa([&] { i.post(); }), "Tipo é um campo obrigatório.");
  i.field("cdtpitordcompra").setInt64(1);
  EXPECT_EQ(recusa([&] { i.post(); }), "");
  // Browse state confirms that the last post really went through.
  EXPECT_EQ(i.state(), State::Browse);
}

// A cost centre typed in the header after the items reaches every item; an
// unknown code of the header is refused naming its table.
TEST_F(FormularioOrdCompra, TheHeaderCostCentreReachesTheItemsTypedBeforeIt) {
  exec("INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 11, '1.02', 'OBRA', 'S')");
  TfrmOrdCompra f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  db::Query& i = f.qryitordcompra();
  // Two items are posted while the order has no cost centre, so neither can have received one as a
  // default.
  for (double preco : {5.0, 7.0}) {
    i.append();
    i.field("cddigitado").setString("7");
    i.field("vlunitario").setDouble(preco);
    i.post();
  }
  q.field("nucntcusto").setString("1.02");
  std::string centros;
  // Walks the rows and collects level and code of each, so one string shows that both columns of
  // both items were changed.
  for (i.first(); !i.eof(); i.next())
    centros += i.field("nucntcusto").asString() + "/" + std::to_string(i.field("cdcntcusto").asInt64()) + " ";
  EXPECT_EQ(centros, "1.02/11 1.02/11 ");
  struct Caso {
    const char* campo;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"cdtpordcompra", "Código 99 inexistente na tabela Tipo Ordem Compra"},
                        Caso{"cdcondpagto", "Código 99 inexistente na tabela Condição Pagamento"},
                        Caso{"cdtransportadora", "Código 99 inexistente na tabela Transportadora"}}) {
    // The value is copied before the refused assignment. A refused code must leave the field as it
    // was, not empty or half changed.
    const orvane::core::Value antes = q.field(c.campo).value();
    EXPECT_EQ(recusa([&] { q.field(c.campo).setInt64(99); }), c.mensagem) << c.campo;
    EXPECT_EQ(q.field(c.campo).value(), antes) << c.campo << " keeps its value";
  }
}

// Leaving the days box gives the delivery date; leaving the date box, the days.
TEST_F(FormularioOrdCompra, TheDeliveryDaysAndDateFollowEachOther) {
  TfrmOrdCompra f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  q.field("dtemissao").setDate(Date::fromCivil(2026, 3, 10));
  q.field("nudias").setInt64(15);
  // Stands for leaving the days box: 10 March plus 15 days is 25 March.
  f.regras().SairNudias();
  EXPECT_EQ(q.field("dtentrega").asDate(), Date::fromCivil(2026, 3, 25));
  q.field("dtentrega").setDate(Date::fromCivil(2026, 4, 9));
  // The other way round: from 10 March to 9 April are 21 days to the end of March and 9 more, so
  // 30.
  f.regras().SairEntrega();
  EXPECT_EQ(q.field("nudias").asInt64(), 30);
}

// The quantity footer sums every item, or only the priced ones for a type that says so.
TEST_F(FormularioOrdCompra, TheQuantityFooterCountsOnlyPricedItemsWhenTheTypeSaysSo) {
  // Quantities 3 (at 10.00) and 4 (at zero). With 'N' the footer is 3 + 4 = 7; with 'S' the
  // unpriced row is left out and 3 remains.
  for (auto [flag, esperado] : {std::pair<const char*, double>{"N", 7}, {"S", 3}}) {
    SCOPED_TRACE(flag);
    exec(std::string("update tpordcompra set boqtitemvlunitario='") + flag + "' where cdtpordcompra=3");
    // A new form for each pass, created after the flag was changed, so the type is read with its
    // current value.
    TfrmOrdCompra f;
    f.show();
    novo(f);
    item(f, 3, 10);
    item(f, 4, 0);
    const orvane::core::Value v = f.tbv().footerValue("qtitem");
    // The footer is a variant. The held type is asserted first, because std::get on another
    // alternative would throw and hide the reason.
    ASSERT_TRUE(std::holds_alternative<double>(v));
    EXPECT_DOUBLE_EQ(std::get<double>(v), esperado);
  }
}

// Items taken from purchase requests and material requisitions: one row each
// with the source's product, quantities and accounts (the header's account
// where the item has none, the header's cost centre always), the request's
// price; "Atendida" painted by how much of the item was received; the
// production order's data beside its item.
TEST_F(FormularioOrdCompra, ItemsComeFromRequestsAndRequisitionsAndShowWhatWasReceived) {
  // The three source rows differ where it counts. Request item 31 has a price, a formula and no
  // account; 32 has its own account and pieces; requisition item 41 has neither price nor account.
  script(R"(
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar, bobloqueio)
      VALUES (1, 20, '2.01', 'MATERIAIS', 2, 'S', 'N');
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar, bobloqueio)
      VALUES (1, 21, '2.02', 'SERVICOS', 2, 'S', 'N');
    INSERT INTO solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, dtemissao)
      VALUES (1, 3, 1, 1, 1, '2026-03-01');
    INSERT INTO requisicao (cdempresa, cdrequisicao, dtemissao) VALUES (1, 4, '2026-03-01');
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, cddigitado, qtitem, vlunitario,
      dsformula, dsobservacao) VALUES (1, 31, 3, 7, '7', 4, 2.5, 'A*B', 'URGENTE');
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, cddigitado, qtitem, vlunitario,
      nuplconta, qtpeca, qtpesounitario) VALUES (1, 32, 3, 7, '7', 6, 1, '2.02', 2, 3);
    INSERT INTO itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cddigitado, qtitem)
      VALUES (1, 41, 4, 7, '7', 9);
  )");
  TfrmOrdCompra f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  // The order's cost centre and account are set before the imports, because the imported rows take
  // them over as they are made.
  q.field("nucntcusto").setString("1.01");
  q.field("nuplconta").setString("2.01");
  // Two request items and then one requisition item make three rows, in the order the codes are
  // given; the table below relies on that order.
  f.regras().ImportarSolicitacao({31, 32});
  f.regras().ImportarRequisicao({41});
  db::Query& i = f.qryitordcompra();
  ASSERT_EQ(i.recordCount(), 3) << ultima();
  struct Linha {
    const char* origem;
    const char* cabecalho;
    std::int64_t item, cod;
    double qtitem, vlunitario, qtpeca;
    const char* nuplconta;
  };
  // Rows 31 and 41 fall back on the order's account 2.01, while 32 keeps its own 2.02. The
  // requisition line has no price, so 0 is expected there.
  const Linha linhas[] = {{"cditsolicitacao", "cdsolicitacao", 31, 3, 4, 2.5, 0, "2.01"},
                          {"cditsolicitacao", "cdsolicitacao", 32, 3, 6, 1, 2, "2.02"},
                          {"cditrequisicao", "cdrequisicao", 41, 4, 9, 0, 0, "2.01"}};
  int n = 1;
  for (const Linha& l : linhas) {
    SCOPED_TRACE(l.item);
    // Record numbers begin at 1, hence n starting at 1 rather than 0.
    i.setRecNo(n++);
    EXPECT_EQ(i.field(l.origem).asInt64(), l.item);
    EXPECT_EQ(i.field(l.cabecalho).asInt64(), l.cod);
    EXPECT_EQ(i.field("nmproduto").asString(), "CHAPA");
    EXPECT_DOUBLE_EQ(i.field("qtitem").asDouble(), l.qtitem);
    // A column the source had no value for may be null; for this comparison null and zero are the
    // same.
    EXPECT_DOUBLE_EQ(i.field("vlunitario").isNull() ? 0 : i.field("vlunitario").asDouble(), l.vlunitario);
    EXPECT_DOUBLE_EQ(i.field("qtpeca").isNull() ? 0 : i.field("qtpeca").asDouble(), l.qtpeca);
    EXPECT_EQ(i.field("nuplconta").asString(), l.nuplconta);
    EXPECT_EQ(i.field("cdcntcusto").asInt64(), 10);
  }
  i.first();
  EXPECT_EQ(i.field("dsformula").asString(), "A*B");
  // The total is worked out on import: 4 x 2.50 = 10.00.
  EXPECT_EQ(i.field("vltotal").asCurrency(), Currency::parse("10"));

  // "Atendida" on stored items: blue when received, green when partly.
  const std::int64_t cd = gravada(5, 3, 4);
  // A second item of the same order, received in full, beside the first one with 4 of 10. The two
  // rows give the two colours.
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida, "
       "vlunitario, vltotal, nusequencia) values (1, :i, :o, 7, '7', 10, 10, 10, 100, 2)",
       {{"i", cd * 10 + 1}, {"o", cd}});
  // The typed order is abandoned before the stored one is opened on the same form.
  executar(f, "actcancelar");
  person.answer(orvane::core::ButtonNo);
  ASSERT_TRUE(f.Abrir(cd));
  EXPECT_EQ(f.qryitordcompra().field("nmtpproduto").asString(), "MATERIA PRIMA");
  orvane::platform::widgets::DatasetModel& m = f.tbv().model();
  const int coluna = m.columnOf("qtatendida");
  // Asks the model itself for the text colour of the cell, so the check needs no painting.
  auto cor = [&](int linha) { return m.data(m.index(linha, coluna), Qt::ForegroundRole).value<QBrush>().color(); };
  EXPECT_EQ(cor(0), QColor(0, 128, 0)) << "4 of 10";
  EXPECT_EQ(cor(1), QColor(0, 0, 255)) << "10 of 10";
  EXPECT_EQ(m.data(m.index(1, coluna), Qt::FontRole).value<QFont>().bold(), true);
}

TEST_F(FormularioOrdCompra, AnAdvanceIsLinkedOnceAndOnlyWhenItIsTheOrdersSupplierWithABalance) {
  // Three advances, one per rule: number 1 is usable with 200, number 2 belongs to supplier 501,
  // number 3 has nothing left. Number 9, tried later, does not exist.
  script(R"(
    INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, dtemissao, vladntfornecedor)
      VALUES (1, 1, 500, '2026-02-01', 200);
    INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, dtemissao, vladntfornecedor)
      VALUES (1, 2, 501, '2026-02-01', 300);
    INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, dtemissao, vladntfornecedor)
      VALUES (1, 3, 500, '2026-02-01', 0);
  )");
  TfrmOrdCompra f;
  f.show();
  novo(f);
  db::Query& a = f.qryordcompraadntfornecedor();
  a.append();
  a.field("cdadntfornecedor").setInt64(1);
  // Choosing the advance proposes its whole balance as the amount used.
  EXPECT_EQ(a.field("vlusado").asCurrency(), Currency::parse("200"));
  EXPECT_EQ(recusa([&] { a.field("vlusado").setCurrency(Currency::parse("250")); }),
            "Valor usado não pode ser maior do que o valor do saldo.");
  // A part of the balance is allowed. Posting this row is what makes advance 1 count as already
  // linked in the first case below.
  a.field("vlusado").setCurrency(Currency::parse("150"));
  a.post();
  a.append();
  struct Caso {
    std::int64_t codigo;
    const char* recusa;
  } casos[] = {
      {1, "Adiantamento de Fornecedor 1 já faz parte da ordem de compra."},
      {2, "Adiantamento Fornecedor 2 pertence ao fornecedor 501 que é diferente da ordem de compra."},
      {3, "Adiantamento Fornecedor 3 está com o saldo zerado."},
      {9, "Adiantamento Fornecedor 9 inexistente."},
  };
  // The four codes are tried on one open row. Each is refused as it is assigned, so the row stays
  // free for the next, and the cancel afterwards drops it.
  for (const Caso& c : casos) EXPECT_EQ(recusa([&] { a.field("cdadntfornecedor").setInt64(c.codigo); }), c.recusa);
  a.cancel();

  // A double click beside the code opens the linked advance; on the code, nothing.
  std::vector<std::int64_t> abertos;
  const orvane::app::ActionCatalogue::Opener* o = orvane::app::ActionCatalogue::instance().opener("adntfornecedor");
  // Copied, not referred to, because the registration on the next line replaces the catalogue's
  // entry.
  const orvane::app::ActionCatalogue::Opener antes = o ? *o : orvane::app::ActionCatalogue::Opener{};
  orvane::app::registerOpener("adntfornecedor", [&abertos](std::int64_t c) { abertos.push_back(c); });
  auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("grdordcompraadntfornecedor");
  ASSERT_NE(grade, nullptr);
  a.first();
  const int linha = 0;
  // On the code column itself the double click opens nothing; on the balance column of the same
  // row it opens advance 1.
  emit grade->view()->doubleClicked(grade->model().index(linha, grade->model().columnOf("cdadntfornecedor")));
  EXPECT_TRUE(abertos.empty());
  emit grade->view()->doubleClicked(grade->model().index(linha, grade->model().columnOf("vlsaldo")));
  EXPECT_EQ(abertos, (std::vector<std::int64_t>{1}));
  orvane::app::registerOpener("adntfornecedor", antes);

  // The code's search offers the open advances of the order's supplier only,
  // several at once; each chosen one is linked in a row of its own.
  script(R"(
    INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, dtemissao,
      vladntfornecedor) VALUES (1, 4, 500, 1, '2026-02-02', 80);
    INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, dtemissao,
      vladntfornecedor) VALUES (1, 5, 500, 1, '2026-02-03', 40);
    INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, dtemissao,
      vladntfornecedor) VALUES (1, 6, 501, 1, '2026-02-03', 90);
  )");
  orvane::uitest::ConduzirDialogo conduzir;
  std::vector<std::string> fornecedores;
  // Runs in place of the modal loop when the search appears. The supplier box must be locked on
  // the order's supplier, so the user cannot widen the search to another one.
  conduzir.passo = [&](QDialog& d) {
    // A cast by reference throws if some other dialog comes up, so the step cannot go on with the
    // wrong window.
    auto& b = dynamic_cast<orvane::ui::view::TfrmLocalizarBase&>(d);
    auto* e = d.findChild<QLineEdit*>("edtcdfornecedor");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isEnabled());
    fornecedores.push_back(e->text().toStdString());
    b.btnFindClick();
    // Advance 3 has no balance, 2 and 6 belong to supplier 501, and so three of the six remain.
    EXPECT_EQ(b.modelo().query().recordCount(), 3) << "open, of supplier 500: 5, 4 and 1";
    QItemSelectionModel* sel = b.grd()->view()->selectionModel();
    // The first two lines of the result are 5 and 4, selected as whole rows on top of each other;
    // 1, which is already linked, is left out.
    for (int r : {0, 1})
      sel->select(b.grd()->view()->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    d.setResult(QDialog::Accepted);
  };
  orvane::ui::view::setExecucaoDialogo(&conduzir);
  // The search starts from the current cell, so the code column is made current before the grid is
  // asked to search.
  grade->view()->setCurrentIndex(grade->model().index(0, grade->model().columnOf("cdadntfornecedor")));
  emit grade->searchRequested();
  // The driver is a local object, so it is taken out before it goes away.
  orvane::ui::view::setExecucaoDialogo(nullptr);
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
  EXPECT_EQ(fornecedores, (std::vector<std::string>{"500"}));
  EXPECT_EQ(a.recordCount(), 3) << ultima();
  std::vector<std::pair<std::int64_t, double>> ligados;
  for (a.first(); !a.eof(); a.next())
    ligados.emplace_back(a.field("cdadntfornecedor").asInt64(), a.field("vlusado").asDouble());
  // The first link keeps its 150. The two chosen ones follow in the order of the list, each with
  // its full balance as the amount used: 5 with 40 and 4 with 80.
  EXPECT_EQ(ligados, (std::vector<std::pair<std::int64_t, double>>{{1, 150}, {5, 40}, {4, 80}}));
}

// ------------------------------------------------------------------ saving

TEST_F(FormularioOrdCompra, TheSaveRefusesInItsOrderAndWritesNothingUntilEveryCheckPasses) {
  // Makes the requester mandatory for type 3 only; the test later changes to type 5 to get past
  // this check.
  exec("update tpordcompra set bosolicitanteobrigatorio='S' where cdtpordcompra=3");
  TfrmOrdCompra f;
  f.show();
  novo(f);
  item(f, 2, 10);
  db::Query& q = f.qry();
  // One day before the emission of 1 March 2026. The checks are then met one after another: date,
  // freight type, requester, payment terms.
  q.field("dtentrega").setDate(Date::fromCivil(2026, 2, 28));
  EXPECT_EQ(salvar(f), "Data de entrega não pode ser anterior a data de emissão!");
  q.field("dtentrega").setDate(Date::fromCivil(2026, 3, 1));
  q.field("cdtpfrete").setNull();
  EXPECT_EQ(salvar(f), "tipo de frete é um campo obrigatório.");
  q.field("cdtpfrete").setString("9");
  EXPECT_EQ(salvar(f), "Solicitante é um campo obrigatório.");
  // Type 5 does not require a requester, so with the terms emptied the save gets as far as the
  // check on the terms.
  q.field("cdtpordcompra").setInt64(5);
  q.field("cdcondpagto").setNull();
  EXPECT_EQ(salvar(f), "Condição de pagamento é um campo obrigatório.");
  // After four refused saves neither table has a row, although the item was posted in the form:
  // posting an item keeps it in the form until the save.
  EXPECT_EQ(getInt("select count(*) from ordcompra"), 0);
  EXPECT_EQ(getInt("select count(*) from itordcompra"), 0);

  q.field("cdcondpagto").setInt64(1);
  EXPECT_EQ(salvar(f), "");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdordcompra").asInt64();
  EXPECT_EQ(getInt("select count(*) from itordcompra where cdordcompra=:o", {{"o", cd}}), 1);
  // The terms 30/60 split the total from the delivery date; a new order has no revision.
  EXPECT_EQ(getInt("select count(*) from ordcompraautpagto where cdordcompra=:o and vlordcompraautpagto=10", {{"o", cd}}),
            2);
  // A new order may hold null as its revision; coalesce counts that as 0.
  EXPECT_EQ(getInt("select coalesce(nurevisao, 0) from ordcompra where cdordcompra=:o", {{"o", cd}}), 0);
  EXPECT_EQ(getInt("select count(*) from ordcomprarevisao"), 0);
}

TEST_F(FormularioOrdCompra, AnEditedSaveRaisesTheRevisionKeepsHandEditedPayablesAndNewTermsRewriteThem) {
  TfrmOrdCompra f;
  f.show();
  novo(f);
  item(f, 2, 10);
  ASSERT_EQ(salvar(f), "");
  const std::int64_t cd = f.qry().field("cdordcompra").asInt64();

  // The instalments edited by hand, still adding up to the total.
  executar(f, "acteditar");
  // Terms 30/60 made two payables of 10.00 from the total of 20.00. They become 12.00 and 8.00,
  // which still adds up to the total.
  db::Query& p = f.qryordcompraautpagto();
  p.first();
  p.edit();
  p.field("vlordcompraautpagto").setCurrency(Currency::parse("12"));
  p.post();
  p.next();
  p.edit();
  p.field("vlordcompraautpagto").setCurrency(Currency::parse("8"));
  p.post();
  // A change to the order itself, so that the revision has a named field to record.
  f.qry().field("nusolicitacao").setString("SC-2026-14");
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(getInt("select nurevisao from ordcompra where cdordcompra=:o", {{"o", cd}}), 1);
  ASSERT_EQ(getInt("select count(*) from ordcomprarevisao where cdordcompra=:o", {{"o", cd}}), 1);
  // The revision is stored as text that must parse as JSON and name the changed field.
  const std::string revisao = getStr("select dsrevisao from ordcomprarevisao where cdordcompra=:o", {{"o", cd}});
  EXPECT_TRUE(nlohmann::json::accept(revisao)) << revisao;
  EXPECT_NE(revisao.find("nusolicitacao"), std::string::npos) << revisao;
  // Both amounts are still there: neither the terms nor the total changed, so the save left the
  // payables alone.
  EXPECT_EQ(getInt("select count(*) from ordcompraautpagto where cdordcompra=:o and vlordcompraautpagto in (12, 8)",
                   {{"o", cd}}),
            2);

  // Other terms rewrite them.
  executar(f, "acteditar");
  // Terms 2 have a single instalment at 0 days, so the two edited payables give way to one of the
  // whole 20.00.
  f.qry().field("cdcondpagto").setInt64(2);
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(getInt("select count(*) from ordcompraautpagto where cdordcompra=:o", {{"o", cd}}), 1);
  EXPECT_EQ(getInt("select cast(vlordcompraautpagto as integer) from ordcompraautpagto where cdordcompra=:o",
                   {{"o", cd}}),
            20);
  EXPECT_EQ(getInt("select nurevisao from ordcompra where cdordcompra=:o", {{"o", cd}}), 2);

  // An order brought down to no value keeps no planned payable.
  executar(f, "acteditar");
  // With the only item priced at zero the total becomes 0, and the payable made by the previous
  // save must disappear, not stay behind with an old amount.
  db::Query& it = f.qryitordcompra();
  it.first();
  it.edit();
  it.field("vlunitario").setDouble(0);
  it.post();
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(getInt("select cast(vltotal as integer) from ordcompra where cdordcompra=:o", {{"o", cd}}), 0);
  EXPECT_EQ(getInt("select count(*) from ordcompraautpagto where cdordcompra=:o", {{"o", cd}}), 0);
}

// The failure is raised inside the database, in a step the save takes for the item's source, so
// what is tested is that everything written before it in the same save is undone.
TEST_F(FormularioOrdCompra, AFailingSourceStepLeavesTheStoredOrderAsItWasAndNoAtTheDeleteChangesNothing) {
  // The requisition must exist, since the save updates this row and an update that finds no row
  // fires no trigger.
  exec("insert into requisicao (cdempresa, cdrequisicao, cdstrequisicao) values (1, 77, 1)");
  TfrmOrdCompra f;
  f.show();
  ASSERT_TRUE(f.Abrir(gravada(1))) << ultima();
  const std::int64_t cd = f.qry().field("cdordcompra").asInt64();
  // The source step moves requisition 77; a trigger makes that write fail.
  script(R"(
    CREATE EXCEPTION teste_falha 'falha de teste';
    SET TERM ^ ;
    CREATE TRIGGER teste_falha_requisicao FOR requisicao ACTIVE BEFORE UPDATE POSITION 99 AS
    BEGIN
      EXCEPTION teste_falha;
    END^
    SET TERM ; ^
  )");
  executar(f, "acteditar");
  f.qryitordcompra().first();
  f.qryitordcompra().edit();
  // Linking the item to requisition 77 is what makes the save touch the requisition and so run
  // into the trigger.
  f.qryitordcompra().field("cdrequisicao").setInt64(77);
  f.qryitordcompra().field("qtitem").setDouble(4);
  f.qryitordcompra().post();
  salvar(f);
  // The form stays in editing after the failed save, so what was typed is not lost; the stored
  // rows are read by SQL instead.
  EXPECT_NE(f.qry().state(), State::Browse);
  // The stored quantity is still 10 and not the typed 4. The link, the revision number and the
  // revision record are checked for the same reason.
  EXPECT_EQ(getInt("select cast(qtitem as integer) from itordcompra where cdordcompra=:o", {{"o", cd}}), 10);
  EXPECT_EQ(getInt("select coalesce(cdrequisicao, 0) from itordcompra where cdordcompra=:o", {{"o", cd}}), 0);
  EXPECT_EQ(getInt("select coalesce(nurevisao, 0) from ordcompra where cdordcompra=:o", {{"o", cd}}), 0);
  EXPECT_EQ(getInt("select count(*) from ordcomprarevisao"), 0);
  executar(f, "actcancelar");

  // No at the delete question leaves the order.
  ASSERT_TRUE(f.Abrir(cd));
  person.answer(orvane::core::ButtonNo);
  executar(f, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from ordcompra where cdordcompra=:o", {{"o", cd}}), 1);
  EXPECT_EQ(getInt("select count(*) from itordcompra where cdordcompra=:o", {{"o", cd}}), 1);
  // The same action with Yes removes the order and its items, which shows that the No above was
  // what stopped it.
  person.answer(orvane::core::ButtonYes);
  executar(f, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from ordcompra where cdordcompra=:o", {{"o", cd}}), 0);
  EXPECT_EQ(getInt("select count(*) from itordcompra where cdordcompra=:o", {{"o", cd}}), 0);
}

// ------------------------------------------------------------------ actions

TEST_F(FormularioOrdCompra, TheStatusDecidesTheActions) {
  using A = TControllerFormOrdCompra::AcoesStatus;
  // The second value tells whether something is still to be received. It matters for status 2:
  // incomplete, the order can be reopened; complete, none of the three actions is offered.
  struct Caso {
    int status;
    bool incompleto;
    bool atendido, declinar, reabrir;
  } casos[] = {
      {1, true, true, true, false}, {2, true, false, false, true}, {2, false, false, false, false},
      {3, true, true, false, false}, {4, false, false, false, true}, {5, true, true, true, true},
      {6, true, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.status) + (c.incompleto ? " incompleto" : ""));
    // Asked as a static function with plain values, so the table needs neither a form nor a stored
    // order.
    const A a = TControllerFormOrdCompra::AcoesDoStatus(c.status, c.incompleto);
    EXPECT_EQ(a.atendido, c.atendido);
    EXPECT_EQ(a.declinar, c.declinar);
    EXPECT_EQ(a.reabrir, c.reabrir);
  }
  // On the form: an approved order offers the three.
  TfrmOrdCompra f;
  f.show();
  ASSERT_TRUE(f.Abrir(gravada(5)));
  // One status through the form is enough to show that the rule's answer reaches the actions.
  for (const char* n : {"actAtendido", "actDeclinar", "actReabrir"}) EXPECT_TRUE(f.acao(n)->isVisible()) << n;
}

TEST_F(FormularioOrdCompra, ReopeningAPartlyReceivedApprovedOrderGivesThreeAndFulfilledTwiceWritesNothing) {
  TfrmOrdCompra f;
  f.show();
  const std::int64_t cd = gravada(5, 3, 4);
  // Gives the order an approver, so that the reopening has something to remove.
  exec("update ordcompra set cdfuncionarioaprovacao=1 where cdordcompra=:o", {{"o", cd}});
  ASSERT_TRUE(f.Abrir(cd));
  executar(f, "actReabrir");
  // Part of the order was received (4 of 10), so it goes back to status 3. The test that follows
  // reopens an order with nothing received, and that one goes to 1.
  EXPECT_EQ(f.qry().field("cdstordcompra").asInt64(), 3) << ultima();
  EXPECT_EQ(getInt("select coalesce(cdfuncionarioaprovacao, 0) from ordcompra where cdordcompra=:o", {{"o", cd}}), 0);

  // An order already in status 2. Declaring it fulfilled again must return false and leave the
  // history with the same number of rows.
  const std::int64_t atendida = gravada(2);
  ASSERT_TRUE(f.Abrir(atendida));
  const std::int64_t historicos = getInt("select count(*) from hstordcompra");
  EXPECT_FALSE(f.regras().Atendido());
  EXPECT_EQ(getInt("select count(*) from hstordcompra"), historicos);
}

// "Reabrir" with another code typed in the code box asks first: No puts the
// shown code back and reopens nothing; Yes opens the typed order and reopens it.
TEST_F(FormularioOrdCompra, ReopeningWithAnotherCodeTypedAsksWhichOrder) {
  TfrmOrdCompra f;
  f.show();
  // Two orders in different statuses, so it can be seen which of them an action touched.
  const std::int64_t aprovada = gravada(5);
  const std::int64_t declinada = gravada(6);
  ASSERT_TRUE(f.Abrir(aprovada));
  // Only the text of the box changes; the order shown is still the approved one. That difference
  // is what raises the question.
  f.edtcodigo()->setText(QString::number(declinada));
  person.answer(orvane::core::ButtonNo);
  executar(f, "actReabrir");
  // The question names the shown code first and the typed one second, parted by a carriage return.
  EXPECT_EQ(ultima(), "No momento está aberto o registro " + std::to_string(aprovada) +
                          "\rvocê gostaria de abrir registro " + std::to_string(declinada) + " para edição?");
  EXPECT_EQ(f.edtcodigo()->text().toStdString(), std::to_string(aprovada));
  EXPECT_TRUE(f.tbv().readOnly());
  // After No neither order has moved: the shown one is still 5, the typed one still 6.
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdordcompra=:o", {{"o", aprovada}}), 5);
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdordcompra=:o", {{"o", declinada}}), 6);

  f.edtcodigo()->setText(QString::number(declinada));
  person.answer(orvane::core::ButtonYes);
  // With Yes the typed order is opened first and then reopened, going from 6 to 1, while the order
  // shown before keeps status 5.
  executar(f, "actReabrir");
  EXPECT_EQ(f.qry().field("cdordcompra").asInt64(), declinada) << ultima();
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdordcompra=:o", {{"o", declinada}}), 1);
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdordcompra=:o", {{"o", aprovada}}), 5);
}

TEST_F(FormularioOrdCompra, TheEmailModelGoesToTheContactOrElseTheSupplierAndNeedsTheApproval) {
  // The copy address and the subject belong to the order type, the main address to the contact or
  // the supplier; the checks below take the four from their different rows.
  exec("update tpordcompra set emailcopia='compras@empresa.com.br', dsassuntoemail='Pedido de compra' "
       "where cdtpordcompra=3");
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boaprovacao, bomodelo1) "
       "values (1, 9, 'APROVADA', 'S', 'S')");
  TfrmOrdCompra f;
  f.show();
  ASSERT_TRUE(f.Abrir(gravada(1)));
  // The request is only built here, not sent. Order and supplier have no contact yet, so the
  // address is the supplier's own.
  const auto p = f.regras().RequisicaoEmail(323);
  EXPECT_EQ(p.cdreport, 323);
  EXPECT_EQ(p.dssaida, "email");
  EXPECT_EQ(p.email, "vendas@a.com.br");
  EXPECT_EQ(p.listaemail, "compras@empresa.com.br");
  EXPECT_EQ(p.dsassunto, "Pedido de compra");
  exec("insert into itcontfornecedor (cdempresa, cditcontfornecedor, cdfornecedor, nmitcontfornecedor, email) "
       "values (1, 5, 500, 'JOAO', 'joao@a.com.br')");
  const std::int64_t contato = gravada(1);
  // Setting the contact on the order is what changes the address; the supplier keeps its own and
  // it is no longer used.
  exec("update ordcompra set cditcontfornecedor=5 where cdordcompra=:o", {{"o", contato}});
  ASSERT_TRUE(f.Abrir(contato));
  EXPECT_EQ(f.regras().RequisicaoEmail(323).email, "joao@a.com.br");
  // The report menus' "E-mail" entries send the order's report with the same data.
  orvane::purchasing::view::registerPurchaseOrderPrints();
  // The report menu builds its address from the dataset of the open order, and must agree with the
  // request made above.
  const auto menu = orvane::reports::view::TDTModuleMenuRelat::EnderecoEmailDe("ordcompra", f.qry());
  EXPECT_EQ(menu.email, "joao@a.com.br");
  EXPECT_EQ(menu.listaemail, "compras@empresa.com.br");
  EXPECT_EQ(menu.dsassunto, "Pedido de compra");

  // A type that needs an approval: the model is shown, and refused while none was given.
  ASSERT_TRUE(f.Abrir(gravada(1, 9)));
  // The model is offered and still refuses when used: the missing approval is told as a message
  // and not by hiding the action.
  EXPECT_TRUE(f.acao("actemailmodelo1")->isVisible());
  EXPECT_EQ(recusa([&] { f.regras().RequisicaoEmail(323); }),
            "Ordem de compra não está aprovada pelo Gestor ou pelo Financeiro.");
}

// The report as the supplier reads it: the pages written to a PDF.
class LeitorOrdCompra : public orvane::platform::report::Previewer {
 public:
  // Registers itself as the report engine's previewer for as long as it lives, so a preview ends
  // up in this object. Only one can be in force at a time, and the object must outlive the print
  // call.
  explicit LeitorOrdCompra(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {
    orvane::platform::report::setPreviewer(this);
  }
  // Unregisters before the object goes away, then removes the file. The error_code form is used so
  // that a file that was never written does not make a destructor throw.
  ~LeitorOrdCompra() override {
    orvane::platform::report::setPreviewer(nullptr);
    std::error_code ec;
    std::filesystem::remove(arquivo_, ec);
  }
  // Writes the pages to the file and counts the call; the count tells a report that was never
  // shown from one with the wrong text.
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    ++vezes;
  }
  std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

// The four models over the request the e-mail sends, shown instead of sent:
// the order's number and the supplier in each; the item as each model lays it
// out; another order's item stays out.
TEST_F(FormularioOrdCompra, EachModelReportPrintsTheOrderAsTheSupplierReceivesIt) {
  exec("update or insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 1, 'PC')");
  exec("update fornecedor set nucnpj='11.222.333/0001-81' where cdfornecedor=500");
  exec("insert into itcontfornecedor (cdempresa, cditcontfornecedor, cdfornecedor, nmitcontfornecedor, email) "
       "values (1, 6, 500, 'MARIA COMPRAS', 'maria@a.com.br')");
  // Product 8 has a name of its own, PARAFUSO, and only rows that must not be printed carry it.
  // Finding the word in a report means a foreign item got in.
  exec("insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, "
       "cdorigem, nuclfiscal, boentrada, boordcompra, cdgrupo, cdunidade) values (1, 8, '8', 'PARAFUSO', 'S', 1, "
       "'01', '0', '73181500', 'S', 'S', 1, 1)");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 71, 'CARLOS COMPRADOR')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 72, 'SONIA SOLICITANTE')");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 81, 'RAPIDO SUL')");
  // Another order of the same company and supplier, moved to product 8. It would show up if a
  // report did not filter by order.
  const std::int64_t outra = gravada(1);
  exec("update itordcompra set cdproduto=8, cddigitado='8' where cdordcompra=:o", {{"o", outra}});
  const std::int64_t cd = gravada(1);
  // The total is the item's 100.00 plus freight of 12.50, so 112.50 is expected in the models that
  // print it.
  exec("update ordcompra set cditcontfornecedor=6, vlfrete=12.5, vltotal=112.5, dsobservacao='ENTREGAR NA "
       "PORTARIA 2', cdfuncionariocontato=71, cdtransportadora=81 where cdordcompra=:o",
       {{"o", cd}});
  exec("update itordcompra set vlipi=5, vlicms=12, dtpreventrega='2026-03-20', cdfuncionario=72 where cdordcompra=:o",
       {{"o", cd}});
  // Another company's order under the same code.
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  // Company 2 reuses the codes of company 1: product 7, the order code and the item code. Only a
  // report that also filters by company keeps them apart.
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (2, 7, 'PARAFUSO DA OUTRA')");
  exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao) values (2, :o, 500, '2026-03-01')",
       {{"o", cd}});
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, qtitem, vlunitario, vltotal) "
       "values (2, :i, :o, 7, 3, 1, 3)",
       {{"i", cd * 10}, {"o", cd}});
  const std::string numero = "Nº " + std::to_string(cd);
  struct Modelo {
    std::int32_t cdreport;
    std::vector<std::string> vistos;
  };
  // The texts are pieces of the printed lines, with the item columns in each model's own order.
  // The same item reads "7 CHAPA PC 10 10,00 100,00" in the first and, with date and taxes in
  // between, "7 CHAPA PC 20/03/2026 10 10,00 5,00 12,00 100,00" in the second.
  const Modelo modelos[] = {
      {323,
       {"Ordem de Compra " + numero, "Emissão: 01/03/2026", "Fornecedor: 500 - FORNECEDOR A",
        "CNPJ: 11.222.333/0001-81", "Contato: MARIA COMPRAS E-mail: maria@a.com.br", "7 CHAPA PC 10 10,00 100,00",
        "Frete: 12,50 Desconto: 0,00", "Total da Ordem: 112,50", "Condição de pagamento: 30/60",
        "Observação: ENTREGAR NA PORTARIA 2"}},
      {313,
       {"Ordem de Compra " + numero, "Fornecedor: 500 - FORNECEDOR A", "Previsão Qtd Vl Unitário IPI ICMS Total",
        "7 CHAPA PC 20/03/2026 10 10,00 5,00 12,00 100,00", "Produtos: 100,00 IPI: 5,00 ICMS: 12,00",
        "Total da Ordem: 112,50", "Observação: ENTREGAR NA PORTARIA 2"}},
      {314,
       // "Confirmação" is read with its "fi" as one glyph.
       {"da Ordem de Compra " + numero, "Fornecedor: 500 - FORNECEDOR A",
        "Código Descrição Unidade Quantidade Previsão", "7 CHAPA PC 10 20/03/2026", "Quantidade total: 10",
        "Condição de pagamento: 30/60"}},
      {337,
       {"Ordem de Compra " + numero, "Fornecedor: 500 - FORNECEDOR A CNPJ: 11.222.333/0001-81",
        "Comprador: CARLOS COMPRADOR Transportadora: RAPIDO SUL",
        "7 CHAPA PC SONIA SOLICITANTE 20/03/2026 10 10,00 100,00",
        "Total da Ordem: 112,50"}},
  };
  TfrmOrdCompra f;
  f.show();
  ASSERT_TRUE(f.Abrir(cd));
  for (const Modelo& m : modelos) {
    SCOPED_TRACE(m.cdreport);
    auto p = f.regras().RequisicaoEmail(m.cdreport);
    EXPECT_EQ(p.cdreport, m.cdreport);
    // The request was made for e-mail. Emptying the output and asking for a preview sends the same
    // report, with the same parameters, to the previewer.
    p.dssaida.clear();
    p.bomostrarpreview = true;
    // Made inside the loop, so each model has a file of its own and the previewer is unregistered
    // before the next one is set.
    LeitorOrdCompra leitor(std::filesystem::temp_directory_path() /
                           ("ordcompra" + std::to_string(m.cdreport) + "-" + std::to_string(::getpid()) + ".pdf"));
    ASSERT_NO_THROW(orvane::reports::TfrmPrint::print(p)) << ultima();
    ASSERT_EQ(leitor.vezes, 1) << ultima();
    // The lines are joined into one text before searching, so a piece is found wherever it stands
    // on the page.
    const std::string t = orvane::testreport::joinLines(orvane::testreport::lines(leitor.texto()));
    for (const std::string& visto : m.vistos) EXPECT_NE(t.find(visto), std::string::npos) << visto << "\n" << t;
    EXPECT_EQ(t.find("PARAFUSO"), std::string::npos) << "only the order asked, of this company";
  }
}

// ------------------------------------------------------------------ weighing

// Shows the dialog without a modal loop; each step drives one showing.
class Roteiro : public orvane::ui::view::ExecucaoDialogo {
 public:
  // One function per showing, in order. Its return value is the dialog's result, which decides how
  // the code that opened the dialog goes on.
  std::vector<std::function<int(QDialog&)>> passos;
  int mostrados = 0;
  // Counts the showing before choosing the step. Beyond the last step it answers Rejected, so a
  // dialog that keeps coming back ends by itself, and a test without steps only counts the
  // showings.
  int executar(QDialog& d) override {
    d.show();
    const std::size_t i = static_cast<std::size_t>(mostrados++);
    return i < passos.size() ? passos[i](d) : QDialog::Rejected;
  }
};

TEST_F(FormularioOrdCompra, TheWeighingSeriesKeepsItsFieldsAndListsEachContainer) {
  exec("update empresa set boordcomprapesagem='S' where cdempresa=1");
  // Leaves type 3 as the only order type, so the dialog has a single one to choose by itself.
  exec("delete from tpordcompra where cdtpordcompra=5");
  // Product and tare come from the type; the items at the end are counted by exactly these two
  // values.
  exec("update tpordcompra set cdproduto=7, pstara=30 where cdtpordcompra=3");
  exec("insert into tpitordcompra (cdempresa, cdtpitordcompra, nmtpitordcompra) values (1, 1, 'TAMBOR')");
  Roteiro roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  using orvane::purchasing::view::TfrmDialogoOrdcompraPesagem;
  std::vector<double> brutos;
  // Makes a step for one gross weight. The weight is captured by value because this call has
  // returned when the step runs; the list belongs to the test and is taken by reference.
  auto pesar = [&](double bruto) {
    return [&, bruto](QDialog& d) {
      auto& p = static_cast<TfrmDialogoOrdcompraPesagem&>(d);
      // The single type was chosen with its product and tare; the gross weight starts empty.
      brutos.push_back(p.cds().field("psbruto").isNull() ? 0 : p.cds().field("psbruto").asDouble());
      // Filled on the first showing only. On the second the supplier must still be there from the
      // one before, or the fields would be typed again and nothing would prove that the series
      // keeps them.
      if (p.cds().field("cdfornecedor").isNull()) {
        p.cds().field("cdfornecedor").setInt64(500);
        p.cds().field("cdtransportadora").setInt64(700);
        p.cds().field("cdtpitordcompra").setInt64(1);
      }
      p.cds().field("psbruto").setDouble(bruto);
      // Confirms as the OK button would; the result it leaves is handed back so that the series
      // goes on.
      p.Ok();
      orvane::uitest::fotografar(p, "pesagem", false);
      return p.result();
    };
  };
  roteiro.passos = {pesar(330), pesar(320)};
  TfrmOrdCompra f;
  f.show();
  EXPECT_TRUE(f.findChild<QAction*>("actPesagem") != nullptr);
  TfrmDialogoOrdcompraPesagem::Pesagem(&f);
  orvane::ui::view::setExecucaoDialogo(nullptr);
  // Two weighings and a third showing that finds no step and is rejected, which ends the series.
  EXPECT_EQ(roteiro.mostrados, 3);
  // The gross weight is empty at the start of both showings, unlike the fields that are kept.
  EXPECT_EQ(brutos, (std::vector<double>{0, 0}));
  // Both containers go into one order, as two items with sequence 1 and 2.
  EXPECT_EQ(getInt("select count(*) from ordcompra"), 1);
  EXPECT_EQ(getInt("select count(*) from itordcompra where cdproduto=7 and pstara=30"), 2);
  EXPECT_EQ(getStr("select list(nusequencia) from (select nusequencia from itordcompra order by nusequencia)"), "1,2");
}

TEST_F(FormularioOrdCompra, AWeighingsRowTakesItsObservationToTheItemAndItsDeletionDeletesTheItem) {
  exec("delete from tpordcompra where cdtpordcompra=5");
  exec("update tpordcompra set cdproduto=7, pstara=30 where cdtpordcompra=3");
  exec("insert into tpitordcompra (cdempresa, cdtpitordcompra, nmtpitordcompra) values (1, 1, 'TAMBOR')");
  using orvane::purchasing::view::TfrmDialogoOrdcompraPesagem;
  // Used without being shown: the fields are filled and Ok() is called directly, once per
  // weighing.
  TfrmDialogoOrdcompraPesagem d;
  d.cds().field("cdfornecedor").setInt64(500);
  d.cds().field("cdtransportadora").setInt64(700);
  d.cds().field("cdtpitordcompra").setInt64(1);
  for (double bruto : {330.0, 320.0}) {
    d.cds().field("psbruto").setDouble(bruto);
    d.Ok();
  }
  ASSERT_EQ(d.lista().recordCount(), 2);
  d.lista().first();
  // The row of the list carries the code of the order item it stands for; that link is what the
  // later edit and deletion go through.
  const std::int64_t primeiro = d.lista().field("CDITORDCOMPRA").asInt64();
  d.lista().edit();
  d.lista().field("DSOBSERVACAO").setString("AMASSADO");
  d.lista().post();
  // Posting the row is enough to write the item; no save of the order follows.
  EXPECT_EQ(getStr("select dsobservacao from itordcompra where cditordcompra=" + std::to_string(primeiro)), "AMASSADO");
  d.lista().deleteRecord();
  EXPECT_EQ(getInt("select count(*) from itordcompra where cditordcompra=" + std::to_string(primeiro)), 0);
  // The other weighing's item is still there: the deletion took one item, not the order's whole
  // list.
  EXPECT_EQ(getInt("select count(*) from itordcompra"), 1);
}

// ------------------------------------------------------------------ rating

TEST_F(FormularioOrdCompra, IqfIsOfferedForReceivedOrdersByTheTypeAndRatesTheOrderOrTheFocusedItem) {
  exec("update empresa set bofornecedoriqf='S' where cdempresa=1");
  // The session holds the company's data in memory, so it has to read them again after the flag
  // was changed in the table.
  sessao->empresa.CarregarEmpresa(1);
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boiqf) values (1, 20, 'IQF', 'S')");
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boiqf, boiqfitem) values (1, 21, 'IQF ITEM', "
       "'S', 'S')");
  TfrmOrdCompra f;
  f.show();
  struct Caso {
    int status, tipo;
    bool ordem, item;
  } casos[] = {{2, 20, true, false}, {4, 20, true, false}, {5, 20, false, false},
               {2, 21, false, true}, {2, 3, false, false}};
  // Statuses 2 and 4 offer the rating, 5 does not. With type 21 the same status 2 offers it on the
  // item instead of the order, and type 3 has neither.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.tipo));
    ASSERT_TRUE(f.Abrir(gravada(c.status, c.tipo))) << ultima();
    EXPECT_EQ(f.acao("actIQF")->isVisible(), c.ordem);
    EXPECT_EQ(f.findChild<QAction*>("actIQFItem")->isVisible(), c.item);
  }
  // A supplier not critical for purchases is refused before the dialog.
  Roteiro roteiro;
  // Fills in the rating's status and accepts. It runs only if the dialog is really shown, which
  // the first attempt must not reach.
  roteiro.passos = {[](QDialog& d) {
    auto& a = static_cast<orvane::purchasing::view::Tfrmdlgavaliacaoiqf&>(d);
    a.qry().edit();
    a.qry().field("cdstavaliacaoiqf").setInt64(1);
    return QDialog::Accepted;
  }};
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  const std::int64_t o = gravada(2, 20);
  ASSERT_TRUE(f.Abrir(o));
  executar(f, "actIQF");
  EXPECT_EQ(roteiro.mostrados, 0);
  // Only the beginning of the message is compared, again with rfind at position 0.
  EXPECT_TRUE(ultima().rfind("Avaliação de IQF é permitido somente", 0) == 0) << ultima();
  // Makes the supplier critical and gives it a class. The same action on the same order then gets
  // to the dialog.
  exec("update fornecedor set bocritico='S', cdclfornecedor=1 where cdfornecedor=500");
  executar(f, "actIQF");
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(roteiro.mostrados, 1);
  // The item column stays null because the order as a whole was rated.
  EXPECT_EQ(getInt("select count(*) from avaliacaoiqf where cdordcompra=:o and cditordcompra is null", {{"o", o}}), 1);
  // The rating moves the order from status 2 to 4 in the table, and the line after it checks that
  // the form shows the same.
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdordcompra=:o", {{"o", o}}), 4);
  EXPECT_EQ(f.qry().field("cdstordcompra").asInt64(), 4) << "the order is shown again";
}

// ------------------------------------------------------------------ invoice

TEST_F(FormularioOrdCompra, GerarNotaFiscalChecksTheSupplierPricesTermsColourAndHumidityBeforeTheDialog) {
  // bosaida offers the action, boitemnulote belongs to the type whose items need colour and
  // humidity here.
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, bosaida, boitemnulote) values (1, 30, 'LOTE', "
       "'S', 'S')");
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo, bogerarsaida) values (1, 2, "
       "'SEM SAIDA', 'S', 'N')");
  TfrmOrdCompra f;
  f.show();
  Roteiro roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  // Each row breaks one thing, and the checks run in the order price, terms, colour, humidity. The
  // item written by gravada() has neither colour nor humidity, so a refusal over price or terms
  // also shows that those come before. Colour 0 and humidity 0 count as not filled in.
  struct Caso {
    const char* sql;
    std::string recusa;
  } casos[] = {
      {"update fornecedor set cdstfornecedor=2 where cdfornecedor=500",
       "Fornecedor está no status SEM SAIDA\rque não permite gerar nota fiscal.\rAltere o status do fornecedor para "
       "prosseguir."},
      // A supplier kept without a status (older data) is not refused for a status it has not.
      {"execute block as begin update fornecedor set cdstfornecedor=null where cdfornecedor=500; "
       "update itordcompra set nucor=255, qtumidade=12; end",
       ""},
      {"update itordcompra set vlunitario=0", "Existe item com valor unitário zerado."},
      {"update itordcompra set vlunitario=-2", "Valor unitário do item não pode ser negativo."},
      {"update ordcompra set cdcondpagto=null", "Condição de pagamento é um campo obrigatório."},
      {"update itordcompra set nucor=0", "Existe item sem o preenchimento da cor."},
      {"update itordcompra set nucor=255, qtumidade=0", "Umidade é um campo obrigatório."},
      {"update itordcompra set nucor=255, qtumidade=12", ""},
  };
  // The generate-invoice dialog, as the module registration installs it.
  TfrmOrdCompra::instalarGerarSaida(
      [](std::int32_t cd) { return orvane::invoicing::view::TfrmdlgGerarSaida::GerarSaida("ordcompra", cd); });
  // Each pass puts the supplier back to status 1 and makes a new order. The case's statement then
  // changes it before it is opened, so the form reads the changed rows.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    exec("update fornecedor set cdstfornecedor=1 where cdfornecedor=500");
    const std::int64_t o = gravada(5, 30);
    exec(c.sql);
    ASSERT_TRUE(f.Abrir(o)) << ultima();
    // The action stays enabled even in the cases that refuse; the user learns the reason from the
    // message.
    ASSERT_TRUE(f.acao("actGerarSaida")->isEnabled());
    EXPECT_TRUE(alcancavel(f, "actGerarSaida"));
    const int antes = roteiro.mostrados;
    person.clear();
    executar(f, "actGerarSaida");
    if (c.recusa.empty()) {
      // Accepted means the dialog came up exactly once more. The script has no steps, so it is
      // closed again as rejected.
      EXPECT_EQ(roteiro.mostrados, antes + 1) << ultima();
    } else {
      EXPECT_EQ(ultima(), c.recusa);
      EXPECT_EQ(roteiro.mostrados, antes);
    }
  }
  orvane::ui::view::setExecucaoDialogo(nullptr);
  // The hook is shared by all forms of the process, so it is emptied again for the tests that
  // follow.
  TfrmOrdCompra::instalarGerarSaida({});
}

// "Gerar compra": the receipt is asked for only for a supplier whose status
// lets it have one, of priced items with a payment condition.
TEST_F(FormularioOrdCompra, GerarCompraChecksTheSupplierPricesAndTermsBeforeTheReceipt) {
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra) values (1, 31, 'COMPRA')");
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo, bogerarentrada) values (1, 3, "
       "'SEM ENTRADA', 'S', 'N')");
  std::vector<std::int32_t> pedidos;
  // A reference to the function the controller calls for the receipt. Assigning to it replaces the
  // function, so the old one is copied first.
  auto& gerar = TControllerFormOrdCompra::gerarCompra();
  const auto antigo = gerar;
  // Records the order asked for and answers false, so that no receipt is made.
  gerar = [&pedidos](std::int32_t cd) {
    pedidos.push_back(cd);
    return false;
  };
  TfrmOrdCompra f;
  f.show();
  struct Caso {
    const char* sql;
    // The last case sets the terms to themselves: it changes nothing and so shows that an
    // untouched order is accepted.
    std::string recusa;
  } casos[] = {
      {"update fornecedor set cdstfornecedor=3 where cdfornecedor=500",
       "Fornecedor está no status SEM ENTRADA\rque não permite gerar nota compra.\rAltere o status do fornecedor para "
       "prosseguir."},
      {"update itordcompra set vlunitario=0", "Existe item com valor unitário zerado."},
      {"update itordcompra set vlunitario=-2", "Valor unitário do item não pode ser negativo."},
      {"update ordcompra set cdcondpagto=null", "Condição de pagamento é um campo obrigatório."},
      {"update ordcompra set cdcondpagto=cdcondpagto", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    exec("update fornecedor set cdstfornecedor=1 where cdfornecedor=500");
    const std::int64_t o = gravada(5, 31);
    exec(c.sql);
    ASSERT_TRUE(f.Abrir(o)) << ultima();
    ASSERT_TRUE(f.acao("actGerarCompra")->isEnabled()) << "the action stays offered: the refusal tells why";
    const std::size_t antes = pedidos.size();
    person.clear();
    executar(f, "actGerarCompra");
    if (c.recusa.empty()) {
      // One request more when accepted, none when refused: the checks run before the receipt is
      // asked for.
      EXPECT_EQ(pedidos.size(), antes + 1) << ultima();
    } else {
      EXPECT_EQ(ultima(), c.recusa);
      EXPECT_EQ(pedidos.size(), antes);
    }
  }
  // Restored because the replacement refers to a list that ends with this test.
  gerar = antigo;
}

// ------------------------------------------------------------------ item CR, advance, files

TEST_F(FormularioOrdCompra, InformarCrWritesTheFocusedItemOnlyWhileBrowsingAndTheAdvanceAndFilesOpenForTheOrder) {
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boadntfornecedorgerar) values (1, 40, "
       "'ADIANTAMENTO', 'S')");
  TfrmOrdCompra f;
  f.show();
  const std::int64_t o = gravada(1, 40);
  ASSERT_TRUE(f.Abrir(o)) << ultima();
  // The text is made ready before the action is triggered, as the prompt is answered while the
  // action runs.
  person.answerText("CR-77");
  executar(f, "actInformarCR");
  EXPECT_EQ(getStr("select nucr from itordcompra where cdordcompra=:o", {{"o", o}}), "CR-77");
  // An empty answer writes nothing; while editing nothing is asked.
  person.answerText("");
  executar(f, "actInformarCR");
  // The earlier value must survive an empty answer; otherwise confirming an empty box would erase
  // it.
  EXPECT_EQ(getStr("select nucr from itordcompra where cdordcompra=:o", {{"o", o}}), "CR-77");
  executar(f, "acteditar");
  ASSERT_TRUE(f.qry().editing());
  // Compares the number of prompts, so the check is that no question came up at all and not merely
  // that nothing was written.
  const std::size_t perguntas = person.prompts().size();
  executar(f, "actInformarCR");
  EXPECT_EQ(person.prompts().size(), perguntas);
  f.controlador().Cancelar(false);

  // The advance dialog gets the order's supplier and total; the files dialog opens for the order.
  Roteiro roteiro;
  std::vector<std::string> vistos;
  // Notes which dialog was opened and rejects it. The object names are compared at the end, in the
  // order the actions were run.
  auto ver = [&](QDialog& d) {
    vistos.push_back(d.objectName().toStdString());
    return QDialog::Rejected;
  };
  roteiro.passos = {ver, ver};
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  ASSERT_TRUE(f.Abrir(o)) << ultima();
  EXPECT_TRUE(f.acao("actGerarAdiantamento")->isEnabled());
  EXPECT_TRUE(alcancavel(f, "actGerarAdiantamento"));
  EXPECT_TRUE(alcancavel(f, "actArquivo"));
  executar(f, "actGerarAdiantamento");
  executar(f, "actArquivo");
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(vistos, (std::vector<std::string>{"frmGerarAdiantamento", "frmdlgarquivo"})) << ultima();
  // The advance dialog was rejected, so opening it must not have created an advance.
  EXPECT_EQ(getInt("select count(*) from adntfornecedor"), 0);
}

// ------------------------------------------------------------------ column choices

TEST_F(FormularioOrdCompra, ExibirTogglesItemColumnsAndKeepsTheChoiceForTheUser) {
  // Looks the column up by its key; an unknown key counts as hidden.
  auto visivel = [](TfrmOrdCompra& f, const char* campo) {
    for (const auto& c : f.tbv().columns())
      if (c.key() == campo) return c.visible;
    return false;
  };
  {
    // This form is destroyed at the end of the block. The second one is made only afterwards, so
    // what it shows must have been stored and read back.
    TfrmOrdCompra f;
    f.show();
    // Shown by default and hidden by its toggle; hidden by default and shown.
    EXPECT_TRUE(visivel(f, "vlicms"));
    // One action governs both ICMS columns, the value and the rate, as the humidity action governs
    // its own two.
    executar(f, "actexibiricms");
    EXPECT_FALSE(visivel(f, "vlicms"));
    EXPECT_FALSE(visivel(f, "alicms"));
    EXPECT_FALSE(visivel(f, "qtumidade"));
    executar(f, "actexibirumidade");
    EXPECT_TRUE(visivel(f, "qtumidade"));
    EXPECT_TRUE(visivel(f, "qtumidadecorrigida"));
    // Every column choice is offered, each with its columns.
    const std::vector<std::pair<const char*, std::vector<const char*>>> escolhas = {
        {"actexibirnupedido", {"nupedido"}},
        {"actexibircdorcamento", {"cdorcamento"}},
        {"actexibircdtpaplicacao", {"cdtpaplicacao"}},
        {"actexibirnusticms", {"nusticms"}},
        {"actexibirbocertificado", {"bocertificado"}},
        {"actexibirdsformula", {"dsformula"}},
        {"actexibirpsbruto", {"psbruto"}},
        {"actexibirpstara", {"pstara"}},
        {"actexibircor", {"nucor", "nucorcorrigida"}},
        {"actexibirnulote", {"nulote"}},
        {"actexibircdstitordcompra", {"cdstitordcompra"}},
        {"actexibircdtpflorada", {"cdtpflorada"}},
        {"actexibircdtpitordcompraestado", {"cdtpitordcompraestado"}},
        {"actexibirnmtpproduto", {"nmtpproduto"}},
        {"actexibirnmtpitem", {"nmtpitem"}},
        {"actexibirnunf", {"nunf"}},
        {"actexibirsolicitante", {"cdfuncionario", "nmfuncionario"}},
        {"actexibirnmtppedido", {"nmtppedido"}},
        {"actexibirqthmf", {"qthmf"}},
        {"actexibirqtglifosato", {"qtglifosato"}},
        {"actexibirdtprocesso", {"dtprocesso"}},
        {"actexibircdtpestadomel", {"cdtpestadomel"}},
        {"actexibirqttamborenvasado", {"qttamborenvasado"}},
        {"actexibircdtppreestufa", {"cdtppreestufa"}},
        {"actexibirnuetiquetarevisada", {"nuetiquetarevisada"}},
        {"actexibirqtcarbono", {"qtcarbono"}},
        {"actexibirordproducaoclassificacao", {"nmordproducaoclassificacao"}},
        {"actexibirdstag", {"dstag"}},
        {"actexibircdcertificacao", {"cdcertificacao"}},
        {"actexibirnucr", {"nucr"}},
    };
    // Each choice is checked hidden, switched on, checked visible and switched off again.
    // Switching it off keeps the stored choices as they were, so the second form differs from the
    // defaults only in ICMS and humidity.
    for (const auto& [acao, campos] : escolhas) {
      ASSERT_NE(f.findChild<QAction*>(acao), nullptr) << acao;
      for (const char* c : campos) EXPECT_FALSE(visivel(f, c)) << c;
      executar(f, acao);
      for (const char* c : campos) EXPECT_TRUE(visivel(f, c)) << c;
      executar(f, acao);
    }
  }
  TfrmOrdCompra outro;
  outro.show();
  EXPECT_FALSE(visivel(outro, "vlicms")) << "kept for the user";
  EXPECT_TRUE(visivel(outro, "qtumidade")) << "kept for the user";

  // "Altura Automática" wraps the item cells and lets the rows grow.
  ASSERT_TRUE(alcancavel(outro, "actalturaautomatica"));
  QAction* altura = outro.findChild<QAction*>("actalturaautomatica");
  EXPECT_EQ(altura->text(), QString::fromUtf8("Altura Automática"));
  EXPECT_FALSE(outro.tbv().autoRowHeight());
  // The action works as a toggle, so the second trigger has to bring the fixed height back.
  altura->trigger();
  EXPECT_TRUE(outro.tbv().autoRowHeight());
  altura->trigger();
  EXPECT_FALSE(outro.tbv().autoRowHeight());
}

TEST_F(FormularioOrdCompra, TheApportionmentOfAnItemGoesToTheProductionModuleAndReopensTheOrderWhenConfirmed) {
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boordproducaorateio) values (1, 10, 'TIPO', "
       "'S')");
  std::vector<std::pair<std::int32_t, double>> chamadas;
  bool confirmar = false;
  // Takes the place of the production module. It records the item and quantity it was given and
  // answers as the test decides, first no and then yes.
  TfrmOrdCompra::instalarRateio([&](std::int32_t item, double qt) {
    chamadas.emplace_back(item, qt);
    // What the dialog writes on its "OK".
    if (confirmar) exec("update itordcompra set borateio='S' where cditordcompra=:i", {{"i", item}});
    return confirmar;
  });
  TfrmOrdCompra f;
  f.show();
  const std::int64_t cd = gravada(5, 10);
  ASSERT_TRUE(f.Abrir(cd)) << ultima();
  ASSERT_TRUE(alcancavel(f, "actRateioOrdproducao"));
  EXPECT_TRUE(f.findChild<QToolBar*>("tbvNavigator")->actions().contains(f.findChild<QAction*>("actRateioOrdproducao")))
      << "on the item grid's bar";
  // The first run answers no, the second yes; both must reach the hook, hence two calls.
  executar(f, "actRateioOrdproducao");
  confirmar = true;
  executar(f, "actRateioOrdproducao");
  ASSERT_EQ(chamadas.size(), 2u);
  // gravada() gives the item ten times the order's code and a quantity of 10, which is what the
  // hook has to receive.
  EXPECT_EQ(chamadas[0].first, cd * 10);
  EXPECT_DOUBLE_EQ(chamadas[0].second, 10.0);
  // The hook wrote 'S' by SQL, outside the form's dataset. Seeing it here means the order was read
  // again after the confirmation.
  EXPECT_EQ(f.qryitordcompra().field("borateio").asString(), "S");
  TfrmOrdCompra::instalarRateio({});

  // The flag is typed only on an item with a production order, the production
  // order only on an item that is not apportioned.
  exec("INSERT INTO ordproducao (cdempresa, cdordproducao, cdstordproducao) VALUES (1, 1, 1)");
  const std::int64_t outra = gravada(5, 10);
  const std::int64_t semTipo = gravada(5, 3);
  struct Caso {
    std::int64_t ordem;
    const char* borateio;
    bool comOrdem, rateioDigitavel, ordemDigitavel;
  } casos[] = {{outra, nullptr, false, false, true},
               {outra, nullptr, true, true, true},
               {outra, "S", true, true, false},
               {semTipo, "S", false, true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ordem) + (c.borateio ? " S" : " -") + (c.comOrdem ? " OP" : ""));
    // An empty Value binds as null, so one statement sets or clears either column.
    exec("update itordcompra set borateio=:b, cdordproducao=:p where cdordcompra=:o",
         {{"b", c.borateio ? orvane::core::Value(std::string(c.borateio)) : orvane::core::Value()},
          {"p", c.comOrdem ? orvane::core::Value(std::int64_t{1}) : orvane::core::Value()},
          {"o", c.ordem}});
    ASSERT_TRUE(f.Abrir(c.ordem)) << ultima();
    const auto& m = f.tbv().model();
    // Whether a cell can be typed in is asked of the view through its column; the rule applies to
    // the focused row, here the order's only item.
    EXPECT_EQ(f.tbv().view()->focusable(m.columnOf("borateio")), c.rateioDigitavel);
    EXPECT_EQ(f.tbv().view()->focusable(m.columnOf("cdordproducao")), c.ordemDigitavel);
  }
}

// The application's quick insert, offered while the order is typed, makes the
// row and chooses it.
TEST_F(FormularioOrdCompra, TheApplicationsQuickInsertMakesAndChoosesTheRow) {
  TfrmOrdCompra f;
  f.show();
  auto* novo = f.findChild<QPushButton*>("btnnovotpaplicacao");
  ASSERT_NE(novo, nullptr);
  // isHidden() tells whether the button itself was hidden, whatever the state of the windows above
  // it.
  EXPECT_TRUE(novo->isHidden()) << "browsing";
  executar(f, "actnovo");
  ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
  EXPECT_FALSE(novo->isHidden());
  Roteiro roteiro;
  std::string titulo;
  // Types the name and clicks the dialog's own save button, so the dialog's real path makes the
  // row. If another dialog appears the step rejects it, and the checks on the new row fail.
  roteiro.passos.push_back([&titulo](QDialog& d) {
    titulo = d.windowTitle().toStdString();
    auto* n = qobject_cast<orvane::ui::view::TfrmNovoTabela*>(&d);
    if (!n) return int(QDialog::Rejected);
    QTest::keyClicks(n->edtNome(), QStringLiteral("USINAGEM"));
    QTest::mouseClick(n->btnSalvar(), Qt::LeftButton);
    return d.result();
  });
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  QTest::mouseClick(novo, Qt::LeftButton);
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(roteiro.mostrados, 1);
  EXPECT_NE(titulo.find("Tipo Aplicação"), std::string::npos) << titulo;
  // The code is found by the typed name, since the new row gets its code when it is made. Zero
  // would mean it was not stored.
  const std::int64_t cd = getInt("select cdtpaplicacao from tpaplicacao where nmtpaplicacao='USINAGEM'");
  ASSERT_GT(cd, 0) << ultima();
  // The new application is already chosen in the order, without being picked from the list.
  EXPECT_EQ(f.qry().field("cdtpaplicacao").asInt64(), cd);
  person.answer(orvane::core::ButtonYes);
  executar(f, "actcancelar");
  // Once the order is cancelled the button goes away again, as it belongs to typing.
  EXPECT_TRUE(novo->isHidden());
}

}  // namespace
