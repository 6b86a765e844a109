/*
 * Reads the groups that belong to particular kinds of CT-e: complement, annulment, the det items
 * and the transport of valuables. Each method looks under the element it is given and stores
 * straight into cte_. The complement reader depends on the layout version, so cte_.infCTe.versao
 * must be set before it runs.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

void CTeReaderImpl::infCteComp(XmlElement inf) {
  // The version decides which field is filled: 4.00 gives a list of up to ten keys in
  // infCteComp10, while 3.00 gives a single key in infCteComp and refuses a second group.
  if (cte_.infCTe.versao > 3) {
    cte_.infCteComp10.Clear();
    for (XmlElement c : repetidos(inf, "infCteComp", 10)) cte_.infCteComp10.New().chCTe = S(c, "chCTe");
  } else if (XmlElement c = CTeReaderImpl::unico(inf, "infCteComp")) {
    // Layout 2.00 names the key chave.
    cte_.infCteComp.chave = S(c, "chCTe");
    // The older name is tried when chCTe gave nothing, so chCTe wins if both are present.
    if (cte_.infCteComp.chave.empty()) cte_.infCteComp.chave = S(c, "chave");
  }
}

void CTeReaderImpl::infCteAnu(XmlElement inf) {
  if (XmlElement a = CTeReaderImpl::unico(inf, "infCteAnu")) {
    cte_.infCteAnu.chCTe = S(a, "chCte");
    cte_.infCteAnu.dEmi = Dt(a, "dEmi");
  }
}

void CTeReaderImpl::det(XmlElement inf) {
  cte_.det.Clear();
  // An item past the 999th refuses the document before any item is stored.
  for (XmlElement d : repetidos(inf, "det", 999)) {
    auto& item = cte_.det.New();
    item.cMunIni = I(d, "cMunIni");
    item.xMunIni = S(d, "xMunIni");
    item.cMunFim = I(d, "cMunFim");
    item.xMunFim = S(d, "xMunFim");
    item.vPrest = D(d, "vPrest");
    item.vRec = D(d, "vRec");
    item.Comp.Clear();
    for (XmlElement c : d.children("Comp")) {
      auto& comp = item.Comp.New();
      comp.xNome = S(c, "xNome");
      comp.vComp = D(c, "vComp");
    }
    // Same reader as for the notes of a normal CT-e; it clears the list and brings the transport
    // and cargo units along.
    infNFe(d, item.infNFe);
    item.infdocAnt.Clear();
    for (XmlElement a : d.children("infDocAnt")) {
      auto& ant = item.infdocAnt.New();
      ant.chCTe = S(a, "chCTe");
      ant.tpPrest = L(a, "tpPrest", &StrToTipoPrestCTe);
      ant.infNFeTranspParcial.Clear();
      for (XmlElement p : a.children("infNFeTranspParcial")) ant.infNFeTranspParcial.New().chNFe = S(p, "chNFe");
    }
  }
}

void CTeReaderImpl::detGTV(XmlElement g) {
  TdetGTV& d = cte_.detGTV;
  // Quantities and amounts of this group are read as double through F, not as dec4 like the values
  // in det.
  d.qCarga = F(g, "qCarga");
  d.infEspecie.Clear();
  for (XmlElement e : g.children("infEspecie")) {
    auto& item = d.infEspecie.New();
    item.tpEspecie = L(e, "tpEspecie", &StrToEspecieCTe);
    item.vEspecie = F(e, "vEspecie");
    item.tpNumerario = L(e, "tpNumerario", &StrToTipoNumerarioCTe);
    item.xMoedaEstr = S(e, "xMoedaEstr");
  }
  d.infVeiculo.Clear();
  for (XmlElement v : g.children("infVeiculo")) {
    auto& item = d.infVeiculo.New();
    item.placa = S(v, "placa");
    item.UF = S(v, "UF");
    item.RNTRC = S(v, "RNTRC");
  }
}

}  // namespace orvane::dfe::cte
