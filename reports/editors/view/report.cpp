/*
 * Builds the window that edits one row of report or reportuser and ties its buttons to the editing
 * rules, the script export and the designer. The base constructor does the work in order: query,
 * header fields, tabs, controller, dataset events, actions. After that the events carry the rules:
 * a new record gets its number and defaults, a post is checked and stamped, and a change or scroll
 * refreshes the header. The two subclasses choose the table through one flag, and each registers a
 * window in a static pointer through which the record openers reach it.
 */
#include "reports/editors/view/report.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/classe/principal.h"
#include "session/classe/sessao.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/formsurface.h"
#include "reports/editors/controller/editor_report.h"
#include "reports/editors/controller/script_report.h"
#include "reports/editors/view/reportdesigner.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"

namespace orvane::reports::view {

namespace db = platform::db;
using namespace ui::view::registro;
using persistence::session;

namespace {

using orvane::platform::widgets::u8;

// A column the statement does not return counts as null. The user report's statement comes from
// the catalogue, so its columns are not fixed here.
bool nulo(const db::Dataset& ds, const std::string& campo) { return !ds.hasField(campo) || ds.field(campo).isNull(); }
std::string textoCampo(const db::Dataset& ds, const std::string& campo) {
  return nulo(ds, campo) ? std::string() : core::trimBlanks(ds.field(campo).asString());
}

// The statement of a table in the table catalogue.
std::string instrucaoCatalogada(const std::string& tabela) {
  const std::string sql = core::trimBlanks(persistence::TGetSQL::getStr(
      "select dssql from tabela where nmtabela=:t", {{"t", core::upperAscii(tabela)}}));
  // A blank statement stops the window here, with the table named, before a query is set up on it.
  if (sql.empty())
    throw core::ValidationError("A tabela " + core::upperAscii(tabela) + " não tem instrução no catálogo de tabelas.");
  return sql;
}

}  // namespace

// While this constructor runs, podeAlterar resolves to the base version, which is true even for
// TfrmReport. Code that needs the real answer must run after construction, as the events and
// actions do.
TfrmReportBase::TfrmReportBase(QWidget* owner, const char* nome, const char* titulo, bool usuario)
    : RecordFormWindow(owner, nome, titulo),
      usuario_(usuario),
      tabela_(usuario ? "reportuser" : "report"),
      exibe_(titulo) {
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql(usuario ? instrucaoCatalogada("reportuser") : "SELECT * FROM REPORT WHERE CDREPORT=:CDREPORT");
  qry_->setUpdateTable(tabela_);
  db::Dataset& ds = *qry_;
  // Key and name columns are derived from the table throughout: "reportuser" gives cdreportuser
  // and nmreportuser.
  const std::string nm = "nm" + tabela_;

  const Cabecalho cab = criarCabecalho(titulo, "pnlcabecalho");
  pnl_ = cab.pnl;
  QGridLayout* g = cab.grade;
  // Puts a label in the given column and its editor in the next, so pairs start at columns 0, 2
  // and 4. The buddy link ties the label to its editor.
  auto par = [&](int linha, int coluna, const char* rotulo, QWidget* w) {
    auto* l = new QLabel(u8(rotulo), this);
    l->setBuddy(w);
    g->addWidget(l, linha, coluna);
    g->addWidget(w, linha, coluna + 1);
  };
  par(1, 2, "Nome", campo(ds, nm.c_str(), this));
  par(1, 4, "Seq. Menu", campo(ds, "nusequenciamenu", this));
  par(2, 0, "Tipo", lookup(ds, "cdtpreport", "tpreport", this));
  par(2, 2, "Status", lookup(ds, "cdstreport", "streport", this));
  par(2, 4, "Formulário", lookup(ds, "cdform", "form", this));
  par(3, 0, "Título", campo(ds, "dstitulo", this));
  par(3, 2, "Modo de Impressão",
      escolha(ds, "boimprimirdireto", {{"V", "Vídeo"}, {"I", "Impressora"}, {"S", "Direto"}}, this));
  par(3, 4, "Nº Cópias", campo(ds, "nucopia", this));
  if (usuario) {
    g->addWidget(marca(ds, "boimprimir", "Imprimir", this), 4, 1);
    g->addWidget(marca(ds, "boemail", "Email", this), 4, 3);
  }

  QTabWidget* pgc = criarPaginas();
  // The first caption is also the one beforePost passes to mostrarPagina, so the two must change
  // together.
  const std::pair<const char*, const char*> abas[] = {
      {"Script do Relatório", "dsscript"}, {"Comando SQL", "dsrelatorio"}, {"Opcoes", "dsopcoes"}};
  for (const auto& [rotulo, coluna] : abas) {
    auto* pagina = new QWidget(pgc);
    pagina->setObjectName(QString::fromUtf8("tbs") + coluna);
    auto* l = new QVBoxLayout(pagina);
    QWidget* m = memo(ds, coluna, pagina);
    // Without wrapping, a template line stays one line on screen, which helps to find the line a
    // parse error names.
    if (auto* e = qobject_cast<QPlainTextEdit*>(m)) e->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(m);
    pgc->addTab(pagina, u8(rotulo));
  }

  ui::TRegistro& reg = criarControlador(tabela_, exibe_, "o", *qry_);
  reg.setControleNome(nm);
  if (usuario) qry_->setParam("cdempresa", session().cdempresa());
  // The window starts on key -1 and has no definition until Abrir is called. The parameters must
  // have their values before the query opens.
  qry_->setParam("cd" + tabela_, std::int64_t{-1});
  qry_->open();

  // NewRecord gets a local copy of the pending number. The number that counts is drawn from the
  // generator afterwards and goes both into the key field and into the controller.
  qry_->onNewRecord = [this, nm](db::Dataset& d) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord(tabela_, exibe_, "cd", &tela(), "edtcodigo", d, pendente, nm);
    const std::int64_t cd = persistence::TGerar::GerarCodigo(tabela_);
    d.field("cd" + tabela_).setInt64(cd);
    controlador().codigoinsercao = cd;
    // These defaults are set after NewRecord has run, so they are the values the new row starts
    // with.
    d.field("boimprimirdireto").setString("V");
    d.field("dsscript").setString(TEditorReport::ModeloNovo());
    if (usuario_) {
      d.field("boemail").setString("S");
      d.field("boimprimir").setString("S");
    }
  };
  // Runs before the row is posted, and an exception here stops the post. Permission comes first,
  // then type and template, and the row is stamped only when all of them have passed.
  qry_->beforePost = [this](db::Dataset& d) {
    exigirAlteracao();
    if (nulo(d, "cdtpreport")) {
      if (tela().has("cdtpreport")) tela().setFocus("cdtpreport");
      throw core::ValidationError(usuario_ ? "tipo é um campo obrigatório." : "O campo Tipo é obrigatório.",
                                  "cdtpreport");
    }
    try {
      TEditorReport::ConferirModelo(nulo(d, "dsscript") ? std::string() : d.field("dsscript").asString());
    } catch (const core::ValidationError&) {
      // The template may be on a hidden tab, so its page is brought forward before the focus is
      // set. The bare throw passes on the same error with its message and field.
      mostrarPagina("Script do Relatório");
      if (tela().has("dsscript")) tela().setFocus("dsscript");
      throw;
    }
    const std::string modo = TEditorReport::ModoImpressao(textoCampo(d, "boimprimirdireto"));
    // The field is written only when the rule changes it: an empty mode or "N" becomes "V", while
    // "I" stays untouched.
    if (modo != textoCampo(d, "boimprimirdireto")) d.field("boimprimirdireto").setString(modo);
    ui::TRegistro::set_update(d);
  };
  qry_->beforeDelete = [this](db::Dataset&) { exigirAlteracao(); };
  qry_->onChange(nm, [this](db::Field&) { atualizarCabecalho(); });
  qry_->onChange("dstitulo", [this](db::Field&) { atualizarCabecalho(); });
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };

  // "Imprimir" has nothing to print here; "Designer", "Script" and "Copiar"
  // work on the row shown (tag 2: while it is not being edited).
  QToolBar* tb = barraRegistro();
  struct Acao {
    const char* nome;
    const char* texto;
    const char* atalho;
    void (TfrmReportBase::*fazer)();
  };
  // An entry without a method is shown but disabled, and a null shortcut means none is set.
  const Acao acoes[] = {{"actimprimir", "Imprimir", "Ctrl+I", nullptr},
                        {"actdesigner", "Designer", "Ctrl+D", &TfrmReportBase::actDesignerExecute},
                        {"actscript", "Script", nullptr, &TfrmReportBase::actScriptExecute},
                        {"actcopiar", "Copiar", nullptr, &TfrmReportBase::actCopiarExecute}};
  for (const Acao& a : acoes) {
    auto* act = new QAction(u8(a.texto), this);
    act->setObjectName(a.nome);
    if (a.atalho) {
      act->setShortcut(QKeySequence(QString::fromLatin1(a.atalho)));
      // The shortcut works only while the focus is inside this window, so another editor open at
      // the same time can use the same keys.
      act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    addAction(act);
    tb->addAction(act);
    if (!a.fazer) {
      act->setEnabled(false);
      continue;
    }
    act->setProperty("tag", 2);
    // The method pointer is captured by value, because the acoes array is gone by the time the
    // action is triggered.
    connect(act, &QAction::triggered, this, [this, f = a.fazer] { ui::view::acao(this, [this, f] { (this->*f)(); }); });
  }
  reg.setRegrasForm([this] {
    // Script is not in the list: exporting reads the definition and changes nothing, so it stays
    // open to everyone.
    if (podeAlterar()) return;
    for (const char* a : {"actnovo", "acteditar", "actsalvar", "actexcluir", "actdesigner", "actcopiar"})
      if (tela().has(a)) tela().setEnabled(a, false);
  });

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  // F12 on the code edit shows the row's audit information.
  aoEvento(edtcodigo(), [this](QEvent* e) {
    // The handler returns false even for F12, so it never claims the key as handled.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12)
      ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qry_, 123, tabela_); });
    return false;
  });
  // This pass must come after all the fields exist. The line edit inside a combo box is skipped,
  // as it belongs to the combo.
  for (QWidget* w : findChildren<QWidget*>()) {
    const bool edit = qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget());
    if (edit || qobject_cast<QPlainTextEdit*>(w)) platform::widgets::installFocusColors(w);
  }
  concluir();
}

// Defined here because the header only declares Query, and the unique_ptr needs the complete type
// to delete it.
TfrmReportBase::~TfrmReportBase() = default;

bool TfrmReportBase::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmReportBase::aoMostrar() {
  if (pnl_) pnl_->setText(QString::fromStdString(exibe_));
}

// Backs up the disabled buttons on the paths that change a row. The base podeAlterar is always
// true, so the refusal arises only in a subclass that overrides it.
void TfrmReportBase::exigirAlteracao() const {
  if (!podeAlterar())
    throw core::ValidationError("Os relatórios do sistema servem a todas as empresas: só o administrador pode alterá-los.");
}

// Returns 0 when there is no row or no number, which the actions take as nothing to do.
std::int64_t TfrmReportBase::codigoAtual() const {
  const std::string campo = "cd" + tabela_;
  if (!qry_->active() || qry_->isEmpty() || nulo(*qry_, campo)) return 0;
  return qry_->field(campo).asInt64();
}

void TfrmReportBase::atualizarCabecalho() {
  if (!pnl_) return;
  // A first record being inserted may leave the set empty, so editing is tested too. The caption
  // then reads like "Relatório 12 - Vendas".
  if (!qry_->active() || (qry_->isEmpty() && !qry_->editing())) {
    pnl_->setText(QString::fromStdString(exibe_));
    return;
  }
  const std::string cd = nulo(*qry_, ("cd" + tabela_).c_str()) ? "" : qry_->field("cd" + tabela_).asString();
  pnl_->setText(QString::fromStdString(exibe_ + " " + cd + " - " + textoCampo(*qry_, ("nm" + tabela_).c_str())));
}

void TfrmReportBase::actSalvarExecute() {
  // Losing the focus lets the current edit finish its entry, so the last typed text is part of the
  // save.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qry_->editing()) exigirAlteracao();
  controlador().Salvar(true);
}

void TfrmReportBase::actDesignerExecute() {
  const std::int64_t cd = codigoAtual();
  if (cd == 0) return;
  exigirAlteracao();
  // Reads the text untrimmed, unlike textoCampo, so the designer gets the template exactly as
  // stored.
  const auto texto = [this](const char* c) { return nulo(*qry_, c) ? std::string() : qry_->field(c).asString(); };
  const std::string modelo = AbrirReportDesigner(cd, texto("dsscript"), texto("dsrelatorio"), "dsscript");
  // An empty result means nothing was saved in the designer, and the row is left alone. Editing
  // starts only after that, so closing the designer without saving never puts the row in edit
  // mode.
  if (modelo.empty()) return;
  if (!controlador().Editar()) return;
  qry_->field("dsscript").setString(modelo);
  if (controlador().Salvar(true)) Abrir(cd);
}

void TfrmReportBase::actScriptExecute() {
  const std::int64_t cd = codigoAtual();
  if (cd == 0) return;
  // The export runs its own query on the table, so changes not yet saved in this window are
  // missing from the script.
  if (TScriptReport::Exportar(core::upperAscii(tabela_), cd)) session().interaction().inform("Registro Exportado!");
}

void TfrmReportBase::actCopiarExecute() {
  const std::int64_t cd = codigoAtual();
  if (cd == 0) return;
  exigirAlteracao();
  // The database copies the stored row, so unsaved changes on screen do not reach the copy.
  const std::int32_t novo = usuario_ ? TEditorReport::CopiarReportUser(static_cast<std::int32_t>(cd))
                                     : TEditorReport::CopiarReport(static_cast<std::int32_t>(cd));
  Abrir(novo);
}

// ---------------------------------------------------------------- the two editors

TfrmReport::TfrmReport(QWidget* owner) : TfrmReportBase(owner, "frmreport", "Relatório", false) { ativo() = this; }
TfrmReport::~TfrmReport() {
  // A later window may have taken the pointer over, so it is cleared only by the window it names.
  if (ativo() == this) ativo() = nullptr;
}
TfrmReport*& TfrmReport::ativo() {
  static TfrmReport* f = nullptr;
  return f;
}
bool TfrmReport::podeAlterar() const {
  // Without a session nobody counts as administrator, and changes are refused.
  const app::TSessao* s = app::TSessao::instance();
  return s && app::EhAdministrador(s->usuario);
}

TfrmReportUser::TfrmReportUser(QWidget* owner)
    : TfrmReportBase(owner, "frmreportuser", "Relatório do Usuário", true) {
  // The first window keeps the pointer until it is destroyed; in TfrmReport each new window takes
  // it over.
  if (!ativo()) ativo() = this;
}
TfrmReportUser::~TfrmReportUser() {
  if (ativo() == this) ativo() = nullptr;
}
TfrmReportUser*& TfrmReportUser::ativo() {
  static TfrmReportUser* f = nullptr;
  return f;
}

void registerEditorForms() {
  app::view::registerModuleForm("actreport", [](QWidget* owner) -> QWidget* { return new TfrmReport(owner); });
  app::view::registerModuleForm("actreportuser",
                                [](QWidget* owner) -> QWidget* { return new TfrmReportUser(owner); });
  // The opener loads the number into the registered window and does not create one; with none
  // registered the call does nothing.
  app::registerOpener("report", [](std::int64_t codigo) {
    if (TfrmReport* f = TfrmReport::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("reportuser", [](std::int64_t codigo) {
    if (TfrmReportUser* f = TfrmReportUser::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::reports::view
