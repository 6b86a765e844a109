#pragma once
// Blocks I and 1 as the component writes them until their registers
// come: the opening line (IND_MOV) and the closing line with the block's count.
#include "sped/efd_contribuicoes/classe/zazi_sped.h"

namespace orvane::sped::contribuicoes {

class TBlocoFrame : public TZAZiSPED {
 public:
  explicit TBlocoFrame(char letra) : letra_(letra) { abertura_.IND_MOV = imSemDados; }
  void LimpaRegistros() override {
    abertura_ = {};
    qtd_ = 0;
    Conteudo.clear();
  }
  TOpenBlocos& Abertura() override { return abertura_; }
  int QtdLinhas() const override { return qtd_; }
  void EscreverAbertura() override {
    Add(LFill(CodigoAbertura()) + LFill(static_cast<int>(abertura_.IND_MOV), 0));
    ++qtd_;
  }
  void EscreverFechamento() override {
    ++qtd_;
    Add(LFill(CodigoFechamento()) + LFill(qtd_, 0));
  }
  void EntradasRegistros(std::vector<Entrada9900>&) const override {}
  std::string CodigoAbertura() const override { return std::string(1, letra_) + "001"; }
  std::string CodigoFechamento() const override { return std::string(1, letra_) + "990"; }

 private:
  char letra_;
  TOpenBlocos abertura_;
  int qtd_ = 0;
};

class TBloco_I : public TBlocoFrame {
 public:
  TBloco_I() : TBlocoFrame('I') {}
  TOpenBlocos& RegistroI001() { return Abertura(); }
};
class TBloco_1 : public TBlocoFrame {
 public:
  TBloco_1() : TBlocoFrame('1') {}
  TOpenBlocos& Registro1001() { return Abertura(); }
};

}  // namespace orvane::sped::contribuicoes
