/*
 * Reads the head of the note: identification, referenced documents, issuer, recipient and the
 * pickup and delivery places. The methods share the address template, which fills whichever model
 * type has the usual address fields. Several fields depend on the layout version through ver(), so
 * versao_ has to be known before ide or dest is called. Fields that a version does not read keep
 * the value the model already had.
 */
#include "core/text.h"
#include "dfe/nfe/xml/reader_impl.h"

namespace orvane::dfe::nfe {

void NFeReaderImpl::ide(XmlElement g) {
  TIde& d = nfe_.Ide;
  d.cUF = I(g, "cUF");
  d.cNF = I(g, "cNF");
  // A cNF that reads as 0 is stored as -2, so code using the model sees -2 and not 0 for it.
  if (d.cNF == 0) d.cNF = -2;
  d.natOp = S(g, "natOp");
  // The raising kind differs from code: an empty tag gives the none value passed here, and another
  // text goes to a converter that has no ok flag, so no warning is recorded by this reader.
  d.indPag = raising(g, "indPag", &StrToIndicadorPagamento, TpcnIndicadorPagamento::ipNenhum);
  d.modelo = I(g, "mod");
  d.serie = I(g, "serie");
  d.nNF = I(g, "nNF");
  // From 3.00 on the dates come with time and offset in dhEmi and dhSaiEnt, and the offset is kept
  // apart in its own field. Earlier layouts have plain dates, with the exit time in a separate
  // hSaiEnt. Both forms end in the same dEmi and dSaiEnt.
  if (ver(3.00)) {
    d.dEmi = DH(g, "dhEmi", &d.dhEmiOffset);
    d.dSaiEnt = DH(g, "dhSaiEnt", &d.dhSaiEntOffset);
  } else {
    d.dEmi = Dt(g, "dEmi");
    d.dSaiEnt = Dt(g, "dSaiEnt");
    d.hSaiEnt = H(g, "hSaiEnt");
  }
  d.dPrevEntrega = Dt(g, "dPrevEntrega");
  d.tpNF = code(g, "tpNF", &StrTotpNF);
  if (ver(3.00)) d.idDest = code(g, "idDest", &StrToidDest);
  d.cMunFG = I(g, "cMunFG");
  d.cMunFGIBS = I(g, "cMunFGIBS");
  d.tpImp = code(g, "tpImp", &StrTotpImp);
  d.tpEmis = code(g, "tpEmis", &StrTotpEmis);
  d.cDV = I(g, "cDV");
  d.tpAmb = code(g, "tpAmb", &StrTotpAmb);
  d.finNFe = code(g, "finNFe", &StrTofinNFe);
  if (ver(4.00)) {
    d.tpNFDebito = raising(g, "tpNFDebito", &StrToTipoNFDebito, TtpNFDebito::tdNenhum);
    d.tpNFCredito = raising(g, "tpNFCredito", &StrToTipoNFCredito, TtpNFCredito::tcNenhum);
  }
  if (ver(3.00)) {
    d.indFinal = code(g, "indFinal", &StrToindFinal);
    d.indPres = code(g, "indPres", &StrToindPres);
  }
  if (ver(4.00)) d.indIntermed = code(g, "indIntermed", &StrToindIntermed);
  d.procEmi = code(g, "procEmi", &StrToprocEmi);
  d.verProc = S(g, "verProc");
  d.dhCont = DH(g, "dhCont", &d.dhContOffset);
  d.xJust = S(g, "xJust");
  for (XmlElement r : repetidos(g, "NFref", 999)) nfRef(r);
  if (XmlElement c = unico(g, "gCompraGov")) {
    d.gCompraGov.tpEnteGov = raising(c, "tpEnteGov", &StrToTipoEnteGov, TtpEnteGov::tcgNenhum);
    d.gCompraGov.pRedutor = F(c, "pRedutor");
    d.gCompraGov.tpOperGov = raising(c, "tpOperGov", &StrToTipoOperGov, TtpOperGov::togNenhum);
  }
  // The refNFe elements here are themselves the values, so Texto is applied to the element
  // directly instead of looking up a child with S.
  if (XmlElement a = unico(g, "gPagAntecipado"))
    for (XmlElement r : repetidos(a, "refNFe", 99)) d.gPagAntecipado.New().refNFe = leitura::Texto(r);
}

// Adds one NFref item per element. The kinds of reference are tested independently, so the item
// does not record which one was present; the filled fields tell it.
void NFeReaderImpl::nfRef(XmlElement e) {
  TNFrefCollectionItem& r = nfe_.Ide.NFref.New();
  r.refNFe = S(e, "refNFe");
  r.refNFeSig = S(e, "refNFeSig");
  if (XmlElement n = unico(e, "refNF")) {
    r.RefNF.cUF = I(n, "cUF");
    r.RefNF.AAMM = S(n, "AAMM");
    r.RefNF.CNPJ = S(n, "CNPJ");
    r.RefNF.modelo = I(n, "mod");
    r.RefNF.serie = I(n, "serie");
    r.RefNF.nNF = I(n, "nNF");
  }
  if (XmlElement n = unico(e, "refNFP")) {
    r.RefNFP.cUF = I(n, "cUF");
    r.RefNFP.AAMM = S(n, "AAMM");
    r.RefNFP.CNPJCPF = CnpjCpf(n);
    r.RefNFP.IE = S(n, "IE");
    // The model keeps this one as text, but it passes through an integer first, which drops
    // leading zeros: 04 is stored as 4.
    r.RefNFP.modelo = std::to_string(I(n, "mod"));
    r.RefNFP.serie = I(n, "serie");
    r.RefNFP.nNF = I(n, "nNF");
  }
  r.refCTe = S(e, "refCTe");
  if (XmlElement n = unico(e, "refECF")) {
    r.RefECF.modelo = code(n, "mod", &StrToECFModRef);
    r.RefECF.nECF = S(n, "nECF");
    r.RefECF.nCOO = S(n, "nCOO");
  }
}

namespace {

template <class A>
void address(XmlElement e, A& a, bool countryDefaults) {
  using R = NFeReaderImpl;
  a.xLgr = R::S(e, "xLgr");
  a.nro = R::S(e, "nro");
  a.xCpl = R::S(e, "xCpl");
  a.xBairro = R::S(e, "xBairro");
  a.cMun = R::I(e, "cMun");
  a.xMun = R::S(e, "xMun");
  a.UF = R::S(e, "UF");
  a.CEP = R::I(e, "CEP");
  a.cPais = R::I(e, "cPais");
  a.xPais = R::S(e, "xPais");
  // The two defaults are independent: a cPais of 0 becomes 1058 even if xPais was given, and an
  // empty xPais becomes BRASIL even if cPais was given. Issuer and recipient ask for them; pickup
  // and delivery places keep 0 and empty, so an omitted country stays visible there.
  if (countryDefaults) {
    if (a.cPais == 0) a.cPais = 1058;
    if (a.xPais.empty()) a.xPais = "BRASIL";
  }
  a.fone = R::S(e, "fone");
}

}  // namespace

void NFeReaderImpl::emit(XmlElement g) {
  TEmit& e = nfe_.Emit;
  e.CNPJCPF = CnpjCpf(g);
  e.xNome = DecodificarReferencias(S(g, "xNome"));
  e.xFant = DecodificarReferencias(S(g, "xFant"));
  e.IE = S(g, "IE");
  e.IEST = S(g, "IEST");
  e.IM = S(g, "IM");
  e.CNAE = S(g, "CNAE");
  e.CRT = code(g, "CRT", &StrToCRT);
  if (XmlElement a = unico(g, "enderEmit")) address(a, e.EnderEmit, true);
}

void NFeReaderImpl::avulsa(XmlElement g) {
  TAvulsa& a = nfe_.Avulsa;
  a.CNPJ = S(g, "CNPJ");
  a.xOrgao = S(g, "xOrgao");
  a.matr = S(g, "matr");
  a.xAgente = S(g, "xAgente");
  a.fone = S(g, "fone");
  a.UF = S(g, "UF");
  a.nDAR = S(g, "nDAR");
  a.dEmi = Dt(g, "dEmi");
  a.vDAR = D(g, "vDAR");
  a.repEmi = S(g, "repEmi");
  a.dPag = Dt(g, "dPag");
}

void NFeReaderImpl::dest(XmlElement g) {
  TDest& d = nfe_.Dest;
  // A note without recipient is marked as non-contributor, and the remaining Dest fields are left
  // untouched.
  if (!g) {
    d.indIEDest = TindIEDest::inNaoContribuinte;
    return;
  }
  d.CNPJCPF = CnpjCpf(g);
  if (ver(3.00)) d.idEstrangeiro = S(g, "idEstrangeiro");
  d.xNome = DecodificarReferencias(S(g, "xNome"));
  if (ver(3.00)) d.indIEDest = code(g, "indIEDest", &StrToIndIEDestLista);
  d.IE = S(g, "IE");
  d.ISUF = S(g, "ISUF");
  if (ver(3.00)) d.IM = S(g, "IM");
  d.Email = S(g, "email");
  if (XmlElement a = unico(g, "enderDest")) address(a, d.EnderDest, true);
}

// Serves both Retirada and Entrega. Here the address fields sit in the group itself beside the
// name, not in a nested element, so the same g and l go on to address.
void NFeReaderImpl::local(XmlElement g, TRetirada& l) {
  l.CNPJCPF = CnpjCpf(g);
  l.xNome = DecodificarReferencias(S(g, "xNome"));
  address(g, l, false);
  l.Email = S(g, "email");
  l.IE = S(g, "IE");
}

}  // namespace orvane::dfe::nfe
