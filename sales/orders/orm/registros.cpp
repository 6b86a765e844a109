/*
 * Hands the metadata of the order, price list and staging records to the persistence registry,
 * then has the quotation records register themselves.
 */
#include "sales/orders/orm/registros.h"

#include "sales/apporders/orm/pedidoapp.h"
#include "sales/orders/orm/pedido.h"
#include "sales/pricelists/orm/listapreco.h"
#include "sales/quotations/orm/registros.h"

namespace orvane::sales {

void registerSalesRecords() {
  // Meta() returns a reference, so the loop collects addresses and copies no metadata; a new
  // record class must be added to this list.
  for (const persistence::RecordMeta* m :
       {&Tstpedido::Meta(), &TTPPedido::Meta(), &TPedido::Meta(), &TITPedido::Meta(), &TPedidoTPag::Meta(),
        &TPedidoEntrega::Meta(), &TPedidoHistorico::Meta(), &TPedidoDesenho::Meta(), &TListaPreco::Meta(),
        &TItListapreco::Meta(), &TStListaPreco::Meta(), &TListaPrecoCondpagto::Meta(), &TPedidoApp::Meta(), &Titpedidoapp::Meta(),
        &TPAVO_Pedidos::Meta(), &TPAVO_Pedidos_Itens::Meta()})
    persistence::registerRecord(*m);
  registerQuotationRecords();
}

}  // namespace orvane::sales
