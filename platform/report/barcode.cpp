/*
 * Turns text into barcode geometry: a BarcodeShape with an overall size and a list of filled
 * rectangles, counted in modules. The two linear codes check their digits first and then share
 * encode, which runs zint and copies its vector output. QR codes go through libqrencode, whose
 * module matrix is merged into horizontal runs. Content that is refused raises ReportError instead
 * of giving a partial shape.
 */
#include <qrencode.h>
#include <zint.h>

#include <cstring>
#include <memory>

#include "platform/report/internal.h"

namespace orvane::platform::report {
namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

BarcodeShape encode(int symbology, std::string_view data) {
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) throw ReportError("zint: out of memory");
  symbol->symbology = symbology;
  symbol->show_hrt = 0;
  symbol->scale = 0.5f;  // one unit per module in vector output
  const int err = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                                    static_cast<int>(data.size()), 0);
  // Results below ZINT_ERROR are warnings and the symbol is still used.
  if (err >= ZINT_ERROR || !symbol->vector) throw ReportError(std::string("Código de barras inválido: ") + symbol->errtxt);
  BarcodeShape shape;
  shape.width = symbol->vector->width;
  shape.height = symbol->vector->height;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
    shape.rects.push_back({r->x, r->y, r->width, r->height});
  return shape;
}

}  // namespace

// This code writes digits in pairs, one in the bars and one in the spaces between them, hence the
// even count.
BarcodeShape interleaved2of5Shape(std::string_view digits) {
  if (digits.empty() || digits.size() % 2 != 0)
    throw ReportError("Código 2 de 5 intercalado precisa de um número par de dígitos: " + std::string(digits));
  for (char c : digits)
    if (c < '0' || c > '9') throw ReportError("Código 2 de 5 intercalado aceita só dígitos: " + std::string(digits));
  return encode(BARCODE_C25INTER, digits);
}

// QR codes from libqrencode in byte mode: the text as UTF-8 without a byte-order
// mark, error correction level M, a quiet zone of one module around it.
BarcodeShape qrCodeShape(std::string_view data) {
  if (data.size() >= 3 && data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  if (data.empty()) throw ReportError("QR code sem conteúdo");
  QRcode* code = QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()),
                                   0, QR_ECLEVEL_M);
  if (!code) throw ReportError("QR code não pôde ser gerado (conteúdo longo demais?)");
  BarcodeShape shape;
  const int n = code->width;
  // The 21 modules of the smallest QR symbol give a side of 23.
  shape.width = shape.height = n + 2;
  for (int y = 0; y < n; ++y) {
    int x = 0;
    while (x < n) {
      // Bit 0 of a module's byte is its colour, 1 for dark; the other bits tell its role and are
      // masked off.
      if (!(code->data[y * n + x] & 1)) {
        ++x;
        continue;
      }
      int run = x;
      while (run < n && (code->data[y * n + run] & 1)) ++run;
      // Dark columns 0 to 6 of row 0 become the single rectangle {1, 1, 7, 1}, shifted by the
      // quiet zone.
      shape.rects.push_back({static_cast<double>(x + 1), static_cast<double>(y + 1), static_cast<double>(run - x), 1.0});
      x = run;
    }
  }
  QRcode_free(code);
  return shape;
}

BarcodeShape code128cShape(std::string_view digits) {
  if (digits.empty() || digits.size() % 2 != 0)
    throw ReportError("Código 128 C precisa de um número par de dígitos: " + std::string(digits));
  for (char c : digits)
    if (c < '0' || c > '9') throw ReportError("Código 128 C aceita só dígitos: " + std::string(digits));
  // zint chooses subset C for a text of digit pairs.
  return encode(BARCODE_CODE128, digits);
}

}  // namespace orvane::platform::report
