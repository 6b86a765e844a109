/*
 * Edits an account of the 0500 chart with its CFOP rows, as a master query and a detail query
 * under one record controller. The constructor wires the events: opening an account reopens its
 * rows, posting validates and stamps it, and deleting it removes the rows in the same transaction.
 * Saving posts the detail and the master before the controller's Salvar is called. The first
 * window open is kept in ativo(), through which the registered opener reaches it by code.
 */
#include "sped/ui/view/plcontabil0500.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::sped::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;


// Returns a reference to the static pointer, so the constructor and the destructor can assign it.
// The pointer does not own the window, and it is null while no window is registered.
TfrmPlContabil0500*& TfrmPlContabil0500::ativo() {
  static TfrmPlContabil0500* f = nullptr;
  return f;
}

TfrmPlContabil0500::TfrmPlContabil0500(QWidget* owner)
    : RecordFormWindow(owner, "frmplcontabil0500", "Plano Contas 0500 PIS/COFINS") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM PLCONTABIL0500 WHERE CDEMPRESA=:CDEMPRESA AND CDPLCONTABIL0500=:CDPLCONTABIL0500");
  qry_->setUpdateTable("plcontabil0500");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql(
      "SELECT * FROM ITPLCONTABIL0500 WHERE CDEMPRESA=:CDEMPRESA AND CDPLCONTABIL0500=:CDPLCONTABIL0500 ORDER BY "
      "CDITPLCONTABIL0500");
  qryit_->setUpdateTable("itplcontabil0500");
  qryit_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Plano Contas 0500 PIS/COFINS");
  pnl_ = cab.pnl;
  cab.grade->addWidget(new QLabel("Nome", this), 1, 2);
  QWidget* nome = campo(*qry_, "nmplcontabil0500", this);
  nome->setMinimumWidth(360);
  cab.grade->addWidget(nome, 1, 3);
  cab.grade->setColumnStretch(5, 1);
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), nome}) widgets::installFocusColors(w);
  ui::TRegistro& reg = criarControlador("plcontabil0500", "Plano Contas 0500 PIS/COFINS", "o", *qry_);
  reg.setControleNome("nmplcontabil0500");
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Code -1 stands for no stored account here; the queries are opened before the editors are bound
  // and before the CFOP column gets its caption and required flag.
  qry_->setParam("CDPLCONTABIL0500", std::int64_t{-1});
  qry_->open();
  qryit_->open();
  qryit_->setDisplayName("cdcfop", "CFOP");
  qryit_->setRequired("cdcfop", true);
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});
  // A deleted account takes its CFOP rows along, in the same transaction.
  qry_->beforeDelete = [this](db::Dataset& ds) { codigoExcluido_ = ds.field("cdplcontabil0500").asInt64(); };
  // The code comes from codigoExcluido_, which beforeDelete noted while the row was still the
  // current one; this step does not depend on the row still being in the dataset.
  reg.setPassoExclusao([this](db::Transaction& tr) {
    db::Statement st(tr, "delete from itplcontabil0500 where cdempresa=:e and cdplcontabil0500=:c");
    st.setAll({{"e", session().cdempresa()}, {"c", codigoExcluido_}});
    st.execute();
  });
  {
    // Keeps a handler installed earlier and calls it first, because assigning afterOpen replaces
    // it. The detail is then closed and opened again, so its rows belong to the account just
    // opened and not to the previous one.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qryit_->close();
      qryit_->open();
    };
  }
  // An account needs its name, and what its register 0500 carries: the
  // nature, the indicator and the account's code; its date of inclusion or
  // change, when none was typed, is the day it is saved. Every post stamps
  // the change.
  qry_->beforePost = [](db::Dataset& ds) {
    // A value of blanks alone counts as missing. The first missing field stops the post, and its
    // column name goes with the error: an empty dsconta gives "código da conta é um campo
    // obrigatório."
    for (const auto& [campo, nome] : std::vector<std::pair<const char*, const char*>>{
             {"nmplcontabil0500", "nome"}, {"cdtpplcontabil0500", "tipo"}, {"tpindcta", "indicador"},
             {"dsconta", "código da conta"}})
      if (ds.field(campo).isNull() || core::trimBlanks(ds.field(campo).asString()).empty())
        throw core::ValidationError(std::string(nome) + " é um campo obrigatório.", campo);
    // A typed date is kept; a null one takes the day of the server's clock, not of the
    // workstation's.
    if (ds.field("dtplcontabil0500").isNull()) ds.field("dtplcontabil0500").setDate(core::Date(session().serverTimestamp()));
    ui::TRegistro::set_update(ds);
  };
  ligarDetalhe(*qry_, *qryit_, {"cdplcontabil0500", "itplcontabil0500", true, true});

  Grade g = grupo("Conta", "gbxconta", this);
  g.par("Tipo", lookup(*qry_, "cdtpplcontabil0500", "tpplcontabil0500", this));
  g.par("Nível", campo(*qry_, "nunivel", this));
  g.par("Data", dataEdit(*qry_, "dtplcontabil0500", this));
  g.par("Indicador", escolha(*qry_, "tpindcta", {{"A", "Analítico"}, {"S", "Sintético"}}, this, "cbxtpindcta"));
  // The code the fiscal files report for the account (COD_CTA).
  g.par("Código da Conta", campo(*qry_, "dsconta", this));
  auto* stpis = new widgets::DbLookupCombo(*qry_, "nustpis", persistence::dtmmain().RetornarDataSourceTabela("stpis"),
                                           "nustpis", "nmstpis", this);
  stpis->setObjectName("cbxnustpis");
  g.par("Situação Tributária  PIS", stpis);
  raiz()->addWidget(g.dono);
  Grade r = grupo("Considerar para os registros", "gbxregistros", this);
  // The caption argument is empty because each check box carries its own text, such as "M400".
  for (const auto& [c, t] : std::vector<std::pair<const char*, const char*>>{
           {"bom400", "M400"}, {"bom410", "M410"}, {"bom800", "M800"}, {"bom810", "M810"}, {"bod205", "D205"},
           {"bod201", "D201"}})
    r.par("", marca(*qry_, c, t, this));
  raiz()->addWidget(r.dono);

  QWidget* corpo = nullptr;
  gradeDetalhe(this, corpo, *qry_, *qryit_, "itplcontabil0500", {coluna("cdcfop", "CFOP")});
  // gradeDetalhe hands the grid's container back through corpo. The search action is added only if
  // the toolbar is found under this name.
  if (auto* tb = corpo->findChild<QToolBar*>("tlbitplcontabil0500")) {
    QAction* cfop = tb->addAction(QStringLiteral("Localizar CFOP"));
    cfop->setObjectName("actlocalizarcfop");
    connect(cfop, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actLocalizarCfopExecute(); }); });
  }
  raiz()->addWidget(corpo, 1);

  // The caption shows the code and the name, so it is rewritten when either changes and, below,
  // when another row becomes current.
  for (const char* c : {"nmplcontabil0500", "cdplcontabil0500"})
    qry_->onChange(c, [this](db::Field&) { atualizarCabecalho(); });
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };
  enterComoTab(this);
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // A second window leaves the first one registered, so the opener keeps addressing the first.
  if (!ativo()) ativo() = this;
}

TfrmPlContabil0500::~TfrmPlContabil0500() {
  // A window that is not the registered one leaves the pointer alone when it closes; the
  // registered one clears it, so the opener does not call a destroyed window.
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmPlContabil0500::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// The caption as the controller writes it: the display name, the code and the
// name ("-1", a new account, without its code), while they are typed too.
void TfrmPlContabil0500::atualizarCabecalho() {
  if (!pnl_) return;
  ui::TRegistro::ConfigurarPanel("plcontabil0500", "Plano Contas 0500 PIS/COFINS", "cd", &tela(), *qry_);
}

void TfrmPlContabil0500::actLocalizarCfopExecute() {
  // Rows of the account only while it is being typed.
  if (!qry_->editing() && !qryit_->editing()) return;
  const std::int64_t cfop = ui::pesquisas().Localizar("cfop", false, "");
  // Zero means that no CFOP was chosen, and the rows stay as they are.
  if (cfop == 0) return;
  // A row already being typed receives the code; otherwise a new one is appended for it. Choosing
  // 5102 while no CFOP row is in edit therefore adds a row with 5102.
  if (!qryit_->editing()) qryit_->append();
  qryit_->field("cdcfop").setInt64(cfop);
}

void TfrmPlContabil0500::actSalvarExecute() {
  // Taking the focus away lets the editor still being typed in hand its text to the dataset before
  // the posts below.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // Both queries are posted first, so the controller finds no row half edited. The master's post
  // runs the beforePost checks, and an error there ends the method before Salvar.
  if (qryit_->editing()) qryit_->post();
  if (qry_->editing()) qry_->post();
  controlador().Salvar(true);
}

void registrarPlContabil0500() {
  app::view::registerModuleForm("actplcontabil0500",
                                [](QWidget* owner) -> QWidget* { return new TfrmPlContabil0500(owner); });
  app::registerOpener("plcontabil0500", [](std::int64_t codigo) {
    // The opener works on a window that already exists; with none registered it does nothing.
    if (TfrmPlContabil0500* f = TfrmPlContabil0500::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::sped::view
