#pragma once
// A local municipal service of the ABRASF 1.00 families: an HTTPS server on 127.0.0.1
// that knows one family's operations as the municipality publishes them (request
// element and its namespace, SOAP action, body form, header and data fields, the
// operation's answer element) and checks each request against them: SOAP 1.1 with its
// SOAPAction header or 1.2 with the action in the content type, the envelope, the
// operation, the body form, the header's versions, the message's root and namespace,
// the message against the layout's schema and every signature the family must send,
// with xmlsec1. It answers with the layout's messages in the family's answer form,
// built from what it received: the NFS-e it issues carries the RPS number, series,
// taker, values and description sent, so a canned answer cannot pass. A batch number or
// an RPS (series and number) the provider already sent is refused with the manual's
// codes (E179, E10). What it issued lives in the municipal ledger of its state folder
// (a service made again on that folder is the same service restarted): the queries by
// protocol, RPS or number answer only the provider's notes (E86, E92, E94 when none), an
// NFS-e is cancelled only when the provider was given it (E78), once (E79). A message
// outside the schema is answered E160 and a body that is no XML a SOAP fault. The
// signer's and the TLS client's certificates must be the provider's the message names
// (its CNPJ; the kit's L808).
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/municipal_kit.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

// The key forms: "Chave" (the access key) and the message root's content side by side in
// the request element, the key first or last.
// ConteudoNoCampo: the message root's content as markup in the data field.
// Rpc: an RPC-encoded request element (SOAP encoding style) holding one field with the
// message or a bare number (the query's key), then the sender's "DadosUsuario".
enum class CorpoMunicipal {
  CdataPar, EscapadoPar, EscapadoUnico, UnicoBruto, Bruto, ChaveConteudo, ConteudoChave, ConteudoNoCampo, CdataUnico, BrutoPrefixado,
  Rpc,
  // The message (the batch inside "doc") beside the token of the emitter's two keys.
  Token,
  // The message itself as the body's content, its root standing for the operation
  // (the operation's element); no SOAP action.
  Direto,
  // The message as markup, its root in the request element's namespace around children
  // in the layout's, then the user block "pParam" with the user in "P1" and the password
  // in "P2", both in the service's data contract (its namespace followed by ".Cn").
  BrutoUsuario
};
// How the answer document sits in the operation's result element: as escaped text, as
// CDATA, as markup, or (the .NET services) as the answer's own children.
enum class RespostaMunicipal { Escapada, Cdata, Marcacao, Filhos };

struct OperacaoMunicipal {
  std::string mensagem;   // the layout's message carried ("EnviarLoteRpsEnvio")
  std::string elemento;   // the request element's local name
  std::string acao;       // the SOAP action, whole
  std::string resposta;   // the layout's answer element ("EnviarLoteRpsResposta")
  std::string resultado;  // the field of the operation's answer ("outputXML", "return", "...Result"); empty: none
  // Where the operation differs from the family's body and answer forms.
  std::optional<CorpoMunicipal> corpo;
  std::optional<RespostaMunicipal> formaResposta;
  std::string campo;  // the data field of this operation, where it has its own
  std::string nsMensagem;  // the message's namespace, where the layout gives each message its own
  bool cdata = false;      // the Rpc form's field as CDATA (else escaped)
  bool tokenAntes = false;  // the Token form's keys before the message (else after)
  // The municipality's own RPS namespace, where each Rps must be (empty: not checked),
  // and the one each InfRps must be in; the schema is the layout's under that namespace.
  std::string nsRps, nsInfRps;
};

struct FamiliaMunicipal {
  bool soap12 = false;
  std::string servicoNs;    // the request element's namespace ("{origem}": the origin the request was addressed to)
  std::string nsMensagens;  // the layout namespace of every message
  CorpoMunicipal corpo = CorpoMunicipal::CdataPar;
  std::string campoDados = "nfseDadosMsg", campoCabecalho = "nfseCabecMsg";
  RespostaMunicipal formaResposta = RespostaMunicipal::Escapada;
  std::vector<OperacaoMunicipal> operacoes;
  // The messages that must come signed and the element each signature covers.
  std::map<std::string, std::string> assinados;
  std::string atributoId = "Id";
  std::string versaoCabecalho;  // expected "versao" and "versaoDados" of the header; empty: no header
  std::filesystem::path signerCa;
  // Ask for a client certificate of this CA, without requiring one.
  std::filesystem::path clientCa;
  std::string versaoDadosCabecalho;  // when it differs from versaoCabecalho
  // An element between the request element and the fields: the request element's name
  // followed by this.
  std::string sufixoInterno;
  std::string chave;  // the access key the key forms must carry
  // Off for a revision of the layout whose schema the service does not hold.
  bool validarSchema = true;
  // The cancellation's data directly under Cancelamento, without the Confirmacao level.
  bool cancelamentoDireto = false;
  // The receipt's date written day/month/year.
  bool dataRecebimentoDMA = false;
  // The cancellation names the note by "NumeroNfse" beside the provider, and is answered
  // by "Sucesso" and "DataHora" at the answer's root.
  bool cancelamentoSimples = false;
  // The answers of the batch and of the queries by protocol and by RPS in "RespostaLoteRps"
  // (status, protocolo, erros, notas with the NFS-e in "xml"), the NFS-e with Brazilian
  // numbers, day-first dates, the RPS number alone and a year-month competence; the Rpc
  // form's sender: the municipality and the emitter's CNPJ, the key as its hash in lower case.
  bool respostaBrasil = false;
  std::string codMunicipio, cnpjPrestador;
  // The results of a service that is no ABRASF one: the NFS-e number of the batch, a
  // status phrase, a link (its query parameter "&b=" left raw, as that service writes it),
  // the family's own NFS-e document ("NFSE") or an error text; the token's second key.
  bool respostaEletronica = false;
  // The NFS-e numbered in 15 digits (the year and eleven digits); the query by RPS answered
  // inside "ListaNfse".
  bool numeroQuinze = false, rpsEmLista = false;
  std::string chaveAutoriz, hostLinks;
  // The batch answer carries the NFS-e issued at once, beside the protocol.
  bool nfseNoLote = false;
  // The unitary answer (GerarNfse) holds its NFS-e directly under the root, not in a list.
  bool gerarNfseNaRaiz = false;
  // The family's revision of the layout's schema: each text of the schema replaced by its
  // pair (the elements a family adds, at their place).
  std::vector<std::pair<std::string, std::string>> revisaoSchema;
  // The root every message must arrive under (Tinus 1.00's "Arg"), read as the
  // operation's message; empty: the message's own name.
  std::string raizRecebida;
  // The user and password the BrutoUsuario form must carry.
  std::string usuario, senha;
  // A signature whose reference has no URI covers the whole message received, not only
  // the element it stands in.
  bool semUriMensagemInteira = false;
};

class Abrasf1Service {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit Abrasf1Service(FamiliaMunicipal familia, std::filesystem::path estado = {});
  ~Abrasf1Service();
  Abrasf1Service(const Abrasf1Service&) = delete;
  Abrasf1Service& operator=(const Abrasf1Service&) = delete;

  std::string url(const std::string& path = "/nfse") const;
  static std::filesystem::path caDoServidor();
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // The layout's schema of the messages, written for that namespace into `pasta` as
  // nfse.xsd (the file the provider validates with too).
  static std::filesystem::path escreverSchema(const std::filesystem::path& pasta, const std::string& ns,
                                              const std::vector<std::pair<std::string, std::string>>& revisao = {});

  // The next answer's layout document, in the family's form, instead of the one the
  // service would build (the request is still checked); or the next HTTP body whole.
  void proximoDocumento(std::string doc);
  void proximaPagina(std::string corpo, std::string tipo);
  // The answer documents it builds from now on, the `n`-th occurrence of `de` (counted
  // from 1; 0: every one) replaced by `para`: an answer damaged on its way. An empty
  // `de` ends it.
  void danificar(std::string de, std::string para, int n = 0);
  // The next request (of that operation, "RecepcionarLoteRps", when one is named) is
  // taken and processed as ever (a batch received, its RPS issued), and its answer then
  // lost as `perda` says.
  void perderResposta(municipal::PerdaResposta perda, std::string operacao = {});

  std::vector<nettest::ReceivedRequest> pedidos() const;
  std::vector<std::string> recusas() const;
  // The operation of each request taken, in order.
  std::vector<std::string> operacoes() const;
  // The messages (unwrapped) of each request taken.
  std::vector<std::string> mensagens() const;

 private:
  // An RPS the ledger holds: its identification, the NFS-e it gave, the InfRps as received.
  struct Rps {
    std::string numero, serie, tipo, nfse, xmlInfRps;
    std::string prestador, protocolo;
    bool cancelada = false;
  };
  static Rps rpsDa(const municipal::NotaEmitida& n);
  static std::string cancelamento(const Rps& r);
  // The NFS-e issued (of that protocol, when one is given).
  std::vector<Rps> emitidas(const std::string& protocolo = {}) const;
  nettest::Reply atender(const nettest::ReceivedRequest& r);
  nettest::Reply processar(const nettest::ReceivedRequest& r);
  std::string conferir(const nettest::ReceivedRequest& r, const OperacaoMunicipal*& op, std::string& mensagem);
  std::string responder(const OperacaoMunicipal& op, const std::string& mensagem);
  std::string compNfse(const Rps& r) const;
  std::string compNfseBrasil(const Rps& r) const;
  std::string responderBrasil(const OperacaoMunicipal& op, const std::string& mensagem);
  std::string responderEletronica(const OperacaoMunicipal& op, const std::string& mensagem);
  std::string nfseEletronica(const Rps& r) const;
  // The refusal of a message in the family's answer form.
  std::string recusa(const OperacaoMunicipal& op, const std::string& codigo, const std::string& mensagem) const;
  // A batch number or an RPS of `infs` the provider already sent: the refusal's code and
  // text set, true. Nothing is taken.
  bool repetido(const platform::dfe::XmlElement& raiz, const std::vector<platform::dfe::XmlElement>& infs, bool lote,
                std::string& codigo, std::string& texto) const;
  // What an accepted batch takes: its number and each RPS, issued under the protocol.
  std::vector<Rps> tomar(const platform::dfe::XmlElement& raiz, const std::vector<platform::dfe::XmlElement>& infs,
                         bool lote, const std::string& protocolo);
  nettest::Reply embrulhar(const nettest::ReceivedRequest& r, const OperacaoMunicipal& op, const std::string& doc) const;
  std::string servicoNs(const nettest::ReceivedRequest& r) const;

  FamiliaMunicipal f_;
  std::filesystem::path schema_;
  mutable std::mutex mutex_;
  std::vector<std::string> recusas_, operacoes_, mensagens_;
  // The ledger of what it issued, the judge of the certificates, the manual's codes.
  municipal::JuizMunicipal juiz_;
  std::string proximoDoc_, proximaPagina_, tipoPagina_;
  bool temProximoDoc_ = false, temProximaPagina_ = false;
  std::string danoDe_, danoPara_;
  int danoN_ = 0;
  municipal::PerdaResposta perda_ = municipal::PerdaResposta::Nenhuma;
  std::string operacaoPerdida_;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
