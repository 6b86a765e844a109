#pragma once
#include "core/interaction.h"
#include "platform/db/connection.h"

namespace orvane::app {

enum class PreparoBanco { Existente, Criado, Recusado, Falhou };

// Before the first connection: when the settings name an embedded database that
// does not exist, asks whether to create it (ORVANE_CREATE_DB=1 answers yes in
// unattended runs) and creates it with the administrator password the person
// chooses (ORVANE_ADMIN_PASSWORD in unattended runs). A server database is
// never created.
// A database the engine could not create (or open) ends the start: the
// technical text goes to "erros.log" and the person is told why, in words, and
// what to do (Falhou).
PreparoBanco prepararBancoLocal(const platform::db::ConnectionSettings& settings, core::Interaction& who);

// The embedded engine keeps its lock files and its sort files in folders of
// this user's own, <temporary folder>/orvane-<uid>/firebird/lock and .../tmp
// (mode 0700), unless FIREBIRD_LOCK or FIREBIRD_TMP already name one: the
// engine's default lock folder belongs to the database server's account, which
// an ordinary user may not enter. Runs before the first attachment (the engine
// reads both once). A folder that cannot be made is noted in "erros.log" and
// left to the engine, whose failure is then told at the first attachment.
void PrepararMotorEmbutido();

// A database that could not be created or opened at the start: "erros.log"
// gets the technical text; the person the reason and what to do, with where
// the log is. The person's text.
std::string AnotarFalhaAbertura(const std::string& banco, const std::string& tecnico);

}  // namespace orvane::app
