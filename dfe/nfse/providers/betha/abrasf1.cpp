// Betha 1.00 (ABRASF 1): each message itself as the SOAP body, without an operation element
// or SOAP action. By the city's "SubVersao" the messages go in one of two forms: 1, the
// root with the service's namespace as default; any other, the root in "ns3" around
// children without namespace. The RPS carries the payment condition and its instalments;
// the cancellation is signed as "Pedido" and wrapped in its root afterwards, outside the
// signed element.
#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoBetha1 = "http://www.betha.com.br/e-nota-contribuinte-ws";

// The payment-condition codes of the family; the rest of the enumeration has none.
const std::pair<TnfseCondicaoPagamento, const char*> kCondicoesBetha1[] = {
    {TnfseCondicaoPagamento::cpAVista, "A_VISTA"},
    {TnfseCondicaoPagamento::cpNaApresentacao, "NA_APRESENTACAO"},
    {TnfseCondicaoPagamento::cpAPrazo, "A_PRAZO"},
    {TnfseCondicaoPagamento::cpCartaoDebito, "CARTAO_DEBITO"},
    {TnfseCondicaoPagamento::cpCartaoCredito, "CARTAO_CREDITO"}};

// A misspelt answer element of the service, read under its right name.
std::string repararCancelamentoBetha1(const std::string& t) {
  return core::replaceAll(t, "CancelarNfseReposta", "CancelarNfseResposta");
}

std::string localBetha1(const std::string& nome) {
  const std::size_t p = nome.find(':');
  return p == std::string::npos ? nome : nome.substr(p + 1);
}

using KB1 = TZAZiTipoCampo;

constexpr std::size_t kMaxParcelasBetha1 = 99;

class TNFSeW_Betha : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_Betha"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    NrOcorrOutrasInformacoes = 0;
    NrOcorrValorISSRetido_1 = -1;
    NrOcorrValorISSRetido_2 = 0;
    NrOcorrInscEstTomador = 0;
  }
  bool GerarXml() override {
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim) NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv1::GerarXml();
  }

 protected:
  // Only a term payment with instalments is sent as such; every other condition goes
  // as a payment in cash.
  XmlElement GerarCondicaoPagamento() override {
    const TCondicaoPagamento& c = NFSe.CondicaoPagamento;
    XmlElement e = CriarElemento("CondicaoPagamento");
    if (c.QtdParcela <= 0 || c.Condicao != TnfseCondicaoPagamento::cpAPrazo) {
      campo(e, KB1::tcStr, "#53", "Condicao", 1, 15, 1, std::string("A_VISTA"), "Condição de pagamento");
      return e;
    }
    campo(e, KB1::tcStr, "#53", "Condicao", 1, 15, 1, provider_.CondicaoPagToStr(c.Condicao), "Condição de pagamento");
    campo(e, KB1::tcInt, "#54", "QtdParcela", 1, 3, 1, c.QtdParcela, "Quantidade de parcelas");
    for (std::size_t i = 0; i < c.Parcelas.Count(); ++i) {
      const TParcelasCollectionItem& p = c.Parcelas[i];
      XmlElement g = CriarElemento("Parcelas");
      campo(g, KB1::tcStr, "#55", "Parcela", 1, 3, 1, p.Parcela, "Número da parcela");
      campo(g, KB1::tcDatVcto, "#56", "DataVencimento", 10, 10, 1, p.DataVencimento, "Data de vencimento");
      campo(g, KB1::tcDe2, "#57", "Valor", 1, 18, 1, p.Valor, "Valor da parcela");
      e.append(g);
    }
    if (c.Parcelas.Count() > 10)
      alerta("#55", "Parcelas", "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
    return e;
  }
};

class TNFSeR_Betha : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_Betha"; }

 protected:
  void LerCondicaoPagamento(XmlElement inf) override {
    XmlElement c;
    for (XmlElement e = inf.firstChild(); e; e = e.nextSibling())
      if (localBetha1(e.name()) == "CondicaoPagamento") c = e;
    if (!c) return;
    TCondicaoPagamento& cp = NFSe.CondicaoPagamento;
    cp.Condicao = Codigo(c, "Condicao", &IZAZiNFSeXProvider::StrToCondicaoPag);
    cp.QtdParcela = Inteiro(c, "QtdParcela");
    // No more instalments than the interchange numbers (Parcelas01 to Parcelas99): a
    // longer list is refused, not kept instalment by instalment.
    std::vector<XmlElement> parcelas;
    for (XmlElement e = c.firstChild(); e; e = e.nextSibling())
      if (localBetha1(e.name()) == "Parcelas") parcelas.push_back(e);
    if (parcelas.size() > kMaxParcelasBetha1)
      throw EZAZiDFeException("O grupo Parcelas de CondicaoPagamento se repete " + std::to_string(parcelas.size()) +
                              " vezes; admite-se até " + std::to_string(kMaxParcelasBetha1) + ".");
    for (XmlElement e : parcelas) {
      TParcelasCollectionItem& p = cp.Parcelas.New();
      p.Parcela = Texto(e, "Parcela");
      p.DataVencimento = DataDiaMesAno(e, "DataVencimento");
      p.Valor = Decimal(e, "Valor");
    }
  }
};

// The messages and the answer paths of each form; the answers of the queries by batch and
// by RPS sit in "return" in the default-namespace form.
TFamiliaSoap tabelaBetha1(bool subVersao1) {
  using M = TMetodo;
  auto o = [](M m, std::vector<std::string> caminhos) {
    return TOperacaoSoap{m, "", TFormaCorpo::Direto, "", std::move(caminhos)};
  };
  auto r = [subVersao1](const char* resposta) {
    return subVersao1 ? std::vector<std::string>{"return", resposta} : std::vector<std::string>{resposta};
  };
  // An "&" of an answer stays the character it stands for.
  return TFamiliaSoap{"Betha",
                      false,
                      "",
                      {o(M::tmRecepcionar, {"EnviarLoteRpsResposta"}),
                       o(M::tmConsultarSituacao, r("ConsultarSituacaoLoteRpsResposta")),
                       o(M::tmConsultarLote, r("ConsultarLoteRpsResposta")),
                       o(M::tmConsultarNFSePorRps, r("ConsultarNfseRpsResposta")),
                       o(M::tmConsultarNFSe, {"ConsultarNfseResposta"}),
                       o(M::tmCancelarNFSe, {"CancelarNfseResposta"})},
                      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverPrefixos,
                       tratamento::Limpar, repararCancelamentoBetha1}};
}

const TFamiliaSoap& FamiliaBetha1SubVersao1() {
  static const TFamiliaSoap f = tabelaBetha1(true);
  return f;
}

class TZAZiNFSeProviderBetha : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderBetha(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaBetha100()) {}

  std::string CondicaoPagToStr(TnfseCondicaoPagamento t) const override {
    for (const auto& [v, codigo] : kCondicoesBetha1)
      if (v == t) return codigo;
    return {};
  }
  TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, std::string_view s) const override {
    const std::string t = core::trimControl(std::string(s));
    for (const auto& [v, codigo] : kCondicoesBetha1)
      if (core::equalsIgnoreCase(t, codigo)) {
        ok = true;
        return v;
      }
    ok = false;
    return TnfseCondicaoPagamento::cpAVista;
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().DetalharServico = true;
    ConfigGeral().Particularidades.PermiteTagOutrasInformacoes = true;
    ConfigAssinar().Rps = ConfigAssinar().LoteRps = ConfigAssinar().CancelarNFSe = true;
    SetXmlNameSpace(kServicoBetha1);
  }
  // The city's sub-version decides the form, the RPS query's root and the schemas.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV1::AposCarregarURL();
    const bool um = SubVersao() == 1;
    SetXmlNameSpace(kServicoBetha1);
    TConfigMsgDados& m = ConfigMsgDados();
    // In the default-namespace form the RPS is written in the namespace it travels in, so
    // its signature covers what the service reads; in the ns3 form it has none.
    m.XmlRps.xmlns = um ? kServicoBetha1 : "";
    m.ConsultarNFSeRps.DocElemento = um ? "ConsultarNfseRpsEnvio" : "ConsultarNfsePorRpsEnvio";
    TConfigSchemas& s = ConfigSchemas();
    std::string* todos[] = {&s.Recepcionar, &s.ConsultarSituacao, &s.ConsultarLote, &s.ConsultarNFSeRps,
                            &s.ConsultarNFSe, &s.ConsultarNFSePorChave, &s.ConsultarNFSePorFaixa,
                            &s.ConsultarNFSeServicoPrestado, &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe,
                            &s.GerarNFSe, &s.RecepcionarSincrono, &s.SubstituirNFSe};
    for (std::string* n : todos) *n = um ? "nfse_betha_v01.xsd" : "***";
    if (!um) {
      s.Recepcionar = "servico_enviar_lote_rps_envio_v01.xsd";
      s.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio_v01.xsd";
      s.ConsultarLote = "servico_consultar_lote_rps_envio_v01.xsd";
      s.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio_v01.xsd";
      s.ConsultarNFSe = "servico_consultar_nfse_envio_v01.xsd";
      s.CancelarNFSe = "servico_cancelar_nfse_envio_v01.xsd";
    }
    s.Validar = true;
  }
  std::string ServicoNamespace() override { return kServicoBetha1; }

  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
    EmNs3(r);
    owner_.NotasFiscais.XMLLoteOriginal = r.ArquivoEnvio;
  }
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override {
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaSituacao(r);
    EmNs3(r);
  }
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaLoteRps(r);
    EmNs3(r);
  }
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaNFSeporRps(r);
    EmNs3(r);
  }
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaNFSe(r);
    EmNs3(r);
  }
  // In the ns3 form the request is its "Pedido" alone until it is signed; "Pedido"
  // declares the prefix its root will declare, so the signed element sees the same
  // namespaces before and after the wrapping.
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    TZAZiNFSeProviderFamiliaV1::PrepararCancelaNFSe(r);
    if (SubVersao() == 1 || r.Erros.Count() > 0 || r.ArquivoEnvio.empty()) return;
    const std::string c = Conteudo(r.ArquivoEnvio);
    r.ArquivoEnvio = c.rfind("<Pedido>", 0) == 0 ? "<Pedido" + DeclaracaoNs3() + ">" + c.substr(8) : c;
  }
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    TZAZiNFSeProviderFamiliaV1::AssinarCancelaNFSe(r);
    if (SubVersao() == 1 || r.ArquivoEnvio.empty()) return;
    r.ArquivoEnvio = "<ns3:CancelarNfseEnvio" + DeclaracaoNs3() + ">" + r.ArquivoEnvio + "</ns3:CancelarNfseEnvio>";
  }

  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Betha>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Betha>(*this, nfse);
  }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    const std::string url = UrlDoServico(metodo);
    return CriarTransporteFamilia(owner_, metodo, url, SubVersao() == 1 ? FamiliaBetha1SubVersao1() : FamiliaBetha100(),
                                  kServicoBetha1, "");
  }

 private:
  int SubVersao() {
    const std::string v = core::trimControl(ConfigGeral().Params.ValorParametro("SubVersao"));
    char* fim = nullptr;
    const long n = v.empty() ? 0 : std::strtol(v.c_str(), &fim, 10);
    return fim && *fim == '\0' ? static_cast<int>(n) : 0;
  }
  static std::string DeclaracaoNs3() { return " xmlns:ns3=\"" + MensagemXml::escapar(kServicoBetha1) + "\""; }
  // The root's content: after the first start tag, up to the last end tag.
  static std::string Conteudo(const std::string& x) {
    const std::size_t a = x.find('>');
    const std::size_t f = x.rfind("</");
    return a == std::string::npos || f == std::string::npos || f < a ? std::string() : x.substr(a + 1, f - a - 1);
  }
  // The message's root in "ns3" around its content, in the ns3 form.
  void EmNs3(TNFSeWebserviceResponse& r) {
    if (SubVersao() == 1 || r.Erros.Count() > 0 || r.ArquivoEnvio.empty() || r.ArquivoEnvio.front() != '<') return;
    const std::string& x = r.ArquivoEnvio;
    const std::size_t fimNome = x.find_first_of(" >/", 1);
    const std::string raiz = localBetha1(x.substr(1, fimNome - 1));
    r.ArquivoEnvio = "<ns3:" + raiz + DeclaracaoNs3() + ">" + Conteudo(x) + "</ns3:" + raiz + ">";
  }
};

}  // namespace

const TFamiliaSoap& FamiliaBetha100() {
  static const TFamiliaSoap f = tabelaBetha1(false);
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBetha(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderBetha>(c); }

}  // namespace orvane::dfe::nfse
