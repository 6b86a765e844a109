#pragma once
// Block 9: the number of lines of every register type of the file and the line
// totals, built by the component from the other blocks' counters.
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

struct TRegistro9900 {
  std::string REG_BLC;
  int QTD_REG_BLC = 0;
};
using TRegistro9900List = TLista<TRegistro9900>;
struct TRegistro9001 : TOpenBlocos {
  TRegistro9900List Registro9900;  // not used by the writing
};
struct TRegistro9990 {
  int QTD_LIN_9 = 0;
};
struct TRegistro9999 {
  int QTD_LIN = 0;
};

class TBloco_9 : public TZAZiSPED {
 public:
  TBloco_9() { LimpaRegistros(); }
  TRegistro9001& Registro9001() { return *r9001_; }
  TRegistro9900List& Registro9900() { return *r9900_; }
  TRegistro9990& Registro9990() { return *r9990_; }
  TRegistro9999& Registro9999() { return *r9999_; }

  void WriteRegistro9001();
  void WriteRegistro9900();
  void WriteRegistro9990();
  void WriteRegistro9999();

  void LimpaRegistros() override;
  TOpenBlocos& Abertura() override { return *r9001_; }
  int QtdLinhas() const override { return r9990_->QTD_LIN_9; }
  void EscreverAbertura() override { WriteRegistro9001(); }
  void EscreverFechamento() override { WriteRegistro9990(); }
  void EntradasRegistros(std::vector<Entrada9900>&) const override {}
  std::string CodigoAbertura() const override { return "9001"; }
  std::string CodigoFechamento() const override { return "9990"; }

 private:
  std::unique_ptr<TRegistro9001> r9001_;
  std::unique_ptr<TRegistro9900List> r9900_;
  std::unique_ptr<TRegistro9990> r9990_;
  std::unique_ptr<TRegistro9999> r9999_;
};

}  // namespace orvane::sped::contribuicoes
