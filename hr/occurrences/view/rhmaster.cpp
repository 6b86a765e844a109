/*
 * Edits an occurrence master and its employees through two linked queries, one for the master row
 * and one for its item rows. The constructor builds the fields, opens both queries without a
 * chosen record and then attaches the handlers that default the status, check the dates and reload
 * the items. Saving posts both queries before the controller stores them, and generating works on
 * the stored record; both finish by opening the record again so that the screen shows what the
 * database holds.
 */
#include "hr/occurrences/view/rhmaster.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "hr/occurrences/controller/pessoal_rhmaster.h"
#include "hr/timeclock/view/formularios.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"

namespace orvane::hr::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

// Returns a reference to the one shared slot, so the constructor and destructor can assign through
// it.
Tfrmrhmaster*& Tfrmrhmaster::ativo() {
  static Tfrmrhmaster* f = nullptr;
  return f;
}

Tfrmrhmaster::Tfrmrhmaster(QWidget* owner) : RecordFormWindow(owner, "frmrhmaster", "RH Master") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM RHMASTER WHERE CDEMPRESA=:CDEMPRESA AND CDRHMASTER=:CDRHMASTER");
  qry_->setUpdateTable("rhmaster");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql("SELECT * FROM ITRHMASTER WHERE CDEMPRESA=:CDEMPRESA AND CDRHMASTER=:CDRHMASTER ORDER BY CDITRHMASTER");
  qryit_->setUpdateTable("itrhmaster");
  // No parameter is set on the item query here; it is tied to the master query instead.
  qryit_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("RH Master");
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
  };
  rotulo("Dt Início", dataEdit(*qry_, "dtinicio", this), 1, 2);
  rotulo("Tipo", lookup(*qry_, "cdtprhocorrencia", "tprhocorrencia", this), 1, 4);
  rotulo("Dt Término", dataEdit(*qry_, "dttermino", this), 2, 2);
  rotulo("Hora", campo(*qry_, "hremissao", this), 2, 4);
  auto* obs = new QGroupBox(QString::fromUtf8("Observação"), this);
  obs->setObjectName("gbxobservacao");
  auto* ol = new QVBoxLayout(obs);
  ol->addWidget(memo(*qry_, "dsobservacao", obs));
  raiz()->addWidget(obs);

  auto* gerar = new QAction(QString::fromUtf8("Gerar RH Ocorrência"), this);
  gerar->setObjectName("actGerarRHOcorrencia");
  gerar->setProperty("tag", 2);
  addAction(gerar);
  barraRegistro()->addAction(gerar);
  connect(gerar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actGerarRHOcorrenciaExecute(); }); });

  // The form's user reports, on the record shown.
  botaoImprimir(this, barraRegistro(), "rhmaster", *qry_);
  ui::TRegistro& reg = criarControlador("rhmaster", "RH Master", "o", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The form starts with code -1, before a record is chosen. Both queries are opened ahead of the
  // calls below that name their fields and make them required.
  qry_->setParam("CDRHMASTER", std::int64_t{-1});
  qry_->open();
  qryit_->open();
  qry_->setDisplayName("dtinicio", "Dt Início");
  qry_->setDisplayName("dttermino", "Dt Término");
  qry_->setDisplayName("cdtprhocorrencia", "Tipo");
  for (const char* c : {"dtinicio", "dttermino", "cdtprhocorrencia"}) qry_->setRequired(c, true);
  qryit_->setDisplayName("cdfuncionario", "Funcionário");
  qryit_->setRequired("cdfuncionario", true);
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});
  // A deleted record takes its items along, in the same transaction.
  qry_->beforeDelete = [this](db::Dataset& ds) { codigoExcluido_ = ds.field("cdrhmaster").asInt64(); };
  // The step deletes by the code kept in codigoExcluido_, which beforeDelete took while the row
  // was still there, so it does not depend on where the dataset stands by then.
  reg.setPassoExclusao([this](db::Transaction& tr) {
    db::Statement st(tr, "delete from itrhmaster where cdempresa=:e and cdrhmaster=:c");
    st.setAll({{"e", session().cdempresa()}, {"c", codigoExcluido_}});
    st.execute();
  });
  // Opening a record reopens its items.
  {
    // The handler already attached is kept and runs first; assigning a new one without calling it
    // would drop its work. Closing before opening makes the item query run again for the new
    // master.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qryit_->close();
      qryit_->open();
    };
  }
  {
    // The earlier handler runs first, then the initial status is filled in. A status code of 0 or
    // less leaves cdstrhmaster as it was.
    auto novo = qry_->onNewRecord;
    qry_->onNewRecord = [novo](db::Dataset& ds) {
      if (novo) novo(ds);
      if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("rhmaster"); st > 0)
        ds.field("cdstrhmaster").setInt64(st);
    };
  }
  // The dates are compared only when both are filled; a missing one is left to the required-field
  // setting. Equal dates pass, giving a master of one day. A failed check throws before set_update
  // is reached, and the error names dttermino as the field at fault.
  qry_->beforePost = [](db::Dataset& ds) {
    if (!ds.field("dtinicio").isNull() && !ds.field("dttermino").isNull() &&
        ds.field("dttermino").asDate() < ds.field("dtinicio").asDate())
      throw core::ValidationError("Dt Término não pode ser menor do que Dt Início.", "dttermino");
    ui::TRegistro::set_update(ds);
  };
  // Before an employee is typed, the master being typed is posted and edited again.
  ligarDetalhe(*qry_, *qryit_, {"cdrhmaster", "itrhmaster", true, true});

  QWidget* corpo = nullptr;
  gradeDetalhe(this, corpo, *qry_, *qryit_, "itrhmaster", {colunaLista("cdfuncionario", "Funcionário", "funcionario")});
  raiz()->addWidget(corpo, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // The first form opened takes the slot; a second one leaves it as it is.
  if (!ativo()) ativo() = this;
}

Tfrmrhmaster::~Tfrmrhmaster() {
  // Only the form holding the slot empties it, so closing a second one does not unregister the
  // first.
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmrhmaster::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Focus is cleared first so that a value still being typed reaches its field before the posts. The
// item in progress is posted before the master, and the controller saves last. When Salvar returns
// false the method stops, and the screen keeps what was entered instead of being reloaded.
void Tfrmrhmaster::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qryit_->editing()) qryit_->post();
  if (qry_->editing()) qry_->post();
  if (!controlador().Salvar(true)) return;
  if (!qry_->isEmpty()) Abrir(qry_->field("cdrhmaster").asInt64());
}

// Generation reads the master from the database, not from the form, so it does nothing while the
// record is being edited: unsaved dates or employees would be left out. When the generator returns
// false no message appears; after a success the record is opened again and shows its new status.
void Tfrmrhmaster::actGerarRHOcorrenciaExecute() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const std::int64_t cd = qry_->field("cdrhmaster").asInt64();
  if (TControllerPessoalRHMaster::GerarRhOcorrencia(cd)) {
    session().interaction().inform("Rh Ocorrência gerado.");
    Abrir(cd);
  }
}

}  // namespace orvane::hr::view
