#include <zint.h>

#include <cstring>
#include <memory>

#include "platform/report/pdfwriter.h"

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
  if (err >= ZINT_ERROR || !symbol->vector) throw ReportError(std::string("Código de barras inválido: ") + symbol->errtxt);
  BarcodeShape shape;
  shape.width = symbol->vector->width;
  shape.height = symbol->vector->height;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
    shape.rects.push_back({r->x, r->y, r->width, r->height});
  return shape;
}

}  // namespace

BarcodeShape interleaved2of5Shape(std::string_view digits) {
  if (digits.empty() || digits.size() % 2 != 0)
    throw ReportError("Código 2 de 5 intercalado precisa de um número par de dígitos: " + std::string(digits));
  for (char c : digits)
    if (c < '0' || c > '9') throw ReportError("Código 2 de 5 intercalado aceita só dígitos: " + std::string(digits));
  return encode(BARCODE_C25INTER, digits);
}

BarcodeShape qrCodeShape(std::string_view data) {
  if (data.empty()) throw ReportError("QR code sem conteúdo");
  return encode(BARCODE_QRCODE, data);
}

}  // namespace orvane::platform::report
