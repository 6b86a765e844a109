// Every form the main window opens, in the room the main window leaves it on
// a screen of 1366x768: no sideways scrolling of the body, and a header whose
// captions and boxes never lie on one another at the widths a person uses.
// With ORVANE_FORM_PICTURES set to a folder, each form's picture is saved
// there as it was checked (run under Xvfb to see it as a person does).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "app/modulos.h"
#include "einvoice/settings/view/zazi.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "services/contracts/view/dialogo_calculoprestacao.h"
#include "services/contracts/view/dialogo_negociacao.h"
#include "stock/products/view/novo_produto.h"
#include "tests/app/mainwin/fixture.h"
#include "tests/ui/janelas_em_passos.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/record_form_window.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

constexpr int kLargura = 1366;
constexpr int kAltura = 768;

// The folder the pictures go to, empty when none is asked for.
std::filesystem::path pastaDeRetratos() {
  const char* p = std::getenv("ORVANE_FORM_PICTURES");
  return p && *p ? std::filesystem::path(p) : std::filesystem::path();
}

void retrato(QWidget& w, const std::string& nome) {
  const std::filesystem::path pasta = pastaDeRetratos();
  if (pasta.empty()) return;
  std::filesystem::create_directories(pasta);
  w.grab().save(QString::fromStdString((pasta / (nome + ".png")).string()));
}

// The module forms of the catalogue that this build opens.
std::vector<const app::ActionEntry*> formasConstruidas() {
  std::vector<const app::ActionEntry*> out;
  for (const app::ActionEntry& e : app::ActionCatalogue::instance().actions())
    if (e.kind == app::ActionKind::ModuleForm && app::view::moduleForm(e.name)) out.push_back(&e);
  return out;
}

// The grid of the header: the one holding the code box ("edtcodigo"), or null.
QGridLayout* cabecalho(QWidget& form) {
  auto* codigo = form.findChild<QLineEdit*>(QStringLiteral("edtcodigo"));
  if (!codigo) return nullptr;
  for (QGridLayout* g : form.findChildren<QGridLayout*>())
    if (g->indexOf(codigo) >= 0) return g;
  return nullptr;
}

// The header's captions and boxes that a person sees.
std::vector<QWidget*> doCabecalho(QWidget& form) {
  std::vector<QWidget*> out;
  QGridLayout* grade = cabecalho(form);
  if (!grade) return out;
  for (int i = 0; i < grade->count(); ++i) {
    int r = 0, c = 0, rs = 0, cs = 0;
    grade->getItemPosition(i, &r, &c, &rs, &cs);
    QWidget* w = grade->itemAt(i)->widget();
    if (!w || !w->isVisible() || r == 0) continue;  // row 0: the form's caption
    if (qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->text().isEmpty()) continue;
    out.push_back(w);
  }
  return out;
}

QString descrever(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return QStringLiteral("\"%1\"").arg(l->text());
  return w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className()) : w->objectName();
}

// The widest caption of the header's column `coluna` when the column holds
// captions only (-1 otherwise).
int larguraDaColuna(QGridLayout& g, int coluna) {
  int maior = -1;
  for (int i = 0; i < g.count(); ++i) {
    int r = 0, c = 0, rs = 0, cs = 0;
    g.getItemPosition(i, &r, &c, &rs, &cs);
    QWidget* w = g.itemAt(i)->widget();
    if (c != coluna || cs != 1 || !w || !w->isVisible()) continue;
    auto* l = qobject_cast<QLabel*>(w);
    if (!l) return -1;
    maior = std::max(maior, l->sizeHint().width());
  }
  return maior;
}

// What lies wrong in the header: pairs that overlap, and captions whose
// column is far wider than its captions ask, leaving them apart from their boxes.
std::vector<std::string> faltasDoCabecalho(QWidget& form) {
  std::vector<std::string> faltas;
  QGridLayout* grade = cabecalho(form);
  const std::vector<QWidget*> ws = doCabecalho(form);
  for (std::size_t i = 0; i < ws.size(); ++i) {
    const QRect a(ws[i]->mapTo(&form, QPoint(0, 0)), ws[i]->size());
    for (std::size_t j = i + 1; j < ws.size(); ++j) {
      const QRect b(ws[j]->mapTo(&form, QPoint(0, 0)), ws[j]->size());
      if (a.intersects(b))
        faltas.push_back((descrever(ws[i]) + " over " + descrever(ws[j])).toStdString());
    }
    auto* l = qobject_cast<QLabel*>(ws[i]);
    if (!l || !l->buddy()) continue;
    int r = 0, c = 0, rs = 0, cs = 0;
    grade->getItemPosition(grade->indexOf(l), &r, &c, &rs, &cs);
    // Its box may stand as far as the widest caption of its column asks.
    const int pede = cs == 1 ? larguraDaColuna(*grade, c) : -1;
    const int fim = l->mapTo(&form, QPoint(0, 0)).x() + l->sizeHint().width();
    const int vao = l->buddy()->mapTo(&form, QPoint(0, 0)).x() - fim - std::max(0, pede - l->sizeHint().width());
    if (pede > 0 && l->buddy()->isVisible() && vao > 24)
      faltas.push_back((descrever(l) + " stands " + QString::number(vao) + " px apart from its box").toStdString());
  }
  return faltas;
}

// The scroll areas of the form (grids aside) that scroll sideways now.
std::vector<std::string> rolamDeLado(QWidget& f) {
  std::vector<std::string> out;
  for (QScrollArea* a : f.findChildren<QScrollArea*>())
    if (a->isVisible() && a->horizontalScrollBar()->isVisible())
      out.push_back(a->objectName().toStdString() + " asks " +
                    std::to_string(a->widget() ? a->widget()->minimumSizeHint().width() : 0) + " px of " +
                    std::to_string(a->viewport()->width()));
  return out;
}

// The visible controls of the form's body that end right of the part its
// scroll area shows (those inside a grid or another scroll area aside).
std::vector<std::string> cortadosADireita(QWidget& f) {
  std::vector<std::string> out;
  auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("orvaneRolagem"));
  if (!rolagem || !rolagem->widget()) return out;
  const QWidget* vista = rolagem->viewport();
  for (QWidget* w : rolagem->widget()->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->width() <= 0) continue;
    QWidget* p = w->parentWidget();
    while (p && !qobject_cast<QAbstractScrollArea*>(p)) p = p->parentWidget();
    if (p != rolagem) continue;
    const int fim = w->mapTo(vista, QPoint(w->width(), 0)).x();
    if (fim > vista->width())
      out.push_back(descrever(w).toStdString() + " ends at " + std::to_string(fim) + " px of " +
                    std::to_string(vista->width()));
  }
  return out;
}

// Closes a form as the main window does: out of sight first, then gone.
struct Fechar {
  void operator()(QWidget* f) const {
    f->hide();
    QApplication::processEvents();
    delete f;
  }
};
using Form = std::unique_ptr<QWidget, Fechar>;

class Formas : public JanelaFixture {
 protected:
  void SetUp() override {
    JanelaFixture::SetUp();
    chaves(true);
    app::registerAllForms();
  }
  // The main window as large as the screen; the room it leaves its forms.
  QSize areaDosFormularios() {
    janela->showMaximized();
    janela->resize(kLargura, kAltura);
    QApplication::processEvents();
    return janela->pnl()->size();
  }
};

// The room left to a form is what the real main window's menu, toolbar and
// status bar leave of the screen.
TEST_F(Formas, EveryModuleFormFitsTheMainWindowOfA1366x768ScreenWithoutSidewaysScrolling) {
  abrirJanela();
  const QSize area = areaDosFormularios();
  const int barras = janela->menuBar()->height() + janela->statusBar()->height();
  EXPECT_LE(area.height(), kAltura - barras);
  EXPECT_GE(area.width(), kLargura - 20);
  const std::vector<const app::ActionEntry*> formas = formasConstruidas();
  ASSERT_GT(formas.size(), 20u);
  for (const app::ActionEntry* e : formas) {
    SCOPED_TRACE(e->name);
    auto* pnl = janela->pnl();
    Form f(app::view::moduleForm(e->name)->criar(pnl));
    if (!f) continue;
    f->setParent(pnl, Qt::Widget);
    static_cast<QGridLayout*>(pnl->layout())->addWidget(f.get(), 0, 0);
    f->show();
    f->raise();
    QApplication::processEvents();
    ASSERT_EQ(f->size(), area) << "the form is not laid out in the main window's room";
    if (!f->findChild<QScrollArea*>(QStringLiteral("orvaneRolagem"))) {
      EXPECT_LE(f->minimumSizeHint().width(), area.width()) << e->objectName << " is cut at the right";
    }
    // Every page of every page control in its turn.
    std::vector<std::pair<QTabWidget*, int>> paginas{{nullptr, -1}};
    for (QTabWidget* t : f->findChildren<QTabWidget*>())
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i)) paginas.emplace_back(t, i);
    for (auto [t, i] : paginas) {
      if (t) {
        if (!t->isVisible()) continue;
        t->setCurrentIndex(i);
        QApplication::processEvents();
      }
      const std::string onde = e->objectName + (t ? " > " + t->tabText(i).toStdString() : std::string());
      if (!t) retrato(*f, e->name);
      else if (t->objectName() == QStringLiteral("pgc")) retrato(*f, e->name + "-" + std::to_string(i));
      for (const std::string& s : rolamDeLado(*f)) ADD_FAILURE() << onde << ": " << s;
    }
  }
}

TEST_F(Formas, NoCaptionOrBoxOfAFormHeaderLiesOnAnotherFrom1024To1920Wide) {
  abrirJanela();
  for (const app::ActionEntry* e : formasConstruidas()) {
    SCOPED_TRACE(e->name);
    Form f(app::view::moduleForm(e->name)->criar(nullptr));
    if (!f || !cabecalho(*f)) continue;
    f->show();
    for (int largura : {1024, 1366, 1920}) {
      f->resize(largura, 700);
      QApplication::processEvents();
      for (const std::string& falta : faltasDoCabecalho(*f))
        ADD_FAILURE() << e->objectName << " at " << largura << " px: " << falta;
    }
  }
}

// A record form just opened from its menu edits nothing: "Salvar" and
// "Cancelar" are off, and while it holds no record "Editar", "Excluir" and the
// moves to the previous and next record are off too, until a record is opened
// or begun.
TEST_F(Formas, ARecordFormOpensWithTheActionsOfItsStateOnly) {
  abrirJanela();
  int vistas = 0;
  for (const app::ActionEntry* e : formasConstruidas()) {
    SCOPED_TRACE(e->name);
    Form f(app::view::moduleForm(e->name)->criar(nullptr));
    auto* r = dynamic_cast<ui::view::registro::RecordFormWindow*>(f.get());
    if (!r || !r->registro() || !r->controlador().query().active()) continue;
    f->show();
    QApplication::processEvents();
    const platform::db::Dataset& q = r->controlador().query();
    ASSERT_FALSE(q.editing()) << e->objectName;
    std::vector<const char*> desligadas{"actsalvar", "actcancelar"};
    if (q.isEmpty()) desligadas.insert(desligadas.end(), {"acteditar", "actexcluir", "actanterior", "actproximo"});
    for (const char* n : desligadas) {
      QAction* a = f->findChild<QAction*>(n);
      if (a && a->isVisible()) {
        EXPECT_FALSE(a->isEnabled()) << e->objectName << ": " << n;
      }
    }
    ++vistas;
  }
  EXPECT_GT(vistas, 20);
}

// A record form an offer opens in a window of its own (F2 on a box, the
// "Deseja cadastrar agora?" of a refused value) opens as wide as its fields
// ask within the screen: on every page, nothing ends right of what the window
// shows and nothing scrolls sideways; its caption reads whole.
TEST_F(Formas, TheFormsAnOfferOpensInTheirOwnWindowFitTheScreenWithoutSidewaysScrolling) {
  abrirJanela();
  // Over the main window as large as the screen, as a person has it.
  areaDosFormularios();
  uitest::JanelasEmPassos janelas;
  ui::view::setExecucaoDialogo(&janelas);
  // The person's first choice, which shows the groups of a natural person.
  const std::pair<const char*, const char*> casos[] = {{"veiculo", ""}, {"transportadora", "F"}, {"fornecedor", "F"}};
  for (const auto& [tabela, pessoa] : casos) {
    SCOPED_TRACE(tabela);
    janelas.passos.push_back([tabela, pessoa](QDialog& d) {
      QApplication::processEvents();
      auto* form = d.findChild<ui::view::registro::RecordFormWindow*>();
      ASSERT_TRUE(form);
      if (*pessoa) form->controlador().query().field("tppessoa").setString(pessoa);
      QApplication::processEvents();
      // A new row's caption is the form's name, no dash left of a part with nothing to show.
      if (auto* pnl = d.findChild<QLabel*>(QStringLiteral("pnl"))) {
        EXPECT_FALSE(pnl->text().trimmed().endsWith(QLatin1Char('-'))) << pnl->text().toStdString();
      }
      const QRect g = d.frameGeometry();
      EXPECT_TRUE(QRect(0, 0, kLargura, kAltura).contains(g))
          << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
      auto* pgc = d.findChild<QTabWidget*>(QStringLiteral("pgc"));
      for (int i = 0; i < (pgc ? pgc->count() : 1); ++i) {
        if (pgc && !pgc->isTabVisible(i)) continue;
        if (pgc) pgc->setCurrentIndex(i);
        QApplication::processEvents();
        const std::string onde = pgc ? pgc->tabText(i).toStdString() : std::string();
        retrato(d, std::string("cadastro-") + tabela + "-" + std::to_string(i));
        for (const std::string& s : rolamDeLado(d)) ADD_FAILURE() << onde << ": " << s;
        for (const std::string& s : cortadosADireita(d)) ADD_FAILURE() << onde << ": " << s;
      }
    });
    ui::view::registro::cadastrar(janela.get(), tabela);
    EXPECT_EQ(janelas.passos.size(), 0u) << "the form opened in its window";
    janelas.passos.clear();
  }
  ui::view::setExecucaoDialogo(nullptr);
}

// The dialogs the company's day opens, as they first show: within the screen,
// and never asking more than it has.
TEST_F(Formas, TheDialogsOfTheRoadFitA1366x768Screen) {
  abrirJanela();
  const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogos = {
      {"Gerar Nota Fiscal", [] { return new invoicing::view::TfrmdlgGerarSaida(); }},
      {"Configuração", [] { return new einvoice::view::Tfrmsetzazi(); }},
      {"Novo Produto", [] { return new stock::view::TfrmNovoProduto(false); }},
      {"Gerar Parcelamento de Contrato", [] { return new services::view::TfrmdlgGerarNegociacaoContrato(1); }},
      {"Cálculo de Prestação", [] { return new services::view::TfrmdlgCalculoPrestacao(); }},
  };
  for (const auto& [nome, criar] : dialogos) {
    SCOPED_TRACE(nome);
    Form d(criar());
    d->show();
    QApplication::processEvents();
    retrato(*d, nome);
    EXPECT_LE(d->frameGeometry().width(), kLargura);
    EXPECT_LE(d->frameGeometry().height(), kAltura);
    EXPECT_LE(d->minimumSizeHint().width(), kLargura);
    EXPECT_LE(d->minimumSizeHint().height(), kAltura);
    for (const std::string& s : rolamDeLado(*d)) ADD_FAILURE() << s;
  }
}

}  // namespace
