// ISSJoinville (ABRASF 2.04): the message itself is the SOAP body, no request element and
// no header; the envelope declares the service's "https://<host>/" as its default
// namespace, the action that base and the message's root. The messages in "http://<host>"
// against "nfse_v2-04.xsd" of the environment's schema folder ("Producao" or
// "Homologacao"). Asynchronous batch only; the batch query reads the NFS-e by the
// "NumeroRps" of its "InfNfse".
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdJ = ::orvane::platform::dfe;

const char* const kHostProJoinville = "nfsews.joinville.sc.gov.br";
const char* const kHostHomJoinville = "nfsewshml.joinville.sc.gov.br";

std::string hostJoinville(bool producao) { return producao ? kHostProJoinville : kHostHomJoinville; }

std::vector<std::string> declaracoesJoinville(bool producao) {
  return {"xmlns=\"https://" + hostJoinville(producao) + "/\""};
}

// A value the answer gives once (the batch's situation, an NFS-e's number or RPS):
// given twice it refuses the answer naming it, rather than the first copy being taken.
std::string textoJoinville(pdJ::XmlElement e, const char* nome) { return comum::TextoUnico(e, nome); }

class TNFSeW_ISSJoinville204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSJoinville204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    FormatoAliq = K::tcDe2;
    NrOcorrCodigoPaisServico = NrOcorrCodigoPaisTomador = -1;
    TagTomador = "TomadorServico";
    GerarIDRps = true;
  }
};

class TZAZiNFSeProviderISSJoinville204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSJoinville204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSJoinville(), "TZAZiNFSeProviderISSJoinville204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "\\n";
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaNFSe = false;
    using S = TServicosDispobilizados;
    static const TServicoOferecido fora[] = {&S::EnviarLoteSincrono,       &S::EnviarUnitario,
                                             &S::ConsultarFaixaNfse,       &S::ConsultarServicoPrestado,
                                             &S::ConsultarServicoTomado,   &S::SubstituirNfse};
    DesligarServicos(g.ServicosDisponibilizados, fora, std::size(fora));
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    ConfigMsgDados().GerarPrestadorLoteRps = true;
  }
  // Every message in the namespace of the environment's host.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    const std::string ns = "http://" + hostJoinville(Producao());
    MensagensNoNamespace(m, ns);
  }
  // The schema of the environment's folder.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    TConfigSchemas& e = ConfigSchemas();
    const std::string nome = std::string(Producao() ? "Producao" : "Homologacao") + "/nfse_v2-04.xsd";
    SchemaUnico(e, nome);
    TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
  }
  // The batch's messages, the list's, then each NFS-e by the "NumeroRps" of its InfNfse;
  // no summaries.
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    r.Situacao = "3";
    pdJ::XmlDocument d;
    if (!AbrirResposta(r, d)) return;
    try {
      pdJ::XmlElement raiz = d.root();
      ProcessarMensagemErros(raiz, r, "ListaMensagemRetornoLote", "MensagemRetornoLote");
      r.Situacao = textoJoinville(raiz, "Situacao");
      pdJ::XmlElement lista = comum::FilhoUnico(raiz, "ListaNfse");
      if (!lista) {
        AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
        return;
      }
      ProcessarMensagemErros(lista, r);
      r.Sucesso = r.Erros.Count() == 0;
      std::vector<pdJ::XmlElement> comps = lista.children("CompNfse");
      if (comps.empty()) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      // Every NFS-e of the list read before any note takes one: a list with one that is
      // missing or cannot be read is refused whole, and no note or file changes.
      std::vector<std::string> xmls;
      for (pdJ::XmlElement comp : comps) {
        pdJ::XmlElement nfse = comum::FilhoUnico(comp, "Nfse");
        if (!nfse || !comum::FilhoUnico(nfse, "InfNfse"))
          throw EZAZiDFeException("A NFS-e " + std::to_string(xmls.size() + 1) + " da resposta não tem Nfse/InfNfse.");
        pdJ::XmlElement inf = nfse.child("InfNfse");
        textoJoinville(inf, "NumeroRps");
        textoJoinville(inf, "Numero");
        xmls.push_back(comp.standaloneXml());
      }
      comum::LerNotasAntes(*this, xmls);
      for (pdJ::XmlElement comp : comps) {
        pdJ::XmlElement inf = comp.child("Nfse").child("InfNfse");
        CarregarXmlNFSe(comp.standaloneXml(), textoJoinville(inf, "NumeroRps"), textoJoinville(inf, "Numero"));
        r.Situacao = "4";
      }
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
  }
  // The action base: the environment's host over https, with its final "/".
  std::string ServicoNamespace() override { return "https://" + hostJoinville(Producao()) + "/"; }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSJoinville204>(*this, nfse);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaISSJoinville() {
  using M = TMetodo;
  auto o = [](M m, const char* elemento, const char* resposta) {
    return TOperacaoSoap{m, elemento, TFormaCorpo::Direto, std::string("{ns}") + elemento, {resposta}};
  };
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{"ISSJoinville204",
                   false,
                   "",
                   {o(M::tmRecepcionar, "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"),
                    o(M::tmConsultarLote, "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"),
                    o(M::tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta"),
                    o(M::tmCancelarNFSe, "CancelarNfseEnvio", "CancelarNfseResposta")},
                   {tratamento::CorpoSoap, tratamento::RemoverPrefixos}};
    x.declaracoes = declaracoesJoinville;
    return x;
  }();
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSJoinville204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSJoinville204>(c);
}

}  // namespace orvane::dfe::nfse
