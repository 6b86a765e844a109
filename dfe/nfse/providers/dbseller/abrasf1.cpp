// DBSeller on ABRASF 1.00 (and Contass, its layout under the provider's own name): the
// signed message as CDATA inside the one field "xml" of the operation under the
// prefix "e", whose namespace is the service's host followed by
// "/webservice/index/" and the environment; the answers in "return". A service answer
// that holds "ErroWebServiceResposta" instead of the message list is its error.
#include "core/text.h"
#include "dfe/nfse/providers/comum/familias_v1.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

const TFamiliaSoap& dbsellerV1Familia(const char* nome) {
  using M = TMetodo;
  const auto F = TFormaCorpo::CdataUnico;
  auto o = [&](M m, const char* el, const char* resposta) {
    return TOperacaoSoap{m, std::string("e:") + el, F, "", {"return", resposta}, "xml"};
  };
  static const std::vector<TOperacaoSoap> ops{
      o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
      o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
      o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
      o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
      o(M::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
      o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")};
  static const TFamiliaSoap dbseller{"DBSeller", false, "e", ops,
                                     {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  static const TFamiliaSoap contass{"Contass", false, "e", ops,
                                    {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return std::string(nome) == "Contass" ? contass : dbseller;
}

class TZAZiNFSeProviderDBSellerV1 : public TZAZiNFSeProviderFamiliaV1 {
 public:
  TZAZiNFSeProviderDBSellerV1(TZAZiNFSeX& c, const TFamiliaSoap& f) : TZAZiNFSeProviderFamiliaV1(c, f) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador.clear();
    ConfigAssinar().LoteRps = true;
    ConfigAssinar().IncluirURI = false;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override { w.NrOcorrRegimeEspecialTributacao = -1; }
  // The service's origin (scheme and host of its address) + "/webservice/index/" and
  // the environment.
  std::string ServicoNamespace() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const std::string url = (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).Recepcionar;
    const std::size_t barras = url.find("//");
    const std::size_t fim = barras == std::string::npos ? std::string::npos : url.find('/', barras + 2);
    return url.substr(0, fim) + "/webservice/index/" + (producao ? "producao" : "homologacao");
  }
  void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                              const std::string& mensagem) override {
    if (!raiz) return;
    // The layout's list, and beside it (or in its place) every failure of the service's
    // own: an empty list never hides one.
    if (raiz.child(lista) || !raiz.child("ErroWebServiceResposta"))
      TZAZiNFSeProviderFamiliaV1::ProcessarMensagemErros(raiz, r, lista, mensagem);
    for (platform::dfe::XmlElement e : Filhos(raiz, "ErroWebServiceResposta")) {
      const std::string m = Texto(e, "MensagemErro");
      if (!m.empty()) AdicionarErro(r, Texto(e, "CodigoErro"), m);
    }
  }
};

}  // namespace

const TFamiliaSoap& FamiliaDBSeller() { return dbsellerV1Familia("DBSeller"); }
const TFamiliaSoap& FamiliaContass() { return dbsellerV1Familia("Contass"); }

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDBSeller(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDBSellerV1>(c, FamiliaDBSeller());
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderContass(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDBSellerV1>(c, FamiliaContass());
}

}  // namespace orvane::dfe::nfse
