// The dialog "Cálculo do Peso" offscreen on a real session: the page, captions
// and first box of the product's shape, the boxes the product fills and
// locks, recalculation as the person types, "&Ok" only for a weight above 0,
// and what reaches the caller on "&Ok" and on "&Cancelar".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include "stock/weight/controller/calculo_peso.h"
#include "stock/weight/view/calculo_peso.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::stocktest {
namespace {

using stock::view::Tfrmcalculopeso;

// Shows the dialog without a modal loop; the step plays the person.
class Passo : public ui::view::ExecucaoDialogo {
 public:
  // Runs while the dialog is shown. Left empty, the dialog is shown and hidden at once, and its
  // result stays that of a dialog nobody confirmed.
  std::function<void(Tfrmcalculopeso&)> fazer;
  // Qt's accept and reject set the result that is returned here, so a click inside fazer decides
  // what the caller sees. The cast to a reference throws std::bad_cast if another kind of dialog
  // is opened.
  int executar(QDialog& d) override {
    d.show();
    if (fazer) fazer(dynamic_cast<Tfrmcalculopeso&>(d));
    d.hide();
    return d.result();
  }
};

class CalculoPesoDialogo : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    uitest::SessionFixture::SetUp();
    // The fixture lends its own passo by pointer, so TearDown has to take it back before the
    // fixture is destroyed.
    ui::view::setExecucaoDialogo(&passo);
    int cd = 0;
    // The position in this list is the shape's code: 1 square bar, 2 unknown shape, 3 sheet, 4
    // tube, 5 profile. The products below refer to those numbers, so a new shape goes at the end.
    for (const char* nome : {"barra quadrada", "triangulo", "CHAPA", "tubo retangular", "perfil U"})
      exec("insert into forma (cdforma, nmforma) values (:c, :n)", {{"c", ++cd}, {"n", std::string(nome)}});
    exec("insert into material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico, numultiplicar) "
         "values (1, 1, 'ACO 1045', 7.85, 0)");
    exec("insert into material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico, numultiplicar) "
         "values (1, 2, 'ACO DOBRO', 7.85, 2)");
    // 10 square bar 20 x 500; 11 an unknown shape; 12 a sheet 1000 wide and 2
    // thick; 13 a rectangular tube; 14 nothing; 15 a profile of 4,5 kg/m with a
    // multiplier of 2.
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma, qtdiametro, qtcomprimento) "
         "values (1, 10, 1, 1, 20, 500)");
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma, qtdiametro, qtcomprimento) "
         "values (1, 11, 1, 2, 20, 500)");
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma, qtlargura, qtespessura, qtcomprimento) "
         "values (1, 12, 1, 3, 1000, 2, 3000)");
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma) values (1, 13, 1, 4)");
    exec("insert into produto (cdempresa, cdproduto) values (1, 14)");
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma, qtkilometro) values (1, 15, 2, 5, 4.5)");
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    uitest::SessionFixture::TearDown();
  }
  // Clears the box and then types key by key, so the dialog goes through the states in between as
  // it does with a person. The ASSERT leaves this helper but not the test that called it.
  static void digitar(Tfrmcalculopeso& d, const std::string& caixa, const char* texto) {
    QLineEdit* e = d.caixa(caixa);
    ASSERT_NE(e, nullptr) << caixa;
    e->clear();
    QTest::keyClicks(e, QString::fromUtf8(texto));
  }
  Passo passo;
};

TEST_F(CalculoPesoDialogo, ASquareBarOpensTheRoundBarPageCaptionedAlturaAndReturnsItsWeight) {
  std::string dsformula = "antes";
  // Values the dialog would not produce for this product, so the checks after the call show that
  // "&Ok" overwrote both.
  double qtpeso = 9.5;
  passo.fazer = [](Tfrmcalculopeso& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Cálculo do Peso"));
    EXPECT_EQ(d.paginaAtual(), "BARRA REDONDA");
    EXPECT_EQ(d.legenda("edtdiametrobarraredonda")->text(), QStringLiteral("Altura"));
    EXPECT_EQ(d.legenda("edtcomprimentobarraredonda")->text(), QStringLiteral("Comprimento"));
    EXPECT_EQ(d.focusWidget(), d.caixa("edtdiametrobarraredonda"));
    EXPECT_EQ(d.caixa("edtdiametrobarraredonda")->text(), "20");
    EXPECT_EQ(d.caixa("edtcomprimentobarraredonda")->text(), "500");
    EXPECT_EQ(d.lblforma()->text(), "barra quadrada");
    EXPECT_EQ(d.lblmaterial()->text(), "ACO 1045");
    EXPECT_EQ(d.lblpesoespecifico()->text(), "7,85");
    // The square formula, not the round one.
    EXPECT_NEAR(d.peso(), 1.57, 1e-12);
    EXPECT_EQ(d.lblformula()->text(), QStringLiteral("Ø:20XCo:500mm"));
    EXPECT_EQ(d.lblcalculo()->text(), QStringLiteral("((Ø X Ø X Peso Esp)/1000000) X Comp"));
    EXPECT_EQ(d.lblpeso()->text(), "1,570");
    EXPECT_TRUE(d.btnok()->isEnabled());
    uitest::fotografar(d, "calculo-peso", false);
    QTest::mouseClick(d.btnok(), Qt::LeftButton);
  };
  // Calcular runs the dialog through passo, so the checks in the step above have run by the time
  // it returns.
  EXPECT_TRUE(Tfrmcalculopeso::Calcular(false, "10", dsformula, qtpeso));
  EXPECT_EQ(dsformula, "Ø:20XCo:500mm");
  EXPECT_NEAR(qtpeso, 1.57, 1e-12);
}

TEST_F(CalculoPesoDialogo, OkStaysDisabledAtWeightZeroAndCancellingLeavesTheCallersValues) {
  // An unknown shape weighs nothing whatever is typed; so does a product
  // without a shape.
  for (const char* produto : {"11", "14", "abc"}) {
    // Product 11 has the shape "triangulo", 14 has no shape and "abc" is no product at all. The
    // three behave alike: the round bar's page, its plain caption and a weight that stays 0 with
    // both boxes filled.
    SCOPED_TRACE(produto);
    std::string dsformula = "antes";
    double qtpeso = 9.5;
    passo.fazer = [](Tfrmcalculopeso& d) {
      EXPECT_EQ(d.paginaAtual(), "BARRA REDONDA");
      EXPECT_EQ(d.legenda("edtdiametrobarraredonda")->text(), QStringLiteral("Diâmetro"));
      digitar(d, "edtdiametrobarraredonda", "30");
      digitar(d, "edtcomprimentobarraredonda", "100");
      EXPECT_EQ(d.peso(), 0);
      EXPECT_FALSE(d.btnok()->isEnabled());
      // A disabled button ignores click(), so the dialog must still be open afterwards.
      d.btnok()->click();
      EXPECT_TRUE(d.isVisible());
      QTest::mouseClick(d.btncancelar(), Qt::LeftButton);
    };
    EXPECT_FALSE(Tfrmcalculopeso::Calcular(false, produto, dsformula, qtpeso));
    EXPECT_EQ(dsformula, "antes");
    EXPECT_EQ(qtpeso, 9.5);
  }

  // Cancelling a valid weight leaves them too.
  std::string dsformula = "antes";
  double qtpeso = 9.5;
  passo.fazer = [](Tfrmcalculopeso& d) {
    // Product 10 fills both boxes of its page, so there is a weight before anything is typed.
    EXPECT_GT(d.peso(), 0);
    QTest::mouseClick(d.btncancelar(), Qt::LeftButton);
  };
  EXPECT_FALSE(Tfrmcalculopeso::Calcular(false, "10", dsformula, qtpeso));
  EXPECT_EQ(dsformula, "antes");
  EXPECT_EQ(qtpeso, 9.5);
}

TEST_F(CalculoPesoDialogo, EveryChangeRecalculatesAndAnEmptiedBoxTakesTheWeightBackToZero) {
  std::string dsformula;
  double qtpeso = 0;
  passo.fazer = [](Tfrmcalculopeso& d) {
    EXPECT_EQ(d.paginaAtual(), "CHAPA");
    EXPECT_EQ(d.focusWidget(), d.caixa("edtcomprimentochapa"));
    // Width and thickness come from the product; the sheet's length does not.
    EXPECT_EQ(d.caixa("edtlargurachapa")->text(), "1000");
    EXPECT_EQ(d.caixa("edtespessurachapa")->text(), "2");
    EXPECT_EQ(d.caixa("edtcomprimentochapa")->text(), "");
    EXPECT_EQ(d.peso(), 0);
    EXPECT_FALSE(d.btnok()->isEnabled());
    digitar(d, "edtcomprimentochapa", "2000");
    // 2 x 1000 x 2000 x 7.85 / 1000000 = 31.4. The product's own length of 3000 plays no part,
    // because that box opened empty.
    EXPECT_NEAR(d.peso(), 31.4, 1e-12);
    EXPECT_EQ(d.lblformula()->text(), "# 2x1000x2000mm");
    EXPECT_EQ(d.lblcalculo()->text(), "(Esp X Larg X Comp X Peso Esp)/1000000");
    EXPECT_EQ(d.lblpeso()->text(), "31,400");
    EXPECT_TRUE(d.btnok()->isEnabled());
    // The box is emptied first, so the weight drops to 0 before the new thickness brings it to 2.5
    // x 1000 x 2000 x 7.85 / 1000000 = 39.25.
    digitar(d, "edtespessurachapa", "2,5");
    EXPECT_NEAR(d.peso(), 39.25, 1e-12);
    d.caixa("edtlargurachapa")->clear();
    EXPECT_EQ(d.peso(), 0);
    EXPECT_FALSE(d.btnok()->isEnabled());
    digitar(d, "edtlargurachapa", "1000");
    QTest::mouseClick(d.btnok(), Qt::LeftButton);
  };
  EXPECT_TRUE(Tfrmcalculopeso::Calcular(false, "12", dsformula, qtpeso));
  EXPECT_EQ(dsformula, "# 2,5x1000x2000mm");
  EXPECT_NEAR(qtpeso, 39.25, 1e-12);
}

TEST_F(CalculoPesoDialogo, ReadOnlyLocksTheBoxesTheProductFillsAndTheMultiplierApplies) {
  for (bool readonly : {true, false}) {
    SCOPED_TRACE(readonly);
    Tfrmcalculopeso d;
    // The dialog is loaded without being shown: filling, locking and recalculating must not depend
    // on a modal run.
    d.carregar(readonly, "15");
    EXPECT_EQ(d.paginaAtual(), "forma");
    for (const std::string& nome : stock::caixasDoProduto()) EXPECT_EQ(d.caixa(nome)->isEnabled(), !readonly) << nome;
    // These boxes are not among those the product fills, so they stay open in both modes; locking
    // them would leave no way to enter the missing dimensions.
    for (const char* livre : {"edtlargurabobina", "edtlado1", "edtdiametrofuroflangeada", "edtcomprimentobucha"})
      EXPECT_TRUE(d.caixa(livre)->isEnabled()) << livre;
    EXPECT_EQ(d.caixa("edtkiloforma")->text(), "4,5");
    // setText emits textChanged but not textEdited, so the recalculation has to follow the former
    // to notice this.
    d.caixa("edtmetroforma")->setText("6");
    EXPECT_NEAR(d.peso(), 54, 1e-12);  // 4,5 kg/m x 6 m x 2
    // The multiplier doubles the weight but leaves the formula's text alone.
    EXPECT_EQ(d.formula(), "4,5 kg/m x 6m");
  }
}

TEST_F(CalculoPesoDialogo, TheTubeBoxesTurnLightYellowWhileFocusedAndWhiteWhenLeft) {
  passo.fazer = [](Tfrmcalculopeso& d) {
    d.activateWindow();
    // Focus events go to the active window, so without this wait the colours below would depend on
    // timing. The ASSERT leaves the lambda; the dialog is then hidden and counts as not confirmed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.paginaAtual(), "TUBO RETANGULAR");
    const QColor amarelo(255, 255, 147);
    const QColor branco(255, 255, 255);
    const char* caixas[] = {"edtlado1", "edtlado2", "edtespessuratubo", "edtcomprimentotubo"};
    for (const char* nome : caixas) {
      SCOPED_TRACE(nome);
      d.caixa(nome)->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(d.caixa(nome)->palette().color(QPalette::Base), amarelo);
      // The names can be compared as pointers because both come from the same array.
      for (const char* outra : caixas)
        if (outra != nome && d.caixa(outra)->palette().color(QPalette::Base) != branco) ADD_FAILURE() << outra;
    }
    digitar(d, "edtlado1", "50");
    digitar(d, "edtlado2", "30");
    digitar(d, "edtespessuratubo", "2");
    // Three of the page's four boxes are filled, which still counts as no weight.
    EXPECT_EQ(d.peso(), 0);
    digitar(d, "edtcomprimentotubo", "6000");
    EXPECT_NEAR(d.peso(), 14318.4, 1e-9);
    QTest::mouseClick(d.btncancelar(), Qt::LeftButton);
  };
  std::string dsformula;
  double qtpeso = 0;
  EXPECT_FALSE(Tfrmcalculopeso::Calcular(false, "13", dsformula, qtpeso));
}

}  // namespace
}  // namespace orvane::stocktest
