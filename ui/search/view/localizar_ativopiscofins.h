#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_ativopiscofins.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar Ativo PIS/COFINS": one asset is chosen; its code, 0 when cancelled.
class TfrmLocalizarAtivoPISCOFINS : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarAtivoPISCOFINS(QWidget* parent = nullptr);
  ~TfrmLocalizarAtivoPISCOFINS() override;
  TLocalizarAtivoPISCOFINS& modeloAtivo() { return *modelo_; }

 protected:
  TfrmLocalizarAtivoPISCOFINS(std::unique_ptr<TLocalizarAtivoPISCOFINS> m, QWidget* parent);
  void LerCriterios() override;

 private:
  std::unique_ptr<TLocalizarAtivoPISCOFINS> modelo_;
};

// Runs the search again when it was used before.
std::int64_t LocalizarAtivoPISCOFINS();
// Installs it for `ativopiscofins` in the searches registry.
void registrarPesquisaAtivoPISCOFINS();

}  // namespace orvane::ui::view
