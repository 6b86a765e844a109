/*
 * Creates or edits one row of a simple table through a small dialog, or saves it at once without
 * showing one. TNovoTabela owns the query and the save and cancel steps; the dialog's editors are
 * bound to that same query. The two free functions prepare the model first, then run the dialog,
 * and undo an edit that is still open if it was not accepted.
 */
#include "ui/dialogs/view/novo_tabela.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

TfrmNovoTabela::TfrmNovoTabela(TNovoTabela& modelo, QWidget* parent) : QDialog(parent), modelo_(modelo) {
  setObjectName("frmNovoTabela");
  setWindowTitle(QString::fromStdString("Novo " + modelo_.exibe()));
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  edtNome_ = new widgets::DbEdit(modelo_.query(), modelo_.campoNome(), this);
  edtNome_->setObjectName("edtNome");
  edtNome_->setUpperCase(true);
  campos->addRow("Nome", edtNome_);
  // The phone and e-mail editors exist only for a contact; otherwise their pointers stay null, and
  // so do the results of their getters.
  if (modelo_.contato()) {
    edtnufone1_ = new widgets::DbMaskEdit(modelo_.query(), "nufone1", widgets::MaskKind::Phone, this);
    edtnufone1_->setObjectName("edtnufone1");
    campos->addRow("Fone", edtnufone1_);
    edtemail_ = new widgets::DbEdit(modelo_.query(), "email", this);
    edtemail_->setObjectName("edtemail");
    campos->addRow("e-mail", edtemail_);
  }
  raiz->addLayout(campos);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnSalvar_ = new QPushButton("Salvar", this);
  btnSalvar_->setObjectName("btnSalvar");
  btnSalvar_->setDefault(true);
  btnCancelar_ = new QPushButton("Cancelar", this);
  btnCancelar_->setObjectName("btnCancelar");
  // Buttons in a dialog are auto-default, so Enter would press Cancelar while it had the focus.
  // With this off, Enter goes to Salvar.
  btnCancelar_->setAutoDefault(false);
  botoes->addWidget(btnSalvar_);
  botoes->addWidget(btnCancelar_);
  raiz->addLayout(botoes);
  connect(btnSalvar_, &QPushButton::clicked, this, [this] { acao(this, [this] { actSalvar1Execute(); }); });
  connect(btnCancelar_, &QPushButton::clicked, this, [this] { actCancelar1Execute(); });
  new QShortcut(QKeySequence("Ctrl+S"), this, [this] { acao(this, [this] { actSalvar1Execute(); }); });
  new QShortcut(QKeySequence("Ctrl+Z"), this, [this] { actCancelar1Execute(); });
  edtNome_->selectAll();
}

void TfrmNovoTabela::actSalvar1Execute() {
  // What is typed but not yet written into the row goes first.
  for (widgets::DbEdit* e : findChildren<widgets::DbEdit*>()) {
    // Ctrl+S leaves the focus in the editor, so no real focus change would happen before the save.
    // The event is sent to make the editors commit as if it had.
    QFocusEvent saida(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(e, &saida);
  }
  // A save that throws skips accept, so the dialog is not closed as if the row had been stored.
  modelo_.Salvar();
  widgets::DatasetLink::checkAll();
  accept();
}

void TfrmNovoTabela::actCancelar1Execute() {
  modelo_.Cancelar();
  reject();
}

bool NovoRegistroTabela(const std::string& nmtabela, const std::string& exibe, const std::string& valor,
                        std::string& codigo, bool boemail, bool bosalvar) {
  // Cleared first, so a cancelled dialog or an exception never leaves an earlier code in the
  // caller's string.
  codigo.clear();
  TNovoTabela modelo(persistence::session().confire(), nmtabela, exibe, boemail);
  modelo.Novo(valor);
  if (bosalvar) {
    modelo.Salvar();
    codigo = modelo.codigo();
    return true;
  }
  // The dialog keeps a reference to the model, so the model is declared first and outlives it.
  TfrmNovoTabela f(modelo);
  if (executarDialogo(f) != QDialog::Accepted) {
    // Esc rejects the dialog without passing through actCancelar1Execute, leaving the row in edit.
    // The test also avoids a second cancel after the Cancelar button.
    if (modelo.query().editing()) modelo.Cancelar();
    return false;
  }
  codigo = modelo.codigo();
  return true;
}

bool EditarRegistroTabela(const std::string& nmtabela, const std::string& exibe, const std::string& codigo,
                          bool boemail, bool bosalvar) {
  TNovoTabela modelo(persistence::session().confire(), nmtabela, exibe, boemail);
  // When the model cannot open the row for editing, the result is false and no dialog appears.
  if (!modelo.Editar(core::parseInt64(codigo))) return false;
  if (bosalvar) {
    modelo.Salvar();
    return true;
  }
  TfrmNovoTabela f(modelo);
  if (executarDialogo(f) != QDialog::Accepted) {
    if (modelo.query().editing()) modelo.Cancelar();
    return false;
  }
  return true;
}

}  // namespace orvane::ui::view
