#pragma once
#include <cstdint>

namespace orvane::stock {

class TModelGrupo {
 public:
  // The next product code of a group when the logged-in company numbers
  // products by group (`bonucdproduto` "S"), else 0. A group whose own counter
  // is 0 takes its parent's numbering, up the tree (0 at the top); the counter
  // is raised past every code a product of the company holds and stored in
  // the group that numbers.
  static std::int32_t nucdproduto(std::int32_t acdgrupo);
};

}  // namespace orvane::stock
