/*
 * Reads groups that hang mostly from infCTeNorm, along with billing and substitution, into the
 * document model. Some methods take the parent and walk its repeated children, others take the
 * group itself. None tests its element for null: run() does so before it calls cobr and infCteSub.
 * Targets passed by reference let one routine serve more than one place in the model.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

void CTeReaderImpl::seg(XmlElement norm) {
  for (XmlElement s : norm.children("seg")) {
    auto& item = cte_.infCTeNorm.seg.New();
    item.respSeg = L(s, "respSeg", &StrToRspSegCTe);
    item.xSeg = S(s, "xSeg");
    item.nApol = S(s, "nApol");
    item.nAver = S(s, "nAver");
    item.vCarga = D(s, "vCarga");
  }
}

// The caller names both the parent element and the list to fill; the list is emptied first, so a
// parent without peri leaves it empty.
void CTeReaderImpl::peri(XmlElement parent, TPeriCollection& l) {
  l.Clear();
  for (XmlElement p : parent.children("peri")) {
    auto& item = l.New();
    item.nONU = S(p, "nONU");
    item.xNomeAE = S(p, "xNomeAE");
    item.xClaRisco = S(p, "xClaRisco");
    item.grEmb = S(p, "grEmb");
    item.qTotProd = S(p, "qTotProd");
    item.qVolTipo = S(p, "qVolTipo");
    item.pontoFulgor = S(p, "pontoFulgor");
    item.qTotEmb = S(p, "qTotEmb");
    // When infTotAP is present its qTotProd replaces the one read directly from peri, so this step
    // has to follow that read. The unit uniAP is taken only from this group.
    if (XmlElement t = CTeReaderImpl::unico(p, "infTotAP")) {
      item.qTotProd = S(t, "qTotProd");
      item.uniAP = L(t, "uniAP", &StrToUniMedCTe);
    }
  }
}

void CTeReaderImpl::veicNovos(XmlElement norm) {
  auto& l = cte_.infCTeNorm.veicNovos;
  l.Clear();
  for (XmlElement v : norm.children("veicNovos")) {
    auto& item = l.New();
    item.chassi = S(v, "chassi");
    item.cCor = S(v, "cCor");
    item.xCor = S(v, "xCor");
    item.cMod = S(v, "cMod");
    item.vUnit = D(v, "vUnit");
    item.vFrete = D(v, "vFrete");
  }
}

void CTeReaderImpl::cobr(XmlElement g, TCobr& c) {
  if (XmlElement f = CTeReaderImpl::unico(g, "fat")) {
    c.fat.nFat = S(f, "nFat");
    c.fat.vOrig = D(f, "vOrig");
    c.fat.vDesc = D(f, "vDesc");
    c.fat.vLiq = D(f, "vLiq");
  }
  // Instalments are reset and read whether or not there is a fat group, so a bill with only dup
  // entries still fills the list.
  c.dup.Clear();
  for (XmlElement d : g.children("dup")) {
    auto& item = c.dup.New();
    item.nDup = S(d, "nDup");
    item.dVenc = Dt(d, "dVenc");
    item.vDup = D(d, "vDup");
  }
}

void CTeReaderImpl::infCteSub(XmlElement g, TInfCteSub& s) {
  s.chCte = S(g, "chCte");
  s.refCteAnu = S(g, "refCteAnu");
  // The conversion runs only on text that is present; without it the field keeps its earlier
  // value.
  if (std::string t = S(g, "indAlteraToma"); !t.empty()) s.indAlteraToma = StrToIndicador(t);
  // The three references under tomaICMS are read independently: refNFe and refCte are plain texts,
  // while refNF is a group with its own fields.
  if (XmlElement i = CTeReaderImpl::unico(g, "tomaICMS")) {
    s.tomaICMS.refNFe = S(i, "refNFe");
    s.tomaICMS.refCte = S(i, "refCte");
    if (XmlElement r = CTeReaderImpl::unico(i, "refNF")) {
      TRefNF& n = s.tomaICMS.refNF;
      n.CNPJCPF = CnpjCpf(r);
      n.modelo = S(r, "mod");
      n.serie = I(r, "serie");
      n.subserie = I(r, "subserie");
      n.nro = I(r, "nro");
      n.valor = D(r, "valor");
      n.dEmi = Dt(r, "dEmi");
    }
  }
  if (XmlElement n = CTeReaderImpl::unico(g, "tomaNaoICMS")) s.tomaNaoICMS.refCteAnu = S(n, "refCteAnu");
}

void CTeReaderImpl::infGlobalizado(XmlElement g) { cte_.infCTeNorm.infGlobalizado.xObs = S(g, "xObs"); }

void CTeReaderImpl::infServVinc(XmlElement g) {
  auto& l = cte_.infCTeNorm.infServVinc.infCTeMultimodal;
  l.Clear();
  for (XmlElement m : g.children("infCTeMultimodal")) l.New().chCTeMultimodal = S(m, "chCTeMultimodal");
}

void CTeReaderImpl::infGTVe(XmlElement norm) {
  for (XmlElement v : norm.children("infGTVe")) {
    auto& item = cte_.infCTeNorm.infGTVe.New();
    item.chCTe = S(v, "chCTe");
    // Components belong to their own infGTVe entry: two entries with three Comp each give two
    // items of three, not one list of six.
    for (XmlElement c : v.children("Comp")) {
      auto& comp = item.Comp.New();
      comp.tpComp = L(c, "tpComp", &StrToTipoCompCTe);
      comp.vComp = D(c, "vComp");
      comp.xComp = S(c, "xComp");
    }
  }
}

}  // namespace orvane::dfe::cte
