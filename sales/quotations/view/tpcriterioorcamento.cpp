/*
 * Edits a criterion header and its lines through two queries held together by dataset callbacks.
 * Moving the header to another record reopens the lines for its code, starting an insert empties
 * them, and posting the header copies its code into lines that lack it. Lines are kept as cached
 * updates, so actSalvarExecute must end the current line before the controller saves. The
 * callbacks share qry_ and qrydetail_, and the constructor opens both with the code -1 before a
 * record is chosen.
 */
#include "sales/quotations/view/tpcriterioorcamento.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "sales/quotations/controller/tporcamento.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Blank text counts as null here: a name of three spaces is refused just like an empty one.
bool nulo(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty();
}

}  // namespace

// Returns a reference to the pointer so the constructor and destructor can reassign it. The slot
// is null until a window registers itself, and a second window does not replace the first.
Tfrmtpcriterioorcamento*& Tfrmtpcriterioorcamento::ativo() {
  static Tfrmtpcriterioorcamento* f = nullptr;
  return f;
}

Tfrmtpcriterioorcamento::Tfrmtpcriterioorcamento(QWidget* owner)
    : RecordFormWindow(owner, "frmtpcriterioorcamento", "Tipo de Critério de Orçamento") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(
      "SELECT * FROM TPCRITERIOORCAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDTPCRITERIOORCAMENTO=:CDTPCRITERIOORCAMENTO");
  qry_->setUpdateTable("tpcriterioorcamento");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql(
      "SELECT * FROM ITTPCRITERIOORCAMENTO WHERE CDEMPRESA=:CDEMPRESA AND "
      "CDTPCRITERIOORCAMENTO=:CDTPCRITERIOORCAMENTO ORDER BY CDITTPCRITERIOORCAMENTO");
  // The names given for the lines are the company and the line's own code. The header code is left
  // out, which lets afterPost change it on a line.
  qrydetail_->setUpdateTable("ittpcriterioorcamento", "cdempresa;cdittpcriterioorcamento");

  const Cabecalho cab = criarCabecalho("Tipo de Critério de Orçamento");
  QWidget* nome = campo(*qry_, "nmtpcriterioorcamento", this, true);
  nome->setObjectName("edtnmtpcriterioorcamento");
  nome->setMinimumWidth(320);
  auto* l = new QLabel("Nome", this);
  l->setBuddy(nome);
  cab.grade->addWidget(l, 1, 2);
  cab.grade->addWidget(nome, 1, 3, 1, 3);
  QWidget* ckativo = marca(*qry_, "boativo", "Ativado", this);
  ckativo->setObjectName("ckbboativo");
  cab.grade->addWidget(ckativo, 2, 3);
  // The cast gives both list elements the same type, which the braced list needs in order to
  // compile.
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), nome}) widgets::installFocusColors(w);

  ui::TRegistro& reg = criarControlador("tpcriterioorcamento", "Tipo de Critério de Orçamento", "o", *qry_);
  reg.setControleNome("edtnmtpcriterioorcamento");
  // The pending code passes through a local variable and is stored back after NewRecord, so
  // whatever the call leaves in it reaches the controller. New criteria start active.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("tpcriterioorcamento", "Tipo de Critério de Orçamento", "cd", &tela(), "edtcodigo", ds,
                             pendente, "edtnmtpcriterioorcamento");
    controlador().codigoinsercao = pendente;
    ds.field("boativo").setString("S");
  };
  // The exception stops the post, so focus moves to the name first. set_update is reached only
  // when the name is filled.
  qry_->beforePost = [this](db::Dataset& ds) {
    if (nulo(ds, "nmtpcriterioorcamento")) {
      if (QWidget* w = findChild<QWidget*>("edtnmtpcriterioorcamento")) w->setFocus();
      throw core::ValidationError("nome é um campo obrigatório.", "nmtpcriterioorcamento");
    }
    ui::TRegistro::set_update(ds);
  };
  // Code -1 clears the previous record's lines off the grid before the new header is typed.
  qry_->beforeInsert = [this](db::Dataset&) { abrirLinhas(-1); };
  // A header being inserted is left alone because beforeInsert has already dealt with the lines.
  // An empty result or a null code maps to -1, so the lines query still opens.
  qry_->afterScroll = [this](db::Dataset& ds) {
    if (ds.state() == db::Dataset::State::Insert) return;
    abrirLinhas(!ds.isEmpty() && !nulo(ds, "cdtpcriterioorcamento") ? ds.field("cdtpcriterioorcamento").asInt64() : -1);
  };
  // Lines typed while the header had no code yet follow the code it gets.
  qry_->afterPost = [this](db::Dataset& ds) {
    if (nulo(ds, "cdtpcriterioorcamento") || !qrydetail_->active()) return;
    const std::int64_t cd = ds.field("cdtpcriterioorcamento").asInt64();
    // The loop below runs the detail cursor to the end, so the guard is taken before the first
    // move.
    db::DatasetPositionGuard guarda(*qrydetail_);
    for (qrydetail_->first(); !qrydetail_->eof(); qrydetail_->next()) {
      // Lines that already carry the code are skipped, so they don't become changed records. If
      // the header gets code 12, a line with a null code is edited to 12 and a line already at 12
      // stays untouched.
      if (!nulo(*qrydetail_, "cdtpcriterioorcamento") && qrydetail_->field("cdtpcriterioorcamento").asInt64() == cd)
        continue;
      qrydetail_->edit();
      qrydetail_->field("cdtpcriterioorcamento").setInt64(cd);
      qrydetail_->post();
    }
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDTPCRITERIOORCAMENTO", std::int64_t{-1});
  qry_->open();
  // Keeps the title label in step with the name while it is edited, built from the code and the
  // new text.
  qry_->onChange("nmtpcriterioorcamento", [this](db::Field& f) {
    if (QLabel* pnl = findChild<QLabel*>("pnl"))
      pnl->setText(QString::fromStdString(
          TControllerTpOrcamento::TituloCriterio(qry_->field("cdtpcriterioorcamento").asString(), f.asString())));
  });
  abrirLinhas(-1);

  // Posting the header runs its beforePost, so a blank name throws here and the line is not
  // started.
  qrydetail_->beforeInsert = [this](db::Dataset&) {
    // The master key must exist before its first line.
    if (qry_->state() == db::Dataset::State::Insert) {
      qry_->post();
      // The header goes back to edit at once, so the user can go on typing and NovaLinha still
      // finds it editable for the next line.
      qry_->edit();
    }
  };
  // Each line draws its own code from GerarCodigo. The header code is copied only if it exists by
  // now; otherwise the line's beforePost or the header's afterPost fills it in.
  qrydetail_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdittpcriterioorcamento").setInt64(persistence::TGerar::GerarCodigo("ittpcriterioorcamento"));
    if (!nulo(*qry_, "cdtpcriterioorcamento"))
      ds.field("cdtpcriterioorcamento").setInt64(qry_->field("cdtpcriterioorcamento").asInt64());
    ds.field("boativar").setString("S");
  };
  qrydetail_->beforePost = [this](db::Dataset& ds) {
    if (nulo(ds, "cdtpcriterioorcamento") && !nulo(*qry_, "cdtpcriterioorcamento"))
      ds.field("cdtpcriterioorcamento").setInt64(qry_->field("cdtpcriterioorcamento").asInt64());
    ui::TRegistro::set_update(ds);
  };
  // The lines are cached, so the controller gets both datasets, header first, and not just the
  // header it was created with.
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});

  auto* pai = new QWidget(this);
  raiz()->addWidget(pai, 1);
  auto* lay = new QVBoxLayout(pai);
  lay->setContentsMargins(0, 0, 0, 0);
  grid_ = new widgets::DataGrid(*qrydetail_, pai);
  grid_->setObjectName("tbv");
  grid_->setInteraction(&session().interaction());
  widgets::Column tipo;
  tipo.field = "cdtpresposta";
  tipo.caption = "Tipo Resposta";
  // The lookup is optional. Without the data module, or if fetching the table throws, the column
  // keeps only its field and caption and the window still opens.
  if (persistence::hasDtmmain()) {
    try {
      tipo.lookup = &persistence::dtmmain().RetornarDataSourceTabela("tpresposta");
      tipo.lookupKey = "cdtpresposta";
      tipo.lookupList = "nmtpresposta";
    } catch (const std::exception&) {
    }
  }
  auto marcaSN = [](const char* f, const char* c) {
    widgets::Column col;
    col.field = f;
    col.caption = c;
    col.kind = widgets::ColumnKind::Check;
    return col;
  };
  widgets::Column resposta;
  resposta.field = "nmittpcriterioorcamento";
  resposta.caption = "Resposta";
  grid_->setColumns({tipo, resposta, marcaSN("bovalor", "Valor Obrigatório"), marcaSN("bodata", "Data Obrigatório"),
                     marcaSN("boativar", "Ativado")});
  QToolBar* tb = ui::view::Navegador(*grid_, pai, "tbvNavigator");
  QAction* incluir = tb->addAction("Incluir");
  incluir->setObjectName("actnovalinha");
  connect(incluir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { NovaLinha(); }); });
  ui::view::LigarExportacao(*grid_);
  lay->addWidget(tb);
  lay->addWidget(grid_, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

Tfrmtpcriterioorcamento::~Tfrmtpcriterioorcamento() {
  // Only the registered window clears the slot, so closing a second one leaves the first
  // registered.
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmtpcriterioorcamento::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Pending lines are kept: closing the query would drop what was typed, so the method returns
// without changing the code. Otherwise the parameters are set between close and open, and the
// required mark on the answer type is applied again after each open.
void Tfrmtpcriterioorcamento::abrirLinhas(std::int64_t cd) {
  if (qrydetail_->active() && qrydetail_->hasPendingChanges()) return;
  qrydetail_->close();
  qrydetail_->setCachedUpdates(true);
  qrydetail_->setParam("CDEMPRESA", session().cdempresa());
  qrydetail_->setParam("CDTPCRITERIOORCAMENTO", cd);
  qrydetail_->open();
  qrydetail_->setRequired("cdtpresposta", true);
  qrydetail_->setDisplayName("cdtpresposta", "Tipo Resposta");
}

// Does nothing unless the header is being edited or inserted. The current line is finished first,
// then append triggers the detail's beforeInsert, which posts a new header.
void Tfrmtpcriterioorcamento::NovaLinha() {
  if (!qry_->editing()) return;
  qrydetail_->checkBrowseMode();
  qrydetail_->append();
}

// The line still being edited is posted first, so its values are part of what Salvar stores. Focus
// returns to the code only when the save succeeds.
void Tfrmtpcriterioorcamento::actSalvarExecute() {
  qrydetail_->checkBrowseMode();
  if (controlador().Salvar(true)) edtcodigo()->setFocus();
}

// Each showing starts with the data read-only and the plain title, whatever record was named there
// before, and with the cursor on the code.
void Tfrmtpcriterioorcamento::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Tipo de Critério de Orçamento"));
  edtcodigo()->setFocus();
}

}  // namespace orvane::sales::view
