#pragma once
// ISSNet on its own interface (the city's Params with "APIPropria:"): the signed
// national DPS, restarted as "<DPS versao=\"1.01\">", inside ISSNet's own request
// elements (GerarNfseEnvio, or EnviarLoteDps[Sincrono]Envio with LoteDps) in SOAP 1.1
// operations under the national namespace; the answers' ListaNfse read into the notes;
// the query by DPS number and series; the cancellation as a signed pedRegEvento with
// a three-digit sequence inside CancelarNfseEnvio. The other queries are the national
// interface's.
#include <functional>
#include <memory>
#include <string>

#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceISSNetAPIPropria : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string EnviarEvento(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLinkNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorFaixa(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSeServicoPrestado(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSeServicoTomado(const std::string& cabecalho, const std::string& msg) override;

  // A byte order mark off; a PDF as it came; otherwise the SOAP body cleaned
  // (declaration, blanks, prefixes) and every "<br>" a blank.
  static std::string Limpar(const std::string& resposta);

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  // The operation in ISSNet's request form; `resposta` the answer element (null: the
  // operation's name with "Resposta").
  std::string chamar(const char* operacao, const char* resposta, const std::string& cabecalho, const std::string& msg);
};

class TZAZiNFSeProviderISSNetAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSNetAPIPropria"; }

  // The signed DPS as the request lists carry it: "<DPS versao=\"1.01\">", its content,
  // "</DPS>"; raises when the text holds no DPS element.
  static std::string DpsDaLista(const std::string& dps);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  // The range query and the queries of services provided and taken in ISSNet's own
  // elements; the query by key is the national one.
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;

 private:
  // "<Prestador>" with the issuer's CNPJ/CPF and IM (Emitente).
  std::string Prestador() const;
  std::string Emitente() const;
  // One NFS-e of a CompNfse into the response, a summary and its note (by DPS number,
  // else by NFS-e number), stored as the bytes of the NFSe element; false without it.
  // `ordem` is the NFS-e's place among the answer's NFSe elements.
  bool LerCompNfse(platform::dfe::XmlElement comp, TNFSeWebserviceResponse& r, std::size_t ordem);
  // The messages of `lista` (when there is one) and the CompNfse entries of `itens`, in
  // order, until one cannot be read (with `paraSemNfse`, also before an entry without its
  // NFSe); how many were tried. `situacaoLida`, when given, is the situation after each
  // one read.
  std::size_t LerCompNfses(platform::dfe::XmlElement lista, platform::dfe::XmlElement itens, TNFSeWebserviceResponse& r,
                           bool paraSemNfse, const char* situacaoLida = nullptr);
  // The answer opened (nothing more when it cannot be) and `passo` run on its root; a
  // failure is an X999 error. Then, unless the step returned false, the success is that
  // of no errors.
  void LerResposta(TNFSeWebserviceResponse& r, const std::function<bool(platform::dfe::XmlElement)>& passo);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNetAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
