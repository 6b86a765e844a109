/*
 * Keeps block 1 in memory as a tree of plain structs: the opening record owns the lists of
 * top-level records, and these own the lists of their children. TBloco_1 owns the tree and the
 * closing record. Callers or the reader append through the New methods, always parent before
 * child, and the write methods then turn the tree into lines. The public counters are filled
 * during that writing.
 */
#pragma once
// Block 1: the complementary information of the period (processes, base
// adjustments, credit control, contributions of earlier periods, withholdings,
// the real-estate special regime and the consolidated documents of 1900).
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

using core::Currency;
using std::optional;

// A document of a judicial process, with four groups of CST, base, rate and amount: PIS and
// COFINS, then both again with the suffix SUSP. The optional members tell a missing amount from a
// zero one.
struct TRegistro1011 {
  std::string REG_REF, CHAVE_DOC, COD_PART, COD_ITEM;
  core::Date DT_OPER;
  Currency VL_OPER;
  int CST_PIS = 0;
  optional<double> VL_BC_PIS, ALIQ_PIS, VL_PIS;
  int CST_COFINS = 0;
  optional<double> VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  int CST_PIS_SUSP = 0;
  optional<double> VL_BC_PIS_SUSP, ALIQ_PIS_SUSP, VL_PIS_SUSP;
  int CST_COFINS_SUSP = 0;
  optional<double> VL_BC_COFINS_SUSP, ALIQ_COFINS_SUSP, VL_COFINS_SUSP;
  std::string COD_CTA, COD_CCUS, DESC_DOC_OPER;
};
struct TRegistro1010 {
  std::string NUM_PROC, ID_SEC_JUD, ID_VARA;
  int IND_NAT_ACAO = 0;
  std::string DESC_DEC_JUD;
  core::Date DT_SENT_JUD;
  // The children live inside their parent, so a 1011 cannot exist without a 1010.
  TLista<TRegistro1011> Registro1011;
};
struct TRegistro1020 {
  std::string NUM_PROC;
  int IND_NAT_ACAO = 0;
  core::Date DT_DEC_ADM;
};
// One adjustment total and its split by CST; nothing here checks that the parts add up to
// VL_AJ_TOT.
struct TRegistro1050 {
  core::Date DT_REF;
  TZAZiTabCodAjBaseCalcContrib IND_AJ_BC = tcaVendasCanceladas;
  std::string CNPJ;
  Currency VL_AJ_TOT, VL_AJ_CST01, VL_AJ_CST02, VL_AJ_CST03, VL_AJ_CST04, VL_AJ_CST05, VL_AJ_CST06, VL_AJ_CST07,
      VL_AJ_CST08, VL_AJ_CST09, VL_AJ_CST49, VL_AJ_CST99;
  TZAZiIndicadorApropAjuste IND_APROP = iaaRefPisCofins;
  std::string NUM_REC, INFO_COMPL;
};
// 1100 (PIS) and 1500 (COFINS) share their fields; so do 1101/1501, 1200/1600 and the rest.
struct TRegistroControleCredito {
  int PER_APU_CRED = 0, ORIG_CRED = 0;
  std::string CNPJ_SUC;
  int COD_CRED = 0;
  Currency VL_CRED_APU, VL_CRED_EXT_APU, VL_TOT_CRED_APU, VL_CRED_DESC_PA_ANT, VL_CRED_PER_PA_ANT,
      VL_CRED_DCOMP_PA_ANT, SD_CRED_DISP_EFD, VL_CRED_DESC_EFD, VL_CRED_PER_EFD, VL_CRED_DCOMP_EFD, VL_CRED_TRANS,
      VL_CRED_OUT, SLD_CRED_FIM;
};
// Held by value in each 1101, but only written when the document's CST is 53 to 56 or 63 to 66.
struct TRegistro1102 {
  optional<double> VL_CRED_PIS_TRIB_MI, VL_CRED_PIS_NT_MI, VL_CRED_PIS_EXP;
};
struct TRegistro1502 {
  optional<double> VL_CRED_COFINS_TRIB_MI, VL_CRED_COFINS_NT_MI, VL_CRED_COFINS_EXP;
};
// N is the record's number, P the contribution and FILHO the number of the single child record.
// The CST is a plain int here, not an enum, which lets the writer test it against ranges of codes.
#define EFDPC_1X01(N, P, FILHO)                                       \
  struct TRegistro##N {                                               \
    std::string COD_PART, COD_ITEM, COD_MOD, SER, SUB_SER;           \
    int NUM_DOC = 0;                                                  \
    core::Date DT_OPER;                                               \
    std::string CHV_NFE;                                              \
    Currency VL_OPER;                                                 \
    int CFOP = 0;                                                     \
    std::string NAT_BC_CRED;                                          \
    int IND_ORIG_CRED = 0, CST_##P = 0;                               \
    Currency VL_BC_##P, ALIQ_##P, VL_##P;                             \
    std::string COD_CTA, COD_CCUS, DESC_COMPL;                        \
    int PER_ESCRIT = 0;                                               \
    std::string CNPJ;                                                 \
    TRegistro##FILHO Registro##FILHO;                                 \
  };
// Gives TRegistro1101 with CST_PIS, VL_BC_PIS, ALIQ_PIS and VL_PIS and one TRegistro1102 as a
// member, not a list.
EFDPC_1X01(1101, PIS, 1102)
EFDPC_1X01(1501, COFINS, 1502)
#undef EFDPC_1X01
struct TRegistro1100 : TRegistroControleCredito {
  TLista<TRegistro1101> Registro1101;
};
struct TRegistro1500 : TRegistroControleCredito {
  TLista<TRegistro1501> Registro1501;
};
// Here the CST is an enum, passed as a type because PIS and COFINS have separate ones. The empty
// braces set it to the enumerator of value zero, so callers should choose the CST themselves.
#define EFDPC_1X10(N, P, CST)                      \
  struct TRegistro##N {                            \
    std::string CNPJ;                              \
    CST CST_##P{};                                 \
    std::string COD_PART;                          \
    core::Date DT_OPER;                            \
    Currency VL_OPER, VL_BC_##P, ALIQ_##P, VL_##P; \
    std::string COD_CTA, DESC_COMPL;               \
  };
EFDPC_1X10(1210, PIS, TZAZiCstPis)
EFDPC_1X10(1610, COFINS, TZAZiCstCofins)
#undef EFDPC_1X10
struct TRegistroCreditoUtilizado {
  int PER_APU_CRED = 0, ORIG_CRED = 0, COD_CRED = 0;
  Currency VL_CRED;
};
// Empty, but types of their own: 1220 and 1620 stay apart in their lists while one table on the
// base serves both.
struct TRegistro1220 : TRegistroCreditoUtilizado {};
struct TRegistro1620 : TRegistroCreditoUtilizado {};
struct TRegistro1200 {
  int PER_APUR_ANT = 0;
  std::string NAT_CONT_REC;
  Currency VL_CONT_APUR, VL_CRED_PIS_DESC, VL_CONT_DEV, VL_OUT_DED, VL_CONT_EXT, VL_MUL, VL_JUR;
  core::Date DT_RECOL;
  // All 1210 lines of a contribution are written before its 1220 lines, whatever order they were
  // added in.
  TLista<TRegistro1210> Registro1210;
  TLista<TRegistro1220> Registro1220;
};
struct TRegistro1600 {
  int PER_APUR_ANT = 0;
  std::string NAT_CONT_REC;
  Currency VL_CONT_APUR, VL_CRED_COFINS_DESC, VL_CONT_DEV, VL_OUT_DED, VL_CONT_EXT, VL_MUL, VL_JUR;
  core::Date DT_RECOL;
  TLista<TRegistro1610> Registro1610;
  TLista<TRegistro1620> Registro1620;
};
struct TRegistroRetencao {
  int IND_NAT_RET = 0, PR_REC_RET = 0;
  Currency VL_RET_APU, VL_RET_DED, VL_RET_PER, VL_RET_DCOMP, SLD_RET;
};
// As with 1220 and 1620, distinct types over one shared set of fields.
struct TRegistro1300 : TRegistroRetencao {};
struct TRegistro1700 : TRegistroRetencao {};
struct TRegistro1809 {
  std::string NUM_PROC;
  TZAZiOrigemProcesso IND_PROC = opJusticaFederal;
};
struct TRegistro1800 {
  std::string INC_IMOB;
  Currency REC_RECEB_RET, REC_FIN_RET, BC_RET, ALIQ_RET, VL_REC_UNI;
  core::Date DT_REC_UNI;
  std::string COD_REC;
  TLista<TRegistro1809> Registro1809;
};
// Consolidated documents: the enums start at regular situation and normal rate, and a CFOP left at
// 0 comes out as an empty field.
struct TRegistro1900 {
  std::string CNPJ, COD_MOD, SER, SUB_SER;
  TZAZiCodSitF COD_SIT = csffRegular;
  Currency VL_TOT_REC;
  int QUANT_DOC = 0;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  int CFOP = 0;
  std::string INF_COMPL, COD_CTA;
};
// The root of the tree. IND_MOV, inherited from TOpenBlocos, decides whether the lists are written
// at all: it has to be imComDados, and the New methods below do not set it.
struct TRegistro1001 : TOpenBlocos {
  TLista<TRegistro1010> Registro1010;
  TLista<TRegistro1020> Registro1020;
  TLista<TRegistro1050> Registro1050;
  TLista<TRegistro1100> Registro1100;
  TLista<TRegistro1200> Registro1200;
  TLista<TRegistro1300> Registro1300;
  TLista<TRegistro1500> Registro1500;
  TLista<TRegistro1600> Registro1600;
  TLista<TRegistro1700> Registro1700;
  TLista<TRegistro1800> Registro1800;
  TLista<TRegistro1900> Registro1900;
};
struct TRegistro1990 {
  // Grows with each line written and ends up including the 1001 and 1990 lines.
  int QTD_LIN_1 = 0;
};

class TBloco_1 : public TZAZiSPED {
 public:
  // Both records exist from construction on, which the accessors rely on when they dereference the
  // pointers. A virtual call inside a constructor runs this class's own version.
  TBloco_1() { LimpaRegistros(); }
  TRegistro1001& Registro1001() { return *r1001_; }
  TRegistro1990& Registro1990() { return *r1990_; }

  // Creates nothing: a block has one opening record, and the name only matches the other New
  // methods so that the reading table can use it alike.
  TRegistro1001& Registro1001New() { return *r1001_; }
#define EFDPC_NOVO_1(X) \
  TRegistro##X& Registro##X##New() { return r1001_->Registro##X.New(); }
  // These append to lists of the opening record. The two-argument form further down goes through
  // Ultimo(), so a parent must have been added first: a Registro1011New needs an earlier
  // Registro1010New.
  EFDPC_NOVO_1(1010) EFDPC_NOVO_1(1020) EFDPC_NOVO_1(1050) EFDPC_NOVO_1(1100) EFDPC_NOVO_1(1200)
  EFDPC_NOVO_1(1300) EFDPC_NOVO_1(1500) EFDPC_NOVO_1(1600) EFDPC_NOVO_1(1700) EFDPC_NOVO_1(1800)
  EFDPC_NOVO_1(1900)
#undef EFDPC_NOVO_1
#define EFDPC_NOVO_1(P, X) \
  TRegistro##X& Registro##X##New() { return r1001_->Registro##P.Ultimo().Registro##X.New(); }
  EFDPC_NOVO_1(1010, 1011) EFDPC_NOVO_1(1100, 1101) EFDPC_NOVO_1(1200, 1210) EFDPC_NOVO_1(1200, 1220)
  EFDPC_NOVO_1(1500, 1501) EFDPC_NOVO_1(1600, 1610) EFDPC_NOVO_1(1600, 1620) EFDPC_NOVO_1(1800, 1809)
#undef EFDPC_NOVO_1
  // The 1102 (1502) of the last 1101 (1501): created with it.
  TRegistro1102& Registro1102New() { return r1001_->Registro1100.Ultimo().Registro1101.Ultimo().Registro1102; }
  // Returns the same record on repeated calls until another 1501 is added.
  TRegistro1502& Registro1502New() { return r1001_->Registro1500.Ultimo().Registro1501.Ultimo().Registro1502; }

  void WriteRegistro1001();
  void WriteRegistro1990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  // The overrides from here on give the base class one interface to the block, whatever its record
  // numbers are.
  TOpenBlocos& Abertura() override { return *r1001_; }
  // Complete only once the closing line has been written, as that line counts itself.
  int QtdLinhas() const override { return r1990_->QTD_LIN_1; }
  void EscreverAbertura() override { WriteRegistro1001(); }
  void EscreverFechamento() override { WriteRegistro1990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  std::string CodigoAbertura() const override { return "1001"; }
  std::string CodigoFechamento() const override { return "1990"; }

  // Numbers of records written, not of records held in the lists: they are zero until
  // WriteRegistro1001 runs.
  int Registro1010Count = 0, Registro1011Count = 0, Registro1020Count = 0, Registro1050Count = 0,
      Registro1100Count = 0, Registro1101Count = 0, Registro1102Count = 0, Registro1200Count = 0,
      Registro1210Count = 0, Registro1220Count = 0, Registro1300Count = 0, Registro1500Count = 0,
      Registro1501Count = 0, Registro1502Count = 0, Registro1600Count = 0, Registro1610Count = 0,
      Registro1620Count = 0, Registro1700Count = 0, Registro1800Count = 0, Registro1809Count = 0,
      Registro1900Count = 0;

 private:
  // Replaced as a whole by LimpaRegistros, which frees every record below it.
  std::unique_ptr<TRegistro1001> r1001_;
  std::unique_ptr<TRegistro1990> r1990_;
};

}  // namespace orvane::sped::contribuicoes
