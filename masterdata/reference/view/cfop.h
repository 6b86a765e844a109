#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}

namespace orvane::masterdata::view {

// The CFOP form ("CFOP"): a code's name, situations and switches. Codes come
// with the reference data; this form keeps them and neither creates nor
// deletes any.
class Tfrmcfop : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmcfop(QWidget* owner = nullptr);
  ~Tfrmcfop() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": DIFAL only for interstate outputs (6000 to 6999), the save,
  // then the session's lists read again.
  void actSalvarExecute();
  static Tfrmcfop*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void atualizarCabecalho();

  std::unique_ptr<platform::db::Query> qry_;
  QLabel* pnl_ = nullptr;
};

}  // namespace orvane::masterdata::view
