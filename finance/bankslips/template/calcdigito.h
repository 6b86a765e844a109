#pragma once
#include <string>
#include <string_view>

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

// The modulus-11 check digit of the layouts: the digits of `documento` (other
// characters skipped) weighted 2, 3 ... `pesoFinal` from the rightmost one and
// again from 2; a remainder of 0 or 1 gives 0, any other 11 minus it.
int DigitoModulo11(std::string_view documento, int pesoFinal = 9);

// The two check digits of an ASBACE key (the free field of the regional banks'
// association): DV1 modulus 10 (weights 2, 1 from the rightmost digit, a product
// above 9 less 9), DV2 modulus 11 over the key and DV1 (weights 2 to 7 from the
// right; remainder 0 gives 0, above 1 gives 11 minus it); a remainder of 1 raises
// DV1 by one (9 becomes 0) and DV2 is computed again. Raises EZAZiBoleto when
// `chave` is empty or holds anything but digits.
std::string DigitosChaveASBACE(std::string_view chave);

}  // namespace orvane::finance::bankslips
