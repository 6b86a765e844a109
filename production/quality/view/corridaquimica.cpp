/*
 * Builds the window of the chemical heat and carries its open, save, copy and print actions. The
 * heat's query is the master of three detail queries, and opening it opens them too. Edits go from
 * the widgets into these datasets, through the rules controller and then through the record
 * controller to the database, after which the heat is read again. Copying bypasses the datasets:
 * the model writes the new rows and the window then opens them. The print action follows the
 * certificates dataset and is recalculated whenever that one moves or changes state.
 */
#include "production/quality/view/corridaquimica.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <string>

#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "production/quality/controller/corridaquimica.h"
#include "production/quality/model/corridaquimica.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/record/view/campos_documento.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::production::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

// Returns the pointer by reference, so the constructor and destructor can set it through the same
// call that others read it with.
Tfrmcorridaquimica*& Tfrmcorridaquimica::ativo() {
  static Tfrmcorridaquimica* f = nullptr;
  return f;
}

// The order matters: queries first, then the widgets bound to them, then the record controller and
// the opening hook, then the first open, and last the rules controller, which receives datasets
// already open.
Tfrmcorridaquimica::Tfrmcorridaquimica(QWidget* owner)
    : RecordFormWindow(owner, "frmcorridaquimica", "Corrida Química") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM CORRIDAQUIMICA WHERE CDEMPRESA=:CDEMPRESA AND CDCORRIDAQUIMICA=:CDCORRIDAQUIMICA");
  qry_->setUpdateTable("corridaquimica");
  // Makes a detail query that follows the heat. The parameters CDEMPRESA and CDCORRIDAQUIMICA in
  // its SQL bear the names of the heat's own fields. The update table is named because the SELECT
  // also brings columns of joined tables, which are for display.
  auto detalhe = [&](std::unique_ptr<db::Query>& q, const char* sql, const char* tabela) {
    q = std::make_unique<db::Query>(con);
    q->setSql(sql);
    q->setUpdateTable(tabela);
    q->setMaster(qry_.get());
  };
  detalhe(elementos_,
          "SELECT I.*, E.NMELEMENTOQUIMICO FROM ITCORRIDAQUIMICA I LEFT JOIN ELEMENTOQUIMICO E ON "
          "E.CDEMPRESA=I.CDEMPRESA AND E.CDELEMENTOQUIMICO=I.CDELEMENTOQUIMICO WHERE I.CDEMPRESA=:CDEMPRESA AND "
          "I.CDCORRIDAQUIMICA=:CDCORRIDAQUIMICA ORDER BY I.CDELEMENTOQUIMICO",
          "itcorridaquimica");
  // The customer is reached through the sales order. The left joins keep a certificate without an
  // order in the list, with an empty customer name.
  detalhe(certificados_,
          "SELECT C.*, CL.NMCLIENTE FROM CERTIFICADOQUALIDADE C LEFT JOIN PEDIDO P ON P.CDEMPRESA=C.CDEMPRESA AND "
          "P.CDPEDIDO=C.CDPEDIDO LEFT JOIN CLIENTE CL ON CL.CDEMPRESA=P.CDEMPRESA AND CL.CDCLIENTE=P.CDCLIENTE WHERE "
          "C.CDEMPRESA=:CDEMPRESA AND C.CDCORRIDAQUIMICA=:CDCORRIDAQUIMICA ORDER BY C.CDCERTIFICADOQUALIDADE",
          "certificadoqualidade");
  // The orders of every certificate of the heat, so rows typed under a new
  // certificate stay while the certificates move.
  detalhe(ordens_,
          "SELECT O.*, C.NUPEDIDO FROM CERTIFICADOORDPRODUCAO O JOIN CERTIFICADOQUALIDADE C ON "
          "C.CDEMPRESA=O.CDEMPRESA AND C.CDCERTIFICADOQUALIDADE=O.CDCERTIFICADOQUALIDADE WHERE "
          "C.CDEMPRESA=:CDEMPRESA AND C.CDCORRIDAQUIMICA=:CDCORRIDAQUIMICA ORDER BY O.CDCERTIFICADOQUALIDADE, "
          "O.CDCERTIFICADOORDPRODUCAO",
          "certificadoordproducao");

  db::Query& q = *qry_;
  const Cabecalho cab = criarCabecalho("Corrida Química");
  Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 3;
  topo.par("lblnucorridaquimica", "Número", nomeado(campo(q, "nucorridaquimica", this), "edtnucorridaquimica"));
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lblcdtpgradevalor", "Tipo Grade Valor",
           lookup(q, "cdtpgradevalor", "tpgradevalor", this, {}, "cbxcdtpgradevalor"));

  QTabWidget* pgc = criarPaginas();
  // Puts a grid with its toolbar on a page. The name builds the object names: "elementos" gives
  // "grdelementos" and "tlbelementos", and "actelementos" is handed to the detail actions. Those
  // also receive the heat's query, besides the detail's own.
  auto grade = [&](QWidget* pai, db::Query& d, const char* nome, std::vector<widgets::Column> colunas) {
    auto* l = new QVBoxLayout(pai);
    auto* g = new widgets::DataGrid(d, pai);
    g->setObjectName(QString("grd") + nome);
    g->setInteraction(&session().interaction());
    g->setColumns(std::move(colunas));
    QToolBar* tb = ui::view::Navegador(*g, pai, QString("tlb") + nome);
    acoesDetalhe(tb, (std::string("act") + nome).c_str(), q, d, this);
    l->addWidget(tb);
    l->addWidget(g, 1);
    return g;
  };
  grade(pagina(pgc, "tbselementos", "Elementos Químicos"), *elementos_, "elementos",
        {col("cdelementoquimico", "Código", false, true, 80), col("nmelementoquimico", "Elemento Químico", true, true, 220),
         col("qtitem", "Quantidade", false, true, 100)});
  // Certificates and production orders share this page, one above the other, with the height split
  // two to one.
  QWidget* cert = pagina(pgc, "tbscertificado", "Certificado");
  auto* cl = new QVBoxLayout(cert);
  auto* wc = new QWidget(cert);
  auto* wo = new QWidget(cert);
  grade(wc, *certificados_, "certificados",
        {col("cdcertificadoqualidade", "Certificado", true, true, 80), col("nupedido", "Pedido", false, true, 90),
         col("nmcliente", "Cliente", true, true, 220), col("dtemissao", "Emissão", false, true, 90),
         col("nuseguranca", "Nº Segurança", true, true, 100)});
  grade(wo, *ordens_, "ordens",
        {col("nupedido", "Pedido", true, true, 90), col("cdordproducao", "Ordem Produção", false, true, 100)});
  cl->addWidget(wc, 2);
  cl->addWidget(wo, 1);

  criarOpcoes({{"Copiar", "actcopiar", [this] { Copiar(); }}});
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  barraRegistro()->addAction(imprimir);
  auto* a310 = new QAction(QString::fromUtf8("310 - Imprimir"), this);
  // estadoImprimir finds the action by this name, so both must change together.
  a310->setObjectName("actimprimir310");
  addAction(a310);
  connect(a310, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { Imprimir310(); }); });
  // The button may come without a menu; the action then belongs to the window alone.
  if (imprimir->menu()) imprimir->menu()->addAction(a310);

  ui::TRegistro& reg = criarControlador("corridaquimica", "Corrida Química", "a", *qry_);
  // The heat and its three details are handed over together, so that one save covers all four.
  reg.setSchemaAdapter({qry_.get(), elementos_.get(), certificados_.get(), ordens_.get()});
  for (db::Query* d : {elementos_.get(), certificados_.get(), ordens_.get()}) reg.addDataset(*d);
  // Must be set before the first open below, or the details would stay closed. Those already open
  // are left alone.
  qry_->afterOpen = [this](db::Dataset&) {
    for (db::Query* d : {elementos_.get(), certificados_.get(), ordens_.get()})
      if (!d->active()) d->open();
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The code -1 stands for no heat: the form starts empty, yet with its datasets open and their
  // fields known.
  qry_->setParam("CDCORRIDAQUIMICA", std::int64_t{-1});
  qry_->open();
  ctl_ = std::make_unique<TControllerCorridaQuimica>(*qry_, *elementos_, *certificados_, *ordens_);
  // Moving between certificates and adding or removing them both reach estadoImprimir through this
  // link.
  auto* link = new widgets::DatasetLink(*certificados_, this);
  connect(link, &widgets::DatasetLink::stateChanged, this, [this] { estadoImprimir(); });
  connect(link, &widgets::DatasetLink::scrolled, this, [this] { estadoImprimir(); });
  reg.setRegrasForm([this] { estadoImprimir(); });
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // The first window open holds the place; a later one does not take it over.
  if (!ativo()) ativo() = this;
}

// Clears the shared pointer only if it is this window's. The events are released in the body,
// while the queries and the controller still exist, since members are destroyed after it.
Tfrmcorridaquimica::~Tfrmcorridaquimica() {
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

// Gives 0 when the query is closed, has no row or the row has no code yet; callers take 0 as
// nothing to work on.
std::int32_t Tfrmcorridaquimica::codigo() const {
  return qry_->active() && !qry_->isEmpty() && !qry_->field("cdcorridaquimica").isNull()
             ? qry_->field("cdcorridaquimica").asInteger()
             : 0;
}

// Only a heat with certificates prints.
void Tfrmcorridaquimica::estadoImprimir() {
  if (QAction* a = acao("actimprimir310"))
    a->setEnabled(certificados_ && certificados_->active() && !certificados_->isEmpty());
}

// The print state is recalculated whether or not the heat was found.
bool Tfrmcorridaquimica::Abrir(std::int64_t cd) {
  const bool achou = controlador().RegistroAbrir(cd);
  estadoImprimir();
  return achou;
}

// Saving runs in a fixed order. Taking the focus away lets the editor in use hand over its text,
// and element and order rows in edit are posted. The heat number is then checked or assigned,
// before Salvar writes it.
void Tfrmcorridaquimica::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  for (db::Query* d : {elementos_.get(), ordens_.get()})
    if (d->editing()) d->post();
  ctl_->AntesDeSalvar();
  // When the save does not go through, the form stays as it is, with what was typed.
  if (!controlador().Salvar(false)) return;
  // Reading the heat again brings what the database now holds, joined names included.
  if (const std::int32_t cd = codigo(); cd != 0) Abrir(cd);
}

void Tfrmcorridaquimica::Copiar() {
  const std::int32_t cd = codigo();
  // The model copies the rows stored in the database, so a heat still in edit is not copied: its
  // pending changes would be missing from the copy.
  if (cd == 0 || qry_->editing()) return;
  if (const std::int32_t novo = TModelCorridaQuimica::Copiar(cd); novo > 0) Abrir(novo);
}

void Tfrmcorridaquimica::Imprimir310() {
  // A certificate row that has no code yet cannot be printed, and the call ends quietly.
  if (!certificados_->active() || certificados_->isEmpty() || certificados_->field("cdcertificadoqualidade").isNull())
    return;
  // The certificate's coded step takes the certificate's code and keeps to the session's company.
  reports::TfrmPrint::print(310, std::to_string(certificados_->field("cdcertificadoqualidade").asInt64()));
}

void Tfrmcorridaquimica::aoMostrar() {
  // Each showing starts with the data locked, on the first page and with the cursor in the code
  // box, ready for a record to be chosen.
  controlador().set_readonly_dados(true);
  paginas()->setCurrentIndex(0);
  edtcodigo()->setFocus();
  estadoImprimir();
}

}  // namespace orvane::production::view
