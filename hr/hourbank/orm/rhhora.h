#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::hr {

// One employee's hours of an hour document, under an overtime kind.
class TItRhHora : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRhHora)
 public:
  std::int32_t cditrhhora = 0;
  std::int32_t cdrhhora = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdtphoraextra = 0;
  std::int32_t cdcntcusto = 0;
  std::int64_t cdcliente = 0;
  double qtitem = 0;
  std::string nucntcusto;
  core::Time hrinicio1, hrtermino1, hrinicio2, hrtermino2;
  std::string dsobservacao;
};

class TitrhhoraList : public persistence::TRecordList<TItRhHora> {
 public:
  using persistence::TRecordList<TItRhHora>::Ler;
  // The session company's items whose column `nmcampo` holds `codigo`, by code.
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
};

// An hour document: a date and an hour type whose kind is entry ("E") or
// exit ("S"), with its items (owned, not a column).
class TRhHora : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRhHora)
 public:
  TitrhhoraList ItRhHora;
  std::int32_t cdrhhora = 0;
  std::int32_t cdtprhhora = 0;
  core::Date dtemissao;
};

}  // namespace orvane::hr
