#pragma once
#include <QDialog>

#include <cstdint>

#include "session/classe/assinatura.h"
#include "session/classe/parametro.h"
#include "core/interaction.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QCheckBox;
class QSpinBox;
class QProgressBar;

namespace orvane::persistence {
class TConexaoClientServer;
class Tdtmmain;
}  // namespace orvane::persistence

namespace orvane::app {
class TParametro;
}

namespace orvane::app::view {

// "Configuração": the company-database connection settings.
class TfrmConfiguracao : public QDialog {
  Q_OBJECT
 public:
  TfrmConfiguracao(persistence::TConexaoClientServer& conexao, persistence::Tdtmmain& dtm, core::Interaction& person,
                   QWidget* parent = nullptr);
  // Shows the dialog modally; true when it closed with Ok (connected).
  static bool Configurar(persistence::TConexaoClientServer& conexao, persistence::Tdtmmain& dtm,
                         core::Interaction& person, QWidget* parent = nullptr);
  void abrir();

 private:
  void verificar();
  void acaoOk();

  persistence::TConexaoClientServer& conexao_;
  persistence::Tdtmmain& dtm_;
  core::Interaction& person_;
  QLineEdit* edtservidor_;
  QLineEdit* edtcaminho_;
  QComboBox* cbxprotocolo_;
  QLineEdit* edtusuario_;
  QLineEdit* edtsenha_;
  QPushButton* btnok_;
  QPushButton* btncancelar_;
  QPushButton* btnrestaurar_;
};

// How the dialogs of this file (connection settings, signature, parameters,
// download) are shown: by the screens' shared dialog execution once the
// program's forms are registered (app::registerAllForms, which installs
// ui::view::executarDialogo), so a scripted person answers them like every
// other dialog; modally (exec) before that.
using ExecucaoDialogo = int (*)(QDialog&);
void instalarExecucaoDialogos(ExecucaoDialogo execucao);

// "Assinatura Digital": a user signs by login and password.
class TfrmAssinaturaDigital : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAssinaturaDigital(core::Interaction& person, QWidget* parent = nullptr);
  // Shows the dialog modally; true and the signing user's code in the request
  // when a valid signature was given.
  static bool SolicitarAssinaturaDigital(TRAssinaturaDigital& pedido, core::Interaction& person,
                                         QWidget* parent = nullptr);
  // The signature for an internal process: the memo shows the process's
  // name, the user field starts with the logged-in user's login; after a valid
  // signature the approval rule decides (AprovacaoProcesso::Decidir). The
  // signer's code, or 0.
  static std::int32_t AssinaturaAprovacaoProcesso(std::int32_t acdtpprocessointerno, core::Currency avltotal,
                                                  core::Interaction& person, QWidget* parent = nullptr);
  void preparar(const TRAssinaturaDigital& pedido);
  SignatureController& controller() { return ctl_; }

 private:
  void acaoOk();

  core::Interaction& person_;
  SignatureController ctl_;
  QPlainTextEdit* mem_;
  QLineEdit* edtusuario_;
  QLineEdit* edtsenha_;
  QPushButton* btnok_;
  QPushButton* btncancelar_;
};

// "Parâmetro": the security parameters.
class TfrmViewDialogoParametro : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmViewDialogoParametro(core::Interaction& person, QWidget* parent = nullptr);
  ~TfrmViewDialogoParametro() override;
  static void Exibir(core::Interaction& person, QWidget* parent = nullptr);
  void carregar();
  // After the dialog closed with Ok.
  void salvar();

 private:
  void acaoOk();
  void habilitar();
  ParametroEdits edits() const;

  core::Interaction& person_;
  std::unique_ptr<TParametro> parametro_;
  QCheckBox* ckbbodesativaporfaltauso_;
  QSpinBox* edtqttempominutos_;
  QCheckBox* ckbbobloqueiousuariosenhaerrada_;
  QSpinBox* edtqterrosenhaerrada_;
  QPushButton* btnok_;
  QPushButton* btncancelar_;
};

// "Download de Atualização": fetches and verifies the newest installer.
class Tfrmdownload : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdownload(core::Interaction& person, QWidget* parent = nullptr);
  static void AbrirDownload(core::Interaction& person, QWidget* parent = nullptr);
  void baixar();

 private:
  core::Interaction& person_;
  QPushButton* btndownload_;
  QProgressBar* progresso_;
};

}  // namespace orvane::app::view
