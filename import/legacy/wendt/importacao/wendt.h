#pragma once

namespace orvane::import {

// The migration from the legacy system Wendt ("Utilitários > Importação >
// Wendt"), one table group per entry, each a run of its own from a database on
// a server. Customers, suppliers, products and the stock moves replace the
// company's rows (asked first); open receivables and payables due after a
// cut-off date (asked, 31/03/2024 proposed) are added to the company's titles.
// Every run is one transaction: a failure leaves the company as it was.
class TImportacaoWendt {
 public:
  TImportacaoWendt() = delete;
  static void Cliente();
  static void Fornecedor();
  static void Produto();
  static void InventarioProduto();
  static void Duplicata();
  static void Autpagto();
};

}  // namespace orvane::import
