#include "core/text.h"
#include "dfe/cte/xml/writer_impl.h"

namespace orvane::dfe::cte {

void CTeWriterImpl::vPrest(XmlElement inf) {
  const TVPrest& v = cte_.vPrest;
  XmlElement g = inf.addChild("vPrest");
  campo(g, K::tcDe2, "#209", "vTPrest", 1, 15, 1, v.vTPrest, "Valor total da prestação do serviço");
  campo(g, K::tcDe2, "#210", "vRec", 1, 15, 1, v.vRec, "Valor a Receber");
  for (const auto& c : v.Comp) {
    if (trimmed(c.xNome).empty() || zero(c.vComp)) continue;
    XmlElement e = g.addChild("Comp");
    campo(e, K::tcStr, "#212", "xNome", 1, 15, 1, c.xNome, "Nome do Componente");
    campo(e, K::tcDe2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do Componente");
  }
  limite("#211", "Comp", "", v.Comp.Count(), 990);
}

void CTeWriterImpl::icms(XmlElement imp) {
  const TICMS& i = cte_.imp.ICMS;
  XmlElement g = imp.addChild("ICMS");
  const char* dCST = "Código da situação tributária";
  const char* dBC = "Valor da BC do ICMS";
  const char* dP = "Alíquota do imposto";
  const char* dV = "Valor do ICMS";
  const char* dRed = "Percentual da Redução de BC";
  const char* dCred = "Valor do Crédito outorgado/presumido";
  auto deson = [&](XmlElement e, const dec4& vICMSDeson, const std::string& cBenef) {
    if (!positive(vICMSDeson)) return;
    campo(e, K::tcDe2, "#227", "vICMSDeson", 1, 15, 1, vICMSDeson, "Valor de ICMS de Desoneração");
    campo(e, K::tcStr, "#228", "cBenef", 8, 10, 1, cBenef, "Código do Benefício Fiscal");
  };
  using C = TCSTIcms;
  switch (i.SituTrib) {
    case C::cst00: {
      XmlElement e = g.addChild("ICMS00");
      campo(e, K::tcStr, "#217", "CST", 2, 2, 1, CSTICMSToStr(i.ICMS00.CST), dCST);
      campo(e, K::tcDe2, "#218", "vBC", 1, 15, 1, i.ICMS00.vBC, dBC);
      campo(e, K::tcDe2, "#219", "pICMS", 1, 5, 1, i.ICMS00.pICMS, dP);
      campo(e, K::tcDe2, "#220", "vICMS", 1, 15, 1, i.ICMS00.vICMS, dV);
      break;
    }
    case C::cst20: {
      const TCST20& s = i.ICMS20;
      XmlElement e = g.addChild("ICMS20");
      campo(e, K::tcStr, "#217", "CST", 2, 2, 1, CSTICMSToStr(s.CST), dCST);
      campo(e, K::tcDe2, "#223", "pRedBC", 1, 5, 1, s.pRedBC, dRed);
      campo(e, K::tcDe2, "#224", "vBC", 1, 15, 1, s.vBC, dBC);
      campo(e, K::tcDe2, "#225", "pICMS", 1, 5, 1, s.pICMS, dP);
      campo(e, K::tcDe2, "#226", "vICMS", 1, 15, 1, s.vICMS, dV);
      deson(e, s.vICMSDeson, s.cBenef);
      break;
    }
    case C::cst40:
    case C::cst41:
    case C::cst51: {
      XmlElement e = g.addChild("ICMS45");
      campo(e, K::tcStr, "#228", "CST", 2, 2, 1, CSTICMSToStr(i.ICMS45.CST), dCST);
      deson(e, i.ICMS45.vICMSDeson, i.ICMS45.cBenef);
      break;
    }
    case C::cst60: {
      const TCST60& s = i.ICMS60;
      XmlElement e = g.addChild("ICMS60");
      campo(e, K::tcStr, "#230", "CST", 2, 2, 1, CSTICMSToStr(s.CST), dCST);
      campo(e, K::tcDe2, "#231", "vBCSTRet", 1, 15, 1, s.vBCSTRet, dBC);
      campo(e, K::tcDe2, "#232", "vICMSSTRet", 1, 15, 1, s.vICMSSTRet, dV);
      campo(e, K::tcDe2, "#233", "pICMSSTRet", 1, 5, 1, s.pICMSSTRet, dP);
      campo(e, K::tcDe2, "#234", "vCred", 1, 15, 0, s.vCred, dCred);
      deson(e, s.vICMSDeson, s.cBenef);
      break;
    }
    case C::cst90: {
      const TCST90& s = i.ICMS90;
      XmlElement e = g.addChild("ICMS90");
      campo(e, K::tcStr, "#236", "CST", 2, 2, 1, CSTICMSToStr(s.CST), dCST);
      campo(e, K::tcDe2, "#237", "pRedBC", 1, 5, 0, s.pRedBC, dRed);
      campo(e, K::tcDe2, "#238", "vBC", 1, 15, 1, s.vBC, dBC);
      campo(e, K::tcDe2, "#239", "pICMS", 1, 5, 1, s.pICMS, dP);
      campo(e, K::tcDe2, "#240", "vICMS", 1, 15, 1, s.vICMS, dV);
      campo(e, K::tcDe2, "#241", "vCred", 1, 15, 0, s.vCred, dCred);
      deson(e, s.vICMSDeson, s.cBenef);
      break;
    }
    case C::cstICMSOutraUF: {
      const TICMSOutraUF& s = i.ICMSOutraUF;
      XmlElement e = g.addChild("ICMSOutraUF");
      campo(e, K::tcStr, "#243", "CST", 2, 2, 1, CSTICMSToStr(s.CST), dCST);
      campo(e, K::tcDe2, "#244", "pRedBCOutraUF", 1, 5, 0, s.pRedBCOutraUF, dRed);
      campo(e, K::tcDe2, "#245", "vBCOutraUF", 1, 15, 1, s.vBCOutraUF, dBC);
      campo(e, K::tcDe2, "#246", "pICMSOutraUF", 1, 5, 1, s.pICMSOutraUF, dP);
      campo(e, K::tcDe2, "#247", "vICMSOutraUF", 1, 15, 1, s.vICMSOutraUF, dV);
      deson(e, s.vICMSDeson, s.cBenef);
      break;
    }
    case C::cstICMSSN: {
      XmlElement e = g.addChild("ICMSSN");
      if (v3mais()) campo(e, K::tcStr, "#248", "CST", 2, 2, 1, "90", dCST);
      campo(e, K::tcInt, "#249", "indSN", 1, 1, 1, i.ICMSSN.indSN, "Indicador de Simples Nacional");
      break;
    }
    default:
      // The layout wants one situation group: an ICMS without one is named, not left
      // for the schema check to refuse in words of its own.
      alerta("#216", "ICMS", "Situação tributária do ICMS", "Nenhum valor informado");
      break;
  }
}

void CTeWriterImpl::imp(XmlElement inf) {
  const TImp& t = cte_.imp;
  XmlElement g = inf.addChild("imp");
  icms(g);
  campo(g, K::tcDe2, "#250", "vTotTrib", 1, 15, 0, t.vTotTrib, "Valor do Componente");
  campo(g, K::tcStr, "#251", "infAdFisco", 1, 2000, 0, t.infAdFisco, "Informações adicionais de interesse do Fisco");

  const TICMSUFFim& u = t.ICMSUFFim;
  bool semValores = zero(u.vBCUFFim) && zero(u.pFCPUFFim) && zero(u.pICMSUFFim) && zero(u.vFCPUFFim) &&
                    zero(u.vICMSUFFim) && zero(u.vICMSUFIni);
  bool interestadualNaoContribuinte =
      cte_.ide.UFIni != cte_.ide.UFFim && cte_.ide.indIEToma == TindIEDest::inNaoContribuinte;
  if (!semValores || interestadualNaoContribuinte) {
    XmlElement e = g.addChild("ICMSUFFim");
    campo(e, K::tcDe2, "#244", "vBCUFFim", 1, 15, 1, u.vBCUFFim, "Valor da BC do ICMS");
    campo(e, K::tcDe2, "#245", "pFCPUFFim", 1, 5, 1, u.pFCPUFFim, "Alíquota do imposto");
    campo(e, K::tcDe2, "#246", "pICMSUFFim", 1, 5, 1, u.pICMSUFFim, "Alíquota do imposto");
    campo(e, K::tcDe2, "#247", "pICMSInter", 1, 5, 1, u.pICMSInter, "Alíquota do imposto");
    campo(e, K::tcDe2, "#247", "vFCPUFFim", 1, 15, 1, u.vFCPUFFim, "Valor do ICMS");
    campo(e, K::tcDe2, "#247", "vICMSUFFim", 1, 15, 1, u.vICMSUFFim, "Valor do ICMS");
    campo(e, K::tcDe2, "#247", "vICMSUFIni", 1, 15, 1, u.vICMSUFIni, "Valor do ICMS");
  }

  if (v3mais() && isOS()) {
    const TinfTribFed& f = t.infTribFed;
    std::string doc = digitsOf(trimmed(cte_.toma.CNPJCPF));
    bool inss = (doc.size() == 14 || (cte_.toma.enderToma.cPais != 0 && cte_.toma.enderToma.cPais != 1058)) &&
                (cte_.ide.tpServ == TpcteTipoServico::tsTranspPessoas ||
                 cte_.ide.tpServ == TpcteTipoServico::tsExcessoBagagem);
    if (positive(f.vPIS) || positive(f.vCOFINS) || positive(f.vIR) || positive(f.vINSS) || positive(f.vCSLL) || inss) {
      XmlElement e = g.addChild("infTribFed");
      campo(e, K::tcDe2, "#244", "vPIS", 1, 15, 0, f.vPIS, "Valor do PIS");
      campo(e, K::tcDe2, "#244", "vCOFINS", 1, 15, 0, f.vCOFINS, "Valor do COFINS");
      campo(e, K::tcDe2, "#244", "vIR", 1, 15, 0, f.vIR, "Valor do IR");
      campo(e, K::tcDe2, "#244", "vINSS", 1, 15, inss ? 1 : 0, f.vINSS, "Valor do INSS");
      campo(e, K::tcDe2, "#244", "vCSLL", 1, 15, 0, f.vCSLL, "Valor do CSLL");
    }
  }
  if (v4() && t.IBSCBS.CST != TCSTIBSCBS::cstNenhum && !t.IBSCBS.cClassTrib.empty()) ibscbs(g);
  if (v4() && (isCTe() || isOS()))
    campo(g, K::tcDe2, "#250", "vTotDFe", 1, 15, 0, t.vTotDFe, "Valor total do documento fiscal");
}

void CTeWriterImpl::total(XmlElement inf) {
  XmlElement g = inf.addChild("total");
  campo(g, K::tcDe2, "#209", "vTPrest", 1, 15, 1, cte_.total.vTPrest, "Valor total da prestação do serviço");
  campo(g, K::tcDe2, "#210", "vTRec", 1, 15, 1, cte_.total.vTRec, "Valor a Receber");
  if (v4()) campo(g, K::tcDe2, "#250", "vTotDFe", 1, 15, 0, cte_.imp.vTotDFe, "Valor total do documento fiscal");
}

}  // namespace orvane::dfe::cte
