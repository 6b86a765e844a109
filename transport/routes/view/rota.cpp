/*
 * Builds the route form on three queries: the route itself and, as its details, the stops and the
 * delivery values. The constructor wires the queries, grids, controller and actions together, and
 * most later behaviour runs from the dataset events set there. The route's kind decides which
 * columns, fields and pages are visible, and is applied again when the record or the kind changes.
 * The customer import works on the in-memory route in frota_ and then reopens the record to show
 * the stored stops. The municipality list comes from dtmmain() rather than from the form, so a
 * filter placed on it has to be taken off again.
 */
#include "transport/routes/view/rota.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/formsurface.h"
#include "persistence/model/main.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/record/view/campos_documento.h"
#include "transport/routes/orm/rota.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::transport::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

namespace {
// The form's number in the report catalogue.
constexpr std::int32_t kFormularioRelatorios = 52;
}  // namespace

// Returns a reference to the pointer, so the constructor and destructor assign through it; it is
// null while no form is registered.
Tfrmrota*& Tfrmrota::ativo() {
  static Tfrmrota* f = nullptr;
  return f;
}

Tfrmrota::Tfrmrota(QWidget* owner) : RecordFormWindow(owner, "frmrota", "Rota"), frota_(std::make_unique<TRota>()) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM ROTA WHERE CDEMPRESA=:CDEMPRESA AND CDROTA=:CDROTA");
  qry_->setUpdateTable("rota");
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The form starts on code -1 so that it opens without a route; Abrir loads the real one.
  qry_->setParam("CDROTA", std::int64_t{-1});
  qrydetail_ = std::make_unique<db::Query>(con);
  // The customer's name and address are joined in for display and are not columns of itrota. The
  // LEFT JOINs keep stops without a customer, as in routes whose stops are places.
  qrydetail_->setSql(
      "SELECT I.*, C.NMCLIENTE, C.DSENDERECO, C.DSNUMERO, C.NMBAIRRO NMBAIRROCLIENTE, M.NMMUNICIPIO, U.SGUF FROM ITROTA I "
      "LEFT JOIN CLIENTE C ON C.CDEMPRESA=I.CDEMPRESA AND C.CDCLIENTE=I.CDCLIENTE LEFT JOIN MUNICIPIO M ON "
      "M.CDMUNICIPIO=C.CDMUNICIPIO LEFT JOIN UF U ON U.CDUF=C.CDUF WHERE I.CDEMPRESA=:CDEMPRESA AND "
      "I.CDROTA=:CDROTA ORDER BY I.NUSEQUENCIA");
  qrydetail_->setUpdateTable("itrota");
  // With qry_ as master, the stops follow the route on screen; the same holds for the delivery
  // values below.
  qrydetail_->setMaster(qry_.get());
  qryitrotavalor_ = std::make_unique<db::Query>(con);
  qryitrotavalor_->setSql("SELECT * FROM ITROTAVALOR WHERE CDEMPRESA=:CDEMPRESA AND CDROTA=:CDROTA ORDER BY QTITEM");
  qryitrotavalor_->setUpdateTable("itrotavalor");
  qryitrotavalor_->setMaster(qry_.get());
  // The joined columns are made writable because choosing a customer writes its name and address
  // into the current row. The fieldIndex test skips a column the result does not have.
  qrydetail_->afterOpen = [](db::Dataset& ds) {
    for (const char* f : {"nmcliente", "dsendereco", "dsnumero", "nmbairrocliente", "nmmunicipio", "sguf"})
      if (ds.fieldIndex(f) >= 0) ds.setReadOnly(f, false);
  };
  // Opens the details along with the route. Both afterOpen handlers have to be in place before the
  // open() below.
  qry_->afterOpen = [this](db::Dataset&) {
    for (db::Query* d : {qrydetail_.get(), qryitrotavalor_.get()})
      if (!d->active()) d->open();
  };
  // Opened before afterScroll is set, since that handler ends in AplicarTipo, which uses the
  // customer grid and the controls created further down.
  qry_->open();

  criarOpcoes({{"Importar Clientes", "actimportarclientes", [this] { actImportarClientesExecute(); }}});
  const Cabecalho cab = criarCabecalho("Rota");
  db::Query& q = *qry_;
  Pares p{cab.grade, this, 3};
  p.linha = 1;
  p.col = 2;
  p.par("lblnmrota", "Nome", nomeado(campo(q, "nmrota", this), "edtnmrota"));
  p.par("lblcdtprota", "Tipo", lookup(q, "cdtprota", "tprota", this, {}, "cbxcdtprota"));
  p.par("lblcduf", "UF", lookup(q, "cduf", "uf", this, "sguf", "cbxcduf"));
  p.par("lblcdmunicipio", "Muncípio", lookup(q, "cdmunicipio", "municipio", this, {}, "cbxcdmunicipio"));
  p.par("lblnmbairro", "Bairro", nomeado(campo(q, "nmbairro", this), "edtnmbairro"));

  pgc_ = criarPaginas();
  QWidget* clientes = pagina(pgc_, "tbscliente", "Cliente");
  auto* lc = new QVBoxLayout(clientes);
  grdcliente_ = new widgets::DataGrid(*qrydetail_, clientes);
  grdcliente_->setObjectName("grdcliente");
  grdcliente_->setInteraction(&session().interaction());
  // The customer code's button searches the customer, as F11 does.
  widgets::Column codigo = col("cdcliente", "Código", false, true, 90);
  codigo.editor = widgets::Editor::Search;
  // Holds the columns for both sorts of stop, customer and place; AplicarTipo hides the set that
  // does not apply. The search handler matches the clicked column by its position in this list.
  grdcliente_->setColumns({col("nusequencia", "Sequência", false, true, 70), codigo,
                           col("nmcliente", "Cliente", true, true, 220), col("dsendereco", "Endereço", true, true, 200),
                           col("dsnumero", "Número", true, true, 60), col("nmbairrocliente", "Bairro", true, true, 120),
                           col("nmmunicipio", "Município", true, true, 140), col("sguf", "UF", true, true, 40),
                           col("dsobservacao", "Observação", false, true, 200),
                           colunaLista("cduf", "UF", "uf", "sguf"), colunaLista("cdmunicipio", "Município", "municipio"),
                           col("nmbairro", "Bairro", false, true, 120)});
  lc->addWidget(ui::view::Navegador(*grdcliente_, clientes, "tlbcliente"));
  lc->addWidget(grdcliente_, 1);
  QWidget* valores = pagina(pgc_, "tbsvalorentrega", "Valor Entrega");
  auto* lv = new QVBoxLayout(valores);
  auto* gv = new widgets::DataGrid(*qryitrotavalor_, valores);
  gv->setObjectName("grditrotavalor");
  gv->setInteraction(&session().interaction());
  gv->setColumns({col("qtitem", "Quantidade", false, true, 100), col("vlunitario", "Valor", false, true, 100)});
  lv->addWidget(ui::view::Navegador(*gv, valores, "tlbitrotavalor"));
  lv->addWidget(gv, 1);

  ui::TRegistro& reg = criarControlador("rota", "Rota", "a", q);
  // The route and both details go to the adapter, while addDataset names just the details, as the
  // controller already received the route's query.
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get(), qryitrotavalor_.get()});
  reg.addDataset(*qrydetail_);
  reg.addDataset(*qryitrotavalor_);
  q.onNewRecord = [this](db::Dataset& ds) {
    // The pending code is passed through a local variable and stored back in the controller after
    // the call.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("rota", "Rota", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
  };
  // Brings frota_ in line with the record on screen: the route's fields, then its stops, then the
  // layout for its kind. An empty dataset leaves the previous state untouched.
  q.afterScroll = [this](db::Dataset& ds) {
    if (ds.isEmpty()) return;
    frota_->Select(ds);
    frota_->ItRota.Ler(*qrydetail_);
    AplicarTipo();
  };
  q.onValidate("cdtprota", [this](db::Field&) { AplicarTipo(); });
  // A stop or value typed under a new route posts the route first.
  for (db::Query* d : {qrydetail_.get(), qryitrotavalor_.get()})
    d->beforeInsert = [this](db::Dataset&) {
      // The two tests run in sequence on purpose: a new route is posted, which takes it to Browse,
      // and is then put back into edit. A route already being edited passes both tests unchanged.
      if (qry_->state() == db::Dataset::State::Insert) qry_->post();
      if (qry_->state() == db::Dataset::State::Browse && !qry_->isEmpty()) qry_->edit();
    };
  // Stops and values carry who made and last changed them, as the route does.
  for (db::Query* d : {qrydetail_.get(), qryitrotavalor_.get()})
    d->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  // Links the new stop to the current route and gives it its own key. The sequence continues from
  // the row count, so a route with three stops proposes 4.
  qrydetail_->onNewRecord = [this](db::Dataset& n) {
    n.field("cdempresa").setInt64(session().cdempresa());
    n.field("cdrota").setInteger(qry_->field("cdrota").asInteger());
    n.field("cditrota").setInteger(persistence::TGerar::GerarCodigo("itrota"));
    n.field("nusequencia").setInteger(qrydetail_->recordCount() + 1);
  };
  qryitrotavalor_->onNewRecord = [this](db::Dataset& n) {
    n.field("cdempresa").setInt64(session().cdempresa());
    n.field("cdrota").setInteger(qry_->field("cdrota").asInteger());
    n.field("cditrotavalor").setInteger(persistence::TGerar::GerarCodigo("itrotavalor"));
  };
  // The stop's customer: its name and address, refused when unknown.
  qrydetail_->onValidate("cdcliente", [this](db::Field& f) {
    db::Dataset& n = *qrydetail_;
    // An empty or zero code is accepted, because a stop may be a place rather than a customer.
    if (f.isNull() || f.asInt64() == 0) {
      n.field("nmcliente").setNull();
      return;
    }
    masterdata::TCliente c;
    if (!c.Select(f.asInt64()))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Cliente");
    // Abort stops the validation here, before any of the customer's data reaches the stop.
    if (c.ConsistirMunicipioPais("cliente")) throw core::Abort();
    n.field("nmcliente").setString(c.nmcliente);
    n.field("dsendereco").setString(c.dsendereco);
    n.field("dsnumero").setString(c.dsnumero);
    n.field("nmbairrocliente").setString(c.nmbairro);
    n.field("nmmunicipio").setString(persistence::XRegistro::CodeToName("municipio", c.cdmunicipio));
    n.field("sguf").setString(persistence::TGetSQL::getStr("select sguf from uf where cduf=:u", {{"u", c.cduf}}));
  });
  // F11 on the stop's customer code: the customer search, without its
  // creation buttons; the chosen customer goes into the stop.
  connect(grdcliente_, &widgets::DataGrid::searchRequested, this, [this] {
    const QModelIndex i = grdcliente_->view()->currentIndex();
    const auto& cols = grdcliente_->columns();
    // The search applies to the customer code column alone. The index is compared with the size
    // first, so cols is not read past its end.
    if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() || cols[i.column()].field != "cdcliente")
      return;
    ui::view::acao(this, [this] {
      if (!qry_->editing() && !qrydetail_->editing()) return;  // the stops are read-only while browsing
      const std::int64_t cd = ui::pesquisas().Localizar("cliente", false, "");
      // Zero means no customer was chosen, and the stop stays as it was.
      if (cd == 0) return;
      db::Dataset& n = *qrydetail_;
      // A stop already being typed receives the code directly. Otherwise the current stop is put
      // into edit, or a first one is appended when the route has none.
      if (!n.editing()) {
        if (n.isEmpty()) n.append();
        else n.edit();
      }
      n.field("cdcliente").setInt64(cd);
    });
  });
  // The caption follows the name (and the neighbourhood) as they are typed.
  for (const char* f : {"nmrota", "nmbairro"})
    q.onValidate(f, [this](db::Field&) {
      const std::int64_t cd = qry_->field("cdrota").asInt64();
      const std::string nome = qry_->field("nmrota").asString();
      // Code -1 leaves the number out: "Rota - Centro" against "Rota 12 - Centro" for route 12.
      if (tela().has("pnl")) tela().setText("pnl", cd == -1 ? "Rota - " + nome : "Rota " + std::to_string(cd) + " - " + nome);
    });
  ligarAcoes([this] { actSalvarExecute(); });
  // Leaving the state while editing: the municipalities of that state; saving
  // and cancelling show them all again.
  if (QWidget* uf = findChild<QWidget*>("cbxcduf"))
    aoEvento(uf, [this](QEvent* e) {
      // Filters on leaving the field, when the state has been chosen; outside editing the list is
      // left whole.
      if (e->type() == QEvent::FocusOut && qry_->editing()) filtrarMunicipios(true);
      return false;
    });
  for (const char* a : {"actsalvar", "actcancelar"})
    if (QAction* acao_ = acao(a))
      connect(acao_, &QAction::triggered, this, [this] { filtrarMunicipios(false); });
  // "Imprimir": the route's own reports (432 ships with the program; 639 is the
  // installation's own definition), then the user reports of the form.
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  for (const auto& [numero, texto] : {std::pair{432, "432 - Rota"}, {639, "639 - Rota c/ Produto"}}) {
    QAction* r = imprimir->menu()->addAction(QString::fromUtf8(texto));
    r->setObjectName(QStringLiteral("actimprimir%1").arg(numero));
    // The init-capture copies numero because it is a structured binding, which a lambda cannot
    // capture by plain name before C++20.
    connect(r, &QAction::triggered, this, [this, numero = numero] {
      ui::view::acao(this, [this, numero] {
        // A report needs a stored route, so nothing is printed for an empty form or a code of zero
        // or less.
        if (!qry_->active() || qry_->isEmpty() || qry_->field("cdrota").asInt64() <= 0) return;
        // The condition is handed over as text and uses the alias r, so the report's query has to
        // name the route table r.
        reports::TfrmPrint::print(numero, "where r.cdempresa=" + std::to_string(session().cdempresa()) +
                                              " and r.cdrota=" + std::to_string(qry_->field("cdrota").asInt64()));
      });
    });
  }
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", q);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, kFormularioRelatorios, "rota", &q);
  if (QToolBar* tb = barraRegistro()) {
    tb->insertAction(acao("actfechar"), imprimir);
    if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(imprimir))) b->setPopupMode(QToolButton::InstantPopup);
  }
  registrarUso(this);
  concluir();
  // The first form opened stays the registered one; a second form does not replace it.
  if (!ativo()) ativo() = this;
}

// Takes the municipality filter off, since that list outlives the form. The registered pointer is
// cleared only if it is this form, so closing a second one does not unregister the first.
Tfrmrota::~Tfrmrota() {
  filtrarMunicipios(false);
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

bool Tfrmrota::Abrir(std::int64_t cdrota) { return controlador().RegistroAbrir(cdrota); }

// Pending detail rows are posted first, so that a cell still being typed is part of the save. If
// just a stop or a value was changed, the route is put into edit before Salvar is called.
void Tfrmrota::actSalvarExecute() {
  if (!qry_->editing() && !qrydetail_->editing() && !qryitrotavalor_->editing()) return;
  for (db::Query* d : {qrydetail_.get(), qryitrotavalor_.get()})
    if (d->editing()) d->post();
  if (!qry_->editing()) qry_->edit();
  controlador().Salvar(true);
}

// Refused while the route is being edited. The stops are read from the grid's query first, because
// the import checks for repeated customers and numbers new stops against that list.
void Tfrmrota::actImportarClientesExecute() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  frota_->Select(*qry_);
  frota_->ItRota.Ler(*qrydetail_);
  if (!frota_->ImportarCliente()) return;
  session().interaction().inform("Clientes importados.");
  // Reopens the route because the import stored its rows through its own commands and not through
  // qrydetail_.
  Abrir(frota_->cdrota);
}

void Tfrmrota::filtrarMunicipios(bool filtrar) {
  db::Dataset* m = nullptr;
  try {
    m = &persistence::dtmmain().RetornarDataSourceTabela("municipio");
  } catch (const std::exception&) {
    // Without the municipality table there is nothing to filter, so the failure is ignored. The
    // destructor also calls this method, and an exception leaving it there would end the program.
    return;
  }
  if (!m->active()) return;
  if (!filtrar) {
    m->setFiltered(false);
    return;
  }
  // A route without a state passes 0 as the state code.
  persistence::Tdtmmain::Municipio_Filtro_(qry_->field("cduf").isNull() ? 0 : qry_->field("cduf").asInt64(), *m);
}

// Shows the parts of the form that the route's kind uses. With no kind, or one that is not found,
// the current layout stays.
void Tfrmrota::AplicarTipo() {
  const std::int64_t cd = qry_->field("cdtprota").asInt64();
  if (cd == 0) return;
  TTpRota& t = frota_->tprota;
  if (!t.Select(cd)) return;
  // The two column sets exclude each other: "S" shows the customer's code, name and address, and
  // any other value shows the stop's own state, municipality and neighbourhood.
  const bool clientes = t.boitemcliente == "S";
  for (const char* f : {"cdcliente", "nmcliente", "dsendereco", "dsnumero", "nmbairrocliente", "nmmunicipio", "sguf"})
    grdcliente_->setColumnVisible(f, clientes);
  for (const char* f : {"cduf", "cdmunicipio", "nmbairro"}) grdcliente_->setColumnVisible(f, !clientes);
  grdcliente_->setColumnVisible("dsobservacao", t.boobservacao == "S");
  // Ties each label and its control to one flag so that both appear or vanish together. The
  // pointers refer to frota_->tprota, loaded just above.
  for (const auto& [rotulo, caixa, flag] :
       {std::tuple{"lblcduf", "cbxcduf", &t.bouf}, {"lblcdmunicipio", "cbxcdmunicipio", &t.bomunicipio},
        {"lblnmbairro", "edtnmbairro", &t.bobairro}})
    for (const char* n : {rotulo, caixa})
      if (tela().has(n)) tela().setVisible(n, *flag == "S");
  paginaVisivel("Valor Entrega", t.bovalor == "S");
}

}  // namespace orvane::transport::view
