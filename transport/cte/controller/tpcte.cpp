/*
 * Duplicates a CT-e type record by loading it, giving the copy its own identity and inserting it;
 * code 0 returns before any read.
 */
#include "transport/cte/controller/tpcte.h"

#include <string>

#include "persistence/classe/gerar.h"
#include "transport/cte/orm/tpcte.h"

namespace orvane::transport {

std::int32_t TControllerTpCte::Copiar(std::int32_t cdtpcte) {
  TTpCTE origem;
  if (cdtpcte == 0 || !origem.Select(cdtpcte)) return 0;
  TTpCTE copia;
  copia.CopiarObjeto(origem);
  copia.cdtpcte = persistence::TGerar::GerarCodigo("tpcte");
  copia.nmtpcte = persistence::nomeDaCopia("tpcte", "nmtpcte", origem.nmtpcte, copia.cdtpcte);
  // Emptied so the copy does not carry the original's timestamps.
  copia.tsinclusao = {};
  copia.tsalteracao = {};
  copia.Insert();
  return copia.cdtpcte;
}

}  // namespace orvane::transport
