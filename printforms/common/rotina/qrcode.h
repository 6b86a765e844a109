#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::platform::report {
struct PrintOptions;
}

// The two helpers every print component shares: the QR code as a picture and the
// choice of the system's default printer.
namespace orvane::printforms {

// Text encodings of a QR code's data.
enum class TQRCodeEncoding { qrAuto = 0, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM };

// A picture of one pixel per module: 0 black, 0xFFFFFF white, row after row.
struct TBitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t Pixel(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Replaces the picture with the QR code of `Texto` (quiet zone of one module). An
// encoder error (a text too long) is passed on and leaves the picture unchanged.
void DesenharQRCode(const std::string& Texto, TBitmap& Bitmap, TQRCodeEncoding Encoding);

// The picture as a binary PBM image, each pixel drawn as `escala` x `escala` pixels
// (what a report's picture object takes).
std::string BitmapParaPBM(const TBitmap& Bitmap, int escala = 1);

// Clears the print options and names the system's default printer in them; never
// raises (without a printer the name stays empty).
void SelecionarImpressoraPadrao(platform::report::PrintOptions& Relatorio);

}  // namespace orvane::printforms
