#pragma once

namespace orvane::sped::view {

// The "SPED" action of the "Livro Fiscal" form runs the EFD ICMS/IPI writer,
// whose narrowed period is asked in the start/end date dialog.
void registerSpedForms();

}  // namespace orvane::sped::view
