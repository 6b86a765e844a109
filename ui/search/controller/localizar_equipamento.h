#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui/search/controller/localizar_base.h"

// The equipment search's model: the equipment register by customer, serial
// number, name, asset number, type, brand, model, colour, status, quantity,
// balance and whether it belongs to the company; with the units still out on
// rental items when the company rents. The company's equipment types tell
// which criteria the dialog offers (TiposEquipamento). The dialog is
// ui/search/view/localizar_equipamento.h.
namespace orvane::ui {

// Whether some equipment type of the company uses each of these.
struct TiposEquipamento {
  bool serie = false, patrimonio = false, cor = false, pertenceEmpresa = false, marca = false, modelo = false,
       cliente = false;
  static TiposEquipamento DaEmpresa(platform::db::Connection& connection, std::int64_t cdempresa);
};

// The equipment search in multi-select mode without a customer, installed by
// the dialog: the chosen codes, one per line, empty when nothing was chosen.
// PesquisarEquipamentos raises while none is installed.
using PesquisaEquipamentosMultiplos = std::function<std::string()>;
void instalarPesquisaEquipamentosMultiplos(PesquisaEquipamentosMultiplos f);
std::string PesquisarEquipamentos();

class TLocalizarEquipamento : public TLocalizarBase {
 public:
  explicit TLocalizarEquipamento(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by e.nuserie"; }
  void Criterios(std::string& where) const override;

  bool locacao = false;  // the company's bolocacao: the rental balance column
  std::string cdcliente, nuserie, nmequipamento, nupatrimonio;
  bool pertenceEmpresa = false;
};

}  // namespace orvane::ui
