#pragma once

namespace orvane::import {

// Registers with the main window the entries of "Utilitários > Importação" that
// run the legacy imports and the copy between databases of the system.
void registrarImportacoesLegado();

}  // namespace orvane::import
