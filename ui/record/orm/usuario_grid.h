#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/registro.h"

namespace orvane::ui {

// One user's column layout of one grid view of one form (table `usuariogrid`):
// the columns' component names, widths, positions and shown flags, one line per
// column, lines separated by a carriage return alone.
class TUsuarioGrid : public persistence::TRegistroBase {
  ORVANE_RECORD(TUsuarioGrid)
 public:
  std::int32_t cdusuariogrid = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdform = 0;
  std::string nmgrid;  // the view's component name, upper case
  std::string dsnome;
  std::string dstamanho;
  std::string dsindice;
  std::string dsvisivel;
};

// Registers the record classes of this subsystem.
void registerOrmRecords();

}  // namespace orvane::ui
