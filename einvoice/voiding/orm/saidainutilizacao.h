#pragma once
// A range of NF-e numbers voided at the authority (saidainutilizacao), and the
// request the voiding dialog fills and the NF-e controller completes.
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::einvoice {

class TSaidaInutilizacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSaidaInutilizacao)
 public:
  std::int32_t cdsaidainutilizacao = 0;
  std::int32_t nusaidainicial = 0;
  std::int32_t nusaidafinal = 0;
  std::int32_t cdsaidainicial = 0;
  std::int32_t cdsaidafinal = 0;
  core::Date dtemissao;
  std::string dsjustificativa;
  std::string nuprotocolo;
  std::string dsxml;
};

using TsaidainutilizacaoList = persistence::TRecordList<TSaidaInutilizacao>;

// What to void: the series, the range, the justification and the date the voided
// invoices take; `boreprocessar` records them in the system only. The protocol and
// the answer come back from the authority.
struct TTipoInutilizarNFE {
  std::int32_t cdserie = 0;
  std::int32_t nusaidai = 0;
  std::int32_t nusaidaf = 0;
  std::string dsjustificativa;
  core::Date dtemissao;
  bool boreprocessar = false;
  std::string nuprotocolo;
  std::string dsxml;
};

}  // namespace orvane::einvoice
