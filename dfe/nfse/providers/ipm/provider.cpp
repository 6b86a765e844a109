/*
 * Builds the messages of the IPM service, chooses the address and headers they go out with, and
 * turns the answers into responses and updated notes. A Preparar or GerarMsg step checks the
 * input, writes the message and leaves the variable parts of the address in FpParametro, FPath and
 * FMethod; CriarServiceClient reads them, so it has to run afterwards. The webservice class brings
 * whatever came back (JSON, plain text, XML in another encoding) to one XML shape, and
 * TratarRetorno parses that for the sending, the queries and the cancellation alike. The DANFSE
 * goes its own way, with a GET and an answer that is a PDF or JSON. The 1.01 classes differ in
 * credentials, in the reader and writer they create and in a few element names.
 */
#include "dfe/nfse/providers/ipm/provider.h"

#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/json.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/ipm/gravar_xml.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/ipm/ler_xml.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;
using json = nlohmann::json;
using E = pd::XmlElement;

namespace {

// Enough for element text only: quotes stay as they are, so the result must not go into an
// attribute. A text already escaped is escaped again, "&amp;" becoming "&amp;amp;".
std::string ipmEscapar(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// Every XML declaration taken out, in one pass: an answer of many costs no more than its
// length. A declaration left open ends the search; what follows stays as it is.
std::string ipmSemDeclaracao(const std::string& s) {
  // `p` is where the text not yet copied begins. For `<?xml version="1.0"?><a/>` nothing precedes
  // the declaration, `p` moves just past its "?>", and the final append copies "<a/>".
  std::string r;
  r.reserve(s.size());
  std::size_t p = 0;
  for (std::size_t i; (i = s.find("<?xml", p)) != std::string::npos;) {
    const std::size_t f = s.find("?>", i);
    if (f == std::string::npos) break;
    r.append(s, p, i - p);
    p = f + 2;
  }
  return r.append(s, p, std::string::npos);
}

// The breaks are dropped, not replaced by a space: "a\nb" becomes "ab", inside an element's text
// as well as between elements.
std::string ipmSemQuebras(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '\r' && c != '\n' && c != '\t') r += c;
  return r;
}

std::string ipmTexto(E no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// The same shape as the service's own messages, so that ProcessarMensagemErros reads both alike.
// Neither text is escaped here: a caller whose text may hold markup has to escape it first.
std::string ipmMensagem(const std::string& codigo, const std::string& texto, bool correcao = true) {
  return "<retorno><mensagem><codigo>" + codigo + "</codigo><Mensagem>" + texto + "</Mensagem>" +
         (correcao ? "<Correcao></Correcao>" : "") + "</mensagem></retorno>";
}

// A string comes without its quotes and any other value as its JSON text, so 404 and "404" both
// read as 404. A missing or null member, or an `o` that is no object, reads as empty.
std::string ipmJsonTexto(const json& o, const char* membro) {
  if (!o.is_object()) return {};
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// The TOM code of the component's municipality.
std::string ipmCidade(const TZAZiNFSeX& c) { return CodIBGEToCodTOM(c.Configuracoes.Geral.CodigoMunicipio()); }

core::DateTime ipmDataHora(E no) {
  return TNFSeR_IPM::DataHoraIPM(ipmTexto(no, "data_nfse"), ipmTexto(no, "hora_nfse"), "data_nfse");
}

// The layout is fixed because MontarXmlNfse cuts it by position: ten characters of date, a space,
// then the time. No date is written as zeros, which DataHoraIPM reads back as no date.
std::string ipmFormatarDataHora(const core::DateTime& t) {
  if (t.dayNumber() == 0) return "00/00/0000 00:00:00";
  const auto c = t.civil();
  char b[32];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year, c.hour, c.minute, c.second);
  return b;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceIPM::GerarNFSe(const std::string&, const std::string& m) { return Executar("", m, {}, {}); }
// As in the other calls here, the first argument is dropped and only the message goes on. The
// operations share this one path; what tells them apart is the message itself and the address the
// client was created with.
std::string TZAZiNFSeXWebserviceIPM::ConsultarLote(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebserviceIPM::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebserviceIPM::ConsultarNFSe(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebserviceIPM::Cancelar(const std::string&, const std::string& m) { return Executar("", m, {}, {}); }
std::string TZAZiNFSeXWebserviceIPM::ObterDANFSE(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}

// The service answers its refusals with the status of an error and its own message.
bool TZAZiNFSeXWebserviceIPM::RespostaDeServico(const std::string& corpo) {
  // Blank bodies and bodies with "<html" anywhere, in upper or lower case, do not count as the
  // service's; any other text does, plain text included.
  return !core::trimControl(corpo).empty() && core::lowerAscii(corpo).find("<html") == std::string::npos;
}

// Everything from "<codigo_html>" on is lost, and closing with "</retorno>" makes well-formed XML
// only when that element is a direct child of the root. A text with no "<" at all, even an empty
// one, becomes a message of code 999.
std::string TZAZiNFSeXWebserviceIPM::AjustarRetorno(const std::string& texto) {
  const std::size_t p = texto.find("<codigo_html>");
  if (p != std::string::npos) return texto.substr(0, p) + "</retorno>";
  if (texto.find('<') == std::string::npos) return ipmMensagem("999", texto, false);
  return texto;
}

// A PDF is returned before anything else touches it, since the conversions below would damage its
// bytes. The declarations go early because the encoding they name may no longer hold once the text
// is converted to UTF-8. JSON that has no "retorno" object gives an empty text, which
// TratarRetorno reports as X201.
std::string TZAZiNFSeXWebserviceIPM::TratarRetornoIPM(const std::string& resposta) {
  if (resposta.find("%PDF-") != std::string::npos) return resposta;
  std::string t = ipmSemDeclaracao(resposta);
  // Only a text that is not valid UTF-8 is taken as cp1252; converting a valid one would turn each
  // accented letter into two characters.
  if (!core::isValidUtf8(t)) t = core::cp1252ToUtf8(t);
  // Looks for an object opening and at least one string value, cheap signs of JSON that are
  // confirmed by parsing just below.
  if (t.find("{\"") != std::string::npos && t.find("\":\"") != std::string::npos) {
    json o = leitura::Json(t, false);
    if (o.is_discarded() || !o.is_object() || !o.contains("retorno") || !o["retorno"].is_object()) return {};
    const json& ret = o["retorno"];
    std::string codigo = core::trimControl(ipmJsonTexto(ret, "code"));
    // The code is brought to exactly five characters: "1" becomes "00001" and "1234567" becomes
    // "12345". ProcessarMensagemErros compares with five-digit codes, so an unpadded "1" would be
    // counted as an error instead of an alert.
    codigo = codigo.size() >= 5 ? codigo.substr(0, 5) : std::string(5 - codigo.size(), '0') + codigo;
    // The message is text of the XML answer made from it.
    return ipmMensagem(codigo, ipmEscapar(ipmJsonTexto(ret, "msg")));
  }
  t = AjustarRetorno(t);
  // A text without any "<" already became a message in AjustarRetorno, so what arrives here is one
  // such as "a < b", which has an opening sign but no tag. It is escaped and wrapped with an empty
  // code.
  if (t.find('<') == std::string::npos || t.find('>') == std::string::npos) t = ipmMensagem("", ipmEscapar(t));
  // The accented letters' names decoded, then every "&" that is no reference escaped:
  // the service leaves them raw in its texts.
  t = tratamento::EscaparEComercialSolto(tratamento::DecodificarEntidades(t));
  // Runs last, so the parser receives a single line that starts at its root element.
  t = core::trimControl(ipmSemQuebras(ipmSemDeclaracao(t)));
  return t;
}

// LerRespostaDANFSE reads JSON itself, so a DANFSE answer without "<" must reach it unchanged
// instead of being rewritten as an XML message. One that does hold "<" goes through the common
// path, where a PDF is still returned untouched.
std::string TZAZiNFSeXWebserviceIPM::TratarXmlRetornado(const std::string& resposta) {
  if (metodo_ == TMetodo::tmObterDANFSE && resposta.find('<') == std::string::npos) return resposta;
  return TratarRetornoIPM(resposta);
}

// The pair is encoded from its cp1252 bytes, so an accented password gives another header than its
// UTF-8 form would. A ":" in the user would move the point where Basic authentication splits the
// two.
std::string TZAZiNFSeXWebserviceIPM101::AutorizacaoBasic(const std::string& usuario, const std::string& senha) {
  return "Basic " + pd::base64Encode(core::utf8ToCp1252(usuario + ":" + senha));
}

// The switch is the one CriarServiceClient sets for each call: on for the services that need
// credentials, off for the DANFSE, whose headers are left as they came.
void TZAZiNFSeXWebserviceIPM101::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  IZAZiNFSeXProvider* p = owner_.Provider();
  if (!p || !p->ConfigGeral().UseAuthorizationHeader) return;
  // Header names are compared without regard to case, and each match is removed before the new one
  // is added, so exactly one Authorization goes out. `erase` returns the next position; advancing
  // after it would skip a header.
  for (auto it = headers.begin(); it != headers.end();)
    it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
  const auto& e = owner_.Configuracoes.Geral.Emitente;
  headers.emplace_back("Authorization", AutorizacaoBasic(e.WSUser, e.WSSenha));
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderIPM(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderIPM>(c); }
std::shared_ptr<TZAZiNFSeXProvider> criarProviderIPM101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderIPM101>(c);
}

// The base configuration comes first because everything below overrides it.
void TZAZiNFSeProviderIPM::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  AplicarParams();
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaNFSe = false;
  g.DetalharServico = true;
  g.FormatoArqEnvioSoap = TFormatoArq::tfaTxt;
  g.ImprimirOptanteSN = false;
  g.CancPreencherMotivo = true;
  g.Autenticacao.RequerLogin = true;
  // 1.00 sends the authorisation key, 1.01 the user and password.
  g.Autenticacao.Credenciais = {credencial::ChaveAutorizacao()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse = s.CancelarNfse = s.ObterDANFSE = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // With the namespaces emptied, the elements of each of these messages carry no xmlns; the
  // layout's messages built in this class have none either.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe, &m.AbrirSessao, &m.FecharSessao,
                         &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
                         &m.ConsultarSeqRps, &m.ObterDANFSE})
    e->xmlns.clear();
  // The same name serves as document and as inner element: in this layout the root "nfse" is
  // itself the content, with no wrapper around it.
  m.XmlRps.InfElemento = m.XmlRps.DocElemento = "nfse";
  m.CancelarNFSe.InfElemento = m.CancelarNFSe.DocElemento = "nfse";
  ConfigSchemas().Validar = false;
}

// The city's Params arrive after the configuration: the switches they give are read
// again when a service starts.
void TZAZiNFSeProviderIPM::AplicarParams() {
  TConfigGeral& g = ConfigGeral();
  TConfigAssinar& a = ConfigAssinar();
  // Both switches of the RPS follow the same parameter, so they cannot disagree. The cancellation
  // has its own, and the certificate becomes mandatory as soon as either of the two is signed.
  a.RpsGerarNFSe = a.Rps = g.Params.ParamTemValor("Assinar", "AssRpsGerarNfse");
  a.CancelarNFSe = g.Params.ParamTemValor("Assinar", "AssCancelarNfse");
  g.Autenticacao.RequerCertificado = a.RpsGerarNFSe || a.CancelarNFSe;
}

// The switches are refreshed before the base step runs, so that it works with the signing choices
// of the current Params.
void TZAZiNFSeProviderIPM::PrepararEmitir(TNFSeEmiteResponse& r) {
  AplicarParams();
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

// Must follow the configuration of 1.00, which fills the credentials with the authorisation key;
// the assignment here replaces that list and does not add to it.
void TZAZiNFSeProviderIPM101::Configuracao() {
  TZAZiNFSeProviderIPM::Configuracao();
  ConfigGeral().UseCertificateHTTP = false;
  ConfigGeral().Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderIPM::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_IPM>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderIPM::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_IPM>(*this, nfse);
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderIPM101::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_IPM101>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderIPM101::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_IPM101>(*this, nfse);
}

// Every call but the DANFSE carries the issuer's credentials: only over TLS.
std::string TZAZiNFSeProviderIPM::EnderecoSeguro(TMetodo metodo) {
  std::string url = EnderecoDoServico(metodo);
  if (metodo != TMetodo::tmObterDANFSE && core::lowerAscii(url.substr(0, 8)) != "https://")
    throw EZAZiDFeException("O endereço do serviço não é https: as credenciais do emitente não são enviadas a " + url);
  return url;
}

// The settings live in the provider's shared configuration and outlast the call, so each branch
// sets all three; leaving one out would let the value of the previous service through.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderIPM::CriarServiceClient(TMetodo metodo) {
  std::string url = EnderecoSeguro(metodo);
  TConfigGeral& g = ConfigGeral();
  if (metodo == TMetodo::tmObterDANFSE) {
    g.UseCertificateHTTP = true;
    g.FormatoArqEnvioSoap = TFormatoArq::tfaJson;
    g.UseAuthorizationHeader = false;
    // FPath and FMethod come from PrepararObterDANFSE, which has to have run for this same key.
    return std::make_unique<TZAZiNFSeXWebserviceIPM>(owner_, metodo, url + FPath, FMethod, "application/json");
  }
  g.UseCertificateHTTP = false;
  g.FormatoArqEnvioSoap = TFormatoArq::tfaXml;
  g.UseAuthorizationHeader = true;
  // Puts back the method that an earlier DANFSE call on the same provider left as "GET".
  FMethod = "POST";
  // FpParametro brings its own "?", so it is added only when the address does not already carry
  // the "?pg=rest" query; otherwise there would be two question marks and the parameter would be
  // misread.
  if (url.find("?pg=rest") == std::string::npos) url += FpParametro;
  return std::make_unique<TZAZiNFSeXWebserviceIPM>(owner_, metodo, url, FMethod, "text/xml");
}

// Repeats the steps of the 1.00 method and differs only in the client class it creates, the one
// that writes the user and password header. A change to the settings or to the address has to be
// made in both.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderIPM101::CriarServiceClient(TMetodo metodo) {
  std::string url = EnderecoSeguro(metodo);
  TConfigGeral& g = ConfigGeral();
  if (metodo == TMetodo::tmObterDANFSE) {
    g.UseCertificateHTTP = true;
    g.FormatoArqEnvioSoap = TFormatoArq::tfaJson;
    g.UseAuthorizationHeader = false;
    return std::make_unique<TZAZiNFSeXWebserviceIPM101>(owner_, metodo, url + FPath, FMethod, "application/json");
  }
  g.UseCertificateHTTP = false;
  g.FormatoArqEnvioSoap = TFormatoArq::tfaXml;
  g.UseAuthorizationHeader = true;
  FMethod = "POST";
  if (url.find("?pg=rest") == std::string::npos) url += FpParametro;
  return std::make_unique<TZAZiNFSeXWebserviceIPM101>(owner_, metodo, url, FMethod, "text/xml");
}

// ---------------- codes ----------------

std::string TZAZiNFSeProviderIPM::SimNaoToStr(TnfseSimNao t) const { return t == TnfseSimNao::snSim ? "1" : "0"; }
// Accepts digits and letters in either case. An unknown text clears `ok` and still returns "no",
// so a caller must look at `ok` before using the value.
TnfseSimNao TZAZiNFSeProviderIPM::StrToSimNao(bool& ok, std::string_view s) const {
  const std::string u = core::lowerAscii(s);
  ok = u == "0" || u == "1" || u == "n" || u == "s";
  return u == "1" || u == "s" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
}
// The third state, neither yes nor no, is written as an empty text, which StrToSimNaoOpc turns
// back into snoNenhum.
std::string TZAZiNFSeProviderIPM::SimNaoOpcToStr(TnfseSimNaoOpc t) const {
  return t == TnfseSimNaoOpc::snoSim ? "1" : t == TnfseSimNaoOpc::snoNao ? "0" : "";
}
TnfseSimNaoOpc TZAZiNFSeProviderIPM::StrToSimNaoOpc(bool& ok, std::string_view s) const {
  const std::string u = core::lowerAscii(s);
  ok = u == "0" || u == "1" || u == "n" || u == "s" || u.empty();
  if (u == "1" || u == "s") return TnfseSimNaoOpc::snoSim;
  // Nothing written is "not said", as the writer leaves it: never read back as "no".
  return u.empty() ? TnfseSimNaoOpc::snoNenhum : TnfseSimNaoOpc::snoNao;
}
// A value outside the enumeration falls through the switch and is written as an empty text. The
// digits must stay in step with the table of StrToCondicaoPag.
std::string TZAZiNFSeProviderIPM::CondicaoPagToStr(TnfseCondicaoPagamento t) const {
  using C = TnfseCondicaoPagamento;
  switch (t) {
    case C::cpAVista: return "1";
    case C::cpAPrazo: return "2";
    case C::cpDeposito: return "3";
    case C::cpNaApresentacao: return "4";
    case C::cpCartaoDebito: return "5";
    case C::cpCartaoCredito: return "6";
    case C::cpCheque: return "7";
    case C::cpPIX: return "8";
  }
  return {};
}
TnfseCondicaoPagamento TZAZiNFSeProviderIPM::StrToCondicaoPag(bool& ok, std::string_view s) const {
  using C = TnfseCondicaoPagamento;
  // The position in the table is the code minus one: "5" gives index 4, cpCartaoDebito. A new
  // condition has to enter at its code's position, and the '8' of the check below has to grow with
  // it.
  static const C k[] = {C::cpAVista,      C::cpAPrazo,        C::cpDeposito, C::cpNaApresentacao,
                        C::cpCartaoDebito, C::cpCartaoCredito, C::cpCheque,   C::cpPIX};
  const std::string t = core::trimControl(s);
  ok = t.size() == 1 && t[0] >= '1' && t[0] <= '8';
  // The check comes before the index is computed, so the table is never read outside its eight
  // entries. Any other text gives cpAVista with `ok` false.
  return ok ? k[t[0] - '1'] : C::cpAVista;
}

// ---------------- messages ----------------

void TZAZiNFSeProviderIPM::ProcessarMensagemErros(E raiz, TNFSeWebserviceResponse& r, const std::string& mensagem,
                                                  const std::string& lista) {
  // Sorts the messages under `raiz` into alerts and errors of the response. It only adds, so it
  // can be called for several parts of one answer, and the caller then takes the success from the
  // number of errors gathered.
  if (!raiz) return;
  // Every copy of the list is read: an error of a second list is never passed over.
  std::vector<E> listas = lista.empty() ? std::vector<E>() : raiz.children(lista);
  // Without a list element the root takes its place, so messages written directly under it are
  // still found.
  if (listas.empty()) listas.push_back(raiz);
  // Each message is kept with the element that holds it, because the situation consulted further
  // down belongs to that element and not to the message.
  std::vector<std::pair<E, E>> mensagens;
  for (E l : listas)
    for (E m : l.children(mensagem)) mensagens.emplace_back(l, m);
  for (const auto& [no, m] : mensagens) {
    // The texts of a message, not a status: a message is never refused for them.
    std::string descricao = leitura::Texto(m, "Mensagem");
    std::string codigo = leitura::Texto(m, "codigo");
    // Some messages bring code and text together in "codigo". Such a text is taken over as the
    // description and split only when longer than five characters; a shorter one stays as both
    // code and description.
    if (descricao.empty()) {
      descricao = codigo;
      if (descricao.size() > 5) {
        // Cut by position: in "XSD Error 12345 bad", index 9 is the separator, 10 to 14 give the
        // code "12345", and the rest, trimmed, gives "bad". The sizes are tested first because
        // `substr` throws when it starts past the end.
        if (descricao.rfind("XSD Error", 0) == 0) {
          // A bare "XSD Error" carries no code.
          codigo = digitsOf(descricao.size() > 10 ? descricao.substr(10, 5) : std::string());
          descricao = core::trimControl(descricao.size() > 15 ? descricao.substr(15) : std::string());
        } else {
          // "00123 - Text" gives the code "00123" and, from index 7 on, the description "Text".
          // When the first five characters are not all digits, the whole text stays as the
          // description; if the NFS-e is in situation 1 the code becomes "00000", so a note that
          // was issued is not turned into an error by its free text.
          codigo = core::trimControl(descricao.substr(0, 5));
          if (!codigo.empty() && codigo.find_first_not_of("0123456789") == std::string::npos)
            descricao = core::trimControl(descricao.size() > 7 ? descricao.substr(7) : std::string());
          else if (ipmTexto(no, "situacao_codigo_nfse") == "1")
            codigo = "00000";
        }
      }
    }
    // These two codes are the only ones taken as alerts. Any other, an empty one included, is an
    // error and makes TratarRetorno clear the success.
    TNFSeEventoCollectionItem& e = codigo == "00000" || codigo == "00001" ? r.Alertas.New() : r.Erros.New();
    e.Codigo = codigo;
    e.Descricao = descricao;
  }
}

// Completes the RPS that was sent with the number, series, date, link and code from the answer,
// for answers that identify an NFS-e without returning its document. Returns an empty text when
// there is no XML or its root has no direct "nf"; the caller then leaves the note alone.
std::string TZAZiNFSeProviderIPM::MontarXmlNfse(const std::string& xmlRps, const TNFSeWebserviceResponse& r) {
  if (core::trimControl(xmlRps).empty()) return {};
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(core::isValidUtf8(xmlRps) ? xmlRps : core::cp1252ToUtf8(xmlRps));
  E raiz = d.root();
  E nf = raiz ? raiz.child("nf") : E();
  if (!nf) return {};
  const std::string dh = ipmFormatarDataHora(r.Data);
  nf.addChild("cod_verificador_autenticidade", r.Protocolo);
  nf.addChild("link_nfse", r.Link);
  nf.addChild("numero_nfse", r.NumeroNota);
  nf.addChild("serie_nfse", r.SerieNota);
  // "25/03/2024 14:05:09" is cut into "25/03/2024" and "14:05:09"; index 10 is the space between
  // them.
  nf.addChild("data_nfse", dh.substr(0, 10));
  nf.addChild("hora_nfse", dh.substr(11));
  return raiz.outerXml();
}

// ---------------- requests ----------------

std::string TZAZiNFSeProviderIPM::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// "nenhum" is tested first and sends no parameter. Without a setting the queries ask for
// "?formato_saida=2", whereas sending and cancelling use "?eletron=1". The const_cast only reaches
// the configuration; nothing is changed through it.
std::string TZAZiNFSeProviderIPM::ParametroConsulta() const {
  const TZAZiNFSeXConfigParams& p = const_cast<TZAZiNFSeProviderIPM*>(this)->ConfigGeral().Params;
  if (p.ParamTemValor("ParametroExtra", "nenhum")) return {};
  if (p.ParamTemValor("ParametroExtra", "eletron=1")) return "?eletron=1";
  return "?formato_saida=2";
}

std::string TZAZiNFSeProviderIPM::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  // Kept in the member for CriarServiceClient to append to the address. The batch itself is
  // returned as it came, with no envelope around it.
  FpParametro = ConfigGeral().Params.ParamTemValor("ParametroExtra", "nenhum") ? "" : "?eletron=1";
  return rpsDoLote;
}

// The protocol asked for is the authenticity code: LerCamposNFSe stores that code in Protocolo
// when an NFS-e is returned, so the value from a send can be used here directly.
void TZAZiNFSeProviderIPM::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.Protocolo).empty()) {
    AdicionarErro(r, "X101", "Número do Protocolo não informado.");
    return;
  }
  // Reached only after the check, so a refused query leaves both the message and the address
  // parameter untouched.
  FpParametro = ParametroConsulta();
  r.ArquivoEnvio = "<nfse><pesquisa><codigo_autenticidade>" + ipmEscapar(r.Protocolo) +
                   "</codigo_autenticidade></pesquisa></nfse>";
}

void TZAZiNFSeProviderIPM::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) {
    AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
    return;
  }
  if (core::trimControl(r.SerieRps).empty()) {
    AdicionarErro(r, "X103", "Série do Rps não informada.");
    return;
  }
  FpParametro = ParametroConsulta();
  // Series and number are reduced to their digits, so "1-A" is sent as "1". The city goes as its
  // TOM code, not as the IBGE code of the configuration.
  r.ArquivoEnvio = "<consulta_rps><cidade>" + ipmCidade(owner_) + "</cidade><serie_rps>" + digitsOf(r.SerieRps) +
                   "</serie_rps><numero_rps>" + digitsOf(r.NumeroRps) + "</numero_rps></consulta_rps>";
}

void TZAZiNFSeProviderIPM::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  // A query by number needs number, series and economic registration together; the first one
  // missing ends the method with its own error and no message built.
  if (i.tpConsulta == TtpConsulta::tcPorNumero) {
    if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
    if (core::trimControl(i.SerieNFSe).empty()) return AdicionarErro(r, "X112", "Série da NFSe não informada.");
    if (core::trimControl(i.CadEconomico).empty()) return AdicionarErro(r, "X121", "Cadastro Econômico não informado.");
    // The same value goes under another element name in each version, so the name is chosen once
    // and used for both the opening and the closing tag.
    const std::string s = Versao101() ? "serie_nfse" : "serie";
    r.ArquivoEnvio = "<nfse><pesquisa><numero>" + digitsOf(i.NumeroIniNFSe) + "</numero><" + s + ">" +
                     digitsOf(i.SerieNFSe) + "</" + s + "><cadastro>" + digitsOf(i.CadEconomico) +
                     "</cadastro></pesquisa></nfse>";
  } else if (i.tpConsulta == TtpConsulta::tcPorCodigoVerificacao) {
    if (core::trimControl(i.CodVerificacao).empty())
      return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
    r.ArquivoEnvio = "<nfse><pesquisa><codigo_autenticidade>" + ipmEscapar(i.CodVerificacao) +
                     "</codigo_autenticidade></pesquisa></nfse>";
  } else {
    // Only these two queries exist in the layout: nothing is sent for another.
    return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  }
  FpParametro = ParametroConsulta();
}

// A query by verification code goes out unsigned whatever the settings; the others follow the base
// class.
void TZAZiNFSeProviderIPM::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  if (r.InfConsultaNFSe.tpConsulta == TtpConsulta::tcPorCodigoVerificacao) return;
  TZAZiNFSeProviderProprio::AssinarConsultaNFSe(r);
}

void TZAZiNFSeProviderIPM::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  // Read again here because both the "Id" attribute written below and the signature depend on the
  // current switches.
  AplicarParams();
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.SerieNFSe).empty()) return AdicionarErro(r, "X112", "Série da NFSe não informada.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  const std::string emitente = digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ);
  const std::string cidade = ipmCidade(owner_);
  // Cities with this parameter receive a request for cancellation, which can name the substitute
  // NFS-e. The others receive the NFS-e itself with situation "C", a form in which the substitute
  // is not sent.
  if (ConfigGeral().Params.TemParametro("SolicitarCancelamento")) {
    std::string subst;
    if (!i.NumeroNFSeSubst.empty())
      subst = "<substituta><numero>" + ipmEscapar(i.NumeroNFSeSubst) + "</numero><serie>" +
              ipmEscapar(i.SerieNFSeSubst) + "</serie></substituta>";
    r.ArquivoEnvio = "<solicitacao_cancelamento><prestador><cpfcnpj>" + emitente + "</cpfcnpj><cidade>" + cidade +
                     "</cidade></prestador><documentos><nfse><numero>" + ipmEscapar(i.NumeroNFSe) +
                     "</numero><serie>" + ipmEscapar(i.SerieNFSe) + "</serie><observacao>" +
                     ipmEscapar(i.MotCancelamento) + "</observacao>" + subst +
                     "</nfse></documentos></solicitacao_cancelamento>";
  } else {
    // The "Id" is written only when the message will be signed. The series is required above in
    // both versions but goes into the message only in 1.01.
    r.ArquivoEnvio = std::string("<nfse") + (ConfigAssinar().CancelarNFSe ? " Id=\"nota\"" : "") + "><nf><numero>" +
                     ipmEscapar(i.NumeroNFSe) + "</numero>" +
                     (Versao101() ? "<serie_nfse>" + ipmEscapar(i.SerieNFSe) + "</serie_nfse>" : std::string()) +
                     "<situacao>C</situacao><observacao>" + ipmEscapar(i.MotCancelamento) +
                     "</observacao></nf><prestador><cpfcnpj>" + emitente + "</cpfcnpj><cidade>" + cidade +
                     "</cidade></prestador></nfse>";
  }
  FpParametro = ConfigGeral().Params.ParamTemValor("ParametroExtra", "nenhum") ? "" : "?eletron=1";
}

void TZAZiNFSeProviderIPM::PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) {
  const std::string chave = core::trimControl(r.ChaveNFSe);
  // Letters and digits only, judged after trimming. The cast in the loop matters: `isalnum` is
  // undefined for the negative values that accented bytes can have in a plain `char`.
  if (chave.empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
  // The key is a segment of the address: a "/", "?", "#" or ".." in it would ask for another resource.
  for (char c : chave)
    if (!std::isalnum(static_cast<unsigned char>(c))) return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + chave);
  // CriarServiceClient appends this path to the address and uses this method. The request has no
  // message of its own, so the path is recorded as what was sent.
  FPath = "/danfse/" + chave;
  FMethod = "GET";
  r.Metodo = TMetodo::tmObterDANFSE;
  r.ArquivoEnvio = FPath;
}

// ---------------- answers ----------------

TNFSeResumoCollectionItem& TZAZiNFSeProviderIPM::LerCamposNFSe(E no, TNFSeWebserviceResponse& r,
                                                                std::string* codigoVerificacao, bool porRps) {
  // The second name is tried only for a query by RPS and only when the first reads as empty, so
  // other answers are not filled from elements of the same name with another meaning.
  auto campo = [&](const char* nome, const char* alternativo) {
    std::string v = ipmTexto(no, nome);
    if (v.empty() && porRps && alternativo) v = ipmTexto(no, alternativo);
    return v;
  };
  // The fields of the response are overwritten at each call while a summary is added: with several
  // NFS-e the response ends up with the last one's data and Resumos keeps them all.
  r.NumeroNota = campo("numero_nfse", "numero_nfe");
  r.SerieNota = campo("serie_nfse", "serie_nfe");
  r.Data = ipmDataHora(no);
  // The answer to the RPS query may carry its date only in this element. The first ten characters
  // are the date, so "25/03/2024 10:20:30" gives that day without a time; an empty element remains
  // no date.
  if (r.Data.dayNumber() == 0 && porRps)
    r.Data = TNFSeR_IPM::DataHoraIPM(ipmTexto(no, "data_hora_conversao").substr(0, 10), {}, "data_hora_conversao");
  r.Situacao = ipmTexto(no, "situacao_codigo_nfse");
  r.DescSituacao = campo("situacao_descricao_nfse", "situacao");
  // The parser has already undone one level of escaping; an "&amp;" still present was escaped
  // twice and would break the link's parameters.
  r.Link = core::replaceAll(ipmTexto(no, "link_nfse"), "&amp;", "&");
  // One value feeds the protocol, the verification code and the summary. When `codigoVerificacao`
  // is given, it receives the code in place of the field of the base response.
  r.Protocolo = campo("cod_verificador_autenticidade", "codigo_autenticidade");
  (codigoVerificacao ? *codigoVerificacao : r.CodigoVerificacao) = r.Protocolo;
  TNFSeResumoCollectionItem& s = r.Resumos.New();
  s.NumeroNota = r.NumeroNota;
  s.SerieNota = r.SerieNota;
  s.Data = r.Data;
  s.Link = r.Link;
  s.Protocolo = r.Protocolo;
  s.CodigoVerificacao = r.Protocolo;
  s.Situacao = r.Situacao;
  s.DescSituacao = r.DescSituacao;
  return s;
}

// An NFS-e is another note's only by its RPS (or, without one, its number): one that
// matches no note of the component is given to none (its summary stays).
TNotaFiscal* TZAZiNFSeProviderIPM::GuardarNFSe(const std::string& xml, const std::string& numeroRps,
                                               const std::string& numeroNota) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* n = numeroRps.empty() ? nullptr : notas.FindByRps(numeroRps);
  // The number is tried only when no RPS was named. An RPS that matches no note gives no note,
  // even if the number would find one.
  if (!n && numeroRps.empty() && !numeroNota.empty()) n = notas.FindByNFSe(numeroNota);
  if (!n) return nullptr;
  // A document that cannot be read leaves the note as it was.
  ConferirXmlNFSe(xml);
  n->SetXmlNfse(xml);
  SalvarXmlNfse(*n);
  return n;
}

// Used when the answer brings no NFS-e document. The note is looked for by RPS, then by number,
// and then, if no RPS was named, taken as the only one loaded; with several notes loaded and no
// match, none is changed.
void TZAZiNFSeProviderIPM::AtualizarNotaRetorno(E raiz, TNFSeWebserviceResponse& r, TNFSeResumoCollectionItem& resumo) {
  const std::string rps = ipmTexto(comum::FilhoUnico(raiz, "rps"), "nro_recibo_provisorio");
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* n = rps.empty() ? nullptr : notas.FindByRps(rps);
  if (!n && !r.NumeroNota.empty()) n = notas.FindByNFSe(r.NumeroNota);
  // An answer naming no RPS is the one note sent.
  if (!n && rps.empty() && notas.Count() == 1) n = &notas[0];
  if (!n) return;
  // The RPS is preferred as the base, and the stored NFS-e serves only when the note has no RPS
  // text.
  const std::string xml = MontarXmlNfse(n->XmlRps.empty() ? n->XmlNfse : n->XmlRps, r);
  if (xml.empty()) return;
  n->SetXmlNfse(xml);
  SalvarXmlNfse(*n);
  // Taken after the save, so that the summary names the file the note was saved under.
  resumo.NomeArq = n->NomeArq;
}

// Common path of the five services. Messages are read first and decide the success; then the
// answer takes one of three ways: fields only, a list of NFS-e (send and cancellation) or a single
// NFS-e at the root (queries). The response type varies, so the place for the verification code
// comes as a pointer, null where the base field is used.
template <class R>
void TZAZiNFSeProviderIPM::TratarRetorno(R& r, Servico s, std::string* codigoVerificacao) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    // Searched in the text so that an "nfse" at any depth, or as the root, is found. The ">" or
    // space after the name keeps longer names that begin the same way from matching.
    const bool comNfse = r.ArquivoRetorno.find("<nfse>") != std::string::npos ||
                         r.ArquivoRetorno.find("<nfse ") != std::string::npos;
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    E raiz = d.root();
    if (!raiz) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    // A cancellation answer may wrap its content in "documentos"; from here on that element plays
    // the root, for the messages as well as for the NFS-e.
    if (s == Servico::Cancelar)
      if (E doc = comum::FilhoUnico(raiz, "documentos")) raiz = doc;
    ProcessarMensagemErros(raiz, r, "mensagem");
    // The batch query has a second form of message, read in addition to the first one.
    if (s == Servico::Lote) ProcessarMensagemErros(raiz, r, "MensagemRetorno", "ListaMensagemRetorno");
    // Has to follow the reading of the messages, since the branches below test it before touching
    // a note or adding X203.
    r.Sucesso = r.Erros.Count() == 0;
    if (!comNfse) {
      E no = raiz;
      // The answer to the RPS query may hold the fields inside "rps" instead of directly under the
      // root.
      if (s == Servico::Rps)
        if (E rp = comum::FilhoUnico(raiz, "rps")) no = rp;
      TNFSeResumoCollectionItem& resumo = LerCamposNFSe(no, r, codigoVerificacao, s == Servico::Rps);
      // Only an answer that identifies an NFS-e completes a note.
      if (r.Sucesso && !r.NumeroNota.empty()) AtualizarNotaRetorno(raiz, r, resumo);
      // A send answer without messages nor a number authorised nothing.
      if (s == Servico::Emitir && r.Sucesso && r.NumeroNota.empty()) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        r.Sucesso = false;
      }
      return;
    }
    if (s == Servico::Emitir || s == Servico::Cancelar) {
      std::vector<E> nfses = raiz.children("nfse");
      // A cancellation answer carries its messages in each NFS-e: an error in any of
      // them is the answer's.
      if (s == Servico::Cancelar && !nfses.empty()) {
        for (E n : nfses) ProcessarMensagemErros(n, r, "mensagem");
        r.Sucesso = r.Erros.Count() == 0;
      }
      if (nfses.empty()) {
        if (r.Sucesso) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      // Every NFS-e of the answer reads before any note takes one.
      std::vector<std::string> xmls;
      // LerNotasAntes receives all the texts at once, ahead of the loop that stores them, so an
      // exception there leaves through the catch with no note changed.
      for (E n : nfses) xmls.push_back(n.outerXml());
      comum::LerNotasAntes(*this, xmls);
      bool numerada = false;
      for (E n : nfses) {
        const std::string rps = ipmTexto(comum::FilhoUnico(n, "rps"), "nro_recibo_provisorio");
        E nf = comum::FilhoUnico(n, "nf");
        if (nf) LerCamposNFSe(nf, r, codigoVerificacao, false);
        // One numbered NFS-e is enough for the send to count as authorised.
        if (nf && !ipmTexto(nf, "numero_nfse").empty()) numerada = true;
        // The RPS the answer's NFS-e is of: the caller tells it from another's.
        if (!rps.empty()) r.NumeroRps = rps;
        // An NFS-e that names neither an RPS nor a number belongs to no note.
        if (rps.empty() && (!nf || r.NumeroNota.empty())) continue;
        GuardarNFSe(n.outerXml(), rps, r.NumeroNota);
      }
      // A send whose NFS-e carry no number authorised nothing.
      if (s == Servico::Emitir && r.Sucesso && !numerada) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        r.Sucesso = false;
      }
      return;
    }
    // In a query the root is the NFS-e itself, which is why its whole text is what gets stored
    // further down.
    const std::string rps = ipmTexto(comum::FilhoUnico(raiz, "rps"), "nro_recibo_provisorio");
    E nf = comum::FilhoUnico(raiz, "nf");
    if (!nf) {
      if (r.Sucesso) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    LerCamposNFSe(nf, r, codigoVerificacao, false);
    if (s == Servico::NFSe) r.idNota = ipmTexto(nf, "chave_acesso_nfse_nacional");
    // Without an RPS only the batch query goes on, and only if it has a number; the other queries
    // keep the summary and touch no note.
    if (rps.empty() && (s != Servico::Lote || r.NumeroNota.empty())) return;
    // The query's NFS-e: the note of its RPS, else (the batch query) of its number.
    GuardarNFSe(raiz.outerXml(), rps, s == Servico::Lote ? r.NumeroNota : std::string());
  } catch (const std::exception& e) {
    // Whatever is raised above, by the parser, by a date that is none or by storing a note, ends
    // up as this error in the response and does not reach the caller.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderIPM::TratarRetornoEmitir(TNFSeEmiteResponse& r) { TratarRetorno(r, Servico::Emitir, &r.CodigoVerificacao); }
void TZAZiNFSeProviderIPM::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  TratarRetorno(r, Servico::Lote, &r.CodigoVerificacao);
}
void TZAZiNFSeProviderIPM::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  TratarRetorno(r, Servico::Rps, nullptr);
}
void TZAZiNFSeProviderIPM::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) { TratarRetorno(r, Servico::NFSe, nullptr); }
void TZAZiNFSeProviderIPM::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  // The checks after this rely on the errors, number and situation it leaves in the response, and
  // each is made only when no error was found.
  TratarRetorno(r, Servico::Cancelar, &r.CodigoVerificacao);
  // An answer about another NFS-e than the one asked confirms nothing of ours.
  if (r.Erros.Count() == 0 && CancelamentoDeOutraNFSe(r, r.InfCancelamento.NumeroNFSe, r.NumeroNota, "respondido")) {
    r.Sucesso = false;
    return;
  }
  // The answer's NFS-e in the cancelled situation (code 2) is the confirmation.
  if (r.Erros.Count() == 0 &&
      (r.Situacao == "2" || core::lowerAscii(r.DescSituacao).rfind("cancelad", 0) == 0)) {
    // The description is accepted as "Cancelada" or "Cancelado" in any case, since only the start
    // "cancelad" is compared. When neither code nor description says so, RetCancelamento stays as
    // it was.
    r.RetCancelamento.Situacao = "Cancelado";
    r.RetCancelamento.NumeroNota = r.NumeroNota;
    r.RetCancelamento.DataHora = r.Data;
  }
}

void TZAZiNFSeProviderIPM::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& r) { LerRespostaDANFSE(*this, r); }

// Tries the outcomes in order: blank, the service's 404, a PDF, then JSON with messages. The
// provider comes as an argument because it is the one that saves the file.
void TZAZiNFSeProviderIPM::LerRespostaDANFSE(TZAZiNFSeXProvider& provider, TNFSeObterDANFSEResponse& r) {
  const std::string& t = r.ArquivoRetorno;
  if (core::trimControl(t).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  // Breaks and tabs are removed before comparing, but the two members must still stand next to
  // each other, in this order and without spaces.
  if (ipmSemQuebras(t).find("\"title\":\"Not Found\",\"status\":404") != std::string::npos)
    return AdicionarErro(r, "X214", "Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
  try {
    // Only a document that starts as a PDF is one.
    if (const std::string_view pdf = PdfDaResposta(t); !pdf.empty()) {
      r.Sucesso = true;
      r.PathNome = provider.SalvarPDFNfse(r.ChaveNFSe, std::string(pdf));
      return;
    }
    json o = leitura::Json(t);
    // Each message may use capitalised or lower-case names. The first spelling with a non-empty
    // code is used and the other is not looked at, so one message is not added twice; an object
    // with neither adds nothing.
    auto item = [&](const json& m, TNFSeEventoCollection& destino) {
      if (!m.is_object()) return;
      for (const auto& [c, d, k] : {std::tuple<const char*, const char*, const char*>{"Codigo", "Descricao", "Complemento"},
                                    {"codigo", "descricao", "complemento"}}) {
        if (ipmJsonTexto(m, c).empty()) continue;
        TNFSeEventoCollectionItem& e = destino.New();
        e.Codigo = ipmJsonTexto(m, c);
        e.Descricao = ipmJsonTexto(m, d);
        e.Correcao = ipmJsonTexto(m, k);
        return;
      }
    };
    auto lista = [&](const char* nome, TNFSeEventoCollection& destino) {
      if (!o.is_object() || !o.contains(nome)) return;
      const json& v = o[nome];
      // A list may come as an array or as a single object, and both are read the same way.
      if (v.is_array())
        for (const json& m : v) item(m, destino);
      else
        item(v, destino);
    };
    for (const char* n : {"Erros", "erros", "erro"}) lista(n, r.Erros);
    for (const char* n : {"Alertas", "alertas"}) lista(n, r.Alertas);
    r.Sucesso = r.Erros.Count() == 0;
    // JSON that lists no error still brought no PDF, so it is reported as a DANFSE not returned.
    if (r.Sucesso) AdicionarErro(r, "X214", "Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
