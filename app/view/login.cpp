/*
 * Shows the login form and carries each button to the LoginController, whose answer closes the
 * form, switches between login and password change, or marks the field at fault. Both Login
 * functions build the form, run it modally and read the company from the controller. With a
 * preparation, a worker thread runs its background part while the person types, and preparado
 * finishes the rest on the form's own thread. The actions pass through aguardarPreparo first, so
 * none of them uses the controller before it is opened. encerrado_ records that the preparation
 * closed the form, and digitado_ protects what was typed.
 */
#include "app/view/login.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QMetaObject>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/classe/conectar.h"
#include "session/classe/erros.h"
#include "session/view/estilo.h"
#include "platform/widgets/dialogs.h"
#include "platform/os/trace.h"
#include "platform/widgets/editors.h"

namespace orvane::app::view {

namespace {
using orvane::platform::widgets::qs;
std::string s(const QString& t) { return t.toStdString(); }
}  // namespace

TfrmLogin::TfrmLogin(TSessao& sessao, core::Interaction& person, QWidget* parent)
    : QDialog(parent), sessao_(sessao), person_(person), ctl_(sessao, person) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowTitle(QStringLiteral("Login"));
  auto* layout = new QVBoxLayout(this);

  Image1_ = new QLabel(QStringLiteral("Orvane"), this);
  Image1_->setObjectName(QStringLiteral("Image1"));
  QFont big = Image1_->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  Image1_->setFont(big);
  Image1_->setAlignment(Qt::AlignCenter);
  Image1_->setMinimumHeight(60);
  Image1_->installEventFilter(this);
  layout->addWidget(Image1_);

  auto* form = new QFormLayout();
  edtusuario_ = new QLineEdit(this);
  edtusuario_->setObjectName(QStringLiteral("edtusuario"));
  edtsenha_ = new QLineEdit(this);
  edtsenha_->setObjectName(QStringLiteral("edtsenha"));
  edtsenha_->setEchoMode(QLineEdit::Password);
  edtnovasenha_ = new QLineEdit(this);
  edtnovasenha_->setObjectName(QStringLiteral("edtnovasenha"));
  edtnovasenha_->setEchoMode(QLineEdit::Password);
  edtconfirmasenha_ = new QLineEdit(this);
  edtconfirmasenha_->setObjectName(QStringLiteral("edtconfirmasenha"));
  edtconfirmasenha_->setEchoMode(QLineEdit::Password);
  cbxempresa_ = new QComboBox(this);
  cbxempresa_->setObjectName(QStringLiteral("cbxempresa"));
  cbxempresa_->setEditable(false);

  auto* lblusuario = new QLabel(QStringLiteral("&Usuário:"), this);
  lblusuario->setBuddy(edtusuario_);
  auto* lblsenha = new QLabel(QStringLiteral("&Senha:"), this);
  lblsenha->setBuddy(edtsenha_);
  lblnovasenha_ = new QLabel(QStringLiteral("&Nova Senha:"), this);
  lblnovasenha_->setBuddy(edtnovasenha_);
  lblconfirmasenha_ = new QLabel(QStringLiteral("&Confirma:"), this);
  lblconfirmasenha_->setBuddy(edtconfirmasenha_);
  auto* lblempresa = new QLabel(QStringLiteral("&Empresa:"), this);
  lblempresa->setBuddy(cbxempresa_);
  form->addRow(lblusuario, edtusuario_);
  form->addRow(lblsenha, edtsenha_);
  form->addRow(lblnovasenha_, edtnovasenha_);
  form->addRow(lblconfirmasenha_, edtconfirmasenha_);
  form->addRow(lblempresa, cbxempresa_);
  layout->addLayout(form);

  lblservidor_ = new QLabel(this);
  lblservidor_->setObjectName(QStringLiteral("lblservidor"));
  layout->addWidget(lblservidor_);

  auto* buttons = new QHBoxLayout();
  btnok_ = new QPushButton(QStringLiteral("&Ok"), this);
  btnok_->setObjectName(QStringLiteral("btnok"));
  btnok_->setDefault(true);
  btncancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  btncancelar_->setObjectName(QStringLiteral("btncancelar"));
  btnalterarsenha_ = new QPushButton(QStringLiteral("&Alterar Senha"), this);
  btnalterarsenha_->setObjectName(QStringLiteral("btnalterarsenha"));
  btnok_->setAutoDefault(true);
  // Buttons in a QDialog are autoDefault unless told otherwise, and one that has the focus would
  // take Enter. With this off, Enter goes to the default button that the current mode sets.
  btncancelar_->setAutoDefault(false);
  btnalterarsenha_->setAutoDefault(false);
  buttons->addWidget(btnok_);
  buttons->addWidget(btncancelar_);
  buttons->addWidget(btnalterarsenha_);
  layout->addLayout(buttons);

  actConfigurar_ = new QAction(QStringLiteral("Configurar"), this);
  actConfigurar_->setObjectName(QStringLiteral("actConfigurar"));
  actConfigurar_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
  // The action sits on no menu or button; adding it to the form is what makes its shortcut work.
  addAction(actConfigurar_);

  for (QLineEdit* e : {edtusuario_, edtsenha_, edtnovasenha_, edtconfirmasenha_}) corDeFoco(e);
  // textEdited fires for the person's typing but not for setText, so filling the fields from code
  // does not by itself count as typed.
  for (QLineEdit* e : {edtusuario_, edtsenha_})
    connect(e, &QLineEdit::textEdited, this, [this] { digitado_ = true; });
  // The login is typed in capitals.
  platform::widgets::keepUpperCase(edtusuario_);
  connect(btnok_, &QPushButton::clicked, this, [this] { acaoOk(); });
  connect(btncancelar_, &QPushButton::clicked, this, [this] { acaoCancelar(); });
  connect(btnalterarsenha_, &QPushButton::clicked, this, [this] { acaoAlterarSenha(); });
  connect(actConfigurar_, &QAction::triggered, this, [this] { acaoConfigurar(); });

  resize(380, sizeHint().height());
  modoLogin();
}

TfrmLogin::~TfrmLogin() {
  // The worker uses this form, and destroying a std::thread that is still joinable ends the
  // program, so it is joined before the members go.
  if (preparacao_.joinable()) preparacao_.join();
}

std::int64_t TfrmLogin::Login(TSessao& sessao, core::Interaction& person, QWidget* parent) {
  TfrmLogin f(sessao, person, parent);
  std::int64_t r = 0;
  ExecutarAcao(person, [&] {
    f.abrir();
    f.exec();
    r = f.ctl_.cdempresa();
  });
  return r;
}

std::int64_t TfrmLogin::Login(TSessao& sessao, core::Interaction& person, PreparoLogin& preparo,
                             std::function<void()> enquantoDigita, QWidget* parent) {
  TfrmLogin f(sessao, person, parent);
  f.enquantoDigita_ = std::move(enquantoDigita);
  // The preparation's questions (a connection that did not open) and the
  // login's come over the form.
  auto* qt = dynamic_cast<platform::widgets::QtInteraction*>(&person);
  // Null when the interaction is of another type, which then keeps its own way of asking.
  // Otherwise the old parent is put back below, before f is destroyed, so the interaction does not
  // keep a pointer to a dead form.
  QWidget* antes = qt ? qt->parent() : nullptr;
  if (qt) qt->setParent(&f);
  std::int64_t r = 0;
  ExecutarAcao(person, [&] {
    f.preparar(preparo);
    f.exec();
    r = f.encerrado_ ? 0 : f.ctl_.cdempresa();
  });
  if (qt) qt->setParent(antes);
  // The worker holds a reference to preparo, which belongs to the caller, so it must have ended
  // before this returns or throws.
  if (f.preparacao_.joinable()) f.preparacao_.join();
  if (f.erro_) std::rethrow_exception(f.erro_);
  return r;
}

void TfrmLogin::abrir() {
  ctl_.abrir();
  preencher();
}

void TfrmLogin::preparar(PreparoLogin& preparo) {
  preparo_ = &preparo;
  setWindowTitle(qs(DadosLogin::Titulo()));
  // Where the database is shows from the start (the connection file's first
  // lines, nothing deciphered), so the form has its size before it is shown.
  try {
    sessao_.conexao.LerLocalizacao();
    lblservidor_->setText(qs(DadosLogin::Servidor(sessao_.conexao)));
  } catch (const std::exception&) {
  }
  edtusuario_->setFocus();
  // Only fundo runs on the worker, and it must not let an exception out, since one leaving a
  // thread function ends the program. The queued call brings preparado to the form's thread, where
  // widgets may be touched.
  preparacao_ = std::thread([this, &preparo] {
    preparo.fundo();
    QMetaObject::invokeMethod(this, [this] { preparado(); }, Qt::QueuedConnection);
  });
}

// Calls preparado directly instead of waiting for the queued call, so an early click on "&Ok"
// blocks until the worker ends, fills the form and then goes on with what was typed. For a form
// opened without a preparation it returns true at once.
bool TfrmLogin::aguardarPreparo() {
  preparado();
  return !encerrado_;
}

void TfrmLogin::preparado() {
  // Two ways lead here, the worker's queued call and an action of the person. Whichever comes
  // second finds the preparation concluded and returns, so the form is not filled twice.
  if (!preparo_ || preparo_->concluido()) return;
  if (preparacao_.joinable()) preparacao_.join();
  try {
    if (preparo_->concluir()) {
      encerrado_ = true;
      // The qualified call closes the form directly; the virtual reject() would go through
      // acaoCancelar and aguardarPreparo back into this method.
      QDialog::reject();
      return;
    }
  } catch (...) {
    // Kept instead of thrown through Qt's event loop; Login throws it again once exec has
    // returned.
    erro_ = std::current_exception();
    encerrado_ = true;
    QDialog::reject();
    return;
  }
  // Set by the last statement of the action, so whatever stops the opening or the filling earlier
  // closes the form instead of leaving it half filled.
  bool aberto = false;
  ExecutarAcao(person_, [this, &aberto] {
    if (preparo_->dados())
      ctl_.abrir(*preparo_->dados());
    else
      ctl_.abrir();
    preencher();
    aberto = true;
  });
  if (!aberto) {
    encerrado_ = true;
    QDialog::reject();
    return;
  }
  // Runs on the form's thread as an action of its own, after aberto was checked, so its outcome
  // does not decide whether the form stays open.
  if (enquantoDigita_) ExecutarAcao(person_, enquantoDigita_);
}

void TfrmLogin::preencher() {
  setWindowTitle(qs(ctl_.caption));
  lblservidor_->setText(qs(ctl_.servidor));
  // What the person typed while the form was being prepared stays, and so
  // does the focus.
  if (!digitado_) edtusuario_->setText(qs(ctl_.usuarioInicial));
  // Entries keep the order of ctl_.empresas, because acaoOk hands the controller the position in
  // the box and not the code.
  cbxempresa_->clear();
  for (const auto& e : ctl_.empresas) cbxempresa_->addItem(qs(e.texto), QVariant::fromValue<qlonglong>(e.codigo));
  cbxempresa_->setCurrentIndex(ctl_.empresaInicial);
  modoLogin();
  if (!digitado_) {
    if (ctl_.focoSenha) {
      edtsenha_->setFocus();
    } else {
      edtusuario_->setFocus();
      if (ctl_.selecionarUsuario) edtusuario_->selectAll();
    }
  }
  platform::os::traceStep("login-pronto");
}

void TfrmLogin::modoLogin() {
  for (QWidget* w : std::initializer_list<QWidget*>{lblnovasenha_, edtnovasenha_, lblconfirmasenha_, edtconfirmasenha_})
    w->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{edtusuario_, cbxempresa_, edtsenha_, btnok_}) w->setEnabled(true);
  actConfigurar_->setEnabled(true);
  btnok_->setDefault(true);
  // Measured once, after the password-change fields are hidden, and kept as the base for both
  // modes: a form of 260 grows to 340 in modoAlterarSenha and comes back to 260 here.
  if (faltura_ == 0) faltura_ = sizeHint().height();
  resize(width(), faltura_);
}

void TfrmLogin::modoAlterarSenha() {
  // Login and current password are locked as iniciarTroca accepted them or ok left them, because
  // trocarSenha reads both again from these fields.
  for (QWidget* w : std::initializer_list<QWidget*>{edtusuario_, cbxempresa_, edtsenha_, btnok_}) w->setEnabled(false);
  actConfigurar_->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{lblnovasenha_, edtnovasenha_, lblconfirmasenha_, edtconfirmasenha_})
    w->show();
  edtnovasenha_->clear();
  edtconfirmasenha_->clear();
  btnalterarsenha_->setDefault(true);
  resize(width(), faltura_ + 80);
  edtnovasenha_->setFocus();
}

void TfrmLogin::marcar(LoginController::Campo campo) {
  QLineEdit* e = nullptr;
  switch (campo) {
    case LoginController::Campo::Usuario: e = edtusuario_; break;
    case LoginController::Campo::Senha: e = edtsenha_; break;
    case LoginController::Campo::NovaSenha: e = edtnovasenha_; break;
    case LoginController::Campo::Empresa: cbxempresa_->setFocus(); return;
    case LoginController::Campo::Nenhum: return;
  }
  // Reached only with e set, as the other two cases return above. A new Campo value needs its own
  // case, or e would still be null here.
  e->setFocus();
  e->selectAll();
  marcarErro(e);
}

void TfrmLogin::acaoOk() {
  if (!aguardarPreparo()) return;
  ExecutarAcao(person_, [this] {
    if (ctl_.modoTroca()) return;
    switch (ctl_.ok(s(edtusuario_->text()), s(edtsenha_->text()), cbxempresa_->currentIndex())) {
      case LoginController::Resultado::Fechar: accept(); break;
      case LoginController::Resultado::TrocarSenha: modoAlterarSenha(); break;
      case LoginController::Resultado::Ficar: marcar(ctl_.campoErro()); break;
    }
  });
}

void TfrmLogin::acaoAlterarSenha() {
  if (!aguardarPreparo()) return;
  ExecutarAcao(person_, [this] {
    // The same button serves both steps: the first click checks the login and shows the new
    // fields, the second one saves the new password.
    if (!ctl_.modoTroca()) {
      if (ctl_.iniciarTroca(s(edtusuario_->text()), s(edtsenha_->text())))
        modoAlterarSenha();
      else
        marcar(ctl_.campoErro());
      return;
    }
    const std::string nova = s(edtnovasenha_->text());
    if (ctl_.trocarSenha(s(edtusuario_->text()), s(edtsenha_->text()), nova, s(edtconfirmasenha_->text()))) {
      // The new password replaces the old one in the login field, so "&Ok" can go on without
      // typing it again.
      edtsenha_->setText(qs(nova));
      edtnovasenha_->clear();
      edtconfirmasenha_->clear();
      modoLogin();
      edtsenha_->setFocus();
    } else {
      marcar(ctl_.campoErro());
    }
  });
}

void TfrmLogin::acaoCancelar() {
  if (!aguardarPreparo()) return;
  ExecutarAcao(person_, [this] {
    // False means that only the password change was given up, so the form stays open in login
    // mode.
    if (ctl_.cancelar())
      QDialog::reject();
    else
      modoLogin();
  });
}

// Esc and the window's close button both arrive here, since QDialog's close event calls reject().
void TfrmLogin::reject() { acaoCancelar(); }

void TfrmLogin::acaoConfigurar() {
  if (!aguardarPreparo()) return;
  ExecutarAcao(person_, [this] {
    ctl_.configurar();
    // encerrado_ stays false on this path, so Login returns the controller's cdempresa() and not a
    // forced 0.
    QDialog::reject();
  });
}

bool TfrmLogin::eventFilter(QObject* o, QEvent* e) {
  // A double click does not pass through the action, so its enabled state is checked here; this
  // keeps the settings closed during a password change, as it does for the shortcut.
  if (o == Image1_ && e->type() == QEvent::MouseButtonDblClick && actConfigurar_->isEnabled()) {
    acaoConfigurar();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace orvane::app::view
