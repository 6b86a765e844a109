#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::sales {
class TPedido;
}

namespace orvane::invoicing {

class TelaNota;
class TTpSaida;

// An order item that cannot go on an invoice of the chosen type, and why
// ("o tipo de nota fiscal VENDA não tem CFOP para venda fora do estado").
struct ItemForaDaNota {
  std::int32_t cditpedido = 0;
  std::string produto;  // the product's code and name
  std::string motivo;
};

// The order items of `pedido` (its list holds the items to invoice) that the
// invoice type `cdtpsaida` cannot invoice: no CFOP of the type for the
// operation (the recipient's state against the company's, with or without
// ICMS substitution, the product's item type), or a product the invoice
// checks refuse. Read before anything is written.
std::vector<ItemForaDaNota> ItensForaDaNota(const sales::TPedido& pedido, std::int32_t cdtpsaida);

// Takes the items that cannot be invoiced out of the order's list, telling
// the person which and why; refuses (naming the invoice type's form as where
// to mend it) when no item is left.
void RetirarItensForaDaNota(sales::TPedido& pedido, std::int32_t cdtpsaida);

// The invoice of a sales order built on the invoice screen: the header from
// the type and the order, one item per order item through the screen's own
// item rules (the product, its taxes, the type's CFOP and the tax rules), the
// series number, the item commissions, the totals, the receivables from the
// order's payment rows (when dated today) or its payment terms, the save, and
// the invoice opened again. The order's list holds the items to invoice with
// their quantities (`qtatendida` the ordered quantity). Returns the new
// invoice's code, 0 when the save did not go through (the invoice then stays
// on the screen, being inserted, with the refusal shown); `enviarNFCe` is set
// when the order type sends its NFC-e at once.
std::int32_t NovaNotaDoPedido(TelaNota& tela, sales::TPedido& pedido, std::int32_t cdtpsaida, bool& enviarNFCe);

}  // namespace orvane::invoicing
