#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "purchasing/orders/orm/ordcompra.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// The production orders a purchasing document's items serve, followed when
// the document is generated, saved or deleted: the orders to advance
// (`fincluir`) and to return (`fexcluir`), each code once, in the order of
// first addition, compared as text. Items are paired by their item code; the
// members of the family differ only in the item list and in the production
// operations they call.
class TControllerStOrdproducao {
 public:
  // What the family reads of one item.
  struct Item {
    std::int32_t codigo = 0;         // the item code
    std::int32_t cdordproducao = 0;  // 0: none
    std::int64_t cdempresa = 0;
  };

  std::vector<std::string> fincluir;
  std::vector<std::string> fexcluir;

  // A save: edited items against stored ones (every pair of different codes
  // counts, so with two items on each side every kept order is advanced
  // again); a new item advances its order also on a first save, a removed
  // one returns its order also when no item is left, and an order some
  // edited item still serves is never returned.
  void Salvar(const std::vector<Item>& tela, const std::vector<Item>& dado);
  // A deleted document returns every order of its items; a generated one
  // advances every order of its items.
  void Excluir(const std::vector<Item>& itens);
  void Gerar(const std::vector<Item>& itens);

 private:
  static void adicionar(std::vector<std::string>& conjunto, std::int32_t cdordproducao);
  // An order both advanced and returned is only advanced.
  void descontar();
};

// The production-order member of the purchase order: advances with
// AtualizarStatusOrdCompra, returns with VoltarStatusOrdCompra (the company of
// the first edited item, or of the first item handed to Excluir), through the
// production services, in the caller's transaction.
class TControllerordcompraStOrdproducao {
 public:
  TControllerordcompraStOrdproducao() = delete;
  static TControllerStOrdproducao Salvar(platform::db::Transaction& tr, const TItOrdCompraList& tela,
                                         const TItOrdCompraList& dado);
  static TControllerStOrdproducao Excluir(platform::db::Transaction& tr, const TItOrdCompraList& itens);
};

// The material requisitions of a purchase order: a requisition newly
// referenced goes to 7; one no longer referenced goes back to 1 unless another
// purchase order still refers to it. In the caller's transaction.
class TControllerOrdCompraStRequisicao {
 public:
  TControllerOrdCompraStRequisicao() = delete;
  static void Executar(platform::db::Transaction& tr, const TItOrdCompraList& tela, const TItOrdCompraList& dado);
};

// The purchase requests a purchase order serves: each request item's served
// quantity follows the order items removed, added and changed, and each
// request touched takes the status its items imply. In the caller's transaction.
class TControllerAquisicaoOrdcompraStatusSolicitacao {
 public:
  TControllerAquisicaoOrdcompraStatusSolicitacao() = delete;
  static void Executar(platform::db::Transaction& tr, const TItOrdCompraList& tela, const TItOrdCompraList& dado);
};

}  // namespace orvane::purchasing
