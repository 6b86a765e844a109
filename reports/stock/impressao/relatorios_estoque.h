#pragma once

namespace orvane::reports {

// The coded data steps of the stock position reports (549, 232 and 281),
// the stock inventories (141, 191, 231, 575, 576, 672)
// and of the product movement cards (246 and its older form 245); the
// catalogue's requisitions (442, 443) and purchase orders (229, 416 and their
// quality indexes 414, 415) over the session company.
void registrarRelatoriosEstoque();

}  // namespace orvane::reports
