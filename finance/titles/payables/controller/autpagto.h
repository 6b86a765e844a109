#pragma once
#include <cstdint>

namespace orvane::finance {

// Payable operations on the database: the copy of a title, whether a title has
// settlements, and whether it may be settled with regard to the sending of
// its electronic document.
class TControllerautpagto {
 public:
  // A copy of the title, open, unapproved and unsettled, with a new code as
  // its number and stamped as a new insertion; 0 when the title does not exist.
  static std::int32_t Copiar(std::int32_t acodigo);
  // True when any company holds a settlement of the title.
  static bool ExisteBaixaConta(std::int32_t codigo);
  // True when the title may be settled: it has no invoice or freight-document
  // link, a linked document has its access key, or the linked invoice is not
  // an NF-e (model "55").
  static bool verificarSeNota55JaFoiEnviada(std::int32_t acdautpagto);
};

}  // namespace orvane::finance
