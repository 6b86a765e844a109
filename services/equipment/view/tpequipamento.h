#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class VerticalGrid;
}

namespace orvane::services::view {

// "Tipo Equipamento": the equipment types. The header holds the name, the
// activation and the automatic count of the type's equipment; every other
// setting is a row of a vertical grid under its heading. "Copiar" stores a
// copy under the next code; "Opções" opens the type's rental prices, users
// and check lists, and removes the type from the production resources.
class Tfrmtpequipamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpequipamento(QWidget* owner = nullptr);
  ~Tfrmtpequipamento() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actcopiarExecute();
  // "Excluir do método processo": asks first, then removes the type from
  // every product's production resources.
  void actExcluirMetodoProcessoExecute();
  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::VerticalGrid& grade() const { return *grade_; }
  static Tfrmtpequipamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  // The type on screen, browsed (not edited); 0 otherwise.
  std::int64_t codigoAtual() const;
  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::VerticalGrid* grade_ = nullptr;
};

}  // namespace orvane::services::view
