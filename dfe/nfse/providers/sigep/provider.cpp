// Sigep (ABRASF 2 messages with data version 1.01): the message escaped in an element
// named as its root inside the "ws" operation element, no header, no SOAP action; every
// message carries the issuer's credentials as its first child, and the cancellation and
// the query by RPS lose elements the service does not take. These rewrites are made on
// the message before it is signed, so the signature holds over what is sent.
#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kNamespaceSigep = "http://ws.integration.pathfind.com.br/";

// The text from `de` up to, not including, `ate` removed (nothing when either is missing).
std::string cortarSigep(const std::string& t, const std::string& de, const std::string& ate) {
  // Only the first `de` is cut, and `ate` is searched from there on. With Numero, Serie and Tipo
  // in a row, cutting from the opening tag of Serie to that of Tipo leaves the other two whole.
  const std::size_t i = t.find(de);
  if (i == std::string::npos) return t;
  const std::size_t f = t.find(ate, i);
  if (f == std::string::npos) return t;
  return t.substr(0, i) + t.substr(f);
}

class TNFSeW_Sigep200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Sigep200"; }
  void Configuracao() override {
    // The base goes first: called later, it could put its own defaults back over the counts and
    // formats set below.
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrMinExigISS, 2},          {&W::NrMaxExigISS, 2},          {&W::NrOcorrTipoLogradouro, 0},
        {&W::NrOcorrLogradouro, 0},     {&W::NrOcorrDDD, 0},            {&W::NrOcorrTipoTelefone, 0},
        {&W::NrOcorrInscEstTomador_1, 0}, {&W::NrOcorrCompetencia, -1}, {&W::NrOcorrEndereco, -1},
        {&W::NrOcorrSerieRPS, -1},      {&W::NrOcorrValorIss, -1},      {&W::NrOcorrIssRetido, -1},
        {&W::NrOcorrRespRetencao, -1},  {&W::NrOcorrCodigoPaisServico, -1}, {&W::NrOcorrCodigoPaisTomador, -1},
        {&W::NrOcorrMunIncid, -1},      {&W::NrOcorrRegimeEspecialTributacao, -1},
        {&W::NrOcorrOptanteSimplesNacional, -1}, {&W::NrOcorrIncentCultural, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoEmissao = FormatoCompetencia = K::tcDatHor;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
  }
};

// Text and value are paired by position, "R2" at index 1 with value 1, so the two lists must keep
// equal length and order. The values are enum ordinals, as the converters below cast them.
const std::vector<std::string> kTiposSigep = {"R1", "R2", "R3", ""};
const std::vector<int> kTiposSigepV = {0, 1, 2, 3};
const std::vector<std::string> kStatusSigep = {"CO", "CA"};
const std::vector<int> kStatusSigepV = {0, 1};

class TZAZiNFSeProviderSigep200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSigep200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSigep(), "TZAZiNFSeProviderSigep200") {}

  std::string TipoRPSToStr(TTipoRPS t) const override {
    return TextoDoEnumerado(static_cast<int>(t), kTiposSigep, kTiposSigepV);
  }
  // An absent type is accepted, trNone with ok true, before the list is searched. Other text is
  // trimmed and put in upper case, so "r2" is found as "R2" and gives 1. Unknown text gives trRPS
  // with ok false, so the caller must test ok first.
  TTipoRPS StrToTipoRPS(bool& ok, std::string_view s) const override {
    if (core::trimControl(s).empty()) {
      ok = true;
      return TTipoRPS::trNone;
    }
    const int v = ProcurarEnumerado(ok, core::upperAscii(core::trimControl(s)), kTiposSigep, kTiposSigepV);
    return ok ? static_cast<TTipoRPS>(v) : TTipoRPS::trRPS;
  }
  std::string StatusRPSToStr(TStatusRPS t) const override {
    return TextoDoEnumerado(static_cast<int>(t), kStatusSigep, kStatusSigepV);
  }
  // An empty status has no case of its own and goes to the lookup. "ca" gives 1; a failed lookup
  // gives srNormal with ok false.
  TStatusRPS StrToStatusRPS(bool& ok, std::string_view s) const override {
    const int v = ProcurarEnumerado(ok, core::upperAscii(core::trimControl(s)), kStatusSigep, kStatusSigepV);
    return ok ? static_cast<TStatusRPS>(v) : TStatusRPS::srNormal;
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ConsultaNFSe = false;
    // ConcluirMensagem cuts the cancellation up to the opening tag of CodigoVerificacao, so a
    // message without that element would keep its CodigoMunicipio.
    g.CancPreencherMotivo = g.CancPreencherCodVerificacao = true;
    g.Autenticacao.RequerLogin = g.Autenticacao.RequerChaveAcesso = true;
    g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha(), credencial::ChaveAcesso("Chave privada", false)};
    // These five have no row in FamiliaSigep. Turning one on also takes an operation there and a
    // root name in ConcluirMensagem, without which the message would get no credentials.
    TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
    s.EnviarLoteAssincrono = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado =
        s.SubstituirNfse = false;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "1.01";
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    // The signatures name their element by its Id: the layout base reads IncluirURI off as
    // an "ID" attribute, which these messages do not carry, so it stays on.
    TConfigSchemas& e = ConfigSchemas();
    e.ConsultarNFSePorFaixa = e.ConsultarNFSeServicoPrestado = e.ConsultarNFSeServicoTomado = e.SubstituirNFSe = "***";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Sigep200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kNamespaceSigep; }
  // The credentials first in the message, and the elements the service does not take
  // removed, before signing. Without user or password nothing is sent.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    // The checks come before any change, so on an error ArquivoEnvio keeps the text it had. With
    // both missing only X119 is reported.
    if (core::trimControl(e.WSUser).empty()) return AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
    if (core::trimControl(e.WSSenha).empty()) return AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
    // These names must agree with the request roots in FamiliaSigep. A method not listed gets
    // nullptr and its message is left as it came.
    const char* raiz = metodo == TMetodo::tmConsultarLote           ? "ConsultarLoteRpsEnvio"
                       : metodo == TMetodo::tmConsultarNFSePorRps   ? "ConsultarNfseRpsEnvio"
                       : metodo == TMetodo::tmCancelarNFSe          ? "CancelarNfseEnvio"
                       : metodo == TMetodo::tmGerar                 ? "GerarNfseEnvio"
                       : metodo == TMetodo::tmRecepcionarSincrono   ? "EnviarLoteRpsSincronoEnvio"
                                                                    : nullptr;
    if (!raiz) return;
    // The search is on exact text: the root must carry xmlns as its only attribute, in double
    // quotes, and no prefix.
    const std::string abre = "<" + std::string(raiz) + " xmlns=\"" + kNamespaceABRASF + "\">";
    const std::string fecha = "</" + std::string(raiz) + ">";
    std::string t = r.ArquivoEnvio;
    const std::size_t i = t.find(abre);
    const std::size_t f = i == std::string::npos ? std::string::npos : t.rfind(fecha);
    // The body between the two tags. With abre of 60 characters found at 10 and fecha at 200, it
    // starts at 70 and has 130 characters. The last test keeps that unsigned subtraction from
    // wrapping when the closing tag comes too early.
    const std::string miolo = i == std::string::npos || f == std::string::npos || f < i + abre.size()
                                  ? std::string()
                                  : t.substr(i + abre.size(), f - i - abre.size());
    // A password may hold "&" or an angle bracket, which would break the XML if it were not
    // escaped.
    const std::string credenciais = "<credenciais><usuario>" + Escapar(e.WSUser) + "</usuario><senha>" +
                                    Escapar(e.WSSenha) + "</senha><chavePrivada>" + Escapar(e.WSChaveAcesso) +
                                    "</chavePrivada></credenciais>";
    // Text before the opening tag or after the closing one is dropped here, as the message is put
    // together again from its parts.
    t = abre + credenciais + miolo + fecha;
    if (metodo == TMetodo::tmConsultarNFSePorRps) t = cortarSigep(t, "<Serie>", "<Tipo>");
    if (metodo == TMetodo::tmCancelarNFSe) {
      // The bare name is replaced, so one call renames both the opening and the closing tag.
      t = core::replaceAll(t, "MotivoCancelamento", "DescricaoCancelamento");
      t = cortarSigep(t, "<CodigoMunicipio>", "<CodigoVerificacao>");
    }
    r.ArquivoEnvio = t;
  }
};

}  // namespace

// Built on the first call and kept to the end of the program, so the reference given to the
// provider's constructor stays valid.
const TFamiliaSoap& FamiliaSigep() {
  using M = TMetodo;
  // `fora` and `resposta` are the outer and inner roots of the answer, `raiz` the root of the
  // request. The "ws:" put before the operation must match the prefix the family declares below.
  auto o = [](M m, const char* op, const char* raiz, const char* fora, const char* resposta) {
    return TOperacaoSoap{m, std::string("ws:") + op, TFormaCorpo::EscapadoUnico, "", {fora, resposta}, raiz};
  };
  // The batch query is answered with the inner root of the synchronous sending, and generation has
  // an outer root, GerarNfseRetorno, that differs from its inner one.
  static const TFamiliaSoap f{
      "Sigep200",
      false,
      "ws",
      {o(M::tmRecepcionarSincrono, "enviarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsSincronoResposta",
         "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "gerarNfse", "GerarNfseEnvio", "GerarNfseRetorno", "GerarNfseResposta"),
       o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta",
         "EnviarLoteRpsSincronoResposta"),
       o(M::tmConsultarNFSePorRps, "consultarNfseRps", "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta",
         "ConsultarNfseRpsResposta"),
       o(M::tmCancelarNFSe, "cancelarNfse", "CancelarNfseEnvio", "CancelarNfseResposta", "CancelarNfseResposta")},
      // Entities are decoded once, where the walk reads the embedded answer.
      {tratamento::CorpoSoap, tratamento::RemoverDeclaracao, tratamento::ApertarTags, tratamento::Limpar,
       tratamento::RemoverPrefixos}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigep200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSigep200>(c);
}

}  // namespace orvane::dfe::nfse
