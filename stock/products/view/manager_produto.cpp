/*
 * Shows the tree of product groups beside a grid with the products of the selected group, and
 * offers the maintenance of both. A selection in the tree goes to escolher, which enables the
 * actions by depth and loads the grid; rows dropped on a group go to Mover. Code 0 is the root,
 * and grupoCarregado_ tells which group's products qry_ holds. The tree is a snapshot: Atualizar
 * rebuilds it, while creating, renaming, deleting and moving touch only the nodes concerned. Edits
 * in the grid pass through the beforePost hook on their way to the table.
 */
#include "stock/products/view/manager_produto.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/controllermain.h"
#include "core/errors.h"
#include "core/text_choice.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "stock/moves/model/movto.h"
#include "stock/products/orm/tpproduto.h"
#include "stock/products/view/metodo_processo.h"
#include "stock/products/view/configuracao_grupo.h"
#include "stock/products/view/grupo.h"
#include "stock/products/view/novo_produto.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using C = TControllerManagerProduto;
using persistence::session;

namespace {

// The item data role that holds a node's group code, so the code never has to be read out of the
// caption.
constexpr int kCodigo = Qt::UserRole;
const char* const kTitulo = "Gerenciador de Produto";

}  // namespace

// ---------------------------------------------------------------- the tree

ArvoreGrupos::ArvoreGrupos(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  // The tree only receives drops; its own nodes cannot be dragged to another place.
  setDragDropMode(QAbstractItemView::DropOnly);
}

// A null item gives 0, the same as the root, so callers can test for 0 to rule out both "nothing
// selected" and "root selected".
std::int32_t ArvoreGrupos::codigo(const QTreeWidgetItem* item) {
  return item ? item->data(0, kCodigo).toInt() : 0;
}

// Counts the parents above the item: 0 for the root, 1 for a group right under it, 2 for a
// subgroup. Null also gives 0.
int ArvoreGrupos::profundidade(const QTreeWidgetItem* item) {
  int d = 0;
  for (const QTreeWidgetItem* i = item; i && i->parent(); i = i->parent()) ++d;
  return d;
}

// Only the kind of data is judged here, not the position. Qt sends no move events to a widget that
// refused the enter, so refusing by position would block the whole drag.
void ArvoreGrupos::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasFormat(widgets::RowsMimeData::kMimeType)) e->acceptProposedAction();
}

void ArvoreGrupos::dragMoveEvent(QDragMoveEvent* e) {
  // Only a group takes products: the root does not.
  QTreeWidgetItem* alvo = itemAt(e->position().toPoint());
  if (alvo && profundidade(alvo) >= 1 && e->mimeData()->hasFormat(widgets::RowsMimeData::kMimeType))
    e->acceptProposedAction();
  else
    e->ignore();
}

// The target is tested again at the place of the drop. The base class is not called, so Qt inserts
// nothing in the tree; the signal leaves the move to the screen.
void ArvoreGrupos::dropEvent(QDropEvent* e) {
  QTreeWidgetItem* alvo = itemAt(e->position().toPoint());
  if (!alvo || profundidade(alvo) < 1) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  emit produtosSoltos(alvo);
}

// ---------------------------------------------------------------- the screen

QAction* TfrmManagerproduto::novaAcao(const char* nome, const char* texto, const char* atalho,
                                      std::function<void()> fazer) {
  // An action that already exists under this name is reused, which is how the base form's new,
  // delete and close actions get this screen's behaviour.
  QAction* a = acao(nome);
  if (!a) {
    a = new QAction(this);
    a->setObjectName(nome);
    addAction(a);
  }
  a->setText(QString::fromUtf8(texto));
  // An empty shortcut text leaves the action's shortcut as it was.
  if (*atalho) a->setShortcut(QKeySequence(QString::fromUtf8(atalho)));
  // The shortcut answers only while the focus is in this form or its children, so F5 does not act
  // on it from elsewhere.
  a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // A reused action may still have the base form's handler; without this both handlers would run
  // on one click.
  disconnect(a, &QAction::triggered, nullptr, nullptr);
  // The lambda owns its copies of the name and the function because it outlives this call. The use
  // is logged before the work, so an action that fails later is logged too.
  connect(a, &QAction::triggered, this, [this, nome = std::string(nome), fazer = std::move(fazer)] {
    ui::view::acao(this, [&] {
      app::TControllerMain::LogSiteAction(objectName().toStdString(), nome);
      fazer();
    });
  });
  return a;
}

TfrmManagerproduto::TfrmManagerproduto(QWidget* owner) : RecordFormWindow(owner, "frmmanagerproduto", kTitulo) {
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql(C::SqlProdutos());
  qry_->setUpdateTable("produto");

  // The manager edits no single record: the base's toolbar gives way to its own.
  QToolBar* tb = barraRegistro();
  tb->clear();
  // The three actions spared here are taken over by novaAcao below. findChildren returns a list of
  // its own, so deleting children inside the loop does not disturb it.
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QString n = a->objectName();
    if (n != "actnovo" && n != "actexcluir" && n != "actfechar") delete a;
  }
  QAction* atualizar = novaAcao("actatualizar", "Atualizar", "F5", [this] { Atualizar(); });
  QAction* novo = novaAcao("actnovo", "Novo", "", [this] { Novo(); });
  QAction* renomear = novaAcao("actrenomear", "Renomear", "", [this] { Renomear(); });
  QAction* excluir = novaAcao("actexcluir", "Excluir", "", [this] { Excluir(); });
  QAction* fechar = novaAcao("actfechar", "Fechar", "Ctrl+F4", [this] { close(); });
  QAction* novoProduto = novaAcao("actnovoproduto", "Novo Produto", "", [this] { NovoProduto(); });
  QAction* localizar = novaAcao("actlocalizarproduto", "Localizar Produto", "", [this] { LocalizarProduto(); });
  // The process method of the grid's product, offered while its type has one.
  QAction* metodo = novaAcao("actmetodoprocesso", "Método Processo", "", [this] {
    if (qry_->active() && !qry_->isEmpty() && !qry_->field("cdproduto").isNull())
      Tfrmdlgmetodoprocesso::Executar(static_cast<std::int32_t>(qry_->field("cdproduto").asInt64()));
  });
  // Hidden until afterScroll finds a product whose type has a process method.
  metodo->setVisible(false);
  metodo->setEnabled(false);
  QAction* agrupar = novaAcao("actagrupar", "Agrupar", "", [this] { grd_->setGroupBoxVisible(!grd_->groupBoxVisible()); });
  QAction* filtro = novaAcao("actfiltro", "Filtro", "", [this] { grd_->setFilterRowVisible(!grd_->filterRowVisible()); });
  QAction* exportar = novaAcao("actexportar", "Exportar", "", [this] { emit grd_->exportRequested(); });
  QAction* filhos = novaAcao("actaplicargrupofilho", "Aplicar configuração ao(s) grupo(s) filho(s)", "",
                             [this] { AplicarConfiguracao("grupo", false); });
  QAction* todos = novaAcao("actaplicartodosprodutos", "Aplicar configuração a todos os produtos", "",
                            [this] { AplicarConfiguracao("produto", false); });
  QAction* deste = novaAcao("actaplicarprodutosgrupo", "Aplicar configuração ao(s) produto(s) deste grupo", "",
                            [this] { AplicarConfiguracao("produto", true); });
  // The flag is soGrupo: true limits the work to the selected group, false is the action for its
  // subgroups.
  QAction* zerar = novaAcao("actzerarestoque", "Zerar Estoque", "", [this] { ZerarEstoque(true); });
  QAction* zerarSub = novaAcao("actzerarestoquesubgrupo", "Zerar Estoque de subgrupos", "", [this] { ZerarEstoque(false); });
  QAction* propriedade = novaAcao("actpropriedade", "Propriedade", "", [this] { Propriedade(); });
  QAction* tpcliente = novaAcao("acttpcliente", "Tipo Cliente", "", [this] { TipoCliente(); });
  for (QAction* a : {atualizar, novo, renomear, excluir, novoProduto, localizar, metodo, fechar}) tb->addAction(a);

  auto* pnl = new QLabel(QString::fromUtf8(kTitulo), this);
  pnl->setObjectName("pnl");
  QFont fonte = pnl->font();
  fonte.setBold(true);
  fonte.setPointSize(fonte.pointSize() + 2);
  pnl->setFont(fonte);
  raiz()->addWidget(pnl);

  auto* divisor = new QSplitter(this);
  trv_ = new ArvoreGrupos(divisor);
  trv_->setObjectName("trv");
  trv_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* menu = new QMenu(this);
  menu->setObjectName("pmarvore");
  for (QAction* a : {atualizar, novo, renomear, excluir}) menu->addAction(a);
  menu->addSeparator();
  for (QAction* a : {filhos, todos, deste}) menu->addAction(a);
  menu->addSeparator();
  for (QAction* a : {zerar, zerarSub, propriedade, tpcliente}) menu->addAction(a);
  // A scroll area reports this point in viewport coordinates, so it is the viewport, not the tree,
  // that maps it to the screen.
  connect(trv_, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) {
    menu->popup(trv_->viewport()->mapToGlobal(p));
  });
  // This fires for the mouse, the keyboard and setCurrentItem alike, so code that selects a node
  // also loads its products. The handler receives a null item when no node is current.
  connect(trv_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i, QTreeWidgetItem*) {
    ui::view::acao(this, [this, i] { escolher(i); });
  });
  connect(trv_, &ArvoreGrupos::produtosSoltos, this,
          [this](QTreeWidgetItem* destino) { ui::view::acao(this, [this, destino] { Mover(destino); }); });

  auto* direita = new QWidget(divisor);
  auto* dl = new QVBoxLayout(direita);
  dl->setContentsMargins(0, 0, 0, 0);
  auto* gb = new QToolBar(direita);
  gb->setObjectName("tlbgrade");
  for (QAction* a : {agrupar, filtro, exportar}) gb->addAction(a);
  dl->addWidget(gb);
  grd_ = new widgets::DataGrid(*qry_, direita);
  grd_->setObjectName("grd");
  grd_->setInteraction(&session().interaction());
  grd_->setMultiSelect(true);
  grd_->setDragRows(true);
  ui::view::LigarExportacao(*grd_);
  dl->addWidget(grd_, 1);
  divisor->setStretchFactor(1, 3);
  raiz()->addWidget(divisor, 1);

  ui::TRegistro& reg = criarControlador("produto", "Produto", "o", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The query is first opened with group -1, the value Atualizar also uses for "no group loaded",
  // so the grid's columns are set over an open dataset before a group is chosen.
  qry_->setParam("CDGRUPO", std::int64_t{-1});
  qry_->setParam("CDGRUPO2", std::int64_t{-1});
  qry_->open();
  reg.set_readonly_dados(false);
  using namespace ui::view::registro;
  grd_->setColumns({coluna("cdproduto", "Código", true), coluna("nmproduto", "Nome"),
                    colunaLista("nucstibscbs", "Sit Trib IBS/CBS", "cstibscbs", {}, "nucstibscbs"),
                    coluna("nucclasstrib", "C Class Trib"), coluna("boativar", "Ativado"),
                    colunaLista("cdunidade", "Unid", "unidade"), colunaLista("cdunidade2", "Unid2", "unidade"),
                    colunaLista("cdtpproduto", "Tipo", "tpproduto"), coluna("cdalternativo", "Cd Alternativo"),
                    coluna("qtestoque", "Estoque", true), coluna("qtestmin", "Est Mínimo"),
                    coluna("qtestmax", "Est Máximo"), coluna("vlvenda", "Vl Venda"), coluna("vlatacado", "Vl Atacado"),
                    coluna("vlprazo", "Vl Especial"), coluna("vlcusto", "Vl Custo"),
                    coluna("vlcustomedio", "Custo Médio", true), colunaLista("cdtpitem", "Tipo Ítem", "tpitem"),
                    coluna("nuclfiscal", "NCM"), colunaLista("cdorigem", "Origem", "origem"),
                    colunaLista("nusticms", "ST ICMS", "sticms", {}, "nusticms"),
                    coluna("psliquido", "Peso Líquido"), coluna("psbruto", "Peso Bruto"),
                    coluna("dspolegada", "Polegada"), coluna("qtespessura", "Espessura"),
                    coluna("qtlargura", "Largura"), coluna("qtcomprimento", "Comprimento"),
                    colunaLista("cdmaterial", "Material", "material"), colunaLista("cdnorma", "Norma", "norma"),
                    colunaLista("cdforma", "Forma", "forma"), coluna("dstag1", "Tag 1"), coluna("dstag2", "Tag 2")});
  // A product switched off ("Ativado" not ticked) is drawn red, bold and struck out.
  grd_->setRowStyle([](const db::Dataset& r) {
    widgets::RowStyle s;
    // A null flag counts as active: only an explicit "N" changes the look of the row.
    if (r.hasField("boativar") && !r.field("boativar").isNull() && r.field("boativar").asString() == "N") {
      s.color = 0x0000FF;
      s.bold = s.strikeOut = true;
    }
    return s;
  });
  // A double click on "Código" opens the product in the product form.
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    // The signal brings the row but not the column, so the column is taken from the view's current
    // cell; a double click in another column ends here.
    const QModelIndex i = grd_->view()->currentIndex();
    if (!i.isValid() || i.column() != grd_->model().columnOf("cdproduto") || !qry_->active() || qry_->isEmpty())
      return;
    // The product form is opened by the main window. When this form sits in another kind of window
    // the cast gives null and nothing happens.
    if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
      app::Abrirformulario(*j, "produto", qry_->field("cdproduto").asInt64());
  });
  // Before a product is written: a new name is asked for, a type without a
  // second unit drops it, the audit columns are stamped.
  qry_->beforePost = [this](db::Dataset& ds) {
    const db::Field nm = ds.field("nmproduto");
    // Null is read as an empty name on both sides, so going from null to "" asks nothing, while
    // "A" to "B" asks. On a new row the old name is empty, so a typed name asks as well.
    const std::string antes = core::isNull(nm.oldValue()) ? std::string() : std::get<std::string>(nm.oldValue());
    const std::string agora = nm.isNull() ? std::string() : nm.asString();
    // Refusing throws Abort, which leaves the hook before the stamp and stops the post.
    if (antes != agora && !session().interaction().confirm("Deseja realmente alterar o nome do produto de \r" + antes +
                                                           "\rpara\r" + agora + "?"))
      throw core::Abort();
    const db::Field tp = ds.field("cdtpproduto");
    // Only a change to another type is looked up, so an edit of some other column leaves the units
    // alone. When the new type has no "S" for a second unit, the unit, its proportion field and
    // the divide flag are reset together; a type that is not found changes nothing.
    if (!tp.isNull() && !(tp.value() == tp.oldValue())) {
      TTPProduto t;
      if (t.Select(session().cdempresa(), tp.asInt64()) && t.bounidade2 != "S") {
        ds.field("cdunidade2").setNull();
        ds.field("prunidade").setNull();
        ds.field("bodividir").setString("N");
      }
    }
    // The stamp comes last, once nothing above has stopped the write.
    ui::TRegistro::set_update(ds);
  };
  // Runs on each move to another row and reads that product's type again. A closed or empty
  // dataset, or a product without type, hides the action. The captured action belongs to this
  // form.
  qry_->afterScroll = [this, metodo](db::Dataset& ds) {
    bool ativo = false;
    if (ds.active() && !ds.isEmpty() && !ds.field("cdtpproduto").isNull()) {
      TTPProduto t;
      ativo = t.Select(session().cdempresa(), ds.field("cdtpproduto").asInt64()) && t.bometodoprocesso == "S";
    }
    metodo->setVisible(ativo);
    metodo->setEnabled(ativo);
  };
  ui::view::registro::registrarUso(this);
  // One entry for each level of the group mask; its size is the greatest depth a group can have.
  larguras_ = C::Larguras();
  resize(1100, 700);
}

TfrmManagerproduto::~TfrmManagerproduto() = default;

void TfrmManagerproduto::aoMostrar() {
  // Read again at each show, and before Atualizar: that call selects the root, and escolher then
  // uses the size of the mask to enable "Novo".
  larguras_ = C::Larguras();
  Atualizar();
}

// Walks the whole tree and returns the first node with the code. The root answers to 0; an unknown
// code such as -1 gives null.
QTreeWidgetItem* TfrmManagerproduto::no(std::int32_t cdgrupo) const {
  for (QTreeWidgetItemIterator it(trv_); *it; ++it)
    if (ArvoreGrupos::codigo(*it) == cdgrupo) return *it;
  return nullptr;
}

void TfrmManagerproduto::selecionar(std::int32_t cdgrupo) {
  // Setting the current item also runs escolher and loads the grid; an unknown group leaves the
  // selection as it is.
  if (QTreeWidgetItem* i = no(cdgrupo)) trv_->setCurrentItem(i);
}

std::int32_t TfrmManagerproduto::grupoAtual() const { return ArvoreGrupos::codigo(trv_->currentItem()); }

void TfrmManagerproduto::Atualizar() {
  qry_->close();
  // With no group marked as loaded, the next selection queries again even if it is the same group
  // as before.
  grupoCarregado_ = -1;
  trv_->clear();
  const std::vector<NoGrupo> nos = C::Arvore();
  std::vector<QTreeWidgetItem*> itens(nos.size(), nullptr);
  // The nodes refer to each other by index in `nos`, and element 0 has to be the root: it is used
  // without a test for an empty list.
  itens[0] = new QTreeWidgetItem(trv_, QStringList(QString::fromStdString(nos[0].caption)));
  itens[0]->setData(0, kCodigo, 0);
  // Parents come before their children in the walk from the root.
  std::vector<int> pilha{0};
  // A depth-first walk with its own stack. A child's item is stored in `itens` before its index is
  // pushed, so the parent's item is there when the child is popped.
  while (!pilha.empty()) {
    const int i = pilha.back();
    pilha.pop_back();
    for (int f : nos[static_cast<std::size_t>(i)].filhos) {
      auto* item = new QTreeWidgetItem(itens[static_cast<std::size_t>(i)],
                                       QStringList(QString::fromStdString(nos[static_cast<std::size_t>(f)].caption)));
      item->setData(0, kCodigo, nos[static_cast<std::size_t>(f)].cdgrupo);
      itens[static_cast<std::size_t>(f)] = item;
    }
    // Pushed in reverse so that the first child is popped first. For children 1 and 2 the stack
    // gets 2, then 1, and 1 is walked next; the order on screen was already set by the loop above.
    for (auto it = nos[static_cast<std::size_t>(i)].filhos.rbegin(); it != nos[static_cast<std::size_t>(i)].filhos.rend(); ++it)
      pilha.push_back(*it);
  }
  itens[0]->setExpanded(true);
  // Each refresh returns to the root, and this selection is what loads the grid again through
  // escolher.
  trv_->setCurrentItem(itens[0]);
}

void TfrmManagerproduto::escolher(QTreeWidgetItem* item) {
  if (!item) return;
  // The depth is compared with the levels of the mask: with three levels a new group can go under
  // depths 0, 1 and 2, but not under 3. The other group actions need a real group, so the root
  // disables them.
  const int d = ArvoreGrupos::profundidade(item);
  // Without a group mask "Novo" on the root says where the mask is made.
  tela().setEnabled("actnovo", larguras_.empty() ? d == 0 : d < static_cast<int>(larguras_.size()));
  tela().setEnabled("actexcluir", d > 0);
  tela().setEnabled("actrenomear", d > 0);
  for (const char* a : {"actaplicargrupofilho", "actaplicartodosprodutos", "actaplicarprodutosgrupo",
                        "actzerarestoque", "actzerarestoquesubgrupo", "actpropriedade"})
    tela().setEnabled(a, d > 0);
  if (d > 0) {
    std::vector<QString> caminho;
    // The walk goes upwards, so each caption is put in front, and the root, having no parent, is
    // left out. At most the four highest levels are shown: a node at depth 5 shows the path of the
    // group above it.
    for (QTreeWidgetItem* i = item; i && i->parent(); i = i->parent()) caminho.insert(caminho.begin(), i->text(0));
    if (caminho.size() > 4) caminho.resize(4);
    QString t = QString::fromUtf8(kTitulo);
    for (const QString& c : caminho) t += "\\" + c;
    if (auto* pnl = findChild<QLabel*>("pnl")) pnl->setText(t);
  }
  carregarProdutos(ArvoreGrupos::codigo(item));
}

void TfrmManagerproduto::carregarProdutos(std::int32_t cdgrupo) {
  // Selecting the loaded group again costs no query and keeps the cursor where it is. The test for
  // an open query matters because Atualizar closes it.
  if (grupoCarregado_ == cdgrupo && qry_->active()) return;
  qry_->close();
  // The statement takes the group under two parameter names, and both must be set to the same code
  // before open().
  qry_->setParam("CDGRUPO", std::int64_t{cdgrupo});
  qry_->setParam("CDGRUPO2", std::int64_t{cdgrupo});
  qry_->open();
  grupoCarregado_ = cdgrupo;
}

void TfrmManagerproduto::recontar(QTreeWidgetItem* item) {
  if (!item) return;
  const std::int32_t g = ArvoreGrupos::codigo(item);
  QString t = item->text(0);
  // The old count is cut off with everything from " (" and a fresh one appended, so counts do not
  // pile up. A caption "1 - X (12)" is reduced to "1 - X" before C::Contagem adds its text.
  const int p = t.indexOf(" (");
  if (p >= 0) t = t.left(p);
  item->setText(0, t + QString::fromStdString(C::Contagem(g)));
}

void TfrmManagerproduto::Novo() {
  QTreeWidgetItem* pai = trv_->currentItem();
  larguras_ = C::Larguras();
  // This has to come before the depth test: with an empty mask that test would return without a
  // word, even on the root.
  if (pai) C::ExigirMascara();
  if (!pai || ArvoreGrupos::profundidade(pai) >= static_cast<int>(larguras_.size())) return;
  const auto nome = session().interaction().askText("Nome do Grupo", "Digite o nome do Grupo", false);
  // No value means the question was cancelled, and a code of 0 below means no group was created;
  // either way the tree stays as it is.
  if (!nome) return;
  const std::int32_t cd = C::NovoGrupo(ArvoreGrupos::codigo(pai), *nome);
  if (cd == 0) return;
  NoGrupo n;
  n.cdgrupo = cd;
  n.profundidade = ArvoreGrupos::profundidade(pai) + 1;
  // Name and level are read back from the table, so the caption shows what was stored rather than
  // what was typed.
  n.nmgrupo = persistence::TGetSQL::getStr("select nmgrupo from grupo where cdempresa=:e and cdgrupo=:g",
                                           {{"e", session().cdempresa()}, {"g", cd}});
  n.nunivel = persistence::TGetSQL::getStr("select nunivel from grupo where cdempresa=:e and cdgrupo=:g",
                                           {{"e", session().cdempresa()}, {"g", cd}});
  // The new node goes in as the last child and the parent stays selected, so the grid is not
  // reloaded.
  auto* item = new QTreeWidgetItem(pai, QStringList(QString::fromStdString(C::Caption(n))));
  item->setData(0, kCodigo, cd);
  pai->setExpanded(true);
}

void TfrmManagerproduto::Renomear() {
  QTreeWidgetItem* item = trv_->currentItem();
  // Only the root has no parent, and it is not a stored group.
  if (!item || !item->parent()) return;
  // The box starts with the group's current name.
  const std::string atual = persistence::TGetSQL::getStr(
      "select nmgrupo from grupo where cdempresa=:e and cdgrupo=:g",
      {{"e", session().cdempresa()}, {"g", ArvoreGrupos::codigo(item)}});
  const auto nome = core::askTextFrom(session().interaction(), "Renomear", "Digite o novo nome", atual);
  if (!nome || !C::Renomear(ArvoreGrupos::codigo(item), *nome)) return;
  QString t = item->text(0);
  // The level in front of " - " is kept and the stored name put behind it: "1.2 - Old" becomes
  // "1.2 - New".
  const int p = t.indexOf(" - ");
  const std::string novo = persistence::TGetSQL::getStr("select nmgrupo from grupo where cdempresa=:e and cdgrupo=:g",
                                                        {{"e", session().cdempresa()}, {"g", ArvoreGrupos::codigo(item)}});
  item->setText(0, (p >= 0 ? t.left(p) : t) + " - " + QString::fromStdString(novo));
}

void TfrmManagerproduto::Excluir() {
  QTreeWidgetItem* item = trv_->currentItem();
  if (!item || !item->parent()) return;
  // The database comes first: if this throws, the node stays in the tree. Deleting the item also
  // takes its child nodes away and removes it from the tree.
  C::Excluir(ArvoreGrupos::codigo(item));
  delete item;
}

void TfrmManagerproduto::NovoProduto() {
  std::int32_t codigo = 0;
  // A stored product can belong to any group, so the whole tree is rebuilt instead of one caption.
  if (TfrmNovoProduto::NovoProduto({}, codigo, true)) Atualizar();
}

void TfrmManagerproduto::LocalizarProduto() {
  const std::int64_t cd = ui::view::LocalizarProduto();
  if (cd == 0) return;
  // A product without a group gives 0, which is the root's code, so the root is selected for it.
  const std::int64_t g = persistence::TGetSQL::getInt(
      "select coalesce(cdgrupo, 0) from produto where cdempresa=:e and cdproduto=:c", {{"e", session().cdempresa()}, {"c", cd}});
  selecionar(static_cast<std::int32_t>(g));
  // Selecting the node has normally loaded the group already, and this call then returns at once.
  // It does the loading when the tree has no node for the group. The rows must be there before
  // locate() can find the product.
  carregarProdutos(static_cast<std::int32_t>(g));
  qry_->locate("cdproduto", core::Value(static_cast<std::int32_t>(cd)));
  grd_->setFocus();
}

void TfrmManagerproduto::Mover(QTreeWidgetItem* destino) {
  if (!destino || ArvoreGrupos::profundidade(destino) < 1 || !qry_->active() || qry_->isEmpty()) return;
  std::vector<std::int32_t> produtos;
  const std::vector<db::Bookmark> marcados = grd_->selectedBookmarks();
  {
    // Collecting the codes moves the cursor through the selected rows. The guard puts it back, so
    // that the fallback below reads the product the person was on.
    db::DatasetPositionGuard guarda(*qry_);
    for (db::Bookmark b : marcados)
      if (qry_->gotoBookmark(b)) produtos.push_back(qry_->field("cdproduto").asInteger());
  }
  // Without a selection the current row alone is moved.
  if (produtos.empty()) produtos.push_back(qry_->field("cdproduto").asInteger());
  // The group the products come from is the one loaded in the grid, whatever node the drop went
  // to.
  const std::int32_t origem = grupoCarregado_;
  C::MoverProdutos(produtos, ArvoreGrupos::codigo(destino));
  // The list is read again after the move, and the selection cleared because it was made on the
  // rows from before. Only the captions of the two groups involved are counted again; if the
  // source has no node, recontar gets null and does nothing.
  qry_->refresh();
  grd_->view()->clearSelection();
  recontar(no(origem));
  recontar(destino);
}

void TfrmManagerproduto::AplicarConfiguracao(const std::string& alvo, bool soGrupo) {
  const std::int32_t g = grupoAtual();
  // Covers both no selection and the root, neither of which has a configuration to hand down.
  if (g == 0) return;
  if (Tfrmdlgaplicarconfiguracaogrupo::AplicarConfiguracaoGrupo(g, alvo, soGrupo))
    session().interaction().inform("Configuração Aplicada!");
}

void TfrmManagerproduto::ZerarEstoque(bool soGrupo) {
  QTreeWidgetItem* item = trv_->currentItem();
  const std::int32_t g = ArvoreGrupos::codigo(item);
  // A code other than 0 also proves that `item` is not null, which the message at the end relies
  // on.
  if (g == 0) return;
  core::Interaction& p = session().interaction();
  // Two questions are asked in a row, and a "no" to either ends the action before any stock is
  // touched.
  if (!p.confirm("Este procedimento vai zerar o estoque de todos os produtos deste grupo.\rDeseja continuar?")) return;
  if (!p.confirm("Deseja realmente continuar?")) return;
  if (!TModelMovto::zerarestoque(g, soGrupo)) return;
  p.inform("Estoque de produtos do grupo " + item->text(0).toStdString() + " foram zerados.");
  // The stock was changed outside this query, so the rows are read again to show the new
  // quantities.
  qry_->refresh();
}

void TfrmManagerproduto::Propriedade() {
  // A code of 0 opens nothing. The dialog stores its own row, so the tree and the grid are not
  // reloaded here.
  if (const std::int32_t g = grupoAtual()) TfrmGrupo::Exibir_Grupo(g, this);
}

void TfrmManagerproduto::TipoCliente() {
  ui::TRecTabela r;
  // The record is initialised before its fields are filled. It tells the general table dialog
  // which table to open and which key column and group code select the rows.
  r.iniciar();
  r.nmtabela = "grupotpcliente";
  r.codigo = grupoAtual();
  r.nmcodigo = "cdgrupo";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

}  // namespace orvane::stock::view
