// ISSDigital (ABRASF 2.00): the message escaped in "xml" of the "ws" operation elements,
// no header, an empty action, the answer escaped in "return". The issuer's password and
// pass phrase go in the RPS's "Prestador" through the writer, and into the batch, RPS,
// range and services-rendered queries as the last children of their "Prestador",
// escaped; every saved copy masks them.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoISSDigital200 = "http://www.issdigital.com.br/ws/";

class TNFSeW_ISSDigital200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSDigital200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValorIss, 1}, {&W::NrOcorrAliquota, 1}, {&W::NrOcorrProducao, 1},
                                            {&W::NrOcorrSenha, 1},    {&W::NrOcorrFraseSecreta, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    GerarIDRps = true;
  }
};

class TZAZiNFSeProviderISSDigital200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSDigital200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSDigital(), "TZAZiNFSeProviderISSDigital200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().Autenticacao.RequerLogin = ConfigGeral().Autenticacao.RequerFraseSecreta = true;
    ConfigGeral().Autenticacao.Credenciais = {credencial::Senha(), credencial::FraseSecreta()};
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSDigital200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoISSDigital200; }
  // The credentials into the queries that carry them, as element texts.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    if (metodo == TMetodo::tmConsultarLote || metodo == TMetodo::tmConsultarNFSePorRps ||
        metodo == TMetodo::tmConsultarNFSePorFaixa || metodo == TMetodo::tmConsultarNFSeServicoPrestado) {
      const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
      const std::size_t p = r.ArquivoEnvio.find("</Prestador>");
      if (p != std::string::npos)
        r.ArquivoEnvio.insert(p, "<Senha>" + Escapar(e.WSSenha) + "</Senha><FraseSecreta>" + Escapar(e.WSFraseSecr) +
                                     "</FraseSecreta>");
    }
    TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaISSDigital() {
  using M = TMetodo;
  auto o = [](M m, const char* elemento, const char* resposta) {
    return TOperacaoSoap{m, std::string("ws:") + elemento, TFormaCorpo::EscapadoUnico, "", {"return", resposta}, "xml"};
  };
  static const TFamiliaSoap f{
      "ISSDigital200",
      false,
      "ws",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfsePorFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestado"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
       tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSDigital200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSDigital200>(c);
}

}  // namespace orvane::dfe::nfse
