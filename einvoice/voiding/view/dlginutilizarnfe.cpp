/*
 * Shows the NF-e voiding dialog and turns its fields into a request. Leaving a number box or
 * pressing Ok runs the matching check of the controller, and Inutilizar_NFE copies the accepted
 * values to the caller. The voiding itself is not done here.
 */
#include "einvoice/voiding/view/dlginutilizarnfe.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/voiding/controller/saida_inutilizacao.h"
#include "einvoice/voiding/view/campos_inutilizacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoice::view {

namespace db = platform::db;
using persistence::session;

namespace {

QDate qdata(core::Date d) {
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}

// An invalid date becomes an empty one, which Confirmar refuses.
core::Date dataDoCampo(const QDate& d) { return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date(); }

}  // namespace

Tfrmdlginutilizarnfe::Tfrmdlginutilizarnfe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlginutilizarnfe"));
  setWindowTitle(QStringLiteral("Inutilizar NFE"));
  // The empty first entry means that no series is chosen beforehand, so the person has to pick
  // one.
  const CamposInutilizacao c = montarCamposInutilizacao(*this, "edtnusaidai", "edtnusaidaf", "55", true);
  serie_ = c.serie;
  inicio_ = c.inicio;
  termino_ = c.termino;
  emissao_ = c.emissao;
  justificativa_ = c.justificativa;
  ok_ = c.ok;
  cancelar_ = c.cancelar;
  reprocessar_ = new QCheckBox(QStringLiteral("Reprocessar"), this);
  reprocessar_->setObjectName(QStringLiteral("ckbboreprocessar"));
  c.form->addRow(QString(), reprocessar_);
  // editingFinished comes on Enter as well as on loss of focus, so a check can run more than once
  // for the same value.
  connect(inicio_, &QLineEdit::editingFinished, this, [this] { sairInicio(); });
  connect(termino_, &QLineEdit::editingFinished, this, [this] { sairTermino(); });
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Text that is empty or not a number gives 0, the value the controller treats as not filled.
std::int32_t Tfrmdlginutilizarnfe::numero(const QLineEdit* e) const {
  return static_cast<std::int32_t>(e->text().trimmed().toLongLong());
}

void Tfrmdlginutilizarnfe::sairInicio() {
  // An empty start can be left without a message; Ok still refuses it.
  if (inicio_->text().trimmed().isEmpty()) return;
  ui::view::acao(this, [this] {
    // The check works on local copies, so when it throws, both boxes keep what they showed.
    std::int32_t termino = numero(termino_);
    core::Date emissao = dataDoCampo(emissao_->date());
    // The minimum date is the blank state of the box, not a real date.
    if (emissao_->date() == emissao_->minimumDate()) emissao = {};
    TControllerFaturamentoSaidaInutilizacao::SairInicio(serie_->currentData().toInt(), numero(inicio_), termino,
                                                        emissao);
    termino_->setText(QString::number(termino));
    // With no date found the box keeps its present one.
    if (!emissao.isEmpty()) emissao_->setDate(qdata(emissao));
  });
}

void Tfrmdlginutilizarnfe::sairTermino() {
  if (termino_->text().trimmed().isEmpty() || numero(termino_) == 0) return;
  ui::view::acao(this, [this] {
    TControllerFaturamentoSaidaInutilizacao::SairTermino(serie_->currentData().toInt(), numero(inicio_),
                                                         numero(termino_));
  });
}

TTipoInutilizarNFE Tfrmdlginutilizarnfe::pedido() const {
  TTipoInutilizarNFE p;
  p.cdserie = serie_->currentData().toInt();
  p.nusaidai = numero(inicio_);
  p.nusaidaf = numero(termino_);
  p.dsjustificativa = justificativa_->toPlainText().toStdString();
  // A blank box leaves the date empty, so that Confirmar can report it as missing.
  if (emissao_->date() != emissao_->minimumDate()) p.dtemissao = dataDoCampo(emissao_->date());
  p.boreprocessar = reprocessar_->isChecked();
  return p;
}

void Tfrmdlginutilizarnfe::btnokClick() {
  ui::view::acao(this, [this] {
    // A failed check throws past accept(), so the dialog stays open with its values.
    TControllerFaturamentoSaidaInutilizacao::Confirmar(pedido());
    accept();
  });
}

// False covers both a cancelled dialog and a refused confirmation, and `pedido` is then unchanged.
bool Tfrmdlginutilizarnfe::Inutilizar_NFE(TTipoInutilizarNFE& pedido) {
  Tfrmdlginutilizarnfe d;
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  const TTipoInutilizarNFE p = d.pedido();
  if (p.boreprocessar &&
      !session().interaction().confirm("Tem certeza que deseja reprocesar a inutilização?\rSerá processada somente no "
                                       "sistema e não será enviado para a SEFAZ."))
    return false;
  // Copied field by field, so a protocol or XML already in the caller's request is kept.
  pedido.cdserie = p.cdserie;
  pedido.nusaidai = p.nusaidai;
  pedido.nusaidaf = p.nusaidaf;
  pedido.dsjustificativa = p.dsjustificativa;
  pedido.dtemissao = p.dtemissao;
  pedido.boreprocessar = p.boreprocessar;
  return true;
}

}  // namespace orvane::einvoice::view
