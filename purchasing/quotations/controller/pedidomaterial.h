#pragma once
#include <cstdint>

#include "purchasing/quotations/orm/pedidomaterial.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// The rules over a whole material order that the material-order form calls:
// `tela` is the order as the form holds it, `dado` as it was stored when the
// person arrived at it. Each operation writes in one transaction.
class TControllerPedidoMaterial {
 public:
  TPedidoMaterial tela;
  TPedidoMaterial dado;

  // "Adicionar Fornecedores": a supplier row, with a quote row per item, for
  // every supplier that has a goods receipt of one of the items' products and
  // no row yet (the type's maximum of suppliers does not apply).
  void AddFornecedorEntrada();
  // "Definir vencedor pelo menor preço": per item, the quote row with the
  // lowest final value above 0 (the first one read among equals) wins and the
  // others lose; an item without such a row keeps its flags. Nothing for a
  // code that does not exist.
  static void DefinirVencedorMenorPreco(std::int32_t cdpedidomaterial);
  // "Vencedor": the supplier wins every item of the material order, every
  // other supplier loses them.
  static void DefinirVencedorFornecedor(std::int32_t cdpedidomaterial, std::int64_t cdfornecedor);
  // After the form stored the rows: the requests no item holds any more go
  // back to their open status, each item's last purchase is recorded and the
  // production orders of the items follow.
  void Salvar();
  // After the form deleted the order: every request of its items is
  // released and their production orders go back.
  void Delete();
};

// The production orders of material-order items, moved on and back (through
// the production services) in the caller's transaction.
class TControllerpedidomaterialStOrdproducao {
 public:
  static void Salvar(platform::db::Transaction& tr, const TitpedidomaterialList& atela,
                     const TitpedidomaterialList& adado);
  static void Excluir(platform::db::Transaction& tr, const TitpedidomaterialList& atela);
  static void Gerar(platform::db::Transaction& tr, const TitpedidomaterialList& aitens);
};

}  // namespace orvane::purchasing
