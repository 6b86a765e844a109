#pragma once

namespace orvane::sped {

// Installs the EFD-Contribuições generator as the "Gerar SPED PIS/COFINS"
// entry of the "Livro Fiscal" form.
void instalarPisCofins();

}  // namespace orvane::sped
