/*
 * Reads the money side of the CT-e: the price of the service with its components, the taxes, and
 * the totals. For ICMS the name of the group found decides the tax situation, and the CST inside
 * it is kept separately. The tax reader and the totals reader both write imp.vTotDFe, so the order
 * in which they run matters when both groups are present.
 */
#include "dfe/cte/errors.h"
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

void CTeReaderImpl::vPrest(XmlElement g) {
  if (!g) return;
  TVPrest& v = cte_.vPrest;
  v.vTPrest = D(g, "vTPrest");
  v.vRec = D(g, "vRec");
  // The components are replaced, not added to, each time the group is read.
  v.Comp.Clear();
  for (XmlElement c : g.children("Comp")) {
    auto& item = v.Comp.New();
    item.xNome = S(c, "xNome");
    item.vComp = D(c, "vComp");
  }
}

void CTeReaderImpl::imp(XmlElement g) {
  if (!g) return;
  TImp& t = cte_.imp;
  t.vTotTrib = D(g, "vTotTrib");
  t.infAdFisco = S(g, "infAdFisco");
  if (XmlElement icms = CTeReaderImpl::unico(g, "ICMS")) {
    // The service is taxed by one of the groups: two of them (an ICMS00 beside an ICMS90)
    // say two taxes, and the later would decide the situation unsaid.
    std::string achado;
    // unico refuses two copies of one name but cannot see two different names, so this loop
    // compares across them before anything is stored. With ICMS00 and ICMS90 both present, achado
    // holds ICMS00 when ICMS90 is reached, and the message names the two.
    for (const char* nome : {"ICMS00", "ICMS20", "ICMS45", "ICMS60", "ICMS90", "ICMSOutraUF", "ICMSSN"}) {
      if (!icms.child(nome)) continue;
      if (!achado.empty())
        throw EZAZiCTeException("Os grupos " + achado + " e " + nome + " de ICMS dão dois ICMS ao CT-e; o leiaute "
                                "admite um só.");
      achado = nome;
    }
    TICMS& i = t.ICMS;
    auto cst = [](XmlElement e) {
      std::string c = S(e, "CST");
      // A missing CST is kept as cstVazio and never reaches the conversion, so the model can tell
      // it from a real code.
      return c.empty() ? TCSTIcms::cstVazio : StrToCSTICMS(c);
    };
    using C = TCSTIcms;
    // After the check above, at most one of the blocks from here to ICMSSN runs, so SituTrib is
    // set once or, with no known group, not at all.
    if (XmlElement e = CTeReaderImpl::unico(icms, "ICMS00")) {
      i.SituTrib = C::cst00;
      i.ICMS00.CST = cst(e);
      i.ICMS00.vBC = D(e, "vBC");
      i.ICMS00.pICMS = D(e, "pICMS");
      i.ICMS00.vICMS = D(e, "vICMS");
    }
    if (XmlElement e = CTeReaderImpl::unico(icms, "ICMS20")) {
      i.SituTrib = C::cst20;
      TCST20& s = i.ICMS20;
      s.CST = cst(e);
      s.pRedBC = D(e, "pRedBC");
      s.vBC = D(e, "vBC");
      s.pICMS = D(e, "pICMS");
      s.vICMS = D(e, "vICMS");
      s.vICMSDeson = D(e, "vICMSDeson");
      s.cBenef = S(e, "cBenef");
    }
    if (XmlElement e = CTeReaderImpl::unico(icms, "ICMS45")) {
      TCST45& s = i.ICMS45;
      s.CST = cst(e);
      // This group serves three situations, so here the CST decides. A CST of 51 gives cst51; an
      // empty one gives cst40 as the situation, while s.CST stays cstVazio.
      i.SituTrib = (s.CST == C::cst40 || s.CST == C::cst41 || s.CST == C::cst51) ? s.CST : C::cst40;
      s.vICMSDeson = D(e, "vICMSDeson");
      s.cBenef = S(e, "cBenef");
    }
    if (XmlElement e = CTeReaderImpl::unico(icms, "ICMS60")) {
      i.SituTrib = C::cst60;
      TCST60& s = i.ICMS60;
      s.CST = cst(e);
      s.vBCSTRet = D(e, "vBCSTRet");
      s.vICMSSTRet = D(e, "vICMSSTRet");
      s.pICMSSTRet = D(e, "pICMSSTRet");
      s.vCred = D(e, "vCred");
      s.vICMSDeson = D(e, "vICMSDeson");
      s.cBenef = S(e, "cBenef");
    }
    if (XmlElement e = CTeReaderImpl::unico(icms, "ICMS90")) {
      i.SituTrib = C::cst90;
      TCST90& s = i.ICMS90;
      s.CST = cst(e);
      s.pRedBC = D(e, "pRedBC");
      s.vBC = D(e, "vBC");
      s.pICMS = D(e, "pICMS");
      s.vICMS = D(e, "vICMS");
      s.vCred = D(e, "vCred");
      s.vICMSDeson = D(e, "vICMSDeson");
      s.cBenef = S(e, "cBenef");
    }
    if (XmlElement e = CTeReaderImpl::unico(icms, "ICMSOutraUF")) {
      // The situation comes from the group and not from the CST, which keeps this case apart from
      // cst90 even when the CST inside reads 90.
      i.SituTrib = C::cstICMSOutraUF;
      TICMSOutraUF& s = i.ICMSOutraUF;
      s.CST = cst(e);
      s.pRedBCOutraUF = D(e, "pRedBCOutraUF");
      s.vBCOutraUF = D(e, "vBCOutraUF");
      s.pICMSOutraUF = D(e, "pICMSOutraUF");
      s.vICMSOutraUF = D(e, "vICMSOutraUF");
      s.vICMSDeson = D(e, "vICMSDeson");
      s.cBenef = S(e, "cBenef");
    }
    if (XmlElement e = CTeReaderImpl::unico(icms, "ICMSSN")) {
      i.SituTrib = C::cstICMSSN;
      i.ICMSSN.CST = cst(e);
      // indSN is stored as the plain number, with no check of its range here.
      i.ICMSSN.indSN = I(e, "indSN");
    }
  }
  if (XmlElement e = CTeReaderImpl::unico(g, "ICMSUFFim")) {
    TICMSUFFim& u = t.ICMSUFFim;
    u.vBCUFFim = D(e, "vBCUFFim");
    u.pFCPUFFim = D(e, "pFCPUFFim");
    u.pICMSUFFim = D(e, "pICMSUFFim");
    u.pICMSInter = D(e, "pICMSInter");
    u.pICMSInterPart = D(e, "pICMSInterPart");
    u.vFCPUFFim = D(e, "vFCPUFFim");
    u.vICMSUFFim = D(e, "vICMSUFFim");
    u.vICMSUFIni = D(e, "vICMSUFIni");
  }
  if (XmlElement e = CTeReaderImpl::unico(g, "infTribFed")) {
    TinfTribFed& f = t.infTribFed;
    f.vPIS = D(e, "vPIS");
    f.vCOFINS = D(e, "vCOFINS");
    f.vIR = D(e, "vIR");
    f.vINSS = D(e, "vINSS");
    f.vCSLL = D(e, "vCSLL");
  }
  ibscbs(CTeReaderImpl::unico(g, "IBSCBS"));
  t.vTotDFe = D(g, "vTotDFe");
}

void CTeReaderImpl::total(XmlElement g) {
  if (!g) return;
  cte_.total.vTPrest = D(g, "vTPrest");
  cte_.total.vTRec = D(g, "vTRec");
  // The total of the document is kept in imp even when it comes from this group. Without the group
  // the method has already returned, and the value read by imp stays.
  cte_.imp.vTotDFe = D(g, "vTotDFe");
}

}  // namespace orvane::dfe::cte
