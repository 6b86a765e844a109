#pragma once
#include <QDialog>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "app/classe/login.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QAction;

namespace orvane::app {
class TSessao;
class PreparoLogin;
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
  // The same with the attempt's preparation: the form is on the screen at
  // once, the preparation's background part runs on a thread of its own
  // while the person types, and the form fills itself when it ends (what
  // the person typed meanwhile stays). 0 when the preparation ended the
  // attempt; what its person's part threw is thrown again here.
  // `enquantoDigita`, when given, runs once the form is filled: work the
  // form itself does not need.
  static std::int64_t Login(TSessao& sessao, core::Interaction& person, PreparoLogin& preparo,
                            std::function<void()> enquantoDigita = {}, QWidget* parent = nullptr);

  // Fills the form as it is shown (called by Login before the dialog runs).
  void abrir();
  // Starts the preparation's background part; the rest and the form's data
  // come once it ended (the form's actions wait for it first).
  void preparar(PreparoLogin& preparo);
  // Waits for the preparation and concludes it: false when it ended the
  // attempt (the form is closed).
  bool aguardarPreparo();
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
  // The form's data on its widgets, the person's typing kept.
  void preencher();
  void preparado();

  TSessao& sessao_;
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
  PreparoLogin* preparo_ = nullptr;
  std::thread preparacao_;
  bool encerrado_ = false;       // the preparation ended the attempt
  std::exception_ptr erro_;      // what concluding the preparation threw
  std::function<void()> enquantoDigita_;
  bool digitado_ = false;        // the person typed a login or a password
};

}  // namespace orvane::app::view
