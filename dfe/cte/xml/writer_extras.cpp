/*
 * Writes groups that depend on the kind of service: insurance, dangerous goods, new vehicles,
 * billing, substitution, and links to multimodal CT-e and GTV-e documents. Each method appends to
 * the parent element it is handed and reads the model or a part of it passed in. Lists become
 * repeated elements, and most are followed by a call to limite with the largest count the layout
 * takes. The layout version and the document model choose between variants of one group, so the
 * same data can give different elements.
 */
#include "core/text.h"
#include "dfe/cte/xml/writer_impl.h"

namespace orvane::dfe::cte {

void CTeWriterImpl::seg(XmlElement norm) {
  const auto& l = cte_.infCTeNorm.seg;
  for (const auto& s : l) {
    XmlElement e = norm.addChild("seg");
    campo(e, K::tcStr, "#361", "respSeg", 1, 1, 1, RspSegCTeToStr(s.respSeg), "Responsável pelo Seguro");
    campo(e, K::tcStr, "#362", "xSeg", 1, 30, 0, s.xSeg, "Nome da Seguradora");
    campo(e, K::tcStr, "#363", "nApol", 1, 20, 0, s.nApol, "Número da Apólice");
    // The endorsement number and the cargo value belong to the plain CT-e alone; for other models
    // they are left out without an alert, even when filled in.
    if (isCTe()) {
      campo(e, K::tcStr, "#364", "nAver", 1, 20, 0, s.nAver, "Número da Averbação");
      campo(e, K::tcDe2, "#365", "vCarga", 1, 15, 0, s.vCarga, "Valor da mercadoria para efeito de averbação");
    }
  }
  limite("#360", "seg", "Informações de seguro da carga", l.Count(), 990);
}

void CTeWriterImpl::peri(XmlElement parent, const TPeriCollection& l) {
  for (const auto& p : l) {
    XmlElement e = parent.addChild("peri");
    // Layout 2.00 has a flat group with name, risk class, packing group and flash point. Later
    // layouts drop these and keep the UN number and the number of packages, with the product total
    // moved into infTotAP.
    if (v2()) {
      campo(e, K::tcStr, "#370", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN");
      campo(e, K::tcStr, "#371", "xNomeAE", 1, 150, 1, p.xNomeAE, "Nome apropriado para embarque do produto");
      campo(e, K::tcStr, "#372", "xClaRisco", 1, 40, 1, p.xClaRisco, "Classe e Risco secundário");
      campo(e, K::tcStr, "#373", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem");
      campo(e, K::tcStr, "#374", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto");
      campo(e, K::tcStr, "#375", "qVolTipo", 1, 60, 0, p.qVolTipo, "Quantidade e tipo de volumes");
      campo(e, K::tcStr, "#376", "pontoFulgor", 1, 6, 0, p.pontoFulgor, "Ponto de Fulgor");
    } else {
      campo(e, K::tcStr, "#13", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN");
      campo(e, K::tcStr, "#14", "qTotEmb", 1, 20, 1, p.qTotEmb, "Quantidade Total de Embalagens");
      // The total and its unit form a pair in their own element; in 2.00 the same qTotProd stands
      // directly under peri and has no unit.
      XmlElement t = e.addChild("infTotAP");
      campo(t, K::tcStr, "#16", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto");
      campo(t, K::tcStr, "#17", "uniAP", 1, 1, 1, UniMedCTeToStr(p.uniAP), "Unidade de Medida");
    }
  }
  // The count is checked after the loop, so entries beyond 990 are still written.
  limite("#369", "peri", "Produtos Perigosos", l.Count(), 990);
}

void CTeWriterImpl::veicNovos(XmlElement norm) {
  const auto& l = cte_.infCTeNorm.veicNovos;
  for (const auto& v : l) {
    XmlElement e = norm.addChild("veicNovos");
    campo(e, K::tcStr, "#378", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
    campo(e, K::tcStr, "#379", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo");
    campo(e, K::tcStr, "#380", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
    campo(e, K::tcStr, "#381", "cMod", 1, 6, 1, v.cMod, "Modelo do Veículo");
    campo(e, K::tcDe2, "#382", "vUnit", 1, 15, 1, v.vUnit, "Valor Unitário do Veículo");
    campo(e, K::tcDe2, "#383", "vFrete", 1, 15, 1, v.vFrete, "Frete Unitário");
  }
  limite("#377", "veicNovos", "Veículos Novos", l.Count(), 990);
}

void CTeWriterImpl::cobr(XmlElement parent, const TCobr& c) {
  const TFat& f = c.fat;
  // One filled member is enough to open the invoice: vLiq 150.00 with a blank nFat gives a fat
  // element. Amounts of zero or below do not count as filled.
  bool fat = !trimmed(f.nFat).empty() || positive(f.vOrig) || positive(f.vDesc) || positive(f.vLiq);
  // Instalments alone still open cobr, then without fat. The test comes before addChild so that no
  // empty cobr is left behind.
  if (!fat && c.dup.Count() == 0) return;
  XmlElement g = parent.addChild("cobr");
  // All four members are optional fields here, since the invoice may have been opened by just one
  // of them.
  if (fat) {
    XmlElement e = g.addChild("fat");
    campo(e, K::tcStr, "#386", "nFat", 1, 60, 0, f.nFat, "Número da fatura");
    campo(e, K::tcDe2, "#387", "vOrig", 1, 15, 0, f.vOrig, "Valor Original da Fatura");
    campo(e, K::tcDe2, "#388", "vDesc", 1, 15, 0, f.vDesc, "Valor do desconto");
    campo(e, K::tcDe2, "#389", "vLiq", 1, 15, 0, f.vLiq, "Valor Líquido da Fatura");
  }
  for (const auto& d : c.dup) {
    XmlElement e = g.addChild("dup");
    campo(e, K::tcStr, "#391", "nDup", 1, 60, 0, d.nDup, "Número da duplicata");
    campo(e, K::tcDat, "#392", "dVenc", 10, 10, 0, d.dVenc, "Data de vencimento");
    campo(e, K::tcDe2, "#393", "vDup", 1, 15, 0, d.vDup, "Valor da duplicata");
  }
}

void CTeWriterImpl::infCteSub(XmlElement parent, const TInfCteSub& s) {
  TpcteTipoCTe t = cte_.ide.tpCTe;
  // The type of the document decides, not the content of s: a normal CT-e with substitution data
  // filled in writes nothing here.
  if (t != TpcteTipoCTe::tcSubstituto && t != TpcteTipoCTe::tcSubstCTeSimpl) return;
  const char* dKey = "Chave de acesso das NF-e referenciadas";
  XmlElement g = parent.addChild("infCteSub");
  chave(g, "#395", "chCte", s.chCte, 1, "Chave do DFe", dKey);
  // Names the taker's own document by the first source found: the NF-e key, then the paper invoice
  // if its CNPJ or CPF is filled, else the CT-e key. With all three blank it ends at refCte, which
  // is passed as required. Being a lambda, it adds its element to g after chCte wherever it is
  // called.
  auto tomaICMS = [&]() {
    const TTomaICMS& i = s.tomaICMS;
    XmlElement e = g.addChild("tomaICMS");
    if (!trimmed(i.refNFe).empty()) {
      chave(e, "#397", "refNFe", i.refNFe, 1, "Chave do DFe", dKey);
    } else if (!trimmed(i.refNF.CNPJCPF).empty()) {
      const TRefNF& r = i.refNF;
      XmlElement x = e.addChild("refNF");
      cnpjCpf(x, "#399", "#400", r.CNPJCPF, -1);
      campo(x, K::tcStr, "#401", "mod", 2, 2, 1, r.modelo, "Modelo do Documento Fiscal");
      campo(x, K::tcInt, "#402", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal");
      campo(x, K::tcInt, "#403", "subserie", 1, 3, 0, r.subserie, "Série do Documento Fiscal");
      campo(x, K::tcInt, "#404", "nro", 1, 6, 1, r.nro, "Numero do Documento Fiscal");
      campo(x, K::tcDe2, "#405", "valor", 1, 15, 1, r.valor, "Valor do documento");
      campo(x, K::tcDat, "#406", "dEmi", 10, 10, 1, r.dEmi, "Data de emissão");
    } else {
      chave(e, "#407", "refCte", i.refCte, 1, "Chave do DFe", dKey);
    }
  };
  // The reference differs by layout. In 2.00 a filled refCteAnu goes inside tomaNaoICMS and
  // otherwise tomaICMS is written; in 3.00 refCteAnu stands directly in infCteSub; in 4.00 neither
  // is written and chCte stands alone. The 2.00 key is read from s.tomaNaoICMS and the 3.00 key
  // from s itself, so filling the wrong member falls back to tomaICMS.
  if (v2()) {
    if (trimmed(s.tomaNaoICMS.refCteAnu).empty()) {
      tomaICMS();
    } else {
      XmlElement e = g.addChild("tomaNaoICMS");
      chave(e, "#409", "refCteAnu", s.tomaNaoICMS.refCteAnu, 1, "Chave do DFe", dKey);
    }
  } else if (!v4()) {
    if (trimmed(s.refCteAnu).empty()) tomaICMS();
    else chave(g, "#372", "refCteAnu", s.refCteAnu, 1, "Chave do DFe", dKey);
  }
  // The 4.00 CT-e OS substitutes a document by its key alone: its group has no indicator.
  if (v3mais() && !(isOS() && v4()) && s.indAlteraToma == TIndicador::tiSim)
    campo(g, K::tcStr, "#385", "indAlteraToma", 1, 1, 0, IndicadorToStr(s.indAlteraToma),
          "Indicador de alteração de Tomador");
}

void CTeWriterImpl::infGlobalizado(XmlElement norm) {
  const std::string& x = cte_.infCTeNorm.infGlobalizado.xObs;
  // A blank text means no group. A text of 1 to 14 characters does open it, but falls short of the
  // minimum of 15 given to campo.
  if (trimmed(x).empty()) return;
  XmlElement g = norm.addChild("infGlobalizado");
  campo(g, K::tcStr, "#387", "xObs", 15, 256, 1, x, "Observações Gerais");
}

void CTeWriterImpl::infServVinc(XmlElement norm) {
  const auto& l = cte_.infCTeNorm.infServVinc.infCTeMultimodal;
  // infServVinc is a wrapper around the list, so an empty list must return before the wrapper is
  // created.
  if (l.Count() == 0) return;
  XmlElement g = norm.addChild("infServVinc");
  for (const auto& m : l) {
    XmlElement e = g.addChild("infCTeMultimodal");
    campo(e, K::tcStr, "#390", "chCTeMultimodal", 44, 44, 1, m.chCTeMultimodal, "Chave do CT-e Multimodal");
  }
  limite("#389", "infCTeMultimodal", "Informações do CT-e Multimodal", l.Count(), 999);
}

void CTeWriterImpl::infGTVe(XmlElement norm) {
  const auto& l = cte_.infCTeNorm.infGTVe;
  for (const auto& v : l) {
    XmlElement e = norm.addChild("infGTVe");
    campo(e, K::tcStr, "#390", "chCTe", 44, 44, 1, v.chCTe, "Chave do DFe");
    for (const auto& c : v.Comp) {
      // A component worth nothing gives no Comp element, even when its type and description are
      // set.
      if (zero(c.vComp)) continue;
      XmlElement x = e.addChild("Comp");
      campo(x, K::tcStr, "#212", "tpComp", 1, 1, 1, TipoCompCTeToStr(c.tpComp), "Tipo de Componente");
      campo(x, K::tcDe2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do Componente");
      campo(x, K::tcStr, "#213", "xComp", 1, 15, 0, c.xComp, "Descrição do Componente");
    }
    limite("#211", "Comp", "", v.Comp.Count(), 990);
  }
  limite("#", "infGTVe", "Informações do GTVe", l.Count(), 999);
}

}  // namespace orvane::dfe::cte
