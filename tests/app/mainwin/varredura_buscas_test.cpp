// On a new database, every search the forms of the main window offer, opened
// by the administrator: each form is opened, its record made new (a form's
// searches run while its record is edited), then the search button of every
// code box is pressed and F11 is pressed on every row of every list and
// settings grid (the search rows of a type's settings among them). A search
// opens its dialog, which is closed again; none may give the person a
// message of the database: every table a screen searches or looks a code up
// in is in a new database.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <set>
#include <string>
#include <vector>

#include "app/modulos.h"
#include "core/text.h"
#include "platform/widgets/editors.h"
#include "session/classe/catalogo.h"
#include "tests/app/mainwin/fixture.h"
#include "ui/dialogs/view/dialogo.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

// A message that carries the database's own words.
bool doBanco(const std::string& m) {
  for (const char* p : {"SQL", "isc_", "Dynamic", "Table unknown", "Column unknown", "Token unknown",
                        "Procedure unknown", "Firebird", "RDB$", "gds"})
    if (m.find(p) != std::string::npos) return true;
  return false;
}

// Every dialog is noted and closed: the searches among them.
class Dialogos : public ui::view::ExecucaoDialogo {
 public:
  std::vector<std::string> abertos;
  std::vector<std::string> caixas;  // the texts of the message boxes shown
  int executar(QDialog& d) override {
    anotar(d);
    return QDialog::Rejected;
  }
  void anotar(QWidget& w) {
    abertos.push_back(w.objectName().toStdString());
    if (auto* b = qobject_cast<QMessageBox*>(&w))
      caixas.push_back(b->text().toStdString() + " " + b->detailedText().toStdString());
  }
  void vigiar() {
    if (QWidget* m = QApplication::activeModalWidget()) {
      anotar(*m);
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
    }
  }
};

using VarreduraBuscas = VarreduraFixture<Dialogos>;

QAction* acaoDoForm(QWidget* form, const char* nome) {
  for (QAction* a : form->findChildren<QAction*>())
    if (a->objectName() == nome) return a;
  return nullptr;
}

void f11(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

TEST_F(VarreduraBuscas, NoSearchOfAnyFormGivesAMessageOfTheDatabase) {
  abrirJanela();
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [this] { dialogos.vigiar(); });
  vigia.start(50);
  const app::ActionCatalogue& cat = app::ActionCatalogue::instance();
  int buscas = 0, formularios = 0;
  for (const app::ActionEntry& e : cat.actions()) {
    const std::string nome = core::lowerAscii(e.name);
    if ((e.kind != app::ActionKind::ModuleForm && e.kind != app::ActionKind::TableForm) || kSemJanela.count(nome) ||
        !cat.isBuilt(e.name) || !janela->acaoDisponivel(e.name))
      continue;
    SCOPED_TRACE(e.name + " (" + cat.menuPath(e.name) + " > " + e.caption + ")");
    person.clear();
    person.forgetAnswers();
    dialogos.abertos.clear();
    dialogos.caixas.clear();
    std::set<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) antes.insert(w);
    janela->executarAcao(e.name);
    QApplication::processEvents();
    QPointer<QWidget> form = janela->main.formularioNaFrente();
    if (form) {
      ++formularios;
      if (QAction* novo = acaoDoForm(form, "actnovo"); novo && novo->isEnabled()) {
        novo->trigger();
        QApplication::processEvents();
      }
      std::vector<QPointer<platform::widgets::DbButtonEdit>> botoes;
      for (auto* b : form->findChildren<platform::widgets::DbButtonEdit*>()) botoes.emplace_back(b);
      for (auto& b : botoes)
        if (b && form) {
          emit b->searchRequested();
          QApplication::processEvents();
        }
      std::vector<QPointer<QAbstractItemView>> grades;
      if (form)
        for (auto* g : form->findChildren<QAbstractItemView*>()) grades.emplace_back(g);
      for (auto& g : grades) {
        if (!g || !g->model() || !form) continue;
        const int linhas = std::min(g->model()->rowCount(), 200);
        for (int r = 0; r < linhas && g && g->model(); ++r) {
          g->setCurrentIndex(g->model()->index(r, std::min(1, g->model()->columnCount() - 1)));
          f11(g);
          QApplication::processEvents();
        }
      }
      if (form)
        if (QAction* cancelar = acaoDoForm(form, "actcancelar"); cancelar && cancelar->isEnabled()) {
          for (int i = 0; i < 4; ++i) person.answer(core::ButtonYes);
          cancelar->trigger();
          QApplication::processEvents();
        }
    }
    for (const std::string& d : dialogos.abertos)
      if (core::lowerAscii(d).rfind("frmlocalizar", 0) == 0 || core::lowerAscii(d).rfind("frmpesquisa", 0) == 0)
        ++buscas;
    for (const auto& m : person.messages())
      EXPECT_FALSE(doBanco(m.text + " " + m.details)) << m.text << " " << m.details;
    for (const std::string& c : dialogos.caixas) EXPECT_FALSE(doBanco(c)) << c;

    std::vector<QPointer<QWidget>> novas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !antes.count(w) && w != janela.get()) novas.emplace_back(w);
    person.forgetAnswers();
    for (int i = 0; i < 8; ++i) person.answer(core::ButtonNo);
    fecharAbertas(novas);
  }
  RecordProperty("formularios", formularios);
  RecordProperty("buscas", buscas);
  EXPECT_GT(formularios, 250) << "the sweep reached too few forms";
  EXPECT_GT(buscas, 100) << "the sweep opened too few searches";
}

}  // namespace
