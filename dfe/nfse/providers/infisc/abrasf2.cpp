// Infisc on the ABRASF 2 layout, 2.01 and 2.03: the header and the message as markup in
// "nfseCabecMsg" and "nfseDadosMsg" of an operation element without prefix in the ABRASF
// namespace, an empty SOAP action, the queries and the cancellation signed too. 2.01:
// the messages and the header without namespace, the RPS identified "rps" + number +
// series; 2.03: every message in the ABRASF namespace, the rate in two decimals. Both
// write the taker's country always.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_Infisc201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Infisc201"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrCodigoPaisTomador = 1;
    GerarNSRps = false;
  }

 protected:
  void GerarIdRps() override { NFSe.InfID.ID = "rps" + NFSe.IdentificacaoRps.Numero + NFSe.IdentificacaoRps.Serie; }
};

class TNFSeW_Infisc203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Infisc203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrCodigoPaisTomador = 1;
    FormatoAliq = TZAZiTipoCampo::tcDe2;
  }
};

// The signing switches of both versions (2.03 adds the unitary send's RPS).
using AI = TConfigAssinar;
const TChaveAssinatura kAssinaturasInfisc[] = {&AI::Rps,
                                               &AI::LoteRps,
                                               &AI::ConsultarLote,
                                               &AI::ConsultarNFSeRps,
                                               &AI::ConsultarNFSePorFaixa,
                                               &AI::ConsultarNFSeServicoPrestado,
                                               &AI::ConsultarNFSeServicoTomado,
                                               &AI::CancelarNFSe};

class TZAZiNFSeProviderInfiscV2 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  TZAZiNFSeProviderInfiscV2(TZAZiNFSeX& c, bool v203)
      : TZAZiNFSeProviderFamiliaV2(c, v203 ? FamiliaInfisc203() : FamiliaInfisc201(),
                                   v203 ? "TZAZiNFSeProviderInfisc203" : "TZAZiNFSeProviderInfisc201"),
        v203_(v203) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    LigarAssinaturas(ConfigAssinar(), kAssinaturasInfisc, std::size(kAssinaturasInfisc));
    // The queries have no element with an Id: their signature covers the whole message.
    ConfigAssinar().ReferenciaDocumento = true;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = v203_ ? "2.03" : "2.01";
    if (v203_) {
      ConfigGeral().CancPreencherSerieNfse = true;
      ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
      ConfigAssinar().RpsGerarNFSe = true;
      ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
    } else {
      ConfigMsgDados().DadosCabecalho = "<cabecalho versao=\"2.01\"><versaoDados>2.01</versaoDados></cabecalho>";
    }
  }
  // Every message in the version's namespace (2.01: none), whatever the table gives.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, v203_ ? kNamespaceABRASF : "");
    // The queries are signed on their root, which carries no Id.
    for (TDocElement* d : {&m.ConsultarLote, &m.ConsultarNFSeRps, &m.ConsultarNFSePorFaixa, &m.ConsultarNFSeServicoPrestado,
                           &m.ConsultarNFSeServicoTomado})
      if (d->InfElemento.empty()) d->InfElemento = d->DocElemento;
  }
  // A 2.01 message travels as markup inside the operation element's default namespace: its
  // root says it has none, so the service reads (and checks the signatures of) the very
  // message that was signed.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo) override {
    if (v203_ || r.ArquivoEnvio.empty() || r.ArquivoEnvio.front() != '<') return;
    const std::size_t fim = r.ArquivoEnvio.find('>');
    if (fim == std::string::npos || r.ArquivoEnvio.substr(0, fim).find("xmlns") != std::string::npos) return;
    const std::size_t p = r.ArquivoEnvio[fim - 1] == '/' ? fim - 1 : fim;
    r.ArquivoEnvio.insert(p, " xmlns=\"\"");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    if (v203_) return TNFSeWClass::Criar<TNFSeW_Infisc203>(*this, nfse);
    return TNFSeWClass::Criar<TNFSeW_Infisc201>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kNamespaceABRASF; }

 private:
  bool v203_;
};

// The service's own slips in its answers, repaired before the answer is read.
std::string repararRespostaInfisc(const std::string& t) {
  std::string s = core::replaceAll(t, "<Signature>)", "[Signature])");
  for (const char* r : {"ConsultarNfseFaixa", "ConsultarNfseServicoTomado"})
    s = core::replaceAll(s, std::string("<") + r + "Resposta></" + r + "Response>",
                         std::string("</") + r + "Resposta></" + r + "Response>");
  return s;
}

TFamiliaSoap tabelaInfiscV2(const char* nome) {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m, op, TFormaCorpo::BrutoPar, "", {resposta}, "nfseDadosMsg", "nfseCabecMsg", true};
  };
  return TFamiliaSoap{
      nome,
      false,
      "",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::Limpar,
       repararRespostaInfisc}};
}

}  // namespace

const TFamiliaSoap& FamiliaInfisc201() {
  static const TFamiliaSoap f = tabelaInfiscV2("Infisc201");
  return f;
}
const TFamiliaSoap& FamiliaInfisc203() {
  static const TFamiliaSoap f = tabelaInfiscV2("Infisc203");
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfisc201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderInfiscV2>(c, false);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfisc203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderInfiscV2>(c, true);
}

}  // namespace orvane::dfe::nfse
