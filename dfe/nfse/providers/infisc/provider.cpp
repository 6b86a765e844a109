/*
 * Turns each NFS-e operation into a request and reads its answer back into the response object. A
 * Preparar or Gerar step writes the message, an Assinar step signs it when the configuration asks,
 * the webservice class wraps it in its SOAP operation, and a TratarRetorno step parses the answer.
 * The steps share only the response object: its request text, its returned text and its error
 * list. Success in every TratarRetorno is derived from that error list being empty, so the
 * messages must be sorted into alerts and errors before success is set. The 1.01 provider reuses
 * all of this and changes only the configuration and the XML writer.
 */
#include "dfe/nfse/providers/infisc/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/infisc/gravar_xml.h"
#include "dfe/nfse/providers/infisc/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using IFX = pd::XmlElement;

std::string ifTexto(IFX no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// Escapes in one pass, character by character, so the ampersand of an entity just written is not
// escaped again. Quotes stay as they are, which makes the result fit for element text but not for
// attribute values.
std::string ifEscapar(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// The date and time of an answer ("yyyy-mm-dd hh:mm:ss", with a "T", or the date alone):
// empty reads as none, a text that is no date refuses the answer naming its element.
core::DateTime ifDataHoraResposta(IFX no, const char* elemento) {
  // Callers read the date before they store other fields, so a malformed one raises its exception
  // while the response still holds nothing of this answer.
  return leitura::DataHora(ifTexto(no, elemento), elemento);
}

std::string ifData(const core::DateTime& t) {
  // Day number zero means the date was not given. The callers here test for that first, so this
  // literal stays out of the requests they build.
  if (t.dayNumber() == 0) return "1899-12-30";
  const auto c = t.civil();
  // Ten characters plus the terminator are needed for a four-digit year; snprintf cuts anything
  // longer instead of overrunning the buffer.
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

// Accepts both spellings of the note element, but not mixed: "NFSe" is looked for only when there
// is no "NFS-e" child at all. An empty vector means the answer holds no note, and the callers
// report that as X203.
std::vector<IFX> ifNotas(IFX raiz) {
  std::vector<IFX> v = raiz.children("NFS-e");
  if (v.empty()) v = raiz.children("NFSe");
  return v;
}

}  // namespace

// Used in three places that must agree: the SOAP operation element, the configured message
// elements and the root of a message about to be signed.
const char* const TZAZiNFSeProviderInfisc::kNamespaceServico = "http://ws.pc.gif.com.br/";

// ---------------- transport ----------------

TZAZiNFSeXWebserviceInfisc::TZAZiNFSeXWebserviceInfisc(TZAZiNFSeX& owner, TMetodo metodo, std::string url)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml") {}

// Common path of the five operations: wraps the message in the operation element, sends it, and
// reduces the answer to the element named by resposta. The operation and answer names are pairs,
// so a change to one usually needs the other checked.
std::string TZAZiNFSeXWebserviceInfisc::chamar(const char* operacao, const char* resposta, const std::string& msg) {
  // Keeps the message without the operation element around it.
  msgOrig_ = msg;
  const std::string corpo = std::string("<") + operacao + " xmlns=\"" + TZAZiNFSeProviderInfisc::kNamespaceServico +
                            "\">" + msg + "</" + operacao + ">";
  std::string t = Executar("", corpo, {}, {});
  // Entities are decoded first because an answer carried as escaped text shows its XML declaration
  // only afterwards. Removing the declaration before decoding would miss it.
  t = tratamento::RemoverDeclaracao(tratamento::DecodificarEntidades(t));
  return core::trimControl(CaminharResposta(core::trimControl(t), {resposta}));
}

// The header argument goes unused in all five operations, since only the message is placed inside
// the operation element.
std::string TZAZiNFSeXWebserviceInfisc::Recepcionar(const std::string&, const std::string& m) {
  return chamar("enviarLoteNotasRequest", "confirmaLote", m);
}
std::string TZAZiNFSeXWebserviceInfisc::ConsultarLote(const std::string&, const std::string& m) {
  return chamar("obterCriticaLoteRequest", "resultadoLote", m);
}
std::string TZAZiNFSeXWebserviceInfisc::ConsultarNFSePorFaixa(const std::string&, const std::string& m) {
  return chamar("obterLoteNotaFiscalRequest", "resPedidoLoteNFSe", m);
}
std::string TZAZiNFSeXWebserviceInfisc::ConsultarNFSePorChave(const std::string&, const std::string& m) {
  return chamar("obterNotaFiscalRequest", "resPedidoNFSe", m);
}
std::string TZAZiNFSeXWebserviceInfisc::Cancelar(const std::string&, const std::string& m) {
  return chamar("cancelarNotaFiscalRequest", "resCancelaNFSe", m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfisc(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderInfisc>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfisc101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderInfisc101>(c);
}

void TZAZiNFSeProviderInfisc::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaPorFaixa = true;
  g.DetalharServico = true;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // These five services match the five operations the webservice class overrides; enabling another
  // one needs an operation there too.
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarFaixaNfse = s.ConsultarNfseChave = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = "1.00";
  w.VersaoAtrib = "1.0";
  w.AtribVerLote = "versao";
  TConfigMsgDados& m = ConfigMsgDados();
  m.UsarNumLoteConsLote = true;
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.ConsultarLote, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.CancelarNFSe})
    e->xmlns = kNamespaceServico;
  // Also holds for 1.01, which does not turn validation back on.
  ConfigSchemas().Validar = false;
}

// Starts from the 1.00 setup and overwrites what differs. The rest stays, including the "versao"
// attribute value "1.0" that Abertura writes.
void TZAZiNFSeProviderInfisc101::Configuracao() {
  TZAZiNFSeProviderInfisc::Configuracao();
  TConfigAssinar& a = ConfigAssinar();
  a.LoteRps = a.ConsultarLote = a.ConsultarNFSePorFaixa = a.ConsultarNFSePorChave = a.CancelarNFSe = true;
  a.IncluirURI = false;
  ConfigWebServices().VersaoDados = "1.1";
  TConfigMsgDados& m = ConfigMsgDados();
  // These names must equal the root elements written by the message builders and passed to
  // AssinarInfisc; renaming one alone would leave the signing step with an element the message
  // does not contain.
  m.LoteRps.InfElemento = m.LoteRps.DocElemento = "envioLote";
  m.ConsultarLote.InfElemento = m.ConsultarLote.DocElemento = "pedidoStatusLote";
  m.ConsultarNFSePorFaixa.InfElemento = m.ConsultarNFSePorFaixa.DocElemento = "pedidoLoteNFSe";
  m.ConsultarNFSePorChave.InfElemento = m.ConsultarNFSePorChave.DocElemento = "pedidoNFSe";
  m.CancelarNFSe.InfElemento = m.CancelarNFSe.DocElemento = "pedCancelaNFSe";
}

// Follows the configured version, not the class of the object. The const_cast is there because
// ConfigGeral is not a const method; nothing is modified.
bool TZAZiNFSeProviderInfisc::Versao101() const {
  return const_cast<TZAZiNFSeProviderInfisc*>(this)->ConfigGeral().Versao == TVersaoNFSe::ve101;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderInfisc::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Infisc>(*this, nfse);
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderInfisc101::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Infisc101>(*this, nfse);
}
// Not overridden by the 1.01 provider, so one reader serves both layouts while the writer differs.
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderInfisc::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Infisc>(*this, nfse);
}
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderInfisc::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceInfisc>(owner_, metodo, EnderecoDoServico(metodo));
}

std::string TZAZiNFSeProviderInfisc::SimNaoToStr(TnfseSimNao t) const { return t == TnfseSimNao::snSim ? "S" : "N"; }
// Ignores case and surrounding blanks: " s " gives snSim with ok true. Any other text, empty
// included, gives snNao with ok false, so a caller must look at ok to tell a real "N" from
// unreadable input.
TnfseSimNao TZAZiNFSeProviderInfisc::StrToSimNao(bool& ok, std::string_view s) const {
  const std::string t = core::upperAscii(core::trimControl(s));
  ok = t == "S" || t == "N";
  return t == "S" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
}

// Follows NFS-e, infNFSe, Id down to "refNF". Empty input, a missing level or XML that does not
// parse all give an empty string, so an empty result means no key was found and not that an error
// was raised.
std::string TZAZiNFSeProviderInfisc::ChaveDaNFSeEnviada(const std::string& envio) const {
  if (core::trimControl(envio).empty()) return {};
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(envio);
    IFX raiz = d.root();
    if (!raiz) return {};
    // The batch of NFS-e, or one NFS-e alone.
    IFX nota = raiz.name() == "NFS-e" ? raiz : raiz.child("NFS-e");
    IFX inf = nota ? nota.child("infNFSe") : IFX();
    return ifTexto(inf ? inf.child("Id") : IFX(), "refNF");
  } catch (const std::exception&) {
    return {};
  }
}

// ---------------- messages ----------------

void TZAZiNFSeProviderInfisc::ProcessarMensagemErros(IFX no, TNFSeWebserviceResponse& r, const std::string& situacao) {
  if (!no) return;
  // One list of reasons: a second could hold the refusal the first does not.
  IFX lista = comum::FilhoUnico(no, "motivos") ? no.child("motivos") : no;
  // Each entry is read in either of two shapes: a "mot" holding another "mot" with the text, or a
  // "mot" holding the text itself.
  for (IFX m : lista.children("mot")) {
    const std::string texto = m.child("mot") ? ifTexto(m, "mot") : core::trimControl(m.text());
    // A blank entry is dropped, because as an error it would make the caller report failure
    // without any reason to show.
    if (texto.empty()) continue;
    TNFSeEventoCollectionItem& e = situacao == "100" ? r.Alertas.New() : r.Erros.New();
    e.Descricao = texto;
  }
}

// Opens a request: root element with its version attribute, then the issuer's CNPJ reduced to
// digits. The root is left open, so each caller must append the matching closing tag.
std::string TZAZiNFSeProviderInfisc::Abertura(const char* elemento) const {
  TZAZiNFSeProviderInfisc& self = *const_cast<TZAZiNFSeProviderInfisc*>(this);
  const TConfigWebServices& w = self.ConfigWebServices();
  return std::string("<") + elemento + " " + w.AtribVerLote + "=\"" + w.VersaoAtrib + "\"><CNPJ>" +
         digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ) + "</CNPJ>";
}

// Shared first step of every TratarRetorno. False means an error has already been added, and the
// caller must return at once. An empty text and a document without a root both give X201; a text
// that does not parse gives X999. The document belongs to the caller, which reads its elements
// afterwards.
bool TZAZiNFSeProviderInfisc::LerResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  try {
    d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return false;
  }
  if (!d.root()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  return true;
}

void TZAZiNFSeProviderInfisc::AssinarInfisc(TNFSeWebserviceResponse& r, bool ligado, const char* elemento) {
  // A failed preparation leaves an error or no message, and then there is nothing to sign. With
  // signing off the message goes out exactly as it was built.
  if (!ligado || r.Erros.Count() > 0 || r.ArquivoEnvio.empty()) return;
  // The message travels in the operation's namespace: it declares that namespace itself
  // before it is signed, so the signature covers the element as the service reads it.
  const std::string abre = std::string("<") + elemento + " ";
  // Tests that the message starts with the element name and a space, which holds because Abertura
  // writes an attribute right after the name. The space also keeps a longer name with the same
  // beginning from matching. The declaration lands before "versao".
  if (r.ArquivoEnvio.rfind(abre, 0) == 0)
    r.ArquivoEnvio.insert(abre.size(), std::string("xmlns=\"") + kNamespaceServico + "\" ");
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, elemento, elemento, "");
}
void TZAZiNFSeProviderInfisc::AssinarEmitir(TNFSeEmiteResponse& r) { AssinarInfisc(r, ConfigAssinar().LoteRps, "envioLote"); }
void TZAZiNFSeProviderInfisc::AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  AssinarInfisc(r, ConfigAssinar().ConsultarLote, "pedidoStatusLote");
}
void TZAZiNFSeProviderInfisc::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  // Relies on PrepararConsultaNFSe having set the method, which selects both the signing switch
  // and the root element; the two must describe the same message.
  const bool chave = r.Metodo == TMetodo::tmConsultarNFSePorChave;
  AssinarInfisc(r, chave ? ConfigAssinar().ConsultarNFSePorChave : ConfigAssinar().ConsultarNFSePorFaixa,
                chave ? "pedidoNFSe" : "pedidoLoteNFSe");
}
void TZAZiNFSeProviderInfisc::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  AssinarInfisc(r, ConfigAssinar().CancelarNFSe, "pedCancelaNFSe");
}

// ---------------- send ----------------

std::string TZAZiNFSeProviderInfisc::GerarRps(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  // Line breaks are removed before the content is taken out and wrapped again in a bare "NFS-e"
  // tag, so the root tag the generator wrote does not go into the batch.
  t = core::replaceAll(core::replaceAll(t, "\r", ""), "\n", "");
  return "<NFS-e>" + ConteudoDoElemento(t, "NFS-e") + "</NFS-e>";
}

std::string TZAZiNFSeProviderInfisc::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  // Takes the time from the component's clock, not directly from the system, and writes it with a
  // blank between date and time.
  const auto c = owner_.Relogio.agora().civil();
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return Abertura("envioLote") + "<dhTrans>" + b + "</dhTrans>" + rpsDoLote + "</envioLote>";
}

void TZAZiNFSeProviderInfisc::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  IFX raiz = d.root();
  // Read whole before anything of it is taken.
  const core::DateTime recebido = ifDataHoraResposta(raiz, "dhRecbto");
  r.NumeroLote = ifTexto(raiz, "cLote");
  r.Data = recebido;
  r.Situacao = ifTexto(raiz, "sit");
  // The messages follow this answer's own situation.
  ProcessarMensagemErros(raiz, r, r.Situacao);
  // Without refusals and without the batch's number nothing was received that could be queried.
  if (r.Erros.Count() == 0 && core::trimControl(r.NumeroLote).empty())
    AdicionarErro(r, "X202", "Resposta sem \"cLote\": o recebimento do lote não foi confirmado.",
                  "Consulte o lote antes de enviar de novo.");
  // Alerts do not count: a batch with situation "100", a number and some messages still succeeds.
  r.Sucesso = r.Erros.Count() == 0;
}

// ---------------- batch status ----------------

void TZAZiNFSeProviderInfisc::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  r.ArquivoEnvio = Abertura("pedidoStatusLote") + "<cLote>" + ifEscapar(core::trimControl(r.NumeroLote)) +
                   "</cLote></pedidoStatusLote>";
}

void TZAZiNFSeProviderInfisc::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    IFX raiz = d.root();
    const core::DateTime recebido = ifDataHoraResposta(raiz, "dhRecbto");
    r.NumeroLote = ifTexto(raiz, "cLote");
    r.Data = recebido;
    r.Situacao = ifTexto(raiz, "sit");
    const std::vector<IFX> notas = ifNotas(raiz);
    // The batch number, date and situation read above stay in the response, but success is not
    // set.
    if (notas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Each note adds its own summary, while the key and situation of the response are overwritten
    // on each turn and end with the last note's. With situations "100" and then "200", the
    // response ends at "200", the first note's messages become alerts and the second's become
    // errors, so any message in the second makes the query fail.
    for (IFX n : notas) {
      r.idNota = ifTexto(n, "chvAcessoNFSe");
      r.Situacao = ifTexto(n, "sit");
      FpSituacao = r.Situacao;
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.ChaveDFe = r.idNota;
      s.Situacao = r.Situacao;
      ProcessarMensagemErros(n, r, r.Situacao);
    }
    r.Sucesso = r.Erros.Count() == 0;
  } catch (const std::exception& e) {
    // Also reached when a date in the answer cannot be read.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- NFS-e query ----------------

void TZAZiNFSeProviderInfisc::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& q = r.InfConsultaNFSe;
  // A query by key is complete here; the range and period queries below share one operation and
  // one message element.
  if (q.tpConsulta == TtpConsulta::tcPorChave) {
    if (core::trimControl(q.ChaveNFSe).empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
    r.Metodo = TMetodo::tmConsultarNFSePorChave;
    r.ArquivoEnvio = Abertura("pedidoNFSe") + "<chvAcessoNFS-e>" + ifEscapar(core::trimControl(q.ChaveNFSe)) +
                     "</chvAcessoNFS-e></pedidoNFSe>";
    return;
  }
  if (q.tpConsulta != TtpConsulta::tcPorFaixa && q.tpConsulta != TtpConsulta::tcPorPeriodo)
    return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
  std::string sel;
  const std::string numeros = "<notaInicial>" + ifEscapar(q.NumeroIniNFSe) + "</notaInicial><notaFinal>" +
                              ifEscapar(q.NumeroFinNFSe) + "</notaFinal>";
  // In 1.01 both number tags are written even when blank, and each date is added only when given,
  // so numbers and dates can be combined. In 1.00 it is one or the other: with numbers 10 and 20
  // plus a period, only the numbers are sent.
  if (Versao101()) {
    sel = numeros;
    if (q.DataInicial.dayNumber() != 0) sel += "<emissaoInicial>" + ifData(q.DataInicial) + "</emissaoInicial>";
    if (q.DataFinal.dayNumber() != 0) sel += "<emissaoFinal>" + ifData(q.DataFinal) + "</emissaoFinal>";
  } else if (!q.NumeroIniNFSe.empty() && !q.NumeroFinNFSe.empty()) {
    sel = numeros;
  } else {
    // Without both numbers the 1.00 layout selects by emission period: a date not given
    // would go as the zero date, a period no note falls in, and the numbers asked for
    // would be dropped unsaid.
    if (q.DataInicial.dayNumber() == 0) return AdicionarErro(r, "X115", "Data Inicial não informada.");
    if (q.DataFinal.dayNumber() == 0) return AdicionarErro(r, "X116", "Data Final não informada.");
    sel = "<emissaoInicial>" + ifData(q.DataInicial) + "</emissaoInicial><emissaoFinal>" + ifData(q.DataFinal) +
          "</emissaoFinal>";
  }
  // The series narrows either layout's selection and goes last, after the numbers or dates.
  if (!q.SerieNFSe.empty()) sel += "<serieNotaFiscal>" + ifEscapar(q.SerieNFSe) + "</serieNotaFiscal>";
  r.ArquivoEnvio = Abertura("pedidoLoteNFSe") + sel + "</pedidoLoteNFSe>";
}

void TZAZiNFSeProviderInfisc::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    IFX raiz = d.root();
    // The messages follow this answer's own situation, not an earlier batch status.
    ProcessarMensagemErros(raiz, r, ifTexto(raiz, "sit"));
    const std::vector<IFX> notas = ifNotas(raiz);
    if (notas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Every NFS-e of the answer is read before any is taken: one damaged NFS-e loads no
    // note and writes no file.
    for (IFX n : notas) {
      IFX inf = n.child("infNFSe");
      // One note without its identification ends the whole query, and this also lets the second
      // loop go down to "Id" without testing again.
      if (!inf || !inf.child("Id")) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      // Parsed into an object that is thrown away: the pass exists only so that a note that cannot
      // be read raises its exception before the component's list is touched.
      TNFSe lida;
      TtpXML tipo = TtpXML::txmlNFSe;
      std::string tratado;
      LerXML(n.standaloneXml(), lida, tipo, tratado);
    }
    for (IFX n : notas) {
      IFX id = n.child("infNFSe").child("Id");
      const std::string numero = ifTexto(id, "nNFS-e");
      r.NumeroNota = numero;
      const std::string xml = n.standaloneXml();
      // A note already in the list under this number gets the new XML in place, which avoids a
      // duplicate entry.
      TNotaFiscal* nota = owner_.NotasFiscais.FindByNFSe(numero);
      if (nota) {
        nota->SetXmlNfse(xml);
      } else {
        if (!owner_.NotasFiscais.LoadFromString(xml) || owner_.NotasFiscais.Count() == 0) continue;
        // A loaded note is taken from the end of the list, so this depends on loading appending
        // there.
        nota = &owner_.NotasFiscais[owner_.NotasFiscais.Count() - 1];
      }
      SalvarXmlNfse(*nota);
    }
    r.Sucesso = r.Erros.Count() == 0;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- cancellation ----------------

void TZAZiNFSeProviderInfisc::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.ChaveNFSe).empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
  if (core::trimControl(i.CodCancelamento).empty())
    return AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
  // The "motivo" element carries the cancellation code, not a description. Both values are escaped
  // because they come from the caller.
  r.ArquivoEnvio = Abertura("pedCancelaNFSe") + "<chvAcessoNFS-e>" + ifEscapar(core::trimControl(i.ChaveNFSe)) +
                   "</chvAcessoNFS-e><motivo>" + ifEscapar(i.CodCancelamento) + "</motivo></pedCancelaNFSe>";
}

void TZAZiNFSeProviderInfisc::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  IFX raiz = d.root();
  // Read at the start but stored as the cancellation date only under situation "100".
  const core::DateTime recebido = ifDataHoraResposta(raiz, "dhRecbto");
  r.Protocolo = ifTexto(raiz, "nProt");
  r.Situacao = ifTexto(raiz, "sit");
  // Only the situation "100" cancels: the receipt time of another answer is no cancellation.
  if (r.Situacao == "100") {
    r.DataCanc = recebido;
    r.SucessoCanc = true;
    r.DescSituacao = "NFS-e Cancelada";
  }
  // Under "100" the messages become alerts and cannot undo the cancellation. Under any other
  // situation they become errors, and if there are none X204 is added, so success here always goes
  // with a confirmed cancellation.
  ProcessarMensagemErros(raiz, r, r.Situacao);
  // An answer that neither cancels nor refuses confirms nothing.
  if (!r.SucessoCanc && r.Erros.Count() == 0)
    AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.", "O webservice não confirmou o cancelamento.");
  r.Sucesso = r.Erros.Count() == 0;
}

}  // namespace orvane::dfe::nfse
