/*
 * Strips separators from a vehicle plate before storing it, so that "ABC-1234" and "ABC 1234" both
 * become "ABC1234".
 */
#include "dfe/ciot/model/ciot.h"

namespace orvane::dfe::ciot {

void TVeiculoCollectionItem::setPlaca(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value)
    if (c != ' ' && c != '\t' && c != '-' && c != '/' && c != '*' && c != '_' && c != '\\') out += c;
  placa_ = std::move(out);
}

}  // namespace orvane::dfe::ciot
