#pragma once
#include <cstdint>

namespace orvane::transport {

// CT-e operations done entirely in the database.
class TModelCTE {
 public:
  // A copy of CT-e `acdcte` under a new key and a new number of its series
  // (never one another CT-e of the company holds there): no access key, XML or
  // protocol, status "98", issued now with the company's RNTRC, fresh
  // receivables from its payment terms, and copies of its documents carried,
  // cargo quantities, value components, insurance lines, carrier lines and
  // previous documents. The copy's key; 0 when the CT-e does not exist.
  static std::int32_t Copiar(std::int32_t acdcte);
};

}  // namespace orvane::transport
