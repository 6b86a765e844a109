/*
 * Edits a training and its participants as a master query and a detail query that share one
 * controller. The master is opened before the detail, and each later open of the master reopens
 * the detail. Saving posts the participant, then the training, and reads the record again after
 * success. Deleting remembers the training's code so that the controller's delete step can remove
 * the participants too.
 */
#include "hr/training/view/treinamento.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "hr/timeclock/view/formularios.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"

namespace orvane::hr::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

TfrmTreinamento*& TfrmTreinamento::ativo() {
  static TfrmTreinamento* f = nullptr;
  return f;
}

TfrmTreinamento::TfrmTreinamento(QWidget* owner) : RecordFormWindow(owner, "frmtreinamento", "Treinamento") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM TREINAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDTREINAMENTO=:CDTREINAMENTO");
  qry_->setUpdateTable("treinamento");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql(
      "SELECT * FROM ITTREINAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDTREINAMENTO=:CDTREINAMENTO ORDER BY CDITTREINAMENTO");
  qryit_->setUpdateTable("ittreinamento");
  // No parameter of the items query is set here: it depends on this link to the training for the
  // company and training codes.
  qryit_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Treinamento");
  // Puts a label at the given column and its input in the next one. "Tipo" at column 2 with a span
  // of 3 has its input on columns 3 to 5; "Instrutor" at 0 fills 1 to 3, leaving 4 and 5 for the
  // hours.
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
  };
  rotulo("Tipo", lookup(*qry_, "cdtptreinamento", "tptreinamento", this), 1, 2, 3);
  rotulo("Instrutor", campo(*qry_, "nminstrutor", this), 2, 0, 3);
  rotulo("Quantidade de Horas", campo(*qry_, "qthoras", this), 2, 4);
  rotulo("Dt Início", dataEdit(*qry_, "dtinicio", this), 3, 0);
  rotulo("Dt Término", dataEdit(*qry_, "dttermino", this), 3, 2);
  rotulo("Dt Validade", dataEdit(*qry_, "dtvalidade", this), 3, 4);

  // The form's user reports, on the record shown.
  botaoImprimir(this, barraRegistro(), "treinamento", *qry_);
  ui::TRegistro& reg = criarControlador("treinamento", "Treinamento", "a", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDTREINAMENTO", std::int64_t{-1});
  qry_->open();
  qryit_->open();
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});
  // A deleted record takes its items along, in the same transaction.
  qry_->beforeDelete = [this](db::Dataset& ds) { codigoExcluido_ = ds.field("cdtreinamento").asInt64(); };
  // Uses the code kept by beforeDelete, because the deleted row may no longer be current when this
  // step runs. The statement must run on the transaction it is given, or the items could go
  // without the training.
  reg.setPassoExclusao([this](db::Transaction& tr) {
    db::Statement st(tr, "delete from ittreinamento where cdempresa=:e and cdtreinamento=:c");
    st.setAll({{"e", session().cdempresa()}, {"c", codigoExcluido_}});
    st.execute();
  });
  // Opening a record reopens its items.
  {
    // A handler already set is copied and called first; assigning afterOpen without this would
    // drop it.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qryit_->close();
      qryit_->open();
    };
  }
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  ligarDetalhe(*qry_, *qryit_, {"cdtreinamento", "ittreinamento", true, true});

  QWidget* corpo = nullptr;
  gradeDetalhe(this, corpo, *qry_, *qryit_, "ittreinamento", {colunaLista("cdfuncionario", "Funcionário", "funcionario")});
  raiz()->addWidget(corpo, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

TfrmTreinamento::~TfrmTreinamento() {
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmTreinamento::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Both posts must come before the controller's save, so that it finds the pending edits in the
// datasets. If the save returns false the method stops without reopening, which leaves the screen
// as it was. After a success the record is opened again by its code, unless the query is empty and
// there is no code to read.
void TfrmTreinamento::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  // The participant still being typed goes with the training.
  if (qryit_->editing()) qryit_->post();
  if (qry_->editing()) qry_->post();
  if (!controlador().Salvar(true)) return;
  if (!qry_->isEmpty()) Abrir(qry_->field("cdtreinamento").asInt64());
}

}  // namespace orvane::hr::view
