#include "ui/record/view/record_form_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "session/view/formmanager.h"
#include "session/view/permissaoform.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/guarda_formularios.h"
#include "platform/widgets/containers.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/record/view/form_registro.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/cadastro.h"

namespace orvane::ui::view::registro {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// What the main window's list of forms asks of the form's record controller.
// Its save is the form's own "Salvar", which shows why a save is refused.
class Adaptador final : public app::RegistroFormulario {
 public:
  Adaptador(ui::TRegistro& r, RecordFormWindow& form) : r_(r), form_(form) {}
  db::Dataset::State Status_cds() const override { return r_.Status_cds(); }
  // The person's cancel is the form's own "Cancelar" too: a form may give back
  // what the record took (a CT-e its number).
  bool Cancelar(bool abocancelamento) override {
    if (QAction* a = form_.acao("actcancelar"); abocancelamento && a && a->isEnabled()) {
      a->trigger();
      return !editando();
    }
    return r_.Cancelar(abocancelamento);
  }
  bool Salvar() override {
    if (QAction* a = form_.acao("actsalvar"); a && a->isEnabled()) a->trigger();
    return !editando();
  }

 private:
  ui::TRegistro& r_;
  RecordFormWindow& form_;
};

// The form's own objects, depth first, not those of forms embedded in it
// (named "frm...", they take their own rights).
void percorrer(QObject* pai, const std::function<void(QObject*)>& f) {
  for (QObject* c : pai->children()) {
    if (c->isWidgetType() && c->objectName().startsWith(QLatin1String("frm"), Qt::CaseInsensitive)) continue;
    f(c);
    percorrer(c, f);
  }
}

// The page control holding `pagina` as one of its pages, and its index.
std::pair<QTabWidget*, int> abaDe(QWidget* pagina) {
  for (QWidget* p = pagina ? pagina->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* t = qobject_cast<QTabWidget*>(p)) {
      const int i = t->indexOf(pagina);
      if (i >= 0) return {t, i};
    }
  return {nullptr, -1};
}

// What the rights forbid on a form, kept with the form for as long as it
// lives: an action, menu, page, control or grid column the rights disabled
// or hid stays so whatever the form's code writes later. Actions are held
// through their change signal, widgets as their state changes (enabled,
// shown to their parent), pages also where the page control paints its
// tabs, and a disabled action's shortcut does not reach it.
class Guarda final : public QObject {
 public:
  explicit Guarda(QWidget* form) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("orvaneDireitos"));
    form->installEventFilter(this);
  }
  FormRights direitos;

  // Holds every named component of the form that the rights restrict now.
  void vigiar() {
    percorrer(form_, [this](QObject* o) { vigiar(o); });
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::ActionAdded:
        if (o == form_) vigiar(static_cast<QActionEvent*>(e)->action());
        break;
      case QEvent::Shortcut:
        // Neither a denied nor a hidden action runs by its key, whatever
        // enabled state the form's own code gave it.
        if (auto* a = qobject_cast<QAction*>(o); a && (!direitos.mayEnable(nome(a)) || !direitos.mayShow(nome(a))))
          return true;
        break;
      case QEvent::EnabledChange:
      case QEvent::ShowToParent:
        if (o != form_ && o->isWidgetType()) manter(static_cast<QWidget*>(o));
        break;
      case QEvent::Paint:
      case QEvent::Show:
        if (auto* barra = qobject_cast<QTabBar*>(o))
          if (auto* t = qobject_cast<QTabWidget*>(barra->parentWidget()))
            for (int i = 0; i < t->count(); ++i) manter(t->widget(i));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The name the rights know it by: a menu's action is the menu's.
  static std::string nome(const QObject* o) {
    if (o->objectName().isEmpty())
      if (auto* a = qobject_cast<const QAction*>(o); a && a->menu()) return a->menu()->objectName().toStdString();
    return o->objectName().toStdString();
  }
  // Labels take no "Ativar" from the rights, only "visivel".
  bool podeHabilitar(const QObject* o, const std::string& n) const {
    return qobject_cast<const QLabel*>(o) || direitos.mayEnable(n);
  }
  bool restrito(const QObject* o) const {
    const std::string n = nome(o);
    return !n.empty() && (!podeHabilitar(o, n) || !direitos.mayShow(n));
  }

  void vigiar(QObject* o) {
    if (!o) return;
    if (!restrito(o)) {
      // A page another user's rights hid on this form is a page like any other now.
      if (o->property(widgets::kPaginaVedada).toBool()) o->setProperty(widgets::kPaginaVedada, false);
      return;
    }
    if (auto* a = qobject_cast<QAction*>(o)) {
      if (!a->property(kVigiada).toBool()) {
        a->setProperty(kVigiada, true);
        a->installEventFilter(this);
        connect(a, &QAction::changed, this, [this, a] { manter(a); });
      }
      manter(a);
      return;
    }
    if (auto* m = qobject_cast<QMenu*>(o)) {
      // A menu is reached through its action; its widget is only the popup.
      QAction* a = m->menuAction();
      if (!a->property(kVigiada).toBool()) {
        a->setProperty(kVigiada, true);
        connect(a, &QAction::changed, this, [this, a, m] { manter(a, nome(m)); });
      }
      manter(a, nome(m));
      return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return;
    if (!w->property(kVigiada).toBool()) {
      w->setProperty(kVigiada, true);
      w->installEventFilter(this);
      if (auto [t, i] = abaDe(w); t && t->tabBar()) t->tabBar()->installEventFilter(this);
    }
    if (abaDe(w).first) w->setProperty(widgets::kPaginaVedada, !direitos.mayShow(nome(w)));
    manter(w);
  }

  void manter(QAction* a, std::string n = {}) {
    if (n.empty()) n = nome(a);
    if (!direitos.mayShow(n) && a->isVisible()) a->setVisible(false);
    // Qt keeps a hidden action disabled by itself and gives it back the state
    // it was last set to when it shows: that state is what the rights hold.
    if (!direitos.mayEnable(n)) a->setEnabled(false);
  }

  void manter(QWidget* w) {
    if (!w || !w->property(kVigiada).toBool()) return;
    const std::string n = nome(w);
    auto [t, i] = abaDe(w);
    if (!direitos.mayShow(n)) {
      if (t) {
        if (t->isTabVisible(i) || !w->isHidden()) widgets::setPageVisible(t, i, false);
      } else if (!w->isHidden()) {
        w->setVisible(false);
      }
    }
    if (!podeHabilitar(w, n)) {
      if (t) {
        if (t->isTabEnabled(i) || !w->testAttribute(Qt::WA_ForceDisabled)) t->setTabEnabled(i, false);
      } else if (!w->testAttribute(Qt::WA_ForceDisabled)) {
        w->setEnabled(false);
      }
    }
  }

  static constexpr const char* kVigiada = "orvaneVigiada";
  QWidget* form_;
};

Guarda& guardaDe(QWidget* form) {
  if (auto* g = form->findChild<Guarda*>(QStringLiteral("orvaneDireitos"), Qt::FindDirectChildrenOnly)) return *g;
  return *new Guarda(form);
}

// The columns the rights hide stay hidden and those they lock stay read-only,
// however the grid's columns are set again (a history kind, a saved layout).
void travarColunas(widgets::DataGrid& grade, const FormRights& r) {
  std::vector<widgets::Column> cols = grade.columns();
  bool mudou = false;
  for (widgets::Column& c : cols) {
    if (c.visible && !r.mayShow(c.key())) {
      c.visible = false;
      mudou = true;
    }
    if (!c.readOnly && !r.mayEnable(c.key())) {
      c.readOnly = true;
      mudou = true;
    }
  }
  if (mudou) grade.setColumns(std::move(cols));
}

constexpr const char* kGradeVigiada = "orvaneColunasVigiadas";

// The page of `pgc` with that caption, or -1.
int pagina(QTabWidget* pgc, const std::string& titulo) {
  if (!pgc) return -1;
  const QString t = QString::fromStdString(titulo);
  for (int i = 0; i < pgc->count(); ++i)
    if (pgc->tabText(i) == t) return i;
  return -1;
}

// The body's scroll area: no frame, no focus stop of its own, its bars only as
// needed, and as its preferred size all of the body (a plain scroll area caps
// it), so that a form still prefers the size its body prefers.
class Rolagem final : public QScrollArea {
 public:
  explicit Rolagem(QWidget* pai) : QScrollArea(pai) {
    setObjectName(QStringLiteral("orvaneRolagem"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
  }
  QSize sizeHint() const override {
    const QWidget* w = widget();
    return w ? w->sizeHint().expandedTo(w->minimumSizeHint()) : QScrollArea::sizeHint();
  }
};

// Runs `fazer` each time `corpo` asks its layout to be done again (what it
// holds was shown, hidden or changed its size).
class AoPedirEspaco final : public QObject {
 public:
  AoPedirEspaco(QWidget* corpo, std::function<void()> fazer) : QObject(corpo), fazer_(std::move(fazer)) {
    corpo->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) fazer_();
    return false;
  }

 private:
  std::function<void()> fazer_;
};

// The header's last column holding a box that grows without bound;
// `espaco` (the spacer's) when none does.
int colunaQueCresce(QGridLayout& g, int espaco) {
  int melhor = -1;
  for (int i = 0; i < g.count(); ++i) {
    QWidget* w = g.itemAt(i)->widget();
    if (!w || qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) continue;
    if (!(w->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag) || w->maximumWidth() < QWIDGETSIZE_MAX) continue;
    int r = 0, c = 0, rs = 0, cs = 0;
    g.getItemPosition(i, &r, &c, &rs, &cs);
    melhor = std::max(melhor, c + cs - 1);
  }
  return melhor >= 0 ? melhor : espaco;
}

// The text of a label or box as a field's caption: without its shortcut mark,
// a closing colon or asterisk.
std::string legendaDoTexto(QString t) {
  t.remove(QLatin1Char('&'));
  t = t.trimmed();
  while (!t.isEmpty() && (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('*')))) t = t.left(t.size() - 1).trimmed();
  return t.toStdString();
}

// Gives the field the caption when the catalogue has none for it of its own
// and the form has not named it.
void legendar(const widgets::FieldLink& link, const QString& texto) {
  db::Dataset* ds = link.dataset();
  if (!ds || !ds->hasField(link.fieldName())) return;
  const db::FieldDef& d = ds->fieldDef(ds->fieldIndex(link.fieldName()));
  if (!d.displayName.empty() || !persistence::legendaDoCampo(d.name).empty()) return;
  if (std::string t = legendaDoTexto(texto); !t.empty()) ds->setDisplayName(d.name, std::move(t));
}

}  // namespace

void legendasDoFormulario(QWidget* form) {
  if (!form) return;
  // A label names the field of the editor it is the buddy of.
  // (a composite editor: the fields it edits, when they are one).
  for (QLabel* l : form->findChildren<QLabel*>()) {
    QWidget* w = l->buddy();
    if (!w) continue;
    const auto links = w->findChildren<widgets::FieldLink*>();
    if (!links.isEmpty() && std::all_of(links.begin(), links.end(), [&](const widgets::FieldLink* k) {
          return k->fieldName() == links.front()->fieldName();
        }))
      for (auto* link : links) legendar(*link, l->text());
  }
  // A check box names its own field.
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
    if (auto* link = b->findChild<widgets::FieldLink*>(QString(), Qt::FindDirectChildrenOnly)) legendar(*link, b->text());
  // A group box holding one field names it.
  for (QGroupBox* g : form->findChildren<QGroupBox*>()) {
    const auto links = g->findChildren<widgets::FieldLink*>();
    if (links.size() == 1) legendar(*links.front(), g->title());
  }
}

FormRights aplicarDireitos(QWidget* form) {
  if (!form) return {};
  legendasDoFormulario(form);
  Guarda& guarda = guardaDe(form);
  guarda.direitos = FormRights::ofSession(form->objectName().toStdString());
  guarda.vigiar();
  if (app::TSessao* sessao = app::TSessao::instance()) app::view::AplicarPermissoesFormulario(form, sessao->usuario);
  for (widgets::DataGrid* grade : form->findChildren<widgets::DataGrid*>()) {
    if (!grade->property(kGradeVigiada).toBool()) {
      grade->setProperty(kGradeVigiada, true);
      QObject::connect(grade, &widgets::DataGrid::columnsChanged, &guarda,
                       [grade, &guarda] { travarColunas(*grade, guarda.direitos); });
    }
    travarColunas(*grade, guarda.direitos);
  }
  return guarda.direitos;
}

FormRights direitosDe(const QWidget* form) {
  if (!form) return {};
  if (auto* g = form->findChild<Guarda*>(QStringLiteral("orvaneDireitos"), Qt::FindDirectChildrenOnly)) return g->direitos;
  return {};
}

// ---------------------------------------------------------------- RecordFormWindow

RecordFormWindow::RecordFormWindow(QWidget* owner, const char* nome, const char* titulo) : QWidget(owner) {
  widgets::instalarGuardaDeFormularios();
  setObjectName(QString::fromUtf8(nome));
  // Before the form makes its actions: each is logged ahead of its handlers.
  acompanharUso(this);
  setWindowTitle(QString::fromUtf8(titulo));
  widgets_ = std::make_unique<widgets::WidgetSurface>(this);
  tela_ = std::make_unique<RightsSurface>(*widgets_);
  moldura_ = new QVBoxLayout(this);
  tb_ = barra(this);
  moldura_->addWidget(tb_);
  rolagem_ = new Rolagem(this);
  corpo_ = new QWidget(rolagem_);
  corpo_->setObjectName(QStringLiteral("orvaneCorpo"));
  raiz_ = new QVBoxLayout(corpo_);
  raiz_->setContentsMargins(0, 0, 0, 0);
  rolagem_->setWidget(corpo_);
  moldura_->addWidget(rolagem_, 1);
  // What the body asks grows (a group shown): its window follows.
  new AoPedirEspaco(corpo_, [this] {
    if (ajustada_) caberNaTela(true);
  });
  // The form's own lookup lists follow their tables.
  seguirListas(this);
  // The field taking the focus, by Tab, Enter or a click, scrolls into view.
  connect(qApp, &QApplication::focusChanged, rolagem_, [r = rolagem_](QWidget*, QWidget* agora) {
    if (agora && r->widget() && r->widget()->isAncestorOf(agora)) r->ensureWidgetVisible(agora);
  });
}

// The form's own code (and its members) are gone by now: the handlers it put on
// its boxes go before the boxes, whose focus leaving would run them.
RecordFormWindow::~RecordFormWindow() { soltarEventos(this); }

app::RegistroFormulario* RecordFormWindow::registro() { return registro_.get(); }

void RecordFormWindow::adicionarMenu(QWidget* barra) { moldura_->insertWidget(0, barra); }

QAction* RecordFormWindow::acao(const std::string& nome) const {
  return findChild<QAction*>(QString::fromStdString(nome));
}

widgets::FormSurface& RecordFormWindow::tela() const { return *tela_; }
const FormRights& RecordFormWindow::direitos() const { return tela_->rights(); }

RecordFormWindow::Cabecalho RecordFormWindow::criarCabecalho(const char* titulo, const char* nomeRotulo) {
  Cabecalho c{};
  c.grade = new QGridLayout;
  c.pnl = new QLabel(QString::fromUtf8(titulo), this);
  c.pnl->setObjectName(QString::fromUtf8(nomeRotulo));
  QFont negrito = c.pnl->font();
  negrito.setBold(true);
  negrito.setPointSize(negrito.pointSize() + 2);
  c.pnl->setFont(negrito);
  // A long caption (a document's number, status and key) spans the whole header
  // and never widens the form past the screen.
  c.pnl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  c.grade->addWidget(c.pnl, 0, 0, 1, -1);
  auto* codigo = new QLabel(QString::fromUtf8("Código"), this);
  c.lblcodigo = codigo;
  c.grade->addWidget(codigo, 1, 0);
  c.edtcodigo = new QLineEdit(this);
  c.edtcodigo->setObjectName("edtcodigo");
  c.edtcodigo->setMaximumWidth(160);
  codigo->setBuddy(c.edtcodigo);
  c.grade->addWidget(c.edtcodigo, 1, 1);
  raiz_->addLayout(c.grade);
  edtcodigo_ = c.edtcodigo;
  cabecalho_ = c.grade;
  return c;
}

void RecordFormWindow::semRegistro() {
  tb_->clear();
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) delete a;
}

QTabWidget* RecordFormWindow::criarPaginas() {
  pgc_ = new QTabWidget(this);
  pgc_->setObjectName("pgc");
  raiz_->addWidget(pgc_, 1);
  return pgc_;
}

QAction* RecordFormWindow::criarOpcoes(const std::vector<Opcao>& entradas) { return opcoes(this, tb_, entradas); }

ui::TRegistro& RecordFormWindow::criarControlador(const std::string& tabela, const std::string& exibe,
                                                  const std::string& artigo, db::Query& qry, bool bonu) {
  reg_ = std::make_unique<ui::TRegistro>(tela_.get(), tabela, exibe, artigo, qry, "edtcodigo", bonu);
  registro_ = std::make_unique<Adaptador>(*reg_, *this);
  return *reg_;
}

void RecordFormWindow::ligarAcoes(const std::function<void()>& salvar) {
  registro::ligarAcoes(this, *reg_, edtcodigo_, salvar);
}

void RecordFormWindow::concluir() {
  // The header's captions are as wide as their texts: their columns never
  // take the width the boxes leave, so each caption stays beside its box.
  // Unless the form shares the width out itself, its last column takes what
  // is left over.
  if (cabecalho_) {
    for (int i = 0; i < cabecalho_->count(); ++i)
      if (auto* l = qobject_cast<QLabel*>(cabecalho_->itemAt(i)->widget()); l && l != findChild<QLabel*>("pnl"))
        l->setSizePolicy(QSizePolicy::Maximum, l->sizePolicy().verticalPolicy());
    bool repartido = false;
    for (int c = 0; c < cabecalho_->columnCount(); ++c) repartido = repartido || cabecalho_->columnStretch(c) > 0;
    if (!repartido) {
      // A spacer past the last column keeps the fields at the left when no
      // box takes the width.
      const int ultima = cabecalho_->columnCount();
      cabecalho_->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, ultima);
      cabecalho_->setColumnStretch(colunaQueCresce(*cabecalho_, ultima), 1);
    }
  }
  enterComoTab(this);
  ligarCadastros(this);
  // The actions start as the state of the open query gives them: with no
  // record yet, "Editar", "Salvar", "Excluir", "Cancelar" and the moves off.
  if (reg_->query().active()) reg_->SetState(reg_->query().state());
  else reg_->StateChange();
  resize(980, 640);
}

void RecordFormWindow::mostrarPagina(const std::string& titulo) {
  const int i = pagina(pgc_, titulo);
  if (i >= 0 && direitos().mayShow(pgc_->widget(i)->objectName().toStdString())) pgc_->setCurrentIndex(i);
}

void RecordFormWindow::paginaVisivel(const std::string& titulo, bool visivel) {
  const int i = pagina(pgc_, titulo);
  if (i < 0) return;
  widgets::setPageVisible(pgc_, i, visivel && direitos().mayShow(pgc_->widget(i)->objectName().toStdString()));
}

void RecordFormWindow::mostrarCampo(QWidget* w, bool visivel) {
  if (!w) return;
  visivel = visivel && direitos().mayShow(w->objectName().toStdString());
  w->setVisible(visivel);
  if (QWidget* p = w->parentWidget())
    for (QLabel* l : p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->buddy() == w) l->setVisible(visivel);
}

// The rights of the user logged in now come first: the form's own show and
// every state rule after them write through the surface that keeps them.
void RecordFormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ui::view::acao(this, [this] { tela_->setRights(aplicarDireitos(this)); });
  ui::view::acao(this, [this] { aoMostrar(); });
  if ((isWindow() || janela_) && !ajustada_) {
    ajustada_ = true;
    caberNaTela();
  }
  if (cadastro_ && !cadastro_->iniciado) {
    iniciarCadastro();
    return;
  }
  if (edtcodigo_) QTimer::singleShot(0, edtcodigo_, [e = edtcodigo_] { e->setFocus(Qt::OtherFocusReason); });
}

bool RecordFormWindow::podeFechar() {
  if (!registro_ || !persistence::hasSession()) return true;
  bool fica = true;
  ui::view::acao(this, [this, &fica] {
    fica = app::view::PerguntarAntesDeSair(registro_.get(), persistence::session().interaction(), this);
  });
  return !fica;
}

void RecordFormWindow::closeEvent(QCloseEvent* event) {
  if (!podeFechar()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void RecordFormWindow::abrirParaCadastro(std::int64_t registro, std::string campo,
                                         std::function<void(const core::Value&)> aoGravar,
                                         std::function<void()> aoIniciar) {
  cadastro_ = std::make_unique<Cadastro>();
  cadastro_->registro = registro;
  cadastro_->campo = std::move(campo);
  cadastro_->aoGravar = std::move(aoGravar);
  cadastro_->aoIniciar = std::move(aoIniciar);
  cadastro_->gravacoes = reg_ ? reg_->gravacoes() : 0;
  // Connected after the form's own save, so it runs when that save is over.
  if (QAction* salvar = acao("actsalvar"))
    connect(salvar, &QAction::triggered, this, [this] {
      if (!cadastro_ || !reg_ || reg_->gravacoes() == cadastro_->gravacoes || reg_->query().editing()) return;
      cadastro_->gravacoes = reg_->gravacoes();
      if (cadastro_->aoGravar) cadastro_->aoGravar(reg_->chaveGravada());
    });
}

void RecordFormWindow::iniciarCadastro() {
  cadastro_->iniciado = true;
  ui::view::acao(this, [this] {
    if (!reg_) return;
    if (cadastro_->registro != 0) {
      if (!reg_->RegistroAbrir(cadastro_->registro)) throw core::ValidationError("Registro inexistente.");
      if (QAction* a = acao("acteditar")) a->trigger();
    } else if (QAction* a = acao("actnovo")) {
      a->trigger();
    }
  });
  if (cadastro_->aoIniciar && reg_ && reg_->query().editing()) cadastro_->aoIniciar();
  if (cadastro_->campo.empty()) return;
  QWidget* alvo = controleDoCampo(this, cadastro_->campo);
  if (!alvo) return;
  // The field the form was opened to fill is shown with its caption, also
  // where a company setting hides it: the refusal asked for it.
  for (QWidget* w = alvo; w && w != this; w = w->parentWidget()) {
    if (!w->isHidden()) continue;
    w->setVisible(true);
    QWidget* pai = w->parentWidget();
    auto* grade = pai ? qobject_cast<QGridLayout*>(pai->layout()) : nullptr;
    const int i = grade ? grade->indexOf(w) : -1;
    if (i < 0) continue;
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
    for (int c = 0; c < coluna; ++c)
      if (QLayoutItem* item = grade->itemAtPosition(linha, c))
        if (auto* rotulo = qobject_cast<QLabel*>(item->widget())) rotulo->setVisible(true);
  }
  // The page that holds it comes forward, the branch of an options tree that
  // holds it opens; the focus goes there once the form's own moves are done.
  for (QWidget* w = alvo; w && w != this; w = w->parentWidget()) {
    QWidget* pai = w->parentWidget();
    if (auto* pgc = qobject_cast<QTabWidget*>(pai ? pai->parentWidget() : nullptr))
      if (pgc->indexOf(w) >= 0) pgc->setCurrentWidget(w);
    if (auto* arvore = qobject_cast<QTreeWidget*>(pai ? pai->parentWidget() : nullptr); arvore && arvore->viewport() == pai)
      for (QTreeWidgetItemIterator it(arvore); *it; ++it)
        for (int c = 0; c < arvore->columnCount(); ++c)
          if (arvore->itemWidget(*it, c) == w) {
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) p->setExpanded(true);
            arvore->setCurrentItem(*it);
            arvore->scrollToItem(*it);
          }
  }
  // A page that scrolls shows the group of the field (its title with it)
  // and the field itself, not the page's top.
  QTimer::singleShot(0, alvo, [alvo] {
    QWidget* grupo = nullptr;
    for (QWidget* w = alvo->parentWidget(); w && !grupo; w = w->parentWidget())
      if (qobject_cast<QGroupBox*>(w)) grupo = w;
    for (QWidget* w = alvo->parentWidget(); w; w = w->parentWidget())
      if (auto* rolagem = qobject_cast<QScrollArea*>(w)) {
        if (grupo && rolagem->widget() && rolagem->widget()->isAncestorOf(grupo)) rolagem->ensureWidgetVisible(grupo, 0, 0);
        rolagem->ensureWidgetVisible(alvo);
      }
    alvo->setFocus(Qt::OtherFocusReason);
  });
}

void RecordFormWindow::ocuparJanela(QWidget* janela) { janela_ = janela; }

// The window grows to what its body asks without scrolling (the fields the
// rights and the form's own show left), as far as the screen's available
// area goes; a window larger than that area shrinks to it and scrolls, and
// one placed outside it moves in. A body taller than the area leaves its
// scroll bar beside it, not over the width it asks. With `seCrescer`, only
// when the body asks more than it did.
void RecordFormWindow::caberNaTela(bool seCrescer) {
  QWidget* janela = isWindow() ? this : janela_.data();
  if (!janela || !janela->isVisible()) return;
  QScreen* tela = janela->screen();
  if (!tela) return;
  const QRect area = tela->availableGeometry();
  // What the window has around the form: its frame, and its layout's margins
  // when the form fills another window.
  const QSize borda = janela->frameGeometry().size() - janela->geometry().size();
  QSize volta(0, 0);
  if (janela != this && janela->layout()) {
    const QMargins m = janela->layout()->contentsMargins();
    volta = QSize(m.left() + m.right(), m.top() + m.bottom());
  }
  const QSize cabe = area.size() - borda - volta;
  const QSize corpo = corpo_->minimumSizeHint();
  const QSize rolagem = rolagem_->minimumSizeHint().expandedTo(rolagem_->minimumSize());
  const QSize total = moldura_->totalMinimumSize();
  const QMargins m = moldura_->contentsMargins();
  QSize pede(std::max(total.width(), corpo.width() + m.left() + m.right()),
             total.height() - rolagem.height() + corpo.height());
  if (pede.height() > cabe.height()) pede.rwidth() += rolagem_->verticalScrollBar()->sizeHint().width();
  // A window the person made smaller stays so until the body asks more.
  const bool cresceu = pede.width() > pedido_.width() || pede.height() > pedido_.height();
  pedido_ = pede;
  if (seCrescer && !cresceu) return;
  const QSize agora = janela->size() - volta;
  // Grown later, it never shrinks: only up to what it asks within the area.
  const QSize novo = seCrescer ? agora.expandedTo(pede.boundedTo(cabe)) : agora.expandedTo(pede).boundedTo(cabe);
  if (novo != agora) janela->resize(novo + volta);
  // Placed by the program, or grown where it stood: within the area.
  if (novo == agora && !janela->testAttribute(Qt::WA_Moved)) return;
  const QRect f = janela->frameGeometry();
  const int x = std::clamp(f.x(), area.left(), std::max(area.left(), area.right() + 1 - f.width()));
  const int y = std::clamp(f.y(), area.top(), std::max(area.top(), area.bottom() + 1 - f.height()));
  if (x != f.x() || y != f.y()) janela->move(x, y);
}

}  // namespace orvane::ui::view::registro
