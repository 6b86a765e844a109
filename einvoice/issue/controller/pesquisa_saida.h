#pragma once

namespace orvane::einvoice {

// Hands the invoice search the NF-e operations it offers on the selected
// invoices: the XML and the DANFE PDF of each into a folder, the DANFE printed
// (with or without the print dialog and the preview) and the protocol query,
// whose notices go into the search's one list.
void InstalarAcoesPesquisaSaida();

}  // namespace orvane::einvoice
