#pragma once
#include <string>

namespace orvane::finance::bankslips {

enum TZAZiFormulaDigito { frModulo10PIS, frModulo10, frModulo11 };

// Check-digit calculator of the bank layouts. Weights are applied from the
// rightmost digit of `Documento` leftwards (other characters are skipped): the
// first weight is `MultiplicadorAtual` when it lies between the initial and the
// final weight, else `MultiplicadorInicial`; after each digit the weight moves one
// step towards `MultiplicadorFinal` and, past it, returns to `MultiplicadorInicial`.
class TZAZiCalcDigito {
 public:
  std::string Documento;
  int MultiplicadorInicial = 2;
  int MultiplicadorFinal = 9;
  int MultiplicadorAtual = 0;
  TZAZiFormulaDigito FormulaDigito = frModulo11;

  // Weights 2 to 9, starting at 2, modulus 11.
  void CalculoPadrao();
  void Calcular();

  int SomaDigitos() const { return soma_; }
  int ModuloFinal() const { return modulo_; }
  int DigitoFinal() const { return digito_; }

 private:
  int soma_ = 0, modulo_ = 0, digito_ = 0;
};

}  // namespace orvane::finance::bankslips
