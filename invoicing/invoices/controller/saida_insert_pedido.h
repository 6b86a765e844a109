#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/datetime.h"
#include "fiscal/taxrules/model/registroregrast.h"
#include "invoicing/invoices/controller/saida.h"

namespace orvane::sales {
class TPedido;
class TITPedido;
class TTPPedido;
}  // namespace orvane::sales

namespace orvane::core {
class Progress;
}

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::invoicing {

// The additional information of an invoice item made from an order item, as
// the order type's flags ask: the item's observation, the customer's purchase
// order and item, the formula, the drawing and the pieces, one per line.
std::string InfAdicionalItemPedido(const sales::TTPPedido& tipo, const sales::TITPedido& item);

// Turns a sales order into a complete, saved outgoing invoice: header from
// the invoice type and the order, one item per order item to invoice, the
// series number, commissions, totals, receivables and DIFAL; then the invoice
// row, the items and the titles are written with array writes and the
// controller's save synchronisation runs, all in one transaction, so a
// failure leaves no partial invoice, no counter moved and no series number
// used.
//
// The order's item list holds only the items to invoice now: `qtitem` the
// quantity to invoice, `qtatendida` the item's ordered quantity and `qtpeca`
// the pieces to invoice.
class TControllerSaidaInsertPedido {
 public:
  TControllerSaidaInsertPedido(std::int32_t acdtpsaida, sales::TPedido& apedido);
  ~TControllerSaidaInsertPedido();

  // Builds and saves the invoice; the new `cdsaida`.
  static std::int32_t Executar(std::int32_t acdtpsaida, sales::TPedido& apedido);

  std::int32_t executar();
  TSaida& saida() { return fcontroller.tela; }

 private:
  void cabecalho();
  void itens(core::Progress& progresso);
  void item(const sales::TITPedido& origem);
  std::int32_t cfopQuadro(bool mesmaUF, const std::string& nusticms) const;
  void numerar(platform::db::Transaction& tr);
  void comissao();
  void difal();
  void gravar(platform::db::Transaction& tr);

  fiscal::TRegistroRegraST fRegraSTRecord;
  std::int32_t fcdtpsaida;
  sales::TPedido& fpedido;
  TControllerSaida fcontroller;
  std::int64_t fcodigoinsercao = 0;
  core::DateTime ftsinclusao;
};

}  // namespace orvane::invoicing
