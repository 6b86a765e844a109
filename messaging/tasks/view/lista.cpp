/*
 * Shows one list record in a tab of the task manager, with the tasks that belong to it. AbrirLista
 * creates the tab and the form, and abrir loads the record through the controller before it builds
 * the editors bound to that dataset. Changes stay in the dataset until OK hands them to the
 * controller; Cancelar drops them, and both end in fechar, which removes the tab. Moving and
 * removing tasks share one method, and opening a task goes through a callback installed from
 * outside.
 */
#include "messaging/tasks/view/lista.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "session/classe/sessao.h"
#include "core/text.h"
#include "messaging/tasks/controller/lista.h"
#include "messaging/tasks/view/filtro_tarefa.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/record_form_window.h"
#include "ui/search/view/localizar_cliente.h"

namespace orvane::messaging::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Holds the callback that opens a task. It is empty until instalarAbrirTarefaDaLista is called, so
// it must be tested before use; calling an empty std::function throws.
std::function<void(std::int32_t)>& abridor() {
  static std::function<void(std::int32_t)> f;
  return f;
}

// Answers 0 when there is no session; the controller receives that value as it is.
std::int32_t funcionarioDaSessao() {
  const app::TSessao* s = app::TSessao::instance();
  return s ? s->usuario.funcionario.cdfuncionario : 0;
}

}  // namespace

// Refills the contact box and the phone label from the client of the record, then selects the
// stored contact. It runs on opening, after a client change and after a new contact, and with no
// client it leaves one blank entry and an empty label.
void TfrmLista::carregarContatos() {
  cbxcontato_->clear();
  // The blank entry sits at index 0 with empty data, which the activated handler turns into a null
  // contact.
  cbxcontato_->addItem(QString(), QString());
  db::Query& l = ctl_->lista();
  const db::Field cli = l.field("cdcliente");
  std::string fones;
  if (!cli.isNull()) {
    db::Query q(session().confire());
    q.setSql(
        "select cditcontcliente, nmitcontcliente, nufone1 from itcontcliente where cdempresa=:e and cdcliente=:c "
        "order by nmitcontcliente");
    q.setParam("e", session().cdempresa());
    q.setParam("c", cli.asInt64());
    q.open();
    // Name and phone are what the user sees; the code travels as item data in text form, the form
    // findData looks for below.
    for (q.first(); !q.eof(); q.next())
      cbxcontato_->addItem(QString::fromStdString(core::trimBlanks(q.field("nmitcontcliente").asString()) + " " +
                                                  core::trimBlanks(q.field("nufone1").asString())),
                           QString::fromStdString(q.field("cditcontcliente").asString()));
    db::Query c(session().confire());
    c.setSql("select nufone1, nufone2 from cliente where cdempresa=:e and cdcliente=:c");
    c.setParam("e", session().cdempresa());
    c.setParam("c", cli.asInt64());
    c.open();
    if (!c.isEmpty())
      fones = core::trimBlanks(c.field("nufone1").asString()) + " " + core::trimBlanks(c.field("nufone2").asString());
  }
  lblfones_->setText(QString::fromStdString(fones));
  const db::Field ct = l.field("cditcontcliente");
  // A contact that is not in the box gives -1 and falls back to the blank entry. This changes the
  // display only, not the field.
  const int i = ct.isNull() ? 0 : cbxcontato_->findData(QString::fromStdString(ct.asString()));
  cbxcontato_->setCurrentIndex(i < 0 ? 0 : i);
}

// A contact is stored under a client, so the client has to be filled in first. A cancelled dialog
// or an empty code leaves the record unchanged.
void TfrmLista::novoContato() {
  db::Query& l = ctl_->lista();
  if (l.field("cdcliente").isNull()) {
    session().interaction().inform("Preencha o cliente antes de inserir um contato.");
    return;
  }
  std::string codigo;
  if (!ui::view::NovoRegistroTabela("itcontcliente", "Contato Cliente", l.field("cdcliente").asString(), codigo, false,
                                    false) ||
      codigo.empty())
    return;
  if (!l.editing()) l.edit();
  // The box is reloaded before the selection, since the new contact is not among its entries yet.
  carregarContatos();
  l.field("cditcontcliente").setAsString(codigo);
  cbxcontato_->setCurrentIndex(std::max(0, cbxcontato_->findData(QString::fromStdString(codigo))));
}

// Serves both type tables, because the field name is the table name with "cd" in front: "tplista1"
// fills cdtplista1. The dataset is put into edit mode before the code is written.
void TfrmLista::novoTipo(const std::string& tabela, const std::string& exibe) {
  std::string codigo;
  if (!ui::view::NovoRegistroTabela(tabela, exibe, {}, codigo, false, false) || codigo.empty()) return;
  persistence::dtmmain().RetornarDataSourceTabela(tabela);
  db::Query& l = ctl_->lista();
  if (!l.editing()) l.edit();
  l.field("cd" + tabela).setInt64(core::parseInt64(codigo));
}

void instalarAbrirTarefaDaLista(std::function<void(std::int32_t)> abrir) { abridor() = std::move(abrir); }

// Points to the form created last, unlike the manager's slot, which keeps the first window.
TfrmLista*& TfrmLista::ultimo() {
  static TfrmLista* f = nullptr;
  return f;
}

// Creates the controller but no widgets; these wait for abrir, as they are bound to the loaded
// record.
TfrmLista::TfrmLista(QTabWidget* pgctarefa, QWidget* parent) : QWidget(parent), pgctarefa_(pgctarefa) {
  setObjectName(QStringLiteral("frmlista"));
  ctl_ = std::make_unique<TControllerLista>(session().confire(), funcionarioDaSessao());
  ultimo() = this;
}

// A newer form may have taken the slot, so it is cleared only when it still points here.
TfrmLista::~TfrmLista() {
  if (ultimo() == this) ultimo() = nullptr;
}

QAction* TfrmLista::acao(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

QAction* TfrmLista::novaAcao(const char* nome, const char* texto, const std::function<void()>& fazer) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(QString::fromLatin1(nome));
  registrarAcao(this, a);  // the usage log comes before the action
  connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
  return a;
}

// Loads the record and builds the whole form around it. It sets a layout on the form and registers
// a change handler, so it is meant to run once per form.
void TfrmLista::abrir(std::int32_t cdlista) {
  ctl_->Abrir(cdlista);
  db::Query& l = ctl_->lista();
  auto* raiz = new QVBoxLayout(this);
  auto* tb = new QToolBar(this);
  tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tb->addAction(novaAcao("actok", "&OK", [this] { actOkExecute(); }));
  tb->addAction(novaAcao("actcancelar1", "&Cancelar", [this] { actCancelarExecute(); }));
  // The code is read from the controller when the action fires, not when the form is built.
  tb->addAction(novaAcao("actarquivo", "Arquivo(s)", [this] {
    ui::view::Tfrmdlgarquivo::Executar("lista", std::to_string(ctl_->cdlista()), "arquivo");
  }));
  raiz->addWidget(tb);
  auto* cab = new QGridLayout;
  // Each pair takes two grid columns: starting at 0 it fills 0 and 1, starting at 2 it fills 2 and
  // 3.
  auto par = [&](int linha, int col, const char* rotulo, QWidget* w) {
    cab->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, col);
    cab->addWidget(w, linha, col + 1);
  };
  // A box with its button on the right.
  auto comBotao = [&](int linha, int col, const char* rotulo, QWidget* w, const char* nome, const char* texto,
                      const std::function<void()>& fazer) {
    auto* h = new QHBoxLayout;
    h->addWidget(w, 1);
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nome));
    h->addWidget(b);
    cab->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, col);
    cab->addLayout(h, linha, col + 1);
    connect(b, &QPushButton::clicked, this, [this, fazer] { ui::view::acao(this, fazer); });
  };
  // A result of 0 means that no client was chosen and changes nothing. Otherwise the field is
  // written, and the change handler registered below takes care of the contacts.
  comBotao(0, 0, "Cliente", lookup(l, "cdcliente", "cliente", this), "btncliente", "...", [this] {
    if (const std::int64_t c = ui::view::LocalizarCliente(false)) {
      db::Query& q = ctl_->lista();
      if (!q.editing()) q.edit();
      q.field("cdcliente").setInt64(c);
    }
  });
  par(0, 2, "Status", lookup(l, "cdstlista", "stlista", this));
  comBotao(1, 0, "Tipo", lookup(l, "cdtplista", "tplista", this), "btntplista", "+",
           [this] { novoTipo("tplista", "Tipo Lista"); });
  comBotao(1, 2, "Tipo 1", lookup(l, "cdtplista1", "tplista1", this), "btntplista1", "&Inserir",
           [this] { novoTipo("tplista1", "Tipo 1 Lista"); });
  // This box is not bound to the dataset like the lookups, so carregarContatos fills it and the
  // handler below writes it back.
  cbxcontato_ = new QComboBox(this);
  cbxcontato_->setObjectName(QStringLiteral("cbxcditcontcliente"));
  widgets::installFocusColors(cbxcontato_);
  comBotao(2, 0, "Solicitante", cbxcontato_, "btncontato", "+", [this] { novoContato(); });
  lblfones_ = new QLabel(this);
  lblfones_->setObjectName(QStringLiteral("lblfones"));
  cab->addWidget(lblfones_, 2, 2, 1, 2);
  // activated fires on a choice by the user, not when code sets the index. Refilling the box
  // therefore does not write to the record or put it into edit mode.
  connect(cbxcontato_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    ui::view::acao(this, [this] {
      db::Query& q = ctl_->lista();
      if (!q.editing()) q.edit();
      const QString cd = cbxcontato_->currentData().toString();
      if (cd.isEmpty()) q.field("cditcontcliente").setNull();
      else q.field("cditcontcliente").setAsString(cd.toStdString());
    });
  });
  // A contact belongs to one client, so another client makes the stored one invalid. The field is
  // cleared before the reload, or the old code would be looked up among the new client's contacts.
  l.onChange("cdcliente", [this](db::Field&) {
    if (ctl_->lista().editing()) ctl_->lista().field("cditcontcliente").setNull();
    carregarContatos();
  });
  // The record was loaded before the handler was registered, so the first filling is done by hand.
  carregarContatos();
  raiz->addLayout(cab);
  // The order of the tabs is fixed by use: index 1 is renamed below when there is an observation,
  // and contar renames index 2. A tab added before these shifts both.
  pgc_ = new QTabWidget(this);
  {
    auto* p = new QWidget(this);
    auto* pl = new QVBoxLayout(p);
    pl->addWidget(campo(l, "nmlista", p));
    pl->addStretch(1);
    pgc_->addTab(p, QStringLiteral("Lista"));
  }
  {
    auto* p = new QWidget(this);
    auto* pl = new QVBoxLayout(p);
    pl->addWidget(memo(l, "dsobservacao", p));
    pgc_->addTab(p, QStringLiteral("Observação"));
  }
  {
    auto* p = new QWidget(this);
    auto* pl = new QVBoxLayout(p);
    auto* gtb = new QToolBar(p);
    // The empty handler is enough here, as the toggled signal is connected to the grid once that
    // exists.
    QAction* altura = novaAcao("actalturaautomatica", "Altura Automática", [] {});
    altura->setCheckable(true);
    gtb->addAction(altura);
    QAction* mover = novaAcao("actmoverpara", "Mover para...", [this] { actMoverExecute(); });
    mover->setToolTip(QStringLiteral("Mover tarefas para outra Lista"));
    gtb->addAction(mover);
    gtb->addAction(novaAcao("actremovertarefa", "Remover tarefas da Lista", [this] { actRemoverExecute(); }));
    gtb->addAction(novaAcao("actabrirtarefa", "tarefa", [this] { actAbrirTarefaExecute(); }));
    pl->addWidget(gtb);
    grade_ = new widgets::DataGrid(ctl_->tarefas(), p);
    grade_->setObjectName(QStringLiteral("grdtarefa"));
    grade_->setReadOnly(true);
    grade_->setMultiSelect(true);
    grade_->setFooterVisible(true);
    grade_->setColumns({coluna("cdtarefa", "Código"), coluna("nmtptarefa", "Tipo"), coluna("nmtptarefa1", "Tipo 1"),
                        coluna("nmtarefa", "Tarefa"), coluna("nmsttarefa", "Status"), coluna("dtemissao", "Emissão"),
                        coluna("dtprevista", "Previsão"), coluna("dttermino", "Término"),
                        coluna("nmcliente", "Cliente"), coluna("nmitcontcliente", "Contato"),
                        coluna("nmfuncionario", "Criador"), coluna("nmprioridade", "Prioridade"),
                        [] {
                          // The column stays hidden, but its field colours the row in the style
                          // below.
                          widgets::Column c = coluna("nucor", "Cor");
                          c.visible = false;
                          return c;
                        }()});
    grade_->setRowStyle([](const db::Dataset& row) {
      widgets::RowStyle s;
      const db::Field f = row.field("nucor");
      // Null and 0 both mean no colour; another value is used as the text colour setting of the
      // row, in bold.
      if (!f.isNull() && f.asInt64() != 0) {
        s.color = static_cast<unsigned>(f.asInt64());
        s.bold = true;
      }
      return s;
    });
    connect(altura, &QAction::toggled, grade_, &widgets::DataGrid::setAutoRowHeight);
    connect(grade_, &widgets::DataGrid::rowActivated, this, [this] { ui::view::acao(this, [this] { actAbrirTarefaExecute(); }); });
    pl->addWidget(ui::view::Navegador(*grade_, p, QStringLiteral("tlbgrdtarefa")));
    pl->addWidget(grade_, 1);
    pgc_->addTab(p, QStringLiteral("Tarefa"));
  }
  {
    auto* p = new QWidget(this);
    Grade g = grupo("Outros", "grpoutros", p);
    g.par("Criador", lookup(l, "cdfuncionario", "funcionario", p));
    g.par("Priorid", lookup(l, "cdprioridade", "prioridade", p));
    g.par("Grau", lookup(l, "cdgraudificuldade", "graudificuldade", p));
    g.par("Tag", campo(l, "dstag", p));
    g.par("Emissão", dataEdit(l, "dtemissao", p));
    g.par("Hora", campo(l, "hremissao", p));
    g.par("Duração", campo(l, "hrduracao", p));
    g.par("Término", dataEdit(l, "dttermino", p));
    g.par("Hora", campo(l, "hrtermino", p));
    g.par("% Execução", campo(l, "prexecucao", p));
    g.par("Prevista", dataEdit(l, "dtprevista", p));
    g.par("Estimada", campo(l, "hrestimada", p));
    auto* pl = new QVBoxLayout(p);
    pl->addWidget(g.dono);
    pl->addStretch(1);
    pgc_->addTab(p, QStringLiteral("Outros"));
  }
  raiz->addWidget(pgc_, 1);
  contar();
  const db::Field obs = l.field("dsobservacao");
  // The mark shows that the tab has text without opening it. It is set while the form opens and
  // does not follow later typing.
  if (!obs.isNull() && !core::trimBlanks(obs.asString()).empty()) pgc_->setTabText(1, QStringLiteral("Observação (*)"));
  setWindowTitle(QStringLiteral("Lista %1").arg(cdlista));
  if (QWidget* w = findChild<QWidget*>("cdcliente")) w->setFocus();
  // These calls receive the whole form, so they come after the last widget and action have been
  // created.
  enterComoTab(this);
  registrarUso(this);
  aplicarDireitos(this);
}

// Shows the number of tasks in the tab: 3 rows give "Tarefa (3)", none gives plain "Tarefa". It is
// called again after tasks are moved or removed.
void TfrmLista::contar() {
  const int n = ctl_->tarefas().recordCount();
  pgc_->setTabText(2, n > 0 ? QStringLiteral("Tarefa (%1)").arg(n) : QStringLiteral("Tarefa"));
}

// If the controller throws, fechar is not reached and the form stays open with its values.
void TfrmLista::actOkExecute() {
  ctl_->Ok();
  fechar();
}

// cancel is called only in edit mode; an untouched record just closes.
void TfrmLista::actCancelarExecute() {
  if (ctl_->lista().editing()) ctl_->lista().cancel();
  fechar();
}

// removeTab takes the page out of the tab widget without deleting it. The deletion is deferred
// because this runs inside a signal from an action of the form, which lives in that page. Without
// a page there is nothing to close.
void TfrmLista::fechar() {
  if (!aba_) return;
  const int i = pgctarefa_->indexOf(aba_);
  if (i >= 0) pgctarefa_->removeTab(i);
  aba_->hide();
  aba_->deleteLater();
}

// Sends the selected tasks to the list destino, or out of this list when it holds no value. The
// message and the new count follow only when the controller reports success.
void TfrmLista::mover(std::optional<std::int32_t> destino, const char* mensagem) {
  std::vector<std::int32_t> tarefas;
  db::Dataset& t = ctl_->tarefas();
  // Fields are read from the current row, so the dataset is moved to each selected bookmark in
  // turn.
  for (const db::Bookmark& b : grade_->selectedBookmarks()) {
    t.gotoBookmark(b);
    tarefas.push_back(static_cast<std::int32_t>(t.field("cdtarefa").asInt64()));
  }
  if (!ctl_->Mover(tarefas, destino)) return;
  session().interaction().inform(mensagem);
  contar();
}

// Uses the list filter dialog to choose the target, and the controller extracts the code of the
// list from the WHERE text.
void TfrmLista::actMoverExecute() {
  std::string filtro;
  ExibirFiltrarLista(filtro);
  if (filtro == " ") return;
  const std::optional<std::int32_t> destino = TControllerLista::ListaDoFiltro(filtro);
  // This test matters: an empty destination passed on to mover would remove the tasks instead of
  // moving them.
  if (!destino) return;
  mover(destino, "Tarefas movidas com sucesso!");
}

void TfrmLista::actRemoverExecute() { mover(std::nullopt, "Tarefas removidas com sucesso!"); }

// Does nothing on an empty grid, on a row without a code or while no callback is installed.
void TfrmLista::actAbrirTarefaExecute() {
  db::Dataset& t = ctl_->tarefas();
  if (t.isEmpty() || t.field("cdtarefa").isNull() || !abridor()) return;
  abridor()(static_cast<std::int32_t>(t.field("cdtarefa").asInt64()));
}

// Builds the page as tab, scroll area and form, nested in that order, and makes it the current
// tab. The result is true whenever the function returns.
bool AbrirLista(std::int32_t cdlista, QTabWidget* pgctarefa) {
  auto* aba = new QWidget;
  aba->setObjectName(QStringLiteral("Lista%1").arg(cdlista));
  auto* l = new QVBoxLayout(aba);
  l->setContentsMargins(0, 0, 0, 0);
  // The panel below the manager's grid may be low: the form scrolls in its tab.
  auto* rolagem = new QScrollArea(aba);
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  l->addWidget(rolagem);
  auto* f = new TfrmLista(pgctarefa, rolagem);
  rolagem->setWidget(f);
  // The form needs its page to be able to close itself; while aba_ is unset, fechar returns at
  // once.
  f->aba_ = aba;
  f->abrir(cdlista);
  // A new list is titled by its code, such as "Lista 12"; an existing one shows its name instead.
  QString titulo = QStringLiteral("Lista %1").arg(cdlista);
  if (!f->controlador().novo()) {
    const db::Field n = f->controlador().lista().field("nmlista");
    titulo = QStringLiteral("Lista ") + QString::fromStdString(n.isNull() ? std::string() : n.asString());
  }
  // The tab is added after the record has loaded, so a list that fails to open leaves no tab
  // behind.
  pgctarefa->setCurrentIndex(pgctarefa->addTab(aba, titulo));
  f->show();
  return true;
}

}  // namespace orvane::messaging::view
