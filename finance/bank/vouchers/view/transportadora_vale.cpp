/*
 * Builds the record form of a carrier voucher on top of RecordFormWindow. Most of the behaviour
 * sits in hooks on qry_: they number and fill a new voucher, check the carrier and fetch its name,
 * and refuse an incomplete record before it is posted. When qry_ scrolls, carregarBaixas reopens
 * qrybaixa_ for the voucher shown, which feeds the read-only settlement grid. The constructor's
 * order matters, since qry_ is opened before criarCampos binds editors to it.
 */
#include "finance/bank/vouchers/view/transportadora_vale.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/carriers/model/transportadora.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {
// A closed dataset counts as empty, and the short circuit keeps the field from being looked up in
// that case.
bool vazioVale(db::Dataset& ds, const char* c) { return !ds.active() || ds.field(c).isNull(); }
}  // namespace

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it. It is null while no window is registered.
TfrmTransportadoraVale*& TfrmTransportadoraVale::ativo() {
  static TfrmTransportadoraVale* p = nullptr;
  return p;
}

TfrmTransportadoraVale::TfrmTransportadoraVale(QWidget* owner)
    : RecordFormWindow(owner, "frmtransportadoravale", "Vale para Transportadora") {
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql("SELECT TRANSPORTADORAVALE.*,TRANSPORTADORA.NMTRANSPORTADORA FROM TRANSPORTADORAVALE LEFT JOIN "
               "TRANSPORTADORA ON TRANSPORTADORA.CDEMPRESA=TRANSPORTADORAVALE.CDEMPRESA AND "
               "TRANSPORTADORA.CDTRANSPORTADORA=TRANSPORTADORAVALE.CDTRANSPORTADORA WHERE "
               "TRANSPORTADORAVALE.CDEMPRESA=:CDEMPRESA AND TRANSPORTADORAVALE.CDTRANSPORTADORAVALE=:CDTRANSPORTADORAVALE");
  // The SELECT joins in the carrier's name, so the table that receives the updates has to be named
  // explicitly.
  qry_->setUpdateTable("transportadoravale");
  qrybaixa_ = std::make_unique<db::Query>(session().confire());
  criarCabecalho("Vale para Transportadora");
  criarPaginas();
  criarControlador("transportadoravale", "Vale para Transportadora", "o", *qry_);
  qry_->setParam("cdempresa", session().cdempresa());
  // Opening on code -1 makes the fields available to the editors before a real voucher is
  // requested through Abrir.
  qry_->setParam("cdtransportadoravale", std::int64_t{-1});
  qry_->open();
  qry_->onNewRecord = [this](db::Dataset& ds) {
    // NewRecord gets a local copy of the pending insertion code. The controller's own value is
    // replaced below with the newly generated code, so the record and codigoinsercao end up
    // holding the same number.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("transportadoravale", "Vale para Transportadora", "cd", &tela(), "edtcodigo", ds,
                             pendente, "dtemissao");
    const std::int64_t cd = persistence::TGerar::GerarCodigo("transportadoravale");
    ds.field("cdtransportadoravale").setInt64(cd);
    controlador().codigoinsercao = cd;
    ds.field("dtemissao").setValue(core::Date(session().serverTimestamp()));
    // The amounts start at zero and not null. A vlvalor left at zero is still refused by
    // beforePost.
    for (const char* c : {"vlvalor", "vlbaixa", "vlsaldo"}) ds.field(c).setCurrency({});
  };
  // Checks run in the order value, carrier, status, and the first failure throws, which stops the
  // post with the later checks not made. For value and carrier the focus moves to the field before
  // the throw.
  qry_->beforePost = [this](db::Dataset& ds) {
    if (vazioVale(ds, "vlvalor") || ds.field("vlvalor").asCurrency() <= core::Currency()) {
      tela().setFocus("vlvalor");
      throw core::ValidationError("Valor Original deve ser maior zero.", "vlvalor");
    }
    if (vazioVale(ds, "cdtransportadora") || ds.field("cdtransportadora").asInt64() == 0) {
      tela().setFocus("cdtransportadora");
      throw core::ValidationError("transportadora é um campo obrigatório.", "cdtransportadora");
    }
    // A database without a status marked new gives the voucher none.
    if (vazioVale(ds, "cdsttransportadoravale"))
      throw core::ValidationError("status é um campo obrigatório.", "cdsttransportadoravale");
    // Only an insert sets the balance: a new voucher of 500.00 starts with vlsaldo 500.00. Editing
    // vlvalor on an existing voucher does not touch the balance here, so settlements already
    // deducted are not overwritten.
    if (ds.state() == db::Dataset::State::Insert) ds.field("vlsaldo").setCurrency(ds.field("vlvalor").asCurrency());
    ui::TRegistro::set_update(ds);
  };
  qry_->onValidate("cdtransportadora", [this](db::Field& f) {
    // A carrier that exists and whose status allows its use.
    masterdata::TModelTransportadora::CdTransportadoraOnValidate(f);
    // Runs after the model's check, so a carrier refused there by an exception leaves the old name
    // in place. A null code clears the name without a query.
    const std::string nome =
        f.isNull() ? std::string()
                   : core::trimRight(persistence::TGetSQL::getStr(
                         "select nmtransportadora from transportadora where cdempresa=:e and cdtransportadora=:c",
                         {{"e", session().cdempresa()}, {"c", f.asInt64()}}));
    qry_->field("nmtransportadora").setString(nome);
  });
  // Set after qry_ was opened above, so that first open does not reach carregarBaixas through this
  // hook.
  qry_->afterScroll = [this](db::Dataset&) { carregarBaixas(); };
  criarCampos();
  // "Imprimir": the user reports of the form on the voucher shown.
  reports::view::TDTModuleMenuRelat::BotaoImprimirRegistro(this, barraRegistro(), acao("actfechar"),
                                                           "transportadoravale", *qry_);
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // The first window open takes the slot. One created while it is occupied does not replace it,
  // and for that reason the destructor clears the pointer only when it is its own.
  if (!ativo()) ativo() = this;
}

TfrmTransportadoraVale::~TfrmTransportadoraVale() {
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmTransportadoraVale::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmTransportadoraVale::criarCampos() {
  db::Dataset& ds = *qry_;
  auto* pagina = new QWidget(paginas());
  pagina->setObjectName("tbsvale");
  auto* pl = new QVBoxLayout(pagina);
  Grade g = grupo("Vale", "gbxvale", pagina);
  g.par("Emissão", dataEdit(ds, "dtemissao", g.dono));
  g.par("Baixa", dataEdit(ds, "dtbaixa", g.dono));
  g.par("Transportadora", codigoBusca(ds, "cdtransportadora", g.dono, buscaTabela(ds, "transportadora")));
  {
    // This edit is not bound to the dataset. The onChange handler below fills it, which is how the
    // name set by the carrier's validation reaches the screen.
    auto* n = new QLineEdit(g.dono);
    n->setObjectName("nmtransportadora");
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    g.par("", n);
    qry_->onChange("nmtransportadora",
                   [n](db::Field& f) { n->setText(QString::fromStdString(f.isNull() ? "" : f.asString())); });
  }
  g.par("Tipo", lookup(ds, "cdtptransportadoravale", "tptransportadoravale", g.dono));
  g.par("Status", lookup(ds, "cdsttransportadoravale", "sttransportadoravale", g.dono));
  g.par("Original", valor(ds, "vlvalor", g.dono));
  QWidget* saldo = valor(ds, "vlsaldo", g.dono);
  g.par("Saldo", saldo);
  QWidget* baixa = valor(ds, "vlbaixa", g.dono);
  g.par("Baixa", baixa);
  g.par("Histórico", campo(ds, "nmtransportadoravale", g.dono), 2);
  pl->addWidget(g.dono);
  auto* lblobservacao = new QLabel(QString::fromUtf8("Observação"), pagina);
  lblobservacao->setObjectName("lbldsobservacao");
  pl->addWidget(lblobservacao);
  QWidget* obs = memo(ds, "dsobservacao", pagina);
  lblobservacao->setBuddy(obs);
  pl->addWidget(obs);
  // The settlements of the voucher, with the CT-e each one paid.
  auto* lblbaixa = new QLabel("Baixas", pagina);
  lblbaixa->setObjectName("lblbaixa");
  pl->addWidget(lblbaixa);
  grade_ = new widgets::DataGrid(*qrybaixa_, pagina);
  grade_->setObjectName("grdbaixa");
  grade_->setReadOnly(true);
  // This local hides the valor() function that builds the amount editors, so those editors have to
  // be created above this point.
  widgets::Column valor = coluna("VLBAIXA", "Valor Baixa", true);
  valor.footer = widgets::Summary::Sum;
  valor.mask = "###,###,##0.00";
  grade_->setColumns({coluna("NUCTE", "CTE", true), coluna("DTEMISSAO", "Emissão", true),
                      coluna("DTBAIXA", "Baixa", true), valor});
  grade_->setFooterVisible(true);
  pl->addWidget(grade_, 1);
  paginas()->addTab(pagina, "Vale");
  // Both amounts are shown but not typed: the balance gets its first value in beforePost.
  for (const char* c : {"vlsaldo", "vlbaixa"}) tela().setReadOnly(c, true);
}

void TfrmTransportadoraVale::carregarBaixas() {
  // The query is closed before its SQL is replaced. With no voucher loaded, or one without a code,
  // the filter falls back to 0, so the statement stays valid.
  qrybaixa_->close();
  const std::int64_t cd = qry_->active() && !qry_->isEmpty() && !qry_->field("cdtransportadoravale").isNull()
                              ? qry_->field("cdtransportadoravale").asInt64()
                              : 0;
  // The LEFT JOIN keeps a settlement whose CT-e row is absent; its CTE and Emissão cells are then
  // empty, but its amount still counts in the footer sum.
  qrybaixa_->setSql("SELECT TRANSPORTADORAVALEBAIXA.*,CTE.NUCTE,CTE.DTEMISSAO FROM TRANSPORTADORAVALEBAIXA LEFT JOIN CTE "
                    "ON CTE.CDEMPRESA=TRANSPORTADORAVALEBAIXA.CDEMPRESA AND CTE.CDCTE=TRANSPORTADORAVALEBAIXA.CDCTE "
                    "WHERE TRANSPORTADORAVALEBAIXA.CDEMPRESA=" +
                    core::formatInt(session().cdempresa()) +
                    " and transportadoravalebaixa.cdtransportadoravale=" + core::formatInt(cd));
  qrybaixa_->open();
}

void TfrmTransportadoraVale::actSalvarExecute() {
  // An editor may hand over its text only when it loses focus, so focus is removed before Salvar
  // reads the record. focusWidget() is null when nothing has focus.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // When Salvar returns false the method ends here, and focus goes to the code box only after a
  // successful save.
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

}  // namespace orvane::finance::view
