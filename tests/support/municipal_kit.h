#pragma once
// What every local municipal NFS-e service judges alike, whatever its layout: a body
// that is empty or no document at all, a message against the family's schema or its
// required fields, the signer's and the TLS client's certificate against the provider,
// and the ledger of what each provider has sent and been given (batch numbers, RPS, the
// NFS-e each RPS gave, protocols, cancellations), kept in a state folder so that a
// restart of the service forgets nothing. The family gives only its layout and codes.
// The tests' replay of a request with another body is here too, for the tables of
// forged variants.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/authority_kit.h"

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

// How the answer to a request a service took and processed (an RPS issued, a batch
// received) is lost: the connection dropped unanswered, an empty 200, an HTTP 500 page.
enum class PerdaResposta { Nenhuma, Conexao, Vazia, Http500 };
// The reply that loses the answer so (Nenhuma: `resposta` itself).
nettest::Reply respostaPerdida(PerdaResposta perda, nettest::Reply resposta);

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

// ---- The ledger and the judge every municipal service shares ----

// The codes these tests' services answer where a family's manual numbers no refusal of
// its own. They exist only here: the program is never taught them as a city's codes.
inline constexpr const char* kTesteRpsRepetido = "L801";         // the provider's RPS (series, number) already issued
inline constexpr const char* kTesteLoteRepetido = "L802";        // the provider's batch number already used
inline constexpr const char* kTesteNaoEncontrada = "L803";       // a query of an RPS, protocol or NFS-e never issued
inline constexpr const char* kTesteNfseDesconhecida = "L804";    // a cancellation of an NFS-e never issued
inline constexpr const char* kTesteJaCancelada = "L805";         // a cancellation of an NFS-e already cancelled
inline constexpr const char* kTesteForaDoSchema = "L806";        // the message against the family's schema
inline constexpr const char* kTesteCampoObrigatorio = "L807";    // a required field missing or empty
inline constexpr const char* kTesteCertificadoDeOutro = "L808";  // a signer or TLS certificate not the provider's

// The codes a family's service answers for what the ledger and the judge refuse: the
// family's own where its manual numbers them, the kit's otherwise.
struct CodigosFamilia {
  std::string rpsRepetido = kTesteRpsRepetido;
  std::string loteRepetido = kTesteLoteRepetido;
  std::string naoEncontrada = kTesteNaoEncontrada;
  std::string nfseDesconhecida = kTesteNfseDesconhecida;
  std::string jaCancelada = kTesteJaCancelada;
  std::string foraDoSchema = kTesteForaDoSchema;
  std::string campoObrigatorio = kTesteCampoObrigatorio;
  std::string certificadoDeOutro = kTesteCertificadoDeOutro;
};

// The codes of the ABRASF manual (both layouts): an RPS already informed (E10), a batch
// number already used (E179), an RPS not found (E92), an NFS-e not found for the
// provider (E78), an NFS-e already cancelled (E79), a message outside the schema (E160);
// the manual numbers no refusal of another company's certificate: the kit's.
CodigosFamilia codigosAbrasf();

// The kit's codes for a family whose codes are three digits (the JSON families read the
// three characters after the dash of a "Message" object's "Code"): 801 to 808.
CodigosFamilia codigosDeTresDigitos();

// An NFS-e a service issued: whose RPS it was, its number, verification code, protocol
// and date, what the family answered when it issued it, and whether it is cancelled.
struct NotaEmitida {
  std::string prestador, serie, rps, numero, codigoVerificacao, protocolo, data, documento;
  bool cancelada = false;
};

// What a municipal service holds: the batch numbers and the NFS-e each provider's RPS
// gave, by RPS, by number and by protocol; numbers compared without leading zeros and
// series as sent. With a file (the kit's ledger of the authorities), every change is
// written and a ledger made on the same file reads it back.
class LivroMunicipal {
 public:
  // `primeiraNfse`: the number of the first NFS-e issued.
  explicit LivroMunicipal(std::filesystem::path arquivo = {}, std::int64_t primeiraNfse = 1);
  bool loteTomado(const std::string& prestador, const std::string& lote) const;
  void tomarLote(const std::string& prestador, const std::string& lote);
  std::optional<NotaEmitida> doRps(const std::string& prestador, const std::string& serie,
                                   const std::string& rps) const;
  // An NFS-e by its number; with an empty provider, whoever's it is.
  std::optional<NotaEmitida> daNfse(const std::string& prestador, const std::string& numero) const;
  std::vector<NotaEmitida> doProtocolo(const std::string& protocolo) const;
  std::vector<NotaEmitida> todas() const;
  // A protocol of a batch received, drawn from the ledger's counter.
  std::string novoProtocolo();
  // The NFS-e of the provider's RPS: a new number and verification code, kept (the one
  // it already has for an RPS issued). An empty RPS (a family whose message names
  // none) is an RPS of its own each time.
  NotaEmitida emitir(const std::string& prestador, const std::string& serie, const std::string& rps,
                     const std::string& protocolo = {}, const std::string& data = {});
  // What the family answered for the NFS-e, kept with it.
  void guardarDocumento(const std::string& numero, const std::string& documento);
  enum class Cancelamento { Feito, Desconhecida, JaCancelada };
  Cancelamento cancelar(const std::string& prestador, const std::string& numero);

 private:
  NotaEmitida nota(const kit::Held& h) const;
  kit::Ledger ledger_;
  std::int64_t primeira_;
};

// A refusal of the judge: the family's code and a message (empty code: none).
struct Recusa {
  std::string codigo, mensagem;
  explicit operator bool() const { return !codigo.empty(); }
};

// The RPS of a family whose message names no RPS number: the message itself (its
// digest), so the same message sent again is the RPS resent.
std::string rpsDaMensagem(std::string_view mensagem);

// The base64 certificate of the first signature inside the element, in DER; empty when
// it carries none.
std::string derDoAssinante(const platform::dfe::XmlElement& elemento);

// The one judge of the municipal services: the family's codes and the ledger it keeps
// in its state folder (a fresh folder of its own when none is given, so a test restarts
// a service by making it again on the folder of the first).
class JuizMunicipal {
 public:
  explicit JuizMunicipal(CodigosFamilia codigos = {}, std::filesystem::path estado = {}, std::int64_t primeiraNfse = 1);
  const CodigosFamilia& codigos() const { return codigos_; }
  const std::filesystem::path& estado() const { return estado_; }
  LivroMunicipal& livro() { return livro_; }
  const LivroMunicipal& livro() const { return livro_; }

  // The message against the family's schema file.
  Recusa schema(const std::filesystem::path& xsd, std::string_view xml) const;
  // The fields a family without a schema requires, each a child (by local name, at any
  // depth) of the element with some text.
  Recusa campos(const platform::dfe::XmlElement& elemento, const std::vector<std::string>& nomes) const;
  Recusa campo(bool presente, const std::string& nome) const;
  // The certificates that came (the signer's and the TLS client's, in DER) against the
  // provider's CNPJ (its base) or CPF; a certificate that did not come, or a request
  // naming the provider by its municipal registration alone, is not judged.
  Recusa certificados(const std::string& documentoPrestador, const std::string& derAssinante,
                      const std::string& derTls) const;
  // A batch of the provider: the number already used, or an RPS already issued or twice
  // in it. Nothing is taken.
  Recusa envio(const std::string& prestador, const std::string& lote,
               const std::vector<std::pair<std::string, std::string>>& rps) const;
  Recusa naoEncontrada(const std::string& oque) const;
  // A cancellation of an NFS-e the service never gave the provider.
  Recusa nfseDesconhecida(const std::string& numero) const;
  // Cancels the provider's NFS-e; the refusal of one it never issued or already cancelled.
  Recusa cancelar(const std::string& prestador, const std::string& numero);

 private:
  CodigosFamilia codigos_;
  std::filesystem::path estado_;
  LivroMunicipal livro_;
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

// Whether `assinatura` is the RSA PKCS#1 v1.5 signature over the SHA-1 of `texto` by the
// key of the certificate in DER `certificadoDer` (what `openssl dgst -sha1 -verify` with
// the certificate's public key answers); `porque` gets why not.
bool conferirRsaSha1(std::string_view texto, std::string_view assinatura, std::string_view certificadoDer,
                     std::string* porque = nullptr);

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
