// "Baixa Estoque" and "Entrada Estoque" offscreen: the line joins the day's
// manual move of its type, the limit of an issue (the lowest stock from the
// date on, a lot's stock), the unit value the type asks for, and "Continuar
// inserção".
#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/view/baixa_estoque.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "tests/ui/fixture.h"

namespace orvane::stock::teste {
namespace {

using view::TfrmBaixaEstoque;

// Turns the program's date into the one Qt's date box takes. `linha` calls it only for a date that
// isn't empty.
QDate qd(core::Date d) {
  const auto c = d.civil();
  return QDate(c.year, c.month, c.day);
}

// Each test queues its steps in `passos.passos`, one function per showing of the form, then calls
// `Baixar` or `Entrar`. A step drives the form through its own accessors, and the test reads the
// outcome from the database once the call returns.
class BaixaEstoque : public TelaEstoque {
 protected:
  // A step: the product, the date (when given), the quantity, then "&Ok".
  static std::function<void(QDialog&)> linha(const char* produto, const char* qt, bool continuar = false,
                                             core::Date data = {}) {
    // Captures by value because the step runs later, when `Baixar` or `Entrar` shows the form and
    // the arguments of `linha` are gone.
    return [=](QDialog& d) {
      auto& f = dynamic_cast<TfrmBaixaEstoque&>(d);
      // Without a date the form's own stays untouched, which lets a test see the date kept from
      // the line before.
      if (!data.isEmpty()) {
        f.edtdata()->setDate(qd(data));
        // Setting a value from code moves no focus, so the steps call the leave handlers
        // themselves. Without this call the limit would not be worked out for the new date.
        f.dataSaiu();
      }
      f.edtcdproduto()->setText(produto);
      f.produtoSaiu();
      // A null quantity keeps whatever the form proposed.
      if (qt) f.edtqtitem()->setText(qt);
      f.ckbcontinuar()->setChecked(continuar);
      f.ok();
    };
  }
  // Lists only the lines entered through the form. Those the fixture's `movto` writes carry no
  // `cdusuarioi`, so the filter drops them. Fields are joined by ":" and rows by a space, as in
  // "7:1:11:2:0" for move 7, type 1, product 11, quantity 2, unit value 0.
  std::string itens() {
    return linhas("select i.cdmovto, m.cdtpmovto, i.cdproduto, i.qtitem, i.vlunitario from itmovto i join movto m on "
                  "m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto where m.cdempresa=1 and i.cdusuarioi is not null "
                  "order by i.cditmovto");
  }
};

TEST_F(BaixaEstoque, DuasBaixasDoMesmoTipoEDiaNumMovimento) {
  comEstoque(11, 10);
  std::vector<QDate> datas;
  passos.passos = {linha("11", "2", true, antes(1)),
                   [&](QDialog& d) {
                     // Read before `linha` runs, while the box still shows what the form itself
                     // put there.
                     datas.push_back(dynamic_cast<TfrmBaixaEstoque&>(d).edtdata()->date());
                     linha("11", "3", true)(d);
                   },
                   linha("11", "1", false, hoje())};
  EXPECT_TRUE(TfrmBaixaEstoque::Baixar());
  ASSERT_EQ(datas.size(), 1u);
  EXPECT_EQ(datas[0], qd(antes(1)));  // "Continuar inserção" kept the date
  // The move's number is assigned on saving, so the expected text is built from the lowest one
  // found: the two lines of yesterday share m, and today's line opens m + 1.
  const std::int64_t m = num("select min(cdmovto) from itmovto where cdempresa=1 and cdusuarioi is not null");
  EXPECT_EQ(itens(), core::formatInt(m) + ":1:11:2:0 " + core::formatInt(m) + ":1:11:3:0 " +
                         core::formatInt(m + 1) + ":1:11:1:0");
  // 10 - 2 - 3 - 1 = 4.
  EXPECT_EQ(qtestoque(11), 4);
  EXPECT_EQ(passos.mostrados, 3);
}

// Stock is 10, falls to 2 three days ago and rises to 7 yesterday. An issue dated today may take
// 7, but one dated five days ago only 2: taking 3 there would leave -1 on the third day back,
// although today's stock would cover it.
TEST_F(BaixaEstoque, LimiteEOMenorEstoqueDaDataEmDiante) {
  comEstoque(11, 10);
  movto(1, 1, antes(3), {{1, 11, 8}});  // 2 from three days ago
  movto(2, 2, antes(1), {{2, 11, 5}});  // 7 today
  passos.passos = {[&](QDialog& d) {
                     auto& f = dynamic_cast<TfrmBaixaEstoque&>(d);
                     f.edtcdproduto()->setText("11");
                     f.produtoSaiu();
                     EXPECT_EQ(f.lblqtestoque()->text(), "7,0000");
                     f.edtdata()->setDate(qd(antes(5)));
                     f.dataSaiu();
                     EXPECT_EQ(f.lblqtestoque()->text(), "2,0000");
                     // An issue proposes the whole limit as its quantity, and the proposal follows
                     // the date.
                     EXPECT_EQ(f.edtqtitem()->text(), "2");
                     f.edtqtitem()->setText("3");
                     f.ok();
                     EXPECT_EQ(ultima(),
                               "Quantidade em estoque inferior a baixa.\rQuantidade em estoque atual 2,0000.\r"
                               "Altere a quantidade da baixa para a faixa atual do estoque.");
                     EXPECT_TRUE(f.isVisible());
                     // The refusal left the form open, so the step has to close it. With no line
                     // saved, `Baixar` answers false.
                     d.reject();
                   }};
  EXPECT_FALSE(TfrmBaixaEstoque::Baixar());
  EXPECT_EQ(itens(), "");
}

TEST_F(BaixaEstoque, ProdutoDeLoteLimitadoAoLote) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bolote) "
       "values (1, 2, 'LOTE', 'S', 'N', 'S')");
  sessao->LerDados();
  sessao->empresa.bocntcusto = "N";
  comEstoque(11, 10);
  exec("update produto set cdtpproduto=2 where cdproduto=11");
  ::orvane::testkit::comMarcaDeEstoque(conn, "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque, dtvalidade) "
                                       "values (1, 1, 11, 'B', 6, :d2)",
       {{"d2", antes(-60)}});
  ::orvane::testkit::comMarcaDeEstoque(conn, "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque, dtvalidade) "
                                       "values (1, 2, 11, 'A', 4, :d1)",
       {{"d1", antes(-30)}});
  // B has the lower code but expires in 60 days, A in 30, so a choice by code would show B.
  // Quantity 5 fits the product's 10 but not lot A's 4, which shows that the lot sets the limit.
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<TfrmBaixaEstoque&>(d);
    f.edtcdproduto()->setText("11");
    f.produtoSaiu();
    EXPECT_TRUE(f.cbxnulote()->isVisible());
    EXPECT_EQ(f.cbxnulote()->currentText(), "A");  // the first to expire
    EXPECT_EQ(f.lblqtestoque()->text(), "4,0000");
    f.edtqtitem()->setText("5");
    f.ok();
    EXPECT_TRUE(f.isVisible());
    f.edtqtitem()->setText("3");
    f.ok();
    EXPECT_FALSE(f.isVisible()) << ultima();
  }};
  EXPECT_TRUE(TfrmBaixaEstoque::Baixar());
  // Lot A after issuing 3 of its 4: stock 1, taken out 3. The entry of 2 below turns this into 3
  // and 1.
  EXPECT_EQ(linhas("select qtestoque, qtsaida from itlote where cditlote=2"), "1:3");
  EXPECT_EQ(str("select nulote from itmovto where cdusuarioi is not null"), "A");
  // An entry shows the lot's stock too, proposes no quantity and gives back
  // to the lot what was taken out of it.
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<TfrmBaixaEstoque&>(d);
    f.edtcdproduto()->setText("11");
    f.produtoSaiu();
    EXPECT_EQ(f.cbxnulote()->currentText(), "A");
    EXPECT_EQ(f.lblqtestoque()->text(), "1,0000");
    EXPECT_EQ(f.edtqtitem()->text(), "");
    f.edtqtitem()->setText("2");
    f.ok();
  }};
  EXPECT_TRUE(TfrmBaixaEstoque::Entrar());
  EXPECT_EQ(linhas("select qtestoque, qtsaida from itlote where cditlote=2"), "3:1");
}

TEST_F(BaixaEstoque, ValorDoTipo) {
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto, bovalor, bovlvenda) values "
       "(1, 5, 'CONSUMO', 'S', 'S', 'N')");
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto, bovalor, bovlvenda) values "
       "(1, 6, 'AMOSTRA', 'S', 'N', 'S')");
  // Type 1 is created with `bovalor` 'S'. Turned to 'N', it takes neither the cost nor the sale
  // price, and the form shows the value box.
  exec("update tpmovto set bovalor='N' where cdempresa=1 and cdtpmovto=1");
  comEstoque(11, 10);
  comEstoque(12, 10);
  exec("update produto set vlvenda=12.5 where cdproduto=12");
  TRecalculoCustoMedio::ExecutarDtEstoque();
  // Written after the recalculation, so that the form finds this figure for product 11 and not a
  // computed one.
  exec("update hcustomedio set vlcustomedio=3.25 where cdproduto=11");
  auto tipo = [](int cd, const char* produto, bool valorVisivel) {
    return [=](QDialog& d) {
      auto& f = dynamic_cast<TfrmBaixaEstoque&>(d);
      // Looks the type up by its code, not by its position in the list.
      f.cbxcdtpmovto()->setCurrentIndex(f.cbxcdtpmovto()->findData(cd));
      EXPECT_EQ(f.edtvlunitario()->isVisible(), valorVisivel) << cd;
      linha(produto, "1", true)(d);
    };
  };
  passos.passos = {tipo(5, "11", false), tipo(6, "12", false), tipo(1, "12", true)};
  EXPECT_TRUE(TfrmBaixaEstoque::Baixar());
  // Type 5 takes the average cost 3.25, type 6 the sale price 12.5, and type 1 records 0 because
  // nothing was typed in its visible value box.
  EXPECT_EQ(linhas("select cdproduto, vlunitario from itmovto where cdusuarioi is not null order by cditmovto"),
            "11:3.25 12:12.5 12:0");
}

// An entry of 50 passes over a stock of 1, since the limit binds issues alone. Zero is still
// refused.
TEST_F(BaixaEstoque, EntradaAceitaQualquerQuantidade) {
  comEstoque(11, 1);
  passos.passos = {linha("11", "50")};
  EXPECT_TRUE(TfrmBaixaEstoque::Entrar());
  EXPECT_EQ(qtestoque(11), 51);
  passos.passos = {linha("11", "0")};
  EXPECT_FALSE(TfrmBaixaEstoque::Entrar());
  EXPECT_EQ(ultima(), "quantidade é um campo obrigatório.");
}

// F11 in the product box is its search button: the product search of the
// moves, and the chosen product shown.
TEST_F(BaixaEstoque, F11NoProdutoAbreABusca) {
  comEstoque(11, 10, "PARAFUSO");
  uitest::ScriptedPesquisas busca;
  busca.codigos = {11};
  // The form's searches now go to this local object, which answers with the queued codes and
  // records each call. It must be unset before the test ends, or the pointer would outlive it.
  ui::setPesquisas(&busca);
  std::string nome;
  passos.passos = {[&nome](QDialog& d) {
    auto& f = dynamic_cast<TfrmBaixaEstoque&>(d);
    QTest::keyClick(f.edtcdproduto(), Qt::Key_F11);
    nome = f.lblnmproduto()->text().toStdString();
    f.reject();
  }};
  TfrmBaixaEstoque::Baixar();
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Localizar produto bomovto"}));
  EXPECT_EQ(nome, "PARAFUSO");

  // A product the search offers but whose register lacks what a move needs
  // (its origin) is refused and not shown.
  comEstoque(12, 10, "PORCA");
  exec("update produto set cdorigem=null where cdempresa=1 and cdproduto=12");
  busca.codigos = {12};
  passos.passos = {[&nome](QDialog& d) {
    auto& f = dynamic_cast<TfrmBaixaEstoque&>(d);
    QTest::keyClick(f.edtcdproduto(), Qt::Key_F11);
    // Overwrites the "PARAFUSO" of the first round, so an empty name proves the refused product
    // was not shown.
    nome = f.lblnmproduto()->text().toStdString();
    f.reject();
  }};
  TfrmBaixaEstoque::Baixar();
  ui::setPesquisas(nullptr);
  EXPECT_EQ(nome, "");
  EXPECT_NE(ultima().find("origem é um campo obrigatório no cadastro de produto."), std::string::npos) << ultima();
}

// Enter walks the boxes (the product on to the type, the quantity on to
// "&Ok") without confirming the line; the limit shows its second-unit
// equivalent for a product with a unit ratio.
TEST_F(BaixaEstoque, EnterAvancaSemConfirmarALinha) {
  comEstoque(11, 10);
  // With ratio 2 and `bodividir` 'N' the second unit is the quantity times 2: 10 shows as 20, and
  // 4 as 8.
  exec("update produto set prunidade=2, bodividir='N' where cdempresa=1 and cdproduto=11");
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<TfrmBaixaEstoque&>(d);
    f.activateWindow();
    // Key presses move the real focus only in an active window. A failed assertion here leaves
    // just this step, not the whole test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.edtcdproduto()->setFocus();
    QTest::keyClicks(f.edtcdproduto(), "11");
    QTest::keyClick(f.edtcdproduto(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.cbxcdtpmovto());
    EXPECT_EQ(f.lblqtestoque()->text(), "10,0000");
    EXPECT_EQ(f.lblqtestoque2()->text(), "20,0000");
    f.edtqtitem()->setFocus();
    // Selects the proposed quantity so that the typed 4 replaces it instead of being added to its
    // digits.
    f.edtqtitem()->selectAll();
    QTest::keyClicks(f.edtqtitem(), "4");
    QTest::keyClick(f.edtqtitem(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.btnok());
    EXPECT_EQ(f.edtqtitem2()->text(), "8");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(itens(), "");
    // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f.grab().save(QString::fromUtf8(dir) + "/baixa-estoque.png");
    // Only Enter on the button itself confirms the line; until here `itens` was empty.
    QTest::keyClick(f.btnok(), Qt::Key_Return);
  }};
  EXPECT_TRUE(TfrmBaixaEstoque::Baixar());
  EXPECT_EQ(qtestoque(11), 6);
}

}  // namespace
}  // namespace orvane::stock::teste
