// The shared form base on a screen smaller than a form, offscreen over a real
// database copy: a form taller than the screen's available area opens within
// it and scrolls to the field taking the focus, in the focus order its fields
// were built in and with the rights applied; one that fits opens whole,
// without scroll bars; inside a host smaller than its body it scrolls there;
// a page hidden by the form's rules or the rights no longer makes the page
// control as tall as itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::uitest {
namespace {

using ui::view::registro::RecordFormWindow;

// A record form built as the module forms are: the header, a group of
// `linhas` labelled edits made on the form and laid in the group, the page
// control, the controller over a real table, the actions and the end.
class FormLinhas final : public RecordFormWindow {
 public:
  FormLinhas(platform::db::Connection& c, int linhas, QWidget* dono = nullptr)
      : RecordFormWindow(dono, "frmlinhas", "Linhas"), qry_(c) {
    qry_.setSql("select cdcondpagto, nmcondpagto from condpagto where cdempresa=1 and cdcondpagto=:cdcondpagto");
    criarCabecalho("Linhas");
    auto* grupo = new QGroupBox(QStringLiteral("Campos"), this);
    grupo->setObjectName("gbxcampos");
    auto* g = new QGridLayout(grupo);
    for (int i = 0; i < linhas; ++i) {
      auto* e = new QLineEdit(this);
      e->setObjectName(QStringLiteral("edtcampo%1").arg(i));
      auto* l = new QLabel(QStringLiteral("Campo %1").arg(i), this);
      l->setBuddy(e);
      g->addWidget(l, i, 0);
      g->addWidget(e, i, 1);
    }
    raiz()->addWidget(grupo);
    criarPaginas()->addTab(new QWidget, QStringLiteral("Página"));
    criarControlador("condpagto", "Condição Pagamento", "a", qry_);
    qry_.setParam("cdcondpagto", std::int64_t{-1});
    qry_.open();
    ligarAcoes([this] { controlador().Salvar(true); });
    concluir();
  }
  QScrollArea* rolagem() const { return findChild<QScrollArea*>("orvaneRolagem"); }
  QLineEdit* campo(int i) const { return findChild<QLineEdit*>(QStringLiteral("edtcampo%1").arg(i)); }
  // Whether all of `w` lies in the part of the body on view.
  bool aVista(const QWidget* w) const {
    const QWidget* vista = rolagem()->viewport();
    return vista->rect().contains(QRect(w->mapTo(vista, QPoint(0, 0)), w->size()));
  }

 private:
  platform::db::Query qry_;
};

class FormNaTela : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, 1, 'A VISTA', 'S')");
  }
  void abrir(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
  }
};

// Sixty rows ask more than the screen has: the form opens within the
// available area with the toolbar outside the scroll; Tab walks the fields in
// the order they were built (no stop on the scroll area, the field the rights
// hide skipped) and each field reached comes into view, down to the last.
TEST_F(FormNaTela, ATallFormOpensWithinTheScreenAndEveryFieldComesIntoViewAsItTakesTheFocus) {
  constexpr int kLinhas = 60;
  direitos({{"FRMLINHAS", "EDTCAMPO30", "S", "N"}, {"FRMLINHAS", "EDTCAMPO31", "N", "S"}});
  FormLinhas f(conn, kLinhas);
  abrir(f);
  const QRect area = f.screen()->availableGeometry();
  ASSERT_GT(f.findChild<QWidget*>("orvaneCorpo")->minimumSizeHint().height(), area.height()) << "the fixture";
  EXPECT_TRUE(area.contains(f.frameGeometry())) << "within the screen";
  EXPECT_EQ(f.frameGeometry().height(), area.height()) << "as tall as the screen lets it";
  QScrollArea* rolagem = f.rolagem();
  ASSERT_TRUE(rolagem);
  EXPECT_TRUE(rolagem->verticalScrollBar()->isVisible());
  auto* barra = f.findChild<QToolBar*>("tlb");
  ASSERT_TRUE(barra);
  EXPECT_FALSE(rolagem->isAncestorOf(barra)) << "the toolbar does not scroll";
  EXPECT_TRUE(f.rect().contains(QRect(barra->mapTo(&f, QPoint(0, 0)), barra->size())));
  EXPECT_TRUE(f.campo(30)->isHidden()) << "the rights reach the fields inside the scroll";
  EXPECT_FALSE(f.campo(31)->isEnabled());
  EXPECT_FALSE(f.aVista(f.campo(kLinhas - 1)));

  f.campo(0)->setFocus();
  QApplication::processEvents();
  std::vector<QString> visitados;
  for (int i = 1; i < kLinhas - 2; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_TRUE(foco);
    visitados.push_back(foco->objectName());
    EXPECT_TRUE(f.aVista(foco)) << foco->objectName().toStdString() << " in view";
  }
  std::vector<QString> esperados;
  for (int i = 1; i < kLinhas; ++i)
    if (i != 30 && i != 31) esperados.push_back(QStringLiteral("edtcampo%1").arg(i));
  EXPECT_EQ(visitados, esperados);
  EXPECT_GT(rolagem->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(f.aVista(f.campo(kLinhas - 1)));
}

// A form that fits opens at its own size, its body whole and no scroll bar
// shown, one whose body asks more grows to it within the screen; a form larger than a host that holds it (the main window's panel)
// leaves the host its size and scrolls inside it.
TEST_F(FormNaTela, AFormThatFitsShowsNoScrollBarAndOneInASmallerHostScrollsThere) {
  FormLinhas pequeno(conn, 3);
  abrir(pequeno);
  const QRect area = pequeno.screen()->availableGeometry();
  const QSize borda = pequeno.frameGeometry().size() - pequeno.size();
  EXPECT_EQ(pequeno.size(), QSize(980, 640).boundedTo(area.size() - borda));
  EXPECT_FALSE(pequeno.rolagem()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(pequeno.rolagem()->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(pequeno.aVista(pequeno.campo(2)));
  EXPECT_EQ(pequeno.rolagem()->frameWidth(), 0);
  pequeno.close();

  // Taller than the size it is built at, but not than the screen: it grows.
  FormLinhas medio(conn, 20);
  abrir(medio);
  const int corpo = medio.findChild<QWidget*>("orvaneCorpo")->minimumSizeHint().height();
  ASSERT_GT(corpo, 640) << "the fixture";
  ASSERT_LT(corpo + 60, area.height()) << "the fixture";
  EXPECT_GT(medio.height(), corpo);
  EXPECT_TRUE(area.contains(medio.frameGeometry()));
  EXPECT_FALSE(medio.rolagem()->verticalScrollBar()->isVisible());
  EXPECT_TRUE(medio.aVista(medio.campo(19)));
  medio.close();

  QWidget host;
  auto* l = new QGridLayout(&host);
  auto* f = new FormLinhas(conn, 60, &host);
  l->addWidget(f, 0, 0);
  host.resize(700, 400);
  abrir(host);
  EXPECT_EQ(host.size(), QSize(700, 400)) << "the form's body does not stretch its host";
  EXPECT_TRUE(f->rolagem()->verticalScrollBar()->isVisible());
  f->campo(59)->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(f->aVista(f->campo(59)));
}

// A page of fifteen edits, taller than every other page of the form.
QWidget* paginaAlta(FormLinhas& f) {
  auto* p = new QWidget;
  p->setObjectName("tbsalta");
  auto* l = new QVBoxLayout(p);
  for (int i = 0; i < 15; ++i) l->addWidget(new QLineEdit(p));
  f.paginas()->addTab(p, QStringLiteral("Alta"));
  return p;
}

// The stack of pages asks for its largest page, shown or not: a page hidden
// through the base, through the surface the form's rules write through or by
// the user's rights leaves the page control the size of the pages shown, and
// shown again it counts again.
TEST_F(FormNaTela, AHiddenPageNoLongerSetsTheSizeOfThePageControl) {
  struct Caso {
    const char* como;
    std::function<void(FormLinhas&, bool)> mostrar;
  };
  const Caso casos[] = {
      {"the base's paginaVisivel", [](FormLinhas& f, bool v) { f.paginaVisivel("Alta", v); }},
      {"the form's surface", [](FormLinhas& f, bool v) { f.tela().setVisible("tbsalta", v); }},
  };
  for (const Caso& c : casos) {
    FormLinhas f(conn, 2);
    QWidget* alta = paginaAlta(f);
    abrir(f);
    QTabWidget* pgc = f.paginas();
    const int comAlta = pgc->minimumSizeHint().height();
    ASSERT_GT(comAlta, alta->minimumSizeHint().height()) << c.como;
    c.mostrar(f, false);
    EXPECT_FALSE(pgc->isTabVisible(1)) << c.como;
    EXPECT_LT(pgc->minimumSizeHint().height(), alta->minimumSizeHint().height()) << c.como;
    c.mostrar(f, true);
    EXPECT_TRUE(pgc->isTabVisible(1)) << c.como;
    EXPECT_EQ(pgc->minimumSizeHint().height(), comAlta) << c.como;
  }
  direitos({{"FRMLINHAS", "TBSALTA", "S", "N"}});
  FormLinhas f(conn, 2);
  QWidget* alta = paginaAlta(f);
  abrir(f);
  EXPECT_FALSE(f.paginas()->isTabVisible(1)) << "the rights";
  EXPECT_LT(f.paginas()->minimumSizeHint().height(), alta->minimumSizeHint().height()) << "the rights";
}

}  // namespace
}  // namespace orvane::uitest
