#pragma once

namespace orvane::transport::view {

class TfrmCTE;

// The issuing actions of the CT-e form's "CT-e" menu handed to the issuing
// controller with the current CT-e's code; an action that changed the CT-e
// reopens it, so that the status rules enable what fits its new status.
void ligarAcoesEmissao(TfrmCTE& form);

}  // namespace orvane::transport::view
