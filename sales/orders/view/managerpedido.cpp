/*
 * Builds the order manager window and drives it: one query feeds the upper grid with the chosen
 * list, a second feeds the lower grid with the items of its current row. A navigation action calls
 * Carregar, which closes both queries, builds the list's SQL from the dates in the toolbar, opens
 * it, lays out the columns and loads the items. The field atual_ says which list is loaded, and
 * the column setup, cell styles, item key and double-click targets all follow it. After a load,
 * each move of the list cursor reloads the items.
 */
#include "sales/orders/view/managerpedido.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <optional>
#include <string>

#include "session/classe/abertura.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Gives day, month and year with leading zeros, so day 7 of month 3 starts "07/03/". An empty date
// gives empty text, which leaves the edit blank.
std::string textoDataManager(core::Date d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

// Blank text and text that cannot be parsed both come back as the empty date, so a mistyped date
// counts as no date. The failure path returns a fresh Date, so nothing the parser may have written
// into d gets out.
core::Date dataDoEdit(const QLineEdit* e) {
  core::Date d;
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (!t.empty() && !core::parseDateText(t, d)) return core::Date();
  return d;
}

// Where the users' column layouts of the manager's views are kept.
ui::TControllerCxGrid& layoutsManager() {
  // A function-local static: one store, created on first use and shared by every manager window.
  // The grids are handed its address, so it has to outlive them.
  static ui::TControllerCxGrid l;
  return l;
}

// A column made with visivel false still exists in the grid; it only starts hidden, and
// setColumnVisible can reach it later.
widgets::Column colMgr(const char* campo, const char* titulo, bool visivel = true) {
  widgets::Column c = ui::view::registro::coluna(campo, titulo, true);
  c.visible = visivel;
  return c;
}

// The helpers take and return the column by value so that they nest, as in
// grupoMgr(somaMgr(colMgr(...), kQtd)).
widgets::Column somaMgr(widgets::Column c, const char* mascara) {
  c.footer = widgets::Summary::Sum;
  c.mask = mascara;
  return c;
}

// Two formats split by a semicolon; the second one carries the minus sign and serves negative
// values.
constexpr const char* kMoeda = "R$ ,0.00;-R$ ,0.00";

// The orders' totals: the cells without the currency sign, their sums with it.
widgets::Column moedaMgr(widgets::Column c) {
  c = somaMgr(std::move(c), " ,0.00;- ,0.00");
  c.footerMask = kMoeda;
  return c;
}

// The sum also in each group's footer, when the user groups the rows.
widgets::Column grupoMgr(widgets::Column c) {
  // Adds to the footer the inner helper has set and does not replace it, so "vltotal" is summed
  // for the whole grid and for each group.
  c.groupFooter = widgets::Summary::Sum;
  return c;
}
constexpr const char* kQtd = " ,0.000;- ,0.000";

}  // namespace

// The main window knows the manager by the name "frmmanagerpedido2".
Tfrmmanagerpedido::Tfrmmanagerpedido(QWidget* owner) : RecordFormWindow(owner, "frmmanagerpedido2", "Pedido Venda") {
  semRegistro();
  db::Connection& con = session().confire();
  // The grids below are built on references to these two queries, so both must exist first.
  // Neither has SQL yet; Carregar and carregarItens set it.
  lista_ = std::make_unique<db::Query>(con);
  itens_ = std::make_unique<db::Query>(con);
  QVBoxLayout* raiz = this->raiz();
  QToolBar* tb = barraRegistro();
  tb->setObjectName("barra");
  // Makes an action whose handler runs through ui::view::acao. The object name is what findChild
  // looks for later, and adding the action to the window itself keeps its shortcut working while
  // the "Consulta" menu is closed. The handler is copied into the connection, as the argument is
  // gone when the action fires.
  auto acaoMgr = [this](const char* nome, const char* texto, std::function<void()> f) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  tb->addAction(acaoMgr("actatualizar", "Atualizar", [] {}));
  auto edit = [&](const char* nome, const char* rotulo, const char* dica) {
    tb->addWidget(new QLabel(QString::fromUtf8(rotulo), tb));
    auto* e = new QLineEdit(tb);
    e->setObjectName(nome);
    e->setToolTip(QString::fromUtf8(dica));
    e->setMaximumWidth(100);
    tb->addWidget(e);
    return e;
  };
  emissaoi_ = edit("edtdtemissaoi", "Emissão", "Data Inicial");
  emissaof_ = edit("edtdtemissaof", "Até", "Data Final");
  previsaoi_ = edit("edtdtprventregai", "Previsão de Entrega", "Data Inicial");
  previsaof_ = edit("edtdtprventregaf", "Até", "Data Final");
  // The invoice of the current order, the customer's figures and receivables:
  // each through the screen that owns it, disabled while none is installed.
  tb->addAction(acaoMgr("actgerarsaida", "Gerar Nota Fiscal", [this] { GerarNotaFiscal(); }));
  auto* consulta = new QMenu("Consulta", this);
  consulta->addAction(acaoMgr("actestatisica", "Estatística", [this] { Estatistica(); }));
  consulta->addAction(acaoMgr("actduplicata", "Contas a Receber", [this] { ContasReceber(); }));
  // The names must match the ones given to acaoMgr just above, since the results of findChild are
  // used without a null test.
  findChild<QAction*>("actestatisica")->setShortcut(QKeySequence("Ctrl+E"));
  findChild<QAction*>("actduplicata")->setShortcut(QKeySequence("Ctrl+D"));
  // Has to come after the three actions are created, because it finds them by name.
  habilitarDialogos();
  auto* bc = new QToolButton(tb);
  bc->setText("Consulta");
  bc->setObjectName("btnconsulta");
  bc->setMenu(consulta);
  // The button has no action of its own, so a press opens the menu at once.
  bc->setPopupMode(QToolButton::InstantPopup);
  tb->addWidget(bc);
  tb->addAction(acaoMgr("actfechar", "Fechar", [this] { close(); }));

  auto* corpo = new QHBoxLayout;
  auto* nav = new QToolBar(this);
  nav->setObjectName("nvb");
  nav->setOrientation(Qt::Vertical);
  auto* grupoNav = new QLabel(QString::fromUtf8("Movimentação"), nav);
  grupoNav->setObjectName("nvbgrupomovimentacao");
  QFont negrito = grupoNav->font();
  negrito.setBold(true);
  grupoNav->setFont(negrito);
  nav->addWidget(grupoNav);
  for (auto [n, t, l] : {std::tuple{"actorcamento", "Orçamento", ListaManagerPedido::orcamento},
                         std::tuple{"actpedido", "Pedido", ListaManagerPedido::pedido},
                         std::tuple{"actordproducao", "Ordem de Produção", ListaManagerPedido::ordproducao},
                         std::tuple{"actrecurso", "Recurso", ListaManagerPedido::recurso}}) {
    // A plain copy for the lambda to capture; C++17 does not let a lambda capture a structured
    // binding.
    const ListaManagerPedido lista = l;
    nav->addAction(acaoMgr(n, t, [this, lista] { Carregar(lista); }));
  }
  corpo->addWidget(nav);
  divisor_ = new QSplitter(Qt::Vertical, this);
  grade_ = new widgets::DataGrid(*lista_, divisor_);
  grade_->setObjectName("grd");
  grade_->setReadOnly(true);
  gradeItens_ = new widgets::DataGrid(*itens_, divisor_);
  gradeItens_->setObjectName("grditem");
  gradeItens_->setReadOnly(true);
  divisor_->addWidget(grade_);
  divisor_->addWidget(gradeItens_);
  // The codes that open a record are drawn as links; in the orders the
  // status takes its colour in bold, the payment terms theirs.
  auto estilo = [this](bool item) {
    // One style function serves both grids, with item telling them apart. It reads atual_ each
    // time a cell is styled, so switching lists needs no new style.
    return [this, item](const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
      // The orders' status colour is the status cell's alone, not the row's.
      const bool pedidos = !item && atual_ == ListaManagerPedido::pedido;
      if (pedidos) s = widgets::RowStyle{};
      // The link test comes before the colour rules and returns at once, so a code that opens a
      // record keeps its link look whatever the row's status.
      if (!TControllerManagerPedido::TabelaAbrir(atual_, campo, item).empty()) {
        // Colours hold blue in the high byte and red in the low one, so this value is blue.
        s.color = 0xFF0000u;
        s.bold = s.underline = true;
        return s;
      }
      if (!pedidos) return s;
      // Reads a colour stored as decimal text. A field that is missing, null, blank or not a
      // number gives no value, and the cell then keeps the style it had. The text "255" gives 255,
      // which is pure red in this byte order.
      const auto cor = [&d](const char* c) -> std::optional<unsigned> {
        if (!d.hasField(c) || d.field(c).isNull()) return std::nullopt;
        const std::string t = core::trimBlanks(d.field(c).asString());
        if (t.empty()) return std::nullopt;
        try {
          // Throws on text without leading digits and on a number out of range; both exceptions
          // derive from std::exception and are caught below.
          return static_cast<unsigned>(std::stoul(t));
        } catch (const std::exception&) {
          return std::nullopt;
        }
      };
      if (campo == "nmstpedido") {
        // The field is read again only once cor has returned a value, which proves that it exists
        // and is not null. A stored "1" leaves the cell without colour or bold.
        if (const auto c = cor("nucor"); c && core::trimBlanks(d.field("nucor").asString()) != "1") {
          s.color = *c;
          s.bold = true;
        }
      } else if (campo == "nmcondpagto") {
        if (const auto c = cor("nucorcondpagto")) s.color = *c;
      }
      return s;
    };
  };
  grade_->setCellStyle(estilo(false));
  gradeItens_->setCellStyle(estilo(true));
  corpo->addWidget(divisor_, 1);
  raiz->addLayout(corpo, 1);
  // The signal names the row only, so the clicked column is taken from the view's current index
  // and turned into a field name through the grid's column list.
  connect(grade_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    const QModelIndex i = grade_->view()->currentIndex();
    if (!i.isValid()) return;
    const auto& cols = grade_->model().columns();
    // The index is checked against the column list before the cast to an unsigned size, where a
    // negative number would become a huge one.
    if (i.column() < 0 || i.column() >= static_cast<int>(cols.size())) return;
    const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
    ui::view::acao(this, [this, campo] { abrir(campo, false); });
  });
  connect(gradeItens_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    const QModelIndex i = gradeItens_->view()->currentIndex();
    if (!i.isValid()) return;
    const auto& cols = gradeItens_->model().columns();
    if (i.column() < 0 || i.column() >= static_cast<int>(cols.size())) return;
    const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
    ui::view::acao(this, [this, campo] { abrir(campo, true); });
  });
  // Set once both grids exist, since carregarItens asks the item grid whether it is visible.
  lista_->afterScroll = [this](db::Dataset&) { carregarItens(); };
  ui::view::registro::registrarUso(this);
  // Here atual_ still has its initial value, so the window starts with the columns of the orders
  // list and no rows.
  colunas();
}

// Defined here and not in the header, because destroying the two unique_ptr members needs the full
// Query type, which the header only declares.
Tfrmmanagerpedido::~Tfrmmanagerpedido() = default;

// Switches off the action of each dialog that has no handler installed; where there is a handler
// the action is left as it is.
void Tfrmmanagerpedido::habilitarDialogos() {
  const DialogosManagerPedido& d = dialogosManagerPedido();
  for (auto [nome, instalado] : {std::pair{"actgerarsaida", static_cast<bool>(d.gerarNota)},
                                 std::pair{"actestatisica", static_cast<bool>(d.estatistica)},
                                 std::pair{"actduplicata", static_cast<bool>(d.duplicatas)}})
    if (QAction* a = findChild<QAction*>(nome); a && !instalado) a->setEnabled(false);
}

// The tests run from left to right and stop at the first that fails, so the field is touched only
// when a list is loaded, open, has a row and selects that field. Null and blank values both come
// back empty, which lets callers ask for a field that only some of the lists have.
std::string Tfrmmanagerpedido::campoAtual(const char* campo) const {
  if (!carregada_ || !lista_->active() || lista_->isEmpty() || !lista_->hasField(campo) || lista_->field(campo).isNull())
    return {};
  return core::trimBlanks(lista_->field(campo).asString());
}

void Tfrmmanagerpedido::GerarNotaFiscal() {
  const DialogosManagerPedido& d = dialogosManagerPedido();
  // Only the orders list carries the order, its terms and payment means.
  if (!d.gerarNota || atual_ != ListaManagerPedido::pedido || campoAtual("cdpedido").empty()) return;
  ParamNotaPedido p;
  p.cdpedido = lista_->field("cdpedido").asInteger();
  p.cdcliente = campoAtual("cdcliente");
  // Payment terms and payment means are optional in an order; a missing one is passed as 0.
  p.cdcondpagto = campoAtual("cdcondpagto").empty() ? 0 : lista_->field("cdcondpagto").asInteger();
  p.cdtpag = campoAtual("cdtpag").empty() ? 0 : lista_->field("cdtpag").asInteger();
  d.gerarNota(p);
}

void Tfrmmanagerpedido::Estatistica() {
  const DialogosManagerPedido& d = dialogosManagerPedido();
  // Works in whichever list has a "cdcliente" field; without a row or a customer the text is empty
  // and nothing is opened.
  const std::string cliente = campoAtual("cdcliente");
  if (!d.estatistica || cliente.empty()) return;
  d.estatistica(core::parseInt64(cliente));
}

void Tfrmmanagerpedido::ContasReceber() {
  const DialogosManagerPedido& d = dialogosManagerPedido();
  const std::string cliente = campoAtual("cdcliente");
  if (!d.duplicatas || cliente.empty()) return;
  d.duplicatas(campoAtual("cdempresa"), cliente);
}

void Tfrmmanagerpedido::aoMostrar() {
  habilitarDialogos();
  // The initial period is filled in on the first showing only, so dates the user typed are kept
  // when the window is shown again. The two forecast dates start blank.
  if (mostrado_) return;
  mostrado_ = true;
  const PeriodoManagerPedido p = TControllerManagerPedido::PeriodoInicial();
  emissaoi_->setText(QString::fromStdString(textoDataManager(p.emissaoInicio)));
  emissaof_->setText(QString::fromStdString(textoDataManager(p.emissaoFim)));
  colunas();
}

// Reads the edits at the moment of the call. Each date stands alone: one that does not parse comes
// back empty and the other three still count.
PeriodoManagerPedido Tfrmmanagerpedido::periodo() const {
  PeriodoManagerPedido p;
  p.emissaoInicio = dataDoEdit(emissaoi_);
  p.emissaoFim = dataDoEdit(emissaof_);
  p.previsaoInicio = dataDoEdit(previsaoi_);
  p.previsaoFim = dataDoEdit(previsaof_);
  return p;
}

// Lays out both grids for the list in atual_. The order matters: setColumns, then the user's saved
// layout, then the visibility rules, because a restored layout could bring back a column the
// company does not use.
void Tfrmmanagerpedido::colunas() {
  const bool rep = TGetSQL::getStr("select borepresentante from empresa where cdempresa=:e",
                                   {{"e", session().cdempresa()}}) == "S";
  // An item column some order type of the company uses.
  auto tiposCom = [](const char* opcao) {
    // The option is a column name, which SQL cannot take as a bound parameter, so it is joined
    // into the text. One order type with 'S' is enough to give true.
    return TGetSQL::getInt(std::string("select count(*) from tppedido where cdempresa=:e and ") + opcao + "='S'",
                           {{"e", session().cdempresa()}}) > 0;
  };
  switch (atual_) {
    case ListaManagerPedido::pedido:
      grade_->setColumns({colMgr("cdpedido", "Código", false), colMgr("nmtppedido", "Tipo"), colMgr("nupedido", "Pedido"),
                          colMgr("nmstpedido", "Status"), colMgr("dtemissao", "Emissão"),
                          colMgr("dtprventrega", "Prv Entrega"), colMgr("dtfechamento", "Fechamento"),
                          colMgr("cdcliente", "Cód Cliente"), colMgr("nmcliente", "Cliente"),
                          grupoMgr(moedaMgr(colMgr("vltotal", "Total"))), colMgr("nmcondpagto", "Condição Pagto"),
                          colMgr("nmrepresentante", "Representante", rep), colMgr("prcomissao", "% Comissão", rep),
                          colMgr("nmtpfrete", "Tp Frete"), grupoMgr(somaMgr(colMgr("qtitem", "Qtd"), kQtd)),
                          grupoMgr(somaMgr(colMgr("qtatendida", "Qtd Atendida"), kQtd)),
                          colMgr("dsobservacao", "Observação"),
                          colMgr("cddigitado", "Cód Produto"), colMgr("nmproduto", "Produto"),
                          colMgr("cdorcamento", "Cód Orçamento")});
      gradeItens_->setColumns(
          {colMgr("cdorcamento", "Orçamento"), colMgr("nmtporcamento", "Tipo Orçamento"), colMgr("nmtpitpedido", "Tipo"),
           colMgr("cdordproducao", "Cód Ord Produção"), colMgr("cddigitado", "Código"), colMgr("nmproduto", "Produto"),
           colMgr("nucotacao", "Ordem Compra", tiposCom("bocotacaoitem")), colMgr("nuitem", "Nº Ítem", tiposCom("bonuitem")),
           somaMgr(colMgr("qtitem", "Qtd"), kQtd),
           somaMgr(colMgr("qtaprovado", "Qt Aprovada"), kQtd), colMgr("vlunitario", "Valor"),
           somaMgr(colMgr("vltotal", "Total"), kMoeda), colMgr("nmstordproducao", "Status OP")});
      break;
    case ListaManagerPedido::orcamento:
      grade_->setColumns({colMgr("cdorcamento", "Cód Orçamento"), colMgr("nmtporcamento", "Tipo"),
                          colMgr("nmstorcamento", "Status"), colMgr("dtemissao", "Dt Emissão"),
                          colMgr("dtprventrega", "Prv Entrega"), colMgr("dtfechamento", "Dt Fechamento"),
                          colMgr("cdcliente", "Cód Cliente"), colMgr("nmcliente", "Nome Cliente"),
                          somaMgr(colMgr("vltotal", "Vl Total"), kMoeda), colMgr("nmcondpagto", "Cond Pagto"),
                          colMgr("nmrepresentante", "Representante"), colMgr("nmtpfrete", "Tipo Frete"),
                          colMgr("dsobservacao", "Observação")});
      // The items' approved quantity is what the column shows.
      gradeItens_->setColumns({colMgr("cddigitado", "Cód Produto"), colMgr("nmproduto", "Nome Produto"),
                               somaMgr(colMgr("qtitem", "Qtd"), kQtd),
                               somaMgr(colMgr("qtaprovado", "Qtd Atendida"), kQtd),
                               colMgr("vlunitario", "Vl Unitário"), somaMgr(colMgr("vltotal", "Vl Total"), kMoeda)});
      break;
    case ListaManagerPedido::ordproducao:
      grade_->setColumns({colMgr("cdordproducao", "Cód Ord Produção"), colMgr("nmtpordproducao", "Tipo"),
                          colMgr("nmstordproducao", "Status"), colMgr("cdorcamento", "Cód Orçamento"),
                          colMgr("nupedido", "Nº Pedido"), colMgr("dtemissao", "Dt Emissão"),
                          colMgr("dtprventrega", "Dt Previsão"), colMgr("dtentrega", "Dt Entrega"),
                          colMgr("cdcliente", "Cód Cliente"), colMgr("nmcliente", "Nome Cliente"),
                          colMgr("cddigitado", "Cód Produto"), colMgr("nmproduto", "Nome Produto"),
                          colMgr("nmtpgradevalor", "Tipo Grade"), colMgr("dsformula", "Fórmula")});
      break;
    case ListaManagerPedido::recurso:
      grade_->setColumns({colMgr("nmtpequipamento", "Recurso"), colMgr("cdordproducao", "Cód Ord Produção"),
                          colMgr("nmstordproducao", "Status"), colMgr("nmcliente", " Cliente"),
                          colMgr("dtinicioprevista", "Data Início"), colMgr("hrinicioprevista", "Hr Início"),
                          colMgr("dtterminoprevista", "Término"), colMgr("hrterminoprevista", "Hr Término"),
                          grupoMgr(somaMgr(colMgr("qtitem", "Hora Prevista"), ",0.00")),
                          somaMgr(colMgr("qtduracao", "Hora Executada"), ",0.00")});
      break;
  }
  grade_->setFooterVisible(true);
  gradeItens_->setFooterVisible(true);
  // Each user's layout of each view, applied as the list is shown and kept as
  // its columns move; the company's rules below prevail over it.
  const std::int64_t usuario = persistence::hasSession() ? session().cdusuario() : 0;
  // Each list has its own layout name, so moving a column in the orders does not disturb the
  // quotations.
  const char* vista = atual_ == ListaManagerPedido::pedido        ? "tbvpedido"
                      : atual_ == ListaManagerPedido::orcamento   ? "tbvorcamento"
                      : atual_ == ListaManagerPedido::ordproducao ? "tbvordproducao"
                                                                  : "tbvrecurso";
  grade_->setLayoutStore(&layoutsManager(), widgets::LayoutKey{usuario, "frmmanagerpedido", vista});
  grade_->restoreLayout();
  // The other two lists show no items, so the item grid keeps its previous columns and layout
  // store there.
  if (atual_ == ListaManagerPedido::pedido || atual_ == ListaManagerPedido::orcamento) {
    gradeItens_->setLayoutStore(
        &layoutsManager(),
        widgets::LayoutKey{usuario, "frmmanagerpedido",
                           atual_ == ListaManagerPedido::pedido ? "tbvitpedido" : "tbvitorcamento"});
    gradeItens_->restoreLayout();
  }
  if (atual_ == ListaManagerPedido::pedido) {
    for (const char* c : {"nmrepresentante", "prcomissao"}) grade_->setColumnVisible(c, rep);
    // Hidden whatever the saved layout says. GerarNotaFiscal and carregarItens read this field
    // from the query, so they do not need the column on screen.
    grade_->setColumnVisible("cdpedido", false);
    gradeItens_->setColumnVisible("nucotacao", tiposCom("bocotacaoitem"));
    gradeItens_->setColumnVisible("nuitem", tiposCom("bonuitem"));
  }
}

// Sets atual_ first, since colunas, carregarItens and the cell styles read it, and sets the item
// grid's visibility before carregarItens tests it.
void Tfrmmanagerpedido::Carregar(ListaManagerPedido l) {
  atual_ = l;
  const bool comItens = l == ListaManagerPedido::orcamento || l == ListaManagerPedido::pedido;
  gradeItens_->setVisible(comItens);
  // The scroll handler is taken off while the list is closed, opened and sorted; otherwise each
  // cursor move on the way could reload the items.
  auto depois = std::exchange(lista_->afterScroll, nullptr);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Its destructor puts the handler and the cursor back on every way out, also when opening the
  // list throws.
  struct Fim {
    Tfrmmanagerpedido& f;
    std::function<void(db::Dataset&)>& depois;
    ~Fim() {
      f.lista_->afterScroll = std::move(depois);
      QApplication::restoreOverrideCursor();
    }
  } fim{*this, depois};
  itens_->close();
  lista_->close();
  lista_->setSql(TControllerManagerPedido::SqlLista(l, periodo()));
  lista_->open();
  // Reached only when the list opened without an exception; until the first success campoAtual and
  // carregarItens do nothing.
  carregada_ = true;
  colunas();
  grade_->setGroupBoxVisible(l == ListaManagerPedido::recurso);
  if (l == ListaManagerPedido::pedido) grade_->sortBy("dtprventrega");
  // Called by hand because the scroll handler is still off: fim restores it only when this method
  // ends.
  carregarItens();
}

void Tfrmmanagerpedido::carregarItens() {
  // isVisibleTo asks whether the grid would show if the window did, so items also load while the
  // window itself is not on screen yet.
  if (!carregada_ || !gradeItens_->isVisibleTo(this)) return;
  const char* chave = atual_ == ListaManagerPedido::pedido ? "cdpedido" : "cdorcamento";
  // Closed before the row is tested, so an empty list also empties the item grid.
  itens_->close();
  if (!lista_->active() || lista_->isEmpty() || lista_->field(chave).isNull()) return;
  itens_->setSql(
      TControllerManagerPedido::SqlItens(atual_, lista_->field("cdempresa").asInt64(), lista_->field(chave).asInt64()));
  itens_->open();
  // Whether this column shows depends on the current order, so it is set again for each row and
  // not in colunas.
  if (atual_ == ListaManagerPedido::pedido)
    gradeItens_->setColumnVisible("nmtpitpedido", lista_->field("boitemtp").asString() == "S");
}

std::pair<std::string, std::int64_t> Tfrmmanagerpedido::abrirEm(const std::string& campo, bool item) const {
  const std::string t = TControllerManagerPedido::TabelaAbrir(atual_, campo, item);
  if (t.empty()) return {};
  db::Query& q = item ? *itens_ : *lista_;
  // The code field is the table name with "cd" in front: table "pedido" is read from "cdpedido",
  // whichever column was clicked.
  const std::string cd = "cd" + t;
  if (!q.active() || q.isEmpty() || !q.hasField(cd) || q.field(cd).isNull()) return {};
  return {t, q.field(cd).asInt64()};
}

void Tfrmmanagerpedido::abrir(const std::string& campo, bool item) {
  const auto [tabela, codigo] = abrirEm(campo, item);
  if (tabela.empty()) return;
  // Opens the record only when the top-level window is the main window; under another one the
  // double-click does nothing.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

}  // namespace orvane::sales::view
