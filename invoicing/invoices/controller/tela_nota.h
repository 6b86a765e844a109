#pragma once
#include <cstdint>
#include <string>

namespace orvane::invoicing {

class TControllerFrmSaida;

// What the invoice builders drive of the invoice screen (`Tfrmsaida`): its
// rules with the datasets, the new-invoice action, Calcular, the titles, the
// numbering, the save and the record controller; opening an invoice; the
// code edit; the item grid's settings; whether a control shows. The builders
// stay Qt-free; the form implements this.
class TelaNota {
 public:
  virtual ~TelaNota() = default;
  virtual TControllerFrmSaida& regras() = 0;
  virtual bool Abrir(std::int32_t cdsaida) = 0;
  // Empties the code edit.
  virtual void LimparCodigo() = 0;
  // The item grid's per-user settings applied again.
  virtual void AplicarGradeItem() = 0;
  // Whether the named control shows ("edtcdcfop", "gbxrepresentante").
  virtual bool Visivel(const std::string& controle) = 0;
};

}  // namespace orvane::invoicing
