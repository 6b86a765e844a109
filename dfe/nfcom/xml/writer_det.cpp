// The items of the NFCom: service line, taxes (ICMS, destination-state shares, PIS,
// COFINS, FUST, FUNTTEL, withholdings, IBS and CBS), process reference, reimbursement.
#include <cmath>

#include "dfe/nfcom/xml/writer_impl.h"

namespace orvane::dfe::nfcom {

// Builds the det elements of the NFCom, one per entry of the model's item list, in list order.
// Each item passes through prod and imposto unconditionally; imposto hands over to icms and
// ibscbs, while gProcRef and gRessarc run only when a key value of theirs is filled. XmlElement is
// passed by value but works as a handle, so what a helper adds lands in the document. The model is
// only read: amounts are written as held and never recalculated. The order of the calls gives the
// order of the elements, so moving a call changes the layout.
void NFComWriterImpl::det(XmlElement inf) {
  for (const auto& it : nf_.Det) {
    XmlElement g = inf.addChild("det");
    g.setAttribute("nItem", std::to_string(it.nItem));
    if (!it.chNFComAnt.empty()) g.setAttribute("chNFComAnt", it.chNFComAnt);
    // Zero or a negative number means there is no earlier item to point to, and the attribute is
    // left out rather than written as 0.
    if (it.nItemAnt > 0) g.setAttribute("nItemAnt", std::to_string(it.nItemAnt));
    if (it.indNFComAntPapelFatCentral == TIndicador::tiSim) g.setAttribute("indNFComAntPapelFatCentral", "1");
    prod(g, it.Prod);
    imposto(g, it.Imposto);
    // The unit value decides for the whole group: with vItem at 0 nothing of gProcRef is written,
    // not even the processes in its list.
    if (it.gProcRef.vItem > 0) gProcRef(g, it.gProcRef);
    // The reference date acts as the presence mark. A reimbursement whose date is unset is skipped
    // even when its type, process number or note is filled.
    if (it.gRessarc.dRef.toDays() > 0) gRessarc(g, it.gRessarc);
    campo(g, K::tcStr, "#92", "infAdProd", 1, 500, 0, it.infAdProd, "Informações Adicionais do produto");
  }
  // The count is checked once, after the loop, so an excess does not shorten the output: with 991
  // items, all 991 det elements are already in the XML when limite is told the number.
  limite("#87", "det", nf_.Det.Count(), 990);
}

// Writes the service line. Unit value and total go out as tcDe8 while discount and other charges
// use tcDe2, so a very small unit price keeps its decimals.
void NFComWriterImpl::prod(XmlElement det, const TProd& p) {
  XmlElement g = det.addChild("prod");
  campo(g, K::tcStr, "#92", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço.");
  campo(g, K::tcStr, "#93", "xProd", 1, 120, 1, p.xProd, "Descrição do produto ou serviço");
  campo(g, K::tcStr, "#94", "cClass", 7, 7, 1, p.cClass, "Código de classificação");
  campo(g, K::tcInt, "#95", "CFOP", 4, 4, 0, p.CFOP, "CFOP");
  campo(g, K::tcStr, "#96", "CNPJLD", 14, 14, 0, p.CNPJLD, "CNPJ(MF)");
  campo(g, K::tcStr, "#166", "uMed", 1, 1, 1, uMedToStr(p.uMed), "Unidade Básica de Medida");
  double inteira = 0;
  // modf splits the quantity into a whole part, stored in inteira, and a fraction. 2.5 leaves 0.5
  // and is written as a decimal with its fraction; 3.0 leaves 0 and is written as the integer 3.
  // Both branches fill the same qFaturada element.
  if (std::modf(p.qFaturada, &inteira) > 0)
    campo(g, K::tcDe4, "#167", "qFaturada", 1, 15, 1, p.qFaturada, "Quantidade Faturada");
  else
    campo(g, K::tcInt, "#167", "qFaturada", 1, 15, 1, static_cast<std::int64_t>(inteira), "Quantidade Faturada");
  campo(g, K::tcDe8, "#168", "vItem", 1, 15, 1, p.vItem, "Valor unitário do item ");
  campo(g, K::tcDe2, "#168", "vDesc", 1, 15, 0, p.vDesc, "Valor do Desconto");
  campo(g, K::tcDe2, "#168", "vOutro", 1, 15, 0, p.vOutro, "Outras despesas acessórias ");
  campo(g, K::tcDe8, "#169", "vProd", 1, 15, 1, p.vProd, "Valor total do item");
  campo(g, K::tcDat, "#169", "dExpiracao", 10, 10, 0, p.dExpiracao, "Data de expiração de crédito");
  // The indicator appears only for a return; for any other value the element is absent, not
  // written as "0".
  if (p.indDevolucao == TIndicador::tiSim) campo(g, K::tcStr, "#170", "indDevolucao", 1, 1, 1, "1");
}

// Writes the one ICMS group of an item. The CST picks the element name and, in the switch, the
// fields that follow; amounts the model holds but the chosen CST does not list are not written.
void NFComWriterImpl::icms(XmlElement imp, const TICMS& c) {
  // Indexed by the numeric value of TCSTIcms, so the entries must follow the order of that
  // enumeration and grow with it. The repeated "40" makes cst40 and cst41 share the element
  // ICMS40, where the CST field tells them apart.
  static constexpr const char* kSufixo[] = {"00", "20", "40", "40", "51", "90", "SN"};
  XmlElement g = imp.addChild(std::string("ICMS") + kSufixo[static_cast<int>(c.CST)]);
  std::string cst = CSTICMSNFComToStr(c.CST);
  // The simplified regime has its own element name, ICMSSN, but its CST field carries "90". The
  // name was already taken from the table, so this change touches the field alone.
  if (cst == "SN") cst = "90";
  campo(g, K::tcStr, "#174", "CST", 2, 2, 1, cst, "Classificação Tributária");
  // These helpers exist because the same field has a different alert identifier under each CST:
  // vBC is "#175" for cst00, "#190" for cst20 and "#207" for cst90.
  auto vBC = [&](const char* id) { campo(g, K::tcDe2, id, "vBC", 1, 15, 1, c.vBC, "Valor da Base de Calculo"); };
  auto pICMS = [&](const char* id) { campo(g, K::tcDe2, id, "pICMS", 1, 5, 1, c.pICMS, "Alíquota do ICMS"); };
  auto vICMS = [&](const char* id) { campo(g, K::tcDe2, id, "vICMS", 1, 15, 1, c.vICMS, "Valor do ICMS"); };
  auto fcp = [&](const char* idp, const char* idv) {
    // Rate and value are written together or not at all. One positive figure is enough: pFCP 2
    // with vFCP 0 still writes both fields.
    if (c.pFCP <= 0 && c.vFCP <= 0) return;
    campo(g, K::tcDe2, idp, "pFCP", 1, 5, 1, c.pFCP,
          "Percentual de ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    campo(g, K::tcDe2, idv, "vFCP", 1, 15, 1, c.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
  };
  auto deson = [&](const char* idv, const char* idb) {
    // The benefit code depends on the relieved amount: a cBenef filled beside a vICMSDeson of 0 is
    // not written.
    if (c.vICMSDeson <= 0) return;
    campo(g, K::tcDe2, idv, "vICMSDeson", 1, 15, 1, c.vICMSDeson, "Valor do ICMS de desoneração");
    campo(g, K::tcStr, idb, "cBenef", 10, 10, 1, c.cBenef, "Código de Benefício Fiscal na UF aplicado ao item");
  };
  switch (c.CST) {
    case TCSTIcms::cst00:
      vBC("#175");
      pICMS("#176");
      vICMS("#177");
      fcp("#178", "#179");
      break;
    case TCSTIcms::cst20:
      // The base reduction comes before the base, and the relief before the poverty fund pair; the
      // sequence of calls is the sequence in the XML.
      campo(g, K::tcDe2, "#189", "pRedBC", 1, 5, 1, c.pRedBC, "Percentual de redução da Base de Calculo");
      vBC("#190");
      pICMS("#191");
      vICMS("#192");
      deson("#193", "#194");
      fcp("#195", "#196");
      break;
    case TCSTIcms::cst40:
    // No base, rate or value for these codes. Without a relieved amount the group holds its CST
    // and nothing else.
    case TCSTIcms::cst41: deson("#199", "#200"); break;
    case TCSTIcms::cst51: deson("#203", "#204"); break;
    case TCSTIcms::cst90:
      vBC("#207");
      pICMS("#208");
      vICMS("#209");
      break;
    case TCSTIcms::cstICMSSN:
      // The group is the simplified regime's own and the layout requires its indicator,
      // whose one value is "1": it is written whatever the indicator field holds.
      campo(g, K::tcStr, "#209", "indSN", 1, 1, 1, "1");
      break;
  }
}

// Writes the tax groups of an item in a fixed order. Most of them are optional and judged by their
// own figures; retTrib is the exception, having no condition.
void NFComWriterImpl::imposto(XmlElement det, const TImposto& i) {
  XmlElement g = det.addChild("imposto");
  // The two branches exclude each other: an item marked as having no CST gets indSemCST in place
  // of the ICMS group, and its destination-state shares are dropped too, even when the list has
  // entries.
  if (i.indSemCST == TIndicador::tiNao) {
    icms(g, i.ICMS);
    for (const auto& u : i.ICMSUFDest) {
      XmlElement e = g.addChild("ICMSUFDest");
      std::string uf = std::to_string(u.cUFDest);
      // State codes are written with two digits: 5 becomes "05", while 35 stays as it is.
      if (uf.size() < 2) uf.insert(0, 2 - uf.size(), '0');
      e.setAttribute("cUFDest", uf);
      campo(e, K::tcDe2, "#147", "vBCUFDest", 1, 15, 1, u.vBCUFDest, "Valor da BC do ICMS na UF de destino");
      campo(e, K::tcDe2, "#148", "pFCPUFDest", 1, 5, 1, u.pFCPUFDest,
            "Percentual do ICMS relativo ao Fundo de Combate à pobreza (FCP) na UF de destino");
      campo(e, K::tcDe2, "#149", "pICMSUFDest", 1, 5, 1, u.pICMSUFDest, "Alíquota interna da UF de destino");
      campo(e, K::tcDe2, "#150", "vFCPUFDest", 1, 15, 1, u.vFCPUFDest,
            "Valor do ICMS relativo ao Fundo de Combate á Pobreza (FCP) da UF de destino");
      campo(e, K::tcDe2, "#151", "vICMSUFDest", 1, 15, 1, u.vICMSUFDest, "Valor do ICMS de partilha para a UF de destino");
      campo(e, K::tcDe2, "#152", "vICMSUFEmi", 1, 15, 1, u.vICMSUFEmi, "Valor do ICMS de partilha para a UF de emissão");
      campo(e, K::tcStr, "#152", "cBenefUFDest", 10, 10, 0, u.cBenefUFDest,
            "Código de Benefício Fiscal na UF aplicado ao item");
    }
    limite("#105", "ICMSUFDest", i.ICMSUFDest.Count(), 999);
  } else {
    campo(g, K::tcStr, "#153", "indSemCST", 1, 1, 1, "1");
  }
  const TPIS& p = i.PIS;
  // Any one positive figure brings the whole group, zeros included. The CST does not count: an
  // item with a PIS CST but base, rate and value all at 0 gets no PIS element. COFINS, FUST and
  // FUNTTEL follow the same rule.
  if (p.vBC > 0 || p.pPIS > 0 || p.vPIS > 0) {
    XmlElement e = g.addChild("PIS");
    campo(e, K::tcStr, "#211", "CST", 2, 2, 1, CSTPISNFComToStr(p.CST), "Classificação Tributária");
    campo(e, K::tcDe2, "#212", "vBC", 1, 15, 1, p.vBC, "Valor da Base de Calculo");
    campo(e, K::tcDe2, "#213", "pPIS", 1, 5, 1, p.pPIS, "Alíquota do PIS");
    campo(e, K::tcDe2, "#214", "vPIS", 1, 15, 1, p.vPIS, "Valor do PIS");
  }
  const TCOFINS& c = i.COFINS;
  if (c.vBC > 0 || c.pCOFINS > 0 || c.vCOFINS > 0) {
    XmlElement e = g.addChild("COFINS");
    campo(e, K::tcStr, "#220", "CST", 2, 2, 1, CSTCOFINSNFComToStr(c.CST), "Classificação Tributária");
    campo(e, K::tcDe2, "#221", "vBC", 1, 15, 1, c.vBC, "Valor da Base de Calculo");
    campo(e, K::tcDe2, "#222", "pCOFINS", 1, 5, 1, c.pCOFINS, "Alíquota do COFINS");
    campo(e, K::tcDe2, "#223", "vCOFINS", 1, 15, 1, c.vCOFINS, "Valor do COFINS");
  }
  const TFUST& f = i.FUST;
  if (f.vBC > 0 || f.pFUST > 0 || f.vFUST > 0) {
    XmlElement e = g.addChild("FUST");
    campo(e, K::tcDe2, "#221", "vBC", 1, 15, 1, f.vBC, "Valor da Base de Calculo");
    campo(e, K::tcDe2, "#222", "pFUST", 1, 5, 1, f.pFUST, "Alíquota do FUST (em percentual)");
    campo(e, K::tcDe2, "#223", "vFUST", 1, 15, 1, f.vFUST, "Valor do FUST");
  }
  const TFUNTTEL& t = i.FUNTTEL;
  if (t.vBC > 0 || t.pFUNTTEL > 0 || t.vFUNTTEL > 0) {
    XmlElement e = g.addChild("FUNTTEL");
    campo(e, K::tcDe2, "#221", "vBC", 1, 15, 1, t.vBC, "Valor da Base de Calculo");
    campo(e, K::tcDe2, "#222", "pFUNTTEL", 1, 5, 1, t.pFUNTTEL, "Alíquota do FUNTTEL (em percentual)");
    campo(e, K::tcDe2, "#223", "vFUNTTEL", 1, 15, 1, t.vFUNTTEL, "Valor do FUNTTEL");
  }
  const TretTrib& r = i.retTrib;
  // Added for every item, so one without withholdings still carries the element.
  XmlElement e = g.addChild("retTrib");
  campo(e, K::tcDe2, "#123c", "vRetPIS", 1, 15, 1, r.vRetPIS, "Valor do PIS retido");
  campo(e, K::tcDe2, "#123d", "vRetCofins", 1, 15, 1, r.vRetCOFINS, "Valor do COFNS retido");
  campo(e, K::tcDe2, "#12Com", "vRetCSLL", 1, 15, 1, r.vRetCSLL, "Valor da CSLL retida");
  campo(e, K::tcDe2, "#123f", "vBCIRRF", 1, 15, 1, r.vBCIRRF, "Base de cálculo do IRRF");
  campo(e, K::tcDe2, "#123g", "vIRRF", 1, 15, 1, r.vIRRF, "Valor do IRRF retido");
  // Both the CST and the classification code are needed. With either missing the group is left out
  // and ibscbs never runs, so its flag on the writer is not set by this item.
  if (i.IBSCBS.CST != TCSTIBSCBS::cstNenhum && !i.IBSCBS.cClassTrib.empty()) ibscbs(g, i.IBSCBS);
}

// Writes the IBS and CBS group, mixing the item's own figures with the government purchase data of
// the document header, which apply to all items alike.
void NFComWriterImpl::ibscbs(XmlElement imp, const TIBSCBS& t) {
  // The flag belongs to the writer, not to the item, so a single item reaching this point marks
  // the whole document as having IBS and CBS.
  w_.gerouIBSCBS_ = true;
  XmlElement g = imp.addChild("IBSCBS");
  campo(g, K::tcStr, "#1", "CST", 3, 3, 1, CSTIBSCBSToStr(t.CST), "Classificação Tributária");
  campo(g, K::tcStr, "#2", "cClassTrib", 6, 6, 1, t.cClassTrib, "Código de Classificação Tributária do IBS e CBS");
  if (t.indDoacao == TIndicadorEx::tieSim) campo(g, K::tcStr, "#3", "indDoacao", 1, 1, 0, "1", "Informar quando doação");
  const TgCompraGovReduzido& gov = nf_.Ide.gCompraGov;
  // A taxed item states its base, rates and values: full, reduced or fixed rate and
  // deferral alike (the totals add them); an exempt or suspended one has none.
  const bool tributado = t.CST == TCSTIBSCBS::cst000 || t.CST == TCSTIBSCBS::cst200 ||
                         t.CST == TCSTIBSCBS::cst220 || t.CST == TCSTIBSCBS::cst510;
  // For any other CST the figures in gIBSCBS are ignored, whatever the model holds; the credit
  // reversal further down does not depend on this test.
  if (tributado) {
    const TgIBSCBS& v = t.gIBSCBS;
    XmlElement gi = g.addChild("gIBSCBS");
    campo(gi, K::tcDe2, "#4", "vBC", 1, 15, 1, v.vBC, "Valor da Base de Calculo");
    // State IBS, municipal IBS and CBS share one shape: rate, deferral, returned tax, reduction,
    // then value. Only the tag names, identifiers and figures differ, so a change here reaches all
    // three.
    auto grupo = [&](const char* tag, const char* pTag, const char* pId, const char* pDesc, double p,
                     const TgDif& dif, const TgDevTrib& dev, const TgRed& red, const char* vTag, const char* vId,
                     const char* vDesc, double val) {
      XmlElement e = gi.addChild(tag);
      campo(e, K::tcDe4, pId, pTag, 1, 7, 1, p, pDesc);
      if (dif.pDif > 0) {
        XmlElement d = e.addChild("gDif");
        campo(d, K::tcDe4, "#10", "pDif", 1, 7, 1, dif.pDif, "Percentual de diferimento");
        campo(d, K::tcDe2, "#11", "vDif", 1, 15, 1, dif.vDif, "Valor do Diferimento");
      }
      if (dev.vDevTrib > 0)
        campo(e.addChild("gDevTrib"), K::tcDe2, "#13", "vDevTrib", 1, 15, 1, dev.vDevTrib, "Valor do tributo devolvido");
      // A reducer on the government purchase forces the reduction group on every taxed item: with
      // pRedutor above 0, an item whose own reduction and effective rate are 0 still gets gRed,
      // with the figures it holds.
      if (red.pRedAliq > 0 || red.pAliqEfet > 0 || gov.pRedutor > 0) {
        XmlElement r = e.addChild("gRed");
        campo(r, K::tcDe4, "#15", "pRedAliq", 1, 7, 1, red.pRedAliq, "Percentual da redução de alíquota");
        campo(r, K::tcDe2, "#16", "pAliqEfet", 1, 7, 1, red.pAliqEfet,
              "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo");
      }
      campo(e, K::tcDe2, vId, vTag, 1, 15, 1, val, vDesc);
      return e;
    };
    grupo("gIBSUF", "pIBSUF", "#6", "Alíquota do IBS de competência das UF", v.gIBSUF.pIBS, v.gIBSUF.gDif,
          v.gIBSUF.gDevTrib, v.gIBSUF.gRed, "vIBSUF", "#23", "Valor do IBS de competência da UF", v.gIBSUF.vIBS);
    grupo("gIBSMun", "pIBSMun", "#6", "Alíquota do IBS de competência do Município", v.gIBSMun.pIBS, v.gIBSMun.gDif,
          v.gIBSMun.gDevTrib, v.gIBSMun.gRed, "vIBSMun", "#23", "Valor do IBS de competência do Município",
          v.gIBSMun.vIBS);
    // The IBS total stands between the municipal group and the CBS one. It is the model's own
    // figure, not the sum of vIBSUF and vIBSMun, so whoever fills the model must keep the three
    // consistent.
    campo(gi, K::tcDe2, "#26a", "vIBS", 1, 15, 1, v.vIBS, "Valor da IBS");
    grupo("gCBS", "pCBS", "#44", "Alíquota da CBS", v.gCBS.pCBS, v.gCBS.gDif, v.gCBS.gDevTrib, v.gCBS.gRed, "vCBS",
          "#61", "Valor da CBS", v.gCBS.vCBS);
    const TgTribRegular& r = v.gTribRegular;
    // The CST of the regular taxation alone decides; with cstNenhum, rates and values filled in
    // this group are not written.
    if (r.CSTReg != TCSTIBSCBS::cstNenhum) {
      XmlElement e = gi.addChild("gTribRegular");
      campo(e, K::tcStr, "#56", "CSTReg", 3, 3, 1, CSTIBSCBSToStr(r.CSTReg), "Classificação Tributária");
      campo(e, K::tcStr, "#57", "cClassTribReg", 6, 6, 1, r.cClassTribReg,
            "Código de Classificação Tributária do IBS e CBS");
      campo(e, K::tcDe4, "#58", "pAliqEfetRegIBSUF", 1, 7, 1, r.pAliqEfetRegIBSUF, "Valor da alíquota");
      campo(e, K::tcDe2, "#59", "vTribRegIBSUF", 1, 15, 1, r.vTribRegIBSUF, "Valor do Tributo");
      campo(e, K::tcDe4, "#60", "pAliqEfetRegIBSMun", 1, 7, 1, r.pAliqEfetRegIBSMun, "Valor da alíquota");
      campo(e, K::tcDe2, "#61", "vTribRegIBSMun", 1, 15, 1, r.vTribRegIBSMun, "Valor do Tributo");
      campo(e, K::tcDe4, "#62", "pAliqEfetRegCBS", 1, 7, 1, r.pAliqEfetRegCBS, "Valor da alíquota");
      campo(e, K::tcDe2, "#63", "vTribRegCBS", 1, 15, 1, r.vTribRegCBS, "Valor do Tributo");
    }
    const TgTribCompraGov& c = v.gTribCompraGov;
    // Needs a positive state rate on the item and a government entity type in the header. A rate
    // of 0 for the state drops the group even if the municipal or CBS rate is filled.
    if (c.pAliqIBSUF > 0 && gov.tpEnteGov != TtpEnteGov::tcgNenhum) {
      XmlElement e = gi.addChild("gTribCompraGov");
      campo(e, K::tcDe4, "#1", "pAliqIBSUF", 1, 7, 1, c.pAliqIBSUF, "Aliquota do IBS UF");
      campo(e, K::tcDe2, "#1", "vTribIBSUF", 1, 15, 1, c.vTribIBSUF, "Valor da Tributação do IBS UF");
      campo(e, K::tcDe4, "#1", "pAliqIBSMun", 1, 7, 1, c.pAliqIBSMun, "Aliquota do IBS Municipal");
      campo(e, K::tcDe2, "#1", "vTribIBSMun", 1, 15, 1, c.vTribIBSMun, "Valor da Tributação do IBS Municipal");
      campo(e, K::tcDe4, "#1", "pAliqCBS", 1, 7, 1, c.pAliqCBS, "Aliquota do CBS");
      campo(e, K::tcDe2, "#1", "vTribCBS", 1, 15, 1, c.vTribCBS, "Valor da Tributação do CBS");
    }
  }
  const TgEstornoCred& ec = t.gEstornoCred;
  // Stands outside the taxed branch, so an exempt or suspended item can also reverse credit. One
  // positive value writes both: IBS 10 and CBS 0 gives a group with the two fields.
  if (ec.vIBSEstCred > 0 || ec.vCBSEstCred > 0) {
    XmlElement e = g.addChild("gEstornoCred");
    campo(e, K::tcDe2, "#1", "vIBSEstCred", 1, 7, 1, ec.vIBSEstCred, "Valor do IBS a ser estornado");
    campo(e, K::tcDe2, "#1", "vCBSEstCred", 1, 15, 1, ec.vCBSEstCred, "Valor do CBS a ser estornado");
  }
}

// Writes the item figures tied to a process, then the processes themselves. The unit value goes
// out as tcDe2 here, against tcDe8 in prod, and the quantity is always an integer field.
void NFComWriterImpl::gProcRef(XmlElement det, const TgProcRef& r) {
  XmlElement g = det.addChild("gProcRef");
  campo(g, K::tcDe2, "#235", "vItem", 1, 15, 1, r.vItem, "Valor unitário do item ");
  campo(g, K::tcInt, "#236", "qFaturada", 1, 15, 1, r.qFaturada, "Quantidade Faturada");
  campo(g, K::tcDe2, "#237", "vProd", 1, 15, 1, r.vProd, "Valor total do item");
  campo(g, K::tcDe2, "#237", "vDesc", 1, 15, 0, r.vDesc, "Valor do Desconto");
  campo(g, K::tcDe2, "#237", "vOutro", 1, 15, 0, r.vOutro, "Outras despesas acessórias ");
  if (r.indDevolucao == TIndicador::tiSim) campo(g, K::tcStr, "#238", "indDevolucao", 1, 1, 1, "1");
  campo(g, K::tcDe2, "#239", "vBC", 1, 15, 0, r.vBC, "Valor da Base de Calculo");
  campo(g, K::tcDe2, "#240", "pICMS", 1, 5, 0, r.pICMS, "Alíquota do ICMS");
  campo(g, K::tcDe2, "#241", "vICMS", 1, 15, 0, r.vICMS, "Valor do ICMS");
  campo(g, K::tcDe2, "#242", "vPIS", 1, 15, 0, r.vPIS, "Valor do PIS");
  campo(g, K::tcDe2, "#243", "vCOFINS", 1, 15, 0, r.vCOFINS, "Valor do COFINS");
  for (const auto& p : r.gProc) {
    XmlElement e = g.addChild("gProc");
    campo(e, K::tcStr, "#245", "tpProc", 1, 1, 1, tpProcToStr(p.tpProc), "Tipo de Processo");
    campo(e, K::tcStr, "#246", "nProcesso", 1, 60, 1, p.nProcesso, "Número do Processo");
  }
  // As with the items, the processes are all written before their number is compared with the
  // limit of 10.
  limite("#244", "gProc", r.gProc.Count(), 10);
}

// Relies on det having checked the date, so dRef is set by the time it is written here.
void NFComWriterImpl::gRessarc(XmlElement det, const TgRessarc& r) {
  XmlElement g = det.addChild("gRessarc");
  campo(g, K::tcStr, "#235", "tpRessarc", 1, 2, 1, tpRessarcToStr(r.tpRessarc), "Tipo de Ressarcimento");
  campo(g, K::tcDat, "#235", "dRef", 10, 10, 1, r.dRef, "Data de referência");
  campo(g, K::tcStr, "#237", "nProcesso", 1, 60, 0, r.nProcesso, "Número do Processo");
  campo(g, K::tcStr, "#237", "nProtReclama", 1, 60, 0, r.nProtReclama, "Número do protocolo de reclamação");
  campo(g, K::tcStr, "#237", "xObs", 15, 100, 0, r.xObs, "Observação");
}

}  // namespace orvane::dfe::nfcom
