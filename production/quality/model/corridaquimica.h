#pragma once
#include <cstdint>

namespace orvane::production {

// The chemical heats' operations that write on their own.
class TModelCorridaQuimica {
 public:
  TModelCorridaQuimica() = delete;
  // A certificate's security number: a whole number from 1 to 999,999,998
  // from the cryptographic generator.
  static std::int32_t NumeroSeguranca();
  // The next heat number (generator `nucorridaquimica`, past every number
  // the company's heats hold).
  static std::int32_t ProximoNumero();
  // A copy of the heat with its elements and its certificates (new codes,
  // the new heat's date, new security numbers, no production orders), dated
  // by the server with the next heat number, written in one transaction. Its
  // code; -1 when the heat does not exist.
  static std::int32_t Copiar(std::int32_t avalue);
};

}  // namespace orvane::production
