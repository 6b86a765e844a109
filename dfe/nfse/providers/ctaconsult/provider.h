#pragma once
// The CTAConsult family: one RPS per emission ("nfseLote") and the cancellation
// ("cancelamentoNfseLote"), both through the SOAP 1.1 operation "executar" whose "arg0"
// carries the escaped header (version and environment) and "arg1" the escaped message,
// authenticated by the issuer's authorisation key, without a client certificate. The
// answer comes back escaped in "return".
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/xml/reader.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceCTAConsult : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceCTAConsult(TZAZiNFSeX& owner, TMetodo metodo, std::string url);

  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 private:
  std::string chamar(const std::string& cabecalho, const std::string& msg, const char* resposta);
};

// The family's reader: a loaded NFS-e gives only its link; an RPS nothing.
class TNFSeR_CTAConsult : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_CTAConsult"; }
};

class TZAZiNFSeProviderCTAConsult : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderCTAConsult"; }
  bool UsaCodigoTOM() const override { return true; }

  std::string TributacaoToStr(TTributacao t) const override;
  TTributacao StrToTributacao(bool& ok, std::string_view s) const override;
  std::string TributacaoDescricao(TTributacao t) const override;

  // Each message element (under the list element, else the root) one error with its
  // "codigo" and "descricao".
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& lista, const std::string& mensagem);
  // The content of the RPS's "nfse" element.
  static std::string PrepararRpsParaLote(const std::string& xmlRps);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  // Whole item quantities only (the layout's "quantidade" is an integer).
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  // The municipality, date-time and key that open both messages.
  void GerarAbertura(platform::dfe::XmlElement raiz, const std::string& dataHora, bool intermediada);
  bool Ler(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCTAConsult(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
