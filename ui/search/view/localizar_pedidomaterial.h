#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_pedidomaterial.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar Cotação": one material order (quotation round) is chosen; its
// code, 0 when cancelled. Rows take the colour of their status.
class TfrmLocalizarPedidoMaterial : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarPedidoMaterial(QWidget* parent = nullptr);
  ~TfrmLocalizarPedidoMaterial() override;
  TLocalizarPedidoMaterial& modeloPedidoMaterial() { return *modelo_; }
  // The row's font by its status colour; the window-text colour leaves it plain.
  static platform::widgets::RowStyle EstiloLinha(const platform::db::Dataset& row);

 protected:
  void LerCriterios() override;
  void showEvent(QShowEvent* event) override;

 private:
  TfrmLocalizarPedidoMaterial(std::unique_ptr<TLocalizarPedidoMaterial> m, QWidget* parent);
  std::unique_ptr<TLocalizarPedidoMaterial> modelo_;
};

std::int64_t LocalizarPedidoMaterial();
void registrarPesquisaPedidoMaterial();

}  // namespace orvane::ui::view
