#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::hr {

// One weekday of a shift: the times of its first and (optional) second work
// period; weekdays run 1 Sunday to 7 Saturday.
class TItTurno : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItTurno)
 public:
  std::int32_t cditturno = 0;
  std::int32_t cdturno = 0;
  std::int32_t cddia = 0;
  core::Time hrinicio1;
  core::Time hrtermino1;
  core::Time hrinicio2;
  core::Time hrtermino2;
};

class TitturnoList : public persistence::TRecordList<TItTurno> {
 public:
  using persistence::TRecordList<TItTurno>::Ler;
  // The session company's items whose column `nmcampo` holds `codigo`; true
  // when one was read.
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
  // The index of the first item of weekday `cddia`, or -1.
  int Idia(std::int32_t cddia) const;
};

// A shift: its name and, owned, its weekday items (not a column).
class TTurno : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTurno)
 public:
  std::int32_t cdturno = 0;
  std::string nmturno;
  std::string bopreencherhorariomeio;
  TitturnoList itturno;
};

}  // namespace orvane::hr
