/*
 * Builds a report window with a node tree on the left and date pairs and filter tabs on the right,
 * which derived forms register once and then show per node. A change of current node in the tree,
 * by click or through escolher, ends in aoEscolher with the path of texts from the root; there a
 * form can call mostrarPares and mostrarAbas to pick the filters that apply. actGerarExecute hands
 * the same kind of path to aoGerar, where the form can read its filters back with lerData and
 * codigos. Pairs and tabs are kept in maps by filter name, so adicionarPar and adicionarAba must
 * run before a name can be shown or read.
 */
#include "ui/record/view/tela_relatorio.h"

#include <algorithm>
#include <functional>
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QDateEdit>
#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "session/classe/controllermain.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::ui::view::registro {

namespace {

using orvane::platform::widgets::qs;

// Stands for "no date": it is the minimum of the date editors made here, the value they start
// with, and what lerData turns into nullopt.
const QDate kVazia(1899, 12, 30);

// Qt shows the special text only while the date equals the minimum, so the minimum and the
// starting date must both be kVazia; otherwise an empty editor would read 30/12/1899. The text is
// one space because an empty string switches the feature off.
QDateEdit* editorData(const char* nome, QWidget* pai) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(nome);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setMinimumDate(kVazia);
  d->setSpecialValueText(QStringLiteral(" "));
  d->setDate(kVazia);
  return d;
}

// Adds the node and then its children depth first, in the order of filhos. A null pai makes a
// top-level item. The text goes to column 0, where caminho and escolher read it back.
void preencher(QTreeWidgetItem* pai, QTreeWidget* arvore, const TelaRelatorio::No& no) {
  auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
  item->setText(0, qs(no.texto));
  for (const TelaRelatorio::No& f : no.filhos) preencher(item, arvore, f);
}

}  // namespace

TelaRelatorio::TelaRelatorio(QWidget* owner, const char* nome, const char* titulo)
    : RecordFormWindow(owner, nome, titulo) {
  // A report screen edits no record: of the base's record actions it keeps none.
  semRegistro();
  QToolBar* tb = barraRegistro();
  tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tb->setIconSize(QSize(32, 32));
  actGerar_ = new QAction(QStringLiteral("Gerar"), this);
  actGerar_->setObjectName("actGerar");
  actGerar_->setToolTip(QStringLiteral("Gerar"));
  // Starts disabled, and actGerarExecute tests this too, so even a direct call does nothing until
  // the action is enabled.
  actGerar_->setEnabled(false);
  actfechar_ = new QAction(QStringLiteral("Fechar"), this);
  actfechar_->setObjectName("actfechar");
  actfechar_->setToolTip(QStringLiteral("Fechar"));
  actfechar_->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
  // Keeps Ctrl+F4 to the window that holds the focus, so that several open windows do not compete
  // for it.
  actfechar_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  for (QAction* a : {actGerar_, actfechar_}) {
    // The shortcut works within the widgets the action was added to: without this line Ctrl+F4
    // would answer only while the focus is inside the toolbar.
    addAction(a);
    tb->addAction(a);
  }
  connect(actGerar_, &QAction::triggered, this, [this] { actGerarExecute(); });
  connect(actfechar_, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] { app::TControllerMain::LogSiteAction(objectName().toStdString(), "actfechar"); });
    close();
  });
  // An accepted close deletes the window with its child widgets, so no pointer to either may be
  // used after that.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* divisor = new QSplitter(this);
  raiz()->addWidget(divisor, 1);
  trv_ = new QTreeWidget(divisor);
  trv_->setObjectName("trv");
  trv_->setHeaderHidden(true);
  trv_->setSelectionBehavior(QAbstractItemView::SelectRows);
  trv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  trv_->setMinimumWidth(320);
  // Titles are read whole: the column takes the widest text on view and the
  // tree scrolls sideways instead of cutting it.
  trv_->header()->setStretchLastSection(false);
  trv_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

  auto* direita = new QWidget(divisor);
  auto* v = new QVBoxLayout(direita);
  pnl_ = new QLabel(qs(titulo), direita);
  pnl_->setObjectName("pnl");
  QFont fonte = pnl_->font();
  fonte.setBold(true);
  fonte.setItalic(true);
  pnl_->setFont(fonte);
  v->addWidget(pnl_);

  auto* painel = new QWidget(direita);
  painel->setObjectName("pnldatas");
  auto* pv = new QVBoxLayout(painel);
  pv->setContentsMargins(0, 0, 0, 0);
  datas_ = new QGridLayout;
  // Pairs fill columns 0 to 3; the empty column 4 takes the spare width and keeps them packed to
  // the left.
  datas_->setColumnStretch(4, 1);
  opcoes_ = new QGridLayout;
  opcoes_->setColumnStretch(4, 1);
  // Nesting the grid in painel's layout is what makes datas_->parentWidget() return painel in
  // adicionarPar.
  pv->addLayout(datas_);
  pv->addLayout(opcoes_);
  v->addWidget(painel);

  QTabWidget* pgc = criarPaginas();
  v->addWidget(pgc, 1);
  pgc->setVisible(false);
  divisor->setStretchFactor(0, 0);
  divisor->setStretchFactor(1, 1);
  divisor->setSizes({440, 926});

  connect(trv_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual, QTreeWidgetItem*) {
    // Clearing the tree can leave no current item, and then there is no path to report.
    if (!atual) return;
    atual->setExpanded(true);
    ui::view::acao(this, [&] { aoEscolher(caminho(atual)); });
  });
}

TelaRelatorio::~TelaRelatorio() = default;

void TelaRelatorio::carregarArvore(const std::vector<No>& raizes) {
  trv_->clear();
  for (const No& r : raizes) preencher(nullptr, trv_, r);
  // The second node in display order is opened with everything below it.
  QTreeWidgetItem* segundo = nullptr;
  if (trv_->topLevelItemCount() > 0) {
    QTreeWidgetItem* primeiro = trv_->topLevelItem(0);
    // With roots A (child A1) and B this picks A1; if A has no children it picks B. A lone root
    // without children gives null, and nothing is expanded.
    segundo = primeiro->childCount() > 0 ? primeiro->child(0) : trv_->topLevelItem(1);
  }
  if (segundo) {
    // The ancestors have to be open as well, or the expanded node would stay hidden under a closed
    // branch.
    for (QTreeWidgetItem* p = segundo->parent(); p; p = p->parent()) p->setExpanded(true);
    trv_->expandRecursively(trv_->indexFromItem(segundo));
  }
  // The tree starts as wide as its longest title (closed branches too), up to
  // half a common screen; a longer one still scrolls sideways.
  int largura = 0;
  const QFontMetrics fm(trv_->font());
  std::function<void(QTreeWidgetItem*, int)> medir = [&](QTreeWidgetItem* i, int nivel) {
    // A root is indented once and each level below once more: with an indentation of 20, a text
    // 200 wide at level 2 needs 200 + 20 * 3 = 260.
    largura = std::max(largura, fm.horizontalAdvance(i->text(0)) + trv_->indentation() * (nivel + 1));
    for (int c = 0; c < i->childCount(); ++c) medir(i->child(c), nivel + 1);
  };
  for (int i = 0; i < trv_->topLevelItemCount(); ++i) medir(trv_->topLevelItem(i), 0);
  largura += trv_->verticalScrollBar()->sizeHint().width() + 2 * trv_->frameWidth() + 16;
  if (auto* divisor = qobject_cast<QSplitter*>(trv_->parentWidget())) {
    const int total = std::max(1366, divisor->width());
    // With a total of 1366 the tree gets between 440 and 683: a measured 900 becomes 683 and
    // leaves 683 for the right side. The floor of 1366 covers a splitter not yet laid out, and
    // keeps total / 2 above 440, as std::clamp needs its lower bound not to exceed the upper one.
    const int esquerda = std::clamp(largura, 440, total / 2);
    divisor->setSizes({esquerda, total - esquerda});
  }
}

// Puts the pair on the next grid row and leaves it hidden until mostrarPares names its filtro.
// Filter and editor names must be unique within the form, since a repeated one replaces the
// earlier map entry.
void TelaRelatorio::adicionarPar(const std::string& filtro, const std::string& rotulo, const char* edti,
                                 const char* edtf, const std::string& rotuloFim) {
  QWidget* pai = datas_->parentWidget();
  Par p{new QLabel(qs(rotulo), pai), editorData(edti, pai), new QLabel(qs(rotuloFim), pai), editorData(edtf, pai)};
  // The buddy is what makes a mnemonic work in a label: Alt+A on "&Até" moves the focus to the end
  // date.
  p.rotulo->setBuddy(p.inicio);
  p.ate->setBuddy(p.fim);
  datas_->addWidget(p.rotulo, linhasDatas_, 0);
  datas_->addWidget(p.inicio, linhasDatas_, 1);
  datas_->addWidget(p.ate, linhasDatas_, 2);
  datas_->addWidget(p.fim, linhasDatas_, 3);
  ++linhasDatas_;
  for (QWidget* w : std::initializer_list<QWidget*>{p.rotulo, p.inicio, p.ate, p.fim}) w->setVisible(false);
  editores_[edti] = p.inicio;
  editores_[edtf] = p.fim;
  pares_[filtro] = p;
}

CriterioLista* TelaRelatorio::adicionarAba(const std::string& caption, const std::string& filtro,
                                           const std::string& busca) {
  QTabWidget* pgc = paginas();
  auto* pagina = new QWidget(pgc);
  pagina->setObjectName(qs("tbs" + filtro));
  auto* pv = new QVBoxLayout(pagina);
  auto* lista = new CriterioLista(filtro, busca, true, pagina);
  pv->addWidget(lista);
  pgc->addTab(pagina, QString::fromUtf8(caption.c_str()));
  // addTab appends, so the new tab is the last index. It stays hidden until mostrarAbas asks for
  // it.
  pgc->setTabVisible(pgc->count() - 1, false);
  abas_[filtro] = lista;
  paginas_[filtro] = pagina;
  return lista;
}

QDateEdit* TelaRelatorio::data(const std::string& nome) const {
  auto it = editores_.find(nome);
  return it == editores_.end() ? nullptr : it->second;
}

// An unknown editor name and a blank editor both give nullopt, so a caller cannot tell a misspelt
// name from an empty date.
std::optional<core::Date> TelaRelatorio::lerData(const std::string& nome) const {
  const QDateEdit* d = data(nome);
  if (!d || d->date() == kVazia) return std::nullopt;
  return core::Date::fromCivil(d->date().year(), d->date().month(), d->date().day());
}

QLabel* TelaRelatorio::rotuloPar(const std::string& filtro) const {
  auto it = pares_.find(filtro);
  return it == pares_.end() ? nullptr : it->second.rotulo;
}

QLabel* TelaRelatorio::rotuloAte(const std::string& filtro) const {
  auto it = pares_.find(filtro);
  return it == pares_.end() ? nullptr : it->second.ate;
}

CriterioLista* TelaRelatorio::aba(const std::string& filtro) const {
  auto it = abas_.find(filtro);
  return it == abas_.end() ? nullptr : it->second;
}

QWidget* TelaRelatorio::pagina(const std::string& filtro) const {
  auto it = paginas_.find(filtro);
  return it == paginas_.end() ? nullptr : it->second;
}

std::vector<std::string> TelaRelatorio::codigos(const std::string& filtro) const {
  std::vector<std::string> out;
  // Until the first mostrarAbas call there is no record of shown tabs, and the list of any added
  // tab counts. After it, a tab missing from abasVisiveis_ yields nothing even if its list still
  // holds codes.
  if (abasMostradas_ && std::find(abasVisiveis_.begin(), abasVisiveis_.end(), filtro) == abasVisiveis_.end()) return out;
  if (CriterioLista* l = aba(filtro))
    for (const auto& i : l->lista().itens) out.push_back(i.codigo);
  return out;
}

// Hides every pair, then shows the named ones. Unknown names are skipped. paresVisiveis_ follows
// the order of filtros, while the position on screen stays the row given by adicionarPar.
void TelaRelatorio::mostrarPares(const std::vector<std::string>& filtros) {
  paresVisiveis_.clear();
  for (auto& [filtro, p] : pares_)
    for (QWidget* w : std::initializer_list<QWidget*>{p.rotulo, p.inicio, p.ate, p.fim}) w->setVisible(false);
  for (const std::string& f : filtros) {
    auto it = pares_.find(f);
    if (it == pares_.end()) continue;
    mostrarCampo(it->second.inicio, true);
    mostrarCampo(it->second.fim, true);
    paresVisiveis_.push_back(f);
  }
}

void TelaRelatorio::mostrarAbas(const std::vector<std::string>& filtros) {
  QTabWidget* pgc = paginas();
  // Hidden first and shown again only if some tab remains, so a node without tabs leaves no empty
  // page control.
  pgc->setVisible(false);
  abasVisiveis_.clear();
  abasMostradas_ = true;
  for (auto& [filtro, pagina] : paginas_) pgc->setTabVisible(pgc->indexOf(pagina), false);
  for (const std::string& f : filtros) {
    QWidget* p = pagina(f);
    if (!p) continue;
    const int i = pgc->indexOf(p);
    paginaVisivel(pgc->tabText(i).toStdString(), true);
    // paginaVisivel may leave the tab hidden, so the result is checked before it is recorded.
    // isTabVisible reads the tab's own flag and works while the page control is still hidden.
    if (pgc->isTabVisible(i)) abasVisiveis_.push_back(f);
  }
  if (!abasVisiveis_.empty()) {
    pgc->setCurrentWidget(pagina(abasVisiveis_.front()));
    pgc->setVisible(true);
  }
}

// Climbs from the item to its root, inserting each text at the front, so the root comes first, as
// escolher expects.
std::vector<std::string> TelaRelatorio::caminho(QTreeWidgetItem* item) const {
  std::vector<std::string> c;
  for (QTreeWidgetItem* i = item; i; i = i->parent()) c.insert(c.begin(), i->text(0).toStdString());
  return c;
}

// Matches one text per level, exactly; among siblings with equal texts the first wins. An empty
// path or a missing text returns false and leaves the current node as it was. On success
// setCurrentItem leads to aoEscolher, unless that node was already current.
bool TelaRelatorio::escolher(const std::vector<std::string>& caminho) {
  QTreeWidgetItem* atual = nullptr;
  for (const std::string& texto : caminho) {
    QTreeWidgetItem* achado = nullptr;
    const int total = atual ? atual->childCount() : trv_->topLevelItemCount();
    for (int i = 0; i < total && !achado; ++i) {
      QTreeWidgetItem* c = atual ? atual->child(i) : trv_->topLevelItem(i);
      if (c->text(0).toStdString() == texto) achado = c;
    }
    if (!achado) return false;
    atual = achado;
  }
  if (!atual) return false;
  trv_->setCurrentItem(atual);
  return true;
}

void TelaRelatorio::actGerarExecute() {
  QTreeWidgetItem* item = trv_->currentItem();
  if (!item || !actGerar_->isEnabled()) return;
  // An editor being typed in commits its value.
  focusNextChild();
  const std::vector<std::string> c = caminho(item);
  ui::view::mudarcontroles(this, false);
  // Re-enabling is a plain statement after this call, so it depends on acao returning when aoGerar
  // fails. The item pointer is used again below, so aoGerar must not rebuild the tree.
  ui::view::acao(this, [&] { aoGerar(c); });
  ui::view::mudarcontroles(this, true);
  trv_->setCurrentItem(item);
}

}  // namespace orvane::ui::view::registro
