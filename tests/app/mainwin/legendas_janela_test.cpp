// Every form and dialog the main window's entries open, as the administrator
// sees it: each field its editors edit and each column its grids show goes
// by a caption of its own (the field's, the catalogue's, the form's label or
// box, its table's description), never by its column's name or a text made
// of it, in the grid header and in the refusals that name it.
#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/modulos.h"
#include "core/text.h"
#include "platform/db/fielddef.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "session/classe/catalogo.h"
#include "tests/app/mainwin/fixture.h"
#include "ui/dialogs/view/dialogo.h"

using namespace orvane;
using namespace orvane::mainwintest;
namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;

namespace {

// Shown by the form: no widget between it and the form hidden, but for the
// pages of a tab or stack that are not the current one.
bool mostrado(const QWidget* w, const QWidget* form) {
  for (const QWidget* p = w; p && p != form; p = p->parentWidget())
    if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
  return true;
}

// The columns without a caption, each with the forms showing it.
using Faltas = std::map<std::string, std::set<std::string>>;

db::FieldDef definicao(db::Dataset* ds, const std::string& campo) {
  if (ds && ds->hasField(campo)) return ds->fieldDef(ds->fieldIndex(campo));
  return db::FieldDef::of(core::lowerAscii(campo), db::FieldType::Text);
}

void anotar(Faltas& faltas, const std::string& campo, const std::string& onde) {
  faltas[core::lowerAscii(core::trimBlanks(campo))].insert(onde);
}

// The text the form shows beside an editor: its check box's, its label's.
QString textoAoLado(QWidget* editor, QWidget* form) {
  if (auto* b = qobject_cast<QAbstractButton*>(editor)) return b->text();
  for (QLabel* l : form->findChildren<QLabel*>())
    if (l->buddy() == editor || (l->buddy() && l->buddy()->isAncestorOf(editor))) return l->text();
  return {};
}

// What `form` shows: the fields of its editors, the visible columns of its grids,
// the rows of its record grids. Returns whether it was read.
bool legendasDe(QWidget* form, Faltas& faltas) {
  if (!form) return false;
  const std::string onde = form->objectName().toStdString() + " \"" + form->windowTitle().toStdString() + "\"";
  for (widgets::FieldLink* link : form->findChildren<widgets::FieldLink*>()) {
    auto* editor = qobject_cast<QWidget*>(link->parent());
    if (!editor || !mostrado(editor, form) || link->fieldName().empty()) continue;
    if (db::givenCaption(definicao(link->dataset(), link->fieldName())).empty())
      anotar(faltas, link->fieldName(), onde + " [" + textoAoLado(editor, form).toStdString() + "]");
  }
  // A grid column or a record row shown with `texto`: a caption unless it is
  // the column's name (or words made of it) with no caption given anywhere.
  auto coluna = [&](db::Dataset* ds, const widgets::Column& c, const QString& texto) {
    if (!c.visible || c.field.empty()) return;
    const std::string t = texto.trimmed().toStdString();
    const bool doNome = t.empty() || core::equalsIgnoreCase(t, c.field) || t == db::readableColumnName(c.field);
    if (doNome && db::givenCaption(definicao(ds, c.field)).empty()) anotar(faltas, c.field, onde + " [" + t + "]");
  };
  for (widgets::DataGrid* g : form->findChildren<widgets::DataGrid*>()) {
    if (!mostrado(g, form)) continue;
    const auto& colunas = g->columns();
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      const QVariant t = g->model().headerData(static_cast<int>(i), Qt::Horizontal, Qt::DisplayRole);
      coluna(g->dataset(), colunas[i], t.toString());
    }
  }
  for (widgets::VerticalGrid* v : form->findChildren<widgets::VerticalGrid*>()) {
    if (!mostrado(v, form)) continue;
    widgets::RecordModel& m = v->model();
    for (int r = 0; r < m.rowCount(); ++r)
      if (const widgets::Column* c = m.columnAt(r))
        coluna(m.dataset(), *c, m.data(m.index(r, 0), Qt::DisplayRole).toString());
  }
  return true;
}

// The dialogs run through the forms' dialog road are read before they close.
class Dialogos : public ui::view::ExecucaoDialogo {
 public:
  Faltas* faltas = nullptr;
  int lidos = 0;
  int executar(QDialog& d) override {
    if (faltas && legendasDe(&d, *faltas)) ++lidos;
    return QDialog::Rejected;
  }
  void vigiar() {
    if (QWidget* m = QApplication::activeModalWidget()) {
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
    }
  }
};

using LegendasJanela = VarreduraFixture<Dialogos>;

TEST_F(LegendasJanela, EveryFieldAFormShowsHasACaption) {
  Faltas faltas;
  dialogos.faltas = &faltas;
  abrirJanela();
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [this] { dialogos.vigiar(); });
  vigia.start(50);
  const app::ActionCatalogue& cat = app::ActionCatalogue::instance();
  int lidas = 0;
  for (const app::ActionEntry& e : cat.actions()) {
    const std::string nome = core::lowerAscii(e.name);
    if (e.kind == app::ActionKind::Inert || e.kind == app::ActionKind::WebPage || kSemJanela.count(nome) ||
        !cat.isBuilt(e.name) || !janela->acaoDisponivel(e.name))
      continue;
    person.clear();
    person.forgetAnswers();
    std::set<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) antes.insert(w);
    janela->executarAcao(e.name);
    QApplication::processEvents();
    std::vector<QPointer<QWidget>> novas;
    if (legendasDe(janela->main.formularioNaFrente(), faltas)) ++lidas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !antes.count(w) && w != janela.get()) {
        if (legendasDe(w, faltas)) ++lidas;
        novas.emplace_back(w);
      }
    fecharAbertas(novas);
  }
  EXPECT_GT(lidas + dialogos.lidos, 250) << "the sweep reached too few windows";
  std::string lista;
  for (const auto& [campo, onde] : faltas) {
    lista += "\n  " + campo + ":";
    for (const std::string& f : onde) lista += " " + f;
  }
  EXPECT_TRUE(faltas.empty()) << faltas.size() << " columns shown without a caption:" << lista;
}

}  // namespace
