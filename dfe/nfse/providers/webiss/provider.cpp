// WebISS (ABRASF 2.02): "nfse:<Op>Request" elements, the sends with header and message as
// CDATA, the queries, the cancellation and the substitution escaped; the IBS/CBS group of
// the national DPS closes the declaration when it has something to say, and is read back
// from the declaration and from the NFS-e.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoWebISS = "http://nfse.abrasf.org.br";

class TNFSeW_WebISS202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_WebISS202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = provider_.ConfigGeral().Params.TemParametro("FormatarItemServicoNaoSeAplica")
                                  ? TFormatoItemListaServico::filsNaoSeAplica
                                  : TFormatoItemListaServico::filsSemFormatacao;
    using W = TNFSeW_ABRASFv2;
    // Discriminacao and CodigoMunicipio of the service only in their second place, always.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrCodigoPaisServico, 0}, {&W::NrOcorrCodigoPaisTomador, -1},
                                            {&W::NrOcorrDiscriminacao_1, -1},  {&W::NrOcorrCodigoMunic_1, -1},
                                            {&W::NrOcorrDiscriminacao_2, 1},   {&W::NrOcorrCodigoMunic_2, 1},
                                            {&W::NrOcorrExigibilidadeISS, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    NrOcorrcCredPres = -1;
    GerarDest = GerarImovel = GerarTribRegular = GerargDif = false;
  }
  bool GerarXml() override {
    // The rate of a Simples Nacional optant is always written.
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim) NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv2::GerarXml();
  }

 protected:
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    const TIBSCBSDPS& i = NFSe.IBSCBS;
    const bool vazio = i.dest.xNome.empty() && i.imovel.cCIB.empty() && i.imovel.ender.CEP.empty() &&
                       i.imovel.ender.endExt.cEndPost.empty() && i.valores.trib.gIBSCBS.CST == TCSTIBSCBS::cstNenhum;
    if (!vazio) Anexar(e, GerarIBSCBSNacional(i));
    return e;
  }
};

class TNFSeR_WebISS202 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_WebISS202"; }

 protected:
  void LerInfNfse(XmlElement no) override {
    TNFSeR_ABRASFv2::LerInfNfse(no);
    XmlElement inf = no ? no.child("InfNfse") : XmlElement();
    if (inf) LerIBSCBS(inf, NFSe.infNFSe.IBSCBS);
  }
  void LerInfDeclaracaoPrestacaoServico(XmlElement no) override {
    TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(no);
    // The declaration given or its child, as the base reads it.
    XmlElement d = FilhoOuProprio(no, "InfDeclaracaoPrestacaoServico");
    if (d) LerIBSCBSDPS(d, NFSe.IBSCBS);
  }
};

class TZAZiNFSeProviderWebISS202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderWebISS202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaWebISS(), "TZAZiNFSeProviderWebISS202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps,          &A::LoteRps,           &A::CancelarNFSe,
                                         &A::RpsGerarNFSe, &A::RpsSubstituirNFSe, &A::SubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_WebISS202>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_WebISS202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoWebISS; }
};

}  // namespace

const TFamiliaSoap& FamiliaWebISS() {
  using M = TMetodo;
  auto o = [](M m, const char* op, TFormaCorpo forma, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + op + "Request", forma, std::string("{ns}/") + op,
                         {"outputXML", resposta}};
  };
  const TFormaCorpo C = TFormaCorpo::CdataPar, E = TFormaCorpo::EscapadoPar;
  static const TFamiliaSoap f{
      "WebISS202",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", C, "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", C, "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", C, "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", E, "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", E, "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", E, "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", E, "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", E, "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", E, "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", E, "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
       tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderWebISS202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderWebISS202>(c);
}

}  // namespace orvane::dfe::nfse
