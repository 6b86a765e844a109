#pragma once
#include <cstdint>
#include <memory>
#include <set>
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
  // Opens or closes what a group row or a row with children holds.
  void alternar(int linha);

  // The row of the switch is not hidden by the company's settings.
  bool linhaDisponivel(const std::string& campo) const;

  static Tfrmtppedido*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void ocultar(const std::string& campo, bool ocultar);
  void aplicarAbertura();
  void estadoAvisoTarefa();
  bool temFilhos(int linha) const;

  std::set<int> ocultas_;   // rows the company's settings hide
  std::set<int> fechadas_;  // group rows and rows with children that are closed
};

}  // namespace orvane::sales::view
