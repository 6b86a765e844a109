// Sintese (ABRASF 2.04): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg"
// of a request element named as the message's root in the "nfse" prefix; SOAP actions
// on the base the city table gives (else the family's own), with one "/" before the
// action's name.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// The contract's namespace, returned by ServicoNamespace; the base of the SOAP actions is a
// separate value, at the end of the FamiliaSintese table.
const char* const kServicoSintese = "http://nfse.abrasf.org.br";

// The 2.04 writer, which differs from the ABRASF 2 one in the occurrence of the customer's country
// code, the decimals of the rate and the name of the customer's group.
class TNFSeW_Sintese204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Sintese204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    static const TOcorrenciaEscritor k[] = {{&TNFSeW_ABRASFv2::NrOcorrCodigoPaisTomador, -1}};
    // Applied after the base configuration, which would otherwise overwrite this occurrence with
    // its own.
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoAliq = K::tcDe2;
    TagTomador = "TomadorServico";
  }
};

// Joins the FamiliaSintese table, which describes the calls, with the 2.04 writer; what is not
// overridden here is left to the family's base.
class TZAZiNFSeProviderSintese204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSintese204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSintese(), "TZAZiNFSeProviderSintese204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    // The cancellation is signed here too, besides the RPS, the batch and the RPS of the
    // single-note call.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::RpsGerarNFSe, &A::CancelarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    // One assignment keeps the data version and the version attribute equal; they should change
    // together.
    w.VersaoDados = w.VersaoAtrib = "2.04";
    w.AtribVerLote = "versao";
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Sintese204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSintese; }
};

}  // namespace

const TFamiliaSoap& FamiliaSintese() {
  using M = TMetodo;
  // Root and action are separate arguments because their names differ: the asynchronous batch
  // travels in "nfse:EnviarLoteRpsEnvio" while its action ends in "RecepcionarLoteRps".
  auto o = [](M m, const char* raiz, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + raiz, TFormaCorpo::EscapadoPar, std::string("{sa/}") + acao,
                         {"outputXML", resposta}};
  };
  // Built once and shared by every provider of this family. RemoverDeclaracao appears twice in the
  // cleaning steps: first for the declaration of the envelope, then for that of the embedded
  // document, which is recognisable only after its entities are decoded. The last value is the
  // action base used when the city table gives none.
  static const TFamiliaSoap f{
      "Sintese204",
      false,
      "nfse",
      {o(M::tmRecepcionar, "EnviarLoteRpsEnvio", "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "EnviarLoteRpsSincronoEnvio", "RecepcionarLoteRpsSincrono",
         "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfseEnvio", "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRpsEnvio", "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixaEnvio", "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio", "ConsultarNfseRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio", "ConsultarNfseServicoPrestado",
         "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoEnvio", "ConsultarNfseServicoTomado",
         "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfseEnvio", "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfseEnvio", "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::FormaUtf8, tratamento::RemoverDeclaracao, tratamento::CorpoSoap, tratamento::DecodificarEntidades,
       tratamento::RemoverDeclaracao},
      nullptr,
      "http://nfse.sintese.com.br/ws/"};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSintese204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSintese204>(c);
}

}  // namespace orvane::dfe::nfse
