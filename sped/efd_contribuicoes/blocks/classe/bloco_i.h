/*
 * Models the block as nested lists, from establishment to revenue, to its details, to their
 * components, with processes at three of the levels. Creators append to the last record of the
 * level above, so a caller adds a parent, then its children, and may write between rounds. I010
 * records stay in memory, while the I100 below them go once written.
 */
#pragma once
// Block I: the operations of financial institutions, insurers, pension and
// capitalisation entities, per establishment. Written in portions: each write
// adds what was added since the previous one and frees the revenue records.
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

// Shared by the process records at all three levels; the empty types derived from it only tell the
// levels apart.
struct TRegistroIProcesso {
  std::string NUM_PROC;
  TZAZiOrigemProcesso IND_PROC = opJusticaFederal;
};
struct TRegistroI199 : TRegistroIProcesso {};
struct TRegistroI299 : TRegistroIProcesso {};
struct TRegistroI399 : TRegistroIProcesso {};

struct TRegistroI300 {
  std::string COD_COMP;
  // Amounts are double in this block, so they need the explicit zero: a double without it would
  // start indeterminate.
  double DET_VALOR = 0;
  std::string COD_CTA, INFO_COMPL;
  TLista<TRegistroI399> RegistroI399;
};
struct TRegistroI200 {
  std::string NUM_CAMPO, COD_DET;
  double DET_VALOR = 0;
  std::string COD_CTA, INFO_COMPL;
  TLista<TRegistroI299> RegistroI299;
  TLista<TRegistroI300> RegistroI300;
};
struct TRegistroI100 {
  double VL_REC = 0;
  TZAZiCstPisCofins CST_PIS_COFINS = stpiscofinsOperTribuComAliqBasica;
  double VL_TOT_DED_GER = 0, VL_TOT_DED_ESP = 0, VL_BC_PIS = 0, ALIQ_PIS = 0, VL_PIS = 0, VL_BC_COFINS = 0,
         ALIQ_COFINS = 0, VL_COFINS = 0;
  std::string INFO_COMPL;
  TLista<TRegistroI199> RegistroI199;
  TLista<TRegistroI200> RegistroI200;
};
struct TRegistroI010 {
  std::string CNPJ;
  int IND_ATIV = 0;
  std::string INFO_COMPL;
  TLista<TRegistroI100> RegistroI100;
};
struct TRegistroI001 : TOpenBlocos {
  TLista<TRegistroI010> RegistroI010;
};
struct TRegistroI990 {
  int QTD_LIN_I = 0;
};

class TBloco_I : public TZAZiSPED {
 public:
  TBloco_I() { LimpaRegistros(); }
  TRegistroI001& RegistroI001() { return *i001_; }
  TRegistroI990& RegistroI990() { return *i990_; }

  // Returns the single I001 of the block; nothing is created.
  TRegistroI001& RegistroI001New() { return *i001_; }
  TRegistroI010& RegistroI010New() { return i001_->RegistroI010.New(); }
  TRegistroI100& RegistroI100New() { return ultimoI010().RegistroI100.New(); }
  TRegistroI199& RegistroI199New() { return ultimoI100().RegistroI199.New(); }
  TRegistroI200& RegistroI200New() { return ultimoI100().RegistroI200.New(); }
  TRegistroI299& RegistroI299New() { return ultimoI100().RegistroI200.Ultimo().RegistroI299.New(); }
  TRegistroI300& RegistroI300New() { return ultimoI100().RegistroI200.Ultimo().RegistroI300.New(); }
  // The deepest creator: it needs an I010, I100, I200 and I300 to exist already, each being the
  // last of its list.
  TRegistroI399& RegistroI399New() {
    return ultimoI100().RegistroI200.Ultimo().RegistroI300.Ultimo().RegistroI399.New();
  }

  // I001 on the first call; then the establishments (or, with none new, the
  // revenues of the last one) added since the previous call, freed once written.
  void WriteRegistroI001();
  void WriteRegistroI990();

  void LimpaRegistros() override;
  bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) override;
  TOpenBlocos& Abertura() override { return *i001_; }
  int QtdLinhas() const override { return i990_->QTD_LIN_I; }
  void EscreverAbertura() override { WriteRegistroI001(); }
  void EscreverFechamento() override { WriteRegistroI990(); }
  void EntradasRegistros(std::vector<Entrada9900>& e) const override;
  std::string CodigoAbertura() const override { return "I001"; }
  std::string CodigoFechamento() const override { return "I990"; }

  // Running totals over all the rounds, not sizes of the present lists. RegistroI010Count also
  // tells how many establishments are already written, so changing it from outside would skip or
  // repeat some.
  int RegistroI010Count = 0, RegistroI100Count = 0, RegistroI199Count = 0, RegistroI200Count = 0,
      RegistroI299Count = 0, RegistroI300Count = 0, RegistroI399Count = 0;

 private:
  TRegistroI010& ultimoI010() { return i001_->RegistroI010.Ultimo(); }
  // A write empties the I100 list, so a new I100 has to be created before anything below it can be
  // added again.
  TRegistroI100& ultimoI100() { return ultimoI010().RegistroI100.Ultimo(); }
  void writeI100(TRegistroI010& e);

  std::unique_ptr<TRegistroI001> i001_;
  std::unique_ptr<TRegistroI990> i990_;
};

}  // namespace orvane::sped::contribuicoes
