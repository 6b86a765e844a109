/*
 * Builds and runs the dialogs that edit groups, users, applications, roles and permissions. The
 * Exibir functions create a dialog, show it through executarDialogo, and repeat while it is
 * accepted with "Continuar Inserção" ticked. Group, user and permission dialogs copy plain boxes
 * to and from TModelSegurancaDialogos or record objects, while application and role dialogs bind
 * their widgets to a query on the session's confire connection. Ok handlers save first and call
 * accept() last, so an exception while saving leaves the dialog unaccepted. The status text
 * "inserir" or "exibir" chooses between a new record and an existing one for users, roles and
 * permissions.
 */
#include "app/view/dialogos_seguranca.h"
#include "platform/widgets/qtext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/classe/manageruser.h"
#include "session/classe/sessao.h"
#include "session/orm/usuario.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::app::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

using orvane::platform::widgets::qs;
std::string ss(const QString& s) { return s.toStdString(); }

// Creates a line edit named nome and owned by pai. With maiusculo the text is turned to upper case
// as it changes, whether typed, pasted or set by code; with senha the characters are masked.
QLineEdit* edit(QWidget* pai, const char* nome, bool maiusculo, bool senha = false) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (senha) e->setEchoMode(QLineEdit::Password);
  if (maiusculo)
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
      // setText emits textChanged again, so this handler runs a second time. By then the text
      // equals its upper-case form and the early return ends the recursion: "ab" becomes "AB", and
      // the "AB" pass does nothing.
      const QString u = t.toUpper();
      if (u == t) return;
      // setText moves the cursor to the end, so the position is saved and put back; without this,
      // typing in the middle of a word would throw the cursor to its end after a lower-case
      // letter.
      const int pos = e->cursorPosition();
      e->setText(u);
      e->setCursorPosition(pos);
    });
  widgets::installFocusColors(e);
  return e;
}

QCheckBox* marca(QWidget* pai, const char* nome, const char* texto) {
  auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

QPushButton* botao(QWidget* pai, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  // A QPushButton inside a QDialog is auto-default unless told otherwise, and Enter in a field
  // could then press it.
  b->setAutoDefault(false);
  return b;
}

// "&Ok" and "&Cancelar" under the dialog's fields: Ok runs the handler
// through the action wrapper (a refusal keeps the dialog open).
void botoes(QDialog* d, QVBoxLayout* raiz, QCheckBox* insercao, QPushButton* ok, QPushButton* cancelar,
            std::function<void()> aoOk) {
  auto* linha = new QHBoxLayout;
  // insercao may be null, in which case the row holds only the two buttons, pushed to the right by
  // the stretch.
  if (insercao) linha->addWidget(insercao);
  linha->addStretch();
  linha->addWidget(ok);
  linha->addWidget(cancelar);
  raiz->addLayout(linha);
  // aoOk is captured by value because the connection outlives this call. The handler itself must
  // call accept(); nothing here closes the dialog after Ok.
  QObject::connect(ok, &QPushButton::clicked, d, [d, aoOk] { ui::view::acao(d, aoOk); });
  QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
}

// Only the keys of the alphanumeric key filter reach the login box; pasted
// text is checked when saving.
class FiltroAlfaNumerico : public QObject {
 public:
  using QObject::QObject;
  // Returning true swallows the key before the box sees it, and returning false lets it through.
  // Events other than key presses go to the base class.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    // Keys without text, such as the arrows, and Ctrl combinations pass, so shortcuts like Ctrl+V
    // keep working.
    if (t.isEmpty() || k->modifiers() & Qt::ControlModifier) return false;
    char32_t c = t.toUcs4().value(0);
    // Backspace, for one, arrives as the character 0x08 and must not be taken for a refused
    // letter.
    if (c < 0x20 || c == 0x7f) return false;  // navigation and editing keys
    // The call may change c in place. Since c is at least 0x20 here, a zero afterwards can only
    // come from the filter, and it means the character is refused.
    TXStr::ApenasCaracteresAlfaNumericos(c);
    return c == 0;
  }
};

}  // namespace

// ---------------------------------------------------------------- group

TfrmGrupos::TfrmGrupos(QWidget* parent) : QDialog(parent) {
  setObjectName("frmGrupos");
  setWindowTitle("Grupo");
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtnmgrupos = edit(this, "edtnmgrupos", true);
  f->addRow("Grupo", edtnmgrupos);
  raiz->addLayout(f);
  ckbinsercao = marca(this, "ckbinsercao", "Continuar Inserção");
  btnok = botao(this, "btnok", "&Ok");
  btncancelar = botao(this, "btncancelar", "&Cancelar");
  botoes(this, raiz, ckbinsercao, btnok, btncancelar, [this] { btnokClick(); });
}

// The code set by ExibirGrupo goes with the name, 0 standing for a new group.
void TfrmGrupos::btnokClick() {
  TModelSegurancaDialogos::SalvarGrupo(cdgrupos, ss(edtnmgrupos->text()));
  accept();
}

// Edits the group when code is not 0 and its row is found, and otherwise offers a new one. The
// result is true however the dialog ends, a cancel included.
bool TfrmGrupos::ExibirGrupo(std::int32_t code, bool continuar, QWidget* parent) {
  for (;;) {
    TfrmGrupos d(parent);
    d.cdgrupos = code;
    TGrupos g;
    if (code != 0 && g.Select(std::int64_t{code})) {
      d.setWindowTitle(qs("Propriedades de " + g.nmgrupos));
      d.edtnmgrupos->setText(qs(g.nmgrupos));
    } else {
      d.setWindowTitle("Novo Grupo");
      // A fresh dialog is built for each round, so the tick has to be carried over through
      // continuar or it would be lost after the first insertion.
      d.ckbinsercao->setChecked(continuar);
    }
    if (ui::view::executarDialogo(d) != QDialog::Accepted || !d.ckbinsercao->isChecked()) return true;
    continuar = true;
  }
}

// ---------------------------------------------------------------- user

TfrmUsuario::TfrmUsuario(QWidget* parent) : QDialog(parent) {
  setObjectName("frmUsuario");
  setWindowTitle("Usuário");
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtusulogin = edit(this, "edtusulogin", true);
  // The box owns the filter as its child, so both are destroyed together.
  edtusulogin->installEventFilter(new FiltroAlfaNumerico(edtusulogin));
  // The password keeps the case typed, as the login form's password box does.
  edtususenha = edit(this, "edtususenha", false, true);
  edtnmusuario = edit(this, "edtnmusuario", true);
  edtdtsenha = new QDateEdit(this);
  edtdtsenha->setObjectName("edtdtsenha");
  edtdtsenha->setDisplayFormat("dd/MM/yyyy");
  edtdtsenha->setCalendarPopup(true);
  // Qt shows the special text in place of the minimum date, so the minimum stands for "no date"
  // and looks blank. The text is one space because an empty string would switch the feature off.
  edtdtsenha->setSpecialValueText(" ");
  edtdtsenha->setMinimumDate(QDate(1899, 12, 30));
  widgets::installFocusColors(edtdtsenha);
  f->addRow("Login", edtusulogin);
  f->addRow("Senha", edtususenha);
  f->addRow("Nome", edtnmusuario);
  f->addRow("Dt Senha", edtdtsenha);
  raiz->addLayout(f);
  auto* gbx = new QGroupBox(QString::fromUtf8("Configuração"), this);
  gbx->setObjectName("gbxconfiguracao");
  auto* g = new QFormLayout(gbx);
  edtemail = edit(gbx, "edtemail", true);
  edtEMAILSENHA = edit(gbx, "edtEMAILSENHA", false, true);
  ckbusustatus = marca(gbx, "ckbusustatus", "Ativado");
  ckbBOCANCELAMENTO = marca(gbx, "ckbBOCANCELAMENTO", "Confirmar cancelamento");
  edtemailpadraotarefa = edit(gbx, "edtemailpadraotarefa", true);
  lblemailpadraotarefa = new QLabel(QString::fromUtf8("Email Padrão Gerenciador de Tarefas"), gbx);
  lblemailpadraotarefa->setObjectName("lblemailpadraotarefa");
  g->addRow("Email", edtemail);
  g->addRow("Senha", edtEMAILSENHA);
  g->addRow(ckbusustatus);
  g->addRow(ckbBOCANCELAMENTO);
  g->addRow(lblemailpadraotarefa, edtemailpadraotarefa);
  raiz->addWidget(gbx);
  const TSessao* s = TSessao::instance();
  // Without a session, or when botarefa is not "S", the task e-mail row is hidden. The box still
  // exists: carregar fills it and btnokClick reads it, so a hidden address goes back to
  // SalvarUsuario as it was loaded.
  const bool tarefa = s && s->empresa.botarefa == "S";
  lblemailpadraotarefa->setVisible(tarefa);
  edtemailpadraotarefa->setVisible(tarefa);
  ckbinsercao = marca(this, "ckbinsercao", "Continuar Inserção");
  btnok = botao(this, "btnok", "&Ok");
  btn2 = botao(this, "btn2", "&Cancelar");
  botoes(this, raiz, ckbinsercao, btnok, btn2, [this] { btnokClick(); });
  // Needs the widgets above to exist. It also moves the date box from Qt's own default date to the
  // minimum, which shows as blank.
  limpar();
}

// Brings the form to the state of a new user: empty texts, no password date, user active,
// cancellation not confirmed. "Continuar Inserção" is left alone so that the tick survives from
// one round to the next.
void TfrmUsuario::limpar() {
  for (QLineEdit* e : {edtusulogin, edtususenha, edtnmusuario, edtemail, edtEMAILSENHA, edtemailpadraotarefa})
    e->clear();
  ckbusustatus->setChecked(false);
  ckbBOCANCELAMENTO->setChecked(false);
  edtdtsenha->setDate(edtdtsenha->minimumDate());
  ckbusustatus->setChecked(true);
}

// Fills the form from the row of fcdusuario, which must be set before the call. If no row is
// found, the boxes stay as the constructor cleared them.
void TfrmUsuario::carregar() {
  TUsuario u;
  if (!u.Select(std::int64_t{fcdusuario})) return;
  setWindowTitle(qs("Propriedades de " + u.usulogin));
  edtusulogin->setText(qs(u.usulogin));
  edtnmusuario->setText(qs(u.nmusuario));
  edtemail->setText(qs(u.email));
  edtemailpadraotarefa->setText(qs(u.emailpadraotarefa));
  ckbusustatus->setChecked(u.usustatus == "A");
  ckbBOCANCELAMENTO->setChecked(u.bocancelamento == "S");
  // An empty date leaves the box on its minimum, which btnokClick reads back as no date.
  if (!u.dtsenha.isEmpty()) {
    const auto c = u.dtsenha.civil();
    edtdtsenha->setDate(QDate(c.year, c.month, c.day));
  }
  // Stored passwords are not shown, so a password box left untouched reaches SalvarUsuario as an
  // empty string.
  edtususenha->clear();
  edtEMAILSENHA->clear();
}

void TfrmUsuario::btnokClick() {
  DadosUsuario d;
  d.usulogin = ss(edtusulogin->text());
  d.senha = ss(edtususenha->text());
  d.nmusuario = ss(edtnmusuario->text());
  // Only a date after the minimum is sent: 30/12/1899 leaves d.dtsenha at its default, while
  // 31/12/1899 would be passed on.
  if (edtdtsenha->date() > edtdtsenha->minimumDate()) {
    const QDate q = edtdtsenha->date();
    d.dtsenha = core::Date::fromCivil(q.year(), q.month(), q.day());
  }
  d.email = ss(edtemail->text());
  d.emailsenha = ss(edtEMAILSENHA->text());
  d.emailpadraotarefa = ss(edtemailpadraotarefa->text());
  d.ativado = ckbusustatus->isChecked();
  d.bocancelamento = ckbBOCANCELAMENTO->isChecked();
  // The insertion flag needs fstatus to be exactly "inserir". The code returned is kept in
  // fcdusuario, which ExibirUsuario sets back to 0 before the next insertion.
  fcdusuario = TModelSegurancaDialogos::SalvarUsuario(d, fstatus == "inserir", fcdusuario);
  accept();
}

// With "exibir" it shows one existing user and returns true even on a cancel. Any other status
// runs the insertion loop and returns whether at least one user was saved.
bool TfrmUsuario::ExibirUsuario(std::int32_t code, const std::string& status, QWidget* parent) {
  TfrmUsuario d(parent);
  d.fstatus = status;
  d.fcdusuario = code;
  if (status == "exibir") {
    d.ckbinsercao->setVisible(false);
    d.carregar();
    d.edtusulogin->setFocus();
    ui::view::executarDialogo(d);
    return true;
  }
  bool salvou = false;
  // The same dialog serves all the rounds, so code, title and fields are reset at the top of each.
  // Saving two users and cancelling the third ends the loop with salvou still true.
  for (;;) {
    d.fcdusuario = 0;
    d.setWindowTitle(QString::fromUtf8("Novo Usuário"));
    d.limpar();
    d.edtusulogin->setFocus();
    const int r = ui::view::executarDialogo(d);
    if (r != QDialog::Accepted) break;
    salvou = true;
    if (!d.ckbinsercao->isChecked()) break;
  }
  return salvou;
}

// ---------------------------------------------------------------- application

TfrmAplicacao::TfrmAplicacao(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAplicacao");
  setWindowTitle(QString::fromUtf8("Aplicação"));
  // The query has to exist before the bound widgets below, which take a reference to it.
  qry = std::make_unique<db::Query>(persistence::session().confire());
  qry->setSql("SELECT * FROM APLICACAO WHERE CDAPLICACAO=:CDAPLICACAO");
  qry->setUpdateTable("APLICACAO");
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  auto* e = new widgets::DbEdit(*qry, "APLEXE", this);
  e->setObjectName("edtaplexe");
  e->setUpperCase(true);
  edtaplexe = e;
  f->addRow(QString::fromUtf8("Executável"), edtaplexe);
  raiz->addLayout(f);
  auto* c = new widgets::DbCheckBox(*qry, "BOEXIBIRUSUARIOLOGIN", QString::fromUtf8("Exibir nome do usuário último login"),
                                    this);
  c->setObjectName("cxDBCheckBox1");
  cxDBCheckBox1 = c;
  raiz->addWidget(cxDBCheckBox1);
  ckbinsercao = marca(this, "ckbinsercao", "Continuar Inserção");
  btnok = botao(this, "btnok", "&Ok");
  btncancelar = botao(this, "btncancelar", "&Cancelar");
  botoes(this, raiz, ckbinsercao, btnok, btncancelar, [this] { btnokClick(); });
}

TfrmAplicacao::~TfrmAplicacao() = default;

// Opens the row of code, or starts a new one when code is 0 or has no row. A new row begins with
// BOEXIBIRUSUARIOLOGIN at "N", so the field has a value even if the check box is never touched.
void TfrmAplicacao::abrir(std::int32_t code) {
  qry->close();
  qry->setParam("CDAPLICACAO", code);
  qry->open();
  if (code != 0 && !qry->isEmpty()) {
    setWindowTitle(qs("Propriedades de " + core::trimBlanks(qry->field("APLEXE").asString())));
  } else {
    qry->append();
    qry->field("BOEXIBIRUSUARIOLOGIN").setString("N");
    setWindowTitle(QString::fromUtf8("Nova Aplicação"));
  }
}

void TfrmAplicacao::btnokClick() {
  // What the box shows reaches the row first.
  if (!qry->editing()) qry->edit();
  qry->field("APLEXE").setString(core::upperAscii(edtaplexe->text().toStdString()));
  // The key is generated just before the post, and only for a new row, so a cancelled insertion
  // uses up no code and an existing row keeps its own.
  if (qry->state() == db::Dataset::State::Insert)
    qry->field("CDAPLICACAO").setInteger(persistence::TGerar::GerarCodigo("aplicacao"));
  if (qry->editing()) qry->post();
  accept();
}

bool TfrmAplicacao::ExibirAplicacao(std::int32_t code, QWidget* parent) {
  for (;;) {
    TfrmAplicacao d(parent);
    d.abrir(code);
    const int r = ui::view::executarDialogo(d);
    // A refused dialog can leave the row in insert or edit state; the pending change is dropped
    // before the query goes away.
    if (r != QDialog::Accepted && d.qry->editing()) d.qry->cancel();
    if (r != QDialog::Accepted || !d.ckbinsercao->isChecked()) return true;
  }
}

// ---------------------------------------------------------------- role

TfrmPapel::TfrmPapel(QWidget* parent, const std::string& st, std::int32_t aplicacao, std::int32_t papel)
    : QDialog(parent), cdpapel(papel), cdaplicacao(aplicacao), status(st) {
  setObjectName("frmPapel");
  db::Connection& c = persistence::session().confire();
  qry = std::make_unique<db::Query>(c);
  qry->name = "qry";
  qry->setSql("SELECT * FROM PAPEL WHERE CDPAPEL=:CDPAPEL");
  qry->setUpdateTable("PAPEL");
  // Both queries cache their changes, so posts made in the grid or by the two check boxes stay in
  // memory until btnokClick applies them. Cancelling the dialog therefore writes nothing.
  qry->setCachedUpdates(true);
  qrycomatrib = std::make_unique<db::Query>(c);
  qrycomatrib->name = "qrycomatrib";
  qrycomatrib->setSql(
      "SELECT C.COMCOD\n,C.CDPAPEL\n,R.COMDESC\n,R.COMFORM\n,C.COMENABLED\n,C.COMVISIBLE\n,C.COMEXCETO\n"
      ",C.COMATRIBUTO\n,C.COMOPT \nFROM COMATRIB C\n INNER JOIN COMREG R ON R.COMCOD=C.COMCOD \n"
      "WHERE C.CDPAPEL=:CDPAPEL ORDER BY R.COMDESC, R.COMFORM");
  // The rows come from a join, so the table to update and its two-part key are named explicitly.
  qrycomatrib->setUpdateTable("COMATRIB", "COMCOD;CDPAPEL");
  qrycomatrib->setCachedUpdates(true);
  // Opening the role opens its permission rights.
  qry->afterOpen = [this](db::Dataset&) {
    qrycomatrib->close();
    qrycomatrib->setParam("CDPAPEL", cdpapel);
    qrycomatrib->open();
    qrycomatrib->setReadOnly("COMDESC", true);
    qrycomatrib->setReadOnly("COMFORM", true);
  };

  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  auto* e = new widgets::DbEdit(*qry, "NMPAPEL", this);
  e->setObjectName("edtnmpapel");
  e->setUpperCase(true);
  edtnmpapel = e;
  f->addRow("Nome", edtnmpapel);
  raiz->addLayout(f);
  auto* marcas = new QHBoxLayout;
  ckbativar = marca(this, "ckbativar", "Ativar");
  ckbvisivel = marca(this, "ckbvisivel", "Visível");
  marcas->addWidget(ckbativar);
  marcas->addWidget(ckbvisivel);
  marcas->addStretch();
  raiz->addLayout(marcas);
  // clicked fires for the user's clicks but not for setChecked, so a change of the box made by
  // code would not rewrite the rows.
  connect(ckbativar, &QCheckBox::clicked, this, [this] { ui::view::acao(this, [this] { ckbativarClick(); }); });
  connect(ckbvisivel, &QCheckBox::clicked, this, [this] { ui::view::acao(this, [this] { ckbvisivelClick(); }); });

  grd = new widgets::DataGrid(*qrycomatrib, this);
  grd->setObjectName("grd");
  // The screen beside each permission: the same node of two screens' trees is two rows.
  std::vector<widgets::Column> cols(4);
  cols[0].field = "COMDESC";
  cols[0].caption = "Permissão";
  cols[0].focusable = false;
  cols[0].readOnly = true;
  cols[0].width = 300;
  cols[1].field = "COMENABLED";
  cols[1].caption = "Ativar";
  cols[1].kind = widgets::ColumnKind::Check;
  cols[2].field = "COMVISIBLE";
  cols[2].caption = "Visível";
  cols[2].kind = widgets::ColumnKind::Check;
  cols[3].field = "COMFORM";
  cols[3].caption = "Formulário";
  cols[3].focusable = false;
  cols[3].readOnly = true;
  cols[3].width = 180;
  grd->setColumns(cols);
  // The stretch of 1 gives the grid the extra height when the dialog grows.
  raiz->addWidget(grd, 1);
  // The navigator: rows, position, "Filtrar" and "Exportar Excel" (F7 too).
  raiz->addWidget(ui::view::Navegador(*grd, this, "nav"));

  ckbInsercao = marca(this, "ckbInsercao", "Continuar Inserção");
  btnok = botao(this, "btnok", "&Ok");
  btn2 = botao(this, "btn2", "&Cancelar");
  botoes(this, raiz, ckbInsercao, btnok, btn2, [this] { btnokClick(); });
  ckbInsercao->setVisible(status == "inserir");
  resize(720, 480);
}

TfrmPapel::~TfrmPapel() = default;

// Loading waits until the dialog is shown and goes through the action wrapper, as the Ok handler
// does.
void TfrmPapel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ui::view::acao(this, [this] { FormShow(); });
}

void TfrmPapel::FormShow() {
  if (status == "exibir") {
    qry->close();
    qry->setParam("CDPAPEL", cdpapel);
    qry->open();
    setWindowTitle(qs("Propriedades de " + core::trimBlanks(qry->field("NMPAPEL").asString())));
  } else {
    // cdpapel is zeroed before the opening because afterOpen uses it to load the rights. The query
    // is opened with code 0 to become active, and append then starts the new role.
    cdpapel = 0;
    qry->close();
    qry->setParam("CDPAPEL", 0);
    qry->open();
    qry->append();
    setWindowTitle("Novo Papel");
  }
  edtnmpapel->setFocus();
}

namespace {
// Writes "S" or "N" into campo on each row of the query and ends on the first row. With three rows
// and marcado true, all three get "S". An inactive query is left as it is.
void marcarTodas(db::Query& q, const char* campo, bool marcado) {
  if (!q.active()) return;
  // An edit still open in the grid is posted before the cursor moves, so it is kept as a change of
  // its own row.
  if (q.editing()) q.post();
  for (q.first(); !q.eof(); q.next()) {
    q.edit();
    q.field(campo).setString(marcado ? "S" : "N");
    q.post();
  }
  q.first();
}
}  // namespace

void TfrmPapel::ckbativarClick() {
  marcarTodas(*qrycomatrib, "COMENABLED", ckbativar->isChecked());
  persistence::session().interaction().inform("Atualizado!");
}

void TfrmPapel::ckbvisivelClick() {
  marcarTodas(*qrycomatrib, "COMVISIBLE", ckbvisivel->isChecked());
  persistence::session().interaction().inform("Atualizado!");
}

void TfrmPapel::btnokClick() {
  const bool novo = status == "inserir";
  // The name as the box shows it reaches the row (a text set without typing
  // is not taken by the box itself).
  if (!qry->editing()) qry->edit();
  qry->field("NMPAPEL").setString(core::upperAscii(edtnmpapel->text().toStdString()));
  if (novo) {
    // The code is generated only when saving, and cdpapel keeps it for InserirPermissaoPapel
    // below.
    cdpapel = persistence::TGerar::GerarCodigo("papel");
    qry->field("CDPAPEL").setInteger(cdpapel);
    qry->field("CDAPLICACAO").setInteger(cdaplicacao);
  }
  // Sends the cached changes of both queries, the role listed before its rights. If this throws,
  // neither the permission step nor accept() is reached.
  db::applyUpdates(persistence::session().confire(), {qry.get(), qrycomatrib.get()});
  // Runs after the updates so that the new role is already stored when its permissions are
  // inserted. An existing role skips this step.
  if (novo) TModelManagerUser::InserirPermissaoPapel(cdaplicacao, cdpapel);
  accept();
}

// With "exibir" the result tells whether the dialog was accepted; otherwise it tells whether at
// least one role was saved.
bool ExibirPapel(QWidget* parent, const std::string& status, std::int32_t cdaplicacao, std::int32_t cdpapel) {
  if (status == "exibir") {
    TfrmPapel d(parent, status, cdaplicacao, cdpapel);
    return ui::view::executarDialogo(d) == QDialog::Accepted;
  }
  bool salvou = false;
  for (;;) {
    // Each round gets a new dialog with its own queries and an unticked "Continuar Inserção", so
    // the user has to tick it again to go on.
    TfrmPapel d(parent, status, cdaplicacao);
    const int r = ui::view::executarDialogo(d);
    if (r != QDialog::Accepted) break;
    salvou = true;
    if (!d.ckbInsercao->isChecked()) break;
  }
  return salvou;
}

// ---------------------------------------------------------------- permission

TfrmPermissao::TfrmPermissao(QWidget* parent, const std::string& st, std::int32_t aplicacao, std::int32_t cod)
    : QDialog(parent), comcod(cod), cdaplicacao(aplicacao), status(st) {
  setObjectName("frmPermissao");
  setWindowTitle(QString::fromUtf8("Permissão"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  EDTCOMDESC = edit(this, "EDTCOMDESC", true);
  // Limits what can be typed or pasted in the description to 100 characters; the other two boxes
  // have no such limit set here.
  EDTCOMDESC->setMaxLength(100);
  edtcomform = edit(this, "edtcomform", true);
  edtcomnome = edit(this, "edtcomnome", true);
  f->addRow(QString::fromUtf8("Descrição"), EDTCOMDESC);
  f->addRow(QString::fromUtf8("Formulário"), edtcomform);
  f->addRow("Componente", edtcomnome);
  raiz->addLayout(f);
  ckbInsercao = marca(this, "ckbInsercao", "Continuar Inserção");
  btnOk = botao(this, "btnOk", "&Ok");
  btnCancelar = botao(this, "btnCancelar", "&Cancelar");
  botoes(this, raiz, ckbInsercao, btnOk, btnCancelar, [this] { btnokClick(); });
  ckbInsercao->setVisible(status == "inserir");
}

void TfrmPermissao::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ui::view::acao(this, [this] { FormShow(); });
}

void TfrmPermissao::FormShow() {
  if (status == "inserir") {
    // Runs at each showing. On a continued insertion the box is ticked, so description and form
    // stay and only the component, emptied by btnokClick, has to be typed again. On the first
    // showing the box is unticked and everything is cleared.
    if (!ckbInsercao->isChecked()) {
      EDTCOMDESC->clear();
      edtcomform->clear();
      edtcomnome->clear();
    }
    setWindowTitle(QString::fromUtf8("Nova Permissão"));
  } else {
    TComreg r;
    // Both codes must match, so a permission belonging to another application is not loaded. With
    // no match the boxes stay empty and the title stays "Permissão".
    if (r.SelectWhere("comcod=" + core::formatInt(comcod) + " and cdaplicacao=" + core::formatInt(cdaplicacao))) {
      EDTCOMDESC->setText(qs(r.comdesc));
      edtcomform->setText(qs(r.comform));
      edtcomnome->setText(qs(r.comnome));
      setWindowTitle(qs("Propriedades de " + r.comdesc));
    }
  }
  EDTCOMDESC->setFocus();
}

void TfrmPermissao::btnokClick() {
  // Code 0 asks for a new permission. The call comes before the component is cleared, so a save
  // that throws leaves the typed values in place for another try.
  const std::int32_t c = TModelSegurancaDialogos::SalvarPermissao(status == "inserir" ? 0 : comcod, cdaplicacao,
                                                                  ss(EDTCOMDESC->text()), ss(edtcomform->text()),
                                                                  ss(edtcomnome->text()));
  if (status == "inserir") edtcomnome->clear();
  else comcod = c;
  accept();
}

bool ExibirPermissao(QWidget* parent, const std::string& status, std::int32_t cdaplicacao, std::int32_t comcod) {
  if (status == "exibir") {
    TfrmPermissao d(parent, status, cdaplicacao, comcod);
    return ui::view::executarDialogo(d) == QDialog::Accepted;
  }
  // One dialog for the whole run, so a continued insertion keeps the
  // description and the form typed before.
  TfrmPermissao d(parent, status, cdaplicacao);
  bool salvou = false;
  for (;;) {
    const int r = ui::view::executarDialogo(d);
    if (r != QDialog::Accepted) break;
    salvou = true;
    if (!d.ckbInsercao->isChecked()) break;
    // The dialog is used again, so the Accepted result of the last round is set back to Rejected
    // before the next showing.
    d.setResult(0);
  }
  return salvou;
}

}  // namespace orvane::app::view
