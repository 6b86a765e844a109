#pragma once
// The GeisWeb family (1.00 and 1.01): the synchronous batch "EnviaLoteRps" of signed RPS,
// the batch query, the NFS-e query by number, the PDF link and the cancellation, each
// escaped in its SOAP 1.1 operation of the city's service namespace (the vendor's
// address, the environment and the city's "AliasCidade"). Answers list "Msg" faults and
// the "Nfse" (or "Rps") documents.
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceGeisWeb : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceGeisWeb(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string dominio);

  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLinkNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

  std::string AliasCidade();
  // The city's path in the vendor's tree: "producao/" or "homologacao/", "reforma/"
  // for layout 1.00, then the alias (in homologation "modelo").
  std::string CaminhoCidade();
  // "urn:" + the vendor's address + "/" + the city's path + the service script.
  std::string ServicoNamespace();
  std::string NameSpace() { return "xmlns:geis=\"" + ServicoNamespace() + "\""; }
  std::string SoapAction() { return ServicoNamespace() + "#"; }

 private:
  std::string chamar(const char* operacao, const char* interno, const char* acao, const char* resposta,
                     const std::string& msg);
  std::string dominio_;
};

class TZAZiNFSeProviderGeisWeb : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderGeisWeb"; }

  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override;
  std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;

  // Each "Msg" under the root one error: its "Erro" and "Status".
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& lista, const std::string& mensagem);
  // The vendor's domain, from which the schema and service namespaces are made.
  std::string FpURL;
  // The family's schema namespace for the layout version.
  std::string SchemaNamespace();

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
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  bool Ler(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // The element into the note of that RPS (or a new one), saved.
  void Guardar(platform::dfe::XmlElement e, const std::string& numeroRps);
  // Reads every element of an answer before any is stored: one that does not read
  // refuses the whole answer, naming its element.
  void ConferirLeitura(const std::vector<platform::dfe::XmlElement>& elementos);
  // The "Nfse" documents of an answer into their notes.
  void GuardarNfses(TNFSeWebserviceResponse& r, platform::dfe::XmlElement raiz);
  std::string CnpjDigitos() const;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGeisWeb(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
