#pragma once
#include <string>

#include "dfe/common/webservice.h"
#include "dfe/nfe/codes/conversions.h"
#include "dfe/nfe/settings.h"

namespace orvane::dfe::nfe {

class TZAZiNFe;
class TNotasFiscais;

// What every NF-e service adds to the template: the component status while it runs,
// the layout that names its endpoint in the services table, no SOAP header in layout
// 4.00, and the TLS version and header restored after each call.
class TNFeWebService : public TDFeWebService {
 public:
  explicit TNFeWebService(TZAZiNFe& owner);

  TStatusZAZiNFe Status = TStatusZAZiNFe::stIdle;
  TLayOut Layout = TLayOut::LayNfeStatusServico;

  void Clear() override;

 protected:
  TConfiguracoesNFe& Cfg();
  void PrepararServico() override;
  // The configured state (or SVC-AN/SVC-RS in those contingencies), environment and
  // model, asked with the configured layout version.
  void DefinirURL() override;
  void EncerrarServico() override;
  // The integrator parameters of every NF-e service (versaoDados, cUF, the component
  // "NFE"/"NFCE") and each service's own method and parameters.
  void PrepararIntegrador() override;
  // An NF-e (model 55) is sent past the integrator, which is attached again afterwards.
  void Transmitir() override;
  // The model of what this call sends (the configured one unless the service knows it).
  virtual TpcnModeloDF ModeloDoEnvio() const;
  // Whether the integrator gets the number, time and value of the first loaded document.
  virtual bool LevaNotaAoIntegrador() const { return false; }
  // Puts back the TLS version and the SOAP header of before the call.
  void Restaurar();
  std::string UrlBaseWsdl() override;
  std::string GerarVersaoDadosSoap() override;
  std::string ElementoCUF() override;
  // The model of an access key (its digits 21-22), the configured one otherwise.
  TpcnModeloDF ModeloDaChave(const std::string& chave) const;
  // Looks the service of Layout up: URL and VersaoServico ("0.00"), and what the table
  // names of its WSDL service and SOAP action.
  void LerServico(TpcnModeloDF modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente, double versao);
  // The layout version of a batch: its first invoice's, or the configured one.
  TpcnVersaoDF VersaoDoLote(TNotasFiscais& notas) const;
  // The endpoint of a batch service: model, state and environment from the first
  // invoice (which must be of the configured environment), `autorizacao` where the
  // authorisation services apply, else `recepcao`, asked with the batch's version.
  void LerServicoDoLote(TNotasFiscais& notas, TpcnVersaoDF versaoDF, TLayOut autorizacao, TLayOut recepcao);
  // The SOAP header element as it was before this call.
  const std::string& HeaderSalvo() const { return headerSalvo_; }
  // Servico := UrlBaseWsdl + `servico` and SoapAction := Servico + "/" + `operacao`,
  // each unless the table gave one; an empty operation makes SoapAction := Servico.
  void DefinirServicoPadrao(const std::string& servico, const std::string& operacao);

  TZAZiNFe& nfe_;
  TZAZiTipoAmbiente TpAmb_ = TZAZiTipoAmbiente::taHomologacao;
  int cUFLote_ = 0;
  std::string servicoTabela_;
  std::string acaoTabela_;

 private:
  TSSLTipo sslSalvo_ = TSSLTipo::TLSv1_2;
  std::string headerSalvo_;
  bool salvo_ = false;
};

// Sends a complete request message the caller gives (XMLEnvio, with a versao attribute
// on its root) to URLEnvio with SoapActionEnvio; the answer body is left in RetWS.
class TNFeEnvioWebService : public TNFeWebService {
 public:
  explicit TNFeEnvioWebService(TZAZiNFe& owner);
  std::string NomeClasse() const override { return "TNFeEnvioWebService"; }

  std::string XMLEnvio;
  std::string URLEnvio;
  std::string SoapActionEnvio;
  const std::string& Versao() const { return versao_; }

  void Clear() override;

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

}  // namespace orvane::dfe::nfe
