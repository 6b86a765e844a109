// SiapSistemas (ABRASF 2.03): "nfse:<Op>.Execute" holding the header and the message as
// markup, the "nfse" namespace the city's "AliasCidade" followed by "RPS", the action that
// alias, "RPSaction/" and the operation. The message roots carry the "nfse" prefix, which
// each message declares on its root (in the layout's namespace) so it is read and signed
// as the XML it is. The batch has no version or Id attribute: its "Id" and "Versao" are
// elements after the list, and the issuer's document sits in a "Cnpj" element.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kNsAbrasfSiapSistemas = "http://www.abrasf.org.br/nfse.xsd";

class TNFSeW_SiapSistemas203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SiapSistemas203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = K::tcDe2;
    FormatoEmissao = K::tcDat;
    FormatoCompetencia = K::tcDat;
    static const TOcorrenciaEscritor k[] = {{&TNFSeW_ABRASFv2::NrOcorrCodigoPaisServico, -1},
                                            {&TNFSeW_ABRASFv2::NrOcorrID, 1},
                                            {&TNFSeW_ABRASFv2::NrOcorrRegimeEspecialTributacao, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    TagTomador = "TomadorServico";
  }
};

class TZAZiNFSeProviderSiapSistemas203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSiapSistemas203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSiapSistemas(), "TZAZiNFSeProviderSiapSistemas203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ConsultaNFSe = false;
    using S = TServicosDispobilizados;
    static const TServicoOferecido fora[] = {&S::ConsultarRps, &S::ConsultarFaixaNfse, &S::ConsultarServicoPrestado,
                                             &S::ConsultarServicoTomado, &S::SubstituirNfse};
    DesligarServicos(g.ServicosDisponibilizados, fora, std::size(fora));
    ConfigAssinar().IncluirURI = false;
    ConfigWebServices().AtribVerLote.clear();
    TConfigMsgDados& m = ConfigMsgDados();
    m.LoteRps.DocElemento = "nfse:Enviarloterpsenvio";
    m.ConsultarLote.DocElemento = "nfse:Consultarloterpsenvio";
    m.CancelarNFSe.DocElemento = "nfse:Cancelarnfseenvio";
    m.GerarNFSe.DocElemento = "nfse:Gerarnfseenvio";
    m.LoteRpsSincrono.DocElemento = "nfse:Enviarloterpssincronoenvio";
    m.DadosCabecalho = std::string("<nfse:Cabecalho xmlns=\"") + kNsAbrasfSiapSistemas +
                       "\"><Versao>1.0</Versao><versaoDados>2.03</versaoDados></nfse:Cabecalho>";
    ConfigSchemas().Validar = false;
  }
  // The batch of its own shape; the other modes the RPS list alone in the root.
  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override {
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    const std::string abre = "<" + m + p.TagEnvio + p.NameSpace + ">", fecha = "</" + m + p.TagEnvio + ">";
    if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono && r.ModoEnvio != TmodoEnvio::meLoteSincrono) {
      r.ArquivoEnvio = abre + p.Xml + fecha;
      return;
    }
    auto el = [&t](const char* nome, const std::string& conteudo) {
      return "<" + t + nome + ">" + conteudo + "</" + t + nome + ">";
    };
    // The issuer's CNPJ or CPF inside a "Cnpj" element, as the service reads it.
    const std::string emitente = el("Cnpj", GetCpfCnpj(CNPJ(), t)) + GetInscMunicipal(IM(), t);
    r.ArquivoEnvio = abre + "<" + m + "LoteRps" + p.NameSpace2 + ">" + el("NumeroLote", Escapar(r.NumeroLote)) +
                     emitente + el("QuantidadeRps", std::to_string(owner_.NotasFiscais.Count())) +
                     el("ListaRps", p.Xml) + el("Id", "Lote_" + Escapar(r.NumeroLote)) +
                     el("Versao", Escapar(ConfigWebServices().VersaoDados)) + "</" + m + "LoteRps>" + fecha;
  }
  // Each message declares the "nfse" prefix of its root element; the cancellation's root
  // is the family's too.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    TZAZiNFSeProviderFamiliaV2::ConcluirMensagem(r, metodo);
    std::string& x = r.ArquivoEnvio;
    const std::string base = "CancelarNfseEnvio";
    if (metodo == TMetodo::tmCancelarNFSe && x.rfind("<" + base, 0) == 0 && x.size() > base.size() + 3 &&
        x.compare(x.size() - base.size() - 3, base.size() + 3, "</" + base + ">") == 0) {
      const std::string& doc = ConfigMsgDados().CancelarNFSe.DocElemento;
      x = "<" + doc + x.substr(base.size() + 1, x.size() - 2 * base.size() - 4) + "</" + doc + ">";
    }
    const std::size_t i = x.find("<nfse:");
    if (i == std::string::npos || x.find('<') != i) return;
    const std::size_t f = x.find_first_of(" />", i);
    const std::size_t fimTag = x.find('>', i);
    if (f == std::string::npos || fimTag == std::string::npos) return;
    if (x.substr(i, fimTag - i).find("xmlns:nfse=") != std::string::npos) return;
    x.insert(f, std::string(" xmlns:nfse=\"") + kNsAbrasfSiapSistemas + "\"");
  }
  // The signer finds the message's root by its local name.
  void AssinarEmitir(TNFSeEmiteResponse& r) override {
    TConfigMsgDados& m = ConfigMsgDados();
    TDocElement* const docs[] = {&m.LoteRps, &m.LoteRpsSincrono, &m.GerarNFSe};
    std::string nomes[3];
    for (int i = 0; i < 3; ++i) {
      nomes[i] = docs[i]->DocElemento;
      docs[i]->DocElemento = nomes[i].substr(nomes[i].find(':') + 1);
    }
    try {
      TZAZiNFSeProviderFamiliaV2::AssinarEmitir(r);
    } catch (...) {
      for (int i = 0; i < 3; ++i) docs[i]->DocElemento = nomes[i];
      throw;
    }
    for (int i = 0; i < 3; ++i) docs[i]->DocElemento = nomes[i];
  }
  // The service namespace: the city's alias followed by "RPS".
  std::string ServicoNamespace() override { return ConfigGeral().Params.ValorParametro("AliasCidade") + "RPS"; }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SiapSistemas203>(*this, nfse);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaSiapSistemas() {
  using M = TMetodo;
  auto o = [](M m, const char* elemento, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + elemento, TFormaCorpo::BrutoCabecalho,
                         std::string("{ns}action/") + acao, {resposta}};
  };
  static const TFamiliaSoap f{
      "SiapSistemas203",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps.Execute", "ARECEPCIONARLOTERPS.Execute", "Enviarloterpsresposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono.Execute", "ARECEPCIONARLOTERPSSINCRONO.Execute",
         "Enviarloterpssincronoresposta"),
       o(M::tmGerar, "GerarNfse.Execute", "AGERARNFSE.Execute", "Gerarnfseresposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps.Execute", "ACONSULTARLOTERPS.Execute", "Consultarloterpsresposta"),
       o(M::tmCancelarNFSe, "CancelarNfse.Execute", "ACANCELARNFSE.Execute", "Cancelarnfseresposta")},
      {}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiapSistemas203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSiapSistemas203>(c);
}

}  // namespace orvane::dfe::nfse
