/*
 * Shows one company's event e-mail account in a dialog and writes it back to that company's row.
 * The constructor builds the controls, fills them from the row when Select finds one, and then
 * sets which of them can be edited. After that escolherTipo takes over: each choice of a type by
 * the person resets the enabled controls and may fill in a preset host and port. Nothing reaches
 * the database until actOkExecute copies the controls into a record and saves it. Exibir wraps all
 * this in one modal call whose result tells whether the dialog was accepted.
 */
#include "messaging/email/view/empresa_email_evento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "messaging/email/classe/enviar_gmail.h"
#include "messaging/email/orm/empresaemailevento.h"
#include "persistence/model/instalacao.h"
#include "persistence/sessioncontext.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::messaging::view {

namespace {

QLineEdit* linha(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

}  // namespace

TfrmEmpresaEmailEvento::TfrmEmpresaEmailEvento(std::int64_t cdempresa, QWidget* parent)
    : QDialog(parent), cdempresa_(cdempresa) {
  setObjectName(QStringLiteral("frmempresaemailevento"));
  setWindowTitle(QStringLiteral("Configuração E-mail de Evento"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  tpenvio_ = new QComboBox(this);
  tpenvio_->setObjectName(QStringLiteral("cbxtpenvio"));
  tpenvio_->addItems({QStringLiteral("Outlook"), QStringLiteral("Gmail"), QStringLiteral("UOL"),
                      QStringLiteral("Hotmail/Live/Outlook"), QStringLiteral("Outro")});
  f->addRow(QStringLiteral("Tipo Envio"), tpenvio_);
  host_ = linha(this, "edtsmtphost");
  porta_ = linha(this, "edtsmtpport");
  usuario_ = linha(this, "edtsmtpuser");
  senha_ = linha(this, "edtsmtppass");
  senha_->setEchoMode(QLineEdit::Password);
  f->addRow(QStringLiteral("SMTP"), host_);
  f->addRow(QStringLiteral("Porta"), porta_);
  f->addRow(QStringLiteral("Usuário"), usuario_);
  f->addRow(QStringLiteral("Senha"), senha_);
  ssl_ = new QCheckBox(QStringLiteral("SMTP exige conexão segura"), this);
  ssl_->setObjectName(QStringLiteral("ckbbossl"));
  f->addRow(QString(), ssl_);
  auto* caminho = new QHBoxLayout;
  caminho_ = linha(this, "edtdspath");
  auto* escolher = new QPushButton(QStringLiteral("..."), this);
  escolher->setObjectName(QStringLiteral("btndspath"));
  caminho->addWidget(caminho_, 1);
  caminho->addWidget(escolher);
  f->addRow(QStringLiteral("Caminho"), caminho);
  raiz->addLayout(f);
  auto* botoes = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("btnok"));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  botoes->addStretch(1);
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);

  TEmpresaEmailEvento r;
  if (r.Select(cdempresa_)) {
    host_->setText(QString::fromStdString(r.smtphost));
    porta_->setText(QString::fromStdString(r.smtpport));
    usuario_->setText(QString::fromStdString(r.smtpuser));
    senha_->setText(QString::fromStdString(r.smtppass.texto()));
    ssl_->setChecked(r.bossl == "S");
    caminho_->setText(QString::fromStdString(r.dspath));
    // The stored type is used directly as an index into the five items, so a value outside 0 to 4
    // falls back to the first: a stored 7 shows "Outlook".
    tpenvio_->setCurrentIndex(r.tpenvio >= 0 && r.tpenvio < tpenvio_->count() ? r.tpenvio : 0);
  }
  // Read after the row is loaded, so the controls follow the stored type. With no row the combo
  // stays on its first item, index 0, and user, password and SSL start disabled.
  const int i = tpenvio_->currentIndex();
  usuario_->setEnabled(i != 0);
  senha_->setEnabled(i != 0);
  ssl_->setEnabled(i != 0);
  host_->setEnabled(false);
  porta_->setEnabled(false);
  // The activated signal comes only from the person's choice, not from setCurrentIndex. Loading
  // the row therefore does not replace its saved host and port with a preset, and the
  // setCurrentIndex inside escolherTipo does not call it again.
  connect(tpenvio_, qOverload<int>(&QComboBox::activated), this, [this](int indice) { escolherTipo(indice); });
  connect(escolher, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      QString inicio = caminho_->text();
      // The folder chooser starts at the current path only if that folder exists, otherwise at the
      // program's own folder.
      if (inicio.isEmpty() || !QDir(inicio).exists()) inicio = QCoreApplication::applicationDirPath();
      // Without a chosen folder the optional is empty and the path text stays as it was.
      if (const auto p = persistence::session().interaction().chooseFolder(inicio.toStdString()))
        caminho_->setText(QString::fromStdString(p->string()));
    });
  });
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { actOkExecute(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks the edit up by object name, such as "edtsmtphost", and gives nullptr when no line edit has
// that name.
QLineEdit* TfrmEmpresaEmailEvento::edit(const char* nome) const {
  return findChild<QLineEdit*>(QString::fromLatin1(nome));
}

// Index 0 leaves only host and port editable of the five account controls, index 4 opens all five,
// and 1 to 3 lock host and port because the preset supplies them. Types 0 and 4 run no preset, so
// earlier texts remain: going from 1 to 4 keeps port 465, now editable.
void TfrmEmpresaEmailEvento::escolherTipo(int indice) {
  tpenvio_->setCurrentIndex(indice);
  usuario_->setEnabled(indice != 0);
  senha_->setEnabled(indice != 0);
  ssl_->setEnabled(indice != 0);
  host_->setEnabled(indice == 0 || indice == 4);
  porta_->setEnabled(indice == 0 || indice == 4);
  auto preset = [this](std::string_view setting, const char* porta) {
    porta_->setText(QString::fromLatin1(porta));
    host_->setText(QString::fromStdString(persistence::installationSetting(setting)));
  };
  if (indice == 1) preset(kSettingEmailServidorGmail, "465");
  else if (indice == 2) preset(kSettingEmailServidorUOL, "587");
  else if (indice == 3) preset(kSettingEmailServidorHotmail, "587");
}

// Select runs first because its result decides between Update and Insert. The accept() comes last,
// so an exception thrown while saving skips it and the dialog is not reported as accepted.
void TfrmEmpresaEmailEvento::actOkExecute() {
  TEmpresaEmailEvento r;
  const bool existe = r.Select(cdempresa_);
  r.cdempresa = cdempresa_;
  r.tpenvio = tpenvio_->currentIndex();
  r.smtphost = host_->text().toStdString();
  r.smtpport = porta_->text().toStdString();
  r.smtpuser = usuario_->text().toStdString();
  r.smtppass.set(senha_->text().toStdString());
  r.bossl = ssl_->isChecked() ? "S" : "N";
  r.dspath = caminho_->text().toStdString();
  if (existe) r.Update();
  else r.Insert();
  accept();
}

bool TfrmEmpresaEmailEvento::Exibir(std::int64_t acdempresa) {
  TfrmEmpresaEmailEvento d(acdempresa);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::messaging::view
