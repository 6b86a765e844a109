#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::masterdata {
class TFuncionario;
}

namespace orvane::hr {

// The employee rules other modules ask for: whether an employee is
// restricted in a period (the first restriction found, as a text) and the
// agreement values and discount that depend on it. No state; every query is
// on the employee record's company.
class TControllerFuncionario {
 public:
  // The first of: new hire, dismissal, vacation starting in the period,
  // leave, a food-basket allowance kind or occurrence kind reaching its
  // count, net debit hours above the company's limit; empty when none. The
  // record carries the company, code, admission and dismissal and status.
  static std::string ObterRestricao(const masterdata::TFuncionario& funcionario, core::Date dti, core::Date dtf);
  // The first vacation of the employee starting in the period.
  static bool RestricaoFerias(std::int64_t cdempresa, std::int32_t cdfuncionario, core::Date dti, core::Date dtf,
                              core::Date& inicio, core::Date& fim);
  static core::Currency ObterVlbaseTpconvenio(std::int64_t cdempresa, std::int32_t cdfuncionario,
                                              std::int32_t cdtpconvenio);
  static core::Currency ObterVlfixoTpconvenio(std::int64_t cdempresa, std::int32_t cdfuncionario,
                                              std::int32_t cdtpconvenio);
  // 40 % of the agreement's base with a restriction in the period, 60 % without.
  static core::Currency ObterVldescontoConvenio(const masterdata::TFuncionario& funcionario, std::int32_t cdtpconvenio,
                                                core::Date dti, core::Date dtf);
};

}  // namespace orvane::hr
