// Pronim (ABRASF 2.02 and 2.03): the header in the SOAP Header ("tem:cabecalho", without
// a namespace declaration of its own), the message alone as CDATA in "tem:xmlEnvio" of the
// "tem:<Op>" elements; the messages travel without the layout's namespace. They are built
// and signed without it, and checked against the layout's schema on a copy that has it, so
// what leaves is what was signed.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// The actions in FamiliaPronim put the service name straight after "{ns}", so the closing slash
// here is needed.
const char* const kServicoPronim = "http://tempuri.org/";

// Writer for both Pronim versions. It only tunes options and occurrence settings; the ABRASF v2
// writer still builds the whole XML.
class TNFSeW_Pronim202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Pronim202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    Opcoes.SuprimirDecimais = !provider_.ConfigGeral().Params.TemParametro("NaoSuprimirDecimais");
  }
  bool GerarXml() override {
    const TnfseSituacaoTributaria r = NFSe.Servico.Valores.IssRetido;
    // These settings depend on the note and have to be in place before the base's GerarXml builds
    // the text. Either Simples Nacional or withheld ISS is enough to make the rate mandatory.
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim || r == TnfseSituacaoTributaria::stRetencao)
      NrOcorrAliquota = 1;
    if (r != TnfseSituacaoTributaria::stRetencao) NrOcorrRespRetencao = -1;
    // Only the digits are compared, so a formatted code matches too. Every other code, the empty
    // one included, sets the customer's country to -1.
    if (digitsOf(NFSe.Tomador.Endereco.CodigoMunicipio) != "9999999") NrOcorrCodigoPaisTomador = -1;
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

class TZAZiNFSeProviderPronim202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderPronim202(TZAZiNFSeX& c, const char* classe = "TZAZiNFSeProviderPronim202")
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaPronim(), classe) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    Versoes("2.02", "202");
  }
  // Holds all that depends on the version, so that 2.03 can run it again over the 2.02 values. The
  // header is composed from w and so must follow both assignments: 2.02 gives versao 202 and
  // versaoDados 2.02.
  void Versoes(const char* dados, const char* atributo) {
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::LoteRps, &A::RpsGerarNFSe, &A::CancelarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = dados;
    w.VersaoAtrib = atributo;
    ConfigMsgDados().DadosCabecalho = "<tem:cabecalho versao=\"" + w.VersaoAtrib + "\"><tem:versaoDados>" +
                                      w.VersaoDados + "</tem:versaoDados></tem:cabecalho>";
  }
  // The messages without the layout's namespace.
  void AposCarregarURL() override {
    // The base's step comes first, so that a namespace it gives these entries is cleared as well.
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    for (TDocElement* d : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                           &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorFaixa,
                           &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.CancelarNFSe,
                           &m.GerarNFSe, &m.SubstituirNFSe})
      d->xmlns.clear();
  }
  // The schema sees the message in the layout's namespace; the signed text is sent as it is.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    const std::string enviado = r.ArquivoEnvio;
    // Looks for the root tag, passing over a declaration. With a root GerarNfseEnvio the attribute
    // goes right after that name, ahead of the space, slash or bracket that ends it. Text without
    // a tag leaves fim at npos and is validated unchanged.
    std::size_t p = enviado.find('<');
    while (p != std::string::npos && enviado.compare(p, 2, "<?") == 0) p = enviado.find('<', p + 1);
    const std::size_t fim = p == std::string::npos ? p : enviado.find_first_of(" />", p);
    if (fim != std::string::npos)
      r.ArquivoEnvio = enviado.substr(0, fim) + " xmlns=\"" + kNamespaceABRASF + "\"" + enviado.substr(fim);
    TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
    // Puts back the signed text; leaving the copy would send a namespace the signature was not
    // computed on.
    r.ArquivoEnvio = enviado;
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Pronim202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoPronim; }
};

class TZAZiNFSeProviderPronim203 : public TZAZiNFSeProviderPronim202 {
 public:
  explicit TZAZiNFSeProviderPronim203(TZAZiNFSeX& c) : TZAZiNFSeProviderPronim202(c, "TZAZiNFSeProviderPronim203") {}

 protected:
  void Configuracao() override {
    // The 2.02 setup runs whole and Versoes then replaces its versions and header, so the order
    // decides which version is kept.
    TZAZiNFSeProviderPronim202::Configuracao();
    Versoes("2.03", "203");
  }
};

}  // namespace

const TFamiliaSoap& FamiliaPronim() {
  using M = TMetodo;
  // "GerarNfse" with "INFSEGeracao" gives the element tem:GerarNfse and the action
  // {ns}INFSEGeracao/GerarNfse. Result names are passed in full because they follow no single
  // pattern: GerarNfseResponseResult, but ConsultarNfseResult for the range query.
  auto o = [](M m, const char* op, const char* servico, const char* resultado, const char* resposta) {
    TOperacaoSoap x{m, std::string("tem:") + op, TFormaCorpo::CdataUnico, std::string("{ns}") + servico + "/" + op,
                    {resultado, resposta}};
    x.campoDados = "tem:xmlEnvio";
    return x;
  };
  // Built once on the first call and shared by the 2.02 and 2.03 providers; being static, it
  // outlives the reference returned.
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{
        "Pronim202",
        false,
        "tem",
        {o(M::tmRecepcionar, "RecepcionarLoteRps", "INFSEGeracao", "RecepcionarLoteRpsResult", "EnviarLoteRpsResposta"),
         o(M::tmRecepcionarSincrono, "EnviarLoteRpsSincrono", "INFSEGeracao", "EnviarLoteRpsSincronoResult",
           "EnviarLoteRpsSincronoResposta"),
         o(M::tmGerar, "GerarNfse", "INFSEGeracao", "GerarNfseResponseResult", "GerarNfseResposta"),
         o(M::tmConsultarLote, "ConsultarLoteRps", "INFSEConsultas", "ConsultarLoteRpsResult", "ConsultarLoteRpsResposta"),
         o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "INFSEConsultas", "ConsultarNfseResult",
           "ConsultarNfseFaixaResposta"),
         o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "INFSEConsultas", "ConsultarNfsePorRpsResult",
           "ConsultarNfseRpsResposta"),
         o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "INFSEConsultas",
           "ConsultarNfseServicoPrestadoResult", "ConsultarNfseServicoPrestadoResposta"),
         o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "INFSEConsultas",
           "ConsultarNfseServicoTomadoResult", "ConsultarNfseServicoTomadoResposta"),
         o(M::tmCancelarNFSe, "CancelarNfse", "INFSEGeracao", "CancelarNfseResult", "CancelarNfseResposta"),
         o(M::tmSubstituirNFSe, "SubstituirNfse", "INFSEGeracao", "SubstituirNfseResult", "SubstituirNfseResposta")},
        {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
         tratamento::ApertarTags}};
    x.cabecalhoNoSoap = true;
    return x;
  }();
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPronim202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPronim202>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPronim203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPronim203>(c);
}

}  // namespace orvane::dfe::nfse
