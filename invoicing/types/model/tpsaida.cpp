/*
 * Copies an invoice type and answers yes-or-no questions about the types of the session's company.
 * The answers come from a fresh read, a count query or, for the field display rule, the type
 * passed in together with the session's company.
 */
#include "invoicing/types/model/tpsaida.h"

#include "core/text.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/types/orm/tpsaida.h"
#include "session/company/orm/empresa.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::invoicing {

using namespace persistence;

std::int32_t TModelTpSaida::Copiar(std::int32_t cdtpsaida) {
  TTpSaida t;
  if (!t.Select(session().cdempresa(), cdtpsaida)) return -1;
  // Needed before the short name is built, as the name ends with the new code.
  t.cdtpsaida = TGerar::GerarCodigo("tpsaida");
  // The code goes after the short name; a name that fills its column gives way.
  t.nmreduzido = nomeDaCopia("tpsaida", "nmreduzido", t.nmreduzido, t.cdtpsaida);
  // Cleared so that the copy does not carry the source's users, workstations and times.
  t.tsinclusao = t.tsalteracao = {};
  t.cdusuarioi = t.cdusuarioa = t.cdcomputadori = t.cdcomputadora = 0;
  t.Insert();
  return t.cdtpsaida;
}

bool TModelTpSaida::DevolucaoAtivadoCompra(std::int32_t cdtpsaida) {
  TTpSaida t;
  return t.Select(session().cdempresa(), cdtpsaida) && t.boentrada == "S";
}

bool TModelTpSaida::ExibirRegimeNormalCampo(const std::string& acampo, const std::string& avalue,
                                            const TTpSaida& tpsaida) {
  if (acampo != avalue) return false;
  const std::int32_t regime = sessionLists().Empresa().get_cdtpregimeicms();
  // With company regime 2 the type decides: its own regime 1 shows the field, another value hides
  // it.
  return regime == 1 || (regime == 2 && tpsaida.cdtpregimeicms == 1);
}

bool TModelTpSaida::ExisteTpSaidadeServico() {
  // The company is part of the join because the same series code may exist in several companies.
  return TGetSQL::getInt("select count(*) from tpsaida t join serie s on s.cdempresa = t.cdempresa and s.cdserie = "
                         "t.cdserie where t.cdempresa = :e and s.boservico = 'S'",
                         {{"e", session().cdempresa()}}) > 0;
}

}  // namespace orvane::invoicing
