// "Carta Correção CTE" offscreen: corrections typed into its editors and kept
// with "&Salvar", the fields of the chosen group only, the value in upper case
// without accents, the grid's navigator, and "&OK" handing the rows over.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/db/dataset.h"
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
    ASSERT_EQ(f.tabela().recordCount(), 1);
    EXPECT_EQ(f.tabela().field("NMCARTACORRECAOCTEITEM").asString(), "Observações Gerais");
    // The grid's navigator filters and exports its rows.
    EXPECT_NE(f.findChild<QAction*>("tlbcorrecoesfiltrar"), nullptr);
    EXPECT_NE(f.findChild<QAction*>("tlbcorrecoesexportar"), nullptr);
    // A second row of a repeated group, item 2.
    QTest::mouseClick(f.findChild<QPushButton*>("btnnovo"), Qt::LeftButton);
    escolher(f.cbxgrupo(), "Observação do Contribuinte");
    escolher(f.cbxitem(), "Conteúdo do Campo");
    QTest::keyClicks(f.edtvalor(), QStringLiteral("pedido 778"));
    f.spnitem()->setValue(2);
    QTest::mouseClick(f.findChild<QPushButton*>("btnsalvar"), Qt::LeftButton);
    ASSERT_EQ(f.tabela().recordCount(), 2);
    // Back on the first row: the editors show it, the grid keeps each row's field name.
    f.tabela().first();
    EXPECT_EQ(f.cbxgrupo()->currentText(), QStringLiteral("Complemento"));
    EXPECT_EQ(f.cbxitem()->currentText(), QString::fromUtf8("Observações Gerais"));
    f.tabela().last();
    EXPECT_EQ(f.tabela().field("NMCARTACORRECAOCTEITEM").asString(), "Conteúdo do Campo");
    EXPECT_EQ(f.cbxitem()->currentText(), QString::fromUtf8("Conteúdo do Campo"));
    // With ORVANE_SCREENSHOT_DIR set, the letter as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f.grab().save(QString::fromUtf8(dir) + "/carta-cte.png");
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
