#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "stock/requisitions/orm/requisicao.h"

namespace orvane::stock {

// The business operations on material requisitions. Each run that writes
// (settlement, return, copy, item deletion, partial-status adjustment) checks
// everything first and then writes in one transaction: a refusal or a failing
// statement leaves moves, lots, items and statuses as they were.
class TModelRequisicao {
 public:
  // The status the items imply. After an exit ("S"): any partial item 3;
  // else any full item 2 without zero items, 3 with them; else 1. After
  // anything else (a return): any partial item, or full and zero items
  // together, 5; else 4. `boler` reads the items again first.
  static std::int32_t ConfigurarStatus(TRequisicao& requisicao, const std::string& atpmovto, bool boler);

  // Settles the items listed in `requisicao` (copies of items of the original
  // whose qtitem holds the quantity to move now): one exit move each on the
  // date, the lot and the served quantity moved, then the status of
  // `requisicaooriginal` recomputed from its stored items. Every move passes
  // the period rules before anything is written.
  static bool Baixar(TRequisicao& requisicaooriginal, TRequisicao& requisicao, std::int32_t cdtpMovto,
                     core::Date data);
  // Returns the listed quantities to stock (moves of type cdtpMovto, the lot
  // and the served quantity moved back), then the status.
  static bool Estornar(TRequisicao& requisicaooriginal, TRequisicao& requisicao, std::int32_t cdtpMovto,
                       core::Date data);

  // A copy with status 1, the server's date, the same lead times and nothing
  // served; its code, 0 when the requisition does not exist.
  static std::int32_t Copiar(std::int32_t cdrequisicao);

  // Deletes one item. A stock move of the item refuses it before any
  // question; a purchase-request or purchase-order item that refers to it is
  // unlinked when the person agrees (false when not).
  static bool ExcluirItem(std::int32_t cditrequisicao);

  // Every requisition of the company in status 3 whose items are all served
  // becomes status 2.
  static void AjustarStatusParcial();
  // A purchase request of the type from the requisition's listed items (each
  // with its quantity), the requisition then in status 8: written by what
  // purchasing installs for the move generation dialog (refused without it).
  // The request's code.
  static std::int32_t GerarSolicitacao(std::int32_t acdtpsolicitacao, TRequisicao& arequisicao);
};

}  // namespace orvane::stock

namespace orvane::stock {

// "Copiar" of the requisition type form: every column of the type into a new
// one with a generator code, the code appended to its name; the new code, 0
// when the type does not exist.
std::int32_t CopiarTpRequisicao(std::int32_t cdtprequisicao);

}  // namespace orvane::stock
