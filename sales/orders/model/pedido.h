#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace orvane::sales {

class TPedido;
class TITPedido;

// The request of AtualizarQtPedido: an order whose status changes.
struct TparamQtpedido {
  std::int32_t cdpedido = 0;
  std::int32_t cdstpedidonew = 0;
  std::int32_t cdstpedidoold = 0;
};

// The operations on stored sales orders. Each runs in one transaction of its
// own (retried after a conflict with another workstation); the overloads
// taking a transaction run inside the caller's and neither commit nor roll
// back. The products' counters of orders move with every change of what an
// order holds (sales/orders/model/compromisso.h).
class TModelPedido {
 public:
  TModelPedido() = delete;

  // Moves the order to the status: the approval of a status change when an
  // approval type asks for it, the refusals of the target status, the
  // shipping quantities when the status's reservation changes; status 4
  // cancels every item and gives back what the order held. False when the
  // order or a status does not exist or the approval is cancelled.
  static bool SetStatus(std::int32_t cdpedido, std::int32_t cdstpedido);
  static bool SetStatus(platform::db::Transaction& tr, std::int32_t cdpedido, std::int32_t cdstpedido);

  // A new order copied from the order with its items, in the status of a new
  // order; the code of the copy (0 when the order does not exist). Refused,
  // with nothing written, when a product lacks the shipping availability the
  // copy would hold.
  static std::int32_t copiar(std::int32_t cdpedido, const std::string& nupedido);
  static std::int32_t copiar(platform::db::Transaction& tr, std::int32_t cdpedido, const std::string& nupedido);

  // The order's payment lines from its payment terms, dated from the issue
  // date; false without payment terms.
  static bool GerarDuplicata(TPedido& pedido);

  // The ordered and shipping quantities of every product of the company
  // recomputed from the open items of all orders, in one transaction.
  static void ajustarqtpedido();

  // Moves the shipping quantities of the order when the reservation of its
  // status changes from the old status to the new one.
  static void AtualizarQtPedido(const TparamQtpedido& param);

  // One material requisition (type 1, status 1, issued today) whose items
  // are the material lines of every production order of the order's items,
  // with its items written in one transaction; its code, or 0 with nothing
  // written when no item has a production order with materials. Refused with
  // "Já foi gerado a requisição N para este pedido." when an item of the
  // order is already in a requisition.
  static std::int32_t GerarRequisicao(std::int32_t cdpedido);
  // One material requisition of the production orders of the order's items
  // that no requisition names yet, written in one transaction: its code; -1
  // when every production order with materials already has a requisition;
  // -2 when no production order of the order has a material line.
  static std::int32_t GerarRequisicaoMaterial(std::int32_t cdpedido);

  // The order's patient takes the order's issue date as its dismissal date
  // and the order type's patient status; nothing without a patient.
  static void EmitirPaciente(platform::db::Transaction& tr, const TPedido& pedido);
  // The order's patient takes the chosen profession and sector (0 leaves
  // that column as it is); nothing without a patient or without a choice.
  static void AlterarProfissaoPaciente(platform::db::Transaction& tr, const TPedido& pedido, std::int32_t cdprofissao,
                                       std::int32_t cdsetor);
};

// The status of an order derived from its items after a save or an invoice:
// 1 all open, 3 some partly served, 2 all served or cancelled, 4 every item
// cancelled. Only a change is written, with the shipping quantities it moves.
class TModelPedidoUpdateStatus {
 public:
  static bool Executar(std::int32_t cdpedido);
  static bool Executar(platform::db::Transaction& tr, std::int32_t cdpedido);
  // The same for many orders of the session's company at once: their rows
  // locked and read with their items in code order by statements prepared
  // once, the changed ones written a few hundred to an array write. The
  // number of orders found with items.
  static int Executar(platform::db::Transaction& tr, std::vector<std::int32_t> cdpedidos);
};

// What an order item tells of itself to the documents made from it.
class TModelItPedido {
 public:
  TModelItPedido() = delete;
  // The timber description of the item by the name of its product's unit:
  // "M3" width x length x height, "M2" width x length, "ML" the pieces of a
  // length; empty for any other unit (names compared exactly).
  static void get_madeira(const TITPedido& item, std::string& texto);
  // The item may not be invoiced: its order's type asks for settled
  // requisitions and a material requisition of a production order of the
  // item is not settled (status 2).
  static bool NaoPodeFaturarRequisicaoNaoBaixada(std::int64_t cditpedido);
  // The item may not be invoiced: a production order of the item whose status
  // does not allow shipping is in a status other than 0 and 7.
  static bool NaoPodeFaturarOrdemProducaoNaoConcluido(std::int64_t cditpedido);
};

}  // namespace orvane::sales
