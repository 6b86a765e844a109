#pragma once
#include <cstdint>

#include "purchasing/requests/orm/solicitacao.h"

namespace orvane::stock {
class TRequisicao;
}

namespace orvane::purchasing {

// Class-level operations on purchase requests; each writes in one transaction.
class TModelSolicitacao {
 public:
  // Writes the filled request in status 1, issued today, with its items (new
  // codes), and moves the items' production orders on. Its code. Refuses the
  // request when another one already holds a production-order material of it.
  static std::int32_t Novo(TSolicitacao& solicitacao);
  // A copy in the status of new requests, issued today, without approver,
  // approval or forecast date; its items keep quantities, values, accounts,
  // status and served quantity but lose their approvals and their links to
  // requisitions and production orders. The copy's code; -1 when the source
  // does not exist.
  static std::int32_t Copiar(std::int32_t cdsolicitacao);
  // A material order of the type with one item per item of `solicitacao` (the
  // items to quote, each with its quantity), in status 1, issued today and
  // needed the day after; the request goes to status 2 and the production
  // orders of the new items move on. The material order's code; 0 when there
  // were no items.
  static std::int32_t GerarCotacao(std::int32_t cdtppedidomaterial, TSolicitacao& solicitacao);
  // The status a request takes when the material order that held it lets it go.
  static std::int32_t ConfigurarStatus() { return 1; }

  // A purchase request of the type from the requisition's listed items (each
  // with its quantity): status 1 with items in status 1, issued today; the
  // requisition goes to status 8 and the production orders of the request
  // items move on. The request's code.
  static std::int32_t GerarSolicitacaoRequisicao(std::int32_t cdtpsolicitacao, stock::TRequisicao& requisicao);

 private:
  // Holds the production-order materials of the request's items for the
  // transaction; refuses one that another request already holds.
  static void ReservarMateriais(platform::db::Transaction& tr, const TSolicitacao& solicitacao);
};

}  // namespace orvane::purchasing
