// Pronim 1.00 (ABRASF 1): the fixed header "tem:cabecalho" of version 1.00 in the SOAP
// Header, the message alone escaped in "tem:xmlEnvio" of the "tem:<Op>" elements, actions
// the service's namespace + "INFSEGeracao/<Op>" or "INFSEConsultas/<Op>"; no client
// certificate. The messages travel without the layout's namespace: they are built and
// signed without it and checked against the layout's schema on a copy that has it, so
// what leaves is what was signed.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {
const char* const kServicoPronim100 = "http://tempuri.org/";
}  // namespace

const TFamiliaSoap& FamiliaPronim100() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* servico, const char* resposta) {
    TOperacaoSoap x{m, std::string("tem:") + op, TFormaCorpo::EscapadoUnico, std::string("{ns}") + servico + "/" + op,
                    {std::string(op) + "Result", resposta}};
    x.campoDados = "tem:xmlEnvio";
    return x;
  };
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{
        "Pronim",
        false,
        "tem",
        {o(M::tmRecepcionar, "RecepcionarLoteRps", "INFSEGeracao", "EnviarLoteRpsResposta"),
         o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "INFSEConsultas", "ConsultarSituacaoLoteRpsResposta"),
         o(M::tmConsultarLote, "ConsultarLoteRps", "INFSEConsultas", "ConsultarLoteRpsResposta"),
         o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "INFSEConsultas", "ConsultarNfseRpsResposta"),
         o(M::tmConsultarNFSe, "ConsultarNfse", "INFSEConsultas", "ConsultarNfseResposta"),
         o(M::tmCancelarNFSe, "CancelarNfse", "INFSEGeracao", "CancelarNfseResposta")},
        {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
         tratamento::ApertarTags}};
    x.cabecalhoNoSoap = true;
    return x;
  }();
  return f;
}

namespace {

class TZAZiNFSeProviderPronim : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderPronim(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaPronim100()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigAssinar().LoteRps = true;
    ConfigGeral().Identificador = "id";
    ConfigGeral().UseCertificateHTTP = false;
    // The messages without the layout's namespace (see ValidarSchema).
    SetXmlNameSpace("");
    ConfigMsgDados().DadosCabecalho = "<tem:cabecalho versao=\"1.00\"><tem:versaoDados>1.00</tem:versaoDados></tem:cabecalho>";
  }
  // The schema sees the message in the layout's namespace; the signed text is sent as it is.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    const std::string enviado = r.ArquivoEnvio;
    std::size_t p = enviado.find('<');
    while (p != std::string::npos && enviado.compare(p, 2, "<?") == 0) p = enviado.find('<', p + 1);
    const std::size_t fim = p == std::string::npos ? p : enviado.find_first_of(" />", p);
    if (fim != std::string::npos)
      r.ArquivoEnvio = enviado.substr(0, fim) + " xmlns=\"" + kNamespaceAbrasf1 + "\"" + enviado.substr(fim);
    TZAZiNFSeProviderFamiliaV1::ValidarSchema(r, metodo);
    r.ArquivoEnvio = enviado;
  }
  // ValorIssRetido only after ValorLiquidoNfse, with a value; the taxes and base always.
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    for (int* n : {&w.NrOcorrOutrasRet, &w.NrOcorrValorPis, &w.NrOcorrValorCofins, &w.NrOcorrValorInss,
                   &w.NrOcorrValorIr, &w.NrOcorrValorCsll, &w.NrOcorrValorIss, &w.NrOcorrBaseCalc})
      *n = 1;
    w.NrOcorrAliquota = 0;
    w.NrOcorrValorISSRetido_1 = -1;
    w.NrOcorrValorISSRetido_2 = 0;
  }
  std::string ServicoNamespace() override { return kServicoPronim100; }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPronim(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPronim>(c);
}

}  // namespace orvane::dfe::nfse
