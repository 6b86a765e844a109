/*
 * Edits one group of equipment types together with the list of types that belong to it. The
 * constructor does nearly all the wiring: qry_ holds the group row, qryit_ its items as a detail
 * of qry_, and the handlers set there keep the two in step when a group is opened, created or
 * deleted. Abrir hands a code to the controller, and each reopening of qry_ reads the items again.
 * Saving follows a fixed order in actSalvarExecute: pending item, automatic total, group row,
 * controller, reload.
 */
#include "services/equipment/view/grpequipamento.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

// Hands out the static pointer by reference, so the constructor and destructor assign through it.
// It is null while no window is registered.
Tfrmgrpequipamento*& Tfrmgrpequipamento::ativo() {
  static Tfrmgrpequipamento* f = nullptr;
  return f;
}

Tfrmgrpequipamento::Tfrmgrpequipamento(QWidget* owner)
    : RecordFormWindow(owner, "frmgrpequipamento", "Grupo de Tipo de Equipamento") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM GRPEQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDGRPEQUIPAMENTO=:CDGRPEQUIPAMENTO");
  qry_->setUpdateTable("grpequipamento");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql(
      "SELECT I.*, T.NMTPEQUIPAMENTO, T.QTITEM FROM ITGRPEQUIPAMENTO I LEFT JOIN TPEQUIPAMENTO T ON "
      "T.CDEMPRESA=I.CDEMPRESA AND T.CDTPEQUIPAMENTO=I.CDTPEQUIPAMENTO WHERE I.CDEMPRESA=:CDEMPRESA AND "
      "I.CDGRPEQUIPAMENTO=:CDGRPEQUIPAMENTO ORDER BY I.CDTPEQUIPAMENTO");
  // Updates go to itgrpequipamento by these three keys, while nmtpequipamento is read from the
  // type. Because of the LEFT JOIN an item whose type is gone is still listed, with a null name.
  qryit_->setUpdateTable("itgrpequipamento", "cdempresa;cdgrpequipamento;cdtpequipamento");
  qryit_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Grupo de Tipo de Equipamento");
  QWidget* nome = campo(*qry_, "nmgrpequipamento", this, true);
  nome->setObjectName("edtnmgrpequipamento");
  nome->setMinimumWidth(320);
  auto* rotulo = new QLabel("Nome", this);
  rotulo->setBuddy(nome);
  cab.grade->addWidget(rotulo, 1, 2);
  cab.grade->addWidget(nome, 1, 3, 1, 3);
  cab.grade->addWidget(marca(*qry_, "boqtitemautomatico", "Contar equipamento automaticamente", this), 2, 3);
  QWidget* qtitem = campo(*qry_, "qtitem", this);
  auto* rqt = new QLabel("Quantidade de Equipamento", this);
  rqt->setBuddy(qtitem);
  cab.grade->addWidget(rqt, 2, 4);
  cab.grade->addWidget(qtitem, 2, 5);
  cab.grade->setColumnStretch(3, 1);
  widgets::installFocusColors(nome);

  ui::TRegistro& reg = criarControlador("grpequipamento", "Grupo de Tipo de Equipamento", "o", *qry_);
  reg.setControleNome("edtnmgrpequipamento");
  // The pending code passes through a local and is written back to the controller, so a change
  // NewRecord makes to it is kept. With boqtitemautomatico at "S" a new group has its total summed
  // on its first save.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("grpequipamento", "Grupo de Tipo de Equipamento", "cd", &tela(), "edtcodigo", ds,
                             pendente, "edtnmgrpequipamento");
    controlador().codigoinsercao = pendente;
    ds.field("boqtitemautomatico").setString("S");
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDGRPEQUIPAMENTO", std::int64_t{-1});
  qry_->open();
  qryit_->open();
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});
  // The code is noted before the row goes, because the delete step below reads codigoExcluido_ and
  // not a dataset that may no longer stand on that row.
  qry_->beforeDelete = [this](db::Dataset& ds) { codigoExcluido_ = ds.field("cdgrpequipamento").asInt64(); };
  reg.setPassoExclusao([this](db::Transaction& tr) {
    tr.execute("delete from itgrpequipamento where cdempresa = :e and cdgrpequipamento = :c",
               {{"e", session().cdempresa()}, {"c", codigoExcluido_}});
  });
  {
    // The handler already in place is kept and called first; plain assignment would drop it. The
    // items are then closed and reopened so that they are read for the group just opened.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qryit_->close();
      qryit_->open();
    };
  }
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  qry_->onChange("nmgrpequipamento", [this](db::Field& f) {
    if (QLabel* pnl = findChild<QLabel*>("pnl"))
      pnl->setText(QString::fromStdString("Grupo de Tipo de Equipamento " +
                                          qry_->field("cdgrpequipamento").asString() + " - " + f.asString()));
  });
  ligarDetalhe(*qry_, *qryit_, {"cdgrpequipamento", "itgrpequipamento", true, false});
  // The items are keyed by their type: no code of their own.
  qryit_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdgrpequipamento").setValue(qry_->field("cdgrpequipamento").value());
    ui::TRegistro::set_insert(ds);
  };
  // An empty code clears the name and count, an unknown one is refused with an error tied to the
  // column, and a known one copies both from the type. The copied count is what the save adds up.
  qryit_->onValidate("cdtpequipamento", [this](db::Field& f) {
    db::Dataset& ds = *qryit_;
    if (f.isNull() || f.asString().empty()) {
      ds.field("nmtpequipamento").setNull();
      ds.field("qtitem").setNull();
      return;
    }
    masterdata::Ttpequipamento t;
    if (!t.Select(session().cdempresa(), f.asInt64()))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela " +
                                      app::TXStr::Maiuscula("tipo de equipamento"),
                                  "cdtpequipamento");
    ds.field("nmtpequipamento").setString(t.nmtpequipamento);
    ds.field("qtitem").setDouble(t.qtitem);
  });

  QWidget* corpo = nullptr;
  std::vector<widgets::Column> colunas = {coluna("cdtpequipamento", "Código"),
                                          coluna("nmtpequipamento", "Nome do Tipo de Equipamento", true),
                                          coluna("qtitem", "Qtd Equipmentos", true)};
  // Index 2 is the qtitem column in the list above; reordering that list means changing this index
  // too.
  colunas[2].footer = widgets::Summary::Sum;
  widgets::DataGrid* grade = gradeDetalhe(this, corpo, *qry_, *qryit_, "itgrpequipamento", std::move(colunas));
  grade->setFooterVisible(true);
  raiz()->addWidget(corpo, 1);
  // The type of the item: its form on a double click, the name search on its button.
  connect(grade, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      if (qryit_->isEmpty() || qryit_->field("cdtpequipamento").isNull()) return;
      if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
        app::Abrirformulario(*j, "tpequipamento", qryit_->field("cdtpequipamento").asInt64());
    });
  });
  connect(grade, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      // The search needs the group or an item in edit. A result of 0 means nothing was chosen, and
      // the name and count are left to the onValidate handler.
      if (!qry_->editing() && !qryit_->editing()) return;
      const std::int64_t cd = ui::view::TfrmLocalizar::Localizar("tpequipamento", false, "grpequipamento");
      if (cd == 0) return;
      if (!qryit_->editing()) qryit_->edit();
      qryit_->field("cdtpequipamento").setInt64(cd);
    });
  });

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // The first window to find the pointer empty takes it; later ones leave it alone, which is why
  // the destructor compares before clearing.
  if (!ativo()) ativo() = this;
}

Tfrmgrpequipamento::~Tfrmgrpequipamento() {
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmgrpequipamento::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmgrpequipamento::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Grupo de Tipo de Equipamento"));
  edtcodigo()->setFocus();
}

// Focus is dropped first so that an editor which commits on losing it does so before any value is
// read. The open item must be posted before the sum, and the sum set before the group is posted.
void Tfrmgrpequipamento::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qryit_->editing()) qryit_->post();
  if (qry_->active() && !qry_->isEmpty() && qry_->field("boqtitemautomatico").asString() == "S") {
    double soma = 0;
    {
      // The guard puts the item cursor back where it was once this inner block ends, after the
      // walk to the last row.
      db::DatasetPositionGuard volta(*qryit_);
      for (qryit_->first(); !qryit_->eof(); qryit_->next())
        if (!qryit_->field("qtitem").isNull()) soma += qryit_->field("qtitem").asDouble();
    }
    // The group goes into edit only when the total differs. Items of 3, null and 2 give 5: a
    // stored 5 is left untouched, a stored 4 or a null becomes 5. With no items the sum is 0.
    if (qry_->field("qtitem").isNull() || qry_->field("qtitem").asDouble() != soma) {
      if (!qry_->editing()) qry_->edit();
      qry_->field("qtitem").setDouble(soma);
    }
  }
  if (qry_->editing()) qry_->post();
  if (!controlador().Salvar(true)) return;
  if (!qry_->isEmpty()) Abrir(qry_->field("cdgrpequipamento").asInt64());
}

}  // namespace orvane::services::view
