#pragma once

// The screens of the electronic-invoice subsystem: the dialogs its Qt-free
// operations open (the XML viewer, the event-text dialog, the voiding dialog,
// the quick new customer of an NF-e party, the clipboard), the main window's
// "Distribuição DFE" (Gerenciador) and "PDV" (Movimentação), and the NF-e
// actions of the invoice search.
namespace orvane::einvoice::view {

void registerForms();

}  // namespace orvane::einvoice::view
