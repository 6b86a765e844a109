#pragma once

namespace orvane::finance::bankslips {

// Registers every bank layout of this library with the bank facade, so that
// `TZAZiBanco::setTipoCobranca` can select it. Run once at start-up (and by the
// tests that select banks by their `TipoCobranca`); running it again changes nothing.
void registrarLayoutsBancarios();

}  // namespace orvane::finance::bankslips
