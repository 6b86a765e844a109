/*
 * Sends batches of service notes to a municipal SOAP 1.1 service, queries and cancels them, and
 * turns the answers into protocols, errors or loaded notes. The provider builds an "NFSE" document
 * for the request. The web service class wraps it as escaped text beside the login and an
 * operation code, then cleans the body that comes back. The answer handlers then open "Mensagem",
 * look for "NFSE" inside it and collect its "INCONSISTENCIA" elements as errors. Notes are matched
 * to the component's shared list, and the batch number ties the submission to later queries and
 * cancellations.
 */
#include "dfe/nfse/providers/assessorpublico/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/assessorpublico/gravar_xml.h"
#include "dfe/nfse/providers/assessorpublico/ler_xml.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using AE = pd::XmlElement;

// The family's chain over the SOAP body: line breaks and "<br>" forms, the accented
// entities, the declaration. The five XML entities are left to the parser: the message
// inside "Mensagem" is read as the document it holds (apMensagem).
using APPasso = std::string (*)(const std::string&);
const APPasso kAPLimpeza[] = {tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
                              tratamento::ApertarTags};

std::string apTexto(AE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// The municipal answer held by "Mensagem": its elements, or the document its text holds
// (escaped), parsed into `doc`; the element itself for a plain text.
AE apMensagem(AE mensagem, pd::XmlDocument& doc) {
  // A null element comes back null, so the callers can test the result once for both cases. One
  // that already has child elements needs no second parse.
  if (!mensagem || mensagem.firstChild()) return mensagem;
  const std::string t = core::trimControl(mensagem.text());
  // A plain text such as "123" stays in its element, where TratarRetornoEmitir reads it as a
  // protocol.
  if (t.empty() || t.front() != '<') return mensagem;
  // The root returned here belongs to `doc`, so the caller declares that document beside the outer
  // one and keeps both alive while it uses the element.
  doc = pd::XmlDocument::parseUntrusted(tratamento::RemoverDeclaracao(t));
  return doc.root();
}

// The NFSE element of an answer's message: the message root itself or its child. The
// message and its NFSE come once: a second copy refuses the answer, rather than a
// protocol of one being taken beside the other's refusals.
AE apNfse(AE m) {
  if (!m) return {};
  // With neither form present the result is null, which the callers take as an answer holding no
  // "NFSE".
  return m.name() == "NFSE" ? m : comum::FilhoUnico(m, "NFSE");
}

// An empty text is refused explicitly, because the search alone would find no bad character in it
// and let an empty "Mensagem" pass as a protocol. Signs and inner spaces are refused too.
bool apSoDigitos(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceAssessorPublico::SenhaMd5(const std::string& senha) {
  // The digest depends on the bytes hashed, so the password is first converted from UTF-8: "ç"
  // goes in as the single byte E7, not as C3 A7. Without the conversion a password with accents
  // would give another digest, while a plain ASCII one would not change.
  return pd::hexLower(pd::md5(core::utf8ToCp1252(senha)));
}

std::string TZAZiNFSeXWebserviceAssessorPublico::MontarDadosUsuario(const std::string& usuario,
                                                                     const std::string& senha) {
  // The user name is free text and is escaped. The digest is lowercase hexadecimal, so it holds
  // nothing that XML needs escaped.
  return "<nfse:Usuario>" + Escapar(usuario) + "</nfse:Usuario><nfse:Senha>" + SenhaMd5(senha) + "</nfse:Senha>";
}

std::string TZAZiNFSeXWebserviceAssessorPublico::Mascarar(const std::string& texto) const {
  std::string t = TZAZiNFSeXWebserviceSoap11::Mascarar(texto);
  const std::string& senha = owner_.Configuracoes.Geral.Emitente.WSSenha;
  // The request carries the digest and not the password, so a mask that looks for the password
  // text would not find it. It must be computed exactly as in MontarDadosUsuario to match.
  if (!senha.empty()) t = core::replaceAll(t, SenhaMd5(senha), "********");
  return t;
}

std::string TZAZiNFSeXWebserviceAssessorPublico::TratarXmlRetornado(const std::string& resposta) {
  std::string t = ExtrairCorpoSoap(resposta);
  // Each step works on the result of the one before, so the order of the table matters.
  for (APPasso p : kAPLimpeza) t = p(t);
  return core::trimControl(t);
}

std::string TZAZiNFSeXWebserviceAssessorPublico::chamar(const char* operacao, const std::string& msg) {
  // Keeps the message as the provider built it, before it is escaped and wrapped.
  msgOrig_ = msg;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // The message travels as the text of "Webxml", not as child elements, which is why it is escaped
  // whole: "<NFSE>" becomes "&lt;NFSE&gt;".
  const std::string corpo = std::string("<nfse:Nfse.Execute><nfse:Operacao>") + operacao + "</nfse:Operacao>" +
                            MontarDadosUsuario(e.WSUser, e.WSSenha) + "<nfse:Webxml>" + Escapar(msg) +
                            "</nfse:Webxml></nfse:Nfse.Execute>";
  // The last argument declares the "nfse" prefix used throughout the body. Without it those
  // element names would have an unbound prefix.
  const std::string r = Executar("nfseaction/ANFSE.Execute", corpo, {}, {"xmlns:nfse=\"nfse\""});
  // The check reads Retorno(), so it has to come after the call, and before the answer is handed
  // on.
  VerificarFalhaSoap(Retorno());
  return r;
}

// The service has one entry point, and the number picks the operation: 1 sends a batch, 2 cancels,
// 3 queries a batch and 4 queries a note. The first parameter is ignored in all four methods, as
// the login goes in the body.
std::string TZAZiNFSeXWebserviceAssessorPublico::Recepcionar(const std::string&, const std::string& m) {
  return chamar("1", m);
}
std::string TZAZiNFSeXWebserviceAssessorPublico::Cancelar(const std::string&, const std::string& m) {
  return chamar("2", m);
}
std::string TZAZiNFSeXWebserviceAssessorPublico::ConsultarLote(const std::string&, const std::string& m) {
  return chamar("3", m);
}
std::string TZAZiNFSeXWebserviceAssessorPublico::ConsultarNFSe(const std::string&, const std::string& m) {
  return chamar("4", m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAssessorPublico(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderAssessorPublico>(c);
}

void TZAZiNFSeProviderAssessorPublico::Configuracao() {
  // The base settings come first, since the assignments below replace some of them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.DetalharServico = true;
  g.QuebradeLinha = "\r\n";
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // These four services match the four operations that the web service class implements.
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarNfse = s.CancelarNfse = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigMsgDados& m = ConfigMsgDados();
  m.UsarNumLoteConsLote = true;
  // The messages are built with an empty namespace, so no xmlns is kept for any of them.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns.clear();
  ConfigSchemas().Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderAssessorPublico::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_AssessorPublico>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderAssessorPublico::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_AssessorPublico>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderAssessorPublico::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceAssessorPublico>(owner_, metodo, EnderecoDoServico(metodo), "POST",
                                                               "text/xml");
}

// Reads the errors that are direct children of the list, or of the element itself when `lista` is
// empty or not found. The handlers here pass an empty list name, so two "INCONSISTENCIA" under
// "NFSE" give two errors. A null element adds nothing. Just the description is filled, from
// "ERRO".
void TZAZiNFSeProviderAssessorPublico::ProcessarMensagemErros(AE no, TNFSeWebserviceResponse& r,
                                                              const std::string& lista, const std::string& mensagem) {
  if (!no) return;
  // Every copy of the list is read: an error of a second list is never passed over.
  std::vector<AE> listas = lista.empty() ? std::vector<AE>() : no.children(lista);
  if (listas.empty()) listas.push_back(no);
  for (AE l : listas)
    for (AE e : l.children(mensagem)) {
      TNFSeEventoCollectionItem& i = r.Erros.New();
      i.Descricao = apTexto(e, "ERRO");
    }
}

std::string TZAZiNFSeProviderAssessorPublico::PrepararRpsParaLote(const std::string& xmlRps) {
  // The content is taken out and wrapped again, so the batch gets a bare "NOTA" whatever
  // surrounded it in the note's XML.
  return "<NOTA>" + ConteudoDoElemento(xmlRps, "NOTA") + "</NOTA>";
}

std::string TZAZiNFSeProviderAssessorPublico::Inscricao() const {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // A property code that is not blank takes the place of the municipal registration. The
  // submission, both queries and the cancellation identify the issuer through this one choice.
  return core::trimControl(e.CodigoImobiliario).empty() ? e.InscMun : e.CodigoImobiliario;
}

std::string TZAZiNFSeProviderAssessorPublico::GerarRps(TNotaFiscal& nota) {
  // The note goes in the batch being sent, also when it went in another before.
  nota.NFSe().NumeroLote = owner_.WebService.Emite.NumeroLote;
  // The XML is made from the note as it stands now, so the batch number has to be set before this
  // call.
  return nota.GerarXML();
}

std::string TZAZiNFSeProviderAssessorPublico::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string&) {
  std::string notas;
  for (std::size_t i = 0; i < owner_.NotasFiscais.Count(); ++i) notas += PrepararRpsParaLote(owner_.NotasFiscais[i].XmlRps);
  // The competence is the first note's month, from its "dd/mm/yyyy" emission date.
  const std::string data = pd::textBetween(notas, "<DATAEMISSAO>", "</DATAEMISSAO>");
  // The length is tested before parsing: "05/03/2024" has 10 characters and gives month "03" and
  // year "2024". With no notes, or no date in them, the text is empty and the submission stops at
  // the exception below.
  const core::DateTime emissao = data.size() == 10 ? leitura::DataDiaMesAno(data, "DATAEMISSAO") : core::DateTime();
  if (emissao.isEmpty()) throw EZAZiDFeException("Data de emissão do RPS inválida: [" + data + "]");
  const core::CivilDateTime c = emissao.civil();
  char mes[8], ano[8];
  std::snprintf(mes, sizeof mes, "%02d", c.month);
  std::snprintf(ano, sizeof ano, "%04d", c.year);
  pd::XmlDocument d;
  AE raiz = d.createRoot("NFSE", "");
  AE id = raiz.addChild("IDENTIFICACAO");
  id.addChild("MESCOMP", mes);
  id.addChild("ANOCOMP", ano);
  id.addChild("INSCRICAO", Inscricao());
  id.addChild("VERSAO", "1.00");
  // The notes are already XML text, and adding them as an element's value would escape their tags.
  // A marker holds their place until the document is serialised, and the replacement needs it
  // written exactly as "<NOTAS>#notas#</NOTAS>", with no indentation.
  raiz.addChild("NOTAS", "#notas#");
  return core::replaceAll(d.toString(false), "<NOTAS>#notas#</NOTAS>", "<NOTAS>" + notas + "</NOTAS>");
}

void TZAZiNFSeProviderAssessorPublico::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno), interno;
    AE m = apMensagem(comum::FilhoUnico(d.root(), "Mensagem"), interno);
    if (!m) throw EZAZiDFeException("a resposta não tem Mensagem");
    // An "NFSE" without "INCONSISTENCIA" is not taken as acceptance: it goes to the other branch,
    // where its text must still be a number.
    if (AE n = apNfse(m); n && n.child("INCONSISTENCIA")) {
      ProcessarMensagemErros(n, r, "", "INCONSISTENCIA");
    } else {
      // A protocol is a number; any other answer is not one.
      const std::string t = core::trimControl(m.text());
      if (apSoDigitos(t)) r.Protocolo = t;
      else AdicionarErro(r, "X202", "O webservice não retornou o protocolo: [" + t + "]");
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderAssessorPublico::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  // When a required value is blank, the method adds an error and leaves before writing
  // ArquivoEnvio. The other Preparar methods follow the same pattern and report the first missing
  // value, not all of them.
  if (core::trimControl(r.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  pd::XmlDocument d;
  AE id = d.createRoot("NFSE", "").addChild("IDENTIFICACAO");
  id.addChild("INSCRICAO", Inscricao());
  id.addChild("LOTE", core::trimControl(r.NumeroLote));
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderAssessorPublico::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  if (core::trimControl(i.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  // Sets the method whatever kind of query was asked for, as the service has a single operation
  // for querying a note.
  r.Metodo = TMetodo::tmConsultarNFSe;
  pd::XmlDocument d;
  AE id = d.createRoot("NFSE", "").addChild("IDENTIFICACAO");
  id.addChild("INSCRICAO", Inscricao());
  id.addChild("LOTE", core::trimControl(i.NumeroLote));
  id.addChild("SEQUENCIA", core::trimControl(i.NumeroIniNFSe));
  r.ArquivoEnvio = d.toString(false);
}

// Serves both the batch query and the note query, whose answers have the same shape: "NOTA"
// elements under "NFSE", possibly beside "INCONSISTENCIA".
void TZAZiNFSeProviderAssessorPublico::LerNotas(TNFSeWebserviceResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno), interno;
    AE m = apMensagem(comum::FilhoUnico(d.root(), "Mensagem"), interno);
    if (!m) throw EZAZiDFeException("a resposta não tem Mensagem");
    AE n = apNfse(m);
    // Errors do not stop the reading: notes that come in the same answer are still loaded.
    ProcessarMensagemErros(n, r, "", "INCONSISTENCIA");
    r.Sucesso = r.Erros.Count() == 0;
    const std::vector<AE> notas = n ? n.children("NOTA") : std::vector<AE>();
    if (notas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Every note of the answer read before any note takes one: a damaged later one
    // refuses the answer and changes nothing.
    std::vector<std::string> xmls;
    for (AE x : notas) xmls.push_back(x.standaloneXml());
    comum::LerNotasAntes(*this, xmls);
    TNotasFiscais& lista = owner_.NotasFiscais;
    for (AE x : notas) {
      const std::string xml = x.standaloneXml();
      // The note of that NFS-e number, else the note of its RPS ("SEQUENCIA"), which
      // has no NFS-e number until the first query.
      TNotaFiscal* nota = lista.FindByNFSe(apTexto(x, "COD"));
      if (!nota && !apTexto(x, "SEQUENCIA").empty()) nota = lista.FindByRps(apTexto(x, "SEQUENCIA"));
      // The pointer is null here when neither lookup found a note. The one returned by the load
      // replaces it, and nothing is saved if that is null too.
      nota = CarregarXmlNFSe(nota, xml);
      if (nota) SalvarXmlNfse(*nota);
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // Counted again because reading or saving the notes may have failed and added an error since the
  // first count.
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderAssessorPublico::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) { LerNotas(r); }
void TZAZiNFSeProviderAssessorPublico::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) { LerNotas(r); }

void TZAZiNFSeProviderAssessorPublico::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  // The note to cancel is identified by its batch and RPS number, sent as "LOTE" and "SEQUENCIA".
  // The NFS-e number plays no part, and zero means the RPS number was not given.
  if (i.NumeroRps == 0) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(i.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  pd::XmlDocument d;
  AE id = d.createRoot("NFSE", "").addChild("IDENTIFICACAO");
  id.addChild("INSCRICAO", Inscricao());
  id.addChild("LOTE", core::trimControl(i.NumeroLote));
  id.addChild("SEQUENCIA", std::to_string(i.NumeroRps));
  id.addChild("OBSERVACAO", i.MotCancelamento);
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderAssessorPublico::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno), interno;
    AE raiz = d.root();
    // "Mensagem" is optional here, unlike in the other answers: without it the root itself is
    // examined, so a bare "NFSE" document is accepted as well.
    AE m = comum::FilhoUnico(raiz, "Mensagem") ? apMensagem(raiz.child("Mensagem"), interno) : raiz;
    if (AE n = apNfse(m)) {
      ProcessarMensagemErros(n, r, "", "INCONSISTENCIA");
      // An "NFSE" with no "INCONSISTENCIA" leaves the error count at zero and so counts as a
      // confirmed cancellation. This is the rule that CancelamentoSemErrosConfirma declares in
      // Configuracao.
      r.Sucesso = r.Erros.Count() == 0;
    } else {
      // An answer without the "NFSE" of the cancellation (a bare text, another
      // document) has not cancelled the note.
      AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
