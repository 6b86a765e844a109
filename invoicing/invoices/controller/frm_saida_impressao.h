#pragma once
#include <cstdint>

namespace orvane::invoicing {

class TControllerFrmSaida;

// The print, e-mail, export and import-declaration actions of the invoice
// form (`Tfrmsaida`) that need no screen: the numbered reports of the
// invoice and its receivables through the print form, the invoice e-mail,
// the exports of a stored XML and of a correction letter, and the header's
// import totals after the items' import declarations changed.
class TControllerFrmSaidaImpressao {
 public:
  // The numbered reports of the receivables grid, printed or (`email`)
  // rendered for the e-mail composer: 331 the focused receivable, 517 the
  // invoice, 548 the invoice's receipt, 88 the focused receivable's receipt.
  // The receivable's reports do nothing when no receivable is focused.
  static void Relatorio(TControllerFrmSaida& f, std::int32_t cdreport, bool email);
  // "Nota Fiscal" of the e-mail menu: the invoice's bill (325, the invoice's
  // code and the session's company its conditions) for the composer, addressed to the invoice's parties with the type's copy
  // address, under the type's e-mail title and subject.
  static void actemailnotafiscalExecute(TControllerFrmSaida& f);
  // "Nota Fiscal + Boleto(s)": the same addresses with the invoice report's
  // PDF and the slip PDF of every receivable of the invoice attached, the
  // type's title and subject filled from the invoice header.
  static void actemailnotafiscalboletoExecute(TControllerFrmSaida& f);
  // "Boleto" and (`carne`) "Carne" of the receivables' print menu: the
  // invoice's open receivables (status 1 or 4) as slips with the focused
  // receivable's setting, or as one carnet; asked first when the customer
  // holds an open advance, refused when the focused receivable's electronic
  // document was not sent.
  static void actimprimirboletoExecute(TControllerFrmSaida& f, bool carne);
  // "Boleto" of the receivables' e-mail menu: one slip PDF per receivable of
  // the invoice in the composer, without addresses.
  static void actemailboletoExecute(TControllerFrmSaida& f);
  // "Exportar" of the stored-XML tab: the focused row's text into a folder
  // the person chooses, named by the row's code.
  static void actexportarsaidaxmlExecute(TControllerFrmSaida& f);
  // "Exportar XML" of the correction-letter tab: the focused letter's event
  // into a folder the person chooses, named by the invoice's access key and
  // the letter's sequence.
  static void actexportarXMLCartaCorrecaoExecute(TControllerFrmSaida& f);
  // The header's import tax and AFRMM: the sums of the import declarations
  // of the invoice's items, as stored.
  static void AtualizarImportacao(TControllerFrmSaida& f);
};

}  // namespace orvane::invoicing
