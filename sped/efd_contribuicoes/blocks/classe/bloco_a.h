/*
 * Holds the data model of Block A and the class that fills, writes and reads it. The records form
 * a tree: A001 owns the establishments (A010), each owns its documents (A100), and each document
 * owns its A110, A111, A120 and A170 lists. Callers build the tree from the top through the New
 * methods, which attach a record to the latest parent, so the order of calls decides where it
 * lands. The overrides give the base class one way to open, close, count and read the block.
 */
#pragma once
// Block A: the service documents (ISS) of the period, establishment by establishment.
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

struct TRegistroA110 {
  std::string COD_INF, TXT_COMPL;
};
struct TRegistroA111 {
  std::string NUM_PROC;
  TZAZiOrigemProcesso IND_PROC = opNenhum;
};
struct TRegistroA120 {
  // An optional amount keeps "not given" apart from a given zero, so test for a value before
  // reading it.
  std::optional<double> VL_TOT_SERV, VL_BC_PIS, VL_PIS_IMP;
  core::Date DT_PAG_PIS;
  std::optional<double> VL_BC_COFINS, VL_COFINS_IMP;
  core::Date DT_PAG_COFINS;
  TZAZiLocalExecServico LOC_EXE_SERV = lesExecutPais;
};
struct TRegistroA170 {
  int NUM_ITEM = 0;
  std::string COD_ITEM, DESCR_COMPL;
  std::optional<double> VL_ITEM, VL_DESC;
  TZAZiNatBcCred NAT_BC_CRED = bccVazio;
  TZAZiIndOrigCred IND_ORIG_CRED = opcVazio;
  TZAZiCstPis CST_PIS = stpisNenhum;
  std::optional<double> VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TZAZiCstCofins CST_COFINS = stcofinsNenhum;
  std::optional<double> VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA, COD_CCUS;
};
struct TRegistroA100 {
  TZAZiIndOper IND_OPER = itoContratado;
  TZAZiIndEmit IND_EMIT = iedfProprio;
  std::string COD_PART;
  TZAZiCodSit COD_SIT = sdfRegular;
  std::string SER, SUB, NUM_DOC, CHV_NFSE;
  core::Date DT_DOC, DT_EXE_SERV;
  std::optional<double> VL_DOC;
  TZAZiIndPgto IND_PGTO = tpNenhum;
  std::optional<double> VL_DESC, VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS, VL_PIS_RET, VL_COFINS_RET, VL_ISS;
  TLista<TRegistroA110> RegistroA110;
  TLista<TRegistroA111> RegistroA111;
  TLista<TRegistroA120> RegistroA120;
  TLista<TRegistroA170> RegistroA170;
};
struct TRegistroA010 {
  TLista<TRegistroA100> RegistroA100;
  std::string CNPJ;
};
// Deriving from TOpenBlocos lets Abertura return this record through the base type.
struct TRegistroA001 : TOpenBlocos {
  TLista<TRegistroA010> RegistroA010;
};
struct TRegistroA990 {
  int QTD_LIN_A = 0;
};

class TBloco_A : public TZAZiSPED {
 public:
  // The accessors dereference a001_ and a990_ without a test, so LimpaRegistros has to run here,
  // before any of them can be called.
  TBloco_A() { LimpaRegistros(); }
  TRegistroA001& RegistroA001() { return *a001_; }
  TRegistroA990& RegistroA990() { return *a990_; }

  // Adds nothing: the block has a single A001, and this returns the same record as RegistroA001.
  TRegistroA001& RegistroA001New() { return *a001_; }
  TRegistroA010& RegistroA010New() { return a001_->RegistroA010.New(); }
  TRegistroA100& RegistroA100New() { return a001_->RegistroA010.Ultimo().RegistroA100.New(); }
  TRegistroA110& RegistroA110New() { return ultimoA100().RegistroA110.New(); }
  TRegistroA111& RegistroA111New() { return ultimoA100().RegistroA111.New(); }
  TRegistroA120& RegistroA120New() { return ultimoA100().RegistroA120.New(); }
  TRegistroA170& RegistroA170New() { return ultimoA100().RegistroA170.New(); }

  // A001 on the first call; then the establishments and documents added since
  // the previous call, whose records are freed once written.
  void WriteRegistroA001();
  void WriteRegistroA990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  TOpenBlocos& Abertura() override { return *a001_; }
  int QtdLinhas() const override { return a990_->QTD_LIN_A; }
  void EscreverAbertura() override { WriteRegistroA001(); }
  void EscreverFechamento() override { WriteRegistroA990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  std::string CodigoAbertura() const override { return "A001"; }
  std::string CodigoFechamento() const override { return "A990"; }

  int RegistroA010Count = 0, RegistroA100Count = 0, RegistroA110Count = 0, RegistroA111Count = 0,
      RegistroA120Count = 0, RegistroA170Count = 0;

 private:
  // The parent for the A110 to A170 records is the last document of the last establishment.
  // RegistroA010New and then RegistroA100New must come first; after a new A010, a new A100 is
  // needed too.
  TRegistroA100& ultimoA100() { return a001_->RegistroA010.Ultimo().RegistroA100.Ultimo(); }
  void writeA100(TRegistroA010& e);

  std::unique_ptr<TRegistroA001> a001_;
  std::unique_ptr<TRegistroA990> a990_;
};

}  // namespace orvane::sped::contribuicoes
