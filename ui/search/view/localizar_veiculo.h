#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_veiculo.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar Veículo", a member of the search-dialog family over table
// `veiculo`. It lives once; each call runs the last search again when one was
// made, so vehicles added since show. Typing the plate searches as it goes,
// off the screen thread.
class TfrmLocalizarVeiculo : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarVeiculo(QWidget* parent = nullptr);
  ~TfrmLocalizarVeiculo() override;

  // The entry routine's work: the chosen `cdveiculo`, 0 when cancelled.
  std::int64_t Localizar();
  TLocalizarVeiculo& modeloVeiculo() { return *modelo_; }
  // The main data module's shared municipality list behind "Município" (null
  // without the module): leaving "UF" with a state narrows it to that state's
  // municipalities, and closing the dialog switches the filter off again.
  platform::db::Query* listaMunicipios() const { return municipios_; }

 protected:
  void LerCriterios() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfrmLocalizarVeiculo(std::unique_ptr<TLocalizarVeiculo> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarVeiculo> modelo_;
  platform::db::Query* municipios_ = nullptr;
};

// The entry routine: the chosen vehicle, 0 when cancelled.
std::int64_t LocalizarVeiculo();

}  // namespace orvane::ui::view
