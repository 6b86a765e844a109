/*
 * Builds the sales-order form: a header query for one order, detail queries for its items,
 * payments and item lots, and the pages and grids bound to them. The constructor fixes the order
 * of set-up: queries, then widgets, then the record controller, then the rules object, which needs
 * the open datasets and the item grid. User actions such as new, save, cancel and delete go to the
 * rules object, which calls back into the form through function members to refresh lists,
 * contacts, columns and the consult page. Related records are opened by double-click from the
 * header captions and the grids.
 */
#include "sales/orders/view/pedido.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "session/classe/sessao.h"
#include "session/view/permissaoform.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/editors.h"
#include "sales/orders/controller/form_pedido.h"
#include "ui/record/view/campos_documento.h"
#include "ui/record/view/campos_valor.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::sales::view {

namespace {

// While the order is inserted or edited the representative box lists only
// the representatives whose status gives documents; browsing, all of them.
QWidget* representantesQueGeram(platform::db::Dataset& ds, QWidget* caixa) {
  // A widget of another kind is returned untouched, so the call can wrap whatever lookup returns.
  auto* c = qobject_cast<platform::widgets::DbLookupCombo*>(caixa);
  if (!c) return caixa;
  // The lambda below is copied into two connections. The shared pointer lets both copies see one
  // flag; a plain captured bool would give each its own.
  auto filtrando = std::make_shared<bool>(false);
  auto seguir = [&ds, c, filtrando] {
    const bool editando = ds.active() && ds.editing();
    // Only a change between browsing and editing goes on. Going from browse to edit runs the query
    // once, further signals during the edit stop here, and returning to browse clears the filter.
    if (editando == *filtrando) return;
    *filtrando = editando;
    // Stays empty when the order is not being edited, and an empty predicate lets the whole list
    // show.
    platform::widgets::DatasetModel::RowPredicate filtro;
    if (editando) {
      std::set<std::int64_t> codigos;
      // A read-only transaction of its own, committed as soon as the codes are read, so this
      // lookup stays apart from the edit in progress.
      platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
      platform::db::Statement st(tr, "select r.cdrepresentante from representante r join strepresentante s on "
                                     "s.cdempresa=r.cdempresa and s.cdstrepresentante=r.cdstrepresentante where "
                                     "r.cdempresa=:e and s.bogerarinfo='S'");
      st.set("e", persistence::session().cdempresa());
      st.execute();
      while (st.fetch()) codigos.insert(st.asInt64(0));
      tr.commit();
      // Captures the set of codes by value, so the filter tests each row in memory and still works
      // after this function has ended. A row with no code is left out.
      filtro = [codigos](const platform::db::Dataset& m) {
        return m.hasField("cdrepresentante") && !m.field("cdrepresentante").isNull() &&
               codigos.count(m.field("cdrepresentante").asInt64()) > 0;
      };
    }
    c->listModel().setBaseFilter(std::move(filtro));
  };
  // The link is a child of the combo and the combo is also the context of both connections, so all
  // of it ends with the combo. The structure signal is followed too, because opening or closing
  // the dataset changes the answer as well as editing does.
  auto* vinculo = new platform::widgets::DatasetLink(ds, c->link().fieldName(), c);
  QObject::connect(vinculo, &platform::widgets::DatasetLink::stateChanged, c, seguir);
  QObject::connect(vinculo, &platform::widgets::DatasetLink::structureChanged, c, seguir);
  return caixa;
}

}  // namespace

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using namespace documento;

// The item grid as the order type shapes it.
class TfrmPedido::Colunas final : public ColunasItens {
 public:
  // Keeps a reference to the grid, so the grid must exist before this object and outlive its use.
  // The rules work on the columns through this interface and never see the grid itself.
  explicit Colunas(widgets::DataGrid& g) : g_(g) {}
  void setColumnVisible(const std::string& c, bool v) override {
    // A name the grid does not have is ignored, so the rules can speak of a column without knowing
    // whether this form shows it.
    if (existe(c)) g_.setColumnVisible(c, v);
  }
  void setColumnReadOnly(const std::string& c, bool ro) override {
    alterar(c, [ro](widgets::Column& col) { col.readOnly = ro; });
  }
  void setColumnFocusable(const std::string& c, bool f) override {
    alterar(c, [f](widgets::Column& col) { col.focusable = f; });
  }
  bool columnVisible(const std::string& c) const override {
    // An unknown column counts as not visible.
    for (const widgets::Column& col : g_.columns())
      if (col.key() == c) return col.visible;
    return false;
  }

 private:
  bool existe(const std::string& c) const {
    for (const widgets::Column& col : g_.columns())
      if (col.key() == c) return true;
    return false;
  }
  template <class F>
  void alterar(const std::string& c, F f) {
    // Works on a copy of the whole column list, since the grid takes the list back as a unit
    // through setColumns.
    std::vector<widgets::Column> cols = g_.columns();
    bool mudou = false;
    for (widgets::Column& col : cols)
      if (col.key() == c) {
        const widgets::Column antes = col;
        f(col);
        // Only these two properties are compared. A new setter that changes another one must add
        // it here, or its change would be dropped.
        mudou = mudou || antes.readOnly != col.readOnly || antes.focusable != col.focusable;
      }
    // The grid's columns are set again only when something differs, so repeating a rule that
    // already holds leaves the grid alone.
    if (mudou) g_.setColumns(std::move(cols));
  }
  widgets::DataGrid& g_;
};


// Returns a reference to the pointer, so the constructor and destructor can set it. It holds the
// first form created, or null; a second form does not take its place.
TfrmPedido*& TfrmPedido::ativo() {
  static TfrmPedido* f = nullptr;
  return f;
}

TfrmPedido::TfrmPedido(QWidget* owner) : RecordFormWindow(owner, "frmpedido", "Pedido Venda") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // One row for the order with the names its codes stand for. The joins are outer ones, so an
  // order with an empty code still loads with a null name. PROFISSIONAL is joined twice, and the
  // second name gets an alias to keep the coordinator apart from the professional.
  qry_->setSql(
      "SELECT PEDIDO.*, CLIENTE.NMCLIENTE, TRANSPORTADORA.NMTRANSPORTADORA, FORNECEDOR.NMFORNECEDOR, "
      "STPEDIDO.NMSTPEDIDO, PRODUTO.NMPRODUTO, FUNCIONARIO.NMFUNCIONARIO, TPAG.NMTPAG, PACIENTE.NMPACIENTE, "
      "PROFISSIONAL.NMPROFISSIONAL, COORDENADOR.NMPROFISSIONAL AS NMPROFISSIONALCOORDENADOR, PLCONTA.NMPLCONTA, "
      "CNTCUSTO.NMCNTCUSTO FROM PEDIDO "
      "LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=PEDIDO.CDEMPRESA AND CLIENTE.CDCLIENTE=PEDIDO.CDCLIENTE "
      "LEFT JOIN TRANSPORTADORA ON TRANSPORTADORA.CDEMPRESA=PEDIDO.CDEMPRESA AND "
      "TRANSPORTADORA.CDTRANSPORTADORA=PEDIDO.CDTRANSPORTADORA "
      "LEFT JOIN FORNECEDOR ON FORNECEDOR.CDEMPRESA=PEDIDO.CDEMPRESA AND FORNECEDOR.CDFORNECEDOR=PEDIDO.CDFORNECEDOR "
      "LEFT JOIN STPEDIDO ON STPEDIDO.CDEMPRESA=PEDIDO.CDEMPRESA AND STPEDIDO.CDSTPEDIDO=PEDIDO.CDSTPEDIDO "
      "LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=PEDIDO.CDEMPRESA AND PRODUTO.CDPRODUTO=PEDIDO.CDPRODUTO "
      "LEFT JOIN FUNCIONARIO ON FUNCIONARIO.CDEMPRESA=PEDIDO.CDEMPRESA AND FUNCIONARIO.CDFUNCIONARIO=PEDIDO.CDFUNCIONARIO "
      "LEFT JOIN TPAG ON TPAG.CDTPAG=PEDIDO.CDTPAG "
      "LEFT JOIN PACIENTE ON PACIENTE.CDEMPRESA=PEDIDO.CDEMPRESA AND PACIENTE.CDPACIENTE=PEDIDO.CDPACIENTE "
      "LEFT JOIN PROFISSIONAL ON PROFISSIONAL.CDEMPRESA=PEDIDO.CDEMPRESA AND "
      "PROFISSIONAL.CDPROFISSIONAL=PEDIDO.CDPROFISSIONAL "
      "LEFT JOIN PROFISSIONAL COORDENADOR ON COORDENADOR.CDEMPRESA=PEDIDO.CDEMPRESA AND "
      "COORDENADOR.CDPROFISSIONAL=PEDIDO.CDPROFISSIONALCOORDENADOR "
      "LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=PEDIDO.CDEMPRESA AND PLCONTA.CDPLCONTA=PEDIDO.CDPLCONTA "
      "LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=PEDIDO.CDEMPRESA AND CNTCUSTO.CDCNTCUSTO=PEDIDO.CDCNTCUSTO "
      "WHERE PEDIDO.CDEMPRESA=:CDEMPRESA AND PEDIDO.CDPEDIDO=:CDPEDIDO");
  // The joined names are for display; only the order's own table is written.
  qry_->setUpdateTable("pedido");
  qryitpedido_ = std::make_unique<db::Query>(con);
  // An item may have several production orders. The subquery joins only the one with the lowest
  // code, so an item with orders 12 and 15 shows 12 and stays one row; a plain join would repeat
  // the item and count it twice in the footer sums.
  qryitpedido_->setSql(
      "SELECT ITPEDIDO.*, PRODUTO.NMPRODUTO, ITORCAMENTO.CDORCAMENTO, ITORCAMENTO.DSDESENHOPOSICAO, "
      "STITPEDIDO.NMSTITPEDIDO, PRODUTO.DSPRODUTO, PRODUTO.DSOBSERVACAO AS DSOBSERVACAOPRODUTO, PRODUTO.DSTAG2, "
      "PRODUTO.NUCLFISCAL, PRODUTO.NUSTICMS, PRODUTO.QTESTOQUE, PRODUTO.QTDISPONIVEL, PRODUTO.VLPRAZO, "
      "PRODUTO.QTMULTIPLO, PRODUTO.QTMINIMOPEDIDO, "
      "PRODUTO.CDUNIDADE AS CDUNIDADEPRODUTO, PRODUTO.CDUNIDADE2, "
      "TPITEM.NMTPITEM, TPPRODUTO.NMTPPRODUTO, TPPRODUTO.BOLOTE, TPPRODUTO.BOMEDICAMENTO, UNIDADE.NMUNIDADE, "
      "UNIDADE2.NMUNIDADE AS NMUNIDADE2, OP.CDORDPRODUCAO, STORDPRODUCAO.NMSTORDPRODUCAO FROM ITPEDIDO "
      "LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITPEDIDO.CDEMPRESA AND PRODUTO.CDPRODUTO=ITPEDIDO.CDPRODUTO "
      "LEFT JOIN ITORCAMENTO ON ITORCAMENTO.CDEMPRESA=ITPEDIDO.CDEMPRESA AND "
      "ITORCAMENTO.CDITORCAMENTO=ITPEDIDO.CDITORCAMENTO "
      "LEFT JOIN STITPEDIDO ON STITPEDIDO.CDSTITPEDIDO=ITPEDIDO.CDSTITPEDIDO "
      "LEFT JOIN TPITEM ON TPITEM.CDTPITEM=PRODUTO.CDTPITEM "
      "LEFT JOIN TPPRODUTO ON TPPRODUTO.CDEMPRESA=PRODUTO.CDEMPRESA AND TPPRODUTO.CDTPPRODUTO=PRODUTO.CDTPPRODUTO "
      "LEFT JOIN UNIDADE ON UNIDADE.CDEMPRESA=PRODUTO.CDEMPRESA AND UNIDADE.CDUNIDADE=PRODUTO.CDUNIDADE "
      "LEFT JOIN UNIDADE UNIDADE2 ON UNIDADE2.CDEMPRESA=PRODUTO.CDEMPRESA AND UNIDADE2.CDUNIDADE=PRODUTO.CDUNIDADE2 "
      "LEFT JOIN ORDPRODUCAO OP ON OP.CDEMPRESA=ITPEDIDO.CDEMPRESA AND OP.CDORDPRODUCAO=(SELECT MIN(O.CDORDPRODUCAO) "
      "FROM ORDPRODUCAO O WHERE O.CDEMPRESA=ITPEDIDO.CDEMPRESA AND O.CDITPEDIDO=ITPEDIDO.CDITPEDIDO) "
      "LEFT JOIN STORDPRODUCAO ON STORDPRODUCAO.CDSTORDPRODUCAO=OP.CDSTORDPRODUCAO "
      "WHERE ITPEDIDO.CDEMPRESA=:CDEMPRESA AND ITPEDIDO.CDPEDIDO=:CDPEDIDO ORDER BY ITPEDIDO.CDITPEDIDO");
  {
    // The item's total at the term price, with its discount and surcharge.
    db::FieldDef prazo = db::FieldDef::of("vltotalprazo", db::FieldType::Double);
    // The field exists only in memory and is worked out for each row, so it must be defined before
    // the query is opened.
    prazo.kind = db::FieldKind::Calculated;
    prazo.readOnly = true;
    qryitpedido_->defineFields({prazo});
    qryitpedido_->onCalcFields = [](db::Dataset& d) {
      // Null counts as zero, so an item without a discount or surcharge simply has none.
      auto n = [&d](const char* c) { return d.field(c).isNull() ? 0.0 : d.field(c).asDouble(); };
      auto q4 = [](double v) { return std::round(v * 10000.0) / 10000.0; };
      // Both percentages are taken from the gross value, not one after the other, and each step is
      // rounded to four decimals. With quantity 3, term price 10, discount 10 and surcharge 5 the
      // gross is 30, and the result is 30 - 3 + 1.5 = 28.5.
      const double bruto = n("qtitem") * n("vlprazo");
      d.field("vltotalprazo").setDouble(
          q4(bruto - q4(bruto * n("prdesconto") / 100.0) + q4(bruto * n("pracrescimo") / 100.0)));
    };
  }
  qryitpedido_->setUpdateTable("itpedido");
  // The item query's parameters have the names of the order's fields, so its rows follow the order
  // in the header query.
  qryitpedido_->setMaster(qry_.get());
  qrypedidotpag_ = std::make_unique<db::Query>(con);
  qrypedidotpag_->setSql("SELECT * FROM PEDIDOTPAG WHERE CDEMPRESA=:CDEMPRESA AND CDPEDIDO=:CDPEDIDO");
  qrypedidotpag_->setUpdateTable("pedidotpag");
  qrypedidotpag_->setMaster(qry_.get());
  qryitlotepedido_ = std::make_unique<db::Query>(con);
  // The lots hang on the order and not on one item: the subquery fetches the lots of all the
  // order's items in one go.
  qryitlotepedido_->setSql(
      "SELECT * FROM ITLOTEPEDIDO WHERE CDEMPRESA=:CDEMPRESA AND CDITPEDIDO IN (SELECT CDITPEDIDO FROM ITPEDIDO "
      "WHERE CDEMPRESA=:CDEMPRESA AND CDPEDIDO=:CDPEDIDO)");
  qryitlotepedido_->setUpdateTable("itlotepedido");
  qryitlotepedido_->setMaster(qry_.get());
  // Gets no SQL here; it only has to exist before the lot grid takes it as its lookup list.
  qryitlote_ = std::make_unique<db::Query>(con);
  qryordproducao_ = std::make_unique<db::Query>(con);
  // Filtered by item and not by order, as the grid shows the production orders of the focused item
  // only.
  qryordproducao_->setSql(
      "SELECT ORDPRODUCAO.CDEMPRESA, ORDPRODUCAO.CDORDPRODUCAO, ORDPRODUCAO.DTEMISSAO, ORDPRODUCAO.DTPRVENTREGA, "
      "ORDPRODUCAO.DTENTREGA, ORDPRODUCAO.CDSTORDPRODUCAO, ORDPRODUCAO.QTITEM, TPORDPRODUCAO.NMTPORDPRODUCAO, "
      "STORDPRODUCAO.NMSTORDPRODUCAO FROM ORDPRODUCAO LEFT JOIN TPORDPRODUCAO ON "
      "TPORDPRODUCAO.CDEMPRESA=ORDPRODUCAO.CDEMPRESA AND TPORDPRODUCAO.CDTPORDPRODUCAO=ORDPRODUCAO.CDTPORDPRODUCAO "
      "LEFT JOIN STORDPRODUCAO ON STORDPRODUCAO.CDSTORDPRODUCAO=ORDPRODUCAO.CDSTORDPRODUCAO "
      "WHERE ORDPRODUCAO.CDEMPRESA=:CDEMPRESA AND ORDPRODUCAO.CDITPEDIDO=:CDITPEDIDO ORDER BY ORDPRODUCAO.CDORDPRODUCAO");
  qryitcontcliente_ = std::make_unique<db::Query>(con);
  qryitcontcliente_->setSql(
      "SELECT CDITCONTCLIENTE,NMITCONTCLIENTE FROM ITCONTCLIENTE WHERE CDEMPRESA=:CDEMPRESA AND CDCLIENTE=:CDCLIENTE");
  qryitcontcliente_->setParam("CDEMPRESA", session().cdempresa());
  // A code meant to match no customer: the query opens empty but its fields are known, so the
  // contact list can bind to it. abrirContatos loads the real customer later.
  qryitcontcliente_->setParam("CDCLIENTE", std::int64_t{-1});
  qryitcontcliente_->open();

  // The widgets bind to the queries as they are created, so all the queries above must exist by
  // now.
  criarCampos();
  criarPaginas();

  ui::TRegistro& reg = criarControlador("pedido", "Pedido Venda", "o", *qry_, true);
  // The header comes first and its details after it. These are the four queries with an update
  // table; the contact, lot and production-order queries are only read.
  reg.setSchemaAdapter({qry_.get(), qryitpedido_.get(), qrypedidotpag_.get(), qryitlotepedido_.get()});
  reg.addDataset(*qryitpedido_);
  reg.addDataset(*qrypedidotpag_);
  reg.addDataset(*qryitlotepedido_);
  // The rules hang on the fields, which the open datasets define.
  qry_->afterOpen = [this](db::Dataset&) {
    // Opens the detail queries along with the header and skips those already open. The handler is
    // set before the header's first opening below, so that opening brings up the details too.
    for (db::Query* q : {qryitpedido_.get(), qrypedidotpag_.get(), qryitlotepedido_.get()})
      if (!q->active()) q->open();
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Opens the form with no order: the rows are empty but the fields are defined, which the rules
  // need when they are created next.
  qry_->setParam("CDPEDIDO", std::int64_t{-1});
  qry_->open();
  // Needs the item grid that criarPaginas made. The rules receive it as a plain pointer, so it
  // must live as long as they do.
  colunas_ = std::make_unique<Colunas>(*tbv_);
  regras_ = std::make_unique<TControllerFormPedido>(
      tela(), reg, DatasetsPedido{*qry_, *qryitpedido_, *qrypedidotpag_, *qryitlotepedido_}, colunas_.get());
  // The record controller sets its actions on every state change; an order
  // whose items are all served keeps "Editar" and "Excluir" off after it.
  reg.setRegrasForm([this] {
    // The controller may call this before the rules exist or after the destructor has dropped
    // them, hence the test.
    if (regras_) regras_->BloquearPedidoAtendido();
  });
  // From here on the form hands the rules a set of callbacks, so that they can ask for lists,
  // records and column changes without holding the form's widgets.
  regras_->abrirContatos = [this](std::int64_t cdcliente) { abrirContatos(cdcliente); };
  regras_->abrirDocumento = [this](const std::string& tabela, std::int64_t codigo) {
    ui::view::AbrirRegistro(this, tabela, codigo);
  };
  regras_->listasCliente = [this](std::int64_t cdcliente, bool condpagto, bool tpcobranca) {
    listasCliente(cdcliente, condpagto, tpcobranca);
  };
  regras_->tipoAplicado = [this] {
    // Applying an order type may change the page, so the production-order block is set again from
    // its toggle. A missing action counts as unchecked.
    QAction* a = acao("actexibirordproducao");
    exibirOrdProducao(a && a->isChecked());
  };
  regras_->exibirDescontoItem = [this] {
    QAction* a = findChild<QAction*>("actexibirdesconto");
    // Triggering a checkable action flips it, so it is done only while unchecked; otherwise a
    // discount column already on show would be hidden.
    if (a && !a->isChecked()) a->trigger();
  };
  // Once a consult was chosen it follows every order shown.
  regras_->atualizarConsulta = [this] {
    // The name is empty until a consult has been opened once, so plain browsing through orders
    // runs no extra query.
    if (!ftbl_consulta_.empty() && qryconsulta_) AbrirConsulta(ftbl_consulta_);
  };

  // Wires the record actions with this form's own save. The three that also need other handlers
  // are detached and wired again below.
  ligarAcoes([this] { actSalvarExecute(); });
  // New, cancel and delete go through the order's rules; Enter in the code
  // edit looks up the typed order number.
  for (const char* a : {"actnovo", "actcancelar", "actexcluir"}) {
    // The null slot removes every connection from this signal to the form. It has to run before
    // ligarRegistro gives these actions their new handlers.
    QObject::disconnect(acao(a), &QAction::triggered, this, nullptr);
  }
  documento::ligarRegistro(*this, [this] { actNovoExecute(); }, [this] { actCancelarExecute(); },
                           [this] { actExcluirExecute(); });
  // The standard handling of Enter is taken off first, or it would run beside the key filter
  // installed next.
  QObject::disconnect(edtcodigo(), &QLineEdit::returnPressed, this, nullptr);
  aoEvento(edtcodigo(), [this](QEvent* e) {
    // Returning false lets the edit handle the event as usual; true means it has been dealt with
    // here.
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F12) {
      ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qry_, 123, "pedido"); });
      return true;
    }
    // The main Enter key and the one on the keypad are different key codes in Qt; both are
    // accepted.
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    char32_t tecla = 13;
    // Whether the "actnovo" action is enabled at this moment is passed along with the key, so the
    // controller knows if a new record may be started.
    const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
    // The lambda borrows tecla and novo by reference, so it must run before this handler returns.
    ui::view::acao(this, [&] { controlador().CodigoKeyPress(tecla, novo); });
    return true;
  });
  criarAcoes();
  // The "&Registro" menu: the record actions and "Gerar Nota".
  {
    // The menu reuses the toolbar's own action objects, so enabling or disabling one shows in both
    // places. A name without an action is skipped.
    auto* barra = new QMenuBar(this);
    barra->setObjectName("mnupedido");
    QMenu* registro = barra->addMenu(QStringLiteral("&Registro"));
    for (const char* n : {"actnovo", "actabrir", "acteditar", "actsalvar", "actcancelar", "actexcluir", "actprimeiro",
                          "actanterior", "actproximo", "actultimo", "actGerarSaida", "actfechar"})
      if (QAction* a = acao(n)) registro->addAction(a);
    adicionarMenu(barra);
  }
  // "Fechar" ends the record bar, after the order's own actions.
  if (QAction* f = acao("actfechar")) {
    // Taking an action off the bar does not delete it; adding it again puts it at the end.
    barraRegistro()->removeAction(f);
    barraRegistro()->addAction(f);
  }
  ligarAberturas();
  registrarUso(this);
  concluir();
  // Runs last among the set-up steps because the company's settings act on fields, columns and
  // actions that must all exist.
  regras_->ConfigurarEmpresa();
  if (!ativo()) ativo() = this;
}

TfrmPedido::~TfrmPedido() {
  // Only the form that holds the pointer clears it; closing a second form leaves the first one
  // registered.
  if (ativo() == this) ativo() = nullptr;
  // The rules hold references to the queries and a pointer to the column adapter, so they are
  // dropped first and not left to the order of the members.
  regras_.reset();
}

void TfrmPedido::criarCampos() {
  const Cabecalho cab = criarCabecalho("Pedido Venda");
  db::Query& q = *qry_;
  // The dates start beside the code edit (row 1, columns 0 and 1).
  Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 3;
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lbldtprventrega", "Entrega", nomeado(dataEdit(q, "dtprventrega", this), "edtdtprventrega"));
  topo.par("lblnudias", "Nº dias", nomeado(campo(q, "nudias", this), "edtnudias"));
  // The closing date appears twice in one cell, as read-only text and as an edit, both bound to
  // the same field. The object names tell them apart.
  auto* fechamento = new QWidget(this);
  auto* fl = new QHBoxLayout(fechamento);
  fl->setContentsMargins(0, 0, 0, 0);
  fl->addWidget(somenteLeitura(q, "dtfechamento", fechamento, "txtdtfechamento"));
  fl->addWidget(nomeado(dataEdit(q, "dtfechamento", fechamento), "edtDTFECHAMENTO"));
  topo.par("lbldtfechamento", "Fechamento", fechamento);
  // Makes a combo with a list query that the form owns, so its SQL can be changed on its own. The
  // field names come from the table name: "condpagto" gives the key "cdcondpagto" and the text
  // "nmcondpagto". The SQL is set afterwards.
  auto listaPropria = [&](std::unique_ptr<db::Query>& lista, const std::string& tabela, const char* objeto) {
    lista = std::make_unique<db::Query>(session().confire());
    auto* c = new widgets::DbLookupCombo(q, "cd" + tabela, *lista, "cd" + tabela, "nm" + tabela, this);
    c->setObjectName(objeto);
    return c;
  };
  // Only the active order types are offered.
  topo.par("lblcdtppedido", "Tipo", listaPropria(listatppedido_, "tppedido", "cbxcdtppedido"));
  listatppedido_->setSql(persistence::Tdtmmain::TextoTabela("tppedido", "S", "boativar", "="));
  listatppedido_->open();
  topo.par("lblcdcondpagto", "Condição Pagamento", listaPropria(listacondpagto_, "condpagto", "cbxcdcondpagto"));
  topo.par("lblcdtpcobranca", "Tipo Cobrança", listaPropria(listatpcobranca_, "tpcobranca", "cbxcdtpcobranca"));
  // Gives the payment-terms and collection-type lists their starting content, with no customer and
  // both flags off. It can only run after the two lists have been made just above.
  listasCliente(0, false, false);
  topo.par("lblcdtpag", "Pagto", lookup(q, "cdtpag", "tpag", this, {}, "cbxcdtpag"));
  topo.par("lblcdtband", "Bandeira", lookup(q, "cdtband", "tband", this, {}, "cbxCDTBAND"));
  topo.par("lblcdtppreco", "Tipo Preço", lookup(q, "cdtppreco", "tppreco", this, {}, "cbxcdtppreco"));
  topo.par("lblnmstpedido", "Status", somenteLeitura(q, "nmstpedido", this, "txtnmstpedido"));
  // Entering a list reads it again (rows added meanwhile elsewhere): the order
  // type and payment terms their own, the collection-type, price-type,
  // payment-means and card-brand boxes the collection types.
  const std::pair<const char*, db::Query*> releituras[] = {
      {"cbxcdtppedido", listatppedido_.get()}, {"cbxcdcondpagto", listacondpagto_.get()},
      {"cbxcdtpcobranca", listatpcobranca_.get()}, {"cbxcdtppreco", listatpcobranca_.get()},
      {"cbxcdtpag", listatpcobranca_.get()}, {"cbxCDTBAND", listatpcobranca_.get()}};
  for (auto [nome, lista] : releituras)
    if (QWidget* w = findChild<QWidget*>(nome))
      aoEvento(w, [this, lista](QEvent* e) {
        // A list that is not open is left alone. The handler returns false, so the box still
        // receives its focus event.
        if (e->type() == QEvent::FocusIn && lista->active()) ui::view::acao(this, [lista] { lista->refresh(); });
        return false;
      });

  // Builds the customer group and returns its layout helper; the fields that follow are added to
  // the same grid through c.
  GrupoCliente cad = grupoCliente(*this, raiz(), q, "Cadastro", "pnlcadastro", "edtCDCLIENTE", *qryitcontcliente_);
  Pares& c = cad.pares;
  c.par("lblcdrepresentante", "Representante",
        representantesQueGeram(q, lookup(q, "cdrepresentante", "representante", this, {}, "cbxcdrepresentante")));
  c.par("lblprcomissao", "Comissão", numero(q, "prcomissao", this, "edtprcomissao"),
        numero(q, "vlcomissao", this, "edtvlcomissao", kValor, false));
  c.par("lblcdfuncionario", "Vendedor", lookup(q, "cdfuncionario", "funcionario", this, {}, "cbxCDFUNCIONARIO"));
  c.par("lblcdfaturista", "Faturista", lookup(q, "cdfaturista", "funcionario", this, {}, "cbxcdfaturista"));
  c.par("lblnucotacao", "Ordem Compra", nomeado(campo(q, "nucotacao", this), "edtnucotacao"));
  c.par("lblnucotacaoorcamento", "Cotação", nomeado(campo(q, "nucotacaoorcamento", this), "edtNUCOTACAOORCAMENTO"));
  c.so(nomeado(marca(q, "bocertificado", "Certificado", this), "chkbocertificado"));

  Grade tot = grupo("Totais", "pnltotal", this);
  raiz()->addWidget(tot.g->parentWidget());
  Pares t{tot.g, this, 4};
  t.par("lblvltotal", "Total", numero(q, "vltotal", this, "edtvltotal", kValor, false));
  t.par("lblvlfrete", "Valor Frete", numero(q, "vlfrete", this, "edtvlfrete"));
  t.par("lblcdtpfrete", "Tipo Frete", lookup(q, "cdtpfrete", "tpfrete", this, {}, "cbxcdtpfrete"));
  // The code edit with its search button is what the user changes; the name beside it comes from
  // the header query's join and is read-only.
  QWidget* transp = codigoBusca(q, "cdtransportadora", this, buscaTabela(q, "transportadora"));
  transp->setObjectName("edtcdtransportadora");
  t.par("lblcdtransportadora", "Transportadora", transp,
        somenteLeitura(q, "nmtransportadora", this, "txtnmtransportadora"));
  t.par("lblnmredespacho", "Redespacho", nomeado(campo(q, "nmredespacho", this), "edtnmredespacho"));
  t.par("lblvldesconto", "Valor Desconto", numero(q, "vldesconto", this, "edtvldesconto"));
  t.par("lblprdesconto", "% Desconto", numero(q, "prdesconto", this, "edtprdesconto"));
  t.so(nomeado(marca(q, "bodescontoitem", "Desconto por item", this), "chkbodescontoitem"));
  t.par("lblpracrescimo", "% Acréscimo", numero(q, "pracrescimo", this, "edtpracrescimo"));
  t.par("lblvlacrescimo", "Valor Acréscimo", numero(q, "vlacrescimo", this, "edtvlacrescimo"));
  t.so(nomeado(marca(q, "bofreteitem", "Frete por item", this), "chkbofreteitem"));
  t.par("lblnuplconta", "Plano Contas", nomeado(campo(q, "nuplconta", this), "edtnuplconta"),
        somenteLeitura(q, "nmplconta", this, "txtnmplconta"));
  t.par("lblnucntcusto", "Centro Custo", nomeado(campo(q, "nucntcusto", this), "edtnucntcusto"),
        somenteLeitura(q, "nmcntcusto", this, "txtnmcntcusto"));
  t.par("lblqtvolume", "Qtd", nomeado(campo(q, "qtvolume", this), "edtqtvolume"));
  // The kind of packaging has a free text and a list side by side in one cell, each bound to its
  // own field.
  auto* especie = new QWidget(this);
  auto* el = new QHBoxLayout(especie);
  el->setContentsMargins(0, 0, 0, 0);
  el->addWidget(nomeado(campo(q, "dsespecie", especie), "edtdsespecie"));
  el->addWidget(lookup(q, "cdtpespecie", "tpespecie", especie, {}, "cbxcdtpespecie"));
  t.par("lbldsespecie", "Espécie", especie);
  t.par("lblqtmetrocubico", "Metro Cúbico", numero(q, "qtmetrocubico", this, "edtqtmetrocubico", kPeso, false));
  t.par("lblpsbruto", "Peso Bruto", numero(q, "psbruto", this, "edtpsbruto", kPeso, false));
  t.par("lblpsliquido", "Peso Líqudio", numero(q, "psliquido", this, "edtpsliquido", kPeso, false));

  auto* produto = new QGroupBox("Produto Principal", this);
  produto->setObjectName("gbxproduto");
  auto* pl = new QHBoxLayout(produto);
  pl->addWidget(nomeado(campo(q, "cddigitado", produto), "edtcddigitado"));
  pl->addWidget(somenteLeitura(q, "nmproduto", produto, "txtnmproduto"));
  raiz()->addWidget(produto);

  // The rule runs when the user leaves the field and not at each key, so it sees the finished
  // date. Returning false keeps the edit's own handling of the focus change.
  aoEvento(findChild<QWidget*>("edtdtprventrega"), [this](QEvent* e) {
    if (e->type() == QEvent::FocusOut) ui::view::acao(this, [this] { regras_->SairEntrega(); });
    return false;
  });
  // The same pattern for the number of days. Both widgets are found by the names given at the top
  // of this method, so a renamed edit would lose its rule.
  aoEvento(findChild<QWidget*>("edtnudias"), [this](QEvent* e) {
    if (e->type() == QEvent::FocusOut) ui::view::acao(this, [this] { regras_->SairNudias(); });
    return false;
  });
}

void TfrmPedido::criarPaginas() {
  // The class name is needed to reach the base method, which this method of the same name hides.
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  db::Query& q = *qry_;
  auto pagina = [pgc](const char* nome, const char* titulo) { return documento::pagina(pgc, nome, titulo); };
  QWidget* produto = pagina("tbsProduto", "Produto");
  auto* pv = new QVBoxLayout(produto);
  tbv_ = new widgets::DataGrid(*qryitpedido_, produto);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  // The company may call the drawing column by its own name.
  const std::string tituloDesenho = [] {
    // A blank or missing company text falls back to the standard title.
    const std::string d = core::trimBlanks(persistence::TGetSQL::getStr(
        "select dsitpedidodesenho from empresa where cdempresa=:e", {{"e", session().cdempresa()}}));
    return d.empty() ? std::string("Desenho") : d;
  }();
  // The code, cost-centre and account columns carry the search button F11 opens.
  const auto busca = [](widgets::Column c) {
    c.editor = widgets::Editor::Search;
    return c;
  };
  // A column that a toggle or a rule may show later must be in this list, even if hidden, because
  // the adapter ignores names the grid does not have. The order here is the starting order on
  // screen.
  tbv_->setColumns({
      busca(col("cddigitado", "Código", false, true, 90)),
      col("nmproduto", "Produto", true, true, 260),
      soma(col("qtitem", "Qtd", false, true, 90), false),
      col("vlunitario", "Vl Unitário", true, true, 100),
      soma(col("vltotal", "Vl Total", true, true, 110), true),
      soma(col("qtatendida", "Qt Atendida", true, true, 90), false),
      col("nmstitpedido", "Status", true),
      col("nucor", "Cor"),
      col("cdtpitordcompra", "Tipo Lote"),
      col("qtumidade", "Umidade"),
      col("hmf", "HMF"),
      col("cdtpitpedido", "Tipo"),
      col("cdorcamento", "Orçamento", true),
      comoValor(col("aliss", "% ISS")),
      soma(col("vliss", "VL ISS", true), true),
      col("dsobservacaointerna", "Observação Interna"),
      col("dsobservacao", "Observação"),
      soma(col("qtpecaatendida", "Qt Peça Atendida"), false),
      col("qtlargura", "Qt Largura"),
      col("qtaltura", "Qt Altura"),
      col("qtcomprimento", "Qt Comprimento"),
      soma(col("qtmetrocubico", "Qt Metro Cúbico"), false),
      busca(col("cdcntcusto", "Cód Centro Custo")),
      col("nucntcusto", "Centro Custo"),
      busca(col("cdplconta", "Cód Plano Contas")),
      col("nuplconta", "Plano Contas"),
      soma(col("vlcomissao", "Vl Comissão", true), true),
      comoValor(col("prcomissao", "% Comissão")),
      soma(col("vlbasecomissao", "Base Comissão", true), true),
      col("bocomissao", "Comissão?"),
      col("nuitem", "Nº Item Ordem Compra"),
      col("nucotacao", "Nº Ordem Compra"),
      col("cdtpgradevalor", "Grade Valor"),
      col("dsdesenho", tituloDesenho.c_str()),
      col("dsformula", "Fórmula"),
      soma(col("vlicmssubtrib", "Vl ICMS Sub Trib", true), true),
      comoValor(col("alicmssubtrib", "% ICMS Sub Ttrib")),
      comoValor(col("almva", "% MVA")),
      comoValor(col("alicmsred", "% ICMS Red")),
      comoValor(col("alicms", "% ICMS")),
      soma(col("vlicms", "Vl ICMS", true), true),
      comoValor(col("alipi", "% IPI")),
      soma(col("vlipi", "Vl IPI", true), true),
      soma(col("vltotalcipi", "Vl Total c/ IPI", true), true),
      col("boipibcicms", "IPI na Base ICMS"),
      col("dtprventrega", "Prev Entrega"),
      col("dtemissao", "Dt Emissão"),
      col("nulote", "Nº Lote"),
      // Shown by the item toolbar's "Exibir" toggles.
      soma(col("vlacrescimo", "Vl Acréscimo", false, false), true),
      comoValor(col("pracrescimo", "% Acréscimo", false, false)),
      comoValor(col("pfcpst", "% FCP ST", false, false)),
      col("cdordproducao", "Ord Produção", true, false),
      soma(col("vldesconto", "Desconto", false, false), true),
      comoValor(col("prdesconto", "% Desconto", false, false)),
      col("dsdesenhoposicao", "Posição do Desenho", true, false),
      col("dsobservacaoproduto", "Observação Produto", true, false),
      col("dsproduto", "Descrição", true, false),
      col("dstag2", "Tag 2", true, false),
      col("dtrevisao", "Dt Revisão", false, false),
      soma(col("vlfrete", "Frete", false, false), true),
      col("nmstordproducao", "Status Ord Produção", true, false),
      col("nmtpitem", "Tipo Item", true, false),
      col("nmtpproduto", "Tipo de Produto", true, false),
      col("nuclfiscal", "NCM", true, false),
      col("nurevisao", "Nº Revisão", false, false),
      col("nusticms", "St ICMS", true, false),
      soma(col("psbruto", "Peso Bruto", false, false), false),
      soma(col("psliquido", "Peso Líquido", false, false), false),
      col("qtconferencia", "Qt Conferência", false, false),
      soma(col("qtdisponivel", "Qt Disponível", true, false), false),
      col("qtestoque", "Qtd Estoque", true, false),
      soma(col("qtpeca", "Qt Peça", false, false), false),
      soma(col("qtpeso", "Qtd Peso", false, false), false),
      oculta(colunaLista("cdtprevisaocomercial", "Tipo Revisão", "tprevisaocomercial")),
      oculta(colunaLista("cdunidade", "Un Comercial", "unidade")),
      col("nmunidade2", "Unid2", true, false),
      col("nmunidade", "Unid", true, false),
      col("vlprazo", "Prazo", true, false),
      soma(col("vltotalprazo", "Total Prazo", true, false), true),
  });
  tbv_->setFooterVisible(true);
  // The signal comes from the search editors of the columns marked with busca; the handler works
  // out which column asked.
  connect(tbv_, &widgets::DataGrid::searchRequested, this,
          [this] { ui::view::acao(this, [this] { buscarColunaItem(); }); });
  // Colour marks: a cancelled item red, bold and struck out, a settled one
  // green and bold; "Qt Atendida" blue when all was served, green when part.
  tbv_->setRowStyle([](const db::Dataset& d) {
    widgets::RowStyle s;
    if (!d.hasField("nmstitpedido")) return s;
    // The status is compared by its name in upper case, so "Cancelado" and "CANCELADO" get the
    // same mark.
    const std::string st = core::upperLatin(d.field("nmstitpedido").asString());
    if (st == "CANCELADO") {
      s.color = 0x0000FFu;
      s.bold = s.strikeOut = true;
    } else if (st == "LIQUIDADO") {
      s.color = 0x008000u;
      s.bold = true;
    }
    return s;
  });
  // The product's name by its stock against what is left to serve; the stock
  // and available quantities by their sign. A row's status mark wins.
  tbv_->setCellStyle([](const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
    // A colour set by the row style is kept, so a cancelled or settled item looks the same across
    // all its cells.
    if (s.color) return s;
    auto n = [&d](const char* c) { return !d.hasField(c) || d.field(c).isNull() ? 0.0 : d.field(c).asDouble(); };
    // The colour values have blue in the high byte and red in the low one.
    constexpr unsigned azul = 0xFF0000u, verde = 0x008000u, vermelho = 0x0000FFu, roxo = 0x800080u;
    const double at = n("qtatendida"), qt = n("qtitem");
    // With 10 ordered, 10 served gives blue, 4 served gives green, and nothing served leaves the
    // cell plain. The text is bold only where a colour was set.
    if (campo == "qtatendida") {
      if (at > 0 && at >= qt) s.color = azul;
      else if (at > 0) s.color = verde;
      s.bold = s.color.has_value();
    } else if (campo == "nmproduto") {
      // Compares the stock with what is still to serve. With 10 ordered and 2 served, 8 are left:
      // a stock of 5 turns the name purple, a stock of 8 or more leaves it plain, and a stock of
      // zero or below turns it green.
      const double estoque = n("qtestoque");
      if (estoque <= 0) {
        s.color = verde;
        s.bold = true;
      } else if (estoque < qt - at) {
        s.color = roxo;
        s.bold = true;
      }
    } else if (campo == "qtdisponivel" && d.hasField(campo) && !d.field(campo).isNull()) {
      // Blue above zero, red below, green at exactly zero. A null quantity does not reach this
      // branch and stays plain.
      const double v = n("qtdisponivel");
      s.bold = true;
      s.color = v > 0 ? azul : v < 0 ? vermelho : verde;
    } else if (campo == "qtestoque") {
      const double v = n("qtestoque");
      s.bold = true;
      s.color = v > 0 ? azul : v < 0 ? vermelho : verde;
    }
    return s;
  });
  QToolBar* tb = ui::view::Navegador(*tbv_, produto, "itpedido");
  // The navigator's actions get the order as parent and the items as detail.
  acoesDetalhe(tb, "actitpedido", *qry_, *qryitpedido_, this);
  pv->addWidget(tb);
  pv->addWidget(tbv_, 1);
  auto* lotes = new widgets::DataGrid(*qryitlotepedido_, produto);
  lotes->setObjectName("tbvitlotepedido");
  {
    // The lot number is both the key and the text of the lookup, so what the user picks is exactly
    // what is stored.
    widgets::Column lote = col("nulote", "Número Lote");
    lote.lookup = qryitlote_.get();
    lote.lookupKey = "nulote";
    lote.lookupList = "nulote";
    lotes->setColumns({lote, col("qtitem", "Quantidade")});
  }
  tbvitlotepedido_ = lotes;
  QToolBar* tl = ui::view::Navegador(*lotes, produto, "itlotepedido");
  // Here the parent is the item and not the order: although the query fetches the lots of the
  // whole order, a lot is added or removed under the current item.
  acoesDetalhe(tl, "actitlotepedido", *qryitpedido_, *qryitlotepedido_, this);
  pv->addWidget(tl);
  pv->addWidget(lotes);
  // "Ordem de Produção": the production orders of the focused item.
  auto* ordens = new QTabWidget(produto);
  ordens->setObjectName("pgcordproducao");
  auto* paginaOrdens = new QWidget(ordens);
  paginaOrdens->setObjectName("tbsordproducao");
  ordens->addTab(paginaOrdens, QString::fromUtf8("Ordem de Produção"));
  auto* ol = new QVBoxLayout(paginaOrdens);
  auto* tbop = new QToolBar(paginaOrdens);
  tbop->setObjectName("tbordproducao");
  ol->addWidget(tbop);
  auto* grdop = new widgets::DataGrid(*qryordproducao_, paginaOrdens);
  grdop->setObjectName("tbvordproducao");
  grdop->setReadOnly(true);
  grdop->setColumns({col("cdordproducao", "Ord Produção"), col("nmtpordproducao", "Tipo"),
                     col("nmstordproducao", "Status"), col("dtemissao", "Emissão"), col("dtprventrega", "Previsão"),
                     col("dtentrega", "Entrega"), col("qtitem", "Qtd")});
  // The column does not matter in this grid: a double-click anywhere on the row opens its
  // production order.
  connect(grdop, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      db::Query& o = *qryordproducao_;
      if (!o.active() || o.isEmpty()) return;
      ui::view::AbrirRegistro(this, "ordproducao", o.field("cdordproducao").asInt64());
    });
  });
  ol->addWidget(grdop, 1);
  pv->addWidget(ordens);
  // Keeps the whole tab widget and not the page inside it, so that the block can be shown or
  // hidden as one.
  paginaOrdProducao_ = ordens;
  // A double-click on the product, production-order or quotation column opens that record.
  connect(tbv_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      db::Query& i = *qryitpedido_;
      if (!i.active() || i.isEmpty()) return;
      // The signal gives the row, so the clicked column is read from the view.
      const QModelIndex atual = tbv_->view()->currentIndex();
      if (!atual.isValid()) return;
      struct Abertura {
        const char* coluna;
        const char* tabela;
        const char* campo;
      };
      // The column clicked and the field read can differ: the product column shows the typed code
      // "cddigitado", while the record is opened by "cdproduto".
      for (const Abertura& a : {Abertura{"cddigitado", "produto", "cdproduto"},
                                Abertura{"cdordproducao", "ordproducao", "cdordproducao"},
                                Abertura{"cdorcamento", "orcamento", "cdorcamento"}}) {
        // The column's position is looked up at each click, because the user may have moved the
        // columns.
        if (atual.column() != tbv_->model().columnOf(a.coluna)) continue;
        // The clicked column has been found by now, so an empty code ends the search without
        // trying the other entries.
        if (i.field(a.campo).isNull()) return;
        ui::view::AbrirRegistro(this, a.tabela, i.field(a.campo).asInt64());
        return;
      }
    });
  });

  paginaMemo(pgc, q, "tbsObservacao", "Observação", "dsobservacao");
  paginaMemo(pgc, q, "tbsObservacaoInterna", "Observação Interna", "dsobsinterna");
  criarConsulta(pagina("tbsConsulta", "Consulta"));

  QWidget* paciente = pagina("tbsPaciente", "Paciente");
  auto* pg = new QGridLayout(paciente);
  Pares pp{pg, paciente, 2};
  // The patient's code is typed; its button has no search.
  pp.par("lblcdpaciente", "Paciente", nomeado(campo(q, "cdpaciente", paciente), "edtcdpaciente"), somenteLeitura(q, "nmpaciente", paciente, "txtnmpaciente"));
  pp.par("lblboapto", "Situação",
         escolha(q, "boapto", {{"S", "Apto"}, {"N", "Inapto"}, {"I", "Não informado"}}, paciente, "rdgboapto"));
  QWidget* prof = codigoBusca(q, "cdprofissional", paciente, buscaTabela(q, "profissional"));
  prof->setObjectName("edtcdprofissional");
  pp.par("lblcdprofissional", "Profissional", prof,
         somenteLeitura(q, "nmprofissional", paciente, "txtnmprofissional"));
  // The coordinator is searched in the same table as the professional but stored in a field of its
  // own; the name beside it comes from the aliased join.
  QWidget* coord = codigoBusca(q, "cdprofissionalcoordenador", paciente, buscaTabela(q, "profissional"));
  coord->setObjectName("edtcdprofissionalcoordenador");
  pp.par("lblcdprofissionalcoordenador", "Coordenador", coord,
         somenteLeitura(q, "nmprofissionalcoordenador", paciente, "txtnmprofissionalcoordenador"));

  QWidget* fornecedor = pagina("tbsFornecedor", "Fornecedor");
  auto* fg = new QGridLayout(fornecedor);
  Pares fp{fg, fornecedor, 1};
  QWidget* forn = codigoBusca(q, "cdfornecedor", fornecedor, buscaTabela(q, "fornecedor"));
  forn->setObjectName("edtcdfornecedor");
  fp.par("lblcdfornecedor", "Fornecedor", forn, somenteLeitura(q, "nmfornecedor", fornecedor, "txtnmfornecedor"));

  QWidget* pagamento = pagina("tbsPagamento", "Pagamento");
  auto* pgl = new QVBoxLayout(pagamento);
  // The lists of this grid take the place of codes: each of the first three columns stores a code
  // and shows the name from its table.
  tbvpedidotpag_ = new widgets::DataGrid(*qrypedidotpag_, pagamento);
  tbvpedidotpag_->setObjectName("tbvpedidotpag");
  tbvpedidotpag_->setColumns({colunaLista("cdtpcobranca", "Tipo Cobrança", "tpcobranca"),
                              colunaLista("cdtpag", "Tipo Pagamento", "tpag"),
                              colunaLista("cdtband", "Bandeira Cartão", "tband"), col("dtprorrogacao", "Vencimento"),
                              soma(col("vlpedidotpag", "Valor"), true)});
  tbvpedidotpag_->setFooterVisible(true);
  QToolBar* tp = ui::view::Navegador(*tbvpedidotpag_, pagamento, "pedidotpag");
  acoesDetalhe(tp, "actpedidotpag", *qry_, *qrypedidotpag_, this);
  pgl->addWidget(tp);
  pgl->addWidget(tbvpedidotpag_, 1);
  auto* rodape = new QWidget(pagamento);
  auto* rg = new QGridLayout(rodape);
  Pares rp{rg, rodape, 4};
  // This label and the next are bound to no field of the order. They are plain texts, reached
  // through their object names.
  rp.par("lblvlutilizado", "Valor Utilizado", nomeado(new QLabel(rodape), "txtvlutilizado"));
  rp.par("lblvlatrasado", "Atrasado", nomeado(new QLabel(rodape), "txtvlatrasado"));
  rp.par("lblvltroco", "Troco", somenteLeitura(q, "vltroco", rodape, "edtvltroco"));
  rp.so(nomeado(marca(q, "botpagmanual", "Manual", rodape), "chkbotpagmanual"));
  pgl->addWidget(rodape);

  QWidget* entrega = pagina("tbsEntrega", "Endereço de Entrega");
  auto* ev = new QVBoxLayout(entrega);
  auto* tbentrega = new QToolBar(entrega);
  tbentrega->setObjectName("tbentrega");
  ev->addWidget(tbentrega);
  auto* enderecos = new QWidget(entrega);
  ev->addWidget(enderecos);
  ev->addStretch(1);
  auto* eg = new QGridLayout(enderecos);
  Pares ep{eg, enderecos, 2};
  ep.par("lbldsendereco", "Endereço", campo(q, "dsendereco", enderecos));
  ep.par("lbldsnumero", "Número", campo(q, "dsnumero", enderecos));
  ep.par("lbldscomplemento", "Complemento", campo(q, "dscomplemento", enderecos));
  ep.par("lblnmbairro", "Bairro", campo(q, "nmbairro", enderecos));
  ep.par("lblnucep", "CEP", mascaraCep(q, "nucep", enderecos));
  ep.par("lblcdmunicipio", "Município", lookup(q, "cdmunicipio", "municipiouf", enderecos, {}, "cbxcdmunicipio"));
  ep.par("lbldsreferencia", "Referência", campo(q, "dsreferencia", enderecos));
  ep.par("lblnufone", "Telefone", mascaraFone(q, "nufone", enderecos));

  QWidget* comercial = pagina("tbsComercial", "Comercial");
  auto* cg = new QGridLayout(comercial);
  Pares cp{cg, comercial, 1};
  cp.par("lblcdorcamentoatravesde", "Contato através de",
         lookup(q, "cdorcamentoatravesde", "orcamentoatravesde", comercial, {}, "cbxcdorcamentoatravesde"));
  cp.par("lblcdlistapreco", "Lista de Preço", lookup(q, "cdlistapreco", "listapreco", comercial, {}, "cbxcdlistapreco"));
  cp.par("lblcdtppedidoorigem", "Origem do Pedido",
         lookup(q, "cdtppedidoorigem", "tppedidoorigem", comercial, {}, "cbxcdtppedidoorigem"));
}

// The rules load the order, and their answer is passed on as it is.
bool TfrmPedido::Abrir(std::int64_t cdpedido) { return regras_->Abrir(cdpedido); }

// A double-click on the caption or name of a header field that names another
// record opens that record in its form, while the order is not being edited.
void TfrmPedido::ligarAberturas() {
  // Each entry ties a set of widget names to one table and to the order field that holds the
  // record's code.
  struct Abertura {
    std::vector<const char*> widgets;
    const char* tabela;
    const char* campo;
  };
  const Abertura aberturas[] = {
      {{"lblcdcliente", "txtnmcliente"}, "cliente", "cdcliente"},
      {{"lblcdcondpagto"}, "condpagto", "cdcondpagto"},
      {{"lblcdrepresentante"}, "representante", "cdrepresentante"},
      {{"lblcdtppedido"}, "tppedido", "cdtppedido"},
      {{"lblcdfuncionario"}, "funcionario", "cdfuncionario"},
      // The freight panel's volumes, account and cost centre stand with the
      // carrier: their captions and values open it too.
      {{"lblcdtransportadora", "txtnmtransportadora", "lblqtmetrocubico", "edtqtmetrocubico", "lblpsbruto",
        "edtpsbruto", "lblpsliquido", "edtpsliquido", "txtnmplconta", "txtnmcntcusto"},
       "transportadora",
       "cdtransportadora"},
      {{"lblcdfornecedor", "txtnmfornecedor"}, "fornecedor", "cdfornecedor"},
      {{"lblcdpaciente", "txtnmpaciente"}, "paciente", "cdpaciente"},
      {{"lblcdprofissional", "txtnmprofissional"}, "profissional", "cdprofissional"},
      {{"lblcdprofissionalcoordenador", "txtnmprofissionalcoordenador"}, "profissional", "cdprofissionalcoordenador"},
  };
  for (const Abertura& a : aberturas)
    for (const char* nome : a.widgets) {
      QWidget* w = findChild<QWidget*>(nome);
      // A widget this form does not have is skipped, so the table may name more than is on screen.
      if (!w) continue;
      // The table and field names are copied into the handler, since the array is local and gone
      // by the time of the click.
      aoEvento(w, [this, tabela = std::string(a.tabela), campo = std::string(a.campo)](QEvent* e) {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        ui::view::acao(this, [&] { abrirRelacionado(tabela, campo); });
        // The double-click is consumed here even when nothing could be opened, so the label or
        // edit does not act on it as well.
        return true;
      });
    }
  // The customer's description on its caption and name, the supplier's on its
  // name, loaded as the mouse comes over them.
  const std::pair<const char*, std::string (TControllerFormPedido::*)()> dicas[] = {
      {"lblcdcliente", &TControllerFormPedido::HintCliente},
      {"txtnmcliente", &TControllerFormPedido::HintCliente},
      {"txtnmfornecedor", &TControllerFormPedido::HintFornecedor}};
  for (auto [nome, hint] : dicas)
    if (QWidget* w = findChild<QWidget*>(nome))
      aoEvento(w, [this, w, hint](QEvent* e) {
        // The text is fetched each time the mouse enters, so the tooltip fits the order now shown,
        // and no query runs for customers nobody points at.
        if (e->type() != QEvent::Enter) return false;
        ui::view::acao(this, [&] {
          const QString texto = QString::fromStdString((regras_.get()->*hint)());
          // Carriage returns become line feeds, which a tooltip shows as line breaks. The copy is
          // needed because replace changes the string it is called on and texto is const.
          w->setToolTip(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        });
        return false;
      });
}

// Opens nothing and returns false unless the order is open, has a row and is only being browsed. A
// code that is null or 0 counts as no record, so a double-click on an empty carrier has no effect.
bool TfrmPedido::abrirRelacionado(const std::string& tabela, const std::string& campo) {
  db::Query& q = *qry_;
  if (!q.active() || q.isEmpty() || q.state() != db::Dataset::State::Browse || !q.hasField(campo) ||
      q.field(campo).isNull() || q.field(campo).asInt64() == 0)
    return false;
  return ui::view::AbrirRegistro(this, tabela, q.field(campo).asInt64());
}

// The payment-terms and collection-type lists the customer's settings allow.
void TfrmPedido::listasCliente(std::int64_t cdcliente, bool condpagto, bool tpcobranca) {
  // The form only supplies its two list queries; the flags say which of the two lists is to follow
  // the customer.
  persistence::Tdtmmain::ListasDoCliente(*listacondpagto_, *listatpcobranca_, cdcliente, condpagto, tpcobranca);
}

// The customer's contacts in the contact list (none without a customer).
void TfrmPedido::abrirContatos(std::int64_t cdcliente) {
  db::Query& c = *qryitcontcliente_;
  c.close();
  c.setParam("CDEMPRESA", session().cdempresa());
  // Customer 0 means none and is turned into the code that matches no row, so the contact list is
  // emptied and still stays open with its fields.
  c.setParam("CDCLIENTE", cdcliente == 0 ? std::int64_t{-1} : cdcliente);
  c.open();
}

void TfrmPedido::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* barra = new QToolBar(pagina);
  barra->setObjectName("consulta");
  // Each button carries a table name, which is handed to AbrirConsulta and chooses the query
  // there.
  ui::view::AcoesConsulta(this, barra,
                          {{"actconsultasaida", "Nota Fiscal", "saida"},
                           {"actconsultaadntcliente", "Adiantamento Cliente", "adntcliente"},
                           {"actconsultaentrada", "Compra", "entrada"}},
                          [this](const std::string& t) { AbrirConsulta(t); });
  qryconsulta_ = std::make_unique<db::Query>(session().confire());
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  // A double-click opens the product on its code, the row's record on its
  // number; other columns open nothing.
  connect(grdconsulta_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      // Before the first consult there is no table name, and a consult without rows has nothing to
      // open.
      if (ftbl_consulta_.empty() || !qryconsulta_->active() || qryconsulta_->isEmpty()) return;
      const QModelIndex atual = grdconsulta_->view()->currentIndex();
      if (!atual.isValid()) return;
      // Tells whether the click was on the column of a given field, wherever that column stands
      // now.
      auto na = [&](const char* f) { return atual.column() == grdconsulta_->model().columnOf(f); };
      std::string tabela;
      // With the consult "saida" the number column is "nusaida", and a click there opens table
      // "saida". The customer advances have no such number, so their code column is used instead.
      if (na("cddigitado")) tabela = "produto";
      else if (na(ftbl_consulta_ == "adntcliente" ? "cdadntcliente" : ("nu" + ftbl_consulta_).c_str()))
        tabela = ftbl_consulta_;
      if (tabela.empty()) return;
      // The code is read from the query and not from the visible columns: "cdsaida", "cdentrada"
      // and "cdproduto" are selected in the SQL for this even though the grid does not show them.
      const std::string campo = "cd" + tabela;
      if (!qryconsulta_->hasField(campo) || qryconsulta_->field(campo).isNull()) return;
      ui::view::AbrirRegistro(this, tabela, qryconsulta_->field(campo).asInt64());
    });
  });
  l->addWidget(barra);
  l->addWidget(grdconsulta_, 1);
}

// Fills the consult page for the current order with one of three queries, each with its own
// columns. It runs when a button is chosen and again, through the rules' callback, whenever
// another order is shown.
void TfrmPedido::AbrirConsulta(const std::string& tabela) {
  db::Query& q = *qryconsulta_;
  // Closed before the order is tested, so a form without an order shows an empty page and not the
  // rows of the previous one.
  q.close();
  if (qry_->field("cdpedido").isNull()) return;
  const std::string t = core::lowerAscii(tabela);
  std::vector<widgets::Column> colunas;
  // The queries use different parameters, so those of the last consult are removed before new SQL
  // is set.
  q.clearParams();
  if (t == "saida") {
    // Starts from the invoice items linked to this order's items, so each invoice line is a row
    // and an invoice with three such lines appears three times.
    q.setSql(
        "select saida.nusaida, saida.dtemissao, itsaida.vltotal, itpedido.cdpedido, tpsaida.nmtpsaida, serie.nmserie, "
        "saida.cdsaida, itpedido.cddigitado, itsaida.cdproduto, produto.nmproduto, itsaida.qtitem, itsaida.vlunitario "
        "from itsaida join saida on saida.cdempresa=itsaida.cdempresa and saida.cdsaida=itsaida.cdsaida "
        "join itpedido on itpedido.cdempresa=itsaida.cdempresa and itpedido.cditpedido=itsaida.cditpedido "
        "join produto on produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto "
        "left join tpsaida on tpsaida.cdempresa=saida.cdempresa and tpsaida.cdtpsaida=saida.cdtpsaida "
        "left join serie on serie.cdempresa=saida.cdempresa and serie.cdserie=saida.cdserie "
        "where itsaida.cdempresa=:e and itpedido.cdpedido=:p");
    q.setParam("p", qry_->field("cdpedido").asInt64());
    colunas = {col("nusaida", "Nota Fiscal"), col("dtemissao", "Emissão"),  col("nmtpsaida", "Tipo"),
               col("nmserie", "Série"),       col("cddigitado", "Cód Produto"), col("nmproduto", "Produto"),
               col("qtitem", "Qtd"),          col("vlunitario", "Vl Unitário"), col("vltotal", "Total")};
  } else if (t == "adntcliente") {
    // Goes by customer and not by order: the advances that still have a balance, whichever order
    // they were made for.
    q.setSql(
        "select cdadntcliente, dtemissao, vladntcliente, vlutilizado, vlsaldo, dshistorico from adntcliente "
        "where cdempresa=:e and vlsaldo>0 and cdcliente=:c");
    // An order without a customer asks for a code that should match none, so the list comes back
    // empty.
    q.setParam("c", qry_->field("cdcliente").isNull() ? std::int64_t{-1} : qry_->field("cdcliente").asInt64());
    colunas = {col("cdadntcliente", "Código"), col("dtemissao", "Emissão"),  col("vladntcliente", "Valor"),
               col("vlutilizado", "Utilizado"), col("vlsaldo", "Saldo"), col("dshistorico", "Histórico")};
  } else if (t == "entrada") {
    // The purchases made for the quotations of this order's items, each
    // quotation once, in the order the items first name it.
    std::vector<std::int64_t> orcamentos;
    if (qryitpedido_->active() && qryitpedido_->hasField("cdorcamento")) {
      // Reads the items through a second cursor, so the row selected in the item grid does not
      // move.
      auto c = qryitpedido_->cloneCursor();
      for (c->first(); !c->eof(); c->next()) {
        const std::int64_t o = c->field("cdorcamento").isNull() ? 0 : c->field("cdorcamento").asInt64();
        // Items without a quotation and quotations already listed are skipped: items with 7, 9,
        // none and 7 give the list 7, 9.
        if (o != 0 && std::find(orcamentos.begin(), orcamentos.end(), o) == orcamentos.end()) orcamentos.push_back(o);
      }
    }
    std::string lista;
    for (std::int64_t o : orcamentos) lista += (lista.empty() ? "" : ",") + std::to_string(o);
    // With no quotation the condition becomes "1=0", because SQL does not accept an empty "in ()".
    // The query then returns no rows but still has its fields for the grid.
    q.setSql(
        "select entrada.cdentrada, entrada.nuentrada, entrada.dtemissao, entrada.dtsaida, entrada.cdfornecedor, "
        "fornecedor.nmfornecedor, itentrada.cddigitado, itentrada.vlunitario, itentrada.vltotal, "
        "itentrada.vlicms, itentrada.vlipi, produto.nmproduto, itentrada.qtsaida, itentrada.qtitem, "
        "itentrada.cdproduto from entrada join itentrada on itentrada.cdempresa=entrada.cdempresa and "
        "itentrada.cdentrada=entrada.cdentrada left join fornecedor on fornecedor.cdempresa=entrada.cdempresa and "
        "fornecedor.cdfornecedor=entrada.cdfornecedor join produto on produto.cdempresa=itentrada.cdempresa and "
        "produto.cdproduto=itentrada.cdproduto where entrada.cdempresa=:e and " +
        (lista.empty() ? std::string("1=0") : "itentrada.cdorcamento in (" + lista + ")"));
    colunas = {col("nuentrada", "Nº Compra"),  col("dtemissao", "Dt Emissão"),  col("dtsaida", "Dt Entrada"),
               col("cdfornecedor", "Cód Fornecedor"), col("nmfornecedor", "Nome Fornecedor"),
               col("cddigitado", "Cód Produto"), col("nmproduto", "Nome Produto"), col("qtitem", "Qtd"),
               col("vlunitario", "Vl Unitário"), col("vltotal", "Vl Total"), col("vlicms", "ICMS"),
               col("vlipi", "IPI"), col("qtsaida", "Qtd Saída")};
  } else {
    // An unknown name stops here: the previous consult stays remembered, but its query has already
    // been closed.
    return;
  }
  // Set once for all three, since each query filters by the company under the same parameter name.
  q.setParam("e", session().cdempresa());
  q.open();
  // Remembered only after the query opened without an exception. The double-click handler and the
  // reload for the next order both rely on this name, kept in lower case.
  ftbl_consulta_ = t;
  grdconsulta_->setColumns(std::move(colunas));
}

void TfrmPedido::aoMostrar() {
  // The item columns follow their "Exibir" toggles as the user left them
  // (the states were applied just before).
  for (QAction* a : actions())
    if (!a->property("coluna").toString().isEmpty()) aplicarAlternancia(a);
  // The production-order sub-page follows its toggle, which starts unchecked.
  exibirOrdProducao(acao("actexibirordproducao") && acao("actexibirordproducao")->isChecked());
  // The fields start read-only when the form is shown, until the record is put into editing.
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Pedido Venda"));
  mostrarPagina("Produto");
  // Comes last, so the cursor ends in the code edit and an order number can be typed straight
  // away.
  edtcodigo()->setFocus();
}

// This and the other action methods add nothing of their own: the checks and questions belong to
// the rules, so a change in how an order is created goes there.
void TfrmPedido::actNovoExecute() { regras_->Novo(); }

void TfrmPedido::actSalvarExecute() {
  // An edit writes its text to the dataset when it loses the focus, so the field being typed in
  // must give it up before saving; otherwise the last change could be missed. Leaving the delivery
  // or days field this way also runs its rule first.
  if (QWidget* w = focusWidget()) w->clearFocus();
  regras_->Salvar();
}

// Goes through the rules and not straight to the record controller, as do new and delete, whose
// standard connections were removed in the constructor.
void TfrmPedido::actCancelarExecute() { regras_->Cancelar(); }

void TfrmPedido::actExcluirExecute() { regras_->Excluir(); }

}  // namespace orvane::sales::view
