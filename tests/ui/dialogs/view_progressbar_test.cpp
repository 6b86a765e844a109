// The progress strip of long loops, offscreen.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "ui/dialogs/view/progressbar.h"

namespace {

using orvane::ui::view::Tfrmprogressbar;

// The caption is read after each call, so the loop catches both the count and the moment the bar
// turns over. With a maximum of 5, the fifth record already leaves the bar at 0 while its caption
// still says "Registro 5 de 5"; the sixth is counted as 1.
TEST(Progresso, CaptionsCountTheRecordsAndTheOuterBarStartsAgainWhenFull) {
  Tfrmprogressbar p;
  p.setMax1(5);
  std::vector<QString> legendas;
  for (int i = 0; i < 6; ++i) {
    p.AdicionarRegistro(i == 2 ? "abc" : "");
    legendas.push_back(p.legenda());
    if (i == 4) {
      EXPECT_EQ(p.progress1(), 0);
    }
  }
  EXPECT_EQ(legendas, (std::vector<QString>{"Registro 1 de 5", "Registro 2 de 5", "Registro 3 de 5 - abc",
                                            "Registro 4 de 5", "Registro 5 de 5", "Registro 1 de 5"}));
  // The plain progress wraps at 100 whatever the maximum.
  p.setMax1(10);
  for (int i = 0; i < 99; ++i) p.AdicionarProgresso("x");
  EXPECT_EQ(p.progress1(), 99);
  p.AdicionarProgresso("x");
  EXPECT_EQ(p.progress1(), 0);
  p.setMax1(2.5);
  // Without accumulating, the count stays at 0, and the fractional maximum is shown with a decimal
  // comma.
  p.AdicionarRegistrosSemAcumular("");
  EXPECT_EQ(p.legenda(), "Registro 0 de 2,5");
}

TEST(Progresso, InnerBarsGrowTheStripAndHidingThemShrinksIt) {
  Tfrmprogressbar p;
  EXPECT_EQ(p.height(), 22);
  // A maximum alone shows no inner bar; the first record of each does, taking the height from 22
  // to 43 and then 62.
  p.setMax2(3);
  p.setMax3(3);
  EXPECT_EQ(p.height(), 22);
  EXPECT_TRUE(p.pgb(2)->isHidden());
  p.AdicionarRegistro2("item");
  EXPECT_EQ(p.height(), 43);
  EXPECT_EQ(p.texto(2), "Registro 1 de 3 - item");
  p.AdicionarRegistro3();
  EXPECT_EQ(p.height(), 62);
  p.AdicionarRegistro2();
  EXPECT_EQ(p.height(), 62);
  EXPECT_EQ(p.progress2(), 2);
  // Hiding the second bar takes the third's room too: 62 falls to 22, not to 43.
  p.setVisible2(false);
  EXPECT_EQ(p.height(), 22);
  p.setProgress3(1);
  EXPECT_EQ(p.height(), 62);
}

TEST(Progresso, TheWindowOfTheLoopTakesNoInputUntilTheStripIsGone) {
  QWidget janela;
  auto* botao = new QPushButton("Gerar", &janela);
  int cliques = 0;
  QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
  janela.show();
  {
    Tfrmprogressbar p(&janela);
    p.show();
    p.setMax1(3);
    for (int i = 0; i < 3; ++i) {
      // The click comes before the record is counted, so the window must already refuse input on
      // the first pass.
      QTest::mouseClick(botao, Qt::LeftButton);
      p.AdicionarRegistro();
    }
    EXPECT_FALSE(janela.isEnabled());
  }
  EXPECT_EQ(cliques, 0);
  EXPECT_TRUE(janela.isEnabled());
  // This click shows that the button is connected, so the zero above comes from the blocked
  // window.
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_EQ(cliques, 1);
}

}  // namespace
