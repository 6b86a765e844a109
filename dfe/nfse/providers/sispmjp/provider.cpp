// SisPMJP (ABRASF 2.02): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg"
// of "nfse:<Op>Request", the actions on the ABRASF service namespace, the answer under
// "outputXML"; "ValorIss" written or left out by the issuer's Simples Nacional option
// and regime.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Shared by the action strings built in FamiliaSisPMJP and by ServicoNamespace, so both change
// together.
const char* const kServicoSisPMJP = "http://nfse.abrasf.org.br";

class TNFSeW_SisPMJP202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SisPMJP202"; }
  void Configuracao() override {
    // The base settings go in first, so that the two formats below are the ones that remain.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    FormatoAliq = K::tcDe2;
  }
  // A municipal micro-enterprise always carries the ISS value; outside the Simples
  // Nacional so does a micro or small enterprise; no other issuer does.
  bool GerarXml() override {
    using R = TnfseRegimeEspecialTributacao;
    const R r = NFSe.RegimeEspecialTributacao;
    // retMicroempresaMunicipal gives 1 whatever the Simples option; retMicroempresarioEmpresaPP
    // gives 1 under snNao and -1 under snSim.
    const bool valor = r == R::retMicroempresaMunicipal ||
                       (NFSe.OptanteSimplesNacional == TnfseSimNao::snNao && r == R::retMicroempresarioEmpresaPP);
    // Assigned for both outcomes and before the base writer runs, so a writer used again does not
    // keep the previous note's choice.
    NrOcorrValorIss = valor ? 1 : -1;
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

class TZAZiNFSeProviderSisPMJP202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSisPMJP202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSisPMJP(), "TZAZiNFSeProviderSisPMJP202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    // Pointers to members name the signing switches to turn on; here just the batch is listed.
    static const TChaveAssinatura k[] = {&TConfigAssinar::LoteRps};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SisPMJP202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSisPMJP; }
};

}  // namespace

const TFamiliaSoap& FamiliaSisPMJP() {
  using M = TMetodo;
  // Builds one table row. For GerarNfse the element is "nfse:GerarNfseRequest", the action is the
  // service namespace, "/" and "GerarNfse", and the answer is looked for under outputXML, then
  // GerarNfseResposta.
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:").append(acao).append("Request"), TFormaCorpo::EscapadoPar,
                         std::string(kServicoSisPMJP).append("/").append(acao), {"outputXML", resposta}};
  };
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Answer names are spelled out because they do not follow from the operation:
  // RecepcionarLoteRps is answered by EnviarLoteRpsResposta. Entities are decoded before prefixes
  // are removed, since the tags of an escaped answer become real tags through that decoding.
  static const TFamiliaSoap f{
      "SisPMJP202",
      false,
      "nfse",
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
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverPrefixos}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSisPMJP202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSisPMJP202>(c);
}

}  // namespace orvane::dfe::nfse
