#pragma once
// The Giap own layout (1.00) and Intertec's: the batch "nfe" of "notaFiscal" documents,
// the NFS-e query by verification code and the cancellation posted bare
// ("application/xml") to the city's addresses over TLS without a client certificate,
// authenticated by two headers: "Authorization" (municipal registration "-" key) and
// "postman-token" (the key). The service answers "notaFiscal" elements with a status
// and its messages, or plain text, which is made such an answer.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceGiap : public TZAZiNFSeXWebserviceNoSoap {
 public:
  using TZAZiNFSeXWebserviceNoSoap::TZAZiNFSeXWebserviceNoSoap;

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

  // The two headers of the family for the issuer's registration and key.
  static std::vector<std::pair<std::string, std::string>> Cabecalhos(const std::string& inscMun,
                                                                      const std::string& chave);
  // The answer as the answer steps read it: a text without markup made the family's
  // message; XML cleaned by the family's chain of steps.
  static std::string TratarRetornoGiap(const std::string& resposta);

 protected:
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  std::string TratarXmlRetornado(const std::string& resposta) override { return TratarRetornoGiap(resposta); }
  // The service answers its refusals with an error status and its own "notaFiscal".
  bool RespostaDeServico(const std::string& corpo) override;

 private:
  std::string postar(const std::string& msg);
};

class TZAZiNFSeProviderGiap : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderGiap"; }

  std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
  TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const override;
  std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const override;

  // The status of the answer's first "notaFiscal" (or of its root) and its messages.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r);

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
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  bool LerResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // The note of an RPS number as the service writes it (without leading zeros).
  TNotaFiscal* NotaDoRps(const std::string& numeroRps);
};

class TZAZiNFSeProviderIntertec : public TZAZiNFSeProviderGiap {
 public:
  using TZAZiNFSeProviderGiap::TZAZiNFSeProviderGiap;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderIntertec"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGiap(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderIntertec(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
