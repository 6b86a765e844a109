#pragma once
// Two local CIOT operators on 127.0.0.1 over HTTPS that demand the client
// certificate: eFrete (namespaced SOAP bodies per service) and Pamcard (one
// transactional service with key/value pairs). Each checks the envelope, the SOAP
// action and every required element or key of the operation, refuses what is missing
// with its own fault shape, remembers the CIOT numbers it issued and answers in the
// operator's message shapes. Trips, payments, closings and cancellations of an operation
// it never registered, or of one no longer in trip, are refused, and so is a payment
// (by the client's id of it, eFrete; by the parcel, Pamcard) it has already taken.
// eFrete takes only a token its login issued, over the certificate that logged in
// (a logout ends it); an operation is bound to the certificate's company that
// registered it, and another company's certificate may not act on it.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/authority_kit.h"

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

struct CiotOperatorFiles {
  std::filesystem::path serverCert, serverKey;  // the server's identity for 127.0.0.1
  std::filesystem::path clientCa;               // client certificates must come from this CA
};

// The codes the operators answer for the refusals their layouts do not number: chosen
// for these tests' operators and read by no part of the program.
namespace ciotcodes {
inline constexpr const char* kEFreteTokenInvalido = "104";   // a token it never issued, ended or of another certificate
inline constexpr const char* kEFreteOutroContratante = "206";  // an operation registered by another certificate
inline constexpr const char* kPamcardOutroContratante = "6";   // a contract registered by another certificate
inline constexpr const char* kEFreteIntegradorInvalido = "105";  // a request without the integrator's hash it knows
}  // namespace ciotcodes

struct CiotRequest {
  std::string path;
  std::string clientCnpj;  // of the client certificate (its digest when it carries none)
  std::string action;     // the SOAPAction header
  std::string envelope;   // the body as received
  std::string operation;  // eFrete: the outer element; Pamcard: the context
  std::string refusal;    // why the operator refused it (empty when accepted)
};

class CiotOperator {
 public:
  virtual ~CiotOperator();
  CiotOperator(const CiotOperator&) = delete;
  CiotOperator& operator=(const CiotOperator&) = delete;

  std::string url(const std::string& path) const;
  // A service table (sections CIOT_XX_P and CIOT_XX_H) whose addresses are this operator.
  std::filesystem::path writeServicesFile(const std::filesystem::path& folder) const;
  std::vector<CiotRequest> requests() const;
  // Requests the operator could not handle at all (a fault of the test, not of the client).
  std::vector<std::string> failures() const;
  // The next request is answered with HTTP 500 and a SOAP fault holding `text`.
  void faultNext(const std::string& text);
  // The next request is answered with HTTP 500 and a plain text body.
  void serverErrorNext();
  // The next request of the operation (eFrete: the outer element; Pamcard: the
  // context) is taken as the operator takes it, then its answer is spoiled by the fault.
  void fault(const std::string& operation, Fault f);
  // Runs once, on the server's thread, when a request of the operation has been taken
  // and before its answer goes (another workstation acting meanwhile).
  void onRequest(const std::string& operation, std::function<void()> step);
  // What the operator holds: the CIOT it issued for the client's operation id (empty
  // when none) and the state of a CIOT ("EmViagem", "Encerrado", "Cancelado").
  std::string ciotOf(const std::string& idOperacaoCliente) const;
  std::string stateOf(const std::string& ciot) const;
  // Whether it took the payment of that client's id for the CIOT.
  bool paymentTaken(const std::string& ciot, const std::string& idPagamentoCliente) const;

 protected:
  explicit CiotOperator(const CiotOperatorFiles& files);
  virtual std::string answer(const std::string& path, const std::string& action, const std::string& envelope,
                             CiotRequest& record) = 0;
  static std::string soapFault(const std::string& prefix, const std::string& text);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> ciotPorCliente_;  // client operation id -> CIOT
  std::map<std::string, std::string> estado_;          // CIOT -> "EmViagem", "Encerrado", "Cancelado"
  // CIOT -> the client's ids of the payments taken, each with whether it was cancelled.
  std::map<std::string, std::map<std::string, bool>> pagamentos_;
  // CIOT -> the company (of the client certificate) that registered it.
  std::map<std::string, std::string> contratante_;
  long long proximo_ = 0;

 private:
  nettest::Reply handle(const nettest::ReceivedRequest& rq);
  std::unique_ptr<nettest::LocalServer> server_;
  std::vector<CiotRequest> requests_;
  std::vector<std::string> failures_;
  std::string faultNext_;
  bool serverErrorNext_ = false;
  std::map<std::string, std::deque<Fault>> faults_;
  kit::Steps steps_;
  virtual std::vector<std::string> servicePaths() const = 0;
  virtual std::vector<std::string> serviceKeys() const = 0;
};

class EFreteOperator : public CiotOperator {
 public:
  explicit EFreteOperator(const CiotOperatorFiles& files);
  ~EFreteOperator() override;
  // The PDF bytes ObterOperacaoTransportePdf answers with.
  void pdf(const std::string& bytes);
  // The success flag of the accepted answers, as the operator writes it ("true").
  void sucesso(const std::string& texto);
  // Elements put into the result of the next accepted answer (a field it sends damaged).
  void extraNext(const std::string& xml);
  // The user and password its login accepts, and the integrator's hash every request
  // must carry (by default those the tests configure).
  void credentials(std::string usuario, std::string senha, std::string integrador);

 private:
  std::string answer(const std::string& path, const std::string& action, const std::string& envelope,
                     CiotRequest& record) override;
  std::vector<std::string> servicePaths() const override;
  std::vector<std::string> serviceKeys() const override;
  std::string pdf_ = "%PDF-1.4 operacao";
  // The tokens its login issued and not yet ended, each with the certificate's company.
  std::map<std::string, std::string> tokens_;
  std::string sucesso_ = "true";
  std::string extraNext_;
  std::string usuario_ = "transportadora", senha_ = "segredo-123", integrador_ = "HASH-INTEGRADOR";
};

class PamcardOperator : public CiotOperator {
 public:
  explicit PamcardOperator(const CiotOperatorFiles& files);
  ~PamcardOperator() override;
  // The id the operator gave the route of that name (empty when it holds none).
  std::string routeIdOf(const std::string& nome) const;
  // The next route is taken, and answered with the code of success but without its
  // id (an answer cut short on the operator's side).
  void routeWithoutIdNext();

 private:
  std::string answer(const std::string& path, const std::string& action, const std::string& envelope,
                     CiotRequest& record) override;
  std::vector<std::string> servicePaths() const override;
  std::vector<std::string> serviceKeys() const override;
  std::map<std::string, std::string> rotas_;  // route name -> the id given
  long long proximaRota_ = 76;
  bool rotaSemId_ = false;
};

}  // namespace orvane::testkit
