#pragma once
#include <string>

#include "platform/db/connection.h"

namespace orvane::app {

// The version of this program, recorded in a new database's company row.
const char* versaoPrograma();

// Creates a new embedded database with the whole schema, one company whose
// `nuversao` is this program's version, and the administrator "ADMINISTRADOR"
// with the given password and the application rows needed to log in. A
// failure part-way removes the file: nothing half-made is left behind.
void criarBancoDados(const platform::db::ConnectionSettings& settings, const std::string& senhaAdministrador,
                     bool forcedWrites = true);

}  // namespace orvane::app
