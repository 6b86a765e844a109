/*
 * Supplies the search for chemical runs: the constructor declares the lookup and two periods, and
 * Criterios adds them beside the typed certificate and order, which are tested on the joined
 * certificate table.
 */
#include "ui/search/controller/localizar_corridaquimica.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarCorridaquimica::TLocalizarCorridaquimica(platform::db::Connection& connection)
    : TLocalizarBase(connection, "corridaquimica", "corridaquimica") {
  DeclararLookup("tpgradevalor");
  DeclararPeriodo("dtemissao");
  // Both tables call their date dtemissao, so the certificate's gets the name "dtcertificado" to
  // be told apart in Criterios.
  DeclararPeriodo("dtemissao", "dtcertificado", "certificadoqualidade");
}

std::string TLocalizarCorridaquimica::SelectBase() const {
  // The condition has its place at ":criterio" because a WHERE must stand before GROUP BY. A
  // column added to the SELECT must also be added to the grouping.
  return "SELECT corridaquimica.NUcorridaquimica,corridaquimica.dtemissao,TPGRADEVALOR.NMTPGRADEVALOR,"
         "corridaquimica.CDCORRIDAQUIMICA FROM corridaquimica LEFT JOIN TPGRADEVALOR ON "
         "TPGRADEVALOR.CDTPGRADEVALOR=corridaquimica.CDTPGRADEVALOR and "
         "TPGRADEVALOR.cdempresa=corridaquimica.cdempresa left join certificadoqualidade on "
         "certificadoqualidade.cdcorridaquimica=corridaquimica.cdcorridaquimica and "
         "certificadoqualidade.cdempresa=corridaquimica.cdempresa :criterio group by "
         "corridaquimica.NUCORRIDAQUIMICA,corridaquimica.dtemissao,TPGRADEVALOR.NMTPGRADEVALOR,"
         "corridaquimica.CDCORRIDAQUIMICA";
}

void TLocalizarCorridaquimica::Criterios(std::string& w) const {
  AdicionarCriterio("cdtpgradevalor", w);
  AdicionarFiltroCodigo(core::trimBlanks(cdcertificadoqualidade), "certificadoqualidade", "cdcertificadoqualidade", w,
                        0);
  AdicionarFiltroTextoIgualSimples(core::trimBlanks(nupedido), "certificadoqualidade", "nupedido", w, 0);
  AdicionarCriterio("dtemissao", w);
  AdicionarCriterio("dtcertificado", w);
}

}  // namespace orvane::ui
