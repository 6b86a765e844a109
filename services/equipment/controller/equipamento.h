#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::masterdata {
class TEquipamento;
}

namespace orvane::services {

// The equipment form's rules: the equipment a typed text names, and the
// counters of the equipment types when a save changes the type. `tela` is the
// equipment as edited, `dado` as loaded (type 0 for a new equipment).
class TControllerEquipamento {
 public:
  TControllerEquipamento();
  ~TControllerEquipamento();

  // Patrimony number, then serial number, then code, within the company; 0
  // for an empty text; an unknown text raises "Código %s inexistente na
  // tabela %s". The text reaches SQL bound.
  static std::int32_t CodigoEquipamentoDigitado(const std::string& texto);
  // When the type changed: the new type counts one more, the old one one
  // less, each only when it counts its equipment automatically.
  void AtualizarQtitemEquipamento();
  // A new equipment: `dado` becomes an equipment of type 0, so the counters
  // compare the new type with none.
  void NovoRegistro();
  // The save's patrimony rule for company-owned equipment: required, and not
  // used by another company-owned equipment.
  static void ValidarPatrimonio(const masterdata::TEquipamento& equipamento);
  // The balance after the quantity changes from `qtitemAntigo` to
  // `qtitemNovo`: it moves by the difference; a quantity below the units out
  // (`qtitemAntigo` − `qtsaldo`) is refused, so the balance never goes below 0.
  static std::int32_t SaldoParaQuantidade(std::int32_t qtitemAntigo, std::int32_t qtsaldo, std::int32_t qtitemNovo);

  masterdata::TEquipamento& tela() { return *tela_; }
  masterdata::TEquipamento& dado() { return *dado_; }

 private:
  std::unique_ptr<masterdata::TEquipamento> tela_;
  std::unique_ptr<masterdata::TEquipamento> dado_;
};

}  // namespace orvane::services
