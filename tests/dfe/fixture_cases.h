#pragma once
#include <functional>
#include <string>
#include <vector>

#include "dfe/nfe/model/nfe.h"

// The fixture documents of the tests: one case per ICMS situation and Simples Nacional
// row, and documents with ST, import, fuel, vehicle and medicine items, services, the
// IBS/CBS groups, a public purchase, references of every kind and the closing groups.
// Each case changes the base document of nfe_fixture.h; `check` looks at the signed text.
namespace orvane::testdfe {

namespace nfe = orvane::dfe::nfe;

struct IcmsCase {
  const char* name;
  nfe::TpcnCRT crt;
  std::function<void(nfe::TICMS&)> set;
  const char* group;  // element expected inside ICMS
};
std::vector<IcmsCase> icmsCases();
// The case's regime and a fresh ICMS group (CST 00 amounts) changed by the case.
void applyIcmsCase(nfe::TNFe& n, const IcmsCase& c);

struct DocCase {
  const char* name;
  int modelo;
  std::function<void(nfe::TNFe&)> fill;
  std::function<void(const std::string&)> check;
};
std::vector<DocCase> docCases();

}  // namespace orvane::testdfe
