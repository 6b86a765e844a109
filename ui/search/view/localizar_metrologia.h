#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_metrologia.h"
#include "ui/search/view/localizar_base.h"

class QComboBox;
class QGridLayout;
class QLabel;

namespace orvane::ui::view {

// "Localizar Metrologia": one metrology record is chosen; its code, 0 when
// cancelled. The equipment criteria and columns follow the company's
// equipment settings as they were when the dialog was first opened; "Tipo",
// "Modelo" and "Marca" each have a code edit beside the combo, kept in step.
class TfrmLocalizarMetrologia : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarMetrologia(QWidget* parent = nullptr);
  ~TfrmLocalizarMetrologia() override;
  TLocalizarMetrologia& modeloMetrologia() { return *modelo_; }
  const EquipamentoMetrologia& equipamento() const { return equipamento_; }

  // Leaving a code edit: its combo takes the code when the table has it,
  // else it is cleared. Leaving a combo: its key into the code edit.
  void SairCodigo(const std::string& tabela);
  void SairCombo(const std::string& tabela);

 protected:
  void LerCriterios() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfrmLocalizarMetrologia(std::unique_ptr<TLocalizarMetrologia> m, QWidget* parent);
  void aplicarEquipamento();
  std::unique_ptr<TLocalizarMetrologia> modelo_;
  EquipamentoMetrologia equipamento_;
  QGridLayout* equipamentos_ = nullptr;  // the grid of the "Equipamento" tab
};

std::int64_t LocalizarMetrologia();
void registrarPesquisaMetrologia();

}  // namespace orvane::ui::view
