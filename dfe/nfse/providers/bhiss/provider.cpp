// BHISS: CDATA pairs under the "ws" prefix, the short ABRASF namespace for every message,
// the batch signed with its RPS, and the NFS-e query by number range.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaBHISS() {
  using M = TMetodo;
  const auto F = TFormaCorpo::CdataPar;
  static const TFamiliaSoap f{
      "BHISS",
      false,
      "ws",
      {
          {M::tmRecepcionar, "ws:RecepcionarLoteRpsRequest", F, "{ns}/RecepcionarLoteRps", {"outputXML", "EnviarLoteRpsResposta"}},
          {M::tmGerar, "ws:GerarNfseRequest", F, "{ns}/GerarNfse", {"outputXML", "GerarNfseResposta"}},
          {M::tmConsultarLote, "ws:ConsultarLoteRpsRequest", F, "{ns}/ConsultarLoteRps", {"outputXML", "ConsultarLoteRpsResposta"}},
          {M::tmConsultarSituacao, "ws:ConsultarSituacaoLoteRpsRequest", F, "{ns}/ConsultarSituacaoLoteRps",
           {"outputXML", "ConsultarSituacaoLoteRpsResposta"}},
          {M::tmConsultarNFSePorRps, "ws:ConsultarNfsePorRpsRequest", F, "{ns}/ConsultarNfsePorRps",
           {"outputXML", "ConsultarNfseRpsResposta"}},
          {M::tmConsultarNFSe, "ws:ConsultarNfsePorFaixaRequest", F, "{ns}/ConsultarNfse", {"outputXML", "ConsultarNfseFaixaResposta"}},
          {M::tmCancelarNFSe, "ws:CancelarNfseRequest", F, "{ns}/CancelarNfse", {"outputXML", "CancelarNfseResposta"}},
      },
      {tratamento::FormaUtf8, tratamento::RemoverDeclaracao, tratamento::Limpar, tratamento::DecodificarEntidades}};
  return f;
}

namespace {

class TZAZiNFSeProviderBHISS : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderBHISS(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaBHISS()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "|";
    g.NumMaxRpsGerar = 3;
    g.ServicosDisponibilizados.EnviarUnitario = true;
    ConfigWebServices().AtribVerLote = "versao";
    SetXmlNameSpace(kNamespaceAbrasfCurto);
    ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho("");
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.LoteGerarNFSe = true;
    ConfigMsgDados().ConsultarNFSe.DocElemento = "ConsultarNfseFaixaEnvio";
    ConfigMsgDados().GerarNFSe.InfElemento = "LoteRps";
    ConfigMsgDados().GerarNFSe.DocElemento = "GerarNfseEnvio";
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrCodigoPaisTomador = -1;
    w.FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
  }

  // The query by number range: the first number is required; the period and the
  // other kinds are not served.
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    const TInfConsultaNFSe& i = r.InfConsultaNFSe;
    if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorFaixa) {
      AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
      return;
    }
    if (core::trimControl(i.NumeroIniNFSe).empty()) {
      AdicionarErro(r, "X105", "Número Inicial da NFSe não informado.");
      return;
    }
    r.Metodo = TMetodo::tmConsultarNFSe;
    TNFSeParamsResponse p;
    AplicarNamespace(ConfigMsgDados().ConsultarNFSe, p);
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    MensagemXml m;
    m.abrir(p.Prefixo + "ConsultarNfseFaixaEnvio", p.NameSpace)
        .abrir("Prestador")
        .elemento("Cnpj", Digitos(e.CNPJ))
        .elemento("InscricaoMunicipal", Digitos(e.InscMun))
        .fechar("Prestador")
        .abrir("Faixa")
        .elemento("NumeroNfseInicial", Digitos(i.NumeroIniNFSe));
    if (!core::trimControl(i.NumeroFinNFSe).empty()) m.elemento("NumeroNfseFinal", Digitos(i.NumeroFinNFSe));
    m.fechar("Faixa").elemento("Pagina", std::to_string(i.Pagina)).fechar(p.Prefixo + "ConsultarNfseFaixaEnvio");
    r.ArquivoEnvio = m.texto();
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBHISS(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderBHISS>(c);
}

}  // namespace orvane::dfe::nfse
