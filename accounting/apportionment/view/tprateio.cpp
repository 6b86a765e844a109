/*
 * Edits an apportionment type as a header record (qry_) with its percentage items (qryit_) in a
 * grid. The items follow the header: scrolling reopens them for the current code, inserting
 * empties them, and posting copies the header's code into them. Item edits are cached, so they
 * stay pending until Salvar, which handles both queries through the record controller. Adding,
 * deleting and searching items work only while the header is being edited. The header's nature
 * limits the accounts the items may use, so changing it checks the items again.
 */
#include "accounting/apportionment/view/tprateio.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "accounting/accounts/model/plconta.h"
#include "accounting/apportionment/controller/tprateio.h"
#include "accounting/apportionment/view/grade.h"
#include "accounting/costcentres/controller/cntcusto.h"
#include "session/classe/sessao.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/frm.h"

namespace orvane::accounting::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;

namespace {

persistence::SessionContext& session() { return persistence::session(); }

bool nulo(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }

// The member pointer chooses which company flag is read. Only "S" turns an option on; with no
// session instance it counts as off.
bool opcao(std::string masterdata::TEmpresa::*campo) {
  const app::TSessao* s = app::TSessao::instance();
  return s && s->empresa.*campo == "S";
}

}  // namespace

// Returns a reference to the static pointer itself, so the constructor and destructor can assign
// through it. It is null while no form is registered.
TfrmTpRateio*& TfrmTpRateio::ativo() {
  static TfrmTpRateio* f = nullptr;
  return f;
}

TfrmTpRateio::TfrmTpRateio(QWidget* owner) : RecordFormWindow(owner, "frmtprateio", "Tipo de Rateio") {
  // The first form registers itself; one opened while it lives does not take its place.
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM TPRATEIO WHERE CDEMPRESA=:CDEMPRESA AND CDTPRATEIO=:CDTPRATEIO");
  qry_->setUpdateTable("tprateio");
  qryit_ = std::make_unique<db::Query>(con);
  // The left joins keep items that have no cost centre or employee. The joined names and the
  // account's nature are there for display and checks, while updates go to ittprateio alone, by
  // company and item code.
  qryit_->setSql(
      "SELECT I.*, P.NMPLCONTA, P.CDNATUREZA, C.NMCNTCUSTO, F.NMFUNCIONARIO FROM ITTPRATEIO I "
      "LEFT JOIN PLCONTA P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPLCONTA=I.CDPLCONTA "
      "LEFT JOIN CNTCUSTO C ON C.CDEMPRESA=I.CDEMPRESA AND C.CDCNTCUSTO=I.CDCNTCUSTO "
      "LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=I.CDEMPRESA AND F.CDFUNCIONARIO=I.CDFUNCIONARIO "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDTPRATEIO=:CDTPRATEIO ORDER BY I.CDITTPRATEIO");
  qryit_->setUpdateTable("ittprateio", "cdempresa;cdittprateio");

  criarOpcoes({});
  const Cabecalho cab = criarCabecalho("Tipo de Rateio");
  // Puts the label at the given column and the field in the next one, spanning `colunas` columns:
  // "Natureza" at column 0 with a span of 3 has its field over columns 1 to 3.
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
  };
  rotulo("Nome", campo(*qry_, "nmtprateio", this), 1, 2);
  rotulo("Status", lookup(*qry_, "cdsttprateio", "sttprateio", this), 1, 4);
  cab.grade->setColumnStretch(3, 2);
  cab.grade->setColumnStretch(5, 1);
  rotulo("Natureza", lookup(*qry_, "cdnatureza", "natureza", this), 2, 0, 3);
  QTabWidget* pgc = criarPaginas();
  auto* pagina = new QWidget(pgc);
  pagina->setObjectName("tbsitem");
  pgc->addTab(pagina, "Itens");
  criarItens(pagina);

  ui::TRegistro& reg = criarControlador("tprateio", "Tipo de Rateio", "o", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Opened with a placeholder code, so that the fields can be named and marked as required before
  // any type is chosen.
  qry_->setParam("CDTPRATEIO", std::int64_t{-1});
  qry_->open();
  qry_->setDisplayName("nmtprateio", "Nome");
  qry_->setDisplayName("cdsttprateio", "Status");
  qry_->setDisplayName("cdnatureza", "Natureza");
  for (const char* c : {"nmtprateio", "cdsttprateio", "cdnatureza"}) qry_->setRequired(c, true);
  abrirItens(-1);
  regrasItens();
  // With both queries registered, header first, one Salvar covers the items as well as the type.
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});

  qry_->onNewRecord = [this](db::Dataset& ds) {
    // NewRecord works on a local copy of the pending code, which is written back so that a change
    // it makes there reaches the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("tprateio", "Tipo de Rateio", "cd", &tela(), "edtcodigo", ds, pendente, "nmtprateio");
    controlador().codigoinsercao = pendente;
  };
  // Empties the grid before the new header exists, so that the items of the type shown before do
  // not appear under it.
  qry_->beforeInsert = [this](db::Dataset&) { abrirItens(-1); };
  qry_->afterScroll = [this](db::Dataset& ds) {
    // During an insert the items were already opened by beforeInsert; reopening them here would be
    // wrong, as the new type may have no code yet.
    if (ds.state() == db::Dataset::State::Insert) return;
    abrirItens(!ds.isEmpty() && !nulo(ds, "cdtprateio") ? ds.field("cdtprateio").asInt64() : -1);
  };
  // The rows typed while the type had no code yet follow the code it gets.
  qry_->afterPost = [this](db::Dataset& ds) {
    if (nulo(ds, "cdtprateio")) return;
    const std::int64_t cd = ds.field("cdtprateio").asInt64();
    if (!qryit_->active()) return;
    // The loop moves the cursor through the items; the guard is there to put it back on the user's
    // row.
    db::DatasetPositionGuard guarda(*qryit_);
    for (qryit_->first(); !qryit_->eof(); qryit_->next()) {
      // Rows that already carry the code are skipped, so they are not marked as changed without
      // need.
      if (!nulo(*qryit_, "cdtprateio") && qryit_->field("cdtprateio").asInt64() == cd) continue;
      qryit_->edit();
      qryit_->field("cdtprateio").setInt64(cd);
      qryit_->post();
    }
  };
  // Items already typed may hold accounts that do not fit the new nature, so they are checked
  // against it at once. An empty nature is passed as 0.
  qry_->onValidate("cdnatureza", [this](db::Field& f) {
    TControllerTpRateio::ValidarNatureza(*qryit_, f.isNull() ? 0 : f.asInteger());
  });

  ligarAcoes([this] { actSalvarExecute(); });
  // "Imprimir": the form's user reports on the type shown.
  reports::view::TDTModuleMenuRelat::BotaoImprimirRegistro(
      this, barraRegistro(), acao("actexcluir") ? acao("actexcluir") : acao("actfechar"), "tprateio", *qry_);
  // Every run of the form's actions goes to the usage log.
  registrarUso(this);
  concluir();
}

TfrmTpRateio::~TfrmTpRateio() {
  // Another form may be the registered one, so the pointer is cleared only by the form it points
  // to.
  if (ativo() == this) ativo() = nullptr;
}

// 0 stands for a nature not chosen yet; the account check, the search and the save all get it in
// that form.
int TfrmTpRateio::natureza() const { return nulo(*qry_, "cdnatureza") ? 0 : qry_->field("cdnatureza").asInteger(); }

void TfrmTpRateio::abrirItens(std::int64_t cdtprateio) {
  // Items with unsaved changes are kept: a scroll of the header would otherwise close the query
  // and lose them. Callers therefore cannot count on the requested type being loaded afterwards.
  if (qryit_->active() && qryit_->hasPendingChanges()) return;
  qryit_->close();
  // Set while the query is closed. Posted rows then stay in memory until the save instead of
  // reaching the table one by one.
  qryit_->setCachedUpdates(true);
  qryit_->setParam("CDEMPRESA", session().cdempresa());
  qryit_->setParam("CDTPRATEIO", cdtprateio);
  qryit_->open();
  qryit_->setDisplayName("prrateio", "% Rateio");
  qryit_->setDisplayName("nuplconta", "Cód Plano Contas");
  qryit_->setDisplayName("nucntcusto", "Cód Centro Custo");
  qryit_->setDisplayName("cdfuncionario", "Cód Funcionário");
  qryit_->setDisplayName("qthora", "Qtd Hora");
  qryit_->setDisplayName("cdtprateio", "Tipo de Rateio");
  qryit_->setRequired("prrateio", true);
  qryit_->setRequired("cdtprateio", true);
}

void TfrmTpRateio::criarItens(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  grid_ = new widgets::DataGrid(*qryit_, pagina);
  grid_->setObjectName("grdittprateio");
  grid_->setInteraction(&session().interaction());
  grid_->setFooterVisible(true);
  const bool centro = opcao(&masterdata::TEmpresa::bocntcusto);
  const bool funcionario = opcao(&masterdata::TEmpresa::boplcontarateiofuncionario);
  std::vector<widgets::Column> cols = colunasGrade({{"prrateio", "% Rateio", true, true},
                                                     {"nuplconta", "Cód Plano Contas", true, true},
                                                     {"nmplconta", "Nome Plano Contas", true, false},
                                                     {"nucntcusto", "Cód Centro Custo", centro, true},
                                                     {"nmcntcusto", "Nome Centro Custo", centro, false},
                                                     {"cdfuncionario", "Cód Funcionário", funcionario, true},
                                                     {"nmfuncionario", "Nome Funcionário", funcionario, false},
                                                     {"qthora", "Qtd Hora", funcionario, true}});
  // The footer sum belongs to the percentage, which has to stay first in the list above; it shows
  // how close the items are to 100.
  cols.front().footer = widgets::Summary::Sum;
  grid_->setColumns(std::move(cols));
  // Kept in a member because the grid receives a plain pointer to it, used beyond this method.
  layouts_ = std::make_unique<ui::TControllerCxGrid>();
  try {
    grid_->setLayoutStore(layouts_.get(), widgets::LayoutKey{session().cdusuario(), "frmtprateio", "tbv"});
    grid_->restoreLayout();
  } catch (const std::exception&) {
    // A form not registered for layouts keeps its default columns.
  }
  auto* barra = new QHBoxLayout;
  auto* incluir = new QPushButton("Incluir", pagina);
  incluir->setObjectName("btnincluiritem");
  auto* excluir = new QPushButton("Excluir", pagina);
  excluir->setObjectName("btnexcluiritem");
  barra->addWidget(ui::view::Navegador(*grid_, pagina, "tbvNavigator"));
  barra->addWidget(incluir);
  barra->addWidget(excluir);
  barra->addStretch();
  l->addLayout(barra);
  l->addWidget(grid_, 1);
  connect(incluir, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { NovoItem(); }); });
  connect(excluir, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      // Does nothing unless the header is in edit and there is a row to remove.
      if (!qry_->editing() || qryit_->isEmpty()) return;
      // A row still being inserted was never posted, so it is cancelled; a posted one is deleted
      // and that deletion waits for the save.
      if (qryit_->state() == db::Dataset::State::Insert)
        qryit_->cancel();
      else
        qryit_->deleteRecord();
    });
  });
  connect(grid_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      if (qry_->editing()) buscarNaColuna(*grid_, *qryit_, natureza());
    });
  });
}

void TfrmTpRateio::regrasItens() {
  qryit_->onNewRecord = [](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    // The item's key is taken as soon as the row is begun, so the row is identified before its
    // first post.
    ds.field("cdittprateio").setInt64(persistence::TGerar::GerarCodigo("ittprateio"));
  };
  qryit_->beforePost = [this](db::Dataset& ds) {
    // Links the item when the header already has a code. If it has none, the row stays unlinked
    // here and the header's afterPost fills it in.
    if (nulo(ds, "cdtprateio") && !nulo(*qry_, "cdtprateio"))
      ds.field("cdtprateio").setInt64(qry_->field("cdtprateio").asInt64());
    ui::TRegistro::set_update(ds);
  };
  qryit_->onValidate("prrateio", [this](db::Field&) { TControllerTpRateio::ValidarPrrateio(*qryit_); });
  qryit_->onValidate("nuplconta", [this](db::Field& f) {
    // Clearing the visible account number also clears the code, name and nature behind it;
    // otherwise the item would still point to the former account.
    if (nulo(*qryit_, "nuplconta")) {
      for (const char* c : {"cdplconta", "nmplconta", "cdnatureza"}) qryit_->field(c).setNull();
      return;
    }
    TModelPlconta::ValidarNuplconta(f, *qryit_, natureza(), {}, true);
  });
  qryit_->onValidate("nucntcusto", [this](db::Field&) {
    if (nulo(*qryit_, "nucntcusto")) {
      qryit_->field("cdcntcusto").setNull();
      qryit_->field("nmcntcusto").setNull();
      return;
    }
    // The empty suffix means the plain field names. The two flags refuse synthetic cost centres
    // and fill in the name.
    TControllerCntcusto::ValidarNucntcusto(*qryit_, {}, true, true);
  });
  qryit_->onValidate("cdfuncionario", [this](db::Field& f) {
    // A code of 0 counts as no employee: the name is cleared and nothing is looked up.
    if (f.isNull() || f.asInt64() == 0) {
      qryit_->field("nmfuncionario").setNull();
      return;
    }
    const std::string nome = persistence::TGetSQL::getStr(
        "select nmfuncionario from funcionario where cdempresa=:e and cdfuncionario=:c",
        {{"e", session().cdempresa()}, {"c", f.asInt64()}});
    // Existence is decided by a count and not by the name, so an employee with a blank name is
    // still accepted.
    const bool existe = persistence::TGetSQL::getInt(
                            "select count(*) from funcionario where cdempresa=:e and cdfuncionario=:c",
                            {{"e", session().cdempresa()}, {"c", f.asInt64()}}) > 0;
    if (!existe)
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela de funcionário.",
                                  "cdfuncionario");
    qryit_->field("nmfuncionario").setString(nome);
  });
}

void TfrmTpRateio::NovoItem() {
  if (!qry_->editing()) return;
  // A type still being inserted is posted first, so that its item links to it.
  if (qry_->state() == db::Dataset::State::Insert) {
    qry_->post();
    // Posting ends the insert, and the item actions require a header in edit, so it is reopened at
    // once.
    qry_->edit();
  }
  // Settles an item still being typed before the next one is appended.
  qryit_->checkBrowseMode();
  qryit_->append();
  if (!nulo(*qry_, "cdtprateio")) qryit_->field("cdtprateio").setInt64(qry_->field("cdtprateio").asInt64());
}

void TfrmTpRateio::actSalvarExecute() {
  // With no header edit open, the call goes straight to the controller, without the item checks
  // below.
  if (!qry_->editing()) {
    controlador().Salvar(true);
    return;
  }
  // Focus is taken from the current editor first, so that text still being typed can reach its
  // field before the item is posted and checked.
  if (QWidget* w = focusWidget()) w->clearFocus();
  qryit_->checkBrowseMode();
  // The result is not read here: a refusal has to arrive as an exception, which leaves before
  // Salvar is called.
  TControllerTpRateio::ConsistirSalvar(*qryit_, natureza());
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

void TfrmTpRateio::aoMostrar() {
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText("Tipo de Rateio");
  edtcodigo()->setFocus();
}

void registerApportionmentForms() {
  // The factory creates a new form on each call and passes the owner on to it.
  app::view::registerModuleForm("acttprateio", [](QWidget* owner) -> QWidget* { return new TfrmTpRateio(owner); });
}

}  // namespace orvane::accounting::view
