/*
 * Runs a collection screen in which the node chosen in a status tree decides which lists are
 * loaded, which panels show and which actions are offered. Data flows downwards: the node gives a
 * key, the key loads customers and receivables, and the focused receivable loads its contacts and
 * history. The SQL and the writes come from the controller aliased as C; this code applies the
 * queries to its four datasets and reloads them after a change. The contact entry is steered by
 * editando_, which the save, cancel and page-switching code share. The tree is filled on the first
 * show, so nothing can be selected before that.
 */
#include "finance/dashboards/view/manager_duplicata.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/controllermain.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/record/view/frm.h"
#include "platform/widgets/datasetmodel.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"

namespace orvane::accounting::dashboards::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using C = TControllerGerenciadorCobranca;

namespace {

constexpr const char* kMoedaCb = "R$ ,0.00;-R$ ,0.00";

// The status tree: it takes the rows dragged out of the receivable grid.
class ArvoreCobranca : public QTreeWidget {
 public:
  // Receives the node under the drop; while it is empty, drops are accepted but have no effect.
  // The window sets it right after creating the tree.
  std::function<void(QTreeWidgetItem*)> soltar;
  using QTreeWidget::QTreeWidget;

 protected:
  // Qt delivers a drop only where the preceding enter and move events were accepted, so both
  // handlers accept whatever is dragged and leave the decision to the drop itself.
  void dragEnterEvent(QDragEnterEvent* e) override { e->acceptProposedAction(); }
  void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
  // The base handler is not called, so Qt inserts no item into the tree. The event's data is not
  // read either: the receiver takes the rows from the grid's selection. A drop on the blank area
  // below the nodes finds no item and is ignored.
  void dropEvent(QDropEvent* e) override {
    QTreeWidgetItem* alvo = itemAt(e->position().toPoint());
    e->acceptProposedAction();
    if (alvo && soltar) soltar(alvo);
  }
};

widgets::Column colCb(const char* campo, const char* titulo) { return ui::view::registro::coluna(campo, titulo, true); }
widgets::Column somaCb(const char* campo, const char* titulo) {
  widgets::Column c = colCb(campo, titulo);
  c.footer = widgets::Summary::Sum;
  c.mask = kMoedaCb;
  return c;
}

// A blank field gives a default-constructed date, while text that does not parse raises a
// ValidationError quoting it. Callers can thus tell "left empty" from "mistyped" without a check
// of their own.
core::Date dataCb(const QLineEdit* e) {
  core::Date d;
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (!t.empty() && !core::parseDateText(t, d)) throw core::ValidationError("Data \"" + t + "\" inválida.");
  return d;
}

// The column name is joined into the statement, because a column cannot be a bound parameter, so
// pass only literals from the code. The option is on for "S" once blanks are trimmed; other text
// counts as off.
bool opcaoCb(const char* coluna) {
  return core::trimBlanks(persistence::TGetSQL::getStr(std::string("select ") + coluna +
                                                           " from empresa where cdempresa=:e",
                                                       {{"e", session().cdempresa()}})) == "S";
}

}  // namespace

// Builds the widgets and their wiring but opens none of the four datasets. The session must
// already be connected, since the connection and a company option are read here. The datasets are
// created first because the grids are bound to them by reference.
TfrmManagerDuplicata::TfrmManagerDuplicata(QWidget* owner)
    : RecordFormWindow(owner, "frmmanagerduplicata", "Gerenciador de Contas a Receber") {
  semRegistro();
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qrycliente_ = std::make_unique<db::Query>(con);
  qrycontato_ = std::make_unique<db::Query>(con);
  qryhistorico_ = std::make_unique<db::Query>(con);
  relogio_ = [] { return core::Date(session().serverTimestamp()); };

  QToolBar* tb = barraRegistro();
  tb->setObjectName("barra");
  auto* menu = new QMenuBar(this);
  QMenu* registro = menu->addMenu("&Registro");
  // The object names in this table are looked up again with findChild() here, in aoEscolher() and
  // in estados(). Changing one means changing it there too, as the results are used without a null
  // check.
  for (auto [n, t, k, f] : {std::tuple{"actnovo", "Novo", "Ctrl+N", &TfrmManagerDuplicata::Novo},
                            std::tuple{"actEditar", "Editar", "Ctrl+E", &TfrmManagerDuplicata::Editar},
                            std::tuple{"actSalvar", "Salvar", "Ctrl+S", &TfrmManagerDuplicata::Salvar},
                            std::tuple{"actCancelar", "Cancelar", "Ctrl+Z", &TfrmManagerDuplicata::Cancelar},
                            std::tuple{"actExcluir", "Excluir", "Ctrl+X", &TfrmManagerDuplicata::Excluir}}) {
    // A structured binding cannot be captured by a lambda before C++20, hence the plain copy of
    // the member pointer.
    auto metodo = f;
    QAction* a = acao(n, t, [this, metodo] { (this->*metodo)(); }, k);
    tb->addAction(a);
    registro->addAction(a);
  }
  QAction* historico = acao("actHistorico", "Histórico", [this] { mostrarPagina(2); }, "Ctrl+H");
  QAction* lista = acao("actLista", "Lista", [this] { mostrarPagina(0); }, "Ctrl+L");
  // Refreshing is the same as choosing the current node again. Under a collection status this ends
  // on page 0, so a contact being typed is dropped.
  QAction* atualizar = acao("actAtualizar", "Atualizar", [this] { aoEscolher(); }, "F5");
  for (QAction* a : {historico, lista, atualizar}) {
    tb->addAction(a);
    registro->addAction(a);
  }
  auto* imprimir = new QMenu(this);
  imprimir->addAction(acao("actImprimirProtocolo", "504 - Protocolo", [this] { ImprimirProtocolo(); }));
  btnimprimir_ = new QToolButton(tb);
  btnimprimir_->setObjectName("btnimprimir");
  btnimprimir_->setText("Imprimir");
  btnimprimir_->setMenu(imprimir);
  btnimprimir_->setPopupMode(QToolButton::InstantPopup);
  // A widget in a toolbar is shown and hidden through the action that addWidget() returns, not
  // through the button. Naming that action lets aoEscolher() treat the print button like the other
  // actions.
  tb->addWidget(btnimprimir_)->setObjectName("actImprimir");
  actemail_ = new QAction("Email", this);
  actemail_->setObjectName("actemail");
  actemail_->setMenu(new QMenu(this));
  btnemail_ = new QToolButton(tb);
  btnemail_->setObjectName("btnemail");
  btnemail_->setDefaultAction(actemail_);
  btnemail_->setPopupMode(QToolButton::InstantPopup);
  tb->addWidget(btnemail_);
  tb->addAction(acao("actfechar", "Fechar", [this] { close(); }, "Ctrl+F4"));
  adicionarMenu(menu);

  auto* titulo = new QLabel("Gerenciador de Contas a Receber", this);
  titulo->setObjectName("lblcaption");
  QFont fonte("Arial");
  fonte.setPixelSize(17);
  fonte.setBold(true);
  titulo->setFont(fonte);
  raiz()->addWidget(titulo);
  auto* divisor = new QSplitter(Qt::Horizontal, this);
  auto* arvore = new ArvoreCobranca(divisor);
  trv_ = arvore;
  trv_->setObjectName("trv");
  trv_->setHeaderHidden(true);
  trv_->setAcceptDrops(true);
  // In a scroll area the drag events arrive at the viewport, so it has to accept drops as well as
  // the tree.
  trv_->viewport()->setAcceptDrops(true);
  trv_->setDragDropMode(QAbstractItemView::DropOnly);
  trv_->setDropIndicatorShown(true);
  trv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  trv_->setMaximumWidth(260);
  arvore->soltar = [this](QTreeWidgetItem* alvo) {
    const std::string t = alvo->text(0).toStdString();
    ui::view::acao(this, [this, t] { Soltar(t); });
  };
  // This fires for mouse, keyboard and setCurrentItem() alike, so Selecionar() goes through the
  // same path as a click.
  connect(trv_, &QTreeWidget::currentItemChanged, this,
          [this] { ui::view::acao(this, [this] { aoEscolher(); }); });

  auto* direita = new QSplitter(Qt::Vertical, divisor);
  // Each box becomes the next pane of the vertical splitter, so the order of the calls is the
  // order on screen: customer, receivables, contact. The sizes 110, 260 and 230 set further down
  // follow that order.
  auto painel = [&](const char* nome, const char* titulo) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), direita);
    g->setObjectName(nome);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(2, 2, 2, 2);
    return g;
  };
  pnlcliente_ = painel("pnlcliente", "Cliente");
  gradeCliente_ = new widgets::DataGrid(*qrycliente_, pnlcliente_);
  gradeCliente_->setObjectName("tbvcliente");
  gradeCliente_->setReadOnly(true);
  {
    std::vector<widgets::Column> c{colCb("CDCLIENTE", "Cód Cliente"), colCb("RZSOCIAL", "Razão Social"),
                                   colCb("NMCLIENTE", "Nome"), colCb("NUFONE1CBRNC", "Fone Cobrança"),
                                   colCb("BOPENDENTECOBRANCA", "Pendente")};
    // Widths are matched by position: pair 1, 300 belongs to RZSOCIAL. A column inserted in the
    // list above shifts the ones after it, and these pairs must shift with them.
    for (auto [i, w] : {std::pair{0, 95}, std::pair{1, 300}, std::pair{2, 220}, std::pair{3, 130}, std::pair{4, 80}})
      c[static_cast<std::size_t>(i)].width = w;
    gradeCliente_->setColumns(std::move(c));
  }
  pnlcliente_->layout()->addWidget(gradeCliente_);
  // Each main grid with its navigator: "Filtrar", "Exportar Excel" and F7.
  pnlcliente_->layout()->addWidget(ui::view::Navegador(*gradeCliente_, pnlcliente_, "tbvclienteNavigator"));
  auto* pnlduplicata = painel("pnlduplicata", "Contas a Receber");
  grade_ = new widgets::DataGrid(*qry_, pnlduplicata);
  grade_->setObjectName("tbv");
  grade_->setReadOnly(true);
  pnlduplicata->layout()->addWidget(grade_);
  pnlduplicata->layout()->addWidget(ui::view::Navegador(*grade_, pnlduplicata, "tbvNavigator"));
  pnlcontato_ = painel("pnlcontato", "Contato");
  // The page order is fixed: 0 the contact list, 1 the entry form, 2 the history. mostrarPagina(),
  // estados() and its title table use these numbers directly.
  ntb_ = new QTabWidget(pnlcontato_);
  ntb_->setObjectName("ntbitregcobranca");
  gradeContato_ = new widgets::DataGrid(*qrycontato_, ntb_);
  gradeContato_->setObjectName("tbvdetail");
  gradeContato_->setReadOnly(true);
  gradeContato_->setAutoRowHeight(true);
  {
    std::vector<widgets::Column> c{colCb("NMUSUARIO", "Usuário"), colCb("DTCONTATO", "Contato"),
                                   colCb("DTAGENDAMENTO", "Agendamento"), colCb("DSCONTATO", "Descrição do Contato"),
                                   somaCb("VLSALDO", "Saldo")};
    for (auto [i, w] : {std::pair{0, 150}, std::pair{1, 90}, std::pair{2, 100}, std::pair{3, 500}, std::pair{4, 110}})
      c[static_cast<std::size_t>(i)].width = w;
    gradeContato_->setColumns(std::move(c));
  }
  auto* paginaLista = new QWidget(ntb_);
  auto* ll = new QVBoxLayout(paginaLista);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->addWidget(gradeContato_, 1);
  ll->addWidget(ui::view::Navegador(*gradeContato_, paginaLista, "tbvdetailNavigator"));
  ntb_->addTab(paginaLista, "Default");
  auto* cadastro = new QWidget(ntb_);
  auto* g = new QGridLayout(cadastro);
  g->addWidget(new QLabel("Dt Contato", cadastro), 0, 0);
  edtdtcontato_ = new QLineEdit(cadastro);
  edtdtcontato_->setObjectName("edtdtcontato");
  edtdtcontato_->setMaximumWidth(100);
  g->addWidget(edtdtcontato_, 0, 1);
  g->addWidget(new QLabel("Dt Agendamento", cadastro), 0, 2);
  edtdtagendamento_ = new QLineEdit(cadastro);
  edtdtagendamento_->setObjectName("edtdtagendamento");
  edtdtagendamento_->setMaximumWidth(100);
  g->addWidget(edtdtagendamento_, 0, 3);
  ckbtodos_ = new QCheckBox("Aplicar para todos os contas a receber deste cliente", cadastro);
  ckbtodos_->setObjectName("ckbaplicartodos");
  g->addWidget(ckbtodos_, 0, 4);
  g->setColumnStretch(5, 1);
  g->addWidget(new QLabel("Descrição", cadastro), 1, 0);
  memdscontato_ = new QPlainTextEdit(cadastro);
  memdscontato_->setObjectName("memdscontato");
  g->addWidget(memdscontato_, 2, 0, 1, 6);
  ntb_->addTab(cadastro, "Cadastro");
  gradeHistorico_ = new widgets::DataGrid(*qryhistorico_, ntb_);
  gradeHistorico_->setObjectName("tbvhistorico");
  gradeHistorico_->setReadOnly(true);
  gradeHistorico_->setColumns(
      {colCb("DTEMISSAO", "Data"), colCb("NMSTREGCOBRANCA", "Status"), colCb("NMUSUARIO", "Usuario")});
  ntb_->addTab(gradeHistorico_, "Historico");
  pnlcontato_->layout()->addWidget(ntb_);
  // Connected only after the pages are in. Adding the first tab already changes the current index,
  // and estados() would then use ckbtodos_ before it was created. A click on a tab runs estados()
  // alone, so unlike mostrarPagina() it keeps an entry in progress.
  connect(ntb_, &QTabWidget::currentChanged, this, [this](int) { estados(); });
  divisor->setStretchFactor(1, 1);
  direita->setSizes({110, 260, 230});
  raiz()->addWidget(divisor, 1);

  std::vector<widgets::Column> cols{colCb("NUDUPLICATA", "Contas Receber"), colCb("CDCLIENTE", "Cód Cliente"),
                                    colCb("RZSOCIAL", "Razão Social"),      colCb("NMCLIENTE", "Nome"),
                                    colCb("NMREPRESENTANTE", "Representante"), colCb("NUFONE1CBRNC", "Fone Cobrança"),
                                    colCb("NMSTDUPLICATA", "Staus"),         colCb("DTEMISSAO", "Emissão"),
                                    colCb("DTPRORROGACAO", "Vencimento"),    somaCb("VLDUPLICATA", "Valor"),
                                    somaCb("VLSALDO", "Saldo"),              somaCb("VLBAIXA", "Baixa"),
                                    somaCb("VLRECEBIDO", "Recebido"),        somaCb("VLJUROSDIA", "Juros dia"),
                                    somaCb("VLMULTADIA", "Multa dia"),       somaCb("VLMULTA", "Multa"),
                                    somaCb("VLJUROS", "Juros"),              somaCb("VLDESCONTO", "Desconto"),
                                    somaCb("VLDEVOLUCAO", "Devolução"),      somaCb("VLABATIMENTO", "Abatimento"),
                                    colCb("CDDUPLICATA", "CDDUPLICATA")};
  // Hides the key column, which must therefore stay last in the list.
  cols.back().visible = false;
  // The width follows the lower-cased field name: RZSOCIAL gets 170 as a name column, VLSALDO 110
  // through its "vl" prefix, and DTEMISSAO falls through to 95.
  for (widgets::Column& c : cols) {
    const std::string f = core::lowerAscii(c.field);
    c.width = f == "rzsocial" || f == "nmcliente" || f == "nmrepresentante" ? 170
              : f.rfind("vl", 0) == 0 || f == "nuduplicata"                ? 110
                                                                           : 95;
  }
  // Index 4 is NMREPRESENTANTE, shown only when the company option is on. Inserting a column
  // before it requires a new index here.
  cols[4].visible = opcaoCb("borepresentante");
  grade_->setColumns(cols);
  grade_->setFooterVisible(true);
  // The day's interest and fine of each receivable.
  {
    // Both fields are of kind Calculated: their values come from onCalcFields below. They are
    // defined before the dataset is first opened.
    std::vector<db::FieldDef> calculados;
    for (const char* n : {"vljurosdia", "vlmultadia"}) {
      db::FieldDef f = db::FieldDef::numeric(n, 4);
      f.kind = db::FieldKind::Calculated;
      f.readOnly = true;
      calculados.push_back(f);
    }
    qry_->defineFields(calculados);
  }
  // Runs per row and reads dtprorrogacao, prmoradiaria, vlsaldo and prmulta, so the receivable
  // query has to supply these fields for each kind of node. A null amount or rate counts as zero
  // and a null due date as an empty date, which leaves the arithmetic to the controller.
  qry_->onCalcFields = [this](db::Dataset& d) {
    const core::Date hoje = relogio_();
    auto moeda = [&](const char* c) { return d.field(c).isNull() ? core::Currency() : d.field(c).asCurrency(); };
    const core::Date venc = d.field("dtprorrogacao").isNull() ? core::Date() : d.field("dtprorrogacao").asDate();
    d.field("vljurosdia").setCurrency(C::JurosDia(hoje, venc, moeda("prmoradiaria"), moeda("vlsaldo")));
    d.field("vlmultadia").setCurrency(
        C::MultaDia(hoje, venc, moeda("vlsaldo"), d.field("prmulta").isNull() ? 0 : d.field("prmulta").asDouble()));
  };
  // These two handlers chain the lists: moving in the customer grid reloads the receivables, and
  // moving in the receivables reloads contacts and history.
  qrycliente_->afterScroll = [this](db::Dataset&) { carregarDuplicatas(); };
  qry_->afterScroll = [this](db::Dataset&) { carregarContatos(); };
  // The focused column decides what opens: CDCLIENTE the customer, NUDUPLICATA the receivable,
  // found by its key cdduplicata rather than the number displayed. Other columns do nothing, and
  // so does a window that is not inside the main window.
  connect(grade_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    const QModelIndex i = grade_->view()->currentIndex();
    if (!i.isValid()) return;
    const std::string campo = core::lowerAscii(grade_->model().columns()[static_cast<std::size_t>(i.column())].field);
    const std::string tabela = campo == "cdcliente" ? "cliente" : campo == "nuduplicata" ? "duplicata" : "";
    if (tabela.empty() || qry_->isEmpty()) return;
    const std::int64_t cd = qry_->field(tabela == "cliente" ? "cdcliente" : "cdduplicata").asInt64();
    if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, cd);
  });
  // The customer grid opens the customer of the focused receivable.
  connect(gradeCliente_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    // The customer code is read from the receivable, so with no receivable loaded nothing opens
    // even if the customer grid has a row.
    if (!qry_->active() || qry_->isEmpty()) return;
    const std::int64_t cd = qry_->field("cdcliente").asInt64();
    if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, "cliente", cd);
  });
  connect(gradeContato_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] { Editar(); });
  });
  ui::view::registro::registrarUso(this);
  reports::view::TDTModuleMenuRelat::AdicionarEventosEmail("email", actemail_, 94, "eventoemail", qrycliente_.get());
  // Matches the state before a node is chosen. aoEscolher() later shows these actions for a
  // collection status, and estados() reads the visibility of actnovo as its sign that one is
  // selected.
  for (const char* n : {"actnovo", "actEditar", "actSalvar", "actCancelar", "actExcluir", "actHistorico", "actLista"})
    findChild<QAction*>(n)->setVisible(false);
  findChild<QAction*>("actImprimir")->setVisible(false);
  for (const char* n : {"actEditar", "actSalvar", "actCancelar", "actExcluir"}) findChild<QAction*>(n)->setEnabled(false);
  pnlcliente_->hide();
  pnlcontato_->hide();
}

TfrmManagerDuplicata::~TfrmManagerDuplicata() = default;

// The action is also added to the window itself, so its shortcut does not depend on a toolbar or
// menu holding it. The window owns the action, and the lambda keeps its own copies of the callback
// and name.
QAction* TfrmManagerDuplicata::acao(const char* nome, const char* texto, std::function<void()> f, const char* atalho) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(nome);
  if (atalho) a->setShortcut(QKeySequence(QString::fromUtf8(atalho)));
  addAction(a);
  const std::string n = nome;
  connect(a, &QAction::triggered, this, [this, f, n] {
    ui::view::acao(this, [f, n] {
      // Logged before the callback runs, so an action that then fails is still recorded.
      app::TControllerMain::LogSiteAction("frmmanagerduplicata", n);
      f();
    });
  });
  return a;
}

// Only the first show builds the tree; later ones return at once and keep the chosen node. Until
// then Selecionar() finds no node and does nothing.
void TfrmManagerDuplicata::aoMostrar() {
  if (montada_) return;
  montada_ = true;
  findChild<QAction*>("actImprimirProtocolo")->setVisible(opcaoCb("boduplicatacobranca"));
  montarArvore();
}

// The list in statuses_ is loaded together with the nodes made from it, because chave() needs it
// to turn a node's text back into a key. ABERTA and ATRASADO are compared literally elsewhere, so
// their texts are part of the logic and not just labels.
void TfrmManagerDuplicata::montarArvore() {
  trv_->clear();
  statuses_ = C::Statuses();
  auto* status = new QTreeWidgetItem(trv_, {"STATUS"});
  new QTreeWidgetItem(status, {"ABERTA"});
  new QTreeWidgetItem(status, {"ATRASADO"});
  auto* cobranca = new QTreeWidgetItem(trv_, {"COBRANCA"});
  for (const auto& s : statuses_) new QTreeWidgetItem(cobranca, {QString::fromStdString(s.nmstregcobranca)});
  trv_->expandAll();
}

// Exact, case-sensitive search from the top down, headings included. If two nodes share a text,
// the upper one is returned; no match gives null.
QTreeWidgetItem* TfrmManagerDuplicata::no(const std::string& texto) const {
  for (QTreeWidgetItemIterator it(trv_); *it; ++it)
    if ((*it)->text(0).toStdString() == texto) return *it;
  return nullptr;
}

void TfrmManagerDuplicata::Selecionar(const std::string& texto) {
  QTreeWidgetItem* i = no(texto);
  if (!i) return;
  // Qt does not signal a change when the item is already current, so the reload has to be called
  // directly in that case.
  if (trv_->currentItem() == i)
    aoEscolher();
  else
    trv_->setCurrentItem(i);
}

// Empty when no node is current; the loading and printing code takes that as nothing to do.
// Whether the node has a parent is passed along so that headings can be told from real choices.
std::string TfrmManagerDuplicata::chave() const {
  QTreeWidgetItem* i = trv_->currentItem();
  if (!i) return {};
  return C::StatusSelecionado(i->text(0).toStdString(), i->parent() != nullptr, statuses_);
}

// Clicking a heading, or losing the current item when the tree is cleared, returns early and
// leaves the lists as they were.
void TfrmManagerDuplicata::aoEscolher() {
  QTreeWidgetItem* i = trv_->currentItem();
  if (!i || !i->parent()) return;
  const std::string k = chave();
  // The old rows are closed before columns and panels change, so the previous node's data does not
  // appear under the new layout.
  qry_->close();
  qrycontato_->close();
  qryhistorico_->close();
  // Several rows can be picked only among the overdue ones, and rows of ABERTA cannot be dragged
  // at all.
  grade_->setMultiSelect(k == "ATRASADO");
  grade_->setDragRows(k != "ABERTA");
  const bool status = k != "ABERTA" && k != "ATRASADO";
  for (const char* n : {"actnovo", "actEditar", "actExcluir", "actSalvar", "actCancelar", "actHistorico", "actLista",
                        "actImprimir"})
    findChild<QAction*>(n)->setVisible(status);
  // Under a collection status the customer grid above already shows these four fields, so the
  // receivable grid drops them.
  for (const char* c : {"CDCLIENTE", "NMCLIENTE", "RZSOCIAL", "NUFONE1CBRNC"}) grade_->setColumnVisible(c, !status);
  pnlcliente_->setVisible(status);
  // Must come before the loading below: carregarContatos() loads nothing while this panel is
  // hidden.
  pnlcontato_->setVisible(i->parent()->text(0) == "COBRANCA");
  if (status) {
    qrycliente_->close();
    C::Clientes(C::CodigoStatus(k)).aplicar(*qrycliente_);
    qrycliente_->open();
    carregarDuplicatas();
    mostrarPagina(0);
  } else {
    // With the customer query closed, ImprimirProtocolo() passes customer 0 for these two nodes,
    // just as the grid does.
    qrycliente_->close();
    carregarDuplicatas();
  }
  estados();
}

// For a collection status the list is narrowed to the focused customer, and without one the
// dataset stays closed. ABERTA and ATRASADO need no customer and pass 0.
void TfrmManagerDuplicata::carregarDuplicatas() {
  const std::string k = chave();
  if (k.empty()) return;
  qry_->close();
  const bool status = k != "ABERTA" && k != "ATRASADO";
  if (status && (!qrycliente_->active() || qrycliente_->isEmpty())) return;
  const std::int64_t cliente = status ? qrycliente_->field("cdcliente").asInt64() : 0;
  C::Duplicatas(k, relogio_(), cliente, statuses_).aplicar(*qry_);
  qry_->open();
  carregarContatos();
}

void TfrmManagerDuplicata::carregarContatos() {
  qrycontato_->close();
  qryhistorico_->close();
  // isVisibleTo() looks at whether the panel was hidden on purpose, not whether the window is on
  // screen, so loading also works before the window appears. For ABERTA and ATRASADO it spares two
  // queries per row visited.
  if (!pnlcontato_->isVisibleTo(this) || !qry_->active() || qry_->isEmpty()) return;
  const std::int32_t cd = static_cast<std::int32_t>(qry_->field("cdduplicata").asInt64());
  C::Contatos(cd).aplicar(*qrycontato_);
  qrycontato_->open();
  C::Historico(cd).aplicar(*qryhistorico_);
  qryhistorico_->open();
}

void TfrmManagerDuplicata::mostrarPagina(int i) {
  // Going to the list or the history abandons the entry. This is done before the page changes,
  // because the change itself runs estados(), which reads editando_.
  if (i != 1) editando_ = -1;
  ntb_->setCurrentIndex(i);
  if (i != 1 && !qrycontato_->active()) carregarContatos();
  // Needed although the tab signal also leads here: setting the page that is already current emits
  // nothing.
  estados();
}

// Recomputes titles and actions from the page, editando_ and the datasets, and stores nothing, so
// it can be called after any change. For instance, on page 0 with contacts listed actEditar is
// enabled but hidden; there, editing starts by activating a contact row.
void TfrmManagerDuplicata::estados() {
  const int pagina = ntb_->currentIndex();
  static const char* const kTitulos[] = {"Lista de Contatos", "Cadastro de Contatos", "Histórico de Cobrança"};
  pnlcontato_->setTitle(QString::fromUtf8(kTitulos[pagina < 0 ? 0 : pagina]));
  const bool editando = editando_ >= 0;
  const bool status = findChild<QAction*>("actnovo")->isVisible();
  auto ligar = [this](const char* n, bool v) { findChild<QAction*>(n)->setEnabled(v); };
  const bool temContato = qrycontato_->active() && !qrycontato_->isEmpty();
  ligar("actnovo", !editando && qry_->active() && !qry_->isEmpty());
  ligar("actEditar", !editando && temContato);
  ligar("actExcluir", !editando && temContato);
  ligar("actHistorico", !editando);
  ligar("actSalvar", editando);
  ligar("actCancelar", editando);
  // Applying a contact to the customer's other receivables is offered only for a new one, where
  // editando_ is 0.
  ckbtodos_->setVisible(editando_ == 0);
  for (const char* n : {"actExcluir", "actEditar", "actCancelar", "actSalvar"})
    findChild<QAction*>(n)->setVisible(status && pagina == 1);
}

void TfrmManagerDuplicata::Novo() {
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdduplicata").isNull()) return;
  // Set before the page switch so that the estados() call it triggers already sees a new entry,
  // enables Salvar and shows the checkbox.
  editando_ = 0;
  edtdtcontato_->setText(QString::fromStdString(core::displayDate(relogio_())));
  edtdtagendamento_->clear();
  memdscontato_->clear();
  ckbtodos_->setChecked(false);
  ntb_->setCurrentIndex(1);
  estados();
  edtdtcontato_->setFocus();
  edtdtcontato_->selectAll();
}

void TfrmManagerDuplicata::Editar() {
  // The row is tested through cdregcobranca, while the contact is identified by cditregcobranca;
  // the two fields are not interchangeable.
  if (!qrycontato_->active() || qrycontato_->isEmpty() || qrycontato_->field("cdregcobranca").isNull()) return;
  editando_ = static_cast<std::int32_t>(qrycontato_->field("cditregcobranca").asInt64());
  auto data = [this](const char* c) {
    return qrycontato_->field(c).isNull() ? QString() : QString::fromStdString(core::displayDate(qrycontato_->field(c).asDate()));
  };
  edtdtcontato_->setText(data("dtcontato"));
  edtdtagendamento_->setText(data("dtagendamento"));
  memdscontato_->setPlainText(QString::fromStdString(qrycontato_->field("dscontato").asString()));
  ntb_->setCurrentIndex(1);
  estados();
  edtdtcontato_->setFocus();
  edtdtcontato_->selectAll();
}

void TfrmManagerDuplicata::Salvar() {
  if (editando_ < 0 || !qry_->active() || qry_->isEmpty()) return;
  C::Contato c;
  c.cditregcobranca = editando_;
  // Both dates are parsed before anything is written. If one is mistyped the exception leaves the
  // form and editando_ untouched, so the user can correct it and save again.
  c.dtcontato = dataCb(edtdtcontato_);
  c.dtagendamento = dataCb(edtdtagendamento_);
  c.dscontato = memdscontato_->toPlainText().toStdString();
  // Every receivable of the customer listed in the status.
  std::vector<std::int32_t> outras;
  // Collecting the codes walks the whole dataset, so the focused row is marked first and restored
  // afterwards. The collected list contains the focused receivable too.
  const db::Bookmark atual = qry_->bookmark();
  const std::int32_t foco = static_cast<std::int32_t>(qry_->field("cdduplicata").asInt64());
  for (qry_->first(); !qry_->eof(); qry_->next()) outras.push_back(static_cast<std::int32_t>(qry_->field("cdduplicata").asInt64()));
  qry_->gotoBookmark(atual);
  C::SalvarContato(c, foco, C::CodigoStatus(chave()), ckbtodos_->isChecked(), outras);
  ckbtodos_->setChecked(false);
  editando_ = -1;
  carregarDuplicatas();
  // Reloading loses the row position, so the receivable just worked on is focused again before its
  // contacts are read.
  qry_->locate("cdduplicata", std::int64_t{foco});
  carregarContatos();
  mostrarPagina(0);
}

void TfrmManagerDuplicata::Cancelar() {
  if (editando_ < 0) return;
  // Asking first is a per-user option: only the value "S" brings up the question; otherwise the
  // entry is dropped at once.
  const bool pergunta =
      core::trimBlanks(persistence::TGetSQL::getStr("select bocancelamento from usuario where cdusuario=:u",
                                                    {{"u", session().cdusuario()}})) == "S";
  if (pergunta && !session().interaction().confirm("Deseja realmente cancelar?")) return;
  editando_ = -1;
  mostrarPagina(0);
}

void TfrmManagerDuplicata::Excluir() {
  if (!qrycontato_->active() || qrycontato_->isEmpty()) return;
  if (!session().interaction().confirm("Tem certeza que deseja excluir?")) return;
  C::ExcluirContato(static_cast<std::int32_t>(qrycontato_->field("cditregcobranca").asInt64()));
  editando_ = -1;
  carregarDuplicatas();
  mostrarPagina(0);
}

// Gives the codes of the selected rows, or of the focused one when nothing is selected: three
// marked rows give three codes, none gives one. It moves the dataset to read them and then returns
// to the starting row, so the method is const only as regards the window. Without rows the result
// is empty.
std::vector<std::int32_t> TfrmManagerDuplicata::selecionadas() const {
  std::vector<std::int32_t> r;
  if (!qry_->active() || qry_->isEmpty()) return r;
  const db::Bookmark atual = qry_->bookmark();
  for (db::Bookmark b : grade_->selectedBookmarks())
    if (qry_->gotoBookmark(b)) r.push_back(static_cast<std::int32_t>(qry_->field("cdduplicata").asInt64()));
  qry_->gotoBookmark(atual);
  if (r.empty()) r.push_back(static_cast<std::int32_t>(qry_->field("cdduplicata").asInt64()));
  return r;
}

void TfrmManagerDuplicata::Soltar(const std::string& alvo) {
  QTreeWidgetItem* origem = trv_->currentItem();
  if (!origem || !qry_->active() || qry_->isEmpty()) return;
  const std::string de = origem->text(0).toStdString();
  // Dropping rows on the node they came from changes nothing.
  if (alvo == de) return;
  // Returning to ATRASADO takes just the focused receivable out of collection, without a question.
  // The customer query is reopened because the customer may have no receivable left in that
  // status.
  if (alvo == "ATRASADO") {
    C::RetirarCobranca(static_cast<std::int32_t>(qry_->field("cdduplicata").asInt64()));
    if (qrycliente_->active()) {
      qrycliente_->close();
      qrycliente_->open();
    }
    carregarDuplicatas();
    return;
  }
  const std::int32_t st = C::CodigoStatus(alvo);
  // A code of 0 means the target text is not a collection status, so the drop is ignored.
  if (st == 0) return;
  const std::vector<std::int32_t> cds = selecionadas();
  std::vector<std::string> numeros;
  const db::Bookmark atual = qry_->bookmark();
  // The question shows the receivable numbers the user knows, while the change works with the
  // internal codes, so each code is looked up in the loaded list.
  for (std::int32_t cd : cds)
    if (qry_->locate("cdduplicata", std::int64_t{cd})) numeros.push_back(qry_->field("nuduplicata").asString());
  qry_->gotoBookmark(atual);
  // The answer is awaited before the first write, so a refusal leaves both data and lists
  // unchanged.
  if (!session().interaction().confirm(C::Pergunta(numeros, de, alvo))) return;
  C::RegistrarCobranca(cds, st);
  carregarDuplicatas();
}

// Reuses the query behind the grid so that the printed protocol follows the same condition as the
// chosen node.
void TfrmManagerDuplicata::ImprimirProtocolo() {
  const std::string k = chave();
  if (k.empty()) return;
  const std::int64_t cliente =
      qrycliente_->active() && !qrycliente_->isEmpty() ? qrycliente_->field("cdcliente").asInt64() : 0;
  const Consulta c = C::Duplicatas(k, relogio_(), cliente, statuses_);
  // The protocol's query takes the condition as text: the values are the screen's own.
  std::string w = c.sql.substr(c.sql.find(" where "));
  // Keeps the text from " where " up to " order by ": "select x from t where a=:c order by x"
  // leaves " where a=:c". The controller's SQL must write both markers in lower case with single
  // blanks around them; without " where " the substr() call throws.
  w = w.substr(0, w.find(" order by "));
  // The report takes plain text and no parameters, so each named placeholder is replaced by its
  // value written out.
  for (const auto& [n, v] : c.params.items()) w = core::replaceAll(w, ":" + n, reports::TMenuRelat::Valor(v));
  reports::TfrmPrint::print(504, w);
}

}  // namespace orvane::accounting::dashboards::view
