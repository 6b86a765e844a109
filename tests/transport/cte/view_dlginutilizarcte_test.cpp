// "Inutilizar CTE" offscreen: the range typed into its boxes, the end and the
// date filled from the series' CT-e, a refused range, and "&Ok" giving the request.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/cte/view/dlginutilizarcte.h"

namespace {

using orvane::transport::TInutilizarCte;
using orvane::transport::view::Tfrmdlginutilizarcte;

// Seeds a series holding two issued CT-e, numbers 10 and 13, which leaves 11 and 12 as a gap to be
// voided. The dialog executor is global and points at the member conduzir, so TearDown clears it
// before the fixture is destroyed.
class DialogoInutilizarCte : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    orvane::ui::view::setExecucaoDialogo(&conduzir);
    exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) values (1, 58, '57', "
         "'CTE 2', '2', 0)");
    exec("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, dtemissao) values (1, 710, "
         "10, 58, '57', '00', '2026-03-02')");
    // The two issue dates differ so the test can tell which neighbour the dialog copies:
    // 2026-03-20 comes from number 13, above the gap, and 2026-03-02 from number 10, below it.
    exec("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, dtemissao) values (1, 713, "
         "13, 58, '57', '00', '2026-03-20')");
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  // Replaces the box's content with real keystrokes. Focus stays in the box afterwards, so
  // editingFinished is emitted by hand to make the dialog check the number and fill its dependent
  // boxes.
  static void digitar(QLineEdit* e, const char* texto) {
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, QString::fromUtf8(texto));
    emit e->editingFinished();
  }
  orvane::uitest::ConduzirDialogo conduzir;
};

TEST_F(DialogoInutilizarCte, TheRangeTypedTakesItsEndAndDateAndOkGivesTheRequest) {
  TInutilizarCte pedido;
  // The steps are stored here and run when Inutilizar_CTE executes the dialog. A failed ASSERT
  // inside leaves the lambda, not the test, so the checks on pedido still run.
  conduzir.passo = [this](QDialog& d) {
    auto& f = static_cast<Tfrmdlginutilizarcte&>(d);
    const int i = f.cbxcdserie()->findText(QStringLiteral("CTE 2"));
    ASSERT_GE(i, 0);
    f.cbxcdserie()->setCurrentIndex(i);
    // A start above the last issued number is refused.
    digitar(f.edtnuctei(), "14");
    ASSERT_FALSE(person.messages().empty());
    EXPECT_NE(person.messages().back().text.find("Não existe cte acima do número 14."), std::string::npos);
    digitar(f.edtnuctei(), "11");
    EXPECT_EQ(f.edtnuctef()->text(), QStringLiteral("11"));
    EXPECT_EQ(f.findChild<QDateEdit*>("edtdtemissao")->date(), QDate(2026, 3, 20));
    // An end past an issued number is refused.
    person.clear();
    // With 11 as the start, an end of 13 lands on an issued number and is refused, while 12 below
    // keeps the range inside the gap.
    digitar(f.edtnuctef(), "13");
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, "Já existe cte com o número 13 lançada no sistema.");
    digitar(f.edtnuctef(), "12");
    QTest::keyClicks(f.findChild<QPlainTextEdit*>("memdsjustificativa"), QStringLiteral("Numeracao pulada por falha"));
    QTest::mouseClick(f.btnok(), Qt::LeftButton);
  };
  ASSERT_TRUE(Tfrmdlginutilizarcte::Inutilizar_CTE(pedido));
  EXPECT_EQ(pedido.cdserie, 58);
  EXPECT_EQ(pedido.nuinicio, 11);
  EXPECT_EQ(pedido.nutermino, 12);
  EXPECT_EQ(pedido.dtemissao, orvane::core::Date::fromCivil(2026, 3, 20));
  EXPECT_EQ(pedido.dsjustificativa, "Numeracao pulada por falha");
}

}  // namespace
