/*
 * Runs the form for answer types and their answers, and registers this form and the answer-list
 * form with the application. The constructor ties TPRESPOSTA to ITTPRESPOSTA as master and detail,
 * then attaches handlers that fill new answers, check the name and refresh the heading. Saving
 * posts the open answer first, demands at least one answer while the type is being edited, and
 * leaves the rest to the controller. The registered openers reach a form through ativo(), so they
 * act only on one that is already alive.
 */
#include "masterdata/answers/view/tpresposta.h"
#include "masterdata/answers/view/listaresposta.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

TfrmTpResposta::TfrmTpResposta(QWidget* owner) : RecordFormWindow(owner, "frmtpresposta", "Tipo de Resposta") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM TPRESPOSTA WHERE CDEMPRESA=:CDEMPRESA AND CDTPRESPOSTA=:CDTPRESPOSTA");
  qry_->setUpdateTable("tpresposta");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql("SELECT * FROM ITTPRESPOSTA WHERE CDEMPRESA=:CDEMPRESA AND CDTPRESPOSTA=:CDTPRESPOSTA");
  qrydetail_->setUpdateTable("ittpresposta");
  // The detail's company and code parameters are not set anywhere here; they are taken from the
  // master's current row.
  qrydetail_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Tipo de Resposta", "pnlcabecalho");
  pnl_ = cab.pnl;
  cab.grade->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 2);
  cab.grade->addWidget(campo(*qry_, "nmtpresposta", this), 1, 3);
  ui::TRegistro& reg = criarControlador("tpresposta", "Tipo de Resposta", "o", *qry_);
  reg.setControleNome("nmtpresposta");
  // A type is keyed by company and code together, so both parameters need a value before the first
  // open.
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdtpresposta", std::int64_t{-2});
  qry_->open();
  qrydetail_->open();
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});
  {
    // The earlier handler is kept and runs first. The detail is opened only if it is closed, so
    // answers already loaded are not read again here.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      if (!qrydetail_->active()) qrydetail_->open();
    };
  }
  qry_->beforePost = [this](db::Dataset& ds) {
    // Blanks alone do not make a name. The exception leaves the handler before the update stamp,
    // with the focus already on the field to fill.
    if (core::trimBlanks(textoDoCampo(ds, "nmtpresposta")).empty()) {
      if (tela().has("nmtpresposta")) tela().setFocus("nmtpresposta");
      throw core::ValidationError("nome é um campo obrigatório.", "nmtpresposta");
    }
    ui::TRegistro::set_update(ds);
  };
  qry_->onChange("nmtpresposta", [this](db::Field&) { atualizarCabecalho(); });
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };
  // The answers belong to the type's company; a new type's answers carry its
  // provisional code until the save gives it its own.
  qrydetail_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdtpresposta").setValue(qry_->field("cdtpresposta").value());
    // Each answer has a generated code of its own, so it does not depend on the type's provisional
    // one.
    ds.field("cdittpresposta").setInt64(persistence::TGerar::GerarCodigo("ittpresposta"));
    // A new answer starts as not positive until its box is ticked.
    ds.field("bopositivo").setString("N");
    ui::TRegistro::set_insert(ds);
  };
  qrydetail_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };

  auto* corpo = new QWidget(this);
  auto* cl = new QVBoxLayout(corpo);
  auto* grade = new widgets::DataGrid(*qrydetail_, corpo);
  grade->setObjectName("grdresposta");
  grade->setInteraction(&session().interaction());
  widgets::Column positivo = coluna("bopositivo", "Positivo");
  // The flag is stored as text but edited as a check box in the grid.
  positivo.kind = widgets::ColumnKind::Check;
  grade->setColumns({coluna("nmittpresposta", "Resposta"), positivo});
  QToolBar* tb = ui::view::Navegador(*grade, corpo, "tlbresposta");
  // The answer actions receive both queries, because an answer can only be edited in relation to
  // its type.
  acoesDetalhe(tb, "actresposta", *qry_, *qrydetail_, this);
  cl->addWidget(tb);
  cl->addWidget(grade, 1);
  raiz()->addWidget(corpo, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  // The code and the name pale yellow while in use; the code is entered with
  // its whole text selected.
  coresDeFoco(this);
  if (QLineEdit* cd = edtcodigo())
    aoEvento(cd, [cd](QEvent* e) {
      // The filter only adds the selection; false passes the event on to the editor.
      if (e->type() == QEvent::FocusIn) cd->selectAll();
      return false;
    });
  concluir();
  // A later instance does not replace the one already published, and the destructor clears the
  // pointer only for that one.
  if (!ativo()) ativo() = this;
}

TfrmTpResposta::~TfrmTpResposta() {
  if (ativo() == this) ativo() = nullptr;
}

TfrmTpResposta*& TfrmTpResposta::ativo() {
  static TfrmTpResposta* f = nullptr;
  return f;
}

bool TfrmTpResposta::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmTpResposta::atualizarCabecalho() {
  if (!pnl_) return;
  if (!qry_->active() || qry_->isEmpty()) {
    pnl_->setText("Tipo de Resposta");
    return;
  }
  // "-1" stands in for a null code and is not displayed: code 7 named X gives "Tipo de Resposta 7
  // - X", while a null code gives "Tipo de Resposta - X".
  const std::string cd = campoNulo(*qry_, "cdtpresposta") ? "-1" : qry_->field("cdtpresposta").asString();
  const std::string nome = textoDoCampo(*qry_, "nmtpresposta");
  pnl_->setText(QString::fromStdString(cd == "-1" ? "Tipo de Resposta - " + nome
                                                   : "Tipo de Resposta " + cd + " - " + nome));
}

void TfrmTpResposta::actSalvarExecute() {
  // Posting comes first so that an answer still being typed counts in the emptiness test below.
  if (qrydetail_->editing()) qrydetail_->post();
  // The test applies only while the type itself is in edit. A closed detail counts as having no
  // answers, and the throw happens before the controller saves anything.
  if (qry_->editing() && (!qrydetail_->active() || qrydetail_->isEmpty()))
    throw core::ValidationError("resposta é um campo obrigatório.", "nmittpresposta");
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

// The form factories and the openers are separate: a factory creates a form under the given owner,
// while an opener loads a code into the published form and does nothing when there is none.
// Opening a record therefore needs the form created beforehand.
void registerAnswerForms() {
  app::view::registerModuleForm("actlistaresposta",
                                [](QWidget* owner) -> QWidget* { return new TfrmListaResposta(owner); });
  app::registerOpener("listaresposta", [](std::int64_t codigo) {
    if (TfrmListaResposta* f = TfrmListaResposta::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  app::view::registerModuleForm("acttpresposta",
                                [](QWidget* owner) -> QWidget* { return new TfrmTpResposta(owner); });
  app::registerOpener("tpresposta", [](std::int64_t codigo) {
    if (TfrmTpResposta* f = TfrmTpResposta::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
