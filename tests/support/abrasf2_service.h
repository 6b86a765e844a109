#pragma once
// A local ABRASF 2.0x municipal service: an HTTPS server on 127.0.0.1 that takes SOAP 1.1
// requests the way one provider family frames them (the request element and its
// namespace, the SOAP action, the message escaped inside "nfseDadosMsg" with or without
// its header, the AEG "MetodoInfo" block, the Adm credentials, the ADPM Authorization
// header, the Asten token, the BWSistemas credentials, the Citta root names, IPM 2.04's
// "net" operations with their test marker and Basic credentials), checks every RPS against the schema written from the layout's element table
// and every signature with xmlsec1, and answers in the family's own form with ABRASF 2
// messages built from what it received: the NFS-e it issues carries the RPS number,
// series, taker and values sent. What it issued lives in the municipal ledger of its
// state folder (a service made again on that folder is the same service restarted): a
// batch number or an RPS (series and number) the provider already sent is refused with
// the manual's codes (E179, E10), nothing issued; the queries answer by the protocol,
// RPS or numbers asked, only the provider's notes (E86, E92 when none); an NFS-e is
// cancelled or substituted only when the provider was given it (E78), once (E79). The
// signer's and the TLS client's certificates (asked for, never required unless
// `clientCa` says so) must be the provider's the message names (the kit's L808). An RPS
// outside the schema is answered E160 and a body that is no XML a SOAP fault.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/municipal_kit.h"

namespace orvane::platform::dfe {
class XmlDocument;
class XmlElement;
}

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

enum class FamiliaAbrasf2 { Actcon, Adm, ADPM, AEG, Asten, BWSistemas, Citta, DBSeller, Centi, Tinus, ABase, IPM, Tabela };

// The families the service knows by a table, as their municipalities publish them.
// EscapadoPar/CdataPar: the request element > header field + data field; Credenciais:
// the request element > the message as markup, then "username" and "password"; Direto:
// the message itself is the body's content; Escapado: the escaped message is the request
// element's whole content; Conteudo: the request element holds the content of the
// message's root (the operation's `campo`) as markup.
// BrutoPar: the header field and the data field each hold their markup.
// Bruto: the message as markup, alone, in the request element.
// BrutoCabecalho: the request element holds the header's markup (its element named by
// the header field) and then the message's.
enum class CorpoAbrasf2 { EscapadoPar, CdataPar, Credenciais, Direto, Escapado, BrutoPar, Conteudo, Bruto, BrutoCabecalho };

struct OperacaoAbrasf2 {
  std::string operacao;  // the ABRASF operation ("RecepcionarLoteRps")
  std::string elemento;  // the request element's local name (Direto: the message's root)
  std::string acao;      // the SOAP action, whole
  std::vector<std::string> resposta;  // the answer's wrappers around the ABRASF answer, outermost first
  std::string externo;   // an element around the request element, where the family has one
  std::string respostaAbrasf;  // the answer element where the family's differs from the layout's
  std::string campo;  // the data field of this operation, where it has its own
  std::optional<CorpoAbrasf2> corpo;  // the body form of this operation, where it has its own
  std::vector<std::string> nsEnvelope;  // declarations of this operation, after the table's, in this order
  std::string ns;  // the request element's namespace of this operation, where it has its own
};

struct TabelaAbrasf2 {
  bool soap12 = false;
  std::string nsElemento;  // the namespace of the request element (and of the outer one)
  // Declarations the envelope must carry, in this order ("xmlns:trib=\"Tributario\"").
  std::vector<std::string> nsEnvelope;
  CorpoAbrasf2 corpo = CorpoAbrasf2::EscapadoPar;
  std::string campoCabecalho = "nfseCabecMsg", campoDados = "nfseDadosMsg";
  bool cabecalho = true;  // the header field must carry the layout's header
  std::string raizCabecalho = "<cabecalho";  // how that header begins
  bool numeroRpsNaNfse = false;  // the NFS-e's InfNfse carries "NumeroRps" after "Numero"
  bool compNfseNaRaiz = false;   // the query by RPS answers its CompNfse under the root, no ListaNfse
  // Each message's root named as the layout's with only its first letter in capitals
  // ("Enviarloterpsenvio"); the layout's own name is refused.
  bool raizesCapitalizadas = false;

  std::string usuario, senha;  // the credentials the Credenciais form (or the WS-Security header) must carry
  bool wsSecurity = false;     // a WS-Security UsernameToken with the password as PasswordText in the SOAP header
  // The token also carries a Base64 Nonce of a decimal 0-99999998 and a Created ending in
  // this offset, and its wsu:Id is "UsernameToken-" + Base64(SHA-1(nonce + created + password)).
  std::string tokenCriadoCom;
  // The message's first child: "credenciais" with "usuario", "senha" and "chavePrivada" (this key).
  bool credenciaisNaMensagem = false;
  std::string chave;
  // The message's "IdentificacaoRequerente" with the password and "Homologa" "true".
  bool requerente = false;
  // The cancellation answered as "tcRetCancelamento" / "ConfirmacaoCancelamento".
  bool cancelamentoEloTech = false;
  bool respostaEscapada = true;  // the ABRASF answer as escaped text in the last wrapper, else as markup
  bool respostaCdata = false;    // the ABRASF answer, with its declaration, in a CDATA section
  bool datasDMA = false;         // the answer's dates written day/month/year
  bool datasMDA = false;         // the issue, receipt and cancellation dates written month/day/year
  bool errosComoErro = false;    // the refusals as "Erro" with "ErroID", "ErroMensagem", "ErroSolucao"
  std::string autorizacao;       // set: every request's "Authorization" header must be exactly this
  std::vector<std::string> cabecalhoCom;  // texts the header field must hold ("<Token>...</Token>")
  std::string consulta;  // set: the query the request's address must carry ("tokenAuth=...")
  std::string cabecalhoSoap;  // set: the SOAP Header's content, as written
  // Tecnos: each RPS's declaration inside "tcDeclaracaoPrestacaoServico" (in the layout's
  // namespace, its service data inside "tcDadosServico"), the company name before the
  // registration of the batch and RPS queries, and each NFS-e answered inside "tcCompNfse";
  // every message checked whole against Tecnos's package (not the layout's schema).
  bool tecnos = false;
  // The operations whose message must carry a signature on its root (a query signed whole).
  std::vector<std::string> assinadas;
  std::vector<OperacaoAbrasf2> operacoes;
};

struct Abrasf2ServiceConfig {
  FamiliaAbrasf2 familia = FamiliaAbrasf2::ADPM;
  // The namespace the request element declares (Actcon, Adm: the city's).
  std::string nameSpace;
  // What every SOAP action starts with (Actcon: the city's action).
  std::string acao;
  // Set: the "Authorization" header must carry it.
  std::string autorizacao;
  // The schema every RPS must match; the CA every signature must chain to.
  std::filesystem::path schemaRps;
  std::filesystem::path signerCa;
  // The status a Centi cancellation answer gives the NFS-e ("3": cancelled).
  std::string statusCancelamento = "3";
  // Set: a client certificate from this CA is required.
  std::filesystem::path clientCa;
  // The family's operations (FamiliaAbrasf2::Tabela).
  TabelaAbrasf2 tabela;
  // The state folder of the ledger (empty: a new one).
  std::filesystem::path estado;
};

class Abrasf2Service {
 public:
  explicit Abrasf2Service(Abrasf2ServiceConfig config);
  ~Abrasf2Service();
  Abrasf2Service(const Abrasf2Service&) = delete;
  Abrasf2Service& operator=(const Abrasf2Service&) = delete;

  std::string url(const std::string& path = "/nfse") const;
  static std::filesystem::path caDoServidor();
  // The folder of its ledger: a service made on it again is this one restarted.
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::vector<nettest::ReceivedRequest> pedidos() const;
  // The messages taken out of the requests, in order.
  std::vector<std::string> mensagens() const;
  std::vector<std::string> recusas() const;
  // The next HTTP answer's body whole, instead of the one the service would build (the
  // request is still checked).
  void proximaResposta(std::string corpo);
  // The layout's answer of the next requests passed through `dano` before the family's
  // wrapping, until `dano` changes one: a damaged answer in the family's own envelope.
  void danificarResposta(std::function<std::string(const std::string&)> dano);
  // The next request is taken and processed as ever (an RPS issued, a batch received),
  // and its answer then lost as `perda` says.
  void perderResposta(municipal::PerdaResposta perda);

  // The message schema of the ABRASF 2 layout in `ns`, written from the RPS writer's
  // element table (the RPS is also a global element; an empty `ns`: no namespace). With `credenciaisAdm` the Adm
  // credential elements are allowed where that family puts them.
  // With `megasoft`, that family's reduced RPS (its own Servico group, the postal code after
  // the district, no status).
  // With `elotech`, that family's layout: its values group (rate, withholding and value of
  // each tax), the NBS code before the service's municipality, the taker's city name in
  // its address and its state registration after the contact.
  // With `listaServicos`, fintelISS 2.02's declaration: no single Servico; "ListaServicos"
  // after the RPS with one Servico per item (its own values), the totals in
  // "ValoresServico" near the end.
  static void escreverSchema(const std::filesystem::path& arquivo, const std::string& ns, bool credenciaisAdm = false,
                             bool megasoft = false, bool elotech = false, bool listaServicos = false);
  // Giss's schema package in `pasta`: the types in "tipos-v2_04.xsd" (the layout's schema
  // above in the types namespace) and one file per request document, each in its own
  // namespace under `base`, whose root's own elements take their types from the types one.
  static void escreverSchemasGiss(const std::filesystem::path& pasta, const std::string& base);
  // Tecnos's schema package in `pasta`, in the layout's namespace: its types (the RPS in
  // its wrappers, with the extra data of its declaration) and one file per message the
  // provider checks.
  static void escreverSchemasTecnos(const std::filesystem::path& pasta);
  // Why an RPS (with its declaration) of the message does not match the schema file;
  // empty when every one does.
  static std::string rpsForaDoSchema(const std::filesystem::path& schema, const platform::dfe::XmlElement& mensagem);

 private:
  nettest::Reply atender(const nettest::ReceivedRequest& r);
  nettest::Reply processar(const nettest::ReceivedRequest& r);
  std::string conferir(const nettest::ReceivedRequest& r, std::string& operacao, std::string& mensagem);
  std::string conferirTabela(const nettest::ReceivedRequest& r, std::string& operacao, std::string& mensagem);
  std::string responderTabela(const std::string& operacao, const std::string& corpo);
  std::string verificarMensagem(const platform::dfe::XmlDocument& mensagem);
  std::string responder(const std::string& mensagem);
  // The signer's and the connection's certificates against the provider the message names.
  municipal::Recusa certificados(const platform::dfe::XmlDocument& mensagem, const std::string& derTls) const;

  Abrasf2ServiceConfig config_;
  mutable std::mutex mutex_;
  std::vector<std::string> mensagens_, recusas_;
  // The ledger of what it issued (each NFS-e's CompNfse kept with it) and the codes.
  municipal::JuizMunicipal juiz_;
  // The answer a refused message gets instead of the one `responder` would build.
  std::string recusaDaMensagem_;
  std::string proximaResposta_;
  bool temProximaResposta_ = false;
  std::function<std::string(const std::string&)> dano_;
  municipal::PerdaResposta perda_ = municipal::PerdaResposta::Nenhuma;
  bool sincronoForcado_ = false;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
