#pragma once
// ISSBarueri: the RPS travel as a positional remessa file (header "1", the notes' lines,
// trailer "9"), base64 inside a small XML message, over SOAP 1.2 with the company's
// client certificate. The sending gives a protocol; the status query gives the name of
// the return file, whose download carries either the sent lines with their error codes
// or the positional NFS-e file (and the link of its XML form). A cancellation is a
// remessa of one RPS with situation "C". The services-taken query reads the XML NFS-e
// into a list of its own.
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfse/model/nfse.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceISSBarueri : public TZAZiNFSeXWebserviceSoap12 {
 public:
  static constexpr const char* kNamespace = "http://www.barueri.sp.gov.br/nfe";
  using TZAZiNFSeXWebserviceSoap12::TZAZiNFSeXWebserviceSoap12;
  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSeServicoTomado(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 private:
  std::string chamar(const char* operacao, const std::string& msg);
};

// One NFS-e of the services-taken answer: as received and as read.
struct TNfseServicoTomado {
  std::string Xml;
  TNFSe NFSe;
};

class TZAZiNFSeProviderISSBarueri : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSBarueri"; }

  // The NFS-e of the last services-taken query (the component's notes stay as they are).
  const std::vector<TNfseServicoTomado>& ServicosTomados() const { return tomados_; }

  std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
  TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) const override;
  std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const override;
  std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const override;
  TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) const override;

  static void ProcessarMensagemErros(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  // The remessa is a file of lines: its line breaks are the layout's.
  std::string RemoverQuebraLinha(const std::string& texto) const override { return texto; }
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;

 private:
  // The remessa file: header, the notes' lines, trailer; `id` the file's identification.
  std::string Arquivo(const std::string& id, const std::string& linhas, const std::vector<TNotaFiscal*>& notas);
  std::string Mensagem(const std::string& nome, const std::string& arquivo);
  // The identification of a file led by a cancelled note: date and milliseconds, never
  // the same twice in a run.
  std::string IdentificacaoCancelamento();
  bool Carregar(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  bool Pmb004() const;
  std::vector<TNfseServicoTomado> tomados_;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSBarueri(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
