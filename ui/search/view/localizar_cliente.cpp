/*
 * Runs the customer and supplier search dialogs, which put a quick "Simples" page beside the
 * base's criteria page, renamed "Normal". Typing a name restarts a timer; when it fires, the
 * model's statement runs on a separate connection and its rows come back to the dialog as a queued
 * call. The entry routines reuse one kept dialog per kind, prepare it, open it modally and return
 * a code or a list of codes. The current page decides which query gives the result and which one
 * the arrow keys move. A record created with "&Novo" takes precedence over the current row for a
 * single result.
 */
#include "ui/search/view/localizar_cliente.h"

#include <map>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_cliente_p.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace localizar_pessoa;

namespace {

// One creation routine per table name, shared by both dialogs. The map is built on first use, so a
// routine can be registered before a dialog exists.
std::map<std::string, TfrmLocalizarPessoa::NovoPessoa>& novos() {
  static std::map<std::string, TfrmLocalizarPessoa::NovoPessoa> m;
  return m;
}

// Empty until setEstatisticaFinanceira is called; the menu entry tests it and does nothing
// meanwhile.
TfrmLocalizarPessoa::EstatisticaFinanceira& estatistica() {
  static TfrmLocalizarPessoa::EstatisticaFinanceira e;
  return e;
}

}  // namespace

widgets::RowStyle TfrmLocalizarPessoa::EstiloCliente(const db::Dataset& row) {
  widgets::RowStyle s;
  if (!row.active() || row.isEmpty() || !row.hasField("nucor") || row.field("nucor").isNull()) return s;
  const std::string texto = core::trimBlanks(row.field("nucor").asString());
  // Only one to ten plain digits are accepted. That shuts out signs, decimals and other text, and
  // keeps the number well inside 64 bits. A row refused here keeps the default style.
  if (texto.empty() || texto.size() > 10 || texto.find_first_not_of("0123456789") != std::string::npos) return s;
  const std::int64_t cor = core::parseInt64(texto);
  s.color = static_cast<unsigned>(cor);
  // "255" gives a bold, struck-out row, "16711680" (0xFF0000) a bold one, and other numbers only
  // their colour.
  s.bold = cor == 255 || cor == 0xFF0000;
  s.strikeOut = cor == 255;
  return s;
}

// The base receives a reference to the model before the pointer is moved into modeloPessoa_. The
// move leaves the object where it is, so that reference stays good; the members below then read
// from modeloPessoa_, as `modelo` is empty by that time.
TfrmLocalizarPessoa::TfrmLocalizarPessoa(std::unique_ptr<TLocalizarPessoaBase> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, modelo->cliente() ? "Localizar Cliente" : "Localizar Fornecedor", parent),
      modeloPessoa_(std::move(modelo)),
      tabela_(modeloPessoa_->tabela()),
      cliente_(modeloPessoa_->cliente()) {
  setObjectName(cliente_ ? "frmLocalizarcliente" : "frmLocalizarFornecedor");
  // Must agree with the "Nome Fantasia" option that criarSimples checks at the start.
  fnmpesquisa_ = cliente_ ? "nmcliente" : "nmfornecedor";

  // The family's page becomes "Normal", beside "Simples"; its controls take
  // the names of that page.
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName("pgc");
  layout()->removeWidget(pagina());
  layout()->addWidget(paginas_);
  // "Simples" has to be added before "Normal": the rest of the class takes tab index 0 to mean
  // "Simples".
  criarSimples();
  pagina()->setObjectName("tbsNormal");
  paginas_->addTab(pagina(), "Normal");
  btnOk()->setObjectName("btnOkt");
  btnCancelar()->setObjectName("btnCancelart");
  grd()->setObjectName("grdt");
  grd()->view()->setObjectName("tbvt");
  // The "Simples" toolbar has actions with the same plain names, so the family's take an "n" at
  // the end and a search by object name can tell them apart.
  for (QAction* a : {actfiltro(), actagrupar(), actexcel(), actlimparcriterio()})
    a->setObjectName(a->objectName() + "n");
  if (auto* nav = findChild<QToolBar*>("navlocalizar")) nav->setObjectName("navnormal");
  if (auto* bar = findChild<QToolBar*>("bar")) bar->setObjectName("barn");
  // No "Todos os registros": the lists page by the company's setting alone.
  ckballrecords()->hide();
  btnNovot_ = botao("btnnovot", "&Novo", pagina());
  rodape()->insertWidget(0, btnNovot_);
  if (cliente_) criarNormalCliente();
  else criarNormalFornecedor();
  colunasNormal();

  // grd_ is this class's own "Simples" grid, while grd() gives the base's result grid on "Normal".
  // The colours apply to customers only, and both grids get the session's interaction settings and
  // the export.
  for (widgets::DataGrid* g : {grd_, grd()}) {
    if (cliente_) g->setRowStyle(&EstiloCliente);
    g->setInteraction(persistence::hasSession() ? &persistence::session().interaction() : nullptr);
    LigarExportacao(*g);
  }
  const TRegistro::ModoBusca modo = TRegistro::SetQueryLocalizar(modeloPessoa_->simples(), true);
  grd_->setFooterVisible(modo.rodape);
  // -1 stands for a list that isn't paged. The same number goes to the requery and to the list
  // that adopts its rows, so the two agree on the page size.
  linhasPagina_ = modo.paginado ? modo.linhas : -1;
  // The list's later pages come from the requery's connection, only while it
  // runs nothing else.
  modeloPessoa_->listaParalela().podeBuscar = [this] { return !requery_ || !requery_->Ocupada(); };

  tmrnome_ = new QTimer(this);
  tmrnome_->setObjectName("tmrnome");
  tmrnome_->setSingleShot(true);
  // Typing restarts this countdown, so letters at 0, 200 and 400 ms cause one search at about 900
  // ms rather than three.
  tmrnome_->setInterval(500);
  connect(tmrnome_, &QTimer::timeout, this, [this] { acao(this, [this] { requerySimples(); }); });
  // textEdited reports only what the user types; text set by the program starts no search.
  connect(edtNome_, &QLineEdit::textEdited, this, [this] { reiniciarTimer(); });
  for (QRadioButton* r : {inicio_, qualquer_})
    connect(r, &QRadioButton::clicked, this, [this] {
      reiniciarTimer();
      edtNome_->setFocus();
    });
  connect(nomeFantasia_, &QRadioButton::clicked, this, [this] { colunaPesquisa(); });
  connect(razaoSocial_, &QRadioButton::clicked, this, [this] { colunaPesquisa(); });
  connect(btnNovo_, &QPushButton::clicked, this, [this] { acao(this, [this] { novo(); }); });
  connect(btnNovot_, &QPushButton::clicked, this, [this] { acao(this, [this] { novo(); }); });

  // Every key reaches the form first (arrows move the active list, F8 and
  // Esc); criteria take the entry and exit colours.
  for (QWidget* w : findChildren<QWidget*>()) {
    w->installEventFilter(this);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
      if (!grd_->isAncestorOf(w) && !grd()->isAncestorOf(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
          !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        widgets::installFocusColors(w);
  }
  resize(960, 600);
}

TfrmLocalizarPessoa::~TfrmLocalizarPessoa() {
  // The controls go while the lists they show and watch still exist.
  for (QWidget* w : findChildren<QWidget*>()) w->removeEventFilter(this);
  // The model is a member and is destroyed before the base class removes the remaining child
  // widgets, so the grids reading its queries must go here.
  delete paginas_;
  // The list's cursor may be on the requeries' connection: closed before it.
  if (requery_) {
    requery_->Parar();
    modeloPessoa_->simples().close();
    requery_.reset();
  }
  // The test installed by the constructor captures this dialog and must not outlast it.
  modeloPessoa_->listaParalela().podeBuscar = nullptr;
}

// Needs a live session, whose connection the model takes; the same holds for the supplier dialog.
TfrmLocalizarcliente::TfrmLocalizarcliente(QWidget* parent)
    : TfrmLocalizarPessoa(std::make_unique<TLocalizarCliente>(persistence::session().confire()), parent) {}

TfrmLocalizarFornecedor::TfrmLocalizarFornecedor(QWidget* parent)
    : TfrmLocalizarPessoa(std::make_unique<TLocalizarFornecedor>(persistence::session().confire()), parent) {}

// ---------------------------------------------------------------- "Simples"

QToolBar* TfrmLocalizarPessoa::barraSimples(QWidget* pai) {
  auto* tb = new QToolBar(pai);
  tb->setObjectName("bar");
  QAction* filtro = tb->addAction("Filtro");
  filtro->setObjectName("actfiltro");
  filtro->setCheckable(true);
  QAction* agrupar = tb->addAction("Agrupar");
  agrupar->setObjectName("actagrupar");
  agrupar->setCheckable(true);
  QAction* excel = tb->addAction("Excel");
  excel->setObjectName("actexcel");
  QAction* limpar = tb->addAction(QString::fromUtf8("Limpar Critério"));
  limpar->setObjectName("actlimparcriterio");
  // grd_ is the receiver of these connections, so criarSimples must create the grid before it asks
  // for this toolbar.
  connect(filtro, &QAction::toggled, grd_, [this](bool on) { grd_->setFilterRowVisible(on); });
  connect(agrupar, &QAction::toggled, grd_, [this](bool on) { grd_->setGroupBoxVisible(on); });
  connect(excel, &QAction::triggered, this, [this] { acao(this, [this] { ExportarGradeExcel(*grd_); }); });
  connect(limpar, &QAction::triggered, this, [this] { limparCriterio(); });
  return tb;
}

void TfrmLocalizarPessoa::criarSimples() {
  auto* simples = new QWidget(paginas_);
  simples->setObjectName("tbsSimples");
  auto* ls = new QVBoxLayout(simples);
  auto* topo = new QHBoxLayout;
  auto* lbl = new QLabel("&Nome", simples);
  edtNome_ = maiusculo("edtNome", simples);
  lbl->setBuddy(edtNome_);
  topo->addWidget(lbl);
  topo->addWidget(edtNome_, 1);
  auto* opcoes = new QButtonGroup(simples);
  inicio_ = opcao(opcoes, "rdgopcoes0", cliente_ ? "&Início" : "&Início do campo", simples);
  qualquer_ = opcao(opcoes, "rdgopcoes1", cliente_ ? "&Qualquer parte" : "&Qualquer parte do campo", simples);
  qualquer_->setChecked(true);
  topo->addWidget(inicio_);
  topo->addWidget(qualquer_);
  auto* colunaBusca = new QButtonGroup(simples);
  nomeFantasia_ = opcao(colunaBusca, "rdgnmpesquisa0", "Nome Fantasia", simples);
  razaoSocial_ = opcao(colunaBusca, "rdgnmpesquisa1", "Razao Social", simples);
  nomeFantasia_->setChecked(true);
  topo->addWidget(nomeFantasia_);
  topo->addWidget(razaoSocial_);
  ls->addLayout(topo);
  grd_ = new widgets::DataGrid(modeloPessoa_->simples(), simples);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  QToolBar* barra = barraSimples(simples);
  ls->addWidget(barra);
  ls->addWidget(grd_, 1);
  ls->addWidget(Navegador(*grd_, simples, "navsimples"));
  auto* bs = new QHBoxLayout;
  btnNovo_ = botao("btnnovo", "&Novo", simples);
  btnOkSimples_ = botao(cliente_ ? "btnOk" : "btnok", "&Ok", simples);
  auto* btnCancelar = botao(cliente_ ? "btnCancelar" : "btncancelar", "&Cancelar", simples);
  btnOkSimples_->setDefault(true);
  // Stays disabled until atualizarOk finds rows in the list.
  btnOkSimples_->setEnabled(false);
  bs->addWidget(btnNovo_);
  bs->addStretch(1);
  bs->addWidget(btnOkSimples_);
  bs->addWidget(btnCancelar);
  ls->addLayout(bs);
  paginas_->addTab(simples, "Simples");
  criarOpcoes(barra);
  // accept is virtual, so the click runs the base's override, which checks the user's rights
  // before closing.
  connect(btnOkSimples_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  // Activating a row counts as "&Ok" only while that button is enabled.
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnOkSimples_->isEnabled()) accept();
  });
}

// "Opções": the files of the current "Simples" row and, for customers, its
// financial figures.
void TfrmLocalizarPessoa::criarOpcoes(QToolBar* barra) {
  auto* menu = new QMenu(this);
  menu->setObjectName("pmopcoes");
  auto* actarquivo = new QAction(QString::fromUtf8("Arquivo(s)"), this);
  actarquivo->setObjectName("actarquivo");
  menu->addAction(actarquivo);
  connect(actarquivo, &QAction::triggered, this, [this] {
    acao(this, [this] {
      db::Query& q = modeloPessoa_->simples();
      // Without a current row there is no code to pass on, so the entry does nothing.
      if (!q.active() || q.isEmpty()) return;
      Tfrmdlgarquivo::Executar(tabela_, q.field("cd" + tabela_).asString(), "arquivo");
    });
  });
  if (cliente_) {
    auto* actfinanceiro = new QAction(QString::fromUtf8("Estatística Financeira "), this);
    actfinanceiro->setObjectName("actestatisticafinanceira");
    actfinanceiro->setShortcut(QKeySequence("Ctrl+E"));
    actfinanceiro->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut limited to a widget and its children works only where the action has been added.
    // Adding it to the dialog makes Ctrl+E work on both pages, though the figures are those of the
    // current "Simples" row.
    addAction(actfinanceiro);
    menu->addAction(actfinanceiro);
    connect(actfinanceiro, &QAction::triggered, this, [this] {
      acao(this, [this] {
        db::Query& q = modeloPessoa_->simples();
        if (!q.active() || q.isEmpty() || q.field("cdcliente").isNull() || !estatistica()) return;
        estatistica()(q.field("cdcliente").asInt64(), this);
      });
    });
  }
  auto* actopcoes = new QAction(QString::fromUtf8("Opções"), this);
  actopcoes->setObjectName("actopcoes");
  actopcoes->setMenu(menu);
  barra->addAction(actopcoes);
  // The action has no handler of its own, so a single click must open the menu. The button exists
  // only once the action is on the toolbar.
  if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(actopcoes)))
    b->setPopupMode(QToolButton::InstantPopup);
}

void TfrmLocalizarPessoa::reiniciarTimer() {
  tmrnome_->stop();
  tmrnome_->start();
}

void TfrmLocalizarPessoa::colunaPesquisa() {
  const bool nome = nomeFantasia_->isChecked();
  fnmpesquisa_ = nome ? (cliente_ ? "nmcliente" : "nmfornecedor") : "rzsocial";
  std::vector<widgets::Column> cols = grd_->columns();
  // The column is found by its fixed name "nome", since its field changes with the option.
  // Choosing "Razao Social" turns the field into "RZSOCIAL" and the caption with it.
  for (auto& c : cols)
    if (c.name == "nome") {
      c.field = core::upperAscii(fnmpesquisa_);
      c.caption = nome ? (cliente_ ? "Cliente" : "Fornecedor") : "Razao Social";
    }
  // Before the first answer the grid has no columns of ours to replace; mostrarSimples builds them
  // from fnmpesquisa_ and so picks up the choice made here.
  if (colunas_) grd_->setColumns(cols);
  reiniciarTimer();
}

// Concerns the "Simples" button alone. The base has a private method of the same name, and this
// one does not override it.
void TfrmLocalizarPessoa::atualizarOk() {
  db::Query& q = modeloPessoa_->simples();
  btnOkSimples_->setEnabled(q.active() && !q.isEmpty());
}

void TfrmLocalizarPessoa::requerySimples() {
  // A direct call may come while the timer is still counting; stopping it avoids a second,
  // identical search.
  tmrnome_->stop();
  const std::string nome = edtNome_->text().toStdString();
  const bool contem = !inicio_->isChecked();
  const std::string sql = modeloPessoa_->SqlSimples(fnmpesquisa_, nome, contem);
  if (sql.empty()) {  // prefix and no name: the list keeps its rows
    atualizarOk();
    return;
  }
  // "Qualquer parte" reads the rows through the words of the names when they
  // narrow the list (on the requeries' connection, before the statement).
  TConsultaParalela::Preparo preparo = [sql](db::Connection&) { return sql; };
  if (contem)
    preparo = [busca = modeloPessoa_->PalavrasSimples(fnmpesquisa_), empresa = persistence::session().cdempresa(), nome,
               sql](db::Connection& c) { return TBuscaPalavras::Escolher(c, busca, empresa, nome, sql); };
  // The runner and its connection settings are set up on the first search and then reused. Answers
  // are posted to the dialog's event queue, so rows are shown on the screen thread, and Qt drops
  // calls still queued for a dialog that has been destroyed.
  if (!requery_)
    requery_ = std::make_unique<TConsultaParalela>(persistence::session().confire().settings(),
                                                   [this](std::function<void()> tarefa) {
                                                     QMetaObject::invokeMethod(this, std::move(tarefa),
                                                                               Qt::QueuedConnection);
                                                   });
  const std::uint64_t numero = requery_->Consultar(
      std::move(preparo), linhasPagina_,
      [this](TConsultaParalela::Rows rows) {
        // Marked as answered before the rows are shown, so the wait in consultarSimples ends even
        // if showing them fails.
        respondida_ = requery_->Ultima();
        acao(this, [&] { mostrarSimples(std::move(rows)); });
      },
      [this](std::exception_ptr erro) {
        // A failure counts as an answer too, or consultarSimples would wait out its full time
        // limit.
        respondida_ = requery_->Ultima();
        // As a failed open leaves it: the list closed, "&Ok" as it was.
        modeloPessoa_->simples().close();
        // Rethrown inside acao so that a failed search is handled like an error in the dialog's
        // other actions.
        acao(this, [&] { std::rethrow_exception(erro); });
      });
  (void)numero;
}

void TfrmLocalizarPessoa::mostrarSimples(TConsultaParalela::Rows rows) {
  // Adopting the new rows hands back the previous ones, if there were some. They go to the runner
  // to be discarded because they may still hold a cursor on its connection.
  if (TConsultaParalela::Rows antiga = modeloPessoa_->listaParalela().Adotar(std::move(rows), linhasPagina_))
    requery_->Descartar(std::move(antiga));
  ++mostradas_;
  // The columns are set with the first answer only, so later searches keep the widths and order
  // the user gave them.
  if (!colunas_) {
    colunas_ = true;
    const std::string campo = core::upperAscii(fnmpesquisa_);
    const char* titulo = fnmpesquisa_ == "rzsocial" ? "Razao Social" : (cliente_ ? "Cliente" : "Fornecedor");
    if (cliente_)
      grd_->setColumns({coluna("CDCLIENTE", "Código"), coluna(campo.c_str(), titulo, true, "nome"),
                        coluna("NUCNPJCPF", "Documento"), coluna("NUFONE1", "Telefone"),
                        coluna("NMSTCLIENTE", "Status"), coluna("NMTPCLIENTE", "Tipo"), coluna("NUCOR", "", false),
                        coluna("NMINDIEDEST", "Indicador Inscrição Estadual"), coluna("NMTPPESSOA", "Tipo de Pessoa"),
                        coluna("NMMUNICIPIO", "Município"), coluna("SGUF", "UF"), coluna("EMAIL", "")});
    else
      grd_->setColumns({coluna("CDFORNECEDOR", "Código"), coluna(campo.c_str(), titulo, true, "nome"),
                        coluna("NUCNPJCPF", "CNPJ/CPF"), coluna("NUFONE1", "Telefone"),
                        coluna("NMMUNICIPIO", "Município"), coluna("SGUF", "UF")});
  }
  atualizarOk();
}

void TfrmLocalizarPessoa::consultarSimples() {
  requerySimples();
  // No runner means that no search has started yet, as with a prefix search without a name, so
  // there is nothing to wait for.
  if (!requery_) return;
  const std::uint64_t esperada = requery_->Ultima();
  QElapsedTimer relogio;
  relogio.start();
  // The answer arrives as a queued call, so events must be processed here or respondida_ would
  // never move. The comparison is "less than" because a newer search started meanwhile may push it
  // past the awaited number. After 60 seconds the wait ends without an answer, so returning does
  // not prove that rows were shown.
  while (respondida_ < esperada && relogio.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

// ---------------------------------------------------------------- results

void TfrmLocalizarPessoa::setNovo(const std::string& tabela, NovoPessoa novo) { novos()[tabela] = std::move(novo); }

void TfrmLocalizarPessoa::setEstatisticaFinanceira(EstatisticaFinanceira dialogo) {
  estatistica() = std::move(dialogo);
}

void TfrmLocalizarPessoa::descartarInstancias() {
  // A dialog that was never opened gives null here, and deleting null does nothing.
  delete InstanciaAtual<TfrmLocalizarcliente>();
  delete InstanciaAtual<TfrmLocalizarFornecedor>();
}

void TfrmLocalizarPessoa::novo() {
  auto it = novos().find(tabela_);
  if (it == novos().end() || !it->second) return;
  fcodigo_ = it->second();
  // 0 means that no record was created, and the search stays open.
  if (fcodigo_ != 0) accept();
}

std::int64_t TfrmLocalizarPessoa::codigoAtual() {
  // A record just created wins over the current row, which may well be a different person.
  if (fcodigo_ != 0) return fcodigo_;
  return modeloPessoa_->CodigoDe(paginas_->currentIndex() == 0 ? modeloPessoa_->simples() : modeloPessoa_->query());
}

std::string TfrmLocalizarPessoa::codigosSelecionados() const {
  const bool simples = paginas_->currentIndex() == 0;
  db::Query& q = simples ? modeloPessoa_->simples() : modeloPessoa_->query();
  std::string codigos = ObterMultiSelect(tabela_, *(simples ? grd_ : grd()));
  // With nothing marked, the current row counts as the choice for customers only; a supplier
  // search gives an empty string.
  if (codigos.empty() && cliente_ && q.active() && !q.isEmpty()) codigos = q.field("cdcliente").asString();
  return codigos;
}

// ---------------------------------------------------------------- entry routines

void TfrmLocalizarPessoa::preparar(bool multiplo, bool bonovo) {
  // The dialog is kept between calls, so both grids must be set each time or a single search would
  // inherit the multiple selection of the one before.
  grd_->setMultiSelect(multiplo);
  grd()->setMultiSelect(multiplo);
  // count comes first so that operator[] does not add an empty routine for a table that has none.
  const bool temNovo = bonovo && novos().count(tabela_) && novos()[tabela_];
  btnNovo_->setVisible(temNovo);
  btnNovot_->setVisible(temNovo);
  modeloPessoa_->AtualizarSimples();
  atualizarOk();
  // Without this, a code created in an earlier call would be returned again by codigoAtual
  // whatever row is chosen now.
  fcodigo_ = 0;
}

int TfrmLocalizarPessoa::executar() {
  // Whatever way the dialog closes, the shared municipality list is seen whole again.
  struct SemFiltroMunicipios {
    db::Query* lista;
    // Being a destructor, it also runs when ExecutarModal raises. A null list, when no
    // municipality list is in use, is left alone.
    ~SemFiltroMunicipios() {
      if (lista) lista->setFiltered(false);
    }
  } guarda{municipios_};
  return ExecutarModal();
}

std::int64_t TfrmLocalizarPessoa::Localizar(bool bonovo) {
  preparar(false, bonovo);
  // Closing only hides the dialog, so its queries still stand on the chosen row when the code is
  // read here. Cancelling gives 0.
  return executar() == QDialog::Accepted ? codigoAtual() : 0;
}

std::string TfrmLocalizarPessoa::LocalizarMultiplos(bool bonovo) {
  preparar(true, bonovo);
  return executar() == QDialog::Accepted ? codigosSelecionados() : std::string();
}

std::int64_t LocalizarCliente(bool bonovo) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarcliente>().Localizar(bonovo);
}

std::string LocalizarClientesMultiplos(bool bonovo) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarcliente>().LocalizarMultiplos(bonovo);
}

std::int64_t LocalizarFornecedor(bool bonovo) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarFornecedor>().Localizar(bonovo);
}

std::string LocalizarFornecedoresMultiplos(bool bonovo) {
  // Only selected rows count: the current row alone is no choice.
  return TfrmLocalizarBase::Instancia<TfrmLocalizarFornecedor>().LocalizarMultiplos(bonovo);
}

// ---------------------------------------------------------------- keys and events

bool TfrmLocalizarPessoa::teclaPrevia(QKeyEvent* k) {
  // True means that the key was used up and must go no further. F8 switches pages for customers
  // only; in the supplier dialog it goes on to the arrow handling below.
  if (k->key() == Qt::Key_F8 && cliente_) {
    paginas_->setCurrentIndex(paginas_->currentIndex() == 0 ? 1 : 0);
    return true;
  }
  if (k->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  // Arrows move the list of the visible page, even while the focus is in a criterion.
  return moverComSetas(k, paginas_->currentIndex() == 0 ? modeloPessoa_->simples() : modeloPessoa_->query());
}

bool TfrmLocalizarPessoa::eventFilter(QObject* watched, QEvent* event) {
  // The filter sits on the child controls, so these keys are taken before an edit or grid can act
  // on them.
  if (event->type() == QEvent::KeyPress && teclaPrevia(static_cast<QKeyEvent*>(event))) return true;
  // Leaving the state combo narrows the municipality list; leaving another control gives
  // completarFaixa its name. The event is not consumed, so the base and the control still see the
  // loss of focus.
  if (event->type() == QEvent::FocusOut) {
    const QString nome = watched->objectName();
    if (nome == "cbxcduf") {
      acao(this, [this] { filtrarMunicipios(); });
    } else {
      completarFaixa(*this, nome, "edtcdcliente");
    }
  }
  return TfrmLocalizarBase::eventFilter(watched, event);
}

void TfrmLocalizarPessoa::keyPressEvent(QKeyEvent* event) {
  if (teclaPrevia(event)) return;
  // Calls QDialog directly and so passes over the key handling of TfrmLocalizarBase.
  QDialog::keyPressEvent(event);
}

void TfrmLocalizarPessoa::showEvent(QShowEvent* event) {
  // The base's showEvent is passed over as well, which leaves the first focus to the lines below.
  // A supplier dialog reopened on "Normal" keeps the focus Qt gives it.
  QDialog::showEvent(event);
  if (paginas_->currentIndex() == 0) {
    edtNome_->setFocus();
    if (cliente_) edtNome_->selectAll();
  } else if (cliente_) {
    // Relies on criarNormalCliente having built an edit with exactly this name, as the result is
    // used without a null test.
    findChild<QLineEdit*>("edtNmcliente")->setFocus();
  }
}

}  // namespace orvane::ui::view
