#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

namespace {

TCSTIBSCBS cstIBSCBS(XmlElement g, std::string_view tag) {
  std::string c = leitura::Texto(g, tag);
  return c.empty() ? TCSTIBSCBS::cstNenhum : StrToCSTIBSCBS(c);
}

template <class V>
void parcela(XmlElement g, std::string_view pTag, std::string_view vTag, double& p, V& v, double& valor) {
  p = leitura::Decimal(g, pTag);
  if (XmlElement d = g.child("gDif")) {
    v.gDif.pDif = leitura::Decimal(d, "pDif");
    v.gDif.vDif = leitura::Decimal(d, "vDif");
  }
  if (XmlElement d = g.child("gDevTrib")) v.gDevTrib.vDevTrib = leitura::Decimal(d, "vDevTrib");
  if (XmlElement d = g.child("gRed")) {
    v.gRed.pRedAliq = leitura::Decimal(d, "pRedAliq");
    v.gRed.pAliqEfet = leitura::Decimal(d, "pAliqEfet");
  }
  valor = leitura::Decimal(g, vTag);
}

}  // namespace

void CTeReaderImpl::ibscbs(XmlElement g) {
  if (!g) return;
  TIBSCBS& t = cte_.imp.IBSCBS;
  t.CST = cstIBSCBS(g, "CST");
  t.cClassTrib = S(g, "cClassTrib");
  t.indDoacao = StrToIndicadorEx(S(g, "indDoacao"));
  if (XmlElement x = g.child("gIBSCBS")) {
    TgIBSCBS& b = t.gIBSCBS;
    b.vBC = F(x, "vBC");
    b.vIBS = F(x, "vIBS");
    if (XmlElement e = x.child("gIBSUF")) parcela(e, "pIBSUF", "vIBSUF", b.gIBSUF.pIBS, b.gIBSUF, b.gIBSUF.vIBS);
    if (XmlElement e = x.child("gIBSMun")) parcela(e, "pIBSMun", "vIBSMun", b.gIBSMun.pIBS, b.gIBSMun, b.gIBSMun.vIBS);
    if (XmlElement e = x.child("gCBS")) parcela(e, "pCBS", "vCBS", b.gCBS.pCBS, b.gCBS, b.gCBS.vCBS);
    if (XmlElement e = x.child("gTribRegular")) {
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
    if (XmlElement e = x.child("gTribCompraGov")) {
      TgTribCompraGov& c = b.gTribCompraGov;
      c.pAliqIBSUF = F(e, "pAliqIBSUF");
      c.vTribIBSUF = F(e, "vTribIBSUF");
      c.pAliqIBSMun = F(e, "pAliqIBSMun");
      c.vTribIBSMun = F(e, "vTribIBSMun");
      c.pAliqCBS = F(e, "pAliqCBS");
      c.vTribCBS = F(e, "vTribCBS");
    }
  }
  if (XmlElement e = g.child("gEstornoCred")) {
    t.gEstornoCred.vIBSEstCred = F(e, "vIBSEstCred");
    t.gEstornoCred.vCBSEstCred = F(e, "vCBSEstCred");
  }
}

}  // namespace orvane::dfe::cte
