#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::sales::view {

// "Tipo de Critério de Orçamento": a criterion of the critical analysis with
// its questions (answer type, text, whether a positive answer needs a value or
// a date, active). Header and lines are saved together in one transaction.
class Tfrmtpcriterioorcamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpcriterioorcamento(QWidget* owner = nullptr);
  ~Tfrmtpcriterioorcamento() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  // A new line (a header still being inserted is posted first, so the line
  // has its master code).
  void NovaLinha();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  platform::widgets::DataGrid& grid() const { return *grid_; }
  static Tfrmtpcriterioorcamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void abrirLinhas(std::int64_t cdtpcriterioorcamento);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  platform::widgets::DataGrid* grid_ = nullptr;
};

}  // namespace orvane::sales::view
