/*
 * Builds the request document of the first event as an XML tree and renders it into XmlEnvio
 * without line breaks. The writer works directly on the TEventoCTe it is given: it forms the Id
 * and the common fields, then walks the field table of the kind and adds by code what the tables
 * cannot express. Doubtful content becomes alerts while the writing goes on. The tree stays in the
 * object afterwards, and Assinar works on that tree, so signing has to follow GerarXml. File names
 * for the documents are chosen here too.
 */
#include "core/text.h"
#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/events/fields_cte.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;
using E = TZAZiTipoEvento;
using K = TZAZiTipoCampo;
using platform::dfe::XmlElement;

namespace {

constexpr std::string_view kCTeNs = "http://www.portalfiscal.inf.br/cte";

// Negative numbers count as 0 and long ones are not cut: pad(5, 3) is "005", pad(-1, 2) is "00",
// pad(123, 2) is "123".
std::string pad(int v, std::size_t width) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

TEventoCTe::TEventoCTe() {
  usarOpcoes(&Opcoes);
  RegistrarCTe();
}

// Keeps a reference to the batch and must not outlive it; GerarXml makes one for each call.
class EventoCTeWriterImpl {
 public:
  explicit EventoCTeWriterImpl(TEventoCTe& e) : e_(e) {}

  // VersaoDF is derived from Versao on each run, so a value set by hand is overwritten. This comes
  // first because the width of the sequence in the Id and the layout of the EPEC group depend on
  // it. An empty batch still yields a document, with just the root element.
  void run() {
    bool ok = false;
    e_.VersaoDF = StrToVersaoCTe(ok, e_.Versao);
    e_.clearAlerts();
    pd::XmlDocument& d = e_.document_;
    d.clear();
    XmlElement root = d.createRoot("eventoCTe", kCTeNs);
    root.setAttribute("versao", e_.Versao);
    if (e_.Evento.Count() > 0) {
      TInfEventoCollectionItem& item = e_.Evento[0];
      infEvento(root, item.InfEvento);
      // A signature is written only when its URI is filled, as after Assinar or a load from signed
      // XML. The stored values go out as they are and are not computed again for changed content.
      if (!item.signature.URI.empty()) assinatura(root, item.signature);
    }
    e_.XmlEnvio = semQuebras(d.toString(false, false));
  }

  static std::string semQuebras(const std::string& text) { return TEventoCTe::semQuebras(text); }

 private:
  XmlElement campo(XmlElement p, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& v, std::string_view desc = {}) {
    return e_.campo(p, kind, id, tag, min, max, occ, v, desc);
  }
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
    e_.alerta(id, tag, desc, msg);
  }
  bool v2() const { return e_.VersaoDF == TVersaoCTe::ve200; }

  std::string dataHora(DateTime t, const std::string& uf) const {
    return pd::formatDateTimeWithZone(t, uf, e_.TimeZone);
  }

  void assinatura(XmlElement root, const TSignature& s) {
    blocoAssinatura(root, assinaturaDe(s));
  }

  // The issuer's CNPJ, or CPF, inside an access key.
  static std::string emitenteDaChave(const std::string& key) {
    // The issuer fills the 14 characters from offset 6, hence the minimum of 20. A CPF has 11
    // digits and stands behind "000"; it is returned without the zeros only when the 14 characters
    // fail as a CNPJ and the last 11 pass as a CPF.
    if (key.size() < 20) return {};
    std::string doc = key.substr(6, 14);
    if (!pd::validarCNPJ(doc) && doc.compare(0, 3, "000") == 0 && pd::validarCPF(doc.substr(3))) return doc.substr(3);
    return doc;
  }

  void infEvento(XmlElement root, TInfEvento& ev) {
    XmlElement inf = root.addChild("infEvento");
    std::string key = pd::lettersAndDigits(ev.chCTe);
    // The parts add up to 2 + 6 + 44 + 3 = 55 characters for ve400 and to 54 with the two-digit
    // sequence, so the test below uses 54 as the lower bound for both. The Id is also stored in
    // the event.
    std::string id = "ID" + ev.TipoEvento() + key + pad(ev.nSeqEvento, e_.VersaoDF == TVersaoCTe::ve400 ? 3 : 2);
    ev.Id = id;
    if (id.size() < 54) alerta("HP07", "ID", "", "ID de Evento inválido");
    inf.setAttribute("Id", id);

    int orgao = ev.cOrgao();
    campo(inf, K::tcInt, "HP08", "cOrgao", 1, 2, 1, orgao, "Código do órgão de recepção do Evento");
    campo(inf, K::tcStr, "HP09", "tpAmb", 1, 1, 1, tpAmbToStr(ev.tpAmb), "Identificação do Ambiente");
    std::string doc = pd::lettersAndDigits(ev.CNPJ);
    if (doc.empty()) doc = emitenteDaChave(key);
    // Length alone decides: 14 characters go out as CNPJ, anything else, even an empty text, as
    // CPF, with an alert when the check digits fail.
    if (doc.size() == 14) {
      campo(inf, K::tcStr, "HP10", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
      if (!pd::validarCNPJ(doc)) alerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    } else {
      campo(inf, K::tcStr, "HP11", "CPF", 11, 11, 1, doc, "CPF");
      if (!pd::validarCPF(doc)) alerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    }
    campo(inf, K::tcStr, "HP12", "chCTe", 44, 44, 1, ev.chCTe, "Chave de Acesso");
    if (!pd::validarChaveAcesso(key)) alerta("HP12", "chCTe", "Chave de Acesso", "Chave de CT-e inválida");
    // For 90 and 91 the event time takes the zone of DF; any other code is turned into its state
    // first.
    std::string ufOrgao = orgao == 90 || orgao == 91 ? std::string("DF") : CUFtoUF(orgao);
    campo(inf, K::tcStr, "HP13", "dhEvento", 1, 50, 1, dataHora(ev.dhEvento, ufOrgao), "Data e Hora do Evento");
    campo(inf, K::tcStr, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento(), "Tipo do Evento");
    campo(inf, K::tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento, "Sequencial do Evento");
    XmlElement det = inf.addChild("detEvento");
    det.setAttribute("versaoEvento", e_.Versao);
    detalhe(det, ev);
  }

  void detalhe(XmlElement det, TInfEvento& ev) {
    const TipoEventoCTe* tipo = tipoEventoCTe(ev.tpEvento);
    // A kind without a table, or whose table has no id for descEvento, leaves detEvento empty.
    if (!tipo || tipo->idDesc.empty()) return;
    const TDetEvento& d = ev.detEvento;
    XmlElement g = det.addChild(tipo->grupo);
    campo(g, K::tcStr, tipo->idDesc, "descEvento", 4, 60, 1, ev.DescEvento(), "Descrição do Evento");
    escrever(g, tipo->campos, &d, d);

    // What the tables cannot say.
    if (ev.tpEvento == E::teEPEC) {
      // The order of these calls is the order of the elements: the main rows above, the taker
      // group, the rows after it and, except in ve200, the final rows.
      escrever(g.addChild(v2() ? "toma04" : "toma4"), tomadorEPEC(), &d, d);
      ufValida("EP10", "UF", d.UF);
      ieValida("EP13", d.IE, d.UF);
      escrever(g, depoisDoTomadorEPEC(), &d, d);
      ufValida("EP15", "UFIni", d.UFIni);
      ufValida("EP16", "UFFim", d.UFFim);
      if (!v2()) escrever(g, depoisDoTomadorEPEC3(), &d, d);
    }
    // The groups the layout wants at least once are named here, not left to the
    // validator's words.
    if (ev.tpEvento == E::teCCe && d.infCorrecao.Count() == 0)
      alerta("#1", "infCorrecao", "Grupo de Informações de Correção", "Nenhum valor informado");
    if (ev.tpEvento == E::teGTV && d.infGTV.Count() == 0)
      alerta("#1", "infGTV", "Grupo de Informações das GTV", "Nenhum valor informado");
    if (ev.tpEvento == E::teGTV)
      for (const auto& i : d.infGTV)
        if (i.infEspecie.Count() == 0)
          alerta("#1", "infEspecie", "Informações das Espécies transportadas", "Nenhum valor informado");
    if (ev.tpEvento == E::teGTV)
      for (const auto& i : d.infGTV) {
        ieValida("EP17", i.rem.IE, i.rem.UF);
        ufValida("EP18", "UF", i.rem.UF);
        ieValida("EP23", i.dest.IE, i.dest.UF);
        ufValida("EP24", "UF", i.dest.UF);
        // This UF is optional and checked only when filled, whereas those of rem and dest are
        // handed to the check even when empty.
        if (!i.UF.empty()) ufValida("EP27", "UF", i.UF);
      }
  }

  void ufValida(std::string_view id, std::string_view tag, const std::string& value) {
    if (!pd::validarUF(core::trimControl(value))) alerta(id, tag, "Sigla da UF", "Conteúdo inválido");
  }
  // "ISENTO" passes; any other registration is checked for the state.
  void ieValida(std::string_view id, const std::string& value, const std::string& ufParte) {
    // An empty registration passes as well.
    std::string t = core::trimControl(value);
    if (t.empty() || t == "ISENTO") return;
    if (!pd::inscricaoEstadualValida(digitsOf(t), core::trimControl(ufParte)))
      alerta(id, "IE", "Inscrição Estadual", "Conteúdo inválido");
  }

  // Writes the rows of a table of the record `r` (of the detail `d`, whose state gives
  // the zone of the date-times).
  void escrever(XmlElement g, const eventos::Tabela& t, const void* r, const TDetEvento& d) {
    using eventos::Tipo;
    for (const eventos::Campo& c : t) {
      // A row is left out when it is marked as having no XML or when its own condition rejects the
      // record.
      if (c.has(eventos::SemXml) || (c.se && !c.se(r))) continue;
      // membro yields the address of the field inside the record. It takes a non-const pointer,
      // hence the cast, though the field is only read. The casts below rely on c.tipo matching the
      // C++ type of the field, such as Inteiro for int or Dec4 for Currency; the compiler cannot
      // catch a wrong row.
      void* m = c.membro ? c.membro(const_cast<void*>(r)) : nullptr;
      auto value = [&](const Val& v) { campo(g, c.tc, c.id, c.tag, c.min, c.max, c.occ, v, c.desc); };
      // Fixed text wins over the type of the row and is handled before the switch, so m may be
      // null for it.
      if (!c.fixo.empty()) {
        value(c.fixo);
        continue;
      }
      switch (c.tipo) {
        case Tipo::Texto:
          // An attribute goes straight onto the element, without campo and its min, max and occ.
          if (c.has(eventos::Atributo)) g.setAttribute(c.tag, *static_cast<const std::string*>(m));
          else value(*static_cast<const std::string*>(m));
          break;
        case Tipo::Inteiro:
          if (c.has(eventos::Atributo)) g.setAttribute(c.tag, std::to_string(*static_cast<const int*>(m)));
          else value(*static_cast<const int*>(m));
          break;
        case Tipo::Dec4: value(*static_cast<const core::Currency*>(m)); break;
        case Tipo::Decimal: value(*static_cast<const double*>(m)); break;
        case Tipo::Data: value(*static_cast<const DateTime*>(m)); break;
        // A date-time with offset is formed as text: never empty, always written.
        case Tipo::DataHora: value(dataHora(*static_cast<const DateTime*>(m), d.UF)); break;
        case Tipo::Codigo: value(c.codigo(r)); break;
        case Tipo::CnpjCpf: e_.cnpjCpf(g, c.id, c.idCpf, *static_cast<const std::string*>(m), c.occ, true); break;
        // The field becomes the record of the nested table, while d stays the outer detail, so
        // date-times inside a group still take the zone of d.UF.
        case Tipo::Grupo: escrever(g.addChild(c.tag), *c.campos, m, d); break;
        case Tipo::Lista: {
          std::size_t n = c.quantos(r);
          for (std::size_t i = 0; i < n; ++i) escrever(g.addChild(c.tag), *c.campos, c.item(r, i), d);
          // Checked after the loop: a list longer than c.limite is still written whole.
          e_.limite("#1", c.tag, "", n, c.limite);
          break;
        }
        // Reached only when the row has no fixed text; nothing is written.
        case Tipo::Fixo: break;
      }
    }
  }

  TEventoCTe& e_;
};

// Nothing takes the place of a removed break, so a break inside a value joins the words around it.
// Other white space stays.
std::string TEventoCTe::semQuebras(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

bool TEventoCTe::GerarXml() {
  EventoCTeWriterImpl(*this).run();
  return true;
}

// Some kinds are named by the batch number, others by the key of the first event: idLote 15 with
// teCCe gives "15-cce.xml". With an empty batch the key part is empty, as in "-ped-epec.xml".
std::string TEventoCTe::ObterNomeArquivo(E t) const {
  std::string chave = Evento.Count() > 0 ? Evento[0].InfEvento.chCTe : std::string();
  std::string lote = std::to_string(idLote);
  switch (t) {
    case E::teCCe: return lote + "-cce.xml";
    case E::teCancelamento:
    case E::teCancSubst: return lote + "-can-eve.xml";
    case E::teManifDestConfirmacao:
    case E::teManifDestCiencia:
    case E::teManifDestDesconhecimento:
    case E::teManifDestOperNaoRealizada: return lote + "-man-des.xml";
    case E::teEPEC: return chave + "-ped-epec.xml";
    case E::tePedProrrog1:
    case E::tePedProrrog2: return chave + "-ped-prorr.xml";
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2: return chave + "-can-prorr.xml";
    case E::teComprEntregaCTe: return chave + "-comp-entr.xml";
    case E::teCancComprEntregaCTe: return chave + "-can-entr.xml";
    default: break;
  }
  // Every other kind a CT-e event carries is named by its code, so that saving the
  // document of a sent event never fails.
  bool ok = false;
  std::string code = TipoEventoToStr(t);
  // The code has to convert back to the same kind through the CT-e table; a kind whose code is
  // unknown there, or leads to another kind, raises below.
  if (t != E::teNaoMapeado && StrToTpEventoCTe(ok, code) == t && ok) return chave + "-" + code + "-eve.xml";
  throw EventoException("Obter nome do arquivo de Evento não Implementado!");
}

}  // namespace orvane::dfe::cte
