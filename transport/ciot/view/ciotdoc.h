#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::transport {
struct ConsultasCiot;
}

namespace orvane::transport::view {

// "CIOT": a freight-payment operation with a hired transporter, its trips with
// their documents, payments and instalments; the "CIOT" menu registers it at
// the company's operator (eFrete: owner, vehicle and driver first), adds trips
// and payments, cancels and closes it.
class TfrmCIOTDOC : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmCIOTDOC(QWidget* owner = nullptr);
  ~TfrmCIOTDOC() override;

  bool Abrir(std::int64_t cdciotdoc);
  void actSalvarExecute();
  ConsultasCiot& consultas() const { return *c_; }
  static TfrmCIOTDOC*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarMenuCiot();
  void aplicarStatusCiot();
  std::unique_ptr<ConsultasCiot> c_;
};

}  // namespace orvane::transport::view
