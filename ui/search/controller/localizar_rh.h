#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The four human-resources searches of the time clock: occurrence masters,
// trainings (one row per training whatever its participants), occurrences
// (newest first) and overtime sheets (one row per item). The first two list
// every record of the company without criteria; the other two require one.
// The dialogs are ui/search/view/localizar_rh.h.
namespace orvane::ui {

class TLocalizarRhMaster : public TLocalizarBase {
 public:
  explicit TLocalizarRhMaster(platform::db::Connection& connection);
  std::string SelectBase() const override;
  void Criterios(std::string& where) const override;
  bool ExigeCriterio() const override { return false; }
};

class TLocalizarTreinamento : public TLocalizarBase {
 public:
  explicit TLocalizarTreinamento(platform::db::Connection& connection);
  std::string SelectBase() const override;
  void Criterios(std::string& where) const override;
  bool ExigeCriterio() const override { return false; }
  std::string cdfuncionario;  // the employee edit's text
};

class TLocalizarRhOcorrencia : public TLocalizarBase {
 public:
  explicit TLocalizarRhOcorrencia(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by O.CDRHOCORRENCIA desc"; }
  void Criterios(std::string& where) const override;
  std::string cdfuncionario;
};

class TLocalizarRhHora : public TLocalizarBase {
 public:
  explicit TLocalizarRhHora(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by RHHORA.CDRHHORA desc"; }
  void Criterios(std::string& where) const override;
  std::string cdfuncionario;
};

}  // namespace orvane::ui
