#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/form_tipo.h"

namespace orvane::sales::view {

// "Tipo Pedido Venda": the order types. The header holds the name and the
// freight type; every switch is a row of a vertical grid in collapsible
// groups (only "Geral" open at first, rows with children closed). Saving runs
// the type's two checks first (sales/orders/controller/tppedido.h); "Copiar"
// stores a copy of the open type and opens it (ui/record/view/form_tipo.h).
class Tfrmtppedido : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtppedido(QWidget* owner = nullptr);
  ~Tfrmtppedido() override;

  void actSalvarExecute();

  static Tfrmtppedido*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void estadoAvisoTarefa();
};

}  // namespace orvane::sales::view
