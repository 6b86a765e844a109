/*
 * Two record forms are built here on the same pattern: a query filtered by company and code, a
 * controller that opens, saves and deletes through it, and a title that follows the current row.
 * The product type form edits a single row in a vertical grid, while the grade form adds a detail
 * query linked to its master. Each constructor sets the query's parameters before opening it and
 * calls ligarAcoes after the controller exists. Saving, deleting or copying a product type also
 * reloads the session's lists, which saving a grade does not.
 */
#include "stock/products/view/tpproduto.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/verticalgrid.h"
#include "stock/products/controller/frm_grupo.h"
#include "stock/products/view/produto_campos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A closed dataset, an empty one and a null field all give an empty string, so the title methods
// can run at any moment, even before a record is opened.
std::string textoTpForm(const db::Dataset& ds, const char* c) {
  return !ds.active() || ds.isEmpty() || ds.field(c).isNull() ? std::string() : ds.field(c).asString();
}

// Does nothing when there is no session instance.
void recarregarListas() {
  if (app::TSessao* s = app::TSessao::instance()) s->LerDados();
}

}  // namespace

// ---------------------------------------------------------------- product types

Tfrmtpproduto*& Tfrmtpproduto::ativo() {
  // The pointer is returned by reference because the constructor and destructor write through it.
  // It is null while no form holds it, so callers must test it before use.
  static Tfrmtpproduto* f = nullptr;
  return f;
}

Tfrmtpproduto::Tfrmtpproduto(QWidget* owner) : RecordFormWindow(owner, "frmtpproduto", "Tipo Produto") {
  // The first form alive keeps the slot; a second one made meanwhile does not take it over.
  if (!ativo()) ativo() = this;
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql(TControllerFrmTpProduto::Sql());
  qry_->setUpdateTable("tpproduto");
  criarOpcoes({});
  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  const Cabecalho cab = criarCabecalho("Tipo Produto");
  auto* nome = new QLabel("Nome", this);
  QWidget* edtnome = campo(*qry_, "nmtpproduto", this);
  nome->setBuddy(edtnome);
  cab.grade->addWidget(nome, 1, 2);
  cab.grade->addWidget(edtnome, 1, 3, 1, 3);
  ui::TRegistro& reg = criarControlador("tpproduto", "Tipo Produto", "o", *qry_);
  reg.setControleNome("nmtpproduto");
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDTPPRODUTO", std::int64_t{-1});
  qry_->open();
  // The pending code goes through a local and is written back, so whatever NewRecord leaves in it
  // reaches the controller. PadroesNovo runs last, so its value stands in a field that both of
  // them fill.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("tpproduto", "Tipo Produto", "cd", &tela(), "edtcodigo", ds, pendente, "nmtpproduto");
    controlador().codigoinsercao = pendente;
    TControllerFrmTpProduto::PadroesNovo(ds);
  };
  qry_->onChange("nmtpproduto", [this](db::Field&) { titulo(); });
  qry_->afterScroll = [this](db::Dataset&) { titulo(); };
  grade_ = new widgets::VerticalGrid(*qry_, campos::colunasGrade(TControllerFrmTpProduto::Linhas(), {}), this);
  grade_->setObjectName("vgd");
  grade_->setInteraction(&session().interaction());
  raiz()->addWidget(grade_, 1);
  ligarAcoes([this] { actSalvarExecute(); });
  if (QAction* excluir = acao("actexcluir")) {
    // This drops every listener of the action's triggered signal, so it must come after ligarAcoes
    // and before the new connection. Without it, a handler bound earlier would run as well as
    // actExcluirExecute, and the lists would not be reloaded by that path.
    disconnect(excluir, &QAction::triggered, nullptr, nullptr);
    ui::view::registro::registrarAcao(this, excluir);
    connect(excluir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  }
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });
  registrarUso(this);
  concluir();
}

Tfrmtpproduto::~Tfrmtpproduto() {
  // Only the form that holds the slot clears it, so closing a second form leaves the first one
  // reachable.
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmtpproduto::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmtpproduto::titulo() {
  QLabel* pnl = findChild<QLabel*>("pnl");
  if (!pnl) return;
  // With code 12 and name Tinta the caption reads "Tipo Produto 12 - Tinta"; without a code it
  // falls back to the plain form name.
  const std::string cd = textoTpForm(*qry_, "cdtpproduto"), nm = textoTpForm(*qry_, "nmtpproduto");
  pnl->setText(QString::fromUtf8(cd.empty() ? "Tipo Produto" : ("Tipo Produto " + cd + " - " + nm).c_str()));
}

void Tfrmtpproduto::aoMostrar() {
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText("Tipo Produto");
}

void Tfrmtpproduto::actSalvarExecute() {
  // The cell being typed enters the row first.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // The check applies only to a row under edit and must precede Salvar. It comes after the focus
  // is cleared, so it sees the value of the last cell typed.
  if (qry_->editing()) TControllerFrmTpProduto::ChecarSalvar(*qry_);
  // A save that reports false leaves the session's lists as they were.
  if (!controlador().Salvar(true)) return;
  recarregarListas();
}

void Tfrmtpproduto::actExcluirExecute() {
  if (controlador().Excluir()) recarregarListas();
}

void Tfrmtpproduto::actCopiarExecute() {
  // Copying starts from a row that is not being edited, since Copiar receives just the code and
  // would know nothing of values still in the form.
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const std::int32_t novo = TControllerFrmTpProduto::Copiar(qry_->field("cdtpproduto").asInteger());
  // Zero means that no copy was made, so the form stays on the current type.
  if (novo == 0) return;
  recarregarListas();
  Abrir(novo);
}

// ---------------------------------------------------------------- grades

Tfrmgrade*& Tfrmgrade::ativo() {
  // Same scheme as the product type form: the first living instance holds the slot and its
  // destructor empties it.
  static Tfrmgrade* f = nullptr;
  return f;
}

Tfrmgrade::Tfrmgrade(QWidget* owner) : RecordFormWindow(owner, "frmgrade", "Grade") {
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM GRADE WHERE CDEMPRESA=:CDEMPRESA AND CDGRADE=:CDGRADE");
  qry_->setUpdateTable("grade");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql("select * from ITGRADE WHERE CDEMPRESA=:CDEMPRESA AND CDGRADE=:CDGRADE");
  qrydetail_->setUpdateTable("itgrade");
  // The detail gets no setParam calls of its own; its company and grade parameters are left to
  // this link with the master.
  qrydetail_->setMaster(qry_.get());
  criarOpcoes({});
  const Cabecalho cab = criarCabecalho("Grade");
  auto* nome = new QLabel("Nome", this);
  QWidget* edtnome = campo(*qry_, "nmgrade", this);
  nome->setBuddy(edtnome);
  cab.grade->addWidget(nome, 1, 2);
  cab.grade->addWidget(edtnome, 1, 3, 1, 3);
  ui::TRegistro& reg = criarControlador("grade", "Grade", "a", *qry_);
  reg.setControleNome("nmgrade");
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDGRADE", std::int64_t{-1});
  // Set before the open below, so that the first open of the master also opens the detail. The
  // guard skips a detail that is already active when the master is opened again.
  qry_->afterOpen = [this](db::Dataset&) {
    if (!qrydetail_->active()) qrydetail_->open();
  };
  qry_->open();
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("grade", "Grade", "cd", &tela(), "edtcodigo", ds, pendente, "nmgrade");
    controlador().codigoinsercao = pendente;
  };
  qry_->onChange("nmgrade", [this](db::Field&) { titulo(); });
  qry_->afterScroll = [this](db::Dataset&) { titulo(); };
  // The order matters because onNewRecord below copies cdgrade from the master row. Returning the
  // master to edit lets the user go on changing the grade; a master in any other state is left
  // untouched.
  qrydetail_->beforeInsert = [this](db::Dataset&) {
    // A grade being inserted is posted first and put back into edit.
    if (qry_->state() == db::Dataset::State::Insert) {
      qry_->post();
      qry_->edit();
    }
  };
  qrydetail_->onNewRecord = [this](db::Dataset& ds) {
    // Each detail row takes its own generated code, then the company and the grade it belongs to.
    // A null cdgrade in the master is not copied.
    ds.field("cditgrade").setInteger(persistence::TGerar::GerarCodigo("itgrade"));
    ds.field("cdempresa").setInt64(session().cdempresa());
    if (!qry_->field("cdgrade").isNull()) ds.field("cdgrade").setInt64(qry_->field("cdgrade").asInt64());
  };
  qrydetail_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  grd_ = new widgets::DataGrid(*qrydetail_, this);
  grd_->setObjectName("grd");
  grd_->setInteraction(&session().interaction());
  grd_->setColumns({colunaLista("cdtpgradevalor", "Tipo", "tpgradevalor"), coluna("nufaixainicial", "Faixa Inicial"),
                    coluna("nufaixafinal", "Faixa Final"), coluna("vlgradevalor", "Valor")});
  ui::view::LigarExportacao(*grd_);
  auto* tb = new QToolBar(this);
  acoesDetalhe(tb, "actitgrade", *qry_, *qrydetail_, this);
  raiz()->addWidget(tb);
  raiz()->addWidget(grd_, 1);
  ligarAcoes([this] { actSalvarExecute(); });
  // "Imprimir" prints nothing.
  registrarUso(this);
  concluir();
}

Tfrmgrade::~Tfrmgrade() {
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmgrade::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmgrade::titulo() {
  QLabel* pnl = findChild<QLabel*>("pnl");
  if (!pnl) return;
  const std::string cd = textoTpForm(*qry_, "cdgrade"), nm = textoTpForm(*qry_, "nmgrade");
  // Three captions are possible: no code gives "Grade", a code of -1 shows the name without a
  // number, and code 7 named Fina gives "Grade 7 - Fina".
  if (cd.empty()) pnl->setText("Grade");
  else if (cd == "-1") pnl->setText(QString::fromStdString("Grade - " + nm));
  else pnl->setText(QString::fromStdString("Grade " + cd + " - " + nm));
}

void Tfrmgrade::aoMostrar() { titulo(); }

void Tfrmgrade::actSalvarExecute() {
  // The detail is settled before the controller saves, so that a line still being typed is dealt
  // with ahead of its grade.
  qrydetail_->checkBrowseMode();
  try {
    controlador().Salvar(true);
  } catch (const db::DbError& e) {
    // A database error is shown as a readable message and then replaced by Abort, so the caller
    // does not carry on as if the save had worked. Other exceptions pass through unchanged.
    session().interaction().inform(persistence::MensagemErro(e));
    throw core::Abort();
  }
}

}  // namespace orvane::stock::view
