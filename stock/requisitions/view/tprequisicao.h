#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::stock::view {

// "Tipo Requisição Material": the requisition types, whose flags steer the
// requisition form, with "Copiar" making a new type of the current one.
class Tfrmtprequisicao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtprequisicao(QWidget* owner = nullptr);
  ~Tfrmtprequisicao() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int32_t codigo);
  void actCopiarExecute();
  static Tfrmtprequisicao*& ativo();

 protected:
  void aoMostrar() override;

 private:
  std::unique_ptr<platform::db::Query> qry_;
};

}  // namespace orvane::stock::view
