/*
 * Connects the component to the Agili NFS-e service: it sets the provider up, turns enum values
 * into the layout's codes and back, builds each request as an XML string and reads each answer
 * into the response object and the stored notes. A Preparar method checks its input and leaves the
 * message in ArquivoEnvio; emission differs, as its text comes from GerarMsgDadosEmitir. The web
 * service class then posts the message, and the matching TratarRetorno method reads the reply.
 * Those readers start with LerResposta, which must run first because it loads the document and
 * collects the refusals. RPS text is generated separately and spliced into the finished message in
 * place of an empty marker element.
 */
#include "dfe/nfse/providers/agili/provider.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/agili/gravar_xml.h"
#include "dfe/nfse/providers/agili/ler_xml.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;
using E = pd::XmlElement;

// Used twice: as the namespace of the message roots and as the xmlns of the message settings in
// Configuracao, so both stay equal by construction.
const char* const TZAZiNFSeProviderAgili::kNamespace = "http://www.agili.com.br/nfse_v_1.00.xsd";

namespace {

// The code tables of the layout, in their order: a value outside gives the empty code, a
// code outside gives the first value with ok false.
template <class T>
struct AgiliCodigo {
  T valor;
  const char* codigo;
};

// The table is taken by reference to array, so its length is deduced and no terminator entry is
// needed. Callers must be ready for the empty string: retNenhum, for instance, has no entry in
// kAgiliRegime and is written as nothing.
template <class T, std::size_t N>
std::string agiliParaTexto(const AgiliCodigo<T> (&tabela)[N], T v) {
  for (const AgiliCodigo<T>& c : tabela)
    if (c.valor == v) return c.codigo;
  return {};
}

// The value returned for an unknown code is the caller's outro, which is itself a valid enum
// value, so only ok tells the two cases apart. With the regime table "-1" gives retNenhum and
// true, while "-3" gives retNenhum and false. The text is not trimmed here, so surrounding spaces
// must be gone before the call.
template <class T, std::size_t N>
T agiliDoTexto(const AgiliCodigo<T> (&tabela)[N], bool& ok, std::string_view s, T outro) {
  for (const AgiliCodigo<T>& c : tabela)
    if (core::equalsIgnoreCase(c.codigo, s)) {
      ok = true;
      return c.valor;
    }
  ok = false;
  return outro;
}

using R = TnfseRegimeEspecialTributacao;
using X = TnfseExigibilidadeISS;
const AgiliCodigo<TnfseSimNao> kAgiliSimNao[] = {{TnfseSimNao::snNao, "0"}, {TnfseSimNao::snSim, "1"}};
// The table for writing. A regime without an entry here comes out as the empty code, retNenhum
// included.
const AgiliCodigo<R> kAgiliRegime[] = {
    {R::retEstimativa, "-2"}, {R::retCooperativa, "-4"}, {R::retMicroempresarioIndividual, "-5"},
    {R::retMicroempresarioEmpresaPP, "-6"}};
// Reading knows "-1" (none) besides the codes written.
const AgiliCodigo<R> kAgiliRegimeLeitura[] = {
    {R::retNenhum, "-1"}, {R::retEstimativa, "-2"}, {R::retCooperativa, "-4"},
    {R::retMicroempresarioIndividual, "-5"}, {R::retMicroempresarioEmpresaPP, "-6"}};
// These texts show the digit without the sign the codes carry: retCooperativa is written as "-4"
// in the message and described as "4 - Cooperativa".
const AgiliCodigo<R> kAgiliRegimeDescricao[] = {
    {R::retEstimativa, "2 - Estimativa"},
    {R::retCooperativa, "4 - Cooperativa"},
    {R::retMicroempresarioIndividual, "5 - Microempresário Individual (MEI)"},
    {R::retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"}};
const AgiliCodigo<TnfseResponsavelRetencao> kAgiliResponsavel[] = {{TnfseResponsavelRetencao::rtTomador, "-1"},
                                                                   {TnfseResponsavelRetencao::rtIntermediario, "-2"},
                                                                   {TnfseResponsavelRetencao::rtPrestador, "-3"}};
// One table serves both directions, so a new entry is written and read alike. The codes are text
// and are matched as text: "-1" matches, "1" does not.
const AgiliCodigo<X> kAgiliExigibilidade[] = {
    {X::exiExigivel, "-1"},      {X::exiNaoIncidencia, "-2"},           {X::exiIsencao, "-3"},
    {X::exiExportacao, "-4"},    {X::exiImunidade, "-5"},               {X::exiSuspensaDecisaoJudicial, "-6"},
    {X::exiSuspensaProcessoAdministrativo, "-7"}, {X::exiISSFixo, "-8"}};
// StrToTipoRPS falls back to trRPS, so "-2" and an unknown code such as "-9" return the same type
// and differ only in ok.
const AgiliCodigo<TTipoRPS> kAgiliTipoRps[] = {
    {TTipoRPS::trRPS, "-2"}, {TTipoRPS::trNFConjugada, "-4"}, {TTipoRPS::trCupom, "-5"}};

// CR LF and CR as LF, then every LF dropped.
std::string agiliSemQuebras(const std::string& s) {
  // Nothing is put in place of a removed break: "a", CR, LF, "b" becomes "ab". One reserve is
  // enough because the result can't be longer than the input.
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

// Cuts out the first XML declaration, from its opening mark to the first closing mark after it,
// and keeps the text on both sides. Without a declaration, or with one that never closes, the text
// comes back unchanged.
std::string agiliSemDeclaracao(const std::string& s) {
  const std::size_t i = s.find("<?xml");
  if (i == std::string::npos) return s;
  const std::size_t f = s.find("?>", i);
  return f == std::string::npos ? s : s.substr(0, i) + s.substr(f + 2);
}

// A short name for reading the text of one named child, used by the answer readers below.
std::string agiliTexto(E no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// The description of the situation codes of an answer's NFS-e.
std::string agiliDescSituacao(const std::string& situacao) {
  // Any other code gets an empty description; the caller still keeps the code itself in Situacao,
  // so an unlisted situation is not lost.
  if (situacao == "-8") return "EMITIDO";
  if (situacao == "-2") return "CANCELADO";
  return {};
}

// A document written with the XML writer and the RPS declarations set where its empty
// marker element stands (the declarations are the writer's documents already).
std::string agiliComDeclaracoes(const pd::XmlDocument& d, const std::string& marcador, const std::string& conteudo) {
  // The marker is searched for in the serialized text, so this relies on the writer giving an
  // empty element in its short self-closing form. If the marker isn't found, the message comes
  // back as it was, without the declarations.
  std::string t = d.toString(false);
  const std::string vazio = "<" + marcador + "/>";
  const std::size_t p = t.find(vazio);
  if (p == std::string::npos) return t;
  // The two markers are handled differently. Each declaration brings its own
  // DeclaracaoPrestacaoServico tags, so that marker is replaced whole, or the element would be
  // nested in itself. ListaRps is a container the declarations lack, so its tags are written again
  // around them.
  return t.replace(p, vazio.size(), marcador == "DeclaracaoPrestacaoServico" ? conteudo
                                                                             : "<" + marcador + ">" + conteudo + "</" + marcador + ">");
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceAgili::postar(const std::string& msg) {
  // Keeps the message as sent before the call goes out. The operations below share this one path
  // because the method was already settled when the client was created, through the address passed
  // to its constructor. Their first parameter is ignored.
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}
std::string TZAZiNFSeXWebserviceAgili::Recepcionar(const std::string&, const std::string& m) { return postar(m); }
std::string TZAZiNFSeXWebserviceAgili::GerarNFSe(const std::string&, const std::string& m) { return postar(m); }
std::string TZAZiNFSeXWebserviceAgili::ConsultarLote(const std::string&, const std::string& m) { return postar(m); }
std::string TZAZiNFSeXWebserviceAgili::ConsultarNFSePorRps(const std::string&, const std::string& m) { return postar(m); }
std::string TZAZiNFSeXWebserviceAgili::ConsultarNFSePorFaixa(const std::string&, const std::string& m) {
  return postar(m);
}
std::string TZAZiNFSeXWebserviceAgili::Cancelar(const std::string&, const std::string& m) { return postar(m); }
std::string TZAZiNFSeXWebserviceAgili::SubstituirNFSe(const std::string&, const std::string& m) { return postar(m); }

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAgili(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderAgili>(c); }

void TZAZiNFSeProviderAgili::Configuracao() {
  // The family's defaults come first, so the settings below have the last word over them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.DetalharServico = true;
  // Goes with ModoEnvioEmitir, which in automatic mode sends a single note on its own and keeps
  // the batch for other counts.
  g.NumMinRpsEnviar = 2;
  // The NFS-e query the component runs after a cancellation goes by range: the family
  // has no query by number.
  g.ConsultaPorFaixa = true;
  // Access is by key, not by certificate: the emitter's WSChaveAcesso is written as ChaveDigital
  // in GerarIdentificacaoPrestador.
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAcesso = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso("Chave digital")};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps = s.ConsultarFaixaNfse =
      s.CancelarNfse = s.SubstituirNfse = true;
  g.Particularidades.PermiteMaisDeUmServico = g.Particularidades.PermiteTagOutrasInformacoes = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The loop goes over pointers so that the settings themselves are changed, not copies of them. A
  // message kind added to the configuration needs its entry here to get the namespace.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns = kNamespace;
  // Every message against the family's schema, which the program does not ship: with the
  // city's package installed the messages are checked against it, without it each RPS
  // for what every layout requires.
  SchemaUnico(ConfigSchemas(), "nfse_v_1.00.xsd");
  ConfigSchemas().Validar = true;
}

// An explicit choice of the caller is kept as it is. Only meAutomatico is resolved, by the number
// of loaded notes: 1 gives unit sending, while 3, or 0, gives the asynchronous batch.
TmodoEnvio TZAZiNFSeProviderAgili::ModoEnvioEmitir(TmodoEnvio pedido) {
  if (pedido != TmodoEnvio::meAutomatico) return pedido;
  return owner_.NotasFiscais.Count() == 1 ? TmodoEnvio::meUnitario : TmodoEnvio::meLoteAssincrono;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderAgili::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Agili>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderAgili::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Agili>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderAgili::CriarServiceClient(TMetodo metodo) {
  // The address check runs before the client is built, for the configured environment and this
  // method.
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceAgili>(owner_, metodo, EnderecoDoServico(metodo), "POST",
                                                     "application/xml");
}

// ---------------- codes ----------------

std::string TZAZiNFSeProviderAgili::SimNaoToStr(TnfseSimNao t) const { return agiliParaTexto(kAgiliSimNao, t); }
TnfseSimNao TZAZiNFSeProviderAgili::StrToSimNao(bool& ok, std::string_view s) const {
  return agiliDoTexto(kAgiliSimNao, ok, s, TnfseSimNao::snNao);
}
std::string TZAZiNFSeProviderAgili::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const {
  return agiliParaTexto(kAgiliRegime, t);
}
// Reads with the longer table, so "-1" is recognised although the writing table has no entry for
// it.
TnfseRegimeEspecialTributacao TZAZiNFSeProviderAgili::StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const {
  return agiliDoTexto(kAgiliRegimeLeitura, ok, s, R::retNenhum);
}
std::string TZAZiNFSeProviderAgili::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const {
  return agiliParaTexto(kAgiliRegimeDescricao, t);
}
std::string TZAZiNFSeProviderAgili::ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const {
  return agiliParaTexto(kAgiliResponsavel, t);
}
// An unknown code reads as rtTomador, the same value "-1" gives, so callers must look at ok before
// trusting the result.
TnfseResponsavelRetencao TZAZiNFSeProviderAgili::StrToResponsavelRetencao(bool& ok, std::string_view s) const {
  return agiliDoTexto(kAgiliResponsavel, ok, s, TnfseResponsavelRetencao::rtTomador);
}
std::string TZAZiNFSeProviderAgili::ExigibilidadeISSToStr(TnfseExigibilidadeISS t) const {
  return agiliParaTexto(kAgiliExigibilidade, t);
}
TnfseExigibilidadeISS TZAZiNFSeProviderAgili::StrToExigibilidadeISS(bool& ok, std::string_view s) const {
  // Read with the table it is written with: the "-8" of a fixed ISS that goes out comes
  // back in the NFS-e and in the note's own RPS, and reads as what it was.
  return agiliDoTexto(kAgiliExigibilidade, ok, s, X::exiExigivel);
}
std::string TZAZiNFSeProviderAgili::TipoRPSToStr(TTipoRPS t) const { return agiliParaTexto(kAgiliTipoRps, t); }
TTipoRPS TZAZiNFSeProviderAgili::StrToTipoRPS(bool& ok, std::string_view s) const {
  return agiliDoTexto(kAgiliTipoRps, ok, s, TTipoRPS::trRPS);
}

// ---------------- requests ----------------

std::string TZAZiNFSeProviderAgili::PrepararRpsParaLote(const std::string& rps) {
  // The element's content, whatever prefix its tags carry.
  const std::string conteudo = ExtrairConteudoTag(rps, "InfDeclaracaoPrestacaoServico", false, true);
  // An RPS without the inner element adds nothing to the message, not even an empty declaration.
  if (conteudo.empty()) return {};
  return "<DeclaracaoPrestacaoServico>" + conteudo + "</DeclaracaoPrestacaoServico>";
}

// Runs before a message is built, since GerarIdentificacaoPrestador writes any length other than
// 14 as Cpf. A document of 13 digits therefore stops here with X130. An empty one passes, and the
// CpfCnpj element is then left out. Punctuation doesn't count, as only the digits are measured.
bool TZAZiNFSeProviderAgili::ConferirEmitente(TNFSeWebserviceResponse& r) {
  const std::string d = digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ);
  if (d.empty() || d.size() == 11 || d.size() == 14) return true;
  AdicionarErro(r, "X130",
                "Emitente.CNPJ inválido: " + std::to_string(d.size()) + " dígitos (CPF tem 11 e CNPJ tem 14).");
  return false;
}

// Starts a message with its root and UnidadeGestora as the first child. The returned element
// belongs to d, so the caller must keep the document alive while adding to it.
E TZAZiNFSeProviderAgili::IniciarMensagem(pd::XmlDocument& d, const char* raiz) {
  E e = d.createRoot(raiz, kNamespace);
  e.addChild("UnidadeGestora", owner_.Configuracoes.Geral.CNPJPrefeitura);
  return e;
}

void TZAZiNFSeProviderAgili::GerarIdentificacaoPrestador(E pai) {
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  E p = pai.addChild("IdentificacaoPrestador");
  p.addChild("ChaveDigital", em.WSChaveAcesso);
  const std::string d = digitsOf(em.CNPJ);
  // The tag depends on the length alone: 14 digits go as Cnpj and the rest as Cpf, which after
  // ConferirEmitente can only mean 11.
  if (!d.empty()) p.addChild("CpfCnpj").addChild(d.size() == 14 ? "Cnpj" : "Cpf", d);
  p.addChild("InscricaoMunicipal", em.InscMun);
}

void TZAZiNFSeProviderAgili::PrepararEmitir(TNFSeEmiteResponse& r) {
  // On failure the error is already in r, and the base preparation, with everything it would
  // generate, is skipped.
  if (!ConferirEmitente(r)) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

// A declaration the generator may have written is removed before this one is put in front, because
// XML allows only one and only at the very start. The result is kept in the note, where
// GerarMsgDadosEmitir and PrepararSubstituiNFSe take it from.
std::string TZAZiNFSeProviderAgili::GerarRps(TNotaFiscal& nota) {
  // Stored with the UTF-8 declaration, on one line, unsigned.
  nota.XmlRps = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + agiliSemQuebras(agiliSemDeclaracao(nota.GerarXML()));
  return nota.XmlRps;
}

std::string TZAZiNFSeProviderAgili::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string&) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  std::string lista;
  // Uses the text stored in each note, so GerarRps must have run for the notes before this point;
  // a note changed afterwards would go out with its old content.
  for (std::size_t i = 0; i < notas.Count(); ++i) lista += PrepararRpsParaLote(notas[i].XmlRps);
  lista = agiliSemQuebras(lista);
  pd::XmlDocument d;
  if (r.ModoEnvio == TmodoEnvio::meUnitario) {
    E raiz = IniciarMensagem(d, "GerarNfseEnvio");
    // An empty marker that agiliComDeclaracoes swaps for the declaration text. This message
    // carries no provider identification or version of its own at root level, unlike the batch.
    raiz.addChild("DeclaracaoPrestacaoServico");
    return agiliComDeclaracoes(d, "DeclaracaoPrestacaoServico", lista);
  }
  E raiz = IniciarMensagem(d, "EnviarLoteRpsEnvio");
  E lote = raiz.addChild("LoteRps");
  lote.addChild("NumeroLote", r.NumeroLote);
  GerarIdentificacaoPrestador(lote);
  // Counts the loaded notes, not the declarations that ended up in the list.
  lote.addChild("QuantidadeRps", std::to_string(notas.Count()));
  // Also a marker, but this one stays as the wrapper around the declarations.
  lote.addChild("ListaRps");
  raiz.addChild("Versao", "1.00");
  return agiliComDeclaracoes(d, "ListaRps", lista);
}

void TZAZiNFSeProviderAgili::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  // The checks go in order and the first failure ends the method, so ArquivoEnvio is not set by it
  // and the response holds one error from here.
  if (core::trimControl(r.Protocolo).empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  if (!ConferirEmitente(r)) return;
  pd::XmlDocument d;
  E raiz = IniciarMensagem(d, "ConsultarLoteRpsEnvio");
  GerarIdentificacaoPrestador(raiz);
  raiz.addChild("Protocolo", r.Protocolo);
  raiz.addChild("Versao", "1.00");
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderAgili::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(r.SerieRps).empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
  // The value is only checked for being present. It isn't converted through the RPS type table, so
  // the caller must pass the code the layout expects, such as "-2" for trRPS.
  if (core::trimControl(r.TipoRps).empty()) return AdicionarErro(r, "X104", "Tipo do Rps não informado.");
  if (!ConferirEmitente(r)) return;
  pd::XmlDocument d;
  E raiz = IniciarMensagem(d, "ConsultarNfseRpsEnvio");
  E id = raiz.addChild("IdentificacaoRps");
  id.addChild("Numero", r.NumeroRps);
  id.addChild("Serie", r.SerieRps);
  // The type goes as the caller gave it.
  id.addChild("Tipo", r.TipoRps);
  GerarIdentificacaoPrestador(raiz);
  raiz.addChild("Versao", "1.00");
  r.ArquivoEnvio = d.toString(false);
}

// Range and period queries share one message, which has room only for a first and a last number,
// so a period query needs both numbers too. Search by verification code is refused with X001, and
// the remaining kinds go to the base class.
void TZAZiNFSeProviderAgili::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  switch (i.tpConsulta) {
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo: break;
    case TtpConsulta::tcPorCodigoVerificacao: return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
    default: return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  }
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X105", "Número Inicial da NFSe não informado.");
  if (core::trimControl(i.NumeroFinNFSe).empty()) return AdicionarErro(r, "X106", "Número Final da NFSe não informado.");
  if (!ConferirEmitente(r)) return;
  // Sets the method to the range query, so that a period query also goes out as one.
  r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
  pd::XmlDocument d;
  E raiz = IniciarMensagem(d, "ConsultarNfseFaixaEnvio");
  GerarIdentificacaoPrestador(raiz);
  raiz.addChild("NumeroNfseInicial", i.NumeroIniNFSe);
  raiz.addChild("NumeroNfseFinal", i.NumeroFinNFSe);
  raiz.addChild("Versao", "1.00");
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderAgili::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CodCancelamento).empty()) return AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
  if (core::trimControl(i.MotCancelamento).empty()) return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  if (!ConferirEmitente(r)) return;
  pd::XmlDocument d;
  E raiz = IniciarMensagem(d, "CancelarNfseEnvio");
  E ped = raiz.addChild("PedidoCancelamento");
  E id = ped.addChild("IdentificacaoNfse");
  id.addChild("Numero", i.NumeroNFSe);
  // The provider is identified inside IdentificacaoNfse, next to the note's number, and not under
  // the root as in the queries.
  GerarIdentificacaoPrestador(id);
  ped.addChild("CodigoCancelamento", i.CodCancelamento);
  ped.addChild("JustificativaCancelamento", i.MotCancelamento);
  // The version belongs to PedidoCancelamento here, while the queries put it under the root.
  ped.addChild("Versao", "1.00");
  r.ArquivoEnvio = d.toString(false);
}

// Exactly one note must be loaded, the substitute; the note being replaced is named only by the
// request in PedCanc. With none loaded the answer is X002, with two it is X003 with the count.
void TZAZiNFSeProviderAgili::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (core::trimControl(r.PedCanc).empty()) return AdicionarErro(r, "X107", "Pedido de Cancelamento não informado.");
  if (notas.Count() == 0) return AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (notas.Count() > 1)
    return AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: " +
                                        std::to_string(notas.Count()));
  TNotaFiscal& n = notas[0];
  // Generated again here so that the message carries the note as it is now, and saved before the
  // request is assembled.
  GerarRps(n);
  SalvarXmlRps(n);
  pd::XmlDocument d;
  // The root gets just the marker, without UnidadeGestora. Because this marker is replaced whole,
  // the cancellation request and the declaration end up side by side under the root, in that
  // order.
  d.createRoot("SubstituirNfseEnvio", kNamespace).addChild("DeclaracaoPrestacaoServico");
  // The cancellation request (already written by the XML writer) and the substitute RPS.
  r.ArquivoEnvio =
      agiliComDeclaracoes(d, "DeclaracaoPrestacaoServico", r.PedCanc + PrepararRpsParaLote(n.XmlRps));
}

// ---------------- answers ----------------

void TZAZiNFSeProviderAgili::ProcessarMensagemErros(E raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                                                    const std::string& mensagem) {
  if (!raiz) return;
  // One list: a second could hold the error the first does not.
  E no = comum::FilhoUnico(raiz, lista);
  // Without a list element the messages are looked for directly under the root, so a refusal given
  // in either form is collected.
  if (!no) no = raiz;
  for (E m : no.children(mensagem)) {
    TNFSeEventoCollectionItem& e = r.Erros.New();
    e.Codigo = agiliTexto(m, "Codigo");
    e.Descricao = agiliTexto(m, "Mensagem");
    e.Correcao = agiliTexto(m, "Correcao");
  }
}

// True means the answer could be loaded, not that the service accepted the request: an answer with
// refusals also returns true, with Sucesso false, and the callers go on reading it. Sucesso is
// worked out here once, from the errors known at this point.
bool TZAZiNFSeProviderAgili::LerResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::ErroVazio)) return false;
  ProcessarMensagemErros(d.root(), r, "ListaMensagemRetorno", "MensagemRetorno");
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

TNotaFiscal* TZAZiNFSeProviderAgili::GuardarNFSe(E nfse, const std::string& numeroRps) {
  // The element as a document of its own (the answer's namespace declared on it).
  const std::string xml = nfse.standaloneXml();
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The search may find no note. The null pointer is then passed on, and whatever note
  // CarregarXmlNFSe returns is the one saved; if it returns null, nothing is saved and the caller
  // gets null.
  TNotaFiscal* n = notas.FindByRps(numeroRps);
  n = CarregarXmlNFSe(n, xml);
  if (n) SalvarXmlNfse(*n);
  return n;
}

namespace {
// The RPS identification of a returned NFS-e; empty when it names no RPS.
E agiliIdentificacaoRps(E nfse) {
  // Each level is tested before going down to the next, so a missing Rps gives an empty element,
  // which the callers test as false.
  E id = nfse.child("DeclaracaoPrestacaoServico");
  id = id ? id.child("Rps") : E();
  return id ? id.child("IdentificacaoRps") : E();
}
}  // namespace

// Gathers the NFS-e that name an RPS, the same ones the storing loops accept, and hands them over
// together. Both callers do this before their loop, so the whole list is read before the first
// note is stored.
void TZAZiNFSeProviderAgili::LerListaAntes(const std::vector<E>& lista) {
  std::vector<std::string> xmls;
  for (E n : lista)
    if (agiliIdentificacaoRps(n)) xmls.push_back(n.standaloneXml());
  comum::LerNotasAntes(*this, xmls);
}

// Returns the RPS number of the last NFS-e that names one: with RPS 5, then 8, then an NFS-e
// without RPS, the result is "8". It is empty when none names an RPS, and an empty list also adds
// X203.
std::string TZAZiNFSeProviderAgili::GuardarLista(TNFSeWebserviceResponse& r, const std::vector<E>& lista) {
  if (lista.empty()) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return {};
  }
  LerListaAntes(lista);
  std::string ultimo;
  for (E n : lista) {
    E id = agiliIdentificacaoRps(n);
    // An NFS-e that names no RPS belongs to no note: the others are still read.
    if (!id) continue;
    ultimo = agiliTexto(id, "Numero");
    GuardarNFSe(n, ultimo);
  }
  return ultimo;
}

void TZAZiNFSeProviderAgili::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    E raiz = d.root();
    if (E dr = comum::FilhoUnico(raiz, "DataRecebimento"))
      r.Data = leitura::DataHora(core::trimControl(dr.text()), "DataRecebimento");
    r.Protocolo = agiliTexto(raiz, "Protocolo");
    const std::vector<E> lista = raiz.children("Nfse");
    // Reads the whole list before the loop below begins to store notes and fill the summaries.
    LerListaAntes(lista);
    for (E n : lista) {
      E id = agiliIdentificacaoRps(n);
      if (!id) continue;
      // The summary is a reference into the collection, filled in place. It is created only after
      // the RPS check, so a skipped NFS-e leaves no blank entry.
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.NumeroRps = agiliTexto(id, "Numero");
      s.SerieRps = agiliTexto(id, "Serie");
      s.NumeroNota = agiliTexto(n, "Numero");
      s.CodigoVerificacao = agiliTexto(n, "CodigoAutenticidade");
      s.Situacao = agiliTexto(comum::FilhoUnico(n, "SituacaoNfse"), "Codigo");
      s.DescSituacao = agiliDescSituacao(s.Situacao);
      // The file name exists only once the note is loaded and saved, so it is copied after
      // GuardarNFSe.
      if (TNotaFiscal* nota = GuardarNFSe(n, s.NumeroRps)) s.NomeArq = nota->NomeArq;
      // In unit mode the single result is repeated on the response itself, so callers needn't go
      // through the summaries. In batch mode these fields are left alone.
      if (r.ModoEnvio == TmodoEnvio::meUnitario) {
        r.NumeroRps = s.NumeroRps;
        r.NumeroNota = s.NumeroNota;
        r.CodigoVerificacao = s.CodigoVerificacao;
        r.SerieRps = s.SerieRps;
        r.Situacao = s.Situacao;
        r.DescSituacao = s.DescSituacao;
      }
    }
    // A single RPS is answered with its NFS-e: an answer without any and without a
    // refusal issued nothing the program knows of.
    if (r.ModoEnvio == TmodoEnvio::meUnitario && lista.empty() && r.Erros.Count() == 0)
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // A batch is answered with the protocol its queries need: without it, its NFS-e or a
    // refusal, what became of the batch is not known.
    if (r.ModoEnvio != TmodoEnvio::meUnitario && lista.empty() && r.Erros.Count() == 0 &&
        core::trimControl(r.Protocolo).empty())
      AdicionarErro(r, "X202", "Resposta sem o número do protocolo.");
  } catch (const std::exception& e) {
    // Nothing is rolled back: summaries and notes stored before the exception stay, with this
    // error beside them.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderAgili::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    E raiz = d.root();
    r.Situacao = agiliTexto(raiz, "Situacao");
    // An answer without ListaNfse is accepted, and then only the situation is filled. A list that
    // is present but holds no Nfse does become X203, through GuardarLista.
    if (E l = comum::FilhoUnico(raiz, "ListaNfse")) GuardarLista(r, l.children("Nfse"));
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderAgili::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    // Here the Nfse elements stand directly under the root, with no list element around them.
    const std::string rps = GuardarLista(r, d.root().children("Nfse"));
    // The number that was asked for is kept when the answer gives none.
    if (!rps.empty()) r.NumeroRps = rps;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderAgili::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    // As in the batch query, a missing list adds no error, while an empty one gives X203.
    if (E l = comum::FilhoUnico(d.root(), "ListaNfse")) GuardarLista(r, l.children("Nfse"));
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderAgili::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    E raiz = d.root();
    if (E dh = comum::FilhoUnico(raiz, "DataHora"))
      r.Data = leitura::DataHora(core::trimControl(dh.text()), "DataHora");
    r.Protocolo = agiliTexto(raiz, "ProtocoloRequerimentoCancelamento");
    // Neither a refusal nor the request's time or protocol: nothing says the note was
    // cancelled (an empty or unrelated answer).
    if (r.Erros.Count() == 0 && r.Data.isEmpty() && core::trimControl(r.Protocolo).empty()) {
      AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
      // Needed because LerResposta had already set Sucesso to true, before this error was added.
      r.Sucesso = false;
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderAgili::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    E ret = comum::FilhoUnico(d.root(), "RetSubstituicao");
    // Each step down is guarded, so an answer without RetSubstituicao skips the date instead of
    // failing.
    E subst = ret ? comum::FilhoUnico(ret, "NfseSubstituida") : E();
    if (E dh = subst ? comum::FilhoUnico(subst, "DataHora") : E())
      r.RetCancelamento.DataHora = leitura::DataHora(core::trimControl(dh.text()), "DataHora");
    E nova = ret ? comum::FilhoUnico(ret, "NfseSubstituidora") : E();
    // A missing substitute is passed as an empty list, so GuardarLista reports it as X203 just
    // like an empty one.
    GuardarLista(r, nova ? nova.children("Nfse") : std::vector<E>());
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
