/*
 * Sends and queries invoices on a SOAP service that identifies the user by login fields in the
 * message. The Preparar methods check the request and either report an error or put an XML
 * fragment in ArquivoEnvio. The web service class wraps that fragment and the login fields in the
 * operation's element and cleans the answer. The Tratar methods parse the answer, turn its return
 * texts into errors and, for the queries, store the notes in the component's list. They rely on
 * the prefixes having been removed by then, since items are matched by their plain names.
 */
#include "dfe/nfse/providers/simple/provider.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/simple/gravar_xml.h"
#include "dfe/nfse/providers/simple/ler_xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using SP = pd::XmlElement;

// Read in both directions by the two conversion methods at the end, so each type and each letter
// may appear only once.
const std::pair<TTipoTributacaoRPS, const char*> kSpTributacao[] = {
    {TTipoTributacaoRPS::ttTribnoMun, "N"},       {TTipoTributacaoRPS::ttSimplesNacional, "S"},
    {TTipoTributacaoRPS::ttTribnoMunIsento, "I"}, {TTipoTributacaoRPS::ttRetidonoMun, "R"},
    {TTipoTributacaoRPS::ttTribforaMun, "P"},     {TTipoTributacaoRPS::ttExpServicos, "T"}};

// The first direct child with that name, whatever its prefix; null when the parent is null or
// nothing matches.
SP spFilho(SP e, std::string_view nome) {
  if (!e) return {};
  for (SP c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
// A missing child and an empty one both give an empty string. The callers run inside a try block,
// so a refused duplicate ends as error X999.
std::string spTexto(SP e, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(e, {nome});
  SP c = spFilho(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}
// The date alone, zero-padded: 5 March 2024 gives "2024-03-05".
std::string spData(core::DateTime d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}
// Only the value is escaped. The tag is written as given, so it has to be a fixed name and not
// data.
std::string spE(const std::string& tag, const std::string& v) { return "<" + tag + ">" + pd::escapeXml(v) + "</" + tag + ">"; }

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceSimple::TZAZiNFSeXWebserviceSimple(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string ns)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), ns_(std::move(ns)) {}

// The login fields go inside the message body, next to the data, and not in a SOAP header.
std::string TZAZiNFSeXWebserviceSimple::GetDadosUsuario() const {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  return spE("iCMC", e.InscMun) + spE("sLogin", e.WSUser) + spE("sSenha", e.WSSenha);
}

// usuarioDepois places the login fields: after the data for LeRPSeGravaNota and CancelarNota,
// before it for the three queries. msgOrig_ keeps the message without the login and password. The
// answer is looked for in the operation's name plus "Result", such as "CancelarNotaResult".
std::string TZAZiNFSeXWebserviceSimple::chamar(const std::string& operacao, const std::string& msg, bool usuarioDepois) {
  msgOrig_ = msg;
  const std::string corpo = "<tem:" + operacao + " xmlns:tem=\"" + pd::escapeXml(ns_) + "\">" +
                            (usuarioDepois ? msg + GetDadosUsuario() : GetDadosUsuario() + msg) + "</tem:" + operacao + ">";
  return Executar("", corpo, {operacao + "Result"}, {});
}

// The unnamed first parameter is the header text, which this operation and the ones below ignore.
std::string TZAZiNFSeXWebserviceSimple::RecepcionarSincrono(const std::string&, const std::string& m) {
  return chamar("LeRPSeGravaNota", m, true);
}
std::string TZAZiNFSeXWebserviceSimple::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  return chamar("ConsultaNotaporRPS", m, false);
}
std::string TZAZiNFSeXWebserviceSimple::ConsultarNFSe(const std::string&, const std::string& m) {
  return chamar("ConsultaNota", m, false);
}
std::string TZAZiNFSeXWebserviceSimple::ConsultarNFSePorFaixa(const std::string&, const std::string& m) {
  return chamar("ListarNotas", m, false);
}
std::string TZAZiNFSeXWebserviceSimple::Cancelar(const std::string&, const std::string& m) {
  return chamar("CancelarNota", m, true);
}

// Prefixes are removed last, once the answer has been taken out of its envelope. The provider
// needs this step, as it compares names such as "Nota" exactly.
std::string TZAZiNFSeXWebserviceSimple::TratarXmlRetornado(const std::string& resposta) {
  std::string t = ExtrairCorpoSoap(resposta);
  t = tratamento::Limpar(tratamento::ApertarTags(t));
  return tratamento::RemoverPrefixos(t);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSimple(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderSimple>(c); }

// The base configuration runs first, so that the settings below are the ones that stand.
void TZAZiNFSeProviderSimple::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meLoteSincrono;
  g.DetalharServico = true;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // These five services match the five operations the web service class overrides. Enabling
  // another one also needs its operation there.
  s.EnviarLoteSincrono = s.ConsultarRps = s.ConsultarNfse = s.ConsultarFaixaNfse = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The messages are written without a namespace of their own; the operation element built in
  // chamar declares the one in use.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRpsSincrono, &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorFaixa,
                         &m.CancelarNFSe})
    e->xmlns.clear();
  // The query messages are runs of sibling elements with no single root, so they are not XML
  // documents that a schema could check.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSimple::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_Simple>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSimple::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_Simple>(*this, n);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSimple::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  // A namespace configured for the chosen environment wins. A blank one falls back to the default
  // below.
  const std::string ns = core::trimControl(info.NameSpace);
  return std::make_unique<TZAZiNFSeXWebserviceSimple>(owner_, metodo, EnderecoDoServico(metodo),
                                                      ns.empty() ? "http://tempuri.org/" : ns);
}

// The note is placed inside "tNota", and XML allows a declaration only at the very start of a
// document.
std::string TZAZiNFSeProviderSimple::GerarRps(TNotaFiscal& nota) { return tratamento::RemoverDeclaracao(nota.GerarXML()); }
std::string TZAZiNFSeProviderSimple::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) {
  return "<tNota>" + rps + "</tNota>";
}

// Items are read as "Nota" when the root has at least one, otherwise as "CancelamentoNota". The
// text comes from sRetorno, or from sRetornoCanc when that is empty. Only the two confirmation
// texts are passed over; anything else becomes an error with the text as its description and no
// code.
void TZAZiNFSeProviderSimple::ProcessarMensagemErros(SP raiz, TNFSeWebserviceResponse& r) {
  if (!raiz) return;
  std::string item = "Nota";
  if (!spFilho(raiz, "Nota")) item = "CancelamentoNota";
  for (SP c = raiz.firstChild(); c; c = c.nextSibling()) {
    if (c.name() != item) continue;
    std::string t = spTexto(c, "sRetorno");
    if (t.empty()) t = spTexto(c, "sRetornoCanc");
    if (t == "Atualizado OK" || t == "Nota Cancelada") continue;
    r.Erros.New().Descricao = t;
  }
}

// An empty answer, a refusal, an answer without a "Nota" and one that cannot be parsed each end as
// an error. X203 is added only when no refusal has already explained the result.
void TZAZiNFSeProviderSimple::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    ProcessarMensagemErros(d.root(), r);
    // The city confirms each note it took with an item of its own; none, nothing was taken.
    if (r.Erros.Count() == 0 && !spFilho(d.root(), "Nota")) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// Shared by both queries. It works in three passes: collect the numbered notes, try to read every
// one, and only then change the list. Errors in the answer do not stop the numbered notes from
// being stored.
void TZAZiNFSeProviderSimple::GuardarNotas(TNFSeWebserviceResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    ProcessarMensagemErros(d.root(), r);
    // A refusal item carries no NFS-e number: there is no note in it.
    std::vector<std::pair<std::string, std::string>> lidas;
    for (SP c = d.root() ? d.root().firstChild() : SP(); c; c = c.nextSibling()) {
      const std::string numero = spTexto(c, "iNota");
      if (c.name() != "Nota" || numero.empty()) continue;
      // Each note is kept as a text of its own, because the reader and the list take one document
      // at a time.
      lidas.emplace_back(numero, c.standaloneXml());
    }
    // Every note of the answer is read before any is taken: one the reader refuses
    // leaves the list and the saved files as they were.
    for (const auto& [numero, xml] : lidas) {
      // A throwaway invoice: only whether LerXML throws matters. An exception here goes to the
      // catch below before the list has been touched.
      TNFSe prova;
      TtpXML tipo = TtpXML::txmlNFSe;
      std::string tratado;
      LerXML(xml, prova, tipo, tratado);
    }
    const bool alguma = !lidas.empty();
    TNotasFiscais& notas = owner_.NotasFiscais;
    for (const auto& [numero, xml] : lidas) {
      // A number already in the list gets the new XML in place, so asking twice does not add the
      // note twice.
      TNotaFiscal* n = notas.FindByNFSe(numero);
      if (n) {
        n->SetXmlNfse(xml);
      } else {
        notas.LoadFromString(xml);
        // The note just loaded is taken from the end of the list. The pointer is fetched after
        // loading, as an older one might no longer be valid once the list has grown.
        n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
      }
      if (n) SalvarXmlNfse(*n);
    }
    if (!alguma && r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// The RPS number and the receipt date are both required, and a day number of 0 means the date was
// not filled in. Each failed check returns before ArquivoEnvio is written.
void TZAZiNFSeProviderSimple::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  if (core::trimControl(i.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (i.DataRecibo.dayNumber() == 0) return AdicionarErro(r, "X136", "Data de Recibo não informada.");
  r.ArquivoEnvio = spE("iRPS", i.NumeroRps) + spE("sCPFCNPJ", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ)) +
                   spE("dDataRecibo", spData(i.DataRecibo));
}
void TZAZiNFSeProviderSimple::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) { GuardarNotas(r); }

// One entry for two operations. A query by range or by period goes to ListarNotas through
// PrepararConsultaNFSeporFaixa; any other asks for a single number with ConsultaNota. Metodo is
// therefore set here and not by the caller.
void TZAZiNFSeProviderSimple::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  if (i.tpConsulta == TtpConsulta::tcPorFaixa || i.tpConsulta == TtpConsulta::tcPorPeriodo)
    return PrepararConsultaNFSeporFaixa(r);
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  r.Metodo = TMetodo::tmConsultarNFSe;
  r.ArquivoEnvio = spE("iNota", i.NumeroIniNFSe) + spE("sCPFCNPJ", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ));
}

// Notes are listed by dates and not by numbers, so a query by number range also needs both dates.
void TZAZiNFSeProviderSimple::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  if (i.DataInicial.dayNumber() == 0) return AdicionarErro(r, "X115", "Data Inicial não informada.");
  if (i.DataFinal.dayNumber() == 0) return AdicionarErro(r, "X116", "Data Final não informada.");
  r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
  r.ArquivoEnvio = spE("dDataInicial", spData(i.DataInicial)) + spE("dDataFinal", spData(i.DataFinal)) +
                   spE("sCPFCNPJ", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ));
}

void TZAZiNFSeProviderSimple::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) { GuardarNotas(r); }

// Number, series and reason are required, and the first one missing is the only one reported.
// sRetornoCanc goes out empty; it is the field in which the answer carries its text. The
// cancellation date is today's by the component's clock, not a value from the request.
void TZAZiNFSeProviderSimple::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.SerieNFSe).empty()) return AdicionarErro(r, "X112", "Série da NFSe não informada.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  r.ArquivoEnvio = "<tCancelamentoNota><CancelamentoNota><sRetornoCanc></sRetornoCanc>" +
                   spE("sContribuinteCanc", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ)) +
                   spE("iNotaCanc", i.NumeroNFSe) + spE("sSerieCanc", i.SerieNFSe) +
                   spE("dDataCancelamento", spData(owner_.Relogio.agora())) + spE("sMotivoCanc", i.MotCancelamento) +
                   "</CancelamentoNota></tCancelamentoNota>";
}

// Success has to be proved: it takes a "Nota Cancelada" text and an empty error list. An answer
// whose header raises no objection but which has no such item ends in X202.
void TZAZiNFSeProviderSimple::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    ProcessarMensagemErros(d.root(), r);
    // Done only with "Nota Cancelada" and no error; a header that says "N" is a refusal.
    SP cab = spFilho(d.root(), "Cabecalho");
    // The header's "N" is reported only when no item gave a reason, so a specific refusal text is
    // not followed by this general one.
    if (cab && spTexto(cab, "Sucesso") == "N" && r.Erros.Count() == 0)
      AdicionarErro(r, "X999", "Cancelamento não efetuado pelo provedor.");
    // One confirmed item is enough. The text may be in sRetornoCanc or sRetorno, under either item
    // name.
    bool cancelada = false;
    for (SP c = d.root() ? d.root().firstChild() : SP(); c; c = c.nextSibling())
      if (c.name() == "CancelamentoNota" || c.name() == "Nota")
        cancelada = cancelada || spTexto(c, "sRetornoCanc") == "Nota Cancelada" || spTexto(c, "sRetorno") == "Nota Cancelada";
    if (!cancelada && r.Erros.Count() == 0) AdicionarErro(r, "X202", "Resposta sem \"Nota Cancelada\": o cancelamento não foi confirmado.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    // Leaves RetCancelamento untouched when the answer could not be read.
    return;
  }
  // A cancellation the municipality confirmed: the invoice's caller marks it cancelled.
  if (r.Erros.Count() == 0) {
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    r.RetCancelamento.DataHora = owner_.Relogio.agora();
  }
}

// A type that is not in the table gives an empty string.
std::string TZAZiNFSeProviderSimple::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const {
  for (const auto& [v, c] : kSpTributacao)
    if (v == t) return c;
  return {};
}

// Letter case does not matter: "r" gives ttRetidonoMun. An unknown text such as "X" sets ok to
// false and still returns ttTribnoMun, so the caller has to test ok before using the result.
TTipoTributacaoRPS TZAZiNFSeProviderSimple::StrToTipoTributacaoRPS(bool& ok, std::string_view s) const {
  for (const auto& [v, c] : kSpTributacao)
    if (core::equalsIgnoreCase(s, c)) {
      ok = true;
      return v;
    }
  ok = false;
  return TTipoTributacaoRPS::ttTribnoMun;
}

}  // namespace orvane::dfe::nfse
