/*
 * Calculates the taxes, book value and real cost of a goods receipt item and adds them up over the
 * item list. The tax methods write their results into the item and later ones read them, so order
 * matters: IPI before ICMS when it is part of that base, ICMS and IPI before PIS and COFINS, and
 * all of these before the book value and the cost. Flags on the item mark typed bases and values
 * that a recalculation must keep. The list methods mostly sum what the items already hold, so they
 * are only as current as the last calculation.
 */
#include "core/errors.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "receipts/entries/orm/arredondamento.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/listas_compra.h"

namespace orvane::receipts {

using core::Currency;

// ---------------------------------------------------------------- item taxes

Currency TITentrada::CalcularBaseIPI(const std::string& aboarredondar) const {
  // The discount is not taken off here, unlike in the ICMS base.
  return arredondar(vltotal + vloutdespesa + vlseguro + vlfrete, aboarredondar);
}

void TITentrada::CalcularImpostoIpiItem(const std::string& aboipi, const std::string& aboarredondar) {
  if (!ligado(aboipi) || alipi <= 0) {
    alipi = 0;
    vlipi = vlbaseipi = Currency();
    // Fills only a blank situation; one already set is kept even though the tax is cleared.
    if (nustipi.empty()) nustipi = "49";
    return;
  }
  if (!ligado(bobaseipiajuste)) {
    if (ligado(borecuperaipiespecial)) {
      // The special recovery taxes half of the item's total, without shares: 200.00 at 10% gives a
      // base of 100.00 and an IPI of 10.00. The value is calculated from the unrounded half.
      const double metade = vltotal.toDouble() / 2;
      vlbaseipi = moeda(metade);
      vlipi = arredondar(metade * alipi / 100, aboarredondar);
      return;
    }
    vlbaseipi = CalcularBaseIPI(aboarredondar);
  }
  if (!ligado(boajusteipi)) vlipi = arredondar(vlbaseipi.toDouble() * alipi / 100, aboarredondar);
}

namespace {

// The ICMS base before any reduction: the typed one, or the item's value with
// its shares (and the IPI when it is part of the base) to the cent.
Currency baseIcms(const TITentrada& it, const std::string& aboipibcicms, const std::string& aboarredondar) {
  // A typed base is returned as it stands, without shares, IPI or rounding.
  if (ligado(it.bobaseicmsajuste)) return it.vlbaseicms;
  Currency bruto = it.vltotal - it.vldesconto + it.vloutdespesa + it.vlseguro + it.vlfrete;
  if (ligado(aboipibcicms)) bruto += it.vlipi;
  return arredondar(bruto, aboarredondar);
}

// The base reduction: situation "20" ("70" with ICMS-ST), the amount taken off
// kept in `vlbaseicmsred`; the reduced base.
Currency reduzirBase(TITentrada& it, Currency base, const std::string& aboarredondar) {
  if (it.alicmsred <= 0) return base;
  it.nusticms = it.vlicmssubtrib > Currency() ? "70" : "20";
  // A base of 1000.00 with alicmsred 30 becomes 700.00, and 300.00 goes to vlbaseicmsred.
  const Currency reduzida = arredondar(base.toDouble() * (100 - it.alicmsred) / 100, aboarredondar);
  it.vlbaseicmsred = base - reduzida;
  return reduzida;
}

// Base, value and the untaxed part of the base, as both ICMS rules take them.
void icmsDoItem(TITentrada& it, const std::string& aboipibcicms, const std::string& aboarredondar) {
  Currency base = baseIcms(it, aboipibcicms, aboarredondar);
  if (!ligado(it.boicmsajuste)) {
    it.vlbaseicmsoriginal = base;
    base = reduzirBase(it, base, aboarredondar);
    // reduzirBase still had to run for the situation and the reduction amount it sets, but its
    // result is dropped here in favour of the typed base.
    if (ligado(it.bobaseicmsajuste))
      base = it.vlbaseicms;
    else
      it.vlbaseicms = base;
    it.vlicms = arredondar(base.toDouble() * it.alicms / 100, aboarredondar);
  } else {
    // With the ICMS itself typed, base and value stay untouched and the original base equals the
    // base, so the untaxed part comes out as zero.
    it.vlbaseicmsoriginal = it.vlbaseicms;
  }
  // Continuing the reduction from 1000.00 to 700.00: at 18% the ICMS is 126.00 and the untaxed
  // part 300.00.
  it.vlbaseicmsntributavel = it.vlbaseicmsoriginal - it.vlbaseicms;
}

}  // namespace

void TITentrada::CalcularImpostoIcmsItem_(const std::string& aboicms, const std::string& aboipibcicms, double aalicms,
                                          const std::string& aboarredondar) {
  if (alicms < 0) alicms = 0;
  const bool semIcms = !ligado(aboicms);
  if (semIcms) {
    // Without ICMS the typed flags are dropped as well, so values typed earlier are no longer
    // protected when the item is calculated again.
    boicmsajuste = bobaseicmsajuste = "N";
    alicms = 0;
  }
  // A zero rate alone does not clear the item: if the base or the value was typed, icmsDoItem
  // still runs and keeps it.
  if (semIcms || (alicms == 0 && !ligado(boicmsajuste) && !ligado(bobaseicmsajuste)))
    vlicms = vlbaseicms = vlbaseicmsntributavel = vlbaseicmsoriginal = Currency();
  else
    icmsDoItem(*this, aboipibcicms, aboarredondar);
  // Uses the base and ICMS just calculated: 700.00 at an aalicms of 20 is 140.00, less 126.00
  // leaves 14.00.
  if (ligado(bodiferencialaliquota)) vlicmsdifaliquota = moeda(vlbaseicms.toDouble() * aalicms / 100) - vlicms;
}

// The form the repairs call. The rate alone decides here: without one the bases are cleared even
// if typed, and only a typed ICMS value survives.
void TITentrada::CalcularImpostoIcmsItem(const std::string& aboipibcicms, const std::string& aboarredondar) {
  if (alicms > 0) {
    icmsDoItem(*this, aboipibcicms, aboarredondar);
    return;
  }
  alicms = 0;
  vlbaseicms = Currency();
  if (!ligado(boicmsajuste)) vlicms = Currency();
  vlbaseicmsntributavel = vlbaseicmsoriginal = Currency();
}

// More than a query: it stores the original base and, through reduzirBase, may change the
// situation and the reduction amount. The reduced base is only returned; vlbaseicms is left to the
// caller.
Currency TITentrada::CalcularBaseICMS(const std::string& aboipibcicms, const std::string& aboarredondar) {
  const Currency base = baseIcms(*this, aboipibcicms, aboarredondar);
  vlbaseicmsoriginal = base;
  return reduzirBase(*this, base, aboarredondar);
}

void TITentrada::CalcularICMSAjuste197() {
  // Without an adjustment code the whole adjustment is reset, so leftovers from a code since
  // removed do not stay on the item.
  if (cdspedc197ajuste == 0) {
    alicmsajuste = 0;
    vlbaseicmsajuste = vlicmsajuste = Currency();
    boicmscreditoajuste = "N";
    return;
  }
  if (vlbaseicmsajuste.isZero())
    throw core::ValidationError("Base do ICMS de Ajuste é um campo obrigatório.", "vlbaseicmsajuste");
  // Either a rate or a value is enough. With a rate the value is calculated, 500.00 at 12% giving
  // 60.00, unless boicmscreditoajuste is on, which keeps the value as it is.
  if (alicmsajuste == 0 && vlicmsajuste.isZero())
    throw core::ValidationError("Valor do ICMS de Ajuste é um campo obrigatório.", "vlicmsajuste");
  if (alicmsajuste != 0 && !ligado(boicmscreditoajuste))
    vlicmsajuste = arredondarTerceira(vlbaseicmsajuste.toDouble() * alicmsajuste / 100);
}

namespace {

// PIS and COFINS share one rule over their own columns.
void calcularContribuicao(const TITentrada& it, double& aliquota, Currency& base, Currency& valor, std::string& st,
                          const std::string& bobaseajuste, const std::string& aboflag) {
  // The item is const, but the reference parameters are its own columns, so rate, base, value and
  // situation are changed in place.
  if (aliquota <= 0 || !ligado(aboflag)) {
    aliquota = 0;
    valor = base = Currency();
    if (st.empty()) st = "98";
    return;
  }
  // A typed base is the base as the document gives it, already net: the ICMS
  // and IPI come off only a computed one, so calculating again keeps it.
  if (!ligado(bobaseajuste)) {
    base = it.vltotal - it.vldesconto + it.vloutdespesa + it.vlseguro + it.vlfrete;
    // Only one of the two comes off: the ICMS-ST when the item has it, otherwise the ordinary
    // ICMS.
    if (ligado(it.bobasesemicms)) base -= it.vlicmssubtrib > Currency() ? it.vlicmssubtrib : it.vlicms;
    if (ligado(it.bobasesemipi)) base -= it.vlipi;
  }
  valor = arredondarTerceira(base.toDouble() * aliquota / 100);
}

}  // namespace

void TITentrada::CalcularPis(const std::string& /*aboarredondar*/, const std::string& abopis) {
  calcularContribuicao(*this, alpis, vlbasepis, vlpis, nustpis, bobasepisajuste, abopis);
}

void TITentrada::CalcularCofins(const std::string& /*aboarredondar*/, const std::string& abocofins) {
  calcularContribuicao(*this, alcofins, vlbasecofins, vlcofins, nustcofins, bobasecofinsajuste, abocofins);
}

void TITentrada::calcularIBSCBS() {
  // A situation that does not calculate clears the rates as well as the amounts.
  if (!fiscal::listasFiscais().cstibscbs.bocalcular(nucstibscbs)) {
    vbcibscbs = vcbs = vibsmun = vibsuf = Currency();
    pcbs = pibsmun = pibsuf = 0;
    return;
  }
  vbcibscbs = vltotal + vlfrete + vlseguro + vloutdespesa - vldesconto;
  const double base = vbcibscbs.toDouble();
  auto valor = [&](double p) {
    // predaliq is a percentage of the rate, not points off it: a rate of 10 with predaliq 60
    // becomes 4, which on a base of 1000.00 gives 40.00.
    const double efetiva = predaliq != 0 ? p - p * predaliq / 100 : p;
    return arredondarPar(efetiva * base / 100);
  };
  vcbs = valor(pcbs);
  vibsmun = valor(pibsmun);
  vibsuf = valor(pibsuf);
}

Currency TITentrada::CalcularVlContabil(bool aboicmssubtribntotal) const {
  Currency v = vltotal + vlfrete + vlseguro + vloutdespesa - vldesconto;
  // When the flag says so, the ICMS-ST and vfcpst are both left out of the item's book value.
  if (!aboicmssubtribntotal) v += vlicmssubtrib + vfcpst;
  if (!ligado(borecuperaipiespecial)) v += vlipi;
  return v - vlicmsdesonDeduzido();
}

Currency TITentrada::vlicmsdesonDeduzido() const { return ligado(bodeduzdeson) ? vicmsdeson : Currency(); }

// Starts from everything paid and takes off the taxes that are recovered: a total of 100.00 with
// 10.00 of IPI and 18.00 of ICMS costs 110.00, or 82.00 when both are recovered.
Currency TITentrada::CalcularVlCustoReal() const {
  Currency v = vltotal + vlfrete - vldesconto + vlipi + vloutdespesa + vlseguro + vlicmssubtrib;
  if (ligado(borecuperaicms)) v -= vlicms;
  if (ligado(borecuperapis)) v -= vlpis;
  if (ligado(borecuperacofins)) v -= vlcofins;
  if (ligado(borecuperaipi)) v -= vlipi;
  return v - vlicmsdesonDeduzido();
}

// ---------------------------------------------------------------- the item list

Currency TItEntradaList::Soma(Currency TITentrada::*coluna) const {
  Currency s;
  for (const auto& it : items) s += (*it).*coluna;
  return s;
}

// Leaves out the items under special IPI recovery, the same ones whose book value excludes the
// IPI.
Currency TItEntradaList::Vlipi() const {
  Currency s;
  for (const auto& it : items)
    if (!ligado(it->borecuperaipiespecial)) s += it->vlipi;
  return s;
}

Currency TItEntradaList::Vlbaseipi() const {
  Currency s;
  for (const auto& it : items)
    if (!ligado(it->borecuperaipiespecial)) s += it->vlbaseipi;
  return s;
}

// Adds the stored vlcontabil and does not calculate it, so the items' book values have to be up to
// date first.
Currency TItEntradaList::VlLiquido() const {
  Currency s;
  for (const auto& it : items)
    if (ligado(it->bogerafinanceiro)) s += it->vlcontabil;
  return s;
}

double TItEntradaList::qtitem() const {
  double s = 0;
  for (const auto& it : items) s += it->qtitem;
  return s;
}

double TItEntradaList::get_qt2403_1403() const {
  const masterdata::TcfopList& cfop = listasCompra().Cfop();
  double s = 0;
  for (const auto& it : items)
    if (cfop.boicmssubtrib_Ou_boaceitaicmssubtrib(it->cdcfop)) s += it->qtitem;
  return s;
}

Currency TItEntradaList::get_vl2403_1403() const {
  const masterdata::TcfopList& cfop = listasCompra().Cfop();
  Currency s;
  for (const auto& it : items)
    if (cfop.boicmssubtrib_Ou_boaceitaicmssubtrib(it->cdcfop)) s += it->vltotal;
  return s;
}

// Has three answers: empty when no item has a return CFOP, "N" at the first such item with qtitem
// above qtsaida, and "S" when none of them exceeds it.
std::string TItEntradaList::boretorno() const {
  const masterdata::TcfopList& cfop = listasCompra().Cfop();
  std::string r;
  for (const auto& it : items) {
    if (!cfop.boretorno(it->cdcfop)) continue;
    if (it->qtitem > it->qtsaida) return "N";
    r = "S";
  }
  return r;
}

void TItEntradaList::AjustarCFOP15561407STICMS90() {
  const ListasCompra& l = listasCompra();
  const bool simples = l.Empresa().bo_simples_nacional();
  for (auto& it : items) {
    // The company's tax regime chooses which of the CFOP's two situation codes applies.
    const std::string st = simples ? l.Cfop().nusticmssimples(it->cdcfop) : l.Cfop().nusticms(it->cdcfop);
    // A CFOP with "00" changes the item only if it has ICMS; with zero ICMS, or a code other than
    // "00" and "90", the item stays as it is.
    if (st == "00" && it->vlicms > Currency()) {
      it->nusticms = "00";
      it->borecuperaicms = "S";
    } else if (st == "90") {
      it->borecuperaicms = "N";
    }
  }
}

// Gives the position of the first match, or -1 when there is none, which callers must test before
// indexing.
int TItEntradaList::indice(std::int32_t acditentrada) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cditentrada == acditentrada) return static_cast<int>(i);
  return -1;
}

}  // namespace orvane::receipts
