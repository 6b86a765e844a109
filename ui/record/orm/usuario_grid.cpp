/*
 * Maps the members of the grid layout record to the columns of its table and registers that
 * mapping with the persistence layer.
 */
#include "ui/record/orm/usuario_grid.h"

namespace orvane::ui {

using namespace persistence;

const RecordMeta& TUsuarioGrid::Meta() {
  // Built once, on the first call, and shared afterwards; the reference returned stays valid until
  // the program's static objects are destroyed.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TUsuarioGrid::cdusuariogrid, "cdusuariogrid", Pk));
    c.push_back(col(&TUsuarioGrid::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&TUsuarioGrid::cdform, "cdform", FK | AObrigatorio));
    c.push_back(col(&TUsuarioGrid::nmgrid, "nmgrid", AObrigatorio));
    c.push_back(col(&TUsuarioGrid::dsnome, "dsnome"));
    c.push_back(col(&TUsuarioGrid::dstamanho, "dstamanho"));
    c.push_back(col(&TUsuarioGrid::dsindice, "dsindice"));
    c.push_back(col(&TUsuarioGrid::dsvisivel, "dsvisivel"));
    return RecordMeta("usuariogrid", std::move(c), &TRegistroBase::Meta(),
                      [] { return std::make_unique<TUsuarioGrid>(); });
  }();
  return meta;
}

void registerOrmRecords() { registerRecord(TUsuarioGrid::Meta()); }

}  // namespace orvane::ui
