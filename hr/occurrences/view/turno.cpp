/*
 * Edits a shift and its weekday items through two linked queries, the items shown in a grid of
 * times. Opening a shift runs the item query again, and saving posts the item, then the shift,
 * before the controller stores both. Deleting a shift removes its items through a step that the
 * controller runs in its own transaction.
 */
#include "hr/occurrences/view/turno.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::hr::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A time column shown as hours and minutes.
widgets::Column colunaHora(const char* campo, const char* titulo) {
  // Starts from the ordinary column and changes only its mask, so the field stays bound as in
  // other columns.
  widgets::Column c = coluna(campo, titulo);
  c.mask = "hh:nn";
  return c;
}

}  // namespace

TfrmTurno*& TfrmTurno::ativo() {
  static TfrmTurno* f = nullptr;
  return f;
}

TfrmTurno::TfrmTurno(QWidget* owner) : RecordFormWindow(owner, "frmturno", "Turno") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM TURNO WHERE CDEMPRESA=:CDEMPRESA AND CDTURNO=:CDTURNO");
  qry_->setUpdateTable("turno");
  qryit_ = std::make_unique<db::Query>(con);
  // Items follow the weekday, and the item code settles the order when a weekday appears twice.
  qryit_->setSql("SELECT * FROM ITTURNO WHERE CDEMPRESA=:CDEMPRESA AND CDTURNO=:CDTURNO ORDER BY CDDIA, CDITTURNO");
  qryit_->setUpdateTable("itturno");
  qryit_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Turno");
  cab.grade->addWidget(new QLabel("Nome", this), 1, 2);
  cab.grade->addWidget(campo(*qry_, "nmturno", this), 1, 3);
  cab.grade->addWidget(marca(*qry_, "bopreencherhorariomeio", "Preencher Horário Meio", this), 1, 4);
  ui::TRegistro& reg = criarControlador("turno", "Turno", "o", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // No shift is chosen yet: the queries open with code -1, ahead of the field settings that
  // follow.
  qry_->setParam("CDTURNO", std::int64_t{-1});
  qry_->open();
  qryit_->open();
  qry_->setDisplayName("nmturno", "Nome");
  qry_->setRequired("nmturno", true);
  qryit_->setDisplayName("cddia", "Dia");
  qryit_->setDisplayName("hrinicio1", "Início 1");
  qryit_->setDisplayName("hrtermino1", "Término 1");
  // Only the first work period is required; hrinicio2 and hrtermino2 may stay empty for a day
  // without a second one. The record class marks the same three columns as mandatory.
  for (const char* c : {"cddia", "hrinicio1", "hrtermino1"}) qryit_->setRequired(c, true);
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});
  // A deleted record takes its items along, in the same transaction.
  qry_->beforeDelete = [this](db::Dataset& ds) { codigoExcluido_ = ds.field("cdturno").asInt64(); };
  // Works from the code that beforeDelete stored, since the shift's row may no longer be current
  // when the items are deleted.
  reg.setPassoExclusao([this](db::Transaction& tr) {
    db::Statement st(tr, "delete from itturno where cdempresa=:e and cdturno=:c");
    st.setAll({{"e", session().cdempresa()}, {"c", codigoExcluido_}});
    st.execute();
  });
  // Opening a record reopens its items.
  {
    // The handler found here is called first, so what it does on opening is not lost when it is
    // replaced.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qryit_->close();
      qryit_->open();
    };
  }
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  // Before an item is typed, the shift being typed is posted.
  ligarDetalhe(*qry_, *qryit_, {"cdturno", "itturno", true, true});

  QWidget* corpo = nullptr;
  gradeDetalhe(this, corpo, *qry_, *qryit_, "itturno",
               {colunaLista("cddia", "Dia", "dia"), colunaHora("hrinicio1", "Início 1"),
                colunaHora("hrtermino1", "Término 1"), colunaHora("hrinicio2", "Início 2"),
                colunaHora("hrtermino2", "Término 2")});
  raiz()->addWidget(corpo, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // Only an empty slot is filled, so the earliest open form stays the registered one.
  if (!ativo()) ativo() = this;
}

TfrmTurno::~TfrmTurno() {
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmTurno::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// The order matters: leaving the focused editor hands over its value, then the item and the shift
// are posted, and only then does the controller save. Posts are skipped for a query that is not
// being edited. Unlike the occurrence master form, this one does not open the record again.
void TfrmTurno::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qryit_->editing()) qryit_->post();
  if (qry_->editing()) qry_->post();
  controlador().Salvar(true);
}

}  // namespace orvane::hr::view
