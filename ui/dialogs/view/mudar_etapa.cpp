/*
 * Asks for the stage a record should move to and, where the model wants one, a justification.
 * TMudarEtapa holds the rules: which destinations to list, whether to show the current stage and
 * the justification, and when OK may be pressed. The widgets only pass it their current text.
 * DlgMudardePara runs the dialog and turns the chosen name back into a code.
 */
#include "ui/dialogs/view/mudar_etapa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/view/dialogo.h"

namespace orvane::ui::view {

Tfrmmudaretapa::Tfrmmudaretapa(const TParametroMudardePara& p, QWidget* parent)
    : QDialog(parent), modelo_(std::make_unique<TMudarEtapa>(p)) {
  setObjectName(QStringLiteral("frmmudaretapa"));
  setWindowTitle(QStringLiteral("Mudar"));
  resize(344, 281);
  auto* raiz = new QVBoxLayout(this);
  auto* atual = new QHBoxLayout;
  lblatual_ = new QLabel(QStringLiteral("Atual:"), this);
  lblnmatual_ = new QLabel(this);
  lblnmatual_->setObjectName(QStringLiteral("lblnmatual"));
  atual->addWidget(lblatual_);
  atual->addWidget(lblnmatual_, 1);
  raiz->addLayout(atual);
  raiz->addWidget(new QLabel(QStringLiteral("Mudar para: "), this));
  cbx_ = new QComboBox(this);
  cbx_->setObjectName(QStringLiteral("cbx"));
  raiz->addWidget(cbx_);
  lbljust_ = new QLabel(QStringLiteral("Justificativa"), this);
  mem_ = new QPlainTextEdit(this);
  mem_->setObjectName(QStringLiteral("memdsjutificativa"));
  mem_->setFixedHeight(97);
  raiz->addWidget(lbljust_);
  raiz->addWidget(mem_);
  raiz->addStretch();
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  ok_->setEnabled(false);
  cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel_->setObjectName(QStringLiteral("btncancel"));
  botoes->addWidget(ok_);
  botoes->addWidget(cancel_);
  raiz->addLayout(botoes);

  const bool justifica = modelo_->pedeJustificativa();
  lbljust_->setVisible(justifica);
  mem_->setVisible(justifica);
  lblatual_->setVisible(modelo_->mostraAtual());
  lblnmatual_->setVisible(modelo_->mostraAtual());
  if (modelo_->mostraAtual()) lblnmatual_->setText(QString::fromStdString(modelo_->nomeAtual()));
  for (const std::string& d : modelo_->destinos()) cbx_->addItem(QString::fromStdString(d));
  // A combo box selects its first item as items are added, so the selection is cleared to make the
  // person choose. The signals are connected after this, so filling the list does not run
  // atualizarOk.
  cbx_->setCurrentIndex(-1);

  connect(cbx_, &QComboBox::currentIndexChanged, this, [this] { atualizarOk(); });
  connect(mem_, &QPlainTextEdit::textChanged, this, [this] { atualizarOk(); });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmmudaretapa::~Tfrmmudaretapa() = default;

// Runs on each change of the combo or the text. With nothing selected the model is given an empty
// name.
void Tfrmmudaretapa::atualizarOk() {
  ok_->setEnabled(modelo_->okHabilitado(cbx_->currentIndex() < 0 ? std::string() : cbx_->currentText().toStdString(),
                                        mem_->toPlainText().toStdString()));
}

// Returns 0 without touching the justification in `value` when the dialog is not accepted or no
// stage is selected. The code is looked up by the displayed name, so the text must match the one
// the model listed.
std::int64_t Tfrmmudaretapa::DlgMudardePara(TParametroMudardePara& value) {
  Tfrmmudaretapa d(value);
  if (executarDialogo(d) != QDialog::Accepted || d.cbx_->currentIndex() < 0) return 0;
  value.dsjustificativa = d.mem_->toPlainText().toStdString();
  return d.modelo_->codigoDe(d.cbx_->currentText().toStdString());
}

}  // namespace orvane::ui::view
