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
// a text too long, a row another workstation holds and a lost connection are
// told as such; any other error of the database says that nothing was
// written. The messages the data layer writes itself (code 0) are already
// the person's and are given as they are. The technical text stays for the
// error log.
std::string MensagemErroBanco(const platform::db::DbError& erro);

// The same for the text of an exception when it is an error of the database
// (std::exception otherwise: its text as it is).
std::string MensagemErro(const std::exception& erro);

}  // namespace orvane::persistence
