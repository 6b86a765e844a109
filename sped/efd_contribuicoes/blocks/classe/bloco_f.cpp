/*
 * Turns the records of block F into the lines of the file and reads such lines back into records.
 * One table per record type lists its fields in line order, and writing (Gravar, GravarLista) and
 * reading (LerCampos) share it, so a change to a table changes both directions. Writing starts at
 * WriteRegistroF001, which hands each establishment to writeF010, and ends with WriteRegistroF990,
 * whose total is right only after all other lines are counted. LimpaRegistros puts records, text
 * and counters back to the start. The period and the tax regime in block 0 decide whether some
 * records are written.
 */
#include "sped/efd_contribuicoes/blocks/classe/bloco_f.h"

#include "core/text.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_d.h"
#include "sped/efd_contribuicoes/classe/bloco_0.h"

namespace orvane::sped::contribuicoes {

namespace {

using F = Fill;
using V = Vazio;

// An enum goes out as the code text CodigoEnum gives for it, so a function takes the place of the
// member pointer; EFDPC_LER_COD adds the way back. The unary plus turns the lambda, which captures
// nothing, into a plain function pointer. Designated initialisers must follow the order in which
// Campo declares its members, so keep their order in these macros.
#define COD(R, campo) \
  {.membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)}
// The size is optional: with a third argument, as in TXT(R, NUM_PROC, 20), __VA_OPT__ adds
// ".tamanho = 20"; without one it adds nothing and the default of Campo holds. #campo stores the
// member's name as text.
#define TXT(R, campo, ...) {.membro = &R::campo __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
#define DAT(R, campo) {.membro = &R::campo, .fill = F::Data}
#define INT(R, campo, ...) {.membro = &R::campo, .fill = F::Inteiro __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
// Zero stands for "not given" and leaves the field empty; other values are filled up to n digits,
// so 933 with n = 4 becomes 0933.
#define INTZ(R, campo, n) {.membro = &R::campo, .fill = F::Inteiro, .tamanho = n, .vazio = V::SeZero, .nome = #campo}
#define NUM(R, campo) {.membro = &R::campo, .fill = F::Numero}
#define NUMZ(R, campo) {.membro = &R::campo, .fill = F::Numero, .vazio = V::SeZero}
// Sets four decimals and the matching mask, for bases and rates that need more places than NUM,
// which leaves the decimals to the default of Campo.
#define NUM4(R, campo) {.membro = &R::campo, .fill = F::Numero, .decimais = 4, .mascara = "0.0000"}
#define DF(R, campo, d) {.membro = &R::campo, .fill = F::D, .decimais = d}

// The order of the entries is the order of the fields on the line, after the record code. Moving,
// adding or dropping an entry shifts every later field, both when writing and when reading.
const Campo<TRegistroF100> kF100[] = {
    COD(TRegistroF100, IND_OPER),     TXT(TRegistroF100, COD_PART),     TXT(TRegistroF100, COD_ITEM),
    DAT(TRegistroF100, DT_OPER),      NUM(TRegistroF100, VL_OPER),      COD(TRegistroF100, CST_PIS),
    NUM4(TRegistroF100, VL_BC_PIS),   NUM4(TRegistroF100, ALIQ_PIS),    NUM(TRegistroF100, VL_PIS),
    COD(TRegistroF100, CST_COFINS),   NUM4(TRegistroF100, VL_BC_COFINS), NUM4(TRegistroF100, ALIQ_COFINS),
    NUM(TRegistroF100, VL_COFINS),    COD(TRegistroF100, NAT_BC_CRED),  COD(TRegistroF100, IND_ORIG_CRED),
    TXT(TRegistroF100, COD_CTA),      TXT(TRegistroF100, COD_CCUS),     TXT(TRegistroF100, DESC_DOC_OPER),
};
const Campo<TRegistroFProcesso> kFProc[] = {TXT(TRegistroFProcesso, NUM_PROC), COD(TRegistroFProcesso, IND_PROC)};
// F559 holds its process number in twenty characters, zero-filled.
const Campo<TRegistroFProcesso> kF559[] = {TXT(TRegistroFProcesso, NUM_PROC, 20), COD(TRegistroFProcesso, IND_PROC)};

// The eleven closing fields that F120 and F130 have in common. The record type is a parameter
// because the member pointers belong to one type. With the record code as field 1, CST_PIS is
// field 8 in F120, after six fields of its own, and field 11 in F130, after nine.
#define EFDPC_F1X0_TRIBUTOS(R)                                                                                   \
  COD(R, CST_PIS), NUM(R, VL_BC_PIS), DF(R, ALIQ_PIS, 4), NUM(R, VL_PIS), COD(R, CST_COFINS), NUM(R, VL_BC_COFINS), \
      DF(R, ALIQ_COFINS, 4), NUM(R, VL_COFINS), TXT(R, COD_CTA), TXT(R, COD_CCUS), TXT(R, DESC_BEM_IMOB)
const Campo<TRegistroF120> kF120[] = {
    COD(TRegistroF120, NAT_BC_CRED),       COD(TRegistroF120, IDENT_BEM_IMOB),
    COD(TRegistroF120, IND_ORIG_CRED),     COD(TRegistroF120, IND_UTIL_BEM_IMOB),
    NUM(TRegistroF120, VL_OPER_DEP),       NUM(TRegistroF120, PARC_OPER_NAO_BC_CRED),
    EFDPC_F1X0_TRIBUTOS(TRegistroF120),
};
// PARC_OPER_NAO_BC_CRED is the one value here with the rule that a zero leaves the field empty.
const Campo<TRegistroF130> kF130[] = {
    COD(TRegistroF130, NAT_BC_CRED),    COD(TRegistroF130, IDENT_BEM_IMOB),         COD(TRegistroF130, IND_ORIG_CRED),
    COD(TRegistroF130, IND_UTIL_BEM_IMOB), TXT(TRegistroF130, MES_OPER_AQUIS),     NUM(TRegistroF130, VL_OPER_AQUIS),
    NUMZ(TRegistroF130, PARC_OPER_NAO_BC_CRED), NUM(TRegistroF130, VL_BC_CRED),    COD(TRegistroF130, IND_NR_PARC),
    EFDPC_F1X0_TRIBUTOS(TRegistroF130),
};
#undef EFDPC_F1X0_TRIBUTOS
const Campo<TRegistroF150> kF150[] = {
    COD(TRegistroF150, NAT_BC_CRED),   NUM(TRegistroF150, VL_TOT_EST),  NUM(TRegistroF150, EST_IMP),
    NUM(TRegistroF150, VL_BC_EST),     NUM(TRegistroF150, VL_BC_MEN_EST), COD(TRegistroF150, CST_PIS),
    DF(TRegistroF150, ALIQ_PIS, 4),    NUM(TRegistroF150, VL_CRED_PIS), COD(TRegistroF150, CST_COFINS),
    DF(TRegistroF150, ALIQ_COFINS, 4), NUM(TRegistroF150, VL_CRED_COFINS), TXT(TRegistroF150, DESC_EST),
    TXT(TRegistroF150, COD_CTA),
};
// IND_OPER and IND_NAT_EMP are text entries here, not enums, so no conversion to a code takes
// place: they go out with the content the caller gave them.
const Campo<TRegistroF200> kF200[] = {
    TXT(TRegistroF200, IND_OPER),       TXT(TRegistroF200, UNID_IMOB),    TXT(TRegistroF200, IDENT_EMP),
    TXT(TRegistroF200, DESC_UNID_IMOB), TXT(TRegistroF200, NUM_CONT),     TXT(TRegistroF200, CPF_CNPJ_ADQU),
    DAT(TRegistroF200, DT_OPER),        NUM(TRegistroF200, VL_TOT_VEND),  NUM(TRegistroF200, VL_REC_ACUM),
    NUM(TRegistroF200, VL_TOT_REC),     COD(TRegistroF200, CST_PIS),      NUM(TRegistroF200, VL_BC_PIS),
    DF(TRegistroF200, ALIQ_PIS, 4),     NUM(TRegistroF200, VL_PIS),       COD(TRegistroF200, CST_COFINS),
    NUM(TRegistroF200, VL_BC_COFINS),   DF(TRegistroF200, ALIQ_COFINS, 4), NUM(TRegistroF200, VL_COFINS),
    NUM(TRegistroF200, PERC_REC_RECEB), TXT(TRegistroF200, IND_NAT_EMP),  TXT(TRegistroF200, INF_COMP),
};
// The table does no arithmetic: accumulated, period and future amounts go out as the caller set
// them, and their sums must already agree.
const Campo<TRegistroF205> kF205[] = {
    NUM(TRegistroF205, VL_CUS_INC_ACUM_ANT),    NUM(TRegistroF205, VL_CUS_INC_PER_ESC),
    NUM(TRegistroF205, VL_CUS_INC_ACUM),        NUM(TRegistroF205, VL_EXC_BC_CUS_INC_ACUM),
    NUM(TRegistroF205, VL_BC_CUS_INC),          COD(TRegistroF205, CST_PIS),
    DF(TRegistroF205, ALIQ_PIS, 4),             NUM(TRegistroF205, VL_CRED_PIS_ACUM),
    NUM(TRegistroF205, VL_CRED_PIS_DESC_ANT),   NUM(TRegistroF205, VL_CRED_PIS_DESC),
    NUM(TRegistroF205, VL_CRED_PIS_DESC_FUT),   COD(TRegistroF205, CST_COFINS),
    DF(TRegistroF205, ALIQ_COFINS, 4),          NUM(TRegistroF205, VL_CRED_COFINS_ACUM),
    NUM(TRegistroF205, VL_CRED_COFINS_DESC_ANT), NUM(TRegistroF205, VL_CRED_COFINS_DESC),
    NUM(TRegistroF205, VL_CRED_COFINS_DESC_FUT),
};
const Campo<TRegistroF210> kF210[] = {
    NUM(TRegistroF210, VL_CUS_ORC),  NUM(TRegistroF210, VL_EXC),           NUM(TRegistroF210, VL_CUS_ORC_AJU),
    NUM(TRegistroF210, VL_BC_CRED),  COD(TRegistroF210, CST_PIS),          DF(TRegistroF210, ALIQ_PIS, 4),
    NUM(TRegistroF210, VL_CRED_PIS_UTIL), COD(TRegistroF210, CST_COFINS), DF(TRegistroF210, ALIQ_COFINS, 4),
    NUM(TRegistroF210, VL_CRED_COFINS_UTIL),
};
// F500 and F550: the revenue, then the common value-rate fields.
#define EFDPC_F5X0(R, REC)                                                                                   \
  NUM(R, REC), COD(R, CST_PIS), NUM(R, VL_DESC_PIS), DF(R, VL_BC_PIS, 2), DF(R, ALIQ_PIS, 4), NUM(R, VL_PIS), \
      COD(R, CST_COFINS), NUM(R, VL_DESC_COFINS), DF(R, VL_BC_COFINS, 2), DF(R, ALIQ_COFINS, 4),              \
      NUM(R, VL_COFINS), TXT(R, COD_MOD), INTZ(R, CFOP, 4), TXT(R, COD_CTA), TXT(R, INFO_COMPL)
// F500 and F550 differ in their first field alone, VL_REC_CAIXA against VL_REC_COMP, so the macro
// takes that member's name and supplies the other fourteen fields.
const Campo<TRegistroF500> kF500[] = {EFDPC_F5X0(TRegistroF500, VL_REC_CAIXA)};
const Campo<TRegistroF550> kF550[] = {EFDPC_F5X0(TRegistroF550, VL_REC_COMP)};
#undef EFDPC_F5X0
// The quantity base and the rate per unit keep their three and four decimals, as in
// F560: cut to two, the contribution would no longer be base times rate.
const Campo<TRegistroF510> kF510[] = {
    NUM(TRegistroF510, VL_REC_CAIXA),      COD(TRegistroF510, CST_PIS),          NUM(TRegistroF510, VL_DESC_PIS),
    DF(TRegistroF510, QUANT_BC_PIS, 3),    DF(TRegistroF510, ALIQ_PIS_QUANT, 4), NUM(TRegistroF510, VL_PIS),
    COD(TRegistroF510, CST_COFINS),        NUM(TRegistroF510, VL_DESC_COFINS),   DF(TRegistroF510, QUANT_BC_COFINS, 3),
    DF(TRegistroF510, ALIQ_COFINS_QUANT, 4), NUM(TRegistroF510, VL_COFINS),      TXT(TRegistroF510, COD_MOD),
    // No CFOP is an empty field, as in F500: "0000" is no code of the CFOP table, and the
    // validator refuses a CFOP it does not know.
    INTZ(TRegistroF510, CFOP, 4),        TXT(TRegistroF510, COD_CTA),        TXT(TRegistroF510, INFO_COMPL),
};
// Same layout as F510 except for the first field, but kept as its own table, so a change to the
// common fields has to be made in both. An example of the decimals: 10.125 units at 0.1234 give
// 1.25, while 10.13 at 0.12 would give 1.22.
const Campo<TRegistroF560> kF560[] = {
    NUM(TRegistroF560, VL_REC_COMP),       COD(TRegistroF560, CST_PIS),          NUM(TRegistroF560, VL_DESC_PIS),
    DF(TRegistroF560, QUANT_BC_PIS, 3),    DF(TRegistroF560, ALIQ_PIS_QUANT, 4), NUM(TRegistroF560, VL_PIS),
    COD(TRegistroF560, CST_COFINS),        NUM(TRegistroF560, VL_DESC_COFINS),   DF(TRegistroF560, QUANT_BC_COFINS, 3),
    DF(TRegistroF560, ALIQ_COFINS_QUANT, 4), NUM(TRegistroF560, VL_COFINS),      TXT(TRegistroF560, COD_MOD),
    INTZ(TRegistroF560, CFOP, 4),          TXT(TRegistroF560, COD_CTA),          TXT(TRegistroF560, INFO_COMPL),
};
const Campo<TRegistroF525> kF525[] = {
    NUM(TRegistroF525, VL_REC),     COD(TRegistroF525, IND_REC),     TXT(TRegistroF525, CNPJ_CPF),
    TXT(TRegistroF525, NUM_DOC),    TXT(TRegistroF525, COD_ITEM),    NUM(TRegistroF525, VL_REC_DET),
    COD(TRegistroF525, CST_PIS),    COD(TRegistroF525, CST_COFINS),  TXT(TRegistroF525, INFO_COMPL),
    TXT(TRegistroF525, COD_CTA),
};
// The nature of the revenue has its own pair of functions in the middle of the table, one for each
// direction. They must stay mirror images, or a record that is written and read back would change.
const Campo<TRegistroF600> kF600[] = {
    COD(TRegistroF600, IND_NAT_RET),
    DAT(TRegistroF600, DT_RET),
    DF(TRegistroF600, VL_BC_RET, 4),
    NUM(TRegistroF600, VL_RET),
    TXT(TRegistroF600, COD_REC),
    {.membro = +[](const TRegistroF600& r, const CtxLinha&) -> std::string {
       // A value other than these two gives an empty field, which the reader below turns back into
       // inrNenhuma.
       return r.IND_NAT_REC == inrNaoCumulativa ? "0" : r.IND_NAT_REC == inrCumulativa ? "1" : "";
     },
     .ler = +[](TRegistroF600& r, const std::string& t, const CtxLinha&) {
       // Has to come before the assignment, which maps every unknown text to inrNenhuma: without
       // this test a "2" would be lost silently instead of raising EConversaoErro. Empty text is
       // accepted as "not given".
       if (!t.empty() && t != "0" && t != "1")
         throw EConversaoErro("'" + core::shownValue(t) + "' não é um indicador da natureza da receita válido (0 ou 1)");
       r.IND_NAT_REC = t == "0" ? inrNaoCumulativa : t == "1" ? inrCumulativa : inrNenhuma;
     }},
    TXT(TRegistroF600, CNPJ),
    NUM(TRegistroF600, VL_RET_PIS),
    NUM(TRegistroF600, VL_RET_COFINS),
    TXT(TRegistroF600, IND_DEC),
};
const Campo<TRegistroF700> kF700[] = {
    COD(TRegistroF700, IND_ORI_DED), COD(TRegistroF700, IND_NAT_DED), NUM(TRegistroF700, VL_DED_PIS),
    NUM(TRegistroF700, VL_DED_COFINS), NUM(TRegistroF700, VL_BC_OPER), TXT(TRegistroF700, CNPJ),
    TXT(TRegistroF700, INF_COMP),
};
const Campo<TRegistroF800> kF800[] = {
    TXT(TRegistroF800, IND_NAT_EVEN), DAT(TRegistroF800, DT_EVEN),       TXT(TRegistroF800, CNPJ_SUCED),
    TXT(TRegistroF800, PA_CONT_CRED), COD(TRegistroF800, COD_CRED),      NUM(TRegistroF800, VL_CRED_PIS),
    NUM(TRegistroF800, VL_CRED_COFINS), NUM(TRegistroF800, PER_CRED_CIS),
};
#undef COD
#undef TXT
#undef DAT
#undef INT
#undef INTZ
#undef NUM
#undef NUMZ
#undef NUM4
#undef DF

// Ties each record code to its counter through a member pointer. LimpaRegistros resets from this
// table and EntradasRegistros reports from it, so a new record type left out here would be neither
// reset nor reported. F001 and F990 have no entry.
const Contador<TBloco_F> kContadoresF[] = {
    {"F010", &TBloco_F::RegistroF010Count}, {"F100", &TBloco_F::RegistroF100Count},
    {"F111", &TBloco_F::RegistroF111Count}, {"F120", &TBloco_F::RegistroF120Count},
    {"F129", &TBloco_F::RegistroF129Count}, {"F130", &TBloco_F::RegistroF130Count},
    {"F139", &TBloco_F::RegistroF139Count}, {"F150", &TBloco_F::RegistroF150Count},
    {"F200", &TBloco_F::RegistroF200Count}, {"F205", &TBloco_F::RegistroF205Count},
    {"F210", &TBloco_F::RegistroF210Count}, {"F211", &TBloco_F::RegistroF211Count},
    {"F500", &TBloco_F::RegistroF500Count}, {"F509", &TBloco_F::RegistroF509Count},
    {"F510", &TBloco_F::RegistroF510Count}, {"F519", &TBloco_F::RegistroF519Count},
    {"F525", &TBloco_F::RegistroF525Count}, {"F550", &TBloco_F::RegistroF550Count},
    {"F559", &TBloco_F::RegistroF559Count}, {"F560", &TBloco_F::RegistroF560Count},
    {"F569", &TBloco_F::RegistroF569Count}, {"F600", &TBloco_F::RegistroF600Count},
    {"F700", &TBloco_F::RegistroF700Count}, {"F800", &TBloco_F::RegistroF800Count},
};

}  // namespace

// Needed before the block is filled and written anew, because writing adds to the text and the
// totals already there.
void TBloco_F::LimpaRegistros() {
  // Assigning the new object frees the old record tree, so references to its records must not be
  // used afterwards.
  f001_ = std::make_unique<TRegistroF001>();
  f990_ = std::make_unique<TRegistroF990>();
  Conteudo.clear();
  // The counters live in the block, so new records do not reset them. Without this step, writing
  // two establishments, clearing and writing two again would leave RegistroF010Count at 4.
  ZerarContadores(*this, kContadoresF);
}

// Writes the lawsuits below one parent record, so it is called right after the parent's own line.
// The caller passes the counter of the record type, which grows by the length of the list; an
// empty list writes nothing and adds 0.
template <class R>
void TBloco_F::gravarProcessos(const char* reg, const TLista<R>& lista, const CtxLinha& c, int& contador) {
  // kFProc describes members of the base type, so each item is passed as TRegistroFProcesso,
  // whichever derived type the list holds.
  for (const auto& x : lista) Gravar(reg, kFProc, static_cast<const TRegistroFProcesso&>(*x), c, f990_->QTD_LIN_F);
  contador += lista.Count();
}

// Writes the whole block except its closing line. The total in F990 is built up along the way:
// F001 with one F010, one F100 and one F111 leaves it at 4, and WriteRegistroF990 then prints 5.
void TBloco_F::WriteRegistroF001() {
  if (!f001_) return;
  // A reference into the F990 record, not a copy: writeF010 and gravarProcessos raise the same
  // number.
  int& qtd = f990_->QTD_LIN_F;
  Add(LFill("F001") + LFill(static_cast<int>(f001_->IND_MOV), 0));
  // With any other indicator, establishments that are in the list are neither written nor counted.
  if (f001_->IND_MOV == imComDados) {
    for (const auto& p : f001_->RegistroF010) {
      TRegistroF010& e = *p;
      // An empty CNPJ passes this test; a filled one must have 14 letters or digits with the right
      // check digits, punctuation aside.
      Check(CnpjAceito(e.CNPJ), "(F-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.CNPJ});
      // The CNPJ as the check reads it, so a punctuated one keeps all its digits.
      Add(LFill("F010") + CampoNomeado(*this, "F010", "CNPJ", 2, CnpjSemPontuacao(e.CNPJ), 14));
      // Follows the F010 line directly, because the records of an establishment belong to the F010
      // above them.
      writeF010(e);
      // The F010 line is put together by hand with Add and not through Gravar, so it is counted
      // here.
      ++qtd;
    }
    RegistroF010Count += f001_->RegistroF010.Count();
  }
  // Counts the F001 line itself, outside the condition, since that line is written for an empty
  // block too.
  ++qtd;
}

// Writes everything below one F010. The order of the statements is the order of the lines: record
// types in ascending code, and each record's children right after it, since a child line belongs
// to the parent line before it. Every type adds its number of records to its own counter, which
// keeps growing from one establishment to the next.
void TBloco_F::writeF010(TRegistroF010& e) {
  int& qtd = f990_->QTD_LIN_F;
  const CtxLinha c = Contexto();

  for (const auto& p : e.RegistroF100) {
    Gravar("F100", kF100, *p, c, qtd);
    gravarProcessos("F111", p->RegistroF111, c, RegistroF111Count);
  }
  RegistroF100Count += e.RegistroF100.Count();
  for (const auto& p : e.RegistroF120) {
    Gravar("F120", kF120, *p, c, qtd);
    gravarProcessos("F129", p->RegistroF129, c, RegistroF129Count);
  }
  RegistroF120Count += e.RegistroF120.Count();
  for (const auto& p : e.RegistroF130) {
    Gravar("F130", kF130, *p, c, qtd);
    gravarProcessos("F139", p->RegistroF139, c, RegistroF139Count);
  }
  RegistroF130Count += e.RegistroF130.Count();
  // Records without children go through GravarLista, which takes the list, the line total and the
  // counter in one call.
  GravarLista("F150", kF150, e.RegistroF150, c, qtd, RegistroF150Count);

  // The incurred cost (F205) has no place under the cumulative regime.
  const bool cumulativo =
      Bloco_0 && Bloco_0->Registro0001().Registro0110.COD_INC_TRIB == codEscrOpIncCumulativo;
  for (const auto& p : e.RegistroF200) {
    Gravar("F200", kF200, *p, c, qtd);
    // Without a block 0 to ask, cumulativo is false and F205 is written.
    if (!cumulativo) {
      // F205 is a single member of F200, not a list, so each F200 gets exactly one, even if the
      // caller never touched it: outside the cumulative regime, three F200 give three F205 lines.
      Gravar("F205", kF205, p->RegistroF205, c, qtd);
      ++RegistroF205Count;
    }
    GravarLista("F210", kF210, p->RegistroF210, c, qtd, RegistroF210Count);
    gravarProcessos("F211", p->RegistroF211, c, RegistroF211Count);
  }
  RegistroF200Count += e.RegistroF200.Count();

  // The presumed-profit revenues on a cash basis and by value rate from 2012.
  if (!(DT_INI < core::Date::fromCivil(2012, 1, 1))) {
    // Each revenue line is followed by the lawsuits it rests on (F509, F519).
    for (const auto& p : e.RegistroF500) {
      Gravar("F500", kF500, *p, c, qtd);
      gravarProcessos("F509", p->RegistroF509, c, RegistroF509Count);
    }
    // Counted inside the date test, so the counter covers just the lines that were written: when
    // DT_INI is 1 December 2011, F500, F510, F525, F550 and their children add nothing, while 1
    // January 2012 already lets them through.
    RegistroF500Count += e.RegistroF500.Count();
    for (const auto& p : e.RegistroF510) {
      Gravar("F510", kF510, *p, c, qtd);
      gravarProcessos("F519", p->RegistroF519, c, RegistroF519Count);
    }
    RegistroF510Count += e.RegistroF510.Count();
    // F525 hangs on the establishment and not on a single F510, so it comes after all of them and
    // their lawsuits.
    GravarLista("F525", kF525, e.RegistroF525, c, qtd, RegistroF525Count);
    for (const auto& p : e.RegistroF550) {
      Gravar("F550", kF550, *p, c, qtd);
      for (const auto& x : p->RegistroF559)
        Gravar("F559", kF559, static_cast<const TRegistroFProcesso&>(*x), c, qtd);
      // gravarProcessos is bound to kFProc, while F559 needs the field size in kF559, so its loop
      // and its count stand here.
      RegistroF559Count += p->RegistroF559.Count();
    }
    RegistroF550Count += e.RegistroF550.Count();
  }
  for (const auto& p : e.RegistroF560) {
    Gravar("F560", kF560, *p, c, qtd);
    gravarProcessos("F569", p->RegistroF569, c, RegistroF569Count);
  }
  RegistroF560Count += e.RegistroF560.Count();
  GravarLista("F600", kF600, e.RegistroF600, c, qtd, RegistroF600Count);
  GravarLista("F700", kF700, e.RegistroF700, c, qtd, RegistroF700Count);
  GravarLista("F800", kF800, e.RegistroF800, c, qtd, RegistroF800Count);
}

// Must run after WriteRegistroF001 and once per writing, as each call adds one more line to the
// total.
void TBloco_F::WriteRegistroF990() {
  if (!f990_) return;
  // Raised before printing, because the closing line counts itself: after 4 lines it shows 5.
  ++f990_->QTD_LIN_F;
  Add(LFill("F990") + LFill(f990_->QTD_LIN_F, 0));
}

// The counters move while the block is written, so the entries are right only after
// WriteRegistroF001 has run.
void TBloco_F::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadoresF, e);
}

namespace {
// Makes one row of the reading table: the record code and a function that calls the named New
// method and fills the record it returns. The row works for any TBloco_F, since the block comes in
// as an argument and the lambda captures nothing.
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_F& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
// For the lawsuit records: the new record is passed as its base type, because the field table is
// written for that base.
#define LE_BASE(COD, Base, tabela, novo)                                                         \
  {COD, +[](TBloco_F& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {                          \
     LerCampos(l, tabela, static_cast<Base&>(b.novo()), c);                                       \
   }}
#define LE_ABERTURA(COD, novo) \
  {COD, +[](TBloco_F& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.novo()); }}
// Serves reading alone; WriteRegistroF001 builds the F010 line itself, since the CNPJ has to lose
// its punctuation on the way out.
const Campo<TRegistroF010> kF010[] = {{.membro = &TRegistroF010::CNPJ}};
// Each row must pair a code with the same table that writes it, which is why F559 names kF559.
// F990 has no row: its total is counted anew when the block is written.
const EntradaLeitura<TBloco_F> kLeituraTBloco_F[] = {
    LE_ABERTURA("F001", RegistroF001New),
    LE("F010", kF010, RegistroF010New),
    LE("F100", kF100, RegistroF100New),
    LE("F120", kF120, RegistroF120New),
    LE("F130", kF130, RegistroF130New),
    LE("F150", kF150, RegistroF150New),
    LE("F200", kF200, RegistroF200New),
    LE("F205", kF205, RegistroF205New),
    LE("F210", kF210, RegistroF210New),
    LE("F500", kF500, RegistroF500New),
    LE("F510", kF510, RegistroF510New),
    LE("F525", kF525, RegistroF525New),
    LE("F550", kF550, RegistroF550New),
    LE("F560", kF560, RegistroF560New),
    LE("F600", kF600, RegistroF600New),
    LE("F700", kF700, RegistroF700New),
    LE("F800", kF800, RegistroF800New),
    LE_BASE("F111", TRegistroFProcesso, kFProc, RegistroF111New),
    LE_BASE("F129", TRegistroFProcesso, kFProc, RegistroF129New),
    LE_BASE("F139", TRegistroFProcesso, kFProc, RegistroF139New),
    LE_BASE("F211", TRegistroFProcesso, kFProc, RegistroF211New),
    LE_BASE("F509", TRegistroFProcesso, kFProc, RegistroF509New),
    LE_BASE("F519", TRegistroFProcesso, kFProc, RegistroF519New),
    LE_BASE("F569", TRegistroFProcesso, kFProc, RegistroF569New),
    LE_BASE("F559", TRegistroFProcesso, kF559, RegistroF559New),
};
#undef LE
#undef LE_BASE
#undef LE_ABERTURA
}  // namespace

// A new record type needs a row in the table above and no change here.
bool TBloco_F::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_F, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
