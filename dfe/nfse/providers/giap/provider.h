#pragma once
// The Giap own layout (1.00) and Intertec's: the batch "nfe" of "notaFiscal" documents,
// the NFS-e query by verification code and the cancellation posted bare
// ("application/xml") to the city's addresses over TLS without a client certificate,
// authenticated by two headers: "Authorization" (municipal registration "-" key) and
// "postman-token" (the key). The service answers "notaFiscal" elements with a status
// and its messages, or plain text, which is made such an answer.
#include <memory>
#include <string>

#include "dfe/nfse/abrasf/provider_v1.h"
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

class TZAZiNFSeXWebserviceGiap101 : public TZAZiNFSeXWebserviceGiap {
 public:
  using TZAZiNFSeXWebserviceGiap::TZAZiNFSeXWebserviceGiap;
};

// The query and cancellation messages and the answers of the family, which both of its
// providers (1.00 on the own layout, 1.01 on ABRASF 1.00) share.
struct TRespostasGiap {
  // The status of the answer's first "notaFiscal" (or of its root) and its messages;
  // 1.01 reads messages coded in attributes ("code", "message") as well.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, bool v101);
  static bool Ler(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d, bool v101);
  static void MensagemConsulta(TZAZiNFSeX& owner, TNFSeConsultaNFSeporRpsResponse& r);
  static void MensagemCancelamento(TNFSeCancelaNFSeResponse& r);
  static void Emissao(TZAZiNFSeXProvider& p, TZAZiNFSeX& owner, TNFSeEmiteResponse& r, bool v101);
  static void Consulta(TNFSeConsultaNFSeporRpsResponse& r, bool v101);
  static void Cancelamento(TNFSeCancelaNFSeResponse& r, bool v101);
  // The value of the attribute of that name, else the text of the child of that name.
  static std::string ObterValorAtributoOuTag(platform::dfe::XmlElement no, const std::string& nome);
};

class TZAZiNFSeProviderGiap : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderGiap"; }

  std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
  TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const override;
  std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const override;

  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r) {
    TRespostasGiap::ProcessarMensagemErros(raiz, r, false);
  }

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

};

class TZAZiNFSeProviderIntertec : public TZAZiNFSeProviderGiap {
 public:
  using TZAZiNFSeProviderGiap::TZAZiNFSeProviderGiap;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderIntertec"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
};

// 1.01: the signed ABRASF 1.00 batch over the family's transport and answers.
class TZAZiNFSeProviderGiap101 : public TZAZiNFSeProviderABRASFv1 {
 public:
  using TZAZiNFSeProviderABRASFv1::TZAZiNFSeProviderABRASFv1;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderGiap101"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGiap(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGiap101(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderIntertec(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
