// Abaco 1.00 and 1.01 (ABRASF 1): the escaped pair in "e:Nfsecabecmsg" and "e:Nfsedadosmsg" of
// the "e:<Op>.Execute" elements, actions the service's namespace + "action/A<OP>.Execute",
// the answer in "Outputxml"; every message in the service's namespace (1.01: none), the
// batch Id "L" + number, the RPS Id the RPS number's digits and its series; versions
// "201001" and "V2010"; the batch signed without URI.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaAbaco() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* acao, const char* resposta) {
    TOperacaoSoap x{m, std::string("e:") + op + ".Execute", TFormaCorpo::EscapadoPar,
                    std::string("{ns}action/A") + acao + ".Execute", {"Outputxml", resposta}};
    x.campoCabecalho = "e:Nfsecabecmsg";
    x.campoDados = "e:Nfsedadosmsg";
    return x;
  };
  static const TFamiliaSoap f{
      "Abaco",
      false,
      "e",
      {o(M::tmRecepcionar, "RecepcionarLoteRPS", "RECEPCIONARLOTERPS", "EnviarLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "CONSULTARLOTERPS", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "CONSULTARSITUACAOLOTERPS",
         "ConsultarSituacaoLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "CONSULTARNFSEPORRPS", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSe, "ConsultarNfse", "CONSULTARNFSE", "ConsultarNfseResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CANCELARNFSE", "CancelarNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::ApertarTags}};
  return f;
}

namespace {

class TNFSeW_Abaco : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_Abaco"; }

 protected:
  void GerarIdRps() override { NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie; }
};

class TZAZiNFSeProviderAbaco : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderAbaco(TZAZiNFSeX& c, bool semNamespace = false)
      : TZAZiNFSeProviderFamiliaV1(c, FamiliaAbaco()), semNamespace_(semNamespace) {}
  std::string NomeClasse() const override { return semNamespace_ ? "TZAZiNFSeProviderAbaco101" : "TZAZiNFSeProviderAbaco"; }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = "id";
    ConfigAssinar().LoteRps = true;
    ConfigAssinar().IncluirURI = false;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = "V2010";
    w.VersaoAtrib = "201001";
    TConfigSchemas& e = ConfigSchemas();
    for (std::string* n : {&e.Recepcionar, &e.ConsultarSituacao, &e.ConsultarLote, &e.ConsultarNFSeRps, &e.ConsultarNFSe,
                           &e.ConsultarNFSePorChave, &e.ConsultarNFSePorFaixa, &e.ConsultarNFSeServicoPrestado,
                           &e.ConsultarNFSeServicoTomado, &e.CancelarNFSe, &e.GerarNFSe, &e.RecepcionarSincrono,
                           &e.SubstituirNFSe})
      *n = "nfse_v2010.xsd";
    e.Validar = true;
  }
  // The messages in the service's namespace, known once the city table is read; the header
  // names it either way.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV1::AposCarregarURL();
    const std::string ns = ServicoNamespace();
    SetXmlNameSpace(ns);
    ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho(ns);
    if (semNamespace_) SetXmlNameSpace("");
  }
  std::string DefinirIDLote(const std::string& numeroLote) override {
    const std::string& id = ConfigGeral().Identificador;
    return id.empty() ? std::string() : " " + id + "=\"L" + numeroLote + "\"";
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
    w.NrOcorrCodigoPaisTomador = -1;
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    auto w = TNFSeWClass::Criar<TNFSeW_Abaco>(*this, nfse);
    ConfigurarGerador(*w);
    return w;
  }

 private:
  bool semNamespace_;
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAbaco(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderAbaco>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderAbaco101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderAbaco>(c, true);
}

}  // namespace orvane::dfe::nfse
