#pragma once
// The invoice's NF-e or NFC-e on the issuing road (issue_road.h): the invoice row,
// kind 3 of the XML store as the copy, the worker's NF-e component for the send and
// the query. Private to the NF-e controller (faturamento_nfe.cpp and its back office).
#include <string>
#include <string_view>
#include <vector>

#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/estrada_saida.h"

namespace orvane::dfe::nfe {
class TProcNFe;
}

namespace orvane::einvoice {

class TControllerFaturamentoNFE::Estrada final : public EstradaSaida {
 public:
  Estrada(TControllerFaturamentoNFE& w, bool automatico);

  std::string_view idPrefix() const override { return "NFe"; }
  std::string build() override;
  ServiceAnswer send(const SignedCopy& copy) override;
  ServiceAnswer query(const SignedCopy& copy) override;
  ServiceAnswer sendCancellation(const SignedCopy& authorised, const std::string& justification) override;
  bool offline(int reenvios) override;

 private:
  dfe::nfe::NotaFiscal& nota();
  // The stored copy in the component, unchanged (never signed again).
  void carregarCopia(const std::string& xml);
  // The answer with the protocol the component attached to the document.
  ServiceAnswer protocolo(ServiceAnswer a, Outcome o, const dfe::nfe::TProcNFe* lido = nullptr);
  // The document filled, signed and validated from the invoice, once per road: an
  // NFC-e issued too long ago gets the server's date and time first.
  void preparar();

  TControllerFaturamentoNFE& w_;
  bool automatico_;
  bool preparado_ = false;
  std::string carregada_;
};

}  // namespace orvane::einvoice
