#pragma once
// The outgoing invoice's part of the issuing road (issue_road.h), shared by the
// documents an invoice carries (NF-e, NFC-e, NFCom): the invoice row and its states,
// kind 3 of the XML store as the copy, kind 1 as the processed document, kind 2 as
// the cancellation, the questions and notices of the invoice's screens. The
// document's own controller adds the component steps (build, send, query, the
// cancellation event).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "einvoice/issue/controller/issue_road.h"

namespace orvane::invoicing {
class TSaida;
}

namespace orvane::einvoice {

class EstradaSaida : public RoadDocument {
 public:
  // `recarregar` reads the worker's invoice again; `exibe` is the caption of its notices.
  EstradaSaida(invoicing::TSaida& saida, std::function<void()> recarregar, std::string exibe);

  // Queries report into the list (or message boxes) and ask before recording what
  // the screen's query asks about.
  void modoConsulta(std::vector<std::string>* mensagens, bool interativo);
  // The justification of a cancellation being sent (kept with it); the road then
  // tells the event's answers as "Status: <code> - <reason>".
  void justificativa(const std::string& texto) {
    justificativa_ = texto;
    cancelamento_ = true;
  }
  // "Status: <code> - <reason>" of the last event answer.
  const std::string& statusCancelamento() const { return status_; }

  MarcaEnvio mark() const override;
  void reload() override;
  bool pending() const override;
  std::string storedCopy() override;
  std::string unsentCopy() override;
  std::string supersededCopy() override;
  void dropSuperseded(platform::db::Transaction& tr) override;
  void recordNotSent(platform::db::Transaction& tr, const ServiceAnswer& a) override;
  void tellNotSent(const std::string& why) override;
  void storePending(platform::db::Transaction& tr, const std::string& xml) override;
  void recordAuthorisation(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  void recordDenial(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  void recordRejection(platform::db::Transaction& tr, const ServiceAnswer& a) override;
  bool recordCancelled(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) override;
  bool queryHeld(const SignedCopy& copy, const ServiceAnswer& a) override;
  bool otherKey(const SignedCopy& copy, const ServiceAnswer& a) override;
  bool confirmRecord(Outcome o, bool interativo) override;
  void tellPending(const std::string& why) override;
  void tellRejection(const ServiceAnswer& a) override;
  void tellNotFound() override;

  // The notice of an invoice left in "99" after `erro`.
  static void AvisarPendente(const invoicing::TSaida& saida, const std::string& erro, const std::string& exibe);

 protected:
  invoicing::TSaida& saida() const { return saida_; }
  bool consulta() const { return consulta_; }
  bool interativo() const { return interativo_; }
  // The event answer kept for the notice.
  void status(const ServiceAnswer& a) { status_ = "Status: " + std::to_string(a.cStat) + " - " + a.reason; }
  // The authorised text (kind 1) keeps an earlier one when false (the NF-e's rule).
  bool substituirAutorizado_ = true;

 private:
  void avisar(const std::string& texto);
  bool perguntarConsulta(const std::string& motivo, const std::string& chave);

  invoicing::TSaida& saida_;
  std::function<void()> recarregar_;
  std::string exibe_;
  std::string justificativa_;
  std::string status_;
  bool cancelamento_ = false;
  bool offlineEnviando_ = false;  // the copy being sent is the NFC-e's offline one ("96")
  bool consulta_ = false;
  bool interativo_ = false;
  std::vector<std::string>* mensagens_ = nullptr;
};

}  // namespace orvane::einvoice
