/*
 * Reads the IBS and CBS taxes into cte_.imp.IBSCBS. ibscbs takes the group and descends into its
 * optional subgroups; an absent subgroup leaves its part of the model as it was. The state,
 * municipal and CBS shares have the same inner structure, so all three go through parcela.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

namespace {

// Empty text maps to cstNenhum without reaching the conversion, which therefore sees only codes
// that were written.
TCSTIBSCBS cstIBSCBS(XmlElement g, std::string_view tag) {
  std::string c = CTeReaderImpl::S(g, tag);
  return c.empty() ? TCSTIBSCBS::cstNenhum : StrToCSTIBSCBS(c);
}

// The shares have like-named subgroups but differently named rates and amounts, so those two come
// as tags plus references, while V gives access to gDif, gDevTrib and gRed. For the state share,
// pIBSUF goes to pIBS and vIBSUF to vIBS.
template <class V>
void parcela(XmlElement g, std::string_view pTag, std::string_view vTag, double& p, V& v, double& valor) {
  p = CTeReaderImpl::F(g, pTag);
  if (XmlElement d = CTeReaderImpl::unico(g, "gDif")) {
    v.gDif.pDif = CTeReaderImpl::F(d, "pDif");
    v.gDif.vDif = CTeReaderImpl::F(d, "vDif");
  }
  if (XmlElement d = CTeReaderImpl::unico(g, "gDevTrib")) v.gDevTrib.vDevTrib = CTeReaderImpl::F(d, "vDevTrib");
  if (XmlElement d = CTeReaderImpl::unico(g, "gRed")) {
    v.gRed.pRedAliq = CTeReaderImpl::F(d, "pRedAliq");
    v.gRed.pAliqEfet = CTeReaderImpl::F(d, "pAliqEfet");
  }
  valor = CTeReaderImpl::F(g, vTag);
}

}  // namespace

void CTeReaderImpl::ibscbs(XmlElement g) {
  if (!g) return;
  TIBSCBS& t = cte_.imp.IBSCBS;
  t.CST = cstIBSCBS(g, "CST");
  t.cClassTrib = S(g, "cClassTrib");
  t.indDoacao = StrToIndicadorEx(S(g, "indDoacao"));
  if (XmlElement x = CTeReaderImpl::unico(g, "gIBSCBS")) {
    TgIBSCBS& b = t.gIBSCBS;
    b.vBC = F(x, "vBC");
    b.vIBS = F(x, "vIBS");
    if (XmlElement e = CTeReaderImpl::unico(x, "gIBSUF")) parcela(e, "pIBSUF", "vIBSUF", b.gIBSUF.pIBS, b.gIBSUF, b.gIBSUF.vIBS);
    if (XmlElement e = CTeReaderImpl::unico(x, "gIBSMun")) parcela(e, "pIBSMun", "vIBSMun", b.gIBSMun.pIBS, b.gIBSMun, b.gIBSMun.vIBS);
    if (XmlElement e = CTeReaderImpl::unico(x, "gCBS")) parcela(e, "pCBS", "vCBS", b.gCBS.pCBS, b.gCBS, b.gCBS.vCBS);
    // Holds its own CST, read by the same rule as the main one: empty gives cstNenhum.
    if (XmlElement e = CTeReaderImpl::unico(x, "gTribRegular")) {
      TgTribRegular& r = b.gTribRegular;
      r.CSTReg = cstIBSCBS(e, "CSTReg");
      r.cClassTribReg = S(e, "cClassTribReg");
      r.pAliqEfetRegIBSUF = F(e, "pAliqEfetRegIBSUF");
      r.vTribRegIBSUF = F(e, "vTribRegIBSUF");
      r.pAliqEfetRegIBSMun = F(e, "pAliqEfetRegIBSMun");
      r.vTribRegIBSMun = F(e, "vTribRegIBSMun");
      r.pAliqEfetRegCBS = F(e, "pAliqEfetRegCBS");
      r.vTribRegCBS = F(e, "vTribRegCBS");
    }
    if (XmlElement e = CTeReaderImpl::unico(x, "gTribCompraGov")) {
      TgTribCompraGov& c = b.gTribCompraGov;
      c.pAliqIBSUF = F(e, "pAliqIBSUF");
      c.vTribIBSUF = F(e, "vTribIBSUF");
      c.pAliqIBSMun = F(e, "pAliqIBSMun");
      c.vTribIBSMun = F(e, "vTribIBSMun");
      c.pAliqCBS = F(e, "pAliqCBS");
      c.vTribCBS = F(e, "vTribCBS");
    }
  }
  // Looked up in the outer group, beside gIBSCBS, so a credit reversal is read even when gIBSCBS
  // is absent.
  if (XmlElement e = CTeReaderImpl::unico(g, "gEstornoCred")) {
    t.gEstornoCred.vIBSEstCred = F(e, "vIBSEstCred");
    t.gEstornoCred.vCBSEstCred = F(e, "vCBSEstCred");
  }
}

}  // namespace orvane::dfe::cte
