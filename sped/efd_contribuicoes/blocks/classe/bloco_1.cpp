/*
 * Writes and reads the lines of block 1 from one set of field tables, so both directions agree on
 * the order and format of the fields. Writing walks the record tree under 1001, parents before
 * their children, and adds up the lines in QTD_LIN_1 and the records in the per-record counters.
 * The closing line prints QTD_LIN_1, so it has to be written after everything else. Reading looks
 * up the line's code, creates the record through the matching New method and fills it by the same
 * table.
 */
#include "sped/efd_contribuicoes/blocks/classe/bloco_1.h"

namespace orvane::sped::contribuicoes {

namespace {

using F = Fill;
using V = Vazio;

// The unary plus turns the captureless lambda into a plain function pointer, so membro can hold a
// getter where the other macros hold a member pointer. EFDPC_LER_COD adds the reading direction.
#define COD(R, campo) \
  {.membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)}
// __VA_OPT__ sets tamanho only where a size is passed: TXT(R, CNPJ, 14) has one, TXT(R, CNPJ)
// keeps the default.
#define TXT(R, campo, ...) {.membro = &R::campo __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
#define DAT(R, campo) {.membro = &R::campo, .fill = F::Data}
#define INT(R, campo, ...) {.membro = &R::campo, .fill = F::Inteiro __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
// Unlike INT, a zero here leaves the field empty instead of being written as digits.
#define INTZ(R, campo, n) {.membro = &R::campo, .fill = F::Inteiro, .tamanho = n, .vazio = V::SeZero, .nome = #campo}
#define NUM(R, campo) {.membro = &R::campo, .fill = F::Numero}
// For Currency members that need another number of decimals than NUM gives.
#define DF(R, campo, d) {.membro = &R::campo, .fill = F::D, .decimais = d}
// For the optional<double> members of 1011, 1102 and 1502, which can hold no value at all.
#define VD(R, campo, d) {.membro = &R::campo, .fill = F::VD, .decimais = d}

const Campo<TRegistro1010> k1010[] = {
    TXT(TRegistro1010, NUM_PROC),        TXT(TRegistro1010, ID_SEC_JUD),  TXT(TRegistro1010, ID_VARA),
    INT(TRegistro1010, IND_NAT_ACAO, 2), TXT(TRegistro1010, DESC_DEC_JUD), DAT(TRegistro1010, DT_SENT_JUD),
};
// Expands one suffix to four fields by token pasting: S = PIS_SUSP gives CST_PIS_SUSP,
// VL_BC_PIS_SUSP, ALIQ_PIS_SUSP and VL_PIS_SUSP.
#define EFDPC_1011(S) INT(TRegistro1011, CST_##S, 2), VD(TRegistro1011, VL_BC_##S, 4), VD(TRegistro1011, ALIQ_##S, 4), \
                      VD(TRegistro1011, VL_##S, 2)
// The position in a table is the position in the line, so entries must not be reordered. Here 6
// leading fields, 4 groups of 4 and 3 trailing ones make 25 fields after the code.
const Campo<TRegistro1011> k1011[] = {
    TXT(TRegistro1011, REG_REF), TXT(TRegistro1011, CHAVE_DOC), TXT(TRegistro1011, COD_PART),
    TXT(TRegistro1011, COD_ITEM), DAT(TRegistro1011, DT_OPER),  NUM(TRegistro1011, VL_OPER),
    EFDPC_1011(PIS),             EFDPC_1011(COFINS),            EFDPC_1011(PIS_SUSP),
    EFDPC_1011(COFINS_SUSP),     TXT(TRegistro1011, COD_CTA),   TXT(TRegistro1011, COD_CCUS),
    TXT(TRegistro1011, DESC_DOC_OPER),
};
#undef EFDPC_1011
const Campo<TRegistro1020> k1020[] = {
    TXT(TRegistro1020, NUM_PROC), INT(TRegistro1020, IND_NAT_ACAO, 2), DAT(TRegistro1020, DT_DEC_ADM)};
const Campo<TRegistro1050> k1050[] = {
    DAT(TRegistro1050, DT_REF),      COD(TRegistro1050, IND_AJ_BC),   TXT(TRegistro1050, CNPJ, 14),
    NUM(TRegistro1050, VL_AJ_TOT),   NUM(TRegistro1050, VL_AJ_CST01), NUM(TRegistro1050, VL_AJ_CST02),
    NUM(TRegistro1050, VL_AJ_CST03), NUM(TRegistro1050, VL_AJ_CST04), NUM(TRegistro1050, VL_AJ_CST05),
    NUM(TRegistro1050, VL_AJ_CST06), NUM(TRegistro1050, VL_AJ_CST07), NUM(TRegistro1050, VL_AJ_CST08),
    NUM(TRegistro1050, VL_AJ_CST09), NUM(TRegistro1050, VL_AJ_CST49), NUM(TRegistro1050, VL_AJ_CST99),
    COD(TRegistro1050, IND_APROP),   TXT(TRegistro1050, NUM_REC),     TXT(TRegistro1050, INFO_COMPL),
};
using TCC = TRegistroControleCredito;
// Typed on the base struct, so that 1100 and 1500 share it. That is why both writing and reading
// cast their record to TRegistroControleCredito before using it.
const Campo<TCC> kControle[] = {
    INT(TCC, PER_APU_CRED, 6),   INT(TCC, ORIG_CRED, 2),       TXT(TCC, CNPJ_SUC),          INT(TCC, COD_CRED, 3),
    NUM(TCC, VL_CRED_APU),       NUM(TCC, VL_CRED_EXT_APU),    NUM(TCC, VL_TOT_CRED_APU),   NUM(TCC, VL_CRED_DESC_PA_ANT),
    NUM(TCC, VL_CRED_PER_PA_ANT), NUM(TCC, VL_CRED_DCOMP_PA_ANT), NUM(TCC, SD_CRED_DISP_EFD), NUM(TCC, VL_CRED_DESC_EFD),
    NUM(TCC, VL_CRED_PER_EFD),   NUM(TCC, VL_CRED_DCOMP_EFD),  NUM(TCC, VL_CRED_TRANS),     NUM(TCC, VL_CRED_OUT),
    NUM(TCC, SLD_CRED_FIM),
};
// An operation without CFOP leaves the field empty: "0000" is no code of the CFOP
// table, and the validator refuses a CFOP it does not know.
#define EFDPC_1X01(R, P)                                                                                          \
  TXT(R, COD_PART), TXT(R, COD_ITEM), TXT(R, COD_MOD), TXT(R, SER), TXT(R, SUB_SER), INT(R, NUM_DOC),             \
      DAT(R, DT_OPER), TXT(R, CHV_NFE), NUM(R, VL_OPER), INTZ(R, CFOP, 4), TXT(R, NAT_BC_CRED), INT(R, IND_ORIG_CRED), \
      INT(R, CST_##P, 2), DF(R, VL_BC_##P, 3), DF(R, ALIQ_##P, 4), NUM(R, VL_##P), TXT(R, COD_CTA), TXT(R, COD_CCUS), \
      TXT(R, DESC_COMPL), INT(R, PER_ESCRIT, 6), TXT(R, CNPJ)
// The nested Registro1102 is not among these fields: it is a line of its own with its own table.
// The same holds for 1502 below.
const Campo<TRegistro1101> k1101[] = {EFDPC_1X01(TRegistro1101, PIS)};
const Campo<TRegistro1501> k1501[] = {EFDPC_1X01(TRegistro1501, COFINS)};
#undef EFDPC_1X01
const Campo<TRegistro1102> k1102[] = {VD(TRegistro1102, VL_CRED_PIS_TRIB_MI, 2), VD(TRegistro1102, VL_CRED_PIS_NT_MI, 2),
                                      VD(TRegistro1102, VL_CRED_PIS_EXP, 2)};
const Campo<TRegistro1502> k1502[] = {VD(TRegistro1502, VL_CRED_COFINS_TRIB_MI, 2),
                                      VD(TRegistro1502, VL_CRED_COFINS_NT_MI, 2), VD(TRegistro1502, VL_CRED_COFINS_EXP, 2)};
// 1200 and 1600 differ only in the name of their discounted credit, so that member is passed as
// DESC.
#define EFDPC_1X00(R, DESC)                                                                                      \
  INT(R, PER_APUR_ANT, 6), TXT(R, NAT_CONT_REC), NUM(R, VL_CONT_APUR), NUM(R, DESC), NUM(R, VL_CONT_DEV),        \
      NUM(R, VL_OUT_DED), NUM(R, VL_CONT_EXT), NUM(R, VL_MUL), NUM(R, VL_JUR), DAT(R, DT_RECOL)
const Campo<TRegistro1200> k1200[] = {EFDPC_1X00(TRegistro1200, VL_CRED_PIS_DESC)};
const Campo<TRegistro1600> k1600[] = {EFDPC_1X00(TRegistro1600, VL_CRED_COFINS_DESC)};
#undef EFDPC_1X00
// 1210 writes its base and rate with two decimals, 1610 with three and four.
const Campo<TRegistro1210> k1210[] = {
    TXT(TRegistro1210, CNPJ),       COD(TRegistro1210, CST_PIS),  TXT(TRegistro1210, COD_PART),
    DAT(TRegistro1210, DT_OPER),    NUM(TRegistro1210, VL_OPER),  NUM(TRegistro1210, VL_BC_PIS),
    NUM(TRegistro1210, ALIQ_PIS),   NUM(TRegistro1210, VL_PIS),   TXT(TRegistro1210, COD_CTA),
    TXT(TRegistro1210, DESC_COMPL),
};
const Campo<TRegistro1610> k1610[] = {
    TXT(TRegistro1610, CNPJ),          COD(TRegistro1610, CST_COFINS),    TXT(TRegistro1610, COD_PART),
    DAT(TRegistro1610, DT_OPER),       NUM(TRegistro1610, VL_OPER),       DF(TRegistro1610, VL_BC_COFINS, 3),
    DF(TRegistro1610, ALIQ_COFINS, 4), NUM(TRegistro1610, VL_COFINS),     TXT(TRegistro1610, COD_CTA),
    TXT(TRegistro1610, DESC_COMPL),
};
using TCU = TRegistroCreditoUtilizado;
// Shared by 1220 and 1620 through their common base.
const Campo<TCU> kCreditoUtilizado[] = {INT(TCU, PER_APU_CRED, 6), INT(TCU, ORIG_CRED, 2), INT(TCU, COD_CRED, 3),
                                        NUM(TCU, VL_CRED)};
using TRR = TRegistroRetencao;
// Shared by 1300 and 1700 through their common base.
const Campo<TRR> kRetencao[] = {INT(TRR, IND_NAT_RET, 2), INT(TRR, PR_REC_RET, 6), NUM(TRR, VL_RET_APU),
                                NUM(TRR, VL_RET_DED),     NUM(TRR, VL_RET_PER),    NUM(TRR, VL_RET_DCOMP),
                                NUM(TRR, SLD_RET)};
const Campo<TRegistro1800> k1800[] = {
    TXT(TRegistro1800, INC_IMOB), NUM(TRegistro1800, REC_RECEB_RET), NUM(TRegistro1800, REC_FIN_RET),
    NUM(TRegistro1800, BC_RET),   NUM(TRegistro1800, ALIQ_RET),      NUM(TRegistro1800, VL_REC_UNI),
    DAT(TRegistro1800, DT_REC_UNI), TXT(TRegistro1800, COD_REC),
};
const Campo<TRegistro1809> k1809[] = {TXT(TRegistro1809, NUM_PROC), COD(TRegistro1809, IND_PROC)};
// The situation and both CST are enums written as codes, while CFOP is a number that stays empty
// at zero.
const Campo<TRegistro1900> k1900[] = {
    TXT(TRegistro1900, CNPJ),       TXT(TRegistro1900, COD_MOD),    TXT(TRegistro1900, SER),
    TXT(TRegistro1900, SUB_SER),    COD(TRegistro1900, COD_SIT),    NUM(TRegistro1900, VL_TOT_REC),
    INT(TRegistro1900, QUANT_DOC),  COD(TRegistro1900, CST_PIS),    COD(TRegistro1900, CST_COFINS),
    INTZ(TRegistro1900, CFOP, 4),   TXT(TRegistro1900, INF_COMPL),  TXT(TRegistro1900, COD_CTA),
};
#undef COD
#undef TXT
#undef DAT
#undef INT
#undef INTZ
#undef NUM
#undef DF
#undef VD

// Pairs each record code with its counter. Both the reset in LimpaRegistros and the entries for
// record 9900 go through this table, so a new record type needs a row here or its counter is
// neither zeroed nor reported.
const Contador<TBloco_1> kContadores1[] = {
    {"1010", &TBloco_1::Registro1010Count}, {"1011", &TBloco_1::Registro1011Count},
    {"1020", &TBloco_1::Registro1020Count}, {"1050", &TBloco_1::Registro1050Count},
    {"1100", &TBloco_1::Registro1100Count}, {"1101", &TBloco_1::Registro1101Count},
    {"1102", &TBloco_1::Registro1102Count}, {"1200", &TBloco_1::Registro1200Count},
    {"1210", &TBloco_1::Registro1210Count}, {"1220", &TBloco_1::Registro1220Count},
    {"1300", &TBloco_1::Registro1300Count}, {"1500", &TBloco_1::Registro1500Count},
    {"1501", &TBloco_1::Registro1501Count}, {"1502", &TBloco_1::Registro1502Count},
    {"1600", &TBloco_1::Registro1600Count}, {"1610", &TBloco_1::Registro1610Count},
    {"1620", &TBloco_1::Registro1620Count}, {"1700", &TBloco_1::Registro1700Count},
    {"1800", &TBloco_1::Registro1800Count}, {"1809", &TBloco_1::Registro1809Count},
    {"1900", &TBloco_1::Registro1900Count},
};

// The apportionment of an extemporaneous credit exists for the credits of
// situations 53 to 56 and 63 to 66 only.
bool comRateio(int cst) { return (cst >= 53 && cst <= 56) || (cst >= 63 && cst <= 66); }

}  // namespace

// Drops the whole tree and starts an empty one. References obtained earlier from Registro1001 or
// the New methods are invalid afterwards.
void TBloco_1::LimpaRegistros() {
  r1001_ = std::make_unique<TRegistro1001>();
  r1990_ = std::make_unique<TRegistro1990>();
  Conteudo.clear();
  // Writing only adds to the counters, so they have to start at zero together with the empty tree.
  ZerarContadores(*this, kContadores1);
}

// Puts out the opening line and, if the block is marked as having data, all its records in
// ascending order of code. With another IND_MOV the lists are ignored even if they are filled, and
// only the 1001 line is written.
void TBloco_1::WriteRegistro1001() {
  if (!r1001_) return;
  // A reference into the closing record: every Gravar below advances the total that 1990 prints.
  int& qtd = r1990_->QTD_LIN_1;
  Add(LFill("1001") + LFill(static_cast<int>(r1001_->IND_MOV), 0));
  if (r1001_->IND_MOV == imComDados) {
    const CtxLinha c = Contexto();
    TRegistro1001& r = *r1001_;
    auto comuns = [&](const char* reg, const auto& campos, const auto& lista, int& cont) {
      for (const auto& x : lista) Gravar(reg, campos, *x, c, qtd);
      cont += lista.Count();
    };
    // Each 1011 has to follow the 1010 it belongs to, since its line carries no key of the parent.
    // GravarLista receives the counter and updates it itself; the 1010 are counted after the loop.
    for (const auto& p : r.Registro1010) {
      Gravar("1010", k1010, *p, c, qtd);
      GravarLista("1011", k1011, p->Registro1011, c, qtd, Registro1011Count);
    }
    Registro1010Count += r.Registro1010.Count();
    GravarLista("1020", k1020, r.Registro1020, c, qtd, Registro1020Count);
    GravarLista("1050", k1050, r.Registro1050, c, qtd, Registro1050Count);
    // One walk for both contributions: the pointers to members say where the documents, the
    // apportionment and the CST are found, so 1100/1101/1102 and 1500/1501/1502 run through the
    // same code.
    auto controle = [&](const char* reg, const auto& lista, int& cont, const char* rDoc, const auto& cDoc, auto mDoc,
                        int& contDoc, const char* rRat, const auto& cRat, auto mRat, auto mCst, int& contRat) {
      for (const auto& p : lista) {
        Gravar(reg, kControle, static_cast<const TRegistroControleCredito&>(*p), c, qtd);
        for (const auto& d : (*p).*mDoc) {
          Gravar(rDoc, cDoc, *d, c, qtd);
          // The apportionment is written by the document's CST, not by whether it was filled in.
          // CST 53 gives a 1101 and a 1102 line; CST 50 gives the 1101 alone, even if its
          // Registro1102 holds values.
          if (comRateio((*d).*mCst)) {
            Gravar(rRat, cRat, (*d).*mRat, c, qtd);
            // Counted line by line, because not every document has an apportionment; the documents
            // themselves are counted by list below.
            ++contRat;
          }
        }
        contDoc += ((*p).*mDoc).Count();
      }
      cont += lista.Count();
    };
    // Writes an earlier period's contribution, then all its detail lines, then all its used
    // credits, before the next contribution starts. It serves 1200 with 1210 and 1220, and 1600
    // with 1610 and 1620.
    auto anteriores = [&](const char* reg, const auto& campos, const auto& lista, int& cont, const char* rDet,
                          const auto& cDet, auto mDet, int& contDet, const char* rCred, auto mCred, int& contCred) {
      for (const auto& p : lista) {
        Gravar(reg, campos, *p, c, qtd);
        GravarLista(rDet, cDet, (*p).*mDet, c, qtd, contDet);
        // A plain loop with a cast instead of GravarLista: the list holds 1220 or 1620 records,
        // while the table is typed on their base.
        for (const auto& x : (*p).*mCred)
          Gravar(rCred, kCreditoUtilizado, static_cast<const TRegistroCreditoUtilizado&>(*x), c, qtd);
        contCred += ((*p).*mCred).Count();
      }
      cont += lista.Count();
    };
    auto retencoes = [&](const char* reg, const auto& lista, int& cont) {
      for (const auto& x : lista) Gravar(reg, kRetencao, static_cast<const TRegistroRetencao&>(*x), c, qtd);
      cont += lista.Count();
    };
    // The calls from here on fix the order of the block: PIS records 1100 to 1300 first, then the
    // COFINS ones 1500 to 1700, then 1800 and 1900.
    controle("1100", r.Registro1100, Registro1100Count, "1101", k1101, &TRegistro1100::Registro1101,
             Registro1101Count, "1102", k1102, &TRegistro1101::Registro1102, &TRegistro1101::CST_PIS,
             Registro1102Count);
    anteriores("1200", k1200, r.Registro1200, Registro1200Count, "1210", k1210, &TRegistro1200::Registro1210,
               Registro1210Count, "1220", &TRegistro1200::Registro1220, Registro1220Count);
    retencoes("1300", r.Registro1300, Registro1300Count);
    controle("1500", r.Registro1500, Registro1500Count, "1501", k1501, &TRegistro1500::Registro1501,
             Registro1501Count, "1502", k1502, &TRegistro1501::Registro1502, &TRegistro1501::CST_COFINS,
             Registro1502Count);
    anteriores("1600", k1600, r.Registro1600, Registro1600Count, "1610", k1610, &TRegistro1600::Registro1610,
               Registro1610Count, "1620", &TRegistro1600::Registro1620, Registro1620Count);
    retencoes("1700", r.Registro1700, Registro1700Count);
    for (const auto& p : r.Registro1800) {
      Gravar("1800", k1800, *p, c, qtd);
      GravarLista("1809", k1809, p->Registro1809, c, qtd, Registro1809Count);
    }
    Registro1800Count += r.Registro1800.Count();
    comuns("1900", k1900, r.Registro1900, Registro1900Count);
  }
  // Counts the 1001 line, which went out through Add and not through Gravar.
  ++qtd;
}

void TBloco_1::WriteRegistro1990() {
  if (!r1990_) return;
  // Raised before the line is built, because the total includes the 1990 line itself. One 1010
  // with two 1011 makes 3 lines, 4 with the 1001, so 1990 prints 5; a block without data prints 2.
  ++r1990_->QTD_LIN_1;
  Add(LFill("1990") + LFill(r1990_->QTD_LIN_1, 0));
}

// Meaningful only after WriteRegistro1001, since the counters are filled while writing and not
// while records are added.
void TBloco_1::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadores1, e);
}

namespace {
// Builds a row of the reading table: its function creates the record with the given New method and
// fills it through the table that also writes it.
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_1& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
// For records whose table is typed on a base struct: the new record is created in its own list and
// filled through a reference to the base.
#define LE_BASE(COD, Base, tabela, novo)                                                         \
  {COD, +[](TBloco_1& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {                          \
     LerCampos(l, tabela, static_cast<Base&>(b.novo()), c);                                       \
   }}
#define LE_ABERTURA(COD, novo) \
  {COD, +[](TBloco_1& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.novo()); }}
// The New methods of child records attach to the last parent, so a file's lines must be read in
// their order: a 1011 goes under the 1010 read just before it. The 1102 and 1502 rows fill the
// member their document already has. The closing 1990 has no row, as its total is counted again on
// writing.
const EntradaLeitura<TBloco_1> kLeituraTBloco_1[] = {
    LE_ABERTURA("1001", Registro1001New),
    LE("1010", k1010, Registro1010New),
    LE("1011", k1011, Registro1011New),
    LE("1020", k1020, Registro1020New),
    LE("1050", k1050, Registro1050New),
    LE("1101", k1101, Registro1101New),
    LE("1102", k1102, Registro1102New),
    LE("1200", k1200, Registro1200New),
    LE("1210", k1210, Registro1210New),
    LE("1501", k1501, Registro1501New),
    LE("1502", k1502, Registro1502New),
    LE("1600", k1600, Registro1600New),
    LE("1610", k1610, Registro1610New),
    LE("1800", k1800, Registro1800New),
    LE("1809", k1809, Registro1809New),
    LE("1900", k1900, Registro1900New),
    LE_BASE("1100", TRegistroControleCredito, kControle, Registro1100New),
    LE_BASE("1500", TRegistroControleCredito, kControle, Registro1500New),
    LE_BASE("1220", TRegistroCreditoUtilizado, kCreditoUtilizado, Registro1220New),
    LE_BASE("1620", TRegistroCreditoUtilizado, kCreditoUtilizado, Registro1620New),
    LE_BASE("1300", TRegistroRetencao, kRetencao, Registro1300New),
    LE_BASE("1700", TRegistroRetencao, kRetencao, Registro1700New),
};
#undef LE
#undef LE_BASE
#undef LE_ABERTURA
}  // namespace

bool TBloco_1::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_1, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
