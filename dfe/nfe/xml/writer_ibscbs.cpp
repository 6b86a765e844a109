#include "core/text.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {

std::string competencia(DateTime dt) {
  core::CivilDateTime c = dt.civil();
  std::string s = std::to_string(c.year);
  s.insert(0, s.size() < 4 ? 4 - s.size() : 0, '0');
  s += '-';
  if (c.month < 10) s += '0';
  s += std::to_string(c.month);
  return s;
}

}  // namespace

void NFeWriterImpl::ibscbs(XmlElement imposto, const TIBSCBS& t) {
  using enum TCSTIBSCBS;
  if (t.CST == cstNenhum || t.cClassTrib.empty()) return;
  gerarIBSCBSTot_ = true;
  const TIde& ide = nfe_.Ide;
  bool compraGov = ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum && ide.gCompraGov.tpOperGov != TtpOperGov::togNenhum;
  XmlElement g = imposto.addChild("IBSCBS");
  auto rate = [&](XmlElement e, const char* id, const char* tag, double v, const char* desc) {
    campo(e, K::tcDe4, id, tag, 1, 7, 1, v, desc);
  };
  auto amount = [&](XmlElement e, const char* id, const char* tag, double v, const char* desc, int max = 15) {
    campo(e, K::tcDe2, id, tag, 1, max, 1, v, desc);
  };
  campo(g, K::tcStr, "UB12", "CST", 3, 3, 1, CSTIBSCBSToStr(t.CST), "Código da situação tributária ");
  campo(g, K::tcStr, "UB13", "cClassTrib", 6, 6, 1, t.cClassTrib, "Código de Classificação Tributária do IBS e CBS");
  if (t.indDoacao == TIndicadorEx::tieSim) campo(g, K::tcStr, "#3", "indDoacao", 1, 1, 0, "1", "Informar quando doação");

  auto reducoes = [&](XmlElement e, const TgDif& dif, const TgDevTrib& dev, const TgRed& red) {
    if (dif.pDif > 0) {
      XmlElement d = e.addChild("gDif");
      rate(d, "UB22", "pDif", dif.pDif, "Percentual do diferimento");
      amount(d, "UB23", "vDif", dif.vDif, "Valor do Diferimento");
    }
    if (dev.vDevTrib > 0) amount(e.addChild("gDevTrib"), "UB25", "vDevTrib", dev.vDevTrib, "Valor do tributo devolvido");
    if (red.pRedAliq > 0 || red.pAliqEfet > 0 || compraGov) {
      XmlElement r = e.addChild("gRed");
      rate(r, "UB27", "pRedAliq", red.pRedAliq, "Percentual da redução de alíquota");
      rate(r, "UB28", "pAliqEfet", red.pAliqEfet,
           "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo");
    }
  };

  bool m55 = modelo55();
  bool regular = t.CST == cst000 || t.CST == cst200 || t.CST == cst220 || t.CST == cst510 ||
                 (m55 && (t.CST == cst515 || t.CST == cst550 || t.CST == cst830));
  if (regular) {
    const TgIBSCBS& c = t.gIBSCBS;
    XmlElement e = g.addChild("gIBSCBS");
    amount(e, "UB16", "vBC", c.vBC, "Valor da BC do ICMS");
    XmlElement uf = e.addChild("gIBSUF");
    rate(uf, "UB18", "pIBSUF", c.gIBSUF.pIBSUF, "Alíquota do IBS de competência das UF");
    reducoes(uf, c.gIBSUF.gDif, c.gIBSUF.gDevTrib, c.gIBSUF.gRed);
    amount(uf, "UB35", "vIBSUF", c.gIBSUF.vIBSUF, "Valor do IBS de competência da UF");
    XmlElement mun = e.addChild("gIBSMun");
    rate(mun, "UB18", "pIBSMun", c.gIBSMun.pIBSMun, "Alíquota do IBS de competência do Município");
    reducoes(mun, c.gIBSMun.gDif, c.gIBSMun.gDevTrib, c.gIBSMun.gRed);
    amount(mun, "UB35", "vIBSMun", c.gIBSMun.vIBSMun, "Valor do IBS de competência da UF");
    amount(e, "UB35", "vIBS", c.vIBS, "Valor da IBS");
    XmlElement cbs = e.addChild("gCBS");
    rate(cbs, "UB61", "pCBS", c.gCBS.pCBS, "Alíquota da CBS");
    reducoes(cbs, c.gCBS.gDif, c.gCBS.gDevTrib, c.gCBS.gRed);
    amount(cbs, "UB83", "vCBS", c.gCBS.vCBS, "Valor da CBS");
    const TgTribRegular& r = c.gTribRegular;
    if (r.CSTReg != cstNenhum) {
      XmlElement tr = e.addChild("gTribRegular");
      campo(tr, K::tcStr, "#56", "CSTReg", 3, 3, 1, CSTIBSCBSToStr(r.CSTReg), "Código da situação tributária ");
      campo(tr, K::tcStr, "#57", "cClassTribReg", 6, 6, 1, r.cClassTribReg, "Código de Classificação Tributária do IBS e CBS");
      rate(tr, "#58", "pAliqEfetRegIBSUF", r.pAliqEfetRegIBSUF, "Valor da alíquota");
      amount(tr, "#59", "vTribRegIBSUF", r.vTribRegIBSUF, "Valor do Tributo");
      rate(tr, "#60", "pAliqEfetRegIBSMun", r.pAliqEfetRegIBSMun, "Valor da alíquota");
      amount(tr, "#61", "vTribRegIBSMun", r.vTribRegIBSMun, "Valor do Tributo");
      rate(tr, "#62", "pAliqEfetRegCBS", r.pAliqEfetRegCBS, "Valor da alíquota");
      amount(tr, "#63", "vTribRegCBS", r.vTribRegCBS, "Valor do Tributo");
    }
    if (compraGov) {
      const TgTribCompraGov& cg = c.gTribCompraGov;
      XmlElement tg = e.addChild("gTribCompraGov");
      rate(tg, "#1", "pAliqIBSUF", cg.pAliqIBSUF, "Aliquota do IBS UF");
      amount(tg, "#1", "vTribIBSUF", cg.vTribIBSUF, "Valor da Tributação do IBS UF");
      rate(tg, "#1", "pAliqIBSMun", cg.pAliqIBSMun, "Aliquota do IBS Municipal");
      amount(tg, "#1", "vTribIBSMun", cg.vTribIBSMun, "Valor da Tributação do IBS Municipal");
      rate(tg, "#1", "pAliqCBS", cg.pAliqCBS, "Aliquota do CBS");
      amount(tg, "#1", "vTribCBS", cg.vTribCBS, "Valor da Tributação do CBS");
    }
  } else if (t.CST == cst620) {
    const TgIBSCBSMono& m = t.gIBSCBSMono;
    XmlElement e = g.addChild("gIBSCBSMono");
    const auto& pa = m.gMonoPadrao;
    if (pa.adRemIBS > 0 || pa.adRemCBS > 0 || pa.vIBSMono > 0 || pa.vCBSMono > 0) {
      XmlElement x = e.addChild("gMonoPadrao");
      campo(x, K::tcDe4, "UB85", "qBCMono", 1, 15, 1, pa.qBCMono, "Quantidade tributada");
      rate(x, "UB86", "adRemIBS", pa.adRemIBS, "Alíquota ad rem do IBS");
      rate(x, "UB87", "adRemCBS", pa.adRemCBS, "Alíqutoa ad rem da CBS");
      amount(x, "UB88", "vIBSMono", pa.vIBSMono, "Valor do IBS monofásico");
      amount(x, "UB89", "vCBSMono", pa.vCBSMono, "Valor da CBS monofásica");
    }
    const auto& re = m.gMonoReten;
    if (re.adRemIBSReten > 0 || re.vIBSMonoReten > 0 || re.adRemCBSReten > 0 || re.vCBSMonoReten > 0) {
      XmlElement x = e.addChild("gMonoReten");
      campo(x, K::tcDe4, "UB91", "qBCMonoReten", 1, 15, 1, re.qBCMonoReten, "Quantidade tributada sujeita a retenção");
      rate(x, "UB92", "adRemIBSReten", re.adRemIBSReten, "Alíquota ad rem do imposto sujeito a retenção");
      amount(x, "UB93", "vIBSMonoReten", re.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
      rate(x, "UB92", "adRemCBSReten", re.adRemCBSReten, "Alíquota ad rem do imposto sujeito a retenção");
      amount(x, "UB93", "vCBSMonoReten", re.vCBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
    }
    const auto& rt = m.gMonoRet;
    if (rt.adRemIBSRet > 0 || rt.vIBSMonoRet > 0 || rt.adRemCBSRet > 0 || rt.vCBSMonoRet > 0) {
      XmlElement x = e.addChild("gMonoRet");
      campo(x, K::tcDe4, "UB91", "qBCMonoRet", 1, 15, 1, rt.qBCMonoRet, "Quantidade tributada sujeita a retenção");
      rate(x, "UB92", "adRemIBSRet", rt.adRemIBSRet, "Alíquota ad rem do imposto sujeito a retenção");
      amount(x, "UB93", "vIBSMonoRet", rt.vIBSMonoRet, "Valor do IBS monofásico sujeito a retenção");
      rate(x, "UB92", "adRemCBSRet", rt.adRemCBSRet, "Alíquota ad rem do imposto sujeito a retenção");
      amount(x, "UB93", "vCBSMonoRet", rt.vCBSMonoRet, "Valor do IBS monofásico sujeito a retenção");
    }
    const auto& df = m.gMonoDif;
    if (df.pDifIBS > 0 || df.vIBSMonoDif > 0 || df.pDifCBS > 0 || df.vCBSMonoDif > 0) {
      XmlElement x = e.addChild("gMonoDif");
      rate(x, "UB100", "pDifIBS", df.pDifIBS, "Percentual do diferimento do imposto monofásico");
      amount(x, "UB101", "vIBSMonoDif", df.vIBSMonoDif, "Valor do IBS mono diferido.");
      rate(x, "UB102", "pDifCBS", df.pDifCBS, "Percentual do diferimento do imposto monofásico");
      amount(x, "UB103", "vCBSMonoDif", df.vCBSMonoDif, "Valor do CBS Mono diferido.");
    }
    amount(e, "UB104", "vTotIBSMonoItem", m.vTotIBSMonoItem, "Total de IBS Monofásico.");
    amount(e, "UB105", "vTotCBSMonoItem", m.vTotCBSMonoItem, "Total da CBS Monofásica");
  } else if (t.CST == cst800 && m55) {
    XmlElement e = g.addChild("gTransfCred");
    amount(e, "UB85", "vIBS", t.gTransfCred.vIBS, "Valor da IBS");
    amount(e, "UB86", "vCBS", t.gTransfCred.vCBS, "Valor da CBS");
  } else if (t.CST == cst811 && m55) {
    XmlElement e = g.addChild("gAjusteCompet");
    campo(e, K::tcStr, "UB112", "competApur", 7, 7, 1, competencia(t.gAjusteCompet.competApur));
    amount(e, "UB113", "vIBS", t.gAjusteCompet.vIBS, "Valor da IBS");
    amount(e, "UB114", "vCBS", t.gAjusteCompet.vCBS, "Valor da CBS");
  }

  const TgEstornoCred& est = t.gEstornoCred;
  if (est.vIBSEstCred > 0 || est.vCBSEstCred > 0 || (m55 && ide.tpNFDebito == TtpNFDebito::tdPerdaEmEstoque)) {
    XmlElement e = g.addChild("gEstornoCred");
    amount(e, "#1", "vIBSEstCred", est.vIBSEstCred, "Valor do IBS a ser estornado", 7);
    amount(e, "#1", "vCBSEstCred", est.vCBSEstCred, "Valor do CBS a ser estornado");
  }

  const TgCredPresOper& cp = t.gCredPresOper;
  if (cp.cCredPres != TcCredPres::cpNenhum) {
    XmlElement e = g.addChild("gCredPresOper");
    amount(e, "#1", "vBCCredPres", cp.vBCCredPres, "Valor da Base de Cálculo do Crédito Presumido da Operação ");
    campo(e, K::tcStr, "#1", "cCredPres", 2, 2, 1, CredPresToStr(cp.cCredPres), "Valor do CBS a ser estornado");
    auto credPres = [&](const TgIBSCBSCredPres& c, const char* name) {
      if (c.pCredPres <= 0) return;
      XmlElement x = e.addChild(name);
      rate(x, "UB57", "pCredPres", c.pCredPres, "Percentual do Crédito Presumido");
      if (c.vCredPresCondSus > 0)
        amount(x, "UB59", "vCredPresCondSus", c.vCredPresCondSus, "Valor do Crédito Presumido em condição suspensiva.");
      else
        amount(x, "UB58", "vCredPres", c.vCredPres, "Valor do Crédito Presumido");
    };
    credPres(cp.gIBSCredPres, "gIBSCredPres");
    credPres(cp.gCBSCredPres, "gCBSCredPres");
  } else if (t.gCredPresIBSZFM.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum) {
    const TCredPresIBSZFM& z = t.gCredPresIBSZFM;
    XmlElement e = g.addChild("gCredPresIBSZFM");
    campo(e, K::tcStr, "UB132", "competApur", 7, 7, 1, competencia(z.competApur));
    campo(e, K::tcStr, "UB133", "tpCredPresIBSZFM", 1, 15, 1, TpCredPresIBSZFMToStr(z.tpCredPresIBSZFM),
          "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM");
    amount(e, "UB134", "vCredPresIBSZFM", z.vCredPresIBSZFM,
           "Valor do crédito presumido calculado sobre o saldo devedor apurado");
  }
}

void NFeWriterImpl::dfeReferenciado(XmlElement det, const TDFeReferenciado& r) {
  if (core::trimControl(r.chaveAcesso).empty()) return;
  XmlElement g = det.addChild("DFeReferenciado");
  campo(g, K::tcStr, "VB02", "chaveAcesso", 44, 44, 1, r.chaveAcesso, "Chave de acesso do DF-e referenciado");
  if (!pd::validarChaveAcesso(core::trimControl(r.chaveAcesso)))
    alerta("VB02", "chaveAcesso", "Chave de acesso do DF-e referenciado", "Conteúdo inválido");
  campo(g, K::tcInt, "VB03", "nItem", 1, 3, 0, r.nItem, "Numero do item");
}

}  // namespace orvane::dfe::nfe
