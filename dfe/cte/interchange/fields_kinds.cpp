// The keys of the CT-e's INI sections of the previous documents, the transport modes,
// the substitution, IBS/CBS, the payment links, the protocol and the groups of the
// simplified CT-e, the CT-e OS and the GTV-e.
#include "dfe/cte/interchange/fields.h"

namespace orvane::dfe::cte::interchange {

using K = Kind;

namespace {

// Builds the Member for a field that sits one struct deeper than the section's own type. The
// accessor first applies `group` to reach the sub-struct and then `m` to reach the field, so for
// cTar it yields t.tarifa.cTar. It returns a reference because the same accessor has to serve
// writing into the model as well as reading from it. Both member pointers are captured by value,
// so the accessor stays valid after this call returns.
template <class T, class G, class F>
Member<T> in(Kind kind, G T::*group, F G::*m) {
  // The explicit F& return type matters: a lambda without it would deduce plain F and hand back a
  // copy, and a value set through that would not reach the model.
  return nested<T>(kind, [group, m](T& t) -> F& { return (t.*group).*m; });
}

}  // namespace

// ---- previous documents ----

const Table<TEmiDocAntCollectionItem>& emiDocAntFields() {
  using T = TEmiDocAntCollectionItem;
  // The table is built on the first call and lives until the program ends, so callers may keep the
  // returned reference. Initialization of a local static is thread-safe, and being const the table
  // can then be shared. The other tables here follow the same pattern. The order of the entries is
  // the order in which the keys are walked.
  static const Table<T> t{fld("CNPJCPF", K::Text, &T::CNPJCPF), fld("IE", K::Text, &T::IE), fld("UF", K::Text, &T::UF),
                          fld("xNome", K::Text, &T::xNome)};
  return t;
}

const Table<TIdDocAntPapCollectionItem>& idDocAntPapFields() {
  using T = TIdDocAntPapCollectionItem;
  // The document number, series and subseries are text, so leading zeros in them have a place to
  // survive. Only tpDoc goes through a pair of conversion functions, and dEmi carries the default
  // "0".
  static const Table<T> t{
      fldOf("tpDoc", listCode(&T::tpDoc, &TipoDocumentoAnteriorCTeToStr, &StrToTipoDocumentoAnteriorCTe)),
      fld("serie", K::Text, &T::serie), fld("subser", K::Text, &T::subser), fld("nDoc", K::Text, &T::nDoc),
      fld("dEmi", K::DateTime, &T::dEmi, "", "", "0")};
  return t;
}

// ---- transport modes ----

const Table<TAereo>& aereoFields() {
  using T = TAereo;
  // Three structs share this one flat section: the first five keys belong to TAereo itself, CL,
  // cTar and vTar to its tarifa, and xDime and cIMP to its natCarga. Because the section is flat,
  // a key added for one of the groups must not repeat a name used by another. vTar is Dec4 here
  // but Float in dutoFields, so the two entries are not interchangeable.
  static const Table<T> t{
      fld("nMinu", K::Int, &T::nMinu),
      fld("nOCA", K::Text, &T::nOCA),
      fld("dPrevAereo", K::DateTime, &T::dPrevAereo, "", "", "0"),
      fld("xLAgEmi", K::Text, &T::xLAgEmi),
      fld("IdT", K::Text, &T::IdT),
      fldOf("CL", in(K::Text, &T::tarifa, &TTarifa::CL)),
      fldOf("cTar", in(K::Text, &T::tarifa, &TTarifa::cTar)),
      fldOf("vTar", in(K::Dec4, &T::tarifa, &TTarifa::vTar)),
      fldOf("xDime", in(K::Text, &T::natCarga, &TNatCarga::xDime)),
      fldOf("cIMP", in(K::Text, &T::natCarga, &TNatCarga::cIMP)),
  };
  return t;
}

// Shares its item type with infTotAPFields, so the compiler accepts either table where the other
// is meant. The quantities are text here, which leaves room for entries that are not plain
// numbers.
const Table<TPeriCollectionItem>& periFields() {
  using T = TPeriCollectionItem;
  static const Table<T> t{fld("nONU", K::Text, &T::nONU),         fld("xNomeAE", K::Text, &T::xNomeAE),
                          fld("xClaRisco", K::Text, &T::xClaRisco), fld("grEmb", K::Text, &T::grEmb),
                          fld("qTotProd", K::Text, &T::qTotProd), fld("qVolTipo", K::Text, &T::qVolTipo),
                          fld("pontoFulgor", K::Text, &T::pontoFulgor), fld("qTotEmb", K::Text, &T::qTotEmb)};
  return t;
}

const Table<TPeriCollectionItem>& infTotAPFields() {
  using T = TPeriCollectionItem;
  // qTotProd is bound to the same member as in periFields, so a value read through one table is
  // the value written through the other. The unit uniAP is described only here.
  static const Table<T> t{fld("qTotProd", K::Text, &T::qTotProd),
                          fldOf("uniAP", listCode(&T::uniAP, &UniMedCTeToStr, &StrToUniMedCTe))};
  return t;
}

const Table<TAquav>& aquavFields() {
  using T = TAquav;
  // The two coded keys differ in their binding: direc uses listCode and tpNav uses strictCode. The
  // choice is made per key, so keep it when entries are moved or copied. nBooking is text and yet
  // has the default "0".
  static const Table<T> t{
      fld("vPrest", K::Dec4, &T::vPrest),
      fld("vAFRMM", K::Dec4, &T::vAFRMM),
      fld("nBooking", K::Text, &T::nBooking, "", "", "0"),
      fld("nCtrl", K::Text, &T::nCtrl),
      fld("xNavio", K::Text, &T::xNavio),
      fld("nViag", K::Text, &T::nViag),
      fldOf("direc", listCode(&T::direc, &DirecaoCTeToStr, &StrToDirecaoCTe)),
      fld("prtEmb", K::Text, &T::prtEmb),
      fld("prtTrans", K::Text, &T::prtTrans),
      fld("prtDest", K::Text, &T::prtDest),
      fldOf("tpNav", strictCode(&T::tpNav, &TipoNavegacaoToStr, &StrToTipoNavegacao)),
      fld("irin", K::Text, &T::irin),
  };
  return t;
}

const Table<TBalsaCollectionItem>& balsaFields() {
  static const Table<TBalsaCollectionItem> t{fld("xBalsa", K::Text, &TBalsaCollectionItem::xBalsa)};
  return t;
}

const Table<TdetContCollectionItem>& detContFields() {
  // Carries only the container's number. The documents inside it have item types of their own and
  // are walked with detContNFFields and detContNFeFields.
  static const Table<TdetContCollectionItem> t{fld("nCont", K::Text, &TdetContCollectionItem::nCont)};
  return t;
}

const Table<TInfNFAquavCollectionItem>& detContNFFields() {
  using T = TInfNFAquavCollectionItem;
  // An NF is identified by series and number, where detContNFeFields needs just the access key.
  // Both end with the same unidRat, as Float.
  static const Table<T> t{fld("serie", K::Text, &T::serie), fld("nDoc", K::Text, &T::nDoc),
                          fld("unidRat", K::Float, &T::unidRat)};
  return t;
}

const Table<TInfNFeAquavCollectionItem>& detContNFeFields() {
  using T = TInfNFeAquavCollectionItem;
  static const Table<T> t{fld("chave", K::Text, &T::chave), fld("unidRat", K::Float, &T::unidRat)};
  return t;
}

const Table<TMultimodal>& multimodalFields() {
  using T = TMultimodal;
  // All keys are direct members of TMultimodal, so the insurance data needs no `in` here. xSeg,
  // nApol and nAver also occur in segFields, but there they belong to a different struct.
  static const Table<T> t{
      fld("COTM", K::Text, &T::COTM),
      fldOf("indNegociavel", listCode(&T::indNegociavel, &IndNegociavelCTeToStr, &StrToIndNegociavelCTe)),
      fld("xSeg", K::Text, &T::xSeg),
      fld("CNPJ", K::Text, &T::CNPJ),
      fld("nApol", K::Text, &T::nApol),
      fld("nAver", K::Text, &T::nAver),
  };
  return t;
}

const Table<TFerrov>& ferrovFields() {
  using T = TFerrov;
  // vFrete is read from TFerrov itself, while respFat, ferrEmi and chCTeFerroOrigem live in its
  // trafMut. The plain text key among them can use `in`; the two codes need a hand-made Member.
  static const Table<T> t{
      fldOf("tpTraf", listCode(&T::tpTraf, &TipoTrafegoCTeToStr, &StrToTipoTrafegoCTe)),
      fld("fluxo", K::Text, &T::fluxo, "", "", "0"),
      fld("vFrete", K::Dec4, &T::vFrete),
      fldOf("respFat", [] {
        // Built by hand because listCode is given a pointer to a direct member of the section's
        // type, and C++ has no single member pointer that reaches through trafMut to respFat. The
        // lambda is called on the spot, so the table receives the finished Member and not a
        // function.
        Member<T> m;
        m.kind = K::Code;
        m.getCode = [](const T& f) { return TrafegoMutuoCTeToStr(f.trafMut.respFat); };
        // The conversion result is stored before `ok` is returned, so after an unknown text
        // respFat holds whatever the conversion gave back and the false result is what tells the
        // caller. strictList in the header works the other way round: it throws first and leaves
        // the member untouched.
        m.setCode = [](T& f, std::string_view s) {
          bool ok = false;
          f.trafMut.respFat = StrToTrafegoMutuoCTe(ok, s);
          return ok;
        };
        return m;
      }()),
      fldOf("ferrEmi", [] {
        // Same construction as respFat with the same pair of conversions, so the two keys accept
        // the same codes. The getter and the setter must name the same member; mixing up respFat
        // and ferrEmi would still compile, since both have one type.
        Member<T> m;
        m.kind = K::Code;
        m.getCode = [](const T& f) { return TrafegoMutuoCTeToStr(f.trafMut.ferrEmi); };
        m.setCode = [](T& f, std::string_view s) {
          bool ok = false;
          f.trafMut.ferrEmi = StrToTrafegoMutuoCTe(ok, s);
          return ok;
        };
        return m;
      }()),
      // Both keys of the two layout generations, whatever the version: a text reads
      // the same on every reader.
      fldOf("chCTeFerroOrigem", in(K::Text, &T::trafMut, &TTrafMut::chCTeFerroOrigem)),
      fld("idTrem", K::Text, &T::idTrem, "", "", "0"),
  };
  return t;
}

const Table<TFerroEnvCollectionItem>& ferroEnvFields() {
  using T = TFerroEnvCollectionItem;
  // Shorthand that fixes the kind of access to enderFerro. The member pointer is `auto` because
  // the address mixes text fields with the whole numbers cMun and CEP. The helper is needed only
  // while the table is being built: `in` copies the pointers it gets, so no entry refers back to
  // it.
  auto e = [](Kind k, auto m) { return in(k, &T::enderFerro, m); };
  static const Table<T> t{
      fld("CNPJ", K::Text, &T::CNPJ),
      fld("cInt", K::Text, &T::cInt),
      fld("IE", K::Text, &T::IE),
      fld("xNome", K::Text, &T::xNome),
      fldOf("xLgr", e(K::Text, &TEnderFerro::xLgr)),
      fldOf("nro", e(K::Text, &TEnderFerro::nro)),
      fldOf("xCpl", e(K::Text, &TEnderFerro::xCpl)),
      fldOf("xBairro", e(K::Text, &TEnderFerro::xBairro)),
      fldOf("cMun", e(K::Int, &TEnderFerro::cMun)),
      fldOf("xMun", e(K::Text, &TEnderFerro::xMun)),
      fldOf("CEP", e(K::Int, &TEnderFerro::CEP)),
      fldOf("UF", e(K::Text, &TEnderFerro::UF)),
  };
  return t;
}

const Table<TDetVagCollectionItem>& detVagFields() {
  using T = TDetVagCollectionItem;
  // nVag is the one whole number in these tables that is given the StrictInt flag; keys such as
  // nMinu, nPag or cMun go without it. The empty texts before it only fill the earlier optional
  // arguments.
  static const Table<T> t{fld("nVag", K::Int, &T::nVag, "", "", "", StrictInt), fld("cap", K::Dec4, &T::cap),
                          fld("tpVag", K::Text, &T::tpVag), fld("pesoR", K::Dec4, &T::pesoR),
                          fld("pesoBC", K::Dec4, &T::pesoBC)};
  return t;
}

const Table<TDuto>& dutoFields() {
  using T = TDuto;
  // vTar is Float here, unlike the Dec4 vTar of the air mode. Both dates have the default "0", and
  // both codes use strictCode.
  static const Table<T> t{
      fld("vTar", K::Float, &T::vTar),
      fld("dIni", K::DateTime, &T::dIni, "", "", "0"),
      fld("dFim", K::DateTime, &T::dFim, "", "", "0"),
      fldOf("classDuto", strictCode(&T::classDuto, &ClassDutoCTeToStr, &StrToClassDutoCTe)),
      fldOf("tpContratacao", strictCode(&T::tpContratacao, &TipoContratacaoCTeToStr, &StrToTipoContratacaoCTe)),
      fld("codPontoEntrada", K::Text, &T::codPontoEntrada),
      fld("codPontoSaida", K::Text, &T::codPontoSaida),
      fld("nContrato", K::Text, &T::nContrato),
  };
  return t;
}

// ---- substitution ----

const Table<TInfCteSub>& infCteSubFields() {
  using T = TInfCteSub;
  // chCte is this section's own spelling, and "chCTe" is given as its second one. procCTeFields
  // and infDocAntFields use chCTe as the key itself.
  static const Table<T> t{
      fld("chCte", K::Text, &T::chCte, "chCTe"),
      fldOf("indAlteraToma", strictCode(&T::indAlteraToma, &IndicadorToStr, &StrToIndicador), "", "", "0"),
      fld("refCteAnu", K::Text, &T::refCteAnu),
  };
  return t;
}

const Table<TTomaICMS>& tomaICMSFields() {
  using T = TTomaICMS;
  // Flattens refNF between the two direct references refNFe and refCte. Some keys differ from
  // their members: CNPJ goes to CNPJCPF and mod to modelo. mod is text, so "01" can stay as it is,
  // while serie, subserie and nro are whole numbers and have no place for leading zeros.
  static const Table<T> t{
      fld("refNFe", K::Text, &T::refNFe),
      fldOf("CNPJ", in(K::Text, &T::refNF, &TRefNF::CNPJCPF)),
      fldOf("mod", in(K::Text, &T::refNF, &TRefNF::modelo)),
      fldOf("serie", in(K::Int, &T::refNF, &TRefNF::serie)),
      fldOf("subserie", in(K::Int, &T::refNF, &TRefNF::subserie)),
      fldOf("nro", in(K::Int, &T::refNF, &TRefNF::nro)),
      fldOf("valor", in(K::Dec4, &T::refNF, &TRefNF::valor)),
      fldOf("dEmi", in(K::DateTime, &T::refNF, &TRefNF::dEmi), "", "", "0"),
      fld("refCte", K::Text, &T::refCte),
  };
  return t;
}

// ---- IBS and CBS ----

const Table<TIBSCBS>& ibscbsFields() {
  using T = TIBSCBS;
  // CST uses the same conversion pair as CSTReg in gTribRegularFields, so a code added to that
  // list becomes known to both keys. cClassTrib is free text and is not checked against the CST
  // here.
  static const Table<T> t{fldOf("CST", strictCode(&T::CST, &CSTIBSCBSToStr, &StrToCSTIBSCBS)),
                          fld("cClassTrib", K::Text, &T::cClassTrib),
                          fldOf("indDoacao", strictCode(&T::indDoacao, &IndicadorExToStr, &StrToIndicadorEx))};
  return t;
}

const Table<TgIBSCBS>& gIBSCBSFields() {
  using T = TgIBSCBS;
  // Holds only the base and the IBS value of the whole group. The amounts per sphere come from
  // gIBSUFFields, gIBSMunFields and gCBSFields.
  static const Table<T> t{fld("vBC", K::Float, &T::vBC), fld("vIBS", K::Float, &T::vIBS)};
  return t;
}

namespace {

// The rate, the value and the five keys of deferral, refund and reduction of one
// sphere (UF, municipality, CBS); `p` and `v` name the sphere's own two keys.
template <class T>
Table<T> sphere(std::string_view p, std::string_view v, double T::*rate, double T::*value) {
  // T must have the groups gDif, gDevTrib and gRed, which both value types used below do. Only the
  // first two key names change from sphere to sphere: for CBS the order is pCBS, vCBS, pDif, vDif,
  // vDevTrib, pRedAliq, pAliqEfet. As the last five are the same for each sphere, two spheres
  // cannot share one INI section without their keys colliding. The callers pass string literals
  // for `p` and `v`, whose text outlives the table.
  std::vector<Field<T>> f{
      fld(p, K::Float, rate),
      fld(v, K::Float, value),
      fldOf<T>("pDif", in(K::Float, &T::gDif, &TgDif::pDif)),
      fldOf<T>("vDif", in(K::Float, &T::gDif, &TgDif::vDif)),
      fldOf<T>("vDevTrib", in(K::Float, &T::gDevTrib, &TgDevTrib::vDevTrib)),
      fldOf<T>("pRedAliq", in(K::Float, &T::gRed, &TgRed::pRedAliq)),
      fldOf<T>("pAliqEfet", in(K::Float, &T::gRed, &TgRed::pAliqEfet)),
  };
  // Moving the vector hands its entries over without copying them; `f` is not used afterwards.
  return Table<T>(std::move(f));
}

}  // namespace

// The state's share of the IBS. It describes the same struct and the same members pIBS and vIBS as
// gIBSMunFields; only the key names differ. The compiler therefore cannot notice when one table is
// used for the other's object, and the result would be values under the wrong sphere's keys.
const Table<TgIBSUFValores>& gIBSUFFields() {
  static const Table<TgIBSUFValores> t =
      sphere<TgIBSUFValores>("pIBSUF", "vIBSUF", &TgIBSUFValores::pIBS, &TgIBSUFValores::vIBS);
  return t;
}

const Table<TgIBSUFValores>& gIBSMunFields() {
  // The member names carry no sphere, so pIBS is written as pIBSMun here and as pIBSUF in the
  // table above.
  static const Table<TgIBSUFValores> t =
      sphere<TgIBSUFValores>("pIBSMun", "vIBSMun", &TgIBSUFValores::pIBS, &TgIBSUFValores::vIBS);
  return t;
}

const Table<TgCBSValores>& gCBSFields() {
  // CBS has its own struct, so unlike the two IBS tables this one cannot be confused with another
  // sphere at compile time.
  static const Table<TgCBSValores> t = sphere<TgCBSValores>("pCBS", "vCBS", &TgCBSValores::pCBS, &TgCBSValores::vCBS);
  return t;
}

const Table<TgTribRegular>& gTribRegularFields() {
  using T = TgTribRegular;
  // Here the sphere is part of each key name, as in pAliqEfetRegIBSUF and pAliqEfetRegCBS, so all
  // three spheres fit in one section without a clash. Each rate is followed by its value.
  static const Table<T> t{fldOf("CSTReg", strictCode(&T::CSTReg, &CSTIBSCBSToStr, &StrToCSTIBSCBS)),
                          fld("cClassTribReg", K::Text, &T::cClassTribReg),
                          fld("pAliqEfetRegIBSUF", K::Float, &T::pAliqEfetRegIBSUF),
                          fld("vTribRegIBSUF", K::Float, &T::vTribRegIBSUF),
                          fld("pAliqEfetRegIBSMun", K::Float, &T::pAliqEfetRegIBSMun),
                          fld("vTribRegIBSMun", K::Float, &T::vTribRegIBSMun),
                          fld("pAliqEfetRegCBS", K::Float, &T::pAliqEfetRegCBS),
                          fld("vTribRegCBS", K::Float, &T::vTribRegCBS)};
  return t;
}

const Table<TgTribCompraGov>& gTribCompraGovFields() {
  using T = TgTribCompraGov;
  // Three pairs of rate and value, in the order state, municipality, CBS, with the sphere in the
  // key name as in gTribRegularFields.
  static const Table<T> t{fld("pAliqIBSUF", K::Float, &T::pAliqIBSUF),   fld("vTribIBSUF", K::Float, &T::vTribIBSUF),
                          fld("pAliqIBSMun", K::Float, &T::pAliqIBSMun), fld("vTribIBSMun", K::Float, &T::vTribIBSMun),
                          fld("pAliqCBS", K::Float, &T::pAliqCBS),       fld("vTribCBS", K::Float, &T::vTribCBS)};
  return t;
}

const Table<TgEstornoCred>& gEstornoCredFields() {
  using T = TgEstornoCred;
  // Two plain amounts, one for each tax; neither has a default here.
  static const Table<T> t{fld("vIBSEstCred", K::Float, &T::vIBSEstCred), fld("vCBSEstCred", K::Float, &T::vCBSEstCred)};
  return t;
}

// ---- payment links and protocol ----

const Table<TpgtoCollectionItem>& pgtoFields() {
  using T = TpgtoCollectionItem;
  // The CNPJ keys are text because a number would lose leading zeros: a base of 01234567 would
  // come back as 1234567. nPag is a plain count and can be a whole number.
  static const Table<T> t{fld("nPag", K::Int, &T::nPag), fld("idTransacao", K::Text, &T::idTransacao),
                          fld("tpMeioPgto", K::Text, &T::tpMeioPgto), fld("CNPJReceb", K::Text, &T::CNPJReceb),
                          fld("CNPJBasePSP", K::Text, &T::CNPJBasePSP)};
  return t;
}

const Table<TProcCTe>& procCTeFields() {
  using T = TProcCTe;
  // dhRecbto keeps its entry although the general reader skips it, so that the writer still puts
  // it between chCTe and nProt. Code that fills a TProcCTe from this table alone gets no time of
  // receipt. It is also DateTimeFull, where the plain dates in these tables are DateTime.
  static const Table<T> t{
      fldOf("tpAmb", listCode(&T::tpAmb, &tpAmbToStr, &StrTotpAmb)),
      fld("verAplic", K::Text, &T::verAplic),
      fld("chCTe", K::Text, &T::chCTe),
      // Read apart: an unreadable time of receipt reads as none.
      fld("dhRecbto", K::DateTimeFull, &T::dhRecbto, "", "", "", NoIniRead),
      fld("nProt", K::Text, &T::nProt),
      fld("digVal", K::Text, &T::digVal),
      fld("cStat", K::Int, &T::cStat),
      fld("xMotivo", K::Text, &T::xMotivo),
  };
  return t;
}

// ---- simplified CT-e ----

const Table<TToma>& tomaFields() {
  using T = TToma;
  // Same shorthand as in ferroEnvFields, this time for enderToma, and again used only while the
  // table is first built.
  auto e = [](Kind k, auto m) { return in(k, &T::enderToma, m); };
  // The key toma maps to the member Toma with a capital T. The taker's address is flattened into
  // the same section as the taker's identity, so the keys of both must stay distinct. Three
  // entries have defaults: toma "0", indIEToma "1" and cPais "1058". As this table serves two
  // document models, a change made for one of them changes the other too.
  static const Table<T> t{
      fldOf("toma", listCode(&T::Toma, &TomadorCTeToStr, &StrToTomadorCTe), "", "", "0"),
      fldOf("indIEToma", strictCode(&T::indIEToma, &IndIEDestToStr, &StrToIndIEDest), "", "", "1"),
      fld("CNPJCPF", K::Text, &T::CNPJCPF),
      fld("IE", K::Text, &T::IE),
      fld("xNome", K::Text, &T::xNome),
      fld("xFant", K::Text, &T::xFant),
      fld("ISUF", K::Text, &T::ISUF),
      fld("email", K::Text, &T::email),
      fld("fone", K::Text, &T::fone),
      fldOf("xLgr", e(K::Text, &TEndereco::xLgr)),
      fldOf("nro", e(K::Text, &TEndereco::nro)),
      fldOf("xCpl", e(K::Text, &TEndereco::xCpl)),
      fldOf("xBairro", e(K::Text, &TEndereco::xBairro)),
      fldOf("cMun", e(K::Int, &TEndereco::cMun)),
      fldOf("xMun", e(K::Text, &TEndereco::xMun)),
      fldOf("CEP", e(K::Int, &TEndereco::CEP)),
      fldOf("UF", e(K::Text, &TEndereco::UF)),
      fldOf("cPais", e(K::Int, &TEndereco::cPais), "", "", "1058"),
      fldOf("xPais", e(K::Text, &TEndereco::xPais)),
  };
  return t;
}

const Table<TdetCollectionItem>& detFields() {
  using T = TdetCollectionItem;
  // Each item has its own start and end municipality and its own amounts. The document's sums are
  // separate keys, vTPrest and vTRec, in totalFields; nothing here adds up the items.
  static const Table<T> t{fld("cMunIni", K::Int, &T::cMunIni), fld("xMunIni", K::Text, &T::xMunIni),
                          fld("cMunFim", K::Int, &T::cMunFim), fld("xMunFim", K::Text, &T::xMunFim),
                          fld("vPrest", K::Dec4, &T::vPrest),  fld("vRec", K::Dec4, &T::vRec)};
  return t;
}

const Table<TinfDocAntCollectionItem>& infDocAntFields() {
  using T = TinfDocAntCollectionItem;
  // tpPrest has the default "1", unlike most of the codes in these tables, which have none or "0".
  static const Table<T> t{fld("chCTe", K::Text, &T::chCTe),
                          fldOf("tpPrest", listCode(&T::tpPrest, &TipoPrestCTeToStr, &StrToTipoPrestCTe), "", "", "1")};
  return t;
}

const Table<Ttotal>& totalFields() {
  // Both totals are Dec4, the same kind as the item amounts vPrest and vRec they stand beside.
  static const Table<Ttotal> t{fld("vTPrest", K::Dec4, &Ttotal::vTPrest), fld("vTRec", K::Dec4, &Ttotal::vTRec)};
  return t;
}

// ---- CT-e OS ----

const Table<TInfServico>& infServicoFields() {
  using T = TInfServico;
  // qCarga is a quantity but shares the Dec4 kind with the amounts of money.
  static const Table<T> t{fld("xDescServ", K::Text, &T::xDescServ), fld("qCarga", K::Dec4, &T::qCarga)};
  return t;
}

const Table<TinfDocRefCollectionItem>& infDocRefFields() {
  using T = TinfDocRefCollectionItem;
  // serie and subserie are text here, while the keys of the same names in tomaICMSFields are whole
  // numbers. The structs differ, so an entry cannot simply be copied between the two tables.
  static const Table<T> t{fld("chBPe", K::Text, &T::chBPe),       fld("nDoc", K::Text, &T::nDoc),
                          fld("serie", K::Text, &T::serie),       fld("subserie", K::Text, &T::subserie),
                          fld("dEmi", K::DateTime, &T::dEmi, "", "", "0"), fld("vDoc", K::Dec4, &T::vDoc)};
  return t;
}

const Table<TSegCollectionItem>& segFields() {
  using T = TSegCollectionItem;
  // The policy and endorsement numbers are text, so letters and leading zeros can stay in them.
  // Only respSeg is a code.
  static const Table<T> t{fldOf("respSeg", listCode(&T::respSeg, &RspSegCTeToStr, &StrToRspSegCTe)),
                          fld("xSeg", K::Text, &T::xSeg), fld("nApol", K::Text, &T::nApol),
                          fld("nAver", K::Text, &T::nAver), fld("vCarga", K::Dec4, &T::vCarga)};
  return t;
}

const Table<TVeicOS>& veicOSFields() {
  using T = TVeicOS;
  // UF here is the vehicle's. The owner's goes under propUF in propOSFields, whose list of names
  // also contains UF.
  static const Table<T> t{fld("placa", K::Text, &T::placa), fld("RENAVAM", K::Text, &T::RENAVAM),
                          fld("UF", K::Text, &T::UF)};
  return t;
}

const Table<TPropOS>& propOSFields() {
  using T = TPropOS;
  // The last two keys have names unlike their members: propUF fills UF and ProptpProp fills
  // tpProp. Their lists separate the accepted names with a bar and put the older one first. Keep
  // the newer name in the list as well, since that is the key the entry itself carries.
  static const Table<T> t{
      fld("CNPJCPF", K::Text, &T::CNPJCPF),
      fld("TAF", K::Text, &T::TAF),
      fld("NroRegEstadual", K::Text, &T::NroRegEstadual),
      fld("xNome", K::Text, &T::xNome),
      fld("IE", K::Text, &T::IE),
      // "UF" and "tpProp" are the older names, the defaults of these two.
      fld("propUF", K::Text, &T::UF, "", "UF|propUF"),
      fldOf("ProptpProp", strictCode(&T::tpProp, &TipoProprietarioToStr, &StrToTipoProprietario), "",
            "tpProp|ProptpProp"),
  };
  return t;
}

const Table<TinfFretamento>& infFretamentoFields() {
  using T = TinfFretamento;
  // dhViagem is DateTimeFull because the hour of the trip counts, not just its day. The defaults
  // are "1" for the type and "0" for the time.
  static const Table<T> t{
      fldOf("tpFretamento", listCode(&T::tpFretamento, &TipoFretamentoCTeToStr, &StrToTipoFretamentoCTe), "", "",
            "1"),
      fld("dhViagem", K::DateTimeFull, &T::dhViagem, "", "", "0")};
  return t;
}

const Table<TinfGTVeCompCollectionItem>& infGTVeCompFields() {
  using T = TinfGTVeCompCollectionItem;
  // tpComp has the default "0". The amount vComp is Dec4, whereas vEspecie in infEspecieFields is
  // Float.
  static const Table<T> t{fldOf("tpComp", listCode(&T::tpComp, &TipoCompCTeToStr, &StrToTipoCompCTe), "", "", "0"),
                          fld("vComp", K::Dec4, &T::vComp), fld("xComp", K::Text, &T::xComp)};
  return t;
}

// ---- GTV-e ----

const Table<TEnderEmit>& enderGtveFields() {
  using T = TEnderEmit;
  // The address is the section's own type here, so its fields are bound with plain `fld` and not
  // through `in`. One table serves both ends of the trip, so the caller has to choose the section
  // and the matching object. Unlike the taker's address, it has no country keys.
  static const Table<T> t{fld("xLgr", K::Text, &T::xLgr), fld("nro", K::Text, &T::nro),
                          fld("xCpl", K::Text, &T::xCpl), fld("xBairro", K::Text, &T::xBairro),
                          fld("cMun", K::Int, &T::cMun),  fld("xMun", K::Text, &T::xMun),
                          fld("CEP", K::Int, &T::CEP),    fld("UF", K::Text, &T::UF),
                          fld("fone", K::Text, &T::fone)};
  return t;
}

const Table<TinfEspecieCollectionItem>& infEspecieFields() {
  using T = TinfEspecieCollectionItem;
  // Both codes have the default "0", each with its own conversion pair. xMoedaEstr is free text
  // and is not tied to tpNumerario here.
  static const Table<T> t{
      fldOf("tpEspecie", listCode(&T::tpEspecie, &EspecieCTeToStr, &StrToEspecieCTe), "", "", "0"),
      fld("vEspecie", K::Float, &T::vEspecie),
      fldOf("tpNumerario", listCode(&T::tpNumerario, &TipoNumerarioCTeToStr, &StrToTipoNumerarioCTe), "", "", "0"),
      fld("xMoedaEstr", K::Text, &T::xMoedaEstr)};
  return t;
}

const Table<TinfVeiculoCollectionItem>& infVeiculoFields() {
  using T = TinfVeiculoCollectionItem;
  // RNTRC is text, which keeps its leading zeros. This item type is separate from TVeicOS, though
  // both have placa and UF.
  static const Table<T> t{fld("placa", K::Text, &T::placa), fld("UF", K::Text, &T::UF),
                          fld("RNTRC", K::Text, &T::RNTRC)};
  return t;
}

}  // namespace orvane::dfe::cte::interchange
