#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_ordserv.h"
#include "ui/search/view/localizar_base.h"

class QLineEdit;

namespace orvane::ui::view {

// "Localizar Ordem de Serviço": the service orders by type, stage, status,
// entry period and customer.
class TfrmLocalizarOrdserv : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarOrdserv(QWidget* parent = nullptr);
  ~TfrmLocalizarOrdserv() override;
  TLocalizarOrdserv& modeloOrdserv() const { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarOrdserv(std::unique_ptr<TLocalizarOrdserv> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarOrdserv> modelo_;
  QLineEdit* edtcdcliente_ = nullptr;
};

// The chosen order's code, 0 when none.
std::int64_t LocalizarOrdserv();
void registrarPesquisaOrdserv();

}  // namespace orvane::ui::view
