#pragma once
#include <cstdint>

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::stock {

class TModelGrupo {
 public:
  // The next product code of a group when the logged-in company numbers
  // products by group (`bonucdproduto` "S"), else 0. A group whose own counter
  // is 0 takes its parent's numbering, up the tree (0 at the top); the counter
  // is raised past every code a product of the company holds and stored in
  // the group that numbers.
  static std::int32_t nucdproduto(std::int32_t acdgrupo);
  // Raises the counter of the numbering group `acdgrupo` of company `aempresa`
  // past every code a product holds and gives it, in `tr`, which holds the group's
  // row from then on; a row another workstation holds raises a lock conflict for
  // the caller to run the transaction again.
  static std::int32_t ProximoCodigo(platform::db::Transaction& tr, std::int64_t aempresa, std::int32_t acdgrupo);
};

}  // namespace orvane::stock
