#pragma once
#include <string>

#include "fiscal/taxrules/orm/tabelaibttax.h"

namespace orvane::platform::db {
class Transaction;
class WebConnection;
struct WebResult;
}  // namespace orvane::platform::db

namespace orvane::fiscal {

// Stores rows of the vendor's IBPT table in the company database.
class TModelTabelaIBTTax {
 public:
  // Walks the web rows (columns named as those of `tabelaibttax`; others are
  // ignored) with a progress window of one step per row: a state and NCM not
  // stored yet is inserted, a stored one is updated by its key, each once, with
  // the rates of its first row. Both go in one array statement each, inside the
  // caller's transaction, which stays the caller's to commit or roll back.
  // True; an empty set writes nothing. A row lacking a column raises before
  // anything is written.
  static bool Atualizar(const platform::db::WebResult& linhas, platform::db::Transaction& tr);
};

// The versions of the IBPT table stored in the company database, one row per
// version of the web database, keyed by its "id".
class TModelversaoibttax {
 public:
  // True when a stored version has that name.
  static bool versaoatualizada(const std::string& nmversaoibttax);
  // The newest version of the web database ("id" into `cdversaoibttax`, "nome"
  // into `nmversaoibttax`); false when it has none.
  static bool UltimaVersaoWeb(platform::db::WebConnection& consite, TVersaoIbttax& versao);
  // Writes the version in the caller's transaction: the row of its code is
  // changed to its name, or inserted when there is none. True.
  static bool Atualizar(const TVersaoIbttax& versao, platform::db::Transaction& tr);
};

}  // namespace orvane::fiscal
