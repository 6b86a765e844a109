#pragma once
// The SmarAPD family's own layout (version 1.00): the "nfd" RPS sent together as one
// signed "tbnfd", escaped inside the "sil:" SOAP request after the user's CPF and the
// password digest (Base64 of the SHA-1 of the upper-cased password in Windows-1252);
// the batch query by receipt, the NFS-e link and the signed cancellation.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceSmarAPD : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceSmarAPD(TZAZiNFSeX& owner, TMetodo metodo, std::string url);

  // "<cpfUsuario>" user "</cpfUsuario><hashSenha>" digest "</hashSenha>".
  std::string DadosUsuario() const;
  static std::string HashSenha(const std::string& senha);

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLinkNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string chamar(const std::string& corpo, const std::string& msg);
};

class TZAZiNFSeProviderSmarAPD : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSmarAPD"; }

  static const char* const kNamespaceServico;
  // The "return" messages of the answer's root into errors.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  bool LerResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSmarAPD(TZAZiNFSeX& componente);
// The ABRASF 2 variants (2.03; 2.04 with its "SubVersao" forms).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSmarAPD203(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSmarAPD204(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
