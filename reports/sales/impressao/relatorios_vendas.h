#pragma once
#include <cstdint>
#include <vector>

namespace orvane::reports {

// The sales reports reworked after their stored queries: 250, 251, 259 and
// 260 by customer type, and the ABC curves 161 to 188; the order attendance
// (32) of the sales order query screen and the quotation approval (447) of
// the material order form; the products renamed after invoicing (190) and
// the sales follow-up (308) of the invoice query screen; the quotation
// reports above.
void registrarRelatoriosVendas();

}  // namespace orvane::reports
