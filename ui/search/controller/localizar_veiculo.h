#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The vehicle search: the family's criteria over table `veiculo` with
// its owner carrier, type, status, make, colour, state and municipality. The
// dialog is ui/search/view/localizar_veiculo.h.
namespace orvane::ui {

class TLocalizarVeiculo : public TLocalizarBase {
 public:
  // The typed criteria; the lookups `cdtpveiculo`, `cdstveiculo`, `cdcor`,
  // `cdmarca`, `cduf`, `cdmunicipio` are declared criteria.
  struct Textos {
    std::string cdtransportadora;  // the code edit's text
    std::string cdctetprodado;     // "Tipo Rod": its key, empty for none
    std::string nuplaca, nuchassi;
  };
  explicit TLocalizarVeiculo(platform::db::Connection& connection);
  ~TLocalizarVeiculo() override;

  std::string SelectBase() const override;
  void Criterios(std::string& where) const override;

  Textos textos;
};

}  // namespace orvane::ui
