#include "transport/cte/view/dlginutilizarcte.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  serie_ = new QComboBox(this);
  serie_->setObjectName(QStringLiteral("cbxcdserie"));
  inicio_ = new QLineEdit(this);
  inicio_->setObjectName(QStringLiteral("edtnuctei"));
  inicio_->setValidator(new QIntValidator(0, 999999999, inicio_));
  termino_ = new QLineEdit(this);
  termino_->setObjectName(QStringLiteral("edtnuctef"));
  termino_->setValidator(new QIntValidator(0, 999999999, termino_));
  emissao_ = new QDateEdit(this);
  emissao_->setObjectName(QStringLiteral("edtdtemissao"));
  emissao_->setReadOnly(true);
  emissao_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  emissao_->setSpecialValueText(QStringLiteral(" "));
  emissao_->setMinimumDate(QDate(1899, 12, 30));
  emissao_->setDate(emissao_->minimumDate());
  justificativa_ = new QPlainTextEdit(this);
  justificativa_->setObjectName(QStringLiteral("memdsjustificativa"));
  form->addRow(QStringLiteral("Série"), serie_);
  form->addRow(QStringLiteral("Início"), inicio_);
  form->addRow(QStringLiteral("Término"), termino_);
  form->addRow(QStringLiteral("Emissão"), emissao_);
  form->addRow(QStringLiteral("Justificativa"), justificativa_);
  layout->addLayout(form);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  ok_->setDefault(true);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("btncancelar"));
  rodape->addWidget(ok_);
  rodape->addWidget(cancelar_);
  layout->addLayout(rodape);

  // The company's CT-e series (model 57).
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdserie, nmserie from serie where cdempresa = :e and nudocfiscalicms = '57' order by "
                         "nmserie");
    st.setAll({{"e", session().cdempresa()}});
    st.execute();
    while (st.fetch()) serie_->addItem(QString::fromStdString(st.asString(1)), static_cast<int>(st.asInt64(0)));
  }
  connect(inicio_, &QLineEdit::editingFinished, this, [this] { sairInicio(); });
  connect(termino_, &QLineEdit::editingFinished, this, [this] { sairTermino(); });
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

std::int32_t Tfrmdlginutilizarcte::numero(const QLineEdit* e) const {
  return static_cast<std::int32_t>(e->text().trimmed().toLongLong());
}

TInutilizarCte Tfrmdlginutilizarcte::pedido() const {
  TInutilizarCte p;
  p.cdserie = serie_->currentData().toInt();
  p.nuinicio = numero(inicio_);
  p.nutermino = numero(termino_);
  p.dsjustificativa = justificativa_->toPlainText().toStdString();
  if (emissao_->date() != emissao_->minimumDate()) {
    const QDate d = emissao_->date();
    p.dtemissao = core::Date::fromCivil(d.year(), d.month(), d.day());
  }
  return p;
}

void Tfrmdlginutilizarcte::sairInicio() {
  const QString t = inicio_->text().trimmed();
  if (t.isEmpty() || t == QStringLiteral("0")) return;
  ui::view::acao(this, [this] {
    TInutilizarCte p = pedido();
    TControllerInutilizacaoCte::SairInicio(p);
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
    accept();
  });
}

bool Tfrmdlginutilizarcte::Inutilizar_CTE(TInutilizarCte& pedido) {
  Tfrmdlginutilizarcte d;
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  pedido = d.pedido();
  return true;
}

}  // namespace orvane::transport::view
