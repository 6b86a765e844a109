#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/search/controller/localizar_contrato.h"
#include "ui/search/view/localizar_base.h"

class QAction;

namespace orvane::ui::view {

// "Localizar Contrato": one contract is chosen; its code, 0 when cancelled.
// "Opções › Nº de Pacientes por Data" edits the current contract's patients
// per date, for companies with a patient-based contract type.
class TfrmLocalizarContrato : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarContrato(QWidget* parent = nullptr);
  ~TfrmLocalizarContrato() override;
  TLocalizarContrato& modeloContrato() const { return *modelo_; }
  QAction* actpacientes() const { return pacientes_; }
  void actPacientesExecute();

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarContrato(std::unique_ptr<TLocalizarContrato> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarContrato> modelo_;
  QAction* pacientes_ = nullptr;
};

std::int64_t LocalizarContrato();
void registrarPesquisaContrato();

}  // namespace orvane::ui::view
