/*
 * Builds the tax rule form on three linked queries: the rule in the header, its lines in the upper
 * grid and the ST rows in the lower one. The rule's query is master of the other two, and its
 * afterOpen handler opens them. Moving between lines or changing them filters the ST rows again.
 * Saving settles the rows being typed in both grids before the record controller takes over. A
 * static pointer to the open form lets other modules show a rule by its code.
 */
#include "fiscal/taxrules/view/regrast.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "fiscal/taxrules/controller/frm_regrast.h"
#include "fiscal/taxrules/controller/regrast.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"

namespace orvane::fiscal::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A column of the lines grid under its band, named as the grid's column component.
widgets::Column naBanda(widgets::Column c, const char* banda, const char* grade) {
  c.band = banda;
  // The grid prefix keeps names apart between grids: "tbv" with the field "cdcfop" gives
  // "tbvcdcfop".
  c.name = std::string(grade) + c.field;
  return c;
}
// Like its neighbours, this helper takes the column by value and returns the changed copy, so the
// calls nest: naBanda(largura(...)).
widgets::Column largura(widgets::Column c, int pixels) {
  c.width = pixels;
  return c;
}
widgets::Column aEsquerda(widgets::Column c) {
  c.align = widgets::Align::Left;
  return c;
}
widgets::Column marcaSN(widgets::Column c) {
  c.kind = widgets::ColumnKind::Check;
  return c;
}

// The navigator of a grid with its own buttons: the filter row and the
// group-by box on and off, the export (F7 too).
QToolBar* navegador(widgets::DataGrid& grade, QWidget* pai, const char* nome) {
  QToolBar* tb = ui::view::Navegador(grade, pai, QString::fromUtf8(nome));
  QAction* agrupar = tb->addAction("Agrupar");
  agrupar->setObjectName(QString::fromUtf8(nome) + "agrupar");
  // The grid is the context object of the connection, so Qt drops the lambda with the grid and the
  // captured reference does not outlive it.
  QObject::connect(agrupar, &QAction::triggered, &grade,
                   [&grade] { ui::view::NavigatorButtonsButtonClick(18, grade); });
  return tb;
}

// A first row still being typed counts as a line even if the set is otherwise empty, hence the
// editing test before isEmpty.
bool temLinha(const db::Dataset& ds) { return ds.active() && (ds.editing() || !ds.isEmpty()); }

}  // namespace

// Returns the pointer by reference so that the constructor and the destructor can assign it; it is
// null while no form is recorded.
TfrmRegrast*& TfrmRegrast::ativo() {
  static TfrmRegrast* f = nullptr;
  return f;
}

// The order of the steps matters. The queries come first because the header, the controller and
// the grids are built on them, and the afterOpen handlers must be in place before the first open.
TfrmRegrast::TfrmRegrast(QWidget* owner) : RecordFormWindow(owner, "frmregrast", "Regra Situação Tributária") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM REGRAST WHERE CDEMPRESA=:CDEMPRESA AND CDREGRAST=:CDREGRAST");
  qry_->setUpdateTable("regrast");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql("SELECT * FROM ITREGRAST WHERE CDEMPRESA=:CDEMPRESA AND CDREGRAST=:CDREGRAST");
  qrydetail_->setUpdateTable("itregrast");
  qrydetail_->setMaster(qry_.get());
  // The ST rows of every line of the rule: rows typed under several lines
  // stay pending together until the rule is saved.
  qryitregrastmva_ = std::make_unique<db::Query>(con);
  // ST rows carry the code of their line but not that of the rule, so the subselect reaches the
  // rule through ITREGRAST.
  qryitregrastmva_->setSql(
      "SELECT * FROM ITREGRASTMVA WHERE CDEMPRESA=:CDEMPRESA AND CDITREGRAST IN (SELECT I.CDITREGRAST FROM "
      "ITREGRAST I WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDREGRAST=:CDREGRAST)");
  qryitregrastmva_->setUpdateTable("itregrastmva");
  qryitregrastmva_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Regra Situação Tributária");
  cab.grade->addWidget(new QLabel("Nome", this), 1, 2);
  QWidget* nome = campo(*qry_, "nmregrast", this, false);
  // The controller and focar() both refer to this widget by its object name; change the name in
  // all three places together.
  nome->setObjectName("edtnome");
  nome->setMinimumWidth(360);
  cab.grade->addWidget(nome, 1, 3);
  cab.grade->setColumnStretch(5, 1);
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), nome}) widgets::installFocusColors(w);

  ui::TRegistro& reg = criarControlador("regrast", "Regra Situação Tributária", "o", *qry_);
  reg.setControleNome("edtnome");
  // The details follow the fields of their open queries: open them on no rule.
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdregrast", std::int64_t{-1});
  // What each row must hold when it is posted, kept as the queries open again.
  for (const auto& [q, campos] :
       {std::pair<db::Query*, std::vector<const char*>>{qry_.get(), {"cdregrast", "nmregrast"}},
        {qrydetail_.get(),
         {"cditregrast", "cdregrast", "cdcfop", "nusticms", "nustipi", "nustpis", "nustcofins", "alicms", "alipi",
          "alpis", "alcofins", "borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins"}},
        {qryitregrastmva_.get(), {"cduf", "alicmssubtrib", "almva"}}}) {
    // The controller closes the form's datasets with the rule: opening the
    // rule opens its lines and their ST rows again.
    const bool regra = q == qry_.get();
    // The handler runs at every later open, long after the loop has ended, so it keeps its own
    // copy of the field names.
    q->afterOpen = [this, campos, regra](db::Dataset& ds) {
      for (const char* c : campos) ds.setRequired(c, true);
      // Only the rule's handler opens the details; the handlers of the two details just mark their
      // required fields.
      if (regra) abrirDetalhes();
    };
  }
  // This open already runs the handlers above, so the lines and ST rows are open before the grids
  // are built on them.
  qry_->open();
  // The form's rules work on the three datasets and get focar() as a callback, which turns a
  // dataset and a field name into a widget to focus.
  regras_ = std::make_unique<TControllerFrmRegrast>(
      *qry_, *qrydetail_, *qryitregrastmva_, [this](db::Dataset& ds, const std::string& c) { focar(ds, c); });
  criarCampos();
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get(), qryitregrastmva_.get()});
  // Saving goes through actSalvarExecute rather than straight to the controller, so that rows
  // being typed in the grids are settled first.
  ligarAcoes([this] { actSalvarExecute(); });

  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });

  // "Imprimir": the form's user reports on the rule shown.
  reports::view::TDTModuleMenuRelat::BotaoImprimirRegistro(this, barraRegistro(), acao("actfechar"), "regrast", *qry_);

  // Every run of the form's actions goes to the usage log.
  registrarUso(this);
  // The code edit: the controller's keys (Enter opens the code typed, or
  // offers a new rule while "Novo" may run); F12 shows the rule's audit box.
  aoEvento(edtcodigo(), [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F12) {
      ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qry_, 123, "regrast"); });
      return true;
    }
    // Qt keys are turned into the character codes that CodigoKeyPress takes: Enter gives 13,
    // Backspace 8, paste 22, and a printable key its own code, such as 55 for "7". Other keys,
    // arrows for instance, go on to the edit untouched.
    char32_t tecla = 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tecla = 13;
    else if (k->key() == Qt::Key_Backspace) tecla = 8;
    else if (k->matches(QKeySequence::Paste)) tecla = 22;
    else if (k->text().size() == 1 && k->text()[0].isPrint()) tecla = k->text()[0].unicode();
    else return false;
    // The action is looked up at each key press because its enabled state changes with the state
    // of the form; a missing action counts as disabled.
    const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
    ui::view::acao(this, [&] { controlador().CodigoKeyPress(tecla, novo); });
    // No branch above leaves 0 in tecla, so 0 here means that CodigoKeyPress cleared it: the key
    // is consumed and must not reach the edit as well.
    return tecla == 0;
  });
  concluir();
  // Only the first form is recorded; one opened while it lives does not take its place.
  if (!ativo()) ativo() = this;
}

TfrmRegrast::~TfrmRegrast() {
  // The listeners capture this form, so they are removed while the query, a member, still exists.
  for (int id : ouvintes_) qrydetail_->removeListener(id);
  // A form that was not the recorded one must leave the pointer alone.
  if (ativo() == this) ativo() = nullptr;
}

void TfrmRegrast::abrirDetalhes() {
  // A detail that is already open is left as it is. The filter comes last because the ST query
  // holds the rows of all the lines, and it needs both sets open.
  for (db::Query* q : {qrydetail_.get(), qryitregrastmva_.get()})
    if (!q->active()) q->open();
  filtrarST();
}

bool TfrmRegrast::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmRegrast::actSalvarExecute() {
  // The ST row is settled before the line, since a change to the line can reach the listener that
  // filters the ST rows again. Both must be out of edit before Salvar, or values still being typed
  // could be left behind.
  qryitregrastmva_->checkBrowseMode();
  qrydetail_->checkBrowseMode();
  controlador().Salvar(true);
}

void TfrmRegrast::actCopiarExecute() {
  // Copying is refused while the rule is being edited, because Copiar receives only the code and
  // not the values on the screen. It is also refused when no rule is shown or its code is not
  // above 0.
  if (qry_->editing() || !qry_->active() || qry_->isEmpty() || qry_->field("cdregrast").asInt64() <= 0) return;
  const std::int32_t novo = TControllerRegrast::Copiar(qry_->field("cdregrast").asInteger());
  // A result of 0 means there is no new rule to open, and the form stays where it is.
  if (novo != 0) Abrir(novo);
}

void TfrmRegrast::criarCampos() {
  auto* spl = new QSplitter(Qt::Vertical, this);
  spl->setObjectName("splregrast");
  raiz()->addWidget(spl, 1);
  auto* linhas = new QWidget(spl);
  criarLinhas(linhas);
  auto* st = new QWidget(spl);
  criarST(st);
  spl->addWidget(linhas);
  spl->addWidget(st);
  // The stretch factors go by position, so the lines must be added before the ST panel; the lines
  // then take the larger share of extra height.
  spl->setStretchFactor(0, 3);
  spl->setStretchFactor(1, 1);
}

void TfrmRegrast::criarLinhas(QWidget* pai) {
  auto* l = new QVBoxLayout(pai);
  l->setContentsMargins(0, 0, 0, 0);
  db::Query& it = *qrydetail_;
  tbv_ = new widgets::DataGrid(it, pai);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  const char* g = "tbv";
  // Columns of one tax repeat the same band text, as nusticms, alicms, borecuperaicms and
  // alicmsred do with "ICMS". A column added without naBanda would get neither a band nor the
  // prefixed name.
  tbv_->setColumns({
      naBanda(coluna("cdcfop", "CFOP"), "CFOP", g),
      naBanda(largura(colunaLista("nusticms", "Situação Tributária", "sticms", "nmsticms", "nusticms"), 240), "ICMS", g),
      naBanda(colunaValor("alicms", "Alíquota"), "ICMS", g),
      naBanda(marcaSN(coluna("borecuperaicms", "Recupera")), "ICMS", g),
      naBanda(colunaValor("alicmsred", "% Redução"), "ICMS", g),
      naBanda(largura(colunaLista("nustipi", "Situação Tributária", "stipi", "nmstipi", "nustipi"), 240), "IPI", g),
      naBanda(colunaValor("alipi", "Alíquota"), "IPI", g),
      naBanda(marcaSN(coluna("borecuperaipi", "Recupera")), "IPI", g),
      naBanda(marcaSN(coluna("boipibcicms", "IPI na Base ICMS")), "IPI", g),
      naBanda(largura(colunaLista("nustpis", "Situação Tributária", "stpis", "nmstpis", "nustpis"), 240), "PIS", g),
      naBanda(colunaValor("alpis", "Alíquota"), "PIS", g),
      naBanda(marcaSN(coluna("borecuperapis", "Recupera")), "PIS", g),
      naBanda(largura(colunaLista("nustcofins", "Situação Tributária", "stcofins", "nmstcofins", "nustcofins"), 240), "COFINS", g),
      naBanda(colunaValor("alcofins", "Alíquota"), "COFINS", g),
      naBanda(marcaSN(coluna("borecuperacofins", "Recupera")), "COFINS", g),
      naBanda(largura(colunaLista("cdtpregimeitregrast", "Regime", "tpregimeitregrast"), 200), "Tipo", g),
      naBanda(largura(colunaLista("cdbccalculocredito", "BC Crédito", "bccalculocredito"), 240), "BC Crédito", g),
      naBanda(aEsquerda(colunaLista("cduf", "UF", "uf", "sguf")), "UF", g),
      naBanda(colunaValor("alicmsdestino", "% IICMS Destino"), "Difal", g),
      naBanda(colunaValor("alfcp", "% FCP"), "Difal", g),
  });
  QToolBar* tb = navegador(*tbv_, pai, "tlbitregrast");
  // A line goes with its ST rows (those still unsaved too).
  acoesDetalhe(tb, "actitregrast", *qry_, it, this, [this] {
    db::Query& st = *qryitregrastmva_;
    // A row in edit is cancelled first, so that the loop deals with stored rows only. The loop
    // empties whatever the ST query shows and so depends on filtrarST() having limited it to the
    // current line; without that filter it would delete the ST rows of the other lines too.
    if (st.editing()) st.cancel();
    while (st.active() && !st.isEmpty()) st.deleteRecord();
  });
  // The CFOP search of the line (F11 or the action): only while the rule is
  // being edited; the line goes into edit first.
  auto buscarCfop = [this] {
    if (!qry_->editing()) return;
    db::Query& q = *qrydetail_;
    // With no line yet, one is appended so that the CFOP found has a row to go into.
    if (!q.editing() && q.isEmpty()) q.append();
    ui::TRegistro::ButtonEdit(q, "cfop", "cdcfop", false);
  };
  QAction* cfop = tb->addAction("CFOP");
  cfop->setObjectName("actcfopitregrast");
  connect(cfop, &QAction::triggered, this, [this, buscarCfop] { ui::view::acao(this, buscarCfop); });
  connect(tbv_, &widgets::DataGrid::searchRequested, this, [this, buscarCfop] {
    const QModelIndex i = tbv_->view()->currentIndex();
    const auto& cols = tbv_->columns();
    // The grid can ask for a search from other columns too, or with no current cell, so the index
    // is checked before it is used and only the CFOP column goes on.
    if (i.isValid() && static_cast<std::size_t>(i.column()) < cols.size() && cols[i.column()].field == "cdcfop")
      ui::view::acao(this, buscarCfop);
  });
  ui::view::LigarExportacao(*tbv_);
  // The ST grid follows the line chosen.
  db::Dataset::Listener o;
  // Both events are needed: afterScroll covers a move to another line, changed covers the current
  // line changing in place.
  o.afterScroll = [this] { filtrarST(); };
  o.changed = [this] { filtrarST(); };
  // The id is kept because the destructor needs it to remove the listener.
  ouvintes_.push_back(it.addListener(std::move(o)));
  l->addWidget(tb);
  l->addWidget(tbv_, 1);
}

void TfrmRegrast::criarST(QWidget* pai) {
  auto* l = new QVBoxLayout(pai);
  l->setContentsMargins(0, 0, 0, 0);
  auto* rotulo = new QLabel(QString::fromUtf8("Substituição Tributária por UF"), pai);
  rotulo->setObjectName("lblitregrastmva");
  QFont negrito = rotulo->font();
  negrito.setBold(true);
  rotulo->setFont(negrito);
  db::Query& st = *qryitregrastmva_;
  tbvitregrastmva_ = new widgets::DataGrid(st, pai);
  tbvitregrastmva_->setObjectName("tbvitregrastmva");
  tbvitregrastmva_->setInteraction(&session().interaction());
  const char* g = "tbvitregrastmva";
  // This grid has no bands, so naBanda does not fit; the names still follow the same pattern, as
  // in "tbvitregrastmvacduf".
  auto nomeada = [g](widgets::Column c) {
    c.name = std::string(g) + c.field;
    return c;
  };
  tbvitregrastmva_->setColumns({nomeada(aEsquerda(largura(colunaLista("cduf", "UF", "uf", "nmuf"), 180))),
                                nomeada(largura(colunaValor("alicmssubtrib", "Aliq ICMS Substituição Tributária"), 240)),
                                nomeada(colunaValor("almva", "Alíquota MVA")), nomeada(colunaValor("pfcpst", "% FCP ST"))});
  // An ST row belongs to a line: the line being typed is posted first (its
  // checks run); without a line nothing is added.
  st.beforeInsert = [this](db::Dataset&) {
    db::Query& linha = *qrydetail_;
    // The line must be complete before it can own rows: if its post fails, for example over a
    // required field left empty, the exception also stops the ST insert.
    if (linha.editing()) linha.post();
    // The handler returns nothing, so throwing is its way to refuse the insert.
    if (!temLinha(linha)) throw core::Abort();
  };
  QToolBar* tb = navegador(*tbvitregrastmva_, pai, "tlbitregrastmva");
  acoesDetalhe(tb, "actitregrastmva", *qry_, st, this);
  ui::view::LigarExportacao(*tbvitregrastmva_);
  l->addWidget(rotulo);
  l->addWidget(tb);
  l->addWidget(tbvitregrastmva_, 1);
}

// Matches the ST rows to the current line by cditregrast. It runs when the details open and at
// each listener event, so it has to bear repeated calls.
void TfrmRegrast::filtrarST() {
  filtrarDetalhe(*qrydetail_, *qryitregrastmva_, tbvitregrastmva_, "cditregrast");
}

void TfrmRegrast::focar(db::Dataset& ds, const std::string& campo) {
  if (&ds == qry_.get()) {
    // The name is the only rule field handled here; a request for another one leaves the focus
    // where it is.
    if (campo == "nmregrast")
      if (QWidget* w = findChild<QWidget*>("edtnome")) w->setFocus();
    return;
  }
  // The dataset's address decides the grid; one that belongs to neither grid is ignored.
  widgets::DataGrid* g = &ds == qrydetail_.get() ? tbv_ : &ds == qryitregrastmva_.get() ? tbvitregrastmva_ : nullptr;
  if (!g) return;
  const int col = g->model().columnOf(campo);
  const int row = g->model().currentRow();
  // A required field such as cditregrast has no column in the grid, and an empty set has no row.
  // In those cases the current cell stays and only the grid takes the focus.
  if (col >= 0 && row >= 0) g->view()->setCurrentIndex(g->model().index(row, col));
  g->view()->setFocus();
}

// ================================================================ registration

void registerForms() {
  app::view::registerModuleForm("actregrast", [](QWidget* owner) -> QWidget* { return new TfrmRegrast(owner); });
  // A rule opened by code reaches the form brought forward.
  app::registerOpener("regrast", [](std::int64_t codigo) {
    // The opener creates no form itself: if none is recorded, the call does nothing.
    if (TfrmRegrast* f = TfrmRegrast::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::fiscal::view
