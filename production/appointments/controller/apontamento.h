#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::production {

class TApontamento;

// What an appointment does to its order and routing, and the repairs of
// appointments over a period.
class TControllerApontamento {
 public:
  TControllerApontamento() = delete;

  // The appointment's step concluded with the appointment's date and times,
  // the next step released and the order concluded when nothing before is
  // left open (ativarProximaEtapa), all in one transaction of the
  // appointment's company. False without a step.
  static bool ConcluirEtapa(const TApontamento& apontamento);
  // Once every step up to the appointment's sequence is concluded: the open
  // steps of the next open sequence released (status 2), or, with no step
  // left open, the order concluded with its history row. Nothing while a step of the
  // same or an earlier sequence is open. In the caller's transaction, in the
  // appointment's company; true when something changed.
  static bool ativarProximaEtapa(platform::db::Transaction& tr, const TApontamento& apontamento);

  // The value of the appointments of the company dated in the period that
  // have an overtime type and an equipment: the hour of the equipment's type
  // with the overtime surcharge, times the hours. One transaction; false when
  // no appointment was valued.
  static bool AjustarValorApontamento(core::Date inicio, core::Date fim);

  // The hours of the company's appointments of at least a minute that carry
  // none, in one transaction. An appointment of a step without equipment is
  // listed to the person (no equipment is guessed). False when none was found.
  static bool AjustarDuracao();

  // The appointments of the logged-in company dated in the period whose step
  // belongs to another order take the step of their own order done by their
  // equipment's type (none when it has no such step), in one transaction;
  // the person is told how many.
  static void CorrigirRecurso3(core::Date adti, core::Date adtf);

  // Refuses an employee whose function may not record appointments.
  static void checkFuncionarioApontamento(const std::string& codigo);
};

}  // namespace orvane::production
