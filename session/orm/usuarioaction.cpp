/*
 * Describes the usuarioaction table to the persistence layer, tying each member of TUsuarioAction
 * to its column; the description is built on the first call to Meta() and shared afterwards, and
 * registerOrmRecords in usuario.cpp is what registers it.
 */
#include "session/orm/usuarioaction.h"

namespace orvane::app {

using namespace persistence;

const RecordMeta& TUsuarioAction::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TUsuarioAction::cdusuarioaction, "cdusuarioaction", Pk));
    c.push_back(col(&TUsuarioAction::cdusuario, "cdusuario", FK));
    c.push_back(col(&TUsuarioAction::cdform, "cdform", FK));
    c.push_back(col(&TUsuarioAction::nmcomponente, "nmcomponente", AObrigatorio));
    c.push_back(col(&TUsuarioAction::bocheck, "bocheck", AObrigatorio));
    return RecordMeta("usuarioaction", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TUsuarioAction>(); });
  }();
  return meta;
}

}  // namespace orvane::app
