#pragma once
#include <exception>
#include <string>

namespace orvane::platform::db {
class DbError;
}

namespace orvane::persistence {

// The person's text for an error the database raised: what could not be
// written, in the table's and the column's display names, and what to do
// about it. A repeated value, a code that does not exist or is still used,
// a text too long and a row another workstation holds are told as such; the
// refusal a rule of the database raises (a trigger's exception) is its own
// text; any other error of the database says that nothing was written, with
// the database's text as its detail (a report's own SQL, say); a lost
// connection says so. The messages the data layer writes itself (code 0) are
// given as they are. The technical text stays for the error log.
std::string MensagemErroBanco(const platform::db::DbError& erro);

// Whether the error is the refusal of a rule the schema keeps itself (one of
// its exceptions, orvane_*, raised by a trigger or a procedure and written
// for the person).
bool RecusaDaRegraDoBanco(const platform::db::DbError& erro);

// The same for the text of an exception when it is an error of the database
// (std::exception otherwise: its text as it is, unless it is the C++
// library's own text, which names a routine and not what failed: then a
// sentence saying the operation was not done).
std::string MensagemErro(const std::exception& erro);

// Why the database `banco` could not be created or opened, told to the person
// with what to do, from the engine's or the connection's text (`tecnico`):
// a folder or file the system refuses to this user, the database open in
// another program, a file that is not a database, a full disk, the embedded
// engine missing, the server out of reach or refusing the account. `motor` is
// false for the failures the connection settings can mend (a server, an
// account, a file that is not there); true for those of this computer that no
// setting mends. The technical text itself belongs in the error log.
struct FalhaAbertura {
  std::string texto;
  bool motor = false;
};
FalhaAbertura MensagemFalhaAbertura(const std::string& banco, const std::string& tecnico);

}  // namespace orvane::persistence
