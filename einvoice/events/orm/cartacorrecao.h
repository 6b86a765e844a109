#pragma once
// The correction letters registered for an outgoing invoice (cartacorrecao):
// the letter's text, its sequence, the authority's registration time and
// protocol, and the registered event (procEventoNFe).
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::einvoice {

class TCartaCorrecao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCartaCorrecao)
 public:
  std::int32_t cdcartacorrecao = 0;
  std::int32_t cdsaida = 0;
  std::string dscartacorrecao;
  std::int32_t nseqevento = 0;
  core::DateTime tsemissao;
  std::string nuprotocolo;
  std::string dsxml;
};

class TcartacorrecaoList : public persistence::TRecordList<TCartaCorrecao> {
 public:
  // The session company's letters whose column holds the code, in their order.
  bool LerPor(const std::string& cdfield, std::int64_t codigo);
};

}  // namespace orvane::einvoice
