// ISSPortoVelho (ABRASF 2.00): header and message escaped in "nfseCabecMsg" and
// "nfseDadosMsg" of "nfse:<Op>Request", the actions on the ABRASF service namespace, the
// answer under "outputXML"; the city's own codes of the special tax regime.
#include "dfe/common/conversions.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Used both for ServicoNamespace and for the actions, which are written out in full in
// FamiliaISSPortoVelho, so the two change together.
const char* const kServicoISSPortoVelho = "http://nfse.abrasf.org.br";

using RPV = TnfseRegimeEspecialTributacao;
// The regimes, their codes and descriptions; "5" is not used.
const RPV kRegimesPV[] = {RPV::retNenhum,
                          RPV::retMovimentoMensal,
                          RPV::retEstimativa,
                          RPV::retSociedadeProfissionais,
                          RPV::retCooperativa,
                          RPV::retMicroempresarioEmpresaPP,
                          RPV::retMicroempresarioIndividual,
                          RPV::retISSQNAutonomos,
                          RPV::retISSQNSociedade};
// The three tables are matched by position, and from the sixth entry on the code is no longer the
// index: retMicroempresarioEmpresaPP is at 5 with code "6", retISSQNSociedade at 8 with code "9".
// A new regime needs an entry at the same place in each of them.
const char* const kCodigosPV[] = {"", "1", "2", "3", "4", "6", "7", "8", "9"};
const char* const kDescricoesPV[] = {"",
                                     "1 - Movimento Mensal",
                                     "2 - Estimativa",
                                     "3 - Sociedade de profissionais",
                                     "4 - Cooperativa",
                                     "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)",
                                     "7 - Microempresário Individual (MEI)",
                                     "8 - ISSQN Profissionais Autônomos",
                                     "9 - ISSQN de Sociedade de Profissionais PJ"};

// The codes in the form the lookup helpers take, built at the first call and then shared by
// reference.
const std::vector<std::string>& codigosPV() {
  static const std::vector<std::string> v(std::begin(kCodigosPV), std::end(kCodigosPV));
  return v;
}
// The regimes as integers, in the order of kRegimesPV. That order pairs each value with its code
// in codigosPV(), so neither list may be sorted or filtered alone.
const std::vector<int>& valoresPV() {
  static const std::vector<int> v = [] {
    std::vector<int> r;
    for (RPV x : kRegimesPV) r.push_back(static_cast<int>(x));
    return r;
  }();
  return v;
}

class TNFSeW_ISSPortoVelho200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSPortoVelho200"; }
  // The regime goes out whenever the company has one. A company without a special regime
  // (retNenhum, whose code is empty) sends no element: the layout types the regime with at
  // least one character, so an empty one is a file the city refuses.
  void Configuracao() override {
    // The base first, so that its own setting of the regime's occurrence does not replace the 0
    // given below.
    TNFSeW_ABRASFv2::Configuracao();
    static const TOcorrenciaEscritor k[] = {{&TNFSeW_ABRASFv2::NrOcorrRegimeEspecialTributacao, 0}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TZAZiNFSeProviderISSPortoVelho200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSPortoVelho200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSPortoVelho(), "TZAZiNFSeProviderISSPortoVelho200") {}

  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override {
    // The regime's place in valoresPV() picks the code: retMicroempresarioIndividual, at 6, gives
    // "7".
    return TextoDoEnumerado(static_cast<int>(t), codigosPV(), valoresPV());
  }
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override {
    const int v = ProcurarEnumerado(ok, s, codigosPV(), valoresPV());
    // An unknown code, such as "5", comes back as retNenhum with `ok` false. The same value with
    // `ok` true is a company without a special regime, so a caller has to look at `ok` to tell
    // them apart.
    return ok ? static_cast<RPV>(v) : RPV::retNenhum;
  }
  // A regime outside the table gives an empty text, the same as retNenhum does.
  std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override {
    for (std::size_t i = 0; i < std::size(kRegimesPV); ++i)
      if (kRegimesPV[i] == t) return kDescricoesPV[i];
    return {};
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    // Signed are the batch, the cancellation and the RPS in each way it is sent: in a batch, alone
    // or as a substitute. No query is in the list.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    // The city's own writer has to be created here, or its rule for the regime's element would not
    // apply.
    return TNFSeWClass::Criar<TNFSeW_ISSPortoVelho200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoISSPortoVelho; }
};

}  // namespace

const TFamiliaSoap& FamiliaISSPortoVelho() {
  using M = TMetodo;
  auto o = [](M m, const char* acao, const char* resposta) {
    // For "GerarNfse" the element is "nfse:GerarNfseRequest" and the action ends in "/GerarNfse",
    // without "Request". The answer is named by two steps, "outputXML" and then the operation's
    // own answer element.
    return TOperacaoSoap{m, std::string("nfse:").append(acao).append("Request"), TFormaCorpo::EscapadoPar,
                         std::string(kServicoISSPortoVelho).append("/").append(acao), {"outputXML", resposta}};
  };
  // The XML declaration is removed last, because one that came escaped inside the answer shows as
  // a declaration only after the entities are decoded.
  static const TFamiliaSoap f{
      "ISSPortoVelho200",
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
      {tratamento::CorpoSoap, tratamento::FormaUtf8, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSPortoVelho200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSPortoVelho200>(c);
}

}  // namespace orvane::dfe::nfse
