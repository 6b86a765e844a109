#pragma once
// What every local municipal NFS-e service judges alike, whatever its layout: a body
// that is empty or no document at all, a message against the family's schema, and the
// batch numbers and RPS each provider has already sent (an RPS keeps the NFS-e it gave,
// so the query for it, or the same RPS sent again where the family answers so, gets
// that one and no second). The tests' replay of a request with another body is here
// too, for the tables of forged variants.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace orvane::nettest {
struct ReceivedRequest;
struct Reply;
}

namespace orvane::testkit::municipal {

// The codes of the ABRASF manual every ABRASF family answers with.
inline constexpr const char* kRpsJaInformado = "E10";    // "RPS já informado."
inline constexpr const char* kLoteJaInformado = "E179";  // the batch number already used
inline constexpr const char* kForaDoSchema = "E160";     // "Arquivo em desacordo com o XML Schema."

// Why a body is no XML document (empty, or not well formed); empty when it is one.
std::string corpoIlegivel(std::string_view corpo);
// Why `xml` does not match the schema file; empty when it does (an unreadable schema
// is a failure of the test, thrown).
std::string foraDoSchema(const std::filesystem::path& xsd, std::string_view xml);
// The same for a schema given as its text, written once per text under the
// temporary folder.
std::string foraDoSchemaTexto(const std::string& xsd, std::string_view xml);

// The SOAP fault (HTTP 500) a service's own stack answers for a body it cannot read.
nettest::Reply falhaSoap(bool soap12, const std::string& texto);

// A number as the services compare it: its digits without leading zeros.
std::string semZeros(std::string_view numero);

// The batch numbers and RPS of each provider (its CNPJ, CPF or municipal registration)
// that a service has taken, numbers compared without leading zeros and series as sent.
class Livro {
 public:
  // True when the provider had not sent that batch number; it is taken from then on.
  bool tomarLote(const std::string& prestador, const std::string& lote);
  // Whether the provider has sent that batch number.
  bool tomado(const std::string& prestador, const std::string& lote) const;
  // The NFS-e the provider's RPS gave; empty for an RPS not taken yet.
  std::string nfseDoRps(const std::string& prestador, const std::string& serie, const std::string& numero) const;
  void registrar(const std::string& prestador, const std::string& serie, const std::string& numero,
                 const std::string& nfse);

 private:
  std::set<std::pair<std::string, std::string>> lotes_;
  std::map<std::tuple<std::string, std::string, std::string>, std::string> rps_;
};

// A request the client sent, posted again with `corpo` in place of its body (same
// method, path and headers but the length), over TLS trusting the test servers' CA,
// with the PKCS#12 client certificate when one is given.
struct Reenvio {
  long status = 0;
  std::string corpo;
};
Reenvio reenviar(const std::string& origem, const nettest::ReceivedRequest& original, const std::string& corpo,
                 const std::filesystem::path& pkcs12 = {}, const std::string& senha = {});

// The CNPJ (else the CPF) of the holder of a certificate in DER; empty when it names none.
std::string documentoDoCertificado(const std::string& der);

// The authorities' own signing certificate, a PKCS#12 file made once per process and
// issued by the test servers' CA (the one clients trust for TLS): what a local
// authority signs its documents with, so a client can tell them from any other.
std::filesystem::path certificadoDaAutoridade();
// The same subject on a self-signed certificate: a signature no trusted chain vouches for.
std::filesystem::path certificadoForaDaCadeia();
inline constexpr const char* kSenhaDaAutoridade = "autoridade-teste";

// A forged body and what the service must answer to it: the HTTP status and a text the
// answer holds (the code and message of the family's refusal).
struct Forjado {
  std::string caso, corpo;
  long status = 200;
  std::string texto;
};
// Each forged body posted as `original` was (reenviar), its answer checked.
void conferirForjados(const std::string& origem, const nettest::ReceivedRequest& original,
                      const std::vector<Forjado>& casos, const std::filesystem::path& pkcs12 = {},
                      const std::string& senha = {});
// The empty body and one that is no XML, each answered `status` with `texto` (the
// service's stack's fault, by default).
std::vector<Forjado> ilegiveis(long status = 500, const std::string& vazio = "corpo vazio",
                               const std::string& ilegivel = "corpo ilegível");

// The text with every occurrence of `de` replaced by `para` (a forged variant of a body).
std::string trocar(std::string texto, std::string_view de, std::string_view para);

}  // namespace orvane::testkit::municipal
