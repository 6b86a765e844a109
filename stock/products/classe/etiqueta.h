#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/classe/query.h"

namespace orvane::stock {

// What the label quantity dialog shows and the person changes: one entry per
// product of the report's query, in its order.
struct LinhasEtiqueta {
  std::vector<std::string> nusequencia, codigo, qtitem;
  // "Pular Etiqueta(s)": the positions already used on the first sheet.
  int pular = 0;
};

// The dialog "Gerar Etiqueta" as the labels ask it: false when cancelled.
// The screen installs the real one (stock/products/view/etiqueta.h).
class DialogoEtiqueta {
 public:
  virtual ~DialogoEtiqueta() = default;
  virtual bool Executar(LinhasEtiqueta& linhas) = 0;
};
void instalarDialogoEtiqueta(DialogoEtiqueta* dialogo);

// Product labels through a stored report definition: the report's query with
// the caller's WHERE text in place of ":WHERE", the quantity of each
// product's labels asked in the dialog, each product's row repeated that many
// times in a memory table (a quantity of 0, empty or not a whole number gives
// none), which is printed with the report's template. The positions the
// person skips on the first sheet come first as rows without a product,
// which the print leaves blank.
class TEtiqueta {
 public:
  TEtiqueta(std::int32_t cdreport, std::string makesql);
  // True when the person confirmed the dialog and the labels went to the print.
  bool Imprimir();
  // The label rows built by the last Imprimir.
  persistence::TDataClient& mtb() { return fmtb; }

  // How the rows print (the print form, installed with the screens): the
  // report number and the memory table.
  using Impressao = std::function<void(std::int32_t cdreport, persistence::TDataClient& mtb)>;
  static Impressao& impressao();

 private:
  std::int32_t fcdreport;
  std::string fmakesql;
  persistence::TDataClient fmtb;
};

bool ImprimirEtiqueta(std::int32_t cdreport, const std::string& makesql);

}  // namespace orvane::stock
