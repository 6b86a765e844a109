/*
 * Duplicates an entry type of the session's company by reading and checking the source, copying
 * it, giving the copy its own code and inserting it.
 */
#include "receipts/entries/model/tpentrada.h"

#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "receipts/entries/orm/tpentrada.h"

namespace orvane::receipts {

std::int32_t TModelTpEntrada::Copiar(std::int32_t acdtpentrada) {
  TTpEntrada origem;
  if (!origem.Select(persistence::session().cdempresa(), acdtpentrada)) return 0;
  origem.Consistir();
  TTpEntrada copia;
  copia.CopiarObjeto(origem);
  // Set after CopiarObjeto, so no value copied from the source can replace the new code.
  copia.cdtpentrada = persistence::TGerar::GerarCodigo("tpentrada");
  const std::string codigo = core::formatInt(copia.cdtpentrada);
  copia.nmtpentrada = origem.nmtpentrada + codigo;
  copia.nmreduzido = origem.nmreduzido + codigo;
  copia.tsinclusao = copia.tsalteracao = {};
  copia.Insert();
  return copia.cdtpentrada;
}

}  // namespace orvane::receipts
