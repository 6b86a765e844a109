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
namespace orvane::hr {
class TControllerRhHora;
}

namespace orvane::hr::view {

// The hour-bank document form ("Controle Hora Extra"): date and hour type,
// one item per employee with the hours, the overtime kind, the customer, the
// cost centre, two time ranges and a note. Its save and delete move the
// employees' balances in the same transaction as the document
// (hr/hourbank/controller/pessoal_rhhora.h); "Copiar" copies the document.
// The item grid keeps each user's column layout.
class Tfrmrhhora : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmrhhora(QWidget* owner = nullptr);
  ~Tfrmrhhora() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitrhhora() const { return *qryit_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actcopiarExecute();
  // F11 in the item grid: the employee, customer or cost-centre search of the
  // current cell into the current item, only while the document is edited.
  void BuscarNaCelula();
  platform::widgets::DataGrid* grade() const { return grade_; }
  static Tfrmrhhora*& ativo();

 private:
  // The document as stored, the reference of the next save or delete.
  void carregarDado();
  void carregarTela();
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::unique_ptr<TControllerRhHora> ctl_;
  platform::widgets::DataGrid* grade_ = nullptr;
};

}  // namespace orvane::hr::view
