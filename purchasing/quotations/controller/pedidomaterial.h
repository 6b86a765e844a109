#pragma once
#include <cstdint>
#include <filesystem>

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

  // "Importar cotação": a supplier's reply sheet (.xlsx) read into `tela`'s
  // material order. Asks for the file; false when none was chosen, true once
  // every line was read.
  bool importarPlanilha();
  // The same from `arquivo`. The sheet must be this order's (B1, else "Esta
  // planilha é da cotação <B1>") and one of its suppliers' (B3, else "O
  // fornecedor <B3> não está nesta cotação."); B6 (a day number) and B7 (the
  // payment terms' name) go to that supplier's row; each line from row 11 names
  // a product of the order ("O produto <code> não está nesta cotação." when
  // not) and gives its quantity, unit price and ICMS and IPI rates, written
  // into that supplier's quote row of the item (created when missing) and
  // recalculated. Names are compared case-folded and trimmed. An NCM that
  // differs from the product's is only reported. Everything is checked before
  // anything is written, and the writes go in one transaction: a sheet that
  // stops on any line leaves the database as it was.
  void importarPlanilha(const std::filesystem::path& arquivo);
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
