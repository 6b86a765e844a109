#pragma once
#include <QDialog>

class QLineEdit;

namespace orvane::import::view {

// "Banco de Dados de Origem": where the legacy database is and the account that
// reads it, asked for every run. The server comes filled in with "127.0.0.1"
// and the user with "SYSDBA"; the password is typed hidden and kept nowhere.
class TfrmOrigemLegado : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmOrigemLegado(QWidget* parent = nullptr);
  QLineEdit* edtservidor() const { return servidor_; }
  QLineEdit* edtbanco() const { return banco_; }
  QLineEdit* edtusuario() const { return usuario_; }
  QLineEdit* edtsenha() const { return senha_; }

 private:
  QLineEdit* servidor_;
  QLineEdit* banco_;
  QLineEdit* usuario_;
  QLineEdit* senha_;
};

// Installs the dialog for the imports' source question and registers the import
// menu's legacy entries.
void registerLegacyImports();

}  // namespace orvane::import::view
