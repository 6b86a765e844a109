/*
 * Writes the requests of the Coplan municipal NFS-e service, sends them by SOAP and reads its
 * answers into the response objects and the component's notes. A Preparar step checks the input
 * and puts the message in ArquivoEnvio; the SOAP client wraps it using a table of operations; the
 * matching TratarRetorno step parses the answer, collects service messages in Erros and fills
 * summaries and notes. The national operations keep the base provider's client and steps. Two
 * state holders are shared across the steps: owner_.NotasFiscais, which answers may add to or
 * change, and FMethod. Lists and substitutions are checked in full before a note is changed, and
 * exceptions raised while reading end up as error X999.
 */
#include "dfe/nfse/providers/coplan/apipropria.h"

#include <cstdio>
#include <stdexcept>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pco = orvane::platform::dfe;
namespace an = orvane::dfe::nfse::apinacional;

// Shared by the header and by the request roots through coplanNs. The DPS in a message is reduced
// to a bare tag, so it takes this namespace from the root around it.
const char* const kNsNacionalCoplan = "http://www.sped.fazenda.gov.br/nfse";

// Differs from the national writer in its class name alone: constructors and XML layout are
// inherited, so a layout change made in the base reaches Coplan too.
class TNFSeW_CoplanAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_CoplanAPIPropria"; }
};

// The reading side of the same arrangement: the inherited national reader under a name of its own.
class TNFSeR_CoplanAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_CoplanAPIPropria"; }
};

// The Coplan operations: outer element, request element, action, answer path.
struct TOperacaoCoplan {
  // Operar writes this name as the outermost body element and nests requisicao inside it, both
  // under the trib prefix.
  const char* externo;
  const char* requisicao;
  // Appended to "Tributarioaction/" to form the SOAP action. Its prefix does not always follow
  // that of externo: the cancellation row pairs nfse_ws with ANFSE_WEB, so neither name can be
  // derived from the other.
  const char* acao;
  // First step of the path to the answer. Operar puts "outputXML" between this name and elemento,
  // the last step.
  const char* resposta;
  const char* elemento;
};
// Rows stand in the order of the enum that follows, because Operar uses the enum value as a plain
// index. For instance kOpLote is 3 and picks the fourth row, nfse_ws.CONSULTARLOTEDPS. A row added
// or moved here needs the same change there.
const TOperacaoCoplan kOperacoesCoplan[] = {
    {"nfse_web.RECEPCIONARLOTEDPS", "Recepcionarlotedpsrequest", "ANFSE_WEB.RECEPCIONARLOTEDPS",
     "Recepcionarlotedpsresponse", "EnviarLoteDpsResposta"},
    {"nfse_web.RECEPCIONARLOTEDPSSINCRONO", "Recepcionarlotedpssincronorequest", "ANFSE_WEB.RECEPCIONARLOTEDPSSINCRONO",
     "Recepcionarlotedpssincronoresponse", "EnviarLoteDpsSincronoResposta"},
    {"nfse_web.GERARNFSE", "Gerarnfserequest", "ANFSE_WEB.GERARNFSE", "Gerarnfseresponse", "GerarNfseResposta"},
    {"nfse_ws.CONSULTARLOTEDPS", "Consultarlotedpsrequest", "ANFSE_WS.CONSULTARLOTEDPS", "Consultarlotedpsresponse",
     "ConsultarLoteDpsResposta"},
    {"nfse_ws.CONSULTARNFSEPORDPS", "Consultarnfsepordpsrequest", "ANFSE_WS.CONSULTARNFSEPORDPS",
     "Consultarnfsepordpsresponse", "ConsultarNfseRpsResposta"},
    {"nfse_ws.CONSULTARNFSEFAIXA", "Consultarnfseporfaixarequest", "ANFSE_WS.CONSULTARNFSEFAIXA",
     "Consultarnfseporfaixaresponse", "ConsultarNfseProFaixaResposta"},
    {"nfse_ws.CONSULTARNFSESERVICOPRESTADO", "Consultarnfseservicoprestadorequest", "ANFSE_WS.CONSULTARNFSESERVICOPRESTADO",
     "Consultarnfseservicoprestadoresponse", "ConsultarNfseServicoPrestadoResposta"},
    {"nfse_ws.CONSULTARNFSESERVICOTOMADO", "Consultarnfseservicotomadorequest", "ANFSE_WS.CONSULTARNFSESERVICOTOMADO",
     "Consultarnfseservicotomadoresponse", "ConsultarNfseServicoTomadoResposta"},
    {"nfse_ws.CANCELARNFSE", "Cancelarnfserequest", "ANFSE_WEB.CANCELARNFSE", "Cancelarnfseresponse",
     "CancelarNfseResposta"},
    {"nfse_ws.SUBSTITUIRNFSE", "Substituirnfserequest", "ANFSE_WEB.SUBSTITUIRNFSE", "Substituirnfseresponse",
     "SubstituirNfseResposta"},
};
// Positions in kOperacoesCoplan, counted from 0, so the values must stay consecutive and without
// explicit numbers.
enum { kOpRecepcionar, kOpSincrono, kOpGerar, kOpLote, kOpDps, kOpFaixa, kOpPrestado, kOpTomado, kOpCancelar, kOpSubstituir };

// Messages wrapped in their list, with the alert list named in the same rule.
// ProcessarMensagemErros uses this one only when the node has a ListaMensagemRetorno child.
const an::TRegraMensagens kMensagensCoplan = {"ListaMensagemRetorno", "MensagemRetorno", "Codigo", "Mensagem", "",
                                              "Correcao", "", false, "ListaMensagemAlertaRetorno", "Codigo",
                                              "Mensagem", "Correcao"};
// The batch variant of the list. It names no alert list, so alerts are not read a second time when
// this rule runs after another.
const an::TRegraMensagens kMensagensCoplanLote = {"ListaMensagemRetornoLote", "MensagemRetorno", "Codigo", "Mensagem", "",
                                                  "Correcao", "", false, "", "", "", ""};
// For messages placed straight under the node with no list around them: the item's name stands in
// the list's place as well. This rule names no alert list either, which is why
// ProcessarMensagemErros reads alerts separately in that case.
const an::TRegraMensagens kMensagensCoplanSoltas = {"MensagemRetorno", "MensagemRetorno", "Codigo", "Mensagem", "",
                                                    "Correcao", "", false, "", "", "", ""};

// The national services, and the national event (the cancellation of a national
// document the invoice form sends), go to the national interface.
bool coplanNacional(TMetodo m) {
  // Decides the transport in CriarServiceClient: a method listed here gets the JSON client with
  // path and verb, the others get the Coplan SOAP client. A new national operation must be added
  // here or it is sent as SOAP.
  return m == TMetodo::tmEnviarEvento || m == TMetodo::tmConsultarEvento || m == TMetodo::tmConsultarDFe ||
         m == TMetodo::tmConsultarParam ||
         m == TMetodo::tmConsultarNFSePorChave || m == TMetodo::tmObterDANFSE;
}

// Every occurrence taken out in one pass: an answer of many costs no more than its length.
std::string coplanApagar(std::string t, const std::string& trecho) { return core::replaceAll(std::move(t), trecho, ""); }

// Starts with a space so that it can be joined directly to a tag name.
std::string coplanNs() { return std::string(" xmlns=\"") + kNsNacionalCoplan + "\""; }

// Gives the date part alone, such as 2024-03-05: ten characters and the terminator, which fit the
// 16-byte buffer. The time of day is dropped.
std::string coplanDataIso(core::DateTime d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

// Fits a value to exactly n characters: zeros go on the left of a short one and a long one keeps
// its first n. With n = 5, "27" gives "00027" and "1234567" gives "12345"; an empty value gives
// five zeros. The fixed width matters because the DPS identifier is read by position.
std::string coplanEsquerda(const std::string& s, std::size_t n) {
  const std::string t = core::trimControl(s);
  return t.size() >= n ? t.substr(0, n) : std::string(n - t.size(), '0') + t;
}

// A group the answer's layout gives once (the list, a returned NFS-e and its parts, the
// substitution's two notes): given twice it refuses the answer naming it, rather than
// one copy being read as what the service said.
pco::XmlElement um(pco::XmlElement no, const char* nome) { return comum::FilhoUnico(no, nome); }

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceCoplanAPIPropria::Operar(int operacao, const std::string& cabecalho,
                                                         const std::string& msg) {
  // The index is not checked, so operacao has to be one of the kOp values.
  const TOperacaoCoplan& o = kOperacoesCoplan[operacao];
  // Keeps the bare message as handed in, before the header and the envelope elements are put
  // around it.
  msgOrig_ = msg;
  // Within this method the environment changes only the trib1 namespace. The address was already
  // chosen when the client was created, so both have to come from the same configuration.
  const bool producao = owner_.Configuracoes.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao;
  // Header and message travel as CDATA text, which keeps their own markup from being parsed as
  // part of the envelope. Neither may hold the sequence that closes a CDATA section, since it
  // would end the text early.
  const std::string corpo = std::string("<trib:") + o.externo + "><trib:" + o.requisicao +
                            "><trib1:nfseCabecMsg><![CDATA[" + cabecalho + "]]></trib1:nfseCabecMsg><trib1:nfseDadosMsg><![CDATA[" +
                            msg + "]]></trib1:nfseDadosMsg></trib:" + o.requisicao + "></trib:" + o.externo + ">";
  return Executar(std::string("Tributarioaction/") + o.acao, corpo, {o.resposta, "outputXML", o.elemento},
                  {"xmlns:trib=\"Tributario\"",
                   std::string("xmlns:trib1=\"") + (producao ? "Tributario_PRODUCAO_FULL" : "Tributario_HOMOLOGACAO_FULL") +
                       "\""});
}

std::string TZAZiNFSeXWebserviceCoplanAPIPropria::Recepcionar(const std::string& c, const std::string& m) {
  return Operar(kOpRecepcionar, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::RecepcionarSincrono(const std::string& c, const std::string& m) {
  return Operar(kOpSincrono, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::GerarNFSe(const std::string& c, const std::string& m) {
  return Operar(kOpGerar, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::ConsultarLote(const std::string& c, const std::string& m) {
  return Operar(kOpLote, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::ConsultarNFSePorRps(const std::string& c, const std::string& m) {
  return Operar(kOpDps, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::ConsultarNFSePorFaixa(const std::string& c, const std::string& m) {
  return Operar(kOpFaixa, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::ConsultarNFSeServicoPrestado(const std::string& c, const std::string& m) {
  return Operar(kOpPrestado, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::ConsultarNFSeServicoTomado(const std::string& c, const std::string& m) {
  return Operar(kOpTomado, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::Cancelar(const std::string& c, const std::string& m) {
  return Operar(kOpCancelar, c, m);
}
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::SubstituirNFSe(const std::string& c, const std::string& m) {
  return Operar(kOpSubstituir, c, m);
}

// Turns the returned text, an XML document carried as text inside another, into one that can be
// parsed as a single tree. The order matters: the CDATA marks go before the blanks between tags,
// so that blanks around the inner document go as well.
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::LimparResposta(const std::string& corpo) {
  std::string t = corpo;
  // Finds the first XML declaration and deletes every copy of that exact text, as a declaration
  // may stand only at the start of a document. One written differently, with another encoding for
  // example, is left in place. If no opening or closing mark is found, f stays npos and nothing is
  // cut.
  const std::size_t a = t.find("<?");
  const std::size_t f = a == std::string::npos ? a : t.find("?>", a);
  if (f != std::string::npos) t = coplanApagar(t, t.substr(a, f + 2 - a));
  t = coplanApagar(coplanApagar(t, "<![CDATA["), "]]>");
  // The last text is deleted wherever it occurs, in names and values alike.
  return coplanApagar(an::SemBrancosEntreTags(t), "GX_KB_Tributario_Tributario");
}

// The base class works on the answer as received; cleaning first would take away the CDATA marks
// before it had seen them.
std::string TZAZiNFSeXWebserviceCoplanAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  return LimparResposta(TZAZiNFSeXWebserviceSoap11::TratarXmlRetornado(resposta));
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCoplanAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderCoplanAPIPropria>(c);
}

// The base configuration runs first, and the assignments here then override it. Whatever is not
// assigned here, such as the root name of the substitution message, keeps the national value.
void TZAZiNFSeProviderCoplanAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador = "Id";
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  g.ServicosDisponibilizados.EnviarLoteSincrono = g.ServicosDisponibilizados.ConsultarRps = true;
  g.NumMaxRpsGerar = 1;
  g.NumMaxRpsEnviar = 50;
  g.NumMinRpsEnviar = 1;
  TConfigMsgDados& m = ConfigMsgDados();
  m.GerarPrestadorLoteRps = true;
  // Read after the base configuration because the two versions go into the header text at this
  // point. Changing VersaoAtrib or VersaoDados later does not alter DadosCabecalho.
  const TConfigWebServices& w = ConfigWebServices();
  // The header in the messages' namespace, the national one.
  m.DadosCabecalho = "<cabecalho versao=\"" + w.VersaoAtrib + "\" xmlns=\"" + kNsNacionalCoplan + "\"><versaoDados>" +
                     w.VersaoDados + "</versaoDados></cabecalho>";
  // PrepararEmitir takes the two batch roots from these settings, but the single-note root and the
  // roots of the batch and DPS queries are also written out in their Preparar methods. Renaming
  // one of those means changing both places.
  m.GerarNFSe.DocElemento = "GerarNfseEnvio";
  m.LoteRps.DocElemento = "EnviarLoteRpsEnvio";
  m.LoteRpsSincrono.InfElemento = "LoteDps";
  m.LoteRpsSincrono.DocElemento = "EnviarLoteDpsSincronoEnvio";
  m.ConsultarLote.DocElemento = "ConsultarLoteDpsEnvio";
  m.ConsultarNFSeRps.DocElemento = "ConsultarNfseDpsEnvio";
  // These names have to match the elements PrepararCancelaNFSe writes: Pedido, with
  // InfPedidoCancelamento inside it as the part that carries the Id.
  m.CancelarNFSe.DocElemento = "Pedido";
  m.CancelarNFSe.InfElemento = "InfPedidoCancelamento";
  TConfigAssinar& a = ConfigAssinar();
  // PrepararCancelaNFSe writes the request unsigned; this flag is what asks for its signature.
  a.CancelarNFSe = true;
  // Leaves the DPS of a batch unsigned in PrepararEmitir. A note sent alone follows another flag,
  // RpsGerarNFSe, which is not touched here.
  a.Rps = false;
  ConfigSchemas().Validar = false;
}

// Creates the Coplan writer in place of the national one and sets the configured time zone before
// handing it over, so no caller gets a writer without it.
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderCoplanAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_CoplanAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

// Creates the Coplan reader and hands it the component's clock before it can be used.
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderCoplanAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_CoplanAPIPropria>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

// FPath and FMethod count only for the national client, so the step that prepares a national call
// must have set both before this runs. The SOAP client always gets POST and the bare address,
// whatever an earlier call left in them.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderCoplanAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  // The path is the national step's of this call; the Coplan operations take none.
  if (coplanNacional(metodo))
    return std::make_unique<TZAZiNFSeXWebservicePadraoNacional>(owner_, metodo, url + FPath, FMethod, "application/json");
  return std::make_unique<TZAZiNFSeXWebserviceCoplanAPIPropria>(owner_, metodo, url, "POST", "text/xml");
}

std::string TZAZiNFSeProviderCoplanAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // Only the national event is packed as the national interface takes it.
  return metodo == TMetodo::tmEnviarEvento ? TZAZiNFSeProviderPadraoNacional::AjustarDadosEnvio(mensagem, metodo)
                                           : mensagem;
}

// Builds the identification of one party under the element name given. Punctuation is stripped
// before the length is tested, so a number typed as 123.456.789-09 has 11 characters and becomes
// Cpf. Any other length, zero included, becomes Cnpj. Letters are kept. The municipal registration
// is left out when nothing remains of it.
std::string TZAZiNFSeProviderCoplanAPIPropria::ElementoParte(const std::string& nome, const std::string& documento,
                                                             const std::string& inscricao) {
  const std::string d = pco::lettersAndDigits(documento), i = pco::lettersAndDigits(inscricao);
  std::string t = "<" + nome + "><CpfCnpj>" + (d.size() == 11 ? "<Cpf>" + d + "</Cpf>" : "<Cnpj>" + d + "</Cnpj>") +
                  "</CpfCnpj>";
  if (!i.empty()) t += "<InscricaoMunicipal>" + i + "</InscricaoMunicipal>";
  return t + "</" + nome + ">";
}

// The issuer from the configuration in the role of provider. The message builders use it to say
// who is asking or sending.
std::string TZAZiNFSeProviderCoplanAPIPropria::ElementoPrestador() const {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  return ElementoParte("Prestador", e.CNPJ, e.InscMun);
}

// Gathers service messages from one node in whichever of its shapes they come. It only adds to the
// response and never stops the caller, who has to look at Erros afterwards. An absent node is
// accepted and adds nothing.
void TZAZiNFSeProviderCoplanAPIPropria::ProcessarMensagemErros(pco::XmlElement no, TNFSeWebserviceResponse& r) {
  if (!no) return;
  // Only one of the two rules runs: the list when it is there, otherwise messages placed directly
  // under the node. The batch list is then tried in either case.
  an::LerMensagens(no, r, no.child("ListaMensagemRetorno") ? kMensagensCoplan : kMensagensCoplanSoltas);
  an::LerMensagens(no, r, kMensagensCoplanLote);
  // The rule for the full list already covers the alerts, so this pass is limited to nodes without
  // that list; otherwise each alert would be reported twice.
  if (!no.child("ListaMensagemRetorno")) {
    // Without the list the alert list is still read.
    const an::TRegraMensagens alertas = {"", "", "", "", "", "", "", true, "ListaMensagemAlertaRetorno", "Codigo",
                                         "Mensagem", "Correcao"};
    an::LerMensagens(no, r, alertas);
  }
}

// Checks the input, then generates, optionally signs and saves each DPS, and joins them into one
// message. The checks do not stop at the first failure, so the caller gets all the problems at
// once. The batch number is required even when a single note is sent.
void TZAZiNFSeProviderCoplanAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  const int n = static_cast<int>(notas.Count());
  if (r.NumeroLote.empty()) AdicionarErro(r, "X111", "Número do Lote não informado.");
  if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (n > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " RPS)" +
                                 " excedido. Quantidade atual: " + std::to_string(n));
  // The minimum concerns batches only. With MinRps at 2, one note is refused in a batch but
  // accepted in the single mode.
  if (r.ModoEnvio != TmodoEnvio::meUnitario && n < r.MinRps)
    AdicionarErro(r, "X005", "Conjunto de RPS transmitidos (mínimo de " + std::to_string(r.MinRps) + " RPS)" +
                                 ". Quantidade atual: " + std::to_string(n));
  if (r.Erros.Count() > 0) return;
  const bool unitario = r.ModoEnvio == TmodoEnvio::meUnitario;
  // Each mode has its own signing flag: Rps for both kinds of batch, RpsGerarNFSe for a single
  // note.
  const bool assinar = (ConfigAssinar().Rps && !unitario) || (ConfigAssinar().RpsGerarNFSe && unitario);
  // Name of the attribute the signature refers to: the configured identifier, "Id" here, when the
  // signature includes the URI, and "ID" otherwise.
  const std::string idAttr = ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID");
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& nota = notas[i];
    nota.GerarXML();
    // The refusals are read right after this note's XML is generated. One is enough to end the
    // whole send with no message built, although notes earlier in the loop have already been
    // signed and saved.
    for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
    if (r.Erros.Count() > 0) return;
    // Normalised before signing, because altering the signed part afterwards would no longer match
    // its digest. The second pass after signing therefore meets content that has already been
    // through the first.
    std::string xml = an::SemQuebras(FormaUtf8(nota.XmlRps));
    if (assinar) {
      xml = Assinar(r, xml, "DPS", "infDPS", idAttr);
      if (r.Erros.Count() > 0) return;
    }
    nota.XmlRps = an::SemQuebras(FormaUtf8(xml));
    SalvarXmlRps(nota);
    // Each DPS of the message opens with a bare "<DPS>": the message's namespace is its.
    std::string dps = an::SemDeclaracao(nota.XmlRps);
    // The XML declaration has to be gone by now, or the first closing bracket would be its own and
    // the real opening tag would stay. Everything up to that bracket is replaced, so the tag's
    // attributes go with its namespace.
    const std::size_t fim = dps.find('>');
    if (fim != std::string::npos) dps.replace(0, fim + 1, "<DPS>");
    lista += dps;
  }
  if (unitario) {
    r.ArquivoEnvio = "<GerarNfseEnvio" + coplanNs() + ">" + lista + "</GerarNfseEnvio>";
  } else {
    // Only the synchronous mode has its own root; every other batch mode falls to the LoteRps one.
    const std::string raiz = r.ModoEnvio == TmodoEnvio::meLoteSincrono ? ConfigMsgDados().LoteRpsSincrono.DocElemento
                                                                      : ConfigMsgDados().LoteRps.DocElemento;
    // The same cleaned number serves as text and identifier: batch 15 gives NumeroLote 15 and Id
    // Lote_15. QuantidadeDps can use n because any note that failed has already ended the method,
    // so the list holds exactly n DPS.
    const std::string lote = pco::lettersAndDigits(r.NumeroLote);
    r.ArquivoEnvio = "<" + raiz + coplanNs() + " xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\"><LoteDps Id=\"Lote_" +
                     lote + "\" versao=\"" + ConfigWebServices().VersaoDados + "\"><NumeroLote>" + lote +
                     "</NumeroLote>" + ElementoPrestador() + "<QuantidadeDps>" + std::to_string(n) +
                     "</QuantidadeDps><ListaDps>" + lista + "</ListaDps></LoteDps></" + raiz + ">";
  }
  FMethod = "POST";
}

// Reads one CompNfse in either layout, national (NFSe) or ABRASF-like (Nfse), into the response, a
// new summary and a note. It returns false before adding anything when a needed group is absent,
// and adds exactly one summary when it returns true; LerListaNfse depends on that to find the
// summary it has to complete.
bool TZAZiNFSeProviderCoplanAPIPropria::LerCompNfse(pco::XmlElement comp, TNFSeWebserviceResponse& r) {
  if (pco::XmlElement nfse = um(comp, "NFSe")) {
    pco::XmlElement inf = um(nfse, "infNFSe");
    if (!inf) return false;
    pco::XmlElement infDps = um(inf, "DPS") ? um(um(inf, "DPS"), "infDPS") : pco::XmlElement();
    // Keeps only the digits of the Id, dropping its letter prefix. The key goes to Link, from
    // which the callers copy it to CodigoVerificacao.
    const std::string chave = an::Digitos(inf.attribute("Id"));
    r.NumeroNota = an::Texto(inf, "nNFSe");
    r.NumeroRps = an::Texto(infDps, "nDPS");
    r.Link = chave;
    const std::string dh = an::Texto(inf, "dhProc");
    if (!dh.empty()) r.Data = leitura::DataResposta(dh, "dhProc");
    // Stored before the summary is filled, because the file name copied below comes from the
    // stored note.
    TNotaFiscal& nota = GuardarNFSe(nfse.standaloneXml(), r.NumeroRps);
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.NumeroNota = r.NumeroNota;
    s.CodigoVerificacao = chave;
    s.NumeroRps = r.NumeroRps;
    s.Data = r.Data;
    s.NomeArq = nota.NomeArq;
    return true;
  }
  pco::XmlElement inf = um(comp, "Nfse") ? um(um(comp, "Nfse"), "InfNfse") : pco::XmlElement();
  if (!inf) return false;
  // The declaration is accepted under two names, the longer one first. Whichever is found must
  // contain InfDeclaracaoPrestacaoServico.
  pco::XmlElement decl = um(inf, "DeclaracaoPrestacaoServico") ? um(inf, "DeclaracaoPrestacaoServico") : um(inf, "Rps");
  pco::XmlElement infDecl = decl ? um(decl, "InfDeclaracaoPrestacaoServico") : pco::XmlElement();
  if (!infDecl) return false;
  pco::XmlElement idRps = um(infDecl, "Rps") ? um(um(infDecl, "Rps"), "IdentificacaoRps") : pco::XmlElement();
  TNFSeResumoCollectionItem& s = r.Resumos.New();
  s.NumeroNota = r.NumeroNota = an::Texto(inf, "Numero");
  s.CodigoVerificacao = an::Texto(inf, "CodigoVerificacao");
  s.Data = leitura::DataResposta(an::Texto(inf, "DataEmissao"), "DataEmissao");
  s.NumeroRps = r.NumeroRps = an::Texto(idRps, "Numero");
  s.SerieRps = r.SerieRps = an::Texto(idRps, "Serie");
  r.CodigoVerificacao = s.CodigoVerificacao;
  // Stands before the search for a note, so an exception here leaves the component's notes as they
  // were and adds no empty one.
  ConferirXmlNFSe(comp.standaloneXml());
  TNotasFiscais& notas = owner_.NotasFiscais;
  const std::string rps = an::Digitos(s.NumeroRps);
  // Chooses the key for the search: the RPS number if it is 1 or more, otherwise the NFS-e number.
  // "27" searches by RPS, while "000" or no digits at all searches by NFS-e. Cutting at 18 digits
  // keeps std::stoll within 64 bits; a longer text could make it throw.
  TNotaFiscal* nota = !rps.empty() && std::stoll(rps.substr(0, 18)) >= 1 ? notas.FindByRps(s.NumeroRps)
                                                                        : notas.FindByNFSe(s.NumeroNota);
  // A document that belongs to no loaded note gets a new one, so a query can make the component's
  // list grow.
  if (!nota) nota = &notas.New();
  nota->SetXmlNfse(comp.standaloneXml());
  SalvarXmlNfse(*nota);
  s.NomeArq = nota->NomeArq;
  return true;
}

// A rehearsal of LerCompNfse and LerCancelamentoCompNfse that stores nothing: false means a needed
// group is absent, and an exception means a value cannot be read. It has to follow the same groups
// and dates as those two; a field they start to read and this does not could fail halfway through
// a list, after some notes had changed.
bool TZAZiNFSeProviderCoplanAPIPropria::ConferirCompNfse(pco::XmlElement comp) {
  if (pco::XmlElement canc = um(comp, "NfseCancelamento")) {
    pco::XmlElement conf = um(canc, "Confirmacao") ? um(canc, "Confirmacao") : um(canc, "ConfirmacaoCancelamento");
    // The converted date is thrown away. The call is made for the exception a malformed date
    // raises, and the same goes for the other conversions in this method.
    if (conf) leitura::DataResposta(an::Texto(conf, "DataHora"), "DataHora");
  }
  if (pco::XmlElement nfse = um(comp, "NFSe")) {
    pco::XmlElement inf = um(nfse, "infNFSe");
    if (!inf) return false;
    const std::string dh = an::Texto(inf, "dhProc");
    if (!dh.empty()) leitura::DataResposta(dh, "dhProc");
    ConferirXmlNFSe(nfse.standaloneXml());
    return true;
  }
  pco::XmlElement inf = um(comp, "Nfse") ? um(um(comp, "Nfse"), "InfNfse") : pco::XmlElement();
  if (!inf) return false;
  pco::XmlElement decl = um(inf, "DeclaracaoPrestacaoServico") ? um(inf, "DeclaracaoPrestacaoServico") : um(inf, "Rps");
  if (!decl || !um(decl, "InfDeclaracaoPrestacaoServico")) return false;
  leitura::DataResposta(an::Texto(inf, "DataEmissao"), "DataEmissao");
  ConferirXmlNFSe(comp.standaloneXml());
  return true;
}

// Leaves the response alone when the NFS-e has no cancellation group. With a group, the situation
// is cleared first and set again only if there is a date.
void TZAZiNFSeProviderCoplanAPIPropria::LerCancelamentoCompNfse(pco::XmlElement comp, TNFSeWebserviceResponse& r) {
  pco::XmlElement canc = um(comp, "NfseCancelamento");
  if (!canc) return;
  pco::XmlElement conf = um(canc, "Confirmacao") ? um(canc, "Confirmacao") : um(canc, "ConfirmacaoCancelamento");
  if (conf) {
    r.DataCanc = leitura::DataResposta(an::Texto(conf, "DataHora"), "DataHora");
    // Day number 0 stands for an empty date, so a confirmation without a date does not count as a
    // cancellation.
    r.SucessoCanc = r.DataCanc.dayNumber() != 0;
  }
  r.DescSituacao.clear();
  if (r.DataCanc.dayNumber() != 0 && r.SucessoCanc) r.DescSituacao = "Nota Cancelada";
}

// LerListaNfse calls this after the cancellation step, so an NFS-e with both groups and a
// replacing number ends as "Nota Substituida", not "Nota Cancelada".
void TZAZiNFSeProviderCoplanAPIPropria::LerSubstituicaoCompNfse(pco::XmlElement comp, TNFSeWebserviceResponse& r) {
  pco::XmlElement sub = um(comp, "NfseSubstituicao");
  if (!sub) return;
  if (pco::XmlElement s = um(sub, "SubstituicaoNfse")) r.NumNotaSubstituidora = an::Texto(s, "NfseSubstituidora");
  if (!r.NumNotaSubstituidora.empty()) r.DescSituacao = "Nota Substituida";
}

// Reads the whole list in two passes, first checking and then storing, and returns true only when
// every CompNfse was taken. With listaOpcional, the CompNfse may stand directly under the root;
// only the query of services taken asks for that.
bool TZAZiNFSeProviderCoplanAPIPropria::LerListaNfse(pco::XmlElement raiz, TNFSeWebserviceResponse& r,
                                                     bool listaOpcional) {
  pco::XmlElement lista = um(raiz, "ListaNfse");
  if (!lista && !listaOpcional) {
    AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    return false;
  }
  if (!lista) lista = raiz;
  // Messages inside the list are added to Erros but do not stop the reading; the NFS-e that came
  // with them are still stored.
  ProcessarMensagemErros(lista, r);
  const std::vector<pco::XmlElement> comps = lista.children("CompNfse");
  if (comps.empty()) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return false;
  }
  // Every NFS-e of the list read aside before any note takes one: one that is missing
  // or cannot be read refuses the whole list.
  for (pco::XmlElement c : comps)
    if (!ConferirCompNfse(c)) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return false;
    }
  for (pco::XmlElement c : comps) {
    // The situation of each NFS-e goes with its summary; the response keeps the last read.
    const std::string antes = r.DescSituacao;
    // Cleared so that what the next two calls write belongs to this NFS-e alone. It is kept in
    // desta for the summary.
    r.DescSituacao.clear();
    LerCancelamentoCompNfse(c, r);
    LerSubstituicaoCompNfse(c, r);
    const std::string desta = r.DescSituacao;
    // An NFS-e with nothing to report gives the response back its earlier situation. With a
    // cancelled note followed by a plain one, the summaries get "Nota Cancelada" and an empty
    // text, and the response stays at "Nota Cancelada".
    if (desta.empty() && !um(c, "NfseCancelamento")) r.DescSituacao = antes;
    // A CompNfse without its NFS-e is no success.
    if (!LerCompNfse(c, r)) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return false;
    }
    // The last summary is the one LerCompNfse has just added, so this must come right after it
    // succeeds.
    r.Resumos[r.Resumos.Count() - 1].DescSituacao = desta;
  }
  return true;
}

// An answer comes in two kinds: a batch left for later brings only a protocol, while the single
// and synchronous modes bring the NFS-e at once.
void TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  try {
    pco::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pco::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    r.Data = leitura::DataResposta(an::Texto(raiz, "DataRecebimento"), "DataRecebimento");
    r.Protocolo = an::Texto(raiz, "Protocolo");
    // Tested after the date and the protocol are read, so a refused send still shows both in the
    // response.
    if (r.Erros.Count() > 0) return;
    if (r.ModoEnvio != TmodoEnvio::meLoteSincrono && r.ModoEnvio != TmodoEnvio::meUnitario) {
      // A batch left for later is received only with its protocol: without one nothing
      // can be queried, and the batch is not taken as sent.
      if (core::trimControl(r.Protocolo).empty())
        AdicionarErro(r, "X202", "Resposta sem o número do protocolo.", "Consulte o RPS antes de enviar de novo.");
      return;
    }
    if (LerListaNfse(raiz, r, false)) r.CodigoVerificacao = r.Link;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// Needs the protocol TratarRetornoEmitir read from the answer to an earlier send. Without one the
// method ends before ArquivoEnvio or FMethod is touched.
void TZAZiNFSeProviderCoplanAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (r.Protocolo.empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  r.ArquivoEnvio = "<ConsultarLoteDpsEnvio" + coplanNs() + ">" + ElementoPrestador() + "<Protocolo>" +
                   pco::lettersAndDigits(r.Protocolo) + "</Protocolo></ConsultarLoteDpsEnvio>";
  FMethod = "POST";
}

void TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  try {
    pco::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pco::XmlElement raiz = d.root();
    // A provisional value that lasts only if something throws before the answer's own situation is
    // read. After that it is whatever the answer says, even an empty text, and "4" once the list
    // has been stored in full.
    r.Situacao = "3";
    ProcessarMensagemErros(raiz, r);
    const std::string s = an::Texto(raiz, "Situacao");
    // The situation is accepted under two names. It is read before the error test, so the response
    // carries it even when the service also sent errors.
    r.Situacao = s.empty() ? an::Texto(raiz, "SituacaoLoteRps") : s;
    if (r.Erros.Count() > 0) return;
    if (LerListaNfse(raiz, r, false)) r.Situacao = "4";
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// Asks for one NFS-e by the identifier of its DPS, rebuilt here from configuration, series and
// number. These must be the values the DPS was issued with, or another document is asked for.
void TZAZiNFSeProviderCoplanAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (r.NumeroRps.empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  const std::string doc = an::Digitos(g.Emitente.CNPJ);
  std::string mun = core::trimControl(g.Emitente.DadosEmitente.CodigoMunicipio);
  // The issuer's own municipality comes first; the general configuration fills in only when that
  // is blank.
  if (mun.empty()) mun = std::to_string(g.CodigoMunicipio());
  // Fixed widths: "DPS", 7 for the municipality, 1 for the document type, 14 for the document, 5
  // for the series and 15 for the number, 45 characters in all. Series 1 and number 27 end it with
  // 00001 and 000000000000027. An 11-digit CPF has type 1 and gets three zeros in front; anything
  // else has type 2.
  const std::string id = "DPS" + coplanEsquerda(mun, 7) + (doc.size() == 11 ? "1" : "2") + coplanEsquerda(doc, 14) +
                         coplanEsquerda(r.SerieRps, 5) + coplanEsquerda(r.NumeroRps, 15);
  r.ArquivoEnvio = "<ConsultarNfseDpsEnvio" + coplanNs() + "><IdentificacaoDPS>" + pco::lettersAndDigits(id) +
                   "</IdentificacaoDPS>" + ElementoPrestador() + "</ConsultarNfseDpsEnvio>";
  FMethod = "POST";
}

void TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  try {
    pco::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pco::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    if (r.Erros.Count() > 0) return;
    // One CompNfse is expected straight under the root, not in a list; a second one makes um
    // refuse the answer.
    pco::XmlElement comp = um(raiz, "CompNfse");
    if (!comp || !LerCompNfse(comp, r)) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    r.CodigoVerificacao = r.Link;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// Besides writing the message, this narrows r.Metodo to the concrete operation, since one kind of
// request covers several services. A query by key is left whole to the national provider, and
// TratarRetornoConsultaNFSe makes the same split.
void TZAZiNFSeProviderCoplanAPIPropria::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  using T = TtpConsulta;
  if (i.tpConsulta == T::tcPorChave) return TZAZiNFSeProviderPadraoNacional::PrepararConsultaNFSe(r);
  // Pages start at 1, so 0 or a negative number asks for the first.
  const std::string pagina = "<Pagina>" + std::to_string(i.Pagina < 1 ? 1 : i.Pagina) + "</Pagina>";
  const std::string ini = an::Digitos(i.NumeroIniNFSe), fim = an::Digitos(i.NumeroFinNFSe);
  std::string periodo;
  // The period is written only when both dates are given; with just one, it is left out
  // altogether.
  if (i.DataInicial.dayNumber() != 0 && i.DataFinal.dayNumber() != 0) {
    const std::string p = i.tpPeriodo == TtpPeriodo::tpCompetencia ? "PeriodoCompetencia" : "PeriodoEmissao";
    periodo = "<" + p + "><DataInicial>" + coplanDataIso(i.DataInicial) + "</DataInicial><DataFinal>" +
              coplanDataIso(i.DataFinal) + "</DataFinal></" + p + ">";
  }
  std::string corpo;
  std::string consulente = ElementoPrestador();
  if (i.tpConsulta == T::tcPorNumero || i.tpConsulta == T::tcPorFaixa || i.tpConsulta == T::tcPorPeriodo) {
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    corpo = "<Faixa><NumeroNfseInicial>" + ini + "</NumeroNfseInicial>" +
            (ini != fim || ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal
                 ? "<NumeroNfseFinal>" + fim + "</NumeroNfseFinal>"
                 : std::string()) +
            "</Faixa>";
  } else if (i.tpConsulta == T::tcServicoPrestado || i.tpConsulta == T::tcServicoTomado) {
    // The issuer's role depends on the direction. For services provided it is the Prestador
    // asking; for services taken it is the Consulente, and Prestador becomes an optional filter on
    // who provided them.
    const bool tomado = i.tpConsulta == T::tcServicoTomado;
    r.Metodo = tomado ? TMetodo::tmConsultarNFSeServicoTomado : TMetodo::tmConsultarNFSeServicoPrestado;
    if (!ini.empty()) corpo += "<NumeroNfse>" + ini + "</NumeroNfse>";
    corpo += periodo;
    if (tomado && !i.CNPJPrestador.empty()) corpo += ElementoParte("Prestador", i.CNPJPrestador, i.IMPrestador);
    if (!i.CNPJTomador.empty()) corpo += ElementoParte("Tomador", i.CNPJTomador, i.IMTomador);
    if (!i.CNPJInter.empty()) corpo += ElementoParte("Intermediario", i.CNPJInter, i.IMInter);
    if (tomado) {
      const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
      consulente = ElementoParte("Consulente", e.CNPJ, e.InscMun);
    }
  } else {
    r.Metodo = TMetodo::tmConsultarNFSe;
    return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  }
  r.ArquivoEnvio = "<ConsultarNfseEnvio" + coplanNs() + ">" + consulente + corpo + pagina + "</ConsultarNfseEnvio>";
  FMethod = "POST";
}

void TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  using T = TtpConsulta;
  const T t = r.InfConsultaNFSe.tpConsulta;
  if (t == T::tcPorChave) return TZAZiNFSeProviderPadraoNacional::TratarRetornoConsultaNFSe(r);
  // The same five kinds for which PrepararConsultaNFSe writes a message. Any other kind is refused
  // here without opening the answer.
  if (t != T::tcPorFaixa && t != T::tcPorNumero && t != T::tcPorPeriodo && t != T::tcServicoPrestado &&
      t != T::tcServicoTomado)
    return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  try {
    pco::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pco::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    if (r.Erros.Count() > 0) return;
    // The answer's NFS-e go into the summary list and their notes; the component's
    // other notes stay.
    LerListaNfse(raiz, r, t == T::tcServicoTomado);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// Later steps depend on this exact text: TratarRetornoCancelaNFSe cuts the Pedido element out of
// ArquivoEnvio and may take the file name from the Id that starts with Canc_. Pedido therefore has
// to stay without attributes, and the Id must keep its prefix.
void TZAZiNFSeProviderCoplanAPIPropria::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (i.NumeroNFSe.empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (i.CodCancelamento.empty()) return AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  const std::string cnpj = pco::lettersAndDigits(e.CNPJ), im = pco::lettersAndDigits(e.InscMun),
                    numero = pco::lettersAndDigits(i.NumeroNFSe);
  const std::string doc = cnpj.size() == 11 ? "<Cpf>" + cnpj + "</Cpf>" : "<Cnpj>" + cnpj + "</Cnpj>";
  // Zero means no municipality was given for this cancellation, and the configured one is used.
  const int mun = i.CodMunicipio != 0 ? i.CodMunicipio : owner_.Configuracoes.Geral.CodigoMunicipio();
  r.ArquivoEnvio = "<CancelarNfseEnvio" + coplanNs() + "><Pedido><InfPedidoCancelamento Id=\"Canc_" + cnpj + im + numero +
                   "\"><IdentificacaoNfse><Numero>" + numero + "</Numero><CpfCnpj>" + doc + "</CpfCnpj>" +
                   (im.empty() ? std::string() : "<InscricaoMunicipal>" + im + "</InscricaoMunicipal>") +
                   "<CodigoMunicipio>" + std::to_string(mun) + "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>" +
                   pco::lettersAndDigits(i.CodCancelamento) +
                   "</CodigoCancelamento></InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
  FMethod = "POST";
}

// Success needs two things: a confirmation that passes the comparison with the number asked for,
// and a date. The file is made only after that, so failing to make it does not undo the success
// already recorded.
void TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  try {
    pco::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pco::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    // Each group of the confirmation given once: a second copy refuses the answer. Of two
    // names for one group, the first present.
    const auto umDe = [](pco::XmlElement e, const char* nome, const char* outro) {
      pco::XmlElement g = comum::FilhoUnico(e, nome);
      return g ? g : comum::FilhoUnico(e, outro);
    };
    pco::XmlElement ret = umDe(raiz, "RetCancelamento", "RetornoCancelamento");
    if (!ret) return AdicionarErro(r, "X209", "Retorno do Cancelamento não encontrado.");
    ProcessarMensagemErros(ret, r);
    pco::XmlElement canc = comum::FilhoUnico(ret, "NfseCancelamento");
    if (!canc) return AdicionarErro(r, "X210", "Nfse do Cancelamento não encontrada.");
    pco::XmlElement conf = umDe(canc, "Confirmacao", "ConfirmacaoCancelamento");
    // With no confirmation group, the date and the request are looked for directly in
    // NfseCancelamento.
    if (!conf) conf = canc;
    r.DataCanc = r.RetCancelamento.DataHora = leitura::DataResposta(an::Texto(conf, "DataHora"), "DataHora");
    pco::XmlElement ped = umDe(conf, "Pedido", "PedidoCancelamento");
    pco::XmlElement inf = comum::FilhoUnico(ped ? ped : conf, "InfPedidoCancelamento");
    // Without the echoed request there is no number to compare, so the method ends with the date
    // filled in and the cancellation not marked as successful.
    if (!inf) return;
    TRetCancelamento& rc = r.RetCancelamento;
    // Chooses the attribute by the same setting as the signing calls, so the identifier is read
    // under the name that was signed.
    rc.Pedido.InfID.ID = core::trimControl(
        inf.attribute(ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID")));
    rc.Pedido.CodigoCancelamento = an::Texto(inf, "CodigoCancelamento");
    pco::XmlElement idNfse = comum::FilhoUnico(inf, "IdentificacaoNfse");
    if (!idNfse) return;
    rc.Pedido.IdentificacaoNfse.Numero = an::Texto(idNfse, "Numero");
    if (pco::XmlElement cc = comum::FilhoUnico(idNfse, "CpfCnpj")) {
      rc.Pedido.IdentificacaoNfse.Cnpj = an::Texto(cc, "Cnpj");
      // The Cnpj field also takes a CPF: it is used when the answer has no Cnpj.
      if (rc.Pedido.IdentificacaoNfse.Cnpj.empty()) rc.Pedido.IdentificacaoNfse.Cnpj = an::Texto(cc, "Cpf");
    } else {
      rc.Pedido.IdentificacaoNfse.Cnpj = an::Texto(idNfse, "Cnpj");
    }
    rc.Pedido.IdentificacaoNfse.InscricaoMunicipal = an::Texto(idNfse, "InscricaoMunicipal");
    rc.Pedido.IdentificacaoNfse.CodigoMunicipio = an::Texto(idNfse, "CodigoMunicipio");
    // A confirmation of another NFS-e than the one asked cancels not ours.
    if (CancelamentoDeOutraNFSe(r, r.InfCancelamento.NumeroNFSe, rc.Pedido.IdentificacaoNfse.Numero)) {
      r.SucessoCanc = false;
      return;
    }
    // Day number 0 means the answer gave no date. Success and situation are cleared so that values
    // from an earlier use of the response do not remain.
    if (r.DataCanc.dayNumber() == 0) {
      r.SucessoCanc = false;
      r.RetCancelamento.Sucesso.clear();
      r.RetCancelamento.Situacao.clear();
      return;
    }
    r.SucessoCanc = true;
    r.RetCancelamento.Sucesso = "Sim";
    r.Situacao = r.RetCancelamento.Situacao = "Cancelado";
    r.DescSituacao = "Nota Cancelada";
    // The file carries the request as it was sent and the service's date; it is named
    // by the key asked for (digits), never by a text of the answer.
    const std::string& envio = r.ArquivoEnvio;
    // Positions in the text are used here, not the parsed tree, so the request goes into the file
    // exactly as it was sent, signature included. The 9 added to f below is the length of the
    // closing tag.
    const std::size_t a = envio.find("<Pedido>"), f = envio.find("</Pedido>");
    // The answer's date may come with a namespace prefix ("<ns2:DataHora>").
    const std::string& resposta = r.ArquivoRetorno;
    std::size_t dh = std::string::npos, dhf = std::string::npos;
    // Each hit may be an opening tag, a closing tag or the end of a longer name, so the loop goes
    // back to the bracket before it and looks at the full name. The first opening tag that
    // qualifies is used.
    for (std::size_t p = resposta.find("DataHora>"); p != std::string::npos; p = resposta.find("DataHora>", p + 1)) {
      std::size_t lt = resposta.rfind('<', p);
      if (lt == std::string::npos) continue;
      // Takes the name from after the bracket through the 8 letters of DataHora, prefix included:
      // "ns2:DataHora" is accepted, a name starting with a slash is a closing tag, and a longer
      // one such as "OutraDataHora" is skipped.
      const std::string nome = resposta.substr(lt + 1, p + 8 - lt - 1);
      if (nome.empty() || nome[0] == '/') continue;
      const std::size_t dois = nome.find(':');
      if (nome != "DataHora" && (dois == std::string::npos || nome.substr(dois + 1) != "DataHora")) continue;
      // The closing tag is searched with the same prefix, so the excerpt is balanced. If it is not
      // found the search ends and no file is written.
      const std::string fecho = "</" + nome + ">";
      const std::size_t e = resposta.find(fecho, p);
      if (e == std::string::npos) break;
      dh = lt;
      dhf = e + fecho.size();
      break;
    }
    if (a == std::string::npos || f == std::string::npos || dh == std::string::npos) return;
    const std::string doc = "<Cancelamento" + coplanNs() + ">" + envio.substr(a, f + 9 - a) +
                            resposta.substr(dh, dhf - dh) + "</Cancelamento>";
    std::string nome = an::Digitos(r.InfCancelamento.ChaveNFSe);
    // The size comparison shows whether the key held anything but digits. If it did, or is empty,
    // the name comes from the request's Id: 9 characters are skipped to pass the text up to Canc_,
    // and the digits among the next 40 are used.
    if (nome.size() != r.InfCancelamento.ChaveNFSe.size() || nome.empty())
      nome = an::Digitos(envio.substr(envio.find("Id=\"Canc_") + 9, 40));
    r.PathNome = SalvarXmlCancelamento(nome + "-procCancNFSe", doc);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// The substitution carries the signed cancellation request the cancellation steps built
// and the new note's DPS, bare-tagged like every DPS of this service.
void TZAZiNFSeProviderCoplanAPIPropria::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  // PedCanc must already hold the complete cancellation request, because it is copied into the
  // message unchanged.
  if (core::trimControl(r.PedCanc).empty()) return AdicionarErro(r, "X107", "Pedido de Cancelamento não informado.");
  TNotasFiscais& notas = owner_.NotasFiscais;
  // Exactly one note must be loaded, the one that replaces the cancelled NFS-e; notas[0] is
  // reached only after both counts have been tested.
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (notas.Count() > 1)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: " +
                                 std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  TNotaFiscal& nota = notas[0];
  nota.GerarXML();
  for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
  if (r.Erros.Count() > 0) return;
  std::string xml = an::SemQuebras(FormaUtf8(nota.XmlRps));
  if (ConfigAssinar().RpsSubstituirNFSe) {
    xml = Assinar(r, xml, "DPS", "infDPS", ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID"));
    if (r.Erros.Count() > 0) return;
  }
  nota.XmlRps = an::SemQuebras(FormaUtf8(xml));
  SalvarXmlRps(nota);
  std::string dps = an::SemDeclaracao(nota.XmlRps);
  const std::size_t fim = dps.find('>');
  if (fim != std::string::npos) dps.replace(0, fim + 1, "<DPS>");
  const std::string& id = ConfigGeral().Identificador;
  // DPS number 27 gives the identifier Sub_27. With no attribute name configured, the whole
  // attribute is left out, not written without a name.
  const std::string idAttr =
      id.empty() ? std::string() : " " + id + "=\"Sub_" + an::Digitos(nota.NFSe().IdentificacaoRps.Numero) + "\"";
  const std::string tag = ConfigMsgDados().SubstituirNFSe.DocElemento;
  r.ArquivoEnvio = "<" + tag + coplanNs() + "><SubstituicaoNfse" + idAttr + ">" + r.PedCanc + dps +
                   "</SubstituicaoNfse></" + tag + ">";
  // Its own method: never the one an earlier call left.
  FMethod = "POST";
}

// Stores one of the two NFS-e and returns its number. An empty result means no number was found,
// and then no note is created or changed. An absent CompNfse is also reported as X203.
std::string TZAZiNFSeProviderCoplanAPIPropria::LerNotaDaSubstituicao(pco::XmlElement no, TNFSeWebserviceResponse& r) {
  pco::XmlElement comp = um(no, "CompNfse");
  if (!comp) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return {};
  }
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The national NFS-e goes to the note of its DPS (else of its number) as received; the
  // ABRASF-like one, the whole "CompNfse", to the note of its number.
  if (pco::XmlElement nfse = um(comp, "NFSe")) {
    pco::XmlElement inf = um(nfse, "infNFSe");
    const std::string numero = an::Texto(inf, "nNFSe");
    if (numero.empty()) return {};
    // The DPS number is looked up first because a note that has just been issued may not know its
    // NFS-e number yet. An empty number skips that search.
    const std::string nDps = um(inf, "DPS") ? an::Texto(um(um(inf, "DPS"), "infDPS"), "nDPS") : std::string();
    TNotaFiscal* nota = nDps.empty() ? nullptr : notas.FindByRps(nDps);
    if (!nota) nota = notas.FindByNFSe(numero);
    if (!nota) nota = &notas.New();
    nota->SetXmlNfse(nfse.standaloneXml());
    nota->SituacaoDesconhecida = false;
    SalvarXmlNfse(*nota);
    return numero;
  }
  pco::XmlElement inf = um(comp, "Nfse") ? um(um(comp, "Nfse"), "InfNfse") : pco::XmlElement();
  const std::string numero = an::Texto(inf, "Numero");
  if (numero.empty()) return {};
  TNotaFiscal* nota = notas.FindByNFSe(numero);
  if (!nota) nota = &notas.New();
  nota->SetXmlNfse(comp.standaloneXml());
  SalvarXmlNfse(*nota);
  return numero;
}

// Goes through the same groups as LerNotaDaSubstituicao without touching the notes. Absent parts
// pass quietly, since the storing step deals with them; only content that cannot be read throws.
void TZAZiNFSeProviderCoplanAPIPropria::ConferirNotaDaSubstituicao(pco::XmlElement no, const std::string& lugar) {
  pco::XmlElement comp = um(no, "CompNfse");
  if (!comp) return;
  try {
    if (pco::XmlElement nfse = um(comp, "NFSe")) {
      pco::XmlElement inf = um(nfse, "infNFSe");
      if (an::Texto(inf, "nNFSe").empty()) return;
      const std::string dh = an::Texto(inf, "dhProc");
      if (!dh.empty()) leitura::DataResposta(dh, "dhProc");
      ConferirXmlNFSe(nfse.standaloneXml());
      return;
    }
    pco::XmlElement inf = um(comp, "Nfse") ? um(um(comp, "Nfse"), "InfNfse") : pco::XmlElement();
    if (an::Texto(inf, "Numero").empty()) return;
    leitura::DataResposta(an::Texto(inf, "DataEmissao"), "DataEmissao");
    ConferirXmlNFSe(comp.standaloneXml());
  } catch (const std::exception& e) {
    // Adds which of the two NFS-e failed, as the parsing error alone does not tell.
    // TratarRetornoSubstituiNFSe catches it and reports it as X999.
    throw std::runtime_error("A NFS-e de " + lugar + " não pôde ser lida: " + e.what());
  }
}

// Verification code and date in the response come from the replaced NFS-e, not from the replacing
// one, which contributes only its number.
void TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  try {
    pco::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pco::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    pco::XmlElement ret = um(raiz, "RetSubstituicao");
    if (!ret) {
      // If the service already explained its refusal, the absent group adds nothing, so X205
      // appears only when there is no other error.
      if (r.Erros.Count() == 0) AdicionarErro(r, "X205", "Retorno da Substituição não encontrado.");
      return;
    }
    ProcessarMensagemErros(ret, r);
    pco::XmlElement substituida = um(ret, "NfseSubstituida");
    if (!substituida) return AdicionarErro(r, "X206", "Nfse Substituida não encontrada.");
    // Both NFS-e read aside before either note takes one: a damaged replacing NFS-e
    // leaves the replaced one's note as it was too.
    ConferirNotaDaSubstituicao(substituida, "NfseSubstituida");
    if (pco::XmlElement substituidora = um(ret, "NfseSubstituidora"))
      ConferirNotaDaSubstituicao(substituidora, "NfseSubstituidora");
    r.NumNotaSubstituida = LerNotaDaSubstituicao(substituida, r);
    pco::XmlElement comp = um(substituida, "CompNfse");
    if (!comp) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    if (pco::XmlElement nfse = um(comp, "NFSe")) {
      pco::XmlElement inf = um(nfse, "infNFSe");
      r.CodigoVerificacao = an::Digitos(inf.attribute("Id"));
      r.Data = leitura::DataResposta(an::Texto(inf, "dhProc"), "dhProc");
    } else if (pco::XmlElement abrasf = um(comp, "Nfse")) {
      pco::XmlElement inf = um(abrasf, "InfNfse");
      if (!inf) throw std::runtime_error("InfNfse não encontrado.");
      r.CodigoVerificacao = an::Texto(inf, "CodigoVerificacao");
      r.Data = leitura::DataResposta(an::Texto(inf, "DataEmissao"), "DataEmissao");
    } else {
      return;
    }
    pco::XmlElement substituidora = um(ret, "NfseSubstituidora");
    // By now the replaced NFS-e has been stored and its number set; X207 reports the gap but does
    // not undo that.
    if (!substituidora) return AdicionarErro(r, "X207", "Nfse Substituidora não encontrada.");
    r.NumNotaSubstituidora = LerNotaDaSubstituicao(substituidora, r);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
