/*
 * Edits a correction type with its dated rates and starts the readjustment for it. qry_ holds the
 * type and qryit_ its rates, linked as master and detail and saved through one controller. Each
 * opening of qry_ reopens qryit_ and rewrites the title. Saving and readjusting both end by
 * opening the record again, so the window shows what is stored.
 */
#include "services/contracts/view/tpcorrecao.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "services/contracts/model/contrato.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

Tfrmtpcorrecao*& Tfrmtpcorrecao::ativo() {
  static Tfrmtpcorrecao* f = nullptr;
  return f;
}

Tfrmtpcorrecao::Tfrmtpcorrecao(QWidget* owner) : RecordFormWindow(owner, "frmtpcorrecao", "Tipo de Correção") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM TPCORRECAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPCORRECAO=:CDTPCORRECAO");
  qry_->setUpdateTable("tpcorrecao");
  qryit_ = std::make_unique<db::Query>(con);
  // Rates are listed by date, with the code as tie-breaker so that two rates of one day keep a
  // fixed order.
  qryit_->setSql(
      "SELECT * FROM ITTPCORRECAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPCORRECAO=:CDTPCORRECAO ORDER BY DTEMISSAO, "
      "CDITTPCORRECAO");
  qryit_->setUpdateTable("ittpcorrecao", "cdempresa;cdittpcorrecao");
  qryit_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Tipo de Correção");
  QWidget* nome = campo(*qry_, "nmtpcorrecao", this, true);
  nome->setObjectName("edtnmtpcorrecao");
  nome->setMinimumWidth(320);
  auto* rotulo = new QLabel("Nome", this);
  rotulo->setBuddy(nome);
  cab.grade->addWidget(rotulo, 1, 2);
  cab.grade->addWidget(nome, 1, 3, 1, 3);
  cab.grade->setColumnStretch(3, 1);
  widgets::installFocusColors(nome);

  ui::TRegistro& reg = criarControlador("tpcorrecao", "Tipo de Correção", "o", *qry_);
  reg.setControleNome("edtnmtpcorrecao");
  qry_->onNewRecord = [this](db::Dataset& ds) {
    // The pending code goes to NewRecord() through a local and is written back, so the controller
    // keeps whatever value the call leaves in it.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("tpcorrecao", "Tipo de Correção", "cd", &tela(), "edtcodigo", ds, pendente,
                             "edtnmtpcorrecao");
    controlador().codigoinsercao = pendente;
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDTPCORRECAO", std::int64_t{-1});
  qry_->open();
  qryit_->open();
  reg.setSchemaAdapter({qry_.get(), qryit_.get()});
  // Notes the code while the record can still be read; the delete step below uses it to remove the
  // type's rates within the transaction it is given.
  qry_->beforeDelete = [this](db::Dataset& ds) { codigoExcluido_ = ds.field("cdtpcorrecao").asInt64(); };
  reg.setPassoExclusao([this](db::Transaction& tr) {
    tr.execute("delete from ittpcorrecao where cdempresa = :e and cdtpcorrecao = :c",
               {{"e", session().cdempresa()}, {"c", codigoExcluido_}});
  });
  {
    // Keeps the handler already set and runs it first. The rates are then read again for the type
    // now in qry_, before the title is rewritten.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qryit_->close();
      qryit_->open();
      titulo();
    };
  }
  qry_->beforePost = [this](db::Dataset& ds) {
    // A name made only of blanks counts as empty; the throw stops the post before set_update()
    // runs.
    if (core::trimBlanks(ds.field("nmtpcorrecao").asString()).empty()) {
      tela().setFocus("edtnmtpcorrecao");
      throw core::ValidationError("nome é um campo obrigatório.");
    }
    ui::TRegistro::set_update(ds);
  };
  qry_->onChange("nmtpcorrecao", [this](db::Field&) { titulo(); });
  ligarDetalhe(*qry_, *qryit_, {"cdtpcorrecao", "ittpcorrecao", true, false});
  {
    // Taken after ligarDetalhe(), so a handler set by then still runs, ahead of the defaults: a
    // new rate starts at 0 and marked as not readjusted.
    auto novo = qryit_->onNewRecord;
    qryit_->onNewRecord = [novo](db::Dataset& ds) {
      if (novo) novo(ds);
      ds.field("prjuro").setDouble(0);
      ds.field("boreajustado").setString("N");
    };
  }

  QWidget* corpo = nullptr;
  std::vector<widgets::Column> colunas = {coluna("dtemissao", "Data"), coluna("prjuro", "% Correção"),
                                          coluna("boreajustado", "Reajustado")};
  colunas[0].editor = widgets::Editor::Date;
  colunas[1].mask = "0.00##";
  colunas[2].kind = widgets::ColumnKind::Check;
  gradeDetalhe(this, corpo, *qry_, *qryit_, "ittpcorrecao", std::move(colunas));
  raiz()->addWidget(corpo, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  auto* reajustar = new QAction("Reajustar", this);
  reajustar->setObjectName("actreajustar");
  reajustar->setProperty("tag", 2);
  addAction(reajustar);
  barraRegistro()->addAction(reajustar);
  connect(reajustar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actReajustarExecute(); }); });
  if (QAction* imprimir = acao("actimprimir")) imprimir->setEnabled(false);
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

// Leaves the slot alone when another window holds it, so closing a second window does not hide the
// first from the opener.
Tfrmtpcorrecao::~Tfrmtpcorrecao() {
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmtpcorrecao::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Does nothing without an open record. Code 7 named "Anual" gives "Tipo de Correção 7 - Anual";
// code -1 is left out of the title, giving "Tipo de Correção - Anual".
void Tfrmtpcorrecao::titulo() {
  QLabel* pnl = findChild<QLabel*>("pnl");
  if (!pnl || !qry_->active() || qry_->isEmpty()) return;
  const std::int64_t cd = qry_->field("cdtpcorrecao").asInt64();
  const std::string nome = qry_->field("nmtpcorrecao").asString();
  pnl->setText(QString::fromStdString(cd == -1 ? "Tipo de Correção - " + nome
                                               : "Tipo de Correção " + std::to_string(cd) + " - " + nome));
}

void Tfrmtpcorrecao::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Tipo de Correção"));
  edtcodigo()->setFocus();
}

// Rows still in edit are posted first, rates before the type, so that Salvar() does not meet a
// half-typed row. When it returns false the window stays as it is, without reopening the record.
void Tfrmtpcorrecao::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qryit_->editing()) qryit_->post();
  if (qry_->editing()) qry_->post();
  if (!controlador().Salvar(true)) return;
  if (!qry_->isEmpty()) Abrir(qry_->field("cdtpcorrecao").asInt64());
}

// A false from Reajustar() ends here with neither reload nor message. Otherwise the record is
// reopened first, so the new state is already on screen when the notice appears.
void Tfrmtpcorrecao::actReajustarExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  const std::int64_t cd = qry_->field("cdtpcorrecao").asInt64();
  std::vector<ResultadoReajuste> resultados;
  if (!TModelCorrecao::Reajustar(static_cast<std::int32_t>(cd), &resultados)) return;
  Abrir(cd);
  std::string baixadas;
  // Joins the numbers of all results into one list, with a comma before each but the first: "101"
  // and "102" give "101, 102". An empty list means no notice.
  for (const ResultadoReajuste& r : resultados)
    for (const std::string& n : r.baixadas) baixadas += (baixadas.empty() ? "" : ", ") + n;
  if (!baixadas.empty())
    session().interaction().inform(
        "Os contas a receber " + baixadas +
        " já têm baixa e mantiveram o valor; as parcelas da negociação foram reajustadas.");
}

}  // namespace orvane::services::view
