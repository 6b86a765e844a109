/*
 * Asks for an annotation's kind and text in a dialog and turns stored rich text into plain lines.
 * Choosing a kind can fill the text box from that kind's template, and Ok is refused until a kind
 * is chosen. After acceptance the caller reads tipo() and texto().
 */
#include "services/orders/view/anotacao.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "messaging/email/classe/rtf.h"
#include "persistence/sessioncontext.h"
#include "services/orders/model/anotacao.h"

namespace orvane::services::view {

TfrmAnotacao::TfrmAnotacao(QWidget* pai) : QDialog(pai) {
  setObjectName("frmanotacao");
  setWindowTitle("Anotação");
  auto* l = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel("Tipo", this));
  tipo_ = new QComboBox(this);
  tipo_->setObjectName("cbxtipo");
  // The empty first item means that no kind is chosen; the Ok handler below tests for it.
  tipo_->addItem(QString());
  for (const std::string& t : TModelAnotacao::Tipos()) tipo_->addItem(QString::fromStdString(t));
  linha->addWidget(tipo_, 1);
  l->addLayout(linha);
  texto_ = new QPlainTextEdit(this);
  texto_->setObjectName("memanotacao");
  l->addWidget(texto_, 1);
  auto* botoes = new QDialogButtonBox(this);
  botoes->addButton("&Ok", QDialogButtonBox::AcceptRole);
  botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  l->addWidget(botoes);
  connect(tipo_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    const std::string modelo = TModelAnotacao::Modelo(t.toStdString());
    // A kind without a template leaves the text as it is, while one with a template replaces the
    // whole box.
    if (modelo.empty()) return;
    const auto linhas = messaging::lerCorpo(modelo).linhas();
    // When the reader finds no lines in the template, its raw string is shown instead.
    texto_->setPlainText(QString::fromStdString(linhas.empty() ? modelo : juntar(linhas)));
  });
  connect(botoes, &QDialogButtonBox::accepted, this, [this] {
    if (tipo_->currentText().isEmpty()) {
      persistence::session().interaction().inform("anotação é um campo obrigatório.");
      tipo_->setFocus();
      return;
    }
    accept();
  });
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(520, 360);
}

std::string TfrmAnotacao::tipo() const { return tipo_->currentText().toStdString(); }
std::string TfrmAnotacao::texto() const { return texto_->toPlainText().toStdString(); }

std::string TfrmAnotacao::juntar(const std::vector<std::string>& linhas) {
  std::string s;
  // {"a", "", "b"} gives "a", an empty line and "b", with no line feed at the end.
  for (const std::string& l : linhas) s += (s.empty() ? "" : "\n") + l;
  return s;
}

std::string TfrmAnotacao::textoDaNota(const std::string& rtf) { return juntar(messaging::lerCorpo(rtf).linhas()); }

}  // namespace orvane::services::view
