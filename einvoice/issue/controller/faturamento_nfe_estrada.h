#pragma once
// The invoice's NF-e or NFC-e on the issuing road (issue_road.h): the invoice row,
// kind 3 of the XML store as the copy, the worker's NF-e component for the send and
// the query. Private to the NF-e controller (faturamento_nfe.cpp and its back office).
#include <string>
#include <string_view>
#include <vector>

#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/issue_road.h"

namespace orvane::dfe::nfe {
class TProcNFe;
}

namespace orvane::einvoice {

class TControllerFaturamentoNFE::Estrada final : public RoadDocument {
 public:
  Estrada(TControllerFaturamentoNFE& w, bool automatico) : w_(w), automatico_(automatico) {}
  // Queries report into the list (or message boxes) and ask before recording
  // what the screen's query asks about.
  void modoConsulta(std::vector<std::string>* mensagens, bool interativo);

  MarcaEnvio mark() const override;
  void reload() override;
  bool pending() const override;
  std::string storedCopy() override;
  std::string unsentCopy() override;
  std::string_view idPrefix() const override { return "NFe"; }
  std::string build() override;
  void storePending(platform::db::Transaction& tr, const std::string& xml) override;
  ServiceAnswer send(const SignedCopy& copy) override;
  ServiceAnswer query(const SignedCopy& copy) override;
  void recordAuthorisation(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  void recordDenial(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  void recordRejection(platform::db::Transaction& tr, const ServiceAnswer& a) override;
  bool queryHeld(const SignedCopy& copy, const ServiceAnswer& a) override;
  bool otherKey(const SignedCopy& copy, const ServiceAnswer& a) override;
  bool confirmRecord(Outcome o, bool interativo) override;
  void tellPending(const std::string& why) override;
  void tellRejection(const ServiceAnswer& a) override;
  void tellNotFound() override;
  bool offline(int reenvios) override;

 private:
  invoicing::TSaida& s() const;
  dfe::nfe::NotaFiscal& nota();
  void avisar(const std::string& texto);
  bool perguntarConsulta(const std::string& motivo, const std::string& chave);
  // The stored copy in the component, unchanged (never signed again).
  void carregarCopia(const std::string& xml);
  // The answer with the protocol the component attached to the document.
  ServiceAnswer protocolo(ServiceAnswer a, Outcome o, const dfe::nfe::TProcNFe* lido = nullptr);
  // The document filled, signed and validated from the invoice, once per road: an
  // NFC-e issued too long ago gets the server's date and time first.
  void preparar();

  TControllerFaturamentoNFE& w_;
  bool automatico_;
  bool consulta_ = false;
  bool interativo_ = false;
  std::vector<std::string>* mensagens_ = nullptr;
  bool preparado_ = false;
  std::string carregada_;
};

}  // namespace orvane::einvoice
