// SSInformatica (ABRASF 2.03): header and message escaped in "nfseCabecMsg" and
// "nfseDadosMsg" of "nfse:<Op>Request", the actions on the ABRASF service namespace, the
// answer under "outputXML" (the generation's also under "nfseDadosMsg"). Every request
// carries a WS-Security UsernameToken built for it: a nonce drawn from the cryptographic
// generator, the creation time with the state's UTC offset, the Base64 of the issuer's
// CNPJ as password and the token Id from the SHA-1 of the three.
#include <cstdint>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/timezone.h"
#include "platform/os/random.h"

namespace orvane::dfe::nfse {

namespace {

// Shared by ServicoNamespace and by the action of each operation, where a slash and the operation
// name are appended, so changing it changes both.
const char* const kServicoSSInformatica = "http://nfse.abrasf.org.br";

// The CNPJ is encoded exactly as it stands in the context, so a CNPJ with punctuation and one of
// digits alone give different passwords. The function is also registered as segredoSoap, which
// keeps that value equal to the one in the header.
std::string senhaSSInformatica(const TContextoChamada& ctx) { return platform::dfe::base64Encode(ctx.cnpj); }

// Each part is computed once into a local, because the token Id is derived from the same nonce,
// creation time and password that are then written. The result uses the soapenv prefix without
// declaring it, so the envelope that receives it must bind that prefix.
std::string segurancaSSInformatica(const TContextoChamada& ctx) {
  std::uint32_t sorteio = 0;
  platform::os::randomBytes(&sorteio, sizeof sorteio);
  // The remainder lies between 0 and 99999998, so the nonce is the Base64 of one to eight decimal
  // digits; a draw of 4294967295 gives 94967337.
  const std::string nonce = platform::dfe::base64Encode(std::to_string(sorteio % 99999999u));
  const std::string criado = platform::dfe::formatDateTimeWithZone(ctx.agora, ctx.uf, platform::dfe::TimeZoneConf{});
  const std::string senha = senhaSSInformatica(ctx);
  const std::string id = platform::dfe::base64Encode(platform::dfe::sha1(nonce + criado + senha));
  // Only the user name goes through Escapar, as it is free text; Base64 has no character that XML
  // needs escaped.
  return "<wsse:Security soapenv:mustUnderstand=\"1\" "
         "xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
         "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">"
         "<wsse:UsernameToken wsu:Id=\"UsernameToken-" +
         id + "\"><wsse:Username>" + Escapar(ctx.usuario) +
         "</wsse:Username><wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-username-token-profile-1.0#PasswordText\">" +
         senha +
         "</wsse:Password><wsse:Nonce EncodingType=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-soap-message-security-1.0#Base64Binary\">" +
         nonce + "</wsse:Nonce><wsu:Created>" + criado + "</wsu:Created></wsse:UsernameToken></wsse:Security>";
}

class TNFSeW_SSInformatica203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SSInformatica203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // Assigned after the base configuration, so this format stands whatever the base chose.
    FormatoAliq = K::tcDe2;
  }
};

class TZAZiNFSeProviderSSInformatica203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSSInformatica203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSSInformatica(), "TZAZiNFSeProviderSSInformatica203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().Autenticacao.RequerLogin = true;
    // The user name is the one credential asked for, since the password is derived from the CNPJ.
    ConfigGeral().Autenticacao.Credenciais = {credencial::Usuario()};
    ConfigAssinar().Rps = true;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    w.AtribVerLote = "versao";
    // Built after the versions are set, because the standard header carries the version found in
    // the configuration at that moment.
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SSInformatica203>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSSInformatica; }
};

}  // namespace

const TFamiliaSoap& FamiliaSSInformatica() {
  using M = TMetodo;
  // The list is taken by value so that "outputXML" can be put in front. For the generation the
  // names become "outputXML", "nfseDadosMsg", "GerarNfseResposta", from the outer element to the
  // inner one.
  auto o = [](M m, const char* acao, std::vector<std::string> resposta) {
    resposta.insert(resposta.begin(), "outputXML");
    return TOperacaoSoap{m, std::string("nfse:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoSSInformatica) + "/" + acao, std::move(resposta)};
  };
  // Built once, on the first call, by a lambda that runs at once; the captured helper is therefore
  // still alive when it is used.
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{
        "SSInformatica203",
        false,
        "nfse",
        {o(M::tmRecepcionar, "RecepcionarLoteRps", {"EnviarLoteRpsResposta"}),
         o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", {"EnviarLoteRpsSincronoResposta"}),
         o(M::tmGerar, "GerarNfse", {"nfseDadosMsg", "GerarNfseResposta"}),
         o(M::tmConsultarLote, "ConsultarLoteRps", {"ConsultarLoteRpsResposta"}),
         o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", {"ConsultarNfseFaixaResposta"}),
         o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", {"ConsultarNfseRpsResposta"}),
         o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", {"ConsultarNfseServicoPrestadoResposta"}),
         o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", {"ConsultarNfseServicoTomadoResposta"}),
         o(M::tmCancelarNFSe, "CancelarNfse", {"CancelarNfseResposta"}),
         o(M::tmSubstituirNFSe, "SubstituirNfse", {"SubstituirNfseResposta"})},
        {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverPrefixos}};
    // Both hooks are stored as functions and not as text, so the nonce and the creation time are
    // new whenever the header is built.
    x.cabecalhoSoap = segurancaSSInformatica;
    x.segredoSoap = senhaSSInformatica;
    return x;
  }();
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSSInformatica203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSSInformatica203>(c);
}

}  // namespace orvane::dfe::nfse
