// Betha (ABRASF 2.02): the escaped pair in "tns:<Op>" elements, the bare operation of the
// message as SOAP action, the answer escaped in "return"; every message in the service's
// namespace, checked against "nfse_v202.xsd"; batch Id "lote" + number, declaration Id
// "rps" + the RPS number; no client certificate (the server's is still checked).
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoBetha = "http://www.betha.com.br/e-nota-contribuinte-ws";

class TNFSeW_Betha202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Betha202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    NrOcorrCodigoPaisServico = -1;
  }
  bool GerarXml() override {
    // The withholding party only for withheld ISS; the taker's country only abroad.
    NrOcorrRespRetencao = NFSe.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal ? -1 : 0;
    NrOcorrCodigoPaisTomador = digitsOf(NFSe.Tomador.Endereco.CodigoMunicipio) == "9999999" ? 1 : -1;
    return TNFSeW_ABRASFv2::GerarXml();
  }

 protected:
  void GerarIdDeclaracao() override { NFSe.InfID.ID = "rps" + digitsOf(NFSe.IdentificacaoRps.Numero); }
};

class TZAZiNFSeProviderBetha202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderBetha202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaBetha(), "TZAZiNFSeProviderBetha202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kServicoBetha);
    TConfigSchemas& e = ConfigSchemas();
    SchemaUnico(e, "nfse_v202.xsd");
    e.Validar = true;
  }
  // Every message in the service's namespace, whatever the table gives.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, kServicoBetha);
  }
  std::string DefinirIDLote(const std::string& numeroLote) override {
    const std::string& id = ConfigGeral().Identificador;
    return id.empty() ? std::string() : " " + id + "=\"lote" + numeroLote + "\"";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Betha202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoBetha; }
};

}  // namespace

const TFamiliaSoap& FamiliaBetha() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("tns:") + op, TFormaCorpo::EscapadoPar, acao, {"return", resposta}};
  };
  // An "&" of an answer stays a character: the escaped answer is decoded once, where
  // "return" is read.
  static const TFamiliaSoap f{
      "Betha202",
      false,
      "tns",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "RecepcionarLoteRpsEnvio", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincronoEnvio",
         "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseEnvio", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaEnvio", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoEnvio",
         "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoEnvio",
         "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseEnvio", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseEnvio", "SubstituirNfseResposta")},
      // An "&" of the escaped answer left raw or escaped once is repaired, not mangled.
      {tratamento::RepararEComercial, tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades,
       tratamento::RemoverDeclaracao, tratamento::ApertarTags}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBetha202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderBetha202>(c);
}

}  // namespace orvane::dfe::nfse
