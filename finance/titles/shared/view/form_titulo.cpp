/*
 * Binds three parts into one window: the title's query, the controller holding the title's rules,
 * and the record controller that opens, saves and deletes the row. abrirTitulo has to run first,
 * because it sets the two pointers the later methods use without testing them, and
 * ligarAcoesTitulo then hangs the rules on the record actions. In a save or a deletion the title's
 * rules speak first, and an exception from them keeps the record controller from being reached.
 * The rest builds actions, menus and the F100 page, with user commands passed through the
 * ui::view::acao wrapper.
 */
#include "finance/titles/shared/view/form_titulo.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string_view>

#include "accounting/apportionment/view/rateio.h"
#include "session/classe/abertura.h"
#include "core/text.h"
#include "finance/titles/shared/controller/frm_titulo.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

TfrmTitulo::TfrmTitulo(QWidget* owner, const char* nome, const char* titulo) : RecordFormWindow(owner, nome, titulo) {}

// Gives 0 for a closed dataset, an unknown column or a null. An empty dataset is still read while
// it is editing, so a first row being typed counts as a current row.
std::int64_t TfrmTitulo::inteiro(const db::Dataset& ds, const char* c) {
  if (!ds.active() || (ds.isEmpty() && !ds.editing()) || !ds.hasField(c) || ds.field(c).isNull()) return 0;
  return ds.field(c).asInt64();
}

QWidget* TfrmTitulo::nivelBusca(db::Dataset& ds, const char* nome, const std::string& tabela, int natureza,
                                QWidget* pai) {
  auto* e = new widgets::DbButtonEdit(ds, nome, pai);
  e->setObjectName(nome);
  // The edit is also the connection's context, so the handler goes away with it. `ds` is held by
  // reference and has to outlive the edit, while `tabela` is copied.
  QObject::connect(e, &widgets::DbButtonEdit::searchRequested, e, [e, &ds, nome, tabela, natureza] {
    if (!ds.editing() || e->isReadOnly()) return;
    ui::view::acao(e->window(), [&ds, nome, tabela, natureza] { ui::TRegistro::ButtonEdit(ds, tabela, nome, false, natureza); });
  });
  return e;
}

// Only sets the tag and hands the same widget back, so the call can wrap a field while it is being
// placed in a grid. The widget's own read-only state is not touched here.
QWidget* TfrmTitulo::somenteLeitura(QWidget* w) {
  w->setProperty("tag", 98);
  return w;
}

void TfrmTitulo::abrirTitulo(db::Query& qry, TControllerFrmTitulo& ctl, const std::string& tabela,
                             const std::string& exibe) {
  qryTitulo_ = &qry;
  titulo_ = &ctl;
  ui::TRegistro& reg = criarControlador(tabela, exibe, "a", qry, true);
  // The parameter takes its name from the table, so "duplicata" gives "CDDUPLICATA". The key -1
  // lets the query open, with its columns known, without loading a title.
  qry.setParam("CD" + core::upperAscii(tabela), std::int64_t{-1});
  qry.open();
  reg.setSchemaAdapter({&qry});
  // This and the handlers below keep `ctl` by reference, so the controller must live as long as
  // the query and the record controller can call them.
  reg.setPassoGravacao([&ctl](db::Transaction& tr) { ctl.Gravar(tr); });
  reg.setRegrasForm([&ctl] { ctl.RegrasAcoes(); });
  qry.onNewRecord = [this, tabela, exibe, &ctl](db::Dataset& ds) {
    // The pending code goes through a local and back, so what NewRecord leaves in it is kept.
    // NovoRegistro comes last, so the title's own values are set on a row NewRecord has already
    // handled.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord(tabela, exibe, "nu", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    ctl.NovoRegistro();
  };
  qry.beforePost = [&ctl](db::Dataset&) { ctl.AntesGravar(); };
}

void TfrmTitulo::ligarAcoesTitulo(std::function<void()> salvar, std::function<void()> novo) {
  ligarAcoes(salvar);
  // "Excluir" checks the title's documents and settlements first; "Editar"
  // and "Cancelar" lock and free the fields the title's state decides.
  if (QAction* a = acao("actexcluir")) {
    // Drops every receiver of the signal, those of ligarAcoes included, which is why this must
    // follow that call. Otherwise a click could delete the record without passing through the
    // title's checks.
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    ui::view::registro::registrarAcao(this, a);
    connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  }
  if (QAction* a = acao("acteditar"))
    connect(a, &QAction::triggered, this, [this] {
      // Qt calls slots in the order of connection, so this one runs after any that ligarAcoes put
      // on the action. The test then tells whether the row really went into editing before fields
      // are locked.
      if (qryTitulo_->editing()) ui::view::acao(this, [this] { titulo_->Editar(); });
    });
  if (QAction* a = acao("actcancelar"))
    connect(a, &QAction::triggered, this, [this] {
      // A cancellation that leaves the row in editing keeps the locks.
      if (!qryTitulo_->editing()) titulo_->Liberar();
    });
  if (QAction* a = acao("actnovo"))
    connect(a, &QAction::triggered, this, [this, novo = std::move(novo)] { ui::view::acao(this, novo); });
}

void TfrmTitulo::salvarTitulo(bool liberarSeFalhar) {
  // Losing the focus makes a Qt line edit finish its editing, so the checks below can see the
  // value still being typed.
  if (QWidget* w = focusWidget()) w->clearFocus();
  try {
    titulo_->Salvar();
    // A save that answers false leaves at once, with the locks and the focus as they were.
    if (!controlador().Salvar(true)) return;
  } catch (...) {
    // When the failure came with the row already out of editing, the locks have no edit left to
    // protect. A row still in editing keeps them, and the exception goes on to the caller either
    // way.
    if (liberarSeFalhar && !qryTitulo_->editing()) titulo_->Liberar();
    throw;
  }
  titulo_->Liberar();
  edtcodigo()->setFocus();
  titulo_->RegrasAcoes();
}

QAction* TfrmTitulo::novaAcao(QMenu* menu, const char* nome, const char* texto, int tag, std::function<void()> f) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(nome);
  a->setProperty("tag", tag);
  addAction(a);
  if (menu) menu->addAction(a);
  connect(a, &QAction::triggered, this, [this, f = std::move(f)] { ui::view::acao(this, f); });
  return a;
}

std::pair<QAction*, QMenu*> TfrmTitulo::botaoMenu(const char* nome, const char* texto) {
  QToolBar* tb = barraRegistro();
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(nome);
  a->setProperty("tag", 2);
  auto* menu = new QMenu(this);
  a->setMenu(menu);
  connect(a, &QAction::triggered, this, [menu] { menu->popup(QCursor::pos()); });
  addAction(a);
  tb->addAction(a);
  // The button exists only after addAction, so this cannot move up. With InstantPopup a press
  // opens the menu without triggering the action; the popup at the cursor serves the other ways of
  // triggering it.
  if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a))) b->setPopupMode(QToolButton::InstantPopup);
  return std::pair{a, menu};
}

QToolBar* TfrmTitulo::barraBaixa(
    QWidget* pagina, std::initializer_list<std::tuple<const char*, const char*, std::function<void()>>> acoes) {
  auto* barra = new QToolBar(pagina);
  barra->setObjectName("tlbbaixa");
  for (const auto& [nome, texto, f] : acoes) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    addAction(a);
    barra->addAction(a);
    // `f` is copied into the handler because the initializer list's elements do not outlive the
    // call.
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
  }
  return barra;
}

namespace {
// PIS and COFINS are worked out to the fourth decimal, and shown so.
constexpr std::string_view kQuatroCasas = "###,###,##0.0000";
}  // namespace

void TfrmTitulo::paginaF100(QTabWidget* pgc, db::Dataset& ds, bool valorAntesDaBase) {
  auto* p = new QWidget(pgc);
  p->setObjectName("tbsf100");
  pgc->addTab(p, QStringLiteral("F100"));
  auto* l = new QVBoxLayout(p);
  Grade g = grupo("F100", "gbxf100", p);
  g.par("Situação Trib. PIS", lookup(ds, "nustpis", "stpis", g.dono));
  g.par("% PIS", valor(ds, "alpis", g.dono));
  if (valorAntesDaBase) {
    // The amount is worked out from the base and the rate, hence the read-only mark. Only its
    // place relative to the base changes with the form.
    g.par("Valor PIS", somenteLeitura(valor(ds, "vlpis", g.dono, kQuatroCasas)));
    g.par("Base PIS", valor(ds, "vlbasepis", g.dono));
  } else {
    g.par("Base PIS", valor(ds, "vlbasepis", g.dono));
    g.par("Valor PIS", somenteLeitura(valor(ds, "vlpis", g.dono, kQuatroCasas)));
  }
  g.par("Situação Trib. COFINS", lookup(ds, "nustcofins", "stcofins", g.dono));
  g.par("% COFINS", valor(ds, "alcofins", g.dono));
  g.par("Base COFINS", valor(ds, "vlbasecofins", g.dono));
  g.par("Valor COFINS", somenteLeitura(valor(ds, "vlcofins", g.dono, kQuatroCasas)));
  g.par("Natureza Base de Cálculo", lookup(ds, "cdnat_bc_cred", "nat_bc_cred", g.dono));
  g.par("Indicador de Origem Crédito", lookup(ds, "cdind_orig_cred", "ind_orig_cred", g.dono));
  g.par("Plano Contas 0500 PIS/COFINS", lookup(ds, "cdplcontabil0500", "plcontabil0500", g.dono));
  g.par("Descrição docum./operação", campo(ds, "dsdocumento", g.dono), 2);
  l->addWidget(g.dono);
  auto* b = new QPushButton(QStringLiteral("Configurar"), p);
  b->setObjectName("btnconfigurar");
  connect(b, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { actConfigurarExecute(); }); });
  l->addWidget(b, 0, Qt::AlignLeft);
  l->addStretch();
  // The same command as the button, registered on the window as a named action.
  auto* a = new QAction(QStringLiteral("Configurar"), this);
  a->setObjectName("actconfigurar");
  addAction(a);
  connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actConfigurarExecute(); }); });
}

// Also does nothing when the window is not inside the main window, since the cast then gives null.
void TfrmTitulo::abrirTabela(const std::string& tabela, std::int64_t codigo) {
  if (qryTitulo_->editing() || codigo == 0 || tabela.empty()) return;
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

void TfrmTitulo::reabrir() {
  const std::int32_t cd = titulo_->codigoAtual();
  if (cd > 0) controlador().RegistroAbrir(cd);
}

void TfrmTitulo::actExcluirExecute() {
  // Must come first: a refusal raised here is what stops the deletion below.
  titulo_->Excluir();
  controlador().Excluir();
}

void TfrmTitulo::actArquivoExecute() {
  const std::int32_t cd = titulo_->codigoAtual();
  if (cd == 0) return;
  ui::view::Tfrmdlgarquivo::Executar(controlador().tabela(), core::formatInt(cd), "arquivo");
}

void TfrmTitulo::actConfigurarExecute() {
  if (!qryTitulo_->editing()) return;
  titulo_->Configurar();
}

void TfrmTitulo::rateio(const std::string& tabela, std::int32_t codigo, int natureza, core::Currency valor,
                        std::int32_t cdplconta, std::int32_t cdcntcusto) {
  accounting::TrateioParametro p;
  p.tabela = tabela;
  p.codigo = codigo;
  p.cdnatureza = natureza;
  p.valor = valor;
  p.cdplconta = cdplconta;
  p.cdcntcusto = cdcntcusto;
  // The title is read again only when the dialog answers true, so a dismissed one leaves the
  // screen alone.
  if (accounting::view::Tfrmrateio::RateioValor(p, this)) reabrir();
}

void TfrmTitulo::abrirParcelamento(std::int32_t cd, const char* mensagem) {
  if (cd == 0) return;
  session().interaction().inform(mensagem);
  controlador().RegistroAbrir(cd);
}

}  // namespace orvane::finance::view
