#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::hr {

// An overtime kind with the percentage added to the hourly rate (50 makes an
// hour worth 150 %).
class TTpHoraExtra : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpHoraExtra)
 public:
  std::int32_t cdtphoraextra = 0;
  std::string nmtphoraextra;
  double prhoraextra = 0;
};

class TtphoraextraList : public persistence::TRecordList<TTpHoraExtra> {
 public:
  using persistence::TRecordList<TTpHoraExtra>::Ler;
  // The first record of that kind, -1 when none.
  int Indice(std::int32_t cdtphoraextra) const;
  // Indice; a kind not in the list yet is read from the table once and added
  // (empty when it does not exist).
  int IndiceNew(std::int32_t cdtphoraextra);
};

// An employee's balance of hours in one overtime kind. It carries no audit
// columns; its company is set by whoever writes it.
class TFuncionarioTpHoraExtra : public persistence::TPersistentObject {
  ORVANE_RECORD(TFuncionarioTpHoraExtra)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdfuncionariotphoraextra = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdtphoraextra = 0;
  double qtitem = 0;
};

class TfuncionariotphoraextraList : public persistence::TRecordList<TFuncionarioTpHoraExtra> {
 public:
  using persistence::TRecordList<TFuncionarioTpHoraExtra>::Ler;
  // The session company's balances whose column `nmcampo` holds `codigo`.
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
  // The entry of that employee and kind, added with a zero balance when none.
  int Adicionarsenaoexistir(std::int32_t cdfuncionario, std::int32_t cdtphoraextra);
};

}  // namespace orvane::hr
