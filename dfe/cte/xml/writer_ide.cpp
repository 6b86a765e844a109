/*
 * Writes the identification of the document and its complement, with the government purchase and
 * the delivery forecast as subgroups. ide relies on run having already put the code and check
 * digit of the access key into the model. Document model and layout version decide which fields
 * appear, where they stand and whether they are required. compl_ first tests whether any content
 * usable for the model exists, and only then creates its group and hands the delivery to entrega.
 * Values that fail a check are still written and add an alert.
 */
#include "core/text.h"
#include "dfe/cte/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

namespace {

// Keeps the last two decimal digits of a non-negative number, so 7 gives 07 and 59 gives 59.
std::string two(int v) {
  std::string s(2, '0');
  s[0] = static_cast<char>('0' + (v / 10) % 10);
  s[1] = static_cast<char>('0' + v % 10);
  return s;
}

// Two digits per part give eight characters, such as 08:05:00, which is the exact length entrega
// asks of campo.
std::string hora(DateTime t) {
  core::CivilDateTime c = t.civil();
  return two(c.hour) + ":" + two(c.minute) + ":" + two(c.second);
}

bool fluxoVazio(const TFluxo& f) {
  return trimmed(f.xOrig).empty() && trimmed(f.xDest).empty() && trimmed(f.xRota).empty() && f.pass.Count() == 0;
}

bool entregaInformada(const TEntrega& e) {
  // Both kinds must be set: a delivery with a date but no kind of hour counts as not informed, and
  // compl_ leaves out the whole Entrega.
  return e.TipoData != TpcteTipoDataPeriodo::tdNaoInformado && e.TipoHora != TpcteTipoHorarioIntervalo::thNaoInformado;
}

}  // namespace

void CTeWriterImpl::ide(XmlElement inf) {
  TIde& i = cte_.ide;
  XmlElement g = inf.addChild("ide");
  campo(g, K::tcInt, "#005", "cUF", 2, 2, 1, i.cUF, "Código IBGE da UF");
  if (!pd::validarCodigoUF(i.cUF)) alerta("#005", "cUF", "Código IBGE da UF", "Conteúdo inválido");
  // run has filled cCT and cDV from the key before calling here, so the fields match the Id
  // attribute of infCte.
  campo(g, K::tcInt, "#006", "cCT", 8, 8, 1, i.cCT, "Código do Documento Fiscal");
  campo(g, K::tcInt, "#007", "CFOP", 4, 4, 1, i.CFOP, "CFOP");
  campo(g, K::tcStr, "#008", "natOp", 1, 60, 1, i.natOp, "Descrição da Natureza da Operação");
  if (v2())
    campo(g, K::tcStr, "#009", "forPag", 1, 1, 1, FormaPagamentoCTeToStr(i.forPag), "Indicador da forma de pagamento");
  campo(g, K::tcInt, "#010", "mod", 2, 2, 1, i.modelo);
  campo(g, K::tcInt, "#011", "serie", 1, 3, 1, i.serie, "Série do Documento Fiscal");
  campo(g, K::tcInt, "#012", "nCT", 1, 9, 1, i.nCT, "Numero do Documento Fiscal");
  // The exact width of a date-time as dataHoraZona gives it: 19 without offset in 2.00, 25 with it
  // later. The contingency moment further down uses the same width.
  int n = v2() ? 19 : 25;
  campo(g, K::tcStr, "#013", "dhEmi", n, n, 1, dataHoraZona(i.dhEmi), "Data de emissão");
  campo(g, K::tcStr, "#014", "tpImp", 1, 1, 1, TipoImpressaoToStr(i.tpImp), "Formato de Impressão do Documento Auxiliar");
  campo(g, K::tcStr, "#015", "tpEmis", 1, 1, 1, tpEmisToStr(i.tpEmis), "Tipo de Emissão");
  campo(g, K::tcInt, "#016", "cDV", 1, 1, 1, i.cDV, "Digito Verificador");
  campo(g, K::tcStr, "#017", "tpAmb", 1, 1, 1, tpAmbToStr(i.tpAmb), "Identificação do Ambiente");
  campo(g, K::tcStr, "#018", "tpCTe", 1, 1, 1, TipoCTeToStr(i.tpCTe), "Tipo do Conhecimento");
  // The GTV-e has no procEmi field, so a value set in the model is passed over.
  if (!isGTVe())
    campo(g, K::tcStr, "#019", "procEmi", 1, 1, 1, ProcessoEmissaoToStr(i.procEmi), "Processo de emissão do DF-e");
  campo(g, K::tcStr, "#020", "verProc", 1, 20, 1, i.verProc, "Versão do processo de emissão");
  // Written only for a positive indicator; a negative one leaves no element. It concerns the plain
  // CT-e from 3.00 on.
  if (v3mais() && isCTe() && i.indGlobalizado == TIndicador::tiSim)
    campo(g, K::tcStr, "#020", "indGlobalizado", 1, 1, 1, "1", "Indicador de CT-e Globalizado");
  if (v2()) {
    // Only 2.00 carries the referenced key. It is optional, so an empty one gives no check-digit
    // alert; punctuation is dropped before the check.
    std::string ref = digitsOf(i.refCTe);
    campo(g, K::tcStr, "#021", "refCTE", 44, 44, 0, ref, "Chave de acesso do CT-e referenciado");
    if (!ref.empty() && !pd::validarChaveAcesso(ref))
      alerta("#021", "refCTE", "Chave de acesso do CT-e referenciado", "Conteúdo inválido");
  }
  campo(g, K::tcInt, "#022", "cMunEnv", 7, 7, 1, i.cMunEnv, "Código do Município onde o CT-e está sendo emitido");
  if (!pd::validarCodigoMunicipio(i.cMunEnv))
    alerta("#022", "cMunEnv", "Código do Município onde o CT-e está sendo emitido", "Conteúdo inválido");
  campo(g, K::tcStr, "#023", "xMunEnv", 2, 60, 1, i.xMunEnv, "Nome do município");
  campo(g, K::tcStr, "#024", "UFEnv", 2, 2, 1, i.UFEnv, "Sigla da UF");
  if (!pd::validarUF(trimmed(i.UFEnv))) alerta("#024", "UFEnv", "Sigla da UF", "Conteúdo inválido");
  campo(g, K::tcStr, "#025", "modal", 2, 2, 1, ModalToStr(i.modal), "Tipo de Modal");
  campo(g, K::tcStr, "#026", "tpServ", 1, 1, 1, TipoServicoCTeToStr(i.tpServ), "Tipo do Serviço");
  // The CT-e OS has this indicator here, right after tpServ, while the CT-e and the GTV-e have the
  // same element further down. The two conditions exclude each other, so it is not written twice.
  if (isOS() && v3mais())
    campo(g, K::tcStr, "#027", "indIEToma", 1, 1, 1, IndIEDestToStr(i.indIEToma), "Indicador de I.E. do tomador");
  // The simplified CT-e names the two states and no municipalities; its alerts use other
  // identifiers than the same states in the block below.
  if (isSimp()) {
    campo(g, K::tcStr, "#028", "UFIni", 2, 2, 1, i.UFIni, "Sigla da UF");
    if (!pd::validarUF(trimmed(i.UFIni))) alerta("#028", "UFIni", "Sigla da UF", "Conteúdo inválido");
    campo(g, K::tcStr, "#029", "UFFim", 2, 2, 1, i.UFFim, "Sigla da UF");
    if (!pd::validarUF(trimmed(i.UFFim))) alerta("#029", "UFFim", "Sigla da UF", "Conteúdo inválido");
  }
  if (isCTe() || isOS()) {
    // Start and end of the service are required for the CT-e and optional for the CT-e OS. For the
    // optional case the codes and states are not checked either, since they may be empty.
    int occ = isCTe() ? 1 : 0;
    const char* dMun = "Código do Município onde o CT-e está sendo emitido";
    campo(g, K::tcInt, "#028", "cMunIni", 7, 7, occ, i.cMunIni, dMun);
    campo(g, K::tcStr, "#029", "xMunIni", 2, 60, occ, i.xMunIni, "Nome do município");
    campo(g, K::tcStr, "#030", "UFIni", 2, 2, occ, i.UFIni, "Sigla da UF");
    campo(g, K::tcInt, "#031", "cMunFim", 7, 7, occ, i.cMunFim, dMun);
    campo(g, K::tcStr, "#032", "xMunFim", 2, 60, occ, i.xMunFim, "Nome do município");
    campo(g, K::tcStr, "#033", "UFFim", 2, 2, occ, i.UFFim, "Sigla da UF");
    if (occ == 1) {
      if (!pd::validarCodigoMunicipio(i.cMunIni)) alerta("#028", "cMunIni", dMun, "Conteúdo inválido");
      if (!pd::validarCodigoMunicipio(i.cMunFim)) alerta("#031", "cMunFim", dMun, "Conteúdo inválido");
      if (!pd::validarUF(trimmed(i.UFIni))) alerta("#030", "UFIni", "Sigla da UF", "Conteúdo inválido");
      if (!pd::validarUF(trimmed(i.UFFim))) alerta("#033", "UFFim", "Sigla da UF", "Conteúdo inválido");
    }
  }
  if (isCTe() || isSimp()) {
    campo(g, K::tcStr, "#034", "retira", 1, 1, 1, RetiraCTeToStr(i.retira), "Recebedor retira na Filial?");
    campo(g, K::tcStr, "#035", "xDetRetira", 1, 160, 0, i.xDetRetira, "Detalhes da Retirada");
  }
  if (v3mais() && (isCTe() || isGTVe()))
    campo(g, K::tcStr, "#036", "indIEToma", 1, 1, 1, IndIEDestToStr(i.indIEToma), "Indicador de I.E. do tomador");
  if (isGTVe()) {
    // The GTV-e moments are asked for at 25 characters, the form with offset, instead of the
    // variable width n.
    campo(g, K::tcStr, "#037", "dhSaidaOrig", 25, 25, 1, dataHoraZona(i.dhSaidaOrig), "Data de emissão");
    campo(g, K::tcStr, "#038", "dhChegadaDest", 25, 25, 1, dataHoraZona(i.dhChegadaDest), "Data de emissão");
  }
  // For these two models the taker is part of ide. The CT-e OS and the simplified CT-e get a toma
  // group of their own, which run writes after emit.
  if (isCTe() || isGTVe()) tomadores(g);
  if (isOS()) {
    // One element per state of the route, in the order of the collection; more than 10 are still
    // written before limite looks at the count.
    for (const auto& p : i.infPercurso) {
      XmlElement e = g.addChild("infPercurso");
      campo(e, K::tcStr, "#024", "UFPer", 2, 2, 1, p.UFPer, "Sigla da UF do percurso do veículo");
    }
    limite("#023", "infPercurso", "", i.infPercurso.Count(), 10);
  }
  // Moment and reason of the contingency are written for the FS-DA emission type alone, and are
  // then both required. For other types any values left in the model are ignored.
  if (i.tpEmis == TZAZiTipoEmissao::teFSDA) {
    campo(g, K::tcStr, "#057", "dhCont", n, n, 1, dataHoraZona(i.dhCont), "Data e Hora da entrada em contingência");
    campo(g, K::tcStr, "#058", "xJust", 15, 256, 1, i.xJust, "Justificativa da entrada em contingência");
  }
  gCompraGov(g);
}

void CTeWriterImpl::gCompraGov(XmlElement ide) {
  const TgCompraGovReduzido& c = cte_.ide.gCompraGov;
  // The reduction percentage is the switch for the group: body type or references alone do not
  // open it. ibscbs tests the same pRedutor for the reduction groups of the taxes.
  if (!(c.pRedutor > 0)) return;
  XmlElement g = ide.addChild("gCompraGov");
  campo(g, K::tcStr, "B32", "tpEnteGov", 1, 1, 1, TipoEnteGovToStr(c.tpEnteGov), "Tipo de Ente governamental");
  campo(g, K::tcDe4, "B33", "pRedutor", 1, 7, 1, c.pRedutor, "Percentual de redução de aliquota em compra governamental");
  campo(g, K::tcStr, "B34", "tpOperGov", 1, 1, 1, TipoOperGovToStr(c.tpOperGov),
        "Tipo de Operação com o ente governamental");
  // The references are repeated elements directly in the group, one per entry and without a
  // wrapper. They are asked for at 44 characters, with no check-digit test here.
  for (const auto& r : c.refDFe) campo(g, K::tcStr, "B35", "refDFeAnt", 44, 44, 1, r.refDFeAnt, "Chave do DFe");
}

void CTeWriterImpl::compl_(XmlElement inf) {
  const TCompl& c = cte_.Compl;
  bool emiUsado = !isSimp();
  bool cte = isCTe();
  // The flow of passage points belongs to the CT-e and the simplified CT-e: the CT-e OS
  // and GTV-e layouts have no such group, and a text carrying it is refused.
  bool fluxoUsado = !isGTVe() && !isOS();
  // Each part is tested under the same model condition as its writing below. A GTV-e with only a
  // flow, or a simplified CT-e with only xEmi, therefore counts as empty and gets no compl. A
  // field added to this group has to join this test too, or it is lost when it is the only one
  // filled.
  bool vazio = trimmed(c.xCaracAd).empty() && trimmed(c.xCaracSer).empty() && (!emiUsado || trimmed(c.xEmi).empty()) &&
               (!fluxoUsado || fluxoVazio(c.fluxo)) && (!cte || !entregaInformada(c.Entrega)) &&
               (!cte || (trimmed(c.origCalc).empty() && trimmed(c.destCalc).empty())) && trimmed(c.xObs).empty() &&
               c.ObsCont.Count() == 0 && c.ObsFisco.Count() == 0;
  if (vazio) return;
  XmlElement g = inf.addChild("compl");
  campo(g, K::tcStr, "#060", "xCaracAd", 1, 15, 0, c.xCaracAd, "Caracteristica adicional do transporte");
  campo(g, K::tcStr, "#061", "xCaracSer", 1, 30, 0, c.xCaracSer, "Caracteristica adicional do serviço");
  if (emiUsado) campo(g, K::tcStr, "#062", "xEmi", 1, 20, 0, c.xEmi, "Funcionário emissor do CTe");
  if (fluxoUsado && !fluxoVazio(c.fluxo)) {
    XmlElement f = g.addChild("fluxo");
    // Origin, passage points, destination and route stand in travel order, so the list has to be
    // written between xOrig and xDest. A single filled member or passage point is enough to get
    // here.
    campo(f, K::tcStr, "#064", "xOrig", 1, 60, 0, c.fluxo.xOrig, "Sigla ou código interno de Origem");
    for (const auto& p : c.fluxo.pass) {
      XmlElement e = f.addChild("pass");
      campo(e, K::tcStr, "#066", "xPass", 1, 15, 1, p.xPass, "Sigla ou código interno da Passagem");
    }
    limite("#065", "pass", "", c.fluxo.pass.Count(), 990);
    campo(f, K::tcStr, "#067", "xDest", 1, 60, 0, c.fluxo.xDest, "Sigla ou código interno do Destino");
    campo(f, K::tcStr, "#068", "xRota", 1, 10, 0, c.fluxo.xRota, "Código da Rota de Entrega");
  }
  // The delivery comes after the flow and before the calculation municipalities. entregaInformada
  // guards the call, so entrega finds both a date and an hour kind set.
  if (cte && entregaInformada(c.Entrega)) entrega(g);
  if (cte) {
    campo(g, K::tcStr, "#063", "origCalc", 2, 40, 0, c.origCalc, "Município origem para efeito de cálculo do frete");
    campo(g, K::tcStr, "#064", "destCalc", 2, 40, 0, c.destCalc, "Município destino para efeito de cálculo do frete");
  }
  // The text is the same for all models; the identifier passed to campo is #065 for the CT-e and
  // #063 otherwise, as the fields before it differ.
  campo(g, K::tcStr, cte ? "#065" : "#063", "xObs", 1, 2000, 0, c.xObs, "Observações Gerais");
  // Writes one list of observations, for the taxpayer or the tax authority, directly under compl.
  // It runs once per list, so each has its own limit of 10.
  auto obs = [&](const TObsContCollection& l, std::string_view tag, std::string_view desc) {
    for (const auto& o : l) {
      std::string campoNome = trimmed(o.xCampo);
      XmlElement e = g.addChild(tag);
      e.setAttribute("xCampo", o.xCampo);
      // xCampo is an attribute and does not pass through campo, so length and presence are tested
      // by hand. The trimmed name is measured, but the attribute holds the text as given.
      if (campoNome.size() > 20) alerta("ZO5", "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
      else if (campoNome.empty()) alerta("ZO5", "xCampo", "Identificação do Campo", "Nenhum valor informado");
      campo(e, K::tcStr, "Z06", "xTexto", 1, 160, 1, o.xTexto, "Conteúdo do Campo");
    }
    limite("F01", tag, desc, l.Count(), 10);
  };
  obs(c.ObsCont, "ObsCont", "Observações de interesse do Contribuite");
  obs(c.ObsFisco, "ObsFisco", "Observações de interesse do Fisco");
}

void CTeWriterImpl::entrega(XmlElement complEl) {
  const TEntrega& e = cte_.Compl.Entrega;
  XmlElement g = complEl.addChild("Entrega");
  const char* dPer = "Tipo de data/período programado para entrega";
  const char* dHor = "Tipo de hora para entrega";
  using D = TpcteTipoDataPeriodo;
  using H = TpcteTipoHorarioIntervalo;
  // TipoData picks the element and the tpPer of that part fills it, so the caller has to keep the
  // two in agreement. On a date, up to a date and from a date share comData, and tpPer tells them
  // apart.
  switch (e.TipoData) {
    case D::tdSemData: {
      XmlElement x = g.addChild("semData");
      campo(x, K::tcStr, "#071", "tpPer", 1, 1, 1, TipoDataPeriodoCTeToStr(e.semData.tpPer), dPer);
      break;
    }
    case D::tdNaData:
    case D::tdAteData:
    case D::tdApartirData: {
      XmlElement x = g.addChild("comData");
      campo(x, K::tcStr, "#073", "tpPer", 1, 1, 1, TipoDataPeriodoCTeToStr(e.comData.tpPer), dPer);
      campo(x, K::tcDat, "#074", "dProg", 10, 10, 1, e.comData.dProg, "Data programada");
      break;
    }
    case D::tdNoPeriodo: {
      XmlElement x = g.addChild("noPeriodo");
      campo(x, K::tcStr, "#076", "tpPer", 1, 1, 1, TipoDataPeriodoCTeToStr(e.noPeriodo.tpPer), dPer);
      campo(x, K::tcDat, "#077", "dIni", 10, 10, 1, e.noPeriodo.dIni, "Data inicial");
      campo(x, K::tcDat, "#078", "dFim", 10, 10, 1, e.noPeriodo.dFim, "Data final");
      break;
    }
    case D::tdNaoInformado: break;
  }
  // The hour follows the date in a second, independent choice, so any kind of date can be combined
  // with any kind of hour.
  switch (e.TipoHora) {
    case H::thSemHorario: {
      XmlElement x = g.addChild("semHora");
      campo(x, K::tcStr, "#080", "tpHor", 1, 1, 1, TipoHorarioIntervaloCTeToStr(e.semHora.tpHor), dHor);
      break;
    }
    case H::thNoHorario:
    case H::thAteHorario:
    case H::thApartirHorario: {
      // At, until and from a time share comHora in the same way, with tpHor carrying the
      // difference.
      XmlElement x = g.addChild("comHora");
      campo(x, K::tcStr, "#082", "tpHor", 1, 1, 1, TipoHorarioIntervaloCTeToStr(e.comHora.tpHor), dHor);
      campo(x, K::tcStr, "#083", "hProg", 8, 8, 1, hora(e.comHora.hProg), "Hora programada");
      break;
    }
    case H::thNoIntervalo: {
      XmlElement x = g.addChild("noInter");
      campo(x, K::tcStr, "#085", "tpHor", 1, 1, 1, TipoHorarioIntervaloCTeToStr(e.noInter.tpHor), dHor);
      campo(x, K::tcStr, "#086", "hIni", 8, 8, 1, hora(e.noInter.hIni), "Hora inicial");
      campo(x, K::tcStr, "#087", "hFim", 8, 8, 1, hora(e.noInter.hFim), "Hora final");
      break;
    }
    // Does not occur through compl_, which requires a kind of hour before calling; the case
    // completes the switch and adds nothing.
    case H::thNaoInformado: break;
  }
}

}  // namespace orvane::dfe::cte
