/*
 * Collects and checks a request to void a range of CT-e numbers. The constructor takes its widgets
 * from the shared voiding fields and connects them; pedido() turns their present content into a
 * TInutilizarCte, which the controller checks on leaving each number field and again on OK.
 * Nothing is kept besides the widgets, so each step reads the screen anew.
 */
#include "transport/cte/view/dlginutilizarcte.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "einvoice/voiding/view/campos_inutilizacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::transport::view {

namespace db = platform::db;
using persistence::session;

namespace {

QDate inutilizacaoQData(core::Date d) {
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}

}  // namespace

Tfrmdlginutilizarcte::Tfrmdlginutilizarcte(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlginutilizarcte"));
  setWindowTitle(QStringLiteral("Inutilizar CTE"));
  const einvoice::view::CamposInutilizacao c =
      einvoice::view::montarCamposInutilizacao(*this, "edtnuctei", "edtnuctef", "57", false);
  serie_ = c.serie;
  inicio_ = c.inicio;
  termino_ = c.termino;
  emissao_ = c.emissao;
  justificativa_ = c.justificativa;
  ok_ = c.ok;
  ok_->setDefault(true);
  cancelar_ = c.cancelar;
  // editingFinished comes with Enter or loss of focus, not with each key, so the range is checked
  // on complete numbers.
  connect(inicio_, &QLineEdit::editingFinished, this, [this] { sairInicio(); });
  connect(termino_, &QLineEdit::editingFinished, this, [this] { sairTermino(); });
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Blanks around the number are dropped; an empty or non-numeric text gives 0.
std::int32_t Tfrmdlginutilizarcte::numero(const QLineEdit* e) const {
  return static_cast<std::int32_t>(e->text().trimmed().toLongLong());
}

TInutilizarCte Tfrmdlginutilizarcte::pedido() const {
  TInutilizarCte p;
  p.cdserie = serie_->currentData().toInt();
  p.nuinicio = numero(inicio_);
  p.nutermino = numero(termino_);
  p.dsjustificativa = justificativa_->toPlainText().toStdString();
  // The minimum date stands for "no date": dtemissao then keeps its default value.
  if (emissao_->date() != emissao_->minimumDate()) {
    const QDate d = emissao_->date();
    p.dtemissao = core::Date::fromCivil(d.year(), d.month(), d.day());
  }
  return p;
}

void Tfrmdlginutilizarcte::sairInicio() {
  const QString t = inicio_->text().trimmed();
  // An empty or zero number is not checked, so the field can be left without a message.
  if (t.isEmpty() || t == QStringLiteral("0")) return;
  ui::view::acao(this, [this] {
    TInutilizarCte p = pedido();
    TControllerInutilizacaoCte::SairInicio(p);
    // The last number and the date are read back from the request the controller worked on.
    // setText does not raise editingFinished, so sairTermino is not set off by this.
    termino_->setText(QString::number(p.nutermino));
    if (!p.dtemissao.isEmpty()) emissao_->setDate(inutilizacaoQData(p.dtemissao));
  });
}

void Tfrmdlginutilizarcte::sairTermino() {
  const QString t = termino_->text().trimmed();
  if (t.isEmpty() || t == QStringLiteral("0")) return;
  ui::view::acao(this, [this] { TControllerInutilizacaoCte::SairTermino(pedido()); });
}

void Tfrmdlginutilizarcte::btnokClick() {
  ui::view::acao(this, [this] {
    TControllerInutilizacaoCte::Confirmar(pedido());
    // Reached only when Confirmar returned normally; an exception leaves the dialog open.
    accept();
  });
}

// The caller's `pedido` is written only after OK; on cancel it keeps what it held.
bool Tfrmdlginutilizarcte::Inutilizar_CTE(TInutilizarCte& pedido) {
  Tfrmdlginutilizarcte d;
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  pedido = d.pedido();
  return true;
}

}  // namespace orvane::transport::view
