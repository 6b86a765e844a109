#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>

#include "app/classe/login.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QAction;

namespace orvane::app {
class TSessao;
}

namespace orvane::app::view {

// The login form: proposes the workstation's last user, checks login and
// password, lets the user change the password, and returns the chosen company.
class TfrmLogin : public QDialog {
  Q_OBJECT
 public:
  TfrmLogin(TSessao& sessao, core::Interaction& person, QWidget* parent = nullptr);
  ~TfrmLogin() override;

  // Shows the form modally: -1 when the person asked for the connection
  // settings, the chosen company when it closed with Ok, 0 otherwise.
  static std::int64_t Login(TSessao& sessao, core::Interaction& person, QWidget* parent = nullptr);

  // Fills the form as it is shown (called by Login before the dialog runs).
  void abrir();
  LoginController& controller() { return ctl_; }
  bool modoTroca() const { return ctl_.modoTroca(); }

  void reject() override;  // Esc: "&Cancelar"

 private:
  void acaoOk();
  void acaoAlterarSenha();
  void acaoCancelar();
  void acaoConfigurar();
  void modoLogin();
  void modoAlterarSenha();
  void marcar(LoginController::Campo campo);
  bool eventFilter(QObject* o, QEvent* e) override;

  core::Interaction& person_;
  LoginController ctl_;
  QLabel* Image1_;
  QLabel* lblservidor_;
  QLabel* lblnovasenha_;
  QLabel* lblconfirmasenha_;
  QLineEdit* edtusuario_;
  QLineEdit* edtsenha_;
  QLineEdit* edtnovasenha_;
  QLineEdit* edtconfirmasenha_;
  QComboBox* cbxempresa_;
  QPushButton* btnok_;
  QPushButton* btncancelar_;
  QPushButton* btnalterarsenha_;
  QAction* actConfigurar_;
  int faltura_ = 0;
};

}  // namespace orvane::app::view
