/*
 * Asks for the first and last number of a range in a modal dialog. The event filter checks a box
 * when the focus leaves it, and Ok repeats the checks before accepting. A failed check throws,
 * which ends the running action before it can reach accept(). The flag verificando_ is set during
 * a check, because the checks move the focus and show messages that would otherwise start further
 * checks.
 */
#include "reports/dialogs/view/dlgsequenciaimpressao.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::reports::view {

Tfrmdlgsequenciaimpressao::Tfrmdlgsequenciaimpressao(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgsequenciaimpressao"));
  setWindowTitle(QStringLiteral("Sequência Impressão"));
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  auto numero = [this](const char* nome) {
    auto* s = new QSpinBox(this);
    s->setObjectName(QString::fromLatin1(nome));
    // Zero can be entered because it stands for a box not filled in; the checks deal with it
    // later.
    s->setRange(0, INT_MAX);
    s->setMinimumWidth(120);
    platform::widgets::installFocusColors(s);
    // Without this the dialog's eventFilter would not see the focus leaving the box.
    s->installEventFilter(this);
    return s;
  };
  inicio_ = numero("edtinicio");
  termino_ = numero("edttermino");
  campos->addRow(QStringLiteral("Início"), inicio_);
  campos->addRow(QStringLiteral("Término"), termino_);
  raiz->addLayout(campos);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("btncancelar"));
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar_);
  raiz->addLayout(botoes);
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects as well
  // Keeps the dialog at the size its layout asks for, so it cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool Tfrmdlgsequenciaimpressao::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a box checks it, unless the person is cancelling.
  if (event->type() == QEvent::FocusOut && !verificando_ && !cancelar_->underMouse()) {
    if (watched == inicio_) sairInicio();
    else if (watched == termino_) sairTermino();
  }
  // The event is passed on after the check too, so the box still handles its own loss of focus.
  return QDialog::eventFilter(watched, event);
}

void Tfrmdlgsequenciaimpressao::zeroInicio() {
  if (inicio_->value() == 0) {
    // The focus moves before the throw, since nothing after the throw runs.
    inicio_->setFocus();
    throw core::ValidationError("Sequência tem que ser maior que zero.", "edtinicio");
  }
}

void Tfrmdlgsequenciaimpressao::ordem(QSpinBox* foco) {
  // Equal numbers pass, as a range of one: 5 to 5 is accepted and 8 to 5 is refused.
  if (inicio_->value() > termino_->value()) {
    persistence::session().interaction().inform("Numeração tem que estar em sequência.");
    foco->setFocus();
    // The message has already been shown, so the exception only stops the caller and carries no
    // text.
    throw core::Abort();
  }
}

void Tfrmdlgsequenciaimpressao::sairInicio() {
  verificando_ = true;
  ui::view::acao(this, [this] {
    zeroInicio();
    // An end still at zero takes the start's value, so typing 5 gives 5 to 5. This must come
    // before ordem, which would refuse 5 to 0.
    if (termino_->value() == 0) termino_->setValue(inicio_->value());
    ordem(inicio_);
  });
  verificando_ = false;
}

void Tfrmdlgsequenciaimpressao::sairTermino() {
  // An end left at zero is no error here: sairInicio or btnokClick fills it in later.
  if (termino_->value() == 0) return;
  verificando_ = true;
  ui::view::acao(this, [this] {
    zeroInicio();
    ordem(termino_);
  });
  verificando_ = false;
}

void Tfrmdlgsequenciaimpressao::btnokClick() {
  verificando_ = true;
  // Confirmed with Enter in a box, the box was never left: its checks run here.
  ui::view::acao(this, [this] {
    zeroInicio();
    if (termino_->value() == 0) termino_->setValue(inicio_->value());
    // The focus goes back to the box the person was in, or to the start when Ok itself was
    // clicked.
    ordem(termino_->hasFocus() ? termino_ : inicio_);
    // Reached only when no check has thrown, so an accepted dialog holds a start of at least 1 and
    // an end not below it.
    accept();
  });
  verificando_ = false;
}

bool Tfrmdlgsequenciaimpressao::ObterSequenciaImpressao(const std::string& texto, std::int64_t& inicio,
                                                         std::int64_t& termino) {
  Tfrmdlgsequenciaimpressao d;
  d.setWindowTitle(QString::fromUtf8(("Sequência Impressão " + texto).c_str()));
  // Centres the dialog on the area of the screen that taskbars leave free.
  if (QScreen* s = d.screen()) d.move(s->availableGeometry().center() - d.rect().center());
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  // The dialog is closed by now but still exists as a local, so its boxes can be read.
  inicio = d.inicio_->value();
  termino = d.termino_->value();
  return true;
}

}  // namespace orvane::reports::view
