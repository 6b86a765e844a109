// Elmar (ABRASF 2.02 over REST): every call is an HTTP POST of XML with "Authorization:
// Bearer" and the issuer's access key. The emission posts the RPS, each without its
// declaration, line breaks or root attributes, inside a bare "LoteRps" to the service
// URL + "/" + user + "/api/Rps/Xml/" + CNPJ digits: as it is in an asynchronous batch or
// a single RPS, escaped in "nfseDadosMsg" of "nfse:RecepcionarLoteRpsSincronoRequest"
// in a synchronous one. The other operations keep the ABRASF request elements with the
// escaped pair and are posted to the service URL itself; the answer inside "outputXML".
// The path, method and content type belong to each call, so a query never inherits the
// emission's. The emission answer is read like any other: its errors reach the caller.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// The ABRASF web-service URI of the request elements and their actions.
const char* const kServicoElmar = "http://nfse.abrasf.org.br";

class TZAZiNFSeXWebserviceElmar202 : public TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceRest> {
 public:
  using TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceRest>::TZAZiNFSeXWebserviceFamilia;

 protected:
  // Always the bearer of the access key, in place of the authorisation key of the base.
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override {
    for (auto it = headers.begin(); it != headers.end();)
      it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
    headers.emplace_back("Authorization", "Bearer " + owner_.Configuracoes.Geral.Emitente.WSChaveAcesso);
  }
};

class TZAZiNFSeProviderElmar202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderElmar202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaElmar(), "TZAZiNFSeProviderElmar202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().Autenticacao.Credenciais = {credencial::Usuario(), credencial::ChaveAcesso("Token")};
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    w.AtribVerLote = "versao";
    ConfigSchemas().Validar = false;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }

  // The RPS one by one, joined in a bare "LoteRps": no batch number, count or namespace.
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    TNotasFiscais& notas = owner_.NotasFiscais;
    const int n = static_cast<int>(notas.Count());
    if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
    if (n > r.MaxRps)
      AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " RPS)" +
                                   " excedido. Quantidade atual: " + std::to_string(n));
    if (r.Erros.Count() > 0) return;
    const TConfigAssinar& a = ConfigAssinar();
    const bool lote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono;
    const bool assinar = (a.Rps && lote) || (a.RpsGerarNFSe && r.ModoEnvio == TmodoEnvio::meUnitario);
    std::string lista;
    for (std::size_t i = 0; i < notas.Count(); ++i) {
      lista += RpsDaNota(r, notas[i], assinar);
      if (r.Erros.Count() > 0) return;
    }
    r.ArquivoEnvio = "<LoteRps>" + lista + "</LoteRps>";
    notas.XMLLoteOriginal = r.ArquivoEnvio;
  }

  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    std::string url = EnderecoDoServico(metodo);
    if (metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmRecepcionarSincrono || metodo == TMetodo::tmGerar) {
      const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
      while (!url.empty() && url.back() == '/') url.pop_back();
      url += "/" + CodificarParametroUrl(e.WSUser) + "/api/Rps/Xml/" + Digitos(e.CNPJ);
    }
    return std::make_unique<TZAZiNFSeXWebserviceElmar202>(owner_, metodo, url, "application/xml", FamiliaElmar(),
                                                          kServicoElmar);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaElmar() {
  using M = TMetodo;
  auto o = [](M m, const char* x, const char* resposta) {
    return TOperacaoSoap{m,  std::string("nfse:") + x + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoElmar) + "/" + x, {"outputXML", resposta}, "nfseDadosMsg", "nfseCabecMsg",
                         true};
  };
  auto direto = [](M m) { return TOperacaoSoap{m, "", TFormaCorpo::Direto, "", {}}; };
  static const TFamiliaSoap f{
      "Elmar202",
      false,
      "nfse",
      {direto(M::tmRecepcionar), direto(M::tmGerar),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderElmar202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderElmar202>(c);
}

}  // namespace orvane::dfe::nfse
