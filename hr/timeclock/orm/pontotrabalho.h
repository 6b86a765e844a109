#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "hr/occurrences/orm/turno.h"
#include "persistence/orm/registro.h"

namespace orvane::hr {

// One employee's time-clock day: up to eight punches with their allowance
// kinds, the shift in force, the holiday flag and the hour totals that
// CalcularHoras derives from them. The calculation never reads or writes the
// day's own row: callers copy a row in, calculate and copy it back.
class TPontoTrabalho : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPontoTrabalho)
 public:
  std::int32_t cdfuncionario = 0;
  core::Date dtemissao;
  std::int32_t cdtpabono1 = 0, cdtpabono2 = 0, cdtpabono3 = 0, cdtpabono4 = 0;
  std::int32_t cdtpabono5 = 0, cdtpabono6 = 0, cdtpabono7 = 0, cdtpabono8 = 0;
  std::int32_t cdturno = 0;
  std::int32_t cdcartaoponto = 0;
  core::Time hrponto1, hrponto2, hrponto3, hrponto4, hrponto5, hrponto6, hrponto7, hrponto8;
  std::string boferiado;
  core::Time hrtrabalhada;
  core::Time hrnoturno;
  core::Time hrabonada;
  core::Time hratraso;
  core::Time hrdebito;
  core::Time hrextra;
  core::Time hrextra50;
  core::Time hrextra100;
  core::Time hrcredito;
  core::Time hrjustificada;
  std::string dsobservacao;
  // The shift of the last calculation with its items (not a column).
  TTurno turno;

  // Recomputes worked, night, allowance, late, debit, overtime at 50 % and
  // 100 %, credit and justified hours from the shift, the day, the holiday
  // flag, punches 1 to 6 and the allowance kinds 1 to 4. A shift without items,
  // or a working day whose weekday has none, is refused and leaves every total
  // as it was.
  void CalcularHoras();
  // The same with the shift read in the caller's transaction (an import that
  // creates the shift it calculates with).
  void CalcularHoras(platform::db::Transaction& tr);
  // The session company has an occurrence of this employee on this day at
  // exactly `hora` whose kind justifies hours.
  bool ExisteOcorrenciaHoraJustificada(core::Time hora) const;

  // The tolerance of every comparison (00:05:59) and the night period.
  static constexpr std::int64_t fhratrasobase = (5 * 60 + 59) * 1000;
  static constexpr std::int64_t fhrnoturnoi = 22 * 3600 * 1000;
  static constexpr std::int64_t fhrnoturnof = 5 * 3600 * 1000;
  static constexpr std::int64_t fhrmeianoite = 0;

 private:
  void calcular();
};

// The weekday of a date, 1 Sunday to 7 Saturday.
int DiaSemana(core::Date dia);

}  // namespace orvane::hr
