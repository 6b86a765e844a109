#pragma once
#include "finance/bankslips/print/boletofc.h"

namespace orvane::finance::bankslips {

// A plain slip renderer kept for the bank layouts' own tests (the program prints
// slips through printforms' TZAZiBoletoFCFR and its templates): each title becomes one page of a plain PDF with the payer's receipt and
// the compensation form (the slip's fields, its digitable line, its interleaved
// 2-of-5 bar code and, when the title has one, its PIX QR code). It writes PDF
// files only (`Filtro` fiPDF, which `GerarPDF` sets); printing to a printer and
// password protection are refused rather than done differently.
class PdfSlipPrinter : public TZAZiBoletoFCClass {
 public:
  using TZAZiBoletoFCClass::Imprimir;
  void Imprimir() override;
};

}  // namespace orvane::finance::bankslips
