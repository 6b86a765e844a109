// The keys of the CT-e's INI sections, one table per group.
#include "dfe/cte/interchange/fields.h"

namespace orvane::dfe::cte::interchange {

using K = Kind;

namespace {

// An address member of a party: the key's field of the party's address group.
template <class T, class A, class F>
Member<T> addr(Kind kind, A T::*group, F A::*m) {
  // Joins two member pointers into one access: with enderToma and cMun it gives t.enderToma.cMun.
  // Both are captured by value because the function outlives this call. The return type F&
  // matters, since without it the lambda would return a copy and not the member itself.
  return nested<T>(kind, [group, m](T& t) -> F& { return (t.*group).*m; });
}

// The address keys of a party with a full address, in the layout's order.
template <class T>
void addAddress(std::vector<Field<T>>& v, TEndereco T::*a, bool withCountry) {
  // The keys are appended to the caller's vector, not returned as a table, so that a party can
  // place its own keys before and after the address.
  v.push_back(fldOf<T>("xLgr", addr(K::Text, a, &TEndereco::xLgr)));
  v.push_back(fldOf<T>("nro", addr(K::Text, a, &TEndereco::nro)));
  v.push_back(fldOf<T>("xCpl", addr(K::Text, a, &TEndereco::xCpl)));
  v.push_back(fldOf<T>("xBairro", addr(K::Text, a, &TEndereco::xBairro)));
  // Handled as a number, like CEP below. The kind is written by hand beside the member pointer, so
  // it has to be changed together with the member's type.
  v.push_back(fldOf<T>("cMun", addr(K::Int, a, &TEndereco::cMun)));
  v.push_back(fldOf<T>("xMun", addr(K::Text, a, &TEndereco::xMun)));
  // A number keeps no leading zeros: 01001000 is held as 1001000, so the eight digits have to be
  // restored wherever the code is shown as text.
  v.push_back(fldOf<T>("CEP", addr(K::Int, a, &TEndereco::CEP)));
  v.push_back(fldOf<T>("UF", addr(K::Text, a, &TEndereco::UF)));
  // Only toma4Fields passes false, because it adds the two country keys itself with other
  // defaults. The defaults here belong together: 1058 and BRASIL name the same country, so one
  // should not change without the other.
  if (withCountry) {
    // The legacy names of the sender's country stay readable.
    v.push_back(fldOf<T>("cPais", addr(K::Int, a, &TEndereco::cPais), "", "PaisCod|cPais", "1058"));
    v.push_back(fldOf<T>("xPais", addr(K::Text, a, &TEndereco::xPais), "", "Pais|xPais", "BRASIL"));
  }
}

template <class T>
Table<T> tableOf(std::vector<Field<T>> v) {
  // The vector is taken by value and moved into the table. A temporary, such as the result of
  // partyFields, is not copied at all; a named vector is copied once, when the static of its
  // caller is built.
  return Table<T>(std::move(v));
}

}  // namespace

const Table<TIde>& ideFields() {
  using T = TIde;
  // Built at the first call and then shared, unchanged, by all callers. A default is therefore
  // fixed text, the same for each document, which is why the entries for tpEmis and tpAmb hold the
  // names $tpEmis and $Ambiente and not a code.
  static const Table<T> t{
      fld("cCT", K::Int, &T::cCT, "", "", "0"),
      fld("CFOP", K::Int, &T::CFOP, "", "", "0"),
      fld("natOp", K::Text, &T::natOp),
      fldOf("forPag", listCode(&T::forPag, &FormaPagamentoCTeToStr, &StrToFormaPagamentoCTe), "", "", "0"),
      fld("modelo", K::Int, &T::modelo, "mod", "", "57"),
      fld("serie", K::Int, &T::serie, "", "", "1"),
      fld("nCT", K::Int, &T::nCT, "", "", "0"),
      fld("dhEmi", K::DateTimeFull, &T::dhEmi, "", "", "0"),
      fldOf("tpImp", strictList(&T::tpImp, &tpImpToStr, &StrTotpImp, "TZAZiTipoImpressao"), "", "", "1"),
      fldOf("tpEmis", listCode(&T::tpEmis, &tpEmisToStr, &StrTotpEmis), "", "", "$tpEmis"),
      fldOf("tpAmb", listCode(&T::tpAmb, &tpAmbToStr, &StrTotpAmb), "", "", "$Ambiente"),
      fldOf("procEmi", strictList(&T::procEmi, &procEmiToStr, &StrToprocEmi, "TZAZiProcessoEmissao"), "", "", "0"),
      fld("verProc", K::Text, &T::verProc, "", "", "ZAZiCTe"),
      fld("dhCont", K::DateTimeFull, &T::dhCont, "", "", "0"),
      fld("xJust", K::Text, &T::xJust),
      fldOf("tpCTe", listCode(&T::tpCTe, &TipoCTeToStr, &StrToTipoCTe), "", "", "0"),
      fld("refCTe", K::Text, &T::refCTe),
      fld("cMunEnv", K::Int, &T::cMunEnv, "", "", "0"),
      fld("xMunEnv", K::Text, &T::xMunEnv),
      fld("UFEnv", K::Text, &T::UFEnv),
      fldOf("modal", strictCode(&T::modal, &ModalToStr, &StrToModal), "", "", "01"),
      fldOf("tpServ", listCode(&T::tpServ, &TipoServicoCTeToStr, &StrToTipoServicoCTe), "", "", "0"),
      fld("cMunIni", K::Int, &T::cMunIni, "", "", "0"),
      fld("xMunIni", K::Text, &T::xMunIni),
      fld("UFIni", K::Text, &T::UFIni),
      fld("cMunFim", K::Int, &T::cMunFim, "", "", "0"),
      fld("xMunFim", K::Text, &T::xMunFim),
      fld("UFFim", K::Text, &T::UFFim),
      fldOf("retira", listCode(&T::retira, &RetiraCTeToStr, &StrToRetiraCTe), "", "", "0"),
      fld("xDetRetira", K::Text, &T::xDetRetira, "", "", "", KeepIfEmpty),
      fldOf("indGlobalizado", strictCode(&T::indGlobalizado, &IndicadorToStr, &StrToIndicador), "", "", "0"),
      fldOf("indIEToma", strictCode(&T::indIEToma, &IndIEDestToStr, &StrToIndIEDest), "", "", "1"),
      // Read again after the sequence, with the issuer's state as its default.
      fld("cUF", K::Int, &T::cUF, "", "", "0"),
  };
  return t;
}

const Table<TIde>& ideGtveFields() {
  using T = TIde;
  // Fills the same TIde as ideFields and has no key in common with it, so applying both to one
  // record does not overwrite anything.
  static const Table<T> t{
      fld("dhSaidaOrig", K::DateTimeFull, &T::dhSaidaOrig, "", "", "0"),
      fld("dhChegadaDest", K::DateTimeFull, &T::dhChegadaDest, "", "", "0"),
  };
  return t;
}

const Table<TgCompraGovReduzido>& compraGovFields() {
  using T = TgCompraGovReduzido;
  // None of the three keys has a default. pRedutor is read as Float, unlike the ICMS rates further
  // down, which are Dec4.
  static const Table<T> t{
      fldOf("tpEnteGov", strictCode(&T::tpEnteGov, &TipoEnteGovToStr, &StrToTipoEnteGov)),
      fld("pRedutor", K::Float, &T::pRedutor),
      fldOf("tpOperGov", strictCode(&T::tpOperGov, &TipoOperGovToStr, &StrToTipoOperGov)),
  };
  return t;
}

const Table<TToma4>& toma4Fields() {
  using T = TToma4;
  // The table is assembled in several steps, so a lambda called on the spot does the work and the
  // static stays const. It runs once, at the first call.
  static const Table<T> t = [] {
    std::vector<Field<T>> v{
        fldOf("toma", listCode(&T::toma, &TomadorCTeToStr, &StrToTomadorCTe), "", "", "0"),
        fld("CNPJCPF", K::Text, &T::CNPJCPF),
        fld("IE", K::Text, &T::IE),
        fld("xNome", K::Text, &T::xNome),
        fld("xFant", K::Text, &T::xFant),
        fld("fone", K::Text, &T::fone),
    };
    // Passing false leaves out the country keys with their legacy names and their Brazilian
    // defaults.
    addAddress(v, &T::enderToma, false);
    // Without these keys the taker's country stays at 0 with an empty name; it is not assumed to
    // be 1058 and BRASIL as for the sender and the other parties.
    v.push_back(fldOf<T>("cPais", addr(K::Int, &T::enderToma, &TEndereco::cPais), "", "", "0"));
    v.push_back(fldOf<T>("xPais", addr(K::Text, &T::enderToma, &TEndereco::xPais)));
    // Added after the address because the vector keeps the order of the keys, and the initial list
    // above can hold only what comes before it.
    v.push_back(fld("email", K::Text, &T::email));
    return tableOf(v);
  }();
  return t;
}

const Table<TCompl>& complFields() {
  using T = TCompl;
  // Ties the entries below to the fluxo group, so that xOrig, xDest and xRota are plain keys of
  // the section although they are stored one level down, in t.fluxo.
  auto flux = [](std::nullptr_t, std::string TFluxo::*m) { return addr(K::Text, &T::fluxo, m); };
  static const Table<T> t{
      fld("xCaracAd", K::Text, &T::xCaracAd),
      fld("xCaracSer", K::Text, &T::xCaracSer),
      fld("xEmi", K::Text, &T::xEmi),
      fldOf("xOrig", flux(nullptr, &TFluxo::xOrig)),
      fldOf("xDest", flux(nullptr, &TFluxo::xDest)),
      fldOf("xRota", flux(nullptr, &TFluxo::xRota)),
  };
  return t;
}

const Table<TCompl>& complTailFields() {
  using T = TCompl;
  // The remaining keys of the same TCompl. They do not overlap with complFields, so the two tables
  // can be applied to one record at separate moments.
  static const Table<T> t{
      fld("origCalc", K::Text, &T::origCalc),
      fld("destCalc", K::Text, &T::destCalc),
      fld("xObs", K::Text, &T::xObs),
  };
  return t;
}

const Table<TObsContCollectionItem>& obsFields() {
  using T = TObsContCollectionItem;
  // The list of accepted names contains the key's own name as well as the short one. Leaving the
  // own name out of the list would drop it from the alternatives.
  static const Table<T> t{
      fld("xCampo", K::Text, &T::xCampo, "", "xCampo|Campo"),
      fld("xTexto", K::Text, &T::xTexto, "", "xTexto|Texto"),
  };
  return t;
}

const Table<TEmit>& emitFields() {
  using T = TEmit;
  // The issuer's address is a TEnderEmit and not a TEndereco, so addAddress does not fit. The
  // parameter m is auto because the members differ in type: xLgr is text and cMun a number.
  auto e = [](Kind k, auto m) { return addr(k, &T::enderEmit, m); };
  // fone goes into the address here, while for the taker, the sender and the other parties it is a
  // member of the party itself. There are no country keys.
  static const Table<T> t{
      fld("CNPJ", K::Text, &T::CNPJ),
      fld("IE", K::Text, &T::IE),
      fld("xNome", K::Text, &T::xNome),
      fld("xFant", K::Text, &T::xFant),
      fldOf("CRT", listCode(&T::CRT, &CRTCTeToStr, &StrToCRTCTe)),
      fldOf("xLgr", e(K::Text, &TEnderEmit::xLgr)),
      fldOf("nro", e(K::Text, &TEnderEmit::nro)),
      fldOf("xCpl", e(K::Text, &TEnderEmit::xCpl)),
      fldOf("xBairro", e(K::Text, &TEnderEmit::xBairro)),
      fldOf("cMun", e(K::Int, &TEnderEmit::cMun)),
      fldOf("xMun", e(K::Text, &TEnderEmit::xMun)),
      fldOf("CEP", e(K::Int, &TEnderEmit::CEP)),
      fldOf("UF", e(K::Text, &TEnderEmit::UF)),
      fldOf("fone", e(K::Text, &TEnderEmit::fone)),
  };
  return t;
}

const Table<TRem>& remFields() {
  using T = TRem;
  // Not built with partyFields, because the sender has xFant as well and its email comes before
  // the address, not after it.
  static const Table<T> t = [] {
    std::vector<Field<T>> v{
        fld("CNPJCPF", K::Text, &T::CNPJCPF), fld("IE", K::Text, &T::IE),   fld("xNome", K::Text, &T::xNome),
        fld("xFant", K::Text, &T::xFant),     fld("fone", K::Text, &T::fone), fld("email", K::Text, &T::email),
    };
    addAddress(v, &T::enderReme, true);
    return tableOf(v);
  }();
  return t;
}

const Table<TLocColeta>& locColetaFields() {
  using T = TLocColeta;
  // The address members lie directly in TLocColeta, so plain fld entries reach them without addr.
  // CEP and the country are not among the keys.
  static const Table<T> t{
      fld("CNPJCPF", K::Text, &T::CNPJCPF), fld("xNome", K::Text, &T::xNome),     fld("xLgr", K::Text, &T::xLgr),
      fld("nro", K::Text, &T::nro),         fld("xCpl", K::Text, &T::xCpl),       fld("xBairro", K::Text, &T::xBairro),
      fld("cMun", K::Int, &T::cMun),        fld("xMun", K::Text, &T::xMun),       fld("UF", K::Text, &T::UF),
  };
  return t;
}

namespace {

// The dispatcher's, the receiver's and the recipient's sections share one layout.
template <class T>
std::vector<Field<T>> partyFields(TEndereco T::*a) {
  // T is deduced from the address pointer, so &TExped::enderExped is enough to choose the party. A
  // type used here must have the members CNPJCPF, IE, xNome, fone and email, or the call does not
  // compile.
  std::vector<Field<T>> v{
      fld("CNPJCPF", K::Text, &T::CNPJCPF),
      fld("IE", K::Text, &T::IE),
      fld("xNome", K::Text, &T::xNome),
      fld("fone", K::Text, &T::fone),
  };
  addAddress(v, a, true);
  v.push_back(fld("email", K::Text, &T::email));
  // A vector and not a finished table, so that destFields can still add a key of its own.
  return v;
}

}  // namespace

const Table<TExped>& expedFields() {
  // The section has no key beyond the shared ones, so the vector goes straight into the table. A
  // key needed for this party alone would have to be added the way destFields does it.
  static const Table<TExped> t = tableOf(partyFields(&TExped::enderExped));
  return t;
}

const Table<TReceb>& recebFields() {
  static const Table<TReceb> t = tableOf(partyFields(&TReceb::enderReceb));
  return t;
}

const Table<TDest>& destFields() {
  static const Table<TDest> t = [] {
    auto v = partyFields(&TDest::enderDest);
    // ISUF belongs to the recipient only. It must be added before tableOf, because the table is
    // const once it is built.
    v.push_back(fld("ISUF", K::Text, &TDest::ISUF));
    return tableOf(v);
  }();
  return t;
}

const Table<TVPrest>& vPrestFields() {
  using T = TVPrest;
  static const Table<T> t{fld("vTPrest", K::Dec4, &T::vTPrest), fld("vRec", K::Dec4, &T::vRec)};
  return t;
}

const Table<TCompCollectionItem>& compFields() {
  using T = TCompCollectionItem;
  // Describes a single component; the table knows nothing of the total in vPrestFields, and a
  // vComp changed here does not alter vTPrest.
  static const Table<T> t{fld("xNome", K::Text, &T::xNome), fld("vComp", K::Dec4, &T::vComp)};
  return t;
}

const Table<TImp>& impFields() {
  using T = TImp;
  static const Table<T> t{
      fld("vTotTrib", K::Dec4, &T::vTotTrib),
      fld("infAdFisco", K::Text, &T::infAdFisco),
      fld("vTotDFe", K::Dec4, &T::vTotDFe),
  };
  return t;
}

namespace {

template <class T>
Field<T> cst() {
  // The same entry opens the six ICMS tables that have a CST. Each group is a type of its own, and
  // with no argument to deduce it from, T has to be named, as in cst<T>(). Another converter set
  // here takes effect in all six.
  return fldOf("CST", strictCode(&T::CST, &CSTICMSToStr, &StrToCSTICMS));
}

}  // namespace

const Table<TCST00>& icms00Fields() {
  using T = TCST00;
  // The table only copies values and calculates nothing. With vBC 1000 and pICMS 12 the section
  // must still give vICMS 120 itself; a different amount would be stored as it stands.
  static const Table<T> t{cst<T>(), fld("vBC", K::Dec4, &T::vBC), fld("pICMS", K::Dec4, &T::pICMS),
                          fld("vICMS", K::Dec4, &T::vICMS)};
  return t;
}

const Table<TCST20>& icms20Fields() {
  using T = TCST20;
  // Adds the base reduction to the keys of icms00Fields, and also vICMSDeson and cBenef, which the
  // tables for 45, 60, 90 and the other state have too.
  static const Table<T> t{cst<T>(),
                          fld("pRedBC", K::Dec4, &T::pRedBC),
                          fld("vBC", K::Dec4, &T::vBC),
                          fld("pICMS", K::Dec4, &T::pICMS),
                          fld("vICMS", K::Dec4, &T::vICMS),
                          fld("vICMSDeson", K::Dec4, &T::vICMSDeson),
                          fld("cBenef", K::Text, &T::cBenef)};
  return t;
}

const Table<TCST45>& icms45Fields() {
  using T = TCST45;
  // No base, rate or tax amount: besides the CST this group holds only the relieved amount and the
  // benefit code.
  static const Table<T> t{cst<T>(), fld("vICMSDeson", K::Dec4, &T::vICMSDeson), fld("cBenef", K::Text, &T::cBenef)};
  return t;
}

const Table<TCST60>& icms60Fields() {
  using T = TCST60;
  // Here the amount comes before the rate, the other way round from the tables for 00, 20 and 90.
  // Copying a line from one of those means checking its place.
  static const Table<T> t{cst<T>(),
                          fld("vBCSTRet", K::Dec4, &T::vBCSTRet),
                          fld("vICMSSTRet", K::Dec4, &T::vICMSSTRet),
                          fld("pICMSSTRet", K::Dec4, &T::pICMSSTRet),
                          fld("vCred", K::Dec4, &T::vCred),
                          fld("vICMSDeson", K::Dec4, &T::vICMSDeson),
                          fld("cBenef", K::Text, &T::cBenef)};
  return t;
}

const Table<TCST90>& icms90Fields() {
  using T = TCST90;
  // The keys of icms20Fields with vCred added between vICMS and vICMSDeson.
  static const Table<T> t{cst<T>(),
                          fld("pRedBC", K::Dec4, &T::pRedBC),
                          fld("vBC", K::Dec4, &T::vBC),
                          fld("pICMS", K::Dec4, &T::pICMS),
                          fld("vICMS", K::Dec4, &T::vICMS),
                          fld("vCred", K::Dec4, &T::vCred),
                          fld("vICMSDeson", K::Dec4, &T::vICMSDeson),
                          fld("cBenef", K::Text, &T::cBenef)};
  return t;
}

const Table<TICMSOutraUF>& icmsOutraUFFields() {
  using T = TICMSOutraUF;
  // Base, reduction, rate and amount carry the suffix OutraUF, which keeps them apart from the
  // keys of icms90Fields. vICMSDeson and cBenef have no suffix, so those two alone do not tell
  // which group a section means.
  static const Table<T> t{cst<T>(),
                          fld("pRedBCOutraUF", K::Dec4, &T::pRedBCOutraUF),
                          fld("vBCOutraUF", K::Dec4, &T::vBCOutraUF),
                          fld("pICMSOutraUF", K::Dec4, &T::pICMSOutraUF),
                          fld("vICMSOutraUF", K::Dec4, &T::vICMSOutraUF),
                          fld("vICMSDeson", K::Dec4, &T::vICMSDeson),
                          fld("cBenef", K::Text, &T::cBenef)};
  return t;
}

const Table<TICMSUFFim>& icmsUFFimFields() {
  using T = TICMSUFFim;
  // The key text and the member pointer are given separately, and the compiler cannot see a
  // mismatch. Names as close as vICMSUFFim and vICMSUFIni, both Dec4, would swap two amounts
  // without any error. The group has no CST.
  static const Table<T> t{fld("vBCUFFim", K::Dec4, &T::vBCUFFim),     fld("pFCPUFFim", K::Dec4, &T::pFCPUFFim),
                          fld("pICMSUFFim", K::Dec4, &T::pICMSUFFim), fld("pICMSInter", K::Dec4, &T::pICMSInter),
                          fld("pICMSInterPart", K::Dec4, &T::pICMSInterPart),
                          fld("vFCPUFFim", K::Dec4, &T::vFCPUFFim),   fld("vICMSUFFim", K::Dec4, &T::vICMSUFFim),
                          fld("vICMSUFIni", K::Dec4, &T::vICMSUFIni)};
  return t;
}

const Table<TinfTribFed>& infTribFedFields() {
  using T = TinfTribFed;
  // Five independent amounts without bases, rates or a total, and without a default for a missing
  // key.
  static const Table<T> t{fld("vPIS", K::Dec4, &T::vPIS), fld("vCOFINS", K::Dec4, &T::vCOFINS),
                          fld("vIR", K::Dec4, &T::vIR), fld("vINSS", K::Dec4, &T::vINSS),
                          fld("vCSLL", K::Dec4, &T::vCSLL)};
  return t;
}

const Table<TInfCarga>& infCargaFields() {
  using T = TInfCarga;
  static const Table<T> t{fld("vCarga", K::Dec4, &T::vCarga), fld("proPred", K::Text, &T::proPred),
                          fld("xOutCat", K::Text, &T::xOutCat), fld("vCargaAverb", K::Dec4, &T::vCargaAverb)};
  return t;
}

const Table<TInfQCollectionItem>& infQFields() {
  using T = TInfQCollectionItem;
  // cUnid has no default, so the table supplies no unit for a quantity that comes without one. It
  // does not check that tpMed fits the unit either.
  static const Table<T> t{fldOf("cUnid", strictCode(&T::cUnid, &UnidMedToStr, &StrToUnidMed)),
                          fld("tpMed", K::Text, &T::tpMed), fld("qCarga", K::Dec4, &T::qCarga)};
  return t;
}

const Table<TInfNFCollectionItem>& infNFFields() {
  using T = TInfNFCollectionItem;
  // modelo is a coded value here and names no default, whereas in ideFields the key of the same
  // name is a number that starts at 57. The two dates default to 0, while the amounts have no
  // default at all.
  static const Table<T> t{
      fld("nRoma", K::Text, &T::nRoma),
      fld("nPed", K::Text, &T::nPed),
      fldOf("modelo", strictCode(&T::modelo, &ModeloNFCTeToStr, &StrToModeloNFCTe), "mod"),
      fld("serie", K::Text, &T::serie),
      fld("nDoc", K::Text, &T::nDoc),
      fld("dEmi", K::Date, &T::dEmi, "", "", "0"),
      fld("vBC", K::Dec4, &T::vBC),
      fld("vICMS", K::Dec4, &T::vICMS),
      fld("vBCST", K::Dec4, &T::vBCST),
      fld("vST", K::Dec4, &T::vST),
      fld("vProd", K::Dec4, &T::vProd),
      fld("vNF", K::Dec4, &T::vNF),
      fld("nCFOP", K::Int, &T::nCFOP),
      fld("nPeso", K::Dec4, &T::nPeso),
      fld("PIN", K::Text, &T::PIN),
      fld("dPrev", K::Date, &T::dPrev, "", "", "0"),
  };
  return t;
}

const Table<TInfOutrosCollectionItem>& infOutrosFields() {
  using T = TInfOutrosCollectionItem;
  // nDoc, dEmi and dPrev repeat keys of infNFFields, but they belong to another record type, so a
  // change to one table does not carry over to the other.
  static const Table<T> t{
      fldOf("tpDoc", listCode(&T::tpDoc, &TipoDocumentoCTeToStr, &StrToTipoDocumentoCTe)),
      fld("descOutros", K::Text, &T::descOutros),
      fld("nDoc", K::Text, &T::nDoc),
      fld("dEmi", K::Date, &T::dEmi, "", "", "0"),
      fld("vDocFisc", K::Dec4, &T::vDocFisc),
      fld("dPrev", K::Date, &T::dPrev, "", "", "0"),
  };
  return t;
}

const Table<TInfDCeCollectionItem>& infDCeFields() {
  // Only chave is accepted for this document; the alternative name chNFe exists in infNFeFields
  // alone.
  static const Table<TInfDCeCollectionItem> t{fld("chave", K::Text, &TInfDCeCollectionItem::chave)};
  return t;
}

const Table<TVeicNovosCollectionItem>& veicNovosFields() {
  using T = TVeicNovosCollectionItem;
  static const Table<T> t{fld("chassi", K::Text, &T::chassi), fld("cCor", K::Text, &T::cCor),
                          fld("xCor", K::Text, &T::xCor),     fld("cMod", K::Text, &T::cMod),
                          fld("vUnit", K::Dec4, &T::vUnit),   fld("vFrete", K::Dec4, &T::vFrete)};
  return t;
}

const Table<TFat>& fatFields() {
  using T = TFat;
  // vLiq is a value of its own and is not worked out from the others: 1000 less 50 is stored as
  // 950 only if the section says 950.
  static const Table<T> t{fld("nFat", K::Text, &T::nFat), fld("vOrig", K::Dec4, &T::vOrig),
                          fld("vDesc", K::Dec4, &T::vDesc), fld("vLiq", K::Dec4, &T::vLiq)};
  return t;
}

const Table<TinfRespTec>& infRespTecFields() {
  using T = TinfRespTec;
  static const Table<T> t{fld("CNPJ", K::Text, &T::CNPJ), fld("xContato", K::Text, &T::xContato),
                          fld("email", K::Text, &T::email), fld("fone", K::Text, &T::fone)};
  return t;
}

const Table<TDupCollectionItem>& dupFields() {
  using T = TDupCollectionItem;
  // dVenc is a date without a time, so its kind is Date, as for dEmi and dPrev, and not the
  // DateTimeFull of the dhEmi in ideFields.
  static const Table<T> t{fld("nDup", K::Text, &T::nDup), fld("dVenc", K::Date, &T::dVenc, "", "", "0"),
                          fld("vDup", K::Dec4, &T::vDup)};
  return t;
}

const Table<TInfNFeCollectionItem>& infNFeFields() {
  using T = TInfNFeCollectionItem;
  // The member is chave, but the list of names puts chNFe first and keeps chave as the second one,
  // so sections written with either name can be read.
  static const Table<T> t{fld("chave", K::Text, &T::chave, "", "chNFe|chave"), fld("PIN", K::Text, &T::PIN),
                          fld("dPrev", K::Date, &T::dPrev, "", "", "0")};
  return t;
}

const Table<TinfUnidTranspCollectionItem>& unidTranspFields() {
  using T = TinfUnidTranspCollectionItem;
  // A unit without a type takes code 1. qtdRat is a Float, unlike the Dec4 amounts and quantities
  // of the cargo tables.
  static const Table<T> t{fldOf("tpUnidTransp", strictCode(&T::tpUnidTransp, &UnidTranspToStr, &StrToUnidTransp), "",
                                "", "1"),
                          fld("idUnidTransp", K::Text, &T::idUnidTransp), fld("qtdRat", K::Float, &T::qtdRat)};
  return t;
}

const Table<TinfUnidCargaCollectionItem>& unidCargaFields() {
  using T = TinfUnidCargaCollectionItem;
  // Has the same shape as unidTranspFields, but the type codes go through converters of their own,
  // so the default 1 is looked up in a different list.
  static const Table<T> t{fldOf("tpUnidCarga", strictCode(&T::tpUnidCarga, &UnidCargaToStr, &StrToUnidCarga), "", "",
                                "1"),
                          fld("idUnidCarga", K::Text, &T::idUnidCarga), fld("qtdRat", K::Float, &T::qtdRat)};
  return t;
}

const Table<TLacreCollectionItem>& lacreFields() {
  static const Table<TLacreCollectionItem> t{fld("nLacre", K::Text, &TLacreCollectionItem::nLacre)};
  return t;
}

const Table<TRodo>& rodoFields() {
  using T = TRodo;
  // lota has an empty default and carries KeepIfEmpty, so the table itself does not choose a code
  // when the key is missing; contrast toma in toma4Fields, which falls back to 0.
  static const Table<T> t{fld("RNTRC", K::Text, &T::RNTRC), fld("dPrev", K::Date, &T::dPrev, "", "", "0"),
                          fldOf("lota", listCode(&T::lota, &LotacaoCTeToStr, &StrToLotacaoCTe), "", "", "",
                                KeepIfEmpty),
                          fld("CIOT", K::Text, &T::CIOT)};
  return t;
}

const Table<TOccCollectionItem>& occFields() {
  using T = TOccCollectionItem;
  // Does for emiOcc what addr does for an address. m is copied into the inner lambda because it is
  // a parameter of e and is gone once e returns. The explicit std::string& is needed to reach the
  // member and not a copy of it.
  auto e = [](std::string TEmiOCC::*m) {
    return nested<T>(K::Text, [m](T& o) -> std::string& { return o.emiOcc.*m; });
  };
  // CNPJ, cInt, IE, UF and fone are those of the order's issuer, although they stand unprefixed
  // beside the order's own serie, nOcc and dEmi.
  static const Table<T> t{fld("serie", K::Text, &T::serie),  fld("nOcc", K::Int, &T::nOcc),
                          fld("dEmi", K::Date, &T::dEmi, "", "", "0"), fldOf("CNPJ", e(&TEmiOCC::CNPJ)),
                          fldOf("cInt", e(&TEmiOCC::cInt)),  fldOf("IE", e(&TEmiOCC::IE)),
                          fldOf("UF", e(&TEmiOCC::UF)),      fldOf("fone", e(&TEmiOCC::fone))};
  return t;
}

const Table<TValePedCollectionItem>& valePedFields() {
  using T = TValePedCollectionItem;
  static const Table<T> t{fld("CNPJForn", K::Text, &T::CNPJForn), fld("nCompra", K::Text, &T::nCompra),
                          fld("CNPJPg", K::Text, &T::CNPJPg), fld("vValePed", K::Dec4, &T::vValePed)};
  return t;
}

const Table<TVeicCollectionItem>& veicFields() {
  using T = TVeicCollectionItem;
  // Reaches the text members of the owner, which is stored inside the vehicle as Prop.
  auto p = [](std::string TProp::*m) {
    return nested<T>(K::Text, [m](T& v) -> std::string& { return v.Prop.*m; });
  };
  // Filled in by hand because the code lies in v.Prop.tpProp, one level down, while the list and
  // code helpers in this table are given a member pointer of the vehicle itself.
  Member<T> propTp;
  propTp.kind = K::Code;
  propTp.getCode = [](const T& v) { return TipoProprietarioToStr(v.Prop.tpProp); };
  // This converter takes the text alone and gives no success flag, so the function reports true
  // whenever the conversion returns.
  propTp.setCode = [](T& v, std::string_view s) {
    v.Prop.tpProp = StrToTipoProprietario(s);
    return true;
  };
  // CNPJ, RNTRC, xNome and IE without a prefix mean the owner. UF and tpProp already belong to the
  // vehicle, so the owner's versions are called PropUF and ProptpProp; dropping the prefix would
  // give one section two entries with the same key.
  static const Table<T> t{
      fld("cInt", K::Text, &T::cInt),
      fld("RENAVAM", K::Text, &T::RENAVAM),
      fld("placa", K::Text, &T::placa),
      fld("tara", K::Int, &T::tara),
      fld("capKG", K::Int, &T::capKG),
      fld("capM3", K::Int, &T::capM3),
      fldOf("tpProp", listCode(&T::tpProp, &TipoPropriedadeCTeToStr, &StrToTipoPropriedadeCTe), "", "", "",
            KeepIfEmpty),
      fldOf("tpVeic", listCode(&T::tpVeic, &TipoVeiculoCTeToStr, &StrToTipoVeiculoCTe), "", "", "", KeepIfEmpty),
      fldOf("tpRod", strictCode(&T::tpRod, &TipoRodadoToStr, &StrToTipoRodado), "", "", "", KeepIfEmpty),
      fldOf("tpCar", strictCode(&T::tpCar, &TipoCarroceriaToStr, &StrToTipoCarroceria), "", "", "", KeepIfEmpty),
      fld("UF", K::Text, &T::UF),
      // The owner, in the vehicle's section or in a section of its own.
      fldOf("CNPJ", p(&TProp::CNPJCPF)),
      fldOf("RNTRC", p(&TProp::RNTRC)),
      fldOf("xNome", p(&TProp::xNome)),
      fldOf("IE", p(&TProp::IE)),
      fldOf("PropUF", p(&TProp::UF), "", "", "@UF"),
      fldOf("ProptpProp", propTp, "", "", "", KeepIfEmpty),
  };
  return t;
}

const Table<TMotoCollectionItem>& motoFields() {
  using T = TMotoCollectionItem;
  // A driver is identified by CPF alone, so the key is not the combined CNPJCPF that the taker,
  // the sender and the other parties use.
  static const Table<T> t{fld("xNome", K::Text, &T::xNome), fld("CPF", K::Text, &T::CPF)};
  return t;
}

}  // namespace orvane::dfe::cte::interchange
