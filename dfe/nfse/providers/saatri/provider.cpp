// Saatri (ABRASF 2.01 and 2.03): the escaped pair in the "nfse" request elements, every
// call authenticated by a WS-Security UsernameToken (the password as PasswordText) in the
// SOAP header; the RPS Id "rps" + number digits + series + type, the declaration's
// "Declaracao_" + the provider's CNPJ digits.
#include "core/text.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoSaatri = "http://nfse.abrasf.org.br";

// The user and the password as XML text (escaped), never as raw markup.
std::string segurancaSaatri(const TContextoChamada& ctx) {
  return "<wsse:Security soapenv:mustUnderstand=\"1\" "
         "xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
         "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">"
         "<wsse:UsernameToken wsu:Id=\"UsernameToken-18\"><wsse:Username>" +
         Escapar(ctx.usuario) +
         "</wsse:Username><wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-username-token-profile-1.0#PasswordText\">" +
         Escapar(ctx.senha) + "</wsse:Password></wsse:UsernameToken></wsse:Security>";
}

class TNFSeW_Saatri201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Saatri201"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValorIss, 1}, {&W::NrOcorrAliquota, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    GerarIDRps = true;
  }

 protected:
  void GerarIdRps() override {
    NFSe.InfID.ID = "rps" + digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie +
                    provider_.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo);
  }
  void GerarIdDeclaracao() override {
    NFSe.InfID.ID = "Declaracao_" + digitsOf(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj);
  }
};

// 2.03: the description and the municipality in their second place, always.
class TNFSeW_Saatri203 : public TNFSeW_Saatri201 {
 public:
  using TNFSeW_Saatri201::TNFSeW_Saatri201;
  std::string NomeClasse() const override { return "TNFSeW_Saatri203"; }
  void Configuracao() override {
    TNFSeW_Saatri201::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrDiscriminacao_1, -1},
                                            {&W::NrOcorrCodigoMunic_1, -1},
                                            {&W::NrOcorrDiscriminacao_2, 1},
                                            {&W::NrOcorrCodigoMunic_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TZAZiNFSeProviderSaatri : public TZAZiNFSeProviderFamiliaV2 {
 public:
  TZAZiNFSeProviderSaatri(TZAZiNFSeX& c, bool v203)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSaatri(), v203 ? "TZAZiNFSeProviderSaatri203" : "TZAZiNFSeProviderSaatri201"),
        v203_(v203) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    g.Autenticacao.RequerLogin = true;
    g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
    // Every declaration carries the same Id (the provider's CNPJ): two in one batch
    // would share it, which no signature or schema takes, so a batch holds one RPS.
    g.NumMaxRpsEnviar = 1;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = v203_ ? "2.03" : "2.01";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    if (v203_) return TNFSeWClass::Criar<TNFSeW_Saatri203>(*this, nfse);
    return TNFSeWClass::Criar<TNFSeW_Saatri201>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSaatri; }
  // Without user and password nothing is sent.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo) override {
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    if (core::trimControl(e.WSUser).empty()) return AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
    if (core::trimControl(e.WSSenha).empty()) AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
  }

 private:
  bool v203_;
};

}  // namespace

const TFamiliaSoap& FamiliaSaatri() {
  using M = TMetodo;
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoSaatri) + "/Infse/" + acao, {"outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "Saatri",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfsePorFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades},
      nullptr,
      "",
      segurancaSaatri};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSaatri201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSaatri>(c, false);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSaatri203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSaatri>(c, true);
}

}  // namespace orvane::dfe::nfse
