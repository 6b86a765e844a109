/*
 * Holds the block in memory as a tree: F001 over the F010 establishments, these over the operation
 * records, and these over their processes and cost details. TBloco_F builds it through creator
 * methods that take no parent. Apart from those of F001, F010 and F205, a creator appends to the
 * last F010, or to the last record of one kind inside it, so records must be created parent first
 * and in file order. The structs only store what the caller sets; no amount is computed or checked
 * here. Code that handles any block reaches this one through the TZAZiSPED overrides.
 */
#pragma once
// Block F: per establishment, the operations outside the documents of blocks A,
// C and D (other operations, fixed assets, opening stock, real estate, the
// revenues of presumed-profit companies, withholdings, deductions and credits
// taken over in succession events).
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

using core::Currency;

// The nature of the revenue of a withholding (F600).
enum TZAZiIndNatRecRetencao { inrNaoCumulativa, inrCumulativa, inrNenhuma };

// The fields common to the process references of the block. Which record a process belongs to is
// not stored; it follows from the list that holds it.
struct TRegistroFProcesso {
  std::string NUM_PROC;
  TZAZiOrigemProcesso IND_PROC = opJusticaFederal;
};
// These types add no field to the base. Being distinct, they keep an F111 from being put by
// mistake in the list of another parent, while code written for the base can still take them.
struct TRegistroF111 : TRegistroFProcesso {};
struct TRegistroF129 : TRegistroFProcesso {};
struct TRegistroF139 : TRegistroFProcesso {};
struct TRegistroF211 : TRegistroFProcesso {};
struct TRegistroF509 : TRegistroFProcesso {};
struct TRegistroF519 : TRegistroFProcesso {};
struct TRegistroF559 : TRegistroFProcesso {};
struct TRegistroF569 : TRegistroFProcesso {};

// Amounts and dates have no initialiser here, so their starting value comes from the default
// constructors of Currency and core::Date. The enums do need one: without it a new record would
// hold an indeterminate code. A record left untouched therefore carries the normal-rate CST for
// both contributions, and a caller with another situation must set both.
struct TRegistroF100 {
  TZAZiIndTpOperacaoReceita IND_OPER = indRepCustosDespesasEncargos;
  std::string COD_PART, COD_ITEM;
  core::Date DT_OPER;
  Currency VL_OPER;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  TZAZiIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
  std::string COD_CTA, COD_CCUS, DESC_DOC_OPER;
  TLista<TRegistroF111> RegistroF111;
};
// Differs from F130 in its source amount: here VL_OPER_DEP, there the acquisition value with its
// month and instalment indicator.
struct TRegistroF120 {
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  TZAZiIdentBemImob IDENT_BEM_IMOB = iocEdificacoesBenfeitorias;
  TZAZiIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
  TZAZiIndUtilBemImob IND_UTIL_BEM_IMOB = ubiProducaoBensDestinadosVenda;
  Currency VL_OPER_DEP, PARC_OPER_NAO_BC_CRED;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA, COD_CCUS, DESC_BEM_IMOB;
  TLista<TRegistroF129> RegistroF129;
};
struct TRegistroF130 {
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  TZAZiIdentBemImob IDENT_BEM_IMOB = iocEdificacoesBenfeitorias;
  TZAZiIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
  TZAZiIndUtilBemImob IND_UTIL_BEM_IMOB = ubiProducaoBensDestinadosVenda;
  // A month kept as text, unlike the core::Date fields, so the caller has to supply it already in
  // the form the file needs.
  std::string MES_OPER_AQUIS;
  Currency VL_OPER_AQUIS, PARC_OPER_NAO_BC_CRED, VL_BC_CRED;
  TZAZiIndNrParc IND_NR_PARC = inrIntegral;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA, COD_CCUS, DESC_BEM_IMOB;
  TLista<TRegistroF139> RegistroF139;
};
struct TRegistroF150 {
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  // The base is held once, with no PIS or COFINS in its name, and serves both contributions. Only
  // the CST, the rate and the credit are kept per contribution.
  Currency VL_TOT_EST, EST_IMP, VL_BC_EST, VL_BC_MEN_EST;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency ALIQ_PIS, VL_CRED_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency ALIQ_COFINS, VL_CRED_COFINS;
  std::string DESC_EST, COD_CTA;
};
// Declared before F200 because F200 holds one by value, which needs the complete type.
struct TRegistroF205 {
  Currency VL_CUS_INC_ACUM_ANT, VL_CUS_INC_PER_ESC, VL_CUS_INC_ACUM, VL_EXC_BC_CUS_INC_ACUM, VL_BC_CUS_INC;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency ALIQ_PIS, VL_CRED_PIS_ACUM, VL_CRED_PIS_DESC_ANT, VL_CRED_PIS_DESC, VL_CRED_PIS_DESC_FUT;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency ALIQ_COFINS, VL_CRED_COFINS_ACUM, VL_CRED_COFINS_DESC_ANT, VL_CRED_COFINS_DESC, VL_CRED_COFINS_DESC_FUT;
};
struct TRegistroF210 {
  Currency VL_CUS_ORC, VL_EXC, VL_CUS_ORC_AJU, VL_BC_CRED;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency ALIQ_PIS, VL_CRED_PIS_UTIL;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency ALIQ_COFINS, VL_CRED_COFINS_UTIL;
};
struct TRegistroF200 {
  // IND_OPER is plain text here, while the field of the same name in F100 is an enum. The compiler
  // therefore accepts any string, and the caller must supply the code itself; IND_NAT_EMP works
  // the same way.
  std::string IND_OPER, UNID_IMOB, IDENT_EMP, DESC_UNID_IMOB, NUM_CONT, CPF_CNPJ_ADQU;
  core::Date DT_OPER;
  Currency VL_TOT_VEND, VL_REC_ACUM, VL_TOT_REC;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, PERC_REC_RECEB;
  std::string IND_NAT_EMP, INF_COMP;
  // A single record and not a list: each F200 has exactly one F205 from the start, whether or not
  // it was filled. F210 and F211 can occur zero or more times.
  TRegistroF205 RegistroF205;
  TLista<TRegistroF210> RegistroF210;
  TLista<TRegistroF211> RegistroF211;
};
// F500 (cash basis) and F550 (accrual basis) share their layout; so do F510 and F560.
struct TRegistroF5x0Valor {
  // A change to this base reaches F500 and F550 together. The derived records add the revenue
  // amount, whose name tells the basis, and their own process list.
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency VL_DESC_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency VL_DESC_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_MOD;
  int CFOP = 0;
  std::string COD_CTA, INFO_COMPL;
};
// The counterpart of TRegistroF5x0Valor for taxation by quantity: the base is a quantity and the
// rate an amount per unit, so the two sets of fields can't be exchanged.
struct TRegistroF5x0Quant {
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  Currency VL_DESC_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  Currency VL_DESC_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_MOD;
  int CFOP = 0;
  std::string COD_CTA, INFO_COMPL;
};
struct TRegistroF500 : TRegistroF5x0Valor {
  Currency VL_REC_CAIXA;
  TLista<TRegistroF509> RegistroF509;
};
struct TRegistroF550 : TRegistroF5x0Valor {
  Currency VL_REC_COMP;
  TLista<TRegistroF559> RegistroF559;
};
struct TRegistroF510 : TRegistroF5x0Quant {
  Currency VL_REC_CAIXA;
  TLista<TRegistroF519> RegistroF519;
};
struct TRegistroF560 : TRegistroF5x0Quant {
  Currency VL_REC_COMP;
  TLista<TRegistroF569> RegistroF569;
};
struct TRegistroF525 {
  Currency VL_REC;
  TZAZiInd_Rec IND_REC = crCliente;
  std::string CNPJ_CPF, NUM_DOC, COD_ITEM;
  // Separate from VL_REC above, and nothing here ties the two together; keeping them consistent is
  // up to the caller.
  Currency VL_REC_DET;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  std::string INFO_COMPL, COD_CTA;
};
struct TRegistroF600 {
  TZAZiIndNatRetFonte IND_NAT_RET = indRetOrgAutarquiasFundFederais;
  core::Date DT_RET;
  Currency VL_BC_RET, VL_RET;
  std::string COD_REC;
  TZAZiIndNatRecRetencao IND_NAT_REC = inrNaoCumulativa;
  std::string CNPJ;
  // The share of each contribution in VL_RET. The sum is not enforced here: with 30 and 70 in
  // these fields, VL_RET still has to be set to 100 by the caller.
  Currency VL_RET_PIS, VL_RET_COFINS;
  std::string IND_DEC;
};
struct TRegistroF700 {
  TZAZiIndOrigemDiversas IND_ORI_DED = indCredPreMed;
  TZAZiIndNatDeducao IND_NAT_DED = indNaoAcumulativa;
  Currency VL_DED_PIS, VL_DED_COFINS, VL_BC_OPER;
  std::string CNPJ, INF_COMP;
};
struct TRegistroF800 {
  std::string IND_NAT_EVEN;
  core::Date DT_EVEN;
  std::string CNPJ_SUCED, PA_CONT_CRED;
  TZAZiCodCred COD_CRED = ccRTMIAliqBasica;
  Currency VL_CRED_PIS, VL_CRED_COFINS, PER_CRED_CIS;
};
// The node from which the operation records hang. The lists are independent of each other, so the
// order between an F100 and an F600 of the same establishment is not kept.
struct TRegistroF010 {
  std::string CNPJ;
  TLista<TRegistroF100> RegistroF100;
  TLista<TRegistroF120> RegistroF120;
  TLista<TRegistroF130> RegistroF130;
  TLista<TRegistroF150> RegistroF150;
  TLista<TRegistroF200> RegistroF200;
  TLista<TRegistroF500> RegistroF500;
  TLista<TRegistroF510> RegistroF510;
  TLista<TRegistroF525> RegistroF525;
  TLista<TRegistroF550> RegistroF550;
  TLista<TRegistroF560> RegistroF560;
  TLista<TRegistroF600> RegistroF600;
  TLista<TRegistroF700> RegistroF700;
  TLista<TRegistroF800> RegistroF800;
};
// Inherits the opening data from TOpenBlocos, which is what lets Abertura() hand this record to
// code that knows no block in particular.
struct TRegistroF001 : TOpenBlocos {
  TLista<TRegistroF010> RegistroF010;
};
struct TRegistroF990 {
  int QTD_LIN_F = 0;
};

class TBloco_F : public TZAZiSPED {
 public:
  // Inside a constructor the call runs this class's own LimpaRegistros, not an override in a
  // derived class. It has to leave both pointers set, since the accessors dereference them without
  // a test.
  TBloco_F() { LimpaRegistros(); }
  TRegistroF001& RegistroF001() { return *f001_; }
  TRegistroF990& RegistroF990() { return *f990_; }

  // The block has one F001, so this returns the existing record, with its present contents, and
  // creates nothing.
  TRegistroF001& RegistroF001New() { return *f001_; }
  TRegistroF010& RegistroF010New() { return f001_->RegistroF010.New(); }
// Builds a creator by pasting the record name. For F100 it gives RegistroF100New(), which returns
// ultimoF010().RegistroF100.New(). The macro is undefined after use because this is a header and
// macros ignore namespaces.
#define EFDPC_NOVO_F010(X) \
  TRegistro##X& Registro##X##New() { return ultimoF010().Registro##X.New(); }
  // These records hang directly from the last F010. The second macro, further down, goes one level
  // deeper: RegistroF111New() appends to the last F100 of the last F010, so an F100 must have been
  // created in that establishment first.
  EFDPC_NOVO_F010(F100) EFDPC_NOVO_F010(F120) EFDPC_NOVO_F010(F130) EFDPC_NOVO_F010(F150)
  EFDPC_NOVO_F010(F200) EFDPC_NOVO_F010(F500) EFDPC_NOVO_F010(F510) EFDPC_NOVO_F010(F525)
  EFDPC_NOVO_F010(F550) EFDPC_NOVO_F010(F560) EFDPC_NOVO_F010(F600) EFDPC_NOVO_F010(F700)
  EFDPC_NOVO_F010(F800)
#undef EFDPC_NOVO_F010
#define EFDPC_NOVO_F(P, X) \
  TRegistro##X& Registro##X##New() { return ultimoF010().Registro##P.Ultimo().Registro##X.New(); }
  EFDPC_NOVO_F(F100, F111) EFDPC_NOVO_F(F120, F129) EFDPC_NOVO_F(F130, F139) EFDPC_NOVO_F(F200, F210)
  EFDPC_NOVO_F(F200, F211) EFDPC_NOVO_F(F500, F509) EFDPC_NOVO_F(F510, F519) EFDPC_NOVO_F(F550, F559)
  EFDPC_NOVO_F(F560, F569)
#undef EFDPC_NOVO_F
  // The F205 of the last F200: created with it, so nothing is created here.
  TRegistroF205& RegistroF205New() { return ultimoF010().RegistroF200.Ultimo().RegistroF205; }

  void WriteRegistroF001();
  void WriteRegistroF990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  TOpenBlocos& Abertura() override { return *f001_; }
  int QtdLinhas() const override { return f990_->QTD_LIN_F; }
  void EscreverAbertura() override { WriteRegistroF001(); }
  void EscreverFechamento() override { WriteRegistroF990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  std::string CodigoAbertura() const override { return "F001"; }
  std::string CodigoFechamento() const override { return "F990"; }

  // One counter per record type below F001; the opening F001 and the closing F990 have none.
  int RegistroF010Count = 0, RegistroF100Count = 0, RegistroF111Count = 0, RegistroF120Count = 0,
      RegistroF129Count = 0, RegistroF130Count = 0, RegistroF139Count = 0, RegistroF150Count = 0,
      RegistroF200Count = 0, RegistroF205Count = 0, RegistroF210Count = 0, RegistroF211Count = 0,
      RegistroF500Count = 0, RegistroF509Count = 0, RegistroF510Count = 0, RegistroF519Count = 0,
      RegistroF525Count = 0, RegistroF550Count = 0, RegistroF559Count = 0, RegistroF560Count = 0,
      RegistroF569Count = 0, RegistroF600Count = 0, RegistroF700Count = 0, RegistroF800Count = 0;

 private:
  // The current establishment. It needs at least one F010, so RegistroF010New() has to come before
  // the creators that build on it.
  TRegistroF010& ultimoF010() { return f001_->RegistroF010.Ultimo(); }
  void writeF010(TRegistroF010& e);
  // A template because each process list has its own element type. The counter comes by reference,
  // so the caller must pass the one that matches reg.
  template <class R>
  void gravarProcessos(const char* reg, const TLista<R>& lista, const CtxLinha& c, int& contador);

  std::unique_ptr<TRegistroF001> f001_;
  std::unique_ptr<TRegistroF990> f990_;
};

}  // namespace orvane::sped::contribuicoes
