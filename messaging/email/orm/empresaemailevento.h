#pragma once
#include <cstdint>
#include <string>

#include "session/company/orm/segredo.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::messaging {

// A company's e-mail account for events (one row per company), kept by the
// dialog "Configuração E-mail de Evento" (messaging/email/view/empresa_email_evento.h).
// `tpenvio` is the choice "Tipo Envio": 0 "Outlook", 1 "Gmail", 2 "UOL",
// 3 "Hotmail/Live/Outlook", 4 "Outro". The password is kept protected with the
// installation's key and never logged.
class TEmpresaEmailEvento : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresaEmailEvento)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t tpenvio = 0;
  std::string smtphost;
  std::string smtpport;
  std::string smtpuser;
  masterdata::TSegredo smtppass;
  std::string bossl;
  std::string dspath;
};

}  // namespace orvane::messaging
