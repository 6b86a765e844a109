// ISSVitoria (ABRASF 2.00 with data version 2.01): each request element in the ABRASF
// schema namespace as its default, the escaped message in "mensagemXML", no header; the
// actions on that namespace, the answer in "<Op>Result". A message coded "A31" is an
// alert.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Writer of the RPS that CriarGerador hands to the family; it differs from the ABRASF v2 writer
// only in its name and in six occurrence settings.
class TNFSeW_ISSVitoria200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSVitoria200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // Pointers to members of the base writer, each paired with the value 1. The base configuration
    // has already run, so these values stand over what it set for the same fields.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValorPis, 1}, {&W::NrOcorrValorCofins, 1},
                                            {&W::NrOcorrValorInss, 1}, {&W::NrOcorrValorIr, 1},
                                            {&W::NrOcorrValorCsll, 1}, {&W::NrOcorrValorIss, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TZAZiNFSeProviderISSVitoria200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSVitoria200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSVitoria(), "TZAZiNFSeProviderISSVitoria200") {}

  // A31 is decided by its code alone, before the message and correction are looked at; other codes
  // get the family's answer.
  bool TemCodigoL000(const std::string& codigo, const std::string& mensagem, const std::string& correcao) override {
    return codigo == "A31" || TZAZiNFSeProviderFamiliaV2::TemCodigoL000(codigo, mensagem, correcao);
  }
  // The mirror of TemCodigoL000: A31 is false here and true there, so the two never both claim it.
  // Change them together.
  bool TemCodigoL000Alerta(const std::string& codigo, const std::string& mensagem,
                           const std::string& correcao) override {
    return codigo != "A31" && TZAZiNFSeProviderFamiliaV2::TemCodigoL000Alerta(codigo, mensagem, correcao);
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    // The request signatures this city turns on, as members of TConfigAssinar. The count passed
    // below comes from the array, so a new key needs no other edit.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    // Set after the family's configuration, which would otherwise have the last word on the data
    // version.
    ConfigWebServices().VersaoDados = "2.01";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSVitoria200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kNamespaceABRASF; }
};

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference given to
// the provider's constructor stays valid.
const TFamiliaSoap& FamiliaISSVitoria() {
  using M = TMetodo;
  // For "GerarNfse" the action is the namespace plus "/GerarNfse", and the answer names are
  // "GerarNfseResult", then "GerarNfseResposta". The last is passed apart because it does not
  // always follow the operation: "ConsultarNfsePorRps" answers with "ConsultarNfseRpsResposta".
  auto o = [](M m, const char* operacao, const char* resposta) {
    TOperacaoSoap op{m, operacao, TFormaCorpo::EscapadoUnico, std::string(kNamespaceABRASF).append("/").append(operacao),
                     {std::string(operacao).append("Result"), resposta}};
    op.campoDados = "mensagemXML";
    // Ties the request element to the namespace from ServicoNamespace, the same constant that
    // begins the action.
    op.nsNoElemento = true;
    return op;
  };
  static const TFamiliaSoap f{
      "ISSVitoria200",
      false,
      "",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::Limpar, tratamento::FormaUtf8, tratamento::DecodificarEntidades,
       tratamento::RemoverDeclaracao, tratamento::ApertarTags}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSVitoria200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSVitoria200>(c);
}

}  // namespace orvane::dfe::nfse
