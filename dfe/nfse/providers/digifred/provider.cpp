// Digifred (ABRASF 2.00): header and message escaped in "nfseCabecMsg" and
// "nfseDadosMsg" of the "ns2" request elements, the fixed ABRASF actions; the answer in
// "outputXML".
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Serves both as the namespace of the service and as the base of each SOAP action, so a change
// here moves the two together.
const char* const kServicoDigifred = "http://nfse.abrasf.org.br";

// Differs from the common ABRASF 2 writer in settings alone; the writing itself is inherited.
class TNFSeW_Digifred200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Digifred200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // Emission and competence share one format, so the competence too is written with its time.
    FormatoEmissao = FormatoCompetencia = K::tcDatHor;
    FormatoAliq = K::tcDe2;
    // The -1 leaves the country code of the service out.
    NrOcorrCodigoPaisServico = -1;
  }
};

class TZAZiNFSeProviderDigifred200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderDigifred200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaDigifred(), "TZAZiNFSeProviderDigifred200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    using A = TConfigAssinar;
    // The RPS inside a substitution is listed, the substitution request itself is not. That
    // request and the queries keep the setting of the base configuration.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe, &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Digifred200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoDigifred; }
};

}  // namespace

const TFamiliaSoap& FamiliaDigifred() {
  using M = TMetodo;
  // Builds one row: "GerarNfse" becomes the element "ns2:GerarNfseRequest", and the action is
  // kServicoDigifred followed by "/GerarNfse". The slash is added here, so the constant must not
  // end with one.
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("ns2:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoDigifred) + "/" + acao, {"outputXML", resposta}};
  };
  // Created on the first call and kept for the life of the program, so the reference returned
  // stays valid. The answer's name is given separately because it can differ from the operation:
  // ConsultarNfsePorFaixa is answered by ConsultarNfseFaixaResposta. RemoverDeclaracao is listed
  // after the decoding, since a declaration in the escaped answer is plain text until then.
  static const TFamiliaSoap f{
      "Digifred200",
      false,
      "ns2",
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
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDigifred200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDigifred200>(c);
}

}  // namespace orvane::dfe::nfse
