/*
 * Decides whether a material order is due a notice to its approvers, fills in the message's codes
 * and replacements and hands it to avisarAprovadores. The shorter Executar opens a transaction of
 * its own, delegates to the other and commits even when no notice resulted.
 */
#include "purchasing/quotations/controller/pedidomaterial_aviso.h"

#include <string>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/orders/controller/ordcompra_aviso.h"
#include "purchasing/quotations/orm/pedidomaterial.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;

bool TControllerpedidomaterialAvisoMensagem::Executar(std::int32_t cdpedidomaterial) {
  db::Transaction tr(session().confire());
  const bool enviado = Executar(tr, cdpedidomaterial);
  tr.commit();
  return enviado;
}

bool TControllerpedidomaterialAvisoMensagem::Executar(db::Transaction& tr, std::int32_t cdpedidomaterial) {
  TPedidoMaterial p;
  // Read through the caller's transaction, so an order the caller has just written there and not
  // yet committed is found as well.
  if (!p.Select(tr, session().cdempresa(), cdpedidomaterial)) return false;
  if (p.cdstpedidomaterial != 1) return false;
  TTpPedidoMaterial tipo;
  // Code 0 means the order has no type, so no Select is tried for it.
  if (p.cdtppedidomaterial == 0 || !tipo.Select(tr, p.cdempresa, p.cdtppedidomaterial)) return false;
  AvisoAprovadores aviso;
  aviso.coluna = "cdpedidomaterial";
  aviso.codigo = p.cdpedidomaterial;
  aviso.cdempresa = p.cdempresa;
  aviso.cdtpprocessointerno = 3;
  aviso.cdmensagempadrao = 2;
  const std::string codigo = std::to_string(p.cdpedidomaterial);
  aviso.trocasTitulo = {{"<cdpedidomaterial>", codigo}, {"<dtemissao>", core::displayDate(p.dtemissao)}};
  aviso.trocasCorpo = {{"<cdpedidomaterial>", codigo}};
  return avisarAprovadores(tr, aviso);
}

}  // namespace orvane::purchasing
