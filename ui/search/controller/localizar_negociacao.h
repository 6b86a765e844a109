#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The renegotiation and instalment-plan searches, members of the search-dialog
// family. The dialogs are ui/search/view/localizar_negociacao.h.
namespace orvane::ui {

// One model for both twins: `negociacao` (receivables of a customer) or
// `parcelamento` (payables of a supplier). A plan is found by the party, by a
// title it took in or gave out (the whole number), by its status and by its
// issue period; one matched by several titles is listed once.
class TLocalizarNegociacao : public TLocalizarBase {
 public:
  struct Textos {
    std::string cdpessoa, entrada, saida;
  };
  TLocalizarNegociacao(platform::db::Connection& connection, std::string tabela);
  bool negociacao() const { return tabela() == "negociacao"; }
  std::string SelectBase() const override;
  // The grouping that lists each plan once.
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;
  Textos textos;
};

}  // namespace orvane::ui
