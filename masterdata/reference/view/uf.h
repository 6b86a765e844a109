#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}

namespace orvane::masterdata::view {

// The state form ("Unidade Federativa"): a state's rates and its ICMS rate
// per destination state. States are not created here.
class TfrmUF : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmUF(QWidget* owner = nullptr);
  ~TfrmUF() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  bool Abrir(std::int64_t codigo);
  static TfrmUF*& ativo();

 private:
  void atualizarCabecalho();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  QLabel* pnl_ = nullptr;
};

// Registers the state and CFOP forms, their menu actions and record openers.
void registerReferenceForms();

}  // namespace orvane::masterdata::view
