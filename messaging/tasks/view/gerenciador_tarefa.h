#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <QWidget>

#include "messaging/tasks/controller/gerenciador_tarefa.h"

class QAction;
class QLabel;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::messaging::view {

// The task manager "Gerenciador de Tarefas": the tree of boxes and periods on
// the left, the view of the selected node in the grid, and the task dialogs
// and list forms of the rows being opened in tabs below. The views, colours
// and groups are messaging/tasks/controller/gerenciador_tarefa.h.
class Tfrmmanagertarefa : public QWidget {
  Q_OBJECT
 public:
  explicit Tfrmmanagertarefa(QWidget* owner = nullptr);
  ~Tfrmmanagertarefa() override;
  QTreeWidget* trv() const { return trv_; }
  platform::db::Query& qry() const { return *fqry_; }
  platform::widgets::DataGrid& tbvtarefa() const { return *grade_; }
  QTabWidget* pgctarefa() const { return pgctarefa_; }
  QLabel* lblopcao() const { return lblopcao_; }
  QAction* acao(const char* nome) const;
  // The node of that path ("Tarefa\\Caixa Trabalho\\Pendente"), or null.
  QTreeWidgetItem* no(const QString& caminho) const;
  void selecionar(QTreeWidgetItem* no);
  // Opens task `cdtarefa` in the lower panel.
  void abrir(std::int32_t cdtarefa);
  void MontarArvore();
  void Novo();
  void Abrir();
  void Editar();
  void Excluir();
  void Mudar();
  void Atualizar();
  static Tfrmmanagertarefa*& ativo();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  using Visao = TControllerGerenciadorTarefa::Visao;
  void trvChange(QTreeWidgetItem* no);
  void CarregarTarefas(Visao visao, const std::string& condicao);
  void CarregarListas(const std::string& condicao);
  void Grupos();
  void abrirPainel();
  void checarFuncionario() const;
  QString caminho(QTreeWidgetItem* no) const;
  std::string periodo(QTreeWidgetItem* no) const;

  std::unique_ptr<platform::db::Query> fqry_;
  std::string ftbl_ = "managertarefa";
  bool fbotarefa_ = false;
  bool fbolista_ = false;
  QTreeWidgetItem* fno_selecionado_ = nullptr;
  QTreeWidgetItem* fNo_hoje_ = nullptr;
  QTreeWidgetItem *fno_cliente_ = nullptr, *fno_tipo_ = nullptr, *fno_tipo1_ = nullptr;
  Visao fcdtipo_ = Visao::Trabalho;
  std::string fnmdata_ = "dtprevista";
  std::string fcondicao_;
  bool flistas_ = false;
  QTreeWidget* trv_ = nullptr;
  QLabel* lblopcao_ = nullptr;
  platform::widgets::DataGrid* grade_ = nullptr;
  QSplitter* divisor_ = nullptr;
  QTabWidget* pgctarefa_ = nullptr;
};

// "Gerenciador > Tarefa" and the opener of a task by its code.
void registrarGerenciadorTarefa();

}  // namespace orvane::messaging::view
