#pragma once
#include <QDialog>

#include <memory>
#include <string>

#include "ui/dialogs/controller/novo_tabela.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::platform::widgets {
class DbEdit;
class DbMaskEdit;
}  // namespace orvane::platform::widgets

namespace orvane::ui::view {

// The quick insert ("Novo "): the name of a new row of a simple table, or a
// customer's contact with phone and e-mail.
class TfrmNovoTabela : public QDialog {
  Q_OBJECT
 public:
  TfrmNovoTabela(TNovoTabela& modelo, QWidget* parent = nullptr);
  void actSalvar1Execute();
  void actCancelar1Execute();

  platform::widgets::DbEdit* edtNome() const { return edtNome_; }
  platform::widgets::DbMaskEdit* edtnufone1() const { return edtnufone1_; }
  platform::widgets::DbEdit* edtemail() const { return edtemail_; }
  QPushButton* btnSalvar() const { return btnSalvar_; }
  QPushButton* btnCancelar() const { return btnCancelar_; }

 private:
  TNovoTabela& modelo_;
  platform::widgets::DbEdit* edtNome_ = nullptr;
  platform::widgets::DbMaskEdit* edtnufone1_ = nullptr;
  platform::widgets::DbEdit* edtemail_ = nullptr;
  QPushButton* btnSalvar_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
};

// Inserts one row of `nmtabela` and gives its code in `codigo` (empty when
// cancelled); `valor` is the customer of a contact ("itcontcliente") or the
// name to start from; `bosalvar` saves at once without showing the dialog.
bool NovoRegistroTabela(const std::string& nmtabela, const std::string& exibe, const std::string& valor,
                        std::string& codigo, bool boemail, bool bosalvar);
// Edits the row of that code; true when it was saved.
bool EditarRegistroTabela(const std::string& nmtabela, const std::string& exibe, const std::string& codigo,
                          bool boemail, bool bosalvar);

}  // namespace orvane::ui::view
