// NEAInformatica (ABRASF 2.00): the message unchanged in a CDATA section inside an element
// named after the ABRASF request document, itself inside the operation element in the
// "nfse" prefix; no SOAP action, no header; the answer under "outputXML" in the
// operation's "Response" element. The retention values are always written and "|" is
// the line-break text of descriptions.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Adapts the shared ABRASF version 2 provider to one SOAP dialect, mostly through tables. The
// factory at the end builds the provider, whose constructor hands the operation table to the base
// class. The provider's overrides then supply the signing switches, the RPS writer and the service
// namespace. Both configuration overrides run the inherited setup first and change only what
// differs, so that order must stay.
const char* const kServicoNEAInformatica = "http://nfse.abrasf.org.br";

class TNFSeW_NEAInformatica200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_NEAInformatica200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // Each pair names an occurrence field of the writer and its new minimum; with 1 the element is
    // written even when the amount is zero.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValorPis, 1}, {&W::NrOcorrValorCofins, 1},
                                            {&W::NrOcorrValorInss, 1}, {&W::NrOcorrValorIr, 1},
                                            {&W::NrOcorrValorCsll, 1}, {&W::NrOcorrValorIss, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TZAZiNFSeProviderNEAInformatica200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderNEAInformatica200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaNEAInformatica(), "TZAZiNFSeProviderNEAInformatica200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().QuebradeLinha = "|";
    using A = TConfigAssinar;
    // Only these four signature switches are touched here; the others keep what the base
    // configuration gave them.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_NEAInformatica200>(*this, nfse);
  }
  // Fixed for this family: no configured value is consulted.
  std::string ServicoNamespace() override { return kServicoNEAInformatica; }
};

}  // namespace

const TFamiliaSoap& FamiliaNEAInformatica() {
  using M = TMetodo;
  // Builds one table row. "GerarNfse" with "GerarNfseEnvio" gives the element "nfse:GerarNfse",
  // the answer names "outputXML" and "GerarNfseResponse", and the data field "GerarNfseEnvio". The
  // document name is passed separately because the two batch operations break the pattern:
  // "RecepcionarLoteRps" carries "EnviarLoteRpsEnvio".
  auto o = [](M m, const char* operacao, const char* documento) {
    // The prefix written here must match the "nfse" declared in the table below.
    TOperacaoSoap op{m, std::string("nfse:") + operacao, TFormaCorpo::CdataUnico, "",
                     {"outputXML", std::string(operacao) + "Response"}};
    op.campoDados = documento;
    return op;
  };
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every provider instance.
  static const TFamiliaSoap f{
      "NEAInformatica200",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsEnvio"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"),
       o(M::tmGerar, "GerarNfse", "GerarNfseEnvio"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsEnvio"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfsePorFaixaEnvio"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfsePorRpsEnvio"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoEnvio"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoEnvio"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseEnvio"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseEnvio")},
      {tratamento::CorpoSoap}};
  return f;
}

// The class is local to this file, so other files can create it only through this function.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderNEAInformatica200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderNEAInformatica200>(c);
}

}  // namespace orvane::dfe::nfse
