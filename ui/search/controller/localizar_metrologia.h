#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The metrology search's model: the calibration and maintenance records of
// measuring equipment by the equipment's serial and asset numbers, type,
// brand, model and colour, the supplier, status, employee and seven periods.
// The company's equipment settings tell which equipment criteria the dialog
// offers (EquipamentoMetrologia). The dialog is
// ui/search/view/localizar_metrologia.h.
namespace orvane::ui {

// What the company's equipment settings show: equipment at all, and whether
// some equipment type uses a serial number, an asset number or a colour; the
// captions of the serial and asset numbers.
struct EquipamentoMetrologia {
  bool equipamento = false;
  bool serie = false;
  bool patrimonio = false;
  bool cor = false;
  std::string nomeSerie = "Série";
  std::string nomePatrimonio = "Patrimônio";
  // Read from the company's row and its equipment types.
  static EquipamentoMetrologia DaEmpresa(platform::db::Connection& connection, std::int64_t cdempresa);
};

class TLocalizarMetrologia : public TLocalizarBase {
 public:
  explicit TLocalizarMetrologia(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by M.CDMETROLOGIA desc"; }
  void Criterios(std::string& where) const override;
  std::string nuserie, nupatrimonio, cdfornecedor, cdfuncionario;
};

}  // namespace orvane::ui
