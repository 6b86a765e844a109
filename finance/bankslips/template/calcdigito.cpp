#include "finance/bankslips/template/calcdigito.h"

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

}  // namespace orvane::finance::bankslips
