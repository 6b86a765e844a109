/*
 * Builds the security manager's window and carries a person's clicks, commands and drops to
 * TModelManagerUser, which supplies the rows and does the linking and deleting. A click goes
 * through clicar to aoClicar, which tells the kind of node by the length of its path and its text,
 * loads the list, builds the node's children and enables the commands that fit. The create, edit
 * and delete commands read the tree's current node and the list's selection, then run aoClicar
 * again to show the result. Nodes and rows carry no codes: captions are turned into codes when
 * needed, so the texts shown are also the lookup keys.
 */
#include "app/view/manageruser.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "session/classe/controllermain.h"
#include "app/view/dialogos_seguranca.h"
#include "session/view/formularios.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::app::view {

namespace {

using orvane::platform::widgets::qs;
std::string ss(const QString& s) { return s.toStdString(); }

// Holds the row's image number beside its caption, since an icon alone can't be turned back into
// the number.
constexpr int kImagemRole = Qt::UserRole + 1;

// A number outside the five cases gives an empty icon, and so does a name the icon theme lacks;
// the node or row then shows just its text.
QIcon icone(int imagem) {
  switch (imagem) {
    case kImgGrupo: return QIcon::fromTheme("system-users");
    case kImgUsuario: return QIcon::fromTheme("avatar-default");
    case kImgAplicacao: return QIcon::fromTheme("application-x-executable");
    case kImgPapel: return QIcon::fromTheme("contact-new");
    case kImgPermissao: return QIcon::fromTheme("dialog-password");
    default: return {};
  }
}

// Counts the ancestors: "Software" is 0, "Grupos" 1, an application 2, its "Papel" 3, a role 4 and
// the role's "Grupos" 5. Null also gives 0, so callers that must tell it from the root test for it
// first.
int nivel(const QTreeWidgetItem* no) {
  int n = 0;
  for (const QTreeWidgetItem* p = no ? no->parent() : nullptr; p; p = p->parent()) ++n;
  return n;
}

// The index among the siblings: under "Software", "Grupos" is 0, "Usuários" 1 and "Aplicação" 2.
// Null gives -1, which is what the parent of "Software" yields. The casts are there because Qt's
// index methods take non-const pointers; nothing is changed.
int posicao(const QTreeWidgetItem* no) {
  if (!no) return -1;
  if (no->parent()) return no->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(no));
  return no->treeWidget() ? no->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(no)) : 0;
}

std::string texto(const QTreeWidgetItem* no) { return no ? ss(no->text(0)) : std::string(); }

// The tree takes drops of the form's list items on the nodes the drop's rule
// accepts.
class ArvoreSeguranca : public QTreeWidget {
 public:
  ArvoreSeguranca(TfrmManagerUser* form, QWidget* pai) : QTreeWidget(pai), form_(form) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(true);
  }

 protected:
  // Rows of the form's list (the drag carries the list model's rows; what is
  // linked are the list's selected items).
  static bool daLista(const QDropEvent* e) {
    return e->mimeData() && e->mimeData()->hasFormat(QStringLiteral("application/x-qstandarditemmodeldatalist"));
  }
  // Over the tree's empty area itemAt gives null, which podeSoltar refuses.
  bool aceita(QDropEvent* e) const { return daLista(e) && form_->podeSoltar(itemAt(e->position().toPoint())); }
  // Accepts a drag of list rows wherever it enters, without looking at the node: Qt sends no move
  // events after a refused enter, so a drag entering over an unsuitable node could never reach a
  // suitable one. dragMoveEvent judges the node.
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (daLista(e)) e->acceptProposedAction();
    else e->ignore();
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (aceita(e)) e->acceptProposedAction();
    else e->ignore();
  }
  // Doesn't call the base class, which would insert the dragged rows into the tree as new nodes.
  // The link is made by the form's soltar instead.
  void dropEvent(QDropEvent* e) override {
    if (!aceita(e)) {
      e->ignore();
      return;
    }
    // A copy keeps the source view from removing the dragged rows, as it would after a move.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    form_->soltar(itemAt(e->position().toPoint()));
  }

 private:
  TfrmManagerUser* form_;
};

struct DefAcao {
  const char* nome;
  const char* texto;
  const char* atalho;
};
// The order here is the toolbar's order. An empty third text leaves the action's shortcut as it
// is.
const DefAcao kAcoes[] = {
    {"actNovo", "&Novo", ""},        {"actPropriedades", "&Propriedades", ""}, {"actExcluir", "&Excluir", ""},
    {"acticon", "Ícone", ""},        {"actSmallIcon", "Pequeno", ""},          {"actlist", "Lista", ""},
    {"actreport", "Report", ""},     {"actfechar", "Fechar", "Ctrl+F4"},
};

}  // namespace

// criarAcoes comes first because the pop-up menu further down takes its actions by name.
TfrmManagerUser::TfrmManagerUser(QWidget* owner) : RecordFormWindow(owner, "frmmanageruser", "Usuários") {
  criarAcoes();

  lista_ = new QStandardItemModel(this);
  trv_ = new ArvoreSeguranca(this, this);
  trv_->setObjectName("trv");
  trv_->setHeaderHidden(true);
  // The tree's single top-level item; no() starts from it, and caminho leaves it out of the paths.
  auto* software = new QTreeWidgetItem(trv_, QStringList{"Software"});
  for (const auto& [n, img] : std::vector<std::pair<const char*, int>>{
           {"Grupos", kImgGrupo}, {"Usuários", kImgUsuario}, {"Aplicação", kImgAplicacao}}) {
    auto* i = new QTreeWidgetItem(software, QStringList{QString::fromUtf8(n)});
    i->setIcon(0, icone(img));
  }
  software->setExpanded(true);
  connect(trv_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { clicar(i); });

  lvw_ = new QListView(this);
  lvw_->setObjectName("lvw");
  report_ = new QTreeView(this);
  report_->setObjectName("lvwreport");
  report_->setRootIsDecorated(false);
  // Both views show the one model and get the same behaviour, so switching styles changes the look
  // and not what can be done with the rows.
  for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(lvw_), static_cast<QAbstractItemView*>(report_)}) {
    v->setModel(lista_);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setDragEnabled(true);
    v->setDragDropMode(QAbstractItemView::DragOnly);
    v->setDefaultDropAction(Qt::CopyAction);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->installEventFilter(this);
    connect(v, &QAbstractItemView::doubleClicked, this, [this] { acao("actPropriedades")->trigger(); });
    connect(v, &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint& p) { pum_->popup(v->viewport()->mapToGlobal(p)); });
  }
  // Has to follow setModel, which gives each view a selection model of its own. With the shared
  // one, a selection made in either view is seen in both, and the rest of the form reads it from
  // lvw_ alone.
  report_->setSelectionModel(lvw_->selectionModel());
  connect(lvw_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const bool algum = lvw_->selectionModel()->hasSelection();
    tela().setEnabled("actPropriedades", algum);
    tela().setEnabled("actExcluir", algum);
  });
  vistas_ = new QStackedWidget(this);
  vistas_->setObjectName("vistas");
  vistas_->addWidget(lvw_);
  vistas_->addWidget(report_);
  // Starts in the report style; the stack must already hold both views, or it couldn't switch to
  // one.
  estilo(3);

  pum_ = new QMenu(this);
  pum_->setObjectName("pum");
  for (const char* n : {"actNovo", "actPropriedades", "actExcluir"}) pum_->addAction(acao(n));

  auto* divisao = new QSplitter(this);
  divisao->addWidget(trv_);
  divisao->addWidget(vistas_);
  divisao->setStretchFactor(1, 1);
  raiz()->addWidget(divisao, 1);
  setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmManagerUser::~TfrmManagerUser() = default;

// A handled key returns true, so the view doesn't act on it as well. trigger() does nothing on a
// disabled action, so with no selection both keys are swallowed without effect.
bool TfrmManagerUser::eventFilter(QObject* o, QEvent* e) {
  // Enter opens the selected item's properties, Delete deletes it.
  if (e->type() == QEvent::KeyPress && (o == lvw_ || o == report_)) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      acao("actPropriedades")->trigger();
      return true;
    }
    if (k == Qt::Key_Delete) {
      acao("actExcluir")->trigger();
      return true;
    }
  }
  return RecordFormWindow::eventFilter(o, e);
}

void TfrmManagerUser::criarAcoes() {
  // The manager edits no single record: of the base's record actions it keeps
  // none but its own, in its toolbar's order.
  QToolBar* tb = barraRegistro();
  tb->clear();
  tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // clear() took the actions off the toolbar but left them owned by the form, so they are deleted
  // here. findChildren returns its own list, which the deletions don't disturb.
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    if (a->objectName() != "actfechar") delete a;
  for (const DefAcao& d : kAcoes) {
    QAction* a = acao(d.nome);
    // The close action was kept above and is reused if the base made one; the other names get a
    // new action.
    if (!a) {
      a = new QAction(this);
      a->setObjectName(d.nome);
      addAction(a);
    }
    a->setText(QString::fromUtf8(d.texto));
    if (*d.atalho) a->setShortcut(QKeySequence(QString::fromUtf8(d.atalho)));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tb->addAction(a);
  }
  connect(acao("actNovo"), &QAction::triggered, this, [this] { executar("actNovo", [this] { novo(); }); });
  connect(acao("actPropriedades"), &QAction::triggered, this,
          [this] { executar("actPropriedades", [this] { propriedades(); }); });
  connect(acao("actExcluir"), &QAction::triggered, this, [this] { executar("actExcluir", [this] { excluir(); }); });
  const char* estilos[] = {"acticon", "actSmallIcon", "actlist", "actreport"};
  // The index in this array is the mode estilo takes, so the order matters: "acticon" is 0 and
  // "actreport" 3. Index and name are captured by value because the loop has ended by the time the
  // action fires.
  for (int i = 0; i < 4; ++i)
    connect(acao(estilos[i]), &QAction::triggered, this, [this, i, n = estilos[i]] { executar(n, [this, i] { estilo(i); }); });
  QAction* fechar = acao("actfechar");
  connect(fechar, &QAction::triggered, this, [this] {
    executar("actfechar", [] {});
    close();
  });
  // Nothing has been clicked yet, so there is no node to create in and no list to style. aoClicar
  // enables these by node, and the selection enables the properties and delete actions.
  for (const char* n : {"actNovo", "actPropriedades", "actExcluir", "acticon", "actSmallIcon", "actlist", "actreport"})
    tela().setEnabled(n, false);
}

void TfrmManagerUser::executar(const char* nome, const std::function<void()>& fazer) {
  // The form base has written the action to the usage log before this runs.
  (void)nome;
  // The function is captured by reference, so it must run before this call returns.
  ui::view::acao(this, [&fazer] { fazer(); });
}

// Walks down one text at a time, with exact comparison, and gives null as soon as a step has no
// match. Of siblings with equal texts the last one wins. Children exist only after their parent
// was clicked, so a path to an application is found once "Aplicação" has been loaded.
QTreeWidgetItem* TfrmManagerUser::no(const std::vector<std::string>& caminho) const {
  QTreeWidgetItem* atual = trv_->topLevelItem(0);
  for (const std::string& t : caminho) {
    QTreeWidgetItem* achado = nullptr;
    for (int i = 0; atual && i < atual->childCount(); ++i)
      if (ss(atual->child(i)->text(0)) == t) achado = atual->child(i);
    if (!achado) return nullptr;
    atual = achado;
  }
  return atual;
}

// The texts from below "Software" down to the node, so the size equals nivel: the "Papel" of an
// application A gives {"Aplicação", "A", "Papel"}, size 3. "Software" and null both give an empty
// path.
CaminhoNo TfrmManagerUser::caminho(QTreeWidgetItem* no) const {
  CaminhoNo c;
  for (QTreeWidgetItem* i = no; i && i->parent(); i = i->parent()) c.insert(c.begin(), ss(i->text(0)));
  return c;
}

// clear() drops the headers along with the rows, and the model refuses header data for a column it
// doesn't have, so the column count is set before the titles.
void TfrmManagerUser::preencher(const ConteudoLista& c) {
  lista_->clear();
  lista_->setColumnCount(static_cast<int>(c.colunas.size()));
  for (std::size_t i = 0; i < c.colunas.size(); ++i)
    lista_->setHeaderData(static_cast<int>(i), Qt::Horizontal, qs(c.colunas[i].titulo));
  for (const ItemLista& it : c.itens) {
    QList<QStandardItem*> linha;
    auto* item = new QStandardItem(icone(it.imagem), qs(it.caption));
    item->setData(it.imagem, kImagemRole);
    item->setDragEnabled(true);
    linha.push_back(item);
    for (const std::string& s : it.subitens) {
      auto* sub = new QStandardItem(qs(s));
      sub->setDragEnabled(true);
      linha.push_back(sub);
    }
    lista_->appendRow(linha);
  }
  // The widths are set last, once the report has its columns again after the reset.
  for (std::size_t i = 0; i < c.colunas.size(); ++i) report_->setColumnWidth(static_cast<int>(i), c.colunas[i].largura);
  // Resetting the model empties the selection without a selectionChanged signal, so the handler
  // that normally disables these two doesn't run.
  tela().setEnabled("actPropriedades", false);
  tela().setEnabled("actExcluir", false);
}

// Deletes the whole subtree below the node, leaving pointers to its descendants dangling. The node
// itself survives, which aoClicar counts on, as it passes the current one. The new texts are the
// captions unaltered, because aoClicar later looks up codes by them.
void TfrmManagerUser::reconstruir(QTreeWidgetItem* no, const ConteudoLista& c, int imagem) {
  qDeleteAll(no->takeChildren());
  for (const ItemLista& it : c.itens) {
    auto* i = new QTreeWidgetItem(no, QStringList{qs(it.caption)});
    i->setIcon(0, icone(imagem));
  }
  no->setExpanded(true);
}

// Replaces the children with fixed names. aoClicar, novo and propriedades compare against these
// texts, so a change here must be made there too.
void TfrmManagerUser::filhos(QTreeWidgetItem* no, const std::vector<std::pair<const char*, int>>& nomes) {
  qDeleteAll(no->takeChildren());
  for (const auto& [n, img] : nomes) {
    auto* i = new QTreeWidgetItem(no, QStringList{QString::fromUtf8(n)});
    i->setIcon(0, icone(img));
  }
  no->setExpanded(true);
}

// Modes 0 to 2 are three settings of the same list view: 0 has 32 pixel icons in wrapping columns,
// 1 has 16 pixel icons in wrapping rows, 2 is a single column without wrapping. Mode 3 switches to
// the report view.
void TfrmManagerUser::estilo(int modo) {
  if (modo == 3) {
    vistas_->setCurrentWidget(report_);
    return;
  }
  vistas_->setCurrentWidget(lvw_);
  lvw_->setViewMode(modo == 0 ? QListView::IconMode : QListView::ListMode);
  lvw_->setIconSize(modo == 0 ? QSize(32, 32) : QSize(16, 16));
  lvw_->setFlow(modo == 1 ? QListView::LeftToRight : QListView::TopToBottom);
  lvw_->setWrapping(modo != 2);
}

void TfrmManagerUser::clicar(QTreeWidgetItem* no) {
  if (!no) return;
  // The commands and the drop rules read the tree's current item, so it is set here too for clicks
  // made by code.
  trv_->setCurrentItem(no);
  ui::view::acao(this, [this, no] { aoClicar(no); });
}

void TfrmManagerUser::aoClicar(QTreeWidgetItem* no) {
  selecionado_ = no;
  auto& t = tela();
  auto estilos = [&t](bool on) {
    for (const char* n : {"acticon", "actSmallIcon", "actlist", "actreport"}) t.setEnabled(n, on);
  };
  // Everything is switched off first and each case turns on what its node allows, so nothing
  // enabled for the previous node remains. "Software" has an empty path and matches no case.
  t.setEnabled("actNovo", false);
  estilos(false);
  const CaminhoNo c = caminho(no);
  const std::string nome = texto(no);
  switch (c.size()) {
    case 1:
      if (nome == "Grupos") {
        // The same rows fill the list and the tree, so the model is asked once and both agree.
        ConteudoLista l = TModelManagerUser::Grupos();
        preencher(l);
        reconstruir(no, l, kImgGrupo);
      } else if (nome == "Usuários") {
        preencher(TModelManagerUser::Usuarios());
      } else {
        ConteudoLista l = TModelManagerUser::Aplicacoes();
        preencher(l);
        reconstruir(no, l, kImgAplicacao);
      }
      estilos(true);
      t.setEnabled("actNovo", true);
      break;
    case 2:
      if (c[0] == "Grupos") {
        preencher(TModelManagerUser::UsuariosDoGrupo(TModelManagerUser::CodigoGrupo(nome)));
        estilos(true);
      } else if (c[0] == "Aplicação") {
        // The program's roles and permissions take the query screens' tree nodes first.
        TModelManagerUser::RegistrarArvores(TModelManagerUser::CodigoAplicacao(nome));
        filhos(no, {{"Grupos", kImgGrupo}, {"Usuários", kImgUsuario}, {"Papel", kImgPapel}, {"Permissão", kImgPermissao}});
      }
      break;
    // Only an application's children reach this depth, so c[1] is the application's name, as in
    // {"Aplicação", "A", "Papel"}.
    case 3: {
      const std::int32_t a = TModelManagerUser::CodigoAplicacao(c[1]);
      estilos(true);
      if (nome == "Usuários") {
        preencher(TModelManagerUser::UsuariosDaAplicacao(a));
      } else if (nome == "Grupos") {
        preencher(TModelManagerUser::GruposDaAplicacao(a));
      } else if (nome == "Papel") {
        ConteudoLista l = TModelManagerUser::PapeisDaAplicacao(a);
        preencher(l);
        reconstruir(no, l, kImgPapel);
        t.setEnabled("actNovo", true);
      } else if (nome == "Permissão") {
        preencher(TModelManagerUser::PermissoesDaAplicacao(a));
        t.setEnabled("actNovo", true);
      }
      break;
    }
    // A role: of the four nodes under an application, "Papel" alone is given children.
    case 4:
      filhos(no, {{"Grupos", kImgGrupo}, {"Usuários", kImgUsuario}});
      break;
    case 5: {
      // The path is {"Aplicação", application, "Papel", role, "Grupos" or "Usuários"}. The role is
      // looked up within its application, so both names are needed.
      const std::int32_t p = TModelManagerUser::CodigoPapel(TModelManagerUser::CodigoAplicacao(c[1]), c[3]);
      if (nome == "Grupos") preencher(TModelManagerUser::GruposDoPapel(p));
      else preencher(TModelManagerUser::UsuariosDoPapel(p));
      estilos(true);
      break;
    }
    default:
      break;
  }
}

// Captions are copied out, so they stay valid when the list is refilled during the command that
// uses them.
std::vector<std::string> TfrmManagerUser::selecionados() const {
  std::vector<std::string> out;
  for (const QModelIndex& i : lvw_->selectionModel()->selectedRows(0)) out.push_back(ss(i.data().toString()));
  return out;
}

// Rows with the same caption are all selected, and captions not in the list are ignored. Whole
// rows are selected because selectedRows, which selecionados uses, skips a row unless all its
// columns are selected.
void TfrmManagerUser::selecionar(const std::vector<std::string>& captions) {
  QItemSelectionModel* sel = lvw_->selectionModel();
  sel->clearSelection();
  for (int r = 0; r < lista_->rowCount(); ++r)
    for (const std::string& c : captions)
      if (ss(lista_->item(r, 0)->text()) == c)
        sel->select(lista_->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Code 0 stands for a record that doesn't exist yet. The node is reloaded through aoClicar, not
// clicar, since executar has already wrapped this run. Groups and applications reload whatever
// happened in the dialog; the others reload when it returns true.
void TfrmManagerUser::novo() {
  QTreeWidgetItem* no = trv_->currentItem();
  const CaminhoNo c = caminho(no);
  const std::string nome = texto(no);
  if (c.size() == 1 && nome == "Grupos") {
    TfrmGrupos::ExibirGrupo(0, false, this);
    aoClicar(no);
  } else if (c.size() == 1 && nome == "Usuários") {
    if (TfrmUsuario::ExibirUsuario(0, "inserir", this)) aoClicar(no);
  } else if (c.size() == 1 && nome == "Aplicação") {
    TfrmAplicacao::ExibirAplicacao(0, this);
    aoClicar(no);
  } else if (c.size() == 3 && nome == "Papel") {
    if (ExibirPapel(this, "inserir", TModelManagerUser::CodigoAplicacao(c[1]), 0)) aoClicar(no);
  } else if (c.size() == 3 && nome == "Permissão") {
    if (ExibirPermissao(this, "inserir", TModelManagerUser::CodigoAplicacao(c[1]), 0)) aoClicar(no);
  }
}

// With several rows selected, the first one is opened.
void TfrmManagerUser::propriedades() {
  const std::vector<std::string> itens = selecionados();
  if (itens.empty()) return;
  const std::string& item = itens.front();
  QTreeWidgetItem* no = trv_->currentItem();
  const CaminhoNo c = caminho(no);
  const std::string nome = texto(no);
  // At odd depths the node's text is one of the fixed names; at even depths it is the name of a
  // group, application or role, which may coincide with one. A group called "Grupos" has the path
  // {"Grupos", "Grupos"}, size 2, so its items are rightly opened as users.
  const bool nivel135 = c.size() == 1 || c.size() == 3 || c.size() == 5;
  if (nivel135 && nome == "Grupos") {
    TfrmGrupos::ExibirGrupo(TModelManagerUser::CodigoGrupo(item), false, this);
  } else if ((nivel135 && nome == "Usuários") || (c.size() == 2 && c[0] == "Grupos")) {
    TfrmUsuario::ExibirUsuario(TModelManagerUser::CodigoUsuario(item), "exibir", this);
  } else if (c.size() == 1 && nome == "Aplicação") {
    TfrmAplicacao::ExibirAplicacao(TModelManagerUser::CodigoAplicacao(item), this);
  } else if (c.size() == 3 && nome == "Papel") {
    const std::int32_t a = TModelManagerUser::CodigoAplicacao(c[1]);
    ExibirPapel(this, "exibir", a, TModelManagerUser::CodigoPapel(a, item));
  } else if (c.size() == 3 && nome == "Permissão") {
    const std::int32_t a = TModelManagerUser::CodigoAplicacao(c[1]);
    // A permission is looked up by its form as well as its caption.
    ExibirPermissao(this, "exibir", a, TModelManagerUser::CodigoPermissao(a, item, formularioSelecionado()));
  } else {
    return;
  }
  // Shows what the dialog changed; refilling the list also drops the selection.
  aoClicar(no);
}

// Deletes the first selected item only. The path tells the model what kind of list the item came
// from, and the node is reloaded when the model returns true.
void TfrmManagerUser::excluir() {
  const std::vector<std::string> itens = selecionados();
  if (itens.empty()) return;
  QTreeWidgetItem* no = trv_->currentItem();
  if (TModelManagerUser::Excluir(caminho(no), itens.front(), formularioSelecionado())) aoClicar(no);
}

std::string TfrmManagerUser::formularioSelecionado() const {
  // Only the permissions' list has the column "Formulário".
  if (lista_->columnCount() < 2 || lista_->headerData(1, Qt::Horizontal).toString() != QStringLiteral("Formulário"))
    return {};
  // Column 1 of the selected rows, as selecionados reads column 0.
  const QModelIndexList linhas = lvw_->selectionModel()->selectedRows(1);
  return linhas.isEmpty() ? std::string() : ss(linhas.front().data().toString());
}

// Runs on each move of a drag, so it only asks and changes nothing. The rule gets the target's
// depth, its parent's position and the current node's position: users dragged onto a group give 2,
// 0 and 1.
bool TfrmManagerUser::podeSoltar(QTreeWidgetItem* alvo) const {
  if (!alvo || !trv_->currentItem() || selecionados().empty()) return false;
  return TModelManagerUser::AceitaSoltar(nivel(alvo), posicao(alvo->parent()), posicao(trv_->currentItem()));
}

void TfrmManagerUser::soltar(QTreeWidgetItem* alvo) {
  // Checked again for callers that come without a drag; it also ensures that the target and the
  // current node exist.
  if (!podeSoltar(alvo)) return;
  const std::string origem = texto(trv_->currentItem());
  const std::string destinoPai = texto(alvo->parent());
  const std::string destino = texto(alvo);
  // A role's application is two levels above it.
  const std::string aplicacao = nivel(alvo) == 4 ? texto(alvo->parent()->parent()) : std::string();
  const std::vector<std::string> itens = selecionados();
  ui::view::acao(this, [&] {
    for (const std::string& item : itens) TModelManagerUser::InserirItem(origem, item, destinoPai, destino, aplicacao);
  });
}

void registerSecurityForms() {
  registerModuleForm("actmanageruser", [](QWidget* owner) -> QWidget* { return new TfrmManagerUser(owner); });
}

}  // namespace orvane::app::view
