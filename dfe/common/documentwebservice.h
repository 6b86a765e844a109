#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dfe/common/webservice.h"

// The frame of a document family's web services (CT-e, MDF-e, NFCom) on the template
// of webservice.h, and the services every family has alike, written once on top of a
// family's frame with a table of what tells the families apart.
namespace orvane::dfe {

class DocumentComponent;
class DocumentList;
class TRetConsReciDFe;
class TRetDistDFeInt;
struct TProtDFeCollectionItem;

// What a family's services share: the component's status while one runs, the
// family's WSDL namespace, the data version of the service's layout, and how the
// family reads an answer.
class DocumentWebService : public TDFeWebService {
 protected:
  DocumentWebService(DocumentComponent& owner, const char* cabecalho, const char* corpo);

  // The status the component shows while the service runs.
  virtual int CodigoDoStatus() const = 0;
  // The version ("0.00") the services table gives the service's layout.
  virtual std::string VersaoDoLayout() = 0;
  // The domain the addresses of the shared authority of the southern states share, for
  // the families whose status answer from it is taken back an hour outside the
  // states' daylight saving time; empty for the others.
  virtual std::string DominioAutoridadeCompartilhada() { return {}; }
  // RetWS := the content of the first answer element found (LerResultado), which must
  // not be empty; `raiz` names the answer message's root, which a family may check.
  virtual void LerResposta(std::initializer_list<std::string_view> elementos, const char* raiz);

  void PrepararServico() override;
  void EncerrarServico() override;
  std::string UrlBaseWsdl() override;
  std::string GerarVersaoDadosSoap() override;
  // Servico := the WSDL base + `servico`, SoapAction := Servico + `acao`.
  void DefinirServicoPadrao(const std::string& servico, const std::string& acao);
  // xmlns="<the family's namespace>".
  std::string AtributoNamespace() const;
  TWebServicesConf& WS();
  // The event request against the service's schema file and, with `detalhe`, its
  // detail group (detEvento's first child) against the detail's file; the failure's
  // text, empty when both are valid.
  std::string ConferirEvento(const std::string& pedido, const std::filesystem::path& schemaPedido, bool detalhe,
                             const std::filesystem::path& schemaDetalhe);

  DocumentComponent& doc_;
};

// The frame with the family's status and layout.
template <class TStatus, class TLayout>
class DocumentWebServiceOf : public DocumentWebService {
 public:
  TStatus Status{};
  TLayout Layout{};

  void Clear() override {
    DocumentWebService::Clear();
    Status = TStatus{};
  }

 protected:
  DocumentWebServiceOf(DocumentComponent& owner, const char* cabecalho, const char* corpo, TLayout layout)
      : DocumentWebService(owner, cabecalho, corpo), Layout(layout) {}
  int CodigoDoStatus() const override { return static_cast<int>(Status); }
};

// A gzip member (RFC 1952) of the data as the authorities expect it: no file name,
// modification time 0, extra flags 0, operating system 255 (unknown). Raises
// EZAZiDFeException when it cannot be made.
std::string GzipDoLayout(std::string_view data);

// "<label>: <value> \r\n" for each pair, as the services log what they read.
std::string LinhasDeLog(std::initializer_list<std::pair<const char*, std::string>> linhas);

// The part of a service that tells the families apart: its name in the log, the
// component status and the layout while it runs, the names of its request and answer
// files, the WSDL service and its operation, the answer's result element and root,
// the message group ("CTe" gives consStatServCTe), and an answer code besides the
// service's own that counts as done (0: none).
struct ServiceProfile {
  const char* nomeClasse;
  int status;
  int layout;
  const char* arqEnv;
  const char* arqResp;
  const char* servico;
  const char* acao;
  const char* resultado;
  const char* raiz;
  const char* grupo;
  int aceito;
};

// Sets what a service's profile tells: status, layout and file names.
template <class Frame>
void AplicarPerfil(Frame& f, const ServiceProfile& p) {
  f.Status = static_cast<decltype(f.Status)>(p.status);
  f.Layout = static_cast<decltype(f.Layout)>(p.layout);
  f.ArqEnv = p.arqEnv;
  f.ArqResp = p.arqResp;
}

// A service told apart by its profile: its name in the log, what Clear sets, its WSDL
// service and operation.
template <class Frame>
class ProfiledService : public Frame {
 public:
  std::string NomeClasse() const override { return tabela_.nomeClasse; }
  void Clear() override {
    Frame::Clear();
    AplicarPerfil(*this, tabela_);
  }

 protected:
  ProfiledService(typename Frame::Owner& owner, const ServiceProfile& tabela) : Frame(owner), tabela_(tabela) {}
  void DefinirServicoEAction() override { this->DefinirServicoPadrao(tabela_.servico, tabela_.acao); }
  const ServiceProfile& tabela_;
};

// What a reception answers, in every family; the family sends its documents and
// applies the answer.
template <class Frame>
class ReceptionService : public ProfiledService<Frame> {
 public:
  void Clear() override;

  std::string Recibo;
  std::string versao;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string xMotivo;
  core::DateTime dhRecbto;
  int TMed = 0;
  // The data message before compression.
  std::string MsgUnZip;

 protected:
  ReceptionService(typename Frame::Owner& owner, const ServiceProfile& tabela);
};

// The service status.
template <class Frame>
class StatusService : public ProfiledService<Frame> {
 public:
  StatusService(typename Frame::Owner& owner, const ServiceProfile& tabela);
  void Clear() override;

  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  core::DateTime dhRecbto;
  int TMed = 0;
  core::DateTime dhRetorno;
  std::string xObs;

 protected:
  void DefinirDadosMsg() override;
  // The answer's fields; with AjustaAguardaConsultaRet the authority's average time
  // (at most 30 s) becomes the first wait. In service: 107 (or the profile's code).
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;
};

// One receipt query of an asynchronous reception, not polled and applying nothing:
// true for a processed batch (104).
template <class Frame>
class ReceiptQuery : public ProfiledService<Frame> {
 public:
  ReceiptQuery(typename Frame::Owner& owner, const ServiceProfile& tabela);
  ~ReceiptQuery() override;
  void Clear() override;

  std::string Recibo;
  std::string versao;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string xMsg;
  int cMsg = 0;
  TRetConsReciDFe& Resposta() { return *retorno_; }

 protected:
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::unique_ptr<TRetConsReciDFe> retorno_;
};

// The receipt query of an asynchronous reception, polled: AguardarConsultaRet first,
// then up to Tentativas further queries IntervaloTentativas apart (at least 1000 ms)
// while the batch is in processing (105). A processed batch (104) applies each
// protocol to its document; true when at least one loaded document is confirmed, and
// Msg lists those that are not.
template <class Frame>
class ReceiptPolling : public ReceiptQuery<Frame> {
 public:
  ReceiptPolling(typename Frame::Owner& owner, const ServiceProfile& tabela, DocumentList& documentos,
                 const char* naoConfirmados);
  void Clear() override;
  bool Executar() override;

  std::string Protocolo;
  // The key of the first protocol of the answer.
  std::string ChaveDocumento;

 protected:
  // True while the authority is still processing the batch (ask again).
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;
  std::string TextoDeFalha(const std::exception&) override;
  // The protocol's fields into its loaded document (none: nothing), the processed
  // document made when the protocol authorises it.
  virtual void AplicarProtocolo(const TProtDFeCollectionItem& protocolo) = 0;
  // The protocol fields an earlier answer gave the document of that key taken back.
  virtual void DesfazerProtocolo(const std::string& chave) = 0;

 private:
  bool ProcessarProtocolos();
  DocumentList& documentos_;
  const char* naoConfirmados_;
};

// The situation of a document by its access key: what every family's answer says of
// it; the family reads the answer and applies it to its loaded document.
template <class Frame>
class KeyQuery : public ProfiledService<Frame> {
 public:
  KeyQuery(typename Frame::Owner& owner, const ServiceProfile& tabela);
  void Clear() override;

  bool ExtrairEventos = false;
  std::string Protocolo;
  core::DateTime DhRecbto;
  std::string XMotivo;
  std::string versao;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;

 protected:
  // The digits of a valid access key; anything else raises "Chave \"<value>\" inválida.".
  void DefinirChave(const std::string& chave);
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;
  std::string PrefixoArquivo() override { return chave_; }
  // The digest of the answer's protocol, for the log.
  virtual std::string DigestDaResposta() const = 0;
  // The answer's header (version, environment, application, code, reason, state) into
  // the fields; its reason is Msg.
  template <class Resposta>
  void LerSituacao(const Resposta& r) {
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    XMotivo = r.xMotivo;
    cUF = r.cUF;
    this->Msg = XMotivo;
  }
  std::string chave_;
};

// One event request to the authority: what every family's event service has alike.
template <class Frame>
class EventSend : public ProfiledService<Frame> {
 public:
  EventSend(typename Frame::Owner& owner, const ServiceProfile& tabela);
  void Clear() override;

  std::int64_t idLote = 0;
  int cStat = 0;
  std::string xMotivo;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;

 protected:
  std::string TextoDeFalha(const std::exception&) override;
  std::string PrefixoArquivo() override { return std::to_string(idLote); }
};

// What a synchronous reception logs of its answer (`chave` names the key's element).
std::string LogDaRecepcao(const std::string& versao, TZAZiTipoAmbiente tpAmb, const std::string& verAplic, int cStat,
                          const std::string& xMotivo, int cUF, core::DateTime recebimento, const char* chave,
                          const std::string& valorChave);
// What an event service logs of its answer (a registration time only when given).
std::string LogDoEvento(const std::string& versao, TZAZiTipoAmbiente tpAmb, const std::string& verAplic, int cStat,
                        const std::string& xMotivo, core::DateTime registro);
// What the distribution services log of their answer and say of a failure.
std::string LinhasDaDistribuicao(const TRetDistDFeInt& r);
std::string FalhaDaDistribuicao();

// Sends a complete request message the caller gives (XMLEnvio, its root carrying the
// versao attribute) with SoapActionEnvio to URLEnvio, which must be an https address
// on a host of the services table; the answer's body is left in RetWS. Nothing is
// written to disk.
template <class Frame>
class GenericSend : public ProfiledService<Frame> {
 public:
  GenericSend(typename Frame::Owner& owner, const ServiceProfile& tabela);
  void Clear() override;

  std::string XMLEnvio;
  std::string URLEnvio;
  std::string SoapActionEnvio;
  const std::string& Versao() const { return versao_; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  std::string GerarVersaoDadosSoap() override;
  bool TratarResposta() override;
  std::string TextoDeFalha(const std::exception&) override;

 private:
  std::string versao_;
};

}  // namespace orvane::dfe
