#pragma once

namespace orvane::app {

// Every module's registrations of forms, actions and record openers with the
// main window; the program calls it once before the main window is created.
// It lives above the modules' screen libraries, which stand on the main
// window's registry, so that the registry itself depends on no module.
void registerAllForms();

// The fiscal book's exports that the document modules make (the documents'
// PDFs, the accounting system's file); part of registerAllForms.
void registerFiscalBookExports();

// What the fiscal book asks of the purchases, the outgoing invoices and the
// products (fiscal::documentosLivro()); part of registerAllForms.
void registerFiscalBookDocuments();

// A receivable's free text made from its invoice's items; part of
// registerAllForms.
void registerReceivableTexts();

// The slips' printed form (the print component over the slip templates) that
// the collection prints through; part of registerAllForms.
void registerSlipPrinting();

// The company form's option entries that other modules provide; part of
// registerAllForms.
void registerCompanyOptions();

class TSessao;
// Every module's code lists that the session loads after login (each at its
// place in the login order); the program calls it once, before the first
// login reads the session's data.
void registerAllCodeLists(TSessao& sessao);

}  // namespace orvane::app
