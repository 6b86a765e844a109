#pragma once

namespace orvane::stock::view {

// The stock screens of the main window: the stock issue and entry forms
// ("actbaixaestoque", "actentradaestoque"), the stock move form ("actMovto"),
// the requisition and requisition-type forms ("actrequisicao",
// "acttprequisicao"), the move generation dialog the settlement opens, and
// the product and requisition searches.
void registerStockForms();

// The requisition screens (stock/requisitions/view/registro.cpp).
void registerRequisitionForms();

}  // namespace orvane::stock::view
