#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::services::view {

// "Tipo de Correção": a correction type with its dated index rows ("Data",
// "% Correção", "Reajustado"). "Reajustar" applies the rows not yet applied to
// the negotiations of the type and shows the receivables it left unchanged
// because they already hold settlements.
class Tfrmtpcorrecao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpcorrecao(QWidget* owner = nullptr);
  ~Tfrmtpcorrecao() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actReajustarExecute();
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryit() const { return *qryit_; }
  static Tfrmtpcorrecao*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void titulo();
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::int64_t codigoExcluido_ = 0;
};

}  // namespace orvane::services::view
