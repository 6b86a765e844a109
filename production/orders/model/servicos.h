#pragma once

namespace orvane::production {

// Installs what the products reach of production: the open orders of a
// product and their rebuilding from its process method (app::registerAllForms).
void instalarServicos();

}  // namespace orvane::production
