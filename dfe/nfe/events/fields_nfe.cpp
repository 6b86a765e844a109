// The detail fields of every NF-e event type, in the layout's order. A new field is one
// line in its type's table; a new type is a table and its line in tipoEventoNFe.
#include "dfe/nfe/events/fields_nfe.h"

namespace orvane::dfe::nfe {

namespace {

using namespace eventos;
using E = TZAZiTipoEvento;
using K = TZAZiTipoCampo;
using D = TDetEvento;

// ---- the rows several types share ----

Linha<D> xCondUso() {
  // The text sits behind an accessor pair in the detail, so the row is given two functions instead
  // of a pointer to a member.
  return codigo<D>("xCondUso", [](const D& d) { return d.xCondUso(); },
                   [](D& d, std::string_view s) { d.setxCondUso(std::string(s)); });
}
// The arguments of xml are the layout id, the field kind, the least and greatest length and the
// occurrence, which escrever hands on to campo. The id is a parameter because the types number
// this field differently: HP20 in most older ones, P20 in the delivery failure.
Linha<D> cOrgaoAutor(std::string_view id) { return de("cOrgaoAutor", &D::cOrgaoAutor).xml(id, K::tcInt, 1, 2, 1); }
// An enumeration row takes a pair of functions: one turns the value into its code, the other turns
// the code back into the value.
Linha<D> tpAutor(std::string_view id) {
  return lista("tpAutor", &D::tpAutor, &tpAutorToStr, &StrTotpAutor).xml(id, K::tcStr, 1, 1, 1);
}
Linha<D> verAplic(std::string_view id) { return de("verAplic", &D::verAplic).xml(id, K::tcStr, 1, 20, 1); }
Linha<D> nProt(std::string_view id) { return de("nProt", &D::nProt).xml(id, K::tcStr, 15, 17, 1); }
// The occurrence is left to the type: 0 in desconhecimento, where the reason may be missing, and 1
// in the cancellation and in operNaoRealizada.
Linha<D> xJust(std::string_view id, int occ) { return de("xJust", &D::xJust).xml(id, K::tcStr, 15, 255, occ); }
Linha<D> nProtEvento(std::string_view id) { return de("nProtEvento", &D::nProtEvento).xml(id, K::tcStr, 15, 17, 1); }

// The author of the delivery and EPEC events: always the issuer.
Tabela autorEmitente(Tabela resto) {
  // escreve fixes what goes into the XML, so the record's tpAutor is not consulted there. The
  // three author rows must stand in front, because the order of the rows is the order of the
  // elements.
  Tabela t = tabela<D>({cOrgaoAutor("HP20"), tpAutor("HP21").escreve("1").padrao("1"), verAplic("HP22")});
  t.insert(t.end(), resto.begin(), resto.end());
  return t;
}
// The author of the tax-reform events (HP or P ids; the INI's author type by default).
Tabela autor(bool hp, Tabela resto, std::string_view tpAutorIni = "1") {
  // Unlike autorEmitente, the author type is written from the record and only has a default. The
  // flag switches the ids of the first two rows; verAplic is P22 in both cases.
  Tabela t = tabela<D>({cOrgaoAutor(hp ? "HP20" : "P20"), tpAutor(hp ? "HP21" : "P21").padrao(tpAutorIni), verAplic("P22")});
  t.insert(t.end(), resto.begin(), resto.end());
  return t;
}

// ---- the repeated groups ----

const Tabela& itemPedido() {
  using T = TitemPedidoCollectionItem;
  // Built on the first call and kept until the program ends. Outer tables refer to their nested
  // tables, which escrever reaches through c.campos, so a nested table must not be a plain local.
  static const Tabela t = tabela<T>({
      de("numItem", &T::numItem).com(Atributo),
      de("qtdeItem", &T::qtdeItem).xml("HP22", K::tcDe2, 1, 15, 1).com(Dec4Exato),
  });
  return t;
}

const Tabela& autXML() {
  using T = TautXMLEventoCollectionItem;
  // One member serves two elements: HP24 is the id for a CNPJ and HP25 the one for a CPF. The
  // lengths are 0 because escrever does not pass them on for this kind of row.
  static const Tabela t = tabela<T>({cnpjCpf("CNPJCPF", &T::CNPJCPF).xml("HP24", K::tcStr, 0, 0, 1).cpf("HP25")});
  return t;
}

const Tabela& detPag() {
  using T = TdetPagCollectionItem;
  // One filled field is enough to switch the group on. With only UFPag set, the CNPJPag row is
  // still visited with occurrence 1; with both empty, CNPJIF, tBand and cAut are left out too,
  // even if they hold values.
  auto pag = [](const T& p) { return !p.CNPJPag.empty() || !p.UFPag.empty(); };
  // The beneficiary's pair follows the same rule on its own, so it can appear without the payer's
  // pair and the reverse.
  auto receb = [](const T& p) { return !p.CNPJReceb.empty() || !p.UFReceb.empty(); };
  static const Tabela t = tabela<T>({
      codigo<T>("indPag", [](const T& p) { return IndicadorPagamentoToStr(p.indPag); },
                [](T& p, std::string_view s) {
                  // Empty text means that no indicator was given and is mapped here, without
                  // asking the conversion function.
                  p.indPag = s.empty() ? TpcnIndicadorPagamento::ipNenhum : StrToIndicadorPagamento(s);
                })
          .iniLendo([](T& p, std::string_view s) {
            // INI reading has this conversion of its own in place of the setter above, so a change
            // to the accepted codes has to be considered in both.
            bool ok = false;
            p.indPag = StrToIndpag(ok, s);
          })
          .xml("P22", K::tcStr, 1, 1, 0, "Indicador da forma de pagamento"),
      lista("tPag", &T::tPag, &tPagToStr, &StrTotPag)
          .xml("P23", K::tcStr, 2, 2, 1, "Forma de Pagamento")
          .padrao("01")
          .com(LidoSeNaoVazio),
      de("xPag", &T::xPag).xml("P24", K::tcStr, 2, 60, 0, "Descrição da forma de Pagamento"),
      de("vPag", &T::vPag).xml("P25", K::tcDe2, 1, 15, 1, "Valor do Pagamento"),
      de("dPag", &T::dPag).xml("P26", K::tcDat, 10, 10, 1, "Data de pagamento do Documento de Arrecadação"),
      de("CNPJPag", &T::CNPJPag).xml("P28", K::tcStr, 14, 14, 1, "CNPJ Transacional do Pagamento").se(pag),
      de("UFPag", &T::UFPag)
          .xml("P29", K::tcStr, 2, 2, 1, "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido")
          .se(pag),
      de("CNPJIF", &T::CNPJIF)
          .xml("P30", K::tcStr, 14, 14, 0, "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente.")
          .se(pag),
      lista("tBand", &T::tBand, &tBandToStr, &StrTotBand)
          .xml("P31", K::tcStr, 2, 2, 0, "Bandeira da Operadora de Cartão")
          .com(LidoSeNaoVazio)
          .se(pag),
      de("cAut", &T::cAut).xml("P32", K::tcStr, 1, 128, 0, "Número da Autorização").se(pag),
      de("CNPJReceb", &T::CNPJReceb).xml("P28", K::tcStr, 14, 14, 1, "CNPJ do beneficiário do pagamento").se(receb),
      de("UFReceb", &T::UFReceb)
          .xml("P29", K::tcStr, 2, 2, 1, "UF do CNPJ do estabelecimento beneficiário do pagamento.")
          .se(receb),
  });
  return t;
}

// The last argument of itens is the limit escrever checks after writing the list: 990 here, 1 for
// autXML and 100 for detPag. The section settings and the flags on these three rows do not
// influence the XML writer.
Linha<D> itensPedido() { return itens("itemPedido", &D::itemPedido, itemPedido(), 990).secoes(3, "qtdeItem").com(ParaSemDigitos); }
Linha<D> itensAutXML() { return itens("autXML", &D::autXML, autXML(), 1).secoes(2, "CNPJCPF").com(ParaSemDigitos | UmSo); }
Linha<D> itensDetPag() { return itens("detPag", &D::detPag, detPag(), 100).secoes(3, "vPag").com(ParaSemDigitos); }

// The tax-reform item groups: the item number as attribute, the amounts, and the stock
// control group of the type. The XML reader numbers them by their position.
template <class T>
Linha<T> d2(std::string_view tag, double T::*m, std::string_view id) {
  // Taking a pointer to a member lets the compiler deduce the item type, so one helper serves the
  // amounts of all the groups below.
  return de(tag, m).xml(id, K::tcDe2, 1, 15, 1);
}
template <class T>
Linha<T> d4(std::string_view tag, double T::*m, std::string_view id, int max = 15) {
  // The greatest length is a parameter for the sake of qNaoFornecida, which is allowed 14 instead
  // of 15.
  return de(tag, m).xml(id, K::tcDe4, 1, max, 1);
}
template <class T>
Linha<T> unidade(std::string_view tag, std::string T::*m, std::string_view id) {
  return de(tag, m).xml(id, K::tcStr, 1, 6, 1);
}

// nItem, vIBS, vCBS and gControleEstoque of an item group.
template <class T>
Tabela itemComEstoque(const char* idIBS, const char* idCBS, const Tabela& estoque) {
  // Works for an item type that has members with exactly these four names. The two ids differ
  // between layouts, P24 and P25 in one and HP25 and HP26 in others. The stock table is referred
  // to by the group row, so callers pass a static one.
  return tabela<T>({de("nItem", &T::nItem).com(Atributo), d2("vIBS", &T::vIBS, idIBS), d2("vCBS", &T::vCBS, idCBS),
                    grupo("gControleEstoque", &T::gControleEstoque, estoque)});
}

template <class T, class I>
Linha<T> reforma(std::string_view tag, TZAZiObjectList<I> T::*m, const Tabela& campos) {
  // The tag and the member are separate arguments because two event types can use one tag for
  // different lists, as gConsumo does for gConsumoZFM and gConsumo.
  return itens(tag, m, campos, 990).com(PelaPosicao);
}

const Tabela& consumoZFM() {
  using C = TgControleEstoqueZFM;
  // The stock table has to be declared before the item table, whose initialiser uses it. The same
  // order holds in the functions below.
  static const Tabela c = tabela<C>({d4("qtde", &C::qtde, "P28"), unidade("unidade", &C::unidade, "P29")});
  static const Tabela t = itemComEstoque<TgConsumoZFMCollectionItem>("P25", "P26", c);
  return t;
}
const Tabela& perecimentoForn() {
  using C = TgControleEstoquePerecimentoForn;
  // This stock group has its own vIBS and vCBS, P31 and P32, besides the item's P25 and P26. The
  // tags are equal but sit in different elements and in different members.
  static const Tabela c = tabela<C>({d4("qPerecimento", &C::qPerecimento, "P28"),
                                     unidade("uPerecimento", &C::uPerecimento, "P29"), d2("vIBS", &C::vIBS, "P31"),
                                     d2("vCBS", &C::vCBS, "P32")});
  static const Tabela t = itemComEstoque<TgPerecimentoFornCollectionItem>("P25", "P26", c);
  return t;
}
const Tabela& itemNaoFornecido() {
  using C = TgControleEstoqueItemNaoFornecido;
  // The quantity's length of 14 is given explicitly here, overriding the default of d4.
  static const Tabela c = tabela<C>({d4("qNaoFornecida", &C::qNaoFornecida, "P28", 14),
                                     unidade("uNaoFornecida", &C::uNaoFornecida, "P29")});
  static const Tabela t = itemComEstoque<TgItemNaoFornecidoCollectionItem>("P24", "P25", c);
  return t;
}
const Tabela& credPres() {
  using G = TgIBSgCBS;
  using T = TgCredPresCollectionItem;
  // gIBS and gCBS have the same type and share this table, so their fields carry the same ids and
  // an alert on HP28 can concern either group.
  static const Tabela g = tabela<G>({
      estrito("cCredPres", &G::cCredPres, &CredPresToStr, &StrToCredPres)
          .xml("HP27", K::tcStr, 2, 2, 1, "Código de Classificação do Crédito Presumido")
          .com(CodigoInteiro)
          .iniLendo([](G& x, std::string_view s) {
            // A present group names its class: an empty one is refused like an unknown one.
            if (s.empty()) throw EZAZiException("Valor string inválido para TcCredPres: ");
            // Reached with non-empty text only; the conversion decides whether the code is known.
            x.cCredPres = StrToCredPres(s);
          }),
      de("pCredPres", &G::pCredPres).xml("HP28", K::tcDe2, 1, 7, 1),
      de("vCredPres", &G::vCredPres).xml("HP29", K::tcDe2, 1, 15, 1),
  });
  // The class decides whether the group exists. An item with a class in gIBS and cpNenhum in gCBS
  // gets only the gIBS element, whatever percentage or amount gCBS holds.
  auto presente = [](const G& x) { return x.cCredPres != TcCredPres::cpNenhum; };
  static const Tabela t = tabela<T>({
      de("nItem", &T::nItem).com(Atributo),
      d2("vBC", &T::vBC, "HP22"),
      grupo("gIBS", &T::gIBS, g).se([presente](const T& i) { return presente(i.gIBS); }),
      grupo("gCBS", &T::gCBS, g).se([presente](const T& i) { return presente(i.gCBS); }),
  });
  return t;
}
const Tabela& consumo() {
  using C = TgControleEstoque;
  using R = TDFeReferenciado;
  using T = TgConsumoCollectionItem;
  static const Tabela c = tabela<C>({d4("qConsumo", &C::qConsumo, "HP28"), unidade("uConsumo", &C::uConsumo, "HP29")});
  // nItem is an ordinary element here, with id HP32, while in the item itself it is an attribute.
  // It is the item number in the referenced document.
  static const Tabela r = tabela<R>({de("chaveAcesso", &R::chaveAcesso).xml("HP31", K::tcStr, 1, 44, 1),
                                     de("nItem", &R::nItem).xml("HP32", K::tcInt, 1, 3, 1)});
  // The item needs a fifth row after the stock group, so the common table is built first and
  // extended before it becomes the constant.
  static const Tabela t = [] {
    Tabela i = itemComEstoque<T>("HP25", "HP26", c);
    // A table holds bare Campo values, so the row built by grupo is unwrapped with .c before it is
    // appended; tabela takes the rows as they are.
    i.push_back(grupo("DFeReferenciado", &T::DFeReferenciado, r).com(JsonComAnterior).c);
    return i;
  }();
  return t;
}
const Tabela& perecimento() {
  using C = TgControleEstoquePerecimento;
  // The stock group has quantity and unit only; the version in perecimentoForn also has amounts,
  // so the two tables cannot be merged.
  static const Tabela c = tabela<C>({d4("qPerecimento", &C::qPerecimento, "HP28"),
                                     unidade("uPerecimento", &C::uPerecimento, "HP29")});
  static const Tabela t = itemComEstoque<TgPerecimentoCollectionItem>("HP25", "HP26", c);
  return t;
}
const Tabela& imobilizacao() {
  using C = TgControleEstoqueImobilizacao;
  // The tags qImobilizado and uImobilizado differ from those of the other stock groups, which is
  // why each type has its own small table although the lengths agree.
  static const Tabela c = tabela<C>({d4("qImobilizado", &C::qImobilizado, "HP28"),
                                     unidade("uImobilizado", &C::uImobilizado, "HP29")});
  static const Tabela t = itemComEstoque<TgImobilizacaoCollectionItem>("HP25", "HP26", c);
  return t;
}
const Tabela& consumoComb() {
  using C = TgControleEstoqueComb;
  // Same shape as the other stock groups, with the quantity and unit of the fuel.
  static const Tabela c = tabela<C>({d4("qComb", &C::qComb, "HP28"), unidade("uComb", &C::uComb, "HP29")});
  static const Tabela t = itemComEstoque<TgConsumoCombCollectionItem>("HP25", "HP26", c);
  return t;
}
const Tabela& credito() {
  using T = TgCreditoCollectionItem;
  // These items have no stock group and name their amounts vCredIBS and vCredCBS, so
  // itemComEstoque does not fit.
  static const Tabela t = tabela<T>({de("nItem", &T::nItem).com(Atributo), d2("vCredIBS", &T::vCredIBS, "HP25"),
                                     d2("vCredCBS", &T::vCredCBS, "HP26")});
  return t;
}

// ---- the types ----

const Tabela kVazio;

const Tabela& cancelamento() {
  // The protocol comes before the reason because the rows are written in this order.
  static const Tabela t = tabela<D>({nProt("HP20"), xJust("HP21", 1)});
  return t;
}
const Tabela& cancSubst() {
  // The author type is fixed to 1 in the XML and, through SemIni, kept apart from the INI. The row
  // for chNFeRef only carries the length of 44; detEvento validates the key itself afterwards.
  static const Tabela t = tabela<D>({
      cOrgaoAutor("HP20"),
      tpAutor("HP21").escreve("1").com(SemIni),
      verAplic("HP22"),
      nProt("HP23"),
      xJust("HP24", 1),
      de("chNFeRef", &D::chNFeRef).xml("HP25", K::tcStr, 44, 44, 1, "Chave do DFe"),
  });
  return t;
}
const Tabela& cce() {
  // The conditions text comes from the record here, with up to 5000 characters, while
  // atorInteressado writes a fixed text for the same tag.
  static const Tabela t = tabela<D>({de("xCorrecao", &D::xCorrecao).xml("HP20", K::tcStr, 15, 1000, 1),
                                     xCondUso().xml("HP20a", K::tcStr, 1, 5000, 1)});
  return t;
}
const Tabela& epec() {
  // Ends with the issuer's IE on purpose of the layout: the recipient and the totals depend on the
  // document model, which a row cannot express, so epecDest adds them after these rows.
  static const Tabela t = autorEmitente(tabela<D>({
      dataHora("dhEmi", &D::dhEmi, &D::dhEmiOffset).xml("HP23", K::tcStr, 1, 50, 1),
      lista("tpNF", &D::tpNF, &tpNFToStr, &StrTotpNF).xml("HP24", K::tcStr, 1, 1, 1).padrao("1"),
      de("IE", &D::IE).xml("HP25", K::tcStr, 2, 14, 1),
  }));
  return t;
}
const Tabela& desconhecimento() {
  // Occurrence 0 lets the reason be missing.
  static const Tabela t = tabela<D>({xJust("HP20", 0)});
  return t;
}
const Tabela& operNaoRealizada() {
  // The same field as in desconhecimento, but with occurrence 1, so the two types cannot share a
  // table.
  static const Tabela t = tabela<D>({xJust("HP20", 1)});
  return t;
}
const Tabela& pedProrrog() {
  // One table serves both tePedProrrog1 and tePedProrrog2; a change here affects the two types.
  static const Tabela t = tabela<D>({nProt("HP20"), itensPedido()});
  return t;
}
const Tabela& canPedProrrog() {
  // The 54 characters are the length of an event Id as evento() builds it: 2 + 6 + 44 + 2.
  static const Tabela t = tabela<D>(
      {de("idPedidoCancelado", &D::idPedidoCancelado).xml("HP20", K::tcStr, 54, 54, 1), nProt("HP21")});
  return t;
}
const Tabela& comprEntrega() {
  // A date-time with its offset has 25 characters, 19 for date and time and 6 for an offset such
  // as -03:00. The longitude is allowed one character more than the latitude because its degrees
  // can have three digits.
  static const Tabela t = autorEmitente(tabela<D>({
      dataHora("dhEntrega", &D::dhEntrega, &D::dhEntregaOffset).xml("HP23", K::tcStr, 25, 25, 1, "Data de emissão"),
      de("nDoc", &D::nDoc).xml("HP24", K::tcStr, 2, 20, 1),
      de("xNome", &D::xNome).xml("HP25", K::tcStr, 2, 60, 1),
      de("latGPS", &D::latGPS).xml("HP26", K::tcDe6, 1, 10, 0),
      de("longGPS", &D::longGPS).xml("HP27", K::tcDe6, 1, 11, 0),
      de("hashComprovante", &D::hashComprovante).xml("HP28", K::tcStr, 28, 28, 1),
      dataHora("dhHashComprovante", &D::dhHashComprovante, &D::dhHashComprovanteOffset)
          .xml("HP29", K::tcStr, 25, 25, 1, "Data de emissão"),
  }));
  return t;
}
const Tabela& cancComprEntrega() {
  // Only the protocol of the event being cancelled is added to the author rows.
  static const Tabela t = autorEmitente(tabela<D>({nProtEvento("HP23")}));
  return t;
}
const Tabela& atorInteressado() {
  // The author type is written from the record, unlike in autorEmitente. The fixed conditions text
  // appears only with taPermite and replaces the record's own text; it contains accented letters,
  // and this type's entry in kTipos keeps accents.
  static const Tabela t = tabela<D>({
      cOrgaoAutor("HP20"),
      tpAutor("HP21").padrao("1"),
      verAplic("HP22"),
      itensAutXML(),
      lista("tpAutorizacao", &D::tpAutorizacao, &tpAutorizacaoToStr, &StrTotpAutorizacao)
          .xml("HP27", K::tcStr, 1, 1, 0),
      xCondUso()
          .xml("HP28", K::tcStr, 1, 255, 1)
          .escreve("O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo "
                   "CNPJ/CPF deste evento a autorizar os transportadores subcontratados ou redespachados a terem "
                   "acesso ao download da NF-e")
          .se([](const D& d) { return d.tpAutorizacao == TAutorizacao::taPermite; }),
  });
  return t;
}
const Tabela& insucessoEntrega() {
  // There is no author type here. The date-times take their zone from the detail's UF and not from
  // cOrgaoAutor, whose default is 92; dataHora itself only redirects 90 and 91. The hash's
  // date-time is dropped when empty, and xJustMotivo is written only for tmOutro.
  static const Tabela t = tabela<D>({
      cOrgaoAutor("P20").padrao("92"),
      verAplic("P21"),
      dataHora("dhTentativaEntrega", &D::dhTentativaEntrega, &D::dhTentativaEntregaOffset)
          .xml("P30", K::tcStr, 1, 50, 1)
          .com(ZonaDaUF),
      de("nTentativa", &D::nTentativa).xml("P31", K::tcInt, 3, 3, 0).padrao("1"),
      lista("tpMotivo", &D::tpMotivo, &tpMotivoToStr, &StrTotpMotivo).xml("P32", K::tcStr, 1, 1, 1).padrao("1"),
      de("xJustMotivo", &D::xJustMotivo)
          .xml("P33", K::tcStr, 25, 250, 0)
          .se([](const D& d) { return d.tpMotivo == TtpMotivo::tmOutro; }),
      de("latGPS", &D::latGPS).xml("P34", K::tcDe6, 1, 10, 0),
      de("longGPS", &D::longGPS).xml("P35", K::tcDe6, 1, 11, 0),
      // A SHA-1 hash in base64 is 28 characters (the schema's length 20 counts its bytes),
      // as the delivery receipt's hash.
      de("hashTentativaEntrega", &D::hashTentativaEntrega).xml("P36", K::tcStr, 28, 28, 1),
      dataHora("dhHashTentativaEntrega", &D::dhHashTentativaEntrega, &D::dhHashTentativaEntregaOffset)
          .xml("P37", K::tcStr, 25, 25, 0)
          .com(ZonaDaUF)
          .se([](const D& d) { return !d.dhHashTentativaEntrega.isEmpty(); }),
      // The state whose zone the date-times take: an INI key only.
      de("UF", &D::UF).com(SemXml | SemJson),
  });
  return t;
}
const Tabela& cancInsucessoEntrega() {
  // Uses the same default body, 92, as the event it cancels, so the two defaults should change
  // together.
  static const Tabela t = tabela<D>({cOrgaoAutor("P20").padrao("92"), verAplic("P21"), nProtEvento("HP23")});
  return t;
}
const Tabela& concFinanceira() {
  // Neither the author's body nor the author type belongs to this detail, so it does not go
  // through autor().
  static const Tabela t = tabela<D>({verAplic("P20"), itensDetPag()});
  return t;
}
const Tabela& cancConcFinanceira() {
  // The same two fields have other ids than in cancInsucessoEntrega, P22 and P23, which is what
  // the id parameters of the shared rows are for.
  static const Tabela t = tabela<D>({verAplic("P22"), nProtEvento("P23")});
  return t;
}
const Tabela& cancGenerico() {
  // tpEventoAut has the six characters of an event type code and comes before the protocol.
  static const Tabela t = tabela<D>({cOrgaoAutor("HP20"), verAplic("P21"),
                                     de("tpEventoAut", &D::tpEventoAut).xml("HP22", K::tcStr, 6, 6, 1),
                                     nProtEvento("HP23")});
  return t;
}
const Tabela& pagIntegral() {
  // This row has no member behind it: the value 1 is part of the table, and nothing in the record
  // can change it.
  static const Tabela t = autor(true, tabela<D>({fixo<D>("indQuitacao", "1").xml("P23", K::tcStr, 1, 1, 1)}));
  return t;
}
const Tabela& importacaoZFM() {
  // The tag gConsumo stands for the list gConsumoZFM in this type and for gConsumo in
  // consumoPessoal, with different stock fields. The tag alone does not tell which list is meant.
  static const Tabela t = autor(false, tabela<D>({reforma("gConsumo", &D::gConsumoZFM, consumoZFM())}));
  return t;
}
const Tabela& perecFornecedor() {
  // Here too the tag is shared: gPerecimento is gPerecimentoForn for the supplier and gPerecimento
  // for the buyer in perecAdquirente.
  static const Tabela t = autor(false, tabela<D>({reforma("gPerecimento", &D::gPerecimentoForn, perecimentoForn())}));
  return t;
}
const Tabela& fornecNaoRealizado() {
  // The supplier's types pass false to autor() and so use P20 and P21 for the author rows.
  static const Tabela t =
      autor(false, tabela<D>({reforma("gItemNaoFornecido", &D::gItemNaoFornecido, itemNaoFornecido())}));
  return t;
}
const Tabela& previsaoEntrega() {
  // A plain date of 10 characters, so no zone or offset is involved.
  static const Tabela t =
      autor(false, tabela<D>({de("dPrevEntrega", &D::dPrevEntrega).xml("P23", K::tcDat, 10, 10, 1)}));
  return t;
}
const Tabela& apropCredPres() {
  // The items come from credPres(), where each tax group is left out if it names no class.
  static const Tabela t = autor(true, tabela<D>({reforma("gCredPres", &D::gCredPres, credPres())}));
  return t;
}
const Tabela& consumoPessoal() {
  // The buyer's version of gConsumo, whose items also refer to a document and one of its items.
  static const Tabela t = autor(true, tabela<D>({reforma("gConsumo", &D::gConsumo, consumo())}));
  return t;
}
const Tabela& perecAdquirente() {
  // Passes true for the HP ids of the author rows, in contrast to perecFornecedor.
  static const Tabela t = autor(true, tabela<D>({reforma("gPerecimento", &D::gPerecimento, perecimento())}));
  return t;
}
const Tabela& aceiteDebito() {
  // The XML value is the enumerator's own number, so changing the numbering of that type would
  // change what is sent. transfCredSucessao writes the same member through IndAceitacaoToStr
  // instead.
  static const Tabela t = autor(
      true, tabela<D>({codigo<D>("indAceitacao", [](const D& d) { return std::to_string(static_cast<int>(d.indAceitacao)); },
                                 [](D& d, std::string_view s) { d.indAceitacao = StrToIndAceitacao(s); })
                           .xml("P23", K::tcInt, 1, 2, 1)
                           .padrao("0")}));
  return t;
}
const Tabela& imobilizacaoItem() {
  static const Tabela t = autor(true, tabela<D>({reforma("gImobilizacao", &D::gImobilizacao, imobilizacao())}));
  return t;
}
const Tabela& credCombustivel() {
  static const Tabela t = autor(true, tabela<D>({reforma("gConsumoComb", &D::gConsumoComb, consumoComb())}));
  return t;
}
const Tabela& credBensServicos() {
  // The items carry two credits and no stock group.
  static const Tabela t = autor(true, tabela<D>({reforma("gCredito", &D::gCredito, credito())}));
  return t;
}
const Tabela& transfCredSucessao() {
  // The one caller that replaces autor()'s default author type, here with 8. The acceptance row is
  // strict and has no default, unlike the one in aceiteDebito.
  static const Tabela t = autor(
      false,
      tabela<D>({estrito("indAceitacao", &D::indAceitacao, &IndAceitacaoToStr, &StrToIndAceitacao).xml("P23", K::tcStr, 1, 1, 1)}),
      "8");
  return t;
}

// The first call builds the tables of all the types, and later calls only search. The last column
// tells whether the file name starts with the access key or with the lot number; an empty suffix
// makes ObterNomeArquivo throw.
const TipoEventoNFe& tipo(E t) {
  // descEvento's id, the accents, the table, the file name.
  static const TipoEventoNFe kTipos[] = {
      {E::teCancelamento, "HP19", false, cancelamento(), "-can-eve.xml", false},
      {E::teCancSubst, "HP19", false, cancSubst(), "-can-eve.xml", false},
      {E::teCCe, "HP19", false, cce(), "-cce.xml", false},
      {E::teEPECNFe, "HP19", false, epec(), "-ped-epec.xml", true},
      {E::teManifDestConfirmacao, "HP19", false, kVazio, "-man-des.xml", false},
      {E::teManifDestCiencia, "HP19", false, kVazio, "-man-des.xml", false},
      {E::teManifDestDesconhecimento, "HP19", false, desconhecimento(), "-man-des.xml", false},
      {E::teManifDestOperNaoRealizada, "HP19", false, operNaoRealizada(), "-man-des.xml", false},
      {E::tePedProrrog1, "HP19", false, pedProrrog(), "-ped-prorr.xml", true},
      {E::tePedProrrog2, "HP19", false, pedProrrog(), "-ped-prorr.xml", true},
      {E::teCanPedProrrog1, "HP19", false, canPedProrrog(), "-can-prorr.xml", true},
      {E::teCanPedProrrog2, "HP19", false, canPedProrrog(), "-can-prorr.xml", true},
      {E::teComprEntregaNFe, "HP19", false, comprEntrega(), "-comp-entr.xml", true},
      {E::teCancComprEntregaNFe, "HP19", false, cancComprEntrega(), "-can-entr.xml", true},
      {E::teAtorInteressadoNFe, "HP19", true, atorInteressado(), "-ator-inter.xml", true},
      {E::teInsucessoEntregaNFe, "HP19", false, insucessoEntrega(), "", false},
      {E::teCancInsucessoEntregaNFe, "HP19", false, cancInsucessoEntrega(), "", false},
      {E::teConcFinanceira, "P19", false, concFinanceira(), "", false},
      {E::teCancConcFinanceira, "P19", true, cancConcFinanceira(), "", false},
      {E::teCancGenerico, "HP19", false, cancGenerico(), "", false},
      {E::tePagIntegLibCredPresAdq, "P19", true, pagIntegral(), "", false},
      {E::teImporALCZFM, "P19", true, importacaoZFM(), "", false},
      {E::tePerecPerdaRouboFurtoTranspContratFornec, "P19", true, perecFornecedor(), "", false},
      {E::teFornecNaoRealizPagAntec, "P19", true, fornecNaoRealizado(), "", false},
      {E::teAtualizacaoDataPrevisaoEntrega, "P19", true, previsaoEntrega(), "", false},
      {E::teSolicApropCredPres, "P19", true, apropCredPres(), "", false},
      {E::teDestItemConsPessoal, "P19", true, consumoPessoal(), "", false},
      {E::tePerecPerdaRouboFurtoTranspContratAqu, "P19", true, perecAdquirente(), "", false},
      {E::teAceiteDebitoApuracaoNotaCredito, "P19", true, aceiteDebito(), "", false},
      {E::teImobilizacaoItem, "P19", true, imobilizacaoItem(), "", false},
      {E::teSolicApropCredCombustivel, "P19", true, credCombustivel(), "", false},
      {E::teSolicApropCredBensServicos, "P19", true, credBensServicos(), "", false},
      {E::teManifPedTransfCredIBSSucessao, "P19", true, transfCredSucessao(), "", false},
      {E::teManifPedTransfCredCBSSucessao, "P19", true, transfCredSucessao(), "", false},
  };
  // The empty id is the mark of an unmapped type that tipoEventoNFe tests for, so an entry of
  // kTipos must not leave its id empty.
  static const TipoEventoNFe kNenhum{E::teNaoMapeado, "", false, kVazio, "", false};
  // A linear search where the first match wins; a second entry for the same type would have no
  // effect.
  for (const auto& x : kTipos)
    if (x.tipo == t) return x;
  return kNenhum;
}

}  // namespace

// Gives null for a type without an entry, so callers test the result before using it. Otherwise it
// points into a static array: it stays valid until the program ends and must not be deleted.
const TipoEventoNFe* tipoEventoNFe(TZAZiTipoEvento t) {
  const TipoEventoNFe& x = tipo(t);
  return x.idDesc.empty() ? nullptr : &x;
}

// One table that joins the detail fields of several types. Its own rows have no xml data, so ids
// and lengths stay in the tables of the types. A field added to a type's table does not appear
// here by itself.
const Tabela& detalheLidoDeTodos() {
  // The EPEC's recipient, with the totals the detail keeps.
  auto cnpjCpfDest = [] {
    // The document lies inside d.dest, which a pointer to a member of the detail cannot reach, so
    // a function returns the reference. The row kind is then set by hand, because the tag alone
    // would not mark it as a CNPJ or CPF.
    Linha<D> l = via<D>("CNPJCPF", [](D& d) -> std::string& { return d.dest.CNPJCPF; });
    l.c.tipo = Tipo::CnpjCpf;
    return l;
  };
  // The group's record is the detail itself and not d.dest. This lets one table fill the recipient
  // through functions and put vNF, vICMS and vST, which epecDest writes inside dest for model 55,
  // directly into the detail.
  static const Tabela dest = tabela<D>({
      via<D>("UF", [](D& d) -> std::string& { return d.dest.UF; }),
      cnpjCpfDest(),
      via<D>("idEstrangeiro", [](D& d) -> std::string& { return d.dest.idEstrangeiro; }),
      via<D>("IE", [](D& d) -> std::string& { return d.dest.IE; }),
      de("vNF", &D::vNF),
      de("vICMS", &D::vICMS),
      de("vST", &D::vST),
  });
  // The tag IE occurs twice with different targets: this level fills the detail's IE and the dest
  // group fills d.dest.IE. The three list rows at the end are the same ones the types use, so
  // their limits and nested tables agree.
  static const Tabela t = tabela<D>({
      de("descEvento", &D::descEvento),
      de("xCorrecao", &D::xCorrecao),
      xCondUso(),
      de("nProt", &D::nProt),
      de("xJust", &D::xJust),
      de("verAplic", &D::verAplic),
      de("IE", &D::IE),
      de("nDoc", &D::nDoc),
      de("xNome", &D::xNome),
      de("cOrgaoAutor", &D::cOrgaoAutor),
      lista("tpAutor", &D::tpAutor, &tpAutorToStr, &StrTotpAutor).com(LidoSeNaoVazio),
      dataHora("dhEmi", &D::dhEmi, &D::dhEmiOffset),
      dataHora("dhEntrega", &D::dhEntrega, &D::dhEntregaOffset),
      dataHora("dhHashComprovante", &D::dhHashComprovante, &D::dhHashComprovanteOffset),
      dataHora("dhTentativaEntrega", &D::dhTentativaEntrega, &D::dhTentativaEntregaOffset),
      dataHora("dhHashTentativaEntrega", &D::dhHashTentativaEntrega, &D::dhHashTentativaEntregaOffset),
      lista("tpNF", &D::tpNF, &tpNFToStr, &StrTotpNF).com(LidoSeNaoVazio),
      de("latGPS", &D::latGPS),
      de("longGPS", &D::longGPS),
      de("hashComprovante", &D::hashComprovante),
      de("nProtEvento", &D::nProtEvento),
      de("idPedidoCancelado", &D::idPedidoCancelado),
      de("xJustMotivo", &D::xJustMotivo),
      de("hashTentativaEntrega", &D::hashTentativaEntrega),
      lista("tpAutorizacao", &D::tpAutorizacao, &tpAutorizacaoToStr, &StrTotpAutorizacao).com(LidoSeNaoVazio),
      de("nTentativa", &D::nTentativa),
      lista("tpMotivo", &D::tpMotivo, &tpMotivoToStr, &StrTotpMotivo),
      grupoDoRegistro<D>("dest", dest),
      itensAutXML(),
      itensPedido(),
      itensDetPag(),
  });
  return t;
}

// The default version 1.0 is set on this row only; the shared verAplic row used by the types has
// none.
const Tabela& detalheIniDeTodos() {
  static const Tabela t = tabela<D>({de("cOrgaoAutor", &D::cOrgaoAutor), de("verAplic", &D::verAplic).padrao("1.0")});
  return t;
}

// These rows only tie a name to a member. Lengths and occurrences differ by type, as with xJust,
// and remain in each type's own table.
const Tabela& detalheIniSalvoEPEC() {
  static const Tabela t = tabela<D>({de("xCorrecao", &D::xCorrecao), xCondUso(), de("nProt", &D::nProt),
                                     de("xJust", &D::xJust), de("chNFeRef", &D::chNFeRef),
                                     de("nProtEvento", &D::nProtEvento)});
  return t;
}

}  // namespace orvane::dfe::nfe
