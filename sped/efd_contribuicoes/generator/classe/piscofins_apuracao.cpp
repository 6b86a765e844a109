// The period's assessment of PIS and COFINS worked out from the document lines
// the other blocks hold: the credits of the acquisitions (M100/M105 and
// M500/M505) under the non-cumulative regime, and the contribution of the
// revenue (M200/M205/M210 and M600/M605/M610, M211/M611 for a cooperative)
// under the company's regime, each line under the contribution code its
// situation and rate give.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <type_traits>

#include "core/text.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"

namespace orvane::sped {

using namespace contribuicoes;

namespace {

// One line of a document as the assessment reads it.
struct LinhaApurada {
  // On an acquisition line this flag sends the base to the credits, on a revenue line to the
  // contribution. Where an acquisition has no nature of its own, natureza stays empty and is
  // settled in apurar.
  bool receita = false;     // revenue (contribution) or acquisition (credit)
  std::string cst, cfop, natureza;
  core::Currency valor, base, imposto;
  double aliquota = 0;
};

// The revenue's three destinations the credits are apportioned by.
enum GrupoReceita { grTributada = 0, grNaoTributada = 1, grExportacao = 2 };

// Rounds half away from zero to a multiple of 100 raw units, which is one cent. A raw 12349
// becomes 12300, 12350 becomes 12400 and -12350 becomes -12400. The remainder keeps the sign of
// the value, hence the two separate tests.
core::Currency centavos(core::Currency v) {
  const std::int64_t r = v.raw(), resto = r % 100;
  std::int64_t q = r - resto;
  if (resto >= 50) q += 100;
  if (resto <= -50) q -= 100;
  return core::Currency::fromRaw(q);
}

// A field left blank in the document counts as zero, so an acquisition without a base is later
// dropped by the zero-base test in apurar.
core::Currency moeda(const std::optional<double>& v) { return core::Currency::fromDouble(v.value_or(0)); }

// Rates come as doubles from several sources, so they are compared within half of the fourth
// decimal place instead of bit by bit.
bool igual(double a, double b) { return std::fabs(a - b) < 0.00005; }

// The basic rates of each regime: non-cumulative and cumulative.
struct Aliquotas {
  // Both are percentages, not fractions: the amounts divide the rate by 100, so 1.65 on a base of
  // 1000.00 gives 16.50.
  double naoCumulativa, cumulativa;
};
constexpr Aliquotas kPis{1.65, 0.65}, kCofins{7.6, 3.0};

// The contribution code of a revenue line: "" when the line pays none.
std::string codigoContribuicao(const std::string& regime, const std::string& cst, double aliquota,
                               const Aliquotas& basica) {
  // Tested before the regime, so situation 05 gives 31 in all regimes, and contribuicaoCumulativa
  // then counts it on the cumulative side.
  if (cst == "05") return "31";
  const bool porUnidade = cst == "03";
  if (cst != "01" && cst != "02" && !porUnidade) return "";
  // Under regime 3 the rate alone tells the two sides apart. For PIS, situation 01 at 0.65 is
  // cumulative and gives 51, while 01 at 1.65 gives 01. A rate that matches neither basic rate,
  // say 2.1, stays non-cumulative and gives 02.
  const bool cumulativa =
      regime == "2" || (regime == "3" && igual(aliquota, basica.cumulativa) && !igual(aliquota, basica.naoCumulativa));
  if (porUnidade) return cumulativa ? "53" : "03";
  // The basic code needs both situation 01 and the basic rate of the side chosen above. Under
  // regime 2, situation 01 at 1.65 therefore gives 52, not 51.
  if (cumulativa) return cst == "01" && igual(aliquota, basica.cumulativa) ? "51" : "52";
  return cst == "01" && igual(aliquota, basica.naoCumulativa) ? "01" : "02";
}

// Decides which of the two totals a code adds to, and so whether credits may reduce it. A code not
// listed here counts as non-cumulative: a new cumulative code in codigoContribuicao has to be
// listed here too, or credits would be deducted from it.
bool contribuicaoCumulativa(const std::string& cod) {
  return cod == "31" || cod == "32" || cod == "51" || cod == "52" || cod == "53" || cod == "54" || cod == "72";
}

// The revenue groups a credit situation is linked to (50 to 56).
std::vector<GrupoReceita> gruposDoCredito(const std::string& cst) {
  // The blank stands for a situation that is not two characters starting with 5, and leads to the
  // empty list. The order inside a list matters: parte gives the whole credit to the first group
  // when there is no revenue to apportion by.
  switch (cst.size() == 2 && cst[0] == '5' ? cst[1] : ' ') {
    case '0': return {grTributada};
    case '1': return {grNaoTributada};
    case '2': return {grExportacao};
    case '3': return {grTributada, grNaoTributada};
    case '4': return {grTributada, grExportacao};
    case '5': return {grNaoTributada, grExportacao};
    case '6': return {grTributada, grNaoTributada, grExportacao};
    default: return {};
  }
}

// The credit nature of a goods entry that names none: resale, returns of
// sales, or an input.
std::string naturezaPelaCfop(const std::string& cfop) {
  // The first digit of the CFOP tells where the goods come from, not what they are for, so it is
  // cut off: 1102, 2102 and 3102 all become 102 and give nature 01. A CFOP of another length is
  // compared as it stands.
  const std::string f = cfop.size() == 4 ? cfop.substr(1) : cfop;
  if (f == "102" || f == "403" || f == "117" || f == "118") return "01";
  if (f == "201" || f == "202" || f == "410" || f == "411") return "12";
  return "02";
}

}  // namespace

// Reads blocks 0, A, C, D and F as they stand in memory and appends to block M, so those blocks
// and fnaturezaC170 must be filled before the call. A line added to them afterwards is not
// assessed.
void TPisCofins::GerarApuracaoM() {
  const std::string regime = CodigoEnum(fsped->Bloco_0().Registro0001().Registro0110.COD_INC_TRIB);
  // Under regime 2 the acquisitions are still collected below, but apurar drops them, so no credit
  // register comes out.
  const bool comCredito = regime == "1" || regime == "3";
  // For a cooperative a detail register goes under each contribution line, with the same base
  // before and after the exclusions.
  const bool cooperativa = fsped->Bloco_0().Registro0000().IND_NAT_PJ == indNatPJSocCooperativa;

  // The two lists are built side by side but are not parallel: C181/C185, D101/D105 and D201/D205
  // are separate child lists that may differ in length. Do not pair their entries by index.
  std::vector<LinhaApurada> pis, cofins;
  auto linha = [](std::vector<LinhaApurada>& l, bool receita, const std::string& cst, const std::string& cfop,
                  const std::string& natureza, core::Currency valor, core::Currency base, double aliquota,
                  core::Currency imposto) {
    // The struct is filled by position, and there imposto comes before aliquota, the reverse of
    // the parameters above. Reordering the fields of LinhaApurada means changing this line too.
    l.push_back({receita, cst, cfop, natureza, valor, base, imposto, aliquota});
  };
  for (const auto& a010 : fsped->Bloco_A().RegistroA001().RegistroA010)
    for (const auto& a100 : a010->RegistroA100) {
      // Services enter with the two regular situations alone, a narrower list than the one for the
      // goods documents of C100.
      if (a100->COD_SIT != sdfRegular && a100->COD_SIT != sdfExtRegular) continue;
      const bool receita = a100->IND_OPER != itoContratado;
      for (const auto& i : a100->RegistroA170) {
        const std::string nat = receita ? std::string() : CodigoEnum(i->NAT_BC_CRED);
        // Service lines have no CFOP. The tests for export and import below read an empty one as
        // neither, so the situation code alone places the revenue.
        linha(pis, receita, CodigoEnum(i->CST_PIS), "", nat, moeda(i->VL_ITEM), moeda(i->VL_BC_PIS),
              i->ALIQ_PIS.value_or(0), moeda(i->VL_PIS));
        linha(cofins, receita, CodigoEnum(i->CST_COFINS), "", nat, moeda(i->VL_ITEM), moeda(i->VL_BC_COFINS),
              i->ALIQ_COFINS.value_or(0), moeda(i->VL_COFINS));
      }
    }
  for (const auto& c010 : fsped->Bloco_C().RegistroC001().RegistroC010) {
    for (const auto& c100 : c010->RegistroC100) {
      if (c100->COD_SIT != sdfRegular && c100->COD_SIT != sdfExtRegular && c100->COD_SIT != sdfComplementar &&
          c100->COD_SIT != sdfExtComplementar && c100->COD_SIT != sdfEspecial)
        continue;
      const bool receita = c100->IND_OPER == tpSaidaPrestacao;
      for (const auto& i : c100->RegistroC170) {
        std::string nat;
        if (!receita) {
          // The map is keyed by the address of the item, so the C170 objects must be the same ones
          // that were there when it was filled; a copied item would not be found. An entry with an
          // empty nature is treated like a missing one and falls back to the CFOP.
          const auto n = fnaturezaC170.find(i.get());
          nat = n != fnaturezaC170.end() && !n->second.empty() ? n->second : naturezaPelaCfop(i->CFOP);
        }
        linha(pis, receita, CodigoEnum(i->CST_PIS), i->CFOP, nat, i->VL_ITEM, moeda(i->VL_BC_PIS),
              i->ALIQ_PIS_PERC.value_or(0), moeda(i->VL_PIS));
        linha(cofins, receita, CodigoEnum(i->CST_COFINS), i->CFOP, nat, i->VL_ITEM, moeda(i->VL_BC_COFINS),
              i->ALIQ_COFINS_PERC.value_or(0), moeda(i->VL_COFINS));
      }
      // Lines of C175, like those of C180 further down, enter as revenue whatever the direction of
      // the document says, and so carry no credit nature.
      for (const auto& i : c100->RegistroC175) {
        linha(pis, true, CodigoEnum(i->CST_PIS), i->CFOP, "", moeda(i->VL_OPR), moeda(i->VL_BC_PIS),
              i->ALIQ_PIS.value_or(0), moeda(i->VL_PIS));
        linha(cofins, true, CodigoEnum(i->CST_COFINS), i->CFOP, "", moeda(i->VL_OPR), moeda(i->VL_BC_COFINS),
              i->ALIQ_COFINS.value_or(0), moeda(i->VL_COFINS));
      }
    }
    for (const auto& c : c010->RegistroC180) {
      for (const auto& i : c->RegistroC181)
        linha(pis, true, CodigoEnum(i->CST_PIS), i->CFOP, "", i->VL_ITEM, moeda(i->VL_BC_PIS),
              i->ALIQ_PIS.value_or(0), moeda(i->VL_PIS));
      for (const auto& i : c->RegistroC185)
        linha(cofins, true, CodigoEnum(i->CST_COFINS), i->CFOP, "", i->VL_ITEM, moeda(i->VL_BC_COFINS),
              i->ALIQ_COFINS.value_or(0), moeda(i->VL_COFINS));
    }
  }
  for (const auto& d010 : fsped->Bloco_D().RegistroD001().RegistroD010) {
    // D100 brings acquisitions with a credit nature of their own, while D200 further down brings
    // revenue.
    for (const auto& d : d010->RegistroD100) {
      for (const auto& i : d->RegistroD101)
        linha(pis, false, CodigoEnum(i->CST_PIS), "", CodigoEnum(i->NAT_BC_CRED), i->VL_ITEM, i->VL_BC_PIS,
              i->ALIQ_PIS.toDouble(), i->VL_PIS);
      for (const auto& i : d->RegistroD105)
        linha(cofins, false, CodigoEnum(i->CST_COFINS), "", CodigoEnum(i->NAT_BC_CRED), i->VL_ITEM, i->VL_BC_COFINS,
              i->ALIQ_COFINS.toDouble(), i->VL_COFINS);
    }
    for (const auto& d : d010->RegistroD200) {
      // The CFOP sits on the parent as a number. It is turned into text because the export test
      // looks at its first character, so 7358 has to arrive as "7358".
      for (const auto& i : d->RegistroD201)
        linha(pis, true, CodigoEnum(i->CST_PIS), std::to_string(d->CFOP), "", i->VL_ITEM, i->VL_BC_PIS,
              i->ALIQ_PIS.toDouble(), i->VL_PIS);
      for (const auto& i : d->RegistroD205)
        linha(cofins, true, CodigoEnum(i->CST_COFINS), std::to_string(d->CFOP), "", i->VL_ITEM, i->VL_BC_COFINS,
              i->ALIQ_COFINS.toDouble(), i->VL_COFINS);
    }
  }
  for (const auto& f010 : fsped->Bloco_F().RegistroF001().RegistroF010)
    for (const auto& f : f010->RegistroF100) {
      // Whatever is not marked as a cost, expense or charge counts as revenue here, including the
      // operations that pay no contribution.
      const bool receita = f->IND_OPER != indRepCustosDespesasEncargos;
      const std::string nat = receita ? std::string() : CodigoEnum(f->NAT_BC_CRED);
      linha(pis, receita, CodigoEnum(f->CST_PIS), "", nat, f->VL_OPER, f->VL_BC_PIS, f->ALIQ_PIS.toDouble(),
            f->VL_PIS);
      linha(cofins, receita, CodigoEnum(f->CST_COFINS), "", nat, f->VL_OPER, f->VL_BC_COFINS,
            f->ALIQ_COFINS.toDouble(), f->VL_COFINS);
    }

  // The revenue by group, for the credits linked to more than one.
  core::Currency receitas[3];
  // Walking the PIS list alone keeps the revenue from being counted twice, as the COFINS list
  // describes the same operations. The resulting shares serve both contributions.
  for (const LinhaApurada& l : pis) {
    if (!l.receita) continue;
    const bool exportacao = !l.cfop.empty() && l.cfop[0] == '7';
    const bool tributada = l.cst == "01" || l.cst == "02" || l.cst == "03" || l.cst == "05";
    // Export is tested first, so CFOP 7101 goes to that group even with situation 01. 5102 with
    // situation 01 is taxed, and with situation 06 non-taxed. Situation 03 counts as taxed here
    // although apurar leaves it out of the contribution.
    receitas[exportacao ? grExportacao : tributada ? grTributada : grNaoTributada] += l.valor;
  }
  // The share of one group within the groups the credit is linked to, not within the whole
  // revenue. With revenues of 600, 300 and 100, situation 53 gives 600/900 and 300/900, while 56
  // gives 0.6, 0.3 and 0.1. The list must not be empty, since its first entry is read.
  auto parte = [&](const std::vector<GrupoReceita>& grupos, GrupoReceita g) {
    core::Currency total;
    for (GrupoReceita x : grupos) total += receitas[x];
    // Without revenue there is nothing to divide by. The first group then takes the whole credit
    // and the others nothing, so the base is neither lost nor doubled.
    if (total.raw() <= 0) return g == grupos.front() ? 1.0 : 0.0;
    return receitas[g].toDouble() / total.toDouble();
  };

  // One credit register in the making. Its base is the sum of the shares held in bases, as both
  // grow by the same amount in the same step.
  struct Credito {
    core::Currency base;
    std::map<std::pair<std::string, std::string>, std::pair<core::Currency, core::Currency>> bases;  // total, share
  };
  struct Contribuicao {
    core::Currency receita, base;
  };
  struct Apurado {
    // The key compares the rate exactly, unlike igual, so rates that differ in the last bits make
    // separate lines. The order of the map is also the order in which credits are written and used
    // up against the contribution.
    std::map<std::pair<std::string, double>, Credito> creditos;        // COD_CRED and rate
    std::map<std::pair<std::string, double>, Contribuicao> devidas;    // COD_CONT and rate
    core::Currency naoCumulativa, cumulativa, creditoDisponivel, creditoDescontado;
  };
  // Runs once per contribution over its own list, and shares regime, comCredito and the revenue
  // totals. Apart from the messages it adds to ferro_, it changes nothing outside its result.
  auto apurar = [&](const std::vector<LinhaApurada>& linhas, const Aliquotas& basica, const char* imposto) {
    Apurado a;
    bool avisouPresumido = false;
    for (const LinhaApurada& l : linhas) {
      if (l.receita) {
        const std::string cod = codigoContribuicao(regime, l.cst, l.aliquota, basica);
        if (cod.empty()) continue;
        // The amount is worked out below as a percentage of the base, which does not fit a rate
        // per unit of measure. These lines therefore leave the assessment with a message instead
        // of a wrong amount.
        if (cod == "03" || cod == "53") {
          ferro_.push_back(std::string("Receita de ") + imposto +
                           " na situação 03 (alíquota por unidade de medida) não é apurada no bloco M.");
          continue;
        }
        // The first line of a code and rate creates the entry, even with a base of zero, so taxed
        // revenue without a base still gets its register.
        Contribuicao& c = a.devidas[{cod, l.aliquota}];
        c.receita += l.valor;
        c.base += l.base;
        continue;
      }
      if (!comCredito || l.base.raw() == 0) continue;
      if (l.cst.size() == 2 && l.cst[0] == '6') {
        // The flag is local to the call, so the message comes at most once for PIS and once for
        // COFINS, however many lines carry these situations.
        if (!avisouPresumido)
          ferro_.push_back(std::string("Crédito presumido de ") + imposto + " (situações 60 a 67) não é apurado no bloco M.");
        avisouPresumido = true;
        continue;
      }
      const std::vector<GrupoReceita> grupos = gruposDoCredito(l.cst);
      // Situations outside 50 to 56 give no credit. The line stops here, before parte is asked for
      // a share.
      if (grupos.empty()) continue;
      const bool importacao = !l.cfop.empty() && l.cfop[0] == '3';
      // Import is decided before the rate, so CFOP 3102 gives type 08 whatever its rate. Otherwise
      // the basic non-cumulative rate gives 01 and another rate 02.
      const std::string tipo = importacao ? "08" : igual(l.aliquota, basica.naoCumulativa) ? "01" : "02";
      // Goods entries arrive with a nature taken from the map or the CFOP, so this fallback is for
      // the other blocks.
      const std::string natureza = l.natureza.empty() ? std::string("13") : l.natureza;
      for (GrupoReceita g : grupos) {
        // The first digit of the credit code is the enum value plus one, so the order of
        // GrupoReceita must not change. Taxed revenue at the basic rate gives 101, and an import
        // linked to export gives 308.
        Credito& c = a.creditos[{std::to_string(g + 1) + tipo, l.aliquota}];
        const core::Currency share = centavos(l.base.times(parte(grupos, g)));
        c.base += share;
        auto& b = c.bases[{natureza, l.cst}];
        // The full base is added in every group the credit reaches, and only the share differs. A
        // base of 1000.00 in situation 53, with revenues of 600 and 300, shows a total of 1000.00
        // under both 101 and 201, with shares of 666.67 and 333.33.
        b.first += l.base;
        b.second += share;
      }
    }
    for (const auto& [k, c] : a.devidas) {
      // The rate is applied to the summed base, not line by line, which keeps roundings from
      // piling up. Three lines of 0.33 at 1.65 give 0.02 on 0.99, while rounding each one first
      // would give 0.03.
      const core::Currency v = centavos(c.base.times(k.second / 100));
      (contribuicaoCumulativa(k.first) ? a.cumulativa : a.naoCumulativa) += v;
    }
    // The registers below repeat this same formula for each credit. Both must round alike, or the
    // total deducted would no longer match the sum of the credit lines.
    for (const auto& [k, c] : a.creditos) a.creditoDisponivel += centavos(c.base.times(k.second / 100));
    // Credits reduce the non-cumulative contribution alone, and at most to zero. With 700 of
    // credit against 500 due, 500 is deducted and 200 remains as balance; the cumulative total is
    // left untouched.
    a.creditoDescontado = std::min(a.creditoDisponivel, a.naoCumulativa);
    return a;
  };
  const Apurado ap = apurar(pis, kPis, "PIS"), ac = apurar(cofins, kCofins, "COFINS");
  // Leaves block M as it was when neither contribution has a line. If just one has, both are still
  // written, the other with zero totals.
  if (ap.devidas.empty() && ap.creditos.empty() && ac.devidas.empty() && ac.creditos.empty()) return;

  TBloco_M& m = fsped->Bloco_M();
  m.RegistroM001New().IND_MOV = imComDados;
  // The twins written once: P the contribution's name in the fields, N the
  // credit, base, total and detail registers of the PIS or the COFINS.
#define EFDPC_APURACAO(A, P, N100, N105, N200, N205, N210, N211, DIF, NC, CUM)                              \
  {                                                                                                          \
    core::Currency resta = A.naoCumulativa;                                                                  \
    for (const auto& [k, c] : A.creditos) {                                                                  \
      auto& r = m.Registro##N100##New();                                                                     \
      const core::Currency credito = centavos(c.base.times(k.second / 100));                                 \
      const core::Currency usado = std::min(credito, resta);                                                 \
      resta -= usado;                                                                                        \
      r.COD_CRED = k.first;                                                                                  \
      r.IND_CRED_ORI = icoOperProprias;                                                                      \
      r.VL_BC_##P = c.base.toDouble();                                                                       \
      r.ALIQ_##P = k.second;                                                                                 \
      r.VL_CRED = credito;                                                                                   \
      r.DIF = core::Currency();                                                                              \
      r.VL_CRED_DISP = credito;                                                                              \
      r.IND_DESC_CRED = usado == credito ? idcTotal : idcParcial;                                            \
      r.VL_CRED_DESC = usado.toDouble();                                                                     \
      r.SLD_CRED = credito - usado;                                                                          \
      for (const auto& [nb, v] : c.bases) {                                                                  \
        auto& b = m.Registro##N105##New();                                                                   \
        b.NAT_BC_CRED = LerEnum<TZAZiNatBcCred>(nb.first);                                                   \
        b.CST_##P = LerEnum<decltype(b.CST_##P)>(nb.second);                                                 \
        b.VL_BC_##P##_TOT = v.first.toDouble();                                                              \
        b.VL_BC_##P##_NC = v.first.toDouble();                                                               \
        b.VL_BC_##P = v.second.toDouble();                                                                   \
      }                                                                                                      \
    }                                                                                                        \
    auto& t = m.Registro##N200##New();                                                                       \
    t = std::remove_reference_t<decltype(t)>{};                                                              \
    t.VL_TOT_CONT_NC_PER = A.naoCumulativa;                                                                  \
    t.VL_TOT_CRED_DESC = A.creditoDescontado;                                                                \
    t.VL_TOT_CONT_NC_DEV = A.naoCumulativa - A.creditoDescontado;                                            \
    t.VL_CONT_NC_REC = t.VL_TOT_CONT_NC_DEV;                                                                 \
    t.VL_TOT_CONT_CUM_PER = A.cumulativa;                                                                    \
    t.VL_CONT_CUM_REC = A.cumulativa;                                                                        \
    t.VL_TOT_CONT_REC = t.VL_CONT_NC_REC + t.VL_CONT_CUM_REC;                                                \
    if (t.VL_CONT_NC_REC.raw() > 0) {                                                                        \
      auto& d = m.Registro##N205##New();                                                                     \
      d.NUM_CAMPO = "08";                                                                                    \
      d.COD_REC = NC;                                                                                        \
      d.VL_DEBITO = t.VL_CONT_NC_REC;                                                                        \
    }                                                                                                        \
    if (t.VL_CONT_CUM_REC.raw() > 0) {                                                                       \
      auto& d = m.Registro##N205##New();                                                                     \
      d.NUM_CAMPO = "12";                                                                                    \
      d.COD_REC = CUM;                                                                                       \
      d.VL_DEBITO = t.VL_CONT_CUM_REC;                                                                       \
    }                                                                                                        \
    for (const auto& [k, c] : A.devidas) {                                                                   \
      auto& r = m.Registro##N210##New();                                                                     \
      const core::Currency v = centavos(c.base.times(k.second / 100));                                       \
      r.COD_CONT = LerEnum<TZAZiCodCont>(k.first);                                                           \
      r.VL_REC_BRT = c.receita;                                                                              \
      r.VL_BC_CONT = c.base;                                                                                 \
      r.VL_BC_CONT_AJUS = c.base;                                                                            \
      r.ALIQ_##P = k.second;                                                                                 \
      r.VL_CONT_APUR = v;                                                                                    \
      r.VL_CONT_DIFER = 0;                                                                                   \
      r.VL_CONT_DIFER_ANT = 0;                                                                               \
      r.VL_CONT_PER = v;                                                                                     \
      if (cooperativa) {                                                                                     \
        auto& k211 = m.Registro##N211##New();                                                                \
        k211.VL_BC_CONT_ANT_EXC_COOP = c.base;                                                               \
        k211.VL_BC_CONT = c.base;                                                                            \
      }                                                                                                      \
    }                                                                                                        \
  }
  // Credits are used up in map order against what is left of the non-cumulative contribution. With
  // 500 due and credits of 300 under 101 and 400 under 201, the first is used in full and the
  // second gives 200, is marked partial and keeps a balance of 200. The sum used equals
  // creditoDescontado. The total register is reset before it is filled, and a collection line is
  // written just for amounts above zero. The name of the deferral field is an argument because it
  // differs between the two contributions.
  EFDPC_APURACAO(ap, PIS, M100, M105, M200, M205, M210, M211, VL_CRED_DIF, "691201", "810902")
  EFDPC_APURACAO(ac, COFINS, M500, M505, M600, M605, M610, M611, VL_CRED_DIFER, "585601", "217201")
#undef EFDPC_APURACAO
}

}  // namespace orvane::sped
