#pragma once

namespace orvane::stock {

// Installs what record forms reach of the products: the product code a new
// product takes from its group's numbering (app::registerAllForms).
void instalarServicos();

}  // namespace orvane::stock
