/*
 * Builds and runs the rating dialog over two queries, one for the rating's fields and one for the
 * grid of answers. The constructor loads both through the controller, binds the editors to them,
 * and then locks the form if the order's rating is already in the supplier's classification. "&OK"
 * only closes the dialog as accepted; AvaliarIQF writes afterwards, through Gravar.
 */
#include "purchasing/rating/view/avaliacaoiqf.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::purchasing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using namespace ui::view::registro;

Tfrmdlgavaliacaoiqf::Tfrmdlgavaliacaoiqf(std::int32_t cdordcompra, std::int32_t cditordcompra, QWidget* parent)
    : QDialog(parent), cdordcompra_(cdordcompra) {
  setObjectName("frmdlgavaliacaoiqf");
  setWindowTitle(QString::fromUtf8("Avaliação IQF"));
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qryit_ = std::make_unique<db::Query>(con);
  // Must run before the widgets are made: the editors and the grid below bind to these two
  // queries.
  controller_.Carregar(*qry_, *qryit_, cdordcompra, cditordcompra);

  auto* raiz = new QVBoxLayout(this);
  campos_ = new QWidget(this);
  auto* g = new QGridLayout(campos_);
  g->setContentsMargins(0, 0, 0, 0);
  // Puts the label in column col and the editor in col + 1, spanning largura columns. "Data" at
  // column 0 takes columns 0 and 1, "Hora" at 2 takes 2 and 3, and a largura of 3 fills columns 1
  // to 3.
  auto par = [&](const char* texto, QWidget* w, int linha, int col, int largura = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), campos_);
    l->setBuddy(w);
    g->addWidget(l, linha, col);
    g->addWidget(w, linha, col + 1, 1, largura);
    widgets::installFocusColors(w);
  };
  par("Avaliação", lookup(*qry_, "cdstavaliacaoiqf", "stavaliacaoiqf", campos_, {}, "cbxcdstavaliacaoiqf"), 0, 0, 3);
  QWidget* data = dataEdit(*qry_, "dtemissao", campos_);
  data->setObjectName("edtdtemissao");
  par("Data", data, 1, 0);
  QWidget* hora = campo(*qry_, "hremissao", campos_);
  hora->setObjectName("edthremissao");
  par("Hora", hora, 1, 2);
  QWidget* rnc = campo(*qry_, "nurnc", campos_);
  rnc->setObjectName("edtnurnc");
  par("RNC", rnc, 2, 0);
  QWidget* obs = memo(*qry_, "dsobservacao", campos_);
  obs->setObjectName("memdsobservacao");
  obs->setMaximumHeight(80);
  par("Observação", obs, 3, 0, 3);
  raiz->addWidget(campos_);

  grade_ = new widgets::DataGrid(*qryit_, this);
  grade_->setObjectName("grdcriterio");
  grade_->setInteraction(&session().interaction());
  widgets::Column resposta = coluna("boresposta", "Resposta");
  resposta.kind = widgets::ColumnKind::Check;
  grade_->setColumns({coluna("nmtpcriterioiqf", "Critério", true), resposta});
  raiz->addWidget(grade_, 1);

  auto* botoes = new QHBoxLayout;
  reavaliar_ = new QPushButton("Reavaliar", this);
  reavaliar_->setObjectName("btnreavaliar");
  botoes->addWidget(reavaliar_);
  botoes->addStretch();
  ok_ = new QPushButton("&OK", this);
  ok_->setObjectName("btnok");
  ok_->setDefault(true);
  auto* cancelar = new QPushButton("&Cancelar", this);
  cancelar->setObjectName("btncancelar");
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(reavaliar_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { Reavaliar(); }); });

  // Taken into the supplier's classification: read-only until rated again.
  editavel(!TControllerAvaliacaoIQF::NoHistorico(cdordcompra));
  enterComoTab(this);
  resize(560, 440);
}

// Defined here because the unique_ptr members need db::Query as a complete type, and the header
// only declares it.
Tfrmdlgavaliacaoiqf::~Tfrmdlgavaliacaoiqf() = default;

// The one place that switches between the two states, so flag, fields, grid and buttons stay in
// step. "Reavaliar" shows only while the form is locked; "&Cancelar" works in both.
void Tfrmdlgavaliacaoiqf::editavel(bool sim) {
  somenteLeitura_ = !sim;
  ok_->setEnabled(sim);
  reavaliar_->setVisible(!sim);
  campos_->setEnabled(sim);
  grade_->setReadOnly(!sim);
}

// Answering No leaves the form locked.
void Tfrmdlgavaliacaoiqf::Reavaliar() {
  if (TControllerAvaliacaoIQF::Reavaliar(cdordcompra_)) editavel(true);
}

bool Tfrmdlgavaliacaoiqf::Gravar() { return controller_.Gravar(*qry_, *qryit_); }

// Cancelling returns false before any write. The dialog object outlives its closing here, so
// Gravar still finds the queries with the user's edits.
bool Tfrmdlgavaliacaoiqf::AvaliarIQF(std::int32_t cdordcompra, std::int32_t cditordcompra) {
  Tfrmdlgavaliacaoiqf d(cdordcompra, cditordcompra);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  return d.Gravar();
}

}  // namespace orvane::purchasing::view
