/*
 * Turns the component's notes and settings into REST calls and the answers back into response
 * objects and stored notes. A Preparar method validates the request, then leaves its body in
 * ArquivoEnvio and its route in FpPath, FpMethod and FpMimeType. CriarServiceClient reads those
 * three, so it has to run after the preparation, and the webservice class adds the credentials and
 * sends. The matching TratarRetorno method then reads ArquivoRetorno, with send, cancellation,
 * substitution and DF-e query meeting in TratarRetornoXml. Failures are reported as entries in the
 * response's Erros, and exceptions thrown while an answer is read become X999.
 */
#include "dfe/nfse/providers/softplan/provider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/aspec/provider.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/eiss/provider.h"
#include "dfe/nfse/providers/softplan/gravar_xml.h"
#include "dfe/nfse/providers/softplan/ler_xml.h"
#include "dfe/nfse/xml/reader.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using json = nlohmann::json;
using SF = pd::XmlElement;

// Finds the first direct child by local name, so "ns2:message" matches "message"; deeper
// descendants are not searched. A null element or no match gives a null element, which callers
// test before use.
SF sfFilho(SF e, std::string_view nome) {
  if (!e) return {};
  for (SF c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
// An absent element and an empty one both come back as "", so a caller that must tell them apart
// asks sfFilho, as TratarRetornoXml does for "message".
std::string sfTexto(SF e, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(e, {nome});
  SF c = sfFilho(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}
// Gives a JSON member as text whatever its type: the number 123 becomes "123" through dump(),
// while a missing or null member becomes "". This lets "id" and "numero" arrive either as numbers
// or as strings.
std::string sfMembro(const json& o, const char* nome) {
  auto it = o.find(nome);
  if (it == o.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}
// A cheap shape test, not a parse: a '<' with a '>' somewhere after it. It routes the answer to
// the XML reader or to the JSON one; malformed markup still passes here and fails later in the
// parser.
bool sfXml(const std::string& t) {
  const std::size_t a = t.find('<');
  return a != std::string::npos && t.find('>', a) != std::string::npos;
}
std::string sfSemQuebras(std::string t) {
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return t;
}
std::string sfEscaparForm(const std::string& v) { return CodificarParametroUrl(v); }
// An ISO date-time (or date) of a JSON answer.
// A date of the service's answers, day first or ISO; a text that is no date is refused
// naming the element.
core::DateTime sfData(const std::string& s, const char* nome) { return leitura::DataResposta(s, nome); }
// Adds one error entry even when "error" is absent, with empty texts, so an answer that held no
// XML cannot end without an error. Text that is not JSON makes the parse throw, and the callers'
// catch turns that into X999.
void sfErroJson(const std::string& texto, TNFSeWebserviceResponse& r) {
  const json o = leitura::Json(texto);
  TNFSeEventoCollectionItem& e = r.Erros.New();
  e.Codigo = sfMembro(o, "error");
  e.Descricao = sfMembro(o, "error_description");
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceSoftPlan::chamar(const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}
std::string TZAZiNFSeXWebserviceSoftPlan::GerarNFSe(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceSoftPlan::ConsultarNFSe(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceSoftPlan::Cancelar(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceSoftPlan::GerarToken(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceSoftPlan::ConsultarDFe(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceSoftPlan::SubstituirNFSe(const std::string&, const std::string& m) { return chamar(m); }

// The token request identifies the client and the other calls carry the token, so a token must
// already be held in WebService.GerarToken before any other operation is sent.
void TZAZiNFSeXWebserviceSoftPlan::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  TZAZiNFSeXWebserviceRest::DefinirCabecalhos(headers);
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  if (metodo_ == TMetodo::tmGerarToken) {
    // HTTP Basic joins the two values with a colon before encoding: id "abc" and secret "xyz" are
    // encoded as "abc:xyz".
    headers.emplace_back("Authorization", "Basic " + pd::base64Encode(e.WSChaveAcesso + ":" + e.WSFraseSecr));
    // Leaving here keeps the Bearer header off the token request, which would otherwise carry two
    // Authorization headers.
    return;
  }
  headers.emplace_back("Authorization", "Bearer " + owner_.WebService.GerarToken.Token);
  headers.emplace_back("Connection", "keep-alive");
  headers.emplace_back("Accept", "*/*");
}

// Widens the base test so that a body starting with '{' also counts as the service's own answer;
// the JSON errors and the note queries depend on it. An empty or blank body is never accepted.
bool TZAZiNFSeXWebserviceSoftPlan::RespostaDeServico(const std::string& corpo) {
  const std::string t = core::trimControl(corpo);
  return !t.empty() && (t.front() == '{' || TZAZiNFSeXWebserviceRest::RespostaDeServico(corpo));
}

std::string TZAZiNFSeXWebserviceSoftPlan::TratarXmlRetornado(const std::string& resposta) {
  // Bytes that are not valid UTF-8 are taken as Windows-1252: a lone 0xE7 becomes "ç". The
  // conversion comes first so that the later steps and the parsers work on UTF-8.
  std::string t = core::isValidUtf8(resposta) ? resposta : core::cp1252ToUtf8(resposta);
  return core::trimControl(RetirarQuebrasJson(RetirarDeclaracaoXml(t)));
}

// Two passes follow the base masking: the token already held, wherever it appears, and then the
// value of each "access_token" in the text. The second covers the token answer itself, which may
// be saved before the token is stored.
std::string TZAZiNFSeXWebserviceSoftPlan::Mascarar(const std::string& texto) const {
  std::string t = TZAZiNFSeXWebserviceRest::Mascarar(texto);
  const std::string token = core::trimControl(owner_.WebService.GerarToken.Token);
  // The minimum of three characters also keeps an empty token out of the replacement, and stops a
  // one-letter token from blanking that letter all over the text.
  if (token.size() >= 3) t = core::replaceAll(std::move(t), token, "********");
  // The token of a token answer before it is held.
  const std::string marca = "\"access_token\":\"";
  for (std::size_t p = 0; (p = t.find(marca, p)) != std::string::npos;) {
    // The position moves past the marker to the start of the value, so the next search goes on
    // from the mask and cannot find the same marker again.
    p += marca.size();
    const std::size_t f = t.find('"', p);
    if (f == std::string::npos) break;
    t.replace(p, f - p, "********");
  }
  return t;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSoftPlan(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSoftPlan>(c);
}

void TZAZiNFSeProviderSoftPlan::Configuracao() {
  // The base settings go in first; the assignments below override them and would be lost if the
  // order were reversed.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaNFSe = false;
  g.Identificador.clear();
  // Goes with PermiteMaisDeUmServico below: a note may carry several services, each detailed on
  // its own.
  g.DetalharServico = true;
  g.Autenticacao.RequerLogin = g.Autenticacao.RequerFraseSecreta = g.Autenticacao.RequerChaveAutorizacao =
      g.Autenticacao.RequerChaveAcesso = true;
      g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha(), credencial::ChaveAcesso("Client ID"),
                                credencial::FraseSecreta("Client Secret"), credencial::ChaveAutorizacao("Número da AEDF", false)};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarUnitario = s.ConsultarNfse = s.ConsultarDFe = s.CancelarNfse = s.SubstituirNfse = s.GerarToken = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  g.ExigeCFPS = true;
  TConfigAssinar& a = ConfigAssinar();
  // Both the RPS and the cancellation are signed. PrepararEmitir and PrepararSubstituiNFSe call
  // Assinar themselves, while the cancellation is signed in AssinarCancelaNFSe.
  a.RpsGerarNFSe = a.CancelarNFSe = true;
  // The signatures reference the whole document: it carries no identifier.
  a.IncluirURI = false;
  TConfigMsgDados& m = ConfigMsgDados();
  // The documents travel without a namespace, so the xmlns of each of these messages is emptied.
  for (TDocElement* e : {&m.XmlRps, &m.GerarNFSe, &m.CancelarNFSe, &m.SubstituirNFSe, &m.ConsultarNFSe, &m.ConsultarDFe,
                         &m.GerarToken})
    e->xmlns.clear();
  // These names must match the root elements that are signed: the same literals are passed to
  // Assinar for the RPS and the substitute, and PrepararCancelaNFSe writes the cancellation root
  // by hand.
  m.XmlRps.InfElemento = m.XmlRps.DocElemento = "xmlProcessamentoNfpse";
  m.CancelarNFSe.InfElemento = m.CancelarNFSe.DocElemento = "xmlCancelamentoNfpse";
  m.SubstituirNFSe.InfElemento = m.SubstituirNFSe.DocElemento = "xmlProcessamentoNfpseSubstituta";
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSoftPlan::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_SoftPlan>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSoftPlan::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_SoftPlan>(*this, n);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSoftPlan::CriarServiceClient(TMetodo metodo) {
  // The address is checked before the client exists, so an operation with no usable URL is stopped
  // ahead of any sending.
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceSoftPlan>(owner_, metodo, EnderecoDoServico(metodo) + FpPath, FpMethod,
                                                        FpMimeType);
}

// Any declaration the generator wrote is replaced by a single UTF-8 one. Line breaks are removed
// here, before Assinar runs: they are part of the signed content, and taking them out afterwards
// would change the digest.
std::string TZAZiNFSeProviderSoftPlan::GerarRps(TNotaFiscal& nota) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + sfSemQuebras(tratamento::RemoverDeclaracao(nota.GerarXML()));
}
std::string TZAZiNFSeProviderSoftPlan::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) { return rps; }

void TZAZiNFSeProviderSoftPlan::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003",
                  "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                      " RPS) excedido. Quantidade atual: " + std::to_string(notas.Count()));
  // Both count checks report before this exit. Nothing is generated or signed unless the number of
  // notes lies between 1 and MaxRps.
  if (r.Erros.Count() > 0) return;
  std::string msg;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    n.XmlRps = Assinar(r, GerarRps(n), "xmlProcessamentoNfpse", "xmlProcessamentoNfpse", "");
    // Assinar reports failure through r, so the list is tested after each note; a failed signature
    // leaves ArquivoEnvio and the route unset by this method.
    if (r.Erros.Count() > 0) return;
    SalvarXmlRps(n);
    msg += n.XmlRps;
  }
  r.ArquivoEnvio = msg;
  FpPath = "/processamento/notas/processa";
  FpMethod = "POST";
  FpMimeType = "application/xml";
}

// The parameter numero does two jobs. It names the element that holds the note's number, and the
// value "identificacao" also selects the cancellation reading, which ends before any note is
// stored. With "numeroSerie" the answer must bring a number, and its XML is attached to a note.
void TZAZiNFSeProviderSoftPlan::TratarRetornoXml(TNFSeWebserviceResponse& r, std::string& codigoVerificacao,
                                                 const char* numero) {
  const std::string t = core::trimControl(r.ArquivoRetorno);
  if (t.empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    // A body without markup is read as the JSON error, so a plain JSON answer never reaches the
    // XML parser.
    if (!sfXml(t)) return sfErroJson(t, r);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(t);
    SF raiz = d.root();
    const std::string m = sfTexto(raiz, "message");
    // Presence of the element decides, not its text: an empty "message" still counts as a refusal.
    if (sfFilho(raiz, "message")) r.Erros.New().Descricao = m;
    if (r.Erros.Count() > 0) return;
    codigoVerificacao = sfTexto(raiz, "codigoVerificacao");
    // Day first or ISO, as the service writes either.
    const std::string emissao = sfTexto(raiz, "dataEmissao");
    r.Data = sfData(emissao, "dataEmissao");
    r.DataCanc = sfData(sfTexto(raiz, "dataCancelamento"), "dataCancelamento");
    r.DescSituacao = sfTexto(raiz, "motivoCancelamento");
    r.NumeroNota = sfTexto(raiz, numero);
    // Wrapped in std::string so that the characters are compared; two const char* would compare
    // addresses.
    if (std::string(numero) == "identificacao") {
      // Only the service's date of the cancellation confirms it.
      if (r.DataCanc.dayNumber() == 0)
        AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
      return;
    }
    // An answer without the NFS-e number authorised nothing.
    if (r.NumeroNota.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    TNotasFiscais& notas = owner_.NotasFiscais;
    const std::string rps = sfTexto(raiz, "identificacao");
    // "identificacao" links the answer to the RPS that was sent. When a loaded note matches, it
    // receives the XML; otherwise the XML is loaded as a new note and the last one in the list is
    // taken, which is how a queried note enters the component.
    TNotaFiscal* n = rps.empty() ? nullptr : notas.FindByRps(rps);
    const std::string xml = raiz.standaloneXml();
    if (n) {
      n->SetXmlNfse(xml);
    } else {
      notas.LoadFromString(xml);
      n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
    }
    if (n) SalvarXmlNfse(*n);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderSoftPlan::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  TratarRetornoXml(r, r.CodigoVerificacao, "numeroSerie");
}

// True while the component is running a substitution. The cancellation's preparation and signing
// both ask this, so that neither builds nor signs a separate document.
bool TZAZiNFSeProviderSoftPlan::EmSubstituicao() const {
  return owner_.Status() == TStatusZAZiNFSe::stNFSeSubstituicao;
}

void TZAZiNFSeProviderSoftPlan::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  // Inside a substitution the cancellation travels in the substitute document.
  if (EmSubstituicao()) return;
  const TInfCancelamento& i = r.InfCancelamento;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  if (core::trimControl(e.WSChaveAutoriz).empty()) return AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CodVerificacao).empty())
    return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  // The free text and the identifiers are escaped, since this document is assembled as text: a
  // reason such as "A & B" has to travel as "A &amp; B" or the XML would not parse. The signature
  // is added later, by AssinarCancelaNFSe.
  r.ArquivoEnvio = "<xmlCancelamentoNfpse><motivoCancelamento>" + pd::escapeXml(i.MotCancelamento) +
                   "</motivoCancelamento><nuAedf>" + pd::escapeXml(e.WSChaveAutoriz) + "</nuAedf><nuNotaFiscal>" +
                   pd::escapeXml(i.NumeroNFSe) + "</nuNotaFiscal><codigoVerificacao>" + pd::escapeXml(i.CodVerificacao) +
                   "</codigoVerificacao></xmlCancelamentoNfpse>";
  FpPath = "/cancelamento/notas/cancela";
  FpMethod = "POST";
  FpMimeType = "application/xml";
}

void TZAZiNFSeProviderSoftPlan::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  // The switch holds for this call alone: inside a substitution nothing is signed here.
  if (EmSubstituicao()) return;
  TZAZiNFSeProviderProprio::AssinarCancelaNFSe(r);
}

void TZAZiNFSeProviderSoftPlan::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  TratarRetornoXml(r, r.CodigoVerificacao, "identificacao");
  // A cancellation the municipality confirmed: the invoice's caller marks it cancelled.
  if (r.Erros.Count() == 0) {
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    // This is the component's clock at the moment of reading; the date given by the service stays
    // in r.DataCanc.
    r.RetCancelamento.DataHora = owner_.Relogio.agora();
  }
}

void TZAZiNFSeProviderSoftPlan::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) return AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (notas.Count() > 1)
    return AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: " +
                                        std::to_string(notas.Count()));
  std::string msg;
  try {
    for (std::size_t i = 0; i < notas.Count(); ++i) {
      TNotaFiscal& n = notas[i];
      // A number already set on the note wins; the one in the cancellation data only fills a
      // blank.
      if (n.NFSe().NfseSubstituida.empty()) n.NFSe().NfseSubstituida = r.InfCancelamento.NumeroNFSe;
      // The replaced note goes as nuNotaFiscal, a number of up to nine digits: without one the
      // document would be a plain RPS (or note 0) sent to the substitution.
      const std::string substituida = core::trimControl(n.NFSe().NfseSubstituida);
      if (substituida.empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
      // The size test refuses "1234567890" (ten digits), and the comparison refuses "12a", whose
      // digits alone are "12".
      if (substituida.size() > 9 || digitsOf(substituida) != substituida)
        return AdicionarErro(r, "X108", "Número da NFSe inválido: " + substituida);
      n.XmlRps = Assinar(r, GerarRps(n), "xmlProcessamentoNfpseSubstituta", "xmlProcessamentoNfpseSubstituta", "");
      if (r.Erros.Count() > 0) return;
      SalvarXmlRps(n);
      msg += n.XmlRps;
    }
    r.ArquivoEnvio = msg;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  FpPath = "/processamento/notas/processa-substituta";
  FpMethod = "POST";
  FpMimeType = "application/xml";
}

void TZAZiNFSeProviderSoftPlan::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  TratarRetornoXml(r, r.CodigoVerificacao, "numeroSerie");
}

void TZAZiNFSeProviderSoftPlan::PrepararGerarToken(TNFSeGerarTokenResponse& r) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  FpPath = "/autenticacao/oauth/token";
  FpMethod = "POST";
  FpMimeType = "application/x-www-form-urlencoded";
  // Cleared so that TratarRetornoGerarToken can tell whether this answer brought a token; an
  // earlier one left here would hide the X213 case.
  r.Token.clear();
  // The grant goes in the form body, never in the address.
  r.ArquivoEnvio = "grant_type=password&username=" + sfEscaparForm(e.WSUser) + "&password=" + sfEscaparForm(e.WSSenha) +
                   "&client_id=" + sfEscaparForm(e.WSChaveAcesso) + "&client_secret=" + sfEscaparForm(e.WSFraseSecr);
}

void TZAZiNFSeProviderSoftPlan::TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) {
  const std::string& t = r.ArquivoRetorno;
  if (t.empty() || t.front() != '{') return AdicionarErro(r, "X212", "Não foi retornado nenhum JSON.", t);
  try {
    const json o = leitura::Json(t);
    const std::string token = sfMembro(o, "access_token");
    if (!token.empty()) r.Token = token;
    const std::string erro = sfMembro(o, "error");
    // An "error" member is reported even if a token came with it; X213 is kept for an answer that
    // has neither.
    if (!erro.empty()) AdicionarErro(r, "X999", erro, sfMembro(o, "error_description"));
    else if (r.Token.empty()) AdicionarErro(r, "X213", "Não foi retornado nenhum Token.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderSoftPlan::PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) {
  // -1 is the mark for "not given", so 0 passes as a number. With NSU 42 and registration
  // "12.345-6" the path becomes /consultas/notas/xml/42/123456.
  if (r.NSU == -1) return AdicionarErro(r, "X128", "NSU não informado.");
  r.ArquivoEnvio.clear();
  FpPath = "/consultas/notas/xml/" + std::to_string(r.NSU) + "/" +
           CodificarParametroUrl(digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun));
  FpMethod = "GET";
  FpMimeType = "application/xml";
}

void TZAZiNFSeProviderSoftPlan::TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& r) {
  const std::string t = core::trimControl(r.ArquivoRetorno);
  if (t.empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  // Checked ahead of the shared reader, which would take text without markup for a JSON error;
  // here it means that no note came back.
  if (!sfXml(t)) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  std::string codigo;
  // The verification code goes to a local and is dropped; the number, the dates and the stored
  // note are what this query keeps.
  TratarRetornoXml(r, codigo, "numeroSerie");
}

void TZAZiNFSeProviderSoftPlan::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  const std::string im = CodificarParametroUrl(digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun));
  // Only the number and the verification code are accepted. The code's route also carries the
  // municipal registration, while the number's route does not.
  if (i.tpConsulta == TtpConsulta::tcPorNumero) {
    if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
    FpPath = "/consultas/notas/numero/" + CodificarParametroUrl(core::trimControl(i.NumeroIniNFSe));
  } else if (i.tpConsulta == TtpConsulta::tcPorCodigoVerificacao) {
    if (core::trimControl(i.CodVerificacao).empty())
      return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
    FpPath = "/consultas/notas/codigo/" + CodificarParametroUrl(core::trimControl(i.CodVerificacao)) + "/" + im;
  } else {
    return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.\rConsulta por " + tpConsultaToStr(i.tpConsulta));
  }
  r.ArquivoEnvio.clear();
  FpMethod = "GET";
}

void TZAZiNFSeProviderSoftPlan::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const std::string t = core::trimControl(r.ArquivoRetorno);
  if (t.empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  if (t.front() != '{') return AdicionarErro(r, "X212", "Não foi retornado nenhum JSON.", t);
  try {
    json o = leitura::Json(t);
    if (o.contains("error")) return sfErroJson(t, r);
    // The answer may be the note itself or a list under "notas", of which the first is used. The
    // assignment takes its argument by value, so the note is copied out before the old content of
    // o is released.
    if (o.contains("notas") && o["notas"].is_array() && !o["notas"].empty()) o = o["notas"][0];
    r.CodigoVerificacao = sfMembro(o, "cdVerificacao");
    r.Data = sfData(sfMembro(o, "dataEmissao"), "dataEmissao");
    r.DataCanc = sfData(sfMembro(o, "dataCancelamento"), "dataCancelamento");
    r.DescSituacao = sfMembro(o, "motivoCancelamento");
    r.NumeroNota = sfMembro(o, "numero");
    const std::string id = sfMembro(o, "id");
    // Without a purely numeric id there is no document to fetch: the fields read so far stay, and
    // ArquivoRetorno remains the JSON.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return;
    // The note's document is asked for by this number: one beyond what the query holds
    // would ask for another note's.
    const std::string semZeros = id.find_first_not_of('0') == std::string::npos ? "0" : id.substr(id.find_first_not_of('0'));
    // Up to nine digits always fit in an int. With exactly ten, text order equals numeric order,
    // so "2147483648" is refused and "2147483647" passes. Zeros are stripped first so that
    // "0000000000042" counts as two digits.
    if (semZeros.size() > 9 && (semZeros.size() > 10 || semZeros > "2147483647"))
      throw EZAZiException("Conteúdo inválido para id: \"" + id + "\"");
    owner_.ConsultarDFe(std::stoi(semZeros));
    const TNFSeConsultarDFeResponse& d = owner_.WebService.ConsultarDFe;
    // The XML replaces the JSON only when the inner query succeeded without errors, so callers may
    // find either form in ArquivoRetorno.
    if (d.Sucesso && d.Erros.Count() == 0) r.ArquivoRetorno = d.ArquivoRetorno;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
