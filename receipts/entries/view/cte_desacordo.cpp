/*
 * Collects the state, the CT-e key and the justification for a disagreement event and hands them
 * to the controller, which does the checking and sending. The dialog closes as accepted only when
 * Confirmar reports success, so Executar returning true means the event went.
 */
#include "receipts/entries/view/cte_desacordo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "receipts/entries/controller/cte_desacordo.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::receipts::view {

Tfrmdlgctedesacordo::Tfrmdlgctedesacordo(QWidget* parent) : QDialog(parent) {
  setObjectName("frmdlgctedesacordo");
  setWindowTitle(QString::fromUtf8("Desacordo Prestação Serviço CTE"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout();
  raiz->addLayout(g);
  uf_ = new QComboBox(this);
  uf_->setObjectName("cbxcduf");
  // The blank entry carries state code 0, which is what Confirmar receives when no state is
  // chosen.
  uf_->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  {
    platform::db::Query q(persistence::session().confire());
    q.setSql("select cduf, sguf, nmuf from uf order by sguf");
    q.open();
    for (q.first(); !q.eof(); q.next())
      uf_->addItem(QString::fromStdString(q.field(1).asString() + " - " + q.field(2).asString()),
                   QVariant::fromValue<qlonglong>(q.field(0).asInt64()));
  }
  chave_ = new QLineEdit(this);
  chave_->setObjectName("edtnuchavenfe");
  // Eleven groups of four give the 44 digits of an access key. With a mask, text() drops the
  // blanks but keeps the dots, so the controller receives the key with its separators.
  chave_->setInputMask(QStringLiteral("9999.9999.9999.9999.9999.9999.9999.9999.9999.9999.9999;_"));
  justificativa_ = new QPlainTextEdit(this);
  justificativa_->setObjectName("memjustificativa");
  for (QWidget* w : std::initializer_list<QWidget*>{uf_, chave_, justificativa_}) platform::widgets::installFocusColors(w);
  g->addWidget(new QLabel(QStringLiteral("UF"), this), 0, 0);
  g->addWidget(uf_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Chave"), this), 1, 0);
  g->addWidget(chave_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Justificativa"), this), 2, 0, Qt::AlignTop);
  g->addWidget(justificativa_, 2, 1);
  auto* rodape = new QHBoxLayout();
  rodape->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName("btnok");
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName("btncancelar");
  rodape->addWidget(ok);
  rodape->addWidget(cancelar);
  raiz->addLayout(rodape);
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(560, 300);
}

// There are three outcomes: success closes the dialog, a false result leaves it open without
// moving the focus, and a validation error focuses the editor its field belongs to and goes on to
// the caller. An error on another field is rethrown without a focus change.
void Tfrmdlgctedesacordo::btnokClick() {
  bool enviado = false;
  try {
    enviado = TControllerCteDesacordo::Confirmar(static_cast<std::int32_t>(uf_->currentData().toLongLong()),
                                                 chave_->text().toStdString(),
                                                 justificativa_->toPlainText().toStdString());
  } catch (const core::ValidationError& e) {
    if (e.field() == "cduf") uf_->setFocus();
    else if (e.field() == "nuchavenfe") chave_->setFocus();
    else if (e.field() == "dsobservacao") justificativa_->setFocus();
    throw;
  }
  if (enviado) accept();
}

bool Tfrmdlgctedesacordo::Executar(QWidget* parent) {
  Tfrmdlgctedesacordo d(parent);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::receipts::view
