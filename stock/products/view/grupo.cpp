/*
 * Edits the defaults of one product group as the rows of a vertical grid over an updatable query.
 * The constructor opens the group's row and puts it in edit state, and the toolbar fills the
 * account and cost-centre fields through searches. OK only runs the checks and closes the dialog;
 * the write is done by Exibir_Grupo after the dialog has returned. Code that runs the dialog by
 * other means therefore has to prepare, stamp and post the row itself.
 */
#include "stock/products/view/grupo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/verticalgrid.h"
#include "stock/products/controller/frm_grupo.h"
#include "stock/products/view/produto_campos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// Gives null for a row without a list, when there is no main data module, or when asking it for
// the table throws. The caller then shows a plain column without lookup. The dataset is borrowed,
// not owned by the column.
db::Dataset* listaGrupoForm(const std::string& tabela) {
  if (tabela.empty() || !persistence::hasDtmmain()) return nullptr;
  try {
    return &persistence::dtmmain().RetornarDataSourceTabela(tabela);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::vector<widgets::Column> campos::colunasGrade(const std::vector<LinhaGrade>& linhas, const std::set<std::string>& fora) {
  std::vector<widgets::Column> cols;
  for (const LinhaGrade& l : linhas) {
    widgets::Column c;
    c.field = l.campo;
    c.name = std::string("row") + l.campo;
    c.caption = l.titulo;
    c.band = l.categoria;
    // A row in `fora` is built but hidden, so the grid still holds a column for it.
    c.visible = !fora.count(l.campo);
    const std::string campo = l.campo;
    // The field's prefix picks the editor: a name that starts with "bo" becomes a check box.
    if (campo.rfind("bo", 0) == 0) c.kind = widgets::ColumnKind::Check;
    if (db::Dataset* d = listaGrupoForm(l.lista)) {
      // The two entry lists use the column names of their base table, though the lookup still
      // reads the list itself. A field starting with "nu" on list "stpisentrada" gets the key
      // "nustpis" and shows "nmstpis"; without that prefix the key would be "cdstpis".
      std::string base = l.lista;
      if (base == "stpisentrada") base = "stpis";
      if (base == "stcofinsentrada") base = "stcofins";
      const bool porNumero = campo.rfind("nu", 0) == 0;
      c.lookup = d;
      c.lookupKey = (porNumero ? "nu" : "cd") + base;
      c.lookupList = "nm" + base;
    }
    cols.push_back(std::move(c));
  }
  return cols;
}

TfrmGrupo::TfrmGrupo(std::int32_t cdgrupo, QWidget* parent) : QDialog(parent) {
  setObjectName("frmgrupo");
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql(TControllerFrmGrupo::Sql());
  qry_->setUpdateTable("grupo");
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDGRUPO", std::int64_t{cdgrupo});
  qry_->open();
  // When the group is not found the query stays empty and out of edit state: the title has blanks,
  // the searches do nothing and OK does not close the dialog.
  if (!qry_->isEmpty()) qry_->edit();
  const auto field = [this](const char* c) {
    return qry_->isEmpty() || qry_->field(c).isNull() ? std::string() : qry_->field(c).asString();
  };
  setWindowTitle(QString::fromStdString("Grupo " + field("nunivel") + " - " + field("nmgrupo")));
  auto* l = new QVBoxLayout(this);
  // The account and cost-centre rows search their tables.
  auto* tb = new QToolBar(this);
  tb->setObjectName("tlbcontas");
  for (auto [texto, c] : {std::pair{"Centro Custo Entrada", "nucntcusto"},
                          std::pair{"Centro Custo Saída", "nucntcustosaida"},
                          std::pair{"Plano Contas Entrada", "nuplconta"},
                          std::pair{"Plano Contas Saída", "nuplcontasaida"}}) {
    QAction* a = tb->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString("actbusca") + c);
    // `c` points to a string literal, so the pointer copied into the lambda stays valid as long as
    // the action.
    connect(a, &QAction::triggered, this, [this, c] { ui::view::acao(this, [this, c] { buscarConta(c); }); });
  }
  l->addWidget(tb);
  // The rows to hide depend on the session's company; without a session none is hidden.
  const app::TSessao* s = app::TSessao::instance();
  grade_ = new widgets::VerticalGrid(
      *qry_, campos::colunasGrade(TControllerFrmGrupo::Linhas(), s ? TControllerFrmGrupo::Escondidas(s->empresa)
                                                          : std::set<std::string>{}),
      this);
  grade_->setObjectName("vgd");
  grade_->setInteraction(&session().interaction());
  l->addWidget(grade_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName("btnok");
  ok_->setDefault(true);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName("btncancelar");
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar_);
  l->addLayout(botoes);
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { confirmar(); }); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, 720);
}

TfrmGrupo::~TfrmGrupo() = default;

void TfrmGrupo::buscarConta(const char* campo) {
  if (!qry_->editing()) return;
  const std::string c = campo;
  // The field name carries both choices. "nuplcontasaida" starts with "nuplconta", so the chart of
  // accounts is searched, and its "saida" picks kind 1; "nucntcusto" goes to the cost centres.
  const bool saida = c.find("saida") != std::string::npos;
  if (c.rfind("nuplconta", 0) == 0) {
    const std::string nivel = ui::pesquisas().Pesquisar("plconta", saida ? 1 : 2);
    if (nivel.empty()) return;
    // The validators get the field or the dataset, not the code found, so the code is written
    // first. An empty search result has already returned and leaves the old value.
    qry_->field(c).setString(nivel);
    db::Field f = qry_->field(c);
    ui::ValidarNuplconta(f, *qry_, saida ? 1 : 2, saida ? "saida" : "", false);
  } else {
    const std::string nivel = ui::pesquisas().PesquisarSql("cntcusto", "");
    if (nivel.empty()) return;
    qry_->field(c).setString(nivel);
    ui::ValidarNucntcusto(*qry_, saida ? "saida" : "", false, false);
  }
}

void TfrmGrupo::confirmar() {
  if (qry_->isEmpty()) return;
  // An exception from the checks skips accept(), so the dialog stays open with the row still in
  // edit.
  TControllerFrmGrupo::ChecarOK(*qry_);
  accept();
}

int TfrmGrupo::Exibir_Grupo(std::int32_t cdgrupo, QWidget* parent) {
  TfrmGrupo f(cdgrupo, parent);
  if (ui::view::executarDialogo(f) != QDialog::Accepted) {
    if (f.qry_->editing()) f.qry_->cancel();
    return 0;
  }
  // The row is still in edit state after the dialog closes. The last adjustments and the stamp
  // must come before post() to be part of the write.
  TControllerFrmGrupo::AntesGravar(*f.qry_);
  ui::TRegistro::set_update(*f.qry_);
  f.qry_->post();
  return 1;
}

}  // namespace orvane::stock::view
