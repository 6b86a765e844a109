#pragma once
#include <cstdint>

namespace orvane::core {
class Interaction;
}
namespace orvane::platform::db {
class WebConnection;
}

namespace orvane::fiscal {

// Brings the company's IBPT table (tabelaibttax, versaoibttax) up to the
// newest version of the vendor's web database, for the rows of one state.
// When that version's name is stored already the person is told "Tabela IBT
// Tax já está atualizada."; otherwise its rows of the state and the version are
// written in one transaction of the session's company connection, and the
// person is told "Tabela IBT Tax atualizada.". A failure anywhere leaves the
// table and the versions as they were and raises: a web database that cannot
// be read raises a DbError whose text says so, with the server's reason. True
// when the table was updated.
bool updateIbptTable(core::Interaction& person, platform::db::WebConnection& consite, std::int32_t cduf);

// The same for the session's company state and web database, with the
// session's person: what the release dialog's "Atualizar IBT Tax" runs.
bool updateIbptTable();

}  // namespace orvane::fiscal
