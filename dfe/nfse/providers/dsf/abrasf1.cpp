// DSF 1.00 (ABRASF 1): the "nfse:<Op>V3" operation elements with the header in "arg0" and
// the message in "arg1", both as CDATA, no SOAP action, the answer under "return". The
// messages are in the ABRASF site's short namespace, which the service wants written with
// one slash after "http:"; that form is given to each message before it is signed, so the
// signature covers the bytes sent, while the schema still checks it in the published form.
// The header is fixed: "ns2:cabecalho" of version 3. Taxes and rate are always written.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {

// The short namespace as the service takes it: "http:/" + host + "/nfse.xsd".
const char* const kNsBarraUnicaDSF = "http:/www.abrasf.org.br/nfse.xsd";

std::string alterarNameSpaceDSF(const std::string& mensagem) {
  return core::replaceAll(mensagem, kNamespaceAbrasfCurto, kNsBarraUnicaDSF);
}

class TZAZiNFSeProviderDSF : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderDSF(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaDSF()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigAssinar().LoteRps = ConfigAssinar().CancelarNFSe = true;
    SetXmlNameSpace(kNamespaceAbrasfCurto);
    ConfigWebServices().AtribVerLote = "versao";
    ConfigMsgDados().DadosCabecalho = std::string("<ns2:cabecalho versao=\"3\" xmlns:ns2=\"") + kNsBarraUnicaDSF +
                                      "\"><versaoDados>3</versaoDados></ns2:cabecalho>";
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrAliquota = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
        w.NrOcorrValorCsll = w.NrOcorrValorIss = 1;
  }
  std::string ServicoNamespace() override { return kNamespaceAbrasfCurto; }

  // Each message in the form sent before its signing step.
  void AssinarEmitir(TNFSeEmiteResponse& r) override {
    r.ArquivoEnvio = alterarNameSpaceDSF(r.ArquivoEnvio);
    TZAZiNFSeProviderFamiliaV1::AssinarEmitir(r);
  }
  void AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override {
    r.ArquivoEnvio = alterarNameSpaceDSF(r.ArquivoEnvio);
    TZAZiNFSeProviderFamiliaV1::AssinarConsultaSituacao(r);
  }
  void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    r.ArquivoEnvio = alterarNameSpaceDSF(r.ArquivoEnvio);
    TZAZiNFSeProviderFamiliaV1::AssinarConsultaLoteRps(r);
  }
  void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    r.ArquivoEnvio = alterarNameSpaceDSF(r.ArquivoEnvio);
    TZAZiNFSeProviderFamiliaV1::AssinarConsultaNFSeporRps(r);
  }
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    r.ArquivoEnvio = alterarNameSpaceDSF(r.ArquivoEnvio);
    TZAZiNFSeProviderFamiliaV1::AssinarConsultaNFSe(r);
  }
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    r.ArquivoEnvio = alterarNameSpaceDSF(r.ArquivoEnvio);
    TZAZiNFSeProviderFamiliaV1::AssinarCancelaNFSe(r);
  }
  // The schema sees the message in the published namespace; the text sent stays as signed.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    const std::string enviado = r.ArquivoEnvio;
    r.ArquivoEnvio = core::replaceAll(enviado, kNsBarraUnicaDSF, kNamespaceAbrasfCurto);
    TZAZiNFSeProviderFamiliaV1::ValidarSchema(r, metodo);
    r.ArquivoEnvio = enviado;
  }
};

}  // namespace

const TFamiliaSoap& FamiliaDSF() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    TOperacaoSoap x{m, std::string("nfse:") + op, TFormaCorpo::CdataPar, "", {"return", resposta}, "arg1", "arg0"};
    return x;
  };
  static const TFamiliaSoap f{
      "DSF",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRpsV3", "EnviarLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRpsV3", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRpsV3", "ConsultarSituacaoLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRpsV3", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSe, "ConsultarNfseV3", "ConsultarNfseResposta"),
       o(M::tmCancelarNFSe, "CancelarNfseV3", "CancelarNfseResposta")},
      {tratamento::FormaUtf8, tratamento::RemoverDeclaracao, tratamento::CorpoSoap, tratamento::DecodificarEntidades}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDSF(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDSF>(c);
}

}  // namespace orvane::dfe::nfse
