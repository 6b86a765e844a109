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

}  // namespace orvane::stock
