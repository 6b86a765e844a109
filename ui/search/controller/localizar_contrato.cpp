/*
 * Supplies the contract search with its SELECT and its conditions; the status lookup and the two
 * periods declared in the constructor are added by name in Criterios, beside the typed name and
 * customer code.
 */
#include "ui/search/controller/localizar_contrato.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarContrato::TLocalizarContrato(platform::db::Connection& connection)
    : TLocalizarBase(connection, "contrato", "c") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("stcontrato", {}, {}, "C");
  DeclararPeriodo("dtinicio", {}, "C");
  DeclararPeriodo("dtfinal", {}, "C");
}

std::string TLocalizarContrato::SelectBase() const {
  // Customer and status are matched by code and company together, and the left joins keep
  // contracts that have neither.
  return "SELECT C.CDCONTRATO,C.NMCONTRATO,CL.NMCLIENTE,C.DTINICIO,C.DTFINAL,S.NMSTCONTRATO FROM CONTRATO c LEFT JOIN "
         "CLIENTE cl ON CL.CDCLIENTE=C.CDCLIENTE and c.cdempresa=cl.cdempresa LEFT JOIN STCONTRATO s ON "
         "S.CDSTCONTRATO=C.CDSTCONTRATO and s.cdempresa=c.cdempresa ";
}

void TLocalizarContrato::Criterios(std::string& w) const {
  AdicionarFiltroLike(nmcontrato, "C", "nmcontrato", w, 0, true);
  AdicionarFiltroCodigo(core::trimBlanks(cdcliente), "C", "cdcliente", w, 0);
  AdicionarCriterio("cdstcontrato", w);
  AdicionarCriterio("dtinicio", w);
  AdicionarCriterio("dtfinal", w);
}

}  // namespace orvane::ui
