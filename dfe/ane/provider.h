#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dfe/ane/codes/conversions.h"
#include "dfe/ane/webservices/respostas.h"
#include "dfe/common/conversions.h"

namespace orvane::platform::dfe {
class XmlElement;
}

// The insurers' providers: the interface the component calls, the base with the fixed
// send and query flow, the base of the insurers' own messages, the factory, and the
// parameters a provider reads from its insurer's section of the service table.
namespace orvane::dfe::ane {

class TZAZiANe;
class TANe;
class TZAZiANeWebservice;

// Free-form parameters of an insurer: "name:value|name:value".
class TZAZiANeConfigParams {
 public:
  const std::string& AsString() const { return asString_; }
  // The same text again changes nothing; another one replaces the parameters.
  void SetAsString(const std::string& texto);
  bool TemParametro(const std::string& param) const;
  std::string ValorParametro(const std::string& param) const;
  bool ParamTemValor(const std::string& param, const std::string& valor) const;
  // The parsed lines "name=value".
  const std::vector<std::string>& Linhas() const { return linhas_; }

 private:
  std::string asString_;
  std::vector<std::string> linhas_;
};

struct TConfigGeral {
  std::string Identificador;
  bool UseCertificateHTTP = false;
  bool UseAuthorizationHeader = false;
  TZAZiANeConfigParams Params;
  TSeguradora Seguradora = TSeguradora::segNenhum;
  TVersaoANe Versao = TVersaoANe::ve200;
  TZAZiTipoAmbiente Ambiente = TZAZiTipoAmbiente::taHomologacao;
};

struct TWebserviceInfo {
  std::string LinkURL, NameSpace, XMLNameSpace, SoapAction, Enviar, Consultar;
};

struct TConfigWebServices {
  std::string VersaoDados, VersaoAtrib, AtribVerLote;
  TWebserviceInfo Producao, Homologacao;
};

struct TDocElement {
  std::string xmlns, InfElemento, DocElemento;
};

struct TConfigMsgDados {
  // The SOAP header content of the next send.
  std::string DadosCabecalho;
  TDocElement Enviar, Consultar;
};

struct TConfigAssinar {
  bool Enviar = false, Consultar = false;
};

struct TConfigSchemas {
  std::string Enviar, Consultar;
  bool Validar = false;
};

class IZAZiANeProvider {
 public:
  virtual ~IZAZiANeProvider() = default;
  virtual void GerarXml(const TANe& ane, std::string& xml, std::string& alertas) = 0;
  virtual bool LerXML(const std::string& xml, TANe& ane, std::string& xmlTratado) = 0;
  virtual void Enviar() = 0;
  virtual void Consultar() = 0;
  virtual TConfigGeral& GetConfigGeral() = 0;
  virtual TConfigWebServices& GetConfigWebServices() = 0;
  virtual TConfigMsgDados& GetConfigMsgDados() = 0;
  virtual TConfigAssinar& GetConfigAssinar() = 0;
  virtual TConfigSchemas& GetConfigSchemas() = 0;
  virtual std::string GetSchemaPath() = 0;
};

class TZAZiANeProvider : public IZAZiANeProvider {
 public:
  // Raises "Componente ZAZiANe não informado" without a component. The insurer's
  // SetupConfig must run from the most derived constructor (Init).
  explicit TZAZiANeProvider(TZAZiANe* owner);

  TConfigGeral ConfigGeral;
  TConfigWebServices ConfigWebServices;
  TConfigMsgDados ConfigMsgDados;
  TConfigAssinar ConfigAssinar;
  TConfigSchemas ConfigSchemas;

  TANeEnviarResponse& EnviarResponse();
  TANeConsultarResponse& ConsultarResponse();

  void GerarXml(const TANe&, std::string&, std::string&) override {}
  // The loaded text stays in the document's xmlDFe; the treated text is the same text.
  bool LerXML(const std::string& xml, TANe& ane, std::string& xmlTratado) override;
  void Enviar() override;
  void Consultar() override;
  TConfigGeral& GetConfigGeral() override { return ConfigGeral; }
  TConfigWebServices& GetConfigWebServices() override { return ConfigWebServices; }
  TConfigMsgDados& GetConfigMsgDados() override { return ConfigMsgDados; }
  TConfigAssinar& GetConfigAssinar() override { return ConfigAssinar; }
  TConfigSchemas& GetConfigSchemas() override { return ConfigSchemas; }
  std::string GetSchemaPath() override;

  // Runs SetupConfig; called once by the factory after construction.
  void Init() { SetupConfig(); }

 protected:
  virtual void SetupConfig();
  virtual void LoadServiceUrls();
  virtual std::unique_ptr<TZAZiANeWebservice> NewServiceClient(TMetodo metodo) = 0;
  virtual void ValidateMessage(TANeWebserviceResponse& resposta, TMetodo metodo);
  virtual void PrepareSend(TANeEnviarResponse& resposta) = 0;
  virtual void SignSend(TANeEnviarResponse& resposta);
  virtual void ReadSendAnswer(TANeEnviarResponse& resposta) = 0;
  virtual void PrepareQuery(TANeConsultarResponse& resposta) = 0;
  virtual void SignQuery(TANeConsultarResponse& resposta);
  virtual void ReadQueryAnswer(TANeConsultarResponse& resposta) = 0;

  // The URL of the service in the environment of the web-service settings.
  std::string ServiceUrl(TMetodo metodo) const;
  // The service URL, or the insurer's missing-URL refusal.
  std::string ServiceUrlExigida(TMetodo metodo) const;
  void SetSchemaFile(const std::string& nome);

  TZAZiANe& owner_;

 private:
  template <class R>
  void fluxo(R& resposta, TMetodo metodo);
  void assinar(TANeWebserviceResponse& resposta, const TDocElement& elementos);
};

// The base of the insurers' own messages: no service until the insurer gives one.
class TZAZiANeProviderProprio : public TZAZiANeProvider {
 public:
  using TZAZiANeProvider::TZAZiANeProvider;

  // The XML with a UTF-8 declaration (unchanged when it already declares UTF-8).
  static std::string ToUtf8Xml(const std::string& xml);
  // CR LF and lone CR become LF, then every LF becomes `quebra`.
  static std::string ReplaceLineBreaks(const std::string& texto, const std::string& quebra);

 protected:
  void PrepareSend(TANeEnviarResponse& resposta) override;
  void ReadSendAnswer(TANeEnviarResponse&) override {}
  void PrepareQuery(TANeConsultarResponse& resposta) override;
  void ReadQueryAnswer(TANeConsultarResponse&) override {}
};

class TZAZiANeProviderManager {
 public:
  // A new provider of the component's insurer; empty for segNenhum.
  static std::shared_ptr<IZAZiANeProvider> GetProvider(TZAZiANe& ane);
};

}  // namespace orvane::dfe::ane
