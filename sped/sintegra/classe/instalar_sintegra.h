#pragma once

namespace orvane::sped {

// Installs the Sintegra writer as the "Sintegra" entry of the fiscal book.
void instalarSintegra();

}  // namespace orvane::sped
