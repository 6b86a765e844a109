// ISSLegal (ABRASF 2.03): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg"
// of the "nfse:<op>Request" elements, the actions on the ABRASF service namespace; every
// request carries the issuer's authorization key as "Authorization", whatever the
// authorization switch says. The answer comes inside "outputXML".
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoISSLegal = "http://nfse.abrasf.org.br";

// The SOAP 1.1 client of the provider below. It changes only the HTTP headers; the envelope and
// the call stay with the base classes.
class TZAZiNFSeXWebserviceISSLegal203 : public TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11> {
 public:
  using TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11>::TZAZiNFSeXWebserviceFamilia;

 protected:
  // The base list is built first and then corrected, so an "Authorization" entry that the base
  // adds cannot travel beside the one set here.
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override {
    TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11>::DefinirCabecalhos(headers);
    // The loop header has no increment because erase already returns the next position; stepping
    // again after an erase would skip an entry. Names are compared without case, so
    // "authorization" goes as well.
    for (auto it = headers.begin(); it != headers.end();)
      it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
    headers.emplace_back("Authorization", owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz);
  }
};

class TZAZiNFSeProviderISSLegal203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSLegal203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSLegal(), "TZAZiNFSeProviderISSLegal203") {}

 protected:
  // The base configuration runs first, since the assignments after it replace its values; in the
  // other order the base could overwrite the version and the credentials.
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().Autenticacao.RequerChaveAutorizacao = true;
    // The assignment replaces the whole list, so the authorization key is the one credential
    // declared, whatever the base had put there.
    ConfigGeral().Autenticacao.Credenciais = {credencial::ChaveAutorizacao()};
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    w.AtribVerLote = "versao";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::string ServicoNamespace() override { return kServicoISSLegal; }
  // The address is checked for the environment and the method before the client is built, so a
  // refusal there leaves no half-configured client behind.
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    auto t = std::make_unique<TZAZiNFSeXWebserviceISSLegal203>(owner_, metodo, EnderecoDoServico(metodo), "text/xml",
                                                               Familia(), ServicoNamespace());
    // The action setting is taken from the block of the environment in use, production or
    // homologation, and has to be set before the client is handed over.
    t->soapAction_ = (Producao() ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).SoapAction;
    return t;
  }
};

}  // namespace

// The table is built on the first call and shared by reference afterwards, so the provider's
// constructor can hand it to its base without any lifetime concern.
const TFamiliaSoap& FamiliaISSLegal() {
  using M = TMetodo;
  // One name yields both the request element and the action: "GerarNfse" gives the element
  // "nfse:GerarNfseRequest" and the service namespace followed by "/GerarNfse". The answer's names
  // are listed from the outside in, "outputXML" and then the layout's response element.
  auto o = [](M m, const char* x, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + x + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoISSLegal) + "/" + x, {"outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "ISSLegal203",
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
      {tratamento::FormaUtf8, tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSLegal203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSLegal203>(c);
}

}  // namespace orvane::dfe::nfse
