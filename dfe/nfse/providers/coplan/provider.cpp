// Coplan (ABRASF 2.01): header and message each in a CDATA section inside the pair of
// Coplan operation elements under "trib", the fields under "trib1", whose namespace
// names the environment; the answer comes inside "outputXML" as CDATA.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// "trib" first, then "trib1" by the environment code (1: production).
std::vector<std::string> declaracoesCoplan(bool producao) {
  // Only the trib1 value depends on the flag: producao true gives "Tributario_PRODUCAO_FULL",
  // false gives "TributarioGx16New". FamiliaCoplan hands over the function itself, not a finished
  // list, so the choice is left open when the table is built.
  return {"xmlns:trib=\"Tributario\"",
          std::string("xmlns:trib1=\"") + (producao ? "Tributario_PRODUCAO_FULL" : "TributarioGx16New") + "\""};
}

// Writes no XML of its own: it adjusts the settings of the ABRASF v2 writer and lets the inherited
// code build the RPS.
class TNFSeW_Coplan201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Coplan201"; }
  void Configuracao() override {
    // The base settings come first, so that the Coplan values set below have the last word.
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrInscEstTomador_1, 0}, {&W::NrOcorrValorPis, 1}, {&W::NrOcorrValorCofins, 1},
        {&W::NrOcorrValorInss, 1},        {&W::NrOcorrValorIr, 1},  {&W::NrOcorrValorCsll, 1},
        {&W::NrOcorrValorIss, 1},         {&W::NrOcorrDescCond, 1}, {&W::NrOcorrDescIncond, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoAliq = K::tcDe2;
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
  }
  // The withholding responsible only for a withheld ISS.
  bool GerarXml() override {
    // Decided for each note, and before the base class starts writing. With stNormal the count is
    // -1, which leaves the responsible out; any other value of IssRetido, not just one of them,
    // gives 0.
    NrOcorrRespRetencao = NFSe.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal ? -1 : 0;
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

class TZAZiNFSeProviderCoplan201 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderCoplan201(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaCoplan(), "TZAZiNFSeProviderCoplan201") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    using A = TConfigAssinar;
    // The messages to be signed: the RPS and its batch, the single generation, the cancellation
    // and the substitution with its RPS. The queries are not in this list.
    static const TChaveAssinatura k[] = {&A::Rps,          &A::LoteRps,           &A::CancelarNFSe,
                                         &A::RpsGerarNFSe, &A::RpsSubstituirNFSe, &A::SubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.01";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  // Hands the family a Coplan writer, so that the RPS gets the settings of TNFSeW_Coplan201; the
  // caller owns the result.
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Coplan201>(*this, nfse);
  }
};

}  // namespace

// One table for the whole program, built on the first call and constant afterwards, so the
// returned reference stays valid for each provider made from it.
const TFamiliaSoap& FamiliaCoplan() {
  using M = TMetodo;
  // Builds one operation from its name parts. For tmGerar the action is
  // "Tributarioaction/ANFSE_WEB_SERVICE.GERARNFSE", the outer element
  // "trib:nfse_web_service.GERARNFSE" and the request "trib:Gerarnfserequest"; the answer path is
  // Gerarnfseresponse, outputXML, GerarNfseResposta.
  auto o = [](M m, const char* acao, const char* pedido, const char* resposta, const char* abrasf) {
    TOperacaoSoap x{m, std::string("trib:") + pedido, TFormaCorpo::CdataPar,
                    std::string("Tributarioaction/ANFSE_WEB_SERVICE.") + acao, {resposta, "outputXML", abrasf},
                    "trib1:nfseDadosMsg", "trib1:nfseCabecMsg"};
    x.elementoExterno = std::string("trib:nfse_web_service.") + acao;
    return x;
  };
  // The names are spelled out per operation because they can't be derived from each other: the
  // range query has the action CONSULTARNFSEFAIXA but the request Consultarnfseporfaixarequest,
  // and the query by RPS answers with ConsultarNfseRpsResposta, without "Por".
  static const TFamiliaSoap f{
      "Coplan201",
      false,
      "",
      {o(M::tmRecepcionar, "RECEPCIONARLOTERPS", "Recepcionarloterpsrequest", "Recepcionarloterpsresponse",
         "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RECEPCIONARLOTERPSSINCRONO", "Recepcionarloterpssincronorequest",
         "Recepcionarloterpssincronoresponse", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GERARNFSE", "Gerarnfserequest", "Gerarnfseresponse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "CONSULTARLOTERPS", "Consultarloterpsrequest", "Consultarloterpsresponse",
         "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "CONSULTARNFSEFAIXA", "Consultarnfseporfaixarequest",
         "Consultarnfseporfaixaresponse", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "CONSULTARNFSEPORRPS", "Consultarnfseporrpsrequest", "Consultarnfseporrpsresponse",
         "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "CONSULTARNFSESERVICOPRESTADO", "Consultarnfseservicoprestadorequest",
         "Consultarnfseservicoprestadoresponse", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "CONSULTARNFSESERVICOTOMADO", "Consultarnfseservicotomadorequest",
         "Consultarnfseservicotomadoresponse", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CANCELARNFSE", "Cancelarnfserequest", "Cancelarnfseresponse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SUBSTITUIRNFSE", "Substituirnfserequest", "Substituirnfseresponse",
         "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::RemoverDeclaracao, tratamento::RemoverCdata, tratamento::Limpar},
      declaracoesCoplan};
  return f;
}

// The provider class sits in the unnamed namespace, so other source files can obtain one only
// through this function.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderCoplan201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderCoplan201>(c);
}

}  // namespace orvane::dfe::nfse
