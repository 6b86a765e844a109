/*
 * Turns the events held by a TEventoNFe into the envEvento batch XML, signs that XML and names its
 * file. GerarXml builds a short-lived EventoWriterImpl that walks the Evento list, writes the
 * fields common to the types by hand and leaves the type's own detail to the table found by
 * tipoEventoNFe. Values that fail a check become alerts, read through ListaDeAlertas, and do not
 * stop the writing. The tree stays in document_, so Assinar has to come after GerarXml; it stores
 * the signature values in the items and replaces XmlEnvio.
 */
#include "core/text.h"
#include "dfe/nfe/events/eventonfe.h"
#include "dfe/nfe/events/fields_nfe.h"
#include "dfe/nfe/xml/namespace.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/signer.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
using E = TZAZiTipoEvento;

namespace {


// The recipient, not the issuer, is the author of these four types. The series inside the access
// key speaks of the issuer, so evento() must not use it to shorten the author's document here.
bool manifestacao(E t) {
  return t == E::teManifDestConfirmacao || t == E::teManifDestCiencia || t == E::teManifDestDesconhecimento ||
         t == E::teManifDestOperNaoRealizada;
}

// Pads to two digits for the event Id: 3 gives 03, and a negative number gives 00.
std::string two(int v) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

TEventoNFe::TEventoNFe() : fields_(std::make_unique<TNFeXmlWriter>(fieldsModel_)) {}
TEventoNFe::~TEventoNFe() = default;

const std::vector<std::string>& TEventoNFe::ListaDeAlertas() const { return fields_->ListaDeAlertas(); }

class EventoWriterImpl {
 public:
  explicit EventoWriterImpl(TEventoNFe& e) : e_(e), f_(*e.fields_) {}

  void run() {
    // The writer has its own copy of the options, so changes made to Opcoes since the last run
    // reach it only here, before the first field is written.
    e_.fields_->Opcoes = e_.Opcoes;
    f_.clearAlerts();
    pd::XmlDocument& d = e_.document_;
    d.clear();
    XmlElement root = d.createRoot("envEvento", kNFeNamespace);
    root.setAttribute("versao", e_.Versao);
    f_.campo(root, K::tcInt64, "#1", "idLote", 1, 15, 1, e_.idLote, "Numero do Lote");
    for (TInfEventoCollectionItem& item : e_.Evento) evento(root, item);
    // Checked after the loop: a batch of 21 events is written in full and then measured against
    // the limit of 20.
    f_.limite("#1", "evento", "", e_.Evento.Count(), 20);
    std::string text = d.toString(false, false);
    std::string out;
    out.reserve(text.size());
    for (char c : text)
      if (c != '\r' && c != '\n') out += c;
    e_.XmlEnvio = std::move(out);
  }

 private:
  XmlElement campo(XmlElement p, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& v, std::string_view desc = {}) {
    return f_.campo(p, kind, id, tag, min, max, occ, v, desc);
  }
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
    f_.alerta(id, tag, desc, msg);
  }

  // An offset given with the date wins over the zone lookup. Without one, the zone comes from the
  // state of the body's code, with 90 and 91 taken as DF, and from e_.TimeZone.
  std::string dataHora(DateTime t, int codigoUF, const std::optional<int>& offset) const {
    if (offset) return pd::formatDateTimeT(t) + pd::formatUtcOffset(*offset);
    std::string uf = codigoUF == 90 || codigoUF == 91 ? std::string("DF") : CUFtoUF(codigoUF);
    return pd::formatDateTimeWithZone(t, uf, e_.TimeZone);
  }
  std::string dataHoraUF(DateTime t, const std::string& uf, const std::optional<int>& offset) const {
    if (offset) return pd::formatDateTimeT(t) + pd::formatUtcOffset(*offset);
    return pd::formatDateTimeWithZone(t, uf, e_.TimeZone);
  }

  void evento(XmlElement root, TInfEventoCollectionItem& item) {
    TInfEvento& ev = item.InfEvento;
    XmlElement evEl = root.addChildNs("evento", kNFeNamespace);
    evEl.setAttribute("versao", e_.Versao);
    XmlElement inf = evEl.addChild("infEvento");
    std::string key = pd::onlyDigits(ev.chNFe);
    // Two letters, six characters of type, 44 digits of key and two of sequence make 54. A key
    // with only 43 digits gives 53 and raises the alert.
    std::string id = "ID" + ev.TipoEvento() + key + two(ev.nSeqEvento);
    if (id.size() < 54) alerta("HP07", "ID", "", "ID de Evento inválido");
    ev.id = id;
    inf.setAttribute("Id", id);

    campo(inf, K::tcInt, "HP08", "cOrgao", 1, 2, 1, ev.cOrgao());
    campo(inf, K::tcStr, "HP09", "tpAmb", 1, 1, 1, tpAmbToStr(ev.tpAmb), "Identificação do Ambiente");
    std::string doc = pd::lettersAndDigits(ev.CNPJ);
    // Positions 6 to 19 of the key hold the issuer's document, used when no author was given. The
    // length test keeps substr within the text.
    if (doc.empty() && ev.chNFe.size() >= 20) doc = pd::lettersAndDigits(ev.chNFe.substr(6, 14));
    // For series 910 to 969 the issuer is identified by a CPF, right-aligned in the 14 places of
    // the key. With series 920, dropping the first three characters leaves the 11 that the CPF
    // branch below expects.
    if (doc.size() == 14 && ev.chNFe.size() >= 25 && !manifestacao(ev.tpEvento)) {
      std::string serie = ev.chNFe.substr(22, 3);
      // stoi throws on text without a leading number, so a series with other characters skips the
      // rule and leaves doc as it is.
      if (serie.find_first_not_of("0123456789") == std::string::npos) {
        int s = std::stoi(serie);
        if (s >= 910 && s <= 969) doc = doc.substr(3);
      }
    }
    if (doc.size() == 14) {
      campo(inf, K::tcStr, "HP10", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
      if (!pd::validarCNPJ(doc)) alerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    } else {
      campo(inf, K::tcStr, "HP11", "CPF", 11, 11, 1, doc, "CPF");
      if (!pd::validarCPF(doc)) alerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    }
    campo(inf, K::tcStr, "HP12", "chNFe", 44, 44, 1, ev.chNFe, "Chave do DFe");
    if (!pd::validarChaveAcesso(ev.chNFe)) alerta("HP12", "chNFe", "Chave do DFe", "Chave de NF-e inválida");
    campo(inf, K::tcStr, "HP13", "dhEvento", 1, 50, 1, dataHora(ev.dhEvento, ev.cOrgao(), ev.dhEventoOffset));
    campo(inf, K::tcInt, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento());
    campo(inf, K::tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento);
    campo(inf, K::tcStr, "HP16", "verEvento", 1, 4, 1, e_.Versao);
    detEvento(inf, ev);

    // Repeats a signature the item already holds, such as one stored by Assinar; an empty URI
    // marks an unsigned item. The digest and signature are copied, not computed, and the order of
    // the elements is that of the XML Signature schema.
    if (!item.signature.URI.empty()) {
      const TSignature& s = item.signature;
      XmlElement sig = evEl.addChildNs("Signature", "http://www.w3.org/2000/09/xmldsig#");
      XmlElement si = sig.addChild("SignedInfo");
      si.addChild("CanonicalizationMethod").setAttribute("Algorithm", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
      si.addChild("SignatureMethod").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
      XmlElement ref = si.addChild("Reference");
      ref.setAttribute("URI", s.URI);
      XmlElement tr = ref.addChild("Transforms");
      tr.addChild("Transform").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
      tr.addChild("Transform").setAttribute("Algorithm", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
      ref.addChild("DigestMethod").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#sha1");
      ref.addChild("DigestValue", s.DigestValue);
      sig.addChild("SignatureValue", s.SignatureValue);
      sig.addChild("KeyInfo").addChild("X509Data").addChild("X509Certificate", s.X509Certificate);
    }
  }

  // A type without a table or without a description gets no detEvento element at all.
  void detEvento(XmlElement inf, TInfEvento& ev) {
    const TipoEventoNFe* tipo = tipoEventoNFe(ev.tpEvento);
    if (!tipo || DescEventoDoTipo(ev.tpEvento).empty()) return;
    // The writer's options are a copy made at the start of run, so both have to change. This comes
    // before descEvento is written, so that text keeps its accents too.
    if (tipo->mantemAcentos) {
      e_.Opcoes.RetirarAcentos = false;
      e_.fields_->Opcoes.RetirarAcentos = false;
    }
    XmlElement g = inf.addChild("detEvento");
    g.setAttribute("versao", e_.Versao);
    campo(g, K::tcStr, tipo->idDesc, "descEvento", 4, 60, 1, ev.DescEvento());
    const TDetEvento& d = ev.detEvento;
    // The detail is passed twice: as the untyped record whose rows are read, and as the source of
    // the time zone, which stays the same while nested groups change the record.
    escrever(g, tipo->campos, &d, d);

    // What the table cannot say.
    if (ev.tpEvento == E::teCancSubst && !pd::validarChaveAcesso(d.chNFeRef))
      alerta("HP31", "chNFeRef", "", "Chave de NF-e Refenciada inválida");
    if (ev.tpEvento == E::teEPECNFe) epecDest(g, ev);
  }

  // Writes the rows of a table of the record `r` (of the detail `d`, whose authoring
  // body or state gives the zone of the date-times).
  void escrever(XmlElement g, const eventos::Tabela& t, const void* r, const TDetEvento& d) {
    using eventos::Tipo;
    for (const eventos::Campo& c : t) {
      if (c.has(eventos::SemXml) || (c.se && !c.se(r))) continue;
      // The accessor takes a non-const pointer, but the value is only read here. Rows without an
      // accessor leave m null; the Codigo, Lista and Fixo cases do not touch it.
      void* m = c.membro ? c.membro(const_cast<void*>(r)) : nullptr;
      auto value = [&](const Val& v) { campo(g, c.tc, c.id, c.tag, c.min, c.max, c.occ, v, c.desc); };
      // Fixed text wins over the record, whatever the row's type, so the member's value is not
      // looked at.
      if (!c.fixo.empty()) {
        value(c.fixo);
        continue;
      }
      switch (c.tipo) {
        case Tipo::Texto: value(*static_cast<const std::string*>(m)); break;
        case Tipo::Inteiro:
          // An attribute goes on g, the element of the current item, and bypasses campo with its
          // lengths.
          if (c.has(eventos::Atributo)) g.setAttribute(c.tag, std::to_string(*static_cast<const int*>(m)));
          else value(*static_cast<const int*>(m));
          break;
        case Tipo::Dec4: value(*static_cast<const core::Currency*>(m)); break;
        case Tipo::Decimal: value(*static_cast<const double*>(m)); break;
        case Tipo::Data: value(*static_cast<const DateTime*>(m)); break;
        case Tipo::DataHora: {
          DateTime v = *static_cast<const DateTime*>(m);
          // The offset belongs to the current record, while the state or body that gives the zone
          // is the detail's, even inside a nested group.
          const std::optional<int>& off = *c.offset(const_cast<void*>(r));
          value(c.has(eventos::ZonaDaUF) ? dataHoraUF(v, d.UF, off) : dataHora(v, d.cOrgaoAutor, off));
          break;
        }
        case Tipo::Codigo: value(c.codigo(r)); break;
        case Tipo::CnpjCpf: f_.cnpjCpf(g, c.id, c.idCpf, *static_cast<const std::string*>(m), c.occ, true); break;
        case Tipo::Grupo: escrever(g.addChild(c.tag), *c.campos, m, d); break;
        // The items follow each other as sibling elements named c.tag, with no wrapper around
        // them. The limit is checked after all of them are written.
        case Tipo::Lista: {
          std::size_t n = c.quantos(r);
          for (std::size_t i = 0; i < n; ++i) escrever(g.addChild(c.tag), *c.campos, c.item(r, i), d);
          f_.limite("#1", c.tag, "", n, c.limite);
          break;
        }
        case Tipo::Fixo: break;
      }
    }
  }

  // The EPEC's recipient: the whole group for an NF-e, a short one for an NFC-e.
  void epecDest(XmlElement g, const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    std::string key = pd::onlyDigits(ev.chNFe);
    // Positions 20 and 21 of the key are the document model, 55 for an NF-e. A key with fewer than
    // 22 digits leaves modelo empty and is handled like the other models.
    std::string modelo = key.size() >= 22 ? key.substr(20, 2) : std::string();
    bool full = modelo == "55";
    const TDestinatario& t = d.dest;
    bool shortDest = !t.UF.empty() && (!t.CNPJCPF.empty() || !t.idEstrangeiro.empty());
    if (full || shortDest) {
      XmlElement e = g.addChild("dest");
      campo(e, K::tcStr, "HP27", "UF", 2, 2, 1, t.UF);
      std::string doc = pd::lettersAndDigits(t.CNPJCPF);
      // A foreign id has priority over a CNPJ or CPF, and state EX takes this branch even when the
      // id is empty.
      if (!t.idEstrangeiro.empty() || t.UF == "EX") {
        campo(e, K::tcStr, "HP30", "idEstrangeiro", 5, 20, 1, t.idEstrangeiro);
      } else if (doc.size() == 14) {
        campo(e, K::tcStr, "HP28", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
        if (!pd::validarCNPJ(doc)) alerta("HP28", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
      } else {
        campo(e, K::tcStr, "HP29", "CPF", 11, 11, 1, doc, "CPF");
        if (!pd::validarCPF(doc)) alerta("HP29", "CPF", "CPF", "Conteúdo inválido");
      }
      if (full) {
        campo(e, K::tcStr, "HP31", "IE", 2, 14, 0, t.IE);
        campo(e, K::tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
        campo(e, K::tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
        campo(e, K::tcDe2, "HP34", "vST", 1, 15, 1, d.vST, "Valor TOTAL Icms substituição Tributária");
      }
    }
    // Other models carry the totals beside dest, not inside it, and without vST. They are written
    // even when dest is left out.
    if (!full) {
      campo(g, K::tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
      campo(g, K::tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
    }
  }

  TEventoNFe& e_;
  NFeWriterImpl f_;
};

// The result is true whatever the alerts say, so the caller has to look at ListaDeAlertas for
// problems in the data.
bool TEventoNFe::GerarXml() {
  EventoWriterImpl w(*this);
  w.run();
  return true;
}

// Pairs the nth evento element with the nth item of Evento, so the list must not be reordered or
// edited between GerarXml and this call.
void TEventoNFe::Assinar(const pd::XmlSigner& signer) {
  XmlElement root = document_.root();
  std::size_t i = 0;
  for (XmlElement ev : root.children("evento")) {
    XmlElement inf = ev.child("infEvento");
    if (!inf || i >= Evento.Count()) break;
    pd::SignatureValues v = signer.sign(document_, ev, inf);
    TSignature& s = Evento[i++].signature;
    s.URI = v.uri;
    s.DigestValue = v.digestValue;
    s.SignatureValue = v.signatureValue;
    s.X509Certificate = v.certificate;
  }
  XmlEnvio = document_.toString(false, false);
}

// Lot 7 with teCCe gives 7-cce.xml, while teEPECNFe puts the chNFe of the first event before
// -ped-epec.xml. Throws for a type with no suffix and, where the key is needed, for an empty
// batch.
std::string TEventoNFe::ObterNomeArquivo(TZAZiTipoEvento t) const {
  const TipoEventoNFe* tipo = tipoEventoNFe(t);
  if (!tipo || tipo->arquivo.empty() || (tipo->arquivoPelaChave && Evento.empty()))
    throw EventoException("Obter nome do arquivo de Evento não Implementado!");
  return (tipo->arquivoPelaChave ? Evento[0].InfEvento.chNFe : std::to_string(idLote)) + std::string(tipo->arquivo);
}

}  // namespace orvane::dfe::nfe
