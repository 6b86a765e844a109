/*
 * Carries out the Siappa operations: synchronous emission, query by number, cancellation and token
 * request. For each, the provider leaves a message in ArquivoEnvio, the web service class wraps it
 * in the operation's "Execute" element and cleans the answer, and a TratarRetorno method reads
 * ArquivoRetorno into the response. Element names carry the operation's prefix, from "Ws_000" to
 * "ws_003", which lets one method collect the refusals of all four. Failed checks are added to the
 * response's errors and end the method early, so a request that misses a required value gets no
 * message.
 */
#include "dfe/nfse/providers/siappa/provider.h"

#include <cstdio>
#include <vector>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/siappa/gravar_xml.h"
#include "dfe/nfse/providers/siappa/ler_xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using SE = pd::XmlElement;

constexpr const char* kSpNs = "issqnwebev3v2";

// The family's chain over the answer body: line breaks and the blanks between tags.
using SiappaPasso = std::string (*)(const std::string&);
const SiappaPasso kSiappaLimpeza[] = {tratamento::Limpar, tratamento::ApertarTags};

// A null node, a missing element and an empty one all give empty text, so callers cannot tell them
// apart and test only for emptiness.
std::string spTexto(SE no, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(no, {nome});
  SE c = no ? no.child(nome) : SE();
  return c ? core::trimControl(c.text()) : std::string();
}
// Local to this file; the emission record uses the copy in gravar_xml.cpp, so a change here does
// not reach it.
std::string spDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
// The service takes year and month as separate fields: month 3 gives "03", and a year comes out
// with four digits.
std::string spAnoMes(const core::DateTime& d, bool ano) {
  const core::CivilDateTime c = d.civil();
  char b[8];
  std::snprintf(b, sizeof b, ano ? "%04d" : "%02d", ano ? c.year : c.month);
  return b;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceSiappa::chamar(const char* operacao, const std::string& msg) {
  // Keeps the message as it was before the wrapping.
  msgOrig_ = msg;
  // "ws_gera_token" becomes the element "ws_gera_token.Execute", and the answer is expected under
  // "ws_gera_token.ExecuteResponse".
  const std::string op = std::string(operacao) + ".Execute";
  // The XML declaration has to go, since XML allows it only at the very start of a document and
  // here the message sits inside another element.
  return Executar("", "<" + op + " xmlns=\"" + kSpNs + "\">" + tratamento::RemoverDeclaracao(msg) + "</" + op + ">",
                  {op + "Response"}, {});
}
// The first parameter is unnamed in all four operations because Siappa's message goes without a
// header.
std::string TZAZiNFSeXWebserviceSiappa::RecepcionarSincrono(const std::string&, const std::string& m) {
  return chamar("ws_gera_nfse_token", m);
}
std::string TZAZiNFSeXWebserviceSiappa::ConsultarNFSe(const std::string&, const std::string& m) {
  return chamar("ws_consulta_nfse_token", m);
}
std::string TZAZiNFSeXWebserviceSiappa::Cancelar(const std::string&, const std::string& m) {
  return chamar("ws_cancela_nfse_token", m);
}
std::string TZAZiNFSeXWebserviceSiappa::GerarToken(const std::string&, const std::string& m) {
  return chamar("ws_gera_token", m);
}

// The SOAP body is taken out first, then the cleaning steps run on it in the order of their table.
std::string TZAZiNFSeXWebserviceSiappa::TratarXmlRetornado(const std::string& resposta) {
  std::string t = ExtrairCorpoSoap(resposta);
  for (SiappaPasso p : kSiappaLimpeza) t = p(t);
  return core::trimControl(t);
}

// Adds Siappa's own passwords and tokens to what the base class already masks. A new operation
// that carries either must have its element listed here, with the exact letter case, since the
// search is literal.
std::string TZAZiNFSeXWebserviceSiappa::Mascarar(const std::string& texto) const {
  std::string t = TZAZiNFSeXWebservice::Mascarar(texto);
  for (const char* tag : {"Ws_000_out_token>", "ws_001_in_prest_ws_token>", "ws_002_in_prest_ws_token>",
                          "ws_003_in_prest_ws_token>", "ws_001_in_prest_ws_senha>", "ws_002_in_prest_ws_senha>",
                          "ws_003_in_prest_ws_senha>", "Ws_000_in_prest_ws_senha>"}) {
    // The listed names end with the closing bracket, so one string completes both the opening and
    // the closing tag and a longer element name cannot match by its beginning.
    const std::string abre = std::string("<") + tag, fecha = std::string("</") + tag;
    for (std::size_t p = 0; (p = t.find(abre, p)) != std::string::npos;) {
      // Moving past the opening tag lets the next search go on from the masked value, so repeated
      // elements are covered and the loop ends.
      p += abre.size();
      const std::size_t f = t.find(fecha, p);
      if (f == std::string::npos) break;
      // The mask has a fixed width, so it does not show how long the value was.
      t.replace(p, f - p, "********");
    }
  }
  return t;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiappa(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderSiappa>(c); }

// The cast is there because ConfigGeral is called from a const method; only the environment is
// read through it.
std::string TZAZiNFSeProviderSiappa::DadosOpcExecucao() const {
  return SiappaOpcaoExecucao(const_cast<TZAZiNFSeProviderSiappa*>(this)->ConfigGeral().Ambiente);
}

// The inherited configuration runs first so that the values set here prevail.
void TZAZiNFSeProviderSiappa::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // The reader uses this same mark to turn descriptions back into lines.
  g.QuebradeLinha = ";";
  g.ModoEnvio = TmodoEnvio::meLoteSincrono;
  g.NumMinRpsEnviar = 1;
  g.NumMaxRpsEnviar = 50;
  // Login and authorisation key are both declared as required; the three credentials are the
  // registration sequence, the password and the token.
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::Usuario("Sequência da inscrição"), credencial::Senha(),
                                credencial::ChaveAutorizacao("Token", false)};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteSincrono = s.ConsultarNfse = s.CancelarNfse = s.GerarToken = true;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  // Siappa's messages are not validated against a schema.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSiappa::CriarGeradorXml(TNFSe& n) { return TNFSeWClass::Criar<TNFSeW_Siappa>(*this, n); }
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSiappa::CriarLeitorXml(TNFSe& n) { return TNFSeRClass::Criar<TNFSeR_Siappa>(*this, n); }

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSiappa::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceSiappa>(owner_, metodo, EnderecoDoServico(metodo), "POST", "text/xml");
}

// Turns line breaks into line-feed references. CR LF is replaced before the lone CR and LF, or one
// break would give two references. The doubly escaped ampersand is reduced before the last step,
// so a reference that was escaped twice also ends up plain.
std::string TZAZiNFSeProviderSiappa::TratarQuebraLinha(const std::string& texto) {
  if (core::trimControl(texto).empty()) return texto;
  std::string t = core::replaceAll(texto, "\r\n", "&#10;");
  t = core::replaceAll(t, "\r", "&#10;");
  t = core::replaceAll(t, "\n", "&#10;");
  t = core::replaceAll(t, "&amp;amp;", "&amp;");
  return core::replaceAll(t, "&amp;#10;", "&#10;");
}

// Line breaks are treated on the finished XML, after the writer has escaped it, so the references
// put in here are not escaped again.
std::string TZAZiNFSeProviderSiappa::GerarRps(TNotaFiscal& nota) {
  return tratamento::RemoverDeclaracao(TratarQuebraLinha(nota.GerarXML()));
}

// There is no batch envelope: the RPS text is the whole message.
std::string TZAZiNFSeProviderSiappa::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) { return rps; }

// Adds one error for each refused record. The status is the record's own; if empty, the token
// field takes its place, and if both are empty the record counts as "N". So a token answer without
// a status but with a token is no error, while one with neither is. Passing here is not yet
// success: the callers still look for the data they need.
void TZAZiNFSeProviderSiappa::ProcessarMensagemErros(SE raiz, TNFSeWebserviceResponse& r, const std::string& prefixo,
                                                     const std::string& elemento) {
  if (!raiz) return;
  for (SE e : raiz.children(elemento)) {
    std::string status = spTexto(e, prefixo + "_out_status_retorno");
    if (status.empty()) status = spTexto(e, prefixo + "_out_token");
    if (status.empty()) status = "N";
    if (status != "N") continue;
    TNFSeEventoCollectionItem& x = r.Erros.New();
    x.Codigo = spTexto(e, prefixo + "_out_codigo_retorno");
    x.Descricao = spTexto(e, prefixo + "_out_msg_retorno");
  }
}

// Common start of the TratarRetorno methods: blank text records X201 and text that does not parse
// records X999. On false the caller only has to return.
bool TZAZiNFSeProviderSiappa::Carregar(TNFSeWebserviceResponse& r, pd::XmlDocument& d, const std::string& envolver) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  try {
    // The wrapper adds one level above the answer, for callers that look for the answer's top
    // element as a child.
    d = pd::XmlDocument::parseUntrusted(envolver.empty() ? r.ArquivoRetorno
                                                         : "<" + envolver + ">" + r.ArquivoRetorno + "</" + envolver + ">");
  } catch (const std::exception& ex) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + ex.what());
    return false;
  }
  return static_cast<bool>(d.root());
}

// Checks user and password but not the token, since the token request also passes through here,
// before there need be one. It stops at the first gap, so at most one error is added.
bool TZAZiNFSeProviderSiappa::Credenciais(TNFSeWebserviceResponse& r) {
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(em.WSUser).empty()) {
    AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
    return false;
  }
  if (core::trimControl(em.WSSenha).empty()) {
    AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
    return false;
  }
  return true;
}

void TZAZiNFSeProviderSiappa::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  ProcessarMensagemErros(d.root(), r, "ws_001", "Sdt_ws_001_out_gera_nfse_token");
  // The record is sought before the errors are counted, so an answer without it gets X202 even
  // when nothing was refused.
  SE g = d.root().child("Sdt_ws_001_out_gera_nfse_token");
  // An answer without the emission's record holds no NFS-e: never a success.
  if (!g) return AdicionarErro(r, "X202", "Resposta sem a NFS-e autorizada.");
  // A refused record stops here, leaving number, date and link of the response unset.
  if (r.Erros.Count() > 0) return;
  // The date is read first: a record it refuses gives the response no number.
  const core::DateTime data =
      TNFSeRClass::DataDiaMesAno(spTexto(g, "ws_001_out_nfse_data_hora"), "ws_001_out_nfse_data_hora");
  r.NumeroNota = spTexto(g, "ws_001_out_nfse_numero");
  r.Data = data;
  r.CodigoVerificacao = spTexto(g, "ws_001_out_nfse_cod_validacao");
  r.Link = spTexto(g, "ws_001_out_nfse_url_emissao");
  // A record that neither refuses nor numbers the NFS-e confirms nothing.
  if (core::trimControl(r.NumeroNota).empty()) AdicionarErro(r, "X202", "Resposta sem a NFS-e autorizada.");
}

void TZAZiNFSeProviderSiappa::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  // Only the query by number is Siappa's own; TratarRetornoConsultaNFSe makes the same test, so
  // both halves of a query take the same path and must be changed together.
  if (i.tpConsulta != TtpConsulta::tcPorNumero) return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  // The checks return at the first failure, so the response names one missing value at a time.
  if (i.DataInicial.isEmpty()) return AdicionarErro(r, "X115", "Data Inicial não informada.");
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CodServ).empty()) return AdicionarErro(r, "X123", "Código do Serviço não informado.");
  if (core::trimControl(i.CodVerificacao).empty())
    return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  if (!Credenciais(r)) return;
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  r.Metodo = TMetodo::tmConsultarNFSe;
  pd::XmlDocument d;
  SE x = d.createRoot("Sdt_ws_003_in_cons_nfse_token", "");
  x.addChild("ws_003_in_prest_insc_seq", em.WSUser);
  x.addChild("ws_003_in_prest_cnpj", spDigitos(em.CNPJ));
  x.addChild("ws_003_in_prest_ws_senha", em.WSSenha);
  x.addChild("ws_003_in_prest_ws_token", em.WSChaveAutoriz);
  // Of the initial date only year and month are sent; the day has no effect.
  x.addChild("ws_003_in_nfse_ano", spAnoMes(i.DataInicial, true));
  x.addChild("ws_003_in_nfse_mes", spAnoMes(i.DataInicial, false));
  x.addChild("ws_003_in_nfse_numero", i.NumeroIniNFSe);
  // The same fixed value goes into the cancellation.
  x.addChild("ws_003_in_nfse_cod_especie", "10");
  x.addChild("ws_003_in_nfse_cod_atividade", i.CodServ);
  x.addChild("ws_003_in_nfse_cod_validacao", i.CodVerificacao);
  x.addChild("ws_003_in_nfse_opcao_envio_e_mail", "N");
  x.addChild("ws_003_in_opcao_execucao", DadosOpcExecucao());
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderSiappa::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  if (r.InfConsultaNFSe.tpConsulta != TtpConsulta::tcPorNumero) return TZAZiNFSeProviderProprio::TratarRetornoConsultaNFSe(r);
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  // Adds the refusals first; the loop below then decides again, record by record, which of them
  // still bring a note.
  ProcessarMensagemErros(d.root(), r, "ws_003", "Sdt_ws_003_out_cons_nfse_token");
  const std::vector<SE> regs = d.root().children("Sdt_ws_003_out_cons_nfse_token");
  if (regs.empty()) return AdicionarErro(r, "X999", "Erro de Conexão: Webservice não retornou informações");
  // Every record is read before any note is touched: a damaged one (a date out of
  // its form) refuses the answer whole and leaves the notes as they were.
  struct Registro {
    std::string numero, link, codigo;
    core::DateTime data;
    bool cancelada;
    std::string xml;
  };
  std::vector<Registro> lidos;
  for (SE g : regs) {
    const std::string numero = spTexto(g, "ws_003_out_nfse_numero");
    // Cancellation is recognised by this phrase in the message, so a change in its wording, case
    // or accents would make the record read as not cancelled.
    const bool cancelada = spTexto(g, "ws_003_out_msg_retorno").find("nfs-e de teste está cancelada") != std::string::npos;
    // A refused record, or one that names no NFS-e, brings no note to load; a
    // cancelled NFS-e is told whatever the status.
    std::string status = spTexto(g, "ws_003_out_status_retorno");
    // With no status, a record with a token goes on as accepted and one without becomes "N", as in
    // ProcessarMensagemErros.
    if (status.empty()) status = spTexto(g, "ws_003_out_token").empty() ? "N" : "";
    // Status "N" with the cancellation phrase is kept, and also has its error entry from above;
    // status "N" without it is skipped, as is a record with a blank number.
    if ((status == "N" && !cancelada) || core::trimControl(numero).empty()) continue;
    // The link can still hold escaped ampersands after parsing; they are made plain so that it
    // works as a URL.
    lidos.push_back({numero, core::replaceAll(spTexto(g, "ws_003_out_nfse_url_emissao"), "&amp;", "&"),
                     spTexto(g, "ws_003_out_nfse_cod_validacao"),
                     TNFSeRClass::DataDiaMesAno(spTexto(g, "ws_003_out_nfse_data_hora"), "ws_003_out_nfse_data_hora"),
                     cancelada, g.standaloneXml()});
  }
  TNotasFiscais& notas = owner_.NotasFiscais;
  const bool lida = !lidos.empty();
  for (const Registro& k : lidos) {
    // A note already loaded with this number is updated; otherwise a new one joins the list.
    TNotaFiscal* n = notas.FindByNFSe(k.numero);
    if (!n) n = &notas.New();
    n->XmlNfse = k.xml;
    // The response has room for one NFS-e, so with several records the last one stays.
    r.NumeroNota = k.numero;
    r.Data = k.data;
    r.Link = k.link;
    TNFSe& f = n->NFSe();
    // Number, link and code fill only empty fields and keep what the note already had, while both
    // statuses are always overwritten to follow the answer.
    if (f.Numero.empty()) f.Numero = k.numero;
    if (f.Link.empty()) f.Link = k.link;
    if (f.CodigoVerificacao.empty()) f.CodigoVerificacao = k.codigo;
    f.StatusRps = k.cancelada ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
    f.SituacaoNfse = k.cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
  }
  // Added only when nothing else explains the empty result, so a refusal keeps its own message.
  if (!lida && r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
}

// Same checks and same layout as the query by number, under the prefix "ws_002" and with year and
// month taken from the emission date.
void TZAZiNFSeProviderSiappa::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (i.DataEmissaoNFSe.isEmpty()) return AdicionarErro(r, "X122", "Data Emissão da NFSe não informada.");
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CodServ).empty()) return AdicionarErro(r, "X123", "Código do Serviço não informado.");
  if (core::trimControl(i.CodVerificacao).empty())
    return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  if (!Credenciais(r)) return;
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  pd::XmlDocument d;
  SE x = d.createRoot("Sdt_ws_002_in_canc_nfse_token", "");
  x.addChild("ws_002_in_prest_insc_seq", em.WSUser);
  x.addChild("ws_002_in_prest_cnpj", spDigitos(em.CNPJ));
  x.addChild("ws_002_in_prest_ws_senha", em.WSSenha);
  x.addChild("ws_002_in_prest_ws_token", em.WSChaveAutoriz);
  x.addChild("ws_002_in_nfse_ano", spAnoMes(i.DataEmissaoNFSe, true));
  x.addChild("ws_002_in_nfse_mes", spAnoMes(i.DataEmissaoNFSe, false));
  x.addChild("ws_002_in_nfse_numero", i.NumeroNFSe);
  x.addChild("ws_002_in_nfse_cod_especie", "10");
  x.addChild("ws_002_in_nfse_cod_atividade", i.CodServ);
  x.addChild("ws_002_in_nfse_cod_validacao", i.CodVerificacao);
  x.addChild("ws_002_in_opcao_execucao", DadosOpcExecucao());
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderSiappa::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  ProcessarMensagemErros(d.root(), r, "ws_002", "Sdt_ws_002_out_canc_nfse_token");
  SE g = d.root().child("Sdt_ws_002_out_canc_nfse_token");
  if (!g) return AdicionarErro(r, "X999", "Erro de Conexão: Webservice não retornou informações");
  // Stored before the status is judged, so the service's text is available for a refusal too.
  r.RetCancelamento.MsgCanc = spTexto(g, "ws_002_out_msg_retorno");
  // Only "S" confirms. "N" already has its error from ProcessarMensagemErros, and another status,
  // or none with a token present, falls to X204.
  if (spTexto(g, "ws_002_out_status_retorno") == "S") {
    const core::CivilDateTime c = owner_.Relogio.agora().civil();
    // The date comes from the component's clock, not from the answer, and is cut to the day.
    r.RetCancelamento.DataHora = core::DateTime::fromCivil(c.year, c.month, c.day);
  } else if (r.Erros.Count() == 0) {
    // Neither refused nor taken: the NFS-e is not known to be cancelled.
    AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
  }
}

void TZAZiNFSeProviderSiappa::PrepararGerarToken(TNFSeGerarTokenResponse& r) {
  // Clears what an earlier request left, so the later test on the error count sees this one alone.
  r.Erros.Clear();
  r.Alertas.Clear();
  if (!Credenciais(r)) return;
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  // Four sibling elements without an enclosing one: written in a wrapper, sent without it.
  pd::XmlDocument d;
  // The root's name is never sent; it exists because an XML document needs a single root.
  SE x = d.createRoot("t", "");
  x.addChild("Ws_000_in_prest_insc_seq", em.WSUser);
  x.addChild("Ws_000_in_prest_cnpj", spDigitos(em.CNPJ));
  x.addChild("Ws_000_in_prest_ws_senha", em.WSSenha);
  x.addChild("Ws_000_in_opc_execucao", DadosOpcExecucao());
  std::string t;
  // Joins the children in the order they were added, which makes that order part of the message.
  for (SE c = x.firstChild(); c; c = c.nextSibling()) t += c.outerXml();
  r.ArquivoEnvio = t;
}

void TZAZiNFSeProviderSiappa::TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) {
  pd::XmlDocument d;
  // Here the fields stand directly in the "ExecuteResponse" element, with no record below it. The
  // wrapper turns that element into a child, so the error reading and the search below work as in
  // the other operations.
  if (!Carregar(r, d, "retorno")) return;
  ProcessarMensagemErros(d.root(), r, "Ws_000", "ws_gera_token.ExecuteResponse");
  SE g = d.root().child("ws_gera_token.ExecuteResponse");
  if (!g) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  r.DataExpiracao = TNFSeRClass::DataDiaMesAno(spTexto(g, "Ws_000_out_data_expiracao"), "Ws_000_out_data_expiracao");
  r.Token = spTexto(g, "Ws_000_out_token");
  // A refusal already explains the missing token, so X213 is added only when there is no other
  // error.
  if (r.Erros.Count() == 0 && core::trimControl(r.Token).empty())
    AdicionarErro(r, "X213", "Não foi retornado nenhum Token.");
}

}  // namespace orvane::dfe::nfse
