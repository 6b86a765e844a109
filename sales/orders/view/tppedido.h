#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class VerticalGrid;
}

namespace orvane::sales::view {

// "Tipo Pedido Venda": the order types. The header holds the name and the
// freight type; every switch is a row of a vertical grid in collapsible
// groups (only "Geral" open at first, rows with children closed). Saving runs
// the type's two checks first (sales/orders/controller/tppedido.h); "Copiar"
// stores a copy of the open type and opens it.
class Tfrmtppedido : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtppedido(QWidget* owner = nullptr);
  ~Tfrmtppedido() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actcopiarExecute();
  // Opens or closes what a group row or a row with children holds.
  void alternar(int linha);

  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::VerticalGrid& grade() const { return *grade_; }
  // The row of the switch exists (the company does not hide it) and shows.
  bool linhaVisivel(const std::string& campo) const;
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

  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::VerticalGrid* grade_ = nullptr;
  std::set<int> ocultas_;   // rows the company's settings hide
  std::set<int> fechadas_;  // group rows and rows with children that are closed
  std::vector<int> niveis_;  // per grid row: -1 a group row, else the switch's level
};

}  // namespace orvane::sales::view
