/*
 * Serves an ABRASF 2.00 city service that issues one note at a time and expects the user's
 * credentials inside the message body. The provider turns off the batch sends, writes the
 * credentials and passes them to the web service class when it creates it. Emission gets them
 * while its message is being built; the queries, cancellation and substitution get them only at
 * the call, in Chamar. The writer class changes the order of the service group, and a small table
 * converts the special tax regimes both ways.
 */
#include "dfe/nfse/providers/bwsistemas/provider.h"

#include "core/text.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/adpm/provider.h"

namespace orvane::dfe::nfse {

namespace {

// The 2.00 writer with the amounts switched on and its own Servico group.
class TNFSeW_BWSistemas200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_BWSistemas200"; }
  // The base settings come first, so that the ones below are the last word.
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrValorDeducoes = NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorCsll =
        NrOcorrOutrasRet = NrOcorrValorIss = NrOcorrAliquota = NrOcorrDescIncond = NrOcorrDescCond = NrOcorrValorIr =
            NrOcorrRegimeEspecialTributacao = 1;
  }

 protected:
  // The PIS/COFINS situation and withholding first, then the service's elements in
  // their first positions; no national code, other information or closing hook.
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    // With the service tags off, Servico holds nothing but its Valores.
    if (!GerarTagServicos) return e;
    const TDadosServico& s = NFSe.Servico;
    std::string cnae, municipio;
    // Keeps only the digits, so a code typed as 6201-5/01 goes out as 6201501. The municipality
    // below is treated the same way.
    for (char c : s.CodigoCnae)
      if (c >= '0' && c <= '9') cnae += c;
    for (char c : s.CodigoMunicipio)
      if (c >= '0' && c <= '9') municipio += c;
    // The order of these calls is the order of the elements in the XML, so a new field has to be
    // placed where the layout wants it, not at the end.
    campo(e, K::tcStr, "#19", "CodSitTribPisCofins", 1, 2, 1, CSTPisToStr(s.Valores.CSTPis));
    campo(e, K::tcStr, "#19", "TipoRetPisCofins", 1, 1, 1, tpRetPisCofinsToStr(s.Valores.tpRetPisCofins));
    campo(e, K::tcStr, "#20", "IssRetido", 1, 1, NrOcorrIssRetido, provider_.SituacaoTributariaToStr(s.Valores.IssRetido),
          "Indicador de ISS Retido");
    campo(e, K::tcStr, "#21", "ResponsavelRetencao", 1, 1, NrOcorrRespRetencao,
          provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao), "Indicador de Responsável pela Retenção");
    campo(e, K::tcStr, "#29", "ItemListaServico", 1, 8, NrOcorrItemListaServico,
          FormatarItemServico(s.ItemListaServico, FormatoItemListaServico),
          "Código do Item da Lista Prestação de Serviços");
    campo(e, K::tcStr, "#30", "CodigoCnae", 1, 9, NrOcorrCodigoCNAE, cnae,
          "Classificação Nacional de Atividades Econômicas");
    campo(e, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun_1, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    campo(e, K::tcStr, "#32", "CodigoNbs", 1, 9, NrOcorrCodigoNBS, s.CodigoNBS, "Código NBS");
    campo(e, K::tcStr, "#32", "Discriminacao", 1, 2000, NrOcorrDiscriminacao_1, TrocarQuebraLinha(s.Discriminacao),
          "Discriminação do Serviço");
    campo(e, K::tcStr, "#33", "CodigoMunicipio", 1, 7, NrOcorrCodigoMunic_1, municipio, "Código IBGE do município");
    GerarCodigoPaisServico(e);
    // The provider gives this code as text but the field is written as an integer. Empty text or
    // anything besides digits raises here with the value in the message, before std::stoll is
    // reached.
    const std::string exig = provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS);
    if (exig.empty() || exig.find_first_not_of("0123456789") != std::string::npos)
      throw EZAZiDFeException("'" + exig + "' não é um valor inteiro válido");
    campo(e, K::tcInt, "#36", "ExigibilidadeISS", NrMinExigISS, NrMaxExigISS, NrOcorrExigibilidadeISS,
          static_cast<std::int64_t>(std::stoll(exig)), "Indicador da Exigibilidade do ISS");
    campo(e, K::tcInt, "#37", "MunicipioIncidencia", 7, 7, NrOcorrMunIncid, std::int64_t(s.MunicipioIncidencia),
          "Municipio de Incidencia");
    campo(e, K::tcStr, "#38", "NumeroProcesso", 1, 30, NrOcorrNumProcesso, s.NumeroProcesso, "Número do Processo");
    return e;
  }
};

using R = TnfseRegimeEspecialTributacao;
// Read in both directions, so each regime and each code may appear only once: the first match
// wins.
const std::pair<R, const char*> kRegimesBW[] = {
    {R::retNenhum, "0"},          {R::retMicroempresaMunicipal, "1"},     {R::retEstimativa, "2"},
    {R::retSociedadeProfissionais, "3"}, {R::retCooperativa, "4"},        {R::retMicroempresarioIndividual, "5"},
    {R::retMicroempresarioEmpresaPP, "6"},
};

}  // namespace

// Takes the credentials as a ready XML block, already escaped, and keeps them for the calls that
// need them.
TZAZiNFSeXWebserviceBWSistemas200::TZAZiNFSeXWebserviceBWSistemas200(TZAZiNFSeX& owner, TMetodo metodo,
                                                                     std::string url, std::string credenciais)
    : TZAZiNFSeXWebserviceABRASFv2(owner, metodo, std::move(url), "POST", "text/xml"),
      credenciais_(std::move(credenciais)) {}

// Sends each operation with its own action and expected answer element; the header argument is not
// used. Where the credentials go depends on the operation, because the messages arrive in
// different shapes.
std::string TZAZiNFSeXWebserviceBWSistemas200::Chamar(TOperacaoABRASFv2 op, const std::string&,
                                                      const std::string& mensagem) {
  using O = TOperacaoABRASFv2;
  const std::vector<std::string> ns{std::string("xmlns:nfse=\"") + kNamespaceServicoABRASF + "\""};
  switch (op) {
    // Sent as it comes: GerarMsgDadosEmitir has already put the credentials inside this message,
    // and adding them here would repeat them.
    case O::GerarNFSe: return Executar("/GerarNfse", mensagem, {"GerarNfseResposta"}, ns);
    // The credentials go before the message, with no element around the two.
    case O::ConsultarNFSePorFaixa:
      return Executar("/ConsultarNfseFaixa", credenciais_ + mensagem, {"ConsultarNfseFaixaResposta"}, ns);
    // The message is wrapped here together with the credentials, so it must arrive without a
    // ConsultarNfseRpsEnvio root of its own.
    case O::ConsultarNFSePorRps:
      return Executar("/ConsultarNfsePorRps", credenciais_ + "<ConsultarNfseRpsEnvio>" + mensagem + "</ConsultarNfseRpsEnvio>",
                      {"ConsultarNfseRpsResposta"}, ns);
    case O::Cancelar:
      // The request of the layout without its root, which comes after the credentials.
      return Executar("/CancelarNfse",
                      "<CancelarNfseEnvio>" + credenciais_ + ExtrairConteudoTag(mensagem, "CancelarNfseEnvio", false, true) +
                          "</CancelarNfseEnvio>",
                      {"CancelarNfseResposta"}, ns);
    // Unlike the cancellation, nothing is stripped from the message first; the root is simply
    // added around it.
    case O::SubstituirNFSe:
      return Executar("/SubstituirNfse", "<SubstituirNfseEnvio>" + credenciais_ + mensagem + "</SubstituirNfseEnvio>",
                      {"SubstituirNfseResposta"}, ns);
    // An operation enabled in Configuracao also needs a case above, or it ends here.
    default: NaoImplementado(NomeAcao(op));
  }
}

// Takes the content out of the SOAP body first, then applies the usual ABRASF v2 treatment to it.
std::string TZAZiNFSeXWebserviceBWSistemas200::TratarXmlRetornado(const std::string& resposta) {
  return TratarRetornoABRASFv2(ExtrairCorpoSoap(resposta));
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBWSistemas200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderBWSistemas200>(c);
}

// Leaves the unitary send as the only way to issue, with the queries by range and by RPS, and
// requires a login.
void TZAZiNFSeProviderBWSistemas200::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.ServicosDisponibilizados.EnviarLoteAssincrono = g.ServicosDisponibilizados.EnviarLoteSincrono = false;
  g.ServicosDisponibilizados.EnviarUnitario = g.ServicosDisponibilizados.ConsultarFaixaNfse =
      g.ServicosDisponibilizados.ConsultarRps = true;
  // Goes together with the flags above: both batch sends are off, so the mode is fixed to the one
  // that remains.
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaLote = false;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.00";
  w.AtribVerLote = "versao";
  ConfigSchemas().Validar = false;
}

// The one place where the credentials block is written, used for emission and for the web service.
// User and password are escaped, so a password like a&b doesn't break the XML. Blank values are
// not noticed here; ConcluirMensagem reports them.
std::string TZAZiNFSeProviderBWSistemas200::Credenciais() const {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  return "<Credenciais><UserName>" + Escapar(e.WSUser) + "</UserName><Password>" + Escapar(e.WSSenha) +
         "</Password></Credenciais>";
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderBWSistemas200::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_BWSistemas200>(*this, nfse);
}

// The credentials are read from the settings at this moment, so each client carries the ones in
// force when it was created.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderBWSistemas200::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceBWSistemas200>(owner_, metodo, EnderecoDoServico(metodo), Credenciais());
}

// Puts the credentials as the first child of the request element, ahead of the notes' XML. Prefix
// and tag are repeated identically at the closing.
void TZAZiNFSeProviderBWSistemas200::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) {
  r.ArquivoEnvio = "<" + p.Prefixo + p.TagEnvio + ">" + Credenciais() + p.Xml + "</" + p.Prefixo + p.TagEnvio + ">";
}

// Reports missing login data for any method. A blank user ends the check, so X120 appears only
// when the user is filled in and the password is not.
void TZAZiNFSeProviderBWSistemas200::ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(e.WSUser).empty()) return AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
  if (core::trimControl(e.WSSenha).empty()) AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
}

// A regime outside the table gives an empty string, not a default code.
std::string TZAZiNFSeProviderBWSistemas200::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const {
  for (const auto& [r, c] : kRegimesBW)
    if (r == t) return c;
  return {};
}

// The text has to equal a code in full: "6" gives retMicroempresarioEmpresaPP, while "06" or an
// empty text matches nothing.
TnfseRegimeEspecialTributacao TZAZiNFSeProviderBWSistemas200::StrToRegimeEspecialTributacao(bool& ok,
                                                                                           std::string_view s) const {
  for (const auto& [r, c] : kRegimesBW)
    if (core::equalsIgnoreCase(s, c)) {
      ok = true;
      return r;
    }
  // The value returned here is the same as for code "0", so only ok tells an unknown code from no
  // regime at all.
  ok = false;
  return R::retNenhum;
}

}  // namespace orvane::dfe::nfse
