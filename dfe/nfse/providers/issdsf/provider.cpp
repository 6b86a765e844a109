/*
 * Builds, signs, sends and reads the DSF messages for ISSDSF, ISSCampinas and Siat. A Preparar
 * method checks the input and writes the request into ArquivoEnvio between cabeca and fim, and the
 * matching Assinar method then replaces that text with the signed one. The web service class wraps
 * it in the SOAP body picked from kDsfOperacoes and digs out the answer document, which the Tratar
 * methods read from ArquivoRetorno. Errors and alerts gather in the response object, and Sucesso
 * asks for both lists to be empty. Namespaces, prefixes and signing switches come from
 * Configuracao, so it has to run first.
 */
#include "dfe/nfse/providers/issdsf/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/issdsf/gravar_xml.h"
#include "dfe/nfse/providers/issdsf/ler_xml.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using DE = pd::XmlElement;

// kDsfLote and kDsfTipos are the namespaces Configuracao puts into the message settings; kDsfXsd
// is the stem to which cabeca adds a schema's file name for xsi:schemaLocation.
constexpr const char* kDsfLote = "http://localhost:8080/WsNFe2/lote";
constexpr const char* kDsfTipos = "http://localhost:8080/WsNFe2/tp";
constexpr const char* kDsfXsd = "http://localhost:8080/WsNFe2/xsd/";

// The client's operations: body element and the answer path.
struct DsfOperacao {
  const char* corpo;
  const char* retorno;
  const char* documento;  // Siat's answer document (empty: the "…Return" element's)
};
// The enumerators are indexes into kDsfOperacoes, so both lists must keep the same order: dsfLote
// is 3 and picks the fourth row, "lot:consultarLote". A new operation goes into both at the same
// place.
enum DsfOp { dsfEnviar, dsfSincrono, dsfTeste, dsfLote, dsfRps, dsfSeq, dsfNota, dsfCancelar };
const DsfOperacao kDsfOperacoes[] = {
    {"lot:enviar", "enviarReturn", "RetornoEnvioLoteRPS"},
    {"lot:enviarSincrono", "enviarSincronoReturn", "RetornoEnvioLoteRPS"},
    {"lot:testeEnviar", "testeEnviarReturn", "RetornoEnvioLoteRPS"},
    {"lot:consultarLote", "consultarLoteReturn", "RetornoConsultaLote"},
    {"lot:consultarNFSeRps", "consultarNFSeRpsReturn", "RetornoConsultaNFSeRPS"},
    {"lot:consultarSequencialRps", "consultarSequencialRpsReturn", "RetornoConsultaSeqRps"},
    {"lot:consultarNota", "consultarNotaReturn", "RetornoConsultaNotas"},
    {"lot:cancelar", "cancelarReturn", "RetornoCancelamentoNFSe"},
};

// The deduction texts of ISSDSF and Siat.
struct DsfDeducao {
  TTipoDeducao tipo;
  const char* texto;
};
// Read in both directions by TipoDeducaoToStr and StrToTipoDeducao. The first match wins, so no
// type and no text (upper and lower case being equal) may appear twice.
const DsfDeducao kDsfDeducoes[] = {
    {TTipoDeducao::tdServicos, "Servicos"},
    {TTipoDeducao::tdConstrucaoCivil, "Mapa de Const. Civil"},
    {TTipoDeducao::tdMateriais, "Despesas com Materiais"},
    {TTipoDeducao::tdSubEmpreitada, "Despesas com Subempreitada"},
    {TTipoDeducao::tdMercadorias, "Despesas com Mercadorias"},
    {TTipoDeducao::tdVeiculacao, "Servicos de Veiculacao e Divulgacao"},
    {TTipoDeducao::tdDeducaoVal, "Deducao de Valor"},
    {TTipoDeducao::tdDecisJudicial, "Deducao de Valor por Decisao Judicial"},
    {TTipoDeducao::tdDeducaoIncentivoFiscal, "Deducao de Valor por Incentivo Fiscal"},
};

// Gives the trimmed text of the child called nome. The null test lets callers pass a child lookup
// straight in, as with c.child("ChaveRPS"). A missing child and an empty one both come back as an
// empty string, so a caller that must tell them apart has to ask for the child itself.
std::string dsfTexto(DE no, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(no, {nome});
  DE c = no ? no.child(nome) : DE();
  return c ? core::trimControl(c.text()) : std::string();
}
// Escapes the value but not the tag, so tags must be literal names. An empty value still writes
// the element, open and closed.
std::string dsfE(const std::string& tag, const std::string& valor) {
  return "<" + tag + ">" + pd::escapeXml(valor) + "</" + tag + ">";
}
// Date alone, zero padded: 5 March 2024 gives "2024-03-05". The time of day is dropped.
std::string dsfData(const core::DateTime& d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}
// Writes two decimals, or none when they are both zero: 1500 gives "1500" and 1500.5 gives
// "1500.50". With "%.2f" the point has exactly two digits after it, so a ".00" found is the whole
// fraction and cannot be the start of a longer one.
std::string dsfTotal(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%.2f", v);
  std::string s = b;
  const std::size_t p = s.find(".00");
  if (p != std::string::npos) s.erase(p, 3);
  return s;
}
// Takes out CR and LF without leaving a blank in their place, so two words parted by nothing but a
// line break are joined.
std::string dsfSemQuebras(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}
// Printable ASCII only: accented letters made plain, other characters blanks.
std::string dsfRazao(const std::string& s) {
  // One entry for each code from 0xC0 to 0xFF, 64 in all, so b - 0xC0 stays inside the table. In
  // Windows-1252 "Ç" is 0xC7, index 7, which gives "C", and "ã" is 0xE3, index 35, which gives
  // "a".
  static const char kDsfLetras[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo ouuuuypy";
  std::string r;
  // The text is made one byte per character first; on the UTF-8 bytes an accented letter would be
  // looked up as two separate codes. Codes from 127 to 0xBF have no entry and become blanks, while
  // CR, LF and backspace pass through.
  for (unsigned char b : core::utf8ToCp1252(core::trimControl(s))) {
    if (b >= 0xC0) r += kDsfLetras[b - 0xC0];
    else if ((b >= 32 && b < 127) || b == '\n' || b == '\r' || b == '\b') r += static_cast<char>(b);
    else r += ' ';
  }
  return r;
}
// Fits a value to exactly n bytes: shorter ones are filled on the left, longer ones keep their
// first n. With n = 5 and '0', "123" gives "00123" and "1234567" gives "12345". An empty value
// gives n fill characters.
std::string dsfEsq(const std::string& v, std::size_t n, char c) {
  const std::string t = core::trimControl(v);
  return t.size() >= n ? t.substr(0, n) : std::string(n - t.size(), c) + t;
}
// The amount in cents without sign or decimal mark: 1234.5 is printed "1234.50" and becomes
// "123450". The sign is dropped here, so -10 and 10 give the same digits.
std::string dsfValorDig(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%.2f", v < 0 ? -v : v);
  return digitsOf(b);
}
// Cuts a namespace prefix off, "ns1:ReqConsultaNotas" giving "ReqConsultaNotas", so names can be
// compared whatever prefix the sender chose.
std::string dsfLocal(const std::string& n) {
  const std::size_t p = n.find(':');
  return p == std::string::npos ? n : n.substr(p + 1);
}
// The root when it has that name, else its child of that name.
DE dsfElemento(DE raiz, const char* nome) {
  // A null result is how the Tratar methods learn that the expected document is missing; they turn
  // it into X203, X204 or X205.
  if (!raiz) return {};
  if (dsfLocal(raiz.name()) == nome) return raiz;
  return raiz.child(nome);
}

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceISSDSF::TZAZiNFSeXWebserviceISSDSF(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                       std::string nameSpace, bool escapar)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"),
      ns_(std::move(nameSpace)),
      escapar_(escapar) {}

// The one path to the service: the public methods differ in the table row they ask for. operacao
// is not range checked and must be a DsfOp value. The message travels as text inside mensagemXml,
// escaped for Siat and in a CDATA section for the others, because escapar_ is set by
// CriarServiceClient.
std::string TZAZiNFSeXWebserviceISSDSF::chamar(int operacao, const std::string& msg) {
  const DsfOperacao& op = kDsfOperacoes[operacao];
  msgOrig_ = msg;
  const std::string corpo = std::string("<") + op.corpo + "><mensagemXml>" + (escapar_ ? Escapar(msg) : Cdata(msg)) +
                            "</mensagemXml></" + op.corpo + ">";
  // The body elements in kDsfOperacoes are written with the "lot" prefix, and this declaration
  // binds it. Changing the prefix in one place alone would leave the envelope with an undeclared
  // prefix.
  const std::string r = Executar("", corpo, {op.retorno, op.documento}, {"xmlns:lot=\"" + ns_ + "\""});
  // The answer document (CDATA or escaped inside the "…Return" element) read once.
  return CaminharResposta(r, {op.retorno, op.documento});
}

// ISSDSF's and ISSCampinas's documents may carry a bare "&" in a text: written as "&amp;"
// so the document still parses, every entity left as it is. Siat's escaped answers not.
std::string TZAZiNFSeXWebserviceISSDSF::TratarXmlRetornado(const std::string& resposta) {
  return ExtrairCorpoSoap(escapar_ ? resposta : tratamento::EscaparEComercialSolto(resposta));
}

// The unnamed first argument is ignored in all these methods: the body is built from the message
// alone.
std::string TZAZiNFSeXWebserviceISSDSF::Recepcionar(const std::string&, const std::string& m) { return chamar(dsfEnviar, m); }
std::string TZAZiNFSeXWebserviceISSDSF::RecepcionarSincrono(const std::string&, const std::string& m) {
  return chamar(dsfSincrono, m);
}
std::string TZAZiNFSeXWebserviceISSDSF::TesteEnvio(const std::string&, const std::string& m) { return chamar(dsfTeste, m); }
std::string TZAZiNFSeXWebserviceISSDSF::ConsultarLote(const std::string&, const std::string& m) { return chamar(dsfLote, m); }
std::string TZAZiNFSeXWebserviceISSDSF::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  return chamar(dsfRps, m);
}
std::string TZAZiNFSeXWebserviceISSDSF::ConsultarNFSe(const std::string&, const std::string& m) { return chamar(dsfNota, m); }
std::string TZAZiNFSeXWebserviceISSDSF::Cancelar(const std::string&, const std::string& m) { return chamar(dsfCancelar, m); }
std::string TZAZiNFSeXWebserviceISSDSF::ConsultarSeqRps(const std::string&, const std::string& m) { return chamar(dsfSeq, m); }

// The four operations Siat refuses. None of them has a return statement though they promise a
// string, so NaoImplementado has to leave by an exception.
std::string TZAZiNFSeXWebserviceSiat::RecepcionarSincrono(const std::string&, const std::string&) {
  NaoImplementado("Recepcionar Síncrono");
}
std::string TZAZiNFSeXWebserviceSiat::TesteEnvio(const std::string&, const std::string&) { NaoImplementado("Teste Envio"); }
std::string TZAZiNFSeXWebserviceSiat::ConsultarNFSePorRps(const std::string&, const std::string&) {
  NaoImplementado("Consultar NFSe Por RPS");
}
std::string TZAZiNFSeXWebserviceSiat::ConsultarSeqRps(const std::string&, const std::string&) {
  NaoImplementado("Consultar Sequencial RPS");
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSDSF(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderISSDSF>(c); }
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCampinas(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSCampinas>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiat(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderSiat>(c); }

// The base class fills its defaults first and the lines below replace them, so the base call has
// to stay on top.
void TZAZiNFSeProviderISSDSF::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // Names the attribute that identifies the batch's Lote. GerarMsgDadosEmitir writes it and
  // AssinarEmitir looks for it, both falling back to "Id" if it is emptied.
  g.Identificador = "Id";
  g.QuebradeLinha = "<br >";
  g.ModoEnvio = TmodoEnvio::meLoteSincrono;
  g.DetalharServico = g.CancPreencherMotivo = true;
  g.UseCertificateHTTP = true;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse =
      s.ConsultarSeqRps = s.CancelarNfse = s.TestarEnvio = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigAssinar& a = ConfigAssinar();
  // These switches are read by the Assinar methods below; a switch turned off sends that message
  // as prepared. The batch query is the one set to go unsigned.
  a.LoteRps = a.ConsultarNFSeRps = a.ConsultarNFSe = a.CancelarNFSe = true;
  a.ConsultarLote = false;
  a.IncluirURI = true;
  ConfigWebServices().VersaoDados = ConfigWebServices().VersaoAtrib = "1.00";
  TConfigMsgDados& m = ConfigMsgDados();
  // cabeca and fim write Prefixo before the root element's name and cabeca declares PrefixoTS for
  // the types namespace, so a request opens as ns1:ReqConsultaLote with "tipos" declared beside
  // it.
  m.Prefixo = "ns1";
  m.PrefixoTS = "tipos";
  m.UsarNumLoteConsLote = true;
  // Gives the listed messages the batch namespace. cabeca takes its namespaces from LoteRps and
  // XmlRps for all requests, so changing those two changes every header.
  for (TDocElement* e : {&m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarLote, &m.ConsultarNFSeRps, &m.ConsultarNFSe,
                         &m.CancelarNFSe, &m.ConsultarSeqRps, &m.GerarNFSe})
    e->xmlns = kDsfLote;
  m.XmlRps = {kDsfTipos, "", "RPS"};
  m.LoteRps.InfElemento = m.LoteRpsSincrono.InfElemento = "Lote";
  m.LoteRps.DocElemento = m.LoteRpsSincrono.DocElemento = "ReqEnvioLoteRPS";
  m.ConsultarLote.DocElemento = "ReqConsultaLote";
  // This form replaces the whole entry, including the namespace set in the loop above, which is
  // why kDsfLote is repeated here and in the next two.
  m.ConsultarNFSeRps = {kDsfLote, "Lote", "ReqConsultaNFSeRPS"};
  m.ConsultarNFSe = {kDsfLote, "Lote", "ReqConsultaNotas"};
  m.CancelarNFSe = {kDsfLote, "Lote", "ReqCancelamentoNFSe"};
  TConfigSchemas& sc = ConfigSchemas();
  // Every schema name is first set to the "***" filler and the ones this layout has are named
  // afterwards. Moving the loop below those lines would wipe them out.
  for (std::string* n : {&sc.Recepcionar, &sc.ConsultarSituacao, &sc.ConsultarLote, &sc.ConsultarNFSeRps,
                         &sc.ConsultarNFSe, &sc.ConsultarNFSePorChave, &sc.ConsultarNFSePorFaixa,
                         &sc.ConsultarNFSeServicoPrestado, &sc.ConsultarNFSeServicoTomado, &sc.CancelarNFSe,
                         &sc.GerarNFSe, &sc.RecepcionarSincrono, &sc.SubstituirNFSe, &sc.AbrirSessao, &sc.FecharSessao,
                         &sc.Teste, &sc.GerarToken, &sc.EnviarEvento, &sc.ConsultarEvento, &sc.ConsultarDFe,
                         &sc.ConsultarParam, &sc.ConsultarSeqRps, &sc.ConsultarLinkNFSe, &sc.ObterDANFSE})
    *n = "***";
  sc.Recepcionar = sc.RecepcionarSincrono = sc.Teste = "ReqEnvioLoteRPS.xsd";
  sc.ConsultarLote = "ReqConsultaLote.xsd";
  sc.ConsultarNFSeRps = "ReqConsultaNFSeRPS.xsd";
  sc.ConsultarNFSe = "ReqConsultaNotas.xsd";
  sc.CancelarNFSe = "ReqCancelamentoNFSe.xsd";
  sc.ConsultarSeqRps = "ConsultaSeqRps.xsd";
  // The layout's schemas do not ship with the program: the city checks the messages.
  sc.Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

// Starts from the ISSDSF setup and writes over it. The send mode changes from synchronous to
// asynchronous, which agrees with the Siat client refusing RecepcionarSincrono.
void TZAZiNFSeProviderSiat::Configuracao() {
  TZAZiNFSeProviderISSDSF::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.QuebradeLinha = "<br >";
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarNfse = s.CancelarNfse = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSDSF::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_ISSDSF>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSDSF::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_ISSDSF>(*this, n);
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSCampinas::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_ISSCampinas>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSCampinas::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_ISSCampinas>(*this, n);
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSiat::CriarGeradorXml(TNFSe& n) { return TNFSeWClass::Criar<TNFSeW_Siat>(*this, n); }
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSiat::CriarLeitorXml(TNFSe& n) { return TNFSeRClass::Criar<TNFSeR_Siat>(*this, n); }

// Checks the address for the configured environment before building a client, so a missing one is
// reported with the environment's name instead of failing in the transport. ISSCampinas shares the
// ISSDSF client; the last argument chooses between an escaped message (Siat) and CDATA.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSDSF::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  if (core::trimControl(info.Endereco(metodo)).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  const std::string url = EnderecoDoServico(metodo);
  if (Siat()) return std::make_unique<TZAZiNFSeXWebserviceSiat>(owner_, metodo, url, info.NameSpace, true);
  return std::make_unique<TZAZiNFSeXWebserviceISSDSF>(owner_, metodo, url, info.NameSpace, false);
}

// A type absent from the table, such as tdNenhum, gives an empty text.
std::string TZAZiNFSeProviderISSDSF::TipoDeducaoToStr(TTipoDeducao t) const {
  for (const DsfDeducao& d : kDsfDeducoes)
    if (d.tipo == t) return d.texto;
  return {};
}
// Compares without regard to case. An empty text is accepted as tdNenhum with ok true; an unknown
// one also returns tdNenhum but with ok false, so callers must look at ok and not at the value
// alone.
TTipoDeducao TZAZiNFSeProviderISSDSF::StrToTipoDeducao(bool& ok, std::string_view s) const {
  ok = true;
  for (const DsfDeducao& d : kDsfDeducoes)
    if (core::equalsIgnoreCase(s, d.texto)) return d.tipo;
  ok = s.empty();
  return TTipoDeducao::tdNenhum;
}

// ---------------- requests ----------------

std::string TZAZiNFSeProviderISSDSF::codCidade() const {
  // The configuration keeps the IBGE code while these messages carry the TOM one, so the change is
  // made here for every request.
  return CodIBGEToCodTOM(owner_.Configuracoes.Geral.CodigoMunicipio());
}

// Opens the root element of a request, with its namespaces and schema location. The const_cast is
// there to reach the non-const accessor from a const method; the settings are read and not
// changed.
std::string TZAZiNFSeProviderISSDSF::cabeca(const std::string& elemento, const std::string& schema) const {
  const TConfigMsgDados& m = const_cast<TZAZiNFSeProviderISSDSF*>(this)->ConfigMsgDados();
  const std::string lote = m.LoteRps.xmlns, tipos = m.XmlRps.xmlns;
  std::string h = "<";
  // Without a batch namespace the element is written bare: a prefix with no declaration would make
  // the message unreadable to a namespace-aware parser. fim repeats this same test.
  if (lote.empty()) {
    h += elemento;
  } else {
    h += (m.Prefixo.empty() ? elemento : m.Prefixo + ":" + elemento) + " xmlns" + (m.Prefixo.empty() ? "" : ":" + m.Prefixo) +
         "=\"" + pd::escapeXml(lote) + "\"";
  }
  // The types namespace is declared when it is set and differs from the batch one.
  if (!tipos.empty() && tipos != lote)
    h += " xmlns" + (m.PrefixoTS.empty() ? std::string() : ":" + m.PrefixoTS) + "=\"" + pd::escapeXml(tipos) + "\"";
  // schemaLocation holds a pair parted by a blank: the namespace, then the address of the schema
  // that describes it.
  h += " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + pd::escapeXml(lote) + " " +
       kDsfXsd + schema + "\">";
  return h;
}

// Closes what cabeca opened. The two must decide on the prefix in the same way, or the closing tag
// would not match the opening one.
std::string TZAZiNFSeProviderISSDSF::fim(const std::string& elemento) const {
  const TConfigMsgDados& m = const_cast<TZAZiNFSeProviderISSDSF*>(this)->ConfigMsgDados();
  return "</" + (m.LoteRps.xmlns.empty() || m.Prefixo.empty() ? elemento : m.Prefixo + ":" + elemento) + ">";
}

// Builds the fixed-width text whose SHA-1 signature becomes the note's Assinatura. The widths in
// order are registration 11, series 5, number 12, date 8, taxation 2, status 1, withholding 1,
// services 15, deductions 15, CNAE 10 and customer 14. That makes 94 characters for a normal or
// substituted note, and 95 for Campinas, which puts a document type digit before the customer.
// Order and widths are part of what is signed.
std::string TZAZiNFSeProviderISSDSF::TextoAssinaturaRps(const TNFSe& n) const {
  const TValores& v = n.Servico.Valores;
  // The cut to five also protects the padding below: 5 - serie.size() is unsigned and would wrap
  // to a huge count for a longer series.
  const std::string serie = n.IdentificacaoRps.Serie.substr(0, 5);
  const core::CivilDateTime d = n.DataEmissao.civil();
  char data[16];
  std::snprintf(data, sizeof data, "%04d%02d%02d", d.year, d.month, d.day);
  std::string trib = Campinas() ? TipoTributacaoRPSToStr(n.TipoTributacaoRPS) : TributacaoToStr(n.Servico.Tributacao);
  // Two blanks are added before the cut so the field has two characters for any code: "T" becomes
  // "T " and an empty code becomes two blanks.
  trib = (trib + "  ").substr(0, 2);
  const std::string doc = digitsOf(n.Tomador.IdentificacaoTomador.CpfCnpj);
  std::string tomador = dsfEsq(doc, 14, '0');
  // The type comes from the length before padding, since the padded text is 14 long in each case.
  // Eleven digits give "1" followed by three zeros and the number, fourteen give "2", and any
  // other length, none included, gives "3".
  if (Campinas()) tomador = (doc.size() == 11 ? "1" : doc.size() == 14 ? "2" : "3") + tomador;
  // Amounts go in as cents: 150.00 becomes "15000" and then ten zeros and "15000". The series is
  // the one field filled with blanks on the right by hand, because dsfEsq fills on the left.
  return dsfEsq(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, 11, '0') + serie + std::string(5 - serie.size(), ' ') +
         dsfEsq(n.IdentificacaoRps.Numero, 12, '0') + data + trib +
         (n.SituacaoNfse == TStatusNFSe::snNormal ? "N" : n.SituacaoNfse == TStatusNFSe::snSubstituido ? "C" : "") +
         (v.IssRetido == TnfseSituacaoTributaria::stRetencao ? "S" : "N") + dsfEsq(dsfValorDig(v.ValorServicos), 15, '0') +
         dsfEsq(dsfValorDig(v.ValorDeducoes), 15, '0') + dsfEsq(digitsOf(n.Servico.CodigoCnae), 10, '0') + tomador;
}

std::string TZAZiNFSeProviderISSDSF::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// Turns the component's notes into one batch: each is signed, written to XML, saved and added to
// the list that GerarMsgDadosEmitir wraps.
void TZAZiNFSeProviderISSDSF::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003",
                  "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                      " RPS) excedido. Quantidade atual: " + std::to_string(notas.Count()));
  // Leaving here when there are no notes also guards GerarMsgDadosEmitir, which reads notas[0].
  if (r.Erros.Count() > 0) return;
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    try {
      // The signature has to be in the note before GerarRps writes that note's XML. With no
      // certificate the field is left as it was and the batch is still built.
      if (owner_.TemCertificado())
        n.NFSe().Assinatura = pd::base64Encode(owner_.Certificado()->signSha1(TextoAssinaturaRps(n.NFSe())));
    } catch (const std::exception& e) {
      // One failed signature ends the whole batch before ArquivoEnvio is written. Notes handled
      // earlier in the loop have already had their XML saved.
      return AdicionarErro(r, "X801", std::string("Erro ao Assinar: ") + e.what());
    }
    // Line breaks go before the XML is saved and added to the list, so the stored RPS and the one
    // in the batch have the same text.
    n.XmlRps = dsfSemQuebras(GerarRps(n));
    SalvarXmlRps(n);
    // An XML declaration is allowed just at the very start of a document, so each RPS must lose
    // its own before it is placed inside the Lote.
    lista += tratamento::RemoverDeclaracao(n.XmlRps);
  }
  r.ArquivoEnvio = GerarMsgDadosEmitir(r, lista);
  // Taken here, this is the batch as it stands before AssinarEmitir replaces ArquivoEnvio with the
  // signed text.
  notas.XMLLoteOriginal = r.ArquivoEnvio;
}

// Writes the batch: a header that sums up the notes, then the Lote with their XML. Needs at least
// one note, which PrepararEmitir has checked.
std::string TZAZiNFSeProviderISSDSF::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& lista) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  core::DateTime inicio, final_;
  double servicos = 0, deducoes = 0;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    const TNFSe& n = notas[i].NFSe();
    // The first note seeds both ends of the period; comparing with the default dates instead could
    // leave one of them in the result. Notes of 5, 3 and 9 March give dtInicio the 3rd and dtFim
    // the 9th.
    if (i == 0 || n.DataEmissao < inicio) inicio = n.DataEmissao;
    if (i == 0 || final_ < n.DataEmissao) final_ = n.DataEmissao;
    // The totals come from the items and not from the note's Valores, so a note without items adds
    // nothing. Items of 100 and 50.50 give ValorTotalServicos "150.50".
    for (std::size_t k = 0; k < n.Servico.ItemServico.Count(); ++k) {
      servicos += n.Servico.ItemServico[k].ValorTotal;
      deducoes += n.Servico.ItemServico[k].ValorDeducoes;
    }
  }
  // Campinas takes the flag from the list of notes; the others take it from the first note, which
  // then speaks for the whole batch.
  const bool transacao = Campinas() ? notas.Transacao : notas[0].NFSe().Transacao == TnfseSimNao::snSim;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  const std::string cab = "<Cabecalho>" + dsfE("CodCidade", codCidade()) + dsfE("CPFCNPJRemetente", digitsOf(e.CNPJ)) +
                          dsfE("RazaoSocialRemetente", dsfRazao(e.RazSocial)) +
                          dsfE("transacao", transacao ? "true" : "false") + dsfE("dtInicio", dsfData(inicio)) +
                          dsfE("dtFim", dsfData(final_)) + dsfE("QtdRPS", std::to_string(notas.Count())) +
                          dsfE("ValorTotalServicos", dsfTotal(servicos)) + dsfE("ValorTotalDeducoes", dsfTotal(deducoes)) +
                          "<Versao>1</Versao><MetodoEnvio>WS</MetodoEnvio></Cabecalho>";
  // Must be the same name that AssinarEmitir passes on, since the signature finds the Lote by this
  // attribute. Batch number 15 gives it the value "Lote_15".
  const std::string id = ConfigGeral().Identificador.empty() ? "Id" : ConfigGeral().Identificador;
  return cabeca("ReqEnvioLoteRPS", "ReqEnvioLoteRPS.xsd") + cab + "<Lote " + id + "=\"Lote_" + pd::escapeXml(r.NumeroLote) +
         "\">" + lista + "</Lote>" + fim("ReqEnvioLoteRPS");
}

// Signs a request as a whole. Does nothing when its switch is off or when preparation failed and
// left no message. If signing fails, ArquivoEnvio keeps the unsigned text and X801 is added, so
// callers have to look at Erros before sending.
void TZAZiNFSeProviderISSDSF::assinarDocumento(TNFSeWebserviceResponse& r, bool ligado) {
  if (!ligado || r.ArquivoEnvio.empty()) return;
  try {
    pd::SignatureOptions o;
    // In an XML signature an empty reference URI stands for the whole document, which suits a
    // message with no Id to point at.
    o.emptyUriWithoutId = true;
    // Parsed just to learn the root's name without its prefix; the signer works on the text
    // itself.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoEnvio);
    const std::string raiz = dsfLocal(d.root().name());
    std::string s = owner_.Assinador().signText(r.ArquivoEnvio, raiz, raiz, nullptr, o);
    // The message later goes inside mensagemXml, where an XML declaration has no place, so one put
    // in front by the signer is cut off.
    if (s.rfind("<?xml", 0) == 0) s = s.substr(s.find("?>") + 2);
    r.ArquivoEnvio = core::trimControl(s);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X801", std::string("Erro ao Assinar: ") + e.what());
  }
}

void TZAZiNFSeProviderISSDSF::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  // Either of the two numbers is enough. The protocol is preferred, because TratarRetornoEmitir
  // stores the city's NumeroLote there, and that is the number this query asks for.
  if (core::trimControl(r.NumeroLote).empty() && core::trimControl(r.Protocolo).empty())
    return AdicionarErro(r, "X111", "Número do Lote não informado.");
  const std::string lote = r.Protocolo.empty() ? r.NumeroLote : r.Protocolo;
  r.ArquivoEnvio = cabeca("ReqConsultaLote", "ReqConsultaLote.xsd") + "<Cabecalho>" + dsfE("CodCidade", codCidade()) +
                   dsfE("CPFCNPJRemetente", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ)) +
                   "<Versao>1</Versao>" + dsfE("NumeroLote", lote) + "</Cabecalho>" + fim("ReqConsultaLote");
}

// Asks for one RPS by number and series together, so both are required. The provider's
// registration and document come from the configured issuer, not from the response object.
void TZAZiNFSeProviderISSDSF::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(r.SerieRps).empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  r.ArquivoEnvio = cabeca("ReqConsultaNFSeRPS", "ReqConsultaNFSeRPS.xsd") + "<Cabecalho>" + dsfE("CodCidade", codCidade()) +
                   dsfE("CPFCNPJRemetente", digitsOf(e.CNPJ)) + "<transacao>false</transacao><Versao>1</Versao></Cabecalho>" +
                   "<Lote><RPSConsulta><RPS>" + dsfE("InscricaoMunicipalPrestador", digitsOf(e.InscMun)) +
                   dsfE("NumeroRPS", r.NumeroRps) + dsfE("SeriePrestacao", r.SerieRps) + "</RPS></RPSConsulta></Lote>" +
                   fim("ReqConsultaNFSeRPS");
}

void TZAZiNFSeProviderISSDSF::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  // This layout's own query answers to tcPorNumero; other kinds are left to the base class.
  if (i.tpConsulta != TtpConsulta::tcPorNumero) return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  // The message carries a period and the provider, not a note number, so both dates are needed.
  // Day number 0 is taken as a date that was not filled in.
  if (i.DataInicial.dayNumber() == 0) return AdicionarErro(r, "X115", "Data Inicial não informada.");
  if (i.DataFinal.dayNumber() == 0) return AdicionarErro(r, "X116", "Data Final não informada.");
  r.Metodo = TMetodo::tmConsultarNFSe;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  r.ArquivoEnvio = cabeca("ReqConsultaNotas", "ReqConsultaNotas.xsd") + "<Cabecalho>" + dsfE("CodCidade", codCidade()) +
                   dsfE("CPFCNPJRemetente", digitsOf(e.CNPJ)) + dsfE("InscricaoMunicipalPrestador", digitsOf(e.InscMun)) +
                   dsfE("dtInicio", dsfData(i.DataInicial)) + dsfE("dtFim", dsfData(i.DataFinal)) +
                   "<Versao>1</Versao></Cabecalho>" + fim("ReqConsultaNotas");
}

// The city's message names the note by number and verification code and gives a reason, so all
// three are required. Each check returns at once, and just the first missing field is reported.
void TZAZiNFSeProviderISSDSF::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CodVerificacao).empty())
    return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  if (core::trimControl(i.MotCancelamento).empty()) return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  r.ArquivoEnvio = cabeca("ReqCancelamentoNFSe", "ReqCancelamentoNFSe.xsd") + "<Cabecalho>" + dsfE("CodCidade", codCidade()) +
                   dsfE("CPFCNPJRemetente", digitsOf(e.CNPJ)) + "<transacao>false</transacao><Versao>1</Versao></Cabecalho>" +
                   "<Lote><Nota>" + dsfE("InscricaoMunicipalPrestador", digitsOf(e.InscMun)) +
                   dsfE("NumeroNota", i.NumeroNFSe) + dsfE("CodigoVerificacao", i.CodVerificacao) +
                   dsfE("MotivoCancelamento", i.MotCancelamento) + "</Nota></Lote>" + fim("ReqCancelamentoNFSe");
}

// Takes nothing from the caller: the issuer's registration and document come from the
// configuration. This message has tag names of its own, CodCid and IMPrestador, and sends the
// registration as configured, where the other requests reduce it to digits.
void TZAZiNFSeProviderISSDSF::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(e.InscMun).empty()) return AdicionarErro(r, "X129", "Emitente.InscMun não informada.");
  if (core::trimControl(e.CNPJ).empty()) return AdicionarErro(r, "X130", "Emitente.CNPJ não informado.");
  r.ArquivoEnvio = cabeca("ConsultaSeqRps", "ConsultaSeqRps.xsd") + "<Cabecalho>" + dsfE("CodCid", codCidade()) +
                   dsfE("IMPrestador", e.InscMun) + dsfE("CPFCNPJRemetente", digitsOf(e.CNPJ)) +
                   "<Versao>1</Versao></Cabecalho>" + fim("ConsultaSeqRps");
}

// The batch's Lote is signed by its Id, the Signature going into the request's root.
void TZAZiNFSeProviderISSDSF::AssinarEmitir(TNFSeEmiteResponse& r) {
  // An empty ArquivoEnvio means PrepararEmitir stopped on an error, so there is nothing to sign.
  if (!ConfigAssinar().LoteRps || r.ArquivoEnvio.empty()) return;
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, "ReqEnvioLoteRPS", "Lote",
                           ConfigGeral().Identificador.empty() ? "Id" : ConfigGeral().Identificador);
}

// The Lote of these messages has no Id: the message is signed whole.
void TZAZiNFSeProviderISSDSF::AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  assinarDocumento(r, ConfigAssinar().ConsultarNFSeRps);
}
void TZAZiNFSeProviderISSDSF::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  assinarDocumento(r, ConfigAssinar().ConsultarNFSe);
}
void TZAZiNFSeProviderISSDSF::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  assinarDocumento(r, ConfigAssinar().CancelarNFSe);
}

// ---------------- answers ----------------

void TZAZiNFSeProviderISSDSF::ProcessarMensagemErros(DE no, TNFSeWebserviceResponse& r) {
  // Accepting null lets callers pass the result of a child lookup, such as a missing Cabecalho,
  // without a test.
  if (!no) return;
  // Every copy of each list is read: a refusal in a second one is never passed over.
  std::vector<DE> listas = no.children("Erros");
  // Without an Erros list the node itself is searched, which finds Erro elements placed straight
  // under it. The alerts below follow the same rule.
  if (listas.empty()) listas.push_back(no);
  for (DE lista : listas) {
    for (DE e : lista.children("Erro")) {
      TNFSeEventoCollectionItem item;
      item.Codigo = dsfTexto(e, "Codigo");
      item.Descricao = dsfTexto(e, "Descricao");
      // Campinas drops an Erro with neither code nor description. For the others the element's own
      // text is tried as the description next, and the entry is dropped when that is empty too.
      if (Campinas() && item.Codigo.empty() && item.Descricao.empty()) continue;
      if (item.Descricao.empty()) item.Descricao = core::trimControl(e.text());
      // Correcao is used to say which RPS was refused: key number 12 gives "RPS 12".
      if (DE k = e.child("ChaveRPS")) item.Correcao = "RPS " + dsfTexto(k, "NumeroRPS");
      if (item.Codigo.empty() && item.Descricao.empty()) continue;
      r.Erros.New() = item;
    }
  }
  // Alerts weigh as much as errors for the callers, which set Sucesso just when both lists are
  // empty.
  std::vector<DE> grupos = no.children("Alertas");
  if (grupos.empty()) grupos.push_back(no);
  for (DE alertas : grupos) {
    for (DE a : alertas.children("Alerta")) {
      TNFSeEventoCollectionItem item;
      item.Codigo = dsfTexto(a, "Codigo");
      item.Descricao = dsfTexto(a, "Descricao");
      if (item.Codigo.empty() && item.Descricao.empty()) continue;
      if (item.Descricao.empty()) item.Descricao = core::trimControl(a.text());
      r.Alertas.New() = item;
    }
  }
}

// Common start of the answer readers: true means d has a root to read. An empty answer adds X201
// and one that does not parse adds X999; callers return at once on false.
bool TZAZiNFSeProviderISSDSF::carregar(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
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
  return static_cast<bool>(d.root());
}

// Passes every note of the answer to the shared reader. The callers run it ahead of their
// guardarNota loop, so if it throws, none of the answer's notes has been stored yet.
void TZAZiNFSeProviderISSDSF::lerNotasAntes(const std::vector<DE>& notas) {
  std::vector<std::string> xmls;
  for (DE n : notas) xmls.push_back(n.standaloneXml());
  comum::LerNotasAntes(*this, xmls);
}

// Puts a returned note's XML on the matching note of the component, looked up by RPS number first
// and by NFS-e number if that finds nothing. With no match it is loaded as a new note and the last
// of the list is taken. An empty key skips its lookup, so with both empty the note is added as
// new.
void TZAZiNFSeProviderISSDSF::guardarNota(DE nota, const std::string& rps, const std::string& nfse) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* n = rps.empty() ? nullptr : notas.FindByRps(rps);
  if (!n && !nfse.empty()) n = notas.FindByNFSe(nfse);
  const std::string xml = nota.standaloneXml();
  if (n) {
    n->SetXmlNfse(xml);
  } else {
    notas.LoadFromString(xml);
    n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
  }
  if (n) SalvarXmlNfse(*n);
}

void TZAZiNFSeProviderISSDSF::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  DE raiz = d.root();
  // The header and the keys' block come once, and each key's RPS and NFS-e once.
  leitura::Unicos(raiz, {"Cabecalho", "ChavesNFSeRPS"});
  // Messages may stand under the root or under Cabecalho, so both are read, and both before
  // Sucesso is worked out.
  ProcessarMensagemErros(raiz, r);
  if (DE cab = raiz.child("Cabecalho")) {
    r.Protocolo = dsfTexto(cab, "NumeroLote");
    ProcessarMensagemErros(cab, r);
  }
  r.Sucesso = r.Erros.Count() == 0 && r.Alertas.Count() == 0;
  DE chaves = raiz.child("ChavesNFSeRPS");
  // The response has room for one set of keys, so the first ChaveNFSeRPS is read even when the
  // batch held several notes. It is read whether or not Sucesso is true.
  if (DE c = chaves ? chaves.child("ChaveNFSeRPS") : DE()) {
    leitura::Unicos(c, {"ChaveRPS", "ChaveNFe"});
    r.SerieRps = dsfTexto(c.child("ChaveRPS"), "SerieRPS");
    r.NumeroRps = dsfTexto(c.child("ChaveRPS"), "NumeroRPS");
    r.NumeroNota = dsfTexto(c.child("ChaveNFe"), "NumeroNFe");
    r.CodigoVerificacao = dsfTexto(c.child("ChaveNFe"), "CodigoVerificacao");
  }
}

void TZAZiNFSeProviderISSDSF::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  DE e = dsfElemento(d.root(), "RetornoConsultaLote");
  if (!e) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  // The city's messages are collected before the list is looked at, so a refusal without notes
  // shows its own reason ahead of X203.
  ProcessarMensagemErros(e, r);
  leitura::Unicos(e, {"Cabecalho"});
  DE cab = e.child("Cabecalho");
  ProcessarMensagemErros(cab, r);
  r.Protocolo = dsfTexto(cab, "NumeroLote");
  const std::string envio = dsfTexto(cab, "DataEnvioLote");
  // The length tells the two forms apart: up to 10 characters, as in "2024-03-05", is a date
  // alone, and anything longer is read as date and time. An empty text gives a default DateTime.
  r.Data = envio.empty()        ? core::DateTime()
           : envio.size() <= 10 ? leitura::Data(envio, "DataEnvioLote")
                                : leitura::DataHora(envio, "DataEnvioLote");
  r.Sucesso = r.Erros.Count() == 0 && r.Alertas.Count() == 0;
  DE lista = e.child("ListaNFSe");
  const std::vector<DE> notas = lista ? lista.children("ConsultaNFSe") : std::vector<DE>();
  if (notas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  for (DE n : notas) {
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.NumeroNota = dsfTexto(n, "NumeroNFe");
    s.CodigoVerificacao = dsfTexto(n, "CodigoVerificacao");
    s.NumeroRps = dsfTexto(n, "NumeroRPS");
    s.SerieRps = dsfTexto(n, "SerieRPS");
    s.Link = dsfTexto(n, "URLNotaFiscal");
    // Resumos keeps one entry for each note, while these fields are overwritten on each turn:
    // after three notes they hold the third.
    r.NumeroNota = s.NumeroNota;
    r.CodigoVerificacao = s.CodigoVerificacao;
    r.NumeroRps = s.NumeroRps;
    r.SerieRps = s.SerieRps;
  }
}

void TZAZiNFSeProviderISSDSF::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  DE e = dsfElemento(d.root(), "RetornoConsultaNFSeRPS");
  if (!e) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  ProcessarMensagemErros(e, r);
  r.Sucesso = r.Erros.Count() == 0 && r.Alertas.Count() == 0;
  DE lista = e.child("NotasConsultadas");
  const std::vector<DE> notas = lista ? lista.children("Nota") : std::vector<DE>();
  if (notas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  lerNotasAntes(notas);
  for (DE n : notas) {
    // A note may carry its numbers inside the ChaveRPS and ChaveNFe keys or straight under itself.
    // The keys are tried first and the direct fields fill in what is empty.
    std::string rps = dsfTexto(n.child("ChaveRPS"), "NumeroRPS");
    if (rps.empty()) rps = dsfTexto(n, "NumeroRPS");
    std::string nf = dsfTexto(n.child("ChaveNFe"), "NumeroNFe");
    if (nf.empty()) nf = dsfTexto(n, "NumeroNota");
    guardarNota(n, rps, nf);
    // Overwritten on each turn, so the last note's number stays.
    r.NumeroNota = nf;
  }
}

void TZAZiNFSeProviderISSDSF::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  DE e = dsfElemento(d.root(), "RetornoConsultaNotas");
  if (!e) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  ProcessarMensagemErros(e, r);
  r.Sucesso = r.Erros.Count() == 0 && r.Alertas.Count() == 0;
  DE lista = e.child("Notas");
  const std::vector<DE> notas = lista ? lista.children("Nota") : std::vector<DE>();
  if (notas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  lerNotasAntes(notas);
  // Here the numbers are looked for in the two keys alone. A note lacking both is stored as a new
  // one by guardarNota.
  for (DE n : notas) guardarNota(n, dsfTexto(n.child("ChaveRPS"), "NumeroRPS"), dsfTexto(n.child("ChaveNFe"), "NumeroNFe"));
}

void TZAZiNFSeProviderISSDSF::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  DE e = dsfElemento(d.root(), "RetornoCancelamentoNFSe");
  // An answer without its result is no cancellation.
  if (!e) return AdicionarErro(r, "X204", "Retorno sem o elemento RetornoCancelamentoNFSe.");
  ProcessarMensagemErros(e, r);
  // Refusals can also come in the header, and missing them there would let a refused cancellation
  // pass as a success.
  ProcessarMensagemErros(e.child("Cabecalho"), r);
  r.Sucesso = r.Erros.Count() == 0 && r.Alertas.Count() == 0;
  DE lista = e.child("NotasCanceladas");
  const std::vector<DE> notas = lista ? lista.children("Nota") : std::vector<DE>();
  if (notas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  lerNotasAntes(notas);
  for (DE n : notas) {
    // The presence of NumeroNota decides which key is used, and guardarNota gets just that one:
    // the NFS-e number when the element is there, the RPS number otherwise.
    const bool temNumero = static_cast<bool>(n.child("NumeroNota"));
    guardarNota(n, temNumero ? std::string() : dsfTexto(n, "NumeroRPS"), temNumero ? dsfTexto(n, "NumeroNota") : std::string());
  }
}

void TZAZiNFSeProviderISSDSF::TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  DE e = dsfElemento(d.root(), "RetornoConsultaSeqRps");
  if (!e) return AdicionarErro(r, "X205", "Retorno sem o elemento RetornoConsultaSeqRps.");
  ProcessarMensagemErros(e, r);
  DE cab = e.child("Cabecalho");
  ProcessarMensagemErros(cab, r);
  r.CodCid = dsfTexto(cab, "CodCid");
  r.CPFCNPJRemetente = dsfTexto(cab, "CPFCNPJRemetente");
  r.IMPrestador = dsfTexto(cab, "IMPrestador");
  // The field's name goes along with its text so that a bad number can be reported by name.
  r.NroUltimoRps = leitura::Inteiro(dsfTexto(cab, "NroUltimoRps"), "NroUltimoRps");
  // Worked out after both the root and the header have been searched for messages, since either
  // may add to the lists.
  r.Sucesso = r.Erros.Count() == 0 && r.Alertas.Count() == 0;
}

}  // namespace orvane::dfe::nfse
