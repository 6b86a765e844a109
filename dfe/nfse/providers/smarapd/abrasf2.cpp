// SmarAPD 2.03 and 2.04 (the ABRASF 2 layout on SOAP 1.1). 2.03 sends each message alone
// as CDATA in "xml" of lower-case "nfse:<operacao>" elements, no header, an empty SOAP
// action, the answer in "return". 2.04 does the same with the city's "SubVersao" 1 (and
// then signs no RPS); otherwise the header and the message go escaped in
// "nfse:<Operacao>Request", the action the service's namespace, "/" and the operation, the
// answer in "outputXML", and each RPS is signed with the URI. Rates with two decimals.
#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/nfse/providers/smarapd/provider.h"

namespace orvane::dfe::nfse {

namespace {

// The ABRASF service of SmarAPD: the "nfse" prefix and the stem of the 2.04 actions.
const char* const kServicoAbrasfSmarAPD = "http://nfse.smarapd.com.br/abrasf";

class TNFSeW_SmarAPD203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SmarAPD203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = TZAZiTipoCampo::tcDe2;
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrValTotTrib, 0}, {&W::NrOcorrAliquota, 1}, {&W::NrOcorrCodigoPaisServico, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TNFSeW_SmarAPD204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SmarAPD204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = TZAZiTipoCampo::tcDe2;
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValTotTrib, 0},
                                            {&W::NrOcorrCodigoPaisServico, -1},
                                            {&W::NrOcorrInformacoesComplemetares, 0},
                                            {&W::NrOcorrCodigoPaisTomador, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    TagTomador = "TomadorServico";
  }
};

// The operations of both versions: the lower-case element of the CDATA form, the
// operation of the "Request" form, and the ABRASF answer of each version.
struct OperacaoSmarAPD {
  TMetodo metodo;
  const char* cdata;
  const char* operacao;
  const char* resposta203;
  const char* resposta204;
};
const OperacaoSmarAPD kOperacoesSmarAPD[] = {
    {TMetodo::tmRecepcionar, "recepcionarLoteRps", "RecepcionarLoteRps", "EnviarLoteRpsResposta",
     "EnviarLoteRpsResposta"},
    {TMetodo::tmRecepcionarSincrono, "recepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsSincronoResposta"},
    {TMetodo::tmGerar, "gerarNfse", "GerarNfse", "GerarNfseResposta", "GerarNfseResposta"},
    {TMetodo::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsResposta",
     "ConsultarLoteRpsResposta"},
    {TMetodo::tmConsultarNFSePorFaixa, "consultarNfsePorFaixa", "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta",
     "ConsultarNfseFaixaResposta"},
    {TMetodo::tmConsultarNFSePorRps, "consultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta",
     "ConsultarNfseRpsResposta"},
    {TMetodo::tmConsultarNFSeServicoPrestado, "consultarNfseServicoPrestado", "ConsultarNfseServicoPrestado",
     "ConsultarNfseResposta", "ConsultarNfseServicoPrestadoResposta"},
    {TMetodo::tmConsultarNFSeServicoTomado, "consultarNfseServicoTomado", "ConsultarNfseServicoTomado",
     "ConsultarNfseResposta", "ConsultarNfseServicoTomadoResposta"},
    {TMetodo::tmCancelarNFSe, "cancelarNfse", "CancelarNfse", "CancelarNfseResposta", "CancelarNfseResposta"},
    {TMetodo::tmSubstituirNFSe, "substituirNfse", "SubstituirNfse", "SubstituirNfseResposta",
     "SubstituirNfseResposta"}};

// Answers: the body, line breaks out, the named entities decoded, the declaration out.
std::vector<TPassoTratamento> tratamentoSmarAPD() {
  return {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
          [](const std::string& t) { return core::trimControl(t); }};
}

// 2.03, and 2.04 with SubVersao 1: the CDATA form; 2.04 otherwise: the "Request" form.
const TFamiliaSoap& familiaSmarAPD(int forma) {
  auto tabela = [](int f) {
    std::vector<TOperacaoSoap> ops;
    for (const OperacaoSmarAPD& o : kOperacoesSmarAPD) {
      TOperacaoSoap x;
      x.metodo = o.metodo;
      if (f == 2) {
        x.elemento = std::string("nfse:") + o.operacao + "Request";
        x.forma = TFormaCorpo::EscapadoPar;
        x.acao = std::string("{ns}/") + o.operacao;
        x.caminhos = {"outputXML", o.resposta204};
      } else {
        x.elemento = std::string("nfse:") + o.cdata;
        x.forma = TFormaCorpo::CdataUnico;
        x.caminhos = {"return", f == 0 ? o.resposta203 : o.resposta204};
        x.campoDados = "xml";
      }
      ops.push_back(x);
    }
    return ops;
  };
  auto familia = [&](const char* nome, int f) {
    TFamiliaSoap x;
    x.nome = nome;
    x.prefixo = "nfse";
    x.operacoes = tabela(f);
    x.tratamento = tratamentoSmarAPD();
    return x;
  };
  static const TFamiliaSoap v203 = familia("SmarAPD203", 0), v204cdata = familia("SmarAPD204", 1),
                            v204 = familia("SmarAPD204", 2);
  return forma == 0 ? v203 : forma == 1 ? v204cdata : v204;
}

class TZAZiNFSeProviderSmarAPD203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSmarAPD203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, familiaSmarAPD(0), "TZAZiNFSeProviderSmarAPD203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::LoteRps,      &A::ConsultarLote, &A::ConsultarNFSeRps,
                                         &A::CancelarNFSe, &A::RpsGerarNFSe,  &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    ConfigAssinar().IncluirURI = false;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SmarAPD203>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoAbrasfSmarAPD; }
};

class TZAZiNFSeProviderSmarAPD204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSmarAPD204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, familiaSmarAPD(2), "TZAZiNFSeProviderSmarAPD204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::LoteRps,      &A::ConsultarLote, &A::ConsultarNFSeRps,
                                         &A::CancelarNFSe, &A::RpsGerarNFSe,  &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(ConfigMsgDados().XmlRps.xmlns);
    AplicarSubVersao();
  }
  // The city's Params arrive after the configuration: the RPS signature follows
  // "SubVersao" once they are read.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    AplicarSubVersao();
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SmarAPD204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoAbrasfSmarAPD; }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    return CriarTransporteFamilia(owner_, metodo, EnderecoDoServico(metodo), familiaSmarAPD(SubVersao() == 1 ? 1 : 2),
                                  kServicoAbrasfSmarAPD, "");
  }

 private:
  // 0 when absent or not a number.
  int SubVersao() {
    const std::string v = core::trimControl(ConfigGeral().Params.ValorParametro("SubVersao"));
    char* fim = nullptr;
    const long n = std::strtol(v.c_str(), &fim, 10);
    return v.empty() || *fim != '\0' ? 0 : static_cast<int>(n);
  }
  void AplicarSubVersao() {
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = SubVersao() == 0;
    a.IncluirURI = a.Rps && a.LoteRps;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSmarAPD203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSmarAPD203>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSmarAPD204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSmarAPD204>(c);
}

}  // namespace orvane::dfe::nfse
