#pragma once

namespace orvane::sales {

// The import of the external sales system's orders (Pavo, "Utilitários >
// Importação > Pavo"): every order of its staging table not imported yet
// becomes a sales order (classification 0 or 1) or a quotation (4) of the
// logged-in company with its items, and is marked imported. An order whose
// number an order (or quotation) has already, and an order of any other
// classification, stay waiting for the next run. The sales orders hold their
// products' quantities as the order form's do. Everything is written in one
// transaction, the flags last: a failure writes nothing.
class TImportacaoPavo {
 public:
  TImportacaoPavo() = delete;
  // False when no order was waiting (nothing written); true after the run.
  static bool Importar();
  // The menu entry: imports and, when that answered true, tells
  // "Importação concluída!".
  static void Executar();
};

}  // namespace orvane::sales
