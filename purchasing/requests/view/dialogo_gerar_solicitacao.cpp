/*
 * Builds and runs the dialog that turns the materials of a source record into a purchase request.
 * Two in-memory datasets carry the state: linhas_ has the material rows and cab_ a single header
 * row that the editors write into. The constructor loads both and ties them together, so that a
 * new forecast date reaches the rows. Confirmar hands them to the rules class, first to be checked
 * and then to be stored, and keeps the new code in solicitacao_. GerarSolicitacao wraps this for
 * callers and reads that code once the dialog has closed.
 */
#include "purchasing/requests/view/dialogo_gerar_solicitacao.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "purchasing/requests/controller/gerar_solicitacao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::purchasing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using Regras = TControllerGerarSolicitacao;

namespace {
// Reads a code column with an empty field as 0, the value the rules receive when nothing was
// chosen.
std::int32_t codigo(const db::Dataset& d, const char* c) {
  return db::campoVazio(d, c) ? 0 : static_cast<std::int32_t>(d.field(c).asInt64());
}
}  // namespace

TfrmdlgGerarSolicitacao::TfrmdlgGerarSolicitacao(const std::string& tabela, std::int64_t cd, QWidget* parent)
    : QDialog(parent), linhas_(std::make_unique<db::Dataset>()), cab_(std::make_unique<db::Dataset>()) {
  setObjectName("frmdlggerarsolicitacao");
  setWindowTitle(QString::fromUtf8("Gerar Solicitação de Compra"));
  // The fields must exist before Carregar can fill rows. Loading here, ahead of any widget, also
  // means that an exception from it ends the construction early.
  Regras::DefinirCampos(*linhas_);
  Regras::Carregar(*linhas_, tabela, cd);
  cab_->defineFields({db::FieldDef::of("cdtpsolicitacao", db::FieldType::Integer),
                      db::FieldDef::of("dtprevista", db::FieldType::Date),
                      db::FieldDef::of("cdtpaplicacao", db::FieldType::Integer),
                      db::FieldDef::of("cdfuncionario", db::FieldType::Integer)});
  cab_->open();
  // The header row is appended and left unposted; Confirmar reads the values straight from its
  // fields.
  cab_->append();
  if (tabela == "ordproducao") {
    const core::Date d = Regras::DataMateriaPrima(cd);
    // Set before the dtprevista rule is attached further down, so this preset does not run
    // AplicarPrevisao and the rows keep the dates Carregar gave them.
    if (!d.isEmpty()) cab_->field("dtprevista").setDate(d);
  }
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  auto par = [&](const char* texto, QWidget* w, int linha, int coluna) {
    auto* r = new QLabel(QString::fromUtf8(texto), this);
    r->setBuddy(w);
    g->addWidget(r, linha, coluna);
    g->addWidget(w, linha, coluna + 1);
  };
  par("Tipo", lookup(*cab_, "cdtpsolicitacao", "tpsolicitacao", this, {}, "cbxcdtpsolicitacao"), 0, 0);
  par("Previsão", dataEdit(*cab_, "dtprevista", this), 0, 2);
  par("Aplicação", lookup(*cab_, "cdtpaplicacao", "tpaplicacao", this, {}, "cbxcdtpaplicacao"), 1, 0);
  QWidget* funcionario = codigoBusca(*cab_, "cdfuncionario", this, buscaTabela(*cab_, "funcionario"));
  funcionario->setObjectName("edtcdfuncionario");
  par("Solicitante", funcionario, 1, 2);
  nmfuncionario_ = new QLabel(this);
  nmfuncionario_->setObjectName("lblnmfuncionario");
  g->addWidget(nmfuncionario_, 1, 4);
  l->addLayout(g);
  // An empty requester clears the name label. A code whose lookup brings no name is refused, so
  // the label changes after the check has passed.
  cab_->onValidate("cdfuncionario", [this](db::Field& f) {
    const std::string nome =
        f.isNull() ? std::string()
                   : persistence::TGetSQL::getStr(
                         "select nmfuncionario from funcionario where cdempresa=:e and cdfuncionario=:c",
                         {{"e", session().cdempresa()}, {"c", f.asInt64()}});
    if (!f.isNull() && nome.empty())
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Funcionário", "cdfuncionario");
    nmfuncionario_->setText(QString::fromUtf8(nome.c_str()));
  });
  // A changed forecast date is passed on to the material rows; clearing it passes an empty date.
  cab_->onValidate("dtprevista", [this](db::Field& f) {
    Regras::AplicarPrevisao(*linhas_, f.isNull() ? core::Date() : f.asDate());
  });

  auto* barra = new QToolBar(this);
  const char* nomes[] = {"Selecionar tudo", "Desmarcar tudo", "Inverter seleção"};
  // The position in nomes is the mode given to Marcar, so the captions and the modes there must
  // keep the same order.
  for (int m = 0; m < 3; ++m) {
    QAction* a = barra->addAction(QString::fromUtf8(nomes[m]));
    a->setObjectName(QString("actmarcar%1").arg(m));
    connect(a, &QAction::triggered, this, [this, m] { ui::view::acao(this, [this, m] { Marcar(m); }); });
  }
  l->addWidget(barra);
  grade_ = new widgets::DataGrid(*linhas_, this);
  grade_->setObjectName("grdmateriais");
  grade_->setInteraction(&session().interaction());
  widgets::Column tick = coluna("boativar", "");
  tick.kind = widgets::ColumnKind::Check;
  grade_->setColumns({tick, coluna("cddigitado", "Código", true), coluna("nmproduto", "Produto", true),
                      coluna("qtitem", "Quantidade"), coluna("nuitem", "Item", true),
                      coluna("dtprventrega", "Data de Previsão")});
  l->addWidget(grade_, 1);
  // Counts the rows whether ticked or not: with two rows one may be deleted, with one left the
  // deletion is refused.
  linhas_->beforeDelete = [this](db::Dataset& d) {
    if (d.recordCount() <= 1)
      throw core::ValidationError("É necessário que exista ao menos um ítem para continuar.");
  };
  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton(QString::fromUtf8("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  botoes->addButton(QString::fromUtf8("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName("btncancelar");
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { Confirmar(); }); });
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  l->addWidget(botoes);
  resize(900, 480);
}

// Defined here because the header only forward-declares Dataset, and unique_ptr needs the complete
// type to destroy it.
TfrmdlgGerarSolicitacao::~TfrmdlgGerarSolicitacao() = default;

// Rewrites the tick of every row. Mode 0 ticks, 1 unticks and any other value inverts: rows S, N
// and empty become N, S and S under mode 2, as an empty tick counts as unticked.
void TfrmdlgGerarSolicitacao::Marcar(int modo) {
  linhas_->checkBrowseMode();
  db::DatasetPositionGuard guarda(*linhas_);
  for (linhas_->first(); !linhas_->eof(); linhas_->next()) {
    const bool agora = !db::campoVazio(*linhas_, "boativar") && linhas_->field("boativar").asString() == "S";
    const bool novo = modo == 0 ? true : modo == 1 ? false : !agora;
    linhas_->edit();
    linhas_->field("boativar").setString(novo ? "S" : "N");
    linhas_->post();
  }
}

// Consistir runs before Gerar, and an exception from either skips accept, which leaves the dialog
// open with what was typed. solicitacao_ is set before accept because GerarSolicitacao reads it
// afterwards.
void TfrmdlgGerarSolicitacao::Confirmar() {
  linhas_->checkBrowseMode();
  Regras::Consistir(*linhas_, codigo(*cab_, "cdtpsolicitacao"), codigo(*cab_, "cdfuncionario"));
  solicitacao_ = Regras::Gerar(*linhas_, codigo(*cab_, "cdtpsolicitacao"),
                               db::campoVazio(*cab_, "dtprevista") ? core::Date() : cab_->field("dtprevista").asDate(),
                               codigo(*cab_, "cdfuncionario"), codigo(*cab_, "cdtpaplicacao"));
  accept();
}

int TfrmdlgGerarSolicitacao::GerarSolicitacao(const std::string& tabela, std::int64_t cd) {
  // Taken before the dialog exists, as the dialog itself becomes the active window once shown. It
  // serves as parent and as the place to open the new request.
  QWidget* janela = QApplication::activeWindow();
  TfrmdlgGerarSolicitacao d(tabela, cd, janela);
  if (ui::view::executarDialogo(d) != QDialog::Accepted || d.solicitacao() == 0) return 0;
  // When the active window was not the main one the request is still stored and 1 returned, but no
  // form opens.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(janela)) app::Abrirformulario(*j, "solicitacao", d.solicitacao());
  return 1;
}

}  // namespace orvane::purchasing::view
