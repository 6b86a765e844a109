/*
 * Maps a shift and its weekday items to the tables turno and itturno, and gives the item list its
 * reading and searching. Ler fills the list from the database; Idia then searches only what is in
 * memory, so the list has to be read first.
 */
#include "hr/occurrences/orm/turno.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::hr {

using namespace persistence;

const RecordMeta& TItTurno::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItTurno::cditturno, "cditturno", Pk));
    c.push_back(col(&TItTurno::cdturno, "cdturno", FK | AObrigatorio));
    c.push_back(col(&TItTurno::cddia, "cddia", FK | AObrigatorio));
    c.push_back(col(&TItTurno::hrinicio1, "hrinicio1", AObrigatorio));
    c.push_back(col(&TItTurno::hrtermino1, "hrtermino1", AObrigatorio));
    c.push_back(col(&TItTurno::hrinicio2, "hrinicio2"));
    c.push_back(col(&TItTurno::hrtermino2, "hrtermino2"));
    return RecordMeta("itturno", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItTurno>(); });
  }();
  return meta;
}

const RecordMeta& TTurno::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTurno::cdturno, "cdturno", Pk));
    c.push_back(col(&TTurno::nmturno, "nmturno", AObrigatorio));
    c.push_back(col(&TTurno::bopreencherhorariomeio, "bopreencherhorariomeio"));
    return RecordMeta("turno", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTurno>(); });
  }();
  return meta;
}

// A column name cannot be bound as a parameter, so it is checked as an identifier before being
// joined to the text. With "cdturno" and 5 the condition becomes cdturno=:codigo, and 5 is bound.
bool TitturnoList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return LerSql("select * from itturno where cdempresa=:cdempresa and " + core::checkSqlIdentifier(nmcampo) +
                    "=:codigo order by cditturno",
                {{"cdempresa", session().cdempresa()}, {"codigo", codigo}});
}

// For items of weekdays 2, 3 and 3, asking for 3 gives 1, the first match.
int TitturnoList::Idia(std::int32_t cddia) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cddia == cddia) return static_cast<int>(i);
  return -1;
}

}  // namespace orvane::hr
