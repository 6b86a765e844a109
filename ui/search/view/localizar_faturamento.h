#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_faturamento.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar Faturamento": one billing run is chosen; its code, 0 when
// cancelled. Some criterion is required.
class TfrmLocalizarFaturamento : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarFaturamento(QWidget* parent = nullptr);
  ~TfrmLocalizarFaturamento() override;
  TLocalizarFaturamento& modeloFaturamento() { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarFaturamento(std::unique_ptr<TLocalizarFaturamento> m, QWidget* parent);
  std::unique_ptr<TLocalizarFaturamento> modelo_;
};

// Shows the dialog as it was left.
std::int64_t LocalizarFaturamento();
// Installs it for `faturamento` in the searches registry.
void registrarPesquisaFaturamento();

}  // namespace orvane::ui::view
