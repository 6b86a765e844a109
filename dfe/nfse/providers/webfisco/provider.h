#pragma once
// The WebFisco family (1.00 and 1.01) and its Facundo and FGMaiss variants: one
// "EnvNfe" per call as the SOAP 1.1 body, the queries "ConsultaNfe" (by RPS, tipo 2, or
// by NFS-e, tipo 1) and the cancellation "CancelaNfe", each with the login, over TLS
// without a client certificate. Every action is the family's base followed by the
// operation's path; the answers are flat "return" > "item" records led by "okk".
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/providers/webfisco/gravar_xml.h"
#include "dfe/nfse/providers/webfisco/ler_xml.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceWebFisco : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;

  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  // The base of every SOAP action, ending in "/issqn/wservice/".
  virtual std::string GetSoapActionBase();

 protected:
  bool Producao();

 private:
  std::string chamar(const std::string& caminho, const std::string& msg);
};
class TZAZiNFSeXWebserviceWebFisco101 : public TZAZiNFSeXWebserviceWebFisco {
 public:
  using TZAZiNFSeXWebserviceWebFisco::TZAZiNFSeXWebserviceWebFisco;
};

class TZAZiNFSeXWebserviceFacundo : public TZAZiNFSeXWebserviceWebFisco {
 public:
  using TZAZiNFSeXWebserviceWebFisco::TZAZiNFSeXWebserviceWebFisco;
  std::string GetSoapActionBase() override;
};
class TZAZiNFSeXWebserviceFacundo101 : public TZAZiNFSeXWebserviceFacundo {
 public:
  using TZAZiNFSeXWebserviceFacundo::TZAZiNFSeXWebserviceFacundo;
};
class TZAZiNFSeXWebserviceFGMaiss : public TZAZiNFSeXWebserviceWebFisco {
 public:
  using TZAZiNFSeXWebserviceWebFisco::TZAZiNFSeXWebserviceWebFisco;
  std::string GetSoapActionBase() override;
};
class TZAZiNFSeXWebserviceFGMaiss101 : public TZAZiNFSeXWebserviceFGMaiss {
 public:
  using TZAZiNFSeXWebserviceFGMaiss::TZAZiNFSeXWebserviceFGMaiss;
};

class TNFSeW_Facundo : public TNFSeW_WebFisco {
 public:
  using TNFSeW_WebFisco::TNFSeW_WebFisco;
  std::string NomeClasse() const override { return "TNFSeW_Facundo"; }
};
class TNFSeW_Facundo101 : public TNFSeW_WebFisco101 {
 public:
  using TNFSeW_WebFisco101::TNFSeW_WebFisco101;
  std::string NomeClasse() const override { return "TNFSeW_Facundo101"; }
};
class TNFSeW_FGMaiss : public TNFSeW_WebFisco {
 public:
  using TNFSeW_WebFisco::TNFSeW_WebFisco;
  std::string NomeClasse() const override { return "TNFSeW_FGMaiss"; }
};
class TNFSeW_FGMaiss101 : public TNFSeW_WebFisco101 {
 public:
  using TNFSeW_WebFisco101::TNFSeW_WebFisco101;
  std::string NomeClasse() const override { return "TNFSeW_FGMaiss101"; }
};
class TNFSeR_Facundo : public TNFSeR_WebFisco {
 public:
  using TNFSeR_WebFisco::TNFSeR_WebFisco;
  std::string NomeClasse() const override { return "TNFSeR_Facundo"; }
};
class TNFSeR_Facundo101 : public TNFSeR_WebFisco101 {
 public:
  using TNFSeR_WebFisco101::TNFSeR_WebFisco101;
  std::string NomeClasse() const override { return "TNFSeR_Facundo101"; }
};
class TNFSeR_FGMaiss : public TNFSeR_WebFisco {
 public:
  using TNFSeR_WebFisco::TNFSeR_WebFisco;
  std::string NomeClasse() const override { return "TNFSeR_FGMaiss"; }
};
class TNFSeR_FGMaiss101 : public TNFSeR_WebFisco101 {
 public:
  using TNFSeR_WebFisco101::TNFSeR_WebFisco101;
  std::string NomeClasse() const override { return "TNFSeR_FGMaiss101"; }
};

class TZAZiNFSeProviderWebFisco : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderWebFisco"; }

  // Each message element (under the list element, else the root) one error: its
  // "Codigo" and "Descricao", else its own text as the description.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& lista, const std::string& mensagem);
  static std::string PrepararRpsParaLote(const std::string& xmlRps) { return xmlRps; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

  // The address of the service in the environment in use; raises without one.
  std::string UrlWebFisco(TMetodo metodo);

 private:
  // The login checks of the queries and the cancellation (first failure only).
  bool ConferirLogin(TNFSeWebserviceResponse& r);
  // "ConsultaNfe" or "CancelaNfe" with the login, the key, the kind and the reason.
  std::string MensagemLogin(const char* raiz, const std::string& ctr, const char* tipo, const std::string* obs);
  // The query answer into the response; the returned NFS-e into its note.
  void LerConsulta(TNFSeWebserviceResponse& r, std::string& numeroRps, std::string& codigo);
};

class TZAZiNFSeProviderWebFisco101 : public TZAZiNFSeProviderWebFisco {
 public:
  using TZAZiNFSeProviderWebFisco::TZAZiNFSeProviderWebFisco;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderWebFisco101"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};

class TZAZiNFSeProviderFacundo : public TZAZiNFSeProviderWebFisco {
 public:
  using TZAZiNFSeProviderWebFisco::TZAZiNFSeProviderWebFisco;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderFacundo"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};
class TZAZiNFSeProviderFacundo101 : public TZAZiNFSeProviderWebFisco101 {
 public:
  using TZAZiNFSeProviderWebFisco101::TZAZiNFSeProviderWebFisco101;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderFacundo101"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};
class TZAZiNFSeProviderFGMaiss : public TZAZiNFSeProviderWebFisco {
 public:
  using TZAZiNFSeProviderWebFisco::TZAZiNFSeProviderWebFisco;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderFGMaiss"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};
class TZAZiNFSeProviderFGMaiss101 : public TZAZiNFSeProviderWebFisco101 {
 public:
  using TZAZiNFSeProviderWebFisco101::TZAZiNFSeProviderWebFisco101;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderFGMaiss101"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderWebFisco(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderWebFisco101(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFacundo(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFacundo101(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFGMaiss(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFGMaiss101(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
