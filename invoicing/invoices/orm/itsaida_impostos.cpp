// The tax computations of one invoice item: IPI, ICMS with its reduction and
// the credit a Simples Nacional seller passes on, ICMS substitution, ISS, INSS,
// IRRF, PIS, COFINS, IBS/CBS, the poverty fund and the interstate difference.
#include <stdexcept>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/situacao.h"

namespace orvane::invoicing {

using core::Currency;

namespace {

// `base` × `taxa` / 100 at four decimals.
Currency percentual(Currency base, double taxa) { return moeda(base.toDouble() * taxa / 100); }
// `qtitem` × `vlunitario` at four decimals.
Currency valorItem(double qtitem, double vlunitario) { return moeda(qtitem * vlunitario); }
// A substitution value never goes below zero: an own ICMS above the ST debit
// leaves nothing to withhold.
Currency naoNegativo(Currency v) { return v < kZero ? kZero : v; }
}  // namespace

// The base is the gross item plus its charges: 10 units at 5.00 with 20 freight, 5 other expenses
// and 5 insurance give 80, and alipi 10 yields 8.00. A tax that is switched off loses typed values
// too, because this test comes before the adjustment flag is read.
void TITSaida::CalcularIPI(const std::string& boarredondar, const std::string& boipi) {
  if (!sim(boipi)) {
    alipi = 0;
    vlipi = vlbaseipi = kZero;
    return;
  }
  // A typed base skips the rate and situation checks as well, so only the multiplication at the
  // end applies to it.
  if (!sim(bobaseipiajuste)) {
    if (alipi <= 0) {
      vlipi = vlbaseipi = kZero;
      return;
    }
    // An empty situation code is not looked up and does not stop the tax. A code whose list entry
    // takes no rate clears alipi, so later calls stop at the rate test above.
    if (!nustipi.empty() && !sessionLists().Stipi().boaliquota(nustipi)) {
      alipi = 0;
      vlipi = vlbaseipi = kZero;
      return;
    }
    // The discount does not reduce the IPI base.
    vlbaseipi = arredondar(valorItem(qtitem, vlunitario) + vlfrete + vloutdespesa + vlseguro, boarredondar);
  }
  // Shared by both paths, so changing alipi takes effect on a typed base too.
  vlipi = arredondar(percentual(vlbaseipi, alipi), boarredondar);
}

void TITSaida::CalcularImpostoIcmsItem(const std::string& boarredondar, const std::string& boicms,
                                       const std::string& boicmsoutdespesareembolso, std::int32_t regime) {
  // Clearing alicms here reaches further than this method: regime 2 substitution then falls back
  // to alicmssubtrib, and calculardifal raises its missing-rate error.
  if (!sim(boicms) || alicms <= 0 || nusticms == "60") {
    alicms = 0;
    if (!sim(boicmsajuste)) vlicms = kZero;
    if (!sim(bobaseicmsajuste)) vlbaseicms = kZero;
    return;
  }
  // The rate survives in this branch, unlike the one above, because CalcularICMSSubTrib still uses
  // alicms to work out the own ICMS it deducts for regime 2.
  if (regime == 2 && nusticms != "900") {
    if (!sim(boicmsajuste)) vlicms = kZero;
    if (!sim(bobaseicmsajuste)) vlbaseicms = kZero;
    vlbaseicmsntributavel = vlbaseicmsoriginal = kZero;
    return;
  }
  CalcularICMS(boicms, boicmsoutdespesareembolso, regime, boarredondar);
}

void TITSaida::CalcularICMS(const std::string& boicms, const std::string& boicmsoutdespesareembolso,
                            std::int32_t regime, const std::string& boarredondar) {
  // Repeats the tests of CalcularImpostoIcmsItem because this method is public and can be called
  // directly. It leaves alicms untouched.
  if (!sim(boicms) || alicms <= 0 || (regime == 2 && nusticms != "900")) {
    if (!sim(boicmsajuste)) vlicms = kZero;
    if (!sim(bobaseicmsajuste)) vlbaseicms = kZero;
    vlbaseicmsntributavel = vlbaseicmsoriginal = kZero;
    return;
  }
  // Worked example: 1000 less 100 discount plus 10 insurance and 40 freight is 950, and 50 of
  // other expenses make 1000. With alicmsred 40 the base becomes 600, and alicms 18 gives an ICMS
  // of 108.
  Currency a = vltotal - vldesconto + vlseguro + vlfrete;
  // The flag works in reverse: "S" keeps the other expenses out of the base.
  if (!sim(boicmsoutdespesareembolso)) a += vloutdespesa;
  if (sim(boipibcicms)) a += vlipi;
  if (!sim(bobaseicmsajuste)) {
    // Rounded before the reduction, so that the original base, the reduced base and their
    // difference all derive from the same amount.
    a = arredondar(a, boarredondar);
    vlbaseicmsoriginal = a;
    if (alicmsred > 0) {
      vlbaseicmsred = a - arredondar(percentual(a, alicmsred), boarredondar);
      a = vlbaseicmsred;
    }
    vlbaseicms = a;
  } else {
    // A typed base counts as final: alicmsred is not applied to it, and the sum built above is
    // dropped.
    a = vlbaseicms;
  }
  // In the example, 1000 less 600 leaves 400 untaxed; without a reduction a computed base gives
  // zero.
  vlbaseicmsntributavel = vlbaseicmsoriginal - vlbaseicms;
  // Uses the local amount, which equals vlbaseicms on both paths. A typed value stays even when
  // the base has just been recomputed.
  if (!sim(boicmsajuste)) vlicms = arredondar(percentual(a, alicms), boarredondar);
}

void TITSaida::CalcularICMSAproveitamento(const std::string& boarredondar, std::int32_t regime) {
  // All four conditions must hold: regime 2, a CFOP and an ICMS situation that allow the credit,
  // and a positive rate. If one fails, the rate is cleared with the amounts.
  if (regime == 2 && sessionLists().Cfop().boicmsaproveitamento(cdcfop) &&
      fiscal::listasFiscais().sticms.boicmsaproveitamento(nusticms) && alicmsaproveitamento > 0) {
    // Neither the base reduction nor the IPI enters here. A base of 1000 at 1.25 % passes on a
    // credit of 12.50.
    vlbaseicmsaproveitamento = arredondar(vltotal - vldesconto + vlseguro + vlfrete + vloutdespesa, boarredondar);
    vlicmsaproveitamento = arredondar(percentual(vlbaseicmsaproveitamento, alicmsaproveitamento), boarredondar);
    return;
  }
  alicmsaproveitamento = 0;
  vlbaseicmsaproveitamento = vlicmsaproveitamento = kZero;
}

void TITSaida::CalcularICMSSubTrib(const std::string& boarredondar, const std::string& boicmssubst,
                                   std::int32_t regime) {
  // Comes before the adjustment flag on purpose of order: without substitution, typed values are
  // cleared as well.
  if (!sim(boicmssubst)) {
    alicmssubtrib = 0;
    vlicmssubtrib = vlbaseicmssubtrib = kZero;
    return;
  }
  // Leaves before the rate test, so typed amounts survive even with a zero rate.
  if (sim(boicmssubtribajuste)) return;
  if (alicmssubtrib <= 0) {
    alicmssubtrib = 0;
    vlicmssubtrib = vlbaseicmssubtrib = kZero;
    return;
  }
  // The IPI enters the ST base once: with `boipibcicms` it is in the ICMS base
  // (or the own base) already.
  const Currency ipi = sim(boipibcicms) ? kZero : vlipi;
  // Turns the margin percentage into a factor: 40 becomes 1.4.
  const double margem = 1 + prmrgvladicionadoicmssubtrib / 100;
  if (regime == 1) {
    // For example, an ICMS base of 1000 plus 100 IPI at margin 40 gives 1540. At 18 % that is
    // 277.20, and an own ICMS of 180 leaves 97.20 to withhold.
    const Currency s = arredondar(moeda((vlbaseicms + ipi).toDouble() * margem), boarredondar);
    if (!sim(bobaseicmssubtribajuste)) vlbaseicmssubtrib = s;
    vlicmssubtrib =
        naoNegativo(arredondar(percentual(vlbaseicmssubtrib, alicmssubtrib) - vlicms, boarredondar));
  } else if (regime == 2) {
    // The base is rebuilt from the item because for regime 2 the ICMS step leaves a computed
    // vlbaseicms at zero unless nusticms is "900".
    Currency o = vltotal + vloutdespesa + vlseguro + vlfrete;  // the discount is not subtracted
    if (sim(boipibcicms)) o += vlipi;
    if (alicmsred > 0) o = o - arredondar(percentual(o, alicmsred), boarredondar);
    // The own ICMS is only a deduction here and is not stored in vlicms. Without an own rate the
    // substitution rate stands in, so just the tax on the margin, and on any IPI added separately,
    // remains.
    const Currency proprio = percentual(o, alicms > 0 ? alicms : alicmssubtrib);
    // For example, 1000 at margin 40 gives a base of 1400. With a substitution rate of 18 and an
    // own rate of 12, 252 less 120 leaves 132.
    const Currency s = arredondar(moeda((o + ipi).toDouble() * margem), boarredondar);
    if (!sim(bobaseicmssubtribajuste)) vlbaseicmssubtrib = s;
    vlicmssubtrib =
        naoNegativo(arredondar(percentual(vlbaseicmssubtrib, alicmssubtrib) - proprio, boarredondar));
  }
}

void TITSaida::CalcularISS(const std::string& boarredondar, const std::string& boiss) {
  // The base is the total less discount, without freight, insurance or other expenses. Flag and
  // rate must both be set; otherwise the rate is cleared too.
  if (sim(boiss) && aliss > 0) {
    vlbaseiss = vltotal - vldesconto;
    vliss = arredondar(percentual(vlbaseiss, aliss), boarredondar);
    return;
  }
  aliss = 0;
  vliss = vlbaseiss = kZero;
}

void TITSaida::CalcularINSS(const std::string& boarredondar, const std::string& boinss) {
  if (sim(boinss) && alinss > 0) {
    // Computed from quantity and price directly rather than from vlbaseinss, which is stored
    // afterwards. The discount and the charges play no part.
    vlinss = arredondar(moeda(alinss * qtitem * vlunitario / 100), boarredondar);
    vlbaseinss = valorItem(qtitem, vlunitario);
    return;
  }
  alinss = 0;
  vlinss = vlbaseinss = kZero;
}

void TITSaida::CalcularIRRF(const std::string& boarredondar) {
  if (alirrf > 0) {
    vlirrf = arredondar(moeda(alirrf * qtitem * vlunitario / 100), boarredondar);
    vlbaseirrf = valorItem(qtitem, vlunitario);
    return;
  }
  alirrf = 0;
  vlirrf = vlbaseirrf = kZero;
}

Currency TITSaida::basePisCofins() const {
  Currency b = vltotal - vldesconto + vloutdespesa + vlseguro + vlfrete;
  // For this CFOP the other expenses added one line earlier are taken out again, so they have no
  // net effect.
  if (cdcfop == 6111) b -= vloutdespesa;
  // The exclusions read the stored tax values. With a sum of 1000 and vlicms 180, the flag "S"
  // gives 820; a stale vlicms would shift the PIS and COFINS bases unnoticed.
  if (sim(bobasesemicms)) b -= vlicms;
  if (sim(bobasesemipi)) b -= vlipi;
  if (sim(bobasesemiss)) b -= vliss;
  return b;
}

namespace {
// PIS and COFINS share their steps; a typed base (its adjustment flag "S")
// stays as typed, the exclusions apply to computed bases only.
template <class Lista>
void pisCofins(const std::string& boarredondar, const std::string& bocalcula, const std::string& bobaseajuste,
               const std::string& nust, double& aliquota, Currency& valor, Currency& base, Currency calculada,
               const Lista& situacoes, const char* imposto) {
  // The rate, value and base parameters are references to the item's own fields, so each
  // assignment here changes the item.
  if (!sim(bocalcula)) {
    aliquota = 0;
    valor = base = kZero;
  } else if (aliquota <= 0) {
    valor = base = kZero;
  } else if (nust == "08") {
    // Situation "08" overrides a rate that was filled in, and does so before the check below sees
    // it.
    aliquota = 0;
    valor = base = kZero;
  } else {
    if (!sim(bobaseajuste)) base = calculada;
    valor = arredondar(percentual(base, aliquota), boarredondar);
  }
  // The check looks at the rate as the branches left it. A situation that requires a rate
  // therefore fails also when the tax is switched off, since that set the rate to zero. The item's
  // fields are already changed when the error is raised.
  const bool exige = situacoes.boaliquota(nust);
  if (exige && aliquota == 0)
    throw core::ValidationError(std::string("Alíquota do ") + imposto + " é obrigatório para a Situação Tributária " +
                                nust + ".");
  if (!exige && aliquota != 0)
    throw core::ValidationError(std::string("Alíquota do ") + imposto +
                                " não pode ser preenchida para a Situação Tributária " + nust + ".");
}
}  // namespace

void TITSaida::CalcularPis(const std::string& boarredondar, const std::string& bopis) {
  pisCofins(boarredondar, bopis, bobasepisajuste, nustpis, alpis, vlpis, vlbasepis, basePisCofins(),
            sessionLists().Stpis(), "PIS");
}

void TITSaida::CalcularCofins(const std::string& boarredondar, const std::string& bocofins) {
  pisCofins(boarredondar, bocofins, bobasecofinsajuste, nustcofins, alcofins, vlcofins, vlbasecofins,
            basePisCofins(), sessionLists().Stcofins(), "COFINS");
}

void TITSaida::calcularIBSCBS() {
  // A situation without calculation also loses its three rates, so switching to one that
  // calculates requires filling them in again.
  if (!fiscal::listasFiscais().cstibscbs.bocalcular(nucstibscbs)) {
    vbcibscbs = vcbs = vibsmun = vibsuf = kZero;
    pcbs = pibsmun = pibsuf = 0;
    return;
  }
  // For example, 1000 less 180 ICMS, 6.50 PIS and 30 COFINS leaves 783.50. Each value subtracted
  // must already be computed for this item.
  vbcibscbs = vltotal + vlfrete + vlseguro + vloutdespesa - vldesconto - vlicms - vlipi - vlpis - vlcofins - vliss;
  // The reduction applies to the rates used here; the item keeps its full
  // rates, so computing again reduces them once only.
  auto reduzida = [this](double r) { return predaliq != 0 ? r - r * predaliq / 100 : r; };
  // With predaliq 60 a pcbs of 10 is applied as 4, so a base of 783.50 yields 31.34.
  vcbs = arredondarB(percentual(vbcibscbs, reduzida(pcbs)));
  vibsmun = arredondarB(percentual(vbcibscbs, reduzida(pibsmun)));
  vibsuf = arredondarB(percentual(vbcibscbs, reduzida(pibsuf)));
}

// The ICMS situation decides which of three groups may hold values: own, substitution or
// previously withheld. The groups that do not apply are cleared, and a situation named in no
// branch leaves all of them as they are.
void TITSaida::CalcularFundoCombatePobreza(const std::string& boconsumidorfinal) {
  auto zerarRetido = [this] {
    pst = 0;
    vbcfcpstret = vfcpstret = kZero;
    pfcpstret = 0;
  };
  auto zerarProprio = [this] {
    vbcfcp = vfcp = kZero;
    pfcp = 0;
  };
  auto zerarST = [this] { vfcpst = vbcfcpst = pfcpst = kZero; };
  // The base and rate are inputs here; if either is not positive, the whole own group is cleared
  // so that no half-filled set remains.
  auto proprio = [&] {
    if (vbcfcp > kZero && pfcp > 0)
      vfcp = arredondarH(percentual(vbcfcp, pfcp));
    else
      zerarProprio();
  };
  const double pst_ = pfcpst.toDouble();
  const std::string& s = nusticms;
  if (s == "00") {
    zerarST();
    zerarRetido();
    // In this situation the fund is charged on the ICMS base itself, so no separate base is kept.
    vbcfcp = kZero;
    vfcp = percentual(vlbaseicms, pfcp);
  } else if (s == "10" || s == "70" || s == "90") {
    zerarRetido();
    proprio();
    if (vbcfcpst > kZero && pfcpst > kZero) {
      if (!sim(boconsumidorfinal)) {
        vfcpst = arredondarH(percentual(vbcfcpst, pst_));
      } else {
        // For a final consumer the ST base is taken "from inside" the price,
        // which rates of 100 % or more leave nothing of.
        if (alicmssubtrib + pst_ >= 100)
          throw core::ValidationError(
              "A alíquota do ICMS ST somada à do FCP ST deve ser menor que 100% para consumidor final.",
              "alicmssubtrib");
        // With vlbaseicms 1000, vlicms 180, alicmssubtrib 18 and a fund rate of 2, the net 820 is
        // divided by 0.80 and gives 1025.
        vlbaseicmssubtrib = arredondarH(moeda((vlbaseicms - vlicms).toDouble() / ((100 - (alicmssubtrib + pst_)) / 100)));
        // The incoming vbcfcpst only had to be positive to get here; its amount is replaced by the
        // new base.
        vbcfcpst = vlbaseicmssubtrib;
        vfcpst = arredondarH(percentual(vbcfcpst, pst_));
        // Continuing the example, the fund is 20.50, and 18 % of 1020.50 is 183.69, which leaves
        // 3.69 after the own ICMS. Dividing by 0.82 below gives 4.50 to withhold.
        const Currency t = arredondarH(percentual(vfcpst + vlbaseicms, alicmssubtrib)) - vlicms;
        vlicmssubtrib = naoNegativo(arredondarH(moeda(t.toDouble() / ((100 - alicmssubtrib) / 100))));
      }
    } else {
      zerarST();
    }
  } else if (s == "20" || s == "51") {
    zerarST();
    zerarRetido();
    proprio();
  } else if (s == "30" || s == "201" || s == "202" || s == "203" || s == "900") {
    zerarProprio();
    zerarRetido();
    if (vbcfcpst > kZero && pfcpst > kZero)
      vfcpst = arredondarH(percentual(vbcfcpst, pst_));
    else
      zerarST();
  } else if (s == "60" || s == "500") {
    zerarProprio();
    zerarST();
    // The tax was withheld earlier, so the base and rate come from the item and only the value is
    // recomputed.
    if (vbcfcpstret > kZero && pfcpstret > 0) {
      vfcpstret = arredondarH(percentual(vbcfcpstret, pfcpstret));
    } else {
      // Clears the same fields as zerarRetido except pst, which this branch keeps.
      vbcfcpstret = vfcpstret = kZero;
      pfcpstret = 0;
    }
  }
}

void TITSaida::calculardifal(std::int32_t /*acduf*/) {
  // Tested before the adjustment flag, so a missing rate is an error even when the amounts were
  // typed.
  if (alicms == 0)
    throw core::ValidationError("Aliquota do ICMS obrigatório para Nota com Diferencial de Alíquota (DIFAL).");
  if (sim(bodifalajuste)) return;
  vlbasedifal = vlbaseicms;
  // On a base of 1000 with alicms 12 and a destination rate of 18 the difference is 60. The fund
  // below is charged on the same base: at 2 % it is 20, on top of the 60.
  vldifal = arredondarB(moeda((pICMSUFDest - alicms) / 100 * vlbasedifal.toDouble()));
  vfcpufdest = arredondarB(moeda(pfcpufdest / 100 * vlbasedifal.toDouble()));
  vicmsufdest = arredondarB(moeda(picmsinterpart / 100 * vldifal.toDouble()));
  // Taken as the remainder instead of from its own percentage, so the two shares add up to vldifal
  // whatever the rounding did.
  vicmsufremet = vldifal - vicmsufdest;
}

void TITSaida::Limpardifal() {
  pICMSUFDest = picmsinterpart = pfcpufdest = 0;
  vlbasedifal = vldifal = vfcpufdest = vicmsufdest = vicmsufremet = kZero;
  // Without this a former "S" would make the next calculardifal return early and leave the zeros
  // in place.
  bodifalajuste = "N";
}

std::string TITSaida::DescricaoDifal(const std::string& bondifal) const {
  // An item without a difference adds no text, and neither does one whose caller passes "S".
  if (vlbasedifal.isZero() || sim(bondifal)) return {};
  using app::TXStr;
  // The difference printed includes the fund: 60 plus 20 shows as 80, while the two shares that
  // follow split only the 60.
  return " DIFAL EC 87/2015 - BC DIFAL=" + TXStr::getmoeda(vlbasedifal) + " " + "FCP=" + core::formatDouble(pfcpufdest) +
         "%(" + TXStr::getmoeda(vfcpufdest) + ") " + "Valor DIFAL=" + TXStr::getmoeda(vldifal + vfcpufdest) + " " +
         core::formatDouble(100 - picmsinterpart, ',') + "%UF Origem=" + TXStr::getmoeda(vicmsufremet) + " " +
         core::formatDouble(picmsinterpart, ',') + "%UF Destino=" + TXStr::getmoeda(vicmsufdest) + " ";
}

}  // namespace orvane::invoicing
