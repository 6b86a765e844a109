#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The chemical-run search's model: the runs by grade type, certificate,
// sales order and the run's and certificates' dates, one row per run however
// many certificates it has; with nothing filled it lists every run of the
// company. The dialog is ui/search/view/localizar_corridaquimica.h.
namespace orvane::ui {

class TLocalizarCorridaquimica : public TLocalizarBase {
 public:
  explicit TLocalizarCorridaquimica(platform::db::Connection& connection);
  std::string SelectBase() const override;
  void Criterios(std::string& where) const override;
  bool ExigeCriterio() const override { return false; }
  std::string cdcertificadoqualidade, nupedido;
};

}  // namespace orvane::ui
