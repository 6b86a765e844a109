#pragma once
#include <cstdint>
#include <string>

namespace orvane::reports {

// The readable criteria line (variable vCriterio) of the condition texts the
// report catalogue builds: periods of the known date columns and the names of
// the chosen codes.
class TCriterioReport {
 public:
  TCriterioReport(std::int32_t cdreport, std::string sqlwhere, std::string sqlwhere2)
      : fsqlwhere(std::move(sqlwhere)), fsqlwhere2(std::move(sqlwhere2)), fcdreport(cdreport) {}
  std::string get_criterio();

 private:
  std::string fsqlwhere, fsqlwhere2;
  std::int32_t fcdreport;
};

// The criteria text quoted as a literal; empty when there is none.
std::string criterio(std::int32_t cdreport, const std::string& where, const std::string& where2);

}  // namespace orvane::reports
