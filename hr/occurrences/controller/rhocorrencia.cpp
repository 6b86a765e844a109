/*
 * Compares an occurrence date with the server's current month and asks the approval rule only when
 * the date is too early.
 */
#include "hr/occurrences/controller/rhocorrencia.h"

#include "session/classe/assinatura.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "persistence/sessioncontext.h"

namespace orvane::hr {

using persistence::session;

void TControllerRHOcorrencia::ValidarEmissao(core::Date dtemissao) {
  if (dtemissao.isEmpty()) return;
  if (!app::TXDataHora::MenorMesAtual(dtemissao.dateTime(), session().serverTimestamp())) return;
  app::RegraAprovacao* regra = app::regraAprovacao();
  // With no rule object registered the pointer is null, and an early date is refused.
  if (regra && regra->UsuarioPodeAprovar(10, session().cdusuario(), core::Currency(), session().cdempresa())) return;
  throw core::ValidationError("Data não pode ser menor do que mês atual.", "dtemissao");
}

}  // namespace orvane::hr
