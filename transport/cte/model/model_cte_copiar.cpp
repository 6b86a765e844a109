/*
 * Duplicates a stored CT-e as a new one that has not been sent. The source is read with its detail
 * rows, a second object takes over its fields and then gets its own key, number and issue moment,
 * and the inserts are gathered in one script that runs in a single transaction.
 */
#include "transport/cte/model/model_cte.h"

#include "session/company/orm/empresa.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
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
  // The header, its detail rows, its receivables and its number of the series are
  // written together, or none: a refused copy leaves no gap in the series.
  platform::db::Transaction tr(session().confire());
  std::int32_t numero = 0;
  do {
    // Repeats until CodigoCTE answers 0 for the number drawn in this series.
    numero = TGerar::GerarCodigo(tr, "serie", std::to_string(origem.cdserie), 1, "cte");
  } while (TControllerCTE::CodigoCTE(numero, origem.cdserie) != 0);
  copia.nucte = numero;
  copia.ZerarCamposParaCopia(sessaoCte().Empresa().nurntrc);
  if (copia.vbcibscbs > core::Currency()) copia.vtotdfe = copia.vbcibscbs;
  copia.cdempresa = 0;
  copia.tsinclusao = {};
  copia.tsalteracao = {};
  TCmdSQLList sql;
  sql.Adicionar(SqlCommand{copia.Insert(true), copia.SQLInsert(), copia.AllParams()});
  copia.CopiarDetalhe(origem, sql);
  if (copia.cdcondpagto != 0) {
    // Needs cdcte, nucte and dtemissao of the copy already set, since the instalments take all
    // three.
    copia.GerarDuplicata();
    for (auto& d : copia.duplicata.items) {
      d->cdempresa = session().cdempresa();
      sql.Adicionar(SqlCommand{d->Insert(true), d->SQLInsert(), d->AllParams()});
    }
  }
  sql.Executar(tr);
  tr.commit();
  return copia.cdcte;
}

}  // namespace orvane::transport
