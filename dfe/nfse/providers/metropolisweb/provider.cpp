// MetropolisWeb: the escaped pair one level down, inside an element named after the
// operation with "Request"; the "end" prefix for the endpoint namespace; no SOAP action.
// Its "Servico" group carries the NBS code and the IBS/CBS operation and classification
// codes before the description, and no complementary information.
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaMetropolisWeb() {
  using M = TMetodo;
  static const TFamiliaSoap f = [] {
    auto o = [](M m, const std::string& nome, const char* resposta) {
      TOperacaoSoap x{m, "end:" + nome, TFormaCorpo::EscapadoPar, "", {nome + "Response", "outputXML", resposta}};
      x.campoInterno = nome + "Request";
      return x;
    };
    return TFamiliaSoap{"MetropolisWeb",
                        false,
                        "end",
                        {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
                         o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
                         o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                         o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
                         o(M::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
                         o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")},
                        {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  }();
  return f;
}

namespace {

class TNFSeW_MetropolisWeb : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_MetropolisWeb"; }

 protected:
  XmlElement GerarServico() override {
    using K = TZAZiTipoCampo;
    const TDadosServico& s = NFSe.Servico;
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    campo(e, K::tcStr, "#29", "ItemListaServico", 1, 5, NrOcorrItemListaServico,
          FormatarItemServico(s.ItemListaServico, FormatoItemListaServico), "Código do Item da Lista Prestação de Serviços");
    campo(e, K::tcStr, "#30", "CodigoCnae", 1, 7, NrOcorrCodigoCnae, digitsOf(s.CodigoCnae),
          "Classificação Nacional de Atividades Econômicas");
    campo(e, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    campo(e, K::tcStr, "#32", "CodigoNbs", 1, 9, 0, s.CodigoNBS, "Código NBS");
    // The IBS/CBS codes are always written, empty when the group is.
    campo(e, K::tcStr, "#33", "IndOp", 6, 6, 1, NFSe.IBSCBS.cIndOp, "Indicador da operação");
    campo(e, K::tcStr, "#34", "CclassTrib", 6, 6, 1, NFSe.IBSCBS.valores.trib.gIBSCBS.cClassTrib,
          "Classificação tributária do IBS/CBS");
    campo(e, K::tcStr, "#35", "Discriminacao", 1, 2000, 1, TrocarQuebraLinha(s.Discriminacao), "Discriminação do Serviço");
    campo(e, K::tcStr, "#36", "CodigoMunicipio", 1, 7, 1, digitsOf(s.CodigoMunicipio), "Código IBGE do município");
    return e;
  }
};

class TZAZiNFSeProviderMetropolisWeb : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderMetropolisWeb(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaMetropolisWeb()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().QuebradeLinha = "&#xd;";
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().Identificador = "id";
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
  }
  // A rate below 1 is a fraction and becomes a percentage first; then, without the
  // city's "NaoDividir100", it is written divided by 100 (5 and 0.05 both as 0.05).
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrAliquota = 1;
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    auto w = TNFSeWClass::Criar<TNFSeW_MetropolisWeb>(*this, nfse);
    ConfigurarGerador(*w);
    return w;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderMetropolisWeb(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderMetropolisWeb>(c);
}

}  // namespace orvane::dfe::nfse
