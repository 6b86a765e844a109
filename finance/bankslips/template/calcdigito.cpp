/*
 * Turns the digits of a document number into check digits by a weighted sum and a remainder.
 * Callers set the public fields of the calculator, run Calcular, and only then read the sum,
 * remainder and digit it stored; DigitoModulo11 wraps that sequence in one call.
 * DigitosChaveASBACE keeps its own loops, since its second digit can force the first to change.
 */
#include "finance/bankslips/template/calcdigito.h"

#include "finance/bankslips/core/errors.h"

namespace orvane::finance::bankslips {

void TZAZiCalcDigito::CalculoPadrao() {
  MultiplicadorInicial = 2;
  MultiplicadorFinal = 9;
  MultiplicadorAtual = 0;
  FormulaDigito = frModulo11;
}

void TZAZiCalcDigito::Calcular() {
  const int ini = MultiplicadorInicial, fin = MultiplicadorFinal;
  const bool up = ini <= fin;
  const bool atualValido = up ? (ini <= MultiplicadorAtual && MultiplicadorAtual <= fin)
                              : (fin <= MultiplicadorAtual && MultiplicadorAtual <= ini);
  // The default MultiplicadorAtual of 0 lies outside 2 to 9, so the sum starts at ini. "123" then
  // gives 3*2 + 2*3 + 1*4 = 16, remainder 5, digit 6.
  int peso = atualValido ? MultiplicadorAtual : ini;
  int soma = 0;
  for (auto it = Documento.rbegin(); it != Documento.rend(); ++it) {
    if (*it < '0' || *it > '9') continue;
    int produto = (*it - '0') * peso;
    if (FormulaDigito == frModulo10 && produto > 9) produto = produto / 10 + produto % 10;
    soma += produto;
    if (up) {
      if (++peso > fin) peso = ini;
    } else {
      if (--peso < fin) peso = ini;
    }
  }
  soma_ = soma;
  switch (FormulaDigito) {
    case frModulo10:
      modulo_ = soma % 10;
      digito_ = modulo_ == 0 ? 0 : 10 - modulo_;
      break;
    case frModulo11:
      modulo_ = soma % 11;
      digito_ = modulo_ > 1 ? 11 - modulo_ : 0;
      break;
    case frModulo10PIS:
      modulo_ = soma % 11;
      digito_ = modulo_ < 2 ? 0 : 11 - modulo_;
      break;
  }
}

int DigitoModulo11(std::string_view documento, int pesoFinal) {
  TZAZiCalcDigito calculo;
  calculo.MultiplicadorFinal = pesoFinal;
  calculo.Documento = std::string(documento);
  calculo.Calcular();
  return calculo.DigitoFinal();
}

std::string DigitosChaveASBACE(std::string_view chave) {
  if (chave.empty()) throw EZAZiBoleto("Chave ASBACE vazia");
  for (char c : chave)
    if (c < '0' || c > '9') throw EZAZiBoleto("Chave ASBACE com caractere que não é dígito: " + std::string(chave));
  int soma = 0, peso = 2;
  for (auto it = chave.rbegin(); it != chave.rend(); ++it) {
    int produto = (*it - '0') * peso;
    // Taking 9 off equals adding the two digits: 14 gives 5.
    soma += produto > 9 ? produto - 9 : produto;
    peso = peso == 2 ? 1 : 2;
  }
  int dv1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
  for (;;) {
    soma = dv1 * 2;
    peso = 3;
    for (auto it = chave.rbegin(); it != chave.rend(); ++it) {
      soma += (*it - '0') * peso;
      peso = peso == 7 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Ends by the second pass: raising dv1 adds 2 to the sum (remainder 3), and 9 becoming 0 takes
    // 18 off (remainder 5).
    if (resto == 1) {
      dv1 = (dv1 + 1) % 10;
      continue;
    }
    const int dv2 = resto == 0 ? 0 : 11 - resto;
    return std::string{static_cast<char>('0' + dv1), static_cast<char>('0' + dv2)};
  }
}

}  // namespace orvane::finance::bankslips
