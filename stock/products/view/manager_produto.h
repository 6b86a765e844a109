#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QTreeWidget>

#include "stock/products/controller/manager_produto.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::stock::view {

// The group tree of the product manager: a node holds its group's code; rows
// of the product grid dropped onto a group are handed on.
class ArvoreGrupos : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ArvoreGrupos(QWidget* parent = nullptr);
  static std::int32_t codigo(const QTreeWidgetItem* item);
  static int profundidade(const QTreeWidgetItem* item);

 signals:
  void produtosSoltos(QTreeWidgetItem* destino);

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
};

// "Gerenciador de Produto" (Gerenciador › Produto): the company's group tree
// with the number of products and their stock on each group, and the products
// of the chosen group in an editable grid. Groups are made, renamed and
// deleted from the tree; products move to another group by dragging rows onto
// it. The rules are stock/products/controller/manager_produto.h.
class TfrmManagerproduto : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmManagerproduto(QWidget* owner = nullptr);
  ~TfrmManagerproduto() override;

  ArvoreGrupos& trv() const { return *trv_; }
  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::DataGrid& grd() const { return *grd_; }
  // The node of a group (null for none; 0 is the root).
  QTreeWidgetItem* no(std::int32_t cdgrupo) const;
  void selecionar(std::int32_t cdgrupo);
  // The chosen node's group (0 for the root or none).
  std::int32_t grupoAtual() const;

  void Atualizar();
  void Novo();
  void Renomear();
  void Excluir();
  void NovoProduto();
  void LocalizarProduto();
  // The products selected in the grid (the current one when none is) into
  // the group of `destino`.
  void Mover(QTreeWidgetItem* destino);
  void AplicarConfiguracao(const std::string& alvo, bool soGrupo);
  void ZerarEstoque(bool soGrupo);
  void Propriedade();
  void TipoCliente();

 protected:
  void aoMostrar() override;

 private:
  void escolher(QTreeWidgetItem* item);
  void carregarProdutos(std::int32_t cdgrupo);
  void recontar(QTreeWidgetItem* item);
  QAction* novaAcao(const char* nome, const char* texto, const char* atalho, std::function<void()> fazer);

  std::unique_ptr<platform::db::Query> qry_;
  ArvoreGrupos* trv_ = nullptr;
  platform::widgets::DataGrid* grd_ = nullptr;
  std::int32_t grupoCarregado_ = -1;
  std::vector<std::int32_t> larguras_;
};

}  // namespace orvane::stock::view
