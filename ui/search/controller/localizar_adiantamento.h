#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The customer and supplier advance searches, members of the search-dialog
// family. The dialogs are ui/search/view/localizar_adiantamento.h.
namespace orvane::ui {

// One model for both twins: `adntcliente` or `adntfornecedor`. The party's
// code and the history are typed; status and type are lookups; the issue and
// entry periods and the value, used, balance and quantity ranges are declared.
// The party's table is joined inner, so an advance whose party is gone is
// never listed; the company condition alone is no criterion.
class TLocalizarAdiantamento : public TLocalizarBase {
 public:
  struct Textos {
    std::string cdpessoa, dshistorico;
  };
  TLocalizarAdiantamento(platform::db::Connection& connection, std::string tabela);
  bool cliente() const { return tabela() == "adntcliente"; }
  // "cliente" or "fornecedor".
  std::string pessoa() const { return cliente() ? "cliente" : "fornecedor"; }
  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;
  Textos textos;
};

}  // namespace orvane::ui
