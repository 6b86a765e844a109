#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/search/controller/localizar_equipamento.h"
#include "ui/search/view/localizar_base.h"

class QCheckBox;
class QPushButton;

namespace orvane::ui::view {

// "Localizar Equipamento": one equipment (or several) is chosen, optionally of
// one customer; "&Novo" registers one on the spot (through the equipment
// operations, installed by services) and chooses it.
class TfrmLocalizarEquipamento : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarEquipamento(QWidget* parent = nullptr);
  ~TfrmLocalizarEquipamento() override;

  std::int64_t LocalizarEquipamento(const std::string& cdcliente, bool novo, bool pertenceEmpresa);
  // The chosen codes, one per line (the chosen one when no row is marked).
  std::string LocalizarEquipamentosTexto(const std::string& cdcliente, bool novo, bool pertenceEmpresa);
  void btnNovoClick();
  TLocalizarEquipamento& modeloEquipamento() const { return *modelo_; }
  const TiposEquipamento& tipos() const { return tipos_; }
  QPushButton* btnNovo() const { return btnnovo_; }

  // What the quick new-equipment form needs from the criteria, and the code it gives (0 when cancelled).
  struct NovoEquipamento {
    std::string cdcliente, nuserie, cdcor, cdmodelo, cdmarca, cdtpequipamento, nupatrimonio;
  };
  static void InstalarNovo(std::function<std::int64_t(const NovoEquipamento&)> novo);

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarEquipamento(std::unique_ptr<TLocalizarEquipamento> modelo, QWidget* parent);
  void preparar(const std::string& cdcliente, bool novo, bool pertenceEmpresa, bool varios);
  std::unique_ptr<TLocalizarEquipamento> modelo_;
  TiposEquipamento tipos_;
  QPushButton* btnnovo_ = nullptr;
  QCheckBox* pertence_ = nullptr;
  std::int64_t novoCodigo_ = 0;
};

std::int64_t LocalizarEquipamento(const std::string& cdcliente = {}, bool novo = false, bool pertenceEmpresa = false);
std::string LocalizarEquipamentosTexto(const std::string& cdcliente = {}, bool novo = false,
                                       bool pertenceEmpresa = false);
void registrarPesquisaEquipamento();

}  // namespace orvane::ui::view
