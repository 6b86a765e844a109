/*
 * Refuses an order type whose switches lack the code they depend on, and duplicates a stored type
 * under a new code. The check works only on the form's dataset, while the copy goes through the
 * ORM object and the session's company.
 */
#include "sales/orders/controller/tppedido.h"
#include "sales/orders/controller/form_pedido_campos.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/stpedido.h"

namespace orvane::sales {

namespace db = platform::db;

using campos::vazio;

void TControllerTpPedido::ConsistirSalvar(db::Dataset& qry) {
  if (qry.field("bopacientedtdemissao").asString() == "S" && vazio(qry, "cdstpaciente"))
    throw core::ValidationError(
        "Status do paciente é obrigatório quando está ativado preencher a data de demissão do paciente.",
        "cdstpaciente");
  if (qry.field("boordproducaogerarautomatico").asString() == "S" && vazio(qry, "cdtpordproducao"))
    throw core::ValidationError(
        "Gerar Ordem de Produção automaticamente não pode estar ativado se não tiver um tipo de ordem de produçao "
        "vinculado.",
        "cdtpordproducao");
}

std::int32_t TControllerTpPedido::Copiar(std::int32_t cdtppedido) {
  TTPPedido origem;
  if (!origem.Select(persistence::session().cdempresa(), cdtppedido)) return 0;
  TTPPedido copia;
  copia.CopiarObjeto(origem);
  copia.cdtppedido = static_cast<std::int32_t>(persistence::TGerar::GerarCodigo("tppedido"));
  // The new code has to be drawn before this, because the copy's name is built from it.
  copia.nmtppedido = persistence::nomeDaCopia("tppedido", "nmtppedido", origem.nmtppedido, copia.cdtppedido);
  // Both stamps are emptied so that the source's times are not carried into the insert.
  copia.tsinclusao = copia.tsalteracao = {};
  copia.Insert();
  return copia.cdtppedido;
}

}  // namespace orvane::sales
