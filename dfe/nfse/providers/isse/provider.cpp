// ISSe (ABRASF 2.01): the message alone in "xml" of the "ws:" operation element, as CDATA
// for the sends and escaped for the others; no header. The "ws" namespace and the action
// base are the city table's SoapAction of the environment, the action that, "#" and the
// operation; the answer under "return". The IBS/CBS group of the national DPS closes the
// declaration when it has something to say, and is read back from it; the NFS-e's own
// IBS/CBS group from a returned NFS-e.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_ISSe201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSe201"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrDataPagamento, 0}, {&W::NrOcorrValorPis, 1},        {&W::NrOcorrValorCofins, 1},
        {&W::NrOcorrValorInss, 1},     {&W::NrOcorrValorIr, 1},         {&W::NrOcorrValorCsll, 1},
        {&W::NrOcorrValorIss, 1},      {&W::NrOcorrAliquota, 1},        {&W::NrOcorrDiscriminacao_1, -1},
        {&W::NrOcorrCodigoMunic_1, -1}, {&W::NrOcorrDiscriminacao_2, 1}, {&W::NrOcorrCodigoMunic_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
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

class TNFSeR_ISSe201 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_ISSe201"; }

 protected:
  void LerInfNfse(XmlElement no) override {
    TNFSeR_ABRASFv2::LerInfNfse(no);
    XmlElement inf = no ? no.child("InfNfse") : XmlElement();
    if (inf) LerIBSCBS(inf, NFSe.infNFSe.IBSCBS);
  }
  // The DPS's IBS/CBS group the writer closes the declaration with, so that an RPS or an
  // NFS-e read back keeps it.
  void LerInfDeclaracaoPrestacaoServico(XmlElement no) override {
    TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(no);
    if (XmlElement d = FilhoOuProprio(no, "InfDeclaracaoPrestacaoServico")) LerIBSCBSDPS(d, NFSe.IBSCBS);
  }
};

class TZAZiNFSeProviderISSe201 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSe201(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSe(), "TZAZiNFSeProviderISSe201") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "\\s\\n";
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.01";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSe201>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_ISSe201>(*this, nfse);
  }
  // The "ws" namespace: the city table's SoapAction of the environment in use.
  std::string ServicoNamespace() override {
    return (Producao() ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).SoapAction;
  }
};

}  // namespace

const TFamiliaSoap& FamiliaISSe() {
  using M = TMetodo;
  auto o = [](M m, const char* op, TFormaCorpo forma, std::vector<std::string> caminho) {
    TOperacaoSoap x{m, std::string("ws:") + op, forma, std::string("{ns}#") + op, std::move(caminho)};
    x.campoDados = "xml";
    return x;
  };
  const TFormaCorpo C = TFormaCorpo::CdataUnico, E = TFormaCorpo::EscapadoUnico;
  static const TFamiliaSoap f{
      "ISSe201",
      false,
      "ws",
      // The asynchronous batch's answer is whatever document "return" holds.
      {o(M::tmRecepcionar, "EnviarLoteRps", C, {"return"}),
       o(M::tmRecepcionarSincrono, "EnviarLoteRpsSincrono", C, {"return", "EnviarLoteRpsSincronoResposta"}),
       o(M::tmGerar, "GerarNfse", C, {"return", "GerarNfseResposta"}),
       o(M::tmConsultarLote, "ConsultarLoteRps", E, {"return", "ConsultarLoteRpsResposta"}),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", E, {"return", "ConsultarNfseFaixaResposta"}),
       o(M::tmConsultarNFSePorRps, "ConsultarNfseRps", E, {"return", "ConsultarNfseRpsResposta"}),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", E,
         {"return", "ConsultarNfseServicoPrestadoResposta"}),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", E,
         {"return", "ConsultarNfseServicoTomadoResposta"}),
       o(M::tmCancelarNFSe, "CancelarNfse", E, {"return", "CancelarNfseResposta"}),
       o(M::tmSubstituirNFSe, "SubstituirNfse", E, {"return", "SubstituirNfseResposta"})},
      {tratamento::CorpoSoap, tratamento::RemoverCdata, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
       tratamento::ApertarTags, tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSe201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSe201>(c);
}

}  // namespace orvane::dfe::nfse
