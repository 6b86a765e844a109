/*
 * Connects the component to the Governa web service: it builds the batch, RPS query and
 * cancellation messages, sends them and turns the answers into errors, summaries and a success
 * flag. Configuracao states what the family offers, and CriarServiceClient picks the address for
 * the configured environment. The Prepararxxx methods and GerarMsgDadosEmitir write the request,
 * the client's chamar wraps it in SOAP, and the TratarRetorno methods read what comes back. Those
 * all begin with Ler, which loads the answer and collects the validation errors, and then look at
 * the results themselves. A result flagged other than "V" in a batch or a cancellation becomes an
 * error, and success is then counted again.
 */
#include "dfe/nfse/providers/governa/provider.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/governa/gravar_xml.h"
#include "dfe/nfse/providers/governa/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using GE = pd::XmlElement;

// The family's namespace: the messages', the "tem" prefix's and the base of its actions.
constexpr const char* kGovernaNs = "http://tempuri.org/";

using GovernaPasso = std::string (*)(const std::string&);
// Applied in this order, each step to the result of the one before. An answer carried as escaped
// text shows its XML declaration only after the entities are decoded, so the removal has to follow
// the decoding.
const GovernaPasso kGovernaLimpeza[] = {tratamento::Limpar, tratamento::DecodificarEntidades,
                                        tratamento::RemoverDeclaracao, tratamento::ApertarTags};

// The one way this provider reads a field of an answer, so the flags, numbers and descriptions
// below follow the same rule.
std::string govTexto(GE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceGoverna::TZAZiNFSeXWebserviceGoverna(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                         std::string ns)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), ns_(std::move(ns)) {}

std::string TZAZiNFSeXWebserviceGoverna::TratarXmlRetornado(const std::string& resposta) {
  // The SOAP envelope is taken off first, so the cleaning steps work on the body alone.
  std::string t = ExtrairCorpoSoap(resposta);
  for (GovernaPasso p : kGovernaLimpeza) t = p(t);
  return core::trimControl(t);
}

// Shared path of the three operations, which differ only in the operation name and in the two
// elements that wrap the answer. The message goes out as the text of a single parameter.
std::string TZAZiNFSeXWebserviceGoverna::chamar(const char* operacao, const char* resultado, const char* resposta,
                                                const std::string& msg) {
  msgOrig_ = msg;
  // Escaping keeps the message a plain string inside the envelope: its "<" travels as "&lt;" and
  // does not become an element of the SOAP body.
  const std::string corpo = std::string("<tem:") + operacao + "><tem:pArquivoXML>" + Escapar(msg) +
                            "</tem:pArquivoXML></tem:" + operacao + ">";
  // The action is the namespace and the operation joined with nothing between them, so a
  // configured namespace must end with its own separator. Only the copy placed in the attribute is
  // escaped.
  const std::string t = Executar(ns_ + operacao, corpo, {}, {"xmlns:tem=\"" + Escapar(ns_) + "\""});
  // A SOAP fault is checked for before the walk below, since a fault does not carry the result
  // elements the walk goes through.
  VerificarFalhaSoap(Retorno());
  return CaminharResposta(t, {resultado, resposta});
}

// The header argument is ignored here and in the two operations below; the identification travels
// inside the message, put there by GerarIdentificacao.
std::string TZAZiNFSeXWebserviceGoverna::Recepcionar(const std::string&, const std::string& m) {
  return chamar("RecepcionarLoteRps", "RecepcionarLoteRpsResult", "tcRetornoLoteRps", m);
}
std::string TZAZiNFSeXWebserviceGoverna::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  return chamar("RecepcionarConsultaRPS", "RecepcionarConsultaRPSResult", "tcRetornoConsultaRPS", m);
}
std::string TZAZiNFSeXWebserviceGoverna::Cancelar(const std::string&, const std::string& m) {
  return chamar("RecepcionarLoteNotasCanceladas", "RecepcionarLoteNotasCanceladasResult", "tcRetornoLoteCancelamento",
                m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGoverna(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderGoverna>(c);
}

void TZAZiNFSeProviderGoverna::Configuracao() {
  // The base settings come first, so that the family's own values below replace them and are not
  // overwritten.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  // Batch and NFS-e queries stay off; the client here overrides only the sending, the RPS query
  // and the cancellation, the same three switched on below.
  g.ConsultaLote = g.ConsultaNFSe = false;
  g.DetalharServico = true;
  g.Autenticacao.RequerCertificado = false;
  // The key required here is the one GerarIdentificacao writes into each request as "tsChvAcs".
  g.Autenticacao.RequerChaveAcesso = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.ConsultarNFSeRps, &m.CancelarNFSe}) e->xmlns = kGovernaNs;
  // The messages go out without being checked against a schema, so the empty-field tests in the
  // Preparar methods below are the checks made in this provider.
  ConfigSchemas().Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderGoverna::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Governa>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderGoverna::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Governa>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderGoverna::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  // The environment chooses both the address list and the namespace, and a method with no address
  // there is refused before a client exists. The text of the error names the environment at fault.
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  if (core::trimControl(info.Endereco(metodo)).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  // A namespace left blank, or made of spaces only, gives way to the family's default; any other
  // is used exactly as configured.
  const std::string ns = core::trimControl(info.NameSpace).empty() ? kGovernaNs : info.NameSpace;
  return std::make_unique<TZAZiNFSeXWebserviceGoverna>(owner_, metodo, EnderecoDoServico(metodo), ns);
}

// With an empty list name the messages are sought directly under the root, which is how Ler calls
// it. It only adds to the errors of the response, so entries already there remain.
void TZAZiNFSeProviderGoverna::ProcessarMensagemErros(GE raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                                                      const std::string& mensagem) {
  if (!raiz) return;
  // Every copy of the list is read: an error of a second list is never passed over.
  std::vector<GE> listas = lista.empty() ? std::vector<GE>() : raiz.children(lista);
  // A list that was named but is not in the answer also falls back to the root, so messages
  // outside a list are still found.
  if (listas.empty()) listas.push_back(raiz);
  for (GE l : listas)
    for (GE m : l.children(mensagem)) {
      const std::string flag = govTexto(m, "tsFlgEtt");
      // Only "V" is passed over. A message without any flag therefore counts as an error, with an
      // empty code.
      if (flag == "V") continue;
      TNFSeEventoCollectionItem& e = r.Erros.New();
      e.Codigo = flag;
      e.Descricao = govTexto(m, "tsDesOco");
      // The whole element stands in for a missing description, so the user still sees what the
      // service sent.
      if (e.Descricao.empty()) e.Descricao = m.outerXml();
    }
}

std::string TZAZiNFSeProviderGoverna::PrepararRpsParaLote(const std::string& xmlRps) {
  // Only the content of the stored RPS is kept and wrapped in a bare element, so attributes on its
  // own opening tag do not enter the batch.
  return "<tcRps>" + ConteudoDoElemento(xmlRps, "tcRps") + "</tcRps>";
}

std::string TZAZiNFSeProviderGoverna::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// Children are added in the order registration, file version, access key. Call it right after
// creating the root, so that they come before the message's own content.
void TZAZiNFSeProviderGoverna::GerarIdentificacao(GE pai) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // The registration is sent as digits: "12.345-6" goes out as "123456".
  pai.addChild("tsCodCadBic", digitsOf(e.InscMun));
  pai.addChild("tsVrsArq", ConfigGeral().Params.ValorParametro("VersaoArquivo"));
  pai.addChild("tsChvAcs", e.WSChaveAcesso);
}

// Neither argument is used: the batch is made from the stored RPS text of each note the component
// holds, in list order.
std::string TZAZiNFSeProviderGoverna::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string&) {
  std::string lista;
  for (std::size_t i = 0; i < owner_.NotasFiscais.Count(); ++i) lista += PrepararRpsParaLote(owner_.NotasFiscais[i].XmlRps);
  pd::XmlDocument d;
  GE raiz = d.createRoot("tcLoteRps", "");
  GerarIdentificacao(raiz);
  const std::string t = d.toString(false);
  // The RPS documents the writer made follow the identification as they are.
  const std::size_t fim = t.rfind("</tcLoteRps>");
  // The batch is joined as text, so the RPS documents are not parsed and written again. The cut
  // relies on a separate closing tag, which the root has because GerarIdentificacao gave it
  // children.
  return t.substr(0, fim) + lista + "</tcLoteRps>";
}

// True means only that the answer could be read, not that the service accepted the request; that
// is told by r.Sucesso. The callers stop on false and otherwise go on to the results even when
// there are errors.
bool TZAZiNFSeProviderGoverna::Ler(TNFSeWebserviceResponse& r, pd::XmlDocument& d, const char* mensagem) {
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::Aceita)) return false;
  ProcessarMensagemErros(d.root(), r, "", mensagem);
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

void TZAZiNFSeProviderGoverna::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d, "tcValidaLoteRps")) return;
  GE ret = comum::FilhoUnico(d.root(), "tcRetRps");
  // Neither the RPS results nor a validation: what the service did with them is unknown.
  if (!ret && !d.root().child("tcValidaLoteRps"))
    throw EZAZiNFSeRespostaIlegivel("A resposta do webservice não tem o elemento tcRetRps.");
  // A validation without results ends here: Ler has already taken its errors and set the success
  // flag.
  if (!ret) return;
  const std::vector<GE> infs = ret.children("tcInfRetRps");
  if (infs.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  // An RPS taken without the number of its NFS-e is a cut answer: refused before any
  // result is taken.
  for (std::size_t k = 0; k < infs.size(); ++k)
    if (govTexto(infs[k], "tsFlgRet") == "V" && govTexto(infs[k], "tsNumNot").empty())
      throw EZAZiNFSeRespostaIlegivel("o resultado " + std::to_string(k + 1) +
                                      " da resposta foi aceito sem o elemento tsNumNot.");
  // Runs only after the loop above has passed every result, so an answer refused there leaves no
  // summary behind.
  for (GE i : infs) {
    const std::string flag = govTexto(i, "tsFlgRet");
    if (flag != "V") {
      TNFSeEventoCollectionItem& e = r.Erros.New();
      e.Codigo = flag;
      e.Descricao = govTexto(i, "tsDesOco");
      if (e.Descricao.empty()) e.Descricao = i.outerXml();
    }
    // Refused RPS get a summary too, next to their error. One accepted and one refused give two
    // summaries, one error and no success.
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    // Each pass also overwrites the response's own fields, so after a batch they describe the last
    // result; the summaries keep them all.
    s.NumeroRps = r.NumeroRps = govTexto(i, "tsNumRps");
    s.NumeroNota = r.NumeroNota = govTexto(i, "tsNumNot");
    s.CodigoVerificacao = r.CodigoVerificacao = govTexto(i, "tsCodVer");
    s.Situacao = r.Situacao = flag;
    s.DescSituacao = r.DescSituacao = govTexto(i, "tsDesOco");
  }
  // Counted again because Ler set the flag before the loop added its errors.
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderGoverna::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  // Each missing field ends the method before the request is built; the number is tested first, so
  // with both absent only X102 is reported.
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(r.CodigoVerificacao).empty())
    return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  pd::XmlDocument d;
  GE raiz = d.createRoot("tcConsultaRPS", "");
  GerarIdentificacao(raiz);
  GE inf = raiz.addChild("tcInfConsultaRPS");
  // The name is "tsNumRPS" in this request but "tsNumRps" in the answers and in the RPS. XML names
  // are case-sensitive, so the two cannot be swapped.
  inf.addChild("tsNumRPS", core::trimControl(r.NumeroRps));
  inf.addChild("tsCodVer", core::trimControl(r.CodigoVerificacao));
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderGoverna::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d, "tcValidaConsultaRPS")) return;
  GE ret = comum::FilhoUnico(d.root(), "tcRetConsultaRPS");
  GE i = comum::FilhoUnico(ret, "tcInfRetConsultaRPS");
  // Neither a refusal nor the RPS's result: the query found nothing, which is no answer.
  if (!i) {
    // Added only when the validation gave no error, so that a refusal keeps the service's own
    // reason.
    if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Needed because Ler sets success to true when it finds no validation error, and here there is
    // no result to support that.
    r.Sucesso = false;
    return;
  }
  r.NumeroRps = govTexto(i, "tsNumRps");
  r.NumeroNota = govTexto(i, "tsNumNot");
  r.CodigoVerificacao = govTexto(i, "tsCodVer");
  r.Situacao = govTexto(i, "tsFlgRet");
  r.DescSituacao = govTexto(i, "tsDesOco");
}

void TZAZiNFSeProviderGoverna::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  // Number, verification code and reason are all required, tested in that order, and the first one
  // missing stops the request.
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CodVerificacao).empty())
    return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  pd::XmlDocument d;
  GE raiz = d.createRoot("tcLoteCancelamento", "");
  GerarIdentificacao(raiz);
  // The message is a batch by its layout, but one request carries a single note.
  GE inf = raiz.addChild("tcNotCan").addChild("tcInfNotCan");
  inf.addChild("tsNumNot", core::trimControl(i.NumeroNFSe));
  inf.addChild("tsCodVer", core::trimControl(i.CodVerificacao));
  // The reason goes as typed, while the number and the code above are trimmed.
  inf.addChild("tsDesMotCan", i.MotCancelamento);
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderGoverna::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d, "tcValidaLoteCancelamento")) return;
  GE ret = comum::FilhoUnico(d.root(), "tcRetNotCan");
  // A missing group and a group without entries both end in the X203 error below.
  const std::vector<GE> infs = ret ? ret.children("tcInfRetNotCan") : std::vector<GE>();
  if (infs.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  for (GE i : infs) {
    const std::string flag = govTexto(i, "tsFlgRet");
    // A confirmation of another note cancels not the one asked for.
    if (flag == "V" && CancelamentoDeOutraNFSe(r, r.InfCancelamento.NumeroNFSe, govTexto(i, "tsNumNot"))) continue;
    // A note the service refused to cancel is an error, not a cancellation.
    if (flag != "V") {
      TNFSeEventoCollectionItem& e = r.Erros.New();
      e.Codigo = flag;
      e.Descricao = govTexto(i, "tsDesOco");
      if (e.Descricao.empty()) e.Descricao = i.outerXml();
    }
    // Reached by refused cancellations too, which leave both an error and a summary. A
    // confirmation of another note has already left the loop body and gets no summary.
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.NumeroNota = r.NumeroNota = govTexto(i, "tsNumNot");
    s.CodigoVerificacao = r.CodigoVerificacao = govTexto(i, "tsCodVer");
    s.Situacao = r.Situacao = flag;
    s.DescSituacao = r.DescSituacao = govTexto(i, "tsDesOco");
  }
  // Counted after the loop, so one refused entry is enough to deny success. Configuracao lets an
  // answer without errors confirm the cancellation, so each refusal has to be in r.Erros by now.
  r.Sucesso = r.Erros.Count() == 0;
}

}  // namespace orvane::dfe::nfse
