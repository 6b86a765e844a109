// The detail fields of every CT-e event kind, in the layout's order. A new field is one
// line in its kind's table; a new kind is a table and its line in tipoEventoCTe.
#include "dfe/cte/events/fields_cte.h"

#include <limits>

#include "core/text.h"
#include "dfe/common/xmlwriter.h"

namespace orvane::dfe::cte {

namespace {

using namespace eventos;
using E = TZAZiTipoEvento;
using K = TZAZiTipoCampo;
using D = TDetEvento;

// The largest std::size_t, so no list can hold more entries than it. gtv passes it for infEspecie,
// where the other repeated groups pass a count such as 990 or 2000.
constexpr std::size_t kSemLimite = std::numeric_limits<std::size_t>::max();

// A date-time written with the UTC offset of the detail's state.
template <class T>
Linha<T> naZona(std::string_view tag, core::DateTime T::*m) {
  // de builds the ordinary line for the member; its type is then set by hand and ZonaDaUF added. A
  // date of 10 characters, the T, a time of 8 and an offset of 6, as in -03:00, make the 25 that
  // the written fields give as both sizes.
  Linha<T> l = de(tag, m);
  l.c.tipo = Tipo::DataHora;
  // l has a name, so std::move is needed to pass it on as a temporary, the way the chained calls
  // elsewhere do.
  return std::move(l).com(ZonaDaUF);
}

// The state registration: "ISENTO" as given, otherwise its digits; left out when empty.
template <class T>
Linha<T> ie(std::string_view id, std::string T::*m) {
  Linha<T> l = codigo<T>(
      "IE",
      [m](const T& t) {
        // Trimming comes before the comparison, so stray characters at the ends do not turn an
        // ISENTO into a value that is stripped to its digits. A punctuated 123.456.789 gives
        // 123456789. The setter below keeps the text as it was read, so this filter acts on the
        // way out only.
        std::string v = core::trimControl(t.*m);
        return v == "ISENTO" ? v : digitsOf(v);
      },
      [m](T& t, std::string_view s) { t.*m = std::string(s); });
  // The line was made from two functions, which give no address of the member, so the access to it
  // is set here. The cast is unchecked: r must point to a T, the record type the table was built
  // for.
  l.c.membro = [m](void* r) -> void* { return &(static_cast<T*>(r)->*m); };
  // The line itself does not decide when the element is left out. Both callers, parte and
  // tomadorEPEC, add the condition with se, and a new caller has to do the same.
  return std::move(l).xml(id, K::tcStr, 0, 14, 0, "Inscrição Estadual");
}

// Shared by the kinds that carry nProt with exactly 15 characters; only the field id differs.
// cancDesacordo does not use it, because there the same member has another tag and may be shorter.
Linha<D> nProt(std::string_view id) { return de("nProt", &D::nProt).xml(id, K::tcStr, 15, 15, 1); }
// With six decimals -23.550520 takes 10 characters, while a longitude may have three digits before
// the point, as in -180.000000, and takes 11. Hence the different upper sizes of the two lines.
Linha<D> latitude(std::string_view id) { return de("latitude", &D::latitude).xml(id, K::tcDe6, 1, 10, 0); }
Linha<D> longitude(std::string_view id) { return de("longitude", &D::longitude).xml(id, K::tcDe6, 1, 11, 0); }

// ---- the repeated groups ----

const Tabela& correcao() {
  using T = TInfCorrecaoCollectionItem;
  // One table serves both directions: cce uses it for the request and detalheLidoCTe for the XML
  // read back, so a change here reaches both.
  static const Tabela t = tabela<T>({
      de("grupoAlterado", &T::grupoAlterado).xml("EP04", K::tcStr, 1, 20, 1),
      de("campoAlterado", &T::campoAlterado).xml("EP05", K::tcStr, 1, 20, 1),
      de("valorAlterado", &T::valorAlterado).xml("EP06", K::tcStr, 1, 500, 1),
      de("nroItemAlterado", &T::nroItemAlterado).xml("EP07", K::tcInt, 2, 2, 0),
  });
  return t;
}

const Tabela& entrega() {
  using T = TInfEntregaCollectionItem;
  static const Tabela t = tabela<T>({de("chNFe", &T::chNFe).xml("EP12", K::tcStr, 44, 44, 1)});
  return t;
}

// Used by comprovante and insucesso. The 4 passed to secoes is the number of digits of the limit
// 2000, as the 3 in cce is that of 990. detalheLidoCTe lists the group again with its own copy of
// the limit, so the two have to change together.
Linha<D> entregas() { return itens("infEntrega", &D::infEntrega, entrega(), 2000).secoes(4, "chNFe"); }

const Tabela& especie() {
  using T = TInfEspecieCollectionItem;
  // The two converters given to lista must undo each other, or a code written from the enum would
  // come back as another value.
  static const Tabela t = tabela<T>({
      lista("tpEspecie", &T::tpEspecie, &EspecieCTeToStr, &StrToEspecieCTe).xml("EP12", K::tcStr, 1, 1, 1),
      de("vEspecie", &T::vEspecie).xml("EP13", K::tcDe2, 1, 15, 0),
  });
  return t;
}

// Returns the table by value because rem and dest differ in nothing but the five ids; each caller
// keeps its own copy in a static.
Tabela parte(std::string_view idCnpj, std::string_view idCpf, std::string_view idIE, std::string_view idUF,
             std::string_view idNome) {
  using T = TInfRemDest;
  // The condition on IE tests the trimmed member, as ie does when it writes. An IE left with
  // nothing after trimming therefore gives no element instead of an empty one.
  return tabela<T>({
      cnpjCpf("CNPJCPF", &T::CNPJCPF).xml(idCnpj, K::tcStr, 0, 0, 1).cpf(idCpf),
      ie(idIE, &T::IE).se([](const T& t) { return !core::trimControl(t.IE).empty(); }),
      de("UF", &T::UF).xml(idUF, K::tcStr, 2, 2, 1),
      de("xNome", &T::xNome).xml(idNome, K::tcStr, 2, 60, 1),
  });
}

const Tabela& rem() {
  static const Tabela t = parte("EP15", "EP16", "EP17", "EP18", "EP19");
  return t;
}
// It cannot share the table of rem, because the ids are part of the lines: the same member xNome
// is EP19 there and EP25 here.
const Tabela& dest() {
  static const Tabela t = parte("EP21", "EP22", "EP23", "EP24", "EP25");
  return t;
}

const Tabela& gtv() {
  using T = TInfGTVCollectionItem;
  // An id does not identify a field across kinds: EP04 is nDoc here and grupoAlterado in correcao,
  // and epec gives EP05 to two fields. The nested groups stand at their place among the plain
  // fields, so moving a line changes the order of the layout.
  static const Tabela t = tabela<T>({
      de("nDoc", &T::nDoc).xml("EP04", K::tcStr, 1, 20, 1),
      de("id", &T::id).xml("EP05", K::tcStr, 1, 20, 1),
      de("serie", &T::serie).xml("EP06", K::tcStr, 1, 3, 0),
      de("subserie", &T::subserie).xml("EP07", K::tcStr, 1, 3, 0),
      de("dEmi", &T::dEmi).xml("EP08", K::tcDat, 10, 10, 1),
      de("nDV", &T::nDV).xml("EP09", K::tcInt, 1, 1, 1),
      de("qCarga", &T::qCarga).xml("EP10", K::tcDe4, 1, 15, 1),
      itens("infEspecie", &T::infEspecie, especie(), kSemLimite),
      grupo("rem", &T::rem, rem()),
      grupo("dest", &T::dest, dest()),
      de("placa", &T::placa).xml("EP26", K::tcStr, 1, 7, 0),
      de("UF", &T::UF).xml("EP27", K::tcStr, 2, 2, 0),
      de("RNTRC", &T::RNTRC).xml("EP28", K::tcStr, 6, 8, 0),
  });
  return t;
}

const Tabela& pagamento() {
  using T = Tpgto;
  // This table is not what reads the answer: detalheLidoCTe has no line for pgto, and detalhe in
  // retevento.cpp reads the five values one by one, taking nPag and idTransacao as attributes or
  // as elements. A new payment field needs a line in both places.
  static const Tabela t = tabela<T>({
      de("nPag", &T::nPag).com(Atributo),
      de("idTransacao", &T::idTransacao).com(Atributo),
      de("tpMeioPgto", &T::tpMeioPgto).xml("#44", K::tcStr, 2, 2, 1),
      de("CNPJReceb", &T::CNPJReceb).xml("#44", K::tcStr, 14, 14, 1),
      de("CNPJBasePSP", &T::CNPJBasePSP).xml("#44", K::tcStr, 8, 8, 1),
  });
  return t;
}

const Tabela& mdfe() {
  using T = TMDFe;
  // The lines have no id or sizes because the group belongs to the read table alone; no kind
  // writes it.
  static const Tabela t = tabela<T>({
      de("chMDFe", &T::chMDFe),
      lista("modal", &T::modal, &ModalCodigoToStr, &StrToModalCodigo).com(LidoSeNaoVazio),
      naZona("dhEmi", &T::dhEmi),
      de("nProt", &T::nProt),
      naZona("dhRecbto", &T::dhRecbto),
  });
  return t;
}

const Tabela& emitente() {
  using T = TInfRemDest;
  // Uses the record of parte, but for reading only. A plain de is enough for IE, since the choice
  // between ISENTO and digits matters only when the value is written.
  static const Tabela t = tabela<T>({cnpjCpf("CNPJCPF", &T::CNPJCPF), de("IE", &T::IE), de("UF", &T::UF),
                                     de("xNome", &T::xNome)});
  return t;
}

// ---- the kinds ----

const Tabela& cce() {
  // xCondUso is reached through a getter and a setter, not through a member pointer, so its line
  // is made with codigo and two functions where the others use de.
  static const Tabela t = tabela<D>({
      itens("infCorrecao", &D::infCorrecao, correcao(), 990)
          .chave("DETEVENTO")
          .secoes(3, "grupoAlterado")
          .com(XmlSemLimite),
      codigo<D>("xCondUso", [](const D& d) { return d.xCondUso(); },
                [](D& d, std::string_view s) { d.setxCondUso(s); })
          .xml("HP20a", K::tcStr, 1, 5000, 1)
          .escreve(kCondicaoUsoCCeCTe)
          .com(SemIni),
  });
  return t;
}

const Tabela& cancelamento() {
  static const Tabela t = tabela<D>({nProt("EP03"), de("xJust", &D::xJust).xml("EP04", K::tcStr, 15, 255, 1)});
  return t;
}

const Tabela& epec() {
  // Only the fields before the taker. The taker and what follows it are in tomadorEPEC,
  // depoisDoTomadorEPEC and depoisDoTomadorEPEC3, so a field that comes after the taker belongs
  // there.
  static const Tabela t = tabela<D>({
      de("xJust", &D::xJust).xml("EP04", K::tcStr, 15, 255, 1),
      de("vICMS", &D::vICMS).xml("EP05", K::tcDe2, 1, 15, 1),
      de("vICMSST", &D::vICMSST).xml("EP05", K::tcDe2, 1, 15, 1),
      de("vTPrest", &D::vTPrest).xml("EP06", K::tcDe2, 1, 15, 1),
      de("vCarga", &D::vCarga).xml("EP07", K::tcDe2, 1, 15, 1),
  });
  return t;
}

const Tabela& multimodal() {
  // Sizes belong to the kind and not to the member: nDoc may have 43 characters here and 20 in
  // comprovante.
  static const Tabela t = tabela<D>({
      de("xRegistro", &D::xRegistro).xml("EP03", K::tcStr, 15, 1000, 1),
      de("nDoc", &D::nDoc).xml("EP04", K::tcStr, 1, 43, 0),
  });
  return t;
}

const Tabela& desacordo() {
  // indDesacordoOper has no member behind it; its value is the constant 1. The text is written as
  // xObs but kept in xOBS, and the reader falls back to the tag xObs when the tag xOBS gave
  // nothing.
  static const Tabela t = tabela<D>({
      fixo<D>("indDesacordoOper", "1").xml("EP03", K::tcStr, 1, 1, 1),
      de("xObs", &D::xOBS).xml("EP04", K::tcStr, 15, 255, 1),
  });
  return t;
}

const Tabela& cancDesacordo() {
  // The protocol goes into the ordinary nProt member under a tag of its own. On reading, detalhe
  // looks for this tag only when nProt is still empty.
  static const Tabela t = tabela<D>({de("nProtEvPrestDes", &D::nProt).chave("nProt").xml("EP03", K::tcStr, 1, 15, 1)});
  return t;
}

const Tabela& gtvs() {
  // The INI batch of the GTV has sections of its own (see the INI reader).
  static const Tabela t = tabela<D>({itens("infGTV", &D::infGTV, gtv(), 990).com(SemIni | XmlSemLimite)});
  return t;
}

const Tabela& comprovante() {
  // UF is marked SemXml, so it has no element here, but the detail's state is what gives the
  // date-times their offset. The lines follow the layout and not the ids, which is why EP05 stands
  // before EP04.
  static const Tabela t = tabela<D>({
      nProt("EP03"),
      de("UF", &D::UF).com(SemXml),
      naZona("dhEntrega", &D::dhEntrega).xml("EP05", K::tcStr, 25, 25, 1),
      de("nDoc", &D::nDoc).xml("EP04", K::tcStr, 2, 20, 1),
      de("xNome", &D::xNome).xml("EP06", K::tcStr, 2, 60, 1),
      latitude("EP07"),
      longitude("EP08"),
      de("hashEntrega", &D::hashEntrega).xml("EP09", K::tcStr, 28, 28, 1),
      naZona("dhHashEntrega", &D::dhHashEntrega).xml("EP10", K::tcStr, 25, 25, 1),
      entregas(),
  });
  return t;
}

const Tabela& cancComprovante() {
  // The cancellations of a delivery, a failed delivery and a payment link each pair nProt with a
  // second protocol in a member of its own. detalheLidoCTe lists these under the same tags, so the
  // two are never mixed up on reading.
  static const Tabela t = tabela<D>({
      nProt("IP03"),
      de("nProtCE", &D::nProtCE).xml("IP04", K::tcStr, 15, 15, 1),
  });
  return t;
}

const Tabela& insucesso() {
  // The condition on xJustMotivo looks at another member: the text goes out only when tpMotivo is
  // tmOutro, so a text filled in for another reason is left out.
  static const Tabela t = tabela<D>({
      nProt("EP03"),
      naZona("dhTentativaEntrega", &D::dhTentativaEntrega).xml("EP05", K::tcStr, 25, 25, 1),
      de("nTentativa", &D::nTentativa).xml("EP04", K::tcInt, 3, 3, 0),
      lista("tpMotivo", &D::tpMotivo, &TipoMotivoCTeToStr, &StrToTipoMotivoCTe)
          .xml("EP06", K::tcStr, 1, 1, 1)
          .padrao("1"),
      de("xJustMotivo", &D::xJustMotivo)
          .xml("EP07", K::tcStr, 25, 250, 0)
          .se([](const D& d) { return d.tpMotivo == TtpMotivo::tmOutro; }),
      latitude("EP08"),
      longitude("EP09"),
      de("hashTentativaEntrega", &D::hashTentativaEntrega).xml("EP10", K::tcStr, 28, 28, 1),
      naZona("dhHashTentativaEntrega", &D::dhHashTentativaEntrega).xml("EP11", K::tcStr, 25, 25, 0),
      entregas(),
  });
  return t;
}

const Tabela& cancInsucesso() {
  static const Tabela t = tabela<D>({
      nProt("IP03"),
      de("nProtIE", &D::nProtIE).xml("IP04", K::tcStr, 15, 15, 1),
  });
  return t;
}

const Tabela& vinculo() {
  // The INI batch keeps the payment's keys in the event's own section (see the reader).
  static const Tabela t = tabela<D>({nProt("EP03"), grupo("pgto", &D::pgto, pagamento()).com(SemIni)});
  return t;
}

const Tabela& cancVinculo() {
  static const Tabela t = tabela<D>({
      nProt("EP03"),
      de("nProtVincPgto", &D::nProtVincPgto).xml("EP04", K::tcStr, 15, 15, 1),
  });
  return t;
}

const Tabela& vazia() {
  // A table without lines. It hides nothing from the reader, which takes the details from
  // detalheLidoCTe and uses the row of the kind only to find its group.
  static const Tabela t;
  return t;
}

}  // namespace

const Tabela& tomadorEPEC() {
  // The reader does not go through this table: detalhe takes toma, UF, CNPJCPF and IE by hand from
  // toma4, from toma04 or, without either, from the detail group itself.
  static const Tabela t = tabela<D>({
      lista("toma", &D::toma, &TomadorCTeToStr, &StrToTomadorCTe).xml("EP09", K::tcStr, 1, 1, 1),
      de("UF", &D::UF).xml("EP10", K::tcStr, 2, 2, 1),
      cnpjCpf("CNPJCPF", &D::CNPJCPF).xml("EP11", K::tcStr, 0, 0, 1).cpf("EP12"),
      ie("EP13", &D::IE).se([](const D& d) { return !core::trimControl(d.IE).empty(); }),
  });
  return t;
}

const Tabela& depoisDoTomadorEPEC() {
  // These values stand outside the taker's group, so detalheLidoCTe finds them directly in the
  // detail group.
  static const Tabela t = tabela<D>({
      lista("modal", &D::modal, &ModalCodigoToStr, &StrToModalCodigo).xml("EP14", K::tcStr, 2, 2, 1),
      de("UFIni", &D::UFIni).xml("EP15", K::tcStr, 2, 2, 1),
      de("UFFim", &D::UFFim).xml("EP16", K::tcStr, 2, 2, 1),
  });
  return t;
}

const Tabela& depoisDoTomadorEPEC3() {
  static const Tabela t = tabela<D>({
      fixo<D>("tpCTe", "0").xml("EP17", K::tcStr, 1, 1, 1),
      naZona("dhEmi", &D::dhEmi).xml("EP18", K::tcStr, 25, 25, 1),
  });
  return t;
}

const TipoEventoCTe* tipoEventoCTe(E tipo) {
  // Each row holds a reference to its table, so every table must be a static that outlives the
  // call. The first call builds the tables of all the kinds, and the pointers returned stay valid
  // afterwards.
  static const TipoEventoCTe tipos[] = {
      {E::teCCe, "evCCeCTe", "HP19", cce(), true},
      {E::teCancelamento, "evCancCTe", "EP02", cancelamento(), false},
      {E::teEPEC, "evEPECCTe", "EP02", epec(), false},
      {E::teMultiModal, "evRegMultimodal", "HP19", multimodal(), true},
      {E::tePrestDesacordo, "evPrestDesacordo", "EP02", desacordo(), true},
      {E::teCancPrestDesacordo, "evCancPrestDesacordo", "EP02", cancDesacordo(), true},
      {E::teGTV, "evGTV", "EP02", gtvs(), false},
      {E::teComprEntrega, "evCECTe", "EP02", comprovante(), true},
      {E::teCancComprEntrega, "evCancCECTe", "IP02", cancComprovante(), false},
      {E::teInsucessoEntregaCTe, "evIECTe", "EP02", insucesso(), true},
      {E::teCancInsucessoEntregaCTe, "evCancIECTe", "IP02", cancInsucesso(), false},
      {E::teVinculoPgto, "evVincPgto", "EP02", vinculo(), false},
      {E::teCancVinculoPgto, "evCancVincPgto", "EP02", cancVinculo(), true},
      // Registered by the authority: read, never written.
      {E::teRegistroPassagem, "evCTeRegPassagem", "", vazia(), false},
      {E::teMDFeAutorizado2, "evCTeAutorizadoMDFe", "", vazia(), false},
      {E::teRegistroPassagemMDFe, "evCTeRegPassagemAutoMDFe", "", vazia(), false},
  };
  // The first row that matches wins, so a second row for the same kind would never be reached.
  for (const TipoEventoCTe& t : tipos)
    if (t.tipo == tipo) return &t;
  // The XML reader accepts this result: evento keeps the event's header and versaoEvento and
  // leaves the detail unread.
  return nullptr;
}

const Tabela& detalheLidoCTe() {
  // All the kinds share one detail record, so a single table can read any of them. A field added
  // to a kind's table is written at once, but it is read back from XML only if it has a line here
  // or is handled in detalhe, as the taker and the payment are.
  static const Tabela t = tabela<D>({
      de("descEvento", &D::descEvento),
      de("nProt", &D::nProt),
      de("xJust", &D::xJust),
      de("vICMS", &D::vICMS),
      de("vICMSST", &D::vICMSST),
      de("vTPrest", &D::vTPrest),
      de("vCarga", &D::vCarga),
      lista("modal", &D::modal, &ModalCodigoToStr, &StrToModalCodigo).com(LidoSeNaoVazio),
      de("UFIni", &D::UFIni),
      de("UFFim", &D::UFFim),
      de("xOBS", &D::xOBS),
      naZona("dhEntrega", &D::dhEntrega),
      de("nDoc", &D::nDoc),
      de("xNome", &D::xNome),
      de("latitude", &D::latitude),
      de("longitude", &D::longitude),
      de("hashEntrega", &D::hashEntrega),
      naZona("dhHashEntrega", &D::dhHashEntrega),
      de("nProtCE", &D::nProtCE),
      naZona("dhTentativaEntrega", &D::dhTentativaEntrega),
      de("nTentativa", &D::nTentativa),
      lista("tpMotivo", &D::tpMotivo, &TipoMotivoCTeToStr, &StrToTipoMotivoCTe),
      de("xJustMotivo", &D::xJustMotivo),
      de("hashTentativaEntrega", &D::hashTentativaEntrega),
      naZona("dhHashTentativaEntrega", &D::dhHashTentativaEntrega),
      de("nProtIE", &D::nProtIE),
      de("xRegistro", &D::xRegistro),
      itens("infCorrecao", &D::infCorrecao, correcao(), 990).com(XmlSemLimite),
      itens("infGTV", &D::infGTV, gtv(), 990).com(XmlSemLimite),
      itens("infEntrega", &D::infEntrega, entrega(), 2000),
      grupo("MDFe", &D::MDFe, mdfe()),
      grupo("emit", &D::emit, emitente()),
      de("cUFTransito", &D::cUFTransito),
      de("cUnidFiscal", &D::cUnidFiscal),
      de("xUnidFiscal", &D::xUnidFiscal),
      naZona("dhPass", &D::dhPass),
      de("CPFFunc", &D::CPFFunc),
      de("xFunc", &D::xFunc),
      de("tpTransm", &D::tpTransm),
      de("tpSentido", &D::tpSentido),
      de("placa", &D::placa),
      de("SegCodBarras", &D::SegCodBarras),
      de("chMDFe", &D::chMDFe),
      de("nProtVincPgto", &D::nProtVincPgto),
  });
  return t;
}

}  // namespace orvane::dfe::cte
