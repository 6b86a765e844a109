/*
 * Declares a SOAP client and a provider for the base layout, plus subclasses that change only what
 * differs. The provider creates the client, the XML writer and the XML reader through its Criar
 * methods, so a variant swaps its parts by overriding those. Versao() covers the smaller
 * differences in code the variants share, such as the cancellation message. Each variant is
 * obtained through its own criarProvider function.
 */
#pragma once
// SigISS (1.00, 1.01, 1.03) over SOAP 1.1 without a client certificate: one "GerarNota"
// at a time, the query by number and the cancellation, each action the city's
// "urn:sigiss_ws" followed by "#" and the operation; the issuer's web-service password
// (and in 1.03 its user) travel in the message. Answers carry "RetornoNota",
// "DadosNota" or the 1.03 mirror and the messages of "DescricaoErros".
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

// Maps the issue, query and cancel methods to operation names, all sent through chamar.
class TZAZiNFSeXWebserviceSigISS : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceSigISS(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string soapAction);
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  std::string chamar(const std::string& sufixo, const std::string& msg);
  // Configured action without the "#" suffix; chamar adds the operation on each call, so it must
  // not contain one already.
  std::string acao_;
};

// Differs from its base in the query operation alone; issuing and cancelling keep the same names.
class TZAZiNFSeXWebserviceSigISS103 : public TZAZiNFSeXWebserviceSigISS {
 public:
  using TZAZiNFSeXWebserviceSigISS::TZAZiNFSeXWebserviceSigISS;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
};

class TZAZiNFSeProviderSigISS : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSigISS"; }

  // The answer's attributes of the SOAP encoding removed (each with its blank).
  static std::string AjustarXmlRetorno(const std::string& xml);
  // Whether a message of the city is not an error.
  static bool NaoEhErro(const std::string& id, const std::string& erro, const std::string& processo);
  // Adds to the lists of r without clearing them; item names the message element and grupo the
  // element that holds the messages.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& item,
                                     const std::string& grupo);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

  // Selects the cancellation layout. A subclass that does not override it gets the 1.00 message.
  virtual int Versao() const { return 100; }
  // The caller owns d, because the elements it reads from the document are used after this method
  // returns.
  bool carregar(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // Writes one element, with the value trimmed and escaped.
  std::string e(const std::string& tag, const std::string& valor) const;
};

// Changes the writer, the reader and the version number; the query and the answer handling are
// those of 1.00.
class TZAZiNFSeProviderSigISS101 : public TZAZiNFSeProviderSigISS {
 public:
  using TZAZiNFSeProviderSigISS::TZAZiNFSeProviderSigISS;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSigISS101"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  int Versao() const override { return 101; }
};

// Has its own query message and answer, and a client of its own for the query operation. Issuing
// and cancelling run through the inherited methods.
class TZAZiNFSeProviderSigISS103 : public TZAZiNFSeProviderSigISS {
 public:
  using TZAZiNFSeProviderSigISS::TZAZiNFSeProviderSigISS;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSigISS103"; }
  // Public because the base provider's PrepararCancelaNFSe also uses it when Versao() is 103.
  static constexpr const char* kNamespace103 = "http://www.sigiss.com.br/ws/v1_03";

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  int Versao() const override { return 103; }
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigISS(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigISS101(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigISS103(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
