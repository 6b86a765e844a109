#pragma once
#include <cstdint>
#include <string>

namespace orvane::persistence {

// The rows of a company's type table (tp<x>).
class TModelTP {
 public:
  // Rows of `tbl` of the session company.
  static std::int64_t Count(const std::string& tbl);
  // cd<tbl> of one row of the session company, as text; empty when it has none.
  static std::string PrimeiroCodigo(const std::string& tbl);
};

}  // namespace orvane::persistence
