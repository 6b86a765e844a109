#pragma once

namespace orvane::production {

// Installs what the products and the stock moves reach of production: the open
// orders of a product and their rebuilding from its process method, and what a
// stock move's deletion gives back to an order (app::registerAllForms).
void instalarServicos();
// Installs what the production-order search's actions do to an order: the
// status chosen by hand, the finished product into stock, the raw material
// and the goods bought for the order out of it, the material requisition
// (called by instalarServicos).
void instalarAcoesPesquisa();

}  // namespace orvane::production
