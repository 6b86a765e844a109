/*
 * Sends one RPS or one cancellation to the ISSLencois SOAP service and turns the answer into
 * response fields, errors and a stored NFS-e. The provider builds the message; the web-service
 * class puts it as text inside the operation element, posts it and hands back the cleaned inner
 * XML. Both answer handlers start with Carregar, which parses that XML and collects its errors,
 * and then read the note under "Retorno". The note finally reaches the component's list, which is
 * the state shared between building a message and treating its answer.
 */
#include "dfe/nfse/providers/isslencois/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/isslencois/gravar_xml.h"
#include "dfe/nfse/providers/isslencois/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using LE = pd::XmlElement;

// Each name serves twice in Configuracao: as the xmlns of the messages and as the schema set for
// the operation. lcSemNs repeats the first one as a literal, so the two must change together.
constexpr const char* kLcGeracao = "NotaFiscal-Geracao.xsd";
constexpr const char* kLcCancelamento = "NotaFiscal-Cancelamento.xsd";

// Matches the exact text only, with one leading space and double quotes.
std::string lcSemNs(const std::string& t) { return core::replaceAll(t, " xmlns=\"NotaFiscal-Geracao.xsd\"", ""); }

// The family's chain over the answer embedded in the result element.
using LencoisPasso = std::string (*)(const std::string&);
// chamar applies these from left to right, each on the output of the one before, so lcSemNs
// searches text that the other three have already treated.
const LencoisPasso kLencoisLimpeza[] = {tratamento::RemoverDeclaracao, tratamento::Limpar, tratamento::ApertarTags, lcSemNs};

// Gives the trimmed text of a direct child, or an empty string when the node or the child is
// absent. Callers can therefore chain through optional elements: a note without "PAS" simply
// yields an empty RPS number.
std::string lcTexto(LE no, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(no, {nome});
  LE c = no ? no.child(nome) : LE();
  return c ? core::trimControl(c.text()) : std::string();
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceISSLencois::chamar(const char* operacao, const char* campoInscricao, const std::string& msg) {
  msgOrig_ = msg;
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  pd::XmlDocument d;
  // The operation name is used three times: as this element, as the end of the action given to
  // Executar, and with "Result" appended as the element opened in the answer. GerarNotaFiscal is
  // thus answered in GerarNotaFiscalResult.
  LE op = d.createRoot(operacao, kNamespace, "apl2");
  op.addChild(campoInscricao, core::trimControl(em.InscMun));
  op.addChild("validacao", em.WSSenha);
  // The message travels as the text of an element, not as child nodes, and its own XML declaration
  // is dropped before it is nested in the outer document.
  op.addChild("xml", tratamento::RemoverDeclaracao(msg));
  const std::string t = Executar(std::string(kNamespace) + operacao, d.toString(false), {}, {});
  // Checked before the result element is looked for, so that a SOAP fault is not mistaken for an
  // answer that lacks its result.
  VerificarFalhaSoap(Retorno());
  std::string x = CaminharResposta(t, {std::string(operacao) + "Result"});
  for (LencoisPasso p : kLencoisLimpeza) x = p(x);
  return x;
}

// The two operations name the municipal registration differently, "inscricaoMunicipal" here and
// "inscricao" in the cancellation, which is why chamar takes the element name as an argument. The
// header argument is not used by either.
std::string TZAZiNFSeXWebserviceISSLencois::GerarNFSe(const std::string&, const std::string& m) {
  return chamar("GerarNotaFiscal", "inscricaoMunicipal", m);
}
std::string TZAZiNFSeXWebserviceISSLencois::Cancelar(const std::string&, const std::string& m) {
  return chamar("CancelarNotaFiscal", "inscricao", m);
}

std::string TZAZiNFSeXWebserviceISSLencois::TratarXmlRetornado(const std::string& resposta) {
  return tratamento::RemoverDeclaracao(ExtrairCorpoSoap(resposta));
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSLencois(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSLencois>(c);
}

void TZAZiNFSeProviderISSLencois::Configuracao() {
  // The base settings come first because everything below adjusts them; called later, the base
  // could overwrite these choices.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.QuebradeLinha = ";";
  g.UseCertificateHTTP = false;
  // Unit mode and the limit of one RPS go together with EnviarUnitario below. TratarRetornoEmitir
  // also counts on them, since it expects a single "Nota" in the answer.
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.NumMaxRpsGerar = 1;
  g.ConsultaNFSe = false;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Senha("Código de validação")};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarUnitario = s.CancelarNfse = true;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps,
                         &m.ConsultarNFSe, &m.GerarNFSe})
    e->xmlns = kLcGeracao;
  m.LoteRps.InfElemento = "InfDeclaracaoPrestacaoServico";
  m.LoteRps.DocElemento = "Rps";
  m.CancelarNFSe.xmlns = kLcCancelamento;
  TConfigSchemas& x = ConfigSchemas();
  // Every schema slot named here gets the placeholder first, then the two operations in use get
  // their real schema. The order matters: run after those assignments, this loop would erase them.
  for (std::string* n : {&x.Recepcionar, &x.ConsultarSituacao, &x.ConsultarLote, &x.ConsultarNFSeRps, &x.ConsultarNFSe,
                         &x.ConsultarNFSePorChave, &x.ConsultarNFSePorFaixa, &x.ConsultarNFSeServicoPrestado,
                         &x.ConsultarNFSeServicoTomado, &x.CancelarNFSe, &x.GerarNFSe, &x.RecepcionarSincrono,
                         &x.SubstituirNFSe, &x.AbrirSessao, &x.FecharSessao, &x.Teste, &x.GerarToken, &x.EnviarEvento,
                         &x.ConsultarEvento, &x.ConsultarDFe, &x.ConsultarParam, &x.ConsultarSeqRps,
                         &x.ConsultarLinkNFSe, &x.ObterDANFSE})
    *n = "***";
  x.GerarNFSe = kLcGeracao;
  x.CancelarNFSe = kLcCancelamento;
  x.Validar = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSLencois::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_ISSLencois>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSLencois::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_ISSLencois>(*this, n);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSLencois::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceISSLencois>(owner_, metodo, EnderecoDoServico(metodo), "POST",
                                                          "application/soap+xml");
}

std::string TZAZiNFSeProviderISSLencois::GerarRps(TNotaFiscal& nota) {
  // Removes the declaration and then every carriage return and line feed, including those inside
  // field values, so the RPS leaves as a single line.
  return core::replaceAll(core::replaceAll(tratamento::RemoverDeclaracao(nota.GerarXML()), "\r", ""), "\n", "");
}

// The RPS is already the whole message: with one note per call there is no batch envelope to put
// around it.
std::string TZAZiNFSeProviderISSLencois::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) { return rps; }

void TZAZiNFSeProviderISSLencois::ProcessarMensagemErros(LE raiz, TNFSeWebserviceResponse& r) {
  if (!raiz) return;
  // Every copy of the list is read: a refusal in a second one is never passed over.
  std::vector<LE> listas = raiz.children("Erros");
  // Without an "Erros" wrapper the root itself is searched, so "Erro" elements placed directly
  // under it pass through the same loop.
  if (listas.empty()) listas.push_back(raiz);
  for (LE l : listas) {
    for (LE e : l.children("Erro")) {
      TNFSeEventoCollectionItem& x = r.Erros.New();
      x.Codigo = lcTexto(e, "Codigo");
      // An "Erro" without a "Descricao" child gives its own text as the description. One holding
      // just the words "Nota recusada" yields that description with an empty code and an empty
      // correction.
      x.Descricao = e.child("Descricao") ? lcTexto(e, "Descricao") : core::trimControl(e.text());
      x.Correcao = lcTexto(e, "AvisoTecnico");
    }
  }
}

// True means only that the answer was parsed. It may still have added refusals to r.Erros, so
// callers must look at the error count before they speak of success.
bool TZAZiNFSeProviderISSLencois::Carregar(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::ErroVazio)) return false;
  ProcessarMensagemErros(d.root(), r);
  return true;
}

TNotaFiscal* TZAZiNFSeProviderISSLencois::Guardar(const std::string& xml, const std::string& numeroNfse,
                                                  const std::string& numeroRps) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* n = numeroNfse.empty() ? nullptr : notas.FindByNFSe(numeroNfse);
  if (!n && !numeroRps.empty()) n = notas.FindByRps(numeroRps);
  if (n) {
    n->SetXmlNfse(xml);
  } else {
    notas.LoadFromString(xml);
    // The note just loaded is taken to be the last of the list. The result is null when the list
    // is still empty, so a caller that uses the pointer must test it first.
    n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
  }
  return n;
}

void TZAZiNFSeProviderISSLencois::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  // A refusal ends the treatment here, before "Retorno" is required, so the municipality's own
  // errors are not followed by a complaint about a missing note.
  r.Sucesso = r.Erros.Count() == 0;
  if (!r.Sucesso) return;
  LE ret = d.root().child("Retorno");
  if (!ret) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  r.Link = lcTexto(ret, "url");
  // A unit emission is answered with one note: two cannot both be the RPS's.
  leitura::Unicos(ret, {"Nota"});
  LE nota = ret.child("Nota");
  if (!nota) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  // The NFS-e answers the RPS sent: the one note of a unit emission.
  TNotasFiscais& notas = owner_.NotasFiscais;
  // With exactly one note in the list the answer goes to it without comparing numbers. With none
  // or several, Guardar looks for the NFS-e number and then for the RPS number under "PAS".
  TNotaFiscal* n = notas.Count() == 1 ? &notas[0] : nullptr;
  if (n) n->SetXmlNfse(nota.standaloneXml());
  else n = Guardar(nota.standaloneXml(), lcTexto(nota, "Numero"), lcTexto(nota.child("PAS"), "Numero"));
  if (!n) return;
  // Read only after the returned XML was given to the note, because the response fields below are
  // copied from the note's data and not from the answer's elements.
  const TNFSe& f = n->NFSe();
  r.CodigoVerificacao = f.CodigoVerificacao;
  r.NumeroNota = f.Numero;
  r.NumeroLote = f.NumeroLote;
  r.Data = f.DataEmissao;
  r.DataCanc = f.NfseCancelamento.DataHora;
  r.NumeroRps = f.IdentificacaoRps.Numero;
  // The link stands in "Retorno", outside the "Nota" element, so it has to be copied to the note
  // separately, and this is done before the note is saved.
  n->NFSe().Link = r.Link;
  SalvarXmlNfse(*n);
}

void TZAZiNFSeProviderISSLencois::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  // The checks stop at the first missing value and leave ArquivoEnvio unset by this method. A
  // request lacking both the NFS-e number and the reason reports only X108.
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (i.NumeroRps == 0) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado. - PAS");
  if (i.DataEmissaoNFSe.isEmpty()) return AdicionarErro(r, "X122", "Data Emissão da NFSe não informada.");
  if (core::trimControl(i.MotCancelamento).empty()) return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  if (core::trimControl(i.CodCancelamento).empty()) return AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
  if (core::trimControl(i.CodVerificacao).empty())
    return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  // The date written under "PASNF" is the emission date of the NFS-e, without its time: 5 March
  // 2024 at 14:30 becomes "2024-03-05".
  const core::CivilDateTime c = i.DataEmissaoNFSe.civil();
  char data[16];
  std::snprintf(data, sizeof data, "%04d-%02d-%02d", c.year, c.month, c.day);
  pd::XmlDocument d;
  LE n = d.createRoot("Nota", kLcCancelamento);
  n.addChild("Versao", "1.1");
  n.addChild("InscricaoMunicipal", core::trimControl(owner_.Configuracoes.Geral.Emitente.InscMun));
  LE p = n.addChild("PASNF");
  p.addChild("Numero", std::to_string(i.NumeroRps));
  p.addChild("Data", data);
  n.addChild("NotaNumero", i.NumeroNFSe);
  n.addChild("CodigoValidacao", i.CodVerificacao);
  n.addChild("DescricaoCancelamento", i.MotCancelamento);
  n.addChild("CodigoCancelamento", i.CodCancelamento);
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderISSLencois::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  r.Sucesso = r.Erros.Count() == 0;
  LE ret = d.root().child("Retorno");
  if (!ret) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  r.Link = lcTexto(ret, "url");
  LE nota = ret.child("Nota");
  if (!nota) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  r.CodigoVerificacao = lcTexto(nota, "CodigoValidacao");
  r.NumeroNota = r.RetCancelamento.NumeroNota = lcTexto(nota, "Numero");
  // The presence of this element is what confirms the cancellation; the dates come from "PAS", and
  // stay untouched when the note has none.
  if (nota.child("Cancelamento")) {
    if (LE pas = nota.child("PAS")) {
      // A date that does not read as one makes the whole answer unreadable (nothing of
      // it is kept), never a date made of its digits.
      const std::string g = lcTexto(pas, "DataGeracao"), h = lcTexto(pas, "DataProcessamento");
      const core::DateTime geracao = g.empty() ? core::DateTime() : leitura::Data(g, "DataGeracao");
      // The length chooses the reader: up to 10 characters, such as "2024-03-05", is a date alone,
      // while the 19 of "2024-03-05T10:20:30" are read as date and time. Both dates are read
      // before either is stored in the response.
      const core::DateTime processamento = h.empty()         ? core::DateTime()
                                           : h.size() <= 10 ? leitura::Data(h, "DataProcessamento")
                                                            : leitura::DataHora(h, "DataProcessamento");
      r.Data = r.DataCanc = geracao;
      r.RetCancelamento.DataHora = processamento;
    }
    r.RetCancelamento.Situacao = "Nota Cancelada";
    r.RetCancelamento.Sucesso = "true";
    r.RetCancelamento.MsgCanc = "NFS-e Cancelada com Sucesso";
  } else {
    // Only the error is recorded here; the returned note is still stored below.
    AdicionarErro(r, "X209", "Retorno do Cancelamento não encontrado.");
  }
  // The answer goes to the note of the NFS-e cancelled.
  Guardar(nota.standaloneXml(), r.InfCancelamento.NumeroNFSe, r.InfCancelamento.NumeroRps > 0 ? std::to_string(r.InfCancelamento.NumeroRps) : std::string());
}

}  // namespace orvane::dfe::nfse
