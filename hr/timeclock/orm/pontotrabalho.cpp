/*
 * Turns one employee's punches of a day into hour totals. Both CalcularHoras entries load the
 * shift and its items into turno, then hand over to calcular, which compares punches, shift times
 * and allowance flags in milliseconds and writes the totals to the record as its last act. The
 * order inside calcular matters: worked hours come first, absences may add to them, and weekday
 * overtime is taken out of them at the end. Meta ties the members to the table's columns.
 */
#include "hr/timeclock/orm/pontotrabalho.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::hr {

using namespace persistence;

namespace {

constexpr std::int64_t kDia = core::DateTime::kMsPerDay;

// Times are compared as milliseconds since midnight; calcular reads 0 as no punch.
std::int64_t ms(core::Time t) { return t.msOfDay(); }
core::Time hora(std::int64_t v) { return core::Time(core::DateTime::fromMs(v)); }

// A flag of an allowance kind, read afresh; kind 0 reads as false.
bool flagAbono(std::int32_t cdtpabono, const char* coluna) {
  return XRegistro::CodeToBool("tpabono", coluna, cdtpabono);
}

// What one calculation produces, assigned to the record only at its end.
struct Totais {
  std::int64_t trabalhada = 0, noturno = 0, abonada = 0, atraso = 0, debito = 0;
  std::int64_t extra50 = 0, extra100 = 0, credito = 0, justificada = 0;
};

}  // namespace

// The column list is built on the first call and kept for the rest of the run. Employee and day
// together form the key; a newly stored member needs its own line here.
const RecordMeta& TPontoTrabalho::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPontoTrabalho::cdfuncionario, "cdfuncionario", Pk));
    c.push_back(col(&TPontoTrabalho::dtemissao, "dtemissao", Pk));
    c.push_back(col(&TPontoTrabalho::cdtpabono1, "cdtpabono1", FK));
    c.push_back(col(&TPontoTrabalho::cdtpabono2, "cdtpabono2", FK));
    c.push_back(col(&TPontoTrabalho::cdtpabono3, "cdtpabono3", FK));
    c.push_back(col(&TPontoTrabalho::cdtpabono4, "cdtpabono4", FK));
    c.push_back(col(&TPontoTrabalho::cdtpabono5, "cdtpabono5", FK));
    c.push_back(col(&TPontoTrabalho::cdtpabono6, "cdtpabono6", FK));
    c.push_back(col(&TPontoTrabalho::cdtpabono7, "cdtpabono7", FK));
    c.push_back(col(&TPontoTrabalho::cdtpabono8, "cdtpabono8", FK));
    c.push_back(col(&TPontoTrabalho::cdturno, "cdturno", FK));
    c.push_back(col(&TPontoTrabalho::cdcartaoponto, "cdcartaoponto", FK));
    c.push_back(col(&TPontoTrabalho::hrponto1, "hrponto1"));
    c.push_back(col(&TPontoTrabalho::hrponto2, "hrponto2"));
    c.push_back(col(&TPontoTrabalho::hrponto3, "hrponto3"));
    c.push_back(col(&TPontoTrabalho::hrponto4, "hrponto4"));
    c.push_back(col(&TPontoTrabalho::hrponto5, "hrponto5"));
    c.push_back(col(&TPontoTrabalho::hrponto6, "hrponto6"));
    c.push_back(col(&TPontoTrabalho::hrponto7, "hrponto7"));
    c.push_back(col(&TPontoTrabalho::hrponto8, "hrponto8"));
    c.push_back(col(&TPontoTrabalho::boferiado, "boferiado"));
    c.push_back(col(&TPontoTrabalho::hrtrabalhada, "hrtrabalhada"));
    c.push_back(col(&TPontoTrabalho::hrnoturno, "hrnoturno"));
    c.push_back(col(&TPontoTrabalho::hrabonada, "hrabonada"));
    c.push_back(col(&TPontoTrabalho::hratraso, "hratraso"));
    c.push_back(col(&TPontoTrabalho::hrdebito, "hrdebito"));
    c.push_back(col(&TPontoTrabalho::hrextra, "hrextra"));
    c.push_back(col(&TPontoTrabalho::hrextra50, "hrextra50"));
    c.push_back(col(&TPontoTrabalho::hrextra100, "hrextra100"));
    c.push_back(col(&TPontoTrabalho::hrcredito, "hrcredito"));
    c.push_back(col(&TPontoTrabalho::hrjustificada, "hrjustificada"));
    c.push_back(col(&TPontoTrabalho::dsobservacao, "dsobservacao"));
    return RecordMeta("pontotrabalho", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPontoTrabalho>(); });
  }();
  return meta;
}

int DiaSemana(core::Date dia) {
  // 30/12/1899, day 0, was a Saturday.
  const std::int64_t n = dia.dateTime().dayNumber();
  // The added 7 keeps dates before day 0 positive, and the 6 shifts Saturday to the end: day 0
  // gives 13 % 7 + 1 = 7, day 1 gives 14 % 7 + 1 = 1 (Sunday), day -1 gives 12 % 7 + 1 = 6
  // (Friday).
  return static_cast<int>(((n % 7) + 7 + 6) % 7) + 1;
}

// The time is matched by equality, so an occurrence entered one minute away from the punch
// justifies nothing. For the same reason calcular passes the raw punch and not the copy moved to
// the shift time.
bool TPontoTrabalho::ExisteOcorrenciaHoraJustificada(core::Time hora) const {
  return TGetSQL::getInt(
             "select count(*) from rhocorrencia o inner join tprhocorrencia t on t.cdempresa=o.cdempresa and "
             "t.cdtprhocorrencia=o.cdtprhocorrencia where o.cdempresa=:cdempresa and o.cdfuncionario=:cdfuncionario "
             "and o.dtemissao=:dtemissao and o.hremissao=:hremissao and t.bocalcularjustificada='S'",
             {{"cdempresa", session().cdempresa()},
              {"cdfuncionario", cdfuncionario},
              {"dtemissao", dtemissao},
              {"hremissao", hora}}) > 0;
}

void TPontoTrabalho::CalcularHoras() {
  // Step 0: the shift and its items.
  turno = TTurno{};
  turno.Select(session().cdempresa(), cdturno);
  // Set by hand so that turno carries the day's shift code whatever the read left there.
  turno.cdturno = cdturno;
  turno.itturno.Ler("cdturno", std::int64_t{cdturno});
  calcular();
}

void TPontoTrabalho::CalcularHoras(platform::db::Transaction& tr) {
  turno = TTurno{};
  turno.Select(tr, session().cdempresa(), cdturno);
  turno.cdturno = cdturno;
  turno.itturno.LerSql(tr, "select * from itturno where cdempresa=:cdempresa and cdturno=:cdturno order by cditturno",
                       {{"cdempresa", session().cdempresa()}, {"cdturno", cdturno}});
  calcular();
}

void TPontoTrabalho::calcular() {
  if (turno.itturno.empty())
    throw core::ValidationError("Não está difinido o horário para o turno " + std::to_string(cdturno) + " - " +
                                turno.nmturno + ".");

  constexpr std::int64_t T = fhratrasobase;
  const int semana = DiaSemana(dtemissao);
  // A negative index means that the shift has no item for this weekday. On a Saturday, Sunday or
  // holiday that is accepted: item stays null and the shift times below are 0.
  const int idia = turno.itturno.Idia(semana);
  const TItTurno* item = idia >= 0 ? &turno.itturno[static_cast<std::size_t>(idia)] : nullptr;
  const bool feriado = boferiado == "S";
  const bool naoUtil = semana == 1 || semana == 7 || feriado;
  if (!item && !naoUtil)
    throw core::ValidationError("Não está definido o horário do dia " + std::to_string(semana) + " para o turno " +
                                std::to_string(cdturno) + " - " + turno.nmturno + ".");

  // Slot 0 is a filler that makes the indexes match the column numbers: p[3] is hrponto3, a[3] its
  // allowance kind and s[3] the start of the shift's second period.
  const std::int64_t p[7] = {0,           ms(hrponto1), ms(hrponto2), ms(hrponto3),
                             ms(hrponto4), ms(hrponto5), ms(hrponto6)};
  const std::int32_t a[5] = {0, cdtpabono1, cdtpabono2, cdtpabono3, cdtpabono4};
  const std::int64_t s[5] = {0, item ? ms(item->hrinicio1) : 0, item ? ms(item->hrtermino1) : 0,
                             item ? ms(item->hrinicio2) : 0, item ? ms(item->hrtermino2) : 0};
  Totais t;

  // Step 1: worked hours. A punch up to the tolerance before its shift time
  // counts as made at the shift time; a first period ending at midnight
  // carries its exit into the next day.
  std::int64_t q[5] = {0, p[1], p[2], p[3], p[4]};
  // q is a working copy; p keeps the real punches for the later steps. With a start at 08:00, an
  // entry at 07:55 counts from 08:00, while one at 07:54 is 6 minutes early, more than 5:59, and
  // stays.
  if (item) {
    for (int i = 1; i <= 4; ++i)
      if (q[i] != 0 && q[i] < s[i] && s[i] - q[i] < T) q[i] = s[i];
    // Entry 18:00, exit 00:00 and second entry 01:00: the exit becomes 24:00 and the first period
    // 6 hours instead of minus 18.
    if (s[2] == 0 && q[2] < q[3]) q[2] += kDia;
  }
  // Punches 5 and 6 have no shift time and enter as they are. A missing punch counts as 0, so a
  // lone entry at 08:00 gives minus 8 hours and the worked time stays 0.
  const std::int64_t total = (q[2] - q[1]) + (q[4] - q[3]) + (p[6] - p[5]);
  if (total > 0) t.trabalhada = total;

  // Step 2: debit, allowance and justified hours.
  auto regraA = [&](int i) {
    // The flag comes last in the condition because it costs a database read, made just for a punch
    // beyond the tolerance.
    if (p[i] != 0 && p[i] > s[i] && p[i] - s[i] > T && flagAbono(a[i], "bocalcularjustificada")) {
      t.debito += p[i] - s[i];
      t.justificada += p[i] - s[i];
      return true;
    }
    return false;
  };
  auto regraB = [&](int i) {
    // With an exit due at 18:00, leaving at 17:50 owes 10 minutes and leaving at 17:55 owes
    // nothing.
    if (p[i] != 0 && p[i] < s[i] && s[i] - p[i] > T && !naoUtil) {
      t.debito += s[i] - p[i];
      if (ExisteOcorrenciaHoraJustificada(hora(p[i]))) t.justificada += s[i] - p[i];
    }
  };
  if (item) {
    regraA(1);
    if (!regraA(2)) regraB(2);
    regraA(3);
    if (!regraA(4)) regraB(4);
  }
  // A working day without an item was refused above, so s holds the item's times here.
  if (!naoUtil) {
    auto periodoAusente = [&](std::int64_t L, std::int32_t ka, std::int32_t kb) {
      auto ambos = [&](const char* f) { return flagAbono(ka, f) && flagAbono(kb, f); };
      // A flag counts when the kinds of both punches carry it, and the first match wins: debit,
      // allowance, worked. Without kinds the absence is owed. A missed 08:00 to 12:00 whose two
      // kinds have just bocalcularabono adds 4 allowed hours.
      if (ambos("bocalculardebito")) {
        t.debito += L;
        if (ambos("bocalcularjustificada")) t.justificada += L;
      } else if (ambos("bocalcularabono")) {
        t.abonada += L;
      } else if (ambos("bocalculartrabalho")) {
        t.trabalhada += L;
      } else {
        t.debito += L;
      }
    };
    if (p[1] == 0 && p[2] == 0) periodoAusente(s[2] - s[1], a[1], a[2]);
    if (p[3] == 0 && p[4] == 0) periodoAusente(s[4] - s[3], a[3], a[4]);

    // Step 3: lateness. Within the tolerance it is shown and owed nothing;
    // beyond it the whole lateness is owed.
    if (p[1] > s[1]) {
      // Each entry is judged by itself: 4 minutes late at both periods shows 8 minutes of lateness
      // and owes none.
      const std::int64_t d = p[1] - s[1];
      if (d > T) {
        t.debito += d;
        if (ExisteOcorrenciaHoraJustificada(hora(p[1]))) t.justificada += d;
      } else {
        t.atraso = d;
      }
    }
    if (p[3] > s[3]) {
      const std::int64_t d = p[3] - s[3];
      if (d > T) {
        t.debito += d;
        if (ExisteOcorrenciaHoraJustificada(hora(p[3]))) t.justificada += d;
      } else {
        t.atraso += d;
      }
    }
  }

  // Step 4: night hours, after 22:00 at the last exit and before 05:00 at the
  // first entry.
  std::int64_t noturno = 0;
  if (p[4] > fhrnoturnoi) noturno = p[4] - fhrnoturnoi;
  if (p[1] < fhrnoturnof) noturno += p[1] - fhrmeianoite;
  if (noturno > 0) t.noturno = noturno;

  // Step 5: overtime and credit.
  if (semana == 1 || (semana != 7 && feriado)) {
    if (t.trabalhada > 0) t.extra100 = t.credito = t.trabalhada;
  } else if (semana == 7) {
    // A holiday falling on a Saturday lands here too, at 50 %, because the branch above leaves
    // Saturdays out.
    if (t.trabalhada > 0) t.extra50 = t.credito = t.trabalhada;
  } else {
    std::int64_t c = 0;
    auto parte = [&](std::int64_t v) {
      // Parts are tested one by one, so several gains of 5 minutes do not add up to overtime.
      if (v > T) c += v;
    };
    if (p[1] != 0 && p[1] < s[1]) parte(s[1] - p[1]);
    // A first period ending at midnight is taken as ending at 24:00, which no time of day exceeds,
    // so its exit earns no overtime.
    const std::int64_t fim1 = s[2] == 0 ? kDia : s[2];
    if (p[2] != 0 && p[2] > fim1) parte(p[2] - fim1);
    if (p[3] != 0 && p[3] < s[3]) parte(s[3] - p[3]);
    if (p[4] != 0 && p[4] > s[4]) parte(p[4] - s[4]);
    if (c > 0) {
      t.extra50 = c;
      t.credito = c;
      // Weekday overtime leaves the worked hours. Shift 08:00-12:00 and 13:00-17:00, punches
      // 07:50, 12:00, 13:00 and 17:30: 8:40 worked splits into 8:00 and 0:40 at 50 %.
      t.trabalhada -= c;
    }
  }

  // The flag and occurrence reads, which may raise, are all behind this point. hrextra is not
  // among the results and keeps its value.
  hrtrabalhada = hora(t.trabalhada);
  hrnoturno = hora(t.noturno);
  hrabonada = hora(t.abonada);
  hratraso = hora(t.atraso);
  hrdebito = hora(t.debito);
  hrextra50 = hora(t.extra50);
  hrextra100 = hora(t.extra100);
  hrcredito = hora(t.credito);
  hrjustificada = hora(t.justificada);
}

}  // namespace orvane::hr
