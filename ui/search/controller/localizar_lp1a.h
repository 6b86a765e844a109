#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The fiscal-book search, a member of the search-dialog family: the books of
// the company by their start ("Inicio") and end ("Término") dates; without a
// date it lists every book, newest first. The dialog is
// ui/search/view/localizar_lp1a.h.
namespace orvane::ui {

class TLocalizarLp1a : public TLocalizarBase {
 public:
  explicit TLocalizarLp1a(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by l.dtinicio desc"; }
  void Criterios(std::string& where) const override { AdicionarCriterios(where); }
  bool ExigeCriterio() const override { return false; }
};

}  // namespace orvane::ui
