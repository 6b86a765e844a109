#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QTabWidget;
class QTextEdit;

namespace orvane::messaging {
class TControllerTarefa;
}

namespace orvane::messaging::view {

// The task dialog: one task in a tab of the caller's page control (the task
// manager's lower panel) until "&OK" or "&Cancelar". Its rules are
// messaging/tasks/controller/tarefa.h; the actions: OK, Cancelar, Nova
// tarefa, Copiar Tarefa, Enviar Email, Resolvido (Ctrl+R), Arquivo(s).
class Tfrmdlgtarefa : public QWidget {
  Q_OBJECT
 public:
  Tfrmdlgtarefa(QTabWidget* pgctarefa, QObject* dono, QWidget* parent = nullptr);
  ~Tfrmdlgtarefa() override;
  TControllerTarefa& controlador() const { return *ctl_; }
  QAction* acao(const char* nome) const;
  QTabWidget* paginas() const { return pgc_; }
  QTextEdit* acaoRealizada() const { return memacao_; }
  QCheckBox* resolvido() const { return ckbresolvido_; }
  void abrir(std::int32_t cdtarefa, const std::string& cdcliente, const std::string& cditcontcliente,
             const std::string& cdtptarefa, const std::string& cdtptarefa1, const std::string& cdlista);
  void actOkExecute();
  void actCancelarExecute();
  void actNovoExecute();
  void actCopiarExecute();
  void actEnviarEmailExecute();
  void actResolvidoExecute();
  static Tfrmdlgtarefa*& ultimo();

 protected:
  // Esc closes the dialog without saving, as "&Cancelar" does.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  friend bool AbrirTarefa(std::int32_t, QTabWidget*, QObject*, const std::string&, const std::string&,
                          const std::string&, const std::string&, const std::string&);
  QAction* novaAcao(const char* nome, const char* texto, const std::function<void()>& fazer);
  void atualizar();
  void fechar();
  void carregarContatos();
  // A chosen contact without e-mail, where the company asks for one, is
  // completed in the quick edit or not taken.
  void escolherContato();
  // A new type (or type 1) from the quick insert, chosen at once.
  void novoTipo(const std::string& tabela, const std::string& exibe);
  bool exigeEmailContato() const;
  void lerContato(const std::string& cd, std::string& email, std::string& fone) const;

  std::unique_ptr<TControllerTarefa> ctl_;
  QTabWidget* pgctarefa_;
  QObject* dono_;
  // The task's mark among the owner's children ("Tarefa" + code); it goes with
  // an owner closed first (a dialog whose "Nova tarefa" opened this one).
  QPointer<QObject> marca_;
  QWidget* aba_ = nullptr;
  QTabWidget* pgc_ = nullptr;
  QTextEdit* memacao_ = nullptr;
  QTextEdit* memacompanhamento_ = nullptr;
  QGroupBox* grpacompanhamento_ = nullptr;
  QCheckBox* ckbresolvido_ = nullptr;
  QComboBox* cbxcontato_ = nullptr;
  QLabel* lblfones_ = nullptr;
  QLabel* lblcontato_ = nullptr;
  QLabel* lblcriador_ = nullptr;
};

// Opens task `cdtarefa` in a new tab of `pgctarefa` (a new task when there is
// none of that code, with the defaults given); nothing when `dono` already
// holds that task's tab. Never tells whether the task was saved: false.
bool AbrirTarefa(std::int32_t cdtarefa, QTabWidget* pgctarefa, QObject* dono, const std::string& cdcliente = {},
                 const std::string& cditcontcliente = {}, const std::string& cdtptarefa = {},
                 const std::string& cdtptarefa1 = {}, const std::string& cdlista = {});

}  // namespace orvane::messaging::view
