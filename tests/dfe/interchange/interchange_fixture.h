#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "dfe/nfe/model/nfe.h"

// The documents of the interchange tests: the fixture documents of the XML writer's
// tests (nfe_fixture.h, fixture_cases.h) as the XML carries them, and one that fills
// the parties, places and references those leave empty.
namespace orvane::testdfe {

namespace nfe = orvane::dfe::nfe;
using orvane::core::Currency;

Currency C(const char* s);
// The base document changed by `change`, written as XML (which computes its key,
// check digit and code) and read back.
nfe::TNFe viaXml(int modelo, const std::function<void(nfe::TNFe&)>& change = {});
std::vector<std::pair<std::string, nfe::TNFe>> interchangeDocuments();
// The message of what `f` raises; "" when it raises nothing.
std::string error(const std::function<void()>& f);

}  // namespace orvane::testdfe
