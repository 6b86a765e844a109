#pragma once

// The screens of the electronic-invoice subsystem: the dialogs its Qt-free
// operations open (the XML viewer, the event-text dialog, the voiding dialog,
// the quick new customer of an NF-e party, the clipboard), the main window's
// "Distribuição DFE" (Gerenciador) and "PDV" (Movimentação), and the NF-e
// actions of the invoice search.
namespace orvane::einvoice::view {

void registerForms();

// What the invoices' screens ask of the issuing roads: the invoice form's
// operations (invoicing::documentosEletronicos()), the NF-e actions of the
// invoice search, the invoice query's XML checks and the billing run's NFS-e;
// part of registerForms.
void registerInvoiceOperations();

}  // namespace orvane::einvoice::view
