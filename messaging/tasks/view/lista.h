#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;

namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::messaging {
class TControllerLista;
}

namespace orvane::messaging::view {

// The task-list form: one list in a tab of the caller's page control with its
// tasks, which can be opened, moved to another list or taken out of it. Its
// rules are messaging/tasks/controller/lista.h.
class TfrmLista : public QWidget {
  Q_OBJECT
 public:
  TfrmLista(QTabWidget* pgctarefa, QWidget* parent = nullptr);
  ~TfrmLista() override;
  TControllerLista& controlador() const { return *ctl_; }
  platform::widgets::DataGrid& grade() const { return *grade_; }
  QAction* acao(const char* nome) const;
  void abrir(std::int32_t cdlista);
  void actOkExecute();
  void actCancelarExecute();
  void actMoverExecute();
  void actRemoverExecute();
  void actAbrirTarefaExecute();
  static TfrmLista*& ultimo();

 private:
  friend bool AbrirLista(std::int32_t, QTabWidget*);
  QAction* novaAcao(const char* nome, const char* texto, const std::function<void()>& fazer);
  void mover(std::optional<std::int32_t> destino, const char* mensagem);
  void contar();
  // The customer's contacts (name and phone) and the customer's phones.
  void carregarContatos();
  void novoContato();
  void novoTipo(const std::string& tabela, const std::string& exibe);
  void fechar();
  std::unique_ptr<TControllerLista> ctl_;
  QTabWidget* pgctarefa_;
  QWidget* aba_ = nullptr;
  QTabWidget* pgc_ = nullptr;
  platform::widgets::DataGrid* grade_ = nullptr;
  QComboBox* cbxcontato_ = nullptr;
  QLabel* lblfones_ = nullptr;
};

// Opens the list in a new tab of `pgctarefa` (a new list when none has that
// code); every call opens another tab. True.
bool AbrirLista(std::int32_t cdlista, QTabWidget* pgctarefa);

// What opens a task of the list's grid ("tarefa" of the main window's open
// by code: the task manager); installed by the manager.
void instalarAbrirTarefaDaLista(std::function<void(std::int32_t)> abrir);

}  // namespace orvane::messaging::view
