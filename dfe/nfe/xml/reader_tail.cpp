/*
 * Reads what follows the items: totals, transport, billing and payment, additional information,
 * sugar cane and agricultural data. The methods are independent of each other, but total and
 * cobrPag choose fields or structure by ver(), so the version must be set before them. Amounts are
 * taken from the document as written; nothing is added up or compared with the items. List limits
 * and duplicate groups are enforced by repetidos and unico, which throw. Unknown codes read with
 * code or codeOf only add a warning.
 */
#include "core/text.h"
#include "dfe/nfe/xml/reader_impl.h"

namespace orvane::dfe::nfe {

// Each family of totals is an optional group of its own. When one is absent its members keep their
// initial values, so a zero in the model does not tell whether the group was there.
void NFeReaderImpl::total(XmlElement g) {
  TTotal& t = nfe_.Total;
  if (XmlElement e = unico(g, "ICMSTot")) {
    TICMSTot& i = t.ICMSTot;
    i.vBC = D(e, "vBC");
    i.vICMS = D(e, "vICMS");
    i.vICMSDeson = D(e, "vICMSDeson");
    i.vFCPUFDest = D(e, "vFCPUFDest");
    i.vICMSUFDest = D(e, "vICMSUFDest");
    i.vICMSUFRemet = D(e, "vICMSUFRemet");
    i.vFCP = D(e, "vFCP");
    i.vBCST = D(e, "vBCST");
    i.vST = D(e, "vST");
    i.vFCPST = D(e, "vFCPST");
    i.vFCPSTRet = D(e, "vFCPSTRet");
    i.qBCMono = D(e, "qBCMono");
    i.vICMSMono = D(e, "vICMSMono");
    i.qBCMonoReten = D(e, "qBCMonoReten");
    i.vICMSMonoReten = D(e, "vICMSMonoReten");
    i.qBCMonoRet = D(e, "qBCMonoRet");
    i.vICMSMonoRet = D(e, "vICMSMonoRet");
    i.vProd = D(e, "vProd");
    i.vFrete = D(e, "vFrete");
    i.vSeg = D(e, "vSeg");
    i.vDesc = D(e, "vDesc");
    i.vII = D(e, "vII");
    i.vIPI = D(e, "vIPI");
    i.vIPIDevol = D(e, "vIPIDevol");
    i.vPIS = D(e, "vPIS");
    i.vCOFINS = D(e, "vCOFINS");
    i.vOutro = D(e, "vOutro");
    i.vNF = D(e, "vNF");
    i.vTotTrib = D(e, "vTotTrib");
  }
  if (XmlElement e = unico(g, "ISSQNtot")) {
    TISSQNtot& s = t.ISSQNtot;
    s.vServ = D(e, "vServ");
    s.vBC = D(e, "vBC");
    s.vISS = D(e, "vISS");
    s.vPIS = D(e, "vPIS");
    s.vCOFINS = D(e, "vCOFINS");
    // The date, the deductions and the regime of the service totals are read from layout 3.00 on;
    // the five amounts above are common to earlier ones too.
    if (ver(3.00)) {
      s.dCompet = Dt(e, "dCompet");
      s.vDeducao = D(e, "vDeducao");
      s.vOutro = D(e, "vOutro");
      s.vDescIncond = D(e, "vDescIncond");
      s.vDescCond = D(e, "vDescCond");
      s.vISSRet = D(e, "vISSRet");
      std::string reg = S(e, "cRegTrib");
      // An absent regime reads as none: nothing false is written back.
      s.cRegTrib = reg.empty() ? TRegTribISSQN::RTISSNenhum : codeOf(e, "cRegTrib", reg, &StrTocRegTrib);
    }
  }
  if (XmlElement e = unico(g, "retTrib")) {
    TretTrib& r = t.retTrib;
    r.vRetPIS = D(e, "vRetPIS");
    r.vRetCOFINS = D(e, "vRetCOFINS");
    r.vRetCSLL = D(e, "vRetCSLL");
    r.vBCIRRF = D(e, "vBCIRRF");
    r.vIRRF = D(e, "vIRRF");
    r.vBCRetPrev = D(e, "vBCRetPrev");
    r.vRetPrev = D(e, "vRetPrev");
  }
  // From here on the totals are read with F into double fields, unlike the dec4 amounts of the
  // groups above.
  if (XmlElement e = unico(g, "ISTot")) t.ISTot.vIS = F(e, "vIS");
  if (XmlElement e = unico(g, "IBSCBSTot")) {
    TIBSCBSTot& b = t.IBSCBSTot;
    b.vBCIBSCBS = F(e, "vBCIBSCBS");
    // The state and municipal parts are nested inside gIBS, each with its own vDif and vDevTrib.
    // The same tag names therefore recur at different levels, and each must be read from its own
    // element, u, m or x.
    if (XmlElement x = unico(e, "gIBS")) {
      if (XmlElement u = unico(x, "gIBSUF")) {
        b.gIBS.gIBSUFTot.vDif = F(u, "vDif");
        b.gIBS.gIBSUFTot.vDevTrib = F(u, "vDevTrib");
        b.gIBS.gIBSUFTot.vIBSUF = F(u, "vIBSUF");
      }
      if (XmlElement m = unico(x, "gIBSMun")) {
        b.gIBS.gIBSMunTot.vDif = F(m, "vDif");
        b.gIBS.gIBSMunTot.vDevTrib = F(m, "vDevTrib");
        b.gIBS.gIBSMunTot.vIBSMun = F(m, "vIBSMun");
      }
      // These three are children of gIBS itself, beside the state and municipal parts, so they are
      // read even when both parts are absent.
      b.gIBS.vIBS = F(x, "vIBS");
      b.gIBS.vCredPres = F(x, "vCredPres");
      b.gIBS.vCredPresCondSus = F(x, "vCredPresCondSus");
    }
    if (XmlElement x = unico(e, "gCBS")) {
      b.gCBS.vDif = F(x, "vDif");
      b.gCBS.vDevTrib = F(x, "vDevTrib");
      b.gCBS.vCBS = F(x, "vCBS");
      b.gCBS.vCredPres = F(x, "vCredPres");
      b.gCBS.vCredPresCondSus = F(x, "vCredPresCondSus");
    }
    if (XmlElement x = unico(e, "gMono")) {
      b.gMono.vIBSMono = F(x, "vIBSMono");
      b.gMono.vCBSMono = F(x, "vCBSMono");
      b.gMono.vIBSMonoReten = F(x, "vIBSMonoReten");
      b.gMono.vCBSMonoReten = F(x, "vCBSMonoReten");
      b.gMono.vIBSMonoRet = F(x, "vIBSMonoRet");
      b.gMono.vCBSMonoRet = F(x, "vCBSMonoRet");
    }
    if (XmlElement x = unico(e, "gEstornoCred")) {
      b.gEstornoCred.vIBSEstCred = F(x, "vIBSEstCred");
      b.gEstornoCred.vCBSEstCred = F(x, "vCBSEstCred");
    }
  }
  // Read from g: the tag is a direct child of total and does not depend on the IBSCBSTot group
  // being present.
  t.vNFTot = F(g, "vNFTot");
}

void NFeReaderImpl::transp(XmlElement g) {
  TTransp& t = nfe_.Transp;
  t.modFrete = code(g, "modFrete", &StrTomodFrete);
  t.vagao = S(g, "vagao");
  t.balsa = S(g, "balsa");
  // The carrier is optional. Only its name goes through DecodificarReferencias; address and
  // registration stay as S returns them.
  if (XmlElement e = unico(g, "transporta")) {
    TTransporta& c = t.Transporta;
    c.CNPJCPF = CnpjCpf(e);
    c.xNome = DecodificarReferencias(S(e, "xNome"));
    c.IE = S(e, "IE");
    c.xEnder = S(e, "xEnder");
    c.xMun = S(e, "xMun");
    c.UF = S(e, "UF");
  }
  if (XmlElement e = unico(g, "retTransp")) {
    TretTransp& r = t.retTransp;
    r.vServ = D(e, "vServ");
    r.vBCRet = D(e, "vBCRet");
    r.pICMSRet = D(e, "pICMSRet");
    r.vICMSRet = D(e, "vICMSRet");
    r.CFOP = S(e, "CFOP");
    r.cMunFG = I(e, "cMunFG");
  }
  if (XmlElement e = unico(g, "veicTransp")) {
    t.veicTransp.placa = S(e, "placa");
    t.veicTransp.UF = S(e, "UF");
    t.veicTransp.RNTC = S(e, "RNTC");
  }
  // Trailers and volumes are emptied before filling, so a second read into the same model replaces
  // them instead of adding to them.
  t.Reboque.Clear();
  for (XmlElement e : repetidos(g, "reboque", 5)) {
    TReboqueCollectionItem& r = t.Reboque.New();
    r.placa = S(e, "placa");
    r.UF = S(e, "UF");
    r.RNTC = S(e, "RNTC");
  }
  t.Vol.Clear();
  for (XmlElement e : repetidos(g, "vol", 5000)) {
    TVolCollectionItem& v = t.Vol.New();
    v.qVol = I(e, "qVol");
    v.esp = S(e, "esp");
    v.marca = S(e, "marca");
    v.nVol = S(e, "nVol");
    v.pesoL = D(e, "pesoL");
    v.pesoB = D(e, "pesoB");
    v.Lacres.Clear();
    // Each lacres element wraps one nLacre, so one seal is added per element. The limit applies
    // within a single volume.
    for (XmlElement l : repetidos(e, "lacres", 5000)) v.Lacres.New().nLacre = S(l, "nLacre");
  }
}

// Billing and payment are read together from infNFe. Billing is the same for all versions, whereas
// payment exists from 3.00 on and changes its shape at 4.00.
void NFeReaderImpl::cobrPag(XmlElement inf) {
  if (XmlElement c = unico(inf, "cobr")) {
    if (XmlElement f = unico(c, "fat")) {
      nfe_.Cobr.Fat.nFat = S(f, "nFat");
      nfe_.Cobr.Fat.vOrig = D(f, "vOrig");
      nfe_.Cobr.Fat.vDesc = D(f, "vDesc");
      nfe_.Cobr.Fat.vLiq = D(f, "vLiq");
    }
    // Runs only when cobr is present; without that group both the invoice and the list of
    // instalments stay as they were.
    nfe_.Cobr.Dup.Clear();
    for (XmlElement d : repetidos(c, "dup", 120)) {
      TDupCollectionItem& dup = nfe_.Cobr.Dup.New();
      dup.nDup = S(d, "nDup");
      dup.dVenc = Dt(d, "dVenc");
      dup.vDup = D(d, "vDup");
    }
  }
  // Must come after the billing part, which older layouts have too. Below 3.00 the payment list is
  // not even cleared.
  if (!ver(3.00)) return;
  nfe_.pag.Clear();
  // Collects the payment elements of either layout, so that one loop can read them. In 3.10, three
  // payments are three pag elements under infNFe; in 4.00 they are three detPag inside a single
  // pag. If there is none, entries stays empty and so does the list.
  std::vector<XmlElement> entries;
  if (ver(4.00)) {
    if (XmlElement p = unico(inf, "pag")) {
      // The change belongs to the pag group as a whole, so it is read once here and not with the
      // payments; the 3.x branch leaves it alone.
      nfe_.pag.vTroco = D(p, "vTroco");
      entries = repetidos(p, "detPag", 100);
    }
  } else {
    entries = repetidos(inf, "pag", 100);
  }
  for (XmlElement e : entries) {
    TpagCollectionItem& p = nfe_.pag.New();
    p.indPag = raising(e, "indPag", &StrToIndicadorPagamento, TpcnIndicadorPagamento::ipNenhum);
    p.tPag = code(e, "tPag", &StrTotPag);
    p.xPag = S(e, "xPag");
    p.vPag = D(e, "vPag");
    p.dPag = Dt(e, "dPag");
    p.CNPJPag = S(e, "CNPJPag");
    p.UFPag = S(e, "UFPag");
    // Card data is optional per payment, and its CNPJ is a different field from the CNPJPag read
    // above.
    if (XmlElement c = unico(e, "card")) {
      p.tpIntegra = code(c, "tpIntegra", &StrTotpIntegra);
      p.CNPJ = S(c, "CNPJ");
      // An omitted card brand is stored as bcNenhum without a warning; a brand the converter does
      // not know is reported and keeps the converter's value.
      std::string band = S(c, "tBand");
      p.tBand = band.empty() ? TpcnBandeiraCartao::bcNenhum : codeOf(c, "tBand", band, &StrTotBand);
      p.cAut = S(c, "cAut");
      p.CNPJReceb = S(c, "CNPJReceb");
      p.idTermPag = S(c, "idTermPag");
    }
  }
}

// Besides the two free texts, fills three lists that are each cleared first and keep the
// document's order.
void NFeReaderImpl::infAdic(XmlElement g) {
  TInfAdic& a = nfe_.InfAdic;
  a.infAdFisco = S(g, "infAdFisco");
  a.infCpl = S(g, "infCpl");
  a.obsCont.Clear();
  for (XmlElement e : repetidos(g, "obsCont", 10)) {
    TobsContCollectionItem& o = a.obsCont.New();
    // The field name is an attribute of the note and its text a child element. The attribute is
    // copied only if it is there, so a note without it still becomes an item.
    if (e.hasAttribute("xCampo")) o.xCampo = e.attribute("xCampo");
    o.xTexto = S(e, "xTexto");
  }
  a.obsFisco.Clear();
  for (XmlElement e : repetidos(g, "obsFisco", 10)) {
    TobsFiscoCollectionItem& o = a.obsFisco.New();
    if (e.hasAttribute("xCampo")) o.xCampo = e.attribute("xCampo");
    o.xTexto = S(e, "xTexto");
  }
  a.procRef.Clear();
  for (XmlElement e : repetidos(g, "procRef", 100)) {
    TprocRefCollectionItem& p = a.procRef.New();
    p.nProc = S(e, "nProc");
    p.indProc = code(e, "indProc", &StrToindProc);
    p.tpAto = code(e, "tpAto", &StrTotpAto);
  }
}

void NFeReaderImpl::cana(XmlElement g) {
  Tcana& c = nfe_.cana;
  c.safra = S(g, "safra");
  c.ref = S(g, "ref");
  // Quantities of the harvest are read as double, the values below as dec4.
  c.qTotMes = F(g, "qTotMes");
  c.qTotAnt = F(g, "qTotAnt");
  c.qTotGer = F(g, "qTotGer");
  c.vFor = D(g, "vFor");
  c.vTotDed = D(g, "vTotDed");
  c.vLiqFor = D(g, "vLiqFor");
  c.fordia.Clear();
  // One entry per day of the month, hence the limit of 31. Repeated days and the range of the
  // number are not checked here.
  for (XmlElement e : repetidos(g, "forDia", 31)) {
    TForDiaCollectionItem& f = c.fordia.New();
    // The day is an attribute, so S and its rule of a single occurrence do not apply. The text is
    // trimmed first, and if nothing is left the reading stops with an exception naming dia, rather
    // than storing an entry without a day.
    std::string dia = core::trimControl(e.attribute("dia"));
    if (dia.empty()) throw EZAZiException("Conteúdo inválido para um número inteiro em dia: \"\"");
    f.dia = leitura::Inteiro(dia, "dia");
    f.qtde = D(e, "qtde");
  }
  c.deduc.Clear();
  for (XmlElement e : repetidos(g, "deduc", 10)) {
    TDeducCollectionItem& d = c.deduc.New();
    d.xDed = S(e, "xDed");
    d.vDed = D(e, "vDed");
  }
}

void NFeReaderImpl::agropecuario(XmlElement g) {
  Tagropecuario& a = nfe_.agropecuario;
  // Adds one item per prescription, at most 20. The transit permit below is a separate, single
  // group, and neither requires the other.
  for (XmlElement e : repetidos(g, "defensivo", 20)) {
    TdefensivoCollectionItem& d = a.defensivo.New();
    d.nReceituario = S(e, "nReceituario");
    d.CPFRespTec = S(e, "CPFRespTec");
  }
  if (XmlElement e = unico(g, "guiaTransito")) {
    a.guiaTransito.UFGuia = S(e, "UFGuia");
    a.guiaTransito.tpGuia = raising(e, "tpGuia", &StrToTipoGuia, TtpGuia::tpgNenhum);
    a.guiaTransito.serieGuia = S(e, "serieGuia");
    // The model holds the number as text, but it is read as an integer first, so leading zeros are
    // lost: 000123 is stored as 123.
    a.guiaTransito.nGuia = std::to_string(I(e, "nGuia"));
  }
}

}  // namespace orvane::dfe::nfe
