/*
 * Sends notes and cancellations as SOAP calls to one "executar" operation, and reads a
 * confirmation or a list of errors from the answer. Configuracao prepares the header once, and the
 * web service class sends it with each message as escaped text. GerarMsgDadosEmitir and
 * PrepararCancelaNFSe build their messages on the opening made by GerarAbertura, which carries the
 * municipality and the token. Both answers pass through Ler for the protocol, status and errors;
 * the TratarRetorno methods then look for their own proof of success and set Sucesso last.
 */
#include "dfe/nfse/providers/ctaconsult/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/ctaconsult/gravar_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using CE = pd::XmlElement;

// The family's message namespace and the namespace of its web service.
constexpr const char* kCtcMensagens = "http://www.ctaconsult.com/nfse";
constexpr const char* kCtcServico = "http://wsnfselote.ctaconsult.com/";

std::string ctpTexto(CE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// Writes a date-time as "yyyy-mm-ddThh:mm:ss", without a time zone; the 19 characters and the
// terminator fit in the 24 bytes. It serves both the clock's time and an NFS-e's emission date.
std::string ctpDataHora(const core::DateTime& t) {
  const core::CivilDateTime c = t.civil();
  char b[24];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return b;
}

// One row holds the kind, the code sent in the XML and the text shown for it, so the three lookups
// below share a single source.
struct CtcTributacao {
  TTributacao valor;
  const char* codigo;
  const char* descricao;
};
// Each kind and each code appears once, so a code read back gives the kind it was written from.
// The first row is also the fallback of StrToTributacao, so moving it changes that fallback.
const CtcTributacao kCtcTributacao[] = {
    {TTributacao::ttIsentaISS, "1", "1 - Isenta de ISS"},
    {TTributacao::ttImune, "2", "2 - Imune"},
    {TTributacao::ttExigibilidadeSusp, "3", "3 - Exigibilidade Susp.Dec.J/Proc.A"},
    {TTributacao::ttTributavel, "4", "4 - Tributável"},
    {TTributacao::ttNaoIncidencianoMunic, "5", "5 - Não Incidência no Município"},
    {TTributacao::ttTributavelSN, "6", "6 - Tributável S.N."},
    {TTributacao::ttTributavelFixo, "7", "7 - Tributável Fixo"},
    {TTributacao::ttNaoTributavel, "8", "8 - Não Tributável"},
    {TTributacao::ttMEI, "9", "9 - Micro Empreendedor Individual(MEI)"},
};

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceCTAConsult::TZAZiNFSeXWebserviceCTAConsult(TZAZiNFSeX& owner, TMetodo metodo, std::string url)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml") {}

std::string TZAZiNFSeXWebserviceCTAConsult::chamar(const std::string& cabecalho, const std::string& msg,
                                                   const char* resposta) {
  msgOrig_ = msg;
  // The header and the message are XML carried as text inside the SOAP arguments, so both are
  // escaped: "<nfseLote" travels as "&lt;nfseLote". Unescaped, their tags would become part of the
  // envelope.
  const std::string corpo =
      "<wsn:executar><arg0>" + Escapar(cabecalho) + "</arg0><arg1>" + Escapar(msg) + "</arg1></wsn:executar>";
  // The "wsn" prefix used in the body has to be declared here, or the envelope would not be
  // well-formed under XML namespaces.
  const std::string t = Executar("", corpo, {}, {std::string("xmlns:wsn=\"") + kCtcServico + "\""});
  // A SOAP fault is checked for before the path through "return" is followed, because a fault does
  // not have the structure of a normal answer.
  VerificarFalhaSoap(Retorno());
  // The answer travels escaped inside "return".
  return CaminharResposta(t, {"return", resposta});
}

std::string TZAZiNFSeXWebserviceCTAConsult::GerarNFSe(const std::string& cabecalho, const std::string& msg) {
  return chamar(cabecalho, msg, "retornoNfseLote");
}

std::string TZAZiNFSeXWebserviceCTAConsult::Cancelar(const std::string& cabecalho, const std::string& msg) {
  // The configured header is the emission one. Replacing every occurrence renames both its opening
  // and its closing tag, while the version and environment inside stay the same.
  return chamar(core::replaceAll(cabecalho, "cabecalhoNfseLote", "cabecalhoCancelamentoNfseLote"), msg,
                "retornoCancelamentoNfseLote");
}

// ---------------- reader ----------------

bool TNFSeR_CTAConsult::LerXml() {
  // The line-break setting is taken from the provider before the items in the service description
  // are read.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // The capitals "NOTA" anywhere in the text mark an NFS-e; the root's name plays no part in it.
  tpXML = Arquivo.find("NOTA") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  if (tpXML == TtpXML::txmlNFSe) LerCampoLink();
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return true;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCTAConsult(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderCTAConsult>(c);
}

std::string TZAZiNFSeProviderCTAConsult::TributacaoToStr(TTributacao t) const {
  // A kind outside the table gives an empty text, so no code is made up for it.
  for (const CtcTributacao& x : kCtcTributacao)
    if (x.valor == t) return x.codigo;
  return {};
}

TTributacao TZAZiNFSeProviderCTAConsult::StrToTributacao(bool& ok, std::string_view s) const {
  // The text must equal the code exactly; " 4" or "04" does not match "4".
  for (const CtcTributacao& x : kCtcTributacao)
    if (s == x.codigo) {
      ok = true;
      return x.valor;
    }
  ok = false;
  // An unknown code returns ttIsentaISS with ok false, the same kind that a valid "1" gives, so
  // callers must test ok before using the value.
  return kCtcTributacao[0].valor;
}

std::string TZAZiNFSeProviderCTAConsult::TributacaoDescricao(TTributacao t) const {
  // The text already starts with the code, as in "2 - Imune", so a caller should not put the code
  // in front again.
  for (const CtcTributacao& x : kCtcTributacao)
    if (x.valor == t) return x.descricao;
  return {};
}

void TZAZiNFSeProviderCTAConsult::Configuracao() {
  // The base settings come first, since the lines below override part of them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.DetalharServico = true;
  g.ConsultaLote = g.ConsultaNFSe = false;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAutorizacao = true;
  // This credential is the token that GerarAbertura writes under "autenticacao".
  g.Autenticacao.Credenciais = {credencial::ChaveAutorizacao("Token")};
  g.ServicosDisponibilizados.EnviarUnitario = g.ServicosDisponibilizados.CancelarNfse = true;
  TConfigMsgDados& m = ConfigMsgDados();
  m.UsarNumLoteConsLote = true;
  // These are the three documents given the family's namespace, the same one used for the message
  // roots created below.
  for (TDocElement* e : {&m.XmlRps, &m.GerarNFSe, &m.CancelarNFSe}) e->xmlns = kCtcMensagens;
  pd::XmlDocument d;
  CE c = d.createRoot("cabecalhoNfseLote", kCtcMensagens);
  c.addChild("versao", "1.00");
  // The codes are "1" for production and "2" otherwise. The header is stored as text at this
  // point, so a later change of environment does not reach it until Configuracao runs again.
  c.addChild("ambiente", g.Ambiente == TZAZiTipoAmbiente::taProducao ? "1" : "2");
  m.DadosCabecalho = d.toString(false);
  // The schema files are not shipped with the family: the messages go unvalidated.
  ConfigSchemas().Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderCTAConsult::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_CTAConsult>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderCTAConsult::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_CTAConsult>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderCTAConsult::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string url = EnderecoDoServico(metodo);
  // A blank address stops the call before a client exists, and the error names the environment
  // whose URL is missing.
  if (core::trimControl(url).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  return std::make_unique<TZAZiNFSeXWebserviceCTAConsult>(owner_, metodo, url);
}

void TZAZiNFSeProviderCTAConsult::ProcessarMensagemErros(CE raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                                                         const std::string& mensagem) {
  // A null root adds no error, so the confirmation checks of the TratarRetorno methods have to
  // deal with an answer that has no content.
  if (!raiz) return;
  // Every copy of the list is read: an error of a second list is never passed over.
  std::vector<CE> listas = lista.empty() ? std::vector<CE>() : raiz.children(lista);
  // With no list name, or no list of that name, the root itself is searched, so an "erro" directly
  // under it is still read.
  if (listas.empty()) listas.push_back(raiz);
  for (CE l : listas)
    for (CE m : l.children(mensagem)) {
      // The entry is created before its texts are read, so a message with neither code nor
      // description still counts as an error and the answer is refused.
      TNFSeEventoCollectionItem& e = r.Erros.New();
      e.Codigo = ctpTexto(m, "codigo");
      e.Descricao = ctpTexto(m, "descricao");
    }
}

void TZAZiNFSeProviderCTAConsult::PrepararEmitir(TNFSeEmiteResponse& r) {
  // On a fractional quantity the errors are already in r, and the base class does not go on to
  // prepare the batch. The writer relies on this check, since it rounds quantities.
  if (!comum::ConferirQuantidadesInteiras(owner_.NotasFiscais, r)) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

std::string TZAZiNFSeProviderCTAConsult::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

std::string TZAZiNFSeProviderCTAConsult::PrepararRpsParaLote(const std::string& xmlRps) {
  // The outer "nfse" is removed because the batch places its groups directly under "nfseLote".
  return ConteudoDoElemento(xmlRps, "nfse");
}

void TZAZiNFSeProviderCTAConsult::GerarAbertura(CE raiz, const std::string& dataHora, bool intermediada) {
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  // The configured municipality is an IBGE code, and the service receives its TOM equivalent.
  raiz.addChild("codigoMunicipio", CodIBGEToCodTOM(g.CodigoMunicipio()));
  raiz.addChild("dtEmissao", dataHora);
  // Emission passes true and gets this element; cancellation passes false and goes straight from
  // the date to the token.
  if (intermediada) raiz.addChild("notaIntermediada", "2");
  raiz.addChild("autenticacao").addChild("token", g.Emitente.WSChaveAutoriz);
}

std::string TZAZiNFSeProviderCTAConsult::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string&) {
  pd::XmlDocument d;
  CE raiz = d.createRoot("nfseLote", kCtcMensagens);
  // The batch is dated by the component's clock, whereas a cancellation carries the emission date
  // of the note it cancels.
  GerarAbertura(raiz, ctpDataHora(owner_.Relogio.agora()), true);
  std::string dados;
  for (std::size_t i = 0; i < owner_.NotasFiscais.Count(); ++i)
    dados += PrepararRpsParaLote(owner_.NotasFiscais[i].XmlRps);
  // The groups the writer made follow the opening as they are.
  const std::string t = d.toString(false);
  // The last closing tag is the root's own. It exists because GerarAbertura has added children; an
  // empty root could be written as a single self-closed tag, leaving nothing to find. The notes
  // are inserted as text just before it, since they are already serialized.
  const std::size_t fim = t.rfind("</nfseLote>");
  return t.substr(0, fim) + dados + "</nfseLote>";
}

bool TZAZiNFSeProviderCTAConsult::Ler(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  // Sucesso is left alone here; each caller sets it after testing for its own confirmation.
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::Aceita)) return false;
  CE raiz = d.root();
  r.Protocolo = ctpTexto(raiz, "protocolo");
  r.Situacao = ctpTexto(raiz, "codigoStatus");
  ProcessarMensagemErros(raiz, r, "erros", "erro");
  return true;
}

void TZAZiNFSeProviderCTAConsult::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  CE raiz = d.root();
  r.NumeroNota = ctpTexto(raiz, "numeroNota");
  r.Link = ctpTexto(raiz, "linkPdfNota");
  r.CodigoVerificacao = ctpTexto(raiz, "chaveSeguranca");
  // Neither a note nor a message: the emission is not confirmed.
  if (r.Erros.Count() == 0 && r.NumeroNota.empty())
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  // This comes last so that an X203 added just above also counts as a failure.
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderCTAConsult::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  // The checks run in the order number, key, date and stop at the first one missing, before
  // r.ArquivoEnvio is filled.
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.ChaveNFSe).empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
  // Day number 0 is how an emission date that was not filled in is recognized.
  if (i.DataEmissaoNFSe.dayNumber() == 0) return AdicionarErro(r, "X122", "Data Emissão da NFSe não informada.");
  pd::XmlDocument d;
  CE raiz = d.createRoot("cancelamentoNfseLote", kCtcMensagens);
  GerarAbertura(raiz, ctpDataHora(i.DataEmissaoNFSe), false);
  raiz.addChild("numeroNota", core::trimControl(i.NumeroNFSe));
  raiz.addChild("chaveSeguranca", core::trimControl(i.ChaveNFSe));
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderCTAConsult::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  // Neither a protocol nor a message: the cancellation is not confirmed.
  if (r.Erros.Count() == 0 && r.Protocolo.empty())
    AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
  // The count is taken after the protocol check, so a missing confirmation ends as a failure like
  // any error sent by the service.
  r.Sucesso = r.Erros.Count() == 0;
}

}  // namespace orvane::dfe::nfse
