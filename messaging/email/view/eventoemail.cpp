/*
 * Builds the form that edits one e-mail event of the session's company, with every control bound
 * to a single query, qry_. The constructor creates the query first, lays out the bound controls,
 * hands the query to the record controller, and only then opens it and attaches its handlers. From
 * there Abrir moves to another record through the controller, and the handlers keep the header
 * text in step with the current row. One form at a time is kept in ativo(), which is how the
 * opener registered at the end finds the form that should show a record.
 */
#include "messaging/email/view/eventoemail.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "messaging/email/model/eventoemail.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"

namespace orvane::messaging::view {

namespace db = platform::db;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A null field becomes an empty string, so callers can join or pass on the text without checking
// first.
std::string textoDe(db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() ? std::string() : f.asString();
}

}  // namespace

TfrmEventoEmail::TfrmEventoEmail(QWidget* owner) : RecordFormWindow(owner, "frmeventoemail", "Evento Email") {
  // Must exist before the controls below, since each is given a reference to it when created.
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql("select * from EVENTOEMAIL where CDEMPRESA=:CDEMPRESA AND cdeventoemail=:cdeventoemail");
  qry_->setUpdateTable("eventoemail");

  const Cabecalho cab = criarCabecalho("Evento Email", "pnlcabecalho");
  pnl_ = cab.pnl;
  cab.grade->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 2);
  cab.grade->addWidget(campo(*qry_, "nmeventoemail", this), 1, 3);
  QTabWidget* pgc = criarPaginas();
  {
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    Grade g = grupo("Email", "grpemail", pagina);
    g.par("Destinatário", campo(*qry_, "dsdestinatario", pagina), 2);
    g.par("E-mail Cópia", campo(*qry_, "emailcopia", pagina), 2);
    g.par("Título", campo(*qry_, "dstitulo", pagina), 2);
    g.par("SQL Where", campo(*qry_, "dswhere", pagina), 2);
    g.par("Relatório", lookup(*qry_, "cdreport", "report", pagina));
    g.par("Relat Usuário", lookup(*qry_, "cdreportuser", "reportuser", pagina));
    g.par("Formulário", lookup(*qry_, "cdform", "form", pagina));
    g.par("", marca(*qry_, "boenviarsilenciosamente", "Enviar silenciosamente", pagina));
    g.par("", marca(*qry_, "boexecutarsql", "Executar comando sql", pagina));
    l->addWidget(g.dono);
    Grade s = grupo("Serviço", "grpservico", pagina);
    s.par("", marca(*qry_, "boservico", "Ativar", pagina));
    s.par("Temporizador", lookup(*qry_, "cdtptemporizador", "tptemporizador", pagina));
    s.par("Hora", campo(*qry_, "hrevento", pagina));
    s.par("Dia da Semana", lookup(*qry_, "cddia", "dia", pagina));
    s.par("Dia", campo(*qry_, "nudia", pagina));
    s.par("Caminho", campo(*qry_, "dspath", pagina));
    s.par("Tipo Data Inicial", lookup(*qry_, "cdtpdatainicial", "tpdata", pagina, {}, "cbxcdtpdatainicial"));
    s.par("Data Inicial", dataEdit(*qry_, "dtinicial", pagina));
    s.par("Tipo Data Final", lookup(*qry_, "cdtpdatafinal", "tpdata", pagina, {}, "cbxcdtpdatafinal"));
    s.par("Data Final", dataEdit(*qry_, "dtfinal", pagina));
    l->addWidget(s.dono);
    l->addStretch(1);
    pgc->addTab(pagina, QStringLiteral("Evento"));
  }
  {
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(memo(*qry_, "dssql", pagina), 1);
    pgc->addTab(pagina, QStringLiteral("SQL"));
  }
  criarOpcoes({{"Layout Assunto", "actlayoutassunto", [this] { actLayoutAssuntoExecute(); }},
               {"Testar Relatório", "acttestarrelatorio", [this] { actTestarRelatorioExecute(); }}});
  ui::TRegistro& reg = criarControlador("eventoemail", "Evento Email", "o", *qry_);
  reg.setControleNome("nmeventoemail");
  // Both parameters need a value before open(), because the statement filters by company and by
  // event code.
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdeventoemail", std::int64_t{-2});
  qry_->open();
  {
    // The handler already installed is copied before the member is overwritten, and runs first.
    // Assigning without the copy would drop it; running it first means the code and company set
    // here are the values that remain. Each new row takes its code from GerarCodigo at this point,
    // not when it is saved.
    auto novo = qry_->onNewRecord;
    qry_->onNewRecord = [novo](db::Dataset& ds) {
      if (novo) novo(ds);
      ds.field("cdeventoemail").setInt64(persistence::TGerar::GerarCodigo("eventoemail"));
      ds.field("cdempresa").setInt64(session().cdempresa());
    };
  }
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  for (const char* c : {"nmeventoemail", "dsdestinatario", "emailcopia", "dstitulo", "dswhere", "dspath"})
    qry_->onChange(c, [this](db::Field&) { atualizarCabecalho(); });
  // Field changes cover typing in the current row; this covers moving to another row, where no
  // field was edited.
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // The first form opened keeps the slot, and a second one does not displace it.
  if (!ativo()) ativo() = this;
}

// Clears the slot only when it holds this form, so closing another one leaves the registered form
// reachable, and the opener never meets a dangling pointer.
TfrmEventoEmail::~TfrmEventoEmail() {
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference to the static pointer, which lets the constructor and destructor assign
// through it.
TfrmEventoEmail*& TfrmEventoEmail::ativo() {
  static TfrmEventoEmail* f = nullptr;
  return f;
}

bool TfrmEventoEmail::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// With no open row the header is just the form's title; otherwise code and name follow, as in
// "Evento Email 12 - Aviso" for code 12.
void TfrmEventoEmail::atualizarCabecalho() {
  if (!pnl_) return;
  if (!qry_->active() || qry_->isEmpty()) {
    pnl_->setText(QStringLiteral("Evento Email"));
    return;
  }
  pnl_->setText(QString::fromStdString("Evento Email " + textoDe(*qry_, "cdeventoemail") + " - " +
                                       textoDe(*qry_, "nmeventoemail")));
}

void TfrmEventoEmail::actSalvarExecute() {
  if (qry_->editing()) qry_->post();
  // Taking the focus away makes the focused editor hand its pending text to the row, so it has to
  // happen before Salvar.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // When the save does not succeed the focus is not moved on to the next control.
  if (!controlador().Salvar(true)) return;
  focusNextChild();
}

// Needs exactly one row, whose code tells the editor which event to load. The body is saved by
// that dialog and not through this query, so the row is read again when it reports a save.
void TfrmEventoEmail::actLayoutAssuntoExecute() {
  if (qry_->recordCount() != 1) return;
  if (Tfrmdlgrichedit::FormatarRichEdit(textoDe(*qry_, "cdeventoemail"), session().interaction(), this))
    qry_->refresh();
}

void TfrmEventoEmail::actTestarRelatorioExecute() {
  if (qry_->recordCount() != 1) return;
  // The script as the "SQL" memo shows it, saved or not (the memo hands its
  // text to the row only when it loses the focus).
  const auto* memo = findChild<QPlainTextEdit*>("dssql");
  // Falls back to the field's value if no memo of that name is found.
  const std::string script = memo ? memo->toPlainText().toStdString() : textoDe(*qry_, "dssql");
  session().interaction().showText(TModelEventoEmail::TratarEmailHtml(script), "Evento Email");
}

void registrarEventoEmail() {
  app::view::registerModuleForm("acteventoemail",
                                [](QWidget* owner) -> QWidget* { return new TfrmEventoEmail(owner); });
  // The opener does not create a form: with none in ativo() the call does nothing.
  app::registerOpener("eventoemail", [](std::int64_t codigo) {
    if (TfrmEventoEmail* f = TfrmEventoEmail::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::messaging::view
