#pragma once
#include <cstdint>
#include <string>

namespace orvane::finance {

// Turns a collection of automatic-debit kind into the FEBRABAN remittance:
// one debit per open receivable (its open balance on its extended due date),
// the customers to take out, to re-identify and to enrol. The file takes the
// setting's next remittance number as its sequence and is stored with the
// collection.
class TZaziDebitoAutomaticoRemessa {
 public:
  // The file's full name; empty when the person chose no folder.
  std::string Gerar(std::int32_t acdcobranca);
};

}  // namespace orvane::finance
