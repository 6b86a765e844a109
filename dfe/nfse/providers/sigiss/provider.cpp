/*
 * Builds the query and cancellation messages, posts them as SOAP calls and turns the answers into
 * response fields, errors and stored notes. The web-service class appends an operation to the
 * configured action and strips the answer down to unprefixed XML; the provider class fills
 * ArquivoEnvio beforehand and reads ArquivoRetorno afterwards. The answer handlers all begin with
 * carregar, which cleans and parses the text and sorts the city's messages into Erros and Alertas.
 * They depend on that order, because an empty Erros list is what lets them decide between success
 * and the generic X203 error. The variants share this path and replace the XML writer and reader,
 * the message layouts and, for 1.03, the query.
 */
#include "dfe/nfse/providers/sigiss/provider.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/sigiss/gravar_xml.h"
#include "dfe/nfse/providers/sigiss/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using SG = pd::XmlElement;

// Default namespace of the 1.00 and 1.01 messages. The SOAP action does not come from here: it is
// read from the configured SoapAction, so changing one leaves the other as it was.
constexpr const char* kSigNs = "urn:sigiss_ws";

// The attribute texts of the SOAP encoding an answer carries, removed in this order.
const char* const kSigAtributos[] = {
    " xmlns:ns1=\"urn:sigiss_ws\"",
    " xsi:type=\"tns:tcDadosNota\"",
    " xsi:type=\"tns:tcRetornoNota\"",
    " xsi:type=\"xsd:int\"",
    " xsi:type=\"xsd:string\"",
    " xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"tns:tcEstruturaDescricaoErros[1]\"",
    " xsi:type=\"tns:tcEstruturaDescricaoErros\"",
};

// An absent element and an empty one both give an empty string, so callers test for emptiness
// only. The text comes back trimmed.
std::string sgTexto(SG no, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(no, {nome});
  SG c = no ? no.child(nome) : SG();
  return c ? core::trimControl(c.text()) : std::string();
}
// The parser has already decoded one level of entities, so an "&amp;" still found in the text had
// been escaped twice: "?a=1&amp;b=2" becomes "?a=1&b=2".
std::string sgLinkProv(std::string s) {
  return core::replaceAll(std::move(s), "&amp;", "&");
}
// Depth-first search that tests the element itself before its children and returns the first
// match, or an empty element when there is none. Unlike child(), it finds the name at any depth.
SG sgAchar(SG e, const std::string& nome) {
  if (!e) return {};
  std::string n = e.name();
  // Only the local name is compared, without regard to case: "ns1:RetornoNota" matches
  // "retornonota".
  if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
  if (core::equalsIgnoreCase(n, nome)) return e;
  for (SG c = e.firstChild(); c; c = c.nextSibling())
    if (SG f = sgAchar(c, nome)) return f;
  return {};
}

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceSigISS::TZAZiNFSeXWebserviceSigISS(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                       std::string soapAction)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), acao_(std::move(soapAction)) {}

// Shared by the operations of this client. The configured action serves twice: with the suffix it
// is the SOAP action, such as "urn:sigiss_ws" plus "#GerarNota" giving "urn:sigiss_ws#GerarNota",
// and alone it is the value of xmlns:urn, escaped there because it stands inside an attribute.
std::string TZAZiNFSeXWebserviceSigISS::chamar(const std::string& sufixo, const std::string& msg) {
  msgOrig_ = msg;
  return Executar(acao_ + sufixo, msg, {},
                  {"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"", "xmlns:urn=\"" + pd::escapeXml(acao_) + "\""});
}

// The first parameter, the header text, is ignored here and in the other operations; only the
// message is sent.
std::string TZAZiNFSeXWebserviceSigISS::GerarNFSe(const std::string&, const std::string& m) { return chamar("#GerarNota", m); }
std::string TZAZiNFSeXWebserviceSigISS::ConsultarNFSe(const std::string&, const std::string& m) {
  return chamar("#ConsultarNotaPrestador", m);
}
std::string TZAZiNFSeXWebserviceSigISS::Cancelar(const std::string&, const std::string& m) { return chamar("#CancelarNota", m); }
std::string TZAZiNFSeXWebserviceSigISS103::ConsultarNFSe(const std::string&, const std::string& m) {
  return chamar("#ConsultarNfseServicoPrestado", m);
}

// The body as it came, its namespace prefixes of element names removed: the entities
// stay as they are for the parser, so a "<" in a value stays text; a bare "&" of a text
// (the city's print links carry one) is written as "&amp;" first.
std::string TZAZiNFSeXWebserviceSigISS::TratarXmlRetornado(const std::string& resposta) {
  std::string t = tratamento::RemoverDeclaracao(ExtrairCorpoSoap(tratamento::EscaparEComercialSolto(resposta)));
  // The answer handlers look elements up by bare names such as "RetornoNota" and "DadosNota", so
  // the prefixes have to be gone before the text reaches them.
  t = tratamento::RemoverPrefixos(t);
  return core::trimControl(t);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigISS(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderSigISS>(c); }
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigISS101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSigISS101>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigISS103(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSigISS103>(c);
}

// The inherited settings are applied first, so that the values below replace them. The 1.01 and
// 1.03 providers do not override this method and therefore run with the same settings.
void TZAZiNFSeProviderSigISS::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // Line breaks inside a text travel as "|"; the reader turns them back into CR LF, so both sides
  // must agree on this mark.
  g.QuebradeLinha = "|";
  // Single sending and the limit of one RPS belong together: TratarRetornoEmitir accepts just one
  // "RetornoNota" and stores one note number.
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.NumMaxRpsEnviar = 1;
  g.UseCertificateHTTP = false;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario("CPF do usuário"), credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // Only these three services are switched on; the flags not named here keep what the inherited
  // configuration gave them.
  s.EnviarUnitario = s.ConsultarNfse = s.CancelarNfse = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The same namespace is set for each message kind listed, in 1.03 too, although the 1.03 query
  // and cancellation write kNamespace103 into their own text.
  for (TDocElement* d : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.CancelarNFSe, &m.GerarNFSe})
    d->xmlns = kSigNs;
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSigISS::CriarGeradorXml(TNFSe& n) { return TNFSeWClass::Criar<TNFSeW_SigISS>(*this, n); }
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSigISS::CriarLeitorXml(TNFSe& n) {
  auto r = TNFSeRClass::Criar<TNFSeR_SigISS>(*this, n);
  // The reader gets the component's clock in place of the default one it was created with. The
  // 1.01 and 1.03 versions of this method repeat the step, since they create their own reader type
  // and do not call this one.
  r->Relogio = owner_.Relogio;
  return r;
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSigISS101::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_SigISS101>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSigISS101::CriarLeitorXml(TNFSe& n) {
  auto r = TNFSeRClass::Criar<TNFSeR_SigISS101>(*this, n);
  r->Relogio = owner_.Relogio;
  return r;
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSigISS103::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_SigISS103>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSigISS103::CriarLeitorXml(TNFSe& n) {
  auto r = TNFSeRClass::Criar<TNFSeR_SigISS103>(*this, n);
  r->Relogio = owner_.Relogio;
  return r;
}

// Picks the production entry when the environment is taProducao and the test entry for any other
// value. A blank address or action raises before a client exists, so the caller never receives one
// that is half configured.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSigISS::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  // Without the environment's address or action nothing is sent (never an empty urn).
  if (core::trimControl(info.Endereco(metodo)).empty() || core::trimControl(info.SoapAction).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  return std::make_unique<TZAZiNFSeXWebserviceSigISS>(owner_, metodo, EnderecoDoServico(metodo), core::trimControl(info.SoapAction));
}
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSigISS103::CriarServiceClient(TMetodo metodo) {
  // The inherited method is called for its checks and for the address it resolves. The client it
  // returns is dropped at the end, and one of the 1.03 class takes its place so that the query
  // uses the 1.03 operation.
  auto base = TZAZiNFSeProviderSigISS::CriarServiceClient(metodo);
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  return std::make_unique<TZAZiNFSeXWebserviceSigISS103>(owner_, metodo, base->URL(), core::trimControl(info.SoapAction));
}

// Trims and escapes the value but writes the tag as given, so tag must already be a valid element
// name. An empty value still produces its element: e("email", "") gives "<email></email>", and
// e("xMotivo", " A & B ") gives "<xMotivo>A &amp; B</xMotivo>".
std::string TZAZiNFSeProviderSigISS::e(const std::string& tag, const std::string& valor) const {
  return "<" + tag + ">" + pd::escapeXml(core::trimControl(valor)) + "</" + tag + ">";
}

std::string TZAZiNFSeProviderSigISS::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// The RPS is the whole message, with no batch element around it. Its XML declaration is removed
// because a declaration is only allowed at the very start of a document, and this text goes inside
// the SOAP body.
std::string TZAZiNFSeProviderSigISS::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) {
  return tratamento::RemoverDeclaracao(rps);
}

// Plain text replacement, run before parsing. Each entry must match to the letter, including its
// leading blank: "<Nota xsi:type="xsd:int">" becomes "<Nota>".
std::string TZAZiNFSeProviderSigISS::AjustarXmlRetorno(const std::string& xml) {
  std::string t = xml;
  for (const char* a : kSigAtributos) t = core::replaceAll(std::move(t), a, "");
  return t;
}

// One of three signs is enough: a harmless error text, a harmless process text, or an id starting
// with "A". Harmless means empty, exactly "Sem erros", or containing "sucesso" in lower case. Thus
// id "12" with "Nota inexistente" and "Falha" is an error, while the same texts under id "A12" are
// not.
bool TZAZiNFSeProviderSigISS::NaoEhErro(const std::string& id, const std::string& erro, const std::string& processo) {
  auto inocente = [](const std::string& s) { return s.empty() || s == "Sem erros" || s.find("sucesso") != std::string::npos; };
  return inocente(erro) || inocente(processo) || (!id.empty() && id.front() == 'A');
}

// Sorts the messages into three outcomes: errors go to Erros, harmless ones with a process text go
// to Alertas, and harmless ones without it are dropped. An empty root adds nothing.
void TZAZiNFSeProviderSigISS::ProcessarMensagemErros(SG raiz, TNFSeWebserviceResponse& r, const std::string& item,
                                                     const std::string& grupo) {
  if (!raiz) return;
  // Every copy of the group is read: a refusal in a second one is never passed over.
  std::vector<SG> grupos = raiz.children(grupo);
  // Without the named group, "Mensagens" is tried, and after that the root itself, so items
  // standing directly under the root are still read.
  if (grupos.empty()) grupos = raiz.children("Mensagens");
  if (grupos.empty()) grupos.push_back(raiz);
  for (SG g : grupos) {
    for (SG m : g.children(item)) {
      const std::string id = sgTexto(m, "id"), erro = sgTexto(m, "DescricaoErro"), processo = sgTexto(m, "DescricaoProcesso");
      TNFSeEventoCollectionItem x;
      x.Codigo = id;
      x.Descricao = processo;
      x.Correcao = erro;
      if (!NaoEhErro(id, erro, processo))
        r.Erros.New() = x;
      else if (!processo.empty())
        r.Alertas.New() = x;
    }
  }
}

// Common first step of the answer handlers. It returns false for an empty answer, for text that
// cannot be parsed and for a document without a root, and callers must then stop without touching
// d. True means only that the XML was read: the city's errors may already be in r.Erros. The
// cleaned text replaces ArquivoRetorno, so later users see it without the encoding attributes.
bool TZAZiNFSeProviderSigISS::carregar(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (comum::RespostaVazia(r)) return false;
  r.ArquivoRetorno = AjustarXmlRetorno(r.ArquivoRetorno);
  try {
    d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& ex) {
    comum::RespostaIlegivel(r, ex);
    return false;
  }
  if (!d.root()) return false;
  // Must come before the handler's own checks, which add X203 or report success depending on
  // whether Erros is empty.
  ProcessarMensagemErros(d.root(), r, "item", "DescricaoErros");
  return true;
}

void TZAZiNFSeProviderSigISS::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  // One note answers the RPS sent: a second result refuses the answer.
  leitura::Unicos(d.root(), {"RetornoNota"});
  // Without "RetornoNota" the fields below stay empty, and the final check then adds X203 unless
  // the city has already given an error.
  SG g = d.root().child("RetornoNota");
  r.Situacao = sgTexto(g, "Resultado");
  r.Protocolo = sgTexto(g, "autenticidade");
  r.NumeroNota = sgTexto(g, "Nota");
  r.Link = sgLinkProv(sgTexto(g, "LinkImpressao"));
  // A note is issued only with "Resultado" 1 and its number; an answer without them and
  // without a message is no issued note.
  if (r.Erros.Count() == 0 && (core::trimControl(r.Situacao) != "1" || core::trimControl(r.NumeroNota).empty()))
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
}

void TZAZiNFSeProviderSigISS::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  // One note answers the RPS sent: a second result refuses the answer.
  leitura::Unicos(d.root(), {"RetornoNota"});
  SG g = d.root().child("RetornoNota");
  // Cancellation reads the same "RetornoNota" as issuing but adds no error of its own; the outcome
  // is carried by SucessoCanc.
  r.Situacao = sgTexto(g, "Resultado");
  r.NumeroNota = sgTexto(g, "Nota");
  r.Link = sgLinkProv(sgTexto(g, "LinkImpressao"));
  // Only "Resultado" 1 is the cancellation done; another, even without a message, is none.
  r.SucessoCanc = r.Erros.Count() == 0 && core::trimControl(r.Situacao) == "1";
}

// Handles the query by number and leaves the other kinds to the inherited method. A blank number
// records X108 and returns before ArquivoEnvio is filled.
void TZAZiNFSeProviderSigISS::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  if (i.tpConsulta != TtpConsulta::tcPorNumero) return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  r.Metodo = TMetodo::tmConsultarNFSe;
  r.ArquivoEnvio = std::string("<ConsultarNotaPrestador xmlns=\"") + kSigNs + "\"><DadosPrestador>" + e("ccm", em.InscMun) +
                   e("cnpj", em.CNPJ) + e("senha", em.WSSenha) + "</DadosPrestador>" + e("Nota", i.NumeroIniNFSe) +
                   "</ConsultarNotaPrestador>";
}

// Replaces the 1.00 layout: a wrapping "Envio" element, the user sent as "cpf" and the number as
// "numero_nfse". The checks stop at the first missing value, so a blank number and a blank
// password together report only X108.
void TZAZiNFSeProviderSigISS103::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  if (i.tpConsulta != TtpConsulta::tcPorNumero) return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(em.WSUser).empty()) return AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
  if (core::trimControl(em.WSSenha).empty()) return AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
  r.Metodo = TMetodo::tmConsultarNFSe;
  r.ArquivoEnvio = std::string("<ConsultarNfseServicoPrestado xmlns=\"") + kNamespace103 +
                   "\"><ConsultarNfseServicoPrestadoEnvio>" + e("ccm", em.InscMun) + e("cnpj", em.CNPJ) +
                   e("cpf", em.WSUser) + e("senha", em.WSSenha) + e("numero_nfse", i.NumeroIniNFSe) +
                   "</ConsultarNfseServicoPrestadoEnvio></ConsultarNfseServicoPrestado>";
}

void TZAZiNFSeProviderSigISS::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  SG g = d.root().child("DadosNota");
  // An answer without the note's data holds no note to keep; without a message of the
  // city saying why, it is no answer to the query.
  if (!g) {
    if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return;
  }
  r.NumeroRps = sgTexto(g, "num_rps");
  r.Situacao = sgTexto(g, "StatusNFe");
  r.NumeroNota = sgTexto(g, "nota");
  r.CodigoVerificacao = r.Protocolo = sgTexto(g, "autenticidade");
  r.Link = sgLinkProv(sgTexto(g, "LinkImpressao"));
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The note is looked up only when the answer names an RPS. Otherwise, or when none matches, a
  // null pointer goes on to CarregarXmlNFSe, and its result is checked before saving.
  TNotaFiscal* n = r.NumeroRps.empty() ? nullptr : notas.FindByRps(r.NumeroRps);
  // The whole root is handed over here, whereas 1.03 passes only its "EspelhoNfse" part.
  const std::string xml = d.root().standaloneXml();
  n = CarregarXmlNFSe(n, xml);
  if (n) SalvarXmlNfse(*n);
}

void TZAZiNFSeProviderSigISS103::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  // Searched at any depth, since the 1.03 result may be nested below the root; from there on the
  // path is followed level by level.
  SG ret = sgAchar(d.root(), "RetornoNota");
  SG nfse = ret ? ret.child("EspelhoNfse").child("Nfse") : SG();
  SG id = nfse ? nfse.child("IdentificacaoNfse") : SG();
  SG dados = nfse ? nfse.child("DadosNfse") : SG();
  r.NumeroNota = sgTexto(id, "Numero");
  r.CodigoVerificacao = r.Protocolo = sgTexto(id, "CodigoVerificacao");
  r.Link = sgLinkProv(sgTexto(id, "LinkImpressao"));
  r.Situacao = sgTexto(id, "StatusNfse");
  r.NumeroRps = sgTexto(dados, "RpsNumero");
  // "DadosNfse" decides whether a note came back. The fields above are filled beforehand, so a
  // number or status given without it is still kept in the response next to the error.
  if (!dados) {
    if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return;
  }
  // Having dados proves that ret and "EspelhoNfse" exist, so this element cannot be empty.
  SG espelho = ret.child("EspelhoNfse");
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* n = r.NumeroRps.empty() ? nullptr : notas.FindByRps(r.NumeroRps);
  const std::string xml = espelho.standaloneXml();
  n = CarregarXmlNFSe(n, xml);
  if (n) SalvarXmlNfse(*n);
}

// Writes one of three layouts chosen by Versao(). The note number and the cancellation code are
// required in each of them, and a missing one records its error and leaves ArquivoEnvio unset.
void TZAZiNFSeProviderSigISS::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CodCancelamento).empty()) return AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  // This branch returns before the reason is checked, because the 1.03 message has no element for
  // it; only the code is sent.
  if (Versao() == 103) {
    r.ArquivoEnvio = std::string("<CancelarNota xmlns=\"") + TZAZiNFSeProviderSigISS103::kNamespace103 +
                     "\"><DescricaoCancelaNota>" + e("ccm", em.InscMun) + e("cnpj", em.CNPJ) + e("cpf", em.WSUser) +
                     e("senha", em.WSSenha) + e("nota", i.NumeroNFSe) + e("cod_cancelamento", i.CodCancelamento) +
                     e("email", i.email) + "</DescricaoCancelaNota></CancelarNota>";
    return;
  }
  if (core::trimControl(i.MotCancelamento).empty()) return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  const std::string prestador = e("ccm", em.InscMun) + e("cnpj", em.CNPJ) + e("senha", em.WSSenha);
  const std::string nota = e("nota", i.NumeroNFSe) + e("cMotivo", i.CodCancelamento) + e("xMotivo", i.MotCancelamento) +
                           e("email", i.email);
  // Both layouts carry the same fields in the same order. 1.01 splits them into "DadosPrestador"
  // and "DescricaoCancelaNota", while 1.00 puts them together in "DadosCancelaNota".
  r.ArquivoEnvio = std::string("<CancelarNota xmlns=\"") + kSigNs + "\">" +
                   (Versao() == 101 ? "<DadosPrestador>" + prestador + "</DadosPrestador><DescricaoCancelaNota>" + nota +
                                          "</DescricaoCancelaNota>"
                                    : "<DadosCancelaNota>" + prestador + nota + "</DadosCancelaNota>") +
                   "</CancelarNota>";
}

}  // namespace orvane::dfe::nfse
