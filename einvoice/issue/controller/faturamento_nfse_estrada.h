#pragma once
// The invoice's NFS-e on the issuing road (issue_road.h): the invoice row, kind 3 of
// the XML store as the RPS (or DPS) message exactly as it goes, the secrets of the
// issuer kept out of it, kind 1 the NFS-e as the municipality returned it, kind 2 its
// answer to the cancellation. The family's differences come from its provider: the
// send, the query by RPS, by the batch's protocol or by the code the send answered,
// and the codes that say an RPS was taken already, is not known or a note is
// cancelled already (dfe/nfse/provider/parametros.h). Private to the NFS-e controller.
#include <string>
#include <string_view>

#include "core/datetime.h"

#include "einvoice/issue/controller/estrada_saida.h"
#include "einvoice/issue/controller/faturamento_nfse.h"

namespace orvane::dfe::nfse {
class TNotaFiscal;
class TNFSeWebserviceResponse;
}  // namespace orvane::dfe::nfse

namespace orvane::einvoice {

class TControllerFaturamentoNFSE::Estrada final : public EstradaSaida {
 public:
  // `silencioso`: no report, print or notice.
  Estrada(TControllerFaturamentoNFSE& w, bool silencioso);

  std::string_view idPrefix() const override { return "DPS"; }
  std::string authority() const override { return "prefeitura"; }
  // The key of the copy is its RPS (the national DPS's Id): series and number.
  SignedCopy copyOf(const std::string& xml) override;
  // An NFS-e answered is the copy's when it is of the copy's RPS and holds a document.
  bool confirms(const SignedCopy& copy, const ServiceAnswer& a) override;
  std::string build() override;
  void storePending(platform::db::Transaction& tr, const std::string& xml) override;
  ServiceAnswer send(const SignedCopy& copy) override;
  ServiceAnswer query(const SignedCopy& copy) override;
  void recordAuthorisation(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  void recordDenial(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  void recordRejection(platform::db::Transaction& tr, const ServiceAnswer& a) override;
  void recordReceipt(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  bool recordCancelled(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  bool queryHeld(const SignedCopy& copy, const ServiceAnswer& a) override;
  bool confirmRecord(Outcome o, bool interativo) override;
  bool askAgain(const std::string& failure, const char* caption) override;
  ServiceAnswer sendCancellation(const SignedCopy& authorised, const std::string& justification) override;
  void tellPending(const std::string& why) override;
  void tellNotSent(const std::string& why) override;
  void tellRejection(const ServiceAnswer& a) override;
  void tellNotFound() override;
  void tellCancellationPending(const std::string& why) override;
  bool cancelledOnPortal(const SignedCopy& authorised, ServiceAnswer& refusal) override;

  // The copy of an invoice without one stored (sent before the road kept copies, or
  // recorded): its RPS from the row.
  SignedCopy copiaDaNota();
  // Whether a send's receipt is followed at once (not by the billing run).
  void seguirRecibo(bool sim) { seguirRecibo_ = sim; }
  // The query by RPS was not found and the person may send again: asked once.
  bool naoEncontrada() const { return naoEncontrada_; }
  // The city cannot say here whether it holds the RPS: the family offers no query by
  // RPS, or refused the query by a code its layout does not name as "not found".
  bool semResposta() const { return semResposta_; }
  // The person, told what to check on the city's portal, takes the pending note back
  // to not sent when the RPS is not there (the recording in `road`'s one transaction).
  // False: nothing was issued now.
  bool liberarPeloPortal(IssueRoad& road);

 private:
  dfe::nfse::TZAZiNFSeX& nfse();
  // The RPS of the invoice: its first number (the NFS-e's once recorded) and series.
  std::string numeroRps() const;
  // The component holds the note of the copy's RPS, for the answers are matched to it.
  void prepararNota(const SignedCopy& copy);
  // The confirmed note of the copy's RPS among the component's notes; none when the
  // answer gave none.
  dfe::nfse::TNotaFiscal* notaDoRps(const SignedCopy& copy);
  // The answer of a send, a query or a batch query in the road's terms.
  ServiceAnswer lerResposta(const dfe::nfse::TNFSeWebserviceResponse& r, const SignedCopy& copy, bool consulta);
  // The batch of the copy asked by its protocol (and, where the family names a return
  // file, that file).
  ServiceAnswer consultarProtocolo(const SignedCopy& copy, const std::string& protocolo);
  // The key of the NFS-e the kept send names, where the issuer keys the NFS-e itself and
  // the city is asked for it by that key; empty elsewhere.
  std::string chaveEnviada(const SignedCopy& copy);
  // The NFS-e asked for by that key.
  ServiceAnswer consultarChave(const SignedCopy& copy, const std::string& chave);
  // A cancellation the city takes as a file it processes later (answered by a protocol):
  // that protocol's status and return file decide it.
  ServiceAnswer seguirCancelamento(const SignedCopy& authorised, const std::string& protocolo);
  // The national interface asked by the DPS Id, then for the NFS-e by its key and, for a
  // cancellation, for its events.
  ServiceAnswer consultarNacional(const SignedCopy& copy);
  ServiceAnswer cancelarNacional(const SignedCopy& authorised, const std::string& justification);
  // The text of the errors of an answer, one per line.
  static std::string erros(const dfe::nfse::TNFSeWebserviceResponse& r);
  void avisar(const std::string& texto) const;

  TControllerFaturamentoNFSE& w_;
  bool silencioso_;
  std::string lote_;
  // The RPS of the copy the component's notes were prepared for.
  std::string preparada_;
  bool cancelando_ = false;
  // The protocol of a cancellation taken and not processed yet by the city.
  std::string cancelamentoAguardando_;
  bool seguirRecibo_ = true;
  bool naoEncontrada_ = false;
  bool semResposta_ = false;
  std::string motivo_;
  // The NFS-e of the last answer that gave the copy's: its number, code, file key and date.
  std::string numero_, codigo_, chave_;
  core::DateTime emissao_;
};

}  // namespace orvane::einvoice
