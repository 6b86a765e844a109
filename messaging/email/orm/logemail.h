#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/orm/registro.h"

namespace orvane::messaging {

// One e-mail the system sent.
class TLogEmail : public persistence::TPersistentObject {
  ORVANE_RECORD(TLogEmail)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdlogemail = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  std::int32_t cdtarefa = 0;
  core::DateTime tsregistro;
  std::string dsmensagem;
  std::string dsdestinatario;
  std::string dscc;
  std::string dstitulo;
  std::string dsanexo;

  // Stamps the row (company, a new code, user, workstation, the server's time)
  // and inserts it.
  std::string Insert(bool boscript = false);

  // One log row: the body on one line (NUL, CR and LF removed), the task
  // when the table is "tarefa" (its code must then be a number).
  static void registrar_log_email(const std::string& dsmensagem, const std::string& dsdestinatario,
                                  const std::string& dscc, const std::string& dstitulo, const std::string& dsanexo,
                                  const std::string& nmtabela, const std::string& codigo);
};

using TlogemailList = persistence::TRecordList<TLogEmail>;

// An e-mail event: a stored e-mail template of the company. The composer
// edits its body (`dsassunto`, rich text); the event form keeps the rest.
class TEventoEmail : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEventoEmail)
 public:
  std::int32_t cdeventoemail = 0;
  std::string nmeventoemail;
  std::int32_t cdreport = 0;
  std::int32_t cdreportuser = 0;
  std::int32_t cdform = 0;
  std::string dsdestinatario;
  std::string emailcopia;
  std::string dstitulo;
  std::string dsassunto;
  std::string dssql;
  std::string dswhere;
  std::string boenviarsilenciosamente;
  std::string boexecutarsql;  // kept by the form; nothing acts on it
  // The schedule of group "Serviço", kept by the form; nothing acts on it.
  std::string boservico;
  std::int32_t cdtptemporizador = 0;
  core::Time hrevento;
  std::int32_t nudia = 0;
  std::string dspath;
  std::int32_t cdtpdatainicial = 0;
  core::Date dtinicial;
  std::int32_t cdtpdatafinal = 0;
  core::Date dtfinal;

  // Refuses an event without subject or without body template.
  void verificarConfiguracaoEmail() const;
};

using TeventoemailList = persistence::TRecordList<TEventoEmail>;

void registerMessagingRecords();

}  // namespace orvane::messaging
