/*
 * Asks the user where a legacy database is and hands the answer to the import code as plain data.
 * The form builds four line edits whose pointers its accessors give out; the registration installs
 * callbacks that open the form, read the edits after Ok and return a TOrigemServidor. Cancelling,
 * or leaving the server or the database blank, gives nullopt, so the caller sees one kind of
 * refusal.
 */
#include "import/legacy/shared/view/origem.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/registro.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"

namespace orvane::import::view {

TfrmOrigemLegado::TfrmOrigemLegado(QWidget* parent) : QDialog(parent) {
  setObjectName("frmorigemlegado");
  setWindowTitle(QStringLiteral("Banco de Dados de Origem"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  // Builds one labelled row and returns its edit. The dialog is the edit's parent and deletes it,
  // so the members hold plain pointers.
  auto campo = [&](const char* nome, const QString& rotulo, const QString& valor) {
    auto* e = new QLineEdit(valor, this);
    e->setObjectName(nome);
    e->setMinimumWidth(360);
    form->addRow(rotulo, e);
    return e;
  };
  servidor_ = campo("edtservidor", QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
  banco_ = campo("edtbanco", QStringLiteral("Banco de Dados"), {});
  usuario_ = campo("edtusuario", QStringLiteral("Usuário"), QStringLiteral("SYSDBA"));
  senha_ = campo("edtsenha", QStringLiteral("Senha"), {});
  senha_->setEchoMode(QLineEdit::Password);
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  botoes->button(QDialogButtonBox::Ok)->setObjectName("btnok");
  botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Ok"));
  botoes->button(QDialogButtonBox::Cancel)->setObjectName("btncancelar");
  botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(botoes);
  // Server and user come filled in, so typing starts at the first field without a default.
  banco_->setFocus();
}

void registerLegacyImports() {
  setPerguntaOrigem([](core::Interaction&) -> std::optional<TOrigemServidor> {
    TfrmOrigemLegado dlg;
    if (ui::view::executarDialogo(dlg) != QDialog::Accepted) return std::nullopt;
    TOrigemServidor o;
    // The dialog lives in this call, so the texts are copied out before it is destroyed. The
    // password is not trimmed, because a blank may belong to it.
    o.servidor = dlg.edtservidor()->text().trimmed().toStdString();
    o.banco = dlg.edtbanco()->text().trimmed().toStdString();
    o.usuario = dlg.edtusuario()->text().trimmed().toStdString();
    o.senha = dlg.edtsenha()->text().toStdString();
    dlg.edtsenha()->clear();
    // An empty user or password is let through; these two are required.
    if (o.servidor.empty() || o.banco.empty()) return std::nullopt;
    return o;
  });
  setPerguntasData(
      [](core::Date& inicio, core::Date& fim, const std::string& titulo) {
        return ui::view::Tfrmdlgdatabalanco::dlgDataInicioFinal(inicio, fim, false, titulo);
      },
      [](core::Date& data, const std::string& titulo, const std::string& rotulo) {
        return ui::view::Tfrmdlgdatabalanco::dlgDataBalanco(data, titulo, rotulo);
      });
  registrarImportacoesLegado();
}

}  // namespace orvane::import::view
