/*
 * Writes Block C as lines of text and reads such lines back into records. Tables of Campo entries
 * describe the fields of a record in line order; the writing helpers build lines from them and
 * LerCampos fills records through them. WriteRegistroC001 walks the establishments and hands each
 * to writeFamilias, which puts child lines straight after their parent. These steps share the line
 * total kept in C990 and one counter for each record code, so WriteRegistroC990 has to come last.
 * LerRegistro picks the reader for a line from a table keyed by record code.
 */
#include "sped/efd_contribuicoes/blocks/classe/bloco_c.h"

#include "core/text.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_d.h"

namespace orvane::sped::contribuicoes {

namespace {

using F = Fill;
using V = Vazio;

// The unary plus turns the captureless lambda into a plain function pointer, which membro can hold
// just as it holds a pointer to a member. A function gives no member to store into, so
// EFDPC_LER_COD adds the reading half.
#define COD(R, campo) \
  {.membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)}
#define TXT(R, campo, ...) {.membro = &R::campo __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
// A text written as it is, refused when longer than `n` characters.
#define ATE(R, campo, n) {.membro = &R::campo, .nome = #campo, .maximo = n}
#define DAT(R, campo) {.membro = &R::campo, .fill = F::Data}
#define INT(R, campo, ...) {.membro = &R::campo, .fill = F::Inteiro __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
// V::SeZero leaves the field empty when the number is zero, where INT states no such rule. A CFOP
// of 5102 is written as 5102, and a CFOP of 0 as nothing between the separators.
#define INTZ(R, campo, n) {.membro = &R::campo, .fill = F::Inteiro, .tamanho = n, .vazio = V::SeZero, .nome = #campo}
#define NUM(R, campo) {.membro = &R::campo, .fill = F::Numero}
#define NUMZ(R, campo) {.membro = &R::campo, .fill = F::Numero, .vazio = V::SeZero}
#define NUMD(R, campo, d) {.membro = &R::campo, .fill = F::Numero, .decimais = d}
// DF, VD and VL pass the same member and decimals and differ in the fill mode, so changing one for
// another changes how a value is laid out. Where the tables below give decimals, values take 2,
// taxable quantities 3 and rates 4; the QTD of C170 takes 5.
#define DF(R, campo, d) {.membro = &R::campo, .fill = F::D, .decimais = d}
#define VD(R, campo, d) {.membro = &R::campo, .fill = F::VD, .decimais = d}
#define VL(R, campo, s, d) {.membro = &R::campo, .fill = F::VL, .tamanho = s, .decimais = d}
// NAT_BC_CRED: the position with two digits, bccVazio empty.
#define NAT(R) COD(R, NAT_BC_CRED)

// One bit for each value, so that several can be set together in CtxLinha::nulos. A field table
// names the bit it looks at in .flag, and the code that fills nulos has to use the same constant,
// so a further one must be the next free power of two.
constexpr unsigned kNulo1 = 1, kNulo2 = 2, kNulo3 = 4, kNulo4 = 8, kNulo5 = 16;

// C100: every value is empty when zero on the line of a cancelled, denied or
// invalidated document.
#define NA(campo) {.membro = &TRegistroC100::campo, .fill = F::Numero, .vazio = V::SeAnulado}
// The order of the entries is the order of the fields on the line. Moving or dropping one shifts
// the fields after it, both when writing and when reading, since the same table serves the two.
const Campo<TRegistroC100> kC100[] = {
    COD(TRegistroC100, IND_OPER),
    COD(TRegistroC100, IND_EMIT),
    TXT(TRegistroC100, COD_PART),
    TXT(TRegistroC100, COD_MOD),
    COD(TRegistroC100, COD_SIT),
    TXT(TRegistroC100, SER),
    TXT(TRegistroC100, NUM_DOC),
    TXT(TRegistroC100, CHV_NFE),
    DAT(TRegistroC100, DT_DOC),
    DAT(TRegistroC100, DT_E_S),
    NA(VL_DOC),
    // "Sem pagamento" is 9 before July 2012 and 2 from then on.
    {.membro = +[](const TRegistroC100& r, const CtxLinha& c) -> std::string {
       // The start of the period decides, not the date of the document. A period starting on 1
       // June 2012 gives "9"; one starting on 1 July 2012 already gives "2", because the
       // comparison is strict.
       if (r.IND_PGTO == tpSemPagamento) return c.dtIni < core::Date::fromCivil(2012, 7, 1) ? "9" : "2";
       return CodigoEnum(r.IND_PGTO);
     },
     .ler = +[](TRegistroC100& r, const std::string& t, const CtxLinha&) {
       // The older code 9 is matched by hand before the general enum reader is tried. A file of an
       // old period that is read and written again for the same period therefore gets its 9 back.
       r.IND_PGTO = t == "9" ? tpSemPagamento : LerEnum<TZAZiIndPgto>(t);
     }},
    NA(VL_DESC),
    NA(VL_ABAT_NT),
    NA(VL_MERC),
    COD(TRegistroC100, IND_FRT),
    NA(VL_FRT),
    NA(VL_SEG),
    NA(VL_OUT_DA),
    NA(VL_BC_ICMS),
    NA(VL_ICMS),
    NA(VL_BC_ICMS_ST),
    NA(VL_ICMS_ST),
    NA(VL_IPI),
    NA(VL_PIS),
    NA(VL_COFINS),
    NA(VL_PIS_ST),
    NA(VL_COFINS_ST),
};
#undef NA
const Campo<TRegistroC110> kC110[] = {TXT(TRegistroC110, COD_INF), TXT(TRegistroC110, TXT_COMPL)};
const Campo<TRegistroC111> kC111[] = {TXT(TRegistroC111, NUM_PROC), COD(TRegistroC111, IND_PROC)};
// The 20 on NUM_ACDRAW is an upper limit and not a width, so a shorter number is not filled up to
// it.
const Campo<TRegistroC120> kC120[] = {
    COD(TRegistroC120, COD_DOC_IMP), TXT(TRegistroC120, NUM_DOC__IMP), NUM(TRegistroC120, PIS_IMP),
    NUM(TRegistroC120, COFINS_IMP),  ATE(TRegistroC120, NUM_ACDRAW, 20),
};
// Each contribution has four positions for its calculation, a base with a percentage and a
// quantity with a rate per unit, and the line carries all of them however the item is taxed. The
// IPI base, rate and value are left empty at zero, while the ICMS amounts use plain NUM and have
// no such rule.
const Campo<TRegistroC170> kC170[] = {
    TXT(TRegistroC170, NUM_ITEM),         TXT(TRegistroC170, COD_ITEM),      TXT(TRegistroC170, DESCR_COMPL),
    VD(TRegistroC170, QTD, 5),            TXT(TRegistroC170, UNID),          NUM(TRegistroC170, VL_ITEM),
    NUM(TRegistroC170, VL_DESC),          COD(TRegistroC170, IND_MOV),       COD(TRegistroC170, CST_ICMS),
    TXT(TRegistroC170, CFOP, 4),          TXT(TRegistroC170, COD_NAT),       NUM(TRegistroC170, VL_BC_ICMS),
    NUM(TRegistroC170, ALIQ_ICMS),        NUM(TRegistroC170, VL_ICMS),       NUM(TRegistroC170, VL_BC_ICMS_ST),
    NUM(TRegistroC170, ALIQ_ST),          NUM(TRegistroC170, VL_ICMS_ST),    COD(TRegistroC170, IND_APUR),
    COD(TRegistroC170, CST_IPI),          TXT(TRegistroC170, COD_ENQ),       NUMZ(TRegistroC170, VL_BC_IPI),
    NUMZ(TRegistroC170, ALIQ_IPI),        NUMZ(TRegistroC170, VL_IPI),       COD(TRegistroC170, CST_PIS),
    VD(TRegistroC170, VL_BC_PIS, 2),      VD(TRegistroC170, ALIQ_PIS_PERC, 4), VD(TRegistroC170, QUANT_BC_PIS, 3),
    VD(TRegistroC170, ALIQ_PIS_R, 4),     NUM(TRegistroC170, VL_PIS),        COD(TRegistroC170, CST_COFINS),
    VD(TRegistroC170, VL_BC_COFINS, 2),   VD(TRegistroC170, ALIQ_COFINS_PERC, 4),
    VD(TRegistroC170, QUANT_BC_COFINS, 3), VD(TRegistroC170, ALIQ_COFINS_R, 4), NUM(TRegistroC170, VL_COFINS),
    TXT(TRegistroC170, COD_CTA),
};
// PIS comes first and COFINS second, with the same seven fields in each half apart from the shared
// head and tail. A percentage rate has a width of 8 here, which the rates of the other tables do
// not set.
const Campo<TRegistroC175> kC175[] = {
    TXT(TRegistroC175, CFOP, 4),            VL(TRegistroC175, VL_OPR, 0, 2),
    VL(TRegistroC175, VL_DESC, 0, 2),       COD(TRegistroC175, CST_PIS),
    VL(TRegistroC175, VL_BC_PIS, 0, 2),     VL(TRegistroC175, ALIQ_PIS, 8, 4),
    VD(TRegistroC175, QUANT_BC_PIS, 3),  VD(TRegistroC175, ALIQ_PIS_QUANT, 4),
    VL(TRegistroC175, VL_PIS, 0, 2),        COD(TRegistroC175, CST_COFINS),
    VL(TRegistroC175, VL_BC_COFINS, 0, 2),  VL(TRegistroC175, ALIQ_COFINS, 8, 4),
    VD(TRegistroC175, QUANT_BC_COFINS, 3), VD(TRegistroC175, ALIQ_COFINS_QUANT, 4),
    VL(TRegistroC175, VL_COFINS, 0, 2),     TXT(TRegistroC175, COD_CTA),
    TXT(TRegistroC175, INFO_COMPL),
};

const Campo<TRegistroC180> kC180[] = {
    TXT(TRegistroC180, COD_MOD, 2), DAT(TRegistroC180, DT_DOC_INI), DAT(TRegistroC180, DT_DOC_FIN),
    TXT(TRegistroC180, COD_ITEM),   TXT(TRegistroC180, COD_NCM),    TXT(TRegistroC180, EX_IPI),
    NUM(TRegistroC180, VL_TOT_ITEM),
};
const Campo<TRegistroC190> kC190[] = {
    TXT(TRegistroC190, COD_MOD, 2), DAT(TRegistroC190, DT_REF_INI), DAT(TRegistroC190, DT_REF_FIN),
    TXT(TRegistroC190, COD_ITEM),   TXT(TRegistroC190, COD_NCM),    TXT(TRegistroC190, EX_IPI),
    NUM(TRegistroC190, VL_TOT_ITEM),
};
// C181 and C185 have the same ten fields and differ in the members that hold the contribution, so
// one macro keeps them in step. The arguments are positional: a quantity and a rate passed in the
// wrong order could still compile, and would end up in each other's column.
#define EFDPC_C18X(R, CST, BC, ALIQ, QUANT, ALIQQ, VLR)                                                   \
  COD(R, CST), TXT(R, CFOP, 4), NUM(R, VL_ITEM), VL(R, VL_DESC, 0, 2), VL(R, BC, 0, 2), VD(R, ALIQ, 4), \
      VD(R, QUANT, 3), VD(R, ALIQQ, 4), VL(R, VLR, 0, 2), TXT(R, COD_CTA)
const Campo<TRegistroC181> kC181[] = {
    EFDPC_C18X(TRegistroC181, CST_PIS, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS)};
const Campo<TRegistroC185> kC185[] = {EFDPC_C18X(TRegistroC185, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS,
                                                 QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS)};
#undef EFDPC_C18X
// In C191 and C195 the CFOP is a number filled to four positions, while C181 and C185 hold it as
// text. These tables also open with the participant's CNPJ or CPF, so the macro above does not fit
// them.
const Campo<TRegistroC191> kC191[] = {
    TXT(TRegistroC191, CNPJ_CPF_PART), COD(TRegistroC191, CST_PIS),          INT(TRegistroC191, CFOP, 4),
    NUM(TRegistroC191, VL_ITEM),       VL(TRegistroC191, VL_DESC, 0, 2),     VL(TRegistroC191, VL_BC_PIS, 2, 2),
    VD(TRegistroC191, ALIQ_PIS, 4),    VD(TRegistroC191, QUANT_BC_PIS, 3), VD(TRegistroC191, ALIQ_PIS_QUANT, 4),
    VL(TRegistroC191, VL_PIS, 0, 2),   TXT(TRegistroC191, COD_CTA),
};
const Campo<TRegistroC195> kC195[] = {
    TXT(TRegistroC195, CNPJ_CPF_PART),  COD(TRegistroC195, CST_COFINS),          INT(TRegistroC195, CFOP, 4),
    NUM(TRegistroC195, VL_ITEM),        VL(TRegistroC195, VL_DESC, 0, 2),        VL(TRegistroC195, VL_BC_COFINS, 2, 2),
    VD(TRegistroC195, ALIQ_COFINS, 4),  VD(TRegistroC195, QUANT_BC_COFINS, 3), VD(TRegistroC195, ALIQ_COFINS_QUANT, 4),
    NUM(TRegistroC195, VL_COFINS),      TXT(TRegistroC195, COD_CTA),
};
const Campo<TRegistroC188> kC188[] = {TXT(TRegistroC188, NUM_PROC), COD(TRegistroC188, IND_PROC)};
const Campo<TRegistroC198> kC198[] = {TXT(TRegistroC198, NUM_PROC), COD(TRegistroC198, IND_PROC)};
const Campo<TRegistroC199> kC199[] = {
    COD(TRegistroC199, COD_DOC_IMP),   TXT(TRegistroC199, NUM_DOC__IMP), NUM(TRegistroC199, VL_PIS_IMP),
    NUM(TRegistroC199, VL_COFINS_IMP), ATE(TRegistroC199, NUM_ACDRAW, 20),
};

// Both document numbers are left empty at zero. A consolidation without a number range thus gets
// two empty fields instead of numbers filled out to six positions.
const Campo<TRegistroC380> kC380[] = {
    TXT(TRegistroC380, COD_MOD, 2),
    DAT(TRegistroC380, DT_DOC_INI),
    DAT(TRegistroC380, DT_DOC_FIN),
    {.membro = &TRegistroC380::NUM_DOC_INI, .fill = F::Inteiro, .tamanho = 6, .vazio = V::SeZero, .nome = "NUM_DOC_INI"},
    {.membro = &TRegistroC380::NUM_DOC_FIN, .fill = F::Inteiro, .tamanho = 6, .vazio = V::SeZero, .nome = "NUM_DOC_FIN"},
    NUM(TRegistroC380, VL_DOC),
    NUM(TRegistroC380, VL_DOC_CANC),
};
// Close to the shape of C181 but not the same: the item code stands where the CFOP was and there
// is no discount, which makes nine fields instead of ten.
#define EFDPC_C38X(R, CST, BC, ALIQ, QUANT, ALIQQ, VLR)                                                         \
  COD(R, CST), TXT(R, COD_ITEM), NUM(R, VL_ITEM), VL(R, BC, 0, 2), VD(R, ALIQ, 4), VD(R, QUANT, 3),            \
      VD(R, ALIQQ, 4), VL(R, VLR, 0, 2), TXT(R, COD_CTA)
const Campo<TRegistroC381> kC381[] = {
    EFDPC_C38X(TRegistroC381, CST_PIS, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS)};
const Campo<TRegistroC385> kC385[] = {EFDPC_C38X(TRegistroC385, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS,
                                                 QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS)};
#undef EFDPC_C38X
const Campo<TRegistroC395> kC395[] = {
    TXT(TRegistroC395, COD_MOD), TXT(TRegistroC395, COD_PART), TXT(TRegistroC395, SER), TXT(TRegistroC395, SUB_SER),
    TXT(TRegistroC395, NUM_DOC), DAT(TRegistroC395, DT_DOC),   NUM(TRegistroC395, VL_DOC),
};
// The credit base code, NAT_BC_CRED, appears once, before the PIS fields, and serves both
// contributions of the item.
const Campo<TRegistroC396> kC396[] = {
    TXT(TRegistroC396, COD_ITEM),     NUM(TRegistroC396, VL_ITEM),     NUM(TRegistroC396, VL_DESC),
    NAT(TRegistroC396),               COD(TRegistroC396, CST_PIS),     NUM(TRegistroC396, VL_BC_PIS),
    DF(TRegistroC396, ALIQ_PIS, 4),   NUM(TRegistroC396, VL_PIS),      COD(TRegistroC396, CST_COFINS),
    NUM(TRegistroC396, VL_BC_COFINS), DF(TRegistroC396, ALIQ_COFINS, 4), NUM(TRegistroC396, VL_COFINS),
    TXT(TRegistroC396, COD_CTA),
};
const Campo<TRegistroC400> kC400[] = {
    TXT(TRegistroC400, COD_MOD), TXT(TRegistroC400, ECF_MOD), TXT(TRegistroC400, ECF_FAB), INT(TRegistroC400, ECF_CX, 3),
};
const Campo<TRegistroC405> kC405[] = {
    DAT(TRegistroC405, DT_DOC), INT(TRegistroC405, CRO, 3),  INT(TRegistroC405, CRZ, 6),
    INT(TRegistroC405, NUM_COO_FIN, 6), NUM(TRegistroC405, GT_FIN), NUM(TRegistroC405, VL_BRT),
};
// The five values of C481, C485, C491 and C495: without a handler VD; with one
// D (N for the contribution), each empty when zero and its flag set.
#define EFDPC_VALORES(R, BC, ALIQ, QUANT, ALIQQ, VLR) \
  VD(R, BC, 2), VD(R, ALIQ, 4), VD(R, QUANT, 3), VD(R, ALIQQ, 4), VD(R, VLR, 2)
// The bits follow the order of the five flags a handler receives: base 1, rate 2, quantity 4, rate
// per unit 8, contribution 16. A flag only permits an empty field for a zero; an amount other than
// zero is written even with its flag set.
#define EFDPC_VALORES_H(R, BC, ALIQ, QUANT, ALIQQ, VLR)                                          \
  {.membro = &R::BC, .fill = F::D, .decimais = 2, .vazio = V::SeFlag, .flag = kNulo1},           \
      {.membro = &R::ALIQ, .fill = F::D, .decimais = 4, .vazio = V::SeFlag, .flag = kNulo2},     \
      {.membro = &R::QUANT, .fill = F::D, .decimais = 3, .vazio = V::SeFlag, .flag = kNulo3},    \
      {.membro = &R::ALIQQ, .fill = F::D, .decimais = 4, .vazio = V::SeFlag, .flag = kNulo4},    \
      {.membro = &R::VLR, .fill = F::Numero, .vazio = V::SeFlag, .flag = kNulo5}
// M is the name of the macro that supplies the five values. Passing it in lets one description of
// the line produce both the plain table and the handler table, so a field added here reaches both.
#define EFDPC_C48X(M, R, CST, BC, ALIQ, QUANT, ALIQQ, VLR) \
  COD(R, CST), NUM(R, VL_ITEM), M(R, BC, ALIQ, QUANT, ALIQQ, VLR), TXT(R, COD_ITEM), TXT(R, COD_CTA)
// A consolidation without CFOP leaves the field empty (no "0000", which the CFOP table lacks).
#define EFDPC_C49X(M, R, CST, BC, ALIQ, QUANT, ALIQQ, VLR)                                           \
  TXT(R, COD_ITEM), COD(R, CST), INTZ(R, CFOP, 4), NUM(R, VL_ITEM), M(R, BC, ALIQ, QUANT, ALIQQ, VLR), \
      TXT(R, COD_CTA)
// A macro counts its arguments before it expands them, so EFDPC_C48X called directly with
// EFDPC_PIS would see one argument where it needs five. Going through __VA_ARGS__ expands the list
// first, and M(...) is then scanned again with its commas in place.
#define EFDPC_EXPANDE(M, ...) M(__VA_ARGS__)
#define EFDPC_PIS VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS
#define EFDPC_COFINS VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS
const Campo<TRegistroC481> kC481[] = {EFDPC_EXPANDE(EFDPC_C48X, EFDPC_VALORES, TRegistroC481, CST_PIS, EFDPC_PIS)};
// The tables ending in h are for writing only, and comEvento picks them when a before-write
// handler is set. Reading always goes through the plain ones, so the two must list the same fields
// in the same order.
const Campo<TRegistroC481> kC481h[] = {EFDPC_EXPANDE(EFDPC_C48X, EFDPC_VALORES_H, TRegistroC481, CST_PIS, EFDPC_PIS)};
const Campo<TRegistroC485> kC485[] = {EFDPC_EXPANDE(EFDPC_C48X, EFDPC_VALORES, TRegistroC485, CST_COFINS, EFDPC_COFINS)};
const Campo<TRegistroC485> kC485h[] = {EFDPC_EXPANDE(EFDPC_C48X, EFDPC_VALORES_H, TRegistroC485, CST_COFINS, EFDPC_COFINS)};
const Campo<TRegistroC491> kC491[] = {EFDPC_EXPANDE(EFDPC_C49X, EFDPC_VALORES, TRegistroC491, CST_PIS, EFDPC_PIS)};
const Campo<TRegistroC491> kC491h[] = {EFDPC_EXPANDE(EFDPC_C49X, EFDPC_VALORES_H, TRegistroC491, CST_PIS, EFDPC_PIS)};
const Campo<TRegistroC495> kC495[] = {EFDPC_EXPANDE(EFDPC_C49X, EFDPC_VALORES, TRegistroC495, CST_COFINS, EFDPC_COFINS)};
const Campo<TRegistroC495> kC495h[] = {EFDPC_EXPANDE(EFDPC_C49X, EFDPC_VALORES_H, TRegistroC495, CST_COFINS, EFDPC_COFINS)};
#undef EFDPC_PIS
#undef EFDPC_EXPANDE
#undef EFDPC_COFINS
#undef EFDPC_C48X
#undef EFDPC_C49X
#undef EFDPC_VALORES
#undef EFDPC_VALORES_H
const Campo<TRegistroC489> kC489[] = {TXT(TRegistroC489, NUM_PROC), COD(TRegistroC489, IND_PROC)};
const Campo<TRegistroC490> kC490[] = {
    DAT(TRegistroC490, DT_DOC_INI), DAT(TRegistroC490, DT_DOC_FIN), TXT(TRegistroC490, COD_MOD)};
const Campo<TRegistroC499> kC499[] = {TXT(TRegistroC499, NUM_PROC), COD(TRegistroC499, IND_PROC)};

// The last field, CHV_DOCe, is tied by .desde to layout version vlVersao320. The other entries
// carry no such bound, and the key stands at the end, so the positions before it are the same with
// or without it.
const Campo<TRegistroC500> kC500[] = {
    TXT(TRegistroC500, COD_PART),  TXT(TRegistroC500, COD_MOD, 2), COD(TRegistroC500, COD_SIT),
    TXT(TRegistroC500, SER),       INT(TRegistroC500, SUB, 3),     INT(TRegistroC500, NUM_DOC, 9),
    DAT(TRegistroC500, DT_DOC),    DAT(TRegistroC500, DT_ENT),     NUM(TRegistroC500, VL_DOC),
    NUM(TRegistroC500, VL_ICMS),   TXT(TRegistroC500, COD_INF),    NUM(TRegistroC500, VL_PIS),
    NUM(TRegistroC500, VL_COFINS), {.membro = &TRegistroC500::CHV_DOCe, .desde = vlVersao320},
};
const Campo<TRegistroC501> kC501[] = {
    COD(TRegistroC501, CST_PIS),  NUM(TRegistroC501, VL_ITEM), NAT(TRegistroC501),         NUM(TRegistroC501, VL_BC_PIS),
    DF(TRegistroC501, ALIQ_PIS, 4), NUM(TRegistroC501, VL_PIS), TXT(TRegistroC501, COD_CTA),
};
const Campo<TRegistroC505> kC505[] = {
    COD(TRegistroC505, CST_COFINS),   NUM(TRegistroC505, VL_ITEM),   NAT(TRegistroC505),
    NUM(TRegistroC505, VL_BC_COFINS), DF(TRegistroC505, ALIQ_COFINS, 4), NUM(TRegistroC505, VL_COFINS),
    TXT(TRegistroC505, COD_CTA),
};
const Campo<TRegistroC509> kC509[] = {TXT(TRegistroC509, NUM_PROC), COD(TRegistroC509, IND_PROC)};
// The quantities of consumers and cancellations and the consumption have no width, unlike the
// municipality, subseries and class codes, whose lengths are set to 7, 3 and 2.
const Campo<TRegistroC600> kC600[] = {
    TXT(TRegistroC600, COD_MOD, 2), INT(TRegistroC600, COD_MUN, 7), TXT(TRegistroC600, SER),
    INT(TRegistroC600, SUB, 3),     INT(TRegistroC600, COD_CONS, 2), INT(TRegistroC600, QTD_CONS),
    INT(TRegistroC600, QTD_CANC),   DAT(TRegistroC600, DT_DOC),     NUM(TRegistroC600, VL_DOC),
    NUM(TRegistroC600, VL_DESC),    INT(TRegistroC600, CONS),       NUM(TRegistroC600, VL_FORN),
    NUM(TRegistroC600, VL_SERV_NT), NUM(TRegistroC600, VL_TERC),    NUM(TRegistroC600, VL_DA),
    NUM(TRegistroC600, VL_BC_ICMS), NUM(TRegistroC600, VL_ICMS),    NUM(TRegistroC600, VL_BC_ICMS_ST),
    NUM(TRegistroC600, VL_ICMS_ST), NUM(TRegistroC600, VL_PIS),     NUM(TRegistroC600, VL_COFINS),
};
const Campo<TRegistroC601> kC601[] = {
    COD(TRegistroC601, CST_PIS), NUM(TRegistroC601, VL_ITEM), NUM(TRegistroC601, VL_BC_PIS),
    DF(TRegistroC601, ALIQ_PIS, 4), NUM(TRegistroC601, VL_PIS), TXT(TRegistroC601, COD_CTA),
};
const Campo<TRegistroC605> kC605[] = {
    COD(TRegistroC605, CST_COFINS), NUM(TRegistroC605, VL_ITEM), NUM(TRegistroC605, VL_BC_COFINS),
    DF(TRegistroC605, ALIQ_COFINS, 4), NUM(TRegistroC605, VL_COFINS), TXT(TRegistroC605, COD_CTA),
};
const Campo<TRegistroC609> kC609[] = {TXT(TRegistroC609, NUM_PROC), COD(TRegistroC609, IND_PROC)};
const Campo<TRegistroC860> kC860[] = {
    TXT(TRegistroC860, COD_MOD, 2), INT(TRegistroC860, NR_SAT, 9), DAT(TRegistroC860, DT_DOC),
    INT(TRegistroC860, DOC_INI, 6), INT(TRegistroC860, DOC_FIM, 6),
};
// C870: the rate of a situation taxed by substitution ("05") is empty when zero
// (flag 1 for PIS, flag 2 for COFINS, set per record).
const Campo<TRegistroC870> kC870[] = {
    TXT(TRegistroC870, COD_ITEM),
    TXT(TRegistroC870, CFOP, 4),
    NUM(TRegistroC870, VL_ITEM),
    NUM(TRegistroC870, VL_DESC),
    COD(TRegistroC870, CST_PIS),
    NUM(TRegistroC870, VL_BC_PIS),
    {.membro = &TRegistroC870::ALIQ_PIS, .fill = F::D, .decimais = 4, .vazio = V::SeFlag, .flag = kNulo1},
    NUM(TRegistroC870, VL_PIS),
    COD(TRegistroC870, CST_COFINS),
    NUM(TRegistroC870, VL_BC_COFINS),
    {.membro = &TRegistroC870::ALIQ_COFINS, .fill = F::D, .decimais = 4, .vazio = V::SeFlag, .flag = kNulo2},
    NUM(TRegistroC870, VL_COFINS),
    TXT(TRegistroC870, COD_CTA),
};
// C880 is the counterpart of C870 for items taxed by quantity: it has a quantity and a rate per
// unit where C870 has a base and a percentage. It uses no flags, so no situation code empties a
// rate here.
const Campo<TRegistroC880> kC880[] = {
    TXT(TRegistroC880, COD_ITEM),           TXT(TRegistroC880, CFOP, 4),
    NUM(TRegistroC880, VL_ITEM),            COD(TRegistroC880, CST_PIS),
    DF(TRegistroC880, QUANT_BC_PIS, 3),   DF(TRegistroC880, ALIQ_PIS_QUANT, 4),
    NUM(TRegistroC880, VL_PIS),             COD(TRegistroC880, CST_COFINS),
    DF(TRegistroC880, QUANT_BC_COFINS, 3), DF(TRegistroC880, ALIQ_COFINS_QUANT, 4),
    NUM(TRegistroC880, VL_COFINS),          TXT(TRegistroC880, COD_CTA),
};
const Campo<TRegistroC890> kC890[] = {TXT(TRegistroC890, NUM_PROC), COD(TRegistroC890, IND_PROC)};

#undef COD
#undef TXT
#undef DAT
#undef INT
#undef INTZ
#undef NUM
#undef NUMZ
#undef NUMD
#undef DF
#undef VD
#undef VL
#undef NAT

// The punctuation is taken out only while the line is built. The record keeps the CNPJ as it was
// given, and so the message of the check in WriteRegistroC001 can quote what was typed.
const Campo<TRegistroC010> kC010[] = {
    // The CNPJ as the check reads it, so a punctuated one keeps all its digits.
    {.membro = +[](const TRegistroC010& r, const CtxLinha&) { return CnpjSemPontuacao(r.CNPJ); },
     .tamanho = 14,
     .ler = +[](TRegistroC010& r, const std::string& t, const CtxLinha&) { r.CNPJ = t; },
     .nome = "CNPJ"},
    {.membro = +[](const TRegistroC010& r, const CtxLinha&) { return CodigoEnum(r.IND_ESCRI); },
     EFDPC_LER_COD(TRegistroC010, IND_ESCRI)},
};

// Every counter of the block in file order; C800 to C830 are never written.
const Contador<TBloco_C> kContadoresC[] = {
    {"C010", &TBloco_C::RegistroC010Count},
    {"C100", &TBloco_C::RegistroC100Count},
    {"C110", &TBloco_C::RegistroC110Count},
    {"C111", &TBloco_C::RegistroC111Count},
    {"C120", &TBloco_C::RegistroC120Count},
    {"C170", &TBloco_C::RegistroC170Count},
    {"C175", &TBloco_C::RegistroC175Count},
    {"C180", &TBloco_C::RegistroC180Count},
    {"C181", &TBloco_C::RegistroC181Count},
    {"C185", &TBloco_C::RegistroC185Count},
    {"C188", &TBloco_C::RegistroC188Count},
    {"C190", &TBloco_C::RegistroC190Count},
    {"C191", &TBloco_C::RegistroC191Count},
    {"C195", &TBloco_C::RegistroC195Count},
    {"C198", &TBloco_C::RegistroC198Count},
    {"C199", &TBloco_C::RegistroC199Count},
    {"C380", &TBloco_C::RegistroC380Count},
    {"C381", &TBloco_C::RegistroC381Count},
    {"C385", &TBloco_C::RegistroC385Count},
    {"C395", &TBloco_C::RegistroC395Count},
    {"C396", &TBloco_C::RegistroC396Count},
    {"C400", &TBloco_C::RegistroC400Count},
    {"C405", &TBloco_C::RegistroC405Count},
    {"C481", &TBloco_C::RegistroC481Count},
    {"C485", &TBloco_C::RegistroC485Count},
    {"C489", &TBloco_C::RegistroC489Count},
    {"C490", &TBloco_C::RegistroC490Count},
    {"C491", &TBloco_C::RegistroC491Count},
    {"C495", &TBloco_C::RegistroC495Count},
    {"C499", &TBloco_C::RegistroC499Count},
    {"C500", &TBloco_C::RegistroC500Count},
    {"C501", &TBloco_C::RegistroC501Count},
    {"C505", &TBloco_C::RegistroC505Count},
    {"C509", &TBloco_C::RegistroC509Count},
    {"C600", &TBloco_C::RegistroC600Count},
    {"C601", &TBloco_C::RegistroC601Count},
    {"C605", &TBloco_C::RegistroC605Count},
    {"C609", &TBloco_C::RegistroC609Count},
    {"C800", &TBloco_C::RegistroC800Count, false},
    {"C810", &TBloco_C::RegistroC810Count, false},
    {"C820", &TBloco_C::RegistroC820Count, false},
    {"C830", &TBloco_C::RegistroC830Count, false},
    {"C860", &TBloco_C::RegistroC860Count},
    {"C870", &TBloco_C::RegistroC870Count},
    {"C880", &TBloco_C::RegistroC880Count},
    {"C890", &TBloco_C::RegistroC890Count},
};

}  // namespace

// Both records are replaced, so references obtained earlier from the old tree are no longer valid.
// The counters have to go back to zero in the same step, because RegistroC010Count is also the
// position where writing resumes: a 3 left over from the last run would make the next one skip its
// first three establishments.
void TBloco_C::LimpaRegistros() {
  c001_ = std::make_unique<TRegistroC001>();
  c990_ = std::make_unique<TRegistroC990>();
  Conteudo.clear();
  ZerarContadores(*this, kContadoresC);
}

// Can be called again whenever more data has been added. The line total shows whether the opening
// line is already out, and RegistroC010Count shows how many establishments are done. With 2 of 5
// done, the loop starts at index 2 and writes the remaining three.
void TBloco_C::WriteRegistroC001() {
  int& qtd = c990_->QTD_LIN_C;
  if (qtd == 0) Gravar(LFill("C001") + LFill(static_cast<int>(c001_->IND_MOV), 0), qtd);
  // A block marked as having no data ends here with just its opening line, even if establishments
  // were put in the list.
  if (c001_->IND_MOV != imComDados) return;
  TLista<TRegistroC010>& lista = c001_->RegistroC010;
  const int n = lista.Count();
  const int k = RegistroC010Count;
  if (k < n) {
    const CtxLinha c = Contexto();
    for (int i = k; i < n; ++i) {
      TRegistroC010& e = lista.Items(i);
      Check(CnpjAceito(e.CNPJ),
            "(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.CNPJ});
      // The C010 line has to be added before writeFamilias runs, since the records that follow
      // belong to the last C010 above them. Add is not given the total, so this line is counted by
      // hand below.
      Add(MontarLinha(*this, "C010", kC010, e, c));
      writeFamilias(e);
      ++qtd;
    }
    RegistroC010Count = n;
  } else if (k > 0) {
    // No new establishment since the last call, so the last one written is visited again for what
    // has been added to it. Its C010 line is not repeated, and k > 0 keeps the index valid.
    writeFamilias(lista.Items(k - 1));
  }
}

// Writes everything below one establishment, family by family in ascending record code. The
// context c is shared by the ordinary lines, and a line that needs marks of its own gets a changed
// copy. Counters are added to and never set, because the method runs for several establishments
// and may run more than once for the same one.
void TBloco_C::writeFamilias(TRegistroC010& e) {
  int& qtd = c990_->QTD_LIN_C;
  const CtxLinha c = Contexto();

  for (const auto& p : e.RegistroC100) {
    TRegistroC100& r = *p;
    // A copy for each document, so the mark of a cancelled one does not carry over to the next.
    // The child records below still receive c and are written under the ordinary rules.
    CtxLinha cd = c;
    cd.anulado = r.COD_SIT == sdfCancelado || r.COD_SIT == sdfExtCancelado || r.COD_SIT == sdfDenegado ||
                 r.COD_SIT == sdfInutilizado;
    // The record itself is changed, not just its line. Clearing the amounts is needed as well as
    // the mark, because V::SeAnulado empties only zeros: a VL_DOC of 150.00 left in place would
    // still be written. An amount added to kC100 with the NA macro therefore has to be added to
    // this list too.
    if (cd.anulado) {
      r.DT_DOC = r.DT_E_S = core::Date();
      r.IND_FRT = tfNenhum;
      r.IND_PGTO = tpNenhum;
      r.COD_PART.clear();
      for (core::Currency* v : {&r.VL_DOC, &r.VL_DESC, &r.VL_ABAT_NT, &r.VL_MERC, &r.VL_FRT, &r.VL_SEG, &r.VL_OUT_DA,
                                &r.VL_BC_ICMS, &r.VL_ICMS, &r.VL_BC_ICMS_ST, &r.VL_ICMS_ST, &r.VL_IPI, &r.VL_PIS,
                                &r.VL_COFINS, &r.VL_PIS_ST, &r.VL_COFINS_ST})
        *v = core::Currency();
      // A cancelled or denied note was issued under its access key and keeps it on the line. An
      // invalidated number never became a note, so the key is removed.
      if (r.COD_SIT == sdfInutilizado) r.CHV_NFE.clear();
    }
    Add(MontarLinha(*this, "C100", kC100, r, cd));
    GravarLista("C110", kC110, r.RegistroC110, c, qtd, RegistroC110Count);
    GravarLista("C111", kC111, r.RegistroC111, c, qtd, RegistroC111Count);
    GravarLista("C120", kC120, r.RegistroC120, c, qtd, RegistroC120Count);
    GravarLista("C170", kC170, r.RegistroC170, c, qtd, RegistroC170Count);
    GravarLista("C175", kC175, r.RegistroC175, c, qtd, RegistroC175Count);
    ++qtd;
  }
  // The count has to be taken before the list is emptied, or it would add zero. Emptying it keeps
  // a later visit to the same establishment from writing these documents again, and references to
  // them end here.
  RegistroC100Count += e.RegistroC100.Count();
  e.RegistroC100.Clear();

  // The lambda writes the children of one C180, so each parent line is followed by its own details
  // before the next parent comes. It captures the counters and the total by reference, and an
  // empty child list adds no lines.
  GravarFamilia("C180", kC180, e.RegistroC180, c, qtd, RegistroC180Count, [&](const TRegistroC180& p) {
    GravarLista("C181", kC181, p.RegistroC181, c, qtd, RegistroC181Count);
    GravarLista("C185", kC185, p.RegistroC185, c, qtd, RegistroC185Count);
    GravarLista("C188", kC188, p.RegistroC188, c, qtd, RegistroC188Count);
  });

  // Here the children include C199, the import documents, which the C180 family does not have.
  GravarFamilia("C190", kC190, e.RegistroC190, c, qtd, RegistroC190Count, [&](const TRegistroC190& p) {
    GravarLista("C191", kC191, p.RegistroC191, c, qtd, RegistroC191Count);
    GravarLista("C195", kC195, p.RegistroC195, c, qtd, RegistroC195Count);
    GravarLista("C198", kC198, p.RegistroC198, c, qtd, RegistroC198Count);
    GravarLista("C199", kC199, p.RegistroC199, c, qtd, RegistroC199Count);
  });

  GravarFamilia("C380", kC380, e.RegistroC380, c, qtd, RegistroC380Count, [&](const TRegistroC380& p) {
    GravarLista("C381", kC381, p.RegistroC381, c, qtd, RegistroC381Count);
    GravarLista("C385", kC385, p.RegistroC385, c, qtd, RegistroC385Count);
  });

  GravarFamilia("C395", kC395, e.RegistroC395, c, qtd, RegistroC395Count, [&](const TRegistroC395& p) {
    GravarLista("C396", kC396, p.RegistroC396, c, qtd, RegistroC396Count);
  });

  // A record handed to a before-write handler is read again after it.
  auto comEvento = [&](const char* reg, const auto& semH, const auto& comH, const auto& lista, const auto& handler,
                       int& contador) {
    // The handler belongs to the block and not to the record, so one call uses a single table
    // throughout, comH or semH.
    for (const auto& x : lista) {
      if (handler) {
        CtxLinha ch = c;
        // The flags start as false for every record. A handler that sets none leaves nulos at 0,
        // and the zeros of that record are then written as zeros.
        bool n1 = false, n2 = false, n3 = false, n4 = false, n5 = false;
        // The handler receives the record by reference and may change it, so it has to run before
        // the line is built.
        handler(*x, n1, n2, n3, n4, n5);
        // Turns the five flags into the bits that EFDPC_VALORES_H tests. With n2 and n5 set the
        // result is 2 | 16 = 18: the rate and the contribution are left empty if they are zero,
        // and the other three values are written in any case.
        ch.nulos = (n1 ? kNulo1 : 0) | (n2 ? kNulo2 : 0) | (n3 ? kNulo3 : 0) | (n4 ? kNulo4 : 0) | (n5 ? kNulo5 : 0);
        Gravar(reg, comH, *x, ch, qtd);
      } else {
        Gravar(reg, semH, *x, c, qtd);
      }
    }
    contador += lista.Count();
  };

  // This family has three levels. Each C405 is written in a loop of its own because its C481 and
  // C485 lines must follow it before the next C405, while C489 belongs to the C400 and comes after
  // all of them.
  GravarFamilia("C400", kC400, e.RegistroC400, c, qtd, RegistroC400Count, [&](TRegistroC400& p) {
    for (const auto& z : p.RegistroC405) {
      Gravar("C405", kC405, *z, c, qtd);
      comEvento("C481", kC481, kC481h, z->RegistroC481, OnBeforeWriteRegistroC481, RegistroC481Count);
      comEvento("C485", kC485, kC485h, z->RegistroC485, OnBeforeWriteRegistroC485, RegistroC485Count);
    }
    RegistroC405Count += p.RegistroC405.Count();
    GravarLista("C489", kC489, p.RegistroC489, c, qtd, RegistroC489Count);
  });

  // The parameter is not const here, unlike in the families without handlers, because a handler
  // may change the C491 and C495 records below it.
  GravarFamilia("C490", kC490, e.RegistroC490, c, qtd, RegistroC490Count, [&](TRegistroC490& p) {
    comEvento("C491", kC491, kC491h, p.RegistroC491, OnBeforeWriteRegistroC491, RegistroC491Count);
    comEvento("C495", kC495, kC495h, p.RegistroC495, OnBeforeWriteRegistroC495, RegistroC495Count);
    GravarLista("C499", kC499, p.RegistroC499, c, qtd, RegistroC499Count);
  });

  GravarFamilia("C500", kC500, e.RegistroC500, c, qtd, RegistroC500Count, [&](const TRegistroC500& p) {
    GravarLista("C501", kC501, p.RegistroC501, c, qtd, RegistroC501Count);
    GravarLista("C505", kC505, p.RegistroC505, c, qtd, RegistroC505Count);
    GravarLista("C509", kC509, p.RegistroC509, c, qtd, RegistroC509Count);
  });

  GravarFamilia("C600", kC600, e.RegistroC600, c, qtd, RegistroC600Count, [&](const TRegistroC600& p) {
    GravarLista("C601", kC601, p.RegistroC601, c, qtd, RegistroC601Count);
    GravarLista("C605", kC605, p.RegistroC605, c, qtd, RegistroC605Count);
    GravarLista("C609", kC609, p.RegistroC609, c, qtd, RegistroC609Count);
  });

  // The C860 family is written only for periods starting on 1 May 2015 or later, that day
  // included. For an earlier period its records produce no lines and add nothing to the counters.
  if (DT_INI >= core::Date::fromCivil(2015, 5, 1)) {
    GravarFamilia("C860", kC860, e.RegistroC860, c, qtd, RegistroC860Count, [&](TRegistroC860& p) {
      for (const auto& x : p.RegistroC870) {
        // The marks come from the situation codes of each item, with no handler involved. If only
        // PIS is taxed by substitution, nulos is 1: a zero PIS rate is left empty and a zero
        // COFINS rate is still written. In kC870 the second bit stands for the COFINS rate, not
        // for the second value as in C481.
        CtxLinha c870 = c;
        c870.nulos = (x->CST_PIS == stpisValorAliquotaPorST ? kNulo1 : 0) |
                     (x->CST_COFINS == stcofinsValorAliquotaPorST ? kNulo2 : 0);
        Gravar("C870", kC870, *x, c870, qtd);
      }
      RegistroC870Count += p.RegistroC870.Count();
      GravarLista("C880", kC880, p.RegistroC880, c, qtd, RegistroC880Count);
      GravarLista("C890", kC890, p.RegistroC890, c, qtd, RegistroC890Count);
    });
  }
}

// Closes the block, so it belongs after the last WriteRegistroC001 and should run once: every call
// raises the total and adds another closing line.
void TBloco_C::WriteRegistroC990() {
  // C800 to C830 are not written by this file; a branch's records that hold
  // them are reported rather than dropped without a word.
  for (const auto& e : c001_->RegistroC010) {
    // There is one message for each establishment, not for each record. A branch holding three
    // C800 records is reported once, with its CNPJ and the number 3.
    if (e->RegistroC800.Count() > 0)
      Check(false,
            "(C-800) ESTABELECIMENTO %s: %s registro(s) C800 (com seus C810, C820 e C830) não foram gravados no "
            "arquivo!",
            {e->CNPJ, std::to_string(e->RegistroC800.Count())});
  }
  // The closing line counts itself, so the total is raised before it is printed. After 10 lines,
  // C990 says 11.
  ++c990_->QTD_LIN_C;
  Add(LFill("C990") + LFill(c990_->QTD_LIN_C, 0));
}

// Relies on the same kContadoresC table that LimpaRegistros uses to reset the counters. A record
// type added to the block needs a row there, or its counter would be neither reset nor reported.
void TBloco_C::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadoresC, e);
}

namespace {
// The record is created first, through the block's own New method, and then filled from the line.
// A record that is read is therefore attached by the same rule as one added by a caller, and lines
// have to arrive in file order, parents before children.
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_C& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
#define LE_BASE(COD, Base, tabela, novo)                                                         \
  {COD, +[](TBloco_C& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {                          \
     LerCampos(l, tabela, static_cast<Base&>(b.novo()), c);                                       \
   }}
// C001 has no field table and goes through the opening reader of the base class. That one needs no
// line context, so the parameter is left unnamed.
#define LE_ABERTURA(COD, novo) \
  {COD, +[](TBloco_C& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.novo()); }}
// The earlier macros of these names were undefined above, which allows these shorter ones. They
// set no width or field name, since their tables never build a line.
#define COD(R, campo) \
  {.membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)}
#define TXT(R, campo) {.membro = &R::campo}
#define DAT(R, campo) {.membro = &R::campo, .fill = Fill::Data}
#define INT(R, campo) {.membro = &R::campo, .fill = Fill::Inteiro}
#define NUM(R, campo) {.membro = &R::campo, .fill = Fill::Numero}
// C800 to C830 are read but not written: their tables serve the reading only.
const Campo<TRegistroC800> kC800[] = {
    TXT(TRegistroC800, COD_MOD), COD(TRegistroC800, COD_SIT), INT(TRegistroC800, NUM_CFE),
    DAT(TRegistroC800, DT_DOC),  NUM(TRegistroC800, VL_CFE),
};
// C810 holds a base and a percentage and C820 a quantity and a rate per unit. The two lines have
// the same number of fields, so a table used for the wrong code would fill the record without any
// shift to give it away.
const Campo<TRegistroC810> kC810[] = {
    TXT(TRegistroC810, CFOP),         NUM(TRegistroC810, VL_ITEM),    TXT(TRegistroC810, COD_ITEM),
    COD(TRegistroC810, CST_PIS),      NUM(TRegistroC810, VL_BC_PIS),  NUM(TRegistroC810, ALIQ_PIS),
    NUM(TRegistroC810, VL_PIS),       COD(TRegistroC810, CST_COFINS), NUM(TRegistroC810, VL_BC_COFINS),
    NUM(TRegistroC810, ALIQ_COFINS),  NUM(TRegistroC810, VL_COFINS),  TXT(TRegistroC810, COD_CTA),
};
const Campo<TRegistroC820> kC820[] = {
    TXT(TRegistroC820, CFOP),              NUM(TRegistroC820, VL_ITEM),         TXT(TRegistroC820, COD_ITEM),
    COD(TRegistroC820, CST_PIS),           NUM(TRegistroC820, QUANT_BC_PIS),    NUM(TRegistroC820, ALIQ_PIS_QUANT),
    NUM(TRegistroC820, VL_PIS),            COD(TRegistroC820, CST_COFINS),      NUM(TRegistroC820, QUANT_BC_COFINS),
    NUM(TRegistroC820, ALIQ_COFINS_QUANT), NUM(TRegistroC820, VL_COFINS),       TXT(TRegistroC820, COD_CTA),
};
const Campo<TRegistroC830> kC830[] = {TXT(TRegistroC830, NUM_PROC), COD(TRegistroC830, IND_PROC)};
#undef COD
#undef TXT
#undef DAT
#undef INT
#undef NUM
// The first column is matched with the code of the line. C481, C485, C491 and C495 use their plain
// tables, as the handlers take part in writing only. C990 has no row, because the total is counted
// while writing and not taken from the file that is read.
const EntradaLeitura<TBloco_C> kLeituraTBloco_C[] = {
    LE_ABERTURA("C001", RegistroC001New),
    LE("C010", kC010, RegistroC010New),
    LE("C100", kC100, RegistroC100New),
    LE("C110", kC110, RegistroC110New),
    LE("C111", kC111, RegistroC111New),
    LE("C120", kC120, RegistroC120New),
    LE("C170", kC170, RegistroC170New),
    LE("C175", kC175, RegistroC175New),
    LE("C180", kC180, RegistroC180New),
    LE("C181", kC181, RegistroC181New),
    LE("C185", kC185, RegistroC185New),
    LE("C188", kC188, RegistroC188New),
    LE("C190", kC190, RegistroC190New),
    LE("C191", kC191, RegistroC191New),
    LE("C195", kC195, RegistroC195New),
    LE("C198", kC198, RegistroC198New),
    LE("C199", kC199, RegistroC199New),
    LE("C380", kC380, RegistroC380New),
    LE("C381", kC381, RegistroC381New),
    LE("C385", kC385, RegistroC385New),
    LE("C395", kC395, RegistroC395New),
    LE("C396", kC396, RegistroC396New),
    LE("C400", kC400, RegistroC400New),
    LE("C405", kC405, RegistroC405New),
    LE("C481", kC481, RegistroC481New),
    LE("C485", kC485, RegistroC485New),
    LE("C489", kC489, RegistroC489New),
    LE("C490", kC490, RegistroC490New),
    LE("C491", kC491, RegistroC491New),
    LE("C495", kC495, RegistroC495New),
    LE("C499", kC499, RegistroC499New),
    LE("C500", kC500, RegistroC500New),
    LE("C501", kC501, RegistroC501New),
    LE("C505", kC505, RegistroC505New),
    LE("C509", kC509, RegistroC509New),
    LE("C600", kC600, RegistroC600New),
    LE("C601", kC601, RegistroC601New),
    LE("C605", kC605, RegistroC605New),
    LE("C609", kC609, RegistroC609New),
    LE("C810", kC810, RegistroC810New),
    LE("C820", kC820, RegistroC820New),
    LE("C830", kC830, RegistroC830New),
    LE("C860", kC860, RegistroC860New),
    LE("C870", kC870, RegistroC870New),
    LE("C880", kC880, RegistroC880New),
    LE("C890", kC890, RegistroC890New),
    {"C800", +[](TBloco_C& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {
       // This row has its own lambda because LE does not pass the extra argument. The 5 equals the
       // number of entries in kC800, so the two have to change together.
       LerCampos(l, kC800, b.RegistroC800New(), c, 5);
       // The line has the sixteen fields of the layout; the first five are kept.
       l.CamposDoLeiaute = 16;
     }},
};
#undef LE
#undef LE_BASE
#undef LE_ABERTURA
}  // namespace

// Has no logic of its own. Reading another record type takes a New method, a field table and a row
// in kLeituraTBloco_C, and this method stays as it is.
bool TBloco_C::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_C, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
