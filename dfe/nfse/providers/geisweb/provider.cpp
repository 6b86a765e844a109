/*
 * Talks to the GeisWeb service: builds the request messages, wraps them in SOAP and stores the
 * notes that come back. For each operation a preparing method checks the input and writes the
 * message, the web service class sends it through chamar, and a treating method reads the answer.
 * The treating methods start with Ler, which loads the answer and collects its errors. Returned
 * notes are read on trial by ConferirLeitura before Guardar puts them into the component's list.
 * Configuracao has to run before the rest, because the namespaces and the web service are derived
 * from the domain it sets.
 */
#include "dfe/nfse/providers/geisweb/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/geisweb/gravar_xml.h"
#include "dfe/nfse/providers/geisweb/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using GW = pd::XmlElement;

// Enters two different names, the schema namespace of the messages and the service's URN. Both
// reach it through FpURL.
constexpr const char* kGeisDominio = "www.geisweb.net.br";

std::string gwpTexto(GW no, std::string_view nome) { return comum::TextoUnico(no, nome); }
// Reduces a number to its digits: "12.345/6" becomes "123456". It lets numbers typed with and
// without punctuation be sent and compared alike.
std::string gwpDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
// A date that was not set gives an empty text, which the note query sends as an empty element.
std::string gwpData(const core::DateTime& t) {
  if (t.dayNumber() == 0) return {};
  const core::CivilDateTime c = t.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

// One row links the regime, its GeisWeb code and its label. The three conversions below all search
// this table, so a new regime needs only a new row.
struct GeisRegime {
  TnfseRegimeEspecialTributacao valor;
  const char* codigo;
  const char* descricao;
};
const GeisRegime kGeisRegimes[] = {
    {TnfseRegimeEspecialTributacao::retSimplesNacional, "1", "1 - Simples Nacional"},
    {TnfseRegimeEspecialTributacao::retMicroempresarioIndividual, "2", "2 - Microempresário Individual (MEI)"},
    {TnfseRegimeEspecialTributacao::retImune, "4", "4 - Imune"},
    {TnfseRegimeEspecialTributacao::retOutros, "6", "6 - Outros/Sem Vinculo"},
};

// The answer's cleaning before the paths are walked: the SOAP body.
using GeisPasso = std::string (*)(const std::string&);
// chamar applies these steps in the order of the array, each one to the result of the one before.
const GeisPasso kGeisLimpeza[] = {tratamento::FormaUtf8, tratamento::RemoverDeclaracao};

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceGeisWeb::TZAZiNFSeXWebserviceGeisWeb(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                         std::string dominio)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), dominio_(std::move(dominio)) {}

// The city's name in the service path comes from the provider's parameters; without a provider it
// is empty.
std::string TZAZiNFSeXWebserviceGeisWeb::AliasCidade() {
  IZAZiNFSeXProvider* p = owner_.Provider();
  return p ? p->ConfigGeral().Params.ValorParametro("AliasCidade") : std::string();
}

// The city's alias is used in production only. The test environment has one common path ending in
// "modelo", and a component without a provider counts as test.
std::string TZAZiNFSeXWebserviceGeisWeb::CaminhoCidade() {
  IZAZiNFSeXProvider* p = owner_.Provider();
  const bool producao = p && p->ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string reforma = p && p->ConfigGeral().Versao == TVersaoNFSe::ve100 ? "reforma/" : "";
  return producao ? "producao/" + reforma + AliasCidade() : "homologacao/" + reforma + "modelo";
}

// Computed at each call, because the path inside it depends on the environment and the city
// configured at that moment.
std::string TZAZiNFSeXWebserviceGeisWeb::ServicoNamespace() {
  return "urn:https://" + dominio_ + "/" + CaminhoCidade() + "/webservice/GeisWebServiceImpl.php";
}

// The one route for the five operations. The message is escaped and placed in the inner element,
// that one in the operation's element, and the answer is unwrapped down to the document named by
// resposta. The SOAP action is the common prefix followed by acao.
std::string TZAZiNFSeXWebserviceGeisWeb::chamar(const char* operacao, const char* interno, const char* acao,
                                                const char* resposta, const std::string& msg) {
  // Keeps the message as it was before escaping and wrapping.
  msgOrig_ = msg;
  const std::string corpo = std::string("<") + operacao + " " + NameSpace() + "><" + interno + ">" + Escapar(msg) +
                            "</" + interno + "></" + operacao + ">";
  std::string t = Executar(SoapAction() + acao, corpo, {},
                           {"soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"",
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""});
  // The raw return is checked for a SOAP fault before the answer is cleaned and walked; otherwise
  // a fault would only show up as an answer document that cannot be found.
  VerificarFalhaSoap(Retorno());
  for (GeisPasso p : kGeisLimpeza) t = p(t);
  // The answer document travels escaped inside an element of its own name.
  return CaminharResposta(t, {resposta, resposta});
}

// The outer element has no "Request" at its end here, unlike in the four operations below. The
// first parameter is not used in any of the five.
std::string TZAZiNFSeXWebserviceGeisWeb::RecepcionarSincrono(const std::string&, const std::string& m) {
  return chamar("geis:EnviaLoteRps", "EnviaLoteRps", "EnviaLoteRps", "EnviaLoteRpsResposta", m);
}
std::string TZAZiNFSeXWebserviceGeisWeb::ConsultarLote(const std::string&, const std::string& m) {
  return chamar("geis:ConsultaLoteRpsRequest", "ConsultaLoteRps", "ConsultaLoteRps", "ConsultaLoteRpsResposta", m);
}
std::string TZAZiNFSeXWebserviceGeisWeb::ConsultarNFSe(const std::string&, const std::string& m) {
  return chamar("geis:ConsultaNfseRequest", "ConsultaNfse", "ConsultaNfse", "ConsultaNfseResposta", m);
}
// The link is obtained through the service's PDF operation, so element, action and answer carry
// that name and not the method's.
std::string TZAZiNFSeXWebserviceGeisWeb::ConsultarLinkNFSe(const std::string&, const std::string& m) {
  return chamar("geis:GeraPDFNFSeRequest", "GeraPDFNFSe", "GeraPDFNFSe", "GeraPDFNFSeResposta", m);
}
std::string TZAZiNFSeXWebserviceGeisWeb::Cancelar(const std::string&, const std::string& m) {
  return chamar("geis:CancelaNfseRequest", "CancelaNfse", "CancelaNfse", "CancelaNfseResposta", m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGeisWeb(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderGeisWeb>(c);
}

// A regime outside the table gives an empty text rather than a substitute code.
std::string TZAZiNFSeProviderGeisWeb::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const {
  for (const GeisRegime& x : kGeisRegimes)
    if (x.valor == t) return x.codigo;
  return {};
}
// Sets ok on both outcomes, so the caller need not prepare it. "4" gives the immune regime with ok
// true; "3" is not in the table and gives ok false. The regime returned in that case is only a
// filler, and callers have to look at ok before they rely on it, as the reader does.
TnfseRegimeEspecialTributacao TZAZiNFSeProviderGeisWeb::StrToRegimeEspecialTributacao(bool& ok,
                                                                                     std::string_view s) const {
  for (const GeisRegime& x : kGeisRegimes)
    if (core::equalsIgnoreCase(s, x.codigo)) {
      ok = true;
      return x.valor;
    }
  ok = false;
  return TnfseRegimeEspecialTributacao::retSimplesNacional;
}
std::string TZAZiNFSeProviderGeisWeb::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const {
  for (const GeisRegime& x : kGeisRegimes)
    if (x.valor == t) return x.descricao;
  return {};
}

// The schema's name follows the configured version, one for 1.01 and another for the rest. FpURL
// has to be set already, or the domain would be missing from the name.
std::string TZAZiNFSeProviderGeisWeb::SchemaNamespace() {
  // A name, not an address: it keeps its "http://".
  return "http://" + FpURL +
         (ConfigGeral().Versao == TVersaoNFSe::ve101 ? "/xsd/envio_lote_rps_reforma.xsd" : "/xsd/envio_lote_rps.xsd");
}

// Base settings first, then those of GeisWeb over them. The domain is set before SchemaNamespace
// is called, and the namespace obtained is copied into the settings of each message. The preparing
// methods call SchemaNamespace again for the XML they write.
void TZAZiNFSeProviderGeisWeb::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  FpURL = kGeisDominio;
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.ModoEnvio = TmodoEnvio::meLoteSincrono;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // The chain switches on the five operations that the web service class implements; one more here
  // would also need its own method there.
  s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarNfse = s.ConsultarLinkNfse = s.CancelarNfse = true;
  ConfigAssinar().Rps = true;
  const std::string ns = SchemaNamespace();
  TConfigMsgDados& m = ConfigMsgDados();
  // The list holds the addresses of the five message settings, so the loop changes the
  // configuration itself and not copies.
  for (TDocElement* e : {&m.LoteRpsSincrono, &m.ConsultarLote, &m.ConsultarNFSe, &m.ConsultarLinkNFSe, &m.CancelarNFSe})
    e->xmlns = ns;
  m.XmlRps = {ns, "Rps", "Rps"};
  // The family's schema files are not shipped: its messages go unvalidated.
  ConfigSchemas().Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderGeisWeb::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_GeisWeb>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderGeisWeb::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_GeisWeb>(*this, nfse);
}

// Refuses to create a client without an address, with a message that names the environment where
// it is missing. FpURL goes along as the domain for the service's URN, so Configuracao has to have
// run.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderGeisWeb::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string url = EnderecoDoServico(metodo);
  if (core::trimControl(url).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  return std::make_unique<TZAZiNFSeXWebserviceGeisWeb>(owner_, metodo, url, FpURL);
}

// Adds one error to the response for each message element. The messages are sought inside the list
// element when one is named and present, otherwise directly under the root; Ler uses the second
// form, with "Msg". The answer's "Erro" becomes the code and its "Status" the description.
void TZAZiNFSeProviderGeisWeb::ProcessarMensagemErros(GW raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                                                      const std::string& mensagem) {
  if (!raiz) return;
  GW l = lista.empty() ? GW() : raiz.child(lista);
  if (!l) l = raiz;
  for (GW m : l.children(mensagem)) {
    TNFSeEventoCollectionItem& e = r.Erros.New();
    e.Codigo = gwpTexto(m, "Erro");
    e.Descricao = gwpTexto(m, "Status");
  }
}

std::string TZAZiNFSeProviderGeisWeb::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// The issuer's CNPJ as digits; the messages use it both for the sender and for the service
// provider.
std::string TZAZiNFSeProviderGeisWeb::CnpjDigitos() const { return gwpDigitos(owner_.Configuracoes.Geral.Emitente.CNPJ); }

// The envelope is built as a document, but the RPS are joined to it as text. Passing signed
// elements through another tree could change their content and with it the signature's digest.
std::string TZAZiNFSeProviderGeisWeb::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string&) {
  const std::string ns = SchemaNamespace();
  std::string lista;
  // Each signed RPS as it was signed, in the schema namespace.
  for (std::size_t i = 0; i < owner_.NotasFiscais.Count(); ++i)
    lista += "<Rps xmlns=\"" + ns + "\">" + ConteudoDoElemento(owner_.NotasFiscais[i].XmlRps, "Rps") + "</Rps>";
  pd::XmlDocument d;
  GW raiz = d.createRoot("EnviaLoteRps", ns);
  raiz.addChild("CnpjCpf", CnpjDigitos());
  raiz.addChild("NumeroLote", core::trimControl(r.NumeroLote));
  const std::string t = d.toString(false);
  // The root has children, so it is written with a closing tag. The text is cut just before that
  // tag, the RPS are put in and the tag is added again, which leaves them after CnpjCpf and
  // NumeroLote.
  const std::size_t fim = t.rfind("</EnviaLoteRps>");
  return t.substr(0, fim) + lista + "</EnviaLoteRps>";
}

// False means only that the answer could not be loaded, and the callers then stop. An answer that
// loads but brings errors still returns true, with Sucesso false: two "Msg" elements give two
// errors, and the caller goes on to look for notes.
bool TZAZiNFSeProviderGeisWeb::Ler(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::Aceita)) return false;
  ProcessarMensagemErros(d.root(), r, "", "Msg");
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

// Reads every element into a temporary note that is thrown away. An element the reader rejects by
// an exception thus stops the operation before the first one is stored, instead of leaving the
// list half updated.
void TZAZiNFSeProviderGeisWeb::ConferirLeitura(const std::vector<GW>& elementos) {
  for (GW e : elementos) {
    TNFSe lido;
    TtpXML tipo{};
    std::string tratado;
    LerXML(e.standaloneXml(), lido, tipo, tratado);
  }
}

// Brings one returned element into the component's list. A note already there with the same RPS
// number receives the XML; without a number or a match the XML is loaded as a further note.
void TZAZiNFSeProviderGeisWeb::Guardar(GW e, const std::string& numeroRps) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* n = numeroRps.empty() ? nullptr : notas.FindByRps(numeroRps);
  const std::string xml = e.standaloneXml();
  if (n) {
    n->SetXmlNfse(xml);
  } else {
    notas.LoadFromString(xml);
    // The note just loaded is taken to be the last of the list, and an empty list gives none. Only
    // a note that was found or loaded is saved.
    n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
  }
  if (n) SalvarXmlNfse(*n);
}

// Shared by the note query and the cancellation. An answer without any "Nfse" is a failure even
// when it brought no error message of its own. Otherwise all notes are checked first and only then
// stored, one by one.
void TZAZiNFSeProviderGeisWeb::GuardarNfses(TNFSeWebserviceResponse& r, GW raiz) {
  const std::vector<GW> nfses = raiz.children("Nfse");
  if (nfses.empty()) {
    r.Sucesso = false;
    return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  }
  ConferirLeitura(nfses);
  for (GW n : nfses) {
    GW id = n.child("IdentificacaoNfse");
    Guardar(n, gwpTexto(id, "NumeroRps"));
  }
}

// Stores the notes of a sent batch and copies their data to the response. The response has room
// for one note, so when several come back it ends with the values of the last one read, while each
// identified note is stored separately.
void TZAZiNFSeProviderGeisWeb::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  const std::vector<GW> nfses = d.root().children("Nfse");
  if (nfses.empty()) {
    r.Sucesso = false;
    return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  }
  // The results are dropped on purpose of order: should a date fail to convert, it does so here,
  // before any note is stored or any field of the response is set.
  for (GW n : nfses) TNFSeRClass::DataDiaMesAno(gwpTexto(n, "DataLancamento"), "DataLancamento");
  ConferirLeitura(nfses);
  for (GW n : nfses) {
    r.Data = TNFSeRClass::DataDiaMesAno(gwpTexto(n, "DataLancamento"), "DataLancamento");
    r.Link = core::replaceAll(gwpTexto(n, "LinkConsulta"), "&amp;", "&");
    GW id = n.child("IdentificacaoNfse");
    // Without its identification there is no number to report and no RPS to match, so the note is
    // not stored.
    if (!id) continue;
    r.NumeroNota = gwpTexto(id, "NumeroNfse");
    r.CodigoVerificacao = gwpTexto(id, "CodigoVerificacao");
    Guardar(n, gwpTexto(id, "NumeroRps"));
  }
}

// Without a batch number only the error is added and no message is written. The issuer appears
// twice, as the one who asks and as the provider whose batch is sought.
void TZAZiNFSeProviderGeisWeb::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  pd::XmlDocument d;
  GW raiz = d.createRoot("ConsultaLoteRps", SchemaNamespace());
  raiz.addChild("CnpjCpf", CnpjDigitos());
  GW c = raiz.addChild("Consulta");
  c.addChild("CnpjCpfPrestador", CnpjDigitos());
  c.addChild("NumeroLote", core::trimControl(r.NumeroLote));
  r.ArquivoEnvio = d.toString(false);
}

// The batch comes back as "Rps" elements, not "Nfse", so it has its own loop and its own error
// code for an empty answer.
void TZAZiNFSeProviderGeisWeb::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  const std::vector<GW> lista = d.root().children("Rps");
  if (lista.empty()) {
    r.Sucesso = false;
    return AdicionarErro(r, "X208", "Não foi retornado nenhum Rps.");
  }
  ConferirLeitura(lista);
  for (GW x : lista) {
    // An RPS already turned into a note has its number in the note's identification; the RPS
    // identification serves when that one is empty. The number found decides which note of the
    // list is updated.
    std::string numero = gwpTexto(x.child("IdentificacaoNfse"), "NumeroRps");
    if (numero.empty()) numero = gwpTexto(x.child("IdentificacaoRps"), "NumeroRps");
    Guardar(x, numero);
  }
}

// Handles the query by number and by range; other kinds go to the base class. The first number is
// required in both.
void TZAZiNFSeProviderGeisWeb::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  TInfConsultaNFSe& i = r.InfConsultaNFSe;
  if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorFaixa)
    return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  r.Metodo = TMetodo::tmConsultarNFSe;
  // A range with equal ends is treated as a single number, compared by digits only. The change is
  // made in the response's own query data, since i is a reference to it.
  if (gwpDigitos(i.NumeroIniNFSe) == gwpDigitos(i.NumeroFinNFSe)) i.NumeroFinNFSe.clear();
  pd::XmlDocument d;
  GW raiz = d.createRoot("ConsultaNfse", SchemaNamespace());
  raiz.addChild("CnpjCpf", CnpjDigitos());
  GW c = raiz.addChild("Consulta");
  c.addChild("CnpjCpfPrestador", CnpjDigitos());
  // The number criteria, with the dates when the query has them.
  const bool faixa = !core::trimControl(i.NumeroFinNFSe).empty();
  // Number and range exclude each other, and the unused elements are sent empty. From 15 to 15
  // gives NumeroNfse 15 and an empty range; from 15 to 20 gives an empty NumeroNfse with 15 and 20
  // as the limits.
  c.addChild("NumeroNfse", faixa ? std::string() : gwpDigitos(i.NumeroIniNFSe));
  c.addChild("DtInicial", gwpData(i.DataInicial));
  c.addChild("DtFinal", gwpData(i.DataFinal));
  c.addChild("NumeroInicial", faixa ? gwpDigitos(i.NumeroIniNFSe) : std::string());
  c.addChild("NumeroFinal", faixa ? gwpDigitos(i.NumeroFinNFSe) : std::string());
  c.addChild("Pagina", std::to_string(i.Pagina));
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderGeisWeb::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  GuardarNfses(r, d.root());
}

// Needs the issuer's CNPJ, the note's number and the taker's document, checked in that order. The
// first one missing adds its error and ends the method, so one call reports one problem at most.
void TZAZiNFSeProviderGeisWeb::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  const TInfConsultaLinkNFSe& i = r.InfConsultaLinkNFSe;
  const std::string& cnpj = owner_.Configuracoes.Geral.Emitente.CNPJ;
  if (core::trimControl(cnpj).empty()) return AdicionarErro(r, "X130", "Emitente.CNPJ não informado.");
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CnpjCpfToma).empty()) return AdicionarErro(r, "X127", "CNPJ do Tomador não informado.");
  pd::XmlDocument d;
  GW raiz = d.createRoot("GeraPDFNFSe", SchemaNamespace());
  // The digits, as every other message names the provider: a CNPJ written with its
  // punctuation does not fit the field and names no provider of the city.
  raiz.addChild("CnpjCpf", CnpjDigitos());
  GW b = raiz.addChild("Baixa");
  b.addChild("NumeroNfse", core::trimControl(i.NumeroNFSe));
  b.addChild("Tomador", core::trimControl(i.CnpjCpfToma));
  r.ArquivoEnvio = d.toString(false);
}

// The link and the note's number stand directly under the root; no note is returned, so nothing is
// stored in the list.
void TZAZiNFSeProviderGeisWeb::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  r.NumeroNota = gwpTexto(d.root(), "NumeroNfse");
  r.Link = gwpTexto(d.root(), "Link");
}

// The request carries only the issuer and the note's number; no other cancellation data is put
// into the message.
void TZAZiNFSeProviderGeisWeb::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  pd::XmlDocument d;
  GW raiz = d.createRoot("CancelaNfse", SchemaNamespace());
  raiz.addChild("CnpjCpf", CnpjDigitos());
  GW c = raiz.addChild("Cancela");
  c.addChild("CnpjCpfPrestador", CnpjDigitos());
  c.addChild("NumeroNfse", core::trimControl(i.NumeroNFSe));
  r.ArquivoEnvio = d.toString(false);
}

// The answer brings the notes themselves, so they are stored as in a query and the local copy with
// the same RPS number is replaced by the returned XML.
void TZAZiNFSeProviderGeisWeb::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  r.NumeroLote = gwpTexto(d.root(), "NumeroLote");
  GuardarNfses(r, d.root());
}

}  // namespace orvane::dfe::nfse
