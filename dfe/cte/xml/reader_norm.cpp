/*
 * Reads the body of a normal CT-e: service, cargo, the documents carried, earlier transport
 * documents, and the dispatch to insurance, modal, billing and the remaining groups. The entry
 * method walks the group once and hands each child to its reader, and all results gather in
 * cte_.infCTeNorm. The document readers share one pair of helpers for transport and cargo units,
 * which append to the lists they are given. The reader of electronic invoices is also used for the
 * det items, so a change to it reaches both.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

void CTeReaderImpl::infCTeNorm(XmlElement g) {
  // A document without this group is accepted, and nothing in infCTeNorm is touched.
  if (!g) return;
  TInfCTeNorm& n = cte_.infCTeNorm;
  n.refCTeCanc = S(g, "refCTeCanc");
  if (XmlElement s = unico(g, "infServico")) {
    n.infServico.xDescServ = S(s, "xDescServ");
    // The quantity sits one level down in infQ but is stored directly on the service. This infQ is
    // admitted once, unlike the repeated one of infCarga.
    if (XmlElement q = CTeReaderImpl::unico(s, "infQ")) n.infServico.qCarga = D(q, "qCarga");
  }
  n.infDocRef.Clear();
  for (XmlElement d : g.children("infDocRef")) {
    auto& item = n.infDocRef.New();
    item.nDoc = S(d, "nDoc");
    item.serie = S(d, "serie");
    item.subserie = S(d, "subserie");
    item.dEmi = Dt(d, "dEmi");
    item.vDoc = D(d, "vDoc");
    item.chBPe = S(d, "chBPe");
  }
  if (XmlElement c = unico(g, "infCarga")) infCarga(c, n.infCarga);
  if (XmlElement d = unico(g, "infDoc")) infDoc(d);
  if (XmlElement d = unico(g, "docAnt")) docAnt(d);
  seg(g);
  // The dangerous goods of layout 2.00 sit here.
  peri(g, n.peri);
  // The air mode reads dangerous goods into a list of its own, so what peri stored in n.peri just
  // above is not overwritten by it.
  if (XmlElement m = unico(g, "infModal")) infModal(m);
  veicNovos(g);
  if (XmlElement c = unico(g, "cobr")) cobr(c, n.cobr);
  infGTVe(g);
  if (XmlElement s = unico(g, "infCteSub")) infCteSub(s, n.infCteSub);
  if (XmlElement x = unico(g, "infGlobalizado")) infGlobalizado(x);
  if (XmlElement x = unico(g, "infServVinc")) infServVinc(x);
}

void CTeReaderImpl::infCarga(XmlElement g, TInfCarga& c) {
  c.vCarga = D(g, "vCarga");
  c.proPred = S(g, "proPred");
  c.xOutCat = S(g, "xOutCat");
  c.vCargaAverb = D(g, "vCargaAverb");
  c.infQ.Clear();
  for (XmlElement q : g.children("infQ")) {
    auto& item = c.infQ.New();
    // The number is checked before the cast, because a static_cast would accept it silently and
    // leave cUnid with a value that has no name. A code of -1, for instance, ends in the
    // exception.
    int u = I(q, "cUnid");
    // Only the six units of the layout exist: another number is not guessed.
    if (u < 0 || u > static_cast<int>(TUnidMed::uMMBTU))
      throw EZAZiException("Valor string inválido para TUnidMed: " + S(q, "cUnid"));
    item.cUnid = static_cast<TUnidMed>(u);
    item.tpMed = S(q, "tpMed");
    item.qCarga = D(q, "qCarga");
  }
}

// Appends without clearing. It serves both the units lying directly under a document and those
// packed inside a transport unit, and its callers pass lists of items they have just created.
void CTeReaderImpl::unidCarga(XmlElement parent, TinfUnidCargaCollection& l) {
  for (XmlElement u : parent.children("infUnidCarga")) {
    auto& item = l.New();
    item.tpUnidCarga = StrToUnidCarga(S(u, "tpUnidCarga"));
    item.idUnidCarga = S(u, "idUnidCarga");
    item.qtdRat = F(u, "qtdRat");
    for (XmlElement s : u.children("lacUnidCarga")) item.lacUnidCarga.New().nLacre = S(s, "nLacre");
  }
}

// Keeps the two levels apart. A note with one infUnidTransp holding two infUnidCarga, and a third
// infUnidCarga directly below the note, gives one entry in transp with two cargo units inside, and
// one entry in carga.
void CTeReaderImpl::unidades(XmlElement parent, TinfUnidCargaCollection& carga, TinfUnidTranspCollection& transp) {
  for (XmlElement u : parent.children("infUnidTransp")) {
    auto& item = transp.New();
    item.tpUnidTransp = StrToUnidTransp(S(u, "tpUnidTransp"));
    item.idUnidTransp = S(u, "idUnidTransp");
    item.qtdRat = F(u, "qtdRat");
    for (XmlElement s : u.children("lacUnidTransp")) item.lacUnidTransp.New().nLacre = S(s, "nLacre");
    unidCarga(u, item.infUnidCarga);
  }
  unidCarga(parent, carga);
}

// Clears the list itself, so callers need not. Both infDoc and det rely on this.
void CTeReaderImpl::infNFe(XmlElement parent, TInfNFeCollection& l) {
  l.Clear();
  for (XmlElement n : parent.children("infNFe")) {
    auto& item = l.New();
    item.chave = S(n, "chave");
    // The key is looked for under chave first and under chNFe when that is empty; if both are
    // filled, chave wins.
    if (item.chave.empty()) item.chave = S(n, "chNFe");
    item.PIN = S(n, "PIN");
    item.dPrev = Dt(n, "dPrev");
    unidades(n, item.infUnidCarga, item.infUnidTransp);
  }
}

void CTeReaderImpl::infDoc(XmlElement g) {
  TInfDoc& d = cte_.infCTeNorm.infDoc;
  d.infNF.Clear();
  for (XmlElement n : g.children("infNF")) {
    auto& item = d.infNF.New();
    item.nRoma = S(n, "nRoma");
    item.nPed = S(n, "nPed");
    item.modelo = StrToModeloNFCTe(S(n, "mod"));
    item.serie = S(n, "serie");
    item.nDoc = S(n, "nDoc");
    item.dEmi = Dt(n, "dEmi");
    item.vBC = D(n, "vBC");
    item.vICMS = D(n, "vICMS");
    item.vBCST = D(n, "vBCST");
    item.vST = D(n, "vST");
    item.vProd = D(n, "vProd");
    item.vNF = D(n, "vNF");
    item.nCFOP = I(n, "nCFOP");
    item.nPeso = D(n, "nPeso");
    item.PIN = S(n, "PIN");
    item.dPrev = Dt(n, "dPrev");
    // The note was created in this pass, so its unit lists start fresh, which the appending
    // helpers depend on.
    unidades(n, item.infUnidCarga, item.infUnidTransp);
  }
  infNFe(g, d.infNFe);
  d.infOutros.Clear();
  for (XmlElement o : g.children("infOutros")) {
    auto& item = d.infOutros.New();
    item.tpDoc = L(o, "tpDoc", &StrToTipoDocumentoCTe);
    item.descOutros = S(o, "descOutros");
    item.nDoc = S(o, "nDoc");
    item.dEmi = Dt(o, "dEmi");
    item.vDocFisc = D(o, "vDocFisc");
    item.dPrev = Dt(o, "dPrev");
    unidades(o, item.infUnidCarga, item.infUnidTransp);
  }
  d.infDCe.Clear();
  for (XmlElement c : g.children("infDCe")) d.infDCe.New().chave = S(c, "chave");
}

void CTeReaderImpl::docAnt(XmlElement g) {
  // The result is a tree of three levels: issuer, then idDocAnt, then the paper and electronic
  // documents. Clearing the issuers drops everything below them.
  auto& l = cte_.infCTeNorm.docAnt.emiDocAnt;
  l.Clear();
  for (XmlElement e : g.children("emiDocAnt")) {
    auto& emi = l.New();
    emi.CNPJCPF = CnpjCpf(e);
    emi.IE = S(e, "IE");
    emi.UF = S(e, "UF");
    emi.xNome = S(e, "xNome");
    // Two idDocAnt per issuer are admitted; a third refuses the document. The paper and electronic
    // lists inside each have no limit here.
    for (XmlElement x : repetidos(e, "idDocAnt", 2)) {
      auto& id = emi.idDocAnt.New();
      for (XmlElement p : x.children("idDocAntPap")) {
        auto& pap = id.idDocAntPap.New();
        pap.tpDoc = L(p, "tpDoc", &StrToTipoDocumentoAnteriorCTe);
        pap.serie = S(p, "serie");
        pap.subser = S(p, "subser");
        pap.nDoc = S(p, "nDoc");
        pap.dEmi = Dt(p, "dEmi");
      }
      // Layout 2.00 names the key chave: it is read too, so that the document is
      // written again as it was.
      for (XmlElement p : x.children("idDocAntEle")) {
        auto& ele = id.idDocAntEle.New();
        // The two key names go to separate fields, not to one with a fallback as in infNFe, so
        // that the name used by the document is still known afterwards.
        ele.chCTe = S(p, "chCTe");
        ele.chave = S(p, "chave");
      }
    }
  }
}

}  // namespace orvane::dfe::cte
