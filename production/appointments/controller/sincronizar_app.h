#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/webdb.h"

namespace orvane::production {

// The exchange with the shop-floor application through the web database:
// the lists it offers its users are published (open orders, reasons,
// identifications, employees who may record appointments, equipment), then
// the appointments recorded there are imported into the company and taken
// off the web queue.
class TControllerApontamentoSincronizarApp {
 public:
  struct Resultado {
    int importados = 0;                  // web rows imported in this run
    std::vector<std::string> recusados;  // the rows left in the queue, each with its reason
  };

  // Nothing (false) for a company whose `boapontamentonuvem` is not "S".
  // Each web row is checked against the company (order, employee and
  // equipment exist; the employee may record appointments); a refused row
  // stays queued and is listed. An imported row's appointments are written
  // with its web key in one transaction and the web row removed after, so a
  // run cut midway imports nothing twice; rows queued after the read stay. A
  // span past midnight is split at midnight.
  static bool SincronizarApp(platform::db::WebConnection& web, Resultado* resultado = nullptr);

  // The main form's action: the run on the session's web connection, then
  // "Sincronização concluída!" with the refused rows.
  static void Processar();
};

}  // namespace orvane::production
