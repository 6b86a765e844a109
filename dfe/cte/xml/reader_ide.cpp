/*
 * Reads the identification group, the government purchase data inside it, and the complement with
 * its delivery terms. ide stores the model and kind that run() branches on afterwards, so it has
 * to run before the other groups. Several optional codes are converted only when their text is
 * present and otherwise keep the value the model already had.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

void CTeReaderImpl::ide(XmlElement g) {
  if (!g) return;
  TIde& i = cte_.ide;
  i.cUF = I(g, "cUF");
  i.cCT = I(g, "cCT");
  i.CFOP = I(g, "CFOP");
  i.natOp = S(g, "natOp");
  // Zero passes the check below as well; run() then decides by tpCTe and, if that selects nothing,
  // takes its last branch.
  i.modelo = I(g, "mod");
  // The model decides which groups are read: one of no CT-e family would have the
  // document read as a CT-e OS, its parties passed over.
  if (i.modelo != 0 && i.modelo != 57 && i.modelo != 64 && i.modelo != 67)
    throw EZAZiException("Valor string inválido para mod: " + S(g, "mod"));
  i.serie = I(g, "serie");
  i.nCT = I(g, "nCT");
  i.dhEmi = DH(g, "dhEmi");
  i.tpImp = StrToTipoImpressao(S(g, "tpImp"));
  i.tpEmis = StrToTipoEmissao(S(g, "tpEmis"));
  i.cDV = I(g, "cDV");
  i.tpAmb = StrToTipoAmbiente(S(g, "tpAmb"));
  i.tpCTe = L(g, "tpCTe", &StrToTipoCTe);
  // With no text the conversion is skipped and procEmi keeps its value.
  if (std::string p = S(g, "procEmi"); !p.empty()) i.procEmi = StrToProcessoEmissao(p);
  i.verProc = S(g, "verProc");
  // Only the exact text 1 means yes; an absent element or any other text gives no, without an
  // exception.
  i.indGlobalizado = S(g, "indGlobalizado") == "1" ? TIndicador::tiSim : TIndicador::tiNao;
  i.refCTe = S(g, "refCTE");
  i.cMunEnv = I(g, "cMunEnv");
  i.xMunEnv = S(g, "xMunEnv");
  i.UFEnv = S(g, "UFEnv");
  i.modal = StrToModal(S(g, "modal"));
  i.tpServ = L(g, "tpServ", &StrToTipoServicoCTe);
  i.cMunIni = I(g, "cMunIni");
  i.xMunIni = S(g, "xMunIni");
  i.UFIni = S(g, "UFIni");
  i.cMunFim = I(g, "cMunFim");
  i.xMunFim = S(g, "xMunFim");
  i.UFFim = S(g, "UFFim");
  if (!S(g, "retira").empty()) i.retira = L(g, "retira", &StrToRetiraCTe);
  i.xDetRetira = S(g, "xDetRetira");
  if (std::string t = S(g, "indIEToma"); !t.empty()) i.indIEToma = StrToIndIEDest(t);
  i.dhSaidaOrig = DH(g, "dhSaidaOrig");
  i.dhChegadaDest = DH(g, "dhChegadaDest");
  i.dhCont = DH(g, "dhCont");
  i.xJust = S(g, "xJust");
  gCompraGov(CTeReaderImpl::unico(g, "gCompraGov"));
  // Cleared first so that reading again into the same model does not add the route's states twice.
  i.infPercurso.Clear();
  for (XmlElement p : repetidos(g, "infPercurso", 25)) i.infPercurso.New().UFPer = S(p, "UFPer");
  // Gets the whole ide element, not a subgroup, since it finds the customer groups there by
  // itself.
  tomadores(g);
}

void CTeReaderImpl::gCompraGov(XmlElement g) {
  if (!g) return;
  TgCompraGovReduzido& c = cte_.ide.gCompraGov;
  if (std::string t = S(g, "tpEnteGov"); !t.empty()) c.tpEnteGov = StrToTipoEnteGov(t);
  c.pRedutor = F(g, "pRedutor");
  if (std::string t = S(g, "tpOperGov"); !t.empty()) c.tpOperGov = StrToTipoOperGov(t);
  c.refDFe.Clear();
  // Each refDFeAnt carries the reference as its own text, so the element is read directly rather
  // than through a child tag.
  for (XmlElement r : g.children("refDFeAnt")) c.refDFe.New().refDFeAnt = leitura::Texto(r);
}

void CTeReaderImpl::compl_(XmlElement g) {
  if (!g) return;
  TCompl& c = cte_.Compl;
  c.xCaracAd = S(g, "xCaracAd");
  c.xCaracSer = S(g, "xCaracSer");
  c.xEmi = S(g, "xEmi");
  c.origCalc = S(g, "origCalc");
  c.destCalc = S(g, "destCalc");
  c.xObs = S(g, "xObs");
  if (XmlElement f = CTeReaderImpl::unico(g, "fluxo")) {
    c.fluxo.xOrig = S(f, "xOrig");
    c.fluxo.xDest = S(f, "xDest");
    c.fluxo.xRota = S(f, "xRota");
    for (XmlElement p : f.children("pass")) c.fluxo.pass.New().xPass = S(p, "xPass");
  }
  if (XmlElement e = CTeReaderImpl::unico(g, "Entrega")) entrega(e);
  // In both observation lists the field name is an attribute and the text a child element.
  for (XmlElement o : repetidos(g, "ObsCont", 10)) {
    auto& item = c.ObsCont.New();
    item.xCampo = o.attribute("xCampo");
    item.xTexto = S(o, "xTexto");
  }
  for (XmlElement o : repetidos(g, "ObsFisco", 10)) {
    auto& item = c.ObsFisco.New();
    item.xCampo = o.attribute("xCampo");
    item.xTexto = S(o, "xTexto");
  }
}

// Date and time are two separate choices, each made by the first group found, and the Tipo fields
// record which one was taken. Both start as not informed, so a value from an earlier reading does
// not survive. For example, noPeriodo with comHora gives tdNoPeriodo with dIni and dFim, and
// thNoHorario with hProg. Code using the model should look at TipoData and TipoHora first, because
// the groups not chosen are left unwritten.
void CTeReaderImpl::entrega(XmlElement g) {
  TEntrega& e = cte_.Compl.Entrega;
  e.TipoData = TpcteTipoDataPeriodo::tdNaoInformado;
  e.TipoHora = TpcteTipoHorarioIntervalo::thNaoInformado;
  if (XmlElement x = CTeReaderImpl::unico(g, "semData")) {
    e.TipoData = TpcteTipoDataPeriodo::tdSemData;
    e.semData.tpPer = L(x, "tpPer", &StrToTipoDataPeriodoCTe);
  } else if (XmlElement x = CTeReaderImpl::unico(g, "comData")) {
    e.TipoData = TpcteTipoDataPeriodo::tdNaData;
    e.comData.tpPer = L(x, "tpPer", &StrToTipoDataPeriodoCTe);
    e.comData.dProg = Dt(x, "dProg");
  } else if (XmlElement x = CTeReaderImpl::unico(g, "noPeriodo")) {
    e.TipoData = TpcteTipoDataPeriodo::tdNoPeriodo;
    e.noPeriodo.tpPer = L(x, "tpPer", &StrToTipoDataPeriodoCTe);
    e.noPeriodo.dIni = Dt(x, "dIni");
    e.noPeriodo.dFim = Dt(x, "dFim");
  }
  // Tested apart from the date groups, so a delivery may have a time without a date or the
  // reverse.
  if (XmlElement x = CTeReaderImpl::unico(g, "semHora")) {
    e.TipoHora = TpcteTipoHorarioIntervalo::thSemHorario;
    e.semHora.tpHor = L(x, "tpHor", &StrToTipoHorarioIntervaloCTe);
  } else if (XmlElement x = CTeReaderImpl::unico(g, "comHora")) {
    e.TipoHora = TpcteTipoHorarioIntervalo::thNoHorario;
    e.comHora.tpHor = L(x, "tpHor", &StrToTipoHorarioIntervaloCTe);
    e.comHora.hProg = H(x, "hProg");
  } else if (XmlElement x = CTeReaderImpl::unico(g, "noInter")) {
    e.TipoHora = TpcteTipoHorarioIntervalo::thNoIntervalo;
    e.noInter.tpHor = L(x, "tpHor", &StrToTipoHorarioIntervaloCTe);
    e.noInter.hIni = H(x, "hIni");
    e.noInter.hFim = H(x, "hFim");
  }
}

}  // namespace orvane::dfe::cte
