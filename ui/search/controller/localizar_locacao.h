#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_base.h"

// The rental search's model: the rental contracts by equipment, customer,
// type, collection and payment kinds, status, dates and values, and by their
// items' status, dates, values and returns, in two views (contracts, with
// their item counts; one row per item). The dialog is
// ui/search/view/localizar_locacao.h.
namespace orvane::ui {

class TLocalizarLocacao : public TLocalizarBase {
 public:
  explicit TLocalizarLocacao(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by LOCACAO.cdlocacao desc"; }
  void Criterios(std::string& where) const override;

  bool itens = false;  // the view "Locação + Itens"
  std::string nuserie, nupatrimonio, cdproprietario, cdequipamento, cdcliente;

  // The key and status of the chosen rows of the view shown; "Mudar Status"
  // acts only when every one has the same status.
  struct Escolhido {
    std::int64_t codigo = 0;
    std::int64_t status = 0;
  };
  // The common status of the rows, or nothing when they differ or there are none.
  static std::optional<std::int64_t> StatusComum(const std::vector<Escolhido>& escolhidos);
};

}  // namespace orvane::ui
