#include "printforms/common/rotina/qrcode.h"

#include <cmath>

#include "platform/report/engine.h"

namespace orvane::printforms {

void DesenharQRCode(const std::string& Texto, TBitmap& Bitmap, TQRCodeEncoding Encoding) {
  std::string dados = Texto;
  if (Encoding == TQRCodeEncoding::qrUTF8BOM) dados.insert(0, "\xEF\xBB\xBF");
  const platform::report::BarcodeShape shape = platform::report::qrCodeShape(dados);
  TBitmap work;
  work.Width = static_cast<int>(std::lround(shape.width));
  work.Height = static_cast<int>(std::lround(shape.height));
  work.Pixels.assign(static_cast<std::size_t>(work.Width) * work.Height, 0xFFFFFFu);
  for (const auto& r : shape.rects) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    for (int y = y0; y < y1 && y < work.Height; ++y)
      for (int x = x0; x < x1 && x < work.Width; ++x) work.Pixels[static_cast<std::size_t>(y) * work.Width + x] = 0;
  }
  Bitmap = std::move(work);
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
