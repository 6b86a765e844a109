// The print-sequence dialog "Sequência Impressão", driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>

#include "reports/dialogs/view/dlgsequenciaimpressao.h"
#include "tests/reports/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::reports::view {
namespace {

// Drives the print-range dialog without a modal loop and checks its messages, its result and the
// numbers it hands back. The fixture registers one Passo as the dialog runner, so a call to
// ObterSequenciaImpressao ends up in executar, which records the title, shows the dialog, runs the
// lambda in fazer and returns the dialog's result. That lambda must be set before the call. The
// first test instead builds the dialog itself and calls its handlers directly. Messages collect in
// the fixture's person, which is cleared between steps so that ultima tells what the latest step
// said.
class Passo : public ui::view::ExecucaoDialogo {
 public:
  std::function<void(QDialog&)> fazer;
  std::string titulo;
  int executar(QDialog& d) override {
    titulo = d.windowTitle().toStdString();
    d.show();
    if (fazer) fazer(d);
    d.hide();
    return d.result();
  }
};

class Sequencia : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    ui::view::setExecucaoDialogo(&passo);
  }
  void TearDown() override {
    // The runner is registered by its address inside this fixture, so it is withdrawn before the
    // fixture dies; the next dialog would otherwise run through a dangling pointer.
    ui::view::setExecucaoDialogo(nullptr);
    ReportsFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? std::string() : person.messages().back().text; }
  Passo passo;
};

TEST_F(Sequencia, LeavingTheBoxesChecksTheRange) {
  Tfrmdlgsequenciaimpressao d;
  d.show();
  d.edtinicio()->setValue(5);
  d.sairInicio();
  EXPECT_EQ(d.edttermino()->value(), 5) << "start 5, end 0: the end takes the start";
  d.edtinicio()->setValue(8);
  d.edttermino()->setValue(3);
  d.edttermino()->setFocus();
  d.sairInicio();
  EXPECT_EQ(ultima(), "Numeração tem que estar em sequência.");
  person.clear();
  d.sairTermino();
  EXPECT_EQ(ultima(), "Numeração tem que estar em sequência.");
  EXPECT_EQ(d.edttermino()->value(), 3);
  person.clear();
  // The end is still 3, so 0..3 is in sequence and only the rule against zero can object.
  d.edtinicio()->setValue(0);
  d.btnokClick();
  EXPECT_EQ(ultima(), "Sequência tem que ser maior que zero.");
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
}

TEST_F(Sequencia, TheRangeComesBackOnlyWhenConfirmed) {
  std::int64_t inicio = 1, termino = 2;
  passo.fazer = [](QDialog& d) {
    auto& s = dynamic_cast<Tfrmdlgsequenciaimpressao&>(d);
    s.edtinicio()->setValue(10);
    s.edttermino()->setValue(20);
    s.btncancelar()->click();
  };
  EXPECT_FALSE(Tfrmdlgsequenciaimpressao::ObterSequenciaImpressao("Lacres", inicio, termino));
  EXPECT_EQ(inicio, 1);
  EXPECT_EQ(termino, 2);
  passo.fazer = [](QDialog& d) {
    auto& s = dynamic_cast<Tfrmdlgsequenciaimpressao&>(d);
    s.edtinicio()->setValue(10);
    s.edttermino()->setValue(20);
    s.btnok()->click();
  };
  EXPECT_TRUE(Tfrmdlgsequenciaimpressao::ObterSequenciaImpressao("Lacres", inicio, termino));
  EXPECT_EQ(inicio, 10);
  EXPECT_EQ(termino, 20);
  EXPECT_EQ(passo.titulo, "Sequência Impressão Lacres");
}

// Enter in a box confirms without leaving it: the range is checked all the same.
TEST_F(Sequencia, EnterInABoxConfirmsOnlyARangeInSequence) {
  // Both variables live across the cases and carry over: the refused 8..3 must leave 1 and 2
  // untouched, then 5..0 writes 5 and 5, then 4..9 overwrites those. A new refused case therefore
  // has to expect the numbers of the case before it.
  std::int64_t inicio = 1, termino = 2;
  struct Caso {
    int de, ate;
    bool confirma;
    std::int64_t inicio, termino;
  } casos[] = {
      {8, 3, false, 1, 2},  // out of order: the message, the dialog stays
      {5, 0, true, 5, 5},   // no end: the end takes the start
      {4, 9, true, 4, 9},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.de) + ".." + std::to_string(c.ate));
    person.clear();
    passo.fazer = [&c](QDialog& d) {
      auto& s = dynamic_cast<Tfrmdlgsequenciaimpressao&>(d);
      s.edtinicio()->setValue(c.de);
      s.edttermino()->setValue(c.ate);
      QTest::keyClick(s.edttermino(), Qt::Key_Return);
    };
    EXPECT_EQ(Tfrmdlgsequenciaimpressao::ObterSequenciaImpressao("Lacres", inicio, termino), c.confirma);
    EXPECT_EQ(inicio, c.inicio);
    EXPECT_EQ(termino, c.termino);
    EXPECT_EQ(ultima(), c.confirma ? "" : "Numeração tem que estar em sequência.");
  }
}

}  // namespace
}  // namespace orvane::reports::view
