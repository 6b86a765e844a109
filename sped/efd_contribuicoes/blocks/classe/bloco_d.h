/*
 * Holds the records of block D as a tree of plain structs and declares the class that fills,
 * writes and reads it. TBloco_D owns the opening record, whose establishments hold the document
 * records, and these hold their tax and lawsuit lists. The New methods append to the parent most
 * recently added, so a caller adds a parent, then its children, and then the next parent. The
 * closing record and the public counters stand outside that tree and hold the line and record
 * totals.
 */
#pragma once
// Block D: the transport and communication service documents of the period,
// establishment by establishment.
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

// The lawsuit reference common to the six types below. They derive from it without adding a field,
// so each list has its own element type while one routine can treat them all as
// TRegistroDProcesso. A field added here reaches all six.
struct TRegistroDProcesso {
  std::string NUM_PROC;
  TZAZiOrigemProcesso IND_PROC = opNenhum;
};
struct TRegistroD111 : TRegistroDProcesso {};
struct TRegistroD209 : TRegistroDProcesso {};
struct TRegistroD309 : TRegistroDProcesso {};
struct TRegistroD359 : TRegistroDProcesso {};
struct TRegistroD509 : TRegistroDProcesso {};
struct TRegistroD609 : TRegistroDProcesso {};

// PIS goes in D101 and COFINS in D105, in two separate lists. Both repeat IND_NAT_FRT, VL_ITEM and
// NAT_BC_CRED, and nothing here keeps the two in step, so the caller sets them in each.
struct TRegistroD101 {
  TZAZiNaturezaFrtContratado IND_NAT_FRT = nfcVendaOnusEstVendedor;
  core::Currency VL_ITEM;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  core::Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroD105 {
  TZAZiNaturezaFrtContratado IND_NAT_FRT = nfcVendaOnusEstVendedor;
  core::Currency VL_ITEM;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  core::Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroD100 {
  // Plain text here, while D500 uses the TZAZiIndOper enum: it starts empty, and the type does not
  // limit what is put in it.
  std::string IND_OPER;
  TZAZiIndEmit IND_EMIT = iedfProprio;
  std::string COD_PART, COD_MOD;
  TZAZiCodSit COD_SIT = sdfRegular;
  std::string SER, SUB, NUM_DOC, CHV_CTE;
  core::Date DT_DOC, DT_A_P;
  std::string TP_CT_e, CHV_CTE_REF;
  core::Currency VL_DOC, VL_DESC;
  TZAZiIndFrt IND_FRT = tfPorContaEmitente;
  core::Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
  std::string COD_INF, COD_CTA;
  TLista<TRegistroD101> RegistroD101;
  TLista<TRegistroD105> RegistroD105;
  TLista<TRegistroD111> RegistroD111;
};
struct TRegistroD201 {
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  core::Currency VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroD205 {
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  core::Currency VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroD200 {
  std::string COD_MOD;
  TZAZiCodSit COD_SIT = sdfRegular;
  std::string SER, SUB;
  // Held as numbers, so leading zeros are not kept: document 000123 is stored as 123. Zero is also
  // what a field that was never set holds.
  int NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
  core::Date DT_REF;
  core::Currency VL_DOC, VL_DESC;
  TLista<TRegistroD201> RegistroD201;
  TLista<TRegistroD205> RegistroD205;
  TLista<TRegistroD209> RegistroD209;
};
// Carries both taxes in its own fields, where D200 hangs them below itself as D201 and D205. One
// D300 therefore has room for a single CST and rate per tax, and a second rate needs a second
// D300.
struct TRegistroD300 {
  std::string COD_MOD, SER;
  int SUB = 0, NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
  core::Date DT_REF;
  core::Currency VL_DOC, VL_DESC;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  core::Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  core::Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
  TLista<TRegistroD309> RegistroD309;
};
struct TRegistroD350 {
  std::string COD_MOD, ECF_MOD, ECF_FAB;
  core::Date DT_DOC;
  int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
  core::Currency GT_FIN, VL_BRT;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  // An optional starts without a value, which keeps "not given" apart from zero: after VL_BC_PIS =
  // 0.0 the field has a value, untouched it has none. The base and rate in value and those in
  // quantity can so be left out independently.
  std::optional<double> VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  std::optional<double> VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
  TLista<TRegistroD359> RegistroD359;
};
struct TRegistroD501 {
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  core::Currency VL_ITEM;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  core::Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroD505 {
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  core::Currency VL_ITEM;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  core::Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroD500 {
  TZAZiIndOper IND_OPER = itoContratado;
  TZAZiIndEmit IND_EMIT = iedfProprio;
  std::string COD_PART, COD_MOD;
  TZAZiCodSit COD_SIT = sdfRegular;
  std::string SER;
  int SUB = 0, NUM_DOC = 0;
  core::Date DT_DOC, DT_A_P;
  core::Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
  std::string COD_INF;
  // Document totals, held apart from the VL_PIS and VL_COFINS of the D501 and D505 items; these
  // structs do not add the items up.
  core::Currency VL_PIS, VL_COFINS;
  std::string CHV_DOC_E;
  TLista<TRegistroD501> RegistroD501;
  TLista<TRegistroD505> RegistroD505;
  TLista<TRegistroD509> RegistroD509;
};
struct TRegistroD601 {
  int COD_CLASS = 0;
  std::optional<double> VL_ITEM, VL_DESC;
  TZAZiCstPis CST_PIS = stpisValorAliquotaNormal;
  std::optional<double> VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroD605 {
  int COD_CLASS = 0;
  std::optional<double> VL_ITEM, VL_DESC;
  TZAZiCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
  std::optional<double> VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroD600 {
  std::string COD_MOD;
  int COD_MUN = 0;
  std::string SER;
  int SUB = 0;
  TZAZiIndRec IND_REC = irPropServPrestados;
  int QTD_CONS = 0;
  core::Date DT_DOC_INI, DT_DOC_FIN;
  core::Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  TLista<TRegistroD601> RegistroD601;
  TLista<TRegistroD605> RegistroD605;
  TLista<TRegistroD609> RegistroD609;
};
struct TRegistroD010 {
  std::string CNPJ;
  TLista<TRegistroD100> RegistroD100;
  TLista<TRegistroD200> RegistroD200;
  TLista<TRegistroD300> RegistroD300;
  TLista<TRegistroD350> RegistroD350;
  TLista<TRegistroD500> RegistroD500;
  TLista<TRegistroD600> RegistroD600;
};
// The TOpenBlocos base is what Abertura() hands out, so code that handles blocks in general can
// reach the opening record without knowing about D010.
struct TRegistroD001 : TOpenBlocos {
  TLista<TRegistroD010> RegistroD010;
};
struct TRegistroD990 {
  int QTD_LIN_D = 0;
};

class TBloco_D : public TZAZiSPED {
 public:
  // LimpaRegistros is virtual, but called from this constructor it runs the version of TBloco_D.
  // The accessors below dereference d001_ and d990_ without a test, so both must be filled from
  // here on.
  TBloco_D() { LimpaRegistros(); }
  TRegistroD001& RegistroD001() { return *d001_; }
  TRegistroD990& RegistroD990() { return *d990_; }

  // Makes no second D001: it returns the existing one, with the establishments already added to
  // it.
  TRegistroD001& RegistroD001New() { return *d001_; }
  TRegistroD010& RegistroD010New() { return d001_->RegistroD010.New(); }
// EFDPC_NOVO_D010(D100) becomes RegistroD100New, which appends to the last D010. The second macro
// works one level lower: (D100, D101) becomes RegistroD101New, which appends to the last D100 of
// the last D010. Once another D100 is added, RegistroD101New no longer reaches the earlier one.
#define EFDPC_NOVO_D010(X) \
  TRegistro##X& Registro##X##New() { return ultimoD010().Registro##X.New(); }
  EFDPC_NOVO_D010(D100) EFDPC_NOVO_D010(D200) EFDPC_NOVO_D010(D300) EFDPC_NOVO_D010(D350)
  EFDPC_NOVO_D010(D500) EFDPC_NOVO_D010(D600)
#undef EFDPC_NOVO_D010
#define EFDPC_NOVO_D(P, X) \
  TRegistro##X& Registro##X##New() { return ultimoD010().Registro##P.Ultimo().Registro##X.New(); }
  EFDPC_NOVO_D(D100, D101) EFDPC_NOVO_D(D100, D105) EFDPC_NOVO_D(D100, D111) EFDPC_NOVO_D(D200, D201)
  EFDPC_NOVO_D(D200, D205) EFDPC_NOVO_D(D200, D209) EFDPC_NOVO_D(D300, D309) EFDPC_NOVO_D(D350, D359)
  EFDPC_NOVO_D(D500, D501) EFDPC_NOVO_D(D500, D505) EFDPC_NOVO_D(D500, D509) EFDPC_NOVO_D(D600, D601)
  EFDPC_NOVO_D(D600, D605) EFDPC_NOVO_D(D600, D609)
#undef EFDPC_NOVO_D

  void WriteRegistroD001();
  void WriteRegistroD990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  TOpenBlocos& Abertura() override { return *d001_; }
  int QtdLinhas() const override { return d990_->QTD_LIN_D; }
  void EscreverAbertura() override { WriteRegistroD001(); }
  void EscreverFechamento() override { WriteRegistroD990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  std::string CodigoAbertura() const override { return "D001"; }
  std::string CodigoFechamento() const override { return "D990"; }

  // Kept in the block and not in the records, so replacing the record tree does not by itself
  // bring them back to zero.
  int RegistroD010Count = 0, RegistroD100Count = 0, RegistroD101Count = 0, RegistroD105Count = 0,
      RegistroD111Count = 0, RegistroD200Count = 0, RegistroD201Count = 0, RegistroD205Count = 0,
      RegistroD209Count = 0, RegistroD300Count = 0, RegistroD309Count = 0, RegistroD350Count = 0,
      RegistroD359Count = 0, RegistroD500Count = 0, RegistroD501Count = 0, RegistroD505Count = 0,
      RegistroD509Count = 0, RegistroD600Count = 0, RegistroD601Count = 0, RegistroD605Count = 0,
      RegistroD609Count = 0;

 private:
  // Picks the establishment that new document records belong to, so a D010 must have been added
  // first.
  TRegistroD010& ultimoD010() { return d001_->RegistroD010.Ultimo(); }
  void writeD010(TRegistroD010& e);
  void checarModelo(const char* reg, const std::string& modelo, std::initializer_list<const char*> aceitos);
  template <class R>
  void gravarProcessos(const char* reg, const TLista<R>& lista, const CtxLinha& c, int& contador);

  // Sole owner of the tree: references given out by the accessors and the New methods end when the
  // object held here is replaced.
  std::unique_ptr<TRegistroD001> d001_;
  std::unique_ptr<TRegistroD990> d990_;
};

// The CNPJ as the check and the line take it: without ".", "/" and "-", letters upper-cased.
std::string CnpjSemPontuacao(std::string_view cnpj);
// An empty CNPJ passes; any other must be 14 letters or digits with the right check digits.
bool CnpjAceito(std::string_view cnpj);

}  // namespace orvane::sped::contribuicoes
