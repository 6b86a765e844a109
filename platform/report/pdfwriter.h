#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// PDF documents drawn in millimetres from the top-left corner of A4 pages. The
// process needs a Qt GUI application (the program's, or GuiApplication below).
namespace orvane::platform::report {

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PdfInfo {
  std::string title;
  std::string author;
  std::string creator;
  std::string producer;
  std::string keywords;
  std::string subject;
};

struct TextStyle {
  enum Align { Left, Center, Right };
  double pointSize = 8;
  bool bold = false;
  Align align = Left;
  bool wrap = false;  // break long text into lines inside its box
};

class PdfWriter {
 public:
  // Starts the document with its first page; throws ReportError when the file
  // cannot be created or there is no GUI application.
  PdfWriter(const std::filesystem::path& file, const PdfInfo& info);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  double pageWidth() const;   // mm
  double pageHeight() const;  // mm
  void newPage();
  void text(double x, double y, double w, double h, std::string_view utf8, const TextStyle& style = {});
  void rect(double x, double y, double w, double h, double lineWidth = 0.2);
  void line(double x1, double y1, double x2, double y2, double lineWidth = 0.2);
  // A PNG, BMP or JPEG picture scaled into the box keeping its proportions; false
  // when the bytes are not a picture.
  bool image(double x, double y, double w, double h, const std::vector<unsigned char>& encoded);
  // Interleaved 2 of 5 of `digits` (an even number of digits, no check digit added),
  // its bars filling the box.
  void interleaved2of5(double x, double y, double w, double h, std::string_view digits);
  // A QR code of `data` in a square box.
  void qrCode(double x, double y, double size, std::string_view data);
  // Ends the document; throws ReportError when it could not be written.
  void finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The rectangles of a bar code in module units (x from the left, y from the top).
struct BarcodeShape {
  struct Rect {
    double x, y, w, h;
  };
  double width = 0;
  double height = 0;
  std::vector<Rect> rects;
};
// Throws ReportError for an odd number of digits or any other character.
BarcodeShape interleaved2of5Shape(std::string_view digits);
BarcodeShape qrCodeShape(std::string_view data);

// A Qt GUI application for a process that has none (tools and tests); without a
// display it uses the offscreen platform. At most one may exist at a time.
class GuiApplication {
 public:
  GuiApplication();
  ~GuiApplication();
  GuiApplication(const GuiApplication&) = delete;
  GuiApplication& operator=(const GuiApplication&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::platform::report
