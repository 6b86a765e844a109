#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_pedido.h"
#include "ui/search/view/localizar_base.h"

class QAction;
class QLineEdit;

namespace orvane::platform::widgets {
class DataGrid;
class RowsMimeData;
}  // namespace orvane::platform::widgets

class QMenu;
class QWidget;

namespace orvane::ui::view {

// "Localizar Pedido", a member of the search-dialog family over
// TLocalizarPedido: the customer, type, terms, status, collection and payment
// lookups, the periods and values, the texts of the items' quotations and
// purchase orders; the four views ("Visualizar"), the status change
// ("Opções" > "Status") and the delivery-date change ("Alterar" > "Data de
// entrega") of the selected orders, the prints of the selected orders
// ("Imprimir", "Imprimir Direto Impressora"); the item level below the orders
// in the view "Pedido+Itens" and, for the item picker of one customer, the
// list of items collected by dragging orders or items onto it. It lives once.
class TfrmLocalizarPedido : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarPedido(QWidget* parent = nullptr);
  ~TfrmLocalizarPedido() override;

  TLocalizarPedido& modeloPedido() const { return *modelo_; }
  // The view actions, in menu order ("Pedido", "Pedido+Itens", "Pedido+Produto", "Estoque disponível").
  QAction* acaoVisao(TLocalizarPedido::Visao v) const;
  void escolherVisao(TLocalizarPedido::Visao v);
  // The codes of the selected orders (the current one when none is selected).
  std::vector<std::int64_t> selecionados() const;
  // "Opções" > "Status" with that status, "Alterar" > "Data de entrega" with that date.
  void alterarStatus(std::int64_t cdstpedido);
  void alterarEntrega(core::Date data);
  QLineEdit* edtcdcliente() const { return cliente_; }
  platform::widgets::DataGrid* grditens() const { return itens_; }
  platform::widgets::DataGrid* grdcoletados() const { return coletados_; }
  // The item picker of one customer: the collected list shows and the order
  // and item rows can be dragged onto it (off: the plain search).
  void mostrarColetados(bool on);
  // One report per selected order, with or without the preview.
  void imprimir(std::int32_t cdreport, bool preview);

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarPedido(std::unique_ptr<TLocalizarPedido> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarPedido> modelo_;
  QLineEdit* cliente_ = nullptr;
  QLineEdit* ordcompra_ = nullptr;
  QLineEdit* desenho_ = nullptr;
  QLineEdit* cotacao_ = nullptr;
  QLineEdit* item_ = nullptr;
  QLineEdit* fornecedor_ = nullptr;
  QLineEdit* produto_ = nullptr;
  QLineEdit* orcamento_ = nullptr;
  QLineEdit* ordproducao_ = nullptr;
  QLineEdit* principal_ = nullptr;
  platform::widgets::DataGrid* itens_ = nullptr;
  platform::widgets::DataGrid* coletados_ = nullptr;
  QWidget* barraColetados_ = nullptr;
  void soltar(const platform::widgets::RowsMimeData* linhas);
  std::vector<QAction*> visoes_;
};

// The status change of the order rules (sales registers it).
void registrarStatusPedido(std::function<bool(std::int64_t cdpedido, std::int64_t cdstpedido)> setStatus);

// The prints of the order rules (sales registers them): the report, the
// order and whether the preview shows. Without them the person is told that
// printing is not available.
void registrarImpressaoPedido(std::function<bool(std::int32_t cdreport, std::int64_t cdpedido, bool preview)> imprimir);

// The user reports of the order form that the print drop-down ends with
// (the reports module adds them to the menu, for the dialog's data).
void registrarRelatoriosPedido(std::function<void(QMenu* menu, QWidget* dono)> adicionar);

// The entry routines: the chosen order (0 when cancelled), the customer given
// as text (empty for any); the item picker appends the chosen order items'
// codes to `itens` and gives the current order's code in `cdpedido`. The
// collected list starts empty on each entry.
std::int32_t LocalizarPedido(const std::string& cdcliente);
void LocalizarItensPedido(const std::string& cdcliente, std::vector<std::int64_t>& itens, std::string& cdpedido);

}  // namespace orvane::ui::view
