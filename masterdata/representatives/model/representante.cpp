/*
 * Copies a representative's price-list and group codes from their child tables into text columns
 * of the representative, and finds the commission type for a product and representative pair. Each
 * call loads its own record, so nothing is kept between calls.
 */
#include "masterdata/representatives/model/representante.h"

#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/representatives/orm/representante.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using persistence::session;

void TModelRepresentante::AtualizarListaPreco(std::int32_t acdrepresentante) {
  TRepresentante r;
  if (!r.Select(acdrepresentante)) return;
  // Leaving here keeps the stored text as it was; the update below runs only after the rows were
  // read.
  if (!r.representantelistapreco.LerMestre("cdrepresentante", acdrepresentante)) return;
  r.dslistapreco = r.representantelistapreco.dslistapreco();
  r.UpdateSemLog();
}

void TModelRepresentante::AtualizarGrupo(std::int32_t acdrepresentante) {
  TRepresentante r;
  if (!r.Select(acdrepresentante)) return;
  TrepresentantegrupoList grupos;
  if (!grupos.LerMestre("cdrepresentante", acdrepresentante)) return;
  r.dsgrupo = grupos.dsgrupo();
  r.UpdateSemLog();
}

std::int32_t TModelRepresentante::ObterTpComissao(std::int32_t cdtpcomissaoproduto, std::int32_t cdrepresentante) {
  // Zero stands for "no type" on either side, so the lookup by pair runs only when both codes are
  // set.
  if (cdtpcomissaoproduto == 0) return 0;
  TRepresentante r;
  r.Select(cdrepresentante);
  if (r.cdtpcomissaorepresentante == 0) return 0;
  TTpComissao t;
  if (!selecionar(t, "cdtpcomissaoproduto=:produto and cdtpcomissaorepresentante=:representante",
                  {{"produto", cdtpcomissaoproduto}, {"representante", r.cdtpcomissaorepresentante}}))
    return 0;
  return t.cdtpcomissao;
}

}  // namespace orvane::masterdata
