#pragma once

namespace orvane::accounting {

// Installs the account and cost-centre checks of typed level codes as the
// accounting service of the record forms (ui::servicosContabeis), which the
// generic table dialog and the document forms call, and the chart's copy
// from another company that the customers' copy runs first.
void instalarServicos();

}  // namespace orvane::accounting
