/*
 * Draws a text as a QR bitmap, writes such a bitmap out as PBM bytes, and resets print options to
 * the default printer. The first two share one convention, 0 for a black module; the third touches
 * neither.
 */
#include "printforms/common/rotina/qrcode.h"

#include <algorithm>
#include <cmath>

#include "platform/report/engine.h"

namespace orvane::printforms {

void DesenharQRCode(const std::string& Texto, TBitmap& Bitmap, TQRCodeEncoding Encoding) {
  std::string dados = Texto;
  // Only qrUTF8BOM alters the data, by putting the three-byte UTF-8 mark in front; the other
  // encodings draw the text as given.
  if (Encoding == TQRCodeEncoding::qrUTF8BOM) dados.insert(0, "\xEF\xBB\xBF");
  const platform::report::BarcodeShape shape = platform::report::qrCodeShape(dados);
  TBitmap work;
  work.Width = static_cast<int>(std::lround(shape.width));
  work.Height = static_cast<int>(std::lround(shape.height));
  work.Pixels.assign(static_cast<std::size_t>(work.Width) * work.Height, 0xFFFFFFu);
  for (const auto& r : shape.rects) {
    // Both edges are rounded, rather than the width, so that rectangles sharing an edge meet
    // without a gap.
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    for (int y = y0; y < y1 && y < work.Height; ++y)
      for (int x = x0; x < x1 && x < work.Width; ++x) work.Pixels[static_cast<std::size_t>(y) * work.Width + x] = 0;
  }
  Bitmap = std::move(work);
}

std::string BitmapParaPBM(const TBitmap& Bitmap, int escala) {
  if (escala < 1) escala = 1;
  const int w = Bitmap.Width * escala, h = Bitmap.Height * escala;
  std::string out = "P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n";
  // Rows fill whole bytes: 29 pixels take 4 bytes, the last 3 bits staying zero.
  const int bytesPorLinha = (w + 7) / 8;
  std::string linha(static_cast<std::size_t>(bytesPorLinha), '\0');
  for (int y = 0; y < h; ++y) {
    std::fill(linha.begin(), linha.end(), '\0');
    // The leftmost pixel is the high bit, so x = 10 sets 0x20 in byte 1.
    for (int x = 0; x < w; ++x)
      if (Bitmap.Pixel(x / escala, y / escala) == 0) linha[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    out += linha;
  }
  return out;
}

void SelecionarImpressoraPadrao(platform::report::PrintOptions& Relatorio) {
  Relatorio = platform::report::PrintOptions{};
  try {
    Relatorio.printerName = platform::report::defaultPrinterName();
  } catch (...) {
    Relatorio.printerName.clear();
  }
}

}  // namespace orvane::printforms
