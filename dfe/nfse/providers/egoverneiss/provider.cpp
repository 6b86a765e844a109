/*
 * Sends notes to the eGoverneISS SOAP service and turns its answers into response objects. For
 * each operation the provider prepares the message content, the webservice class wraps it in the
 * operation's element and cleans the answer, and a TratarRetorno method reads that answer through
 * Ler, which gathers errors and alerts. FPCodigoLote links two calls: the batch code found in a
 * sending's answer is kept for the next batch query, which uses it up. ConferirNumeros guards the
 * reading of notes by refusing an incomplete list as a whole.
 */
#include "dfe/nfse/providers/egoverneiss/provider.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/egoverneiss/gravar_xml.h"
#include "dfe/nfse/providers/egoverneiss/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using EE = pd::XmlElement;

std::string egpTexto(EE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// The answer's cleaning: the SOAP body, then the usual prefixes off the tags.
using EgpPasso = std::string (*)(const std::string&);
const EgpPasso kEgoverneLimpeza[] = {tratamento::RemoverPrefixos};

// The value is escaped here, so callers pass plain text: "A & B" in an e-mail or key cannot break
// the markup. The name is written as given.
std::string egpElemento(const char* nome, const std::string& valor) {
  return std::string("<") + nome + ">" + pd::escapeXml(valor) + "</" + nome + ">";
}

}  // namespace

// Used twice in chamar: as the namespace of the "tem" prefix and as the start of the SOAP action.
const char* const TZAZiNFSeXWebserviceeGoverneISS::kNsContrato = "http://tempuri.org/";

// ---------------- transport ----------------

TZAZiNFSeXWebserviceeGoverneISS::TZAZiNFSeXWebserviceeGoverneISS(TZAZiNFSeX& owner, TMetodo metodo, std::string url)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml") {}

std::string TZAZiNFSeXWebserviceeGoverneISS::TratarXmlRetornado(const std::string& resposta) {
  std::string t = ExtrairCorpoSoap(resposta);
  // The prefixes must be gone before the answer is parsed, because the reading methods look
  // elements up by bare names such as "CancelarResult".
  for (EgpPasso p : kEgoverneLimpeza) t = p(t);
  return core::trimControl(t);
}

std::string TZAZiNFSeXWebserviceeGoverneISS::chamar(const char* operacao, const std::string& msg) {
  msgOrig_ = msg;
  // For "Cancelar" the message sits in tem:request inside tem:Cancelar, and the action ends in
  // "INotaFiscalEletronicaServico/Cancelar". The message is inserted as markup, so its texts must
  // already be escaped.
  const std::string corpo = std::string("<tem:") + operacao + "><tem:request>" + msg + "</tem:request></tem:" +
                            operacao + ">";
  // The messages use eis, eis1 and eis2 without declaring them, since only the content of each
  // saved RPS is taken and not the root that holds the declarations. Without these entries the
  // prefixes would be unbound.
  return Executar(std::string(kNsContrato) + "INotaFiscalEletronicaServico/" + operacao, corpo, {},
                  {std::string("xmlns:tem=\"") + kNsContrato + "\"",
                   std::string("xmlns:eis=\"") + TNFSeW_eGoverneISS::kNsMensagem + "\"",
                   std::string("xmlns:eis1=\"") + TNFSeW_eGoverneISS::kNsNota + "\"",
                   std::string("xmlns:eis2=\"") + TNFSeW_eGoverneISS::kNsTomador + "\""});
}

// This and the next four methods differ only in the operation's name; their first argument is not
// used.
std::string TZAZiNFSeXWebserviceeGoverneISS::Recepcionar(const std::string&, const std::string& m) {
  return chamar("RTC_EmitirNFELote", m);
}
std::string TZAZiNFSeXWebserviceeGoverneISS::GerarNFSe(const std::string&, const std::string& m) {
  return chamar("RTC_EmitirNFE", m);
}
std::string TZAZiNFSeXWebserviceeGoverneISS::ConsultarLote(const std::string&, const std::string& m) {
  return chamar("RTC_ConsultarLote", m);
}
std::string TZAZiNFSeXWebserviceeGoverneISS::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  return chamar("RTC_ConsultarNFE", m);
}
std::string TZAZiNFSeXWebserviceeGoverneISS::Cancelar(const std::string&, const std::string& m) {
  return chamar("Cancelar", m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProvidereGoverneISS(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProvidereGoverneISS>(c);
}

void TZAZiNFSeProvidereGoverneISS::Configuracao() {
  // The base settings come first, so that the assignments below replace them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.Identificador.clear();
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaNFSe = false;
  // The sender is identified by an access key instead of a certificate. The key travels inside the
  // messages, as Chave supplies it.
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAcesso = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso("Chave de autenticação")};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The envelope declares the namespaces, so these message elements need none of their own.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.GerarNFSe, &m.ConsultarLote, &m.ConsultarNFSeRps, &m.CancelarNFSe})
    e->xmlns.clear();
  m.Prefixo = "eis";
  m.UsarNumLoteConsLote = true;
  ConfigSchemas().Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProvidereGoverneISS::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_eGoverneISS>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProvidereGoverneISS::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_eGoverneISS>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProvidereGoverneISS::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string url = EnderecoDoServico(metodo);
  // A blank address stops the call before a client is created. The environment only selects the
  // text here: whatever is not taProducao gets the homologation one.
  if (core::trimControl(url).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  return std::make_unique<TZAZiNFSeXWebserviceeGoverneISS>(owner_, metodo, url);
}

void TZAZiNFSeProvidereGoverneISS::ProcessarMensagemErros(EE raiz, TNFSeWebserviceResponse& r,
                                                          const std::string& lista, const std::string& mensagem) {
  if (!raiz) return;
  // One list: a second could hold the error the first does not.
  EE l = lista.empty() ? EE() : comum::FilhoUnico(raiz, lista);
  // Without a list name, or without such a list, the messages are sought directly under the root.
  // Ler relies on this by passing an empty name.
  if (!l) l = raiz;
  for (EE m : l.children(mensagem)) {
    // Only an explicit "false" makes the object a notice, kept as an alert when it has text. Any
    // other content of Erro, empty included, is recorded as an error, so an unclear answer does
    // not pass for success.
    if (egpTexto(m, "Erro") == "false") {
      const std::string t = egpTexto(m, "Mensagem");
      if (!t.empty()) r.Alertas.New().Descricao = t;
      continue;
    }
    // The first text that is not empty is used: MensagemErro, then Mensagem, then the fixed
    // sentence. An error thus always has a description.
    std::string t = egpTexto(m, "MensagemErro");
    if (t.empty()) t = egpTexto(m, "Mensagem");
    if (t.empty()) t = "Ocorreu um erro, sem retorno do provedor";
    r.Erros.New().Descricao = t;
  }
}

std::string TZAZiNFSeProvidereGoverneISS::PrepararRpsParaLote(const std::string& xmlRps) {
  // Replaces the saved root and its namespace declarations with a bare element that relies on the
  // envelope's.
  return "<eis:NotaFiscal>" + ConteudoDoElemento(xmlRps, "NotaFiscal") + "</eis:NotaFiscal>";
}

std::string TZAZiNFSeProvidereGoverneISS::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

std::string TZAZiNFSeProvidereGoverneISS::Chave() const { return owner_.Configuracoes.Geral.Emitente.WSChaveAcesso; }

std::string TZAZiNFSeProvidereGoverneISS::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string&) {
  const bool lote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono;
  std::string notas;
  for (std::size_t i = 0; i < owner_.NotasFiscais.Count(); ++i) {
    const std::string conteudo = ConteudoDoElemento(owner_.NotasFiscais[i].XmlRps, "NotaFiscal");
    // The same note content gets a different element name in each mode. TNFSeR_eGoverneISS::LerXml
    // accepts both names as an RPS.
    const char* nome = lote ? "eis1:NotaFiscalLote_RTC_DTO" : "eis:NotaFiscal_RTC";
    notas += std::string("<") + nome + ">" + conteudo + "</" + nome + ">";
  }
  // Outside batch mode the notes go out with no wrapper, and the key is the one each note holds in
  // its own ChaveAutenticacao. A batch states the key and the contact e-mail once, ahead of all
  // its notes.
  if (!lote) return notas;
  return "<eis:Notas>" + egpElemento("eis1:ChaveAutenticacao", Chave()) +
         egpElemento("eis1:EmailContato", owner_.Configuracoes.Geral.Emitente.DadosEmitente.Email) + "<eis1:Notas>" +
         notas + "</eis1:Notas></eis:Notas>";
}

bool TZAZiNFSeProvidereGoverneISS::Ler(TNFSeWebserviceResponse& r, pd::XmlDocument& d, const char* resultado) {
  // False means that there is no document to read and the caller must stop. True says nothing
  // about success: that is in r.Sucesso, counted after the messages of the result object are
  // gathered.
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::Aceita)) return false;
  ProcessarMensagemErros(d.root(), r, "", resultado);
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

void TZAZiNFSeProvidereGoverneISS::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  // Cleared before anything can fail, so that a failed sending does not leave an older batch's
  // code for the next query.
  FPCodigoLote.clear();
  const bool lote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono;
  const char* nome = lote ? "RTC_EmitirNFELoteResult" : "RTC_EmitirNFEResult";
  pd::XmlDocument d;
  if (!Ler(r, d, nome)) return;
  if (r.Alertas.Count() > 0) {
    // The message of a result without error ends with the batch code.
    const std::string& t = r.Alertas[0].Descricao;
    // Only the last 20 bytes are searched, so digits earlier in the message do not get into the
    // code. "Lote recebido. Codigo: 4821" is cut to "cebido. Codigo: 4821" and gives "4821"; a
    // tail without digits gives an empty code.
    const std::string fim = t.size() > 20 ? t.substr(t.size() - 20) : t;
    std::string codigo;
    for (char c : fim)
      if (c >= '0' && c <= '9') codigo += c;
    r.NumeroLote = FPCodigoLote = codigo;
  }
  EE res = comum::FilhoUnico(d.root(), nome);
  // Neither the result nor a message: what the service did with the notes is unknown.
  if (!res && r.Erros.Count() == 0 && r.Alertas.Count() == 0)
    throw EZAZiNFSeRespostaIlegivel(std::string("A resposta do webservice não tem o elemento ") + nome + ".");
  if (!res) return;
  // The whole list is checked before the first note is stored, so that an exception leaves no
  // partial summary.
  ConferirNumeros(res.children("NotaFiscalGerada"));
  for (EE n : res.children("NotaFiscalGerada")) {
    // With several notes these fields end up with the last one's values; Resumos keeps an entry
    // for each.
    r.NumeroNota = egpTexto(n, "Numero");
    r.CodigoVerificacao = egpTexto(n, "Autenticador");
    // A link still holding an escaped ampersand is made usable: "?a=1&amp;b=2" becomes "?a=1&b=2".
    r.Link = core::replaceAll(egpTexto(n, "Link"), "&amp;", "&");
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.NumeroNota = r.NumeroNota;
    s.CodigoVerificacao = r.CodigoVerificacao;
    s.Link = r.Link;
  }
}

// A note that brings a MensagemErro may lack its number, as the error accounts for that. The
// position in the exception's text counts from 1.
void TZAZiNFSeProvidereGoverneISS::ConferirNumeros(const std::vector<EE>& notas) {
  // A note given without an error and without its number is a cut answer: nothing of it
  // is taken.
  for (std::size_t k = 0; k < notas.size(); ++k)
    if (egpTexto(notas[k], "MensagemErro").empty() && egpTexto(notas[k], "Numero").empty())
      throw EZAZiNFSeRespostaIlegivel("a nota " + std::to_string(k + 1) + " da resposta não tem o elemento Numero.");
}

void TZAZiNFSeProvidereGoverneISS::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  // The code kept from the last sending comes before the number in the request, which is used only
  // when none is kept. If both are blank, the error is recorded and no message is built.
  if (FPCodigoLote.empty()) FPCodigoLote = core::trimControl(r.NumeroLote);
  if (FPCodigoLote.empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  r.ArquivoEnvio = egpElemento("eis:ChaveAutenticacao", Chave()) + egpElemento("eis:CodigoLote", FPCodigoLote);
  // The kept code serves one query; the next one, without a new sending in between, uses its own
  // NumeroLote.
  FPCodigoLote.clear();
}

// Shared by the batch and the RPS queries, whose answers differ here in the tag names the callers
// pass. codigoVerificacao refers to a field of the caller's response and, like NumeroNota and
// Link, ends with the last note's value.
void TZAZiNFSeProvidereGoverneISS::LerNotas(TNFSeWebserviceResponse& r, EE resultado, const char* item,
                                            const char* codigo, const char* link, std::string& codigoVerificacao) {
  EE g = comum::FilhoUnico(resultado, "NotasGeradas");
  if (!g) return;
  ConferirNumeros(g.children(item));
  for (EE n : g.children(item)) {
    const std::string erro = egpTexto(n, "MensagemErro");
    // An error in one note does not end the loop: the note still gets its summary entry, perhaps
    // with an empty number, and the following ones are read.
    if (!erro.empty()) r.Erros.New().Descricao = erro;
    r.NumeroNota = egpTexto(n, "Numero");
    codigoVerificacao = egpTexto(n, codigo);
    r.Link = core::replaceAll(egpTexto(n, link), "&amp;", "&");
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.NumeroNota = r.NumeroNota;
    s.CodigoVerificacao = codigoVerificacao;
    s.Link = r.Link;
  }
}

void TZAZiNFSeProvidereGoverneISS::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d, "RTC_ConsultarLoteResult")) return;
  LerNotas(r, comum::FilhoUnico(d.root(), "RTC_ConsultarLoteResult"), "NotaFiscalLoteGeradaDTO", "Autenticador", "Link",
           r.CodigoVerificacao);
}

void TZAZiNFSeProvidereGoverneISS::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  // A blank number is refused before any message is built. The query identifies the RPS by this
  // number alone, with no series.
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  r.ArquivoEnvio =
      egpElemento("eis:ChaveAutenticacao", Chave()) + egpElemento("eis:NumeroReciboUnico", core::trimControl(r.NumeroRps));
}

void TZAZiNFSeProvidereGoverneISS::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d, "RTC_ConsultarNFEResult")) return;
  LerNotas(r, comum::FilhoUnico(d.root(), "RTC_ConsultarNFEResult"), "NotaFiscalConsultaDTO", "CodigoAutenticidade",
           "LinkNFE", r.CodigoVerificacao);
}

void TZAZiNFSeProvidereGoverneISS::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  // The environment is repeated inside the message: only taHomologacao gives "true".
  const bool homologacao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taHomologacao;
  r.ArquivoEnvio = egpElemento("eis:ChaveAutenticacao", Chave()) +
                   egpElemento("eis:Homologacao", homologacao ? "true" : "false") +
                   egpElemento("eis:NumeroNota", core::trimControl(i.NumeroNFSe));
}

void TZAZiNFSeProvidereGoverneISS::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d, "CancelarResult")) return;
  // An answer without its result object has not cancelled the note.
  if (r.Erros.Count() == 0 && !d.root().child("CancelarResult")) {
    AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    // Ler has already set this to true, having counted no errors, and the error added above comes
    // after that count, so it has to be turned back here.
    r.Sucesso = false;
  }
}

}  // namespace orvane::dfe::nfse
