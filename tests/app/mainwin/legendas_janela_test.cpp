// Every form and dialog the main window's entries open, as the administrator
// sees it: each field its editors edit and each column its grids show goes
// by a caption of its own (the field's, the catalogue's, the form's label or
// box, its table's description), never by its column's name or a text made
// of it, in the grid header and in the refusals that name it. And every
// window they show (form, dialog, message, progress, print preview) has a
// title that names it: not empty, not a bare number or code, no part missing
// beside its " - ".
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
#include "tests/support/titulos.h"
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

// The windows whose title names nothing, each with why and where it showed.
using Titulos = std::map<std::string, std::set<std::string>>;

void tituloDe(Titulos& titulos, const QString& titulo, const std::string& onde) {
  const std::string porque = testkit::tituloSemNome(titulo.toStdString());
  if (!porque.empty()) titulos["\"" + titulo.toStdString() + "\" (" + porque + ")"].insert(onde);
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
bool legendasDe(QWidget* form, Faltas& faltas, Titulos& titulos, const std::string& acao) {
  if (!form) return false;
  const std::string onde = form->objectName().toStdString() + " \"" + form->windowTitle().toStdString() + "\"";
  tituloDe(titulos, form->windowTitle(), acao + ": " + form->objectName().toStdString() + " (" +
                                             form->metaObject()->className() + ")");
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
  Titulos* titulos = nullptr;
  std::string acao;
  int lidos = 0;
  int executar(QDialog& d) override {
    if (faltas && legendasDe(&d, *faltas, *titulos, acao)) ++lidos;
    return QDialog::Rejected;
  }
  void vigiar() {
    if (QWidget* m = QApplication::activeModalWidget()) {
      if (titulos)
        tituloDe(*titulos, m->windowTitle(), acao + ": " + m->objectName().toStdString() + " (" +
                                                 m->metaObject()->className() + ")");
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
    }
  }
};

using LegendasJanela = VarreduraFixture<Dialogos>;

// The titles the sweeps and the hand roads refuse, and those they let be.
TEST(TituloDeJanela, ATitleNamesTheWindowNotACodeNorAPartMissing) {
  for (const char* t : {"-1", "", "   ", "0", "123", "1.01 - ", "Propriedades de  - ", "Tarefa -1", "Orçamento (-1)",
                        "- CLIENTE", "Tipo de Rateio -  - ", "Grupo  - PECAS"})
    EXPECT_FALSE(testkit::tituloSemNome(t).empty()) << '"' << t << '"';
  for (const char* t : {"Desenho D-1", "CT-e", "MDF-e 5 (Autorizado)", "Produto 12 - PARAFUSO", "Login - 26.7.0.0",
                        "Propriedades de 1.01 - VENDAS", "Novo Centro de Custo",
                        "DANFCom - Nota Fiscal nº 000.000.001"})
    EXPECT_EQ(testkit::tituloSemNome(t), "") << '"' << t << '"';
}

TEST_F(LegendasJanela, EveryFieldAFormShowsHasACaptionAndEveryWindowATitle) {
  Faltas faltas;
  Titulos titulos;
  dialogos.faltas = &faltas;
  dialogos.titulos = &titulos;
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
    dialogos.acao = e.name;
    const std::size_t progressos = person.progresses().size(), relatorio = relatorios.vistos.size();
    std::set<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) antes.insert(w);
    janela->executarAcao(e.name);
    QApplication::processEvents();
    std::vector<QPointer<QWidget>> novas;
    if (legendasDe(janela->main.formularioNaFrente(), faltas, titulos, e.name)) ++lidas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !antes.count(w) && w != janela.get()) {
        if (legendasDe(w, faltas, titulos, e.name)) ++lidas;
        novas.emplace_back(w);
      }
    // A message without a caption of its own is titled by its kind.
    for (const auto& m : person.messages())
      if (!m.caption.empty()) tituloDe(titulos, QString::fromStdString(m.caption), e.name + ": \"" + m.text + "\"");
    const auto vistos = person.progresses();
    for (std::size_t i = progressos; i < vistos.size(); ++i)
      if (!vistos[i].title.empty()) tituloDe(titulos, QString::fromStdString(vistos[i].title), e.name + ": progresso");
    for (std::size_t i = relatorio; i < relatorios.vistos.size(); ++i)
      if (relatorios.vistos[i] != "(sem título)")
        tituloDe(titulos, QString::fromStdString(relatorios.vistos[i]), e.name + ": visualização");
    fecharAbertas(novas);
  }
  EXPECT_GT(lidas + dialogos.lidos, 250) << "the sweep reached too few windows";
  std::string lista;
  for (const auto& [campo, onde] : faltas) {
    lista += "\n  " + campo + ":";
    for (const std::string& f : onde) lista += " " + f;
  }
  EXPECT_TRUE(faltas.empty()) << faltas.size() << " columns shown without a caption:" << lista;
  std::string janelas;
  for (const auto& [titulo, onde] : titulos) {
    janelas += "\n  " + titulo + ":";
    for (const std::string& f : onde) janelas += " " + f;
  }
  EXPECT_TRUE(titulos.empty()) << titulos.size() << " window titles that name nothing:" << janelas;
}

}  // namespace
