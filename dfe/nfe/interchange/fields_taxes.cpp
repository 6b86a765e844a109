// The fields of an item's taxes: ICMS with its destination-state share, IPI, import
// duty, PIS, COFINS (and their substitution groups), ISSQN, the selective tax and the
// IBS/CBS groups.
#include "dfe/nfe/interchange/fields.h"

namespace orvane::dfe::nfe::interchange {

using K = Kind;

// Builds its table once, on the first call, even if several threads make that call together, and
// then returns a reference to the same object, which lasts as long as the program. The other table
// functions here work alike. A row ties a key to a member: the INI reader walks all rows of a
// table through Reader::all(), or picks one by its name through Reader::one(). Nothing checks the
// key against the member, so a row that names the wrong member of the same type still compiles and
// moves the value to the wrong place.
const Table<TICMS>& icmsFields() {
  using T = TICMS;
  // In a key list such as "Origem|orig" the last key present wins, so orig is taken when a section
  // has both. Reader::taxes() reads this table when CST or CSOSN holds text, then looks at UFST
  // and pBCOp: CST 10 with UFST "SP" becomes cstPart10, and CST 90 with a pBCOp other than zero
  // becomes cstPart90. Without those two rows a partition would be read as the plain situation.
  static const Table<T> t{
      fldOf("orig", listCode(&T::orig, &origToStr, &StrToorig), "", "Origem|orig", "0"),
      fldOf("CST", listCode(&T::CST, &CSTICMSToStr, &StrToCSTICMSVar), "", "", "00"),
      fldOf("CSOSN", listCode(&T::CSOSN, &CSOSNIcmsToStr, &StrToCSOSNIcms)),
      fldOf("modBC", listCode(&T::modBC, &modBCToStr, &StrTomodBC), "", "Modalidade|modBC", "0"),
      fld("pRedBC", K::Dec4, &T::pRedBC, "", "PercentualReducao|pRedBC"),
      fld("cBenefRBC", K::Text, &T::cBenefRBC),
      fld("vBC", K::Dec4, &T::vBC, "", "ValorBase|vBC"),
      fld("pICMS", K::Dec4, &T::pICMS, "", "Aliquota|pICMS"),
      fld("vICMS", K::Dec4, &T::vICMS, "", "Valor|vICMS"),
      fld("vBCFCP", K::Dec4, &T::vBCFCP, "", "ValorBaseFCP|vBCFCP"),
      fld("pFCP", K::Dec4, &T::pFCP, "", "PercentualFCP|pFCP"),
      fld("vFCP", K::Dec4, &T::vFCP, "", "ValorFCP|vFCP"),
      fldOf("modBCST", listCode(&T::modBCST, &modBCSTToStr, &StrTomodBCST), "", "ModalidadeST|modBCST", "0"),
      fld("pMVAST", K::Dec4, &T::pMVAST, "", "PercentualMargemST|pMVAST"),
      fld("pRedBCST", K::Dec4, &T::pRedBCST, "", "PercentualReducaoST|pRedBCST"),
      fld("vBCST", K::Dec4, &T::vBCST, "", "ValorBaseST|vBCST"),
      fld("pICMSST", K::Dec4, &T::pICMSST, "", "AliquotaST|pICMSST"),
      fld("vICMSST", K::Dec4, &T::vICMSST, "", "ValorST|vICMSST"),
      fld("vBCFCPST", K::Dec4, &T::vBCFCPST, "", "ValorBaseFCPST|vBCFCPST"),
      fld("pFCPST", K::Dec4, &T::pFCPST, "", "PercentualFCPST|pFCPST"),
      fld("vFCPST", K::Dec4, &T::vFCPST, "", "ValorFCPST|vFCPST"),
      fld("UFST", K::Text, &T::UFST),
      fld("pBCOp", K::Dec4, &T::pBCOp),
      fld("vBCSTRet", K::Dec4, &T::vBCSTRet),
      fld("pST", K::Dec4, &T::pST),
      fld("vICMSSTRet", K::Dec4, &T::vICMSSTRet),
      fld("vBCFCPSTRet", K::Dec4, &T::vBCFCPSTRet, "", "ValorBaseFCPSTRes|vBCFCPSTRet"),
      fld("pFCPSTRet", K::Dec4, &T::pFCPSTRet, "", "PercentualFCPSTRet|pFCPSTRet"),
      fld("vFCPSTRet", K::Dec4, &T::vFCPSTRet, "", "ValorFCPSTRet|vFCPSTRet"),
      fldOf("motDesICMS", listCode(&T::motDesICMS, &motDesICMSToStr, &StrTomotDesICMS), "", "", "0"),
      fld("pCredSN", K::Dec4, &T::pCredSN),
      fld("vCredICMSSN", K::Dec4, &T::vCredICMSSN),
      fld("vBCSTDest", K::Dec4, &T::vBCSTDest),
      fld("vICMSSTDest", K::Dec4, &T::vICMSSTDest),
      fld("vICMSDeson", K::Dec4, &T::vICMSDeson),
      fld("vICMSOp", K::Dec4, &T::vICMSOp),
      fld("pDif", K::Dec4, &T::pDif),
      fld("vICMSDif", K::Dec4, &T::vICMSDif),
      fld("pRedBCEfet", K::Dec4, &T::pRedBCEfet),
      fld("vBCEfet", K::Dec4, &T::vBCEfet),
      fld("pICMSEfet", K::Dec4, &T::pICMSEfet),
      fld("vICMSEfet", K::Dec4, &T::vICMSEfet),
      fld("vICMSSubstituto", K::Dec4, &T::vICMSSubstituto),
      fld("vICMSSTDeson", K::Dec4, &T::vICMSSTDeson),
      fldOf("motDesICMSST", listCode(&T::motDesICMSST, &motDesICMSToStr, &StrTomotDesICMS), "", "", "0"),
      fld("pFCPDif", K::Dec4, &T::pFCPDif),
      fld("vFCPDif", K::Dec4, &T::vFCPDif),
      fld("vFCPEfet", K::Dec4, &T::vFCPEfet),
      fld("adRemICMS", K::Dec4, &T::adRemICMS),
      fld("vICMSMono", K::Dec4, &T::vICMSMono),
      fld("adRemICMSReten", K::Dec4, &T::adRemICMSReten),
      fld("vICMSMonoReten", K::Dec4, &T::vICMSMonoReten),
      fld("vICMSMonoDif", K::Dec4, &T::vICMSMonoDif),
      fld("adRemICMSRet", K::Dec4, &T::adRemICMSRet),
      fld("vICMSMonoRet", K::Dec4, &T::vICMSMonoRet),
      fld("qBCMono", K::Dec4, &T::qBCMono),
      fld("qBCMonoReten", K::Dec4, &T::qBCMonoReten),
      fld("pRedAdRem", K::Dec4, &T::pRedAdRem),
      fldOf("motRedAdRem", listCode(&T::motRedAdRem, &motRedAdRemToStr, &StrTomotRedAdRem), "", "", "0"),
      fld("qBCMonoRet", K::Dec4, &T::qBCMonoRet),
      fld("vICMSMonoOp", K::Dec4, &T::vICMSMonoOp),
      fldOf("indDeduzDeson", listCode(&T::indDeduzDeson, &IndicadorExListaToStr, &StrToIndicadorExLista)),
  };
  return t;
}

// The reader takes this group for item 1 from [ICMSUFDest001], and only when vBCUFDest holds text
// there. A section that gives just vBCFCPUFDest or the rates is passed over, while a base written
// as "0" is text and lets the group in.
const Table<TICMSUFDest>& icmsUFDestFields() {
  using T = TICMSUFDest;
  static const Table<T> t{
      fld("vBCUFDest", K::Dec4, &T::vBCUFDest),       fld("vBCFCPUFDest", K::Dec4, &T::vBCFCPUFDest),
      fld("pICMSUFDest", K::Dec4, &T::pICMSUFDest),   fld("pICMSInter", K::Dec4, &T::pICMSInter),
      fld("pICMSInterPart", K::Dec4, &T::pICMSInterPart), fld("vICMSUFDest", K::Dec4, &T::vICMSUFDest),
      fld("vICMSUFRemet", K::Dec4, &T::vICMSUFRemet), fld("pFCPUFDest", K::Dec4, &T::pFCPUFDest),
      fld("vFCPUFDest", K::Dec4, &T::vFCPUFDest),
  };
  return t;
}

// Reader::taxes() looks up the row named "CST" first and reads the rest only when that code is
// accepted, skipping the row by the same name in the second pass. The name must therefore stay
// exactly "CST", or the lookup no longer finds the code that decides whether the IPI is read.
const Table<TIPI>& ipiFields() {
  using T = TIPI;
  static const Table<T> t{
      fldOf("CST", listCode(&T::CST, &CSTIPIToStr, &StrToCSTIPI)),
      fld("cEnq", K::Text, &T::cEnq, "", "CodigoEnquadramento|cEnq"),
      fld("clEnq", K::Text, &T::clEnq, "", "ClasseEnquadramento|clEnq", "", NoJson),
      fld("CNPJProd", K::Text, &T::CNPJProd, "", "CNPJProdutor|CNPJProd"),
      fld("cSelo", K::Text, &T::cSelo, "", "CodigoSeloIPI|cSelo"),
      fld("qSelo", K::Int, &T::qSelo, "", "QuantidadeSelos|qSelo"),
      fld("vBC", K::Dec4, &T::vBC, "", "ValorBase|vBC"),
      fld("qUnid", K::Dec4, &T::qUnid, "", "Quantidade|qUnid"),
      fld("vUnid", K::Dec4, &T::vUnid, "", "ValorUnidade|vUnid"),
      fld("pIPI", K::Dec4, &T::pIPI, "", "Aliquota|pIPI"),
      fld("vIPI", K::Dec4, &T::vIPI, "", "Valor|vIPI"),
  };
  return t;
}

// Read only when "ValorBase|vBC" gives some text, a test that Reader::taxes() spells out for
// itself. A change to the keys of the base here has to be made there too, or a section with the
// new key alone would be skipped.
const Table<TII>& iiFields() {
  using T = TII;
  // The member and its row are named vBc, but the keys looked for in the section end in vBC. A
  // lookup by row name must use vBc.
  static const Table<T> t{
      fld("vBc", K::Dec4, &T::vBc, "vBc", "ValorBase|vBC", "", 0, "vBC"),
      fld("vDespAdu", K::Dec4, &T::vDespAdu, "", "ValorDespAduaneiras|vDespAdu"),
      fld("vII", K::Dec4, &T::vII, "", "ValorII|vII"),
      fld("vIOF", K::Dec4, &T::vIOF, "", "ValorIOF|vIOF"),
  };
  return t;
}

// Follows the same two passes as the IPI: the CST decides, then the other rows are read in table
// order. A section with a base and a rate but no CST leaves the PIS untouched.
const Table<TPIS>& pisFields() {
  using T = TPIS;
  static const Table<T> t{
      fldOf("CST", listCode(&T::CST, &CSTPISToStr, &StrToCSTPIS)),
      fld("vBC", K::Dec4, &T::vBC, "", "ValorBase|vBC"),
      fld("pPIS", K::Dec4, &T::pPIS, "", "Aliquota|pPIS"),
      fld("qBCProd", K::Dec4, &T::qBCProd, "", "Quantidade|qBCProd"),
      fld("vAliqProd", K::Dec4, &T::vAliqProd, "", "ValorAliquota|vAliqProd"),
      fld("vPIS", K::Dec4, &T::vPIS, "", "Valor|vPIS"),
  };
  return t;
}

// Shares the CST-first reading of ipiFields() and pisFields(), so the row name "CST" is a fixed
// point here as well.
const Table<TCOFINS>& cofinsFields() {
  using T = TCOFINS;
  static const Table<T> t{
      fldOf("CST", listCode(&T::CST, &CSTCOFINSToStr, &StrToCSTCOFINS)),
      fld("vBC", K::Dec4, &T::vBC, "", "ValorBase|vBC"),
      fld("pCOFINS", K::Dec4, &T::pCOFINS, "", "Aliquota|pCOFINS"),
      fld("qBCProd", K::Dec4, &T::qBCProd, "", "Quantidade|qBCProd"),
      fld("vAliqProd", K::Dec4, &T::vAliqProd, "", "ValorAliquota|vAliqProd"),
      fld("vCOFINS", K::Dec4, &T::vCOFINS, "", "Valor|vCOFINS"),
  };
  return t;
}

// Has no CST to decide its presence, so the reader joins two values instead: a missing ValorBase
// gives "F" and a missing Quantidade gives "IM", and "FIM" means that neither is there. With
// Quantidade "5" alone the result is "F5" and the group is read. On "FIM" the same test is made
// with vBC and qBCProd.
const Table<TPISST>& pisstFields() {
  using T = TPISST;
  // A section with only a rate or only vPIS fails that test, so these rows are not reached. The
  // four keys of the base and the quantity must match those named in the test.
  static const Table<T> t{
      fld("vBc", K::Dec4, &T::vBc, "vBc", "ValorBase|vBC", "", 0, "vBC"),
      fld("pPis", K::Dec4, &T::pPis, "pPis", "AliquotaPerc|pPis", "", 0, "pPIS"),
      fld("qBCProd", K::Dec4, &T::qBCProd, "", "Quantidade|qBCProd"),
      fld("vAliqProd", K::Dec4, &T::vAliqProd, "", "AliquotaValor|vAliqProd"),
      fld("vPIS", K::Dec4, &T::vPIS, "", "ValorPISST|vPIS"),
      fldOf("indSomaPISST", listCode(&T::indSomaPISST, &indSomaPISSTToStr, &StrToindSomaPISST)),
  };
  return t;
}

// Goes through the same joined test as pisstFields(), on [COFINSST001] for item 1, so its base and
// quantity keys are bound to that test too.
const Table<TCOFINSST>& cofinsstFields() {
  using T = TCOFINSST;
  static const Table<T> t{
      fld("vBC", K::Dec4, &T::vBC, "", "ValorBase|vBC"),
      fld("pCOFINS", K::Dec4, &T::pCOFINS, "", "AliquotaPerc|pCOFINS"),
      fld("qBCProd", K::Dec4, &T::qBCProd, "", "Quantidade|qBCProd"),
      fld("vAliqProd", K::Dec4, &T::vAliqProd, "", "AliquotaValor|vAliqProd"),
      fld("vCOFINS", K::Dec4, &T::vCOFINS, "", "ValorCOFINSST|vCOFINS"),
      fldOf("indSomaCOFINSST", listCode(&T::indSomaCOFINSST, &indSomaCOFINSSTToStr, &StrToindSomaCOFINSST)),
  };
  return t;
}

// The reader needs a base before it reads this group. A base above zero is enough; a base of "0"
// also needs cListServ or CodigoServico to hold text, which keeps a service not subject to the
// tax. With no base at all the group is skipped, even when the service is named.
const Table<TISSQN>& issqnFields() {
  using T = TISSQN;
  // The base lists its keys in the reverse order of the other taxes, so ValorBase wins over vBC
  // when both are present. Reader::taxes() tests the base with the same order, and the two must
  // agree, or the base tested would differ from the base stored.
  static const Table<T> t{
      fld("vBC", K::Dec4, &T::vBC, "", "vBC|ValorBase"),
      fld("vAliq", K::Dec4, &T::vAliq, "", "Aliquota|vAliq"),
      fld("vISSQN", K::Dec4, &T::vISSQN, "", "ValorISSQN|vISSQN"),
      fld("cMunFG", K::Int, &T::cMunFG, "", "MunicipioFatoGerador|cMunFG", "", StrictInt),
      fld("cListServ", K::Text, &T::cListServ, "", "CodigoServico|cListServ"),
      fldOf("cSitTrib", listCode(&T::cSitTrib, &ISSQNcSitTribToStr, &StrToISSQNcSitTrib)),
      fld("vDeducao", K::Dec4, &T::vDeducao, "", "ValorDeducao|vDeducao"),
      fld("vOutro", K::Dec4, &T::vOutro, "", "ValorOutro|vOutro"),
      fld("vDescIncond", K::Dec4, &T::vDescIncond, "", "ValorDescontoIncondicional|vDescIncond"),
      fld("vDescCond", K::Dec4, &T::vDescCond, "", "vDescontoCondicional|vDescCond"),
      fld("vISSRet", K::Dec4, &T::vISSRet, "", "ValorISSRetido|vISSRet"),
      fldOf("indISS", listCode(&T::indISS, &indISSToStr, &StrToindISS)),
      fld("cServico", K::Text, &T::cServico),
      fld("cMun", K::Int, &T::cMun),
      fld("cPais", K::Int, &T::cPais, "", "", "1058"),
      fld("nProcesso", K::Text, &T::nProcesso),
      fldOf("indIncentivo", listCode(&T::indIncentivo, &IndIncentivoListaToStr, &StrToindIncentivo)),
  };
  return t;
}

// Presence is decided by the section alone: once [IS001] exists the table is read for item 1,
// whatever its values are.
const Table<TgIS>& isFields() {
  using T = TgIS;
  static const Table<T> t{
      fld("CSTIS", K::Text, &T::CSTIS), fld("cClassTribIS", K::Text, &T::cClassTribIS),
      fld("vBCIS", K::Float, &T::vBCIS), fld("pIS", K::Float, &T::pIS),
      fld("pISEspec", K::Float, &T::pISEspec), fld("uTrib", K::Text, &T::uTrib),
      fld("qTrib", K::Float, &T::qTrib), fld("vIS", K::Float, &T::vIS),
  };
  return t;
}

// This is the outer group, read before its subgroups. Without the section [IBSCBS001] none of the
// IBS/CBS groups of item 1 is read, even if their own sections are there.
const Table<TIBSCBS>& ibscbsFields() {
  using T = TIBSCBS;
  static const Table<T> t{
      fldOf("CST", strictCode(&T::CST, &CSTIBSCBSToStr, &StrToCSTIBSCBS)),
      fld("cClassTrib", K::Text, &T::cClassTrib),
      fldOf("indDoacao", listCode(&T::indDoacao, &IndicadorExListaToStr, &StrToIndicadorExLista), "", "", "", NoJson),
  };
  return t;
}

// Its section also opens the way to the state, municipal, federal, regular-taxation and
// government-purchase groups: a [gIBSUF001] without [gIBSCBS001] is passed over.
const Table<TgIBSCBS>& gIBSCBSFields() {
  using T = TgIBSCBS;
  static const Table<T> t{fld("vBC", K::Float, &T::vBC), fld("vIBS", K::Float, &T::vIBS)};
  return t;
}

namespace {

// The state, municipal and federal rate groups share one layout: the rate, the
// deferral, the returned tax, the reduction and the value.
template <class T>
Table<T> rateTable(std::string_view p, double T::*rate, std::string_view v, double T::*value) {
  // The deferral, returned tax and reduction live in inner structures, which a plain member
  // pointer of T cannot reach, so captureless lambdas return a reference into them. The INI text
  // stays flat: pDif in [gIBSUF001] lands in gDif.pDif. T must have gDif, gDevTrib and gRed with
  // these members. The rate and the value are both double, so swapping the two pairs of arguments
  // would compile.
  return Table<T>{
      fld(p, K::Float, rate),
      fld(v, K::Float, value),
      Field<T>{"pDif", nested<T>(K::Float, [](T& g) -> double& { return g.gDif.pDif; })},
      Field<T>{"vDif", nested<T>(K::Float, [](T& g) -> double& { return g.gDif.vDif; })},
      Field<T>{"vDevTrib", nested<T>(K::Float, [](T& g) -> double& { return g.gDevTrib.vDevTrib; })},
      Field<T>{"pRedAliq", nested<T>(K::Float, [](T& g) -> double& { return g.gRed.pRedAliq; })},
      Field<T>{"pAliqEfet", nested<T>(K::Float, [](T& g) -> double& { return g.gRed.pAliqEfet; })},
  };
}

}  // namespace

// The three functions built on rateTable() differ only in the names and members of the rate and
// the value. A row added to the shared layout therefore appears in all three.
const Table<TgIBSUF>& gIBSUFFields() {
  static const Table<TgIBSUF> t = rateTable<TgIBSUF>("pIBSUF", &TgIBSUF::pIBSUF, "vIBSUF", &TgIBSUF::vIBSUF);
  return t;
}
const Table<TgIBSMun>& gIBSMunFields() {
  static const Table<TgIBSMun> t = rateTable<TgIBSMun>("pIBSMun", &TgIBSMun::pIBSMun, "vIBSMun", &TgIBSMun::vIBSMun);
  return t;
}
const Table<TgCBS>& gCBSFields() {
  static const Table<TgCBS> t = rateTable<TgCBS>("pCBS", &TgCBS::pCBS, "vCBS", &TgCBS::vCBS);
  return t;
}

// CSTReg uses the same pair of converters as the CST of ibscbsFields(), so a change to that code
// list reaches both.
const Table<TgTribRegular>& gTribRegularFields() {
  using T = TgTribRegular;
  static const Table<T> t{
      fldOf("CSTReg", strictCode(&T::CSTReg, &CSTIBSCBSToStr, &StrToCSTIBSCBS)),
      fld("cClassTribReg", K::Text, &T::cClassTribReg),
      fld("pAliqEfetRegIBSUF", K::Float, &T::pAliqEfetRegIBSUF),
      fld("vTribRegIBSUF", K::Float, &T::vTribRegIBSUF),
      fld("pAliqEfetRegIBSMun", K::Float, &T::pAliqEfetRegIBSMun),
      fld("vTribRegIBSMun", K::Float, &T::vTribRegIBSMun),
      fld("pAliqEfetRegCBS", K::Float, &T::pAliqEfetRegCBS),
      fld("vTribRegCBS", K::Float, &T::vTribRegCBS),
  };
  return t;
}

// Holds a rate and a value for each of the three shares, in one flat section that is read only
// inside gIBSCBS.
const Table<TgTribCompraGov>& gTribCompraGovFields() {
  using T = TgTribCompraGov;
  static const Table<T> t{
      fld("pAliqIBSUF", K::Float, &T::pAliqIBSUF),   fld("vTribIBSUF", K::Float, &T::vTribIBSUF),
      fld("pAliqIBSMun", K::Float, &T::pAliqIBSMun), fld("vTribIBSMun", K::Float, &T::vTribIBSMun),
      fld("pAliqCBS", K::Float, &T::pAliqCBS),       fld("vTribCBS", K::Float, &T::vTribCBS),
  };
  return t;
}

// Stands beside gIBSCBS, not inside it, and the reader tests the two sections separately. Its own
// section must exist before any of the four single-phase subgroups is looked at.
const Table<TgIBSCBSMono>& gIBSCBSMonoFields() {
  using T = TgIBSCBSMono;
  static const Table<T> t{fld("vTotIBSMonoItem", K::Float, &T::vTotIBSMonoItem),
                          fld("vTotCBSMonoItem", K::Float, &T::vTotCBSMonoItem)};
  return t;
}

const Table<TgMonoPadrao>& gMonoPadraoFields() {
  using T = TgMonoPadrao;
  static const Table<T> t{fld("qBCMono", K::Float, &T::qBCMono), fld("adRemIBS", K::Float, &T::adRemIBS),
                          fld("adRemCBS", K::Float, &T::adRemCBS), fld("vIBSMono", K::Float, &T::vIBSMono),
                          fld("vCBSMono", K::Float, &T::vCBSMono)};
  return t;
}

// Its keys and section differ from those of gMonoRetFields() by a few letters: qBCMonoReten
// belongs to [gMonoReten001] and qBCMonoRet to [gMonoRet001]. A mix-up in a key raises no error
// when the code is built.
const Table<TgMonoReten>& gMonoRetenFields() {
  using T = TgMonoReten;
  static const Table<T> t{fld("qBCMonoReten", K::Float, &T::qBCMonoReten),
                          fld("adRemIBSReten", K::Float, &T::adRemIBSReten),
                          fld("vIBSMonoReten", K::Float, &T::vIBSMonoReten),
                          fld("adRemCBSReten", K::Float, &T::adRemCBSReten),
                          fld("vCBSMonoReten", K::Float, &T::vCBSMonoReten)};
  return t;
}

const Table<TgMonoRet>& gMonoRetFields() {
  using T = TgMonoRet;
  static const Table<T> t{fld("qBCMonoRet", K::Float, &T::qBCMonoRet), fld("adRemIBSRet", K::Float, &T::adRemIBSRet),
                          fld("vIBSMonoRet", K::Float, &T::vIBSMonoRet), fld("adRemCBSRet", K::Float, &T::adRemCBSRet),
                          fld("vCBSMonoRet", K::Float, &T::vCBSMonoRet)};
  return t;
}

const Table<TgMonoDif>& gMonoDifFields() {
  using T = TgMonoDif;
  static const Table<T> t{fld("pDifIBS", K::Float, &T::pDifIBS), fld("vIBSMonoDif", K::Float, &T::vIBSMonoDif),
                          fld("pDifCBS", K::Float, &T::pDifCBS), fld("vCBSMonoDif", K::Float, &T::vCBSMonoDif)};
  return t;
}

// Needs only the outer IBSCBS section and its own, so it can be read with neither gIBSCBS nor
// gIBSCBSMono present.
const Table<TgTransfCred>& gTransfCredFields() {
  using T = TgTransfCred;
  static const Table<T> t{fld("vIBS", K::Float, &T::vIBS), fld("vCBS", K::Float, &T::vCBS)};
  return t;
}

const Table<TgAjusteCompet>& gAjusteCompetFields() {
  using T = TgAjusteCompet;
  static const Table<T> t{fld("competApur", K::Date, &T::competApur, "", "", "0"), fld("vIBS", K::Float, &T::vIBS),
                          fld("vCBS", K::Float, &T::vCBS)};
  return t;
}

// Serves two places: the item's gEstornoCred and, in Reader::totals(), the document's
// [gEstornoCredTot]. A changed key or row affects both.
const Table<TgEstornoCred>& gEstornoCredFields() {
  using T = TgEstornoCred;
  static const Table<T> t{fld("vIBSEstCred", K::Float, &T::vIBSEstCred), fld("vCBSEstCred", K::Float, &T::vCBSEstCred)};
  return t;
}

// Read before the two credit groups nested in it, whose sections count only when
// [gCredPresOper001] exists.
const Table<TgCredPresOper>& gCredPresOperFields() {
  using T = TgCredPresOper;
  static const Table<T> t{fld("vBCCredPres", K::Float, &T::vBCCredPres),
                          fldOf("cCredPres", strictCode(&T::cCredPres, &CredPresToStr, &StrToCredPres))};
  return t;
}

// One table fills both gIBSCredPres and gCBSCredPres. The section name alone tells them apart, so
// the keys must stay free of either tax's name.
const Table<TgIBSCBSCredPres>& gCredPresFields() {
  using T = TgIBSCBSCredPres;
  static const Table<T> t{fld("pCredPres", K::Float, &T::pCredPres), fld("vCredPres", K::Float, &T::vCredPres),
                          fld("vCredPresCondSus", K::Float, &T::vCredPresCondSus)};
  return t;
}

// Tested directly under IBSCBS, apart from gCredPresOper. Its competApur carries the NoJson flag,
// which the row of the same name in gAjusteCompetFields() does not, so the two rows are not
// interchangeable.
const Table<TCredPresIBSZFM>& gCredPresIBSZFMFields() {
  using T = TCredPresIBSZFM;
  static const Table<T> t{
      fld("competApur", K::Date, &T::competApur, "", "", "0", NoJson),
      fldOf("tpCredPresIBSZFM", strictCode(&T::tpCredPresIBSZFM, &TpCredPresIBSZFMToStr, &StrToTpCredPresIBSZFM)),
      fld("vCredPresIBSZFM", K::Float, &T::vCredPresIBSZFM),
  };
  return t;
}

}  // namespace orvane::dfe::nfe::interchange
