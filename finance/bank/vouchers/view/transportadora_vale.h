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

namespace orvane::finance::view {

// The carrier voucher form ("Vale para Transportadora", acttransportadoravale)
// on the record-form controller: a voucher is born with the server's date, the
// status marked new and no amounts, refuses an amount of zero or less and an
// empty carrier, takes its balance from the amount only when it is inserted,
// and lists, read-only, the settlement rows that consumed it with their CT-e.
// The voucher's history is its `nmtransportadoravale` (as the voucher search
// reads it).
class TfrmTransportadoraVale : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmTransportadoraVale(QWidget* owner = nullptr);
  ~TfrmTransportadoraVale() override;
  bool Abrir(std::int64_t codigo);
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrybaixa() const { return *qrybaixa_; }
  platform::widgets::DataGrid* grdbaixa() const { return grade_; }
  void actSalvarExecute();
  static TfrmTransportadoraVale*& ativo();

 private:
  void criarCampos();
  void carregarBaixas();
  std::unique_ptr<platform::db::Query> qry_, qrybaixa_;
  platform::widgets::DataGrid* grade_ = nullptr;
};

}  // namespace orvane::finance::view
