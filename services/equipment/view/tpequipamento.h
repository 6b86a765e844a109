#pragma once
#include <cstdint>
#include <string>

#include "ui/record/view/form_tipo.h"

namespace orvane::services::view {

// "Tipo Equipamento": the equipment types. The header holds the name, the
// activation and the automatic count of the type's equipment; every other
// setting is a row of a vertical grid under its heading. "Copiar" stores a
// copy under the next code; "Opções" opens the type's rental prices, users
// and check lists, and removes the type from the production resources
// (ui/record/view/form_tipo.h).
class Tfrmtpequipamento : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpequipamento(QWidget* owner = nullptr);
  ~Tfrmtpequipamento() override;

  void actSalvarExecute();
  // "Excluir do método processo": asks first, then removes the type from
  // every product's production resources.
  void actExcluirMetodoProcessoExecute();
  static Tfrmtpequipamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  // The type on screen, browsed (not edited); 0 otherwise.
  std::int64_t codigoAtual() const;

 public:
  // The search of a search row ("cdlistaservico", "cdnbs") while editing:
  // the chosen code goes into the row.
  void buscar(const std::string& campo);
};

}  // namespace orvane::services::view
