#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::sped {

// Where a process named by register C111 runs.
enum class TIndProc { opSefaz, opJusticaFederal, opJusticaEstadual, opSecexRFB, opOutros, opNenhum };

// A process an outgoing invoice's complementary note cites (register C111).
class TSaidaC111 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSaidaC111)
 public:
  std::int32_t cdsaidac111 = 0;
  std::int32_t cdtpc111 = 0;
  std::int32_t cdsaidaefd0450 = 0;
  std::string nuprocesso;
  // 0 state tax office, 1 federal courts, 2 state courts, 3 SECEX/RFB, 9 others.
  TIndProc IND_PROC() const;
};

class Tsaidac111List : public persistence::TRecordList<TSaidaC111> {
 public:
  using TRecordList::Ler;
  bool Ler(std::int64_t codigo, const std::string& cdfield);
};

// A complementary note (register 0450) of an outgoing invoice.
class TSaidaEFD0450 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSaidaEFD0450)
 public:
  Tsaidac111List saidac111;  // owned, not a column
  std::int32_t cdsaidaefd0450 = 0;
  std::int32_t cdsaida = 0;
  std::int32_t cdefd0450 = 0;
  std::string dscomplemento;
};

class Tsaidaefd0450List : public persistence::TRecordList<TSaidaEFD0450> {
 public:
  using TRecordList::Ler;
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  // The DELETE statement of each note, run unless `boscript`; the statements
  // joined by carriage returns.
  std::string Excluir(bool boscript);
};

}  // namespace orvane::sped
