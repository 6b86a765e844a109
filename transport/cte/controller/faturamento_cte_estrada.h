#pragma once
// The CT-e on the issuing road (einvoice/issue/controller/issue_road.h): the CT-e row
// (`dsxml` holds the signed copy while it is "99", the cteProc once authorised,
// `dsxmlcancel` the processed cancellation) and the worker's component, the copy sent
// and queried as it was signed, never signed again. Private to the CT-e controller.
#include <string>
#include <string_view>

#include "einvoice/issue/controller/issue_road.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transport {

class TControllerFaturamentoCTe::Estrada final : public einvoice::RoadDocument {
 public:
  explicit Estrada(TControllerFaturamentoCTe& w) : w_(w) {}
  // The road of a cancellation: refusals tell nothing of their own.
  void cancelamento() { cancelamento_ = true; }
  // The sending mark of a CT-e.
  static einvoice::MarcaEnvio Marca(std::int32_t cdcte);

  einvoice::MarcaEnvio mark() const override;
  void reload() override;
  bool pending() const override;
  std::string storedCopy() override;
  std::string unsentCopy() override;
  void recordNotSent(platform::db::Transaction& tr, const einvoice::ServiceAnswer& a) override;
  std::string_view idPrefix() const override { return "CTe"; }
  std::string build() override;
  void storePending(platform::db::Transaction& tr, const std::string& xml) override;
  einvoice::ServiceAnswer send(const einvoice::SignedCopy& copy) override;
  einvoice::ServiceAnswer query(const einvoice::SignedCopy& copy) override;
  void recordAuthorisation(platform::db::Transaction& tr, const einvoice::SignedCopy& copy,
                           const einvoice::ServiceAnswer& a) override;
  void recordDenial(platform::db::Transaction& tr, const einvoice::SignedCopy& copy,
                    const einvoice::ServiceAnswer& a) override;
  void recordRejection(platform::db::Transaction& tr, const einvoice::ServiceAnswer& a) override;
  bool recordCancelled(platform::db::Transaction& tr, const einvoice::SignedCopy& copy,
                       const einvoice::ServiceAnswer& a) override;
  bool queryHeld(const einvoice::SignedCopy& copy, const einvoice::ServiceAnswer& a) override;
  bool otherKey(const einvoice::SignedCopy& copy, const einvoice::ServiceAnswer& a) override;
  void tellPending(const std::string& why) override;
  void tellRejection(const einvoice::ServiceAnswer& a) override;
  void tellNotFound() override;
  bool askAgain(const std::string&, const char*) override { return false; }
  einvoice::ServiceAnswer sendCancellation(const einvoice::SignedCopy& authorised,
                                           const std::string& justification) override;

 private:
  void carregar(const std::string& xml);
  einvoice::ServiceAnswer protocolo(einvoice::ServiceAnswer a, einvoice::Outcome o);

  TControllerFaturamentoCTe& w_;
  bool cancelamento_ = false;
  std::string situacaoAntes_;  // the state of an FS-DA CT-e before its kept copy went
  std::string carregada_;
};

}  // namespace orvane::transport
