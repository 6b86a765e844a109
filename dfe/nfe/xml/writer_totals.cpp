/*
 * Writes the closing groups of the invoice XML under the element it is given: totals, transport,
 * billing and payments. Each method reads its own part of nfe_ and adds elements in the order the
 * layout lists them, so moving a statement moves a tag. Optional subgroups are opened only when
 * one of their values is filled, which keeps empty elements out. ver() adds the tags that newer
 * layouts brought in, and in pag() it also changes the nesting. Invalid codes and excess counts
 * are reported through alerta and limite while the data is still written.
 */
#include "core/text.h"
#include "dfe/nfe/rules/validarregras.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

// Everything hangs from one total element: ICMSTot is always written, followed by the service,
// withholding and IBS/CBS totals when they apply. The figures are copied from nfe_.Total; nothing
// is added up here.
void NFeWriterImpl::total(XmlElement inf) {
  const TTotal& t = nfe_.Total;
  XmlElement g = inf.addChild("total");
  const TICMSTot& i = t.ICMSTot;
  XmlElement it = g.addChild("ICMSTot");
  // Fixes the two-decimal type and the 1 to 15 length shared by nearly all totals, leaving only
  // the occurrence to vary: 1 for required tags, 0 for optional ones.
  auto d2 = [&](XmlElement e, const char* id, const char* tag, int occ, const Val& v, const char* desc) {
    campo(e, K::tcDe2, id, tag, 1, 15, occ, v, desc);
  };
  // ver is a lower bound, so a 4.00 document has both flags set and receives the 3.10 tags as
  // well.
  bool v310 = ver(3.10), v4 = ver(4.00);
  d2(it, "W03", "vBC", 1, i.vBC, "Valor da BC do ICMS");
  d2(it, "W04", "vICMS", 1, i.vICMS, "Valor do ICMS");
  if (v310) {
    d2(it, "W04a", "vICMSDeson", 1, i.vICMSDeson, "Valor do ICMS Desoneração");
    d2(it, "W04c", "vFCPUFDest", 0, i.vFCPUFDest, "Valor do ICMS");
    d2(it, "W04e", "vICMSUFDest", 0, i.vICMSUFDest, "Valor do ICMS");
    d2(it, "W04g", "vICMSUFRemet", 0, i.vICMSUFRemet, "Valor do ICMS");
  }
  // Kept apart from the 4.00 block below because vFCP comes before vBCST in the layout; merging
  // the two would change the tag order.
  if (v4) d2(it, "W04h", "vFCP", 1, i.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
  d2(it, "W05", "vBCST", 1, i.vBCST, "Valor da BC do ICMS ST");
  d2(it, "W06", "vST", 1, i.vST, "Valor TOTAL Icms substituição Tributária");
  // The FCP totals are required in 4.00, while the six single-phase fuel totals are optional and
  // so use occurrence 0.
  if (v4) {
    d2(it, "W06a", "vFCPST", 1, i.vFCPST, "Valor do FCP retido por Substituição Tributária");
    d2(it, "W06b", "vFCPSTRet", 1, i.vFCPSTRet, "Valor do FCP retido por Substituição Tributária");
    d2(it, "W06b1", "qBCMono", 0, i.qBCMono, "Quantidade tributada");
    d2(it, "W06c", "vICMSMono", 0, i.vICMSMono, "Valor do ICMS próprio");
    d2(it, "W06c1", "qBCMonoReten", 0, i.qBCMonoReten, "Quantidade tributada sujeita a retenção");
    d2(it, "W06d", "vICMSMonoReten", 0, i.vICMSMonoReten, "Valor do ICMS com retenção");
    d2(it, "W06d1", "qBCMonoRet", 0, i.qBCMonoRet, "Quantidade tributada retida anteriormente");
    d2(it, "W06e", "vICMSMonoRet", 0, i.vICMSMonoRet, "Valor do ICMS retido anteriormente");
  }
  d2(it, "W07", "vProd", 1, i.vProd, "Valor Total Bruto dos Produtos ou Serviços");
  d2(it, "W08", "vFrete", 1, i.vFrete, "Valor Total do Frete");
  d2(it, "W09", "vSeg", 1, i.vSeg, "Valor Total do Seguro");
  d2(it, "W10", "vDesc", 1, i.vDesc, "Valor do desconto");
  d2(it, "W11", "vII", 1, i.vII, "Valor do Imposto de Importação");
  d2(it, "W12", "vIPI", 1, i.vIPI, "Valor do Imposto sobre Produtos Industrializados");
  if (v4) d2(it, "W12a", "vIPIDevol", 1, i.vIPIDevol, "Valor do IPI Devolvido");
  d2(it, "W13", "vPIS", 1, i.vPIS, "Valor do PIS");
  d2(it, "W14", "vCOFINS", 1, i.vCOFINS, "Valor do COFINS");
  d2(it, "W15", "vOutro", 1, i.vOutro, "Outras Despesas Acessórias");
  d2(it, "W16", "vNF", 1, i.vNF, "Valor Total do DF-e");
  d2(it, "W16a", "vTotTrib", 0, i.vTotTrib, "Valor Aproximado Total de Tributos");

  const TISSQNtot& s = t.ISSQNtot;
  // Only these five amounts open the group. Deductions, discounts or withheld ISS on their own do
  // not, and are then not written.
  if (positive(s.vServ) || positive(s.vBC) || positive(s.vISS) || positive(s.vPIS) || positive(s.vCOFINS)) {
    XmlElement e = g.addChild("ISSQNtot");
    d2(e, "W18", "vServ", 0, s.vServ,
       "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
    d2(e, "W19", "vBC", 0, s.vBC, "Valor da BC do ICMS");
    d2(e, "W20", "vISS", 0, s.vISS, "Valor do Imposto sobre Serviço");
    d2(e, "W21", "vPIS", 0, s.vPIS, "Valor do PIS");
    d2(e, "W22", "vCOFINS", 0, s.vCOFINS, "Valor do COFINS");
    // dCompet is the one required tag in this group, so it appears whenever a 3.10 or later
    // document has service totals.
    if (v310) {
      campo(e, K::tcDat, "W22a", "dCompet", 10, 10, 1, s.dCompet, "Data da Prestação do Serviço");
      d2(e, "W22b", "vDeducao", 0, s.vDeducao, "Valor da Dedução");
      d2(e, "W22c", "vOutro", 0, s.vOutro, "Valor Outras Deduções");
      d2(e, "W22d", "vDescIncond", 0, s.vDescIncond, "Valor Desconto Incondicionado");
      d2(e, "W22e", "vDescCond", 0, s.vDescCond, "Valor Desconto Condicionado");
      d2(e, "W22f", "vISSRet", 0, s.vISSRet, "Valor Retenção ISS");
      // The special regime has a "none" value, which must not reach the XML as a code; the tag is
      // skipped instead.
      if (s.cRegTrib != TRegTribISSQN::RTISSNenhum)
        campo(e, K::tcStr, "W22g", "cRegTrib", 1, 1, 0, RegTribISSQNToStr(s.cRegTrib),
              "Código do Regime Especial de Tributação");
    }
  }

  const TretTrib& r = t.retTrib;
  // One positive withholding is enough. With vIRRF 15.00 alone, retTrib is opened and all seven
  // fields are offered with occurrence 0.
  if (positive(r.vRetPIS) || positive(r.vRetCOFINS) || positive(r.vRetCSLL) || positive(r.vBCIRRF) ||
      positive(r.vIRRF) || positive(r.vBCRetPrev) || positive(r.vRetPrev)) {
    XmlElement e = g.addChild("retTrib");
    d2(e, "W24", "vRetPIS", 0, r.vRetPIS, "Valor Retido do PIS");
    d2(e, "W25", "vRetCOFINS", 0, r.vRetCOFINS, "Valor Retido do COFINS");
    d2(e, "W26", "vRetCSLL", 0, r.vRetCSLL, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
    d2(e, "W27", "vBCIRRF", 0, r.vBCIRRF, "Base de Cálculo do IRRF");
    d2(e, "W28", "vIRRF", 0, r.vIRRF, "Valor do Imposto de Renda Retido na Fonte");
    d2(e, "W29", "vBCRetPrev", 0, r.vBCRetPrev, "Base de Cálculo da Retenção da Previdência Social");
    d2(e, "W30", "vRetPrev", 0, r.vRetPrev, "Valor da Retenção da Previdência Social");
  }

  // The flag is a member that total() only reads, so it must already have its value when this
  // method is called.
  if (gerarIBSCBSTot_) {
    const TIBSCBSTot& b = t.IBSCBSTot;
    XmlElement e = g.addChild("IBSCBSTot");
    d2(e, "W35", "vBCIBSCBS", 1, b.vBCIBSCBS, "Valor total da BC do IBS e da CBS");
    const TgIBSTot& ibs = b.gIBS;
    // The inner groups follow one pattern: a test on the amounts decides whether the group exists,
    // and once open every field is written as required, zeros included. A deferral of 10.00 in the
    // state part alone therefore also brings gIBSMun with its zeros.
    if (ibs.vIBS > 0 || ibs.gIBSUFTot.vDif > 0 || ibs.gIBSMunTot.vDif > 0 || ibs.gIBSUFTot.vDevTrib > 0 ||
        ibs.gIBSMunTot.vDevTrib > 0 || ibs.vCredPres > 0 || ibs.vCredPresCondSus > 0) {
      XmlElement x = e.addChild("gIBS");
      XmlElement uf = x.addChild("gIBSUF");
      d2(uf, "W38", "vDif", 1, ibs.gIBSUFTot.vDif, "Valor do Diferimento");
      d2(uf, "W39", "vDevTrib", 1, ibs.gIBSUFTot.vDevTrib, "Valor do tributo devolvido");
      d2(uf, "W41", "vIBSUF", 1, ibs.gIBSUFTot.vIBSUF, "Valor do IBS de competência da UF");
      XmlElement mun = x.addChild("gIBSMun");
      d2(mun, "W43", "vDif", 1, ibs.gIBSMunTot.vDif, "Valor do Diferimento");
      d2(mun, "W44", "vDevTrib", 1, ibs.gIBSMunTot.vDevTrib, "Valor do tributo devolvido");
      d2(mun, "W46", "vIBSMun", 1, ibs.gIBSMunTot.vIBSMun, "Valor do IBS de competência do Município");
      d2(x, "W48", "vIBS", 1, ibs.vIBS, "Valor da IBS");
      d2(x, "W48", "vCredPres", 1, ibs.vCredPres, "Valor do Crédito Presumido");
      d2(x, "W49", "vCredPresCondSus", 1, ibs.vCredPresCondSus, "Valor do Crédito Presumido em condição suspensiva.");
    }
    const TgCBSTot& cbs = b.gCBS;
    // Tested separately from gIBS, so either tax may appear without the other inside IBSCBSTot.
    if (cbs.vCBS > 0 || cbs.vDif > 0 || cbs.vDevTrib > 0 || cbs.vCredPres > 0 || cbs.vCredPresCondSus > 0) {
      XmlElement x = e.addChild("gCBS");
      d2(x, "W53", "vDif", 1, cbs.vDif, "Valor do Diferimento");
      d2(x, "W54", "vDevTrib", 1, cbs.vDevTrib, "Valor do tributo devolvido");
      d2(x, "W56", "vCBS", 1, cbs.vCBS, "Valor da CBS");
      d2(x, "W56a", "vCredPres", 1, cbs.vCredPres, "Valor total do crédito presumido");
      d2(x, "W56b", "vCredPresCondSus", 1, cbs.vCredPresCondSus, "Valor do Crédito Presumido em condição suspensiva.");
    }
    const TgMono& m = b.gMono;
    // Any one of the six single-phase amounts, whether own, subject to retention or retained
    // earlier, brings out all six tags.
    if (m.vIBSMono > 0 || m.vCBSMono > 0 || m.vIBSMonoReten > 0 || m.vCBSMonoReten > 0 || m.vIBSMonoRet > 0 ||
        m.vCBSMonoRet > 0) {
      XmlElement x = e.addChild("gMono");
      d2(x, "W58", "vIBSMono", 1, m.vIBSMono, "Valor do IBS monofásico");
      d2(x, "W59", "vCBSMono", 1, m.vCBSMono, "Valor da CBS monofásica");
      d2(x, "W58", "vIBSMonoReten", 1, m.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
      d2(x, "W59", "vCBSMonoReten", 1, m.vCBSMonoReten, "Valor total da CBS monofásica sujeita a retenção");
      d2(x, "W58", "vIBSMonoRet", 1, m.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
      d2(x, "W59", "vCBSMonoRet", 1, m.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
    }
    const TgEstornoCred& est = b.gEstornoCred;
    // Credit reversal has its own group, written after gMono, and a reversal in one tax also
    // writes the other one's tag.
    if (est.vIBSEstCred > 0 || est.vCBSEstCred > 0) {
      XmlElement x = e.addChild("gEstornoCred");
      campo(x, K::tcDe2, "#1", "vIBSEstCred", 1, 7, 1, est.vIBSEstCred, "Valor do IBS a ser estornado");
      d2(x, "#1", "vCBSEstCred", 1, est.vCBSEstCred, "Valor do CBS a ser estornado");
    }
  }
  // Goes on the total element itself, after IBSCBSTot, and does not depend on the flag above.
  d2(g, "W60", "vNFTot", 0, t.vNFTot, "Valor Total da NF considerando os impostos por fora IBS, CBS e IS");
}

void NFeWriterImpl::transp(XmlElement inf) {
  const TTransp& t = nfe_.Transp;
  XmlElement g = inf.addChild("transp");
  // The freight mode is the only part of transp written without a condition, so the element is
  // never empty.
  campo(g, K::tcStr, "X02", "modFrete", 1, 1, 1, modFreteToStr(t.modFrete), "Modalidade do Frete");
  const TTransporta& c = t.Transporta;
  // Fields count as blank after trimControl, so one holding nothing but spaces does not open a
  // group.
  auto blank = [](const std::string& s) { return core::trimControl(s).empty(); };
  // Any one of the six fields opens the carrier group; the document number is not required, which
  // is why cnpjCpf has its own test inside.
  if (!blank(c.CNPJCPF) || !blank(c.xNome) || !blank(c.IE) || !blank(c.xEnder) || !blank(c.xMun) || !blank(c.UF)) {
    XmlElement e = g.addChild("transporta");
    if (!blank(c.CNPJCPF)) cnpjCpf(e, "X04", "X05", c.CNPJCPF, 1, true);
    campo(e, K::tcStr, "X06", "xNome", 1, 60, 0, c.xNome, "Razão social ou Nome");
    // "ISENTO" is a word, not a number: it is written literally, without passing through digitsOf,
    // and skips the registration check. The comparison is exact after trimming, so " ISENTO "
    // matches and "isento" does not.
    if (core::trimControl(c.IE) == "ISENTO") {
      campo(e, K::tcStr, "X07", "IE", 2, 14, 0, "ISENTO", "Inscrição Estadual");
    } else {
      campo(e, K::tcStr, "X07", "IE", 2, 14, 0, digitsOf(c.IE), "Inscrição Estadual");
      // The check needs the state, since each one has its own registration rules. It runs only
      // with the option on and a number present.
      if (o_.ValidarInscricoes && !c.IE.empty() && !InscricaoEstadualValida(c.IE, core::trimControl(c.UF)))
        alerta("X07", "IE", "Inscrição Estadual", "Conteúdo inválido");
    }
    campo(e, K::tcStr, "X08", "xEnder", 1, 60, 0, c.xEnder, "Endereço Completo");
    campo(e, K::tcStr, "X09", "xMun", 1, 60, 0, c.xMun, "Nome do município");
    if (!blank(c.UF)) {
      campo(e, K::tcStr, "X10", "UF", 1, 2, 0, c.UF, "Sigla da UF");
      if (!pd::validarUF(core::trimControl(c.UF)))
        alerta("X10", "UF", "Sigla da UF", "Conteúdo inválido");
    }
  }
  const TretTransp& r = t.retTransp;
  // A CFOP or a municipality code alone opens the group, and the amounts then go out as required
  // fields even when zero.
  if (positive(r.vServ) || positive(r.vBCRet) || positive(r.pICMSRet) || positive(r.vICMSRet) || !blank(r.CFOP) ||
      r.cMunFG >= 1) {
    XmlElement e = g.addChild("retTransp");
    campo(e, K::tcDe2, "X12", "vServ", 1, 15, 1, r.vServ,
          "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
    campo(e, K::tcDe2, "X13", "vBCRet", 1, 15, 1, r.vBCRet, "BC da Retenção do ICMS");
    campo(e, K::tcDe2, "X14", "pICMSRet", 1, 5, 1, r.pICMSRet, "Alíquota da Retenção");
    campo(e, K::tcDe2, "X15", "vICMSRet", 1, 15, 1, r.vICMSRet, "Valor do ICMS Retido");
    campo(e, K::tcEsp, "X16", "CFOP", 4, 4, 1, digitsOf(r.CFOP), "CFOP");
    campo(e, K::tcStr, "X17", "cMunFG", 7, 7, 1, std::to_string(r.cMunFG), "Código do Município FG");
    if (!pd::validarCodigoMunicipio(r.cMunFG)) alerta("X17", "cMunFG", "Código do Município FG", "Conteúdo inválido");
  }
  // Shared by the towing vehicle and the trailers, whose tags are the same; only the field ids
  // differ, so they come in as arguments and alerts point to the right one. The state is validated
  // only when given.
  auto vehicle = [&](XmlElement e, const std::string& placa, const std::string& uf, const std::string& rntc,
                     const char* idPlaca, const char* idUF, const char* idRNTC) {
    campo(e, K::tcStr, idPlaca, "placa", 6, 7, 1, placa, "Placa do Veículo");
    campo(e, K::tcStr, idUF, "UF", 2, 2, 0, uf, "Sigla da UF");
    if (!uf.empty() && !pd::validarUF(uf)) alerta(idUF, "UF", "Sigla da UF", "Conteúdo inválido");
    campo(e, K::tcStr, idRNTC, "RNTC", 1, 20, 0, rntc, "Registro Nacional de Transportador de Carga (ANTT)");
  };
  const TveicTransp& v = t.veicTransp;
  // Trailers count as road transport even with no towing vehicle. A plate with two trailers is
  // still one means of carrying; the same plate with vagao filled makes two and raises the alert.
  const bool rodovia = !blank(v.placa) || !blank(v.UF) || !blank(v.RNTC) || t.Reboque.Count() > 0;
  // The layout takes one way of carrying: road vehicle (with its trailers), wagon or
  // barge. Several are written as held, and the schema refuses them: the alert says why.
  if ((rodovia ? 1 : 0) + (blank(t.vagao) ? 0 : 1) + (blank(t.balsa) ? 0 : 1) > 1)
    alerta("X18", "transp", "Veículo de transporte",
           "Mais de um meio de transporte (veicTransp/reboque, vagao, balsa); o leiaute admite um só");
  // Repeats the three field tests instead of using rodovia, because rodovia is also true for
  // trailers alone and would then add a veicTransp with no data.
  if (!blank(v.placa) || !blank(v.UF) || !blank(v.RNTC)) vehicle(g.addChild("veicTransp"), v.placa, v.UF, v.RNTC, "X19", "X20", "X21");
  // The count is handed to limite before the loop, and the loop writes every trailer regardless.
  limite("X22", "reboque", "Reboque", t.Reboque.Count(), 5);
  for (const auto& rb : t.Reboque) vehicle(g.addChild("reboque"), rb.placa, rb.UF, rb.RNTC, "X23", "X24", "X25");
  campo(g, K::tcStr, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão");
  campo(g, K::tcStr, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa");
  for (const auto& vol : t.Vol) {
    XmlElement e = g.addChild("vol");
    campo(e, K::tcInt, "X27", "qVol", 1, 15, 1, vol.qVol, "Quantidade de volumes transportados");
    campo(e, K::tcStr, "X28", "esp", 1, 60, 0, vol.esp, "Espécie dos volumes transportados");
    campo(e, K::tcStr, "X29", "marca", 1, 60, 0, vol.marca, "Marca dos volumes transportados");
    campo(e, K::tcStr, "X30", "nVol", 1, 60, 0, vol.nVol, "Numeração dos volumes transportados");
    campo(e, K::tcDe3, "X31", "pesoL", 1, 15, 0, vol.pesoL, "Peso Líquido (em kg)");
    campo(e, K::tcDe3, "X32", "pesoB", 1, 15, 0, vol.pesoB, "Peso Bruto (em kg)");
    // Each seal gets its own lacres element holding one nLacre, rather than one element with a
    // list.
    for (const auto& l : vol.Lacres)
      campo(e.addChild("lacres"), K::tcStr, "X34", "nLacre", 1, 60, 1, l.nLacre, "Número dos Lacres");
  }
}

void NFeWriterImpl::cobr(XmlElement inf) {
  const TCobr& c = nfe_.Cobr;
  // The invoice header counts as filled with a number or any positive amount. It is decided apart
  // from the installments because either may exist alone.
  bool fat = !core::trimControl(c.Fat.nFat).empty() || positive(c.Fat.vOrig) || positive(c.Fat.vDesc) ||
             positive(c.Fat.vLiq);
  // With neither header nor installments, no cobr element is added.
  if (!fat && c.Dup.empty()) return;
  XmlElement g = inf.addChild("cobr");
  if (fat) {
    XmlElement f = g.addChild("fat");
    // The header fields become required only with both the option and layout 4.00; otherwise they
    // are optional. This occ ends with the block and is unrelated to the one used for
    // installments.
    int occ = (o_.CamposFatObrigatorios && ver(4.00)) ? 1 : 0;
    campo(f, K::tcStr, "Y03", "nFat", 1, 60, occ, c.Fat.nFat, "Número da fatura");
    campo(f, K::tcDe2, "Y04", "vOrig", 1, 15, occ, c.Fat.vOrig, "Valor Original da Fatura");
    campo(f, K::tcDe2, "Y05", "vDesc", 1, 15, occ, c.Fat.vDesc, "Valor do desconto");
    campo(f, K::tcDe2, "Y06", "vLiq", 1, 15, occ, c.Fat.vLiq, "Valor Líquido da Fatura");
  }
  // For installments the layout version alone decides: number and due date are required from 4.00
  // on, and the amount is required in every version.
  int occ = ver(4.00) ? 1 : 0;
  for (const auto& d : c.Dup) {
    XmlElement e = g.addChild("dup");
    campo(e, K::tcStr, "Y08", "nDup", 1, 60, occ, d.nDup, "Número da duplicata");
    campo(e, K::tcDat, "Y09", "dVenc", 10, 10, occ, d.dVenc, "Data de vencimento");
    campo(e, K::tcDe2, "Y10", "vDup", 1, 15, 1, d.vDup, "Valor da duplicata");
  }
  // Runs after all installments are written, so going over 120 does not cut the list short.
  limite("Y07", "dup", "Numero do item", c.Dup.Count(), 120);
}

void NFeWriterImpl::pag(XmlElement inf) {
  const TpagCollection& list = nfe_.pag;
  bool v4 = ver(4.00);
  // From 4.00 there is one pag element with a detPag per payment; earlier layouts repeat pag for
  // each payment. Three payments give one pag with three detPag, or three pag. Before 4.00, single
  // is a default-constructed element with no place in the document, so it may be used only under
  // v4.
  XmlElement single = v4 ? inf.addChild("pag") : XmlElement();
  for (const auto& p : list) {
    XmlElement e = v4 ? single.addChild("detPag") : inf.addChild("pag");
    if (v4)
      campo(e, K::tcStr, "YA01b", "indPag", 1, 1, 0, IndicadorPagamentoToStr(p.indPag), "Indicador da forma de pagamento");
    campo(e, K::tcStr, "YA02", "tPag", 2, 2, 1, tPagToStr(p.tPag), "Forma de Pagamento");
    campo(e, K::tcStr, "YA02a", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento");
    campo(e, K::tcDe2, "YA03", "vPag", 1, 15, 1, p.vPag, "Valor do Pagamento");
    campo(e, K::tcDat, "YA03a", "dPag", 10, 10, 0, p.dPag, "Data de pagamento do Documento de Arrecadação");
    // The two tags go together: filling either one writes both as required, so a missing partner
    // is passed to campo as an empty required value.
    if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
      campo(e, K::tcStr, "YA03c", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento");
      campo(e, K::tcStr, "YA03d", "UFPag", 2, 2, 1, p.UFPag,
            "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
    }
    // The integration type decides whether card exists. While it is tiNaoInformado, the acquirer,
    // brand and authorization of the payment are not written.
    if (p.tpIntegra != TtpIntegra::tiNaoInformado) {
      XmlElement card = e.addChild("card");
      campo(card, K::tcStr, "YA04a", "tpIntegra", 1, 1, 1, TipoIntegracaoToStr(p.tpIntegra),
            "Tipo de Integração para pagamento");
      campo(card, K::tcStr, "YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ(MF)");
      campo(card, K::tcStr, "YA06", "tBand", 2, 2, 0, tBandToStr(p.tBand), "Bandeira da Operadora de Cartão");
      campo(card, K::tcStr, "YA07", "cAut", 1, 128, 0, p.cAut, "Número da Autorização");
      campo(card, K::tcStr, "YA07a", "CNPJReceb", 14, 14, 0, p.CNPJReceb, "CNPJ do beneficiário do pagamento");
      campo(card, K::tcStr, "YA07b", "idTermPag", 0, 40, 0, p.idTermPag, "Identificador do terminal de pagamento");
    }
  }
  // Change belongs to the whole collection, not to one payment, so it is written once on the
  // shared pag, after all the detPag elements.
  if (v4) campo(single, K::tcDe2, "YA09", "vTroco", 1, 15, 0, list.vTroco, "Valor do Pagamento");
  limite("YA01", "pag", "", list.Count(), 100);
}

}  // namespace orvane::dfe::nfe
