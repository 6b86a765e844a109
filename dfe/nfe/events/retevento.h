#pragma once
#include <cstdint>
#include <string>

#include "dfe/nfe/events/evento.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TZAZiObjectList<TRetInfEventoCollectionItem>;

// Reads what comes back about NF-e events: the authority's answer to a batch
// (retEnvEvento), a processed event (procEventoNFe), a bare event (evento), a batch
// (envEvento) or a distributed event (NFeDFe). LerXml raises nothing: an empty or
// unreadable text, a missing element on the way or a code a conversion refuses gives
// false, and what was read until then stays.
class TRetEventoNFe {
 public:
  std::int64_t idLote = 0;
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEventoCollection retEvento;
  std::string XML;
  std::string XmlRetorno;
  platform::dfe::ParseLimits Limites;
  // Why the last LerXml gave false, naming the element or field (empty after a reading).
  std::string Erro;

  bool LerXml();
};

}  // namespace orvane::dfe::nfe
