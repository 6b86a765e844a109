#pragma once
#include <memory>

namespace orvane::stock {

class TProdutoList;

// Fills the commercial and taxable-unit GTINs of the session company's
// products that lack one from the suppliers' NF-e XML stored with the goods
// receipts in which they were bought.
class TClasseProdutoEAN {
 public:
  TClasseProdutoEAN();
  ~TClasseProdutoEAN();
  TClasseProdutoEAN(const TClasseProdutoEAN&) = delete;
  TClasseProdutoEAN& operator=(const TClasseProdutoEAN&) = delete;

  // Runs the import; always true. A stored XML the reader refuses ends it
  // with the reader's error (products updated before stay updated).
  static bool Executar();

 private:
  void processar();
  std::unique_ptr<TProdutoList> produtos_;
};

// Gives every product of the session company one customer-type price row
// for every customer type of the company.
class TModelProdutoTpCliente {
 public:
  // All the missing rows in one transaction, then "Produto atualizados.";
  // a failing insert leaves none (and no success message). Always true.
  static bool InserirProdutoTpCliente();
};

}  // namespace orvane::stock
