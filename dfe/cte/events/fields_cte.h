#pragma once
// The CT-e event kinds as tables of their detail fields (the frame is
// dfe/common/eventfields.h): what the request writer writes in detEvento and the XML and
// INI readers read back.
#include <string_view>

#include "dfe/common/eventfields.h"
#include "dfe/cte/events/evento.h"

namespace orvane::dfe::cte {

struct TipoEventoCTe {
  TZAZiTipoEvento tipo;
  std::string_view grupo;   // the detail group's element
  std::string_view idDesc;  // the field id of descEvento
  const eventos::Tabela& campos;
  // The INI reader reads the kind's keys of the event's section through the table.
  bool ini;
};

// The kind's row, also of the authority's kinds the reader knows (their tables are
// empty); nullptr for any other kind.
const TipoEventoCTe* tipoEventoCTe(TZAZiTipoEvento tipo);

// The fields the XML reader reads of every detail group, whatever its kind.
const eventos::Tabela& detalheLidoCTe();

// The EPEC's taker, and the values written after it (the rest of layout 3.00 on).
const eventos::Tabela& tomadorEPEC();
const eventos::Tabela& depoisDoTomadorEPEC();
const eventos::Tabela& depoisDoTomadorEPEC3();

}  // namespace orvane::dfe::cte
