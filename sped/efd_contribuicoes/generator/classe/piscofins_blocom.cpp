// Block M of the PIS/COFINS file, worked out from the lines the other blocks
// hold: the cash-basis assessment from F500 and F600, else the contribution
// of the lines (M200 and M600 in every file, zero when nothing is due) and the
// revenue of the exempt situations (M400/M410, M800/M810).
#include <algorithm>
#include <optional>

#include "sped/efd_contribuicoes/generator/classe/piscofins.h"

namespace orvane::sped {

using namespace contribuicoes;

namespace {

// The situations whose revenue block M lists as exempt.
bool isentaBlocoM(const std::string& cst) {
  // Any code outside these five, 05 included, is dropped by somarBlocoM and reaches neither list.
  return cst == "04" || cst == "06" || cst == "07" || cst == "08" || cst == "09";
}

void somarBlocoM(std::vector<std::pair<std::string, core::Currency>>& lista, const std::string& cst,
                 core::Currency valor) {
  if (!isentaBlocoM(cst)) return;
  for (auto& [c, v] : lista)
    if (c == cst) {
      v += valor;
      return;
    }
  // The amount is not tested, so a situation whose lines are all zero still gets an entry, and
  // with it a register.
  lista.emplace_back(cst, valor);
}

// An amount absent from the register counts as zero. Only fields declared optional need this; the
// others are Currency already.
core::Currency valorBlocoM(const std::optional<double>& v) { return core::Currency::fromDouble(v.value_or(0)); }

core::Currency naoNegativoBlocoM(core::Currency v) { return v.raw() < 0 ? core::Currency() : v; }

}  // namespace

// Walks the component's blocks A, C, D and F, so they must be filled before the call. It adds to
// fisentaspis and fisentascofins without emptying them: a second call on the same lists would
// double every total. The two lists stay apart because one line can have different situations for
// PIS and COFINS.
void TPisCofins::SomarReceitasIsentas() {
  // The two situation enums are distinct types; turning each into its code text lets a single
  // filter and a single summing function serve both.
  auto pis = [this](TZAZiCstPis cst, core::Currency v) { somarBlocoM(fisentaspis, CodigoEnum(cst), v); };
  auto cofins = [this](TZAZiCstCofins cst, core::Currency v) { somarBlocoM(fisentascofins, CodigoEnum(cst), v); };
  for (const auto& a010 : fsped->Bloco_A().RegistroA001().RegistroA010)
    for (const auto& a100 : a010->RegistroA100) {
      // A cancelled service document is declared, but it earned nothing (as in the assessment).
      if (a100->COD_SIT != sdfRegular && a100->COD_SIT != sdfExtRegular) continue;
      for (const auto& i : a100->RegistroA170) {
        pis(i->CST_PIS, valorBlocoM(i->VL_ITEM));
        cofins(i->CST_COFINS, valorBlocoM(i->VL_ITEM));
      }
    }
  for (const auto& c010 : fsped->Bloco_C().RegistroC001().RegistroC010) {
    for (const auto& c100 : c010->RegistroC100) {
      for (const auto& i : c100->RegistroC170) {
        pis(i->CST_PIS, i->VL_ITEM);
        cofins(i->CST_COFINS, i->VL_ITEM);
      }
      for (const auto& i : c100->RegistroC175) {
        pis(i->CST_PIS, valorBlocoM(i->VL_OPR));
        cofins(i->CST_COFINS, valorBlocoM(i->VL_OPR));
      }
    }
    // From here on, the consolidated registers keep PIS and COFINS in separate children, so each
    // list is fed from its own child and the parent's total is not read.
    for (const auto& c : c010->RegistroC180) {
      for (const auto& i : c->RegistroC181) pis(i->CST_PIS, i->VL_ITEM);
      for (const auto& i : c->RegistroC185) cofins(i->CST_COFINS, i->VL_ITEM);
    }
    for (const auto& c : c010->RegistroC380) {
      for (const auto& i : c->RegistroC381) pis(i->CST_PIS, i->VL_ITEM);
      for (const auto& i : c->RegistroC385) cofins(i->CST_COFINS, i->VL_ITEM);
    }
    // One level deeper than its neighbours: the detail hangs from each C405 under the C400.
    for (const auto& c : c010->RegistroC400)
      for (const auto& z : c->RegistroC405) {
        for (const auto& i : z->RegistroC481) pis(i->CST_PIS, i->VL_ITEM);
        for (const auto& i : z->RegistroC485) cofins(i->CST_COFINS, i->VL_ITEM);
      }
    for (const auto& c : c010->RegistroC490) {
      for (const auto& i : c->RegistroC491) pis(i->CST_PIS, i->VL_ITEM);
      for (const auto& i : c->RegistroC495) cofins(i->CST_COFINS, i->VL_ITEM);
    }
    for (const auto& c : c010->RegistroC600) {
      for (const auto& i : c->RegistroC601) pis(i->CST_PIS, i->VL_ITEM);
      for (const auto& i : c->RegistroC605) cofins(i->CST_COFINS, i->VL_ITEM);
    }
  }
  for (const auto& d010 : fsped->Bloco_D().RegistroD001().RegistroD010) {
    for (const auto& d : d010->RegistroD200) {
      for (const auto& i : d->RegistroD201) pis(i->CST_PIS, i->VL_ITEM);
      for (const auto& i : d->RegistroD205) cofins(i->CST_COFINS, i->VL_ITEM);
    }
    // D300 and D350 hold both situations and the amount themselves, with no child lines to visit.
    for (const auto& d : d010->RegistroD300) {
      pis(d->CST_PIS, d->VL_DOC);
      cofins(d->CST_COFINS, d->VL_DOC);
    }
    for (const auto& d : d010->RegistroD350) {
      pis(d->CST_PIS, d->VL_BRT);
      cofins(d->CST_COFINS, d->VL_BRT);
    }
    for (const auto& d : d010->RegistroD600) {
      for (const auto& i : d->RegistroD601) pis(i->CST_PIS, valorBlocoM(i->VL_ITEM));
      for (const auto& i : d->RegistroD605) cofins(i->CST_COFINS, valorBlocoM(i->VL_ITEM));
    }
  }
  for (const auto& f010 : fsped->Bloco_F().RegistroF001().RegistroF010) {
    // F100 can also hold operations that give credit; their situation codes are not in the exempt
    // list, so they fall out in the filter.
    for (const auto& f : f010->RegistroF100) {
      pis(f->CST_PIS, f->VL_OPER);
      cofins(f->CST_COFINS, f->VL_OPER);
    }
    for (const auto& f : f010->RegistroF200) {
      pis(f->CST_PIS, f->VL_TOT_REC);
      cofins(f->CST_COFINS, f->VL_TOT_REC);
    }
    for (const auto& f : f010->RegistroF500) {
      pis(f->CST_PIS, f->VL_REC_CAIXA);
      cofins(f->CST_COFINS, f->VL_REC_CAIXA);
    }
    for (const auto& f : f010->RegistroF510) {
      pis(f->CST_PIS, f->VL_REC_CAIXA);
      cofins(f->CST_COFINS, f->VL_REC_CAIXA);
    }
    for (const auto& f : f010->RegistroF550) {
      pis(f->CST_PIS, f->VL_REC_COMP);
      cofins(f->CST_COFINS, f->VL_REC_COMP);
    }
    for (const auto& f : f010->RegistroF560) {
      pis(f->CST_PIS, f->VL_REC_COMP);
      cofins(f->CST_COFINS, f->VL_REC_COMP);
    }
  }
}

// Fills block M from a single F500 whose bases and contributions are already worked out. f600 may
// be null, which means nothing was withheld.
void TPisCofins::GerarApuracaoCaixaM(const TRegistroF500& f500, const TRegistroF600* f600) {
  TBloco_M& m = fsped->Bloco_M();
  m.RegistroM001New().IND_MOV = imComDados;
  const core::Currency retidoPis = f600 ? f600->VL_RET_PIS : core::Currency();
  const core::Currency retidoCofins = f600 ? f600->VL_RET_COFINS : core::Currency();
  // Withholding above the contribution leaves nothing to pay; the excess is
  // the balance to carry.
  const core::Currency pagarPis = naoNegativoBlocoM(f500.VL_PIS - retidoPis);
  const core::Currency pagarCofins = naoNegativoBlocoM(f500.VL_COFINS - retidoCofins);
  // What was used is the contribution less what is left to pay, so it cannot exceed the
  // contribution. With 65.00 due and 80.00 withheld, 0.00 is payable and 65.00 used; with 20.00
  // withheld, 45.00 is payable and 20.00 used.
  const core::Currency usadoPis = f500.VL_PIS - pagarPis, usadoCofins = f500.VL_COFINS - pagarCofins;
  // The full withholding and the part used are both kept, since their difference is the excess:
  // 80.00 less 65.00 leaves 15.00.
  fretidopis = retidoPis;
  fretidocofins = retidoCofins;
  fdeduzidopis = usadoPis;
  fdeduzidocofins = usadoCofins;

  TRegistroM200& m200 = m.RegistroM200New();
  // The reset has to come before the assignments: fields not set below then go out at their
  // defaults instead of keeping earlier values.
  m200 = TRegistroM200{};
  m200.VL_TOT_CONT_CUM_PER = f500.VL_PIS;
  m200.VL_RET_CUM = usadoPis;
  m200.VL_CONT_CUM_REC = pagarPis;
  // Only the cumulative side is filled here, so the overall total equals the cumulative amount
  // payable. M205 repeats the same figure, and the three must change together.
  m200.VL_TOT_CONT_REC = pagarPis;
  TRegistroM205& m205 = m.RegistroM205New();
  m205.NUM_CAMPO = "12";
  m205.COD_REC = "810902";
  m205.VL_DEBITO = pagarPis;
  TRegistroM210& m210 = m.RegistroM210New();
  m210.COD_CONT = LerEnum<TZAZiCodCont>("51");
  m210.VL_REC_BRT = f500.VL_REC_CAIXA;
  m210.VL_BC_CONT = f500.VL_BC_PIS;
  m210.VL_AJUS_REDUC_BC_PIS = f500.VL_DESC_PIS;
  m210.VL_BC_CONT_AJUS = f500.VL_BC_PIS;
  // The rate is a percentage and is only declared here; the contribution is copied from F500,
  // which must have used the same rate. A base of 10,000.00 gives 65.00.
  m210.ALIQ_PIS = 0.65;
  m210.QUANT_BC_PIS = 0;
  m210.ALIQ_PIS_QUANT = 0;
  m210.VL_CONT_APUR = f500.VL_PIS;
  m210.VL_CONT_DIFER = 0;
  m210.VL_CONT_DIFER_ANT = 0;
  // With both deferral fields at zero, the contribution of the period is the assessed one
  // unchanged.
  m210.VL_CONT_PER = f500.VL_PIS;

  // COFINS repeats the PIS steps with its own base, discount and withholding, as these may differ.
  // At 3%, a base of 10,000.00 gives 300.00.
  TRegistroM600& m600 = m.RegistroM600New();
  m600 = TRegistroM600{};
  m600.VL_TOT_CONT_CUM_PER = f500.VL_COFINS;
  m600.VL_RET_CUM = usadoCofins;
  m600.VL_CONT_CUM_REC = pagarCofins;
  m600.VL_TOT_CONT_REC = pagarCofins;
  TRegistroM605& m605 = m.RegistroM605New();
  m605.NUM_CAMPO = "12";
  m605.COD_REC = "217201";
  m605.VL_DEBITO = pagarCofins;
  TRegistroM610& m610 = m.RegistroM610New();
  m610.COD_CONT = LerEnum<TZAZiCodCont>("51");
  m610.VL_REC_BRT = f500.VL_REC_CAIXA;
  m610.VL_BC_CONT = f500.VL_BC_COFINS;
  m610.VL_AJUS_REDUC_BC_COFINS = f500.VL_DESC_COFINS;
  m610.VL_BC_CONT_AJUS = f500.VL_BC_COFINS;
  m610.ALIQ_COFINS = 3;
  m610.QUANT_BC_COFINS = 0;
  m610.ALIQ_COFINS_QUANT = 0;
  m610.VL_CONT_APUR = f500.VL_COFINS;
  m610.VL_CONT_DIFER = 0;
  m610.VL_CONT_DIFER_ANT = 0;
  m610.VL_CONT_PER = f500.VL_COFINS;
}

// Needs the other blocks complete and the two exempt lists empty, as BlocoMJuncao leaves them
// before calling.
void TPisCofins::GerarBlocoM() {
  Passo("Bloco M");
  // The cash-basis assessment of this run is block M already.
  if (fcaixaF500) return;
  TBloco_M& m = fsped->Bloco_M();
  // The assessment of the period's lines, branch files' included, stands in
  // for any a branch file brought.
  m.RegistroM001New().RegistroM100.Clear();
  m.RegistroM001New().RegistroM500.Clear();
  // Creating both records before the assessment guarantees they exist even if it finds nothing
  // due. Resetting them after it would wipe its figures.
  m.RegistroM200New() = TRegistroM200{};
  m.RegistroM600New() = TRegistroM600{};
  GerarApuracaoM();
  SomarReceitasIsentas();
  TRegistroM001& m001 = m.RegistroM001New();
  // M200 and M600 go in every file, with zeros when nothing is due: the
  // validator refuses a file without them, so the block always has data.
  m001.IND_MOV = imComDados;
  // One non-empty list is enough to go on; the loop over the other simply writes nothing.
  if (fisentaspis.empty() && fisentascofins.empty()) return;
  // The exempt revenue is summed over every line, a branch file's too: the
  // lists a branch file brought give way to these.
  m001.RegistroM400.Clear();
  m001.RegistroM800.Clear();
  const std::string m400 = fplcontabil0500.Obtercod_cta("m400"), m410 = fplcontabil0500.Obtercod_cta("m410"),
                    m800 = fplcontabil0500.Obtercod_cta("m800"), m810 = fplcontabil0500.Obtercod_cta("m810");
  // Only 04 and 08 have a revenue nature set on the company; the other situations leave NAT_REC
  // blank.
  auto natureza = [this](const std::string& cst) {
    return cst == "04" ? fempresa.cdnaturezareceita04 : cst == "08" ? fempresa.cdnaturezareceita08 : std::string();
  };
  for (const auto& [cst, total] : fisentaspis) {
    TRegistroM400& r = m.RegistroM400New();
    r.CST_PIS = LerEnum<TZAZiCstPis>(cst);
    r.VL_TOT_REC = total;
    r.COD_CTA = m400;
    // Each situation has a single nature, so one M410 carries the whole total of its M400. The
    // call names no parent, so it must directly follow the M400 it details.
    TRegistroM410& d = m.RegistroM410New();
    d.NAT_REC = natureza(cst);
    d.VL_REC = total;
    d.COD_CTA = m410;
  }
  for (const auto& [cst, total] : fisentascofins) {
    TRegistroM800& r = m.RegistroM800New();
    // Turns the code text kept in the list back into the enum, the reverse of CodigoEnum in
    // SomarReceitasIsentas.
    r.CST_COFINS = LerEnum<TZAZiCstCofins>(cst);
    r.VL_TOT_REC = total;
    r.COD_CTA = m800;
    TRegistroM810& d = m.RegistroM810New();
    d.NAT_REC = natureza(cst);
    d.VL_REC = total;
    d.COD_CTA = m810;
  }
}

}  // namespace orvane::sped
