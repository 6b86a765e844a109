#pragma once
// Local cargo insurers for the endorsement component: HTTPS servers on 127.0.0.1 that
// require a client certificate from the test CA, each checking its own request shape
// and answering with its own message shapes.
// - ATM: a SOAP 1.1 call with action "urn:ATMWebSvr#" + operation, the body
//   "urn:<operation>Request" with the login (user, password, ATM code) and the
//   document in CDATA (whole, no "infCTeSupl"/"infMDFeSupl", no line breaks); answers
//   "Averbado" with its insurance data, "Declarado" for an MDF-e, or "Erros".
// - ELT: a SOAP 1.1 upload with action "http://tempuri.org/IELTAverbaService/FileUpload",
//   the header "tem:Length" (the byte count of the decoded document), "tem:FileName" and
//   "tem:CNPJ", the Base64 document in "tem:FileByteStream"; answers a result code.
// - Porto Seguro: the upload message posted as "application/json" at /php/conn.php, and
//   the GET query "?out=json&download=1&chave[]=<key>" answered with JSON.
// Each refuses a document it already endorsed, and a test injects faults.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/authority_kit.h"

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

struct InsurerFiles {
  std::filesystem::path serverCert, serverKey;  // the server's identity for 127.0.0.1
  std::filesystem::path clientCa;               // client certificates must come from this CA
};

enum class InsurerFault {
  None,
  Hang,          // never answers
  ServerError,   // HTTP 500 with a SOAP 1.1 fault ("faultcode", "faultstring")
  FaultNoText,   // HTTP 200 with a fault holding a code and an empty "faultstring"
  Fault12,       // HTTP 200 with a SOAP 1.2 fault (Code, Reason, Detail)
  Empty,         // HTTP 200 with an empty body
  NotXml,        // HTTP 200 with a body that is no XML
  OtherKey,      // the endorsement answered for another document's key (ELT, Porto Seguro)
};

struct InsurerRequest {
  std::string method, target, contentType, soapAction;
  std::string body;
  std::string header;    // the SOAP header's content (ELT)
  std::string document;  // the document as the insurer read it
  std::string key;       // its access key
};

class LocalInsurer {
 public:
  virtual ~LocalInsurer();
  LocalInsurer(const LocalInsurer&) = delete;
  LocalInsurer& operator=(const LocalInsurer&) = delete;

  std::string url(const std::string& path) const;
  // An override file of service addresses whose section sends the insurer's services here.
  std::filesystem::path writeServicesFile(const std::filesystem::path& folder) const;
  // The next answer in one of the insurer's own shapes, instead of its processing.
  void fault(InsurerFault f);
  // The next request is processed as the insurer processes it (a document endorsed
  // stays endorsed), then its answer is spoiled by the fault.
  void fault(Fault f);
  // Runs once, on the server's thread, when the next request has been processed and
  // before its answer goes.
  void onRequest(std::function<void()> step);
  // The requests that sent a document (the queries left out) with their key.
  int sends(const std::string& key) const;
  std::vector<InsurerRequest> requests() const;
  // Checks of the request shape that failed (a test expects none).
  std::vector<std::string> failures() const;
  bool endorsed(const std::string& key) const;

 protected:
  LocalInsurer(InsurerFiles files, std::string section, std::string path);
  virtual nettest::Reply handle(const nettest::ReceivedRequest& rq, InsurerRequest& seen) = 0;
  // Records a check the request failed: the request is then refused (refusal()) and
  // nothing of it is kept.
  void fail(const std::string& why);
  bool refusing() const;
  // The insurer's refusal of a request it cannot take: a SOAP 1.1 fault.
  virtual nettest::Reply refusal(const std::string& why) const;
  // Takes a key as endorsed; false when it already was.
  bool endorse(const std::string& key);
  InsurerFault takeFault();

  mutable std::mutex mutex_;

 private:
  std::string section_, path_;
  InsurerFault fault_ = InsurerFault::None;
  Fault after_ = Fault::None;
  std::function<void()> step_;
  std::vector<InsurerRequest> requests_;
  std::vector<std::string> failures_;
  std::set<std::string> endorsed_;
  std::unique_ptr<nettest::LocalServer> server_;
};

class AtmInsurer : public LocalInsurer {
 public:
  explicit AtmInsurer(InsurerFiles files);
  // The login it accepts (default "usuario" / "senha" / "00001").
  void login(std::string user, std::string password, std::string codatm);
  // The next CT-e or NF-e answer also carries a "Declarado" group.
  void declareToo() { declareToo_ = true; }
  // The document kind the next answer carries instead of the key's model.
  void tpDocNext(std::string v) { tpDocNext_ = std::move(v); }
  // The protocol the next answer carries instead of its own.
  void protocolNext(std::string v) { protocolNext_ = std::move(v); }

 private:
  nettest::Reply handle(const nettest::ReceivedRequest& rq, InsurerRequest& seen) override;
  std::string user_ = "usuario", password_ = "senha", codatm_ = "00001";
  bool declareToo_ = false;
  std::string tpDocNext_, protocolNext_;
  int protocol_ = 0;
};

class EltInsurer : public LocalInsurer {
 public:
  explicit EltInsurer(InsurerFiles files);
  // The result code of the next answer (1 alert, 2 done, 3 and 7 refusals).
  void nextCode(int code) { nextCode_ = code; }

 private:
  nettest::Reply handle(const nettest::ReceivedRequest& rq, InsurerRequest& seen) override;
  int nextCode_ = 0;
  int protocol_ = 0;
};

class PortoSeguroInsurer : public LocalInsurer {
 public:
  explicit PortoSeguroInsurer(InsurerFiles files);
  // The status its query gives a document it holds ("AVERBADO" unless set: a holding
  // whose endorsement was refused or cancelled is listed with another one).
  void status(const std::string& key, std::string text);

 protected:
  // Not SOAP: HTTP 400 with the reason.
  nettest::Reply refusal(const std::string& why) const override;

 private:
  nettest::Reply handle(const nettest::ReceivedRequest& rq, InsurerRequest& seen) override;
  int protocol_ = 0;
  std::map<std::string, std::string> status_;
};

}  // namespace orvane::testkit
