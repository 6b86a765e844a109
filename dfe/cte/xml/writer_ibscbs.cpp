/*
 * Writes the IBS and CBS taxes of the document under the element it is given. The tax situation is
 * written in any case, and its CST decides whether the group with base, rates and amounts follows.
 * Inside that group one lambda writes the state, municipal and CBS shares in the same shape. The
 * government purchase data of ide also takes part: it can open the reduction group of each share
 * and is needed for the purchase tax group.
 */
#include "dfe/cte/xml/writer_impl.h"

namespace orvane::dfe::cte {

void CTeWriterImpl::ibscbs(XmlElement imp) {
  const TIBSCBS& t = cte_.imp.IBSCBS;
  // The same group that gCompraGov writes under ide, so what is set there changes the elements
  // here.
  const TgCompraGovReduzido& gov = cte_.ide.gCompraGov;
  XmlElement g = imp.addChild("IBSCBS");
  campo(g, K::tcStr, "#1", "CST", 3, 3, 1, CSTIBSCBSToStr(t.CST), "Código da situação tributária");
  campo(g, K::tcStr, "#2", "cClassTrib", 6, 6, 1, t.cClassTrib, "Código de Classificação Tributária do IBS e CBS");
  // The indicator appears only for a donation, with a fixed 1; otherwise it is absent rather than
  // written as a negative.
  if (t.indDoacao == TIndicadorEx::tieSim) campo(g, K::tcStr, "#3", "indDoacao", 1, 1, 0, "1", "Informar quando doação");

  using C = TCSTIBSCBS;
  // The situations that carry amounts differ by model: 000 and 222 for the CT-e OS, 000 and 200
  // for the others. With another CST the amounts held in gIBSCBS are not written, even when
  // filled.
  bool comGrupo = isOS() ? (t.CST == C::cst000 || t.CST == C::cst222) : (t.CST == C::cst000 || t.CST == C::cst200);
  if (comGrupo) {
    const TgIBSCBS& b = t.gIBSCBS;
    XmlElement x = g.addChild("gIBSCBS");
    campo(x, K::tcDe2, "#4", "vBC", 1, 15, 1, b.vBC, "Valor da BC do ICMS");
    // The state, municipal and CBS shares share one layout.
    auto parcela = [&](std::string_view tag, std::string_view pTag, std::string_view pId, std::string_view pDesc,
                       double p, const TgDif& dif, const TgDevTrib& dev, const TgRed& red, std::string_view vTag,
                       std::string_view vId, std::string_view vDesc, double v) {
      XmlElement e = x.addChild(tag);
      campo(e, K::tcDe4, pId, pTag, 1, 7, 1, p, pDesc);
      // The percentage alone opens the deferral; a vDif without pDif is not written.
      if (dif.pDif > 0) {
        XmlElement d = e.addChild("gDif");
        campo(d, K::tcDe4, "#10", "pDif", 1, 7, 1, dif.pDif, "Percentual de diferimento");
        campo(d, K::tcDe2, "#11", "vDif", 1, 15, 1, dif.vDif, "Valor do Diferimento");
      }
      if (dev.vDevTrib > 0) {
        XmlElement d = e.addChild("gDevTrib");
        campo(d, K::tcDe2, "#13", "vDevTrib", 1, 15, 1, dev.vDevTrib, "Valor do tributo devolvido");
      }
      // A purchase with pRedutor above 0 opens gRed in all three shares, even where pRedAliq and
      // pAliqEfet are 0.
      if (red.pRedAliq > 0 || red.pAliqEfet > 0 || gov.pRedutor > 0) {
        XmlElement d = e.addChild("gRed");
        campo(d, K::tcDe4, "#15", "pRedAliq", 1, 7, 1, red.pRedAliq, "Percentual da redução de alíquota");
        campo(d, K::tcDe4, "#16", "pAliqEfet", 1, 7, 1, red.pAliqEfet,
              "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo");
      }
      campo(e, K::tcDe2, vId, vTag, 1, 15, 1, v, vDesc);
    };
    parcela("gIBSUF", "pIBSUF", "#6", "Alíquota do IBS de competência das UF", b.gIBSUF.pIBS, b.gIBSUF.gDif,
            b.gIBSUF.gDevTrib, b.gIBSUF.gRed, "vIBSUF", "#23", "Valor do IBS de competência da UF", b.gIBSUF.vIBS);
    parcela("gIBSMun", "pIBSMun", "#6", "Alíquota do IBS de competência do Município", b.gIBSMun.pIBS,
            b.gIBSMun.gDif, b.gIBSMun.gDevTrib, b.gIBSMun.gRed, "vIBSMun", "#23",
            "Valor do IBS de competência do Município", b.gIBSMun.vIBS);
    // The IBS total stands between the municipal share and CBS, so it cannot be moved below the
    // next call without changing the order of the elements. It is taken from the model, not summed
    // from vIBSUF and vIBSMun.
    campo(x, K::tcDe2, "#26a", "vIBS", 1, 15, 1, b.vIBS, "Valor da IBS");
    parcela("gCBS", "pCBS", "#44", "Alíquota da CBS", b.gCBS.pCBS, b.gCBS.gDif, b.gCBS.gDevTrib, b.gCBS.gRed, "vCBS",
            "#61", "Valor da CBS", b.gCBS.vCBS);
    const TgTribRegular& r = b.gTribRegular;
    // cstNenhum means no regular taxation. Once a CSTReg is set, all eight fields are passed as
    // required.
    if (r.CSTReg != C::cstNenhum) {
      XmlElement e = x.addChild("gTribRegular");
      campo(e, K::tcStr, "#56", "CSTReg", 3, 3, 1, CSTIBSCBSToStr(r.CSTReg), "Código da situação tributária");
      campo(e, K::tcStr, "#57", "cClassTribReg", 6, 6, 1, r.cClassTribReg,
            "Código de Classificação Tributária do IBS e CBS");
      campo(e, K::tcDe4, "#58", "pAliqEfetRegIBSUF", 1, 7, 1, r.pAliqEfetRegIBSUF, "Valor da alíquota");
      campo(e, K::tcDe2, "#59", "vTribRegIBSUF", 1, 15, 1, r.vTribRegIBSUF, "Valor do Tributo");
      campo(e, K::tcDe4, "#60", "pAliqEfetRegIBSMun", 1, 7, 1, r.pAliqEfetRegIBSMun, "Valor da alíquota");
      campo(e, K::tcDe2, "#61", "vTribRegIBSMun", 1, 15, 1, r.vTribRegIBSMun, "Valor do Tributo");
      campo(e, K::tcDe4, "#62", "pAliqEfetRegCBS", 1, 7, 1, r.pAliqEfetRegCBS, "Valor da alíquota");
      campo(e, K::tcDe2, "#63", "vTribRegCBS", 1, 15, 1, r.vTribRegCBS, "Valor do Tributo");
    }
    const TgTribCompraGov& c = b.gTribCompraGov;
    // Needs both a state rate above 0 and a kind of government body in ide. The municipal and CBS
    // rates are not looked at, so neither can open the group by itself.
    if (c.pAliqIBSUF > 0 && gov.tpEnteGov != TtpEnteGov::tcgNenhum) {
      XmlElement e = x.addChild("gTribCompraGov");
      campo(e, K::tcDe4, "#1", "pAliqIBSUF", 1, 7, 1, c.pAliqIBSUF, "Aliquota do IBS UF");
      campo(e, K::tcDe2, "#1", "vTribIBSUF", 1, 15, 1, c.vTribIBSUF, "Valor da Tributação do IBS UF");
      campo(e, K::tcDe4, "#1", "pAliqIBSMun", 1, 7, 1, c.pAliqIBSMun, "Aliquota do IBS Municipal");
      campo(e, K::tcDe2, "#1", "vTribIBSMun", 1, 15, 1, c.vTribIBSMun, "Valor da Tributação do IBS Municipal");
      campo(e, K::tcDe4, "#1", "pAliqCBS", 1, 7, 1, c.pAliqCBS, "Aliquota do CBS");
      campo(e, K::tcDe2, "#1", "vTribCBS", 1, 15, 1, c.vTribCBS, "Valor da Tributação do CBS");
    }
  }
  const TgEstornoCred& e = t.gEstornoCred;
  // Stands outside gIBSCBS, so a credit reversal can be written for a CST without that group. One
  // positive amount is enough to open it, and both are then passed as required.
  if (e.vIBSEstCred > 0 || e.vCBSEstCred > 0) {
    XmlElement d = g.addChild("gEstornoCred");
    // Both amounts are of 13 digits and 2 decimals in the layout.
    campo(d, K::tcDe2, "#1", "vIBSEstCred", 1, 15, 1, e.vIBSEstCred, "Valor do IBS a ser estornado");
    campo(d, K::tcDe2, "#1", "vCBSEstCred", 1, 15, 1, e.vCBSEstCred, "Valor do CBS a ser estornado");
  }
}

}  // namespace orvane::dfe::cte
