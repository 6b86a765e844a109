// Tributus (ABRASF 2.04): header and message as CDATA in the "api:<Op>Request" elements,
// the queries, the cancellation and the substitution with the signature namespace
// declared too; the emitter's authorization key in the query of every address,
// percent-encoded and masked wherever the address is shown.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Changes the writer's settings alone; the building of the XML stays with the ABRASF base. They
// are assigned after the base's own configuration so that they prevail over it.
class TNFSeW_Tributus204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Tributus204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrCodigoPaisTomador = -1;
    FormatoAliq = TZAZiTipoCampo::tcDe2;
    TagTomador = "TomadorServico";
    GerarIDRps = true;
  }
};

class TZAZiNFSeProviderTributus204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderTributus204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaTributus(), "TZAZiNFSeProviderTributus204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.Identificador = "id";
    g.Autenticacao.RequerChaveAutorizacao = true;
    // The credential declared here is the one CriarServiceClient reads from the emitter's
    // WSChaveAutoriz and puts into the address.
    g.Autenticacao.Credenciais = {credencial::ChaveAutorizacao("Token")};
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    // The header takes the fixed ABRASF namespace, so it does not depend on what the message
    // settings hold at this point.
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
    ConfigMsgDados().GerarPrestadorLoteRps = true;
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Tributus204>(*this, nfse);
  }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    // The address is checked before the key is added to it: with the query appended, a missing
    // address would no longer be empty.
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    const std::string chave = core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz);
    // Encoding keeps the key one single value: "a&b" goes as "a%26b", where the bare "&" would end
    // the value at "a" and begin another parameter. Since the query is opened here with "?", the
    // configured address must not carry a query of its own.
    const std::string url = EnderecoDoServico(metodo) + "?tokenAuth=" + CodificarParametroUrl(chave);
    const std::string sa = (Producao() ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).SoapAction;
    return CriarTransporteFamilia(owner_, metodo, url, Familia(), ServicoNamespace(), sa);
  }
};

// A whole attribute, with its name and quotes, ready to stand among the declarations of the
// operation element.
const char* const kNsAssinaturaTributus = "xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"";

}  // namespace

const TFamiliaSoap& FamiliaTributus() {
  using M = TMetodo;
  // The last argument decides whether the row declares the signature prefix. The three sending
  // operations pass false and the other seven pass true, so a new row has to make that choice
  // explicitly.
  auto o = [](M m, const char* op, const char* resposta, bool xd) {
    TOperacaoSoap x{m, std::string("api:") + op + "Request", TFormaCorpo::CdataPar, std::string("{ns}") + op,
                    {"outputXML", resposta}};
    if (xd) x.declaracoesOperacao = {kNsAssinaturaTributus};
    return x;
  };
  // The answer has one treatment, taking it out of the SOAP body; no step for decoding entities is
  // listed, unlike in the Tiplan tables.
  static const TFamiliaSoap f{
      "Tributus204",
      false,
      "api",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta", false),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta", false),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta", false),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta", true),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta", true),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta", true),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta", true),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta", true),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta", true),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta", true)},
      {tratamento::CorpoSoap}};
  return f;
}

// The class is private to this file, so this function is the way for other code to create the
// provider.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTributus204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTributus204>(c);
}

}  // namespace orvane::dfe::nfse
