/*
 * Builds and runs four modal dialogs: connection settings, signature login, user parameters and
 * update download. The static entry points create the dialog as a local object, run it through
 * executarDialogoDaAplicacao and then use its answer; all but the download fill its fields first.
 * The button handlers read the widgets, leave the decision to rule classes such as
 * ConnectionDialogRules and SignatureController, and close the dialog or keep it open by their
 * result.
 */
#include "session/view/dialogos.h"
#include "platform/widgets/qtext.h"

#include "persistence/sessioncontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "session/classe/download.h"
#include "session/classe/erros.h"
#include "session/orm/login.h"
#include "session/view/estilo.h"
#include "core/errors.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"

namespace orvane::app::view {

namespace {

// The one place that holds the replaceable dialog runner. As a static inside a function it is
// ready at first use, whatever the start-up order of other files; while it is null, dialogs run
// with their own exec.
ExecucaoDialogo& execucaoDialogos() {
  static ExecucaoDialogo e = nullptr;
  return e;
}
int executarDialogoDaAplicacao(QDialog& d) { return execucaoDialogos() ? execucaoDialogos()(d) : d.exec(); }

using orvane::platform::widgets::qs;
std::string s(const QString& t) { return t.toStdString(); }

QLineEdit* edit(QWidget* parent, const char* name, bool senha = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  if (senha) e->setEchoMode(QLineEdit::Password);
  return e;
}

QPushButton* botao(QWidget* parent, const QString& text, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus would
  // take Enter from the button marked as default.
  b->setAutoDefault(false);
  return b;
}

// The normal colour is taken from the style's standard palette, because the field's own palette
// may already hold the red of an earlier call.
void vermelho(QLineEdit* e, bool sim) {
  QPalette p = e->palette();
  p.setColor(QPalette::Base, sim ? QColor(Qt::red) : e->style()->standardPalette().color(QPalette::Base));
  e->setPalette(p);
}
}  // namespace

// ------------------------------------------------------------ Configuração

TfrmConfiguracao::TfrmConfiguracao(persistence::TConexaoClientServer& conexao, persistence::Tdtmmain& dtm,
                                   core::Interaction& person, QWidget* parent)
    : QDialog(parent), conexao_(conexao), dtm_(dtm), person_(person) {
  setObjectName(QStringLiteral("frmConfiguracao"));
  setWindowTitle(QStringLiteral("Configuração"));
  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Cliente/Servidor"), this);
  auto* form = new QFormLayout(grupo);
  edtservidor_ = edit(this, "edtservidor");
  edtcaminho_ = edit(this, "edtcaminho");
  cbxprotocolo_ = new QComboBox(this);
  cbxprotocolo_->setObjectName(QStringLiteral("cbxprotocolo"));
  cbxprotocolo_->addItem(qs(std::string(persistence::kProtocoloLocal)));
  cbxprotocolo_->addItem(qs(std::string(persistence::kProtocoloTcpIp)));
  edtusuario_ = edit(this, "edtusuario");
  edtsenha_ = edit(this, "edtsenha", true);
  form->addRow(QStringLiteral("&Servidor"), edtservidor_);
  form->addRow(QStringLiteral("&Caminho"), edtcaminho_);
  form->addRow(QStringLiteral("&Protocolo"), cbxprotocolo_);
  form->addRow(QStringLiteral("&Usuário"), edtusuario_);
  form->addRow(QStringLiteral("S&enha"), edtsenha_);
  layout->addWidget(grupo);
  auto* buttons = new QHBoxLayout();
  btnrestaurar_ = botao(this, QStringLiteral("Restaurar Padrão"), "btnrestaurar");
  btnok_ = botao(this, QStringLiteral("&Ok"), "btnok");
  btnok_->setDefault(true);
  btncancelar_ = botao(this, QStringLiteral("&Cancelar"), "btncancelar");
  buttons->addWidget(btnrestaurar_);
  buttons->addStretch();
  buttons->addWidget(btnok_);
  buttons->addWidget(btncancelar_);
  layout->addLayout(buttons);
  // Stays hidden until verificar finds that the account and password typed call for it.
  btnrestaurar_->hide();

  corDeFoco(edtservidor_);
  corDeFoco(edtcaminho_);
  corDeFoco(edtusuario_, false);
  corDeFoco(edtsenha_, false);
  // setText also emits textChanged, so values put in by the program, such as those of the restore
  // button, are checked again like typed ones.
  for (QLineEdit* e : {edtusuario_, edtsenha_}) {
    connect(e, &QLineEdit::textChanged, this, [this] { verificar(); });
    connect(e, &QLineEdit::editingFinished, this, [this] { verificar(); });
  }
  connect(btnrestaurar_, &QPushButton::clicked, this, [this] {
    // Only the account and password are replaced; server, path and protocol keep what the person
    // entered.
    persistence::ConnectionEdits r = persistence::ConnectionDialogRules::restoreDefault({});
    edtusuario_->setText(qs(r.usuario));
    edtsenha_->setText(qs(r.senha));
  });
  connect(btnok_, &QPushButton::clicked, this, [this] { acaoOk(); });
  connect(btncancelar_, &QPushButton::clicked, this, &QDialog::reject);
  resize(460, sizeHint().height());
}

bool TfrmConfiguracao::Configurar(persistence::TConexaoClientServer& conexao, persistence::Tdtmmain& dtm,
                                  core::Interaction& person, QWidget* parent) {
  TfrmConfiguracao d(conexao, dtm, person, parent);
  // Must come before the dialog runs: the constructor leaves the fields empty.
  d.abrir();
  return executarDialogoDaAplicacao(d) == QDialog::Accepted;
}

void TfrmConfiguracao::abrir() {
  std::string problema;
  persistence::ConnectionEdits e = persistence::ConnectionDialogRules::initialValues(conexao_, &problema);
  edtservidor_->setText(qs(e.servidor));
  edtcaminho_->setText(qs(e.caminho));
  // The box is not editable, so a protocol that matches neither item leaves the first one
  // selected.
  cbxprotocolo_->setCurrentText(qs(e.protocolo));
  edtusuario_->setText(qs(e.usuario));
  edtsenha_->setText(qs(e.senha));
  // Called outright because setText emits nothing when the text does not change, for example when
  // an empty account is put into an empty field.
  verificar();
  edtservidor_->setFocus();
  // Comes after the fields are filled, yet before the dialog is run, since Configurar runs it only
  // when this method has returned.
  if (!problema.empty()) person_.warn(problema);
}

void TfrmConfiguracao::verificar() {
  const std::string u = s(edtusuario_->text()), p = s(edtsenha_->text());
  vermelho(edtusuario_, persistence::ConnectionDialogRules::accountMarked(u));
  vermelho(edtsenha_, persistence::ConnectionDialogRules::passwordMarked(p));
  // Visibility depends on both texts together, so a change in either field has to run the whole
  // check.
  btnrestaurar_->setVisible(persistence::ConnectionDialogRules::restoreDefaultVisible(u, p));
}

void TfrmConfiguracao::acaoOk() {
  ExecutarAcao(person_, [this] {
    // The values go by position, with the protocol last although it is the third row on screen.
    // All five are texts, so a swapped pair would still compile.
    persistence::ConnectionEdits e{s(edtservidor_->text()), s(edtcaminho_->text()), s(edtusuario_->text()),
                                   s(edtsenha_->text()), s(cbxprotocolo_->currentText())};
    // The result steers the dialog: only Connected closes it. After the remote support choice, or
    // a plain failure, it stays open with the values as typed.
    const auto resultado = persistence::ConnectionDialogRules::ok(conexao_, e, dtm_, person_);
    if (resultado != persistence::ConnectionDialogRules::OkResult::Connected)
      AnotarLog("Conexão com o banco de dados: " + conexao_.MotivoFalha());
    switch (resultado) {
      case persistence::ConnectionDialogRules::OkResult::Connected: accept(); break;
      case persistence::ConnectionDialogRules::OkResult::RemoteSupport: AbrirSuporteRemoto(person_); break;
      case persistence::ConnectionDialogRules::OkResult::NotConnected: break;
    }
  });
}

// ------------------------------------------------------- Assinatura Digital

void instalarExecucaoDialogos(ExecucaoDialogo execucao) { execucaoDialogos() = execucao; }

TfrmAssinaturaDigital::TfrmAssinaturaDigital(core::Interaction& person, QWidget* parent)
    : QDialog(parent), person_(person), ctl_(person) {
  setObjectName(QStringLiteral("frmAssinaturaDigital"));
  setWindowTitle(QStringLiteral("Assinatura Digital"));
  auto* layout = new QVBoxLayout(this);
  mem_ = new QPlainTextEdit(this);
  mem_->setObjectName(QStringLiteral("mem"));
  // The message is shown in a text box that can't be edited, so a long text wraps and scrolls
  // within the fixed size.
  mem_->setReadOnly(true);
  mem_->setFrameStyle(0);
  mem_->setFixedSize(249, 78);
  mem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // In the face colour of the dialog, as a text and not a box to type in.
  QPalette face = mem_->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Window));
  mem_->setPalette(face);
  auto* topo = new QHBoxLayout();
  topo->addWidget(mem_);
  auto* imagem = new QLabel(this);
  imagem->setObjectName(QStringLiteral("Image1"));
  imagem->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  topo->addWidget(imagem, 0, Qt::AlignTop | Qt::AlignRight);
  layout->addLayout(topo);
  auto* form = new QFormLayout();
  edtusuario_ = edit(this, "edtusuario");
  edtsenha_ = edit(this, "edtsenha", true);
  form->addRow(QStringLiteral("&Usuário:"), edtusuario_);
  form->addRow(QStringLiteral("&Senha:"), edtsenha_);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout();
  btnok_ = botao(this, QStringLiteral("&Ok"), "btnok");
  btnok_->setDefault(true);
  btncancelar_ = botao(this, QStringLiteral("&Cancelar"), "btncancelar");
  buttons->addStretch();
  buttons->addWidget(btnok_);
  buttons->addWidget(btncancelar_);
  layout->addLayout(buttons);
  corDeFoco(edtusuario_);
  corDeFoco(edtsenha_);
  // textEdited comes only from the person's typing, so the setText below does not start this
  // handler again. setText moves the cursor to the end, hence the saved position: without it, a
  // letter typed in the middle of the login would throw the cursor past the last one.
  connect(edtusuario_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int pos = edtusuario_->cursorPosition();
    edtusuario_->setText(t.toUpper());
    edtusuario_->setCursorPosition(pos);
  });
  connect(btnok_, &QPushButton::clicked, this, [this] { acaoOk(); });
  connect(btncancelar_, &QPushButton::clicked, this, &QDialog::reject);
  // A fixed dialog border.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAssinaturaDigital::preparar(const TRAssinaturaDigital& pedido) {
  mem_->setPlainText(qs(pedido.texto));
  edtusuario_->setText(qs(SignatureController::LoginDoUsuario(pedido.cdusuario)));
  // When the request does not let the user be changed, the login is shown but locked, and only the
  // password can be typed.
  edtusuario_->setEnabled(pedido.boenabled);
  // The focus goes to the first field still to be filled: the password when the login is known,
  // otherwise the login.
  if (!edtusuario_->text().isEmpty())
    edtsenha_->setFocus();
  else
    edtusuario_->setFocus();
}

bool TfrmAssinaturaDigital::SolicitarAssinaturaDigital(TRAssinaturaDigital& pedido, core::Interaction& person,
                                                       QWidget* parent) {
  TfrmAssinaturaDigital d(person, parent);
  d.preparar(pedido);
  if (executarDialogoDaAplicacao(d) != QDialog::Accepted) return false;
  // The request receives the code of whoever signed, which may differ from the proposed user when
  // the login could be edited. On refusal it is left unchanged.
  pedido.cdusuario = d.ctl_.cdusuario();
  return true;
}

std::int32_t TfrmAssinaturaDigital::AssinaturaAprovacaoProcesso(std::int32_t processo, core::Currency valor,
                                                                core::Interaction& person, QWidget* parent) {
  std::int32_t assinou = 0;
  {
    TfrmAssinaturaDigital d(person, parent);
    TRAssinaturaDigital pedido;
    pedido.inicializar(AprovacaoProcesso::NomeProcesso(processo));
    // Proposes the user of the current session as the signer.
    pedido.cdusuario = persistence::session().cdusuario();
    d.preparar(pedido);
    // Without a signature the result is 0 and Decidir is not called.
    if (executarDialogoDaAplicacao(d) != QDialog::Accepted) return 0;
    assinou = d.ctl_.cdusuario();
  }
  return AprovacaoProcesso::Decidir(person, processo, assinou, valor);
}

void TfrmAssinaturaDigital::acaoOk() {
  ExecutarAcao(person_, [this] {
    // Signed and cancelled both end the dialog and leave the lambda; only Ficar goes on to the
    // code below, which points at the refused field.
    switch (ctl_.ok(s(edtusuario_->text()), s(edtsenha_->text()))) {
      case SignatureController::Resultado::Assinado: accept(); return;
      case SignatureController::Resultado::Cancelado: reject(); return;
      case SignatureController::Resultado::Ficar: break;
    }
    // Any refused field other than the login leads to the password field.
    QLineEdit* e = ctl_.campoErro() == SignatureController::Campo::Usuario ? edtusuario_ : edtsenha_;
    e->setFocus();
    e->selectAll();
    // A wrong password only selects the field; the other refusals paint it.
    if (!(ctl_.campoErro() == SignatureController::Campo::Senha && !edtsenha_->text().isEmpty())) marcarErro(e);
  });
}

// --------------------------------------------------------------- Parâmetro

TfrmViewDialogoParametro::TfrmViewDialogoParametro(core::Interaction& person, QWidget* parent)
    : QDialog(parent), person_(person), parametro_(std::make_unique<TParametro>()) {
  setObjectName(QStringLiteral("frmViewDialogoParametro"));
  setWindowTitle(QStringLiteral("Parâmetro"));
  auto* layout = new QVBoxLayout(this);
  // Makes both number boxes alike, so that they share the lower limit of zero and the focus
  // colour.
  auto spin = [this](const char* name) {
    auto* sp = new QSpinBox(this);
    sp->setObjectName(QString::fromLatin1(name));
    // A negative time or count would leave a checked option without effect.
    sp->setRange(0, INT_MAX);
    corDeFoco(sp);
    return sp;
  };
  ckbbodesativaporfaltauso_ = new QCheckBox(QStringLiteral("Desativar por falta de uso"), this);
  ckbbodesativaporfaltauso_->setObjectName(QStringLiteral("ckbbodesativaporfaltauso"));
  edtqttempominutos_ = spin("edtqttempominutos");
  ckbbobloqueiousuariosenhaerrada_ = new QCheckBox(QStringLiteral("Bloquear usuário ao usar senha errada"), this);
  ckbbobloqueiousuariosenhaerrada_->setObjectName(QStringLiteral("ckbbobloqueiousuariosenhaerrada"));
  edtqterrosenhaerrada_ = spin("edtqterrosenhaerrada");
  auto* form = new QFormLayout();
  form->addRow(ckbbodesativaporfaltauso_);
  form->addRow(QStringLiteral("Quantidade de tempo em minutos"), edtqttempominutos_);
  form->addRow(ckbbobloqueiousuariosenhaerrada_);
  form->addRow(QStringLiteral("Quantidade de erros de senha"), edtqterrosenhaerrada_);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout();
  btnok_ = botao(this, QStringLiteral("&Ok"), "btnok");
  btnok_->setDefault(true);
  btncancelar_ = botao(this, QStringLiteral("&Cancelar"), "btncancelar");
  buttons->addStretch();
  buttons->addWidget(btnok_);
  buttons->addWidget(btncancelar_);
  layout->addLayout(buttons);
  // Each option switches its own number box, and one handler refreshes both.
  connect(ckbbodesativaporfaltauso_, &QCheckBox::toggled, this, [this] { habilitar(); });
  connect(ckbbobloqueiousuariosenhaerrada_, &QCheckBox::toggled, this, [this] { habilitar(); });
  connect(btnok_, &QPushButton::clicked, this, [this] { acaoOk(); });
  connect(btncancelar_, &QPushButton::clicked, this, &QDialog::reject);
  // A fixed border: the size is the dialog's own, never less than its contents need.
  setFixedSize(QSize(506, 119 + 40).expandedTo(minimumSizeHint()));
}

// Defined here, where TParametro is a complete type, as the owning pointer needs one to delete its
// object.
TfrmViewDialogoParametro::~TfrmViewDialogoParametro() = default;

void TfrmViewDialogoParametro::Exibir(core::Interaction& person, QWidget* parent) {
  TfrmViewDialogoParametro d(person, parent);
  ExecutarAcao(person, [&] {
    // Loading and saving work on the same TParametro object of this dialog. The widgets outlive
    // the closed dialog window, so salvar can still read them after Ok.
    d.carregar();
    if (executarDialogoDaAplicacao(d) == QDialog::Accepted) d.salvar();
  });
}

void TfrmViewDialogoParametro::carregar() {
  ParametroEdits e = ParameterDialogRules::carregar(*parametro_);
  edtqttempominutos_->setValue(e.minutos);
  edtqterrosenhaerrada_->setValue(e.erros);
  ckbbodesativaporfaltauso_->setChecked(e.desativarPorFaltaDeUso);
  ckbbobloqueiousuariosenhaerrada_->setChecked(e.bloquearSenhaErrada);
  // Needed even after setChecked: toggled is not emitted when a box already has the value given,
  // and an option that is off would leave its number box enabled.
  habilitar();
}

void TfrmViewDialogoParametro::habilitar() {
  edtqttempominutos_->setEnabled(ckbbodesativaporfaltauso_->isChecked());
  edtqterrosenhaerrada_->setEnabled(ckbbobloqueiousuariosenhaerrada_->isChecked());
}

// A disabled number box still gives its value, so switching an option off does not lose the number
// beside it.
ParametroEdits TfrmViewDialogoParametro::edits() const {
  return {ckbbodesativaporfaltauso_->isChecked(), edtqttempominutos_->value(),
          ckbbobloqueiousuariosenhaerrada_->isChecked(), edtqterrosenhaerrada_->value()};
}

void TfrmViewDialogoParametro::acaoOk() {
  try {
    // validar reports a refusal by throwing, so accept is reached only with valid values. The
    // catch keeps the dialog open, and a refusal that names the minutes field also moves the focus
    // there.
    ParameterDialogRules::validar(edits());
    accept();
  } catch (const core::ValidationError& e) {
    if (e.field() == "edtqttempominutos") edtqttempominutos_->setFocus();
    person_.error(e.what());
  }
}

void TfrmViewDialogoParametro::salvar() { ParameterDialogRules::salvar(*parametro_, edits()); }

// ------------------------------------------------------------------ Download

Tfrmdownload::Tfrmdownload(core::Interaction& person, QWidget* parent) : QDialog(parent), person_(person) {
  setObjectName(QStringLiteral("frmdownload"));
  setWindowTitle(QStringLiteral("Download de Atualização"));
  auto* layout = new QVBoxLayout(this);
  progresso_ = new QProgressBar(this);
  progresso_->setObjectName(QStringLiteral("progresso"));
  btndownload_ = botao(this, QStringLiteral("Download"), "btndownload");
  layout->addWidget(progresso_);
  layout->addWidget(btndownload_);
  connect(btndownload_, &QPushButton::clicked, this, [this] { baixar(); });
  resize(360, sizeHint().height());
}

void Tfrmdownload::AbrirDownload(core::Interaction& person, QWidget* parent) {
  Tfrmdownload d(person, parent);
  // The answer is not used, because baixar does the whole work while the dialog is open.
  executarDialogoDaAplicacao(d);
}

void Tfrmdownload::baixar() {
  ExecutarAcao(person_, [this] {
    UpdateDownload dl = UpdateDownload::daInstalacao();
    progresso_->setValue(0);
    // An empty range makes the bar show a busy state until a total size is known.
    progresso_->setRange(0, 0);
    btndownload_->setEnabled(false);
    // Each block received: the bar's maximum the installer's size and its
    // position what arrived, in kilobytes (the bar counts in int); while the
    // size is unknown the bar stays busy.
    UpdateDownload::Estado e = dl.baixar([this](std::uint64_t total, std::uint64_t recebidos) {
      // Rounds up to whole kilobytes, so 1 byte counts as 1 and 1536 bytes as 2, and caps the
      // result at the largest int.
      auto kb = [](std::uint64_t b) { return static_cast<int>(std::min<std::uint64_t>((b + 1023) / 1024, INT_MAX)); };
      if (total > 0) {
        progresso_->setRange(0, kb(total));
        // The position is held to the maximum, since a progress bar ignores a value outside its
        // range.
        progresso_->setValue(std::min(kb(recebidos), kb(total)));
      }
      // Lets the bar repaint between blocks while baixar is still running. Clicks and keys are
      // held back until later, so the dialog can't be closed in the middle of the transfer.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Ends the busy state: with the range 0 to 1, the cases below show the bar empty with 0 or
    // full with 1.
    progresso_->setRange(0, 1);
    btndownload_->setEnabled(true);
    switch (e) {
      case UpdateDownload::Estado::NaoConfigurado:
        progresso_->setValue(0);
        person_.inform("O endereço de atualização não está configurado.");
        return;
      case UpdateDownload::Estado::Encerrado:
        progresso_->setValue(0);
        setWindowTitle(QStringLiteral("Download Encerrado..."));
        return;
      case UpdateDownload::Estado::Finalizado:
        progresso_->setValue(1);
        setWindowTitle(QStringLiteral("Download Finalizado."));
        break;
    }
    // Reached only by a finished download, as the other two cases return. When concluir gives
    // false the dialog stays open and the button can be used again.
    if (dl.concluir(person_)) accept();
  });
}

}  // namespace orvane::app::view
