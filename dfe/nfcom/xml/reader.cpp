/*
 * Turns the XML text of an NFCom, bare or inside nfcomProc with its protocol, into a TNFCom.
 * LerXml checks its inputs, copies the target and lets NFComReaderImpl fill the copy, which then
 * replaces the target. The run parses the text, finds infNFCom and sends its groups to functions
 * that read them field by field through short helpers. Those helpers refuse repeated elements and
 * malformed values by throwing. An absent optional group is skipped, and its fields keep what the
 * target held.
 */
#include "dfe/nfcom/xml/reader.h"

#include <cmath>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfcom/errors.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;
using platform::dfe::XmlElement;

namespace {

// Every value is one element its layout gives once: a second copy refuses the note,
// naming it, rather than the first being taken for the note's.
std::string S(XmlElement p, std::string_view tag) {
  leitura::Unicos(p, {tag});
  return leitura::Texto(p, tag);
}

// A whole number of digits alone; empty reads 0. Any other text is refused naming the
// element: "12a" is no number 0 (a series, a code, a status read as 0 change the note).
int I(XmlElement p, std::string_view tag) { return leitura::Inteiro(S(p, tag), tag); }
double F(XmlElement p, std::string_view tag) { return leitura::Decimal(S(p, tag), tag); }
DateTime Dt(XmlElement p, std::string_view tag) { return leitura::Data(S(p, tag), tag); }
DateTime DH(XmlElement p, std::string_view tag) { return leitura::DataHora(S(p, tag), tag); }
// "1" means yes; any other text, an empty one or an absent element means no, without a refusal.
TIndicador Ind(XmlElement p, std::string_view tag) { return S(p, tag) == "1" ? TIndicador::tiSim : TIndicador::tiNao; }
// The child CNPJ, or the child CPF when that is empty.
std::string CnpjCpf(XmlElement p) {
  leitura::Unicos(p, {"CNPJ", "CPF"});
  return leitura::CNPJCPF(p);
}

// The child `tag` of `p` the layout admits once (none when absent). A second one refuses
// the note, naming the group: which of two identification, subscriber or total groups
// is the note's cannot be told.
XmlElement unico(XmlElement p, std::string_view tag) {
  const std::vector<XmlElement> v = leitura::Repetidos(p, tag, 1);
  // An empty XmlElement tests as false; the "if (XmlElement e = unico(...))" form used throughout
  // relies on this to skip absent groups.
  return v.empty() ? XmlElement() : v.front();
}

// Six digits (year and month) as the first day of that month; empty reads no date.
DateTime Compet(XmlElement p, std::string_view tag) {
  std::string t = S(p, tag);
  if (t.empty()) return {};
  // Length and digits are tested before stoi, so stoi cannot fail below. "202403" splits into 2024
  // and 3 and gives 1 March 2024; "202413" passes this test and is refused for its month.
  if (t.size() != 6 || t.find_first_not_of("0123456789") != std::string::npos)
    throw EZAZiException("Valor inválido em " + std::string(tag) + ": \"" + t + "\"");
  int ano = std::stoi(t.substr(0, 4)), mes = std::stoi(t.substr(4, 2));
  if (ano < 1 || mes < 1 || mes > 12) throw EZAZiException("Valor inválido em " + std::string(tag) + ": \"" + t + "\"");
  return DateTime::fromCivil(ano, mes, 1);
}

// A required whole-number attribute.
int AttrInt(XmlElement e, std::string_view name) {
  std::string t = core::trimControl(e.attribute(name));
  // Nine digits at most keep stoi within int: 999999999 is below 2147483647. A sign or a decimal
  // point is refused, and so is a missing attribute.
  if (!e.hasAttribute(name) || t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
    throw EZAZiException("Valor inválido no atributo " + std::string(name) + ": \"" + t + "\"");
  return std::stoi(t);
}

// pais says whether the country fields are read: enderDest is read with them, enderEmit and
// enderCorresp without, and then cPais and xPais keep their values.
void endereco(XmlElement g, TEndereco& a, bool pais) {
  a.xLgr = S(g, "xLgr");
  a.nro = S(g, "nro");
  a.xCpl = S(g, "xCpl");
  a.xBairro = S(g, "xBairro");
  a.cMun = I(g, "cMun");
  a.xMun = S(g, "xMun");
  // Held as a number, so leading zeros are not kept: "01234000" is stored as 1234000.
  a.CEP = I(g, "CEP");
  a.UF = S(g, "UF");
  if (pais) {
    a.cPais = I(g, "cPais");
    a.xPais = S(g, "xPais");
  }
  a.fone = S(g, "fone");
  a.email = S(g, "email");
}

// Shared by gSub and gCofat. Without the group, n is left as it was. serie is text here, while ide
// reads the note's own serie as a number.
void gNF(XmlElement parent, TgNF& n) {
  XmlElement g = unico(parent, "gNF");
  if (!g) return;
  n.CNPJ = S(g, "CNPJ");
  n.Modelo = I(g, "mod");
  n.serie = S(g, "serie");
  n.nNF = I(g, "nNF");
  n.CompetEmis = Compet(g, "CompetEmis");
  n.hash115 = S(g, "hash115");
}

// gIBSUF, gIBSMun and gCBS hold these three groups in the same form, so one function serves them
// all. An absent group leaves its target unchanged.
void dif(XmlElement g, TgDif& d, TgDevTrib& v, TgRed& r) {
  if (XmlElement e = unico(g, "gDif")) {
    d.pDif = F(e, "pDif");
    d.vDif = F(e, "vDif");
  }
  if (XmlElement e = unico(g, "gDevTrib")) v.vDevTrib = F(e, "vDevTrib");
  if (XmlElement e = unico(g, "gRed")) {
    r.pRedAliq = F(e, "pRedAliq");
    r.pAliqEfet = F(e, "pAliqEfet");
  }
}

// CST and cClassTrib are read in any case; the amounts come from gIBSCBS when it is present.
// gEstornoCred is a sibling of gIBSCBS, so it is looked up on g and read even when gIBSCBS is
// absent.
void ibscbs(XmlElement g, TIBSCBS& t) {
  t.CST = StrToCSTIBSCBS(S(g, "CST"));
  t.cClassTrib = S(g, "cClassTrib");
  t.indDoacao = StrToIndicadorEx(S(g, "indDoacao"));
  if (XmlElement gi = unico(g, "gIBSCBS")) {
    TgIBSCBS& v = t.gIBSCBS;
    v.vBC = F(gi, "vBC");
    if (XmlElement e = unico(gi, "gIBSUF")) {
      // Element and field names differ: pIBSUF here and pIBSMun below both land in a field named
      // pIBS, each in its own part.
      v.gIBSUF.pIBS = F(e, "pIBSUF");
      dif(e, v.gIBSUF.gDif, v.gIBSUF.gDevTrib, v.gIBSUF.gRed);
      v.gIBSUF.vIBS = F(e, "vIBSUF");
    }
    if (XmlElement e = unico(gi, "gIBSMun")) {
      v.gIBSMun.pIBS = F(e, "pIBSMun");
      dif(e, v.gIBSMun.gDif, v.gIBSMun.gDevTrib, v.gIBSMun.gRed);
      v.gIBSMun.vIBS = F(e, "vIBSMun");
    }
    v.vIBS = F(gi, "vIBS");
    if (XmlElement e = unico(gi, "gCBS")) {
      v.gCBS.pCBS = F(e, "pCBS");
      dif(e, v.gCBS.gDif, v.gCBS.gDevTrib, v.gCBS.gRed);
      v.gCBS.vCBS = F(e, "vCBS");
    }
    if (XmlElement e = unico(gi, "gTribRegular")) {
      TgTribRegular& r = v.gTribRegular;
      r.CSTReg = StrToCSTIBSCBS(S(e, "CSTReg"));
      r.cClassTribReg = S(e, "cClassTribReg");
      r.pAliqEfetRegIBSUF = F(e, "pAliqEfetRegIBSUF");
      r.vTribRegIBSUF = F(e, "vTribRegIBSUF");
      r.pAliqEfetRegIBSMun = F(e, "pAliqEfetRegIBSMun");
      r.vTribRegIBSMun = F(e, "vTribRegIBSMun");
      r.pAliqEfetRegCBS = F(e, "pAliqEfetRegCBS");
      r.vTribRegCBS = F(e, "vTribRegCBS");
    }
    if (XmlElement e = unico(gi, "gTribCompraGov")) {
      TgTribCompraGov& c = v.gTribCompraGov;
      c.pAliqIBSUF = F(e, "pAliqIBSUF");
      c.vTribIBSUF = F(e, "vTribIBSUF");
      c.pAliqIBSMun = F(e, "pAliqIBSMun");
      c.vTribIBSMun = F(e, "vTribIBSMun");
      c.pAliqCBS = F(e, "pAliqCBS");
      c.vTribCBS = F(e, "vTribCBS");
    }
  }
  if (XmlElement e = unico(g, "gEstornoCred")) {
    t.gEstornoCred.vIBSEstCred = F(e, "vIBSEstCred");
    t.gEstornoCred.vCBSEstCred = F(e, "vCBSEstCred");
  }
}

// With indSemCST at yes, the ICMS groups and ICMSUFDest are not looked at and i keeps what it held
// for them; PIS, COFINS and the taxes after them are read in both cases.
void imposto(XmlElement g, TImposto& i) {
  i.indSemCST = Ind(g, "indSemCST");
  if (i.indSemCST == TIndicador::tiNao) {
    // The item is taxed by one of the ICMS groups: two of them (an ICMS00 beside an
    // ICMS90) say two taxes, and the later would take the earlier's place unsaid.
    std::string achado;
    // This pass finds two different groups and names both. A group repeated under one name is
    // counted once here and is refused by unico in the next pass.
    for (const char* nome : {"ICMS00", "ICMS20", "ICMS40", "ICMS51", "ICMS90", "ICMSSN"}) {
      if (!g.child(nome)) continue;
      if (!achado.empty())
        throw EZAZiNFComException("Os grupos " + achado + " e " + nome + " de " + g.name() +
                                  " dão dois ICMS ao item; o leiaute admite um só.");
      achado = nome;
    }
    // At most one name matches by now, so the ICMS fields are filled once. One field list serves
    // all six groups; what a group lacks is read as an absent element.
    for (const char* nome : {"ICMS00", "ICMS20", "ICMS40", "ICMS51", "ICMS90", "ICMSSN"}) {
      XmlElement e = unico(g, nome);
      if (!e) continue;
      TICMS& c = i.ICMS;
      c.CST = StrToCSTICMSNFCom(S(e, "CST"));
      // The simplified regime's group carries the CST 90 of the layout; its name tells
      // it apart, so the document writes back as it was.
      if (std::string_view(nome) == "ICMSSN") c.CST = TCSTIcms::cstICMSSN;
      c.vBC = F(e, "vBC");
      c.pICMS = F(e, "pICMS");
      c.vICMS = F(e, "vICMS");
      c.pFCP = F(e, "pFCP");
      c.vFCP = F(e, "vFCP");
      c.pRedBC = F(e, "pRedBC");
      c.vICMSDeson = F(e, "vICMSDeson");
      c.cBenef = S(e, "cBenef");
      c.indSN = Ind(e, "indSN");
    }
    // New adds an entry, so entries the target already had must go first.
    i.ICMSUFDest.Clear();
    for (XmlElement e : leitura::Repetidos(g, "ICMSUFDest", 999)) {
      TICMSUFDestCollectionItem& u = i.ICMSUFDest.New();
      u.cUFDest = AttrInt(e, "cUFDest");
      u.vBCUFDest = F(e, "vBCUFDest");
      u.pFCPUFDest = F(e, "pFCPUFDest");
      u.pICMSUFDest = F(e, "pICMSUFDest");
      u.vFCPUFDest = F(e, "vFCPUFDest");
      u.vICMSUFDest = F(e, "vICMSUFDest");
      u.vICMSUFEmi = F(e, "vICMSUFEmi");
      u.cBenefUFDest = S(e, "cBenefUFDest");
    }
  }
  if (XmlElement e = unico(g, "PIS")) {
    i.PIS.CST = StrToCSTPISNFCom(S(e, "CST"));
    i.PIS.vBC = F(e, "vBC");
    i.PIS.pPIS = F(e, "pPIS");
    i.PIS.vPIS = F(e, "vPIS");
  }
  if (XmlElement e = unico(g, "COFINS")) {
    i.COFINS.CST = StrToCSTCOFINSNFCom(S(e, "CST"));
    i.COFINS.vBC = F(e, "vBC");
    i.COFINS.pCOFINS = F(e, "pCOFINS");
    i.COFINS.vCOFINS = F(e, "vCOFINS");
  }
  if (XmlElement e = unico(g, "FUST")) {
    i.FUST.vBC = F(e, "vBC");
    i.FUST.pFUST = F(e, "pFUST");
    i.FUST.vFUST = F(e, "vFUST");
  }
  if (XmlElement e = unico(g, "FUNTTEL")) {
    i.FUNTTEL.vBC = F(e, "vBC");
    i.FUNTTEL.pFUNTTEL = F(e, "pFUNTTEL");
    i.FUNTTEL.vFUNTTEL = F(e, "vFUNTTEL");
  }
  if (XmlElement e = unico(g, "retTrib")) {
    i.retTrib.vRetPIS = F(e, "vRetPIS");
    // The element is spelled vRetCofins, unlike the field. XML names distinguish letter case, so
    // changing it to match the field would make the value read as absent.
    i.retTrib.vRetCOFINS = F(e, "vRetCofins");
    i.retTrib.vRetCSLL = F(e, "vRetCSLL");
    i.retTrib.vBCIRRF = F(e, "vBCIRRF");
    i.retTrib.vIRRF = F(e, "vIRRF");
  }
  if (XmlElement e = unico(g, "IBSCBS")) ibscbs(e, i.IBSCBS);
}

void det(XmlElement e, TDetCollectionItem& d) {
  // nItem is required and goes through AttrInt. nItemAnt is optional: an absent attribute gives an
  // empty text, which leitura::Inteiro reads as 0.
  d.nItem = AttrInt(e, "nItem");
  d.chNFComAnt = e.attribute("chNFComAnt");
  {
    d.nItemAnt = leitura::Inteiro(e.attribute("nItemAnt"), "nItemAnt");
  }
  std::string ind = e.attribute("indNFComAntPapelFatCentral");
  d.indNFComAntPapelFatCentral = ind.empty() ? TIndicador::tiNao : StrToIndicadorNFCom(ind);
  d.infAdProd = S(e, "infAdProd");
  if (XmlElement g = unico(e, "prod")) {
    TProd& p = d.Prod;
    p.cProd = S(g, "cProd");
    p.xProd = S(g, "xProd");
    p.cClass = S(g, "cClass");
    p.CFOP = I(g, "CFOP");
    p.CNPJLD = S(g, "CNPJLD");
    p.uMed = StrTouMed(S(g, "uMed"));
    p.qFaturada = F(g, "qFaturada");
    p.vItem = F(g, "vItem");
    p.vDesc = F(g, "vDesc");
    p.vOutro = F(g, "vOutro");
    p.vProd = F(g, "vProd");
    p.dExpiracao = Dt(g, "dExpiracao");
    p.indDevolucao = Ind(g, "indDevolucao");
  }
  if (XmlElement g = unico(e, "imposto")) imposto(g, d.Imposto);
  if (XmlElement g = unico(e, "gProcRef")) {
    TgProcRef& r = d.gProcRef;
    r.vItem = F(g, "vItem");
    // Kept as a whole number: a quantity no whole number holds is refused, named.
    const double q = F(g, "qFaturada");
    // Written as a negated "<=" so that a NaN, for which the comparison is false, is refused as
    // well. It comes before lround, so the cast to int cannot overflow. Halves round away from
    // zero: 2.5 becomes 3, and 2147483646.5 becomes 2147483647, which still fits.
    if (!(std::fabs(q) <= 2147483647.0))
      throw EZAZiException("Valor inválido em qFaturada: \"" + S(g, "qFaturada") + "\"");
    r.qFaturada = static_cast<int>(std::lround(q));
    r.vProd = F(g, "vProd");
    r.vDesc = F(g, "vDesc");
    r.vOutro = F(g, "vOutro");
    r.indDevolucao = Ind(g, "indDevolucao");
    r.vBC = F(g, "vBC");
    r.pICMS = F(g, "pICMS");
    r.vICMS = F(g, "vICMS");
    r.vPIS = F(g, "vPIS");
    r.vCOFINS = F(g, "vCOFINS");
    for (XmlElement p : leitura::Repetidos(g, "gProc", 10)) {
      TgProcCollectionItem& i = r.gProc.New();
      i.tpProc = StrTotpProc(S(p, "tpProc"));
      i.nProcesso = S(p, "nProcesso");
    }
  }
  if (XmlElement g = unico(e, "gRessarc")) {
    TgRessarc& r = d.gRessarc;
    r.tpRessarc = StrTotpRessarc(S(g, "tpRessarc"));
    r.dRef = Dt(g, "dRef");
    r.nProcesso = S(g, "nProcesso");
    r.nProtReclama = S(g, "nProtReclama");
    r.xObs = S(g, "xObs");
  }
}

}  // namespace

// One reading pass. r_ supplies the text and the limits and keeps the parsed document; n_ is the
// TNFCom being filled, which LerXml passes as a copy. Both are references, so this object must not
// outlive either.
class NFComReaderImpl {
 public:
  NFComReaderImpl(TNFComXmlReader& r, TNFCom& alvo) : r_(r), n_(alvo) {}

  // Returns false in one case, an nfcomProc without an NFCom. A missing infNFCom, Id or versao
  // throws, as malformed values do.
  bool run() {
    r_.document_ = pd::XmlDocument::parseUntrusted(r_.Arquivo, r_.Limites);
    XmlElement root = r_.document_.root();
    XmlElement doc = root;
    // Any other root is taken for the note itself, whatever its name; the infNFCom test below
    // refuses a root that lacks it. The protocol stands beside NFCom and is optional, so a missing
    // protNFCom or infProt is passed over.
    if (root.name() == "nfcomProc") {
      if (XmlElement prot = unico(root, "protNFCom"))
        if (XmlElement inf = unico(prot, "infProt")) protocolo(inf);
      doc = unico(root, "NFCom");
      if (!doc) return false;
    }
    XmlElement inf = unico(doc, "infNFCom");
    if (!inf) throw EZAZiException("Arquivo xml incorreto.");
    if (!inf.hasAttribute("Id")) throw EZAZiException("Não encontrei o atributo: Id");
    n_.infNFCom.ID = inf.attribute("Id");
    if (!inf.hasAttribute("versao")) throw EZAZiException("Não encontrei o atributo: versao");
    n_.infNFCom.Versao = leitura::NumeroObrigatorio(core::trimControl(inf.attribute("versao")), "versao");

    if (XmlElement g = unico(inf, "ide")) ide(g);
    if (XmlElement g = unico(inf, "emit")) emit(g);
    if (XmlElement g = unico(inf, "dest")) dest(g);
    if (XmlElement g = unico(inf, "assinante")) assinante(g);
    if (XmlElement g = unico(inf, "gSub")) {
      n_.gSub.chNFCom = S(g, "chNFCom");
      n_.gSub.motSub = StrTomotSub(S(g, "motSub"));
      gNF(g, n_.gSub.gNF);
    }
    if (XmlElement g = unico(inf, "gCofat")) {
      n_.gCofat.chNFComLocal = S(g, "chNFComLocal");
      gNF(g, n_.gCofat.gNF);
    }
    // 990 is the highest count of det accepted, like the 1 in unico; one more refuses the note.
    for (XmlElement e : leitura::Repetidos(inf, "det", 990)) det(e, n_.Det.New());
    if (XmlElement g = unico(inf, "pgtoVinc"))
      for (XmlElement e : leitura::Repetidos(g, "pgto", 99)) {
        TpgtoCollectionItem& p = n_.pgtoVinc.pgto.New();
        p.nPag = AttrInt(e, "nPag");
        p.idTransacao = e.attribute("idTransacao");
        p.tpMeioPgto = S(e, "tpMeioPgto");
        p.CNPJReceb = S(e, "CNPJReceb");
        p.CNPJBasePSP = S(e, "CNPJBasePSP");
      }
    if (XmlElement g = unico(inf, "total")) total(g);
    if (XmlElement g = unico(inf, "gFidelidade")) {
      TgFidelidade& f = n_.gFidelidade;
      f.qtdSaldoPts = S(g, "qtdSaldoPts");
      f.dRefSaldoPts = Dt(g, "dRefSaldoPts");
      f.qtdPtsResg = S(g, "qtdPtsResg");
      f.dRefResgPts = Dt(g, "dRefResgPts");
    }
    if (XmlElement g = unico(inf, "gFat")) gFat(g);
    if (XmlElement g = unico(inf, "gFatCentral")) {
      n_.gFatCentral.CNPJ = S(g, "CNPJ");
      n_.gFatCentral.cUF = I(g, "cUF");
    }
    for (XmlElement e : leitura::Repetidos(inf, "autXML", 10)) n_.autXML.New().CNPJCPF = CnpjCpf(e);
    if (XmlElement g = unico(inf, "infAdic")) {
      n_.infAdic.infAdFisco = S(g, "infAdFisco");
      n_.infAdic.infCpl = S(g, "infCpl");
    }
    if (XmlElement g = unico(inf, "gRespTec")) {
      TinfRespTec& t = n_.infRespTec;
      t.CNPJ = S(g, "CNPJ");
      t.xContato = S(g, "xContato");
      t.email = S(g, "email");
      t.fone = S(g, "fone");
      t.idCSRT = I(g, "idCSRT");
      t.hashCSRT = S(g, "hashCSRT");
    }
    // infNFComSupl and Signature are siblings of infNFCom, so they are looked up on doc, not on
    // inf.
    if (XmlElement g = unico(doc, "infNFComSupl")) {
      std::string q = S(g, "qrCodNFCom");
      // Markers still present as text are cut out: 9 and 3 are the lengths of "<![CDATA[" and
      // "]]>". The first of each is removed, and a value without them stays as read.
      if (auto p = q.find("<![CDATA["); p != std::string::npos) q.erase(p, 9);
      if (auto p = q.find("]]>"); p != std::string::npos) q.erase(p, 3);
      n_.infNFComSupl.qrCodNFCom = q;
    }
    if (XmlElement g = unico(doc, "Signature")) {
      leitura::ValoresAssinatura a = leitura::Assinatura(g);
      n_.Signature.URI = a.URI;
      n_.Signature.DigestValue = a.DigestValue;
      n_.Signature.SignatureValue = a.SignatureValue;
      n_.Signature.X509Certificate = a.X509Certificate;
    }
    return true;
  }

 private:
  // Restores a protocol saved with the note into procNFCom, the same member TNFComRecepcao fills
  // after sending. The element chNFCom goes to the field chDFe. cMsg and xMsg are read here but
  // not set by the reception.
  void protocolo(XmlElement g) {
    TProcDFe& p = n_.procNFCom;
    p.tpAmb = StrToTipoAmbiente(S(g, "tpAmb"));
    p.verAplic = S(g, "verAplic");
    p.chDFe = S(g, "chNFCom");
    p.dhRecbto = DH(g, "dhRecbto");
    p.nProt = S(g, "nProt");
    p.digVal = S(g, "digVal");
    p.cStat = I(g, "cStat");
    p.xMotivo = S(g, "xMotivo");
    p.cMsg = I(g, "cMsg");
    p.xMsg = S(g, "xMsg");
  }

  void ide(XmlElement g) {
    TIde& i = n_.Ide;
    i.cUF = I(g, "cUF");
    i.tpAmb = StrToTipoAmbiente(S(g, "tpAmb"));
    i.modelo = I(g, "mod");
    i.serie = I(g, "serie");
    i.nNF = I(g, "nNF");
    i.cNF = I(g, "cNF");
    i.cDV = I(g, "cDV");
    i.dhEmi = DH(g, "dhEmi");
    i.tpEmis = StrToTipoEmissao(S(g, "tpEmis"));
    i.nSiteAutoriz = StrToSiteAutorizador(S(g, "nSiteAutoriz"));
    i.cMunFG = I(g, "cMunFG");
    i.finNFCom = StrToFinalidadeNFCom(S(g, "finNFCom"));
    i.tpFat = StrToTipoFaturamento(S(g, "tpFat"));
    i.verProc = S(g, "verProc");
    i.indPrePago = Ind(g, "indPrePago");
    i.indCessaoMeiosRede = Ind(g, "indCessaoMeiosRede");
    i.indNotaEntrada = Ind(g, "indNotaEntrada");
    i.dhCont = DH(g, "dhCont");
    i.xJust = S(g, "xJust");
    if (XmlElement c = unico(g, "gCompraGov")) {
      TgCompraGovReduzido& gc = i.gCompraGov;
      gc.tpEnteGov = StrToTipoEnteGov(S(c, "tpEnteGov"));
      gc.pRedutor = F(c, "pRedutor");
      gc.tpOperGov = StrToTipoOperGov(S(c, "tpOperGov"));
      gc.refDFe.Clear();
      // Each refDFeAnt is the value itself, so its own text is read, with no child looked up as S
      // would do.
      for (XmlElement r : leitura::Repetidos(c, "refDFeAnt", 999)) gc.refDFe.New().refDFeAnt = leitura::Texto(r);
    }
  }

  void emit(XmlElement g) {
    TEmit& e = n_.Emit;
    e.CNPJ = CnpjCpf(g);
    e.IE = S(g, "IE");
    e.IEUFDest = S(g, "IEUFDest");
    e.xNome = S(g, "xNome");
    e.xFant = S(g, "xFant");
    e.CRT = StrToCRTNFCom(S(g, "CRT"));
    if (XmlElement a = unico(g, "enderEmit")) endereco(a, e.EnderEmit, false);
  }

  void dest(XmlElement g) {
    TDest& d = n_.Dest;
    d.xNome = S(g, "xNome");
    d.CNPJCPF = CnpjCpf(g);
    // idOutros is looked at when neither CNPJ nor CPF gave a value; otherwise it keeps what the
    // target held.
    if (d.CNPJCPF.empty()) d.idOutros = S(g, "idOutros");
    d.indIEDest = StrToindIEDestNFCom(S(g, "indIEDest"));
    d.IE = S(g, "IE");
    d.IM = S(g, "IM");
    if (XmlElement a = unico(g, "enderDest")) endereco(a, d.EnderDest, true);
  }

  void assinante(XmlElement g) {
    Tassinante& a = n_.assinante;
    a.iCodAssinante = S(g, "iCodAssinante");
    a.tpAssinante = StrTotpAssinante(S(g, "tpAssinante"));
    a.tpServUtil = StrTotpServUtil(S(g, "tpServUtil"));
    a.nContrato = S(g, "nContrato");
    a.dContratoIni = Dt(g, "dContratoIni");
    a.dContratoFim = Dt(g, "dContratoFim");
    a.NroTermPrinc = S(g, "NroTermPrinc");
    a.cUFPrinc = I(g, "cUFPrinc");
    a.TermAdic.Clear();
    // Terminal numbers and cUFAdic codes are two parallel lists joined by position. With three
    // NroTermAdic and two cUFAdic, the third entry gets no code; with more codes than numbers, the
    // extra ones are not used.
    std::vector<XmlElement> ufs = leitura::Repetidos(g, "cUFAdic", 999);
    std::size_t k = 0;
    for (XmlElement t : leitura::Repetidos(g, "NroTermAdic", 999)) {
      TTermAdicCollectionItem& i = a.TermAdic.New();
      i.NroTermAdic = leitura::Texto(t);
      if (k < ufs.size()) {
        i.cUFAdic = leitura::Inteiro(leitura::Texto(ufs[k]), "cUFAdic");
      }
      ++k;
    }
  }

  // TTotal is flatter than the XML: the fields inside ICMSTot and vRetTribTot land directly in t,
  // beside those read from the total element itself.
  void total(XmlElement g) {
    TTotal& t = n_.Total;
    t.vProd = F(g, "vProd");
    if (XmlElement e = unico(g, "ICMSTot")) {
      t.vBC = F(e, "vBC");
      t.vICMS = F(e, "vICMS");
      t.vICMSDeson = F(e, "vICMSDeson");
      t.vFCP = F(e, "vFCP");
    }
    t.vCOFINS = F(g, "vCOFINS");
    t.vPIS = F(g, "vPIS");
    t.vFUNTTEL = F(g, "vFUNTTEL");
    t.vFUST = F(g, "vFUST");
    if (XmlElement e = unico(g, "vRetTribTot")) {
      t.vRetPIS = F(e, "vRetPIS");
      // Same mixed-case element name as in imposto.
      t.vRetCOFINS = F(e, "vRetCofins");
      t.vRetCSLL = F(e, "vRetCSLL");
      t.vIRRF = F(e, "vIRRF");
    }
    t.vDesc = F(g, "vDesc");
    t.vOutro = F(g, "vOutro");
    t.vNF = F(g, "vNF");
    if (XmlElement e = unico(g, "IBSCBSTot")) {
      TIBSCBSTot& b = t.IBSCBSTot;
      b.vBCIBSCBS = F(e, "vBCIBSCBS");
      if (XmlElement i = unico(e, "gIBS")) {
        if (XmlElement u = unico(i, "gIBSUF")) {
          b.gIBS.gIBSUFTot.vDif = F(u, "vDif");
          b.gIBS.gIBSUFTot.vDevTrib = F(u, "vDevTrib");
          b.gIBS.gIBSUFTot.vIBSUF = F(u, "vIBSUF");
        }
        if (XmlElement m = unico(i, "gIBSMun")) {
          b.gIBS.gIBSMunTot.vDif = F(m, "vDif");
          b.gIBS.gIBSMunTot.vDevTrib = F(m, "vDevTrib");
          b.gIBS.gIBSMunTot.vIBSMun = F(m, "vIBSMun");
        }
        // vIBS belongs to gIBS itself and is read whether or not the two groups above are present.
        b.gIBS.vIBS = F(i, "vIBS");
      }
      if (XmlElement c = unico(e, "gCBS")) {
        b.gCBS.vDif = F(c, "vDif");
        b.gCBS.vDevTrib = F(c, "vDevTrib");
        b.gCBS.vCBS = F(c, "vCBS");
      }
      if (XmlElement c = unico(e, "gEstornoCred")) {
        b.gEstornoCred.vIBSEstCred = F(c, "vIBSEstCred");
        b.gEstornoCred.vCBSEstCred = F(c, "vCBSEstCred");
      }
    }
    // vTotDFe is a child of total, not of IBSCBSTot, so it is read even without that group.
    t.vTotDFe = F(g, "vTotDFe");
  }

  // CompetFat holds a year and month and becomes the first day of that month, while the other
  // dates are full dates read by Dt.
  void gFat(XmlElement g) {
    TgFat& f = n_.gFat;
    f.CompetFat = Compet(g, "CompetFat");
    f.dVencFat = Dt(g, "dVencFat");
    f.dPerUsoIni = Dt(g, "dPerUsoIni");
    f.dPerUsoFim = Dt(g, "dPerUsoFim");
    f.codBarras = S(g, "codBarras");
    f.codDebAuto = S(g, "codDebAuto");
    f.codBanco = S(g, "codBanco");
    f.codAgencia = S(g, "codAgencia");
    if (XmlElement a = unico(g, "enderCorresp")) endereco(a, f.enderCorresp, false);
    if (XmlElement p = unico(g, "gPIX")) f.gPIX.urlQRCodePIX = S(p, "urlQRCodePIX");
  }

  TNFComXmlReader& r_;
  TNFCom& n_;
};

// Keeps the pointer without copying the note, so the TNFCom must live until LerXml is done. A null
// is accepted here and refused by LerXml.
TNFComXmlReader::TNFComXmlReader(TNFCom* nfcom) : NFCom(nfcom) {}

bool TNFComXmlReader::LerXml() {
  if (!NFCom) throw EZAZiException("Destino não informado, informe a classe [TNFCom] de destino.");
  if (Arquivo.empty()) throw EZAZiException("Arquivo xml da NFCom não carregado.");
  // Read into a copy: a text refused halfway leaves the document as it was.
  TNFCom lido = *NFCom;
  NFComReaderImpl impl(*this, lido);
  // Only an exception skips the move below. When run returns false the copy still replaces the
  // target, with the protocol in procNFCom if the text had one.
  const bool ok = impl.run();
  *NFCom = std::move(lido);
  return ok;
}

}  // namespace orvane::dfe::nfcom
