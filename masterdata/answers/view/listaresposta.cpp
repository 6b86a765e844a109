/*
 * Runs a master-detail record form over LISTARESPOSTA and its rows in ITLISTARESPOSTA. The
 * constructor links the two queries, builds the heading and controller, and attaches dataset
 * handlers that do the later work: reopening the list reloads its answers, a new list gets its
 * keys, and a post is refused without a name. Saving posts pending edits and then hands over to
 * the controller, which holds both queries in its schema adapter. ativo() publishes the first
 * living form.
 */
#include "masterdata/answers/view/listaresposta.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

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

TfrmListaResposta::TfrmListaResposta(QWidget* owner)
    : RecordFormWindow(owner, "frmlistaresposta", "Lista de Resposta") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM LISTARESPOSTA WHERE CDLISTARESPOSTA=:CDLISTARESPOSTA");
  qry_->setUpdateTable("listaresposta");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql("SELECT * FROM ITLISTARESPOSTA WHERE CDLISTARESPOSTA=:CDLISTARESPOSTA");
  qrydetail_->setUpdateTable("itlistaresposta");
  qrydetail_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Lista de Resposta", "pnlcabecalho");
  pnl_ = cab.pnl;
  cab.grade->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 2);
  cab.grade->addWidget(campo(*qry_, "nmlistaresposta", this), 1, 3);
  ui::TRegistro& reg = criarControlador("listaresposta", "Lista de Resposta", "a", *qry_);
  reg.setControleNome("nmlistaresposta");
  qry_->setParam("cdlistaresposta", std::int64_t{-2});
  qry_->open();
  // The detail sets no parameter of its own: its code comes from the master, so the master is
  // opened first. This open must be explicit because the reloading handler is attached further
  // down.
  qrydetail_->open();
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});
  {
    // The handler already on the query is saved and run first, since plain assignment would
    // discard it. Closing before opening makes the detail read again for the list just loaded.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qrydetail_->close();
      qrydetail_->open();
    };
  }
  // A new list takes its code from the generator at once.
  {
    auto novo = qry_->onNewRecord;
    qry_->onNewRecord = [novo](db::Dataset& ds) {
      if (novo) novo(ds);
      ds.field("cdlistaresposta").setInt64(persistence::TGerar::GerarCodigo("listaresposta"));
      ds.field("cdempresa").setInt64(session().cdempresa());
    };
  }
  qry_->beforePost = [this](db::Dataset& ds) {
    // A name made only of blanks counts as empty. Focus moves before the throw, and the update
    // stamp is reached only by a valid row.
    if (core::trimBlanks(textoDoCampo(ds, "nmlistaresposta")).empty()) {
      if (tela().has("nmlistaresposta")) tela().setFocus("nmlistaresposta");
      throw core::ValidationError("nome é um campo obrigatório.", "nmlistaresposta");
    }
    ui::TRegistro::set_update(ds);
  };
  qry_->onChange("nmlistaresposta", [this](db::Field&) { atualizarCabecalho(); });
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };
  // Before an answer is typed, the list being typed is posted.
  ligarDetalhe(*qry_, *qrydetail_, {"cdlistaresposta", "itlistaresposta", false, false});

  QWidget* corpo = nullptr;
  gradeDetalhe(this, corpo, *qry_, *qrydetail_, "resposta", {coluna("nmitlistaresposta", "Resposta")});
  raiz()->addWidget(corpo, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  // The code and the name pale yellow while in use; the code is entered with
  // its whole text selected.
  coresDeFoco(this);
  if (QLineEdit* cd = edtcodigo())
    aoEvento(cd, [cd](QEvent* e) {
      // Returning false lets the editor go on handling the event after the selection.
      if (e->type() == QEvent::FocusIn) cd->selectAll();
      return false;
    });
  concluir();
  if (!ativo()) ativo() = this;
}

TfrmListaResposta::~TfrmListaResposta() {
  // Only the published form clears the pointer, so closing a second one leaves the first
  // reachable.
  if (ativo() == this) ativo() = nullptr;
}

TfrmListaResposta*& TfrmListaResposta::ativo() {
  static TfrmListaResposta* f = nullptr;
  return f;
}

bool TfrmListaResposta::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmListaResposta::atualizarCabecalho() {
  if (!pnl_) return;
  if (!qry_->active() || qry_->isEmpty()) {
    pnl_->setText("Lista de Resposta");
    return;
  }
  // A null code is treated as "-1" and left out: code 12 named X shows "Lista de Resposta 12 - X",
  // a null code "Lista de Resposta - X".
  const std::string cd = campoNulo(*qry_, "cdlistaresposta") ? "-1" : qry_->field("cdlistaresposta").asString();
  const std::string nome = textoDoCampo(*qry_, "nmlistaresposta");
  pnl_->setText(QString::fromStdString(cd == "-1" ? "Lista de Resposta - " + nome
                                                   : "Lista de Resposta " + cd + " - " + nome));
}

void TfrmListaResposta::actSalvarExecute() {
  if (qrydetail_->editing()) qrydetail_->post();
  if (qry_->editing()) qry_->post();
  if (QWidget* w = focusWidget()) w->clearFocus();
  // Clearing the focus can make an editor write its text and put the detail back in edit, so it is
  // tested again before saving.
  if (qrydetail_->editing()) qrydetail_->post();
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

}  // namespace orvane::masterdata::view
