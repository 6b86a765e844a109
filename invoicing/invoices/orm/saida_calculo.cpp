// The invoice totals: the spreads of the invoice's amounts over the items,
// every item's computation, the sums, the total, the social contribution, the
// ICMS adjustment, the retentions and the net value. Nothing is written.
#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/reference/orm/cfop.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

using core::Currency;

// Reads the invoice type into tpsaida unless the one held already matches. A matching code with a
// company of 0 does not count as loaded and is read again, while code 0 leaves a blank type
// without a query. Cheap to call repeatedly, so the calculation steps call it themselves.
void TSaida::carregarTipo() {
  if (cdtpsaida == tpsaida.cdtpsaida && (cdtpsaida == 0 || tpsaida.cdempresa != 0)) return;
  tpsaida = TTpSaida();
  // An invoice that has no company yet takes its type from the session's company.
  if (cdtpsaida != 0) tpsaida.Select(cdempresa != 0 ? cdempresa : persistence::session().cdempresa(), cdtpsaida);
}

// Answers from a cache that Calcular empties at its start, so each full calculation sees the
// current percentages but queries them once, not once per item.
double TSaida::prcomissaoTipo(std::int32_t cdtpcomissao) {
  auto it = prcomissaoTipos_.find(cdtpcomissao);
  if (it != prcomissaoTipos_.end()) return it->second;
  // The first type asked for reads every commission type the items name, in one query.
  std::string in;
  // Only types not cached yet are gathered. A type named by two items appears twice, as in
  // "3,5,3", which an SQL "in" accepts.
  for (const auto& i : itsaida)
    if (i->cdtpcomissao != 0 && !prcomissaoTipos_.count(i->cdtpcomissao)) {
      if (!in.empty()) in += ",";
      in += core::formatInt(i->cdtpcomissao);
    }
  if (in.empty()) in = core::formatInt(cdtpcomissao);
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, "select cdtpcomissao, prcomissao from tpcomissao where cdempresa = :e and "
                                 "cdtpcomissao in (" + in + ")");
  st.set("e", cdempresa != 0 ? cdempresa : persistence::session().cdempresa());
  st.execute();
  // Every code asked for starts at 0, so a type without a row is remembered as 0 and is not
  // queried again.
  for (const std::string& c : core::split(in, ',')) prcomissaoTipos_[static_cast<std::int32_t>(core::parseInt64(c))] = 0;
  while (st.fetch())
    prcomissaoTipos_[static_cast<std::int32_t>(st.asInt64(0))] = st.isNull(1) ? 0 : st.asDouble(1);
  tr.commit();
  return prcomissaoTipos_[cdtpcomissao];
}

// Picks the percentage by precedence. With a commission type, the item's own percentage wins over
// the type's; without one, an item flagged for commission takes the product's percentage, then the
// invoice's.
void TSaida::CalcularComissaoItem(TITSaida& item) {
  carregarTipo();
  if (!sim(tpsaida.bocomissao)) return;
  double percentual = 0;
  if (item.cdtpcomissao != 0) {
    percentual = item.prcomissao != 0 ? item.prcomissao : prcomissaoTipo(item.cdtpcomissao);
  } else if (sim(item.bocomissao)) {
    percentual = item.Lerproduto().prcomissao;
    if (percentual == 0) percentual = prcomissao;
  }
  if (percentual <= 0) return;
  // The discount lowers the base only under bodescontocomissao: a total of 200.00 with a discount
  // of 20.00 at 5% gives 9.00 with the flag and 10.00 without.
  Currency base = item.vltotal;
  if (sim(bodescontocomissao)) base -= item.vldesconto;
  item.vlcomissao = arredondar(moeda(base.toDouble() * percentual / 100), tpsaida.boarredondar);
}

void TSaida::CalcularImpostosItem(TITSaida& item) {
  // This reference stays valid if CalcularComissaoItem reloads the type, because carregarTipo
  // assigns into the same member.
  const TTpSaida& t = tpsaida;
  // The total comes first because the commission is taken from it; with boajustetotal the total
  // already on the item is kept.
  if (!sim(item.boajustetotal)) item.vltotal = arredondarH(moeda(item.qtitem * item.vlunitario));
  CalcularComissaoItem(item);
  item.CalcularIPI(t.boarredondar, t.boipi);
  item.CalcularImpostoIcmsItem(t.boarredondar, t.boicms, t.boicmsoutdespesareembolso, cdtpregimeicms);
  item.CalcularICMS(t.boicms, t.boicmsoutdespesareembolso, cdtpregimeicms, t.boarredondar);
  item.CalcularICMSAproveitamento(t.boarredondar, cdtpregimeicms);
  item.CalcularICMSSubTrib(t.boarredondar, t.boicmssubst, cdtpregimeicms);
  item.CalcularISS(t.boarredondar, t.boiss);
  item.CalcularINSS(t.boarredondar, t.boinss);
  item.CalcularIRRF(t.boarredondar);
  item.CalcularPis(t.boarredondar, t.bopis);
  item.CalcularCofins(t.boarredondar, t.bocofins);
  item.calcularIBSCBS();
}

// Computes one item from its quantity to its book value. The type must be loaded before the call,
// as CalcularItens does, because the freight flag is read before any step here loads it.
void TSaida::Calcularitem(TITSaida& item) {
  // A quantity beyond five decimals is cut; one that would round upwards stays.
  const double q = std::nearbyint(item.qtitem * 100000) / 100000;
  // So 1.234562 becomes 1.23456, while 1.234567 would round to 1.23457 and is left as it is.
  if (item.qtitem > q) item.qtitem = q;
  // Under a type without freight the item carries none, before its taxes
  // are computed: no tax base holds a freight the invoice does not charge.
  if (!sim(tpsaida.bofrete)) item.vlfrete = kZero;
  CalcularImpostosItem(item);
  // Must follow the tax computation, whose ICMS rate and value it overrides, and precede the tax
  // total below. A value marked boicmsajuste survives; the rate is cleared either way.
  if (item.nusticms == "60") {
    item.alicms = 0;
    if (!sim(item.boicmsajuste)) item.vlicms = kZero;
  }
  item.vltotaltributo = item.ObterVlTotalTributo();
  item.CalcularFundoCombatePobreza(boconsumidorfinal);
  item.vlcontabil = item.ObterVLContabil();
}

void TSaida::CalcularItens() {
  carregarTipo();
  for (auto& it : itsaida) Calcularitem(*it);
}

// Mixes the invoice's own amounts with two sums taken live from the items, so the invoice fields
// must be refreshed first. Services 100.00, products 900.00, freight 50.00, IPI 45.00 and discount
// 20.00, the rest zero, give 1075.00.
Currency TSaida::CalcularVlTotal() const {
  Currency t = vlservico + vlproduto + vlfrete + vlipi - vldesconto + vlseguro + vlii + vlicmssubtrib + vloutdespesa +
               vipidevol + vfcpst + vafrmm - itsaida.vICMSDeson() + itsaida.vlicmstotal();
  // Takes back the vafrmm added above, so under this flag it has no effect on the total.
  if (sim(bonvafrmm)) t -= vafrmm;
  return t;
}

void TSaida::DistribuirICMSAjuste() {
  if (sim(tpsaida.boicmsajuste)) vlbaseicmsajuste = vltotal;
  // Under boajustevlicmsajuste the value held is kept. Otherwise a base of 1000.00 at 2% gives
  // 20.00; without a positive base and rate the value also stays.
  if (vlbaseicmsajuste > kZero && alicmsajuste > 0 && !sim(boajustevlicmsajuste))
    vlicmsajuste = arredondarB(moeda(vlbaseicmsajuste.toDouble() * alicmsajuste / 100));
  if (itsaida.empty()) return;
  // Without an adjustment the items are reset, so no share, rate or code of an earlier calculation
  // stays on them.
  if (vlicmsajuste.isZero()) {
    for (auto& it : itsaida) {
      it->vlicmsajuste = it->vlbaseicmsajuste = kZero;
      it->alicmsajuste = 0;
      it->cdspedc197ajuste = 0;
      it->boicmscreditoajuste = "N";
    }
    return;
  }
  // Items without value (or an invoice without product and service value)
  // take no share; the last item then takes the whole adjustment.
  const double base = (vlservico + vlproduto).toDouble();
  // Sums of the rounded shares, kept to find what rounding leaves over.
  Currency somaValor, somaBase;
  for (auto& it : itsaida) {
    const double parte = base != 0 ? it->vltotal.toDouble() / base : 0;
    it->vlicmsajuste = arredondarB(moeda(parte * vlicmsajuste.toDouble()));
    it->vlbaseicmsajuste = arredondarB(moeda(parte * vlbaseicmsajuste.toDouble()));
    it->alicmsajuste = alicmsajuste;
    it->cdspedc197ajuste = cdspedc197ajuste;
    it->boicmscreditoajuste = "S";
    somaValor += it->vlicmsajuste;
    somaBase += it->vlbaseicmsajuste;
  }
  // The last item absorbs the rounding difference, so the items add up exactly to the invoice:
  // 10.00 shared as 3.33, 3.33 and 3.33 leaves 0.01, and the last item ends at 3.34.
  itsaida.items.back()->vlicmsajuste += vlicmsajuste - somaValor;
  itsaida.items.back()->vlbaseicmsajuste += vlbaseicmsajuste - somaBase;
}

// Needs the final total and tax sums, so Calcular runs it after both. ISS, INSS, social
// contribution and IRRF are withheld at their full computed value.
void TSaida::CalcularRetencaoValor() {
  // A retention whose flag is not "S" is no retention: its value is cleared.
  vlretencaoiss = sim(boretencaoiss) ? vliss : kZero;
  vlretencaoinss = sim(boretencaoinss) ? vlinss : kZero;
  vlretencaocontribsocial = sim(boretencaocontribsocial) ? vlcontribsocial : kZero;
  vlretencaoirrf = sim(boretencaoirrf) ? vlirrf : kZero;
  // COFINS and PIS are withheld at retention rates of their own over their tax base: 1000.00 at
  // 0.65% withholds 6.50, whatever the tax itself came to.
  vlretencaocofins =
      sim(boretencaocofins) ? arredondarB(moeda(vlbasecofins.toDouble() * alcofinsretencao / 100)) : kZero;
  vlretencaopis = sim(boretencaopis) ? arredondarB(moeda(vlbasepis.toDouble() * alpisretencao / 100)) : kZero;
  vlretencao =
      vlretencaoiss + vlretencaoinss + vlretencaocontribsocial + vlretencaoirrf + vlretencaocofins + vlretencaopis;
  vlliquidosemretencao = vltotal - vlretencao;
  vlliquidosemipi = vltotal - vlipi;
}

// Adds the full PIS and COFINS values instead of applying the retention rates, so the result can
// differ from vlretencao. It stores nothing.
Currency TSaida::fc_vlretencao() const {
  Currency s;
  if (sim(boretencaoiss)) s += vliss;
  if (sim(boretencaopis)) s += vlpis;
  if (sim(boretencaocofins)) s += vlcofins;
  if (sim(boretencaoirrf)) s += vlirrf;
  if (sim(boretencaoinss)) s += vlinss;
  if (sim(boretencaocontribsocial)) s += vlcontribsocial;
  return s;
}

void TSaida::CalcularCustoRealItens() { itsaida.CalcularCustoReal(); }

// Copies item sums to the invoice. Calcular runs it before the ICMS adjustment and the total,
// which read these fields, and again after the second spread.
void TSaida::somarBlocoProdutoServico() {
  vlservico = itsaida.vlservico();
  vlproduto = itsaida.vlproduto();
  vliss = itsaida.vliss();
  vlbaseiss = itsaida.vlbaseiss();
  vlinss = itsaida.vlinss();
  vlbaseinss = itsaida.vlbaseinss();
  vlirrf = itsaida.vlirrf();
  vlbaseirrf = itsaida.vlbaseirrf();
  vipidevol = itsaida.vipidevol();
  vfcpst = itsaida.vfcpst();
}

// With boratearpeso the weights flow from the invoice to the items, so summing the items here
// would overwrite the source.
void TSaida::somarPesos() {
  if (sim(boratearpeso)) return;
  psbruto = itsaida.psbruto();
  psliquido = itsaida.psliquido();
}

// IPI, ICMS substitution and commission count only if the type enables them; the other sums are
// taken as the items hold them.
void TSaida::somarImpostos() {
  const TTpSaida& t = tpsaida;
  vlipi = sim(t.boipi) ? itsaida.vlipi() : kZero;
  vlbaseipi = sim(t.boipi) ? itsaida.vlbaseipi() : kZero;
  vlicms = itsaida.vlicms();
  vlbaseicms = itsaida.vlbaseicms();
  vlbaseicmsaproveitamento = itsaida.vlbaseicmsaproveitamento();
  vlicmsaproveitamento = itsaida.vlicmsaproveitamento();
  vlicmssubtrib = sim(t.boicmssubst) ? itsaida.vlicmssubtrib() : kZero;
  vlbaseicmssubtrib = sim(t.boicmssubst) ? itsaida.vlbaseicmssubtrib() : kZero;
  vlpis = itsaida.vlpis();
  vlbasepis = itsaida.vlbasepis();
  vlbasecofins = itsaida.vlbasecofins();
  vlcofins = itsaida.vlcofins();
  vlcomissao = sim(t.bocomissao) ? itsaida.vlcomissao() : kZero;
  vllucro = itsaida.vllucro();
  vltotaltributo = itsaida.vltotaltributo();
}

// Runs the whole calculation in a fixed order: amounts are spread over the items, the items are
// computed, their sums return to the invoice, and the total, retentions and net value follow from
// those sums.
void TSaida::Calcular() {
  carregarTipo();
  prcomissaoTipos_.clear();
  const TTpSaida& t = tpsaida;
  // A type without freight: the invoice charges none, so neither the spread
  // over the items nor the total may take the freight that was typed.
  if (!sim(t.bofrete)) vlfrete = kZero;
  boretorno = itsaida.boretorno();
  // The flag decides the direction: with it the items hold the discount and the invoice takes
  // their sum, without it the invoice's discount is spread over them. Freight and other expenses
  // work the same way.
  if (sim(boitemdesconto))
    vldesconto = itsaida.vldesconto();
  else
    itsaida.DistribuicaoDescontoItem(vlservico, vlproduto, vltotal, vldesconto);
  if (sim(bofreteitem))
    vlfrete = itsaida.vlfrete();
  else
    itsaida.DistribuicaoFreteItem(t.boarredondar, vlfrete, vlproduto);
  if (sim(booutdespesaitem))
    vloutdespesa = itsaida.vloutdespesa();
  else
    itsaida.distribuicaooutdespesaitem(t.boarredondar, vloutdespesa, vlservico, vlproduto, vltotal);
  itsaida.distribuicaoSeguroitem(t.boarredondar, vlseguro, vlservico, vlproduto, vltotal);
  CalcularItens();
  vbcibscbs = itsaida.vbcibscbs();
  vcbs = itsaida.vcbs();
  vibsuf = itsaida.vibsuf();
  vibsmun = itsaida.vibsmun();
  // DistribuirICMSAjuste divides by vlservico plus vlproduto, so these sums must be fresh before
  // it runs.
  somarBlocoProdutoServico();
  somarPesos();
  itsaida.CalcularBaseICMS(t.boicms, t.boicmsoutdespesareembolso, cdtpregimeicms, t.boarredondar);
  somarImpostos();
  // Adjustments kept per item are summed upwards; otherwise the invoice's adjustment is spread
  // downwards.
  if (sim(boicmsajusteitem)) {
    vlicmsajuste = itsaida.vlicmsajuste();
    vlbaseicmsajuste = itsaida.vlbaseicmsajuste();
  } else {
    DistribuirICMSAjuste();
  }
  // A typed total is kept; everything after this line works from whichever total stands.
  if (!sim(bodigitarvltotal)) vltotal = CalcularVlTotal();
  if (!sim(t.bocontribsocial) || alcontribsocial <= 0) {
    vlcontribsocial = vlbasecontribsocial = kZero;
  } else {
    // The base is the items' ISS base: 1000.00 at 1% gives 10.00.
    vlbasecontribsocial = itsaida.vlbaseiss();
    vlcontribsocial = moeda(vlbasecontribsocial.toDouble() * alcontribsocial / 100);
  }
  if (!sim(t.bofrete)) vlfrete = kZero;
  if (!sim(t.bocomissao)) {
    vlcomissao = kZero;
    prcomissao = 0;
  }
  // The counterpart of the early return in somarPesos: the invoice's weights are handed to the
  // items.
  if (sim(boratearpeso)) {
    itsaida.DistribuicaoPSBruto(psbruto);
    itsaida.DistribuicaoPsLiquido(psliquido);
  }
  // Freight and discount are spread a second time because the first round used the product,
  // service and total amounts the invoice held on entry; these are now recomputed.
  if (sim(bofreteitem))
    vlfrete = itsaida.vlfrete();
  else
    itsaida.DistribuicaoFreteItem(t.boarredondar, vlfrete, vlproduto);
  if (sim(boitemdesconto))
    vldesconto = itsaida.vldesconto();
  else
    itsaida.DistribuicaoDescontoItem(vlservico, vlproduto, vltotal, vldesconto);
  // The items may have changed in the spreads above, so the invoice's sums are taken again.
  somarBlocoProdutoServico();
  somarPesos();
  somarImpostos();
  // The type's standard text only fills an empty note and never replaces one already there.
  if (sim(t.boobservacaotpsaida) && dsobservacao.empty()) dsobservacao = t.dsobservacao;
  vltotaltributo = itsaida.vltotaltributo();
  // No total, no share: an invoice of total 0 carries no percentage.
  prtotaltributo = 0;
  // Taxes of 150.00 in a total of 1000.00 give 15.
  if (!vltotaltributo.isZero() && !vltotal.isZero())
    prtotaltributo = vltotaltributo.toDouble() * 100 / vltotal.toDouble();
  vltroco = duplicata.vltroco(vltotal);
  CalcularRetencaoValor();
  // Needs vlretencao from the call above: a total of 1000.00 with 65.00 withheld and nothing from
  // NgerarFinanceiro leaves 935.00. A typed net value is kept.
  if (!sim(bodigitarvlliquido)) vlliquido = vltotal - vlretencao - itsaida.NgerarFinanceiro();
  CalcularCustoRealItens();
  // The fraction is dropped, not rounded: a quantity sum of 12.7 gives 12 volumes.
  if (sim(t.bosumqtitem)) qtvolume = static_cast<std::int32_t>(std::trunc(itsaida.qtitem()));
}

}  // namespace orvane::invoicing
