#pragma once
#include "core/interaction.h"
#include "platform/db/connection.h"

namespace orvane::app {

enum class PreparoBanco { Existente, Criado, Recusado };

// Before the first connection: when the settings name an embedded database that
// does not exist, asks whether to create it (ORVANE_CREATE_DB=1 answers yes in
// unattended runs) and creates it with the administrator password the person
// chooses (ORVANE_ADMIN_PASSWORD in unattended runs). A server database is
// never created.
PreparoBanco prepararBancoLocal(const platform::db::ConnectionSettings& settings, core::Interaction& who);

}  // namespace orvane::app
