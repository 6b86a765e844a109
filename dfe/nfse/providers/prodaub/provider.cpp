// PRODAUB (ABRASF 2.04): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg"
// of "nfse:<Op>Request", the actions on the ABRASF service namespace, the answer under
// "outputXML"; the declaration's Id "ID_" + RPS number, series and type, the signature's
// "ID_ASSINATURA_" + what follows the signed element's first "_", the cancellation's
// "ID_PEDIDO_CANCELAMENTO_".
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Used by ServicoNamespace and as the start of the actions in FamiliaPRODAUB, so the two stay
// equal.
const char* const kServicoPRODAUB = "http://nfse.abrasf.org.br";

class TNFSeW_PRODAUB204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_PRODAUB204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    static const TOcorrenciaEscritor k[] = {{&TNFSeW_ABRASFv2::NrOcorrInformacoesComplemetares, 0}};
    AplicarOcorrencias(*this, k, std::size(k));
    TagTomador = "TomadorServico";
  }

 protected:
  // Joins the parts with no separator: number 12, series "A" and a type text of "1" give
  // "ID_12A1". GetSignatureId later relies on the "_" after "ID" to cut that prefix off.
  void GerarIdDeclaracao() override {
    const TIdentificacaoRps& r = NFSe.IdentificacaoRps;
    NFSe.InfID.ID = "ID_" + digitsOf(r.Numero) + r.Serie + provider_.TipoRPSToStr(r.Tipo);
  }
};

class TZAZiNFSeProviderPRODAUB204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderPRODAUB204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaPRODAUB(), "TZAZiNFSeProviderPRODAUB204") {}

  // The signed element's Id without what goes up to its first "_", after the prefix.
  std::string GetSignatureId(const std::string& xml, const std::string& docElemento,
                             const std::string& idAttr) override {
    // The slicing below depends on the exact form of the base result: a space, Id=, the quoted
    // prefix and value, and nothing after the closing quote.
    const std::string s = TZAZiNFSeProviderFamiliaV2::GetSignatureId(xml, docElemento, idAttr);
    if (s.empty()) return s;
    const std::string& prefixo = ConfigAssinar().IdSignatureValue;
    // The 5 counts the space, the two letters, the equals sign and the opening quote. With the 14
    // characters of "ID_ASSINATURA_" the value starts at 19. For a signed Id of "ID_12A1" the
    // value cut out is "ID_12A1", the part up to the first "_" is dropped, and the signature's Id
    // becomes "ID_ASSINATURA_12A1".
    const std::size_t ini = 5 + prefixo.size();  // ' Id="' + prefix
    std::string valor = s.substr(ini, s.size() - ini - 1);
    const std::size_t sub = valor.find('_');
    // Later underscores stay, and a value without one is kept whole.
    if (sub != std::string::npos) valor.erase(0, sub + 1);
    return " Id=\"" + prefixo + valor + "\"";
  }
  std::string DefinirIDCancelamento(const std::string& a, const std::string& b, const std::string& c) override {
    // With no attribute name configured there is nothing to write, so the result is empty.
    // Otherwise it opens with a space, so it can be placed straight after an element's name; the
    // three parts are joined without a separator.
    if (ConfigGeral().Identificador.empty()) return {};
    return " " + ConfigGeral().Identificador + "=\"ID_PEDIDO_CANCELAMENTO_" + a + b + c + "\"";
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    w.AtribVerLote = "versao";
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
    TConfigAssinar& a = ConfigAssinar();
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(a, k, std::size(k));
    // Set to false one by one after the base configuration, so a value left there by the base does
    // not survive for these messages.
    for (bool A::*x : {&A::ConsultarSituacao, &A::ConsultarLote, &A::ConsultarNFSeRps, &A::ConsultarNFSe,
                       &A::LoteGerarNFSe, &A::RpsSubstituirNFSe, &A::SubstituirNFSe})
      a.*x = false;
    // GetSignatureId measures this prefix at run time, so its text can change without touching the
    // offset there.
    a.IdSignatureValue = "ID_ASSINATURA_";
  }
  // No message of its own, so nothing to check: the transport refuses the operation,
  // which reaches the caller as the call's error.
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse&) override {}
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    // Every other operation still goes through the family's own check.
    if (metodo != TMetodo::tmConsultarSituacao) TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_PRODAUB204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoPRODAUB; }
};

}  // namespace

const TFamiliaSoap& FamiliaPRODAUB() {
  using M = TMetodo;
  // The answer's root is passed in because it does not follow from the operation:
  // "ConsultarNfsePorFaixa" is answered by "ConsultarNfseFaixaResposta", without the "Por". A name
  // that differs from the service's would leave the answer path unmatched.
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:").append(acao).append("Request"), TFormaCorpo::EscapadoPar,
                         std::string(kServicoPRODAUB).append("/").append(acao), {"outputXML", resposta}};
  };
  // Built on the first call and shared from then on. It has no row for tmConsultarSituacao, which
  // fits the empty preparation and the skipped schema check in the provider.
  static const TFamiliaSoap f{
      "PRODAUB204",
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
      {tratamento::CorpoSoap, tratamento::FormaUtf8, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
       tratamento::RemoverPrefixos}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPRODAUB204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPRODAUB204>(c);
}

}  // namespace orvane::dfe::nfse
