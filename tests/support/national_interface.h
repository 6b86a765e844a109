#pragma once
// A local national NFS-e interface: an HTTPS server on 127.0.0.1 that requires a
// client certificate of the test CA. It takes the JSON bodies of the emission and of
// the event registration, inflates each member, checks that it is a UTF-8-declared
// document without line breaks, validates it against the national schemas and verifies
// its signature with xmlsec1; it refuses a DPS id it has already taken, a DPS of another
// environment than its own (production), an Id not built from the DPS's own fields
// (municipality, inscription type and number, series, number) and a DPS whose emitter
// is not the holder of the certificate that signed it or (the national address) of the
// connection's. Its answers are built from what it received: the NFS-e wraps the DPS
// sent under a key and a number of the interface's own and is signed with the
// interface's own certificate (the test servers' CA's), events hold the request sent.
// An event request is refused for another environment, a cancellation whose author is
// not the NFS-e's emitter, a signer (and, on the national address, a connection's
// certificate) not the author's, and a second cancellation of the NFS-e. It also answers the
// queries by DPS id and by key, the events of a key, the DF-e distribution, the
// municipal parameters and the DANFSE (a PDF naming the key), "Not Found" for an
// unknown key. A test can make it answer an HTML page, an answer without the NFS-e,
// a broken NFS-e member, or its lists under "Erros" besides "erros", or drop the
// connection without answering (nothing taken, or the DPS taken and its NFS-e issued).
//
// Under "/ABase" it is the ABase own interface: the same DPS and event request posted
// as plain XML ("application/xml; charset=utf-8") with "Authorization: Bearer " and
// the configured key, XML answers (a protocol for the emission, the NFS-e by its DPS
// number, the batch by its protocol), a bare <Erro> for a wrong token.
//
// Under "/SpeedGov" it is the SpeedGov own interface: the DPS posted as plain XML to
// "/v101", the event request to the bare address, the status of a protocol under
// "/v101/protocolo/", refusals as lists of "codigo_erro" objects (or the service's
// bare {"Message"} object when a test asks it); its other queries are the national ones.
//
// Under "/Citta" it is the Citta own interface: {"LoteXmlGZipB64":[...]} bodies whose
// members inflate to signed national NFS-e documents (emission, checked against the
// NFS-e schema) or signed "evento" documents holding the request ("/eventos", against
// the event schema); answers under "Lote"; the query by DPS id ("/DPS...") answers the
// NFS-e's address and status.
//
// Under "/Pronim", "/SilTecnologia", "/Betha", "/Tiplan", "/EL", "/Infisc" and "/ISSNet" it is those providers' own interfaces
// (national_interface_apis.cpp).
//
// Under "/DBSeller" it is the DBSeller own interface: SOAP 1.1 with an empty action,
// the operations of DBSeller 1.00 under the namespace of its origin and environment,
// the message as CDATA in "xml": the unsigned national NFS-e document without its
// declaration (its DPS checked against the DPS schema), the status of a protocol, and
// the unsigned national "evento" holding the request (the request checked against its
// schema); ABRASF message lists in "return", an "L000" alert with every batch taken.
//
// Under "/ModernizacaoPublica" it is that family's own interface: the signed DPS or
// the signed event request posted as plain XML ("application/json", basic
// authentication with the configured user and password), a JSON answer with the NFS-e
// as plain XML in "xml" (or {"sucesso":"false","mensagem":...} for a refusal); its
// national queries under the same address. Under "/RLZ" the national interface itself.
//
// Under "/Digifred" it is the Digifred own interface: SOAP 1.1 operations "GerarNfse",
// "CancelarNfse" and "SubstituirNfse" (the SOAP action their name) in the national
// "/nfse/wsdl" namespace, the message as CDATA in "tns:param": the unsigned national
// NFS-e document with empty Ids and no environment (its DPS, completed with the Id and
// the environment the service gives it, against the DPS schema), or the unsigned
// "evento" holding the request; ABRASF message lists under "outputXML" and the national
// answer as JSON in "respostaADN". Its national queries go to the national interface.
//
// Under "/ISSDigital" it is the ISSDigital own interface: SOAP 1.1 with an empty action
// in the service's namespace: "RecepcionarDps" with the signed DPS as CDATA in "xml"
// (schema and signature checked, answered with "retornoNFSe": protocol and "emissao"),
// "ConsultarStatusDps" and "ConsultarDps" with the signed request escaped in "xml"
// (signature, 14-digit CNPJ, DPS key and protocol checked; "retornoRTC" with the status
// and an "L000" notice). Its events and national queries go to the national interface.
//
// Under "/Fiorilli" it is the Fiorilli own interface: SOAP 1.1 ("text/xml;
// charset=utf-8") with the actions "recepcionarDPS", "recepcionarLoteDps",
// "recepcionarLoteDpsSincrono", "consultarLoteDps" and "consultarNfse", the elements in
// the family's namespace; each DPS has its version's namespaces (1.00: the family's on
// the root, the national on "infDPS"; 1.01: the national) and its signature verified,
// its national form checked against the schema; answers with "ListaMensagens" and the
// NFS-e documents. Under "/Fiorilli/nfse..." and the other paths the national interface.
//
// Under "/Coplan" it is the Coplan own interface: SOAP 1.1 with the action
// "Tributarioaction/" + the operation, the Coplan elements under "trib" ("Tributario")
// and the fields under "trib1" (the environment's namespace), the message as CDATA in
// "nfseDadosMsg": "GerarNfseEnvio" with one signed DPS opening with a bare "<DPS>"
// (signature and national form checked), the synchronous "LoteDps" of unsigned DPS, the
// batch, DPS and range queries, the signed cancellation ("InfPedidoCancelamento") and
// the substitution (that signed request and one unsigned DPS); answers of ABRASF shape
// with the national NFS-e in "CompNfse" (with its "NfseCancelamento" or
// "NfseSubstituicao" once it had one), as CDATA in "outputXML" under elements in
// "GX_KB_Tributario_Tributario".
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

enum class FalhaNacional { Nenhuma, PaginaHtml, SemNFSe, NFSeIlegivel, ErrosDuplos, EventoVazioNaConsulta, ErroSemCodigo,
                           ConexaoPerdida, AvisoL000,
                           MensagemSpeedGov,
                           // The DPS taken and its NFS-e issued, the connection then dropped unanswered.
                           EmitidaSemResposta,
                           // The DPS taken and its NFS-e issued, a gateway before the interface then
                           // answering with its HTML page: 502, 504.
                           EmitidaComGateway502, EmitidaComGateway504,
                           // The cancellation event registered, the connection then dropped unanswered.
                           EventoSemResposta,
                           // The NFS-e signed with a certificate no trusted chain vouches for.
                           AssinaturaForaDaCadeia };

struct NationalInterfaceConfig {
  // The folder of DPS_v1.01.xsd and pedRegEvento_v1.01.xsd.
  std::filesystem::path schemas;
  // The CA of the client certificate and of every signature.
  std::filesystem::path ca;
  // The access key the ABase interface takes as its bearer token.
  std::string chaveABase = "abase-chave-de-teste";
  // The user and password the ModernizacaoPublica interface takes as basic authentication.
  // ModernizacaoPublica's Basic credentials, compared in the single-byte form the service
  // takes (an accented letter is one byte).
  std::string usuarioMP = "mp-usuario", senhaMP = "mp-senhá";
  // The NFS-e it issued before this start (its numbers and keys go on after them).
  int emitidas = 0;
};

class NationalInterface {
 public:
  explicit NationalInterface(NationalInterfaceConfig config);
  ~NationalInterface();
  NationalInterface(const NationalInterface&) = delete;
  NationalInterface& operator=(const NationalInterface&) = delete;

  // "https://127.0.0.1:<port><path>"
  std::string url(const std::string& path = "") const;
  static std::filesystem::path caDoServidor();

  void falhar(FalhaNacional f);
  // The next emission alone answered with `f` (EmitidaSemResposta: issued, its answer
  // lost); the mode set by `falhar` holds for the others.
  void falharProximaEmissao(FalhaNacional f);
  // The next request answered only after `ms` milliseconds (other requests are served
  // meanwhile).
  void atrasarProxima(int ms);
  // The next `n` connections closed as soon as they are accepted, before the TLS
  // handshake: a send that never leaves the client.
  void recusarConexoes(int n);
  // What it answers with from now on, `de` replaced by `para`: an answer damaged on its
  // way. It touches the registered event (and EL's answer to it), Citta's emission answer, the events of a query,
  // the documents of the distribution and the municipal parameters; an empty `de` ends it.
  void danificar(const std::string& de, const std::string& para);

  struct Nota {
    std::string chave, idDps, nfse;
    std::string emitente;  // the DPS's emitter's CNPJ or CPF
    std::vector<std::string> eventos;
  };
  // The NFS-e it authorised, by key.
  std::map<std::string, Nota> notas() const;
  // How many it has issued, those before this start included.
  int emitidas() const;
  // The inflated members it received (DPS and event requests), in order.
  std::vector<std::string> membros() const;
  std::vector<std::string> recusas() const;
  std::vector<std::string> caminhos() const;
  // The requests as received.
  std::vector<nettest::ReceivedRequest> pedidos() const;

 private:
  nettest::Reply atender(const nettest::ReceivedRequest& r);
  // `tls`: the DER of the connection's client certificate.
  nettest::Reply emitir(const std::string& corpo, const std::string& tls);
  // `tls`: the DER of the connection's client certificate.
  nettest::Reply registrarEvento(const std::string& chave, const std::string& corpo, const std::string& tls);
  nettest::Reply atenderABase(const nettest::ReceivedRequest& r, const std::string& caminho);
  nettest::Reply atenderCitta(const nettest::ReceivedRequest& r, const std::string& caminho);
  nettest::Reply atenderDBSeller(const nettest::ReceivedRequest& r);
  // The own interfaces of Pronim, SilTecnologia and Betha; empty for any other path.
  std::optional<nettest::Reply> atenderApis(const nettest::ReceivedRequest& r);
  nettest::Reply atenderPronim(const nettest::ReceivedRequest& r, const std::string& caminho);
  nettest::Reply atenderSilTecnologia(const nettest::ReceivedRequest& r);
  nettest::Reply atenderBetha(const nettest::ReceivedRequest& r);
  nettest::Reply atenderISSNet(const nettest::ReceivedRequest& r);
  nettest::Reply atenderEL(const nettest::ReceivedRequest& r, const std::string& alvo);
  nettest::Reply atenderTiplan(const nettest::ReceivedRequest& r, const std::string& caminho);
  nettest::Reply atenderDigifred(const nettest::ReceivedRequest& r);
  nettest::Reply atenderISSDigital(const nettest::ReceivedRequest& r);
  nettest::Reply atenderFiorilli(const nettest::ReceivedRequest& r);
  nettest::Reply atenderCoplan(const nettest::ReceivedRequest& r);
  // The signature of `documento` on `elemento` (Id attribute "Id", national namespace)
  // verified by xmlsec1 with the test CA: why it fails, empty when sound.
  std::string verificarAssinatura(const std::string& documento, const std::string& elemento,
                                  const std::string& ns = "http://www.sped.fazenda.gov.br/nfse");
  std::optional<nettest::Reply> atenderModernizacao(const nettest::ReceivedRequest& r, const std::string& caminho);
  // A document that carries no signature, against a national schema: why it is
  // refused, empty when sound.
  std::string conferirSemAssinatura(const std::string& documento, const std::string& schema);
  // The members of a {"LoteXmlGZipB64":[...]} body, inflated; false when out of form.
  bool loteCitta(const std::string& corpo, std::vector<std::string>& documentos);
  // Empty when the request is one of the national queries under the SpeedGov address.
  std::optional<nettest::Reply> atenderSpeedGov(const nettest::ReceivedRequest& r, const std::string& caminho);
  // A received DPS kept and checked: why it is refused, empty when sound.
  std::string conferirDps(const std::string& dps);
  // A sound DPS authorised: its key; `codigo`/`descricao` set when it is refused.
  struct Recusa {
    std::string codigo, descricao;
  };
  // `municipioDoId`: the municipality the Id must name where the service has its own
  // rule (ISSNet's homologation city); empty: the DPS's cLocEmi.
  std::string autorizarDps(const std::string& dps, Recusa& recusa, const std::string& municipioDoId = {});
  // A received event request checked and registered on `chave` (empty: the request's
  // own): the event document, or empty with `recusa` set. `tls`: the DER of the
  // connection's client certificate, compared with the author; empty where the
  // service's connection is not the company's.
  std::string registrarPedido(const std::string& pedido, const std::string& chave, Recusa& recusa,
                              const std::string& tls = {});
  // The NFS-e as the interface issues it: signed on infNFSe with its own certificate.
  static std::string assinada(const std::string& nfse);
  // Why the member is refused; empty when sound.
  std::string conferir(const std::string& membro, const std::string& schema, const std::string& elemento);

  NationalInterfaceConfig config_;
  FalhaNacional falha_ = FalhaNacional::Nenhuma;
  std::string danoDe_, danoPara_;
  // The text as answered (damaged when `danificar` asked for it).
  std::string respondido(const std::string& evento) const;
  std::optional<FalhaNacional> proximaEmissao_;
  std::atomic<int> atraso_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Nota> notas_;
  std::map<std::string, std::string> porDps_, porProtocolo_;
  std::map<std::string, std::vector<std::string>> lotes_;
  std::vector<std::string> membros_, recusas_, caminhos_;
  int numero_ = 0;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
