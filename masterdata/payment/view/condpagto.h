#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}

namespace orvane::masterdata::view {

// The payment-terms form ("Condição de Pagamento"): the term and its day rows
// on one schema adapter.
class TfrmCondPagto : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmCondPagto(QWidget* owner = nullptr);
  ~TfrmCondPagto() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": a term is a list of days, or a day after the month's end with a
  // number of instalments, or (named "SEM PAGAMENTO"/"SEM PAGTO") neither.
  void actSalvarExecute();
  static TfrmCondPagto*& ativo();

 private:
  void atualizarCabecalho();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  QLabel* pnl_ = nullptr;
};

// Registers the payment-terms form, its menu action and its record opener.
void registerPaymentForms();

}  // namespace orvane::masterdata::view
