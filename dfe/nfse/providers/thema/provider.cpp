// Thema: the escaped message in "xml" of an operation element whose default namespace is
// the service's, the action "urn:" and the operation; a batch of up to three RPS goes to
// the "limited" operation. Each RPS, the batch and the cancellation are signed. The
// synchronous batch is built here and answered with the NFS-e at once.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaThema() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoUnico;
  auto o = [&](M m, const char* el, const char* resposta) {
    return TOperacaoSoap{m, el, F, "urn:{op}", {"return", resposta}, "xml", "", true};
  };
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap t{"Thema",
                   false,
                   "",
                   {o(M::tmRecepcionar, "recepcionarLoteRps", "EnviarLoteRpsResposta"),
                    o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsResposta"),
                    o(M::tmConsultarSituacao, "consultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                    o(M::tmConsultarNFSePorRps, "consultarNfsePorRps", "ConsultarNfseRpsResposta"),
                    o(M::tmConsultarNFSe, "consultarNfse", "ConsultarNfseResposta"),
                    o(M::tmCancelarNFSe, "cancelarNfse", "CancelarNfseResposta")},
                   {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
                    tratamento::RemoverPrefixos}};
    t.operacoes[0].elementoLimitado = "recepcionarLoteRpsLimitado";
    t.operacoes[0].limite = 3;
    // The synchronous batch goes to the same operations, chosen the same way.
    TOperacaoSoap sincrono = t.operacoes[0];
    sincrono.metodo = M::tmRecepcionarSincrono;
    t.operacoes.push_back(sincrono);
    return t;
  }();
  return f;
}

namespace {

class TZAZiNFSeProviderThema : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderThema(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaThema()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = "id";
    ConfigMsgDados().LoteRpsSincrono.DocElemento = "EnviarLoteRpsEnvio";
    ConfigGeral().ServicosDisponibilizados.EnviarLoteSincrono = true;
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
  }
  // The unitary and test modes have no operation here: refused before anything is built.
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    if (r.ModoEnvio == TmodoEnvio::meUnitario || r.ModoEnvio == TmodoEnvio::meTeste) {
      AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
      return;
    }
    if (r.ModoEnvio != TmodoEnvio::meLoteSincrono) return TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
    // The synchronous batch: the batch's number and the minimum count are not checked.
    TNotasFiscais& notas = owner_.NotasFiscais;
    const int n = static_cast<int>(notas.Count());
    if (n == 0) {
      AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
      return;
    }
    if (n > r.MaxRps) {
      AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                                   " RPS) excedido. Quantidade atual: " + std::to_string(n));
      return;
    }
    TNFSeParamsResponse p;
    const TDocElement& e = ConfigMsgDados().LoteRpsSincrono;
    AplicarNamespace(e, p);
    std::string lista;
    if (!MontarListaRps(r, ConfigAssinar().Rps, lista)) return;
    const std::string numero = core::trimControl(r.NumeroLote);
    const std::string& av = ConfigWebServices().AtribVerLote;
    const std::string versao =
        av.empty() ? std::string() : " " + av + "=\"" + MensagemXml::escapar(ConfigWebServices().VersaoDados) + "\"";
    const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
    MensagemXml m;
    m.abrir(p.Prefixo + e.DocElemento, p.NameSpace)
        .abrir(p.Prefixo + "LoteRps", (ConfigMsgDados().GerarNSLoteRps ? p.NameSpace : std::string()) +
                                          DefinirIDLote(MensagemXml::escapar(numero)) + versao)
        .elemento(p.Prefixo2 + "NumeroLote", numero)
        .elemento(p.Prefixo2 + "Cnpj", Digitos(em.CNPJ));
    GetInscMunicipal(m, em.InscMun, p.Prefixo2);
    m.elemento(p.Prefixo2 + "QuantidadeRps", std::to_string(n))
        .abrir(p.Prefixo2 + "ListaRps")
        .bruto(lista)
        .fechar(p.Prefixo2 + "ListaRps")
        .fechar(p.Prefixo + "LoteRps")
        .fechar(p.Prefixo + e.DocElemento);
    r.ArquivoEnvio = m.texto();
    notas.XMLLoteOriginal = r.ArquivoEnvio;
  }
  // The synchronous answer carries the NFS-e of each RPS in a ListaNfse.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    if (r.ModoEnvio != TmodoEnvio::meLoteSincrono) return TZAZiNFSeProviderFamiliaV1::TratarRetornoEmitir(r);
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    if (Filho(raiz, "ListaMensagemRetorno") && Filho(raiz, "ListaMensagemRetornoLote"))
      ProcessarMensagemErros(raiz, r, "ListaMensagemRetornoLote");
    r.Data = LerDataHora(Texto(raiz, "DataRecebimento"));
    r.Protocolo = Texto(raiz, "Protocolo");
    pd_xml::XmlElement lista = Filho(raiz, "ListaNfse");
    if (!lista) {
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    std::string cv;
    if (LerListaNfse(lista, r, cv)) r.CodigoVerificacao = cv;
    r.Sucesso = r.Erros.Count() == 0;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrAliquota = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
        w.NrOcorrValorCsll = w.NrOcorrValorIss = 1;
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderThema(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderThema>(c); }

}  // namespace orvane::dfe::nfse
