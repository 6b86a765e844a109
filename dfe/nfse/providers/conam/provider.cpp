/*
 * Builds the Conam request messages, sends each through its SOAP operation and turns the answers
 * into the component's response objects. For most operations a Preparar method checks the input
 * and leaves the XML in ArquivoEnvio, the service client wraps it and unwraps the reply, and a
 * Tratar method reads ArquivoRetorno. The two sides share the response object, whose Erros list
 * carries refusals from either side, and the component's list of notes, which the emission reads
 * and the batch query fills. The protocol that the emission answer brings is what the status and
 * batch queries need as input.
 */
#include "dfe/nfse/providers/conam/provider.h"

#include <algorithm>
#include <cstdio>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/conam/gravar_xml.h"
#include "dfe/nfse/providers/conam/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;

// The CNPJ (or CPF) as the layout wants it: its letters and digits, without the mask.
std::string cnpjSemMascara(const std::string& t) {
  // Letters are kept as well as digits, so an alphanumeric CNPJ survives: "12.ABC.345/01DE-35"
  // becomes "12ABC34501DE35". Case is left as typed, and an input with no letter or digit gives an
  // empty string.
  std::string r;
  for (char c : t)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
  return r;
}

using CE = pd::XmlElement;

// The family's chain over the SOAP body: line breaks and "<br>" forms, accented
// entities, the declaration, blanks next to tags; prefixes after the walk.
using ConamPasso = std::string (*)(const std::string&);
// The steps run in array order, each on the result of the one before, so moving an entry changes
// what the later ones see.
const ConamPasso kConamLimpeza[] = {tratamento::Limpar, tratamento::DecodificarEntidades,
                                    tratamento::RemoverDeclaracao, tratamento::ApertarTags};

// One row ties the service's code to the enum value and to the text shown to the user; the three
// conversions of the provider all search this table.
struct ConamSituacao {
  const char* codigo;
  TSituacaoLoteRps valor;
  const char* descricao;
};
// The order matters for the first row: StrToSituacaoLoteRps returns its value together with ok =
// false when a code is unknown.
const ConamSituacao kConamSituacoes[] = {
    {"1", TSituacaoLoteRps::sLoteNaoProcessado, "Aguardando Processamento"},
    {"2", TSituacaoLoteRps::sLoteEmProcessamento, "Em Processamento"},
    {"3", TSituacaoLoteRps::sLoteProcessadoErro, "Lote Processado com Erro"},
    {"4", TSituacaoLoteRps::sLoteProcessadoAviso, "Lote Processado com Aviso"},
    {"5", TSituacaoLoteRps::sLoteProcessadoSucesso, "Lote Processado com Sucesso"},
};

std::string conamTexto(CE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// Only "yyyy" and "mm" are recognised; any other form, the empty one included, gives the full
// day/month/year. For 5 March 2025 the results are "2025", "03" and "05/03/2025".
std::string conamData(const core::DateTime& d, const char* forma) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  if (std::string(forma) == "yyyy") std::snprintf(b, sizeof b, "%04d", c.year);
  else if (std::string(forma) == "mm") std::snprintf(b, sizeof b, "%02d", c.month);
  else std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceConam::TratarXmlRetornado(const std::string& resposta) {
  // The SOAP body is taken out first, so the cleaning steps work on the body and not on the
  // envelope. Prefixes are still there at the end; chamar removes them after walking to the result
  // element.
  std::string t = ExtrairCorpoSoap(resposta);
  for (ConamPasso p : kConamLimpeza) t = p(t);
  return core::trimControl(t);
}

// Common path of the five operations. "PROCESSARPS" gives the body element
// "nfe:ws_nfe.PROCESSARPS" and the action "NFeaction/AWS_NFE.PROCESSARPS"; `resposta` lists the
// element names to walk down to the result. `corpo` is what goes inside the element, while `msg`
// is kept in msgOrig_ as the caller gave it.
std::string TZAZiNFSeXWebserviceConam::chamar(const char* operacao, const std::vector<std::string>& resposta,
                                             const std::string& corpo, const std::string& msg) {
  msgOrig_ = msg;
  const std::string elemento = std::string("nfe:ws_nfe.") + operacao;
  const std::string t = Executar(std::string("NFeaction/AWS_NFE.") + operacao, "<" + elemento + ">" + corpo + "</" +
                                     elemento + ">", {}, {"xmlns:nfe=\"NFe\""});
  // The fault check comes before the walk, because a fault envelope does not have the result
  // elements the walk looks for.
  VerificarFalhaSoap(Retorno());
  return tratamento::RemoverPrefixos(CaminharResposta(t, resposta));
}

// The message is nested inside the operation element, where an XML declaration is not allowed, so
// it is removed here and in the other operations. The first parameter, the header, is not used by
// this family.
std::string TZAZiNFSeXWebserviceConam::Recepcionar(const std::string&, const std::string& m) {
  return chamar("PROCESSARPS", {"Sdt_processarpsout"}, tratamento::RemoverDeclaracao(m), m);
}
std::string TZAZiNFSeXWebserviceConam::ConsultarSituacao(const std::string&, const std::string& m) {
  return chamar("CONSULTAPROTOCOLO", {"Sdt_consultaprotocoloout"}, tratamento::RemoverDeclaracao(m), m);
}
std::string TZAZiNFSeXWebserviceConam::ConsultarLote(const std::string&, const std::string& m) {
  return chamar("CONSULTANOTASPROTOCOLO", {"Sdt_consultanotasprotocoloout"}, tratamento::RemoverDeclaracao(m), m);
}
std::string TZAZiNFSeXWebserviceConam::Cancelar(const std::string&, const std::string& m) {
  return chamar("CANCELANOTAELETRONICA", {"Sdt_retornocancelanfe"}, tratamento::RemoverDeclaracao(m), m);
}
// The answer has one more level than the others: "Xml_saida", then "SDT_IMPRESSAO_OUT". The
// declaration has to go before the escaping, since afterwards it would no longer start with
// "<?xml" but with its escaped form.
std::string TZAZiNFSeXWebserviceConam::ConsultarLinkNFSe(const std::string&, const std::string& m) {
  return chamar("IMPRESSAOLINKNFSE", {"Xml_saida", "SDT_IMPRESSAO_OUT"},
                "<Xml_entrada>" + Escapar(tratamento::RemoverDeclaracao(m)) + "</Xml_entrada>", m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderConam(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderConam>(c); }

// The base configuration runs first, so the values assigned below are the ones that stay.
void TZAZiNFSeProviderConam::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.QuebradeLinha = "\\\\";
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaNFSe = false;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerLogin = true;
  // The login reuses the generic user and password settings: the password field holds the taxpayer
  // code, which GerarLogin sends as "CodigoContribuinte".
  g.Autenticacao.Credenciais = {credencial::Usuario("Código do usuário"), credencial::Senha("Código do contribuinte")};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // The query by RPS has no Conam request: it is not offered.
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarLinkNfse = s.CancelarNfse = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The request roots are created without a namespace, so no document entry keeps one here either.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps,
                         &m.ConsultarNFSe, &m.CancelarNFSe, &m.ConsultarLinkNFSe})
    e->xmlns.clear();
  // Each RPS is its own document, "Reg20Item" with no Id: signed, it carries its
  // signature inside, which the batch keeps with the RPS's content.
  m.XmlRps.DocElemento = m.XmlRps.InfElemento = "Reg20Item";
  ConfigSchemas().Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderConam::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Conam>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderConam::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Conam>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderConam::CriarServiceClient(TMetodo metodo) {
  // The address check for this environment and method runs before the client is built with that
  // address.
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceConam>(owner_, metodo, EnderecoDoServico(metodo), "POST", "text/xml");
}

// A value that is not in the table gives an empty string, not an error.
std::string TZAZiNFSeProviderConam::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const {
  for (const ConamSituacao& s : kConamSituacoes)
    if (s.valor == t) return s.codigo;
  return {};
}
// Callers must look at `ok` before the result: for an unknown code the returned value is that of a
// waiting batch and means nothing. The code is trimmed before it is compared, so "3" with blanks
// around it should still find its row.
TSituacaoLoteRps TZAZiNFSeProviderConam::StrToSituacaoLoteRps(bool& ok, std::string_view s) const {
  const std::string t = core::trimControl(s);
  for (const ConamSituacao& x : kConamSituacoes)
    if (core::equalsIgnoreCase(t, x.codigo)) {
      ok = true;
      return x.valor;
    }
  ok = false;
  return kConamSituacoes[0].valor;
}
std::string TZAZiNFSeProviderConam::SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const {
  for (const ConamSituacao& s : kConamSituacoes)
    if (s.valor == t) return s.descricao;
  return {};
}

// The value goes through Currency and is printed with two decimals, then a lone leading zero is
// dropped: 1234.5 gives "1234,50" and -0.5 goes from "-0.50" to "-,50". Only a zero at the very
// start is cut, so 10 stays "10,00". The separator is swapped last, because the tests above look
// for the point.
std::string TZAZiNFSeProviderConam::FormatarValor(double v, char separador) {
  char b[48];
  std::snprintf(b, sizeof b, "%.2f", core::Currency::fromDouble(v).toDouble());
  std::string s = b;
  if (s.rfind("0.", 0) == 0) s = s.substr(1);
  else if (s.rfind("-0.", 0) == 0) s = "-" + s.substr(2);
  if (separador != '.') std::replace(s.begin(), s.end(), '.', separador);
  return s;
}

// Runs for the answers read by Ler and for a refused link query. A null root adds nothing, and
// when the list element is absent the messages are looked for directly under the root.
void TZAZiNFSeProviderConam::ProcessarMensagemErros(CE raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                                                    const std::string& mensagem) {
  if (!raiz) return;
  // The answer has one list: a second one could hold the error the first does not.
  CE l = comum::FilhoUnico(raiz, lista);
  if (!l) l = raiz;
  for (CE m : l.children(mensagem)) {
    // The comparison is exact, case included, so "Ok" or an empty "Id" ends up among the errors.
    const std::string id = conamTexto(m, "Id");
    if (id == "OK" || id == "EXITO") continue;
    // The choice of list decides the outcome: Ler counts only Erros, so an alert leaves the answer
    // successful.
    TNFSeEventoCollectionItem& e = id == "Arquivo Aceito" ? r.Alertas.New() : r.Erros.New();
    e.Codigo = id;
    e.Descricao = conamTexto(m, "Description");
  }
}

std::string TZAZiNFSeProviderConam::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// On false nothing has been added to `pai` and the error is already in the response, so the caller
// only has to return before setting ArquivoEnvio. The credentials are tested trimmed but sent as
// they were configured.
bool TZAZiNFSeProviderConam::GerarLogin(TNFSeWebserviceResponse& r, CE pai) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(e.WSUser).empty()) {
    AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
    return false;
  }
  if (core::trimControl(e.WSSenha).empty()) {
    AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
    return false;
  }
  CE l = pai.addChild("Login");
  l.addChild("CodigoUsuario", e.WSUser);
  l.addChild("CodigoContribuinte", e.WSSenha);
  return true;
}

// Works in two stages: one pass over the notes generates, signs and saves each RPS while adding up
// the totals, then the batch is built around the collected text. ArquivoEnvio is set only at the
// end, so an early return leaves no half-made batch in it.
void TZAZiNFSeProviderConam::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                                 " RPS) excedido. Quantidade atual: " + std::to_string(notas.Count()));
  // Both checks above can report before this return. It also guarantees at least one note, which
  // the use of notas[0] further down relies on.
  if (r.Erros.Count() > 0) return;
  const std::string idAttr = ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID");
  using core::Currency;
  Currency servicos, iss, deducoes, retido, tributos;
  int qtd30 = 0, qtd40 = 0, qtd50 = 0;
  core::DateTime inicio, fim;
  std::string rps;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    // The order is fixed: the signature covers the generated XML, and both the saved file and the
    // batch must hold the signed text.
    n.XmlRps = GerarRps(n);
    if (ConfigAssinar().Rps || ConfigAssinar().RpsGerarNFSe) {
      n.XmlRps = Assinar(r, n.XmlRps, ConfigMsgDados().XmlRps.DocElemento, ConfigMsgDados().XmlRps.InfElemento, idAttr);
      if (r.Erros.Count() > 0) return;
    }
    SalvarXmlRps(n);
    const TNFSe& f = n.NFSe();
    const TValores& v = f.Servico.Valores;
    // The first note seeds both ends of the period and the next two lines widen it, so the notes
    // may come in any order. Dates of 5 March, 28 February and 10 March give 28 February to 10
    // March.
    if (i == 0) inicio = fim = f.DataEmissao;
    if (f.DataEmissao < inicio) inicio = f.DataEmissao;
    if (fim < f.DataEmissao) fim = f.DataEmissao;
    qtd40 += f.QtdReg40;
    qtd50 += f.QtdReg50;
    // Counts one record for each tax with a positive rate, not for each note: a note with PIS 0.65
    // and COFINS 3 and the other rates at zero adds 2.
    for (double a : {v.AliquotaPis, v.AliquotaCofins, v.AliquotaCsll, v.AliquotaInss, v.AliquotaIr})
      if (a > 0) ++qtd30;
    // The sums are kept in Currency, because adding doubles would let binary rounding errors build
    // up in the batch totals.
    servicos += Currency::fromDouble(v.ValorServicos);
    iss += Currency::fromDouble(v.ValorIss);
    deducoes += Currency::fromDouble(v.ValorDeducoes);
    retido += Currency::fromDouble(v.ValorIssRetido);
    for (double t : {v.ValorIr, v.ValorCofins, v.ValorPis, v.ValorInss, v.ValorCsll}) tributos += Currency::fromDouble(t);
    // Only the content is taken and a bare "Reg20Item" is put around it. The declaration is
    // removed first, since the text becomes part of a larger document.
    rps += "<Reg20Item>" + ConteudoDoElemento(tratamento::RemoverDeclaracao(n.XmlRps), "Reg20Item") + "</Reg20Item>";
  }
  pd::XmlDocument d;
  CE raiz = d.createRoot("Sdt_processarpsin", "");
  if (!GerarLogin(r, raiz)) return;
  // The first note alone decides the taxation fields below for the whole batch, so the notes sent
  // together should share the same regime.
  const TNFSe& p = notas[0].NFSe();
  CE s = raiz.addChild("SDTRPS");
  // Year and month come from the earliest issue date: a batch from 28 February to 10 March is sent
  // as month "02".
  s.addChild("Ano", conamData(inicio, "yyyy"));
  s.addChild("Mes", conamData(inicio, "mm"));
  s.addChild("CPFCNPJ", cnpjSemMascara(owner_.Configuracoes.Geral.Emitente.CNPJ));
  s.addChild("DTIni", conamData(inicio, "dd/mm/yyyy"));
  s.addChild("DTFin", conamData(fim, "dd/mm/yyyy"));
  if (p.OptanteSimplesNacional == TnfseSimNao::snSim) {
    s.addChild("TipoTrib", "4");
    // A day number of zero means the date was not set; the element is then still written, but
    // empty. The empty form argument selects the full date.
    s.addChild("DtAdeSN", p.DataOptanteSimplesNacional.dayNumber() ? conamData(p.DataOptanteSimplesNacional, "") : "");
    s.addChild("AlqIssSN_IP", FormatarValor(p.Servico.Valores.Aliquota));
    s.addChild("RegApTribSN", RegimeApuracaoSNToStr(p.RegimeApuracaoSN));
    s.addChild("TribTpSusp", tpSuspToStr(p.Servico.Valores.tribMun.tpSusp));
    s.addChild("TribProcSusp", p.Servico.Valores.tribMun.nProcesso);
  } else {
    using X = TnfseExigibilidadeISS;
    const X x = p.Servico.ExigibilidadeISS;
    // Groups the ISS situations into the service's codes: immunity, exemption and non-incidence
    // all give "2", and both kinds of suspension give "3". "4" is missing here because the Simples
    // Nacional branch above sends it. An unlisted situation gives an empty text and "TipoTrib" is
    // left out.
    const char* tipo = x == X::exiExigivel                                                           ? "1"
                       : x == X::exiNaoIncidencia || x == X::exiIsencao || x == X::exiImunidade      ? "2"
                       : x == X::exiSuspensaDecisaoJudicial || x == X::exiSuspensaProcessoAdministrativo ? "3"
                       : x == X::exiExportacao                                                       ? "5"
                                                                                                     : "";
    if (*tipo) s.addChild("TipoTrib", tipo);
  }
  s.addChild("Versao", "4.00");
  // A placeholder, replaced after serialisation by the RPS already collected as XML text. Added
  // here as element text, their angle brackets would be escaped.
  s.addChild("Reg20", "#reg20#");
  CE t = s.addChild("Reg90");
  t.addChild("QtdRegNormal", std::to_string(notas.Count()));
  t.addChild("ValorNFS", FormatarValor(servicos.toDouble()));
  t.addChild("ValorISS", FormatarValor(iss.toDouble()));
  t.addChild("ValorDed", FormatarValor(deducoes.toDouble()));
  t.addChild("ValorIssRetTom", FormatarValor(retido.toDouble()));
  t.addChild("QtdReg30", std::to_string(qtd30));
  t.addChild("ValorTributos", FormatarValor(tributos.toDouble()));
  t.addChild("QtdReg40", std::to_string(qtd40));
  t.addChild("QtdReg50", std::to_string(qtd50));
  // The search text must match the serialised placeholder exactly, so the element name and the
  // marker have to change together with the line that adds them.
  r.ArquivoEnvio = core::replaceAll(d.toString(false), "<Reg20>#reg20#</Reg20>", "<Reg20>" + rps + "</Reg20>");
  notas.XMLLoteOriginal = r.ArquivoEnvio;
}

// Shared first step for the answers to emission, status, batch and cancellation. True means only
// that the XML was parsed and its messages collected; whether the service accepted the request is
// in r.Sucesso. False means `d` must not be used and an error has been recorded.
bool TZAZiNFSeProviderConam::Ler(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  try {
    d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return false;
  }
  ProcessarMensagemErros(d.root(), r, "Messages", "Message");
  // Must follow ProcessarMensagemErros, which fills the list counted here.
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

void TZAZiNFSeProviderConam::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  // A missing protocol is tolerated when the service gave errors, since the refusal then explains
  // it. An alert alone does not excuse it and leads to the exception below.
  r.Protocolo = conamTexto(d.root(), "Protocolo");
  // Neither a protocol nor an error: what the service did with the batch is unknown.
  if (r.Erros.Count() == 0 && core::trimControl(r.Protocolo).empty())
    throw EZAZiNFSeRespostaIlegivel("A resposta do webservice não tem o elemento Protocolo.");
}

// Without a protocol there is nothing to ask about, so the method stops before building a
// document. The protocol is sent trimmed and placed before the "Login" group.
void TZAZiNFSeProviderConam::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  if (core::trimControl(r.Protocolo).empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  pd::XmlDocument d;
  CE raiz = d.createRoot("Sdt_consultaprotocoloin", "");
  raiz.addChild("Protocolo", core::trimControl(r.Protocolo));
  if (!GerarLogin(r, raiz)) return;
  r.ArquivoEnvio = d.toString(false);
}

// "3" gives the description "Lote Processado com Erro", while "9" raises the exception. An empty
// state is let through with an empty description, which is what an answer carrying only errors
// looks like.
void TZAZiNFSeProviderConam::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  const std::string situacao = conamTexto(d.root(), "PrtXSts");
  bool ok = false;
  const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, situacao);
  // A state outside the table says nothing of the batch: never read as waiting.
  if (!ok && !situacao.empty())
    throw EZAZiNFSeRespostaIlegivel("a situação \"" + situacao + "\" do elemento PrtXSts não é uma das do lote.");
  r.Protocolo = conamTexto(d.root(), "PrtCSerRps");
  // The response keeps the code as the service sent it, not the enum value.
  r.Situacao = situacao;
  r.DescSituacao = ok ? SituacaoLoteRpsToDescr(s) : std::string();
}

void TZAZiNFSeProviderConam::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.Protocolo).empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  pd::XmlDocument d;
  CE raiz = d.createRoot("Sdt_consultanotasprotocoloin", "");
  raiz.addChild("Protocolo", core::trimControl(r.Protocolo));
  if (!GerarLogin(r, raiz)) return;
  r.ArquivoEnvio = d.toString(false);
}

// Reads the list in two passes, first to prove that each item can be read and then to update the
// component's notes, so an unreadable item found in the first pass leaves those notes untouched.
void TZAZiNFSeProviderConam::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  try {
    CE notasXml = comum::FilhoUnico(d.root(), "XML_Notas");
    // Neither the notes nor a refusal: nothing was returned.
    if (!notasXml) {
      // The error is added only if the service gave none, so its own reason is not followed by a
      // generic one.
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    // One list of the batch's NFS-e: a second would hold notes the first does not.
    CE reg20 = comum::FilhoUnico(notasXml, "Reg20");
    if (!reg20) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    TNotasFiscais& notas = owner_.NotasFiscais;
    // A batch holds no more NFS-e than RPS were sent in one: an answer of more would add
    // a note and a file for each NFS-e the component never asked for.
    const std::vector<CE> itens =
        leitura::Repetidos(reg20, "Reg20Item", static_cast<std::size_t>(std::max(ConfigGeral().NumMaxRpsEnviar, 1)));
    // Every returned NFS-e is read before any note takes one: a damaged one refuses the
    // whole answer, naming its element.
    for (CE item : itens) {
      // A throwaway note: this pass is only a test and its result is dropped.
      TNFSe lido;
      TtpXML tipo{};
      std::string tratado;
      if (!LerXML("<Reg20>" + item.standaloneXml() + "</Reg20>", lido, tipo, tratado))
        throw EZAZiDFeException("NFS-e do RPS " + conamTexto(item, "NumRps") + " não pôde ser lida.");
    }
    for (CE item : itens) {
      // Each item gets its own "Reg20" around it, the same form that was tested in the first pass.
      const std::string xml = "<Reg20>" + item.standaloneXml() + "</Reg20>";
      // The match is by RPS number. A note already in the component receives the returned XML;
      // otherwise the item is loaded as a new note and taken from the end of the list.
      TNotaFiscal* nota = notas.FindByRps(conamTexto(item, "NumRps"));
      if (nota) {
        nota->SetXmlNfse(xml);
      } else {
        if (!notas.LoadFromString(xml) || notas.Count() == 0) continue;
        nota = &notas[notas.Count() - 1];
      }
      // The summary is filled from the note after it has read the XML, so it must come after both
      // branches above.
      const TNFSe& f = nota->NFSe();
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.NumeroNota = f.Numero;
      s.SerieNota = f.SeriePrestacao;
      s.NumeroRps = f.IdentificacaoRps.Numero;
      s.SerieRps = f.IdentificacaoRps.Serie;
      s.Data = f.DataEmissao;
      s.Link = f.Link;
      s.CodigoVerificacao = f.CodigoVerificacao;
      s.Situacao = StatusNFSeToStr(f.SituacaoNfse);
      SalvarXmlNfse(*nota);
    }
  } catch (const std::exception& e) {
    // The exceptions thrown above end here too: an unreadable NFS-e is reported as X999 with its
    // RPS number in the text, and summaries already added stay in the response.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// The checks stop at the first missing field, so the user sees one error at a time. The service
// wants both the note and its RPS identified, each by number and series.
void TZAZiNFSeProviderConam::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  const TInfConsultaLinkNFSe& i = r.InfConsultaLinkNFSe;
  if (i.Competencia.dayNumber() == 0) return AdicionarErro(r, "X131", "Data de Competencia não informada.");
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.SerieNFSe).empty()) return AdicionarErro(r, "X112", "Série da NFSe não informada.");
  if (i.NumeroRps == 0) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(i.SerieRps).empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
  pd::XmlDocument d;
  CE raiz = d.createRoot("SDT_IMPRESSAO_IN", "");
  if (!GerarLogin(r, raiz)) return;
  // Adds to the group GerarLogin has just created, so it can only run after that call succeeded.
  raiz.child("Login").addChild("Versao", "4.00");
  const core::CivilDateTime c = i.Competencia.civil();
  CE n = raiz.addChild("Nota");
  // The month goes without a leading zero here, "3" for March, while the batch sends "03".
  n.addChild("Competencia_Mes", std::to_string(c.month));
  n.addChild("Competencia_Ano", std::to_string(c.year));
  n.addChild("RPS_Serie", i.SerieRps);
  n.addChild("RPS_Numero", std::to_string(i.NumeroRps));
  n.addChild("Nota_Serie", i.SerieNFSe);
  n.addChild("Nota_Numero", i.NumeroNFSe);
  r.ArquivoEnvio = d.toString(false);
}

// Does not go through Ler, because this answer states its result in "Sucesso" instead of leaving
// it to the absence of errors. The messages are read only when it is a refusal.
void TZAZiNFSeProviderConam::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    CE raiz = d.root();
    if (!raiz) return;
    // Lowercased first, so "True" and "TRUE" are accepted as well as "true" and "1".
    const std::string sucesso = core::lowerAscii(conamTexto(raiz, "Sucesso"));
    r.Sucesso = sucesso == "true" || sucesso == "1";
    if (!r.Sucesso) {
      ProcessarMensagemErros(raiz, r, "Messages", "Message");
    } else if (CE lista = comum::FilhoUnico(raiz, "Lista_Notas")) {
      const std::vector<CE> notas = lista.children("Nota");
      // The request names a single note, so the first one of the list supplies the link.
      if (!notas.empty()) r.Link = conamTexto(notas.front(), "LinkImpressao");
    }
    // An answer that gives no link, refused without a reason or accepted without its
    // list, is no link found.
    if (r.Erros.Count() == 0 && r.Link.empty()) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// Besides number and series of both note and RPS, a cancellation needs the note's value and a
// reason. A value of zero counts as not informed.
void TZAZiNFSeProviderConam::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.SerieNFSe).empty()) return AdicionarErro(r, "X112", "Série da NFSe não informada.");
  if (i.NumeroRps == 0) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(i.SerieRps).empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
  if (i.ValorNFSe == 0) return AdicionarErro(r, "X113", "Valor da NFSe não informado.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  pd::XmlDocument d;
  CE raiz = d.createRoot("Sdt_cancelanfe", "");
  if (!GerarLogin(r, raiz)) return;
  CE n = raiz.addChild("Nota");
  n.addChild("SerieNota", i.SerieNFSe);
  n.addChild("NumeroNota", i.NumeroNFSe);
  n.addChild("SerieRPS", i.SerieRps);
  n.addChild("NumeroRps", std::to_string(i.NumeroRps));
  // The only amount sent with a point: 1500.5 goes as "1500.50", where the batch would write
  // "1500,50".
  n.addChild("ValorNota", FormatarValor(i.ValorNFSe, '.'));
  n.addChild("MotivoCancelamento", i.MotCancelamento);
  n.addChild("PodeCancelarGuia", "S");
  n.addChild("ReaproveitaNumRPS", "N");
  r.ArquivoEnvio = d.toString(false);
}

// A cancellation is confirmed by a protocol or, failing that, by an "OK" or "EXITO" message; with
// neither it is turned into an error.
void TZAZiNFSeProviderConam::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Ler(r, d)) return;
  r.Protocolo = conamTexto(d.root(), "PrtCSerRps");
  // Covers two finished cases: errors already recorded by Ler, and a protocol that confirms the
  // cancellation.
  if (r.Erros.Count() > 0 || !r.Protocolo.empty()) return;
  // Without a protocol the cancellation stands only on the service's "OK".
  CE l = comum::FilhoUnico(d.root(), "Messages");
  if (!l) l = d.root();
  // The list is read again because ProcessarMensagemErros drops the "OK" and "EXITO" messages
  // without a trace. It falls back to the root in the same way when the list is absent.
  for (CE m : l.children("Message")) {
    const std::string id = conamTexto(m, "Id");
    if (id == "OK" || id == "EXITO") return;
  }
  AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
  // Ler had set this to true, as the answer brought no error of its own, so it has to be taken
  // back.
  r.Sucesso = false;
}

}  // namespace orvane::dfe::nfse
