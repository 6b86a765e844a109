/*
 * Connects the component to the SigISSWeb REST service: login, issue, query by RPS and
 * cancellation. Each operation has a Preparar method that checks the input and sets the body,
 * FpPath, FpMethod and FpMimeType, and a TratarRetorno method that reads the answer.
 * CriarServiceClient builds the client from those shared fields, so it has to run after the
 * Preparar method. The login must come first, since the other three calls send its token as the
 * Authorization header. Messages in the answers end up in Erros, and the later steps test its
 * count before they store or confirm anything.
 */
#include "dfe/nfse/providers/sigissweb/provider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/eiss/provider.h"
#include "dfe/nfse/providers/sigissweb/gravar_xml.h"
#include "dfe/nfse/providers/sigissweb/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using SW = pd::XmlElement;

// Serves two purposes: it opens each message to issue, and chamar() recognises it to decide on the
// ISO-8859-1 conversion. Any change to its text reaches both, because the comparison is exact.
constexpr const char* kSwDeclaracao = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
// Compared letter by letter with the trimmed description. A different wording from the city would
// be treated as an error message.
constexpr const char* kSwSucesso = "Operação concluída com sucesso";

std::string swTexto(SW no, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(no, {nome});
  if (!no) return {};
  // Looks at direct children only and ignores a namespace prefix, so "ns:serie" matches "serie".
  // Letter case counts. A missing element and an empty one both give an empty string.
  for (SW c = no.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return core::trimControl(c.text());
  }
  return {};
}

// UTF-8 as ISO-8859-1: code points above 255 become "?".
std::string swLatin1(const std::string& s) {
  std::string r;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned cp = c;
    std::size_t n = 1;
    // The lead byte tells the length of the sequence and holds the top bits. For C3 A7 (ç) cp
    // starts at 3 and becomes 3 * 64 + 39 = 231, written as the single byte E7. E2 82 AC (the euro
    // sign) comes to 8364 and is written as "?".
    if (c >= 0xF0) cp = c & 7, n = 4;
    else if (c >= 0xE0) cp = c & 15, n = 3;
    else if (c >= 0xC0) cp = c & 31, n = 2;
    // The test against s.size() stops a sequence cut off at the end of the text from being read
    // past it.
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 63);
    r += cp < 256 ? static_cast<char>(cp) : '?';
    i += n;
  }
  return r;
}

std::string swSemQuebras(std::string t) {
  // The breaks are removed and nothing is put in their place, so two lines are joined without a
  // space.
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return t;
}

// Also read by position: TributacaoDescricao uses the index of the match here in the table below.
const std::pair<TTributacao, const char*> kSwTributacao[] = {
    {TTributacao::ttIsentaISS, "1"},           {TTributacao::ttImune, "2"},
    {TTributacao::ttExigibilidadeSusp, "3"},   {TTributacao::ttTributavel, "4"},
    {TTributacao::ttNaoIncidencianoMunic, "5"}, {TTributacao::ttTributavelSN, "6"},
    {TTributacao::ttTributavelFixo, "7"},      {TTributacao::ttNaoTributavel, "8"},
    {TTributacao::ttMEI, "9"}};
// Must keep the order and the length of kSwTributacao, as the entry at the same index is the
// description returned.
const char* const kSwTributacaoDescricao[] = {"1 - Isenta de ISS",
                                             "2 - Imune",
                                             "3 - Exigibilidade Susp.Dec.J/Proc.A",
                                             "4 - Tributável",
                                             "5 - Não Incidência no Município",
                                             "6 - Tributável S.N.",
                                             "7 - Tributável Fixo",
                                             "8 - Não Tributável",
                                             "9 - Micro Empreendedor Individual(MEI)"};

}  // namespace

std::string EmbrulharTextoSigISSWeb(const std::string& texto) {
  // Gives a plain-text answer the shape of an XML one, so that ProcessarMensagensSigISSWeb finds
  // it under "erros" and reports it as an error with that text and no code.
  return tratamento::DecodificarEntidades("<a><erros><erro><codigo></codigo><descricao>" + pd::escapeXml(texto) +
                                          "</descricao><correcao></correcao></erro></erros></a>");
}

void ProcessarMensagensSigISSWeb(SW raiz, TNFSeWebserviceResponse& r, const std::string& item, const std::string& grupo) {
  if (!raiz) return;
  SW g = raiz.child(grupo);
  // Some answers may carry the items without the group; the search then goes over the children of
  // the root itself.
  if (!g) g = raiz;
  for (SW m = g.firstChild(); m; m = m.nextSibling()) {
    std::string n = m.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n != item) continue;
    const std::string d = swTexto(m, "descricao");
    // The success text arrives in the same list as the refusals. Without this skip a successful
    // operation would be reported as failed.
    if (d == kSwSucesso) continue;
    TNFSeEventoCollectionItem& e = r.Erros.New();
    // An item with an empty description is still recorded, as anything but the success text counts
    // as an error.
    e.Codigo = swTexto(m, "codigo");
    e.Descricao = d;
  }
}

// The city's success message among the answer's messages.
static bool swConfirmado(SW raiz) {
  // Walks the messages as ProcessarMensagensSigISSWeb does, but looks for the one text that method
  // leaves out. The confirmation leaves no trace in Erros, so it has to be searched for in the
  // document again.
  if (!raiz) return false;
  SW g = raiz.child("erros");
  if (!g) g = raiz;
  for (SW m = g.firstChild(); m; m = m.nextSibling()) {
    std::string n = m.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == "erro" && swTexto(m, "descricao") == kSwSucesso) return true;
  }
  return false;
}

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceSigISSWeb::chamar(const std::string& msg, bool comToken) {
  // Must be set before Executar, because DefinirCabecalhos decides by this flag whether the token
  // goes out.
  FAjustaSetHeader = comToken;
  // Keeps the message as it was, before the conversion below changes its bytes.
  msgOrig_ = msg;
  std::string m = msg;
  // The body goes in the encoding its declaration names.
  if (m.rfind(kSwDeclaracao, 0) == 0) m = swLatin1(m);
  return Executar("", m, {}, {});
}

// The login goes without the Authorization header, as it is the call that obtains the token.
std::string TZAZiNFSeXWebserviceSigISSWeb::GerarToken(const std::string&, const std::string& m) { return chamar(m, false); }
std::string TZAZiNFSeXWebserviceSigISSWeb::GerarNFSe(const std::string&, const std::string& m) { return chamar(m, true); }
std::string TZAZiNFSeXWebserviceSigISSWeb::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  return chamar(m, true);
}
std::string TZAZiNFSeXWebserviceSigISSWeb::Cancelar(const std::string&, const std::string& m) { return chamar(m, true); }

void TZAZiNFSeXWebserviceSigISSWeb::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  TZAZiNFSeXWebserviceRest::DefinirCabecalhos(headers);
  // No "Bearer" is added here: TratarRetornoGerarToken stores the whole text of the answer, which
  // already contains the word.
  if (FAjustaSetHeader) headers.emplace_back("Authorization", owner_.WebService.GerarToken.Token);
}

bool TZAZiNFSeXWebserviceSigISSWeb::RespostaDeServico(const std::string& corpo) {
  // A plain-text refusal is the service's own answer too; an HTML page is not.
  const std::string t = core::lowerAscii(core::trimControl(corpo));
  // The text was put in lower case above, so "<HTML" is caught too. An empty body does not count
  // as an answer of the service.
  return !t.empty() && t.find("<html") == std::string::npos;
}

std::string TZAZiNFSeXWebserviceSigISSWeb::TratarXmlRetornado(const std::string& resposta) {
  // Bytes that are not valid UTF-8 are taken as Windows-1252, so accented letters survive
  // whichever of the two encodings the answer uses.
  std::string t = core::isValidUtf8(resposta) ? resposta : core::cp1252ToUtf8(resposta);
  t = core::trimControl(tratamento::RemoverDeclaracao(t));
  const std::size_t a = t.find('<');
  // Without a "<" and a later ">" the answer is not XML, and it is wrapped as an error message.
  if (a == std::string::npos || t.find('>', a) == std::string::npos) return EmbrulharTextoSigISSWeb(t);
  // The entities are decoded first, for answers that carry their XML escaped. The loose "&" is
  // dealt with last, so that one set free by the decoding is covered as well.
  t = tratamento::DecodificarEntidades(t);
  t = tratamento::ApertarTags(t);
  t = RetirarQuebrasJson(t);
  // A bare "&" of a text (the city writes company names so) as "&amp;", entities kept.
  return tratamento::EscaparEComercialSolto(tratamento::RemoverPrefixos(t));
}

std::string TZAZiNFSeXWebserviceSigISSWeb::Mascarar(const std::string& texto) const {
  std::string t = TZAZiNFSeXWebserviceRest::Mascarar(texto);
  const std::string token = core::trimControl(owner_.WebService.GerarToken.Token);
  // A token of fewer than 3 characters is not replaced on its own, since it would also match
  // unrelated parts of the text.
  if (token.size() >= 3) t = core::replaceAll(std::move(t), token, "********");
  // Covers a token that is not the stored one, such as the one in the login answer itself. The
  // mask runs from after "Bearer " to the next tag, quote, space or line end: in "Bearer abc<" the
  // three letters are replaced. Moving p past the word on each turn keeps the loop from finding
  // the same place again.
  for (std::size_t p = 0; (p = t.find("Bearer ", p)) != std::string::npos;) {
    p += 7;
    std::size_t f = p;
    while (f < t.size() && t[f] != '<' && t[f] != '"' && t[f] != ' ' && t[f] != '\r' && t[f] != '\n') ++f;
    if (f > p) t.replace(p, f - p, "********");
  }
  return t;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigISSWeb(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSigISSWeb>(c);
}

void TZAZiNFSeProviderSigISSWeb::Configuracao() {
  // The base settings come first, so that the ones below replace them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // LerXml of the reader takes this value to restore the line breaks of the description.
  g.QuebradeLinha = "|";
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaLote = g.ConsultaNFSe = false;
  g.CancPreencherMotivo = true;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerLogin = true;
  // PrepararGerarToken refuses to go on without either of these two credentials.
  g.Autenticacao.Credenciais = {credencial::Usuario("Login"), credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // These are the four operations for which this provider has a Preparar and a TratarRetorno
  // method.
  s.EnviarUnitario = s.GerarToken = s.ConsultarRps = s.CancelarNfse = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The messages carry no namespace, in line with the writer, which creates the root with an empty
  // one.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.CancelarNFSe, &m.GerarNFSe, &m.GerarToken})
    e->xmlns.clear();
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSigISSWeb::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_SigISSWeb>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSigISSWeb::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_SigISSWeb>(*this, n);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSigISSWeb::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  // Path, method and type come from the last Preparar method that reached its end. After a failed
  // check they still hold the values of an earlier operation, so a client must not be built then.
  return std::make_unique<TZAZiNFSeXWebserviceSigISSWeb>(owner_, metodo, EnderecoDoServico(metodo) + FpPath, FpMethod,
                                                         FpMimeType);
}

// The RPS goes on a single line.
std::string TZAZiNFSeProviderSigISSWeb::GerarRps(TNotaFiscal& nota) { return swSemQuebras(nota.GerarXML()); }
std::string TZAZiNFSeProviderSigISSWeb::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) { return rps; }

void TZAZiNFSeProviderSigISSWeb::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // Both counts are tested before the return, and nothing is generated or saved when either fails.
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003",
                  "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                      " RPS) excedido. Quantidade atual: " + std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    n.XmlRps = GerarRps(n);
    SalvarXmlRps(n);
    // Any declaration the note's XML has is taken off and the fixed one put in front, so that the
    // text starts exactly as chamar() expects.
    lista += kSwDeclaracao + tratamento::RemoverDeclaracao(n.XmlRps);
  }
  r.ArquivoEnvio = kSwDeclaracao + tratamento::RemoverDeclaracao(lista);
  // The same text is kept in the list of notes as the original message sent.
  notas.XMLLoteOriginal = r.ArquivoEnvio;
  FpPath = "rest/nfes";
  FpMethod = "POST";
  FpMimeType = "text/xml";
}

bool TZAZiNFSeProviderSigISSWeb::carregar(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  // A false result means there is no root to read, and the callers stop there. True only means
  // that the document was read: the city's refusals are in r.Erros by then and have to be tested
  // separately.
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::Falha)) return false;
  ProcessarMensagensSigISSWeb(d.root(), r, "erro", "erros");
  return true;
}

void TZAZiNFSeProviderSigISSWeb::guardarNota(TNFSeWebserviceResponse& r, SW raiz, const std::string& rps) {
  // Nothing is stored from an answer with errors or without a note number, so the callers must add
  // their own errors before calling this.
  if (r.Erros.Count() > 0 || swTexto(raiz, "numero_nf").empty()) return;
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The note already in the list is looked up by its RPS number. With no number or no match, the
  // answer is loaded as a new note and taken from the end of the list.
  TNotaFiscal* n = rps.empty() ? nullptr : notas.FindByRps(rps);
  const std::string xml = raiz.standaloneXml();
  try {
    if (n) {
      n->SetXmlNfse(xml);
    } else {
      notas.LoadFromString(xml);
      n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
    }
    if (n) SalvarXmlNfse(*n);
  } catch (const std::exception& e) {
    // A failure to read or save the note becomes an error in the response and does not escape to
    // the caller.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderSigISSWeb::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  SW raiz = d.root();
  r.CodigoVerificacao = swTexto(raiz, "codigo");
  r.NumeroNota = swTexto(raiz, "numero_nf");
  r.SerieNota = swTexto(raiz, "serie");
  r.NumeroRps = swTexto(raiz, "rps");
  r.SerieRps = swTexto(raiz, "serie_rps");
  r.Data = TNFSeRClass::DataDiaMesAno(swTexto(raiz, "data_emissao"), "data_emissao");
  // An answer without the note's number and without a message is no issued note.
  if (r.Erros.Count() == 0 && core::trimControl(r.NumeroNota).empty())
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  // Comes after the X203 test, so that error also keeps the note from being stored.
  guardarNota(r, raiz, r.NumeroRps);
}

void TZAZiNFSeProviderSigISSWeb::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  // The checks stop at the first missing value, unlike those of PrepararEmitir.
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(r.SerieRps).empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
  r.ArquivoEnvio.clear();
  // The request is all in the address: RPS 12 of series A asks for
  // rest/nfes/pegaxml/12/serierps/A. The values are encoded because a slash inside one would
  // otherwise split the path.
  FpPath = "rest/nfes/pegaxml/" + CodificarParametroUrl(core::trimControl(r.NumeroRps)) + "/serierps/" +
           CodificarParametroUrl(core::trimControl(r.SerieRps));
  FpMethod = "GET";
  FpMimeType = "application/json";
}

void TZAZiNFSeProviderSigISSWeb::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  SW raiz = d.root();
  r.CodigoVerificacao = swTexto(raiz, "codigo");
  r.NumeroNota = swTexto(raiz, "numero_nf");
  r.SerieNota = swTexto(raiz, "serie");
  const std::string rps = swTexto(raiz, "rps");
  // The number and series asked for are kept when the answer does not repeat them, and guardarNota
  // still has a number to find the note by.
  if (!rps.empty()) r.NumeroRps = rps;
  const std::string serie = swTexto(raiz, "serie_rps");
  if (!serie.empty()) r.SerieRps = serie;
  r.Data = TNFSeRClass::DataDiaMesAno(swTexto(raiz, "data_emissao"), "data_emissao");
  // The date and reason of the cancellation are read only for a note marked "S".
  if (swTexto(raiz, "cancelada") == "S") {
    r.Cancelamento.DataHora = TNFSeRClass::DataDiaMesAno(swTexto(raiz, "data_canc"), "data_canc");
    r.Cancelamento.Motivo = swTexto(raiz, "motivo_canc");
  }
  // An answer without the note's number and without a message is no note found.
  if (r.Erros.Count() == 0 && core::trimControl(r.NumeroNota).empty())
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  guardarNota(r, raiz, r.NumeroRps);
}

void TZAZiNFSeProviderSigISSWeb::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.SerieNFSe).empty()) return AdicionarErro(r, "X112", "Série da NFSe não informada.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  r.ArquivoEnvio.clear();
  // Number, series and reason all travel in the path, which is why none of them may be empty. The
  // reason is free text and needs the encoding most.
  FpPath = "rest/nfes/cancela/" + CodificarParametroUrl(core::trimControl(i.NumeroNFSe)) + "/serie/" +
           CodificarParametroUrl(core::trimControl(i.SerieNFSe)) + "/motivo/" +
           CodificarParametroUrl(core::trimControl(i.MotCancelamento));
  FpMethod = "GET";
  FpMimeType = "application/json";
}

void TZAZiNFSeProviderSigISSWeb::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!carregar(r, d)) return;
  r.Protocolo = swTexto(d.root(), "protocolo");
  r.Situacao = swTexto(d.root(), "codigoStatus");
  // Confirmed by a protocol or by the city's success message; an answer with neither
  // and no refusal says nothing of the note, and the note is not marked cancelled.
  if (r.Erros.Count() == 0 && r.Protocolo.empty() && !swConfirmado(d.root()))
    AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
  // A cancellation the municipality confirmed: the invoice's caller marks it cancelled.
  if (r.Erros.Count() == 0) {
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    // The time is the component's own clock at the moment the answer is handled, not a date given
    // by the city.
    r.RetCancelamento.DataHora = owner_.Relogio.agora();
  }
}

void TZAZiNFSeProviderSigISSWeb::PrepararGerarToken(TNFSeGerarTokenResponse& r) {
  // Cleared before the checks, so a login that is refused here leaves no earlier token in the
  // response.
  r.Token.clear();
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(e.WSUser).empty()) return AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
  if (core::trimControl(e.WSSenha).empty()) return AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  // Only the digits are sent, so a login typed with dots, slash and hyphen works too. The password
  // goes unchanged.
  o["login"] = digitsOf(e.WSUser);
  o["senha"] = e.WSSenha;
  // dump() escapes quotes and backslashes in the password; it throws when the text is not valid
  // UTF-8.
  r.ArquivoEnvio = o.dump();
  FpPath = "rest/login";
  FpMethod = "POST";
  FpMimeType = "application/json";
}

void TZAZiNFSeProviderSigISSWeb::TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) {
  // The first "descricao" (any letter case) holds the bearer text.
  const std::string& t = r.ArquivoRetorno;
  // Lowering ASCII letters keeps each byte in its place, so positions found in this copy are valid
  // in the original, from which the token is cut with its letter case intact.
  const std::string baixo = core::lowerAscii(t);
  const std::size_t a = baixo.find("<descricao>");
  if (a != std::string::npos) {
    const std::size_t f = baixo.find("</descricao>", a);
    // 11 is the length of "<descricao>". A missing closing tag gives an empty text, which then
    // fails the "Bearer" test.
    const std::string conteudo =
        f == std::string::npos ? std::string() : core::trimControl(t.substr(a + 11, f - a - 11));
    // Letter case counts here. A description without the word is a refusal, not a token, and falls
    // through to the message reading below.
    if (conteudo.find("Bearer") != std::string::npos) {
      r.Token = conteudo;
      return;
    }
  }
  pd::XmlDocument d;
  // Called for the errors it records; the token stays empty.
  carregar(r, d);
}

std::string TZAZiNFSeProviderSigISSWeb::TributacaoToStr(TTributacao t) const {
  for (const auto& [v, c] : kSwTributacao)
    if (v == t) return c;
  // A value that is not in the table gives an empty code.
  return {};
}

TTributacao TZAZiNFSeProviderSigISSWeb::StrToTributacao(bool& ok, std::string_view s) const {
  for (const auto& [v, c] : kSwTributacao)
    if (core::equalsIgnoreCase(s, c)) {
      // The caller has to look at ok: an unknown code also returns a valid-looking value,
      // ttIsentaISS, the same as code "1".
      ok = true;
      return v;
    }
  ok = false;
  return TTributacao::ttIsentaISS;
}

std::string TZAZiNFSeProviderSigISSWeb::TributacaoDescricao(TTributacao t) const {
  // The position in the code table is the position in the description table. A value found in
  // neither gives an empty text.
  for (std::size_t i = 0; i < std::size(kSwTributacao); ++i)
    if (kSwTributacao[i].first == t) return kSwTributacaoDescricao[i];
  return {};
}

}  // namespace orvane::dfe::nfse
