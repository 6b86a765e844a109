// Virtual (ABRASF 2.02): "nfse:<Op>Request" elements with the escaped pair, actions the
// service's namespace + "action/awsnfsebarradogarcas." + the operation in capitals, the
// answer in "return" > "outputXML"; the taxes, rate and discounts always written; the RPS
// and declaration Ids are two quotation marks whatever the RPS, so a message holding the
// same Id twice is refused before anything is signed or sent.
#include <set>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

// The Id the municipality's service gives every RPS and declaration.
const char* const kIdVirtual = "\"\"";

class TNFSeW_Virtual202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Virtual202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // The values, codes and the intermediary's name always go out, zero or empty when
    // there is none. The withholding party and the intermediary's registration go out
    // when they have a value: the layout types both with at least one character, so an
    // empty one (no withholding party, an intermediary without registration) is a file
    // the city refuses.
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrValorPis, 1},    {&W::NrOcorrValorCofins, 1},       {&W::NrOcorrValorInss, 1},
        {&W::NrOcorrValorIr, 1},     {&W::NrOcorrValorCsll, 1},         {&W::NrOcorrValorIss, 1},
        {&W::NrOcorrOutrasRet, 1},   {&W::NrOcorrAliquota, 1},          {&W::NrOcorrDescIncond, 1},
        {&W::NrOcorrDescCond, 1},    {&W::NrOcorrInscEstInter, 0},      {&W::NrOcorrRespRetencao, 0},
        {&W::NrOcorrCodigoPaisServico, 1}, {&W::NrOcorrMunIncid, 1},   {&W::NrOcorrRazaoSocialInterm, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }

 protected:
  // Written through the document, so the quotation marks go out as entities.
  void GerarIdRps() override { NFSe.InfID.ID = kIdVirtual; }
  void GerarIdDeclaracao() override { NFSe.InfID.ID = kIdVirtual; }
};

void coletarIdsVirtual(platform::dfe::XmlElement e, const std::string& nome, std::multiset<std::string>& ids) {
  for (; e; e = e.nextSibling()) {
    if (e.hasAttribute(nome)) ids.insert(e.attribute(nome));
    coletarIdsVirtual(e.firstChild(), nome, ids);
  }
}

class TZAZiNFSeProviderVirtual202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderVirtual202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaVirtual(), "TZAZiNFSeProviderVirtual202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(ConfigMsgDados().XmlRps.xmlns);
  }
  // A signature points at its element by Id: the same Id twice in one message would
  // leave the service no way to tell which element was signed.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo) override {
    const std::string& nome = ConfigGeral().Identificador.empty() ? std::string("Id") : ConfigGeral().Identificador;
    std::multiset<std::string> ids;
    try {
      platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(r.ArquivoEnvio);
      coletarIdsVirtual(d.root(), nome, ids);
    } catch (const std::exception&) {
      return;
    }
    for (const std::string& id : ids)
      if (ids.count(id) > 1) {
        AdicionarErro(r, "X999",
                      "A mensagem tem o identificador " + id + " em mais de um elemento: envie um RPS por vez.");
        return;
      }
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Virtual202>(*this, nfse);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaVirtual() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + op + "Request", TFormaCorpo::EscapadoPar,
                         std::string("{ns}action/awsnfsebarradogarcas.") + acao, {"return", "outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "Virtual202",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "RECEPCIONARLOTERPS", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "RECEPCIONARLOTERPSSINCRONO",
         "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GERARNFSE", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "CONSULTARLOTERPS", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "CONSULTARNFSEFAIXA", "ConsultarNfsePorFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "CONSULTARNFSEPORRPS", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "CONSULTARNFSESERVICOPRESTADO",
         "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "CONSULTARNFSESERVICOTOMADO",
         "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CANCELARNFSE", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SUBSTITUIRNFSE", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderVirtual202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderVirtual202>(c);
}

}  // namespace orvane::dfe::nfse
