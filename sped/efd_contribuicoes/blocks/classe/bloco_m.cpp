/*
 * Writes and reads the records that settle PIS and COFINS for the period. The two contributions
 * have twin records (M100 to M400 and M500 to M800), so macros build both sets of field tables and
 * generic lambdas write both families. WriteRegistroM001 walks the whole tree in record order and
 * updates the line count and the counters on the way. WriteRegistroM990 then prints the total, and
 * EntradasRegistros reports the counters, so both must come after it.
 */
#include "sped/efd_contribuicoes/blocks/classe/bloco_m.h"

#include "sped/efd_contribuicoes/classe/bloco_0.h"

namespace orvane::sped::contribuicoes {

// Finds the record for a combination of CST, account and description, so that a caller can add to
// it and not create a second one. Returns null when there is none. The pointer is to the record
// inside the list, which keeps ownership, and changes made through it change the block.
TRegistroM400* TRegistroM001::LocalizaRegistroM400(TZAZiCstPis CST_PIS, const std::string& COD_CTA,
                                                   const std::string& DESC_COMPL) const {
  // A linear search with exact comparison: an empty description matches only an empty one, and
  // text that differs in case or spacing counts as another record. With duplicates the first one
  // added wins.
  for (const auto& r : RegistroM400)
    if (r->CST_PIS == CST_PIS && r->COD_CTA == COD_CTA && r->DESC_COMPL == DESC_COMPL) return r.get();
  return nullptr;
}

// The COFINS twin of LocalizaRegistroM400, with the same matching rules on the COFINS CST.
TRegistroM800* TRegistroM001::LocalizaRegistroM800(TZAZiCstCofins CST_COFINS, const std::string& COD_CTA,
                                                   const std::string& DESC_COMPL) const {
  for (const auto& r : RegistroM800)
    if (r->CST_COFINS == CST_COFINS && r->COD_CTA == COD_CTA && r->DESC_COMPL == DESC_COMPL) return r.get();
  return nullptr;
}

namespace {

using F = Fill;

// The macros that follow shorten the entries of the field tables. The initialisers must name the
// members in their declared order, so a new part such as .desde can't be put in just anywhere.
#define COD(R, campo) \
  {.membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)}
#define TXT(R, campo, ...) {.membro = &R::campo __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
#define DAT(R, campo) {.membro = &R::campo, .fill = F::Data}
#define NUM(R, campo) {.membro = &R::campo, .fill = F::Numero}
// The number of decimals is given per field: in the tables below, rates use 4 and quantities 3.
#define VD(R, campo, d) {.membro = &R::campo, .fill = F::VD, .decimais = d}
// A separate fill from NUM, with an optional size. The choice between the two is made field by
// field, so one shouldn't be replaced by the other for uniformity.
#define VL(R, campo, ...) {.membro = &R::campo, .fill = F::VL __VA_OPT__(, .tamanho = __VA_ARGS__)}

// P is pasted into the field names: with PIS, VL_BC_##P becomes VL_BC_PIS. DIF is a parameter of
// its own because the deferred credit is named VL_CRED_DIF in M100 but VL_CRED_DIFER in M500. The
// order of the entries is the order of the fields in the line, for writing and reading alike.
#define EFDPC_M100(R, P, DIF)                                                                                  \
  TXT(R, COD_CRED), COD(R, IND_CRED_ORI), VL(R, VL_BC_##P), VD(R, ALIQ_##P, 4), VD(R, QUANT_BC_##P, 3),       \
      VD(R, ALIQ_##P##_QUANT, 4), NUM(R, VL_CRED), NUM(R, VL_AJUS_ACRES), NUM(R, VL_AJUS_REDUC), NUM(R, DIF), \
      NUM(R, VL_CRED_DISP), COD(R, IND_DESC_CRED), VL(R, VL_CRED_DESC), NUM(R, SLD_CRED)
const Campo<TRegistroM100> kM100[] = {EFDPC_M100(TRegistroM100, PIS, VL_CRED_DIF)};
const Campo<TRegistroM500> kM500[] = {EFDPC_M100(TRegistroM500, COFINS, VL_CRED_DIFER)};
#undef EFDPC_M100
// Pasting also works in the middle of a name: VL_BC_##P##_TOT gives VL_BC_PIS_TOT or
// VL_BC_COFINS_TOT.
#define EFDPC_M105(R, P)                                                                                     \
  COD(R, NAT_BC_CRED), COD(R, CST_##P), VL(R, VL_BC_##P##_TOT), VL(R, VL_BC_##P##_CUM), VL(R, VL_BC_##P##_NC), \
      VL(R, VL_BC_##P), VD(R, QUANT_BC_##P##_TOT, 3), VD(R, QUANT_BC_##P, 3), TXT(R, DESC_CRED)
const Campo<TRegistroM105> kM105[] = {EFDPC_M105(TRegistroM105, PIS)};
const Campo<TRegistroM505> kM505[] = {EFDPC_M105(TRegistroM505, COFINS)};
#undef EFDPC_M105
// The adjustment layout is the same for credits (M110, M510) and for contributions (M220, M620),
// so a change here reaches all four records.
#define EFDPC_M110(R) \
  COD(R, IND_AJ), NUM(R, VL_AJ), COD(R, COD_AJ), TXT(R, NUM_DOC), TXT(R, DESCR_AJ), DAT(R, DT_REF)
const Campo<TRegistroM110> kM110[] = {EFDPC_M110(TRegistroM110)};
const Campo<TRegistroM510> kM510[] = {EFDPC_M110(TRegistroM510)};
const Campo<TRegistroM220> kM220[] = {EFDPC_M110(TRegistroM220)};
const Campo<TRegistroM620> kM620[] = {EFDPC_M110(TRegistroM620)};
#undef EFDPC_M110
// Details of the adjustments above. Only the CST field depends on the contribution; M115 and M225
// use the PIS one, M515 and M625 the COFINS one.
#define EFDPC_M115(R, P)                                                                                  \
  NUM(R, DET_VALOR_AJ), COD(R, CST_##P), VD(R, DET_BC_CRED, 3), VD(R, DET_ALIQ, 4), DAT(R, DT_OPER_AJ), \
      TXT(R, DESC_AJ), TXT(R, COD_CTA), TXT(R, INFO_COMPL)
const Campo<TRegistroM115> kM115[] = {EFDPC_M115(TRegistroM115, PIS)};
const Campo<TRegistroM515> kM515[] = {EFDPC_M115(TRegistroM515, COFINS)};
const Campo<TRegistroM225> kM225[] = {EFDPC_M115(TRegistroM225, PIS)};
const Campo<TRegistroM625> kM625[] = {EFDPC_M115(TRegistroM625, COFINS)};
#undef EFDPC_M115
// No contribution parameter is needed, since M200 and M600 use the same field names.
#define EFDPC_M200(R)                                                                                        \
  NUM(R, VL_TOT_CONT_NC_PER), NUM(R, VL_TOT_CRED_DESC), NUM(R, VL_TOT_CRED_DESC_ANT), NUM(R, VL_TOT_CONT_NC_DEV), \
      NUM(R, VL_RET_NC), NUM(R, VL_OUT_DED_NC), NUM(R, VL_CONT_NC_REC), NUM(R, VL_TOT_CONT_CUM_PER),              \
      NUM(R, VL_RET_CUM), NUM(R, VL_OUT_DED_CUM), NUM(R, VL_CONT_CUM_REC), NUM(R, VL_TOT_CONT_REC)
const Campo<TRegistroM200> kM200[] = {EFDPC_M200(TRegistroM200)};
const Campo<TRegistroM600> kM600[] = {EFDPC_M200(TRegistroM600)};
#undef EFDPC_M200
#define EFDPC_M205(R) TXT(R, NUM_CAMPO, 2), TXT(R, COD_REC, 6), NUM(R, VL_DEBITO)
const Campo<TRegistroM205> kM205[] = {EFDPC_M205(TRegistroM205)};
const Campo<TRegistroM605> kM605[] = {EFDPC_M205(TRegistroM605)};
#undef EFDPC_M205
// M210/M610: the three base adjustments exist from layout 3.1.0 on.
#define EFDPC_M210(R, P)                                                                                        \
  COD(R, COD_CONT), NUM(R, VL_REC_BRT), NUM(R, VL_BC_CONT),                                                     \
      {.membro = &R::VL_AJUS_ACRES_BC_##P, .fill = F::Numero, .desde = vlVersao310},                            \
      {.membro = &R::VL_AJUS_REDUC_BC_##P, .fill = F::Numero, .desde = vlVersao310},                            \
      {.membro = &R::VL_BC_CONT_AJUS, .fill = F::Numero, .desde = vlVersao310}, VD(R, ALIQ_##P, 4),              \
      VD(R, QUANT_BC_##P, 3), VD(R, ALIQ_##P##_QUANT, 4), NUM(R, VL_CONT_APUR), NUM(R, VL_AJUS_ACRES),           \
      NUM(R, VL_AJUS_REDUC), VL(R, VL_CONT_DIFER), VL(R, VL_CONT_DIFER_ANT), NUM(R, VL_CONT_PER)
// The line has 15 fields from layout 3.1.0 on and 12 before it, as the three adjustments drop out.
// The fields after them shift by three places, so a line has to be read with the layout it was
// written for.
const Campo<TRegistroM210> kM210[] = {EFDPC_M210(TRegistroM210, PIS)};
const Campo<TRegistroM610> kM610[] = {EFDPC_M210(TRegistroM610, COFINS)};
#undef EFDPC_M210
#define EFDPC_M211(R) \
  COD(R, IND_TIP_COOP), NUM(R, VL_BC_CONT_ANT_EXC_COOP), NUM(R, VL_EXC_COOP_GER), NUM(R, VL_EXC_ESP_COOP), \
      NUM(R, VL_BC_CONT)
const Campo<TRegistroM211> kM211[] = {EFDPC_M211(TRegistroM211)};
const Campo<TRegistroM611> kM611[] = {EFDPC_M211(TRegistroM611)};
#undef EFDPC_M211
// Adjustments of the calculation base, apart from the M220 and M620 ones, which adjust the
// contribution itself.
#define EFDPC_M215(R)                                                                                         \
  COD(R, IND_AJ_BC), NUM(R, VL_AJ_BC), COD(R, COD_AJ_BC), TXT(R, NUM_DOC), TXT(R, DESCR_AJ_BC), DAT(R, DT_REF), \
      TXT(R, COD_CTA), TXT(R, CNPJ), TXT(R, INFO_COMPL)
const Campo<TRegistroM215> kM215[] = {EFDPC_M215(TRegistroM215)};
const Campo<TRegistroM615> kM615[] = {EFDPC_M215(TRegistroM615)};
#undef EFDPC_M215
#define EFDPC_M230(R) \
  TXT(R, CNPJ), NUM(R, VL_VEND), NUM(R, VL_NAO_RECEB), NUM(R, VL_CONT_DIF), NUM(R, VL_CRED_DIF), TXT(R, COD_CRED)
const Campo<TRegistroM230> kM230[] = {EFDPC_M230(TRegistroM230)};
const Campo<TRegistroM630> kM630[] = {EFDPC_M230(TRegistroM630)};
#undef EFDPC_M230
// PER_APUR is text while DT_RECEB is a date, so only the latter goes through the date fill.
#define EFDPC_M300(R)                                                                                         \
  COD(R, COD_CONT), NUM(R, VL_CONT_APUR_DIFER), COD(R, NAT_CRED_DESC), NUM(R, VL_CRED_DESC_DIFER),            \
      NUM(R, VL_CONT_DIFER_ANT), TXT(R, PER_APUR), DAT(R, DT_RECEB)
const Campo<TRegistroM300> kM300[] = {EFDPC_M300(TRegistroM300)};
const Campo<TRegistroM700> kM700[] = {EFDPC_M300(TRegistroM700)};
#undef EFDPC_M300
// Has no COFINS twin, hence a plain table without a macro. The rate uses the same fill as the
// amounts, not the four-decimal one of the other tables.
const Campo<TRegistroM350> kM350[] = {
    NUM(TRegistroM350, VL_TOT_FOL), NUM(TRegistroM350, VL_EXC_BC), NUM(TRegistroM350, VL_TOT_BC),
    NUM(TRegistroM350, ALIQ_PIS_FOL), NUM(TRegistroM350, VL_TOT_CONT_FOL),
};
// The CST, the account and the description are also the key that the two Localiza methods search
// by.
#define EFDPC_M400(R, P) COD(R, CST_##P), NUM(R, VL_TOT_REC), TXT(R, COD_CTA), TXT(R, DESC_COMPL)
const Campo<TRegistroM400> kM400[] = {EFDPC_M400(TRegistroM400, PIS)};
const Campo<TRegistroM800> kM800[] = {EFDPC_M400(TRegistroM800, COFINS)};
#undef EFDPC_M400
#define EFDPC_M410(R) TXT(R, NAT_REC), NUM(R, VL_REC), TXT(R, COD_CTA), TXT(R, DESC_COMPL)
const Campo<TRegistroM410> kM410[] = {EFDPC_M410(TRegistroM410)};
const Campo<TRegistroM810> kM810[] = {EFDPC_M410(TRegistroM810)};
#undef EFDPC_M410
#undef COD
#undef TXT
#undef DAT
#undef NUM
#undef VD
#undef VL

// The record codes with their counters. M001 and M990 are absent because they have no counter in
// this table. A record type added to the block needs a row here, or its counter is neither reset
// nor reported.
const Contador<TBloco_M> kContadoresM[] = {
    {"M100", &TBloco_M::RegistroM100Count}, {"M105", &TBloco_M::RegistroM105Count},
    {"M110", &TBloco_M::RegistroM110Count}, {"M115", &TBloco_M::RegistroM115Count},
    {"M200", &TBloco_M::RegistroM200Count}, {"M205", &TBloco_M::RegistroM205Count},
    {"M210", &TBloco_M::RegistroM210Count}, {"M211", &TBloco_M::RegistroM211Count},
    {"M215", &TBloco_M::RegistroM215Count}, {"M220", &TBloco_M::RegistroM220Count},
    {"M225", &TBloco_M::RegistroM225Count}, {"M230", &TBloco_M::RegistroM230Count},
    {"M300", &TBloco_M::RegistroM300Count}, {"M350", &TBloco_M::RegistroM350Count},
    {"M400", &TBloco_M::RegistroM400Count}, {"M410", &TBloco_M::RegistroM410Count},
    {"M500", &TBloco_M::RegistroM500Count}, {"M505", &TBloco_M::RegistroM505Count},
    {"M510", &TBloco_M::RegistroM510Count}, {"M515", &TBloco_M::RegistroM515Count},
    {"M600", &TBloco_M::RegistroM600Count}, {"M605", &TBloco_M::RegistroM605Count},
    {"M610", &TBloco_M::RegistroM610Count}, {"M611", &TBloco_M::RegistroM611Count},
    {"M615", &TBloco_M::RegistroM615Count}, {"M620", &TBloco_M::RegistroM620Count},
    {"M625", &TBloco_M::RegistroM625Count}, {"M630", &TBloco_M::RegistroM630Count},
    {"M700", &TBloco_M::RegistroM700Count}, {"M800", &TBloco_M::RegistroM800Count},
    {"M810", &TBloco_M::RegistroM810Count},
};

}  // namespace

// Starts an empty block: new root records, no text and counters at zero. References or pointers to
// earlier records, including those from the Localiza methods, are invalid afterwards.
void TBloco_M::LimpaRegistros() {
  m001_ = std::make_unique<TRegistroM001>();
  m990_ = std::make_unique<TRegistroM990>();
  Conteudo.clear();
  ZerarContadores(*this, kContadoresM);
}

// Writes the whole block in one go, unlike block I, which is written in rounds. Nothing is freed
// or marked as written, so a second call would write everything again and add to the same
// counters; LimpaRegistros comes before a new filling.
void TBloco_M::WriteRegistroM001() {
  if (!m001_) return;
  int& qtd = m990_->QTD_LIN_M;
  // Add only appends the text, so this line is counted by hand at the end of the method.
  Add(LFill("M001") + LFill(static_cast<int>(m001_->IND_MOV), 0));
  // Without data the block consists of M001 alone, whatever the lists hold.
  if (m001_->IND_MOV == imComDados) {
    const CtxLinha c = Contexto();
    // The pointer is tested first because the block may have no Bloco_0 attached. In that case the
    // company counts as no cooperative and M211 and M611 are left out.
    const bool cooperativa = Bloco_0 && Bloco_0->Registro0000().IND_NAT_PJ == indNatPJSocCooperativa;
    TRegistroM001& m = *m001_;

    // The credits (M100/M500) with their bases and adjustments.
    auto creditos = [&](const char* reg, const auto& campos, const auto& lista, int& cont, const char* r105,
                        const auto& c105, auto m105, int& cont105, const char* r110, const auto& c110, auto m110,
                        int& cont110, const char* r115, const auto& c115, auto m115, int& cont115) {
      // The children arrive as pointers to members, so one body serves PIS and COFINS. Example: an
      // M100 with two M105 and one M110 that has three M115 gives 1 + 2 + 1 + 3 = 7 lines, each
      // M115 right after its own M110.
      for (const auto& p : lista) {
        Gravar(reg, campos, *p, c, qtd);
        GravarLista(r105, c105, (*p).*m105, c, qtd, cont105);
        // The adjustments can't go through GravarLista like the bases: the details of each one
        // must be written before the next adjustment, so the loop is spelled out and the count
        // added after it.
        for (const auto& a : (*p).*m110) {
          Gravar(r110, c110, *a, c, qtd);
          GravarLista(r115, c115, (*a).*m115, c, qtd, cont115);
        }
        cont110 += ((*p).*m110).Count();
      }
      cont += lista.Count();
    };
    // The contribution due (M200/M600) with its family; M211/M611 for a cooperative only.
    auto apuracao = [&](const char* reg, const auto& campos, const auto& r, int& cont, const char* r205,
                        const auto& c205, const auto& l205, int& cont205, const char* r210, const auto& c210,
                        const auto& l210, int& cont210, const char* r211, const auto& c211, auto m211,
                        int& cont211, const char* r215, const auto& c215, auto m215, int& cont215,
                        const char* r220, const auto& c220, auto m220, int& cont220, const char* r225,
                        const auto& c225, auto m225, int& cont225, const char* r230, const auto& c230, auto m230,
                        int& cont230) {
      // The totals record is a single object, not a list, so it is written even when nothing in it
      // was filled and its counter goes up by exactly one.
      Gravar(reg, campos, r, c, qtd);
      ++cont;
      GravarLista(r205, c205, l205, c, qtd, cont205);
      for (const auto& p : l210) {
        Gravar(r210, c210, *p, c, qtd);
        if (cooperativa) {
          // M211 is a single record inside each M210, so a cooperative gets one per M210, filled
          // or not. It has to stand directly after its parent, before the base adjustments.
          Gravar(r211, c211, (*p).*m211, c, qtd);
          ++cont211;
        }
        GravarLista(r215, c215, (*p).*m215, c, qtd, cont215);
        // Example: an M210 with two M215, one M220 that has one M225, and one M230 gives 6 lines,
        // or 7 for a cooperative.
        for (const auto& a : (*p).*m220) {
          Gravar(r220, c220, *a, c, qtd);
          GravarLista(r225, c225, (*a).*m225, c, qtd, cont225);
        }
        cont220 += ((*p).*m220).Count();
        GravarLista(r230, c230, (*p).*m230, c, qtd, cont230);
      }
      cont210 += l210.Count();
    };
    // Takes a two-level family: each revenue record followed by its details, which hang from it
    // through the pointer m410.
    auto naoTributadas = [&](const char* reg, const auto& campos, const auto& lista, int& cont, const char* r410,
                             const auto& c410, auto m410, int& cont410) {
      for (const auto& p : lista) {
        Gravar(reg, campos, *p, c, qtd);
        GravarLista(r410, c410, (*p).*m410, c, qtd, cont410);
      }
      cont += lista.Count();
    };

    // From here on the calls follow the record numbers, and their order is the order of the lines
    // in the file. Codes, tables, members and counters are passed by position, and the counters
    // are all int: swapping two of them compiles but reports wrong totals.
    creditos("M100", kM100, m.RegistroM100, RegistroM100Count, "M105", kM105, &TRegistroM100::RegistroM105,
             RegistroM105Count, "M110", kM110, &TRegistroM100::RegistroM110, RegistroM110Count, "M115", kM115,
             &TRegistroM110::RegistroM115, RegistroM115Count);
    apuracao("M200", kM200, m.RegistroM200, RegistroM200Count, "M205", kM205, m.RegistroM200.RegistroM205,
             RegistroM205Count, "M210", kM210, m.RegistroM200.RegistroM210, RegistroM210Count, "M211", kM211,
             &TRegistroM210::RegistroM211, RegistroM211Count, "M215", kM215, &TRegistroM210::RegistroM215,
             RegistroM215Count, "M220", kM220, &TRegistroM210::RegistroM220, RegistroM220Count, "M225", kM225,
             &TRegistroM220::RegistroM225, RegistroM225Count, "M230", kM230, &TRegistroM210::RegistroM230,
             RegistroM230Count);
    // A flat list with no children, so GravarLista does all the work, the counting included.
    GravarLista("M300", kM300, m.RegistroM300, c, qtd, RegistroM300Count);
    // PIS on the payroll only when there is a payroll.
    if (m.RegistroM350.VL_TOT_FOL > Currency()) {
      // The test looks at the payroll total alone: if that is zero, the other M350 fields are not
      // written even when filled.
      Gravar("M350", kM350, m.RegistroM350, c, qtd);
      ++RegistroM350Count;
    }
    naoTributadas("M400", kM400, m.RegistroM400, RegistroM400Count, "M410", kM410, &TRegistroM400::RegistroM410,
                  RegistroM410Count);
    creditos("M500", kM500, m.RegistroM500, RegistroM500Count, "M505", kM505, &TRegistroM500::RegistroM505,
             RegistroM505Count, "M510", kM510, &TRegistroM500::RegistroM510, RegistroM510Count, "M515", kM515,
             &TRegistroM510::RegistroM515, RegistroM515Count);
    // The COFINS pass repeats the PIS one with its own members. With data indicated but nothing
    // filled, and no cooperative, the block has three lines so far: M001, M200 and M600.
    apuracao("M600", kM600, m.RegistroM600, RegistroM600Count, "M605", kM605, m.RegistroM600.RegistroM605,
             RegistroM605Count, "M610", kM610, m.RegistroM600.RegistroM610, RegistroM610Count, "M611", kM611,
             &TRegistroM610::RegistroM611, RegistroM611Count, "M615", kM615, &TRegistroM610::RegistroM615,
             RegistroM615Count, "M620", kM620, &TRegistroM610::RegistroM620, RegistroM620Count, "M625", kM625,
             &TRegistroM620::RegistroM625, RegistroM625Count, "M630", kM630, &TRegistroM610::RegistroM630,
             RegistroM630Count);
    GravarLista("M700", kM700, m.RegistroM700, c, qtd, RegistroM700Count);
    naoTributadas("M800", kM800, m.RegistroM800, RegistroM800Count, "M810", kM810, &TRegistroM800::RegistroM810,
                  RegistroM810Count);
  }
  // Counts the M001 line itself, with or without data. Doing it last is harmless, as the total is
  // first printed in M990.
  ++qtd;
}

void TBloco_M::WriteRegistroM990() {
  if (!m990_) return;
  // Raised before printing so that the total includes the closing line: a block without data has
  // M001 counted as 1, and M990 shows 2.
  ++m990_->QTD_LIN_M;
  Add(LFill("M990") + LFill(m990_->QTD_LIN_M, 0));
}

// Reads the counters that writing has raised, so a call before WriteRegistroM001 would find them
// all at zero.
void TBloco_M::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadoresM, e);
}

namespace {
// Pairs a record code with a function that obtains the record from the block and fills it by the
// same table used for writing. The lambda captures nothing, which lets it become a plain function
// pointer in a constant table.
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_M& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
#define LE_BASE(COD, Base, tabela, novo)                                                         \
  {COD, +[](TBloco_M& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {                          \
     LerCampos(l, tabela, static_cast<Base&>(b.novo()), c);                                       \
   }}
// The opening line has no field table; TZAZiSPED::LerAbertura reads it straight into the M001
// record.
#define LE_ABERTURA(COD, novo) \
  {COD, +[](TBloco_M& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.novo()); }}
// The rows are paired by contribution and do not show the order of the file. What counts is that
// each code goes with the table and the creator of the same record; a mismatch in the creator
// could fill the wrong record type.
const EntradaLeitura<TBloco_M> kLeituraTBloco_M[] = {
    LE_ABERTURA("M001", RegistroM001New),
    LE("M100", kM100, RegistroM100New),
    LE("M500", kM500, RegistroM500New),
    LE("M105", kM105, RegistroM105New),
    LE("M505", kM505, RegistroM505New),
    LE("M110", kM110, RegistroM110New),
    LE("M510", kM510, RegistroM510New),
    LE("M115", kM115, RegistroM115New),
    LE("M515", kM515, RegistroM515New),
    LE("M200", kM200, RegistroM200New),
    LE("M600", kM600, RegistroM600New),
    LE("M205", kM205, RegistroM205New),
    LE("M605", kM605, RegistroM605New),
    LE("M210", kM210, RegistroM210New),
    LE("M610", kM610, RegistroM610New),
    LE("M211", kM211, RegistroM211New),
    LE("M611", kM611, RegistroM611New),
    LE("M215", kM215, RegistroM215New),
    LE("M615", kM615, RegistroM615New),
    LE("M220", kM220, RegistroM220New),
    LE("M620", kM620, RegistroM620New),
    LE("M225", kM225, RegistroM225New),
    LE("M625", kM625, RegistroM625New),
    LE("M230", kM230, RegistroM230New),
    LE("M630", kM630, RegistroM630New),
    LE("M300", kM300, RegistroM300New),
    LE("M700", kM700, RegistroM700New),
    LE("M350", kM350, RegistroM350New),
    LE("M400", kM400, RegistroM400New),
    LE("M800", kM800, RegistroM800New),
    LE("M410", kM410, RegistroM410New),
    LE("M810", kM810, RegistroM810New),
};
#undef LE
#undef LE_BASE
#undef LE_ABERTURA
}  // namespace

// The only link between the reader and this block: a record that has no row in the table above has
// no code here to fill it.
bool TBloco_M::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_M, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
