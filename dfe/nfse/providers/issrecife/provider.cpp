// ISS Recife: the escaped message in "inputXML" of an operation element whose default
// namespace is the service's; no header. The unitary send puts the message in the
// municipality's RPS namespace and gets the NFS-e back in a ListaNfse.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/issrecife/unitario.h"

namespace orvane::dfe::nfse {

namespace {
std::vector<TOperacaoSoap> operacoesRecifeRio() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoUnico;
  auto o = [&](M m, const char* el, const char* acao, const char* resp) {
    return TOperacaoSoap{m, el, F, std::string("{ns}") + acao, {"outputXML", resp}, "inputXML", "", true};
  };
  return {o(M::tmRecepcionar, "RecepcionarLoteRpsRequest", "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
          o(M::tmGerar, "GerarNfseRequest", "GerarNfse", "GerarNfseResposta"),
          o(M::tmConsultarLote, "ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
          o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRpsRequest", "ConsultarSituacaoLoteRps",
            "ConsultarSituacaoLoteRpsResposta"),
          o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRpsRequest", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
          o(M::tmConsultarNFSe, "ConsultarNfseRequest", "ConsultarNfse", "ConsultarNfseResposta"),
          o(M::tmCancelarNFSe, "CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta")};
}
}  // namespace

// The service namespace (the municipal address ending in "/") is the city table's; the
// actions are it followed by the operation's name.
const TFamiliaSoap& FamiliaISSRecife() {
  static const TFamiliaSoap f{"ISSRecife", false, "", operacoesRecifeRio(), {tratamento::DecodificarEntidades}};
  return f;
}
const TFamiliaSoap& FamiliaISSRio() {
  static const TFamiliaSoap f{"ISSRio", false, "", operacoesRecifeRio(), {tratamento::DecodificarEntidades}};
  return f;
}

namespace {

class TZAZiNFSeProviderISSRecife : public TZAZiNFSeProviderGerarRecifeRio {
 public:
  explicit TZAZiNFSeProviderISSRecife(TZAZiNFSeX& c) : TZAZiNFSeProviderGerarRecifeRio(c, FamiliaISSRecife()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderGerarRecifeRio::Configuracao();
    ConfigGeral().QuebradeLinha = "&#xD;&#xA;";
    ConfigGeral().ServicosDisponibilizados.EnviarUnitario = true;
  }
  // The unitary message goes in the municipality's RPS namespace, the layout's kept
  // under "ns2".
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override {
    if (metodo != TMetodo::tmGerar) return mensagem;
    return core::replaceAll(mensagem, std::string(" xmlns=\"") + kNamespaceAbrasf1 + "\"",
                            std::string(" xmlns:ns2=\"") + kNamespaceAbrasf1 + "\" xmlns=\"" + kNamespaceRpsRecife +
                                "\"");
  }
  void LerNfseGerar(pd_xml::XmlElement raiz, TNFSeEmiteResponse& r) override {
    pd_xml::XmlElement lista = Filho(raiz, "ListaNfse");
    if (!lista) {
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    std::string cv;
    if (LerListaNfse(lista, r, cv)) r.CodigoVerificacao = cv;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    w.DivAliq100 = true;
    w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll =
        w.NrOcorrValorIss = w.NrOcorrValorTotalRecebido = 1;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSRecife(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSRecife>(c);
}

}  // namespace orvane::dfe::nfse
