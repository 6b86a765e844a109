/*
 * Reads one det at a time into a new item of Det. The det method creates the item and passes its
 * Prod and Imposto on to be filled, prod reads the product with its lists and special groups, and
 * comb reads the fuel data prod finds. Repeated groups go through repetidos with the layout's
 * limit, and single groups through unico, so an excess stops the whole reading with an exception.
 * An optional group that is absent leaves its part of the model as it was.
 */
#include "core/text.h"
#include "dfe/nfe/xml/reader_impl.h"

namespace orvane::dfe::nfe {

// The item is appended before anything is read, so its number is the count after the append: the
// first det gets 1. The reference into Det is used for the whole method, so no other item may be
// added to Det meanwhile.
void NFeReaderImpl::det(XmlElement g) {
  TDetCollectionItem& item = nfe_.Det.New();
  // Items are numbered by their position; the nItem attribute is not read.
  item.Prod.nItem = static_cast<int>(nfe_.Det.Count());
  item.infAdProd = S(g, "infAdProd");
  if (XmlElement p = unico(g, "prod")) prod(p, item.Prod);
  if (XmlElement t = unico(g, "imposto")) imposto(t, item.Imposto);
  // The returned percentage is a field of the group itself, while the IPI amount lies one level
  // deeper in its own element; either may come without the other.
  if (XmlElement d = unico(g, "impostoDevol")) {
    item.pDevol = D(d, "pDevol");
    if (XmlElement ipi = unico(d, "IPI")) item.vIPIDevol = D(ipi, "vIPIDevol");
  }
  if (XmlElement o = unico(g, "obsItem")) {
    // One lambda serves both kinds of note because they share the type TobsItem. xCampo is an
    // attribute and xTexto a child element; a missing attribute leaves xCampo as the model had it.
    auto obs = [&](XmlElement e, TobsItem& t) {
      if (e.hasAttribute("xCampo")) t.xCampo = e.attribute("xCampo");
      t.xTexto = S(e, "xTexto");
    };
    if (XmlElement c = unico(o, "obsCont")) obs(c, item.obsCont);
    if (XmlElement f = unico(o, "obsFisco")) obs(f, item.obsFisco);
  }
  // Belongs to the det itself, so it is read from g and not from the prod or imposto group.
  item.vItem = D(g, "vItem");
  if (XmlElement r = unico(g, "DFeReferenciado")) {
    item.DFeReferenciado.chaveAcesso = S(r, "chaveAcesso");
    item.DFeReferenciado.nItem = I(r, "nItem");
  }
}

void NFeReaderImpl::prod(XmlElement g, TProd& p) {
  p.cProd = S(g, "cProd");
  p.cEAN = S(g, "cEAN");
  p.cBarra = S(g, "cBarra");
  p.xProd = S(g, "xProd");
  p.NCM = S(g, "NCM");
  p.CEST = S(g, "CEST");
  // These fields are read only from layout 4.00 on. In an older document they are ignored even if
  // present, and the model keeps its initial values.
  if (ver(4.00)) {
    // The text is fetched first to tell absent from unknown: an empty one becomes ieNenhum without
    // asking the converter, while an unknown one goes through codeOf and leaves a warning.
    std::string esc = S(g, "indEscala");
    p.indEscala = esc.empty() ? TpcnIndEscala::ieNenhum : codeOf(g, "indEscala", esc, &StrToindEscala);
    p.CNPJFab = S(g, "CNPJFab");
    p.cBenef = S(g, "cBenef");
    for (XmlElement c : repetidos(g, "gCred", 4)) {
      TCredPresumidoCollectionItem& i = p.CredPresumido.New();
      i.cCredPresumido = S(c, "cCredPresumido");
      i.pCredPresumido = F(c, "pCredPresumido");
      i.vCredPresumido = F(c, "vCredPresumido");
    }
  }
  p.tpCredPresIBSZFM = raising(g, "tpCredPresIBSZFM", &StrToTpCredPresIBSZFM, TTpCredPresIBSZFM::tcpNenhum);
  p.EXTIPI = S(g, "EXTIPI");
  p.CFOP = S(g, "CFOP");
  p.uCom = S(g, "uCom");
  p.qCom = D(g, "qCom");
  // Unit prices are read with F as double, while the quantities and amounts around them are read
  // with D as dec4. The reader must match the type of the model field.
  p.vUnCom = F(g, "vUnCom");
  p.vProd = D(g, "vProd");
  p.cEANTrib = S(g, "cEANTrib");
  p.cBarraTrib = S(g, "cBarraTrib");
  p.uTrib = S(g, "uTrib");
  p.qTrib = D(g, "qTrib");
  p.vUnTrib = F(g, "vUnTrib");
  p.vFrete = D(g, "vFrete");
  p.vSeg = D(g, "vSeg");
  p.vDesc = D(g, "vDesc");
  p.vOutro = D(g, "vOutro");
  p.IndTot = code(g, "indTot", &StrToindTot);
  p.xPed = S(g, "xPed");
  p.nItemPed = S(g, "nItemPed");
  p.nRECOPI = S(g, "nRECOPI");
  p.nFCI = S(g, "nFCI");
  {
    // Same separation as for indEscala: an omitted indicator is none, not whatever the converter
    // answers for an empty text.
    std::string u = S(g, "indBemMovelUsado");
    p.indBemMovelUsado = u.empty() ? TIndicadorEx::tieNenhum : codeOf(g, "indBemMovelUsado", u, &StrToIndicadorExLista);
  }
  // An NVE element holds the value as its own text, so there is no child tag to name.
  for (XmlElement n : repetidos(g, "NVE", 8)) p.NVE.New().NVE = leitura::Texto(n);

  // Cleared first, so that the list holds just the declarations of this element, in document
  // order.
  p.DI.Clear();
  for (XmlElement e : repetidos(g, "DI", 100)) {
    TDICollectionItem& di = p.DI.New();
    di.nDi = S(e, "nDI");
    di.dDi = Dt(e, "dDI");
    di.xLocDesemb = S(e, "xLocDesemb");
    di.UFDesemb = S(e, "UFDesemb");
    di.dDesemb = Dt(e, "dDesemb");
    // intCode normalises the number before converting: 01 is read as 1 and converted as the text
    // 1. An absent tag is converted as 0 and gives no warning, so for these two fields absent and
    // 0 give the same value.
    di.tpViaTransp = intCode(e, "tpViaTransp", &StrTotpViaTransp);
    di.vAFRMM = D(e, "vAFRMM");
    di.tpIntermedio = intCode(e, "tpIntermedio", &StrTotpIntermedio);
    // Takes the CNPJ and falls back to the CPF when that is empty, so either kind ends in this one
    // field.
    di.CNPJ = CnpjCpf(e);
    di.UFTerceiro = S(e, "UFTerceiro");
    di.cExportador = S(e, "cExportador");
    di.adi.Clear();
    // The limit of 999 counts the additions of one declaration, not those of the whole item.
    for (XmlElement a : repetidos(e, "adi", 999)) {
      TAdiCollectionItem& ad = di.adi.New();
      ad.nAdicao = I(a, "nAdicao");
      ad.nSeqAdi = I(a, "nSeqAdic");
      ad.cFabricante = S(a, "cFabricante");
      ad.vDescDI = D(a, "vDescDI");
      ad.nDraw = S(a, "nDraw");
    }
  }
  p.detExport.Clear();
  for (XmlElement e : repetidos(g, "detExport", 500)) {
    TdetExportCollectionItem& x = p.detExport.New();
    x.nDraw = S(e, "nDraw");
    // The indirect export data is optional within detExport; without it the item still exists,
    // with nDraw alone filled.
    if (XmlElement ind = unico(e, "exportInd")) {
      x.nRE = S(ind, "nRE");
      x.chNFe = S(ind, "chNFe");
      x.qExport = D(ind, "qExport");
    }
  }
  p.rastro.Clear();
  for (XmlElement e : repetidos(g, "rastro", 500)) {
    TRastroCollectionItem& r = p.rastro.New();
    r.nLote = S(e, "nLote");
    r.qLote = D(e, "qLote");
    r.dFab = Dt(e, "dFab");
    r.dVal = Dt(e, "dVal");
    r.cAgreg = S(e, "cAgreg");
  }
  if (XmlElement e = unico(g, "veicProd")) {
    TveicProd& v = p.veicProd;
    v.tpOP = code(e, "tpOp", &StrTotpOp);
    v.chassi = S(e, "chassi");
    v.cCor = S(e, "cCor");
    v.xCor = S(e, "xCor");
    v.pot = S(e, "pot");
    v.Cilin = S(e, "cilin");
    v.pesoL = S(e, "pesoL");
    v.pesoB = S(e, "pesoB");
    v.nSerie = S(e, "nSerie");
    v.tpComb = S(e, "tpComb");
    v.nMotor = S(e, "nMotor");
    v.CMT = S(e, "CMT");
    v.dist = S(e, "dist");
    v.anoMod = I(e, "anoMod");
    v.anoFab = I(e, "anoFab");
    v.tpPint = S(e, "tpPint");
    v.tpVeic = I(e, "tpVeic");
    v.espVeic = I(e, "espVeic");
    v.VIN = S(e, "VIN");
    v.condVeic = code(e, "condVeic", &StrTocondVeic);
    v.cMod = S(e, "cMod");
    v.cCorDENATRAN = S(e, "cCorDENATRAN");
    v.lota = I(e, "lota");
    v.tpRest = I(e, "tpRest");
  }
  p.med.Clear();
  for (XmlElement e : repetidos(g, "med", 500)) {
    TMedCollectionItem& m = p.med.New();
    m.cProdANVISA = S(e, "cProdANVISA");
    m.xMotivoIsencao = S(e, "xMotivoIsencao");
    m.nLote = S(e, "nLote");
    m.qLote = D(e, "qLote");
    m.dFab = Dt(e, "dFab");
    m.dVal = Dt(e, "dVal");
    m.vPMC = D(e, "vPMC");
  }
  p.arma.Clear();
  for (XmlElement e : repetidos(g, "arma", 500)) {
    TArmaCollectionItem& a = p.arma.New();
    // An unknown weapon type does not drop the item: the converter's value is stored and a warning
    // names the tag.
    a.tpArma = code(e, "tpArma", &StrTotpArma);
    a.nSerie = S(e, "nSerie");
    a.nCano = S(e, "nCano");
    a.descr = S(e, "descr");
  }
  if (XmlElement e = unico(g, "comb")) comb(e, p.comb);
}

// Fills the fuel part of the product. The plain fields sit directly in the group; CIDE, the pump
// readings and the ICMS groups are nested and optional, each tested on its own.
void NFeReaderImpl::comb(XmlElement g, TComb& c) {
  c.cProdANP = I(g, "cProdANP");
  c.pMixGN = D(g, "qMixGN");
  c.descANP = S(g, "descANP");
  c.pGLP = D(g, "pGLP");
  c.pGNn = D(g, "pGNn");
  c.pGNi = D(g, "pGNi");
  c.vPart = D(g, "vPart");
  c.CODIF = S(g, "CODIF");
  c.qTemp = D(g, "qTemp");
  c.UFcons = S(g, "UFCons");
  c.ICMSCons.UFcons = S(g, "UFcons");
  if (XmlElement e = unico(g, "CIDE")) {
    c.CIDE.qBCProd = D(e, "qBCProd");
    c.CIDE.vAliqProd = D(e, "vAliqProd");
    c.CIDE.vCIDE = D(e, "vCIDE");
  }
  if (XmlElement e = unico(g, "encerrante")) {
    c.encerrante.nBico = I(e, "nBico");
    c.encerrante.nBomba = I(e, "nBomba");
    c.encerrante.nTanque = I(e, "nTanque");
    c.encerrante.vEncIni = D(e, "vEncIni");
    c.encerrante.vEncFin = D(e, "vEncFin");
  }
  c.pBio = D(g, "pBio");
  // A blend may list several origins, and each becomes an item with its import indicator, state
  // code and share. The shares are stored as given; their sum is not checked here.
  for (XmlElement e : repetidos(g, "origComb", 30)) {
    TorigCombCollectionItem& o = c.origComb.New();
    o.indImport = code(e, "indImport", &StrToindImport);
    o.cUFOrig = I(e, "cUFOrig");
    o.pOrig = D(e, "pOrig");
  }
  if (XmlElement e = unico(g, "ICMSComb")) {
    c.ICMS.vBCICMS = D(e, "vBCICMS");
    c.ICMS.vICMS = D(e, "vICMS");
    c.ICMS.vBCICMSST = D(e, "vBCICMSST");
    c.ICMS.vICMSST = D(e, "vICMSST");
  }
  if (XmlElement e = unico(g, "ICMSInter")) {
    c.ICMSInter.vBCICMSSTDest = D(e, "vBCICMSSTDest");
    c.ICMSInter.vICMSSTDest = D(e, "vICMSSTDest");
  }
  if (XmlElement e = unico(g, "ICMSCons")) {
    c.ICMSCons.vBCICMSSTCons = D(e, "vBCICMSSTCons");
    c.ICMSCons.vICMSSTCons = D(e, "vICMSSTCons");
    c.ICMSCons.UFcons = S(e, "UFCons");
  }
}

}  // namespace orvane::dfe::nfe
