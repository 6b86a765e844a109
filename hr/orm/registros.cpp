/*
 * Hands the metadata of the human resources and time-clock records to the persistence registry,
 * all in one call.
 */
#include "hr/orm/registros.h"

#include "hr/employees/orm/funcionarioferias.h"
#include "hr/hourbank/orm/rhhora.h"
#include "hr/hourbank/orm/tphoraextra.h"
#include "hr/occurrences/orm/rhmaster.h"
#include "hr/occurrences/orm/rhocorrencia.h"
#include "hr/occurrences/orm/turno.h"
#include "masterdata/reference/orm/salariominimo.h"
#include "hr/timeclock/orm/pontotrabalho.h"
#include "hr/timeclock/orm/tpabono.h"

namespace orvane::hr {

void registerHrRecords() {
  using persistence::registerRecord;
  // The minimum-wage records are registered by a function of their own. A record class added to
  // this module needs its own line here, and so does its item class, as TItTurno has beside
  // TTurno.
  registerSalarioMinimoRecords();
  registerRecord(TTurno::Meta());
  registerRecord(TItTurno::Meta());
  registerRecord(TTpAbono::Meta());
  registerRecord(TPontoTrabalho::Meta());
  registerRecord(TRHOcorrencia::Meta());
  registerRecord(TRHMaster::Meta());
  registerRecord(TItRhMaster::Meta());
  registerRecord(TRhHora::Meta());
  registerRecord(TItRhHora::Meta());
  registerRecord(TTpHoraExtra::Meta());
  registerRecord(TFuncionarioTpHoraExtra::Meta());
  registerRecord(TFuncionarioFerias::Meta());
  registerRecord(TFuncionarioTpConvenio::Meta());
}

}  // namespace orvane::hr
