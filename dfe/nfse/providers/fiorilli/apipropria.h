#pragma once
// Fiorilli on its own interface over the national documents (the city's Params with
// "APIPropria:", layouts 1.00 and 1.01): the signed DPS sent one at a time or in a
// "LoteDps" inside the family's SOAP elements ("fio:"), the batch queried by its
// protocol; in 1.01 the NFS-e also queried by DPS and by key with "ConsultarNfseEnvio".
// Events and the other national queries go as REST/JSON to the national interface at
// the city's address. In 1.00 the DPS root is in the family's namespace and "infDPS"
// declares the national one, signed with exclusive canonicalisation; in 1.01 the DPS is
// the national one throughout.
#include <memory>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceFiorilliAPIPropria : public TZAZiNFSeXWebserviceMisto1 {
 public:
  using TZAZiNFSeXWebserviceMisto1::TZAZiNFSeXWebserviceMisto1;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorChave(const std::string& cabecalho, const std::string& msg) override;
  std::string EnviarEvento(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarEvento(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarDFe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarParam(const std::string& cabecalho, const std::string& msg) override;
  std::string ObterDANFSE(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // JSON and PDF as they came; XML without declarations, blanks between tags and the
  // service prefixes. Character references stay: the NFS-e is kept as received.
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // A REST call (JSON) goes to the national interface: every body of an error status
  // reaches the answer step.
  bool RespostaDeServico(const std::string& corpo) override;
};

class TZAZiNFSeProviderFiorilliAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderFiorilliAPIPropria"; }

  // The family's namespace (the SOAP elements and, in 1.00, the DPS root).
  static const char* NamespaceFamilia();

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;

  // The methods that go in the family's SOAP envelope.
  virtual bool MetodoSoap(TMetodo m) const;
  // The message tag of the emission answer's "ListaMensagens".
  virtual const char* TagMensagem() const { return "Mensagem"; }
  // Exclusive canonicalisation around the DPS signing (1.00).
  virtual bool C14NExclusivaDps() const { return true; }
  // The issuer's CNPJ (or CPF) and inscription as the family's request elements.
  std::string IdentificacaoEmitente() const;
  // The NFS-e documents ("NFSe") under `lista` of `raiz` into their notes and the
  // summary; false (X203 added) when there is none or one has no "infNFSe".
  bool LerNFSeRetornadas(TNFSeWebserviceResponse& r, platform::dfe::XmlElement no);
};

class TZAZiNFSeProviderFiorilliAPIPropria101 : public TZAZiNFSeProviderFiorilliAPIPropria {
 public:
  using TZAZiNFSeProviderFiorilliAPIPropria::TZAZiNFSeProviderFiorilliAPIPropria;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderFiorilliAPIPropria101"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  bool MetodoSoap(TMetodo m) const override;
  const char* TagMensagem() const override { return "mensagem"; }
  bool C14NExclusivaDps() const override { return false; }
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;

 private:
  void LerConsultaNFSe(TNFSeWebserviceResponse& r);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderFiorilliAPIPropria(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFiorilliAPIPropria101(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
