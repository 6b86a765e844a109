#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_corridaquimica.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar Corrida Química": one chemical run is chosen; its code, 0 when
// cancelled. "Pedido" (F11) takes the number of a sales order searched.
class TfrmLocalizarCorridaquimica : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarCorridaquimica(QWidget* parent = nullptr);
  ~TfrmLocalizarCorridaquimica() override;
  TLocalizarCorridaquimica& modeloCorrida() { return *modelo_; }
  // The sales-order search of "Pedido".
  void PesquisarPedido();

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarCorridaquimica(std::unique_ptr<TLocalizarCorridaquimica> m, QWidget* parent);
  std::unique_ptr<TLocalizarCorridaquimica> modelo_;
};

std::int64_t LocalizarCorridaquimica();
void registrarPesquisaCorridaquimica();

}  // namespace orvane::ui::view
