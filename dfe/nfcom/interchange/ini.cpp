// The NFCom INI interchange: one field table per group, walked by the writer and the
// reader in the layout's section order.
#include "dfe/nfcom/interchange/ini.h"

#include <fstream>
#include <iterator>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/fields.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/nfcom/errors.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfcom {

using namespace orvane::dfe::interchange;
using namespace orvane::dfe::interchange::ini;

namespace {

// 64 shifted left by 20 bits is 67,108,864 bytes. LerIniArquivo holds the file to it and read
// holds the text to it, so both ways in have the same limit.
constexpr std::size_t kMaxText = 64u << 20;

// Every line is blank, a comment, a section or a key with "=": any other line is a
// damaged text (a key cut short would lose its value unnoticed), refused with its
// number before anything is read.
void conferirLinhas(std::string_view t) {
  // A UTF-8 byte order mark would otherwise stand before the "[" of the first section, and that
  // line would be refused as neither section nor key.
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  std::size_t pos = 0, numero = 0;
  // The end is reached by setting pos one past the size. For "a=1\nb=2", seven characters long,
  // pos goes 0, 4, 8 and the loop stops. A final line break yields one more, empty, line, which
  // passes as blank.
  while (pos <= t.size()) {
    const std::size_t fim = t.find('\n', pos);
    // Trimmed before it is judged, so an indented key or section is recognised by its first real
    // character.
    const std::string linha = core::trimControl(t.substr(pos, fim == std::string_view::npos ? fim : fim - pos));
    pos = fim == std::string_view::npos ? t.size() + 1 : fim + 1;
    ++numero;
    if (linha.empty() || linha[0] == ';' || linha[0] == '#' || linha[0] == '[') continue;
    // An "=" anywhere is enough: "nNF=" passes as a key with an empty value, while "nNF" alone is
    // refused. The message quotes 60 characters at most.
    if (linha.find('=') == std::string::npos)
      throw EZAZiNFComException("Linha " + std::to_string(numero) + " do INI: \"" + linha.substr(0, 60) +
                                "\" não é seção nem chave=valor; o texto está danificado.");
  }
}

// Ties an enum member to its two conversions, so that one table entry serves both the writer and
// the reader. The def argument is the text handed on as the field's default.
template <class T, class E>
Field<T> code(std::string_view name, E T::*m, std::string (*toStr)(E), E (*fromStr)(std::string_view),
              std::string_view def = {}) {
  return fldOf<T>(name, strictCode(m, toStr, fromStr), {}, {}, def);
}

// ---- the field tables ----

const Table<TIde>& ideFields() {
  // Built once, on first use, like the other tables here. cUF and cMunFG are left out on purpose:
  // their defaults come from the issuer's address, so Reader::run reads them after [emit]. The two
  // defaults that begin with "$" are names, not codes; they pair with the ambiente and tpEmis that
  // read puts into the Context.
  static const Table<TIde> t{
      code<TIde>("tpAmb", &TIde::tpAmb, TipoAmbienteToStr, StrToTipoAmbiente, "$Ambiente"),
      fld<TIde>("modelo", Kind::Int, &TIde::modelo, "Modelo", {}, "62"),
      fld<TIde>("serie", Kind::Int, &TIde::serie, "Serie", {}, "1"),
      fld<TIde>("nNF", Kind::Int, &TIde::nNF),
      fld<TIde>("cNF", Kind::Int, &TIde::cNF),
      fld<TIde>("dhEmi", Kind::DateTimeFull, &TIde::dhEmi, {}, {}, "0"),
      code<TIde>("tpEmis", &TIde::tpEmis, TipoEmissaoToStr, StrToTipoEmissao, "$tpEmis"),
      code<TIde>("nSiteAutoriz", &TIde::nSiteAutoriz, SiteAutorizadorToStr, StrToSiteAutorizador, "0"),
      code<TIde>("finNFCom", &TIde::finNFCom, FinalidadeNFComToStr, StrToFinalidadeNFCom, "0"),
      code<TIde>("tpFat", &TIde::tpFat, TipoFaturamentoToStr, StrToTipoFaturamento, "0"),
      fld<TIde>("verProc", Kind::Text, &TIde::verProc, {}, {}, "ZAZiNFCom"),
      code<TIde>("indPrePago", &TIde::indPrePago, IndicadorNFComToStr, StrToIndicadorNFCom, "0"),
      code<TIde>("indCessaoMeiosRede", &TIde::indCessaoMeiosRede, IndicadorNFComToStr, StrToIndicadorNFCom, "0"),
      code<TIde>("indNotaEntrada", &TIde::indNotaEntrada, IndicadorNFComToStr, StrToIndicadorNFCom, "0"),
      // Carried with its time, which a date alone would lose.
      fld<TIde>("dhCont", Kind::DateTimeFull, &TIde::dhCont, {}, {}, "0"),
      fld<TIde>("xJust", Kind::Text, &TIde::xJust),
  };
  return t;
}

const Table<TgCompraGovReduzido>& compraGovFields() {
  using G = TgCompraGovReduzido;
  // Walked by the writer only. The reader takes these three keys one by one, because pRedutor
  // decides whether the two codes are looked at.
  static const Table<G> t{
      code<G>("tpEnteGov", &G::tpEnteGov, TipoEnteGovToStr, StrToTipoEnteGov),
      fld<G>("pRedutor", Kind::Float, &G::pRedutor),
      code<G>("tpOperGov", &G::tpOperGov, TipoOperGovToStr, StrToTipoOperGov),
  };
  return t;
}

std::vector<Field<TEndereco>> enderecoBase() {
  using E = TEndereco;
  // Returned by value, so each table below gets its own copy and the one with the country can
  // append to it.
  return {fld<E>("xLgr", Kind::Text, &E::xLgr),       fld<E>("nro", Kind::Text, &E::nro),
          fld<E>("xCpl", Kind::Text, &E::xCpl),       fld<E>("xBairro", Kind::Text, &E::xBairro),
          fld<E>("cMun", Kind::Int, &E::cMun),        fld<E>("xMun", Kind::Text, &E::xMun),
          fld<E>("CEP", Kind::Int, &E::CEP),          fld<E>("UF", Kind::Text, &E::UF),
          fld<E>("fone", Kind::Text, &E::fone),       fld<E>("email", Kind::Text, &E::email)};
}
const Table<TEndereco>& enderecoFields() {
  // The address without a country, used for the issuer and for the mailing address of [gFat].
  static const Table<TEndereco> t(enderecoBase());
  return t;
}
const Table<TEndereco>& enderecoPaisFields() {
  // The lambda is called on the spot so that the static table can be const and still be built in
  // steps. Only the recipient's address uses the country fields.
  static const Table<TEndereco> t([] {
    auto v = enderecoBase();
    v.push_back(fld<TEndereco>("cPais", Kind::Int, &TEndereco::cPais));
    v.push_back(fld<TEndereco>("xPais", Kind::Text, &TEndereco::xPais));
    return v;
  }());
  return t;
}

const Table<TEmit>& emitFields() {
  // These keys stand in [emit] together with those of enderecoFields. A key added to one table
  // must not exist in the other, or two members would share one value.
  static const Table<TEmit> t{
      fld<TEmit>("CNPJ", Kind::Text, &TEmit::CNPJ),   fld<TEmit>("IE", Kind::Text, &TEmit::IE),
      fld<TEmit>("IEUFDest", Kind::Text, &TEmit::IEUFDest),
      code<TEmit>("CRT", &TEmit::CRT, CRTNFComToStr, StrToCRTNFCom, "3"),
      fld<TEmit>("xNome", Kind::Text, &TEmit::xNome), fld<TEmit>("xFant", Kind::Text, &TEmit::xFant),
  };
  return t;
}

const Table<TDest>& destFields() {
  // Shares [dest] with the address table, under the same rule of distinct names. CNPJ and CPF have
  // a single key, CNPJCPF.
  static const Table<TDest> t{
      fld<TDest>("xNome", Kind::Text, &TDest::xNome),
      fld<TDest>("CNPJCPF", Kind::Text, &TDest::CNPJCPF),
      fld<TDest>("idOutros", Kind::Text, &TDest::idOutros),
      code<TDest>("indIEDest", &TDest::indIEDest, indIEDestNFComToStr, StrToindIEDestNFCom, "1"),
      fld<TDest>("IE", Kind::Text, &TDest::IE),
      fld<TDest>("IM", Kind::Text, &TDest::IM),
  };
  return t;
}

const Table<Tassinante>& assinanteFields() {
  using A = Tassinante;
  // [assinante] holds the main terminal only; additional ones go to numbered sections through
  // termAdicFields.
  static const Table<A> t{
      fld<A>("iCodAssinante", Kind::Text, &A::iCodAssinante),
      code<A>("tpAssinante", &A::tpAssinante, tpAssinanteToStr, StrTotpAssinante, "1"),
      code<A>("tpServUtil", &A::tpServUtil, tpServUtilToStr, StrTotpServUtil, "1"),
      fld<A>("nContrato", Kind::Text, &A::nContrato),
      fld<A>("dContratoIni", Kind::Date, &A::dContratoIni, {}, {}, "0"),
      fld<A>("dContratoFim", Kind::Date, &A::dContratoFim, {}, {}, "0"),
      fld<A>("NroTermPrinc", Kind::Text, &A::NroTermPrinc),
      fld<A>("cUFPrinc", Kind::Int, &A::cUFPrinc),
  };
  return t;
}

const Table<TTermAdicCollectionItem>& termAdicFields() {
  using T = TTermAdicCollectionItem;
  // NroTermAdic also marks the member as present: the reader ends the list at the first section
  // without that key.
  static const Table<T> t{fld<T>("NroTermAdic", Kind::Text, &T::NroTermAdic), fld<T>("cUFAdic", Kind::Int, &T::cUFAdic)};
  return t;
}

const Table<TgNF>& gNFFields() {
  // Serves two sections, [gSub] and [gCofat], each of which also holds a key of its parent group
  // written outside this table. serie is a text here, while ideFields has it as an integer.
  static const Table<TgNF> t{
      fld<TgNF>("CNPJ", Kind::Text, &TgNF::CNPJ),          fld<TgNF>("Modelo", Kind::Int, &TgNF::Modelo),
      fld<TgNF>("serie", Kind::Text, &TgNF::serie, "Serie"), fld<TgNF>("nNF", Kind::Int, &TgNF::nNF),
      fld<TgNF>("CompetEmis", Kind::Date, &TgNF::CompetEmis, {}, {}, "0"),
      fld<TgNF>("hash115", Kind::Text, &TgNF::hash115),
  };
  return t;
}

const Table<TDetCollectionItem>& detFields() {
  using D = TDetCollectionItem;
  // nItem is what makes [det001] count as an item when reading. The section is shared with
  // prodFields, so the names of the two tables must stay distinct.
  static const Table<D> t{
      fld<D>("nItem", Kind::Int, &D::nItem),
      fld<D>("chNFComAnt", Kind::Text, &D::chNFComAnt),
      fld<D>("nItemAnt", Kind::Int, &D::nItemAnt),
      fld<D>("infAdProd", Kind::Text, &D::infAdProd),
      code<D>("indNFComAntPapelFatCentral", &D::indNFComAntPapelFatCentral, IndicadorNFComToStr, StrToIndicadorNFCom,
              "0"),
  };
  return t;
}

const Table<TProd>& prodFields() {
  using P = TProd;
  // Product keys go straight into the item's [detNNN] section, without one of their own.
  static const Table<P> t{
      fld<P>("cProd", Kind::Text, &P::cProd),
      fld<P>("xProd", Kind::Text, &P::xProd),
      fld<P>("cClass", Kind::Text, &P::cClass),
      fld<P>("CFOP", Kind::Int, &P::CFOP),
      fld<P>("CNPJLD", Kind::Text, &P::CNPJLD),
      code<P>("uMed", &P::uMed, uMedToStr, StrTouMed),
      fld<P>("qFaturada", Kind::Float, &P::qFaturada),
      fld<P>("vItem", Kind::Float, &P::vItem),
      fld<P>("vDesc", Kind::Float, &P::vDesc),
      fld<P>("vOutro", Kind::Float, &P::vOutro),
      fld<P>("vProd", Kind::Float, &P::vProd),
      fld<P>("dExpiracao", Kind::Date, &P::dExpiracao, {}, {}, "0"),
      code<P>("indDevolucao", &P::indDevolucao, IndicadorNFComToStr, StrToIndicadorNFCom, "0"),
  };
  return t;
}

const Table<TICMS>& icmsFields() {
  using C = TICMS;
  // The reader looks at CST first and skips the group when it is empty, so the other keys of
  // [ICMSNNN] count only beside a CST.
  static const Table<C> t{
      code<C>("CST", &C::CST, CSTICMSNFComToStr, StrToCSTICMSNFCom), fld<C>("vBC", Kind::Float, &C::vBC),
      fld<C>("pICMS", Kind::Float, &C::pICMS),  fld<C>("vICMS", Kind::Float, &C::vICMS),
      fld<C>("pFCP", Kind::Float, &C::pFCP),    fld<C>("vFCP", Kind::Float, &C::vFCP),
      fld<C>("pRedBC", Kind::Float, &C::pRedBC), fld<C>("vICMSDeson", Kind::Float, &C::vICMSDeson),
      fld<C>("cBenef", Kind::Text, &C::cBenef),
      // The simplified regime's indicator, which the XML writes and the text would lose.
      code<C>("indSN", &C::indSN, IndicadorNFComToStr, StrToIndicadorNFCom, "0"),
  };
  return t;
}

const Table<TICMSUFDestCollectionItem>& icmsUFDestFields() {
  using U = TICMSUFDestCollectionItem;
  // vBCUFDest marks a member as present. The section name carries two numbers: [ICMSUFDest001002]
  // is the second destination of the first item.
  static const Table<U> t{
      fld<U>("cUFDest", Kind::Int, &U::cUFDest),         fld<U>("vBCUFDest", Kind::Float, &U::vBCUFDest),
      fld<U>("pFCPUFDest", Kind::Float, &U::pFCPUFDest), fld<U>("pICMSUFDest", Kind::Float, &U::pICMSUFDest),
      fld<U>("pICMSInter", Kind::Float, &U::pICMSInter), fld<U>("vFCPUFDest", Kind::Float, &U::vFCPUFDest),
      fld<U>("vICMSUFDest", Kind::Float, &U::vICMSUFDest), fld<U>("vICMSUFEmi", Kind::Float, &U::vICMSUFEmi),
      fld<U>("cBenefUFDest", Kind::Text, &U::cBenefUFDest),
  };
  return t;
}

const Table<TPIS>& pisFields() {
  // As with ICMS, a section with an empty CST is not read; the same holds for COFINS below.
  static const Table<TPIS> t{code<TPIS>("CST", &TPIS::CST, CSTPISNFComToStr, StrToCSTPISNFCom),
                             fld<TPIS>("vBC", Kind::Float, &TPIS::vBC), fld<TPIS>("pPIS", Kind::Float, &TPIS::pPIS),
                             fld<TPIS>("vPIS", Kind::Float, &TPIS::vPIS)};
  return t;
}
const Table<TCOFINS>& cofinsFields() {
  using C = TCOFINS;
  static const Table<C> t{code<C>("CST", &C::CST, CSTCOFINSNFComToStr, StrToCSTCOFINSNFCom),
                          fld<C>("vBC", Kind::Float, &C::vBC), fld<C>("pCOFINS", Kind::Float, &C::pCOFINS),
                          fld<C>("vCOFINS", Kind::Float, &C::vCOFINS)};
  return t;
}
const Table<TFUST>& fustFields() {
  // FUST and FUNTTEL have no CST, so the reader goes by vBC instead.
  static const Table<TFUST> t{fld<TFUST>("vBC", Kind::Float, &TFUST::vBC),
                              fld<TFUST>("pFUST", Kind::Float, &TFUST::pFUST),
                              fld<TFUST>("vFUST", Kind::Float, &TFUST::vFUST)};
  return t;
}
const Table<TFUNTTEL>& funttelFields() {
  using F = TFUNTTEL;
  static const Table<F> t{fld<F>("vBC", Kind::Float, &F::vBC), fld<F>("pFUNTTEL", Kind::Float, &F::pFUNTTEL),
                          fld<F>("vFUNTTEL", Kind::Float, &F::vFUNTTEL)};
  return t;
}
const Table<TretTrib>& retTribFields() {
  using R = TretTrib;
  // The reader goes by vRetPIS: the section has to give it a value for the other four to be read.
  static const Table<R> t{fld<R>("vRetPIS", Kind::Float, &R::vRetPIS), fld<R>("vRetCOFINS", Kind::Float, &R::vRetCOFINS),
                          fld<R>("vRetCSLL", Kind::Float, &R::vRetCSLL), fld<R>("vBCIRRF", Kind::Float, &R::vBCIRRF),
                          fld<R>("vIRRF", Kind::Float, &R::vIRRF)};
  return t;
}

const Table<TIBSCBS>& ibscbsFields() {
  using I = TIBSCBS;
  static const Table<I> t{code<I>("CST", &I::CST, CSTIBSCBSToStr, StrToCSTIBSCBS),
                          fld<I>("cClassTrib", Kind::Text, &I::cClassTrib),
                          code<I>("indDoacao", &I::indDoacao, IndicadorExToStr, StrToIndicadorEx)};
  return t;
}
const Table<TgIBSCBS>& gIBSCBSFields() {
  // Only the two amounts of the group itself. Its subgroups need sections of their own, because
  // pDif, vDif and others occur under the same names in several of them.
  static const Table<TgIBSCBS> t{fld<TgIBSCBS>("vBC", Kind::Float, &TgIBSCBS::vBC),
                                 fld<TgIBSCBS>("vIBS", Kind::Float, &TgIBSCBS::vIBS)};
  return t;
}
// State IBS, municipal IBS and CBS share one shape with their own rate and value keys.
template <class G>
Table<G> valoresFields(std::string_view p, std::string_view v, double G::*rate, double G::*value) {
  // The lambdas return a reference into the nested groups, so the same entry can be read from and
  // assigned to. With p "pIBSUF" and v "vIBSUF" the section holds these two keys followed by the
  // five common ones.
  return Table<G>{
      fld<G>(p, Kind::Float, rate),
      fld<G>(v, Kind::Float, value),
      fldOf<G>("pDif", nested<G>(Kind::Float, [](G& g) -> double& { return g.gDif.pDif; })),
      fldOf<G>("vDif", nested<G>(Kind::Float, [](G& g) -> double& { return g.gDif.vDif; })),
      fldOf<G>("vDevTrib", nested<G>(Kind::Float, [](G& g) -> double& { return g.gDevTrib.vDevTrib; })),
      fldOf<G>("pRedAliq", nested<G>(Kind::Float, [](G& g) -> double& { return g.gRed.pRedAliq; })),
      fldOf<G>("pAliqEfet", nested<G>(Kind::Float, [](G& g) -> double& { return g.gRed.pAliqEfet; })),
  };
}
const Table<TgIBSUFValores>& gIBSUFFields() {
  // The members are called pIBS and vIBS in both the state and the municipal type; only the INI
  // keys tell the two apart.
  static const Table<TgIBSUFValores> t =
      valoresFields<TgIBSUFValores>("pIBSUF", "vIBSUF", &TgIBSUFValores::pIBS, &TgIBSUFValores::vIBS);
  return t;
}
const Table<TgIBSMunValores>& gIBSMunFields() {
  static const Table<TgIBSMunValores> t =
      valoresFields<TgIBSMunValores>("pIBSMun", "vIBSMun", &TgIBSMunValores::pIBS, &TgIBSMunValores::vIBS);
  return t;
}
const Table<TgCBSValores>& gCBSFields() {
  // CBS has members of its own names, which is why the rate and the value are passed in as member
  // pointers.
  static const Table<TgCBSValores> t =
      valoresFields<TgCBSValores>("pCBS", "vCBS", &TgCBSValores::pCBS, &TgCBSValores::vCBS);
  return t;
}
const Table<TgTribRegular>& gTribRegularFields() {
  using R = TgTribRegular;
  // Nothing here has a default. The reader walks the table only when the section exists, so a text
  // without the group is not held to these codes.
  static const Table<R> t{code<R>("CSTReg", &R::CSTReg, CSTIBSCBSToStr, StrToCSTIBSCBS),
                          fld<R>("cClassTribReg", Kind::Text, &R::cClassTribReg),
                          fld<R>("pAliqEfetRegIBSUF", Kind::Float, &R::pAliqEfetRegIBSUF),
                          fld<R>("vTribRegIBSUF", Kind::Float, &R::vTribRegIBSUF),
                          fld<R>("pAliqEfetRegIBSMun", Kind::Float, &R::pAliqEfetRegIBSMun),
                          fld<R>("vTribRegIBSMun", Kind::Float, &R::vTribRegIBSMun),
                          fld<R>("pAliqEfetRegCBS", Kind::Float, &R::pAliqEfetRegCBS),
                          fld<R>("vTribRegCBS", Kind::Float, &R::vTribRegCBS)};
  return t;
}
const Table<TgTribCompraGov>& gTribCompraGovFields() {
  using C = TgTribCompraGov;
  // Same shape of names as the regular taxation above, yet a separate section, written only when
  // pAliqIBSUF is above zero.
  static const Table<C> t{fld<C>("pAliqIBSUF", Kind::Float, &C::pAliqIBSUF), fld<C>("vTribIBSUF", Kind::Float, &C::vTribIBSUF),
                          fld<C>("pAliqIBSMun", Kind::Float, &C::pAliqIBSMun),
                          fld<C>("vTribIBSMun", Kind::Float, &C::vTribIBSMun), fld<C>("pAliqCBS", Kind::Float, &C::pAliqCBS),
                          fld<C>("vTribCBS", Kind::Float, &C::vTribCBS)};
  return t;
}
const Table<TgEstornoCred>& estornoFields() {
  using E = TgEstornoCred;
  // Used at two levels: per item in [gEstornoCredNNN] and for the whole document in
  // [gEstornoCredTot].
  static const Table<E> t{fld<E>("vIBSEstCred", Kind::Float, &E::vIBSEstCred),
                          fld<E>("vCBSEstCred", Kind::Float, &E::vCBSEstCred)};
  return t;
}

const Table<TgProcRef>& gProcRefFields() {
  using R = TgProcRef;
  // qFaturada is read as an integer here, unlike the decimal one of prodFields. vItem decides
  // whether the reader takes the group.
  static const Table<R> t{
      fld<R>("vItem", Kind::Float, &R::vItem),   fld<R>("qFaturada", Kind::Int, &R::qFaturada),
      fld<R>("vProd", Kind::Float, &R::vProd),   fld<R>("vDesc", Kind::Float, &R::vDesc),
      fld<R>("vOutro", Kind::Float, &R::vOutro),
      code<R>("indDevolucao", &R::indDevolucao, IndicadorNFComToStr, StrToIndicadorNFCom, "0"),
      fld<R>("vBC", Kind::Float, &R::vBC),       fld<R>("pICMS", Kind::Float, &R::pICMS),
      fld<R>("vICMS", Kind::Float, &R::vICMS),   fld<R>("vPIS", Kind::Float, &R::vPIS),
      fld<R>("vCOFINS", Kind::Float, &R::vCOFINS),
  };
  return t;
}
const Table<TgProcCollectionItem>& gProcFields() {
  using P = TgProcCollectionItem;
  // nProcesso marks a member as present. These sections end in two digits after the item number:
  // [gProc00102] is the second process of item 1.
  static const Table<P> t{code<P>("tpProc", &P::tpProc, tpProcToStr, StrTotpProc, "0"),
                          fld<P>("nProcesso", Kind::Text, &P::nProcesso)};
  return t;
}
const Table<TgRessarc>& gRessarcFields() {
  using R = TgRessarc;
  // The group is read only when dRef has a value.
  static const Table<R> t{code<R>("tpRessarc", &R::tpRessarc, tpRessarcToStr, StrTotpRessarc, "0"),
                          fld<R>("dRef", Kind::Date, &R::dRef, {}, {}, "0"),
                          fld<R>("nProcesso", Kind::Text, &R::nProcesso),
                          fld<R>("nProtReclama", Kind::Text, &R::nProtReclama), fld<R>("xObs", Kind::Text, &R::xObs)};
  return t;
}

const Table<TpgtoCollectionItem>& pgtoFields() {
  using P = TpgtoCollectionItem;
  // The reader requires a value in nPag, not just the key, for a section to count as a payment.
  static const Table<P> t{fld<P>("nPag", Kind::Int, &P::nPag), fld<P>("idTransacao", Kind::Text, &P::idTransacao),
                          fld<P>("tpMeioPgto", Kind::Text, &P::tpMeioPgto), fld<P>("CNPJReceb", Kind::Text, &P::CNPJReceb),
                          fld<P>("CNPJBasePSP", Kind::Text, &P::CNPJBasePSP)};
  return t;
}

const Table<TTotal>& totalFields() {
  using T = TTotal;
  // The IBS and CBS totals are not in this table: they have sections of their own, which the
  // writer leaves out when their base is not above zero.
  static const Table<T> t{
      fld<T>("vProd", Kind::Float, &T::vProd),       fld<T>("vBC", Kind::Float, &T::vBC),
      fld<T>("vICMS", Kind::Float, &T::vICMS),       fld<T>("vICMSDeson", Kind::Float, &T::vICMSDeson),
      fld<T>("vFCP", Kind::Float, &T::vFCP),         fld<T>("vCOFINS", Kind::Float, &T::vCOFINS),
      fld<T>("vPIS", Kind::Float, &T::vPIS),         fld<T>("vFUNTTEL", Kind::Float, &T::vFUNTTEL),
      fld<T>("vFUST", Kind::Float, &T::vFUST),       fld<T>("vRetPIS", Kind::Float, &T::vRetPIS),
      fld<T>("vRetCOFINS", Kind::Float, &T::vRetCOFINS), fld<T>("vRetCSLL", Kind::Float, &T::vRetCSLL),
      fld<T>("vIRRF", Kind::Float, &T::vIRRF),       fld<T>("vDesc", Kind::Float, &T::vDesc),
      fld<T>("vOutro", Kind::Float, &T::vOutro),     fld<T>("vNF", Kind::Float, &T::vNF),
      fld<T>("vTotDFe", Kind::Float, &T::vTotDFe),
  };
  return t;
}
template <class G>
Table<G> tresFields(std::string_view v, double G::*dif, double G::*dev, double G::*val) {
  // State, municipal and CBS totals each have a deferral, a refund and a value; only the key of
  // the value, v, changes from one to the next.
  return Table<G>{fld<G>("vDif", Kind::Float, dif), fld<G>("vDevTrib", Kind::Float, dev), fld<G>(v, Kind::Float, val)};
}

const Table<TgFidelidade>& fidelidadeFields() {
  using F = TgFidelidade;
  // The point quantities are texts and so keep the digits and separators they were given.
  static const Table<F> t{fld<F>("qtdSaldoPts", Kind::Text, &F::qtdSaldoPts),
                          fld<F>("dRefSaldoPts", Kind::Date, &F::dRefSaldoPts, {}, {}, "0"),
                          fld<F>("qtdPtsResg", Kind::Text, &F::qtdPtsResg),
                          fld<F>("dRefResgPts", Kind::Date, &F::dRefResgPts, {}, {}, "0")};
  return t;
}
const Table<TgFat>& gFatFields() {
  using F = TgFat;
  // Shares [gFat] with the mailing address and urlQRCodePIX, so the key names of the three must
  // not meet.
  static const Table<F> t{fld<F>("CompetFat", Kind::Date, &F::CompetFat, {}, {}, "0"),
                          fld<F>("dVencFat", Kind::Date, &F::dVencFat, {}, {}, "0"),
                          fld<F>("dPerUsoIni", Kind::Date, &F::dPerUsoIni, {}, {}, "0"),
                          fld<F>("dPerUsoFim", Kind::Date, &F::dPerUsoFim, {}, {}, "0"),
                          fld<F>("codBarras", Kind::Text, &F::codBarras),
                          fld<F>("codDebAuto", Kind::Text, &F::codDebAuto),
                          fld<F>("codBanco", Kind::Text, &F::codBanco),
                          fld<F>("codAgencia", Kind::Text, &F::codAgencia)};
  return t;
}
const Table<TInfAdic>& infAdicFields() {
  static const Table<TInfAdic> t{fld<TInfAdic>("infAdFisco", Kind::Text, &TInfAdic::infAdFisco),
                                 fld<TInfAdic>("infCpl", Kind::Text, &TInfAdic::infCpl)};
  return t;
}
const Table<TinfRespTec>& respTecFields() {
  using R = TinfRespTec;
  static const Table<R> t{fld<R>("CNPJ", Kind::Text, &R::CNPJ), fld<R>("xContato", Kind::Text, &R::xContato),
                          fld<R>("email", Kind::Text, &R::email), fld<R>("fone", Kind::Text, &R::fone)};
  return t;
}
const Table<TProcDFe>& procFields() {
  using P = TProcDFe;
  // The key appears under the general name chDFe, with chNFCom as its second name. Only the writer
  // walks this table: Reader::run does not touch procNFCom.
  static const Table<P> t{code<P>("tpAmb", &P::tpAmb, TipoAmbienteToStr, StrToTipoAmbiente),
                          fld<P>("verAplic", Kind::Text, &P::verAplic),
                          fld<P>("chDFe", Kind::Text, &P::chDFe, "chNFCom"),
                          fld<P>("dhRecbto", Kind::DateTimeFull, &P::dhRecbto),
                          fld<P>("nProt", Kind::Text, &P::nProt),
                          fld<P>("digVal", Kind::Text, &P::digVal),
                          fld<P>("cStat", Kind::Int, &P::cStat),
                          fld<P>("xMotivo", Kind::Text, &P::xMotivo)};
  return t;
}

// 7 becomes "007", the form in which the numbered sections are written.
std::string n3(int n) { return idx(n, 3); }

// ---- writing ----

class Writer {
 public:
  // Keeps a reference, so the document has to outlive the Writer; GravarIni meets this by using
  // the Writer within one expression.
  explicit Writer(const TNFCom& n) : n_(n) {}

  std::string run() {
    // Checked before the first line is written: a document without a valid key gives an exception
    // and no partial text.
    if (!validAccessKey(n_.infNFCom.ID))
      throw EZAZiNFComException("NFCom Inconsistente para gerar INI. Chave Inválida.");
    // Texts written outside the tables pass through escaped here; one added without it could break
    // the line structure of the INI.
    ini_.WriteString("infNFCom", "ID", escaped(n_.infNFCom.ID));
    // The stored number is first mapped to a version code, so the text is that of the code and not
    // a print of the number.
    ini_.WriteString("infNFCom", "versao", VersaoNFComToStr(DblToVersaoNFCom(n_.infNFCom.Versao)));
    const TIde& i = n_.Ide;
    ini_.WriteString("ide", "cUF", std::to_string(i.cUF));
    all("ide", ideFields(), i);
    ini_.WriteString("ide", "cMunFG", std::to_string(i.cMunFG));
    // The reader uses the same test on pRedutor, so the two agree on when the group exists. The
    // references in refDFe depend on it as well.
    if (i.gCompraGov.pRedutor > 0) {
      all("ide", compraGovFields(), i.gCompraGov);
      int k = 0;
      for (const auto& r : i.gCompraGov.refDFe)
        ini_.WriteString("refDFe" + checked("refDFe", ++k, 3), "refDFeAnt", escaped(r.refDFeAnt));
    }
    all("emit", emitFields(), n_.Emit);
    all("emit", enderecoFields(), n_.Emit.EnderEmit);
    all("dest", destFields(), n_.Dest);
    all("dest", enderecoPaisFields(), n_.Dest.EnderDest);
    all("assinante", assinanteFields(), n_.assinante);
    list("TermAdic", 3, termAdicFields(), n_.assinante.TermAdic);
    ini_.WriteString("gSub", "chNFCom", escaped(n_.gSub.chNFCom));
    ini_.WriteString("gSub", "motSub", motSubToStr(n_.gSub.motSub));
    all("gSub", gNFFields(), n_.gSub.gNF);
    ini_.WriteString("gCofat", "chNFComLocal", escaped(n_.gCofat.chNFComLocal));
    all("gCofat", gNFFields(), n_.gCofat.gNF);

    int k = 0;
    // Numbered by position from 1, not by nItem: the reader walks [det001], [det002] and so on
    // without a gap.
    for (const auto& d : n_.Det) item(checked("det", ++k, 3), d);

    list("pgtoVinc", 2, pgtoFields(), n_.pgtoVinc.pgto);
    all("total", totalFields(), n_.Total);
    const TIBSCBSTot& b = n_.Total.IBSCBSTot;
    // With no base, none of the total sections appears. The reader tests for the sections
    // themselves, so the group then keeps its initial values.
    if (b.vBCIBSCBS > 0) {
      ini_.WriteString("IBSCBSTot", "vBCIBSCBS", decimal(b.vBCIBSCBS));
      ini_.WriteString("gIBS", "vIBS", decimal(b.gIBS.vIBS));
      // These small tables are built the first time a document with such totals is written and
      // then reused.
      static const auto uf = tresFields<TgIBSUFTot>("vIBSUF", &TgIBSUFTot::vDif, &TgIBSUFTot::vDevTrib, &TgIBSUFTot::vIBSUF);
      static const auto mun =
          tresFields<TgIBSMunTot>("vIBSMun", &TgIBSMunTot::vDif, &TgIBSMunTot::vDevTrib, &TgIBSMunTot::vIBSMun);
      static const auto cbs = tresFields<TgCBS>("vCBS", &TgCBS::vDif, &TgCBS::vDevTrib, &TgCBS::vCBS);
      all("gIBSUFTot", uf, b.gIBS.gIBSUFTot);
      all("gIBSMunTot", mun, b.gIBS.gIBSMunTot);
      all("gCBSTot", cbs, b.gCBS);
      all("gEstornoCredTot", estornoFields(), b.gEstornoCred);
    }
    all("gFidelidade", fidelidadeFields(), n_.gFidelidade);
    all("gFat", gFatFields(), n_.gFat);
    all("gFat", enderecoFields(), n_.gFat.enderCorresp);
    ini_.WriteString("gFat", "urlQRCodePIX", escaped(n_.gFat.gPIX.urlQRCodePIX));
    ini_.WriteString("gFatCentral", "CNPJ", escaped(n_.gFatCentral.CNPJ));
    ini_.WriteString("gFatCentral", "cUF", std::to_string(n_.gFatCentral.cUF));
    // The counter is shared with the item loop above and has to start again from zero.
    k = 0;
    for (const auto& a : n_.autXML)
      ini_.WriteString("autXML" + checked("autXML", ++k, 2), "CNPJCPF", escaped(a.CNPJCPF));
    all("infAdic", infAdicFields(), n_.infAdic);
    all("infRespTec", respTecFields(), n_.infRespTec);
    all("procNFCom", procFields(), n_.procNFCom);

    // Removes blank lines first and only then turns LF into CRLF. In the other order "\n\n" would
    // no longer occur in the text, since a CR would stand between the two.
    std::string text = core::replaceAll(ini_.toText(), "\n\n", "\n");
    return core::replaceAll(text, "\n", "\r\n");
  }

 private:
  static std::string checked(std::string_view group, int n, int width) {
    // The width sets the highest number, 999 for three digits and 99 for two. The reader looks no
    // further than that, so a longer list has to fail here and not lose its tail.
    return checkedIndex<EZAZiNFComException>("NFCom", group, n, width);
  }
  template <class T>
  void all(const std::string& section, const Table<T>& table, const T& obj) {
    writeAll(ini_, section, table, obj);
  }
  template <class T, class L>
  void list(const std::string& prefix, int width, const Table<T>& table, const L& items) {
    // With prefix "ICMSUFDest001" and width 3, the second member goes to [ICMSUFDest001002].
    int i = 0;
    for (const auto& item : items) all(prefix + checked(prefix, ++i, width), table, item);
  }

  void item(const std::string& nnn, const TDetCollectionItem& d) {
    // nnn is the item's three-digit number. It is appended to each group name below, which is how
    // the reader finds the parts of one item.
    all("det" + nnn, detFields(), d);
    all("det" + nnn, prodFields(), d.Prod);
    const TImposto& t = d.Imposto;
    // Belongs to TImposto and not to TICMS, so icmsFields cannot carry it although it stands in
    // the same section.
    ini_.WriteString("ICMS" + nnn, "indSemCST", IndicadorNFComToStr(t.indSemCST));
    all("ICMS" + nnn, icmsFields(), t.ICMS);
    list("ICMSUFDest" + nnn, 3, icmsUFDestFields(), t.ICMSUFDest);
    all("PIS" + nnn, pisFields(), t.PIS);
    all("COFINS" + nnn, cofinsFields(), t.COFINS);
    all("FUST" + nnn, fustFields(), t.FUST);
    all("FUNTTEL" + nnn, funttelFields(), t.FUNTTEL);
    all("retTrib" + nnn, retTribFields(), t.retTrib);
    const TIBSCBS& b = t.IBSCBS;
    // The base decides for the whole block: without one, neither the CST nor a credit reversal is
    // written for the item.
    if (b.gIBSCBS.vBC > 0) {
      all("IBSCBS" + nnn, ibscbsFields(), b);
      all("gIBSCBS" + nnn, gIBSCBSFields(), b.gIBSCBS);
      all("gIBSUF" + nnn, gIBSUFFields(), b.gIBSCBS.gIBSUF);
      all("gIBSMun" + nnn, gIBSMunFields(), b.gIBSCBS.gIBSMun);
      all("gCBS" + nnn, gCBSFields(), b.gIBSCBS.gCBS);
      // Each optional subgroup is recognised by its first rate. A section written with zeros would
      // be read back as a group that is present.
      if (b.gIBSCBS.gTribRegular.pAliqEfetRegIBSUF > 0)
        all("gTribRegular" + nnn, gTribRegularFields(), b.gIBSCBS.gTribRegular);
      if (b.gIBSCBS.gTribCompraGov.pAliqIBSUF > 0)
        all("gTribCompraGov" + nnn, gTribCompraGovFields(), b.gIBSCBS.gTribCompraGov);
      if (b.gEstornoCred.vIBSEstCred > 0 || b.gEstornoCred.vCBSEstCred > 0)
        all("gEstornoCred" + nnn, estornoFields(), b.gEstornoCred);
    }
    all("gProcRef" + nnn, gProcRefFields(), d.gProcRef);
    // Two digits here, against three in most lists; the reader's loop for gProc must use the same
    // width.
    list("gProc" + nnn, 2, gProcFields(), d.gProcRef.gProc);
    all("gRessarc" + nnn, gRessarcFields(), d.gRessarc);
  }

  const TNFCom& n_;
  TIniFile ini_;
};

// ---- reading ----

class Reader {
 public:
  // The Reader holds references to the document, the INI and the context, so all three must
  // outlive it. The numbered sections are gathered once for the gap checks of semLacuna.
  Reader(TNFCom& n, const TIniFile& ini, const Context& c) : n_(n), ini_(ini), c_(c), secoes_(ini) {}

  void run() {
    // A text without versao takes the version set on the component, through the Context.
    n_.infNFCom.Versao = number(chain(ini_, "infNFCom", "versao", c_.versao), 0, "[infNFCom] versao");
    TIde& i = n_.Ide;
    all("ide", ideFields(), i);
    TgCompraGovReduzido& g = i.gCompraGov;
    // Read ahead of the codes: only a reducer above zero makes them mandatory, so a text without
    // the group is not refused for lacking them.
    g.pRedutor = number(S("ide", "pRedutor"), 0, "[ide] pRedutor");
    if (g.pRedutor > 0) {
      g.tpEnteGov = codigo(StrToTipoEnteGov, "ide", "tpEnteGov");
      g.tpOperGov = codigo(StrToTipoOperGov, "ide", "tpOperGov");
      int k = 1;
      // Leaves k at the first number missing, which is what semLacuna needs. The upper bound is
      // the highest number three digits can name.
      for (; k <= 999 && has("refDFe" + n3(k), "refDFeAnt"); ++k)
        g.refDFe.New().refDFeAnt = S("refDFe" + n3(k), "refDFeAnt");
      semLacuna("refDFe", k, 999, 3, [&](const std::string& s) { return has(s, "refDFeAnt"); });
    }
    all("emit", emitFields(), n_.Emit);
    all("emit", enderecoFields(), n_.Emit.EnderEmit);
    {
      // Finds the issuer's state code by trying the codes from 11 to 53: "SP" stops at 35. pd_uf
      // keeps an empty or foreign UF from matching a code that has no state. This needs the [emit]
      // address, hence its place after it.
      int uf = 0;
      for (int c = 11; c <= 53 && uf == 0; ++c)
        if (CUFtoUF(c) == n_.Emit.EnderEmit.UF && pd_uf(n_.Emit.EnderEmit.UF)) uf = c;
      i.cUF = integerOr(S("ide", "cUF"), uf, "[ide] cUF");
      // Falls back to the issuer's city when [ide] gives none.
      i.cMunFG = integerOr(S("ide", "cMunFG"), n_.Emit.EnderEmit.cMun, "[ide] cMunFG");
    }
    all("dest", destFields(), n_.Dest);
    all("dest", enderecoPaisFields(), n_.Dest.EnderDest);
    all("assinante", assinanteFields(), n_.assinante);
    {
      int k = 1;
      for (; k <= 999 && has("TermAdic" + n3(k), "NroTermAdic"); ++k)
        all("TermAdic" + n3(k), termAdicFields(), n_.assinante.TermAdic.New());
      semLacuna("TermAdic", k, 999, 3, [&](const std::string& s) { return has(s, "NroTermAdic"); });
    }
    n_.gSub.chNFCom = S("gSub", "chNFCom");
    // The default "01" matters because codigo refuses texts outside the table: a document without
    // [gSub] must still read.
    n_.gSub.motSub = codigo(StrTomotSub, "gSub", "motSub", "01");
    all("gSub", gNFFields(), n_.gSub.gNF);
    n_.gCofat.chNFComLocal = S("gCofat", "chNFComLocal");
    all("gCofat", gNFFields(), n_.gCofat.gNF);

    {
      int k = 1;
      for (; k <= 999 && has("det" + n3(k), "nItem"); ++k) item(n3(k), n_.Det.New());
      semLacuna("det", k, 999, 3, [&](const std::string& s) { return has(s, "nItem"); });
      // Tests the value and not the key, so a section with a bare "nPag=" ends the list. The same
      // test goes to semLacuna, to keep both in agreement on what a member is.
      const auto pago = [&](const std::string& s) { return !S(s, "nPag").empty(); };
      for (k = 1; k <= 99 && pago("pgtoVinc" + idx(k, 2)); ++k)
        all("pgtoVinc" + idx(k, 2), pgtoFields(), n_.pgtoVinc.pgto.New());
      semLacuna("pgtoVinc", k, 99, 2, pago);
    }
    all("total", totalFields(), n_.Total);
    // From here on, sections are tested by name, so an absent one leaves its part of the totals
    // untouched.
    if (ini_.HasSection("IBSCBSTot")) {
      TIBSCBSTot& b = n_.Total.IBSCBSTot;
      b.vBCIBSCBS = number(S("IBSCBSTot", "vBCIBSCBS"), 0, "[IBSCBSTot] vBCIBSCBS");
      // The state and municipal totals belong to gIBS and are read only when [gIBS] exists;
      // [gCBSTot] and [gEstornoCredTot] do not depend on it.
      if (ini_.HasSection("gIBS")) {
        b.gIBS.vIBS = number(S("gIBS", "vIBS"), 0, "[gIBS] vIBS");
        static const auto uf = tresFields<TgIBSUFTot>("vIBSUF", &TgIBSUFTot::vDif, &TgIBSUFTot::vDevTrib, &TgIBSUFTot::vIBSUF);
        static const auto mun =
            tresFields<TgIBSMunTot>("vIBSMun", &TgIBSMunTot::vDif, &TgIBSMunTot::vDevTrib, &TgIBSMunTot::vIBSMun);
        if (ini_.HasSection("gIBSUFTot")) all("gIBSUFTot", uf, b.gIBS.gIBSUFTot);
        if (ini_.HasSection("gIBSMunTot")) all("gIBSMunTot", mun, b.gIBS.gIBSMunTot);
      }
      static const auto cbs = tresFields<TgCBS>("vCBS", &TgCBS::vDif, &TgCBS::vDevTrib, &TgCBS::vCBS);
      if (ini_.HasSection("gCBSTot")) all("gCBSTot", cbs, b.gCBS);
      if (ini_.HasSection("gEstornoCredTot")) all("gEstornoCredTot", estornoFields(), b.gEstornoCred);
    }
    all("gFidelidade", fidelidadeFields(), n_.gFidelidade);
    all("gFat", gFatFields(), n_.gFat);
    all("gFat", enderecoFields(), n_.gFat.enderCorresp);
    n_.gFat.gPIX.urlQRCodePIX = S("gFat", "urlQRCodePIX");
    n_.gFatCentral.CNPJ = S("gFatCentral", "CNPJ");
    n_.gFatCentral.cUF = integerOr(S("gFatCentral", "cUF"), 0, "[gFatCentral] cUF");
    {
      // Punctuation is dropped before the test, so a section whose CNPJCPF has no digit at all
      // ends the list.
      const auto digitos = [&](const std::string& s) { return platform::dfe::onlyDigits(S(s, "CNPJCPF")); };
      int k = 1;
      for (; k <= 99 && !digitos("autXML" + idx(k, 2)).empty(); ++k)
        n_.autXML.New().CNPJCPF = digitos("autXML" + idx(k, 2));
      semLacuna("autXML", k, 99, 2, [&](const std::string& s) { return !digitos(s).empty(); });
    }
    all("infAdic", infAdicFields(), n_.infAdic);
    if (ini_.HasSection("infRespTec")) all("infRespTec", respTecFields(), n_.infRespTec);
  }

 private:
  // "EX" stands for an address abroad, which has no state code.
  static bool pd_uf(const std::string& uf) { return uf.size() == 2 && uf != "EX"; }
  std::string S(const std::string& sec, std::string_view key, std::string def = {}) const {
    return chain(ini_, sec, key, std::move(def));
  }
  bool has(const std::string& sec, std::string_view key) const { return ini_.HasKey(sec, key); }
  // A numbered list ends at its first missing member `fim`; a member numbered past
  // that gap would be dropped without a word (an item, a payment the document then
  // lacks), so it refuses the text, naming both sections. The sections past the end
  // are found by their numbers, without trying every index.
  template <class F>
  void semLacuna(const std::string& prefixo, int fim, int max, int largura, F&& presente) const {
    std::string primeira;
    // Starts above any valid number, so the first member found past the gap is accepted. After
    // that only a lower number replaces it, which makes the message name the nearest one whatever
    // the order of the text.
    int menor = max + 1;
    // With TermAdic001, 002 and 004 the caller's loop stops at 3. TermAdic004 is then found here,
    // and the error names [TermAdic004] and the missing [TermAdic003].
    for (const std::string& sec : secoes_.after(prefixo, largura, fim)) {
      // The number is the last largura characters of the name: "det007" with width 3 gives 7.
      const int j = std::stoi(sec.substr(sec.size() - static_cast<std::size_t>(largura)));
      // A later section that lacks the marking key is no member and does not count as a gap.
      if (j < menor && presente(sec)) {
        menor = j;
        primeira = sec;
      }
    }
    if (!primeira.empty())
      throw EZAZiNFComException("A seção [" + primeira + "] vem depois da falta de [" + prefixo + idx(fim, largura) +
                                "]; os membros do grupo não seguem em sequência.");
  }
  // A code outside its table refuses the text, naming where it stands.
  template <class E>
  E codigo(E (*fromStr)(std::string_view), const std::string& sec, std::string_view key, std::string def = {}) const {
    // An absent key gives def, which goes through the same conversion; without a def, fromStr
    // receives an empty text and decides on it.
    const std::string v = S(sec, key, std::move(def));
    try {
      return fromStr(v);
    } catch (const std::exception& e) {
      refusedAt(e, "[" + sec + "] " + std::string(key));
    }
  }
  // Absent or empty: the default; anything else must be an integer.
  static int integerOr(const std::string& t, int def, std::string_view lugar) {
    if (emptyValue(t)) return def;
    bool ok = false;
    int v = integer(t, ok);
    // Relied on to raise: past this line v is a value that was really read.
    if (!ok) unreadableInteger(t, lugar);
    return v;
  }
  template <class T>
  void all(const std::string& section, const Table<T>& table, T& obj) {
    readAll(ini_, section, table, obj, c_);
  }

  void item(const std::string& nnn, TDetCollectionItem& d) {
    all("det" + nnn, detFields(), d);
    all("det" + nnn, prodFields(), d.Prod);
    TImposto& t = d.Imposto;
    // Both reads hang on CST, so an item without ICMS keeps indSemCST as it was, even when the
    // section gives it.
    if (!S("ICMS" + nnn, "CST").empty()) {
      t.indSemCST = codigo(StrToIndicadorNFCom, "ICMS" + nnn, "indSemCST", "0");
      all("ICMS" + nnn, icmsFields(), t.ICMS);
    }
    {
      int k = 1;
      // The item number is part of the prefix, so the gap check sees only the destinations of this
      // item.
      for (; k <= 999 && has("ICMSUFDest" + nnn + n3(k), "vBCUFDest"); ++k)
        all("ICMSUFDest" + nnn + n3(k), icmsUFDestFields(), t.ICMSUFDest.New());
      semLacuna("ICMSUFDest" + nnn, k, 999, 3, [&](const std::string& s) { return has(s, "vBCUFDest"); });
    }
    if (!S("PIS" + nnn, "CST").empty()) all("PIS" + nnn, pisFields(), t.PIS);
    if (!S("COFINS" + nnn, "CST").empty()) all("COFINS" + nnn, cofinsFields(), t.COFINS);
    // These tests look at the text, not the amount: a vBC of "0" is a value and the group is read.
    if (!S("FUST" + nnn, "vBC").empty()) all("FUST" + nnn, fustFields(), t.FUST);
    if (!S("FUNTTEL" + nnn, "vBC").empty()) all("FUNTTEL" + nnn, funttelFields(), t.FUNTTEL);
    if (!S("retTrib" + nnn, "vRetPIS").empty()) all("retTrib" + nnn, retTribFields(), t.retTrib);
    TIBSCBS& b = t.IBSCBS;
    // The nesting of the tests follows that of the groups: subgroups are looked for only when
    // [gIBSCBSNNN] exists, while the credit reversal needs only [IBSCBSNNN].
    if (ini_.HasSection("IBSCBS" + nnn)) {
      all("IBSCBS" + nnn, ibscbsFields(), b);
      if (ini_.HasSection("gIBSCBS" + nnn)) {
        TgIBSCBS& g = b.gIBSCBS;
        all("gIBSCBS" + nnn, gIBSCBSFields(), g);
        if (ini_.HasSection("gIBSUF" + nnn)) all("gIBSUF" + nnn, gIBSUFFields(), g.gIBSUF);
        if (ini_.HasSection("gIBSMun" + nnn)) all("gIBSMun" + nnn, gIBSMunFields(), g.gIBSMun);
        if (ini_.HasSection("gCBS" + nnn)) all("gCBS" + nnn, gCBSFields(), g.gCBS);
        if (ini_.HasSection("gTribRegular" + nnn)) all("gTribRegular" + nnn, gTribRegularFields(), g.gTribRegular);
        if (ini_.HasSection("gTribCompraGov" + nnn))
          all("gTribCompraGov" + nnn, gTribCompraGovFields(), g.gTribCompraGov);
      }
      if (ini_.HasSection("gEstornoCred" + nnn)) all("gEstornoCred" + nnn, estornoFields(), b.gEstornoCred);
    }
    // The processes hang on their parent: without a vItem in [gProcRefNNN] the [gProc...] sections
    // are neither read nor checked for gaps.
    if (!S("gProcRef" + nnn, "vItem").empty()) {
      all("gProcRef" + nnn, gProcRefFields(), d.gProcRef);
      int k = 1;
      for (; k <= 99 && has("gProc" + nnn + idx(k, 2), "nProcesso"); ++k)
        all("gProc" + nnn + idx(k, 2), gProcFields(), d.gProcRef.gProc.New());
      semLacuna("gProc" + nnn, k, 99, 2, [&](const std::string& s) { return has(s, "nProcesso"); });
    }
    if (!S("gRessarc" + nnn, "dRef").empty()) all("gRessarc" + nnn, gRessarcFields(), d.gRessarc);
  }

  TNFCom& n_;
  const TIniFile& ini_;
  const Context& c_;
  NumberedSections secoes_;
};

}  // namespace

// A new Writer for each call, so no section of an earlier document is left in the text.
std::string TNFComIniWriter::GravarIni() const { return Writer(NFCom).run(); }

void TNFComIniReader::read(const std::string& text, bool decodeEscapes) {
  // Tested before the decoding and the line check, which both work through the whole text.
  if (text.size() > kMaxText) throw EZAZiNFComException("Texto INI grande demais.");
  std::string t = core::decodeLegacyText(text);
  // Runs before the escapes are decoded, so a line number in the error is one the user can find in
  // the text given.
  conferirLinhas(t);
  TIniFile ini = TIniFile::fromText(decodeEscapes ? unescape(t, false) : t, true);
  Context c;
  // What the text may leave out: the version, the environment and the emission type set on this
  // reader.
  c.versao = VersaoNFComToStr(VersaoDF);
  c.ambiente = std::to_string(Ambiente);
  c.tpEmis = std::to_string(tpEmis);
  // Read into a copy: a text refused half-way leaves the document as it was.
  TNFCom lido = NFCom;
  // Works on locals that live until the end of read, as the references held by the Reader require.
  Reader(lido, ini, c).run();
  NFCom = std::move(lido);
}

bool TNFComIniReader::LerIni(const std::string& iniText) {
  if (looksLikeIni(iniText)) {
    // A text passed directly has its escapes decoded as a whole before it is split into keys;
    // LerIniArquivo passes false and skips that step.
    read(iniText, true);
    return true;
  }
  // Otherwise the name of an INI file.
  if (!possibleIniFileName(iniText)) throw EZAZiNFComException("String INI informada não é válida.");
  return LerIniArquivo(iniText);
}

bool TNFComIniReader::LerIniArquivo(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw EZAZiNFComException("Arquivo: " + file.string() + " não encontrado.");
  // On failure file_size returns the largest value of its type, which is above the limit, so a
  // file whose size cannot be found is refused here too.
  if (std::filesystem::file_size(file, ec) > kMaxText) throw EZAZiNFComException("Texto INI grande demais.");
  // The limit is given again for the reading itself, since the file may have grown after its size
  // was taken.
  read(leitura::TextoDoArquivo<EZAZiNFComException>(file, kMaxText, "um texto INI"), false);
  return true;
}

}  // namespace orvane::dfe::nfcom
