/*
 * Sends a batch of events and hands each event its own result. DefinirURL routes the whole batch
 * by its first event, DefinirDadosMsg builds, signs and checks a copy of the caller's batch, and
 * TratarResposta pairs the answers with the caller's events. The signed pieces wait between the
 * last two steps in infEventos_ and assinaturas_, which share their index with evento_, so the
 * caller's events must keep their order until the answer is handled. The rule table and its
 * recursive checker at the top take the place of a schema file for event types that have none on
 * disk.
 */
#include "dfe/nfe/webservices/envevento.h"

#include <cstdlib>
#include <regex>

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/errors.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
using E = TZAZiTipoEvento;

namespace {

constexpr const char* kDsig = "http://www.w3.org/2000/09/xmldsig#";

// ---------------- structure of the tax-reform event details ----------------

struct Regra {
  const char* nome;
  const char* formato;  // a pattern of the text; nullptr for a group
  // Bounds on how many elements of this name may stand in a row. The defaults ask for exactly one,
  // and a minimum of 0 makes the element optional.
  int minimo = 1;
  int maximo = 1;
  // Rules for the children, in the order the elements must come. They are read when formato is
  // null; an element with a formato may not have child elements at all.
  std::vector<Regra> filhos;
  bool nItem = false;  // carries the item number as attribute
};

// The patterns are used with regex_match, which tests the whole text, so they need no anchors. Two
// decimals are required and a leading zero is refused: "0.50" and "1234.00" pass, "01.00" and
// "5.1" do not.
const char* const kDec2 = "(0|[1-9][0-9]{0,12})\\.[0-9]{2}";
// The same form with four decimals and at most eleven digits before the point: "12.5000" passes,
// "12.5" does not.
const char* const kDec4 = "(0|[1-9][0-9]{0,10})\\.[0-9]{4}";
const char* const kUnid = "[!-\\xff].{0,5}";

// The elements that open the detail of every type in the table. With comTipo false tpAutor is left
// out, and its presence in such a detail is then an error; 110001 uses this.
std::vector<Regra> autor(bool comTipo = true) {
  std::vector<Regra> r{{"descEvento", ".{4,60}"}, {"cOrgaoAutor", "[0-9]{1,2}"}};
  if (comTipo) r.push_back({"tpAutor", "[1-9]"});
  r.push_back({"verAplic", ".{1,20}"});
  return r;
}

// A group that must occur at least once and may repeat up to 990 times, with a valid nItem
// attribute on each occurrence.
Regra item(const char* nome, std::vector<Regra> filhos) { return Regra{nome, nullptr, 1, 990, std::move(filhos), true}; }
// A group that occurs once, or may be missing when minimo is 0.
Regra grupo(const char* nome, std::vector<Regra> filhos, int minimo = 1) {
  return Regra{nome, nullptr, minimo, 1, std::move(filhos)};
}

// Appends b to a copy of a. The order of the result matters, because conferir expects the elements
// in the order of the rules.
std::vector<Regra> mais(std::vector<Regra> a, std::vector<Regra> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The shape shared by events that report a quantity per item: the author's elements, then a
// repeating group with vIBS, vCBS and gControleEstoque. The quantity and its unit open
// gControleEstoque, and extra follows them. For 112120 this gives gConsumo with qtde and unidade.
std::vector<Regra> estoque(const char* item_, const char* q, const char* u, std::vector<Regra> extra = {}) {
  std::vector<Regra> c{{q, kDec4}, {u, kUnid}};
  c = mais(c, extra);
  return mais(autor(), {item(item_, {{"vIBS", kDec2}, {"vCBS", kDec2}, grupo("gControleEstoque", c)})});
}

// The detail of each tax-reform event as the event writer writes it.
const std::vector<Regra>* regrasDoEvento(const std::string& tipo) {
  // Built on the first call and kept until the program ends, so the pointers handed out below stay
  // valid for the callers.
  static const std::vector<std::pair<std::string, std::vector<Regra>>> tabela = [] {
    std::vector<std::pair<std::string, std::vector<Regra>>> t;
    t.push_back({"110001", mais(autor(false), {{"tpEventoAut", "[0-9]{6}"}, {"nProtEvento", "[0-9]{15,17}"}})});
    t.push_back({"112110", mais(autor(), {{"indQuitacao", "1"}})});
    t.push_back({"112120", estoque("gConsumo", "qtde", "unidade")});
    // Here gControleEstoque carries its own vIBS and vCBS after the unit, besides the pair of the
    // item. 211124 uses the same element names without them, so the two rules can't be exchanged.
    t.push_back({"112130", estoque("gPerecimento", "qPerecimento", "uPerecimento", {{"vIBS", kDec2}, {"vCBS", kDec2}})});
    t.push_back({"112140", estoque("gItemNaoFornecido", "qNaoFornecida", "uNaoFornecida")});
    t.push_back({"112150", mais(autor(), {{"dPrevEntrega", "[0-9]{4}-[0-9]{2}-[0-9]{2}"}})});
    // The decimals of pCredPres are optional, but once there is a point it takes two to four of
    // them: "5" and "5.25" pass, "5.5" does not.
    std::vector<Regra> credito{{"cCredPres", "[0-9]{2}"}, {"pCredPres", "[0-9]{1,3}(\\.[0-9]{2,4})?"},
                               {"vCredPres", kDec2}};
    // Both credit groups are optional, so an item with vBC alone also passes this check.
    t.push_back({"211110", mais(autor(), {item("gCredPres", {{"vBC", kDec2}, grupo("gIBS", credito, 0),
                                                            grupo("gCBS", credito, 0)})})});
    t.push_back({"211120", mais(autor(), {item("gConsumo", {{"vIBS", kDec2}, {"vCBS", kDec2},
                                                           grupo("gControleEstoque", {{"qConsumo", kDec4},
                                                                                      {"uConsumo", kUnid}}),
                                                           grupo("DFeReferenciado", {{"chaveAcesso", "[0-9]{44}"},
                                                                                     {"nItem", "[1-9][0-9]{0,2}"}})})})});
    t.push_back({"211124", estoque("gPerecimento", "qPerecimento", "uPerecimento")});
    t.push_back({"211128", mais(autor(), {{"indAceitacao", "[0-9]{1,2}"}})});
    t.push_back({"211130", estoque("gImobilizacao", "qImobilizado", "uImobilizado")});
    t.push_back({"211140", estoque("gConsumoComb", "qComb", "uComb")});
    t.push_back({"211150", mais(autor(), {item("gCredito", {{"vCredIBS", kDec2}, {"vCredCBS", kDec2}})})});
    t.push_back({"212110", mais(autor(), {{"indAceitacao", "[01]"}})});
    t.push_back({"212120", mais(autor(), {{"indAceitacao", "[01]"}})});
    return t;
  }();
  for (const auto& [codigo, regras] : tabela)
    if (codigo == tipo) return &regras;
  return nullptr;
}

// Walks the children of pai and the rules in step, with a cursor that moves only forward: each
// rule consumes the run of elements that bears its name. An element out of its place therefore
// shows up as a missing one or as an unexpected one. Returns the first problem found at whatever
// depth, or an empty string.
std::string conferir(pd::XmlElement pai, const std::vector<Regra>& regras) {
  pd::XmlElement e = pai.firstChild();
  for (const Regra& r : regras) {
    int n = 0;
    while (e && e.name() == r.nome) {
      // Counted before the content is looked at: with a maximum of 1, a second element in a row
      // fails here even if its text is valid.
      if (++n > r.maximo) return std::string("elemento ") + r.nome + " repetido além do permitido";
      if (r.nItem && !std::regex_match(e.attribute("nItem"), std::regex("[1-9][0-9]{0,2}")))
        return std::string("atributo nItem inválido em ") + r.nome;
      // A rule with a pattern is a leaf, tested on its text; one without is a group, checked by
      // calling this function on its children.
      if (r.formato) {
        if (e.firstChild()) return std::string("elemento ") + r.nome + " não deve conter elementos";
        if (!std::regex_match(e.text(), std::regex(r.formato)))
          return std::string("valor inválido em ") + r.nome + ": \"" + e.text() + "\"";
      } else if (std::string m = conferir(e, r.filhos); !m.empty()) {
        return m;
      }
      e = e.nextSibling();
    }
    // n is still 0 here when the element is absent or comes later than its turn, as the cursor
    // then rests on another name.
    if (n < r.minimo) return std::string("elemento ") + r.nome + " esperado em " + pai.name();
  }
  // All rules are used up, so an element still under the cursor is unknown to this type or out of
  // order.
  if (e) return "elemento " + e.name() + " inesperado em " + pai.name();
  return {};
}

// Decides by the code of the single event, not of the batch, whether a procEventoNFe is put
// together. The batch's own 128 has no place in this list.
bool registrado(int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; }

}  // namespace

// Reports problems as text and does not throw for a detail that can't be parsed. A type without
// rules is an error too, so a new tax-reform event needs an entry in the table or a schema file
// before it can be sent.
std::string ConferirEstruturaEvento(const std::string& tpEvento, const std::string& detEventoXml) {
  const std::vector<Regra>* regras = regrasDoEvento(tpEvento);
  if (!regras) return "tipo de evento sem estrutura conhecida: " + tpEvento;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(detEventoXml);
    pd::XmlElement root = doc.root();
    if (root.name() != "detEvento" || root.namespaceUri() != TZAZiNFe::GetNameSpaceURI())
      return "elemento detEvento esperado";
    if (!std::regex_match(root.attribute("versao"), std::regex("[0-9]\\.[0-9]{2}")))
      return "atributo versao inválido em detEvento";
    return conferir(root, *regras);
  } catch (const std::exception& e) {
    // The parser's words become the result, so the caller has one kind of failure to handle.
    return e.what();
  }
}

// ---------------- TNFeEnvEvento ----------------

TNFeEnvEvento::TNFeEnvEvento(TZAZiNFe& owner, TEventoNFe& evento) : TNFeWebService(owner), evento_(evento) {
  // Within a constructor this call runs the Clear of this class. It creates retorno_, which
  // EventoRetorno, TratarResposta and TextoDeLog use without testing it for null.
  Clear();
}
TNFeEnvEvento::~TNFeEnvEvento() = default;

// Resets what a run leaves behind. idLote and the caller's events stay as they are, since they are
// the input of the next request.
void TNFeEnvEvento::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stNFeEvento;
  Layout = TLayOut::LayNFeEvento;
  ArqEnv = "ped-eve";
  ArqResp = "eve";
  cStat = 0;
  xMotivo.clear();
  TpAmb = Cfg().WebServices.Ambiente;
  retorno_ = std::make_unique<TRetEventoNFe>();
  infEventos_.clear();
  assinaturas_.clear();
}

// Picks layout and region for one event. The state comes from the first two digits of the access
// key, not from the configuration: a key starting with "35" asks for the services of state code
// 35. A key shorter than two characters is looked up as code 0.
TNFeEnvEvento::Destino TNFeEnvEvento::DestinoDoEvento(const TInfEvento& ev) const {
  const TConfiguracoesNFe& c = nfe_.Configuracoes;
  std::string chave = core::trimControl(ev.chNFe);
  std::string uf = CUFtoUF(chave.size() >= 2 ? std::atoi(chave.substr(0, 2).c_str()) : 0);
  std::string regiao = nfe_.RegiaoServicos(uf);
  // Must come before the switch, where teEPECNFe has no case and would go to the national
  // environment by default. This test looks at the configured state and model, not at the key.
  if (ev.tpEvento == E::teEPECNFe && c.WebServices.UFCodigo() == 35 && c.Geral.ModeloDF() == TpcnModeloDF::moNFCe)
    return {TLayOut::LayNFCeEPEC, regiao};
  switch (ev.tpEvento) {
    case E::teCCe:
    case E::teCancelamento:
    case E::teCancSubst:
    case E::tePedProrrog1:
    case E::tePedProrrog2:
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2: return {TLayOut::LayNFeEvento, regiao};
    case E::teInsucessoEntregaNFe:
    case E::teCancInsucessoEntregaNFe: return {TLayOut::LayNFeEvento, "SVRS"};
    case E::teConcFinanceira:
    case E::teCancConcFinanceira:
      // By the key's model: NF-e goes to the shared authority, another model to the state itself,
      // and not to the region that RegiaoServicos gave for it.
      return {TLayOut::LayNFeEvento, ModeloDaChave(chave) == TpcnModeloDF::moNFe ? std::string("SVRS") : uf};
    case E::teCancGenerico:
    case E::tePagIntegLibCredPresAdq:
    case E::teImporALCZFM:
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
    case E::teFornecNaoRealizPagAntec:
    case E::teSolicApropCredPres:
    case E::teDestItemConsPessoal:
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
    case E::teAceiteDebitoApuracaoNotaCredito:
    case E::teImobilizacaoItem:
    case E::teSolicApropCredCombustivel:
    case E::teSolicApropCredBensServicos:
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
    case E::teAtualizacaoDataPrevisaoEntrega: return {TLayOut::LayNFeEvento, "SVRS"};
    // A type that is not listed above goes to the national environment, so a new type handled by a
    // state or by SVRS needs its own case.
    default: return {TLayOut::LayNFeEventoAN, "AN"};
  }
}

// The first event decides for all: a batch that opens with teCCe goes to the region of that key,
// even if a later event alone would go to "AN". An empty batch stops here, which is why Evento[0]
// can be read. TpAmb is set here and used again in DefinirDadosMsg, so this step must come first.
void TNFeEnvEvento::DefinirURL() {
  if (evento_.Evento.empty()) throw EZAZiNFeException("ERRO: Nenhum Evento adicionado ao Lote");
  const TInfEvento& ev = evento_.Evento[0].InfEvento;
  TpAmb = ev.tpAmb;
  Destino d = DestinoDoEvento(ev);
  Layout = d.layout;
  LerServico(ModeloDaChave(ev.chNFe), d.regiao, TpAmb, VersaoDFToDbl(Cfg().Geral.VersaoDF()));
}

void TNFeEnvEvento::DefinirServicoEAction() {
  if (Cfg().Geral.VersaoDF() == TpcnVersaoDF::ve400) {
    DefinirServicoPadrao("NFeRecepcaoEvento4", "nfeRecepcaoEvento");
  } else {
    Servico = UrlBaseWsdl() + "RecepcaoEvento";
    SoapAction = Servico;
  }
}

// Follows the key of the first event and falls back to the configured model for an empty batch, so
// it can be asked before DefinirURL has refused one.
TpcnModeloDF TNFeEnvEvento::ModeloDoEnvio() const {
  return evento_.Evento.empty() ? nfe_.Configuracoes.Geral.ModeloDF() : ModeloDaChave(evento_.Evento[0].InfEvento.chNFe);
}

bool TNFeEnvEvento::LevaNotaAoIntegrador() const {
  return !evento_.Evento.empty() && evento_.Evento[0].InfEvento.tpEvento == E::teCancelamento;
}

// Works on a copy and touches the caller's events only in the last loop, to hand back the ids. A
// failure in building, signing or checking therefore leaves them as they were.
void TNFeEnvEvento::DefinirDadosMsg() {
  const TConfiguracoesNFe& c = Cfg();
  TEventoNFe lote;
  lote.idLote = idLote;
  lote.Versao = VersaoServico;
  for (const auto& origem : evento_.Evento) {
    TInfEventoCollectionItem& item = lote.Evento.New();
    item.InfEvento = origem.InfEvento;
    // One batch goes to one endpoint, so each event takes the environment DefinirURL read from the
    // first, whatever its own tpAmb says.
    item.InfEvento.tpAmb = TpAmb;
    item.InfEvento.setcOrgao(origem.InfEvento.cOrgao());
  }
  // Every event needs a detail the service can check before anything is signed.
  std::vector<TSchemaNFe> esquemas;
  // Runs over the whole batch before any XML is made. esquemas gets one entry per event in batch
  // order, which the check of the details below relies on.
  for (const auto& item : lote.Evento) {
    bool ok = false;
    TSchemaNFe s = CodigoEventoToSchema(ok, item.InfEvento.TipoEvento());
    if (!ok) throw EZAZiNFeException("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido");
    esquemas.push_back(s);
    // The NFC-e contingency names its buyer: an unidentified consumer has no EPEC the
    // state accepts, so say so plainly instead of with the schema's words.
    const TInfEvento& ev = item.InfEvento;
    const TDestinatario& dest = ev.detEvento.dest;
    // A field with nothing but blanks counts as missing. A CPF without UF is refused, and so is a
    // UF with neither CNPJCPF nor idEstrangeiro.
    if (ev.tpEvento == E::teEPECNFe && ModeloDaChave(ev.chNFe) != TpcnModeloDF::moNFe &&
        (core::trimControl(dest.UF).empty() ||
         (core::trimControl(dest.CNPJCPF).empty() && core::trimControl(dest.idEstrangeiro).empty())))
      throw EZAZiNFeException(
          "Falha na validação dos dados do Evento: o EPEC da NFC-e exige o destinatário identificado "
          "(UF e CNPJ, CPF ou identificação do estrangeiro)");
  }
  // The options that shape the text are set before GerarXml, because the text must not change once
  // it is signed.
  lote.Opcoes.FormatoAlerta = c.Geral.FormatoAlerta;
  lote.Opcoes.RetirarAcentos = c.Geral.RetirarAcentos;
  lote.Opcoes.RetirarEspacos = c.Geral.RetirarEspacos;
  lote.Opcoes.IdentarXML = c.Geral.IdentarXML;
  lote.Opcoes.QuebraLinha = c.WebServices.QuebradeLinha;
  lote.TimeZone = c.WebServices.TimeZoneConf;
  lote.GerarXml();

  // The details as written, before the signatures go in.
  std::vector<std::string> detalhes;
  for (pd::XmlElement ev : lote.Document().root().children("evento")) {
    pd::XmlElement det = ev.child("infEvento").child("detEvento");
    // An event without detEvento still adds an entry, an empty string, so that detalhes[i] belongs
    // to event i.
    detalhes.push_back(det ? det.standaloneXml() : std::string());
  }

  try {
    lote.Assinar(nfe_.Assinador());
  } catch (const std::exception& e) {
    throw EZAZiNFeException(std::string("Falha ao assinar o Envio de Evento ") + e.what());
  }
  DadosMsg = lote.Document().toString(false, false);

  infEventos_.clear();
  assinaturas_.clear();
  for (pd::XmlElement ev : lote.Document().root().children("evento")) {
    // Kept as text from the signed document, because TratarResposta puts these pieces into the
    // procEventoNFe. Building infEvento again could give other bytes than those the signature
    // covers.
    infEventos_.push_back(ev.child("infEvento").outerXml());
    pd::XmlElement sig = ev.child("Signature");
    assinaturas_.push_back(sig ? sig.standaloneXml() : std::string());
  }

  double versao = std::atof(VersaoServico.c_str());
  std::filesystem::path arquivo = nfe_.GerarNomeArqSchema(Layout, versao);
  std::string falha;
  // Having no schema for the layout counts as a failure, just like an invalid message: the batch
  // is not sent unchecked.
  if (arquivo.empty()) {
    falha = "Schema do Evento não foi definido";
  } else {
    pd::SchemaCheck m = nfe_.Schema(arquivo)->validate(DadosMsg);
    if (!m.valid) falha = m.message.empty() ? "Schema do Evento não foi definido" : m.message;
  }
  if (!falha.empty()) {
    // Msg takes the bare reason, while the exception adds a prefix to it.
    Msg = falha;
    throw EZAZiNFeException("Falha na validação da Mensagem do Evento: " + falha);
  }

  // Each detail against the schema of its own type, so that events of several types
  // can share a batch.
  for (std::size_t i = 0; i < esquemas.size(); ++i) {
    std::filesystem::path esquema = nfe_.GerarNomeArqSchemaEvento(esquemas[i], versao);
    std::error_code ec;
    std::string erro;
    // A schema file on disk wins. Without one the built-in rules decide, and they refuse a type
    // they don't list. The error code keeps a failed file lookup from throwing; it then counts as
    // no file.
    if (!esquema.empty() && std::filesystem::is_regular_file(esquema, ec)) {
      pd::SchemaCheck d = nfe_.Schema(esquema)->validate(detalhes[i]);
      if (!d.valid) erro = d.message;
    } else {
      erro = ConferirEstruturaEvento(lote.Evento[i].InfEvento.TipoEvento(), detalhes[i]);
    }
    if (!erro.empty()) throw EZAZiNFeException("Falha na validação dos dados do Evento: " + erro);
  }

  // TratarResposta names the saved files by the digits of this id, so the caller's events need the
  // ids of the batch that was built.
  for (std::size_t i = 0; i < lote.Evento.Count() && i < evento_.Evento.Count(); ++i)
    evento_.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;
}

// The type in the path is that of the batch's first event, while cnpj and ie come from the event
// being written.
std::filesystem::path TNFeEnvEvento::PastaEvento(const std::string& cnpj, const std::string& ie) const {
  E tipo = evento_.Evento.empty() ? E::teNaoMapeado : evento_.Evento[0].InfEvento.tpEvento;
  return nfe_.Configuracoes.Arquivos.GetPathEvento(tipo, cnpj, ie, core::DateTime());
}

// True means that the batch was processed, not that its events were registered: an event can be
// refused inside a batch answered with 128. Callers must look at cStat in the RetInfEvento of each
// event.
bool TNFeEnvEvento::TratarResposta() {
  evento_.idLote = idLote;
  LerResultado({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
  ExigirResposta();
  TRetEventoNFe& r = *retorno_;
  r.XmlRetorno = RetWS;
  // An answer read only in part would leave events without their result while the
  // batch looks accepted: it is refused before anything is stored.
  if (!r.LerXml()) throw EZAZiDFeException("Não foi possível ler a resposta do evento (retEnvEvento): " + r.Erro);
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  TpAmb = r.tpAmb;
  Msg = xMotivo;
  // With another code no event is matched, and the caller's events keep the RetInfEvento they had.
  if (cStat != 128) return false;

  // The answer's retEvento elements, in the order the reader lists them: only those
  // with an infEvento, as the reader skips the others.
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(RetWS);
  std::vector<pd::XmlElement> elementos;
  for (pd::XmlElement e : doc.root().children("retEvento"))
    if (e.child("infEvento")) elementos.push_back(e);
  std::string versao = nfe_.LerVersaoDeParams(TLayOut::LayNFeEvento);
  const std::string ns = TZAZiNFe::GetNameSpaceURI();

  // An answer serves one event at most. If two refusals of the same key both lack type and
  // sequence, the first goes to the earlier event and the second to the next one.
  std::vector<bool> usado(elementos.size(), false);
  for (std::size_t i = 0; i < evento_.Evento.Count(); ++i) {
    TInfEventoCollectionItem& item = evento_.Evento[i];
    const TInfEvento& ev = item.InfEvento;
    std::string chave = core::trimControl(ev.chNFe);
    // A sequence left at 0 is compared as 1, so it matches an answer that says 1.
    int seq = ev.nSeqEvento == 0 ? 1 : ev.nSeqEvento;
    // An event's answer is the one of its key, type and sequence: two events on one
    // document get their own results. A refusal may leave the type and the sequence
    // out; it is then the next answer of the key not yet taken.
    std::size_t achado = elementos.size();
    for (std::size_t j = 0; j < elementos.size() && j < r.retEvento.Count(); ++j) {
      if (usado[j]) continue;
      const TRetInfEvento& ret = r.retEvento[j].RetInfEvento;
      pd::XmlElement inf = elementos[j].child("infEvento");
      // An element missing from the answer doesn't count against a match, but one that is present
      // must agree. With sequences 1 and 2 on the same key, an answer for 2 is passed over by the
      // first event and left for the second.
      const bool tipo = !inf.child("tpEvento") || ret.tpEvento == ev.tpEvento;
      const bool sequencia = !inf.child("nSeqEvento") || ret.nSeqEvento == seq;
      if (core::trimControl(ret.chNFe) == chave && tipo && sequencia) {
        achado = j;
        break;
      }
    }
    // No answer fits this event: its RetInfEvento is left alone and the loop goes on with the
    // others.
    if (achado == elementos.size()) continue;
    usado[achado] = true;
    TRetInfEvento& ret = r.retEvento[achado].RetInfEvento;
    TRetInfEvento& dest = item.RetInfEvento;
    dest.tpAmb = ret.tpAmb;
    dest.nProt = ret.nProt;
    dest.dhRegEvento = ret.dhRegEvento;
    dest.cStat = ret.cStat;
    dest.xMotivo = ret.xMotivo;
    // A refused event keeps the fields copied above but gets no document. The index test covers
    // events added to the caller's batch after sending, for which there is no signed text.
    if (!registrado(ret.cStat) || i >= infEventos_.size()) continue;

    pd::XmlElement infRet = elementos[achado].child("infEvento");
    // Joined as plain text so that the signed infEvento goes in as it was kept. The version is
    // that of LayNFeEvento, even when the batch went out under another layout.
    std::string proc = "<procEventoNFe versao=\"" + versao + "\" xmlns=\"" + ns + "\"><evento versao=\"" + versao +
                       "\">" + infEventos_[i] + assinaturas_[i] + "</evento><retEvento versao=\"" + versao + "\">" +
                       (infRet ? infRet.standaloneXml() : std::string()) + "</retEvento></procEventoNFe>";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + proc;
    if (Cfg().Arquivos.SalvarEvento) {
      std::string nome = pd::onlyDigits(ev.id) + "-procEventoNFe.xml";
      std::filesystem::path pasta = PastaEvento(ev.CNPJ, ev.detEvento.IE);
      nfe_.Gravar(nome, xml, pasta);
      dest.NomeArquivo = (pasta / nome).string();
      ret.NomeArquivo = dest.NomeArquivo;
    }
    // Set on the caller's event and on the answer object alike, also when nothing is written to
    // disk.
    dest.XML = xml;
    ret.XML = xml;
  }
  return true;
}

std::string TNFeEnvEvento::TextoDeLog() {
  std::string s = "Versão Layout: " + retorno_->versao + " \r\nAmbiente: " + tpAmbToStr(retorno_->tpAmb) +
                  " \r\nVersão Aplicativo: " + retorno_->verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
                  " \r\nStatus Descrição: " + xMotivo + " \r\n";
  // An answer without events, such as a refused batch, has no time to log. Otherwise the time of
  // the first answer stands for the batch.
  if (retorno_->retEvento.Count() > 0)
    s += "Recebimento: " + DataHoraLog(retorno_->retEvento[0].RetInfEvento.dhRegEvento) + " \r\n";
  return s;
}

std::string TNFeEnvEvento::PrefixoArquivo() { return std::to_string(idLote); }

}  // namespace orvane::dfe::nfe
