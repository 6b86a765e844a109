#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::invoicing {

class TControllerFrmSaida;

// What the electronic-document actions of the invoice form call in the
// electronic-invoice module, which sits above this library: the form's
// screen installs them.
struct OperacoesNotaEletronica {
  // The cancellation event of the invoice at the authority; true when the
  // authority registered it (its protocol, answer and status "02" are then
  // recorded on the invoice).
  std::function<bool(std::int32_t cdsaida)> cancelar;
  // The event-text dialog asking a justification: true with the text typed
  // (cleaned for the document), false when the person gave up.
  std::function<bool(std::string& texto)> justificativa;
};

// The electronic-document actions of the invoice form (`Tfrmsaida`): which
// of them the invoice shown allows, and the cancellation of the invoice.
class TControllerFrmSaidaNFe {
 public:
  explicit TControllerFrmSaidaNFe(TControllerFrmSaida& form) : f_(form) {}

  OperacoesNotaEletronica operacoes;

  // The states of the form's actions that follow the invoice shown, after the
  // form's own record-action rules: `Loadnfe`, then the print, e-mail and
  // option entries that hang on the invoice type and the access key.
  void regrasAcoes();
  // The electronic-document action states: each action enabled and shown
  // together, by the status, the model and whether the invoice has its
  // authorised document stored.
  void Loadnfe();
  // Whether the invoice shown has its authorised document (kind 1) stored.
  bool armazenado() const;

  // "Cancelar" (`actcancelarnota`): the refusals in their order, the
  // question, the authority's cancellation of an NF-e or NFC-e with its
  // document stored (or the justification of a paper invoice), then the
  // local clean-up in one transaction, and the invoice opened again. The
  // authority's cancellation is recorded before the clean-up, so a failing
  // clean-up leaves the invoice "02" as the authority has it; such an
  // invoice (still with items or titles) is offered "Cancelar" again, which
  // runs the clean-up only.
  void actcancelarnotaExecute();
  // An invoice the authority cancelled ("02" with its cancellation protocol)
  // whose local clean-up has not run (items or titles left).
  bool limpezaPendente() const;

 private:
  TControllerFrmSaida& f_;
};

}  // namespace orvane::invoicing
