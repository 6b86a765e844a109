/*
 * Checks CPF and CNPJ numbers by recomputing both modulo 11 check digits, and punctuates them for
 * print. validarFormatarDocumento strips the input, cuts it to length, validates it and only then
 * formats it; the validators and formatters also work alone on bare numbers. Nothing is stored
 * between calls.
 */
#include "finance/bankslips/core/documento.h"

#include <initializer_list>
#include <utility>

#include "finance/bankslips/core/errors.h"

namespace orvane::finance::bankslips {
namespace {

int valor(char c) { return c - '0'; }  // the CNPJ's letters count as their code minus 48

// Weights run from 2 at the rightmost character up to pesoMaximo and then start again at 2. For
// 123456789 the sum is 210, the remainder 1 and the digit 0; with that 0 appended the sum is 255,
// the remainder 2 and the digit 9.
int digitoModulo11(std::string_view base, int pesoMaximo) {
  int soma = 0, peso = 2;
  for (auto it = base.rbegin(); it != base.rend(); ++it) {
    soma += valor(*it) * peso;
    if (++peso > pesoMaximo) peso = 2;
  }
  int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

bool todosIguais(std::string_view s) {
  for (char c : s)
    if (c != s[0]) return false;
  return true;
}

}  // namespace

bool cpfValido(std::string_view doc) {
  if (doc.size() != 11) return false;
  for (char c : doc)
    if (c < '0' || c > '9') return false;
  // Repeated digits such as 11111111111 satisfy the arithmetic, so they need a refusal of their
  // own.
  if (todosIguais(doc)) return false;
  int d1 = digitoModulo11(doc.substr(0, 9), 11);
  std::string base(doc.substr(0, 9));
  base += static_cast<char>('0' + d1);
  int d2 = digitoModulo11(base, 11);
  return valor(doc[9]) == d1 && valor(doc[10]) == d2;
}

bool cnpjValido(std::string_view doc) {
  if (doc.size() != 14) return false;
  for (std::size_t i = 0; i < 14; ++i) {
    char c = doc[i];
    bool digit = c >= '0' && c <= '9';
    bool letter = c >= 'A' && c <= 'Z';
    if (!(digit || (letter && i < 12))) return false;
  }
  if (todosIguais(doc)) return false;
  int d1 = digitoModulo11(doc.substr(0, 12), 9);
  std::string base(doc.substr(0, 12));
  base += static_cast<char>('0' + d1);
  int d2 = digitoModulo11(base, 9);
  return valor(doc[12]) == d1 && valor(doc[13]) == d2;
}

namespace {

// `numero` with `sinais` inserted before the given positions.
std::string pontuar(std::string_view numero, std::initializer_list<std::pair<std::size_t, char>> sinais) {
  std::string out;
  out.reserve(numero.size() + sinais.size());
  auto sinal = sinais.begin();
  for (std::size_t i = 0; i < numero.size(); ++i) {
    // One cursor walks the list, so the positions must be in ascending order.
    if (sinal != sinais.end() && sinal->first == i) out.push_back((sinal++)->second);
    out.push_back(numero[i]);
  }
  return out;
}

}  // namespace

std::string formatarCPF(std::string_view c) {
  if (c.size() != 11) return std::string(c);
  return pontuar(c, {{3, '.'}, {6, '.'}, {9, '-'}});
}

std::string formatarCNPJ(std::string_view c) {
  if (c.size() != 14) return std::string(c);
  return pontuar(c, {{2, '.'}, {5, '.'}, {8, '/'}, {12, '-'}});
}

std::string validarFormatarDocumento(std::string_view doc, bool cpf) {
  std::string limpo;
  for (char c : doc)
    if (c != '.' && c != '/' && c != '-') limpo += c;
  const std::size_t n = cpf ? 11 : 14;
  // Extra characters are dropped from the left, so 00012345678909 is checked as the CPF
  // 12345678909; a short number is not padded and fails.
  std::string numero = limpo.size() > n ? limpo.substr(limpo.size() - n) : limpo;
  if (cpf) {
    if (!cpfValido(numero)) throw EZAZiBoleto("CPF inválido: " + std::string(doc));
    return formatarCPF(numero);
  }
  if (!cnpjValido(numero)) throw EZAZiBoleto("CNPJ inválido: " + std::string(doc));
  return formatarCNPJ(numero);
}

}  // namespace orvane::finance::bankslips
