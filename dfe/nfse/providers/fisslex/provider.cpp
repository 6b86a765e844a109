// FISS-LEX: each message inside an operation element of its own naming under the "fiss"
// prefix; the batch and the cancellation escaped, the queries as markup without their
// root element; the NFS-e queries answered with the whole response element.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaFISSLex() {
  using M = TMetodo;
  const auto E = TFormaCorpo::EscapadoUnico, B = TFormaCorpo::UnicoBruto;
  auto o = [](M m, const char* el, const char* campo, TFormaCorpo forma, const char* acao,
              std::vector<std::string> caminhos) {
    return TOperacaoSoap{m, std::string("fiss:") + el, forma, std::string("FISS-LEXaction/") + acao, std::move(caminhos),
                         std::string("fiss:") + campo};
  };
  static const TFamiliaSoap f{
      "FISSLex",
      false,
      "fiss",
      {o(M::tmRecepcionar, "WS_RecepcionarLoteRps.Execute", "Enviarloterpsenvio", E, "AWS_RECEPCIONARLOTERPS.Execute",
         {"Enviarloterpsresposta", "EnviarLoteRpsResposta"}),
       o(M::tmConsultarLote, "WS_ConsultaLoteRps.Execute", "Consultarloterpsenvio", B, "AWS_CONSULTALOTERPS.Execute", {}),
       o(M::tmConsultarSituacao, "WS_ConsultarSituacaoLoteRps.Execute", "Consultarsituacaoloterpsenvio", B,
         "AWS_CONSULTARSITUACAOLOTERPS.Execute", {"Consultarsituacaoloterpsresposta"}),
       o(M::tmConsultarNFSePorRps, "WS_ConsultaNfsePorRps.Execute", "Consultarnfserpsenvio", B,
         "AWS_CONSULTANFSEPORRPS.Execute", {}),
       o(M::tmConsultarNFSe, "WS_ConsultaNfse.Execute", "Consultarnfseenvio", B, "AWS_CONSULTANFSE.Execute", {}),
       o(M::tmCancelarNFSe, "WS_CancelarNfse.Execute", "Cancelarnfseenvio", E, "AWS_CANCELARNFSE.Execute",
         {"Cancelarnfseresposta", "CancelarNfseResposta"})},
      {tratamento::DecodificarEntidades, tratamento::ApertarTags}};
  return f;
}

namespace {

class TZAZiNFSeProviderFISSLex : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderFISSLex(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaFISSLex()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = "id";
    ConfigGeral().Particularidades.PermiteTagOutrasInformacoes = true;
    ConfigAssinar().LoteRps = true;
  }
  std::string ServicoNamespace() override { return "FISS-LEX"; }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override { w.NrOcorrOutrasInformacoes = 0; }

  // The queries go without their root element: the text between the root's start tag,
  // as the layout writes it, and its end tag. A message without that root is not sent.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    TZAZiNFSeProviderFamiliaV1::ValidarSchema(r, metodo);
    if (r.Erros.Count() > 0) return;
    const char* raiz = nullptr;
    switch (metodo) {
      case TMetodo::tmConsultarSituacao: raiz = "ConsultarSituacaoLoteRpsEnvio"; break;
      case TMetodo::tmConsultarLote: raiz = "ConsultarLoteRpsEnvio"; break;
      case TMetodo::tmConsultarNFSePorRps: raiz = "ConsultarNfseRpsEnvio"; break;
      case TMetodo::tmConsultarNFSe: raiz = "ConsultarNfseEnvio"; break;
      default: return;
    }
    const std::string abre = std::string("<") + raiz + " xmlns=\"" + kNamespaceAbrasf1 + "\">";
    const std::string fecha = std::string("</") + raiz + ">";
    const std::size_t i = r.ArquivoEnvio.find(abre);
    const std::size_t f = r.ArquivoEnvio.rfind(fecha);
    if (i == std::string::npos || f == std::string::npos || f < i + abre.size()) {
      AdicionarErro(r, "X800", std::string("Erro de Validação: a mensagem não tem o elemento ") + raiz + ".");
      return;
    }
    r.ArquivoEnvio = r.ArquivoEnvio.substr(i + abre.size(), f - i - abre.size());
  }

  // A group these answers give once (the response, its list, the one NFS-e of a query
  // by RPS): given twice it refuses the answer, naming it, rather than the first copy
  // being taken as what the city returned.
  static pd_xml::XmlElement Unico(pd_xml::XmlElement e, const std::string& nome) {
    const std::vector<pd_xml::XmlElement> v = Filhos(e, nome);
    if (v.size() > 1)
      throw EZAZiException("A tag " + nome + " de " + e.name() + " aparece " + std::to_string(v.size()) +
                           " vezes; o leiaute admite uma só.");
    return v.empty() ? pd_xml::XmlElement() : v.front();
  }

  // The three NFS-e answers are the operation's whole response element.
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    r.Situacao = "3";
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement resposta = Unico(d.root(), "Consultarloterpsresposta");
    ProcessarMensagemErros(resposta ? resposta : d.root(), r);
    r.Sucesso = r.Erros.Count() == 0;
    r.Situacao = Texto(d.root(), "SituacaoLoteRps");
    if (r.Situacao.empty()) r.Situacao = "3";
    pd_xml::XmlElement lista = Unico(resposta, "ListaNfse");
    if (!lista) {
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    LerListaNfse(lista, r, r.CodigoVerificacao);
    r.Sucesso = r.Erros.Count() == 0;
  }
  // The NFS-e queries fill the list with exactly the NFS-e the city returned.
  // An answer that cannot be read whole leaves the list as it was.
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement resposta = Unico(d.root(), "Consultarnfseresposta");
    ProcessarMensagemErros(resposta ? resposta : d.root(), r);
    pd_xml::XmlElement lista = Unico(resposta, "ListaNfse");
    if (!lista) {
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    if (!ConferirListaNfse(lista, r)) return;
    owner_.NotasFiscais.Clear();
    LerListaNfse(lista, r, r.CodigoVerificacao);
    r.Sucesso = r.Erros.Count() == 0;
  }
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement resposta = Unico(d.root(), "Consultarnfserpsresposta");
    ProcessarMensagemErros(resposta ? resposta : d.root(), r);
    r.Sucesso = r.Erros.Count() == 0;
    pd_xml::XmlElement comp = Unico(resposta, "CompNfse");
    if (!comp) comp = Unico(d.root(), "ComplNfse");
    if (!comp) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    pd_xml::XmlElement c = Unico(comp, "tcCompNfse");
    if (!c) c = comp;
    if (!ConferirNfse(comp, r)) return;
    owner_.NotasFiscais.Clear();
    LerNfseCancelamento(c, r);
    pd_xml::XmlElement inf = Unico(Unico(c, "Nfse"), "InfNfse");
    if (!inf) return;
    r.idNota = inf.attribute("Id");
    r.NumeroNota = Texto(inf, "Numero");
    r.CodigoVerificacao = Texto(inf, "CodigoVerificacao");
    r.Data = LerDataHora(Texto(inf, "DataEmissao"), "DataEmissao");
    TNotaFiscal* nota = owner_.NotasFiscais.FindByNFSe(r.NumeroNota);
    if (!nota) nota = &owner_.NotasFiscais.New();
    nota->SetXmlNfse(comp.standaloneXml());
    SalvarXmlNfse(*nota);
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderFISSLex(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFISSLex>(c);
}

}  // namespace orvane::dfe::nfse
