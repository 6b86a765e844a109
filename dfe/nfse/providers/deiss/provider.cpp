// DeISS (ABRASF 2.03): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg"
// of "tns:<Op>Request"; the namespace and the action base are the city table's for the
// environment in use, the action's name right after the base; the answer under
// "outputXML". "ValorIss" goes by the retention, the incidence and the taker.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Writer for one RPS: Configuracao sets the occurrences that are the same for each document, and
// GerarXml the one that depends on the document's own data.
class TNFSeW_DeISS203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_DeISS203"; }
  void Configuracao() override {
    // The base settings go in first because the lines below overwrite some of them; called last,
    // the base could put its own values back.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = K::tcDe2;
    using W = TNFSeW_ABRASFv2;
    // Each row pairs a member of the writer with its new value, so one more fixed occurrence needs
    // just one more row. NrOcorrValorIss is absent because GerarXml decides it per document.
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrValTotTrib, 1},   {&W::NrOcorrDescCond, 1},   {&W::NrOcorrDescIncond, 1},
        {&W::NrOcorrValorDeducoes, 1}, {&W::NrOcorrValorPis, 1},   {&W::NrOcorrValorCofins, 1},
        {&W::NrOcorrValorIr, 1},      {&W::NrOcorrValorCsll, 1},  {&W::NrOcorrValorInss, 1},
        {&W::NrOcorrOutrasRet, 1},    {&W::NrOcorrCodigoPaisTomador, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
  // No ISS value when it is not retained and falls due where the provider is; else the
  // value unless the taker is a tax substitute.
  bool GerarXml() override {
    const TDadosServico& s = NFSe.Servico;
    // The city is text and the incidence a number, so they are compared as text: "3550308" matches
    // 3550308, while an empty city matches nothing, since 0 becomes "0". Both branches assign the
    // field, so no earlier value survives. Example: ISS retained and a taker marked snNao give 1;
    // the same with a substitute taker gives -1.
    if (s.Valores.IssRetido != TnfseSituacaoTributaria::stRetencao &&
        NFSe.Prestador.Endereco.CodigoMunicipio == std::to_string(s.MunicipioIncidencia))
      NrOcorrValorIss = -1;
    else
      NrOcorrValorIss = NFSe.Tomador.TomadorSubstitutoTributario == TnfseSimNao::snNao ? 1 : -1;
    // The base does the writing, so the occurrence has to be settled before this call.
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

class TZAZiNFSeProviderDeISS203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderDeISS203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaDeISS(), "TZAZiNFSeProviderDeISS203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    using A = TConfigAssinar;
    // The queries are not in this table and keep what the base configuration gave them.
    static const TChaveAssinatura k[] = {&A::Rps,          &A::LoteRps,           &A::CancelarNFSe,
                                         &A::RpsGerarNFSe, &A::RpsSubstituirNFSe, &A::SubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_DeISS203>(*this, nfse);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaDeISS() {
  using M = TMetodo;
  // Builds one row of the table: "GerarNfse" becomes the element "tns:GerarNfseRequest" and the
  // action "{sa}GerarNfse". Nothing is put between the base and the name, so a separator has to
  // come with the base.
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("tns:").append(acao).append("Request"), TFormaCorpo::EscapadoPar,
                         std::string("{sa}").append(acao), {"outputXML", resposta}};
  };
  // Built once, on the first call, and shared by reference afterwards. The answer's name is
  // spelled out in each row because it does not follow from the operation: RecepcionarLoteRps is
  // answered by EnviarLoteRpsResposta.
  static const TFamiliaSoap f{
      "DeISS203",
      false,
      "tns",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::FormaUtf8, tratamento::RemoverDeclaracao, tratamento::CorpoSoap, tratamento::DecodificarEntidades,
       tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDeISS203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDeISS203>(c);
}

}  // namespace orvane::dfe::nfse
