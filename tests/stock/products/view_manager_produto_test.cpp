// The product manager and the group configuration dialog: the tree from one
// query with its counts, the level numbers of new groups, renames, deletions
// the database refuses, products moved in one transaction, and the settings
// copied onto products or sub-groups with bound values.
#include <cstdlib>

#include <QCoreApplication>
#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "stock/products/controller/configuracao_grupo.h"
#include "stock/products/controller/manager_produto.h"
#include "stock/products/controller/metodo_processo.h"
#include "stock/products/view/configuracao_grupo.h"
#include "stock/products/view/manager_produto.h"
#include "stock/products/view/metodo_processo.h"
#include "stock/products/controller/metodo_processo.h"
#include "stock/products/view/manager_produto.h"
#include "stock/products/view/metodo_processo.h"
#include "tests/stock/products/view_produto_fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "tests/support/testkit.h"

namespace orvane::stock::teste {
namespace {

using view::TfrmManagerproduto;

// Fixture with a small group tree and three products. Groups 2, 3 and 4 form one branch, three
// levels deep, with products 11 and 12 in the middle group; group 5 takes no products, and product
// 13 belongs to no group. The expected captions, counts and level numbers in the tests below all
// come from these rows, so a change here shifts them.
class ManagerProduto : public TelaProduto {
 protected:
  void SetUp() override {
    TelaProduto::SetUp();
    // The mask gives the digits of each level: two, two and three, as in 02.01.001.
    sessao->empresa.dsmaskgrupo = "99.99.999";
    // 01 GERAL, 02 FIXADORES with sub-group 2.01 PARAFUSOS and 2.01.001 SEXTAVADOS.
    exec("update grupo set boproduto='S', nunivel='01' where cdempresa=1");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, boproduto) values (1, 2, 'FIXADORES', '02', 'S')");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, cdgrupopai, boproduto) "
         "values (1, 3, 'PARAFUSOS', '02.01', 2, 'S')");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, cdgrupopai, boproduto) "
         "values (1, 4, 'SEXTAVADOS', '02.01.001', 3, 'S')");
    // With boproduto at "N" this group stands in the tree but refuses products dragged onto it.
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, boproduto) values (1, 5, 'FECHADO', '03', 'N')");
    produto(11, "PARAFUSO M6");
    produto(12, "PARAFUSO M8");
    produto(13, "SEM GRUPO");
    // Two products with a stock of 2 each give the "2 - 4,000" expected in the caption of group 3.
    exec(::orvane::testkit::comEstoque("update produto set cdgrupo=3, qtestoque=2 where cdempresa=1 and cdproduto in (11, 12)"));
    exec("update produto set cdgrupo=null where cdempresa=1 and cdproduto=13");
  }
  // Returns the product's group and level number as "group:level", with 0 and an empty text for
  // nulls. The fixture sets only cdgrupo, so a product that has not been moved yet reads "3:".
  std::string grupoDe(std::int32_t p) {
    return str("select coalesce(cdgrupo, 0) || ':' || coalesce(nunivel, '') from produto where cdempresa=1 and "
               "cdproduto=:p",
               {{"p", p}});
  }
};

TEST_F(ManagerProduto, TheTreeComesFromOneQueryWithCountsAndTheRootHoldsProductsWithoutAGroup) {
  const std::vector<NoGrupo> nos = TControllerManagerProduto::Arvore();
  // Five groups and the root, which is node 0.
  ASSERT_EQ(nos.size(), 6u);
  EXPECT_EQ(nos[0].caption, "Grupo (1 - 0,000)");
  std::vector<std::string> topo;
  // filhos holds positions in nos, not group codes, so each child is looked up by index.
  for (int f : nos[0].filhos) topo.push_back(nos[static_cast<std::size_t>(f)].caption);
  EXPECT_EQ(topo, (std::vector<std::string>{"01 - GERAL", "02 - FIXADORES", "03 - FECHADO"}));
  const NoGrupo& fixadores = nos[static_cast<std::size_t>(nos[0].filhos[1])];
  const NoGrupo& parafusos = nos[static_cast<std::size_t>(fixadores.filhos.at(0))];
  // A caption shows only the last part of the level number, so 02.01 becomes "01". In brackets
  // come the number of products and the sum of their stock, 2 + 2; a group without products has no
  // brackets.
  EXPECT_EQ(parafusos.caption, "01 - PARAFUSOS (2 - 4,000)");
  EXPECT_EQ(nos[static_cast<std::size_t>(parafusos.filhos.at(0))].caption, "001 - SEXTAVADOS");

  TfrmManagerproduto m;
  m.show();
  // selecionar takes a group code, and 0 stands for the root.
  m.selecionar(0);
  EXPECT_EQ(m.qry().recordCount(), 1) << "the root lists the products without a group";
  EXPECT_EQ(m.qry().field("cdproduto").asInteger(), 13);
  // With ORVANE_SCREENSHOT_DIR set, the manager on a group as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    m.selecionar(parafusos.cdgrupo);
    m.resize(1366, 768);
    QCoreApplication::processEvents();
    m.grab().save(QString::fromUtf8(dir) + "/manager-produto.png");
  }
}

TEST_F(ManagerProduto, NewLevelNumbersFollowTheMaskAndTakeTheFirstFreeOnOverflow) {
  const std::vector<std::int32_t> l = {2, 2, 3};
  struct Caso {
    std::string pai;
    std::vector<std::string> irmaos;
    std::string novo;
  };
  // The next number is normally the highest sibling plus one, so 01 and 03 give 04 and the gap at
  // 02 stays. Only when the highest is the last that fits its level is the first gap used: 01, 02,
  // 05 and 99 give 03, and under 02.01 the siblings 001, 998 and 999 give 002.
  const Caso casos[] = {
      {"", {"01", "03"}, "04"},
      {"", {}, "01"},
      {"", {"01", "02", "05", "99"}, "03"},
      {"02", {"02.01", "02.07"}, "02.08"},
      {"02", {}, "02.01"},
      {"02.01", {"02.01.998", "02.01.999", "02.01.001"}, "02.01.002"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TControllerManagerProduto::NovoNivel(c.pai, c.irmaos, l), c.novo) << c.novo;
  std::vector<std::string> todos;
  for (int i = 1; i <= 99; ++i) todos.push_back((i < 10 ? "0" : "") + std::to_string(i));
  // With 01 to 99 all taken there is neither a next number nor a gap, so the call throws instead
  // of returning a number.
  EXPECT_THROW(TControllerManagerProduto::NovoNivel("", todos, l), core::ValidationError);
}

TEST_F(ManagerProduto, NewGroupsCopyTheirParentAndRenameAndDeleteFollowTheDatabase) {
  // The parent gets one value to be copied and one null, to show that the new group takes the 12
  // and stores "N" where the parent has null.
  exec("update grupo set alicms=12, bopis=null where cdempresa=1 and cdgrupo=2");
  TfrmManagerproduto m;
  m.show();
  m.selecionar(2);
  // The answer is queued before the trigger, because the text box opens and closes inside it. The
  // selected group becomes the parent of the new one.
  person.answerText("porcas e arruelas");
  m.acao("actnovo")->trigger();
  const std::int64_t novo = num("select cdgrupo from grupo where cdempresa=1 and nmgrupo='PORCAS E ARRUELAS'");
  ASSERT_GT(novo, 0);
  // The parent's only child is 02.01, so the new group gets 02.02.
  EXPECT_EQ(str("select nunivel || ':' || cdgrupopai || ':' || cast(alicms as integer) || ':' || bopis from grupo "
                "where cdempresa=1 and cdgrupo=:g",
                {{"g", novo}}),
            "02.02:2:12:N");
  EXPECT_NE(m.no(static_cast<std::int32_t>(novo)), nullptr);

  m.selecionar(3);
  person.answerText("Parafusos métricos");
  m.acao("actrenomear")->trigger();
  // The typed name is stored in capitals and without its accent.
  EXPECT_EQ(str("select nmgrupo from grupo where cdempresa=1 and cdgrupo=3"), "PARAFUSOS METRICOS");
  ASSERT_FALSE(person.textDefaults().empty());
  EXPECT_EQ(person.textDefaults().back(), "PARAFUSOS") << "the box starts with the current name";
  EXPECT_EQ(m.no(3)->text(0).toStdString(), "01 - PARAFUSOS METRICOS") << "no counts until Atualizar";

  person.clear();
  // Group 3 still has sub-group 4 and two products, so the deletion fails and its row stays. The
  // group created above has neither, and goes from both the table and the tree.
  m.acao("actexcluir")->trigger();
  EXPECT_EQ(ultima(), "Não foi possível excluir o Grupo 3 - PARAFUSOS METRICOS");
  EXPECT_EQ(num("select count(*) from grupo where cdempresa=1 and cdgrupo=3"), 1);
  m.selecionar(static_cast<std::int32_t>(novo));
  m.acao("actexcluir")->trigger();
  EXPECT_EQ(num("select count(*) from grupo where cdempresa=1 and cdgrupo=:g", {{"g", novo}}), 0);
  EXPECT_EQ(m.no(static_cast<std::int32_t>(novo)), nullptr);
}

TEST_F(ManagerProduto, DraggedProductsMoveInOneStepAndOnlyToAGroupThatTakesThem) {
  TfrmManagerproduto m;
  m.show();
  m.selecionar(3);
  ASSERT_EQ(m.qry().recordCount(), 2);
  // Mover works on the rows selected in the grid, so the selection has to be made before the call.
  m.grd().view()->selectAll();
  ui::view::acao(&m, [&] { m.Mover(m.no(5)); });
  EXPECT_EQ(ultima(), "Este grupo não permite adicionar produto(s) nele.");
  EXPECT_EQ(grupoDe(11), "3:");
  m.Mover(m.no(0));
  EXPECT_EQ(grupoDe(11), "3:") << "the root takes nothing";
  m.grd().view()->selectAll();
  m.Mover(m.no(4));
  // A move writes the new group's level number to the product along with its code, so "3:" becomes
  // "4:02.01.001".
  EXPECT_EQ(grupoDe(11), "4:02.01.001");
  EXPECT_EQ(grupoDe(12), "4:02.01.001");
  // After a move the captions of both groups are renewed in place. The brackets are written
  // without spaces here, "(2-4,000)", unlike "(2 - 4,000)" from Arvore, and group 3, now empty,
  // loses them.
  EXPECT_EQ(m.no(4)->text(0).toStdString(), "001 - SEXTAVADOS (2-4,000)");
  EXPECT_EQ(m.no(3)->text(0).toStdString(), "01 - PARAFUSOS");
}

TEST_F(ManagerProduto, SwitchedOffProductsAreMarkedInTheGrid) {
  exec("update produto set boativar='N' where cdempresa=1 and cdproduto=12");
  TfrmManagerproduto m;
  m.show();
  m.selecionar(3);
  platform::widgets::DataGrid& g = m.grd();
  for (int r = 0; r < 2; ++r) {
    const QFont f = g.rows().index(r, 1).data(Qt::FontRole).value<QFont>();
    // The product code is read through columnOf, so the check depends neither on the order of the
    // rows nor on where the code column stands.
    const std::int64_t cd = g.rows().index(r, g.model().columnOf("cdproduto")).data(Qt::DisplayRole).toLongLong();
    EXPECT_EQ(f.strikeOut(), cd == 12) << cd;
  }
}

// A name changed in the grid is asked about first, and zeroing a group's
// stock asks twice: No to either leaves everything as it was.
TEST_F(ManagerProduto, RenamingInTheGridAndZeroingStockAskFirst) {
  TfrmManagerproduto m;
  m.show();
  m.selecionar(3);
  db::Query& q = m.qry();
  ASSERT_TRUE(q.locate("cdproduto", std::int64_t{11}));
  q.edit();
  q.field("nmproduto").setString("PARAFUSO M6 INOX");
  person.clear();
  person.answer(core::ButtonNo);
  // Answering No makes post() throw core::Abort, so the new name is not written. The row is still
  // being edited, and the cancel() below drops the change before the next step.
  EXPECT_THROW(q.post(), core::Abort);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Deseja realmente alterar o nome do produto de \rPARAFUSO M6\rpara\rPARAFUSO M6 INOX?");
  q.cancel();

  person.clear();
  // The answers are used up in the order they are queued: Yes for the first question, No for the
  // second.
  person.answer(core::ButtonYes);
  person.answer(core::ButtonNo);
  m.ZerarEstoque(true);
  ASSERT_EQ(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[0].text,
            "Este procedimento vai zerar o estoque de todos os produtos deste grupo.\rDeseja continuar?");
  EXPECT_EQ(person.messages()[1].text, "Deseja realmente continuar?");
  // Still 2 + 2, so the Yes to the first question alone changed nothing.
  EXPECT_EQ(num("select sum(qtestoque) from produto where cdempresa=1 and cdgrupo=3"), 4);
}

// "Método Processo" is offered for a product whose type has a process method
// and opens that product's.
TEST_F(ManagerProduto, MetodoProcessoFollowsTheGridsProduct) {
  // Only product 12 gets a type with a process method; product 11 keeps the type it had, for which
  // the action is off.
  exec("update produto set cdtpproduto = :t where cdempresa = 1 and cdproduto = 12",
       {{"t", tipo({{"bometodoprocesso", "S"}})}});
  TfrmManagerproduto m;
  m.show();
  m.selecionar(3);
  QAction* a = m.findChild<QAction*>("actmetodoprocesso");
  ASSERT_NE(a, nullptr);
  db::Dataset& q = *m.grd().dataset();
  std::string vistos;
  // Moving the cursor is all that happens between the readings, so the action has to be switched
  // on or off with each change of row.
  for (q.first(); !q.eof(); q.next())
    vistos += q.field("cdproduto").asString() + (a->isEnabled() ? "+" : "-") + "|";
  EXPECT_EQ(vistos, "11-|12+|");
  std::string aberto;
  passos.passos = {[&aberto](QDialog& d) {
    aberto = dynamic_cast<view::Tfrmdlgmetodoprocesso&>(d).controlador().produto().field("cdproduto").asString();
    d.reject();
  }};
  // The loop ended past the last row, so the cursor is put back on product 12, the one with the
  // action enabled, before the trigger.
  q.last();
  a->trigger();
  EXPECT_EQ(aberto, "12") << mensagens();
}

class ConfiguracaoGrupo : public ManagerProduto {
 protected:
  // Builds a loaded controller for group g. alvo is "produto" or "grupo", the rows to be changed,
  // and so limits the change to the group's own products instead of the whole branch. Each call
  // gives a new controller, so no tick carries over from an earlier one.
  TControllerAplicarConfiguracaoGrupo regras(std::int32_t g, const char* alvo, bool so) {
    TControllerAplicarConfiguracaoGrupo r(g, alvo, so);
    r.Carregar();
    return r;
  }
};

TEST_F(ConfiguracaoGrupo, NothingTickedRunsNothingAndValuesReachTheProductsBound) {
  TControllerAplicarConfiguracaoGrupo r = regras(2, "produto", false);
  // With nothing ticked the script has no statements, and Aplicar still reports success.
  EXPECT_EQ(r.Script().Count(), 0);
  EXPECT_TRUE(r.Aplicar());
  // The quote inside the value would end a text literal if the value were pasted into the
  // statement; it has to arrive unchanged in the column.
  r.valores["nuclfiscal"] = {true, "7318'1500"};
  // Typed with a decimal comma. The query multiplies by ten to compare a whole number: 12.5 gives
  // 125.
  r.valores["alicms"] = {true, "12,5"};
  r.valores["boipi"] = {true, "S"};
  r.valores["nucontaestoque"] = {true, "1.1.3"};
  // The flag is false here, unlike in the entries above, and cdplconta is expected to stay null,
  // which the query reads as 0.
  r.valores["nuplconta"] = {false, "9.9.9"};  // no such account: nothing
  ASSERT_TRUE(r.Aplicar());
  // The settings were applied to group 2, but both products are in group 3 below it. The inner
  // query sorts them before list() joins them into one text.
  EXPECT_EQ(str("select list(cdproduto || ':' || nuclfiscal || ':' || cast(alicms * 10 as integer) || ':' || boipi "
                "|| ':' || nucontaestoque || ':' || coalesce(cdplconta, 0), ' ') from (select * from produto where "
                "cdempresa=1 and nuclfiscal starting with '7318' order by cdproduto)"),
            "11:7318'1500:125:S:1.1.3:0 12:7318'1500:125:S:1.1.3:0") << "the sub-groups' products, any depth";
  // Product 13 has no group, so it lies outside the branch and keeps its own code.
  EXPECT_EQ(str("select nuclfiscal from produto where cdempresa=1 and cdproduto=13"), "84713012");
}

TEST_F(ConfiguracaoGrupo, ActivatingSwitchesOnlyProductsWithZeroStock) {
  // Both products start switched off, with a stock of 0 for 11 and 5 for 12, so after "S" only
  // product 11 is on.
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=0, boativar='N' where cdempresa=1 and cdproduto=11"));
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=5, boativar='N' where cdempresa=1 and cdproduto=12"));
  TControllerAplicarConfiguracaoGrupo r = regras(2, "produto", false);
  r.valores["boativar"] = {true, "S"};
  ASSERT_TRUE(r.Aplicar());
  EXPECT_EQ(str("select list(cdproduto || boativar, ' ') from (select * from produto where cdempresa=1 and "
                "cdgrupo=3 order by cdproduto)"),
            "11S 12N");
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=0 where cdempresa=1 and cdproduto=12"));
  exec("update produto set boativar='S' where cdempresa=1 and cdproduto=12");
  // Now both products are on and have no stock, and "N" switches both off.
  r.valores["boativar"] = {true, "N"};
  ASSERT_TRUE(r.Aplicar());
  EXPECT_EQ(str("select list(cdproduto || boativar, ' ') from (select * from produto where cdempresa=1 and "
                "cdgrupo=3 order by cdproduto)"),
            "11N 12N");
  // Only this group's own products: the sub-group's stay.
  TControllerAplicarConfiguracaoGrupo so = regras(2, "produto", true);
  // Group 2 has no products of its own, so with the last argument true nothing in group 3 is
  // switched on, although both products there have zero stock.
  so.valores["boativar"] = {true, "S"};
  ASSERT_TRUE(so.Aplicar());
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and boativar='S' and cdgrupo=3"), 0);
}

TEST_F(ConfiguracaoGrupo, OnSubGroupsTheProductOnlyRowsAreNotOffered) {
  exec("update grupo set nucest='1234567' where cdempresa=1 and cdgrupo=2");
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<view::Tfrmdlgaplicarconfiguracaogrupo&>(d);
    // marca returns null for a row the dialog does not offer, which is how the test tells that
    // these product fields are left out when the target is "grupo".
    EXPECT_EQ(f.marca("boativar"), nullptr);
    EXPECT_EQ(f.marca("vlcusto"), nullptr);
    EXPECT_EQ(f.marca("vlvenda"), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.valor("nucest"))->text(), "1234567") << "the group's value";
    // The value is already filled in from the group; the tick alone is what has it applied.
    f.marca("nucest")->setChecked(true);
    // With ORVANE_SCREENSHOT_DIR set, the dialog as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      f.resize(f.width(), 700);
      f.grab().save(QString::fromUtf8(dir) + "/aplicar-configuracao-grupo.png");
    }
    f.btnok()->click();
  }};
  EXPECT_TRUE(view::Tfrmdlgaplicarconfiguracaogrupo::AplicarConfiguracaoGrupo(2, "grupo", false));
  // Group 3 and its child 4 take the value of group 2, so the copy goes down the whole branch.
  // Groups 1 and 5 lie outside it and stay null, shown as "-".
  EXPECT_EQ(str("select list(cdgrupo || ':' || coalesce(nucest, '-'), ' ') from (select * from grupo where "
                "cdempresa=1 order by cdgrupo)"),
            "1:- 2:1234567 3:1234567 4:1234567 5:-");
}

}  // namespace
}  // namespace orvane::stock::teste
