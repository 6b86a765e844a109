#include "core/text.h"
#include "dfe/nfe/xml/contribuicoes.h"
#include "dfe/nfe/xml/reader_impl.h"

namespace orvane::dfe::nfe {

namespace {

// "2026-03" as the first day of that month. Only a year and a month are taken: a full
// date ("2026-03-15") would otherwise pass as a date followed by a zone.
DateTime competencia(XmlElement g) {
  std::string t = leitura::Texto(g, "competApur") + "-01";
  if (t.size() != 10)
    throw EZAZiException("Conteúdo inválido para data em competApur: \"" + leitura::ValorMostrado(t) + "\"");
  return leitura::Data(t, "competApur");
}

}  // namespace

// The PIS or COFINS group (by rate, quantity, not taxed or other) and its substitution
// group.
template <class T, class C, class TS, class IS>
void NFeReaderImpl::contribuicao(XmlElement imposto, T& p, TS& st, const Contribuicao<T, C, TS, IS>& k) {
  std::string grupo(k.grupo);
  if (XmlElement e = unico(imposto, grupo)) {
    umaSituacao(e, grupo, {grupo + "Aliq", grupo + "Qtde", grupo + "NT", grupo + "Outr"});
    auto cst = [&](XmlElement x) { p.*k.cst = code(x, "CST", k.strToCst); };
    if (XmlElement x = unico(e, grupo + "Aliq")) {
      cst(x);
      p.*k.vBC = D(x, "vBC");
      p.*k.pAliq = D(x, k.aliquota);
      p.*k.vValor = D(x, k.valor);
    }
    if (XmlElement x = unico(e, grupo + "Qtde")) {
      cst(x);
      p.*k.qBCProd = D(x, "qBCProd");
      p.*k.vAliqProd = D(x, "vAliqProd");
      p.*k.vValor = D(x, k.valor);
    }
    if (XmlElement x = unico(e, grupo + "NT")) cst(x);
    if (XmlElement x = unico(e, grupo + "Outr")) {
      cst(x);
      p.*k.vBC = D(x, "vBC");
      p.*k.pAliq = D(x, k.aliquota);
      p.*k.qBCProd = D(x, "qBCProd");
      p.*k.vAliqProd = D(x, "vAliqProd");
      p.*k.vValor = D(x, k.valor);
    }
  }
  if (XmlElement e = unico(imposto, k.grupoST)) {
    st.*k.stBC = D(e, "vBC");
    st.*k.stAliq = D(e, k.aliquota);
    st.*k.stQBCProd = D(e, "qBCProd");
    st.*k.stVAliqProd = D(e, "vAliqProd");
    st.*k.stValor = D(e, k.valor);
    st.*k.indSoma = code(e, k.tagSoma, k.strToSoma);
  }
}

void NFeReaderImpl::imposto(XmlElement g, TImposto& t) {
  // Each tax group stands once in an item; a second one is refused, not read over the first.
  for (std::string_view grupo :
       {"ICMS", "ICMSUFDest", "IPI", "II", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST", "IS", "IBSCBS"})
    unico(g, grupo);
  t.vTotTrib = D(g, "vTotTrib");

  if (XmlElement icms = unico(g, "ICMS")) {
    static constexpr std::string_view groups[] = {
        "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",    "ICMS40",
        "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",    "ICMSSN101",
        "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart",  "ICMSST"};
    // The layout takes one situation group: two would be read one over the other.
    std::size_t situacoes = 0;
    for (std::string_view name : groups) situacoes += icms.children(name).size();
    if (situacoes > 1)
      throw EZAZiException("O grupo ICMS de imposto traz " + std::to_string(situacoes) +
                           " grupos de situação tributária; o leiaute admite um só.");
    for (std::string_view name : groups)
      if (XmlElement s = unico(icms, name)) icmsFields(s, t.ICMS);
    using enum TCSTIcms;
    TCSTIcms& cst = t.ICMS.CST;
    if (unico(icms, "ICMSPart")) {
      if (cst == cst10) cst = cstPart10;
      else if (cst == cst90) cst = cstPart90;
    } else if (unico(icms, "ICMSST")) {
      if (cst == cst41) cst = cstRep41;
      else if (cst == cst60) cst = cstRep60;
    }
  }

  if (XmlElement u = unico(g, "ICMSUFDest")) {
    TICMSUFDest& d = t.ICMSUFDest;
    d.vBCUFDest = D(u, "vBCUFDest");
    d.vBCFCPUFDest = D(u, "vBCFCPUFDest");
    d.pFCPUFDest = D(u, "pFCPUFDest");
    d.pICMSUFDest = D(u, "pICMSUFDest");
    d.pICMSInter = D(u, "pICMSInter");
    d.pICMSInterPart = D(u, "pICMSInterPart");
    d.vFCPUFDest = D(u, "vFCPUFDest");
    d.vICMSUFDest = D(u, "vICMSUFDest");
    d.vICMSUFRemet = D(u, "vICMSUFRemet");
  }

  if (XmlElement e = unico(g, "IPI")) {
    TIPI& i = t.IPI;
    i.clEnq = S(e, "clEnq");
    i.CNPJProd = S(e, "CNPJProd");
    i.cSelo = S(e, "cSelo");
    i.qSelo = I(e, "qSelo");
    i.cEnq = S(e, "cEnq");
    if (nfe_.Ide.tpNF == TTipoNFe::tnEntrada) i.CST = TpcnCstIpi::ipi53;
    else if (nfe_.Ide.tpNF == TTipoNFe::tnSaida) i.CST = TpcnCstIpi::ipi03;
    umaSituacao(e, "IPI", {"IPITrib", "IPINT"});
    if (XmlElement tr = unico(e, "IPITrib")) {
      i.CST = code(tr, "CST", &StrToCSTIPI);
      i.vBC = D(tr, "vBC");
      i.qUnid = D(tr, "qUnid");
      i.vUnid = D(tr, "vUnid");
      i.pIPI = D(tr, "pIPI");
      i.vIPI = D(tr, "vIPI");
    }
    if (XmlElement nt = unico(e, "IPINT")) i.CST = code(nt, "CST", &StrToCSTIPI);
  }

  if (XmlElement e = unico(g, "II")) {
    t.II.vBc = D(e, "vBC");
    t.II.vDespAdu = D(e, "vDespAdu");
    t.II.vII = D(e, "vII");
    t.II.vIOF = D(e, "vIOF");
  }

  contribuicao(g, t.PIS, t.PISST, kPIS);
  contribuicao(g, t.COFINS, t.COFINSST, kCOFINS);

  if (XmlElement e = unico(g, "ISSQN")) {
    TISSQN& s = t.ISSQN;
    s.vBC = D(e, "vBC");
    s.vAliq = D(e, "vAliq");
    s.vISSQN = D(e, "vISSQN");
    s.cMunFG = I(e, "cMunFG");
    s.cListServ = S(e, "cListServ");
    s.cSitTrib = code(e, "cSitTrib", &StrToISSQNcSitTrib);
    s.vDeducao = D(e, "vDeducao");
    s.vOutro = D(e, "vOutro");
    s.vDescIncond = D(e, "vDescIncond");
    s.vDescCond = D(e, "vDescCond");
    s.vISSRet = D(e, "vISSRet");
    s.indISS = code(e, "indISS", &StrToindISS);
    s.cServico = S(e, "cServico");
    s.cMun = I(e, "cMun");
    s.cPais = I(e, "cPais");
    s.nProcesso = S(e, "nProcesso");
    s.indIncentivo = code(e, "indIncentivo", &StrToindIncentivo);
  }

  if (XmlElement e = unico(g, "IS")) {
    TgIS& s = t.ISel;
    s.CSTIS = S(e, "CSTIS");
    s.cClassTribIS = S(e, "cClassTribIS");
    s.vBCIS = F(e, "vBCIS");
    s.pIS = F(e, "pIS");
    s.pISEspec = F(e, "pISEspec");
    s.uTrib = S(e, "uTrib");
    s.qTrib = F(e, "qTrib");
    s.vIS = F(e, "vIS");
  }
  if (XmlElement e = unico(g, "IBSCBS")) ibscbs(e, t.IBSCBS);
}

void NFeReaderImpl::icmsFields(XmlElement g, TICMS& i) {
  i.orig = code(g, "orig", &StrToorig);
  i.CST = code(g, "CST", &StrToCSTICMSVar);
  i.CSOSN = code(g, "CSOSN", &StrToCSOSNIcms);
  i.modBC = code(g, "modBC", &StrTomodBC);
  i.pRedBC = D(g, "pRedBC");
  i.vBC = D(g, "vBC");
  i.pICMS = D(g, "pICMS");
  i.vICMSOp = D(g, "vICMSOp");
  i.pDif = D(g, "pDif");
  i.vICMSDif = D(g, "vICMSDif");
  i.vICMS = D(g, "vICMS");
  i.vBCFCP = D(g, "vBCFCP");
  i.pFCP = D(g, "pFCP");
  i.vFCP = D(g, "vFCP");
  i.modBCST = code(g, "modBCST", &StrTomodBCST);
  i.pMVAST = D(g, "pMVAST");
  i.pRedBCST = D(g, "pRedBCST");
  i.vBCST = D(g, "vBCST");
  i.pICMSST = D(g, "pICMSST");
  i.vICMSST = D(g, "vICMSST");
  i.vBCFCPST = D(g, "vBCFCPST");
  i.pFCPST = D(g, "pFCPST");
  i.vFCPST = D(g, "vFCPST");
  i.UFST = S(g, "UFST");
  i.pBCOp = D(g, "pBCOp");
  i.vBCSTRet = D(g, "vBCSTRet");
  i.vICMSSTRet = D(g, "vICMSSTRet");
  i.vICMSDeson = D(g, "vICMSDeson");
  i.vBCFCPSTRet = D(g, "vBCFCPSTRet");
  i.pFCPSTRet = D(g, "pFCPSTRet");
  i.vFCPSTRet = D(g, "vFCPSTRet");
  i.pST = D(g, "pST");
  i.motDesICMS = code(g, "motDesICMS", &StrTomotDesICMS);
  i.pCredSN = D(g, "pCredSN");
  i.vCredICMSSN = D(g, "vCredICMSSN");
  i.vBCSTDest = D(g, "vBCSTDest");
  i.vICMSSTDest = D(g, "vICMSSTDest");
  i.pRedBCEfet = D(g, "pRedBCEfet");
  i.vBCEfet = D(g, "vBCEfet");
  i.pICMSEfet = D(g, "pICMSEfet");
  i.vICMSEfet = D(g, "vICMSEfet");
  i.vICMSSubstituto = D(g, "vICMSSubstituto");
  i.vICMSSTDeson = D(g, "vICMSSTDeson");
  i.motDesICMSST = code(g, "motDesICMSST", &StrTomotDesICMS);
  i.pFCPDif = D(g, "pFCPDif");
  i.vFCPDif = D(g, "vFCPDif");
  i.vFCPEfet = D(g, "vFCPEfet");
  i.adRemICMS = D(g, "adRemICMS");
  i.vICMSMono = D(g, "vICMSMono");
  i.adRemICMSReten = D(g, "adRemICMSReten");
  i.vICMSMonoReten = D(g, "vICMSMonoReten");
  i.vICMSMonoDif = D(g, "vICMSMonoDif");
  i.adRemICMSRet = D(g, "adRemICMSRet");
  i.vICMSMonoRet = D(g, "vICMSMonoRet");
  i.qBCMono = D(g, "qBCMono");
  i.qBCMonoReten = D(g, "qBCMonoReten");
  i.pRedAdRem = D(g, "pRedAdRem");
  if (!i.pRedAdRem.isZero()) i.motRedAdRem = code(g, "motRedAdRem", &StrTomotRedAdRem);
  i.qBCMonoRet = D(g, "qBCMonoRet");
  i.vICMSMonoOp = D(g, "vICMSMonoOp");
  std::string deduz = S(g, "indDeduzDeson");
  i.indDeduzDeson = deduz == "1" ? TIndicadorEx::tieSim : deduz == "0" ? TIndicadorEx::tieNao : TIndicadorEx::tieNenhum;
  i.cBenefRBC = S(g, "cBenefRBC");
}

void NFeReaderImpl::ibscbs(XmlElement g, TIBSCBS& t) {
  t.CST = raising(g, "CST", &StrToCSTIBSCBS, TCSTIBSCBS::cstNenhum);
  t.cClassTrib = S(g, "cClassTrib");
  {
    std::string d = S(g, "indDoacao");
    t.indDoacao = d.empty() ? TIndicadorEx::tieNenhum : codeOf(g, "indDoacao", d, &StrToIndicadorExLista);
  }
  auto reducoes = [&](XmlElement e, TgDif& dif, TgDevTrib& dev, TgRed& red) {
    if (XmlElement x = unico(e, "gDif")) {
      dif.pDif = F(x, "pDif");
      dif.vDif = F(x, "vDif");
    }
    if (XmlElement x = unico(e, "gDevTrib")) dev.vDevTrib = F(x, "vDevTrib");
    if (XmlElement x = unico(e, "gRed")) {
      red.pRedAliq = F(x, "pRedAliq");
      red.pAliqEfet = F(x, "pAliqEfet");
    }
  };
  if (XmlElement e = unico(g, "gIBSCBS")) {
    TgIBSCBS& c = t.gIBSCBS;
    c.vBC = F(e, "vBC");
    if (XmlElement x = unico(e, "gIBSUF")) {
      c.gIBSUF.pIBSUF = F(x, "pIBSUF");
      reducoes(x, c.gIBSUF.gDif, c.gIBSUF.gDevTrib, c.gIBSUF.gRed);
      c.gIBSUF.vIBSUF = F(x, "vIBSUF");
    }
    if (XmlElement x = unico(e, "gIBSMun")) {
      c.gIBSMun.pIBSMun = F(x, "pIBSMun");
      reducoes(x, c.gIBSMun.gDif, c.gIBSMun.gDevTrib, c.gIBSMun.gRed);
      c.gIBSMun.vIBSMun = F(x, "vIBSMun");
    }
    c.vIBS = F(e, "vIBS");
    if (XmlElement x = unico(e, "gCBS")) {
      c.gCBS.pCBS = F(x, "pCBS");
      reducoes(x, c.gCBS.gDif, c.gCBS.gDevTrib, c.gCBS.gRed);
      c.gCBS.vCBS = F(x, "vCBS");
    }
    if (XmlElement x = unico(e, "gTribRegular")) {
      TgTribRegular& r = c.gTribRegular;
      r.CSTReg = raising(x, "CSTReg", &StrToCSTIBSCBS, TCSTIBSCBS::cstNenhum);
      r.cClassTribReg = S(x, "cClassTribReg");
      r.pAliqEfetRegIBSUF = F(x, "pAliqEfetRegIBSUF");
      r.vTribRegIBSUF = F(x, "vTribRegIBSUF");
      r.pAliqEfetRegIBSMun = F(x, "pAliqEfetRegIBSMun");
      r.vTribRegIBSMun = F(x, "vTribRegIBSMun");
      r.pAliqEfetRegCBS = F(x, "pAliqEfetRegCBS");
      r.vTribRegCBS = F(x, "vTribRegCBS");
    }
    if (XmlElement x = unico(e, "gTribCompraGov")) {
      TgTribCompraGov& r = c.gTribCompraGov;
      r.pAliqIBSUF = F(x, "pAliqIBSUF");
      r.vTribIBSUF = F(x, "vTribIBSUF");
      r.pAliqIBSMun = F(x, "pAliqIBSMun");
      r.vTribIBSMun = F(x, "vTribIBSMun");
      r.pAliqCBS = F(x, "pAliqCBS");
      r.vTribCBS = F(x, "vTribCBS");
    }
  }
  if (XmlElement e = unico(g, "gIBSCBSMono")) {
    TgIBSCBSMono& m = t.gIBSCBSMono;
    if (XmlElement x = unico(e, "gMonoPadrao")) {
      m.gMonoPadrao.qBCMono = F(x, "qBCMono");
      m.gMonoPadrao.adRemIBS = F(x, "adRemIBS");
      m.gMonoPadrao.adRemCBS = F(x, "adRemCBS");
      m.gMonoPadrao.vIBSMono = F(x, "vIBSMono");
      m.gMonoPadrao.vCBSMono = F(x, "vCBSMono");
    }
    if (XmlElement x = unico(e, "gMonoReten")) {
      m.gMonoReten.qBCMonoReten = F(x, "qBCMonoReten");
      m.gMonoReten.adRemIBSReten = F(x, "adRemIBSReten");
      m.gMonoReten.vIBSMonoReten = F(x, "vIBSMonoReten");
      m.gMonoReten.adRemCBSReten = F(x, "adRemCBSReten");
      m.gMonoReten.vCBSMonoReten = F(x, "vCBSMonoReten");
    }
    if (XmlElement x = unico(e, "gMonoRet")) {
      m.gMonoRet.qBCMonoRet = F(x, "qBCMonoRet");
      m.gMonoRet.adRemIBSRet = F(x, "adRemIBSRet");
      m.gMonoRet.vIBSMonoRet = F(x, "vIBSMonoRet");
      m.gMonoRet.adRemCBSRet = F(x, "adRemCBSRet");
      m.gMonoRet.vCBSMonoRet = F(x, "vCBSMonoRet");
    }
    if (XmlElement x = unico(e, "gMonoDif")) {
      m.gMonoDif.pDifIBS = F(x, "pDifIBS");
      m.gMonoDif.vIBSMonoDif = F(x, "vIBSMonoDif");
      m.gMonoDif.pDifCBS = F(x, "pDifCBS");
      m.gMonoDif.vCBSMonoDif = F(x, "vCBSMonoDif");
    }
    m.vTotIBSMonoItem = F(e, "vTotIBSMonoItem");
    m.vTotCBSMonoItem = F(e, "vTotCBSMonoItem");
  }
  if (XmlElement e = unico(g, "gTransfCred")) {
    t.gTransfCred.vIBS = F(e, "vIBS");
    t.gTransfCred.vCBS = F(e, "vCBS");
  }
  if (XmlElement e = unico(g, "gAjusteCompet")) {
    t.gAjusteCompet.competApur = competencia(e);
    t.gAjusteCompet.vIBS = F(e, "vIBS");
    t.gAjusteCompet.vCBS = F(e, "vCBS");
  }
  if (XmlElement e = unico(g, "gEstornoCred")) {
    t.gEstornoCred.vIBSEstCred = F(e, "vIBSEstCred");
    t.gEstornoCred.vCBSEstCred = F(e, "vCBSEstCred");
  }
  if (XmlElement e = unico(g, "gCredPresOper")) {
    TgCredPresOper& c = t.gCredPresOper;
    c.vBCCredPres = F(e, "vBCCredPres");
    c.cCredPres = raising(e, "cCredPres", &StrToCredPres, TcCredPres::cpNenhum);
    auto cp = [&](XmlElement x, TgIBSCBSCredPres& v) {
      v.pCredPres = F(x, "pCredPres");
      v.vCredPres = F(x, "vCredPres");
      v.vCredPresCondSus = F(x, "vCredPresCondSus");
    };
    if (XmlElement x = unico(e, "gIBSCredPres")) cp(x, c.gIBSCredPres);
    if (XmlElement x = unico(e, "gCBSCredPres")) cp(x, c.gCBSCredPres);
  }
  if (XmlElement e = unico(g, "gCredPresIBSZFM")) {
    TCredPresIBSZFM& z = t.gCredPresIBSZFM;
    z.competApur = competencia(e);
    z.tpCredPresIBSZFM = raising(e, "tpCredPresIBSZFM", &StrToTpCredPresIBSZFM, TTpCredPresIBSZFM::tcpNenhum);
    z.vCredPresIBSZFM = F(e, "vCredPresIBSZFM");
  }
}

}  // namespace orvane::dfe::nfe
