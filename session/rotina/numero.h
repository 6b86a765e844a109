#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::app {

// Digit filters, phone and postal-code digits, integer tests, random numbers and
// amounts written out in Portuguese words.
class TNumero {
 public:
  TNumero() = delete;

  static std::string SomenteNumeros(std::string_view Texto);
  static bool apenas_numero(std::string_view vl);
  // Optional blanks, an optional sign and decimal digits within the 32-bit range.
  static bool IsInteger(std::string_view numero);
  static std::string Nucep(std::string_view anucep);
  // The area code of a masked phone "(DD) ...": characters 2 and 3; 0 when the text has
  // no digit. Throws std::invalid_argument when those characters are not digits.
  static int DDDFone(std::string_view anufone);
  static std::int64_t NumeroFone(std::string_view anufone);
  static std::string DDNumeroFone(std::string_view anufone);
  // A pseudo-random integer from 0 to value - 1 (0 when value is not positive).
  static int NumeroRandomico(int value);
  // The amount in words ("Hum mil e quinhentos Reais "); empty for amounts that round
  // to zero cents and for amounts outside 0 to 999.999.999.999,99.
  static std::string Extenso(double Valor, bool Monetario, int tamanho);
};

}  // namespace orvane::app
