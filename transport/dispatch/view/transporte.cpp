/*
 * Builds the window of a dispatch over the queries of one ConsultasTransporte: the header, a grid
 * of orders, a grid of products, and the actions that save the record, invoice its orders or open
 * a related form. The constructor opens the main query first, whose handler opens the two detail
 * queries, then lays out the widgets and last ties them to the record controller and the dispatch
 * rules. Saving and invoicing both end, when they succeed, by reopening the dispatch by its code,
 * so the screen shows what was stored.
 */
#include "transport/dispatch/view/transporte.h"

#include <QAction>
#include <QGridLayout>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/record/view/campos_documento.h"
#include "transport/dispatch/controller/form_transporte.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::transport::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

// Returned by reference so that callers can replace the pointer as well as read it. The
// constructor fills it only when it is null and the destructor clears it only for its own window,
// so a second window neither takes nor wipes the place of the first.
Tfrmtransporte*& Tfrmtransporte::ativo() {
  static Tfrmtransporte* f = nullptr;
  return f;
}

Tfrmtransporte::Tfrmtransporte(QWidget* owner) : RecordFormWindow(owner, "frmtransporte", "Transporte") {
  c_ = std::make_unique<ConsultasTransporte>();
  db::Query& q = *c_->qry;
  // Has to be assigned before q.open() below, or the first open would pass without it.
  q.afterOpen = [this](db::Dataset& ds) {
    if (ds.fieldIndex("nmtransportadora") >= 0) ds.setReadOnly("nmtransportadora", false);
    for (db::Query* d : {c_->pedidos.get(), c_->itens.get()})
      if (!d->active()) d->open();
    // TItTransporte maps none of these five fields. Each is unlocked only if the query brings it,
    // so a query without one of them still opens.
    for (const char* f : {"dtemissao", "rzsocial", "nmcondpagto", "nmstpedido", "nmrepresentante"})
      if (c_->pedidos->fieldIndex(f) >= 0) c_->pedidos->setReadOnly(f, false);
    for (const char* f : {"nmproduto", "nmunidade"})
      if (c_->itens->fieldIndex(f) >= 0) c_->itens->setReadOnly(f, false);
  };
  q.open();

  const Cabecalho cab = criarCabecalho("Transporte");
  Pares topo{cab.grade, this, 3};
  topo.linha = 1;
  topo.col = 3;  // past the code's caption and box
  topo.par("lbldtemissao", "Dt Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lbldtsaida", "Dt Saída", nomeado(dataEdit(q, "dtsaida", this), "edtdtsaida"));
  topo.par("lblhrsaida", "Hr Saída", nomeado(campo(q, "hrsaida", this, false), "edthrsaida"));
  topo.par("lbldtretorno", "Dt Retorno", nomeado(dataEdit(q, "dtretorno", this), "edtdtretorno"));
  topo.par("lblhrretorno", "Hr Retorno", nomeado(campo(q, "hrretorno", this, false), "edthrretorno"));
  QWidget* cd = codigoBusca(q, "cdtransportadora", this, buscaTabela(q, "transportadora"));
  QWidget* nm = campo(q, "nmtransportadora", this, false);
  // The name follows from the carrier's code, so this box takes no typing.
  nm->setEnabled(false);
  topo.par("lblcdtransportadora", "Transportadora", nomeado(cd, "edtcdtransportadora"), nm);
  // The header's boxes share its width.
  for (int c = 1; c < topo.colunas * 3; c += 3) cab.grade->setColumnStretch(c, 1);

  QTabWidget* pgc = criarPaginas();
  QWidget* ped = pagina(pgc, "tbspedido", "Pedido");
  auto* lp = new QVBoxLayout(ped);
  auto* tb = new QToolBar(ped);
  tb->setObjectName("tlbnota");
  QAction* uma = tb->addAction(QStringLiteral("Gerar Nota Fiscal"));
  uma->setObjectName("actgerarnotafiscal");
  QAction* todas = tb->addAction(QStringLiteral("Gerar todas as Notas Fiscais"));
  todas->setObjectName("actgerartodasnotasfiscais");
  // GerarNota can throw, and Qt does not support an exception leaving a slot, so both actions call
  // it through ui::view::acao.
  connect(uma, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { GerarNota(false); }); });
  connect(todas, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { GerarNota(true); }); });
  lp->addWidget(tb);
  auto* gp = new widgets::DataGrid(*c_->pedidos, ped);
  gp->setObjectName("grdittransporte");
  gp->setInteraction(&session().interaction());
  gp->setColumns({col("nupedido", "Pedido", false, true, 90), col("nusaida", "Nota Fiscal", true, true, 90),
                  col("dtemissao", "Emissão", true, true, 90),
                  col("rzsocial", "Cliente", true, true, 220), col("nmcondpagto", "Condição Pagamento", true, true, 140),
                  col("nmrepresentante", "Representante", true, true, 140),
                  soma(col("psbruto", "Peso Bruto", true, true, 90)), soma(col("vltotal", "Valor Total", true, true, 100)),
                  col("nmstpedido", "Status", true, true, 110)});
  gp->setFooterVisible(true);
  QToolBar* np = ui::view::Navegador(*gp, ped, "tlbittransporte");
  acoesDetalhe(np, "actittransporte", q, *c_->pedidos, this);
  lp->addWidget(np);
  lp->addWidget(gp, 1);
  auto* gi = new widgets::DataGrid(*c_->itens, ped);
  gi->setObjectName("grditittransporte");
  gi->setInteraction(&session().interaction());
  // The gross weight is not wrapped in soma here, unlike in the grid of orders.
  gi->setColumns({col("cddigitado", "Código", false, true, 90), col("nmproduto", "Produto", true, true, 220),
                  col("nmunidade", "Unidade", true, true, 60), soma(col("qtitem", "Quantidade", false, true, 80)),
                  col("vlunitario", "Valor Unitário", false, true, 90), soma(col("vltotal", "Valor Total", true, true, 90)),
                  soma(col("vldesconto", "Desconto", true, true, 80)), soma(col("vlfrete", "Frete", true, true, 80)),
                  soma(col("vlicmssubtrib", "ICMS Sub Trib", true, true, 90)), col("psbruto", "Peso Bruto", true, true, 80)});
  gi->setFooterVisible(true);
  QToolBar* ni = ui::view::Navegador(*gi, ped, "tlbitittransporte");
  acoesDetalhe(ni, "actitittransporte", q, *c_->itens, this);
  lp->addWidget(ni);
  lp->addWidget(gi, 1);
  paginaMemo(pgc, q, "tbsobservacao", "Observação", "dsobservacao");

  ui::TRegistro& reg = criarControlador("transporte", "Transporte", "o", q);
  reg.setSchemaAdapter(c_->todas());
  reg.addDataset(*c_->pedidos);
  reg.addDataset(*c_->itens);
  // ctl_ has to exist before a new record can start, because the onNewRecord handler below calls
  // NovoRegistro on it.
  ctl_ = std::make_unique<TControllerFormTransporte>(*c_, tela());
  ctl_->LigarCampos();
  q.onNewRecord = [this](db::Dataset& ds) {
    // The pending code is copied out, passed to NewRecord as a variable and written back, so that
    // a change made to it there is not lost.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("transporte", "Transporte", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    ctl_->NovoRegistro();
  };
  // The invoices are made of a stored dispatch that is not being edited.
  reg.setRegrasForm([this] {
    // Both buttons show only for an open, non-empty dispatch that is not being edited. GerarNota
    // repeats the test, so a call that does not come from the buttons is held to the same rule.
    const bool navegando = c_->qry->active() && !c_->qry->isEmpty() && !c_->qry->editing();
    for (const char* a : {"actgerarnotafiscal", "actgerartodasnotasfiscais"}) tela().setVisible(a, navegando);
  });
  // "Imprimir": the packing lists of the dispatch, then the user reports of the form.
  const std::string empresa = std::to_string(session().cdempresa());
  // Captures the company by copy, since the menu may call the lambda after the constructor's
  // locals are gone. For company 1 and dispatch 20 it gives "where transporte.cdempresa=1 and
  // transporte.cdtransporte=20".
  auto doTransporte = [empresa](std::int64_t cd) {
    return "where transporte.cdempresa=" + empresa + " and transporte.cdtransporte=" + std::to_string(cd);
  };
  masterdata::view::pessoa::menuImprimir(this, barraRegistro(), q, "transporte",
                                         {{"445 - Romaneio", 445, doTransporte}, {"336 - Romaneio", 336, doTransporte}});
  criarAberturas(nm, gp, gi);
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

Tfrmtransporte::~Tfrmtransporte() {
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

bool Tfrmtransporte::Abrir(std::int64_t cdtransporte) { return controlador().RegistroAbrir(cdtransporte); }

void Tfrmtransporte::AbrirRelacionado(const std::string& tabela, std::int64_t codigo) {
  // Zero is what the helper in criarAberturas returns when there is no code to read, so a double
  // click on such a row ends here. Nothing opens either when the window does not sit in a
  // JanelaPrincipal, as the cast then yields null.
  if (codigo <= 0) return;
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

void Tfrmtransporte::criarAberturas(QWidget* nmtransportadora, widgets::DataGrid* pedidos, widgets::DataGrid* itens) {
  // Reads a code from the current row, or 0 when the dataset is closed or empty or the field is
  // missing or null. The order of the tests matters: field() is reached only once the field is
  // known to exist.
  auto codigo = [](db::Dataset& ds, const char* campo) -> std::int64_t {
    return ds.active() && !ds.isEmpty() && ds.fieldIndex(campo) >= 0 && !ds.field(campo).isNull()
               ? ds.field(campo).asInt64()
               : 0;
  };
  aoEvento(nmtransportadora, [this, codigo](QEvent* e) {
    // Other events return false and are left alone; only the double click is claimed.
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [&] { AbrirRelacionado("transportadora", codigo(*c_->qry, "cdtransportadora")); });
    return true;
  });
  // A double click on a grid opens the record of the column clicked.
  auto porColuna = [this](widgets::DataGrid* g, std::function<void(const std::string& coluna)> abrir) {
    connect(g, &widgets::DataGrid::rowActivated, this, [this, g, abrir](db::Bookmark) {
      // The signal carries just a bookmark, so the column is taken from the view's current index,
      // which is -1 when no cell is current. Nothing opens while the dispatch is being edited.
      const int c = g->view()->currentIndex().column();
      if (c < 0 || c >= static_cast<int>(g->columns().size()) || c_->qry->editing()) return;
      const std::string coluna = g->columns()[static_cast<std::size_t>(c)].key();
      ui::view::acao(this, [&] { abrir(coluna); });
    });
  };
  // The column shows a number but the form is opened by a code of the same row: a click on
  // nupedido uses cdpedido. The columns not named here do nothing.
  porColuna(pedidos, [this, codigo](const std::string& coluna) {
    if (coluna == "nupedido") AbrirRelacionado("pedido", codigo(*c_->pedidos, "cdpedido"));
    if (coluna == "nusaida") AbrirRelacionado("saida", codigo(*c_->pedidos, "cdsaida"));
  });
  porColuna(itens, [this, codigo](const std::string& coluna) {
    if (coluna == "cddigitado") AbrirRelacionado("produto", codigo(*c_->itens, "cdproduto"));
  });
}

void Tfrmtransporte::aoMostrar() {
  controlador().set_readonly_dados(true);
  paginas()->setCurrentIndex(0);
  edtcodigo()->setFocus();
}

void Tfrmtransporte::actSalvarExecute() {
  // Takes the focus from the editor being typed in, so that its focus-out handling runs before the
  // rows are posted and stored.
  if (QWidget* w = focusWidget()) w->clearFocus();
  db::Query& q = *c_->qry;
  // Read before the save, because afterwards the state no longer tells a new dispatch from a
  // changed one.
  const bool inserindo = q.state() == db::Dataset::State::Insert;
  // Products are posted before their orders, and only a dataset with an open edit is touched,
  // since there is nothing to post in the others.
  for (db::Query* d : {c_->itens.get(), c_->pedidos.get()})
    if (d->editing()) d->post();
  // The rows as typed: nothing recomputes or filters while they are stored.
  c_->itens->setFiltered(false);
  ctl_->gravando = true;
  bool ok = false;
  try {
    ok = controlador().Salvar(false);
  } catch (...) {
    // The flag has to come down on failure too, or the rules would go on acting as if a save were
    // running. The exception then travels on to the caller.
    ctl_->gravando = false;
    throw;
  }
  ctl_->gravando = false;
  // A save that was not done stops here: no status is updated and the record is not reopened, so
  // the screen keeps what was typed.
  if (!ok) return;
  const std::int32_t cd = q.field("cdtransporte").asInteger();
  // Skipped for a dispatch that has just been inserted.
  if (!inserindo) TControllerFormTransporte::AtualizarStatus(cd);
  Abrir(cd);
}

void Tfrmtransporte::GerarNota(bool todas) {
  db::Query& q = *c_->qry;
  if (!q.active() || q.isEmpty() || q.editing()) return;
  // Kept from before the dialog runs, so that the same dispatch is reopened at the end whatever
  // row the query is on by then.
  const std::int32_t cd = q.field("cdtransporte").asInteger();
  bool gerou = false;
  if (todas) {
    const std::vector<std::int32_t> linhas = ctl_->PedidosParaNota();
    // With nothing to invoice the person gets a message instead of an empty dialog.
    if (linhas.empty()) throw core::ValidationError("Não existem pedidos para gerar nota fiscal.");
    gerou = invoicing::view::TfrmdlgGerarSaida::GerarSaida_transporte(linhas);
  } else {
    std::string cliente;
    std::int32_t condpagto = 0;
    // Fills the customer and the payment condition of the current order, which the dialog then
    // receives with the order's line. If it throws, no dialog opens.
    ctl_->ConsistirPedidoNota(cliente, condpagto);
    gerou = invoicing::view::TfrmdlgGerarSaida::GerarSaida_transporte(
        c_->pedidos->field("cdittransporte").asInteger(), cliente, condpagto);
  }
  // Reopens only when an invoice was made, so that the grid can show its number; otherwise the
  // screen stays as it was.
  if (gerou) Abrir(cd);
}

}  // namespace orvane::transport::view
