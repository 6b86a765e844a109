/*
 * Shows the work queue: a tree of stages and boxes, the orders of the selected node, and the pages
 * of the selected order. Atualizar builds the tree, selecting a node runs Selecionar and reabrir
 * to load the list, and a move in the list runs AplicarLinha, which reloads the detail queries and
 * decides the available actions. Editar freezes tree and list, so the order cannot change until
 * Salvar or Cancelar ends the edit. Detail rows wait in cached updates and new notes in notas_
 * until Salvar writes them together. Moving an order to another stage rereads the list and
 * corrects the node's count.
 */
#include "services/orders/view/workbox.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "messaging/email/classe/rtf.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "services/orders/controller/form_ordserv.h"
#include "services/orders/model/anotacao.h"
#include "services/orders/model/ordserv.h"
#include "services/orders/orm/ordserv.h"
#include "reports/print/classe/print.h"
#include "services/orders/view/anotacao.h"
#include "services/orders/view/filtro.h"
#include "ui/dialogs/controller/novo_tabela.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// The stage tree takes the list's rows dropped on a node.
class ArvoreEtapas : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  // Set by the form to receive the node under the drop. While it is empty a drop has no effect.
  std::function<void(QTreeWidgetItem*)> aoSoltar;

 protected:
  // Accepts just drags that carry grid rows; other data is left unaccepted.
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (e->mimeData()->hasFormat(widgets::RowsMimeData::kMimeType)) e->acceptProposedAction();
  }
  // The move has to be accepted as well: the inherited handler applies the tree's own rules for
  // item data and could refuse rows coming from the grid.
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (e->mimeData()->hasFormat(widgets::RowsMimeData::kMimeType)) e->acceptProposedAction();
  }
  // The base handler is not called, so the tree never tries to insert the data as nodes. The
  // data's content is not read either: the callback gets the target node, and Soltar takes the
  // order from the list's current row.
  void dropEvent(QDropEvent* e) override {
    if (!e->mimeData()->hasFormat(widgets::RowsMimeData::kMimeType)) return;
    // Gives null when the drop lands on the blank area below the nodes; the callback is then not
    // run.
    QTreeWidgetItem* alvo = itemAt(e->position().toPoint());
    e->acceptProposedAction();
    if (alvo && aoSoltar) aoSoltar(alvo);
  }
};

}  // namespace

// Holds the window that other code may address, or null. It returns a reference so that the
// constructor and destructor can set it.
TfrmWorkBox*& TfrmWorkBox::ativo() {
  static TfrmWorkBox* f = nullptr;
  return f;
}

TfrmWorkBox::TfrmWorkBox(QWidget* owner) : RecordFormWindow(owner, "frmworkbox", "Caixa de Trabalho") {
  semRegistro();
  // Gets its SQL in reabrir, once a node is selected; until then it stays closed, which is why the
  // other methods test active() or isEmpty() first.
  lista_ = std::make_unique<db::Query>(session().confire());
  QToolBar* tb = barraRegistro();
  // Makes a toolbar action and runs its function through ui::view::acao. The object name is more
  // than a label: the menu below, tela() and aoMostrar find the action by it, so renaming one
  // means changing those places too. The action is returned so the caller can add a shortcut or
  // disable it.
  auto acaoWb = [this, tb](const char* nome, const char* texto, std::function<void()> f, const char* dica = nullptr) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    if (dica) a->setToolTip(QString::fromUtf8(dica));
    tb->addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  acaoWb("actatualizar", "Atualizar", [this] { Atualizar(); })->setShortcut(QKeySequence(Qt::Key_F5));
  acaoWb("acteditar", "Editar", [this] { Editar(); })->setShortcut(QKeySequence("Ctrl+E"));
  acaoWb("actsalvar", "Salvar", [this] { Salvar(); })->setShortcut(QKeySequence("Ctrl+S"));
  acaoWb("actcancelar", "Cancelar", [this] { Cancelar(); })->setShortcut(QKeySequence("Ctrl+Z"));
  acaoWb("actetapaanterior", "Etapa Anterior", [this] { EtapaVizinha(false); });
  acaoWb("actproximaetapa", "Próxima Etapa", [this] { EtapaVizinha(true); });
  acaoWb("actetapa", "Etapa...", [this] { EtapaEscolhida(); });
  acaoWb("actcaixapessoal", "Caixa Pessoal", [this] { CaixaPessoal(); }, "Enviar Caixa Pessoal");
  acaoWb("actcaixageral", "Caixa Geral", [this] { CaixaGeral(); }, "Enviar Caixa Geral");
  // The prints of an order are on the stage's right-click menu; this one prints nothing.
  acaoWb("actimprimir", "Imprimir", [] {})->setEnabled(false);
  auto* opcoes = new QMenu("Opções", this);
  // Opens the answers of the current order for reading: insertion, change and deletion are all
  // switched off. An empty list has no order to show them for.
  const auto checklist = [this](const char* tabela) {
    if (lista_->isEmpty()) return;
    ui::TRecTabela r;
    r.iniciar();
    r.nmtabela = tabela;
    r.codigo = lista_->field("cdordserv").asInt64();
    r.nmcodigo = "cdordserv";
    r.boinserir = r.boalterar = r.boexcluir = false;
    ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
  };
  for (auto [nome, texto, tabela] : {std::tuple{"actchecklistentrada", "Check List Entrada", "ordserventrada"},
                                     {"actchecklistsaida", "Check List Saída", "ordservsaida"}}) {
    auto* a = opcoes->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    // A plain copy for the lambda, since structured bindings could not be captured before C++20.
    // It points to a string literal, so it stays valid after the loop.
    const char* t = tabela;
    connect(a, &QAction::triggered, this, [this, checklist, t] { ui::view::acao(this, [&] { checklist(t); }); });
  }
  auto* bo = new QToolButton(tb);
  bo->setText("Opções");
  bo->setObjectName("btnopcoes");
  bo->setMenu(opcoes);
  bo->setPopupMode(QToolButton::InstantPopup);
  tb->addWidget(bo);
  acaoWb("actfechar", "Fechar", [this] { close(); })->setShortcut(QKeySequence("Ctrl+F4"));
  {
    auto* barra = new QMenuBar(this);
    barra->setObjectName("mnuworkbox");
    QMenu* registro = barra->addMenu(QStringLiteral("&Registro"));
    // The menu reuses the toolbar's QAction objects, so enabling or disabling one affects both
    // places. They are looked up by name and must therefore have been created before this point.
    for (const char* n : {"actatualizar", "acteditar", "actsalvar", "actcancelar", "actimprimir", "actfechar"})
      registro->addAction(findChild<QAction*>(n));
    adicionarMenu(barra);
  }

  auto* divisor = new QSplitter(Qt::Horizontal, this);
  auto* arvore = new ArvoreEtapas(divisor);
  // Assigned through the ArvoreEtapas pointer, because arvore_ is used below as an ordinary tree.
  arvore->aoSoltar = [this](QTreeWidgetItem* alvo) { ui::view::acao(this, [&] { Soltar(alvo); }); };
  arvore->setAcceptDrops(true);
  arvore->viewport()->setAcceptDrops(true);
  arvore->setDropIndicatorShown(true);
  arvore_ = arvore;
  arvore_->setObjectName("tvw");
  arvore_->setHeaderHidden(true);
  auto* direita = new QSplitter(Qt::Vertical, divisor);
  // The list with its navigator: position, filter and spreadsheet export.
  auto* listagem = new QWidget(direita);
  auto* ll = new QVBoxLayout(listagem);
  ll->setContentsMargins(0, 0, 0, 0);
  grade_ = new widgets::DataGrid(*lista_, listagem);
  grade_->setObjectName("grdlista");
  grade_->setReadOnly(true);
  ll->addWidget(grade_, 1);
  ll->addWidget(ui::view::Navegador(*grade_, listagem, "navlista"));
  // The selected order's pages, each shown when the order's type has it.
  paginas_ = new QTabWidget(direita);
  paginas_->setObjectName("pgcdetalhe");
  // Opened at once with -1 as the order, a placeholder until AplicarLinha supplies the code of the
  // current row. This gives the grid its fields before an order is selected.
  produtos_ = std::make_unique<db::Query>(session().confire());
  // The product's registered name wins; when the item has no matching product, the name typed on
  // the item itself is shown.
  produtos_->setSql(
      "select i.*, coalesce(p.nmproduto, i.nmitordserv) nmproduto from itordserv i left join produto p on "
      "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto where i.cdempresa=:e and i.cdordserv=:o order by "
      "i.cditordserv");
  produtos_->setUpdateTable("itordserv");
  // Typed rows stay in memory until Salvar applies them, which is what lets Cancelar drop them
  // without touching the database.
  produtos_->setCachedUpdates(true);
  produtos_->setParam("e", session().cdempresa());
  produtos_->setParam("o", std::int64_t{-1});
  produtos_->open();
  // The products typed in place between "Editar" and "Salvar", by the order
  // form's item rules.
  ligarDetalhe(*lista_, *produtos_, {"cdordserv", "itordserv", true, false});
  // Assigning the event replaces its handler, so the existing one is kept and run first; NovoItem
  // then works on a row that handler has already prepared. This has to stay after ligarDetalhe so
  // that a handler set there is not lost.
  auto novaLinha = produtos_->onNewRecord;
  produtos_->onNewRecord = [novaLinha](db::Dataset& ds) {
    if (novaLinha) novaLinha(ds);
    TControllerFormOrdserv::NovoItem(ds);
  };
  // The order is reversed here: PostarItem runs first and the earlier handler last, so that
  // handler sees the row as the item rules left it, and does not run if they throw. The order's
  // type is read from the list at posting time, because a fixed copy would belong to another
  // order.
  auto carimbo = produtos_->beforePost;
  produtos_->beforePost = [this, carimbo](db::Dataset& ds) {
    TControllerFormOrdserv::PostarItem(ds, lista_->field("cdtpordserv").asInt64());
    if (carimbo) carimbo(ds);
  };
  produtos_->onValidate(
      "cddigitado",
      [this](db::Field& f) {
        // The customer goes along as text, empty when the order has none, so that a null is never
        // read as a code.
        TControllerFormOrdserv::ProdutoDigitado(
            *produtos_, f, lista_->field("cdcliente").isNull() ? std::string() : lista_->field("cdcliente").asString(),
            false);
      },
      TControllerFormOrdserv::kGrupoItens);
  gradeProdutos_ = new widgets::DataGrid(*produtos_, paginas_);
  gradeProdutos_->setObjectName("grdprodutos");
  gradeProdutos_->setReadOnly(true);
  gradeProdutos_->setInteraction(&session().interaction());
  gradeProdutos_->setColumns({coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true),
                              coluna("qtitem", "Quantidade")});
  connect(gradeProdutos_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      // The grid can ask for a search even while it is read-only, so the edit state is tested
      // before the dialog opens.
      if (!editando_) return;
      if (const std::int64_t p = ui::view::LocalizarProduto(); p != 0) {
        // Puts the dataset in an editing state before the write: a new row if there are none,
        // otherwise the current row, unless one is already being edited.
        if (!produtos_->editing()) produtos_->isEmpty() ? produtos_->append() : produtos_->edit();
        // Written to cddigitado, the field that ProdutoDigitado validates, instead of setting the
        // product columns here.
        produtos_->field("cddigitado").setString(std::to_string(p));
      }
    });
  });
  ui::view::LigarExportacao(*gradeProdutos_);
  paginas_->addTab(gradeProdutos_, "Produtos");
  // The accessories and the defects claimed and found, typed in place too.
  struct Lista {
    const char *tabela, *codigo, *nome, *juncao, *exibe, *titulo;
  };
  for (const Lista& l : {Lista{"itacessorio", "cdacessorio", "nmacessorio", "acessorio", "Acessório", "Acessórios"},
                         {"itdefapr", "cddefeito", "nmdefeito", "defeito", "Defeito", "Defeitos Reclamados"},
                         {"itdefenc", "cddefeito", "nmdefeito", "defeito", "Defeito", "Defeitos Encontrados"}}) {
    auto q = std::make_unique<db::Query>(session().confire());
    const std::string t = l.tabela, j = l.juncao, c = l.codigo;
    // The three lists share one select shape. For itacessorio it reads x.nmacessorio from
    // acessorio joined on cdacessorio and orders by i.cditacessorio, so a table added to the loop
    // must have a key named "cd" plus its own name. Only the fixed names from the loop go into the
    // text; company and order are parameters.
    q->setSql("select i.*, x." + std::string(l.nome) + " from " + t + " i left join " + j +
              " x on x.cdempresa=i.cdempresa and x." + c + "=i." + c +
              " where i.cdempresa=:e and i.cdordserv=:o order by i.cd" + t);
    q->setUpdateTable(t);
    q->setCachedUpdates(true);
    q->setParam("e", session().cdempresa());
    q->setParam("o", std::int64_t{-1});
    q->open();
    ligarDetalhe(*lista_, *q, {"cdordserv", t, true, false});
    // The lambdas keep this reference. It stays valid after the pointer is moved into detalhes_,
    // since moving a unique_ptr does not move the query itself.
    db::Query& d = *q;
    // Of the three lists only the accessories have a quantity, which starts at 1; the defects show
    // a remark instead.
    if (t == "itacessorio") {
      auto nova = d.onNewRecord;
      d.onNewRecord = [nova](db::Dataset& ds) {
        if (nova) nova(ds);
        ds.field("qtitem").setInteger(1);
      };
    }
    const std::string exibe = l.exibe;
    // Checks the typed code against the list's own table, using the caption for messages or
    // display as CodigoDaTabela needs it.
    d.onValidate(c, [&d, j, exibe](db::Field& f) { TControllerFormOrdserv::CodigoDaTabela(d, f, j.c_str(), exibe.c_str()); });
    auto* g = new widgets::DataGrid(d, paginas_);
    g->setObjectName(QString::fromStdString("grd" + t));
    g->setReadOnly(true);
    g->setInteraction(&session().interaction());
    std::vector<widgets::Column> cols = {coluna(l.codigo, "Código"), coluna(l.nome, l.exibe, true)};
    cols.push_back(t == "itacessorio" ? coluna("qtitem", "Quantidade") : coluna("dsobservacao", "Observação"));
    g->setColumns(std::move(cols));
    ui::view::LigarExportacao(*g);
    paginas_->addTab(g, QString::fromUtf8(l.titulo));
    // F11 in the code column searches its table while the order is edited.
    connect(g, &widgets::DataGrid::searchRequested, this, [this, g, &d, j, c] {
      ui::view::acao(this, [&] {
        const QModelIndex i = g->view()->currentIndex();
        // Continues only while the order is edited, with a current cell, and when that cell is in
        // the code column; a search asked for from the quantity or remark column is ignored.
        if (!editando_ || !i.isValid() || g->columns()[static_cast<std::size_t>(i.column())].field != c) return;
        if (!d.editing()) d.isEmpty() ? d.append() : d.edit();
        ui::TRegistro::ButtonEdit(d, j, c, false);
      });
    });
    gradesDetalhe_.push_back(g);
    detalhes_.push_back(std::move(q));
  }
  // The tabs added here follow the four grids in this sequence, and AplicarLinha addresses the
  // pages by index. Adding or moving a page means changing the list there as well.
  for (auto [c, t] : {std::pair{"dsobservacao", "Observação"}, {"dssolucao", "Solução"},
                      {"dsobsinterna", "Observação Interna"}, {"dssolinterna", "Solução Interna"}}) {
    auto* m = new QPlainTextEdit(paginas_);
    m->setObjectName(QString("mem") + c);
    m->setReadOnly(true);
    const std::string campo = c;
    if (campo != "dsobsinterna" && campo != "dssolinterna") {
      paginas_->addTab(m, QString::fromUtf8(t));
      continue;
    }
    // An internal note grows only by its annotations ("Novo", while editing).
    auto* pagina = new QWidget(paginas_);
    auto* l = new QVBoxLayout(pagina);
    auto* novo = new QPushButton("Novo", pagina);
    novo->setObjectName(QString::fromStdString("btnnovo" + campo));
    // Enabled by estadoEdicao, together with the save and cancel actions.
    novo->setEnabled(false);
    m->setParent(pagina);
    l->addWidget(novo, 0, Qt::AlignLeft);
    l->addWidget(m, 1);
    connect(novo, &QPushButton::clicked, this, [this, campo] { ui::view::acao(this, [&] { NovaAnotacao(campo); }); });
    paginas_->addTab(pagina, QString::fromUtf8(t));
  }
  direita->setStretchFactor(0, 3);
  direita->setStretchFactor(1, 2);
  grade_->setDragRows(true);
  // Only the priority's own cell is coloured. The colour field may be absent from the node's query
  // or null in the row, and the cell then keeps the style it came with.
  grade_->setCellStyle([](const db::Dataset& d, const std::string& campo, widgets::RowStyle st) {
    if (campo != "nmprioridade" || !d.hasField("nucorprioridade") || d.field("nucorprioridade").isNull()) return st;
    return EstiloPrioridade(static_cast<unsigned>(d.field("nucorprioridade").asInt64()));
  });
  // The column is identified by its caption, so AbrirCelula works just while its texts match those
  // given in reabrir.
  connect(grade_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    const std::string titulo =
        grade_->view()->model()->headerData(i.column(), Qt::Horizontal).toString().toStdString();
    ui::view::acao(this, [&] { AbrirCelula(titulo); });
  });
  divisor->setStretchFactor(0, 1);
  divisor->setStretchFactor(1, 3);
  raiz()->addWidget(divisor, 1);
  // Right-click on a stage node: the stage's orders printed.
  auto* imprimir = new QMenu("Imprimir", this);
  for (auto [nome, texto, relatorio] : {std::tuple{"actimprimirordserv", "Ordem de Serviço", 466},
                                        {"actimprimirordservcliente", "Ordem de Serviço (Cliente)", 467}}) {
    QAction* a = imprimir->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    addAction(a);
    const int r = relatorio;
    connect(a, &QAction::triggered, this, [this, r] {
      ui::view::acao(this, [this, r] {
        // Nodes without a stage have cdetapa 0 and nothing to print.
        const TNoWorkbox* no = noAtual();
        if (!no || no->cdetapa == 0) return;
        // The stage's orders of the session company.
        reports::TParamReport p;
        p.inicializar();
        p.cdreport = r;
        // The report receives two bare values, not conditions: for stage 5 in company 1 these are
        // "5" and "1".
        p.sqlwhere = std::to_string(no->cdetapa);
        p.sqlwhere2 = std::to_string(session().cdempresa());
        reports::TfrmPrint::print(p);
      });
    });
  }
  arvore_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(arvore_, &QWidget::customContextMenuRequested, this, [this, imprimir](const QPoint& p) {
    const TNoWorkbox* no = noAtual();
    if (no && no->cdetapa != 0) imprimir->popup(arvore_->viewport()->mapToGlobal(p));
  });
  connect(arvore_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem*) { ui::view::acao(this, [&] { Selecionar(item); }); });
  // Keeps pages and actions in step with the list: a move to another order reloads them.
  lista_->afterScroll = [this](db::Dataset&) { AplicarLinha(); };
  registrarUso(this);
  // Run once with no list open, so the window starts with its pages hidden and without an order to
  // edit.
  AplicarLinha();
  resize(980, 640);
  for (const char* a : {"actetapaanterior", "actproximaetapa", "actetapa", "actcaixapessoal", "actcaixageral"})
    tela().setVisible(a, false);
  if (!ativo()) ativo() = this;
}

TfrmWorkBox::~TfrmWorkBox() {
  soltarEventos(this);
  // Cleared just when this window holds the slot, so closing a second window does not unregister
  // the first.
  if (ativo() == this) ativo() = nullptr;
}

// Puts the configured names of the boxes on their actions; an empty name keeps the caption set in
// the constructor. The tree is not filled here but in Atualizar.
void TfrmWorkBox::aoMostrar() {
  config_ = TConfigWorkbox::Ler();
  if (auto* a = findChild<QAction*>("actcaixapessoal"); a && !config_.dspessoal.empty())
    a->setText(QString::fromStdString(config_.dspessoal));
  if (auto* a = findChild<QAction*>("actcaixageral"); a && !config_.dsgeral.empty())
    a->setText(QString::fromStdString(config_.dsgeral));
}

// Returns null when nothing is selected. Otherwise the pointer refers to a node owned by nos_ and
// must not be kept past the next Atualizar, which replaces them.
const TNoWorkbox* TfrmWorkBox::noAtual() const {
  auto it = porItem_.find(arvore_->currentItem());
  return it == porItem_.end() ? nullptr : it->second;
}

void TfrmWorkBox::Atualizar() {
  config_ = TConfigWorkbox::Ler();
  lista_->close();
  // The map is emptied before the tree because clearing the tree can report a change of current
  // item; Selecionar then finds no entry and returns. It also has to go before nos_ is replaced,
  // since its values point into the old nodes.
  porItem_.clear();
  arvore_->clear();
  nos_ = TModelWorkbox::Arvore(config_);
  std::function<void(const TNoWorkbox&, QTreeWidgetItem*)> montar = [&](const TNoWorkbox& n, QTreeWidgetItem* pai) {
    auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore_);
    item->setText(0, QString::fromStdString(n.texto));
    // Stores the node's address, not a copy. The nodes are reached through pointers held by nos_
    // and by their parents, so they stay in place while the tree is shown.
    porItem_[item] = &n;
    for (const auto& f : n.filhos) montar(*f, item);
  };
  for (const auto& r : nos_) montar(*r, nullptr);
  arvore_->expandAll();
  // The list is closed by now, so this hides the pages and actions of the order shown before.
  AplicarLinha();
}

void TfrmWorkBox::Selecionar(QTreeWidgetItem* item) {
  // A null item, sent when the selection disappears, is not in the map and ends here.
  auto it = porItem_.find(item);
  if (it == porItem_.end()) return;
  // The filter belongs to one node: it is dropped when another is selected, but reabrir applies it
  // again whenever the same node's list is reread.
  filtro_.reset();
  if (TModelWorkbox::OferecerFiltro(config_, *it->second)) filtro_ = FiltrarOrdServ(it->second->cdetapa);
  reabrir();
}

void TfrmWorkBox::reabrir() {
  const TNoWorkbox* no = noAtual();
  if (!no) return;
  auto lista = TModelWorkbox::Lista(config_, *no);
  if (filtro_) TModelWorkbox::Filtrar(lista, *filtro_);
  const auto& [sql, params] = lista;
  // Without SQL the node has no list of its own, and the current list stays as it is.
  if (sql.empty()) return;
  // Remembers the order the user was on, because closing the list loses the position. 0 stands for
  // none.
  const std::int64_t atual = lista_->active() && !lista_->isEmpty() ? lista_->field("cdordserv").asInt64() : 0;
  lista_->close();
  lista_->setSql(sql);
  // Nodes can use different parameters, so those of the previous select are removed before the new
  // ones are set.
  lista_->clearParams();
  for (const auto& [n, v] : params.items()) lista_->setParam(n, v);
  lista_->open();
  std::vector<widgets::Column> cols = {coluna("nmprioridade", "Prioridade", true), coluna("nuordserv", "Ord Serviço", true),
                                       coluna("dtentrada", "Dt Entrada", true), coluna("hrentrada", "Hr Entrada", true)};
  if (config_.exibirCliente)
    for (auto [c, t] : {std::pair{"cdcliente", "Cod Cliente"}, {"nmcliente", "Cliente"}}) cols.push_back(coluna(c, t, true));
  if (config_.exibirEquipamento)
    for (auto [c, t] : {std::pair{"nmtpequipamento", "Tipo Equipamento"}, {"nmmarca", "Marca"}, {"nmmodelo", "Modelo"}})
      cols.push_back(coluna(c, t, true));
  // Asked after the open, when the fields of this node's select are known.
  if (lista_->hasField("nmfuncionario")) cols.push_back(coluna("nmfuncionario", "Funcionário", true));
  // The contract column is captioned as the users have always read it.
  cols.push_back(coluna("bocontrato", "Contraro", true));
  grade_->setColumns(std::move(cols));
  // Returns to the same order after a reread, if it is still in the list.
  if (atual != 0) lista_->locate("cdordserv", atual);
  // Called explicitly so that pages and actions match the new list even when no cursor move was
  // reported.
  AplicarLinha();
}

void TfrmWorkBox::AplicarLinha() {
  const bool linha = lista_->active() && !lista_->isEmpty();
  // Stays at its defaults when there is no row. The page list below points into this object, so it
  // must live until the loop has finished.
  TTPOrdserv t;
  if (linha) t.Select(session().cdempresa(), lista_->field("cdtpordserv").asInt64());
  for (db::Query* q : detalhes()) {
    // Pending changes of the previous order are dropped before the query is pointed at another
    // one; otherwise they could be applied along with the next order's.
    q->cancelUpdates();
    q->close();
    q->setParam("e", session().cdempresa());
    // Without a row the details are still opened, with the same -1 placeholder as in the
    // constructor, so the grids stay bound to an open dataset.
    q->setParam("o", linha ? lista_->field("cdordserv").asInt64() : std::int64_t{-1});
    q->open();
  }
  // One entry per tab, in the order the constructor added them: 0 to 3 are the grids and 4 to 7
  // the texts. An empty name means the page has no memo to fill; the second part points to the
  // type's switch. With boacessorio "S", tab 1 is shown.
  const std::vector<std::pair<std::string, const std::string*>> paginas = {
      {"", &t.boproduto},           {"", &t.boacessorio},           {"", &t.bodefapr},
      {"", &t.bodefenc},            {"dsobservacao", &t.boobservacao}, {"dssolucao", &t.bosolucao},
      {"dsobsinterna", &t.boobsinterna}, {"dssolinterna", &t.bosolinterna}};
  paginas_->setVisible(linha);
  // Annotations not saved belong to the order being left and must not reach the next one.
  notas_.clear();
  for (int i = 0; i < static_cast<int>(paginas.size()); ++i) {
    const auto& [campo, chave] = paginas[i];
    paginas_->setTabVisible(i, linha && *chave == "S");
    auto* m = campo.empty() ? nullptr : findChild<QPlainTextEdit*>(QString::fromStdString("mem" + campo));
    if (!m) continue;
    const std::string texto = linha && !lista_->field(campo).isNull() ? lista_->field(campo).asString() : std::string();
    // The internal notes are stored rich text.
    m->setPlainText(QString::fromStdString(
        campo == "dsobsinterna" || campo == "dssolinterna" ? TfrmAnotacao::textoDaNota(texto) : texto));
  }
  tela().setVisible("actchecklistentrada", linha && t.boentrada == "S");
  tela().setVisible("actchecklistsaida", linha && t.bosaida == "S");
  // 0 stands for an order that no employee holds; AcoesDaLinha decides from this code and the
  // configuration which moves to offer.
  const std::int32_t detentor =
      linha && !lista_->field("cdfuncionario").isNull() ? static_cast<std::int32_t>(lista_->field("cdfuncionario").asInt64()) : 0;
  const TModelWorkbox::Acoes a = linha ? TModelWorkbox::AcoesDaLinha(config_, detentor) : TModelWorkbox::Acoes{};
  tela().setVisible("actcaixageral", a.caixaGeral);
  tela().setEnabled("actcaixageral", a.caixaGeral);
  tela().setVisible("actcaixapessoal", a.caixaPessoal);
  tela().setEnabled("actcaixapessoal", a.caixaPessoal);
  for (const char* n : {"actetapaanterior", "actproximaetapa", "actetapa"}) tela().setVisible(n, a.etapas);
  // Editing is for a row the user may work on: any row unless the boxes are
  // personal, then only the user's own.
  tela().setEnabled("acteditar", !editando_ && linha && (!(config_.pessoal || config_.execucao) || a.editar));
  estadoEdicao();
}

// 0 means no colour and gives the plain style. Any other value gives bold text in that colour, and
// 0x0000FF, which is 255, is also struck through. For example 0xFF0000 is bold but not struck.
widgets::RowStyle EstiloPrioridade(unsigned nucor) {
  widgets::RowStyle s;
  if (nucor == 0) return s;
  s.color = nucor;
  s.bold = true;
  s.strikeOut = nucor == 0x0000FFu;  // red
  return s;
}

void TfrmWorkBox::Editar() {
  // The action's state is tested too, so a direct call obeys the same permission that AplicarLinha
  // worked out for the row.
  if (editando_ || !lista_->active() || lista_->isEmpty() || !tela().isEnabled("acteditar")) return;
  editando_ = true;
  // Tree and list are locked because a change of node or row would run AplicarLinha, which cancels
  // the cached updates and clears the notes.
  arvore_->setEnabled(false);
  grade_->setEnabled(false);
  // Only the two plain texts open for typing; the internal notes stay read-only and change through
  // NovaAnotacao.
  for (const char* n : {"memdsobservacao", "memdssolucao"})
    if (auto* m = findChild<QPlainTextEdit*>(n)) m->setReadOnly(false);
  gradeProdutos_->setReadOnly(false);
  for (widgets::DataGrid* g : gradesDetalhe_) g->setReadOnly(false);
  for (const char* a : {"actcaixageral", "actcaixapessoal", "actetapaanterior", "actproximaetapa", "actetapa"})
    tela().setEnabled(a, false);
  estadoEdicao();
}

// The order's totals follow its item rows and outside services less its
// discount; the rows, the remarks and the notes annotated go in one transaction.
void TfrmWorkBox::Salvar() {
  if (!editando_) return;
  // A row still being typed is not yet among the cached updates, so it is posted first. If a rule
  // refuses it, the exception leaves the method with the edit still on and nothing written.
  for (db::Query* q : detalhes())
    if (q->editing()) q->post();
  const auto texto = [this](const char* n) {
    auto* m = findChild<QPlainTextEdit*>(n);
    return m ? m->toPlainText().toStdString() : std::string();
  };
  TModelWorkbox::Edicao e;
  e.dsobservacao = texto("memdsobservacao");
  e.dssolucao = texto("memdssolucao");
  // Set only if an annotation was added during this edit; otherwise the field keeps its default in
  // Edicao.
  if (auto i = notas_.find("dsobsinterna"); i != notas_.end()) e.dsobsinterna = i->second;
  if (auto i = notas_.find("dssolinterna"); i != notas_.end()) e.dssolinterna = i->second;
  const std::int32_t o = static_cast<std::int32_t>(lista_->field("cdordserv").asInt64());
  // The lambda runs with the transaction that applies the detail rows, so the order's own texts
  // are saved or undone together with them.
  db::applyUpdates(session().confire(), detalhes(), [&](db::Transaction& tr) { TModelWorkbox::Salvar(tr, o, e); });
  // Reached after a successful write only. It comes before reabrir because AplicarLinha enables
  // editing again just when editando_ is already false.
  sairEdicao();
  reabrir();
}

void TfrmWorkBox::Cancelar() {
  if (!editando_) return;
  // The row being typed is abandoned first, then the changes already posted to the cache.
  for (db::Query* q : detalhes()) {
    if (q->editing()) q->cancel();
    q->cancelUpdates();
  }
  sairEdicao();
  // Reads the details again and puts the stored texts back in the memos, which may hold typed
  // text.
  AplicarLinha();
}

// "Novo" of an internal note: the annotation appended to the note on screen,
// written with the order at "Salvar".
void TfrmWorkBox::NovaAnotacao(const std::string& campo) {
  if (!editando_ || lista_->isEmpty()) return;
  TfrmAnotacao d(this);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return;
  auto i = notas_.find(campo);
  // A second annotation in the same edit builds on the first one, kept in notas_; only the first
  // starts from the stored note. Using the stored note each time would lose the earlier
  // annotation.
  const std::string atual =
      i != notas_.end() ? i->second : (lista_->field(campo).isNull() ? std::string() : lista_->field(campo).asString());
  notas_[campo] = TModelAnotacao::Adicionar(atual, "ordserv", lista_->field("cdordserv").asInt64(), d.tipo(), d.texto());
  if (auto* m = findChild<QPlainTextEdit*>(QString::fromStdString("mem" + campo)))
    m->setPlainText(QString::fromStdString(TfrmAnotacao::textoDaNota(notas_[campo])));
}

// The products come first, then the accessory and defect lists. The pointers are borrowed: the
// form goes on owning the queries.
std::vector<db::Query*> TfrmWorkBox::detalhes() const {
  std::vector<db::Query*> v = {produtos_.get()};
  for (const auto& q : detalhes_) v.push_back(q.get());
  return v;
}

// Ends the edit on the controls only. The actions are updated by AplicarLinha, which Salvar
// reaches through reabrir and Cancelar calls itself.
void TfrmWorkBox::sairEdicao() {
  editando_ = false;
  arvore_->setEnabled(true);
  grade_->setEnabled(true);
  for (const char* n : {"memdsobservacao", "memdssolucao"})
    if (auto* m = findChild<QPlainTextEdit*>(n)) m->setReadOnly(true);
  gradeProdutos_->setReadOnly(true);
  for (widgets::DataGrid* g : gradesDetalhe_) g->setReadOnly(true);
  notas_.clear();
}

void TfrmWorkBox::estadoEdicao() {
  tela().setEnabled("actatualizar", !editando_);
  tela().setEnabled("actetapa", !editando_);
  tela().setEnabled("actsalvar", editando_);
  tela().setEnabled("actcancelar", editando_);
  for (const char* n : {"btnnovodsobsinterna", "btnnovodssolinterna"})
    if (auto* b = findChild<QPushButton*>(n)) b->setEnabled(editando_);
  // Editing is only ever switched off here; switching it on depends on the row and is left to
  // AplicarLinha.
  if (editando_) tela().setEnabled("acteditar", false);
}

void TfrmWorkBox::EtapaVizinha(bool proxima) {
  const TNoWorkbox* no = noAtual();
  if (!no || lista_->isEmpty()) return;
  const std::int32_t atual = static_cast<std::int32_t>(lista_->field("cdetapa").asInt64());
  const std::int32_t destino = proxima ? TModelEtapa::Proxima(atual) : TModelEtapa::Anterior(atual);
  // 0 means there is no neighbouring stage. Going back from the first stage is reported as an
  // error, while going on from the last one ends quietly.
  if (destino == 0) {
    if (!proxima) throw core::ValidationError("Etapa Anterior Inexistente.");
    return;
  }
  // The list and the count are refreshed only when the call reports that the order was moved.
  if (TModelOrdserv::AlterarEtapaOrdserv(static_cast<std::int32_t>(lista_->field("cdordserv").asInt64()), atual, "",
                                         destino))
    recontar();
}

void TfrmWorkBox::EtapaEscolhida() {
  if (lista_->isEmpty()) return;
  const std::int32_t atual = static_cast<std::int32_t>(lista_->field("cdetapa").asInt64());
  ui::TParametroMudardePara p;
  p.tabela = "etapa";
  p.codigo = atual;
  const std::int64_t destino = ui::view::Tfrmmudaretapa::DlgMudardePara(p);
  // 0 means no stage was chosen in the dialog, and the order stays where it is.
  if (destino == 0) return;
  if (!TModelOrdserv::AlterarEtapa(static_cast<std::int32_t>(lista_->field("cdordserv").asInt64()), atual,
                                   p.dsjustificativa, static_cast<std::int32_t>(destino)))
    return;
  // The node counts what its stage now holds; its list is read again and closed.
  if (const TNoWorkbox* no = noAtual(); no && no->cdetapa != 0)
    contar(TModelOrdserv::QtdItensEtapa(no->cdetapa));
  reabrir();
  lista_->close();
  AplicarLinha();
}

void TfrmWorkBox::CaixaPessoal() {
  if (lista_->isEmpty()) return;
  // Passes the order, its stage entry and the employee of the box configuration as the one who
  // receives it.
  TModelWorkbox::CaixaPessoal(static_cast<std::int32_t>(lista_->field("cdordserv").asInt64()),
                              static_cast<std::int32_t>(lista_->field("cditetapa").asInt64()), config_.cdfuncionario);
  reabrir();
}

void TfrmWorkBox::CaixaGeral() {
  if (lista_->isEmpty()) return;
  const std::int32_t etapa = static_cast<std::int32_t>(lista_->field("cdetapa").asInt64());
  // Origin and destination are the same stage: the order changes box without leaving the stage it
  // is in.
  if (TModelOrdserv::AlterarEtapaOrdserv(static_cast<std::int32_t>(lista_->field("cdordserv").asInt64()), etapa, "",
                                         etapa))
    recontar();
}

// The list is reread first, because the count is taken from its rows; if it did not open, the
// node's text is left alone.
void TfrmWorkBox::recontar() {
  reabrir();
  if (lista_->active()) contar(lista_->recordCount());
}

void TfrmWorkBox::contar(std::int64_t quantidade) {
  QTreeWidgetItem* item = arvore_->currentItem();
  if (!item) return;
  // The node keeps its own form: the blank after the count of general boxes.
  const QString texto = item->text(0);
  // The last " (" is searched, so brackets in the name survive: "Teste (A) (5)" with 4 becomes
  // "Teste (A) (4)". A node without a count is not changed.
  const int abre = texto.lastIndexOf(" (");
  if (abre < 0) return;
  item->setText(0, texto.left(abre) + " (" + QString::number(quantidade) + ")" + (texto.endsWith(' ') ? " " : ""));
}

// Drops on a node without a stage, or with no current order, are ignored. So is a drop on the
// stage the order is already in, where there is nothing to move.
void TfrmWorkBox::Soltar(QTreeWidgetItem* alvo) {
  auto it = porItem_.find(alvo);
  if (it == porItem_.end() || it->second->cdetapa == 0 || !lista_->active() || lista_->isEmpty()) return;
  const std::int32_t atual = static_cast<std::int32_t>(lista_->field("cdetapa").asInt64());
  if (it->second->cdetapa == atual) return;
  if (TModelOrdserv::AlterarEtapaOrdserv(static_cast<std::int32_t>(lista_->field("cdordserv").asInt64()), atual, "",
                                         it->second->cdetapa))
    recontar();
}

void TfrmWorkBox::AbrirCelula(const std::string& coluna) {
  if (!lista_->active() || lista_->isEmpty()) return;
  const auto abrir = [this](const char* tabela, const char* campo) {
    // An order without a customer has no record to open.
    if (lista_->field(campo).isNull()) return;
    if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
      app::Abrirformulario(*j, tabela, lista_->field(campo).asInt64());
  };
  if (coluna == "Ord Serviço") abrir("ordserv", "cdordserv");
  if (coluna == "Cod Cliente") abrir("cliente", "cdcliente");
}

}  // namespace orvane::services::view
