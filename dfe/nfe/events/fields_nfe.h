#pragma once
// The NF-e event types as tables of their detail fields (the frame is
// dfe/common/eventfields.h): what the event writer writes in detEvento and the INI,
// JSON and XML readers read back.
#include <string_view>

#include "dfe/common/eventfields.h"
#include "dfe/nfe/events/evento.h"

namespace orvane::dfe::nfe {

struct TipoEventoNFe {
  TZAZiTipoEvento tipo;
  std::string_view idDesc;   // the field id of descEvento
  bool mantemAcentos;        // from this event's detail on, the batch keeps the accents
  const eventos::Tabela& campos;
  std::string_view arquivo;  // the end of the batch's file name (none when empty)
  bool arquivoPelaChave;     // the file is named by the access key, else by the batch number
};

// The type's row; nullptr for the types whose detail the writer does not write.
const TipoEventoNFe* tipoEventoNFe(TZAZiTipoEvento tipo);

// The detail fields the XML reader reads of every event, whatever its type (the type's
// own rows that this table lacks are read after it).
const eventos::Tabela& detalheLidoDeTodos();
// The detail keys the INI reader reads of every event, and of every event but the EPEC.
const eventos::Tabela& detalheIniDeTodos();
const eventos::Tabela& detalheIniSalvoEPEC();

}  // namespace orvane::dfe::nfe
