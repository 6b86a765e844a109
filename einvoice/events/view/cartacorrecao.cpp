#include "einvoice/events/view/cartacorrecao.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "einvoice/issue/controller/dialogos_nfe.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoice::view {

Tfrmdlgcartacorrecao::Tfrmdlgcartacorrecao(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgcartacorrecao"));
  setWindowTitle(QStringLiteral("Evento"));
  auto* layout = new QVBoxLayout(this);
  lbl_ = new QLabel(QStringLiteral("Escreva um texto com no mínimo 15 caracteres"), this);
  lbl_->setObjectName(QStringLiteral("lbl"));
  mem_ = new QPlainTextEdit(this);
  mem_->setObjectName(QStringLiteral("mem"));
  layout->addWidget(lbl_);
  layout->addWidget(mem_, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  ok_->setDefault(true);
  ok_->setEnabled(false);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("btncancelar"));
  rodape->addWidget(ok_);
  rodape->addWidget(cancelar_);
  layout->addLayout(rodape);
  connect(mem_, &QPlainTextEdit::textChanged, this,
          [this] { ok_->setEnabled(TextoEventoValido(mem_->toPlainText().toStdString())); });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  resize(520, 260);
}

bool Tfrmdlgcartacorrecao::GerarCartaCorrecao(std::string& texto) {
  Tfrmdlgcartacorrecao d;
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  const std::string digitado = d.mem_->toPlainText().toStdString();
  if (!TextoEventoValido(digitado)) return false;
  texto = LimparTextoEvento(digitado);
  return true;
}

bool Tfrmdlgcartacorrecao::getMotivoAlteracaoIQF(std::string& texto) {
  Tfrmdlgcartacorrecao d;
  d.setWindowTitle(QStringLiteral("Motivo de Alteração de IQF"));
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  texto = d.mem_->toPlainText().toStdString();
  return true;
}

}  // namespace orvane::einvoice::view
