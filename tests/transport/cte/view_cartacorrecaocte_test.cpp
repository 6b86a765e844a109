// "Carta Correção CTE" offscreen: corrections typed into its editors and kept
// with "&Salvar", the fields of the chosen group only, the value in upper case
// without accents, and "&OK" handing the rows over.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/cte/view/cartacorrecaocte.h"

namespace {

using orvane::transport::TCorrecaoCte;
using orvane::transport::view::Tfrmcartacorrecaocte;

class FormularioCartaCte : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    orvane::ui::view::setExecucaoDialogo(&conduzir);
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  static void escolher(QComboBox* c, const char* texto) {
    const int i = c->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto;
    c->setCurrentIndex(i);
  }
  orvane::uitest::ConduzirDialogo conduzir;
};

TEST_F(FormularioCartaCte, RowsTypedAndSavedGoOutWithOk) {
  std::vector<TCorrecaoCte> correcoes;
  conduzir.passo = [this](QDialog& d) {
    auto& f = static_cast<Tfrmcartacorrecaocte&>(d);
    // A new row is being typed; OK is not there without rows.
    EXPECT_FALSE(f.findChild<QPushButton*>("btnnovo")->isEnabled());
    escolher(f.cbxgrupo(), "Complemento");
    // Only the fields of the group are offered.
    EXPECT_GE(f.cbxitem()->findText(QString::fromUtf8("Observações Gerais")), 0);
    EXPECT_LT(f.cbxitem()->findText(QStringLiteral("RNTRC")), 0);
    escolher(f.cbxitem(), "Observações Gerais");
    f.edtvalor()->setFocus();
    QTest::keyClicks(f.edtvalor(), QStringLiteral("entrega "));
    // Typed accents come through the input method, not as key codes.
    f.edtvalor()->insert(QString::fromUtf8("às 14h"));
    emit f.edtvalor()->editingFinished();
    EXPECT_EQ(f.edtvalor()->text(), QStringLiteral("ENTREGA AS 14H"));
    QTest::mouseClick(f.findChild<QPushButton*>("btnsalvar"), Qt::LeftButton);
    ASSERT_EQ(f.grdcorrecoes()->rowCount(), 1);
    EXPECT_EQ(f.grdcorrecoes()->item(0, 1)->text(), QString::fromUtf8("Observações Gerais"));
    // A second row of a repeated group, item 2.
    QTest::mouseClick(f.findChild<QPushButton*>("btnnovo"), Qt::LeftButton);
    escolher(f.cbxgrupo(), "Observação do Contribuinte");
    escolher(f.cbxitem(), "Conteúdo do Campo");
    QTest::keyClicks(f.edtvalor(), QStringLiteral("pedido 778"));
    f.spnitem()->setValue(2);
    QTest::mouseClick(f.findChild<QPushButton*>("btnsalvar"), Qt::LeftButton);
    ASSERT_EQ(f.grdcorrecoes()->rowCount(), 2);
    QTest::mouseClick(f.btnok(), Qt::LeftButton);
  };
  ASSERT_TRUE(Tfrmcartacorrecaocte::Executar(1, 1, "", correcoes));
  ASSERT_EQ(correcoes.size(), 2u);
  EXPECT_EQ(correcoes[0].dsitcartacorrecaocte, "ENTREGA AS 14H");
  EXPECT_EQ(correcoes[0].nuitem, 1);
  EXPECT_EQ(correcoes[1].dsitcartacorrecaocte, "PEDIDO 778");
  EXPECT_EQ(correcoes[1].nuitem, 2);
  EXPECT_EQ(getStr("select dscartacorrecaocteitem from cartacorrecaocteitem where cdcartacorrecaocteitem = :i",
                   {{"i", correcoes[1].cdcartacorrecaocteitem}}),
            "xTexto");
}

}  // namespace
