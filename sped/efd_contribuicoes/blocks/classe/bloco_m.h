/*
 * Holds the registers of Block M in memory and gives callers one place to build, search and write
 * them. TRegistroM001 is the root that owns the tree, with the PIS records in M100 to M400 and the
 * COFINS records in M500 to M800, parents holding their children either by value or in lists. The
 * New methods of TBloco_M fill that tree from the top down and hang a child under the parent added
 * last, so the order of calls decides the structure. The overrides of TZAZiSPED let general code
 * read, open and close the block without knowing its registers.
 */
#pragma once
// Block M: the assessment of the period's PIS/PASEP and COFINS for the whole
// company (credits, contribution due, deferrals, payroll and untaxed revenues).
// Every PIS register M1xx to M4xx has a COFINS twin M5xx to M8xx of the same layout.
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

using core::Currency;
using std::optional;

// The twins, declared once with the contribution's name (PIS or COFINS) and its CST type.
#define EFDPC_M_GEMEOS(P, CST, N105, N110, N115, N200, N205, N210, N211, N215, N220, N225, N230, N300, N400, N410) \
  struct TRegistro##N105 {                                                                                     \
    TZAZiNatBcCred NAT_BC_CRED = bccVazio;                                                                     \
    CST CST_##P{};                                                                                             \
    optional<double> VL_BC_##P##_TOT, VL_BC_##P##_CUM, VL_BC_##P##_NC, VL_BC_##P, QUANT_BC_##P##_TOT,          \
        QUANT_BC_##P;                                                                                          \
    std::string DESC_CRED;                                                                                     \
  };                                                                                                           \
  struct TRegistro##N115 {                                                                                     \
    Currency DET_VALOR_AJ;                                                                                     \
    CST CST_##P{};                                                                                             \
    Currency DET_BC_CRED, DET_ALIQ;                                                                            \
    core::Date DT_OPER_AJ;                                                                                     \
    std::string DESC_AJ, COD_CTA, INFO_COMPL;                                                                  \
  };                                                                                                           \
  struct TRegistro##N110 {                                                                                     \
    TZAZiIndAJ IND_AJ = indAjReducao;                                                                          \
    Currency VL_AJ;                                                                                            \
    TZAZiCodAj COD_AJ = codAjAcaoJudicial;                                                                     \
    std::string NUM_DOC, DESCR_AJ;                                                                             \
    core::Date DT_REF;                                                                                         \
    TLista<TRegistro##N115> Registro##N115;                                                                    \
  };                                                                                                           \
  struct TRegistro##N205 {                                                                                     \
    std::string NUM_CAMPO, COD_REC;                                                                            \
    Currency VL_DEBITO;                                                                                        \
  };                                                                                                           \
  struct TRegistro##N211 {                                                                                     \
    TZAZiIndTipCoop IND_TIP_COOP = itcProdAgropecuaria;                                                        \
    Currency VL_BC_CONT_ANT_EXC_COOP, VL_EXC_COOP_GER, VL_EXC_ESP_COOP, VL_BC_CONT;                            \
  };                                                                                                           \
  struct TRegistro##N215 {                                                                                     \
    TZAZiIndAJ IND_AJ_BC = indAjReducao;                                                                       \
    Currency VL_AJ_BC;                                                                                         \
    TZAZiTabCodAjBaseCalcContrib COD_AJ_BC = tcaVendasCanceladas;                                              \
    std::string NUM_DOC, DESCR_AJ_BC;                                                                          \
    core::Date DT_REF;                                                                                         \
    std::string COD_CTA, CNPJ, INFO_COMPL;                                                                     \
  };                                                                                                           \
  struct TRegistro##N225 {                                                                                     \
    Currency DET_VALOR_AJ;                                                                                     \
    CST CST_##P{};                                                                                             \
    Currency DET_BC_CRED, DET_ALIQ;                                                                            \
    core::Date DT_OPER_AJ;                                                                                     \
    std::string DESC_AJ, COD_CTA, INFO_COMPL;                                                                  \
  };                                                                                                           \
  struct TRegistro##N220 {                                                                                     \
    TZAZiIndAJ IND_AJ = indAjReducao;                                                                          \
    Currency VL_AJ;                                                                                            \
    TZAZiCodAj COD_AJ = codAjAcaoJudicial;                                                                     \
    std::string NUM_DOC, DESCR_AJ;                                                                             \
    core::Date DT_REF;                                                                                         \
    TLista<TRegistro##N225> Registro##N225;                                                                    \
  };                                                                                                           \
  struct TRegistro##N230 {                                                                                     \
    std::string CNPJ;                                                                                          \
    Currency VL_VEND, VL_NAO_RECEB, VL_CONT_DIF, VL_CRED_DIF;                                                  \
    std::string COD_CRED;                                                                                      \
  };                                                                                                           \
  struct TRegistro##N210 {                                                                                     \
    TZAZiCodCont COD_CONT = ccNaoAcumAliqBasica;                                                               \
    Currency VL_REC_BRT, VL_BC_CONT, VL_AJUS_ACRES_BC_##P, VL_AJUS_REDUC_BC_##P, VL_BC_CONT_AJUS;              \
    optional<double> ALIQ_##P, QUANT_BC_##P, ALIQ_##P##_QUANT;                                                 \
    Currency VL_CONT_APUR, VL_AJUS_ACRES, VL_AJUS_REDUC;                                                       \
    optional<double> VL_CONT_DIFER, VL_CONT_DIFER_ANT;                                                         \
    Currency VL_CONT_PER;                                                                                      \
    TRegistro##N211 Registro##N211;                                                                            \
    TLista<TRegistro##N215> Registro##N215;                                                                    \
    TLista<TRegistro##N220> Registro##N220;                                                                    \
    TLista<TRegistro##N230> Registro##N230;                                                                    \
  };                                                                                                           \
  struct TRegistro##N200 {                                                                                     \
    Currency VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_TOT_CRED_DESC_ANT, VL_TOT_CONT_NC_DEV, VL_RET_NC,         \
        VL_OUT_DED_NC, VL_CONT_NC_REC, VL_TOT_CONT_CUM_PER, VL_RET_CUM, VL_OUT_DED_CUM, VL_CONT_CUM_REC,       \
        VL_TOT_CONT_REC;                                                                                       \
    TLista<TRegistro##N205> Registro##N205;                                                                    \
    TLista<TRegistro##N210> Registro##N210;                                                                    \
  };                                                                                                           \
  struct TRegistro##N300 {                                                                                     \
    TZAZiCodCont COD_CONT = ccNaoAcumAliqBasica;                                                               \
    Currency VL_CONT_APUR_DIFER;                                                                               \
    TZAZiNatCredDesc NAT_CRED_DESC = ncdAliqBasica;                                                            \
    Currency VL_CRED_DESC_DIFER, VL_CONT_DIFER_ANT;                                                            \
    std::string PER_APUR;                                                                                      \
    core::Date DT_RECEB;                                                                                       \
  };                                                                                                           \
  struct TRegistro##N410 {                                                                                     \
    std::string NAT_REC;                                                                                       \
    Currency VL_REC;                                                                                           \
    std::string COD_CTA, DESC_COMPL;                                                                           \
  };                                                                                                           \
  struct TRegistro##N400 {                                                                                     \
    CST CST_##P{};                                                                                             \
    Currency VL_TOT_REC;                                                                                       \
    std::string COD_CTA, DESC_COMPL;                                                                           \
    TLista<TRegistro##N410> Registro##N410;                                                                    \
    /* The first detail with these three keys (exact texts), or none. */                                      \
    TRegistro##N410* LocalizaRegistro##N410(const std::string& NAT_REC, const std::string& COD_CTA,            \
                                            const std::string& DESC_COMPL) const {                             \
      for (const auto& r : Registro##N410)                                                                     \
        if (r->NAT_REC == NAT_REC && r->COD_CTA == COD_CTA && r->DESC_COMPL == DESC_COMPL) return r.get();     \
      return nullptr;                                                                                          \
    }                                                                                                          \
  };

// Each use stamps out fourteen structs, children before the parents that hold them. With P = PIS
// and N105 = M105 the pasting gives TRegistroM105 with CST_PIS and VL_BC_PIS_TOT; the second use
// gives TRegistroM505 with CST_COFINS and VL_BC_COFINS_TOT. The arguments are matched by position
// alone, so the place of a code in the list is what ties it to its layout: M205 must stay in the
// slot of N205. A field added to the macro appears in both contributions at once.
EFDPC_M_GEMEOS(PIS, TZAZiCstPis, M105, M110, M115, M200, M205, M210, M211, M215, M220, M225, M230, M300, M400, M410)
EFDPC_M_GEMEOS(COFINS, TZAZiCstCofins, M505, M510, M515, M600, M605, M610, M611, M615, M620, M625, M630, M700, M800,
               M810)
#undef EFDPC_M_GEMEOS

struct TRegistroM100 {
  // The code is text and starts empty, while the two indicators of this record start at
  // icoOperProprias and idcTotal. A caller who leaves the indicators alone therefore gets a credit
  // of own operations, discounted in full.
  std::string COD_CRED;
  TZAZiIndCredOri IND_CRED_ORI = icoOperProprias;
  // Two alternative pairs: a base in money with its rate, and a base in quantity with its rate per
  // unit. They are optional so that the pair not in use can stay absent, which is a different
  // state from a base or rate of 0.
  optional<double> VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT;
  // Nothing in this struct computes one amount from another. The available credit and the balance
  // in SLD_CRED hold what the caller stores, so a change to VL_CRED or to an adjustment must be
  // carried into them by the caller too.
  Currency VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIF, VL_CRED_DISP;
  TZAZiIndDescCred IND_DESC_CRED = idcTotal;
  // Absent and 0 are different states here as well, so assign a value only when there is a
  // discount to state.
  optional<double> VL_CRED_DESC;
  Currency SLD_CRED;
  TLista<TRegistroM105> RegistroM105;
  // Adjustments only; their details (M115) sit one level lower, inside each M110, and are not
  // reachable from the credit directly.
  TLista<TRegistroM110> RegistroM110;
};
// The COFINS credit is written out by hand, as M100 is. The two are not exact copies in their
// names: the deferred credit is VL_CRED_DIFER here and VL_CRED_DIF in M100, so code that pastes
// only the contribution's name into a shared macro would not compile for that field. Any other
// change to one of the two structs normally belongs in both.
struct TRegistroM500 {
  std::string COD_CRED;
  TZAZiIndCredOri IND_CRED_ORI = icoOperProprias;
  optional<double> VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
  Currency VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIFER, VL_CRED_DISP;
  TZAZiIndDescCred IND_DESC_CRED = idcTotal;
  optional<double> VL_CRED_DESC;
  Currency SLD_CRED;
  TLista<TRegistroM505> RegistroM505;
  TLista<TRegistroM510> RegistroM510;
};
// The contribution on payroll exists for PIS alone, so this record has no COFINS counterpart in
// M001. Base, rate and total are stored as given; none is derived from the others.
struct TRegistroM350 {
  Currency VL_TOT_FOL, VL_EXC_BC, VL_TOT_BC, ALIQ_PIS_FOL, VL_TOT_CONT_FOL;
};

// Root of the tree and owner of everything in it, on top of the opening indicator IND_MOV
// inherited from TOpenBlocos. The PIS and COFINS branches are independent: filling M200 leaves
// M600 untouched, so each contribution has to be built by its own calls.
struct TRegistroM001 : TOpenBlocos {
  TLista<TRegistroM100> RegistroM100;
  // M200, M350 and M600 are held by value, so there is exactly one of each from the start and it
  // can be filled but not repeated. The registers kept in a TLista may occur many times or not at
  // all.
  TRegistroM200 RegistroM200;
  TLista<TRegistroM300> RegistroM300;
  TRegistroM350 RegistroM350;
  TLista<TRegistroM400> RegistroM400;
  TLista<TRegistroM500> RegistroM500;
  TRegistroM600 RegistroM600;
  TLista<TRegistroM700> RegistroM700;
  TLista<TRegistroM800> RegistroM800;

  // The first record with these three keys (exact texts), or none.
  TRegistroM400* LocalizaRegistroM400(TZAZiCstPis CST_PIS, const std::string& COD_CTA,
                                      const std::string& DESC_COMPL) const;
  // Both searches are const methods that hand back a writable pointer, so a record can be changed
  // through a const M001. Test the result before use, since a key with no match gives none.
  TRegistroM800* LocalizaRegistroM800(TZAZiCstCofins CST_COFINS, const std::string& COD_CTA,
                                      const std::string& DESC_COMPL) const;
};
// Keeps the line total apart from M001, so that QtdLinhas can answer from it without going through
// the tree.
struct TRegistroM990 {
  int QTD_LIN_M = 0;
};

// Adds to the tree the New methods that build it, the counters by register and the overrides
// through which it is driven as a TZAZiSPED.
class TBloco_M : public TZAZiSPED {
 public:
  // Both pointers are null until this call, and the accessors below dereference them without a
  // test, so LimpaRegistros must leave both set. The call is virtual, but inside a constructor it
  // runs the version of this class, even for an object of a derived one.
  TBloco_M() { LimpaRegistros(); }
  TRegistroM001& RegistroM001() { return *m001_; }
  TRegistroM990& RegistroM990() { return *m990_; }

  // Despite its name it creates nothing: it returns the one existing M001. The same goes for M200,
  // M350 and M600 below, so a second call yields the same record with the values already stored in
  // it.
  TRegistroM001& RegistroM001New() { return *m001_; }
  TRegistroM200& RegistroM200New() { return m001_->RegistroM200; }
  TRegistroM350& RegistroM350New() { return m001_->RegistroM350; }
  TRegistroM600& RegistroM600New() { return m001_->RegistroM600; }
// The argument caminho is the path from M001 to the parent, ending in a dot, and is empty for
// registers directly under M001. EFDPC_NOVO_M(RegistroM100.Ultimo()., M105) becomes
// RegistroM105New(), which returns m001_->RegistroM100.Ultimo().RegistroM105.New().
#define EFDPC_NOVO_M(caminho, X) \
  TRegistro##X& Registro##X##New() { return m001_->caminho Registro##X.New(); }
  // Parents come first: M105New needs an M100 already added, and M225New needs both an M210 and an
  // M220 inside that M210. The calls M100New, M105New, M105New, M100New, M105New give a first
  // credit with two M105 and a second with one. Once a new parent is added, these methods no
  // longer reach the children of the earlier one; keep its reference if more must be stored there.
  EFDPC_NOVO_M(, M100) EFDPC_NOVO_M(, M300) EFDPC_NOVO_M(, M400) EFDPC_NOVO_M(, M500) EFDPC_NOVO_M(, M700)
  EFDPC_NOVO_M(, M800)
  EFDPC_NOVO_M(RegistroM100.Ultimo()., M105) EFDPC_NOVO_M(RegistroM100.Ultimo()., M110)
  EFDPC_NOVO_M(RegistroM100.Ultimo().RegistroM110.Ultimo()., M115)
  EFDPC_NOVO_M(RegistroM500.Ultimo()., M505) EFDPC_NOVO_M(RegistroM500.Ultimo()., M510)
  EFDPC_NOVO_M(RegistroM500.Ultimo().RegistroM510.Ultimo()., M515)
  EFDPC_NOVO_M(RegistroM200., M205) EFDPC_NOVO_M(RegistroM200., M210)
  EFDPC_NOVO_M(RegistroM200.RegistroM210.Ultimo()., M215) EFDPC_NOVO_M(RegistroM200.RegistroM210.Ultimo()., M220)
  EFDPC_NOVO_M(RegistroM200.RegistroM210.Ultimo()., M230)
  EFDPC_NOVO_M(RegistroM200.RegistroM210.Ultimo().RegistroM220.Ultimo()., M225)
  EFDPC_NOVO_M(RegistroM600., M605) EFDPC_NOVO_M(RegistroM600., M610)
  EFDPC_NOVO_M(RegistroM600.RegistroM610.Ultimo()., M615) EFDPC_NOVO_M(RegistroM600.RegistroM610.Ultimo()., M620)
  EFDPC_NOVO_M(RegistroM600.RegistroM610.Ultimo()., M630)
  EFDPC_NOVO_M(RegistroM600.RegistroM610.Ultimo().RegistroM620.Ultimo()., M625)
  EFDPC_NOVO_M(RegistroM400.Ultimo()., M410) EFDPC_NOVO_M(RegistroM800.Ultimo()., M810)
#undef EFDPC_NOVO_M
  // The M211 (M611) of the last M210 (M610): created with it.
  TRegistroM211& RegistroM211New() { return m001_->RegistroM200.RegistroM210.Ultimo().RegistroM211; }
  // Returns the record embedded in the last M610, so an M610 must exist, and calling it twice for
  // the same M610 gives the same M611.
  TRegistroM611& RegistroM611New() { return m001_->RegistroM600.RegistroM610.Ultimo().RegistroM611; }

  void WriteRegistroM001();
  void WriteRegistroM990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  TOpenBlocos& Abertura() override { return *m001_; }
  // The count is read from the M990 record, so it reflects the lines written so far and not the
  // number of records waiting in the tree.
  int QtdLinhas() const override { return m990_->QTD_LIN_M; }
  // The opening and closing overrides only forward to the Write methods, so a call through the
  // base class and a direct call have the same effect.
  void EscreverAbertura() override { WriteRegistroM001(); }
  void EscreverFechamento() override { WriteRegistroM990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  // These two codes must match the ones that the opening and closing lines carry, since general
  // code knows the block's first and last registers only through them.
  std::string CodigoAbertura() const override { return "M001"; }
  std::string CodigoFechamento() const override { return "M990"; }

  // One counter for each register between M001 and M990, the two that have none. They are separate
  // from the sizes of the lists in the tree and start at zero in a new object. A register added to
  // the block needs its own counter here.
  int RegistroM100Count = 0, RegistroM105Count = 0, RegistroM110Count = 0, RegistroM115Count = 0,
      RegistroM200Count = 0, RegistroM205Count = 0, RegistroM210Count = 0, RegistroM211Count = 0,
      RegistroM215Count = 0, RegistroM220Count = 0, RegistroM225Count = 0, RegistroM230Count = 0,
      RegistroM300Count = 0, RegistroM350Count = 0, RegistroM400Count = 0, RegistroM410Count = 0,
      RegistroM500Count = 0, RegistroM505Count = 0, RegistroM510Count = 0, RegistroM515Count = 0,
      RegistroM600Count = 0, RegistroM605Count = 0, RegistroM610Count = 0, RegistroM611Count = 0,
      RegistroM615Count = 0, RegistroM620Count = 0, RegistroM625Count = 0, RegistroM630Count = 0,
      RegistroM700Count = 0, RegistroM800Count = 0, RegistroM810Count = 0;

 private:
  // References returned by the accessors and New methods point into these objects and die with
  // them. Holding them by unique_ptr also means that a TBloco_M cannot be copied.
  std::unique_ptr<TRegistroM001> m001_;
  std::unique_ptr<TRegistroM990> m990_;
};

}  // namespace orvane::sped::contribuicoes
