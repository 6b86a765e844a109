#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "dfe/common/procdfe.h"
#include "dfe/common/documentwebservice.h"
#include "dfe/nfcom/events/evento.h"
#include "dfe/nfcom/settings.h"

// The NFCom web services on the template of dfe/common/webservice.h: one class per
// service, and the container the component owns. Every call is synchronous.
namespace orvane::dfe::nfcom {

class TZAZiNFCom;
class TNotasFiscais;
class TNotaFiscal;

// What every NFCom service adds to the frame: the layout that names its address in
// the service table, no SOAP header, the body element "nfcomDadosMsg", answers in
// "nfcomResultMsg" read without the NFCom namespace declarations.
class TNFComWebService : public DocumentWebServiceOf<TStatusNFCom, TLayOutNFCom> {
 public:
  using Owner = TZAZiNFCom;
  explicit TNFComWebService(TZAZiNFCom& owner);

 protected:
  TConfiguracoesNFCom& Cfg();
  void DefinirURL() override;
  std::string VersaoDoLayout() override;
  std::string DominioAutoridadeCompartilhada() override;
  void LerResposta(std::initializer_list<std::string_view> elementos, const char* raiz) override;
  // RetWS := the content of "nfcomResultMsg", checked not empty, without the NFCom
  // namespace declarations.
  void LerRetorno() { LerResposta({"nfcomResultMsg"}, nullptr); }
  TZAZiNFCom& nfcom_;
};

class TNFComStatusServico : public StatusService<TNFComWebService> {
 public:
  explicit TNFComStatusServico(TZAZiNFCom& owner);
};

class TNFComRecepcao : public ReceptionService<TNFComWebService> {
 public:
  TNFComRecepcao(TZAZiNFCom& owner, TNotasFiscais& notas);
  void Clear() override;

  std::unique_ptr<TRetConsSitNFCom> NFComRetornoSincrono;

  // The limit of the compressed, encoded data message, in characters.
  static constexpr std::size_t kLimiteDados = 1048576;
  // The refusal of an encoded message of that many characters; empty within the limit.
  static std::string ExcessoDeTamanho(std::size_t caracteres);

 protected:
  void PrepararServico() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;

 private:
  TNotasFiscais& notas_;
};

class TNFComConsulta : public KeyQuery<TNFComWebService> {
 public:
  TNFComConsulta(TZAZiNFCom& owner, TNotasFiscais& notas);
  void Clear() override;

  const std::string& NFComChave() const { return chave_; }
  // The digits of a valid access key; "Chave "<value>" inválida." otherwise.
  void SetNFComChave(const std::string& chave) { DefinirChave(chave); }
  std::string RetNFComDFe;
  std::unique_ptr<TProcDFe> protNFCom;
  // The processed events the last answer listed.
  TRetEventoNFComCollection procEventoNFCom;
  // The authority's answer as read.
  std::unique_ptr<TRetConsSitNFCom> Retorno;

 protected:
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string DigestDaResposta() const override { return protNFCom ? protNFCom->digVal : std::string(); }

 private:
  // Each processed event of the answer in a file of its own, when events are kept.
  void GravarEventosDaConsulta(const std::string& eventos);
  TNotasFiscais& notas_;
};

class TNFComEnvEvento : public EventSend<TNFComWebService> {
 public:
  TNFComEnvEvento(TZAZiNFCom& owner, TEventoNFCom& evento);
  void Clear() override;

  std::unique_ptr<TRetEventoNFCom> EventoRetorno;
  // The event of the holder this message carries: the layout takes one event per
  // message, so a batch goes out as one message per event.
  std::size_t Indice = 0;

 protected:
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  // The batch number; the later messages of a batch add their position, so that
  // no saved copy overwrites another's.
  std::string PrefixoArquivo() override;

 private:
  TEventoNFCom& evento_;
  TSchemaNFCom schemaEvento_ = TSchemaNFCom::schErroNFCom;
};

// Sends a complete request message the caller gives to an https address of a host
// the service table names.
class TNFComEnvioWebService : public GenericSend<TNFComWebService> {
 public:
  explicit TNFComEnvioWebService(TZAZiNFCom& owner);

 protected:
  // The answer's body, read without the NFCom namespace declarations.
  bool TratarResposta() override;
};

class TWebServices {
 public:
  explicit TWebServices(TZAZiNFCom& owner);
  ~TWebServices();

  TZAZiNFCom& ZAZiNFCom;
  TNFComStatusServico StatusServico;
  TNFComRecepcao Enviar;
  TNFComConsulta Consulta;
  TNFComEnvEvento EnvEvento;
  TNFComEnvioWebService EnvioWebService;

  // One reception; its refusal raised with its Msg.
  bool Envia();
};

// The NFCom element of a signed text, parsed: the element with its namespace,
// nothing outside it; "NFCom não encontrada no XML" when the text has none.
std::string ElementoNFCom(const std::string& xml);

}  // namespace orvane::dfe::nfcom
