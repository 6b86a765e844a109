// Tinus on ABRASF 1.00 (cities of versions 1.00 and 1.01) and 1.02: the signed message
// as markup inside the operation element of the prefix "tin", no header. Versions 1.00
// and 1.01 carry the provider's namespace (the city table's NameSpace of the
// environment) on the messages and on "tin", with the actions always naming the
// production host; 1.02 the ABRASF namespace. A city of version 1.00 sends every
// message under the root "Arg". The host and the root are put in place before the
// message is signed, so what is signed is what is sent; the schema check sees the
// message under its layout names and the production host.
#include <algorithm>

#include "core/text.h"
#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {

const TFamiliaSoap& tinusV1Familia(bool v102) {
  using M = TMetodo;
  const auto F = TFormaCorpo::BrutoPrefixado;
  auto o = [&](M m, const char* el) {
    return TOperacaoSoap{m, std::string("tin:") + el, F, std::string("{sa}") + el + "." + el,
                         {std::string(el) + "Result"}};
  };
  static const std::vector<TOperacaoSoap> ops{
      o(M::tmRecepcionar, "RecepcionarLoteRps"),      o(M::tmConsultarLote, "ConsultarLoteRps"),
      o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps"), o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps"),
      o(M::tmConsultarNFSe, "ConsultarNfse"),            o(M::tmCancelarNFSe, "CancelarNfse")};
  static const TFamiliaSoap tinus{"Tinus", false, "tin", ops,
                                  {tratamento::DecodificarEntidades, tratamento::RemoverPrefixos}};
  static const TFamiliaSoap tinus102{"Tinus102", false, "tin", ops,
                                     {tratamento::DecodificarEntidades, tratamento::RemoverPrefixos}};
  return v102 ? tinus102 : tinus;
}

// The ISS value always written; with the simple national regime the rate always and the
// ISS value never.
class TNFSeW_Tinus : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_Tinus"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    DivAliq100 = !provider_.ConfigGeral().Params.TemParametro("NaoDividir100");
    NrOcorrValorIss = 1;
  }
  bool GerarXml() override {
    Configuracao();
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim) {
      NrOcorrAliquota = 1;
      NrOcorrValorIss = -1;
    }
    return TNFSeW_ABRASFv1::GerarXml();
  }
};

void tinusTrocar(std::string& t, const std::string& de, const std::string& para) {
  t = core::replaceAll(std::move(t), de, para);
}

// The root of a message renamed (start and end tag), the rest untouched.
std::string tinusRaiz(const std::string& xml, const std::string& de, const std::string& para) {
  std::string t = xml;
  const std::size_t a = t.find("<" + de);
  if (a == std::string::npos) return t;
  t.replace(a + 1, de.size(), para);
  const std::size_t f = t.rfind("</" + de + ">");
  if (f != std::string::npos) t.replace(f + 2, de.size(), para);
  return t;
}

class TZAZiNFSeProviderTinusV1 : public TZAZiNFSeProviderFamiliaV1 {
 public:
  TZAZiNFSeProviderTinusV1(TZAZiNFSeX& c, bool v102) : TZAZiNFSeProviderFamiliaV1(c, tinusV1Familia(v102)), v102_(v102) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = v102_ ? "Id" : "id";
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
    TConfigSchemas& s = ConfigSchemas();
    for (std::string* n : {&s.Recepcionar, &s.ConsultarSituacao, &s.ConsultarLote, &s.ConsultarNFSeRps,
                           &s.ConsultarNFSe, &s.CancelarNFSe})
      *n = v102_ ? "nfse.xsd" : "nfsetinus.xsd";
    s.Validar = true;
    if (v102_) SetXmlNameSpace(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override { return TNFSeWClass::Criar<TNFSeW_Tinus>(*this, nfse); }
  std::string NsProducao() const { return const_cast<TZAZiNFSeProviderTinusV1*>(this)->ConfigWebServices().Producao.NameSpace; }
  std::string NsAmbiente() {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    return (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).NameSpace;
  }
  std::string ServicoNamespace() override { return v102_ ? std::string(kNamespaceABRASF) : NsAmbiente(); }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    std::unique_ptr<TZAZiNFSeXWebservice> t = TZAZiNFSeProviderFamiliaV1::CriarServiceClient(metodo);
    // The actions name the production host in both environments.
    static_cast<TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11>&>(*t).soapAction_ =
        (v102_ ? std::string(kNamespaceABRASF) : NsProducao()) + "/WSNFSE.";
    return t;
  }
  // The messages in the environment's namespace (its host) before they are built and signed.
  void AjustarNamespace() {
    if (!v102_ && !NsAmbiente().empty()) SetXmlNameSpace(NsAmbiente());
  }
  bool Versao100() const { return owner_.Configuracoes.Geral.Versao() == TVersaoNFSe::ve100; }
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    AjustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
  }
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override {
    AjustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaSituacao(r);
  }
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    AjustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaLoteRps(r);
  }
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    AjustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaNFSeporRps(r);
  }
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    AjustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaNFSe(r);
  }
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    AjustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararCancelaNFSe(r);
  }
  // The check sees the layout's names and the production host; the text sent keeps the
  // environment's host and, in version 1.00, the root "Arg", both set before signing
  // (the root is outside every signed element).
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    const std::string enviado = r.ArquivoEnvio;
    if (!v102_) tinusTrocar(r.ArquivoEnvio, NsAmbiente(), NsProducao());
    TZAZiNFSeProviderFamiliaV1::ValidarSchema(r, metodo);
    r.ArquivoEnvio = enviado;
    if (v102_ || !Versao100()) return;
    static const std::pair<TMetodo, const char*> kRaizes[] = {
        {TMetodo::tmRecepcionar, "EnviarLoteRpsEnvio"},          {TMetodo::tmConsultarSituacao, "ConsultarSituacaoLoteRpsEnvio"},
        {TMetodo::tmConsultarLote, "ConsultarLoteRpsEnvio"},     {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio"},
        {TMetodo::tmConsultarNFSe, "ConsultarNfseEnvio"},        {TMetodo::tmCancelarNFSe, "CancelarNfseEnvio"}};
    for (const auto& [m, raiz] : kRaizes)
      if (m == metodo) r.ArquivoEnvio = tinusRaiz(r.ArquivoEnvio, raiz, "Arg");
  }

 private:
  bool v102_;
};

}  // namespace

const TFamiliaSoap& FamiliaTinus() { return tinusV1Familia(false); }
const TFamiliaSoap& FamiliaTinus102() { return tinusV1Familia(true); }

std::shared_ptr<TZAZiNFSeXProvider> criarProviderTinus(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTinusV1>(c, false);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTinus102(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTinusV1>(c, true);
}

}  // namespace orvane::dfe::nfse
