/*
 * Holds the records of block P as a tree with two branches under TRegistroP001: establishments
 * (P010) with their P100 and its details, and P200 with its P210 adjustments. The New methods grow
 * the tree at its end, each child going under the last parent, so parents must be created first.
 * Writing P001 sends out the whole tree and fills the counters, and P990 then closes the block
 * with the line total.
 */
#pragma once
// Block P: the social security contribution on gross revenue of the
// establishments under that regime (announced by 0145 of block 0).
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

// REG, here and in the other records, is not in the field tables of the writer, so setting it does
// not change the line written.
struct TRegistroP110 {
  std::string REG, NUM_CAMPO, COD_DET;
  core::Currency DET_VALOR;
  std::string INF_COMPL;
};
struct TRegistroP199 {
  std::string REG, NUM_PROC, IND_PROC;
};
// One calculation of an establishment, with its details (P110) and processes (P199) owned by value
// and destroyed with it.
struct TRegistroP100 {
  std::string REG;
  core::Date DT_INI, DT_FIM;
  core::Currency VL_REC_TOT_EST;
  std::string COD_ATIV_ECON;
  core::Currency VL_REC_ATIV_ESTAB, VL_EXC, VL_BC_CONT, ALIQ_CONT, VL_CONT_APU;
  std::string COD_CTA, INFO_COMPL;
  TLista<TRegistroP110> RegistroP110;
  TLista<TRegistroP199> RegistroP199;
};
struct TRegistroP010 {
  std::string REG, CNPJ;
  TLista<TRegistroP100> RegistroP100;
};
struct TRegistroP210 {
  std::string REG, IND_AJ;
  core::Currency VL_AJ;
  std::string COD_AJ, NUM_DOC, DESCR_AJ;
  core::Date DT_REF;
};
struct TRegistroP200 {
  std::string REG, PER_REF;
  core::Currency VL_TOT_CONT_APU, VL_TOT_AJ_REDUC, VL_TOT_AJ_ACRES, VL_TOT_CONT_DEV;
  std::string COD_REC;
  TLista<TRegistroP210> RegistroP210;
};
struct TRegistroP001 : TOpenBlocos {
  std::string REG;
  TLista<TRegistroP010> RegistroP010;
  TLista<TRegistroP200> RegistroP200;
};
struct TRegistroP990 {
  std::string REG;
  int QTD_LIN_P = 0;
};

class TBloco_P : public TZAZiSPED {
 public:
  // Creates the root objects, without which the accessors would dereference null. Called from the
  // constructor, the virtual call resolves to this class's own version.
  TBloco_P() { LimpaRegistros(); }
  TRegistroP001& RegistroP001() { return *p001_; }
  TRegistroP990& RegistroP990() { return *p990_; }

  TRegistroP001& RegistroP001New() { return *p001_; }
  TRegistroP010& RegistroP010New() { return p001_->RegistroP010.New(); }
  // Needs a P010 already in the list, and P110 and P199 need a P100 under the last P010 as well.
  // Adding a new P010 moves the target for later P100 records.
  TRegistroP100& RegistroP100New() { return p001_->RegistroP010.Ultimo().RegistroP100.New(); }
  TRegistroP110& RegistroP110New() { return p001_->RegistroP010.Ultimo().RegistroP100.Ultimo().RegistroP110.New(); }
  TRegistroP199& RegistroP199New() { return p001_->RegistroP010.Ultimo().RegistroP100.Ultimo().RegistroP199.New(); }
  TRegistroP200& RegistroP200New() { return p001_->RegistroP200.New(); }
  TRegistroP210& RegistroP210New() { return p001_->RegistroP200.Ultimo().RegistroP210.New(); }

  // P001 with everything below it. The contents go out only for a period
  // before 2025 whose block 0 announced the regime (a 0145); otherwise P001
  // says the block is empty and records left out are reported.
  void WriteRegistroP001();
  void WriteRegistroP990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  TOpenBlocos& Abertura() override { return *p001_; }
  // Includes the closing line only after WriteRegistroP990 has run.
  int QtdLinhas() const override { return p990_->QTD_LIN_P; }
  void EscreverAbertura() override { WriteRegistroP001(); }
  void EscreverFechamento() override { WriteRegistroP990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  std::string CodigoAbertura() const override { return "P001"; }
  std::string CodigoFechamento() const override { return "P990"; }

  // Raised while P001 is written, so they stay at 0 when the block goes out empty after a
  // LimpaRegistros.
  int RegistroP010Count = 0, RegistroP100Count = 0, RegistroP110Count = 0, RegistroP199Count = 0,
      RegistroP200Count = 0, RegistroP210Count = 0;

 private:
  std::unique_ptr<TRegistroP001> p001_;
  std::unique_ptr<TRegistroP990> p990_;
};

}  // namespace orvane::sped::contribuicoes
