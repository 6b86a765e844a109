#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/classe/manageruser.h"
#include "ui/record/view/record_form_window.h"

class QListView;
class QMenu;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::app::view {

// The security manager ("frmmanageruser", Gerenciador > "Usuários"): the tree
// `trv` of groups, users and applications with their roles and permissions on
// the left, the list of what the selected node holds on the right (four view
// styles), the toolbar and the list's pop-up menu to create, edit and delete
// through the property dialogs, and list items dragged onto tree nodes to link
// them. Every action run is logged. The rules are TModelManagerUser's.
class TfrmManagerUser : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmManagerUser(QWidget* owner);
  ~TfrmManagerUser() override;

  QTreeWidget* trv() const { return trv_; }
  // The list's rows (column 0 the caption, Qt::UserRole + 1 the image).
  QStandardItemModel* lista() const { return lista_; }
  QListView* lvw() const { return lvw_; }
  QTreeView* lvwReport() const { return report_; }
  QStackedWidget* vistas() const { return vistas_; }
  // The node at the path of texts from "Software" down ({} is "Software").
  QTreeWidgetItem* no(const std::vector<std::string>& caminho) const;
  // A click on a node, as the person's.
  void clicar(QTreeWidgetItem* no);
  // Selects the list items with these captions (the others are unselected).
  void selecionar(const std::vector<std::string>& captions);
  // A drop of the selected list items on the tree node (the drop's rules).
  bool podeSoltar(QTreeWidgetItem* alvo) const;
  void soltar(QTreeWidgetItem* alvo);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarAcoes();
  void executar(const char* acao, const std::function<void()>& fazer);
  void preencher(const ConteudoLista& c);
  void reconstruir(QTreeWidgetItem* no, const ConteudoLista& c, int imagem);
  void filhos(QTreeWidgetItem* no, const std::vector<std::pair<const char*, int>>& nomes);
  void estilo(int modo);
  void aoClicar(QTreeWidgetItem* no);
  void novo();
  void propriedades();
  void excluir();
  std::vector<std::string> selecionados() const;
  // The form of the first selected permission ("" outside the permissions' list).
  std::string formularioSelecionado() const;
  CaminhoNo caminho(QTreeWidgetItem* no) const;

  QTreeWidget* trv_ = nullptr;
  QStandardItemModel* lista_ = nullptr;
  QListView* lvw_ = nullptr;
  QTreeView* report_ = nullptr;
  QStackedWidget* vistas_ = nullptr;
  QMenu* pum_ = nullptr;
  QTreeWidgetItem* selecionado_ = nullptr;
};

// Registers the manager as the main window's "actmanageruser".
void registerSecurityForms();

}  // namespace orvane::app::view
