#include "transport/cte/model/model_cte.h"

#include "session/company/orm/empresa.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "transport/cte/controller/controller_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

using namespace persistence;

std::int32_t TModelCTE::Copiar(std::int32_t acdcte) {
  TCte origem;
  if (acdcte == 0 || !origem.Select(acdcte)) return 0;
  origem.LerTudo(acdcte);
  TCte copia;
  copia.CopiarObjeto(origem);
  copia.cdcte = TGerar::GerarCodigo("cte");
  std::int32_t numero = 0;
  do {
    numero = TGerar::GerarCodigo("serie", std::to_string(origem.cdserie), 1, "cte");
  } while (TControllerCTE::CodigoCTE(numero, origem.cdserie) != 0);
  copia.nucte = numero;
  copia.ZerarCamposParaCopia(sessaoCte().Empresa().nurntrc);
  if (copia.vbcibscbs > core::Currency()) copia.vtotdfe = copia.vbcibscbs;
  copia.cdempresa = 0;
  copia.tsinclusao = {};
  copia.tsalteracao = {};
  copia.Insert();
  copia.CopiarDetalhe(origem);
  if (copia.cdcondpagto != 0) {
    copia.GerarDuplicata();
    for (auto& d : copia.duplicata.items) {
      d->cdempresa = session().cdempresa();
      d->Insert();
    }
  }
  return copia.cdcte;
}

}  // namespace orvane::transport
