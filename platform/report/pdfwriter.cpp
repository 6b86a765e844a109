/*
 * Draws text, lines, frames, images and barcodes straight into an A4 PDF through a QPainter on a
 * QPdfWriter, and builds the document's XMP metadata. Callers give positions and sizes in
 * millimetres from the top left corner of the page, and the shared Impl turns them into 1200 dpi
 * units. The constructor opens the file and its first page, newPage() adds the later ones, and
 * finish() must come last: a writer destroyed without a successful finish() deletes its file.
 */
#include "platform/report/pdfwriter.h"
#include "platform/report/internal.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <system_error>

namespace orvane::platform::report {
namespace {

constexpr int kResolution = 1200;  // dots per inch of the drawing coordinates

}  // namespace

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Works byte by byte, which is sound for UTF-8: the bytes of multi-byte characters are all above
// the ASCII range and pass through unchanged.
static std::string xmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Title, author, subject, creator tool, producer and keywords as XMP metadata (the PDF
// information dictionary Qt writes has neither author nor keywords).
QByteArray xmpMetadata(const PdfInfo& info) {
  std::string d = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                  "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                  "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                  "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">";
  // Empty values leave their element out instead of writing an empty one.
  if (!info.title.empty())
    d += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + xmlEscape(info.title) + "</rdf:li></rdf:Alt></dc:title>";
  if (!info.author.empty()) d += "<dc:creator><rdf:Seq><rdf:li>" + xmlEscape(info.author) + "</rdf:li></rdf:Seq></dc:creator>";
  if (!info.subject.empty())
    d += "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + xmlEscape(info.subject) +
         "</rdf:li></rdf:Alt></dc:description>";
  if (!info.creator.empty()) d += "<xmp:CreatorTool>" + xmlEscape(info.creator) + "</xmp:CreatorTool>";
  if (!info.producer.empty()) d += "<pdf:Producer>" + xmlEscape(info.producer) + "</pdf:Producer>";
  if (!info.keywords.empty()) d += "<pdf:Keywords>" + xmlEscape(info.keywords) + "</pdf:Keywords>";
  d += "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
  return QByteArray(d.data(), static_cast<int>(d.size()));
}


// The painter is declared after the writer so that it is destroyed first; in the other order it
// would outlive the device it draws on.
struct PdfWriter::Impl {
  std::filesystem::path file;
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  bool finished = false;
  // One inch, 25.4 mm, gives 1200 units; the 210 mm page width gives about 9921.
  double mm(double v) const { return v * kResolution / 25.4; }
  QRectF box(double x, double y, double w, double h) const { return QRectF(mm(x), mm(y), mm(w), mm(h)); }
  // sx and sy are millimetres per unit of the shape. Filled rectangles carry no outline, so the
  // bars keep their exact widths.
  void fill(const BarcodeShape& shape, double x, double y, double sx, double sy) {
    for (const BarcodeShape::Rect& r : shape.rects)
      painter.fillRect(QRectF(mm(x + r.x * sx), mm(y + r.y * sy), mm(r.w * sx), mm(r.h * sy)), Qt::black);
  }
};

PdfWriter::PdfWriter(const std::filesystem::path& file, const PdfInfo& info) : impl_(std::make_unique<Impl>()) {
  // Fonts need a QGuiApplication. The cast also gives null when no application object exists, so
  // both cases end in the same error.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw ReportError("A geração de PDF precisa de uma aplicação Qt com interface gráfica");
  impl_->file = file;
  impl_->writer = std::make_unique<QPdfWriter>(QString::fromStdString(file.string()));
  QPdfWriter& w = *impl_->writer;
  w.setResolution(kResolution);
  // Zero margins put the origin at the corner of the paper, so callers' millimetres count from the
  // page edge.
  w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                              QPageLayout::Millimeter));
  w.setTitle(qs(info.title));
  w.setCreator(qs(info.creator));
  // Title and creator alone are left to Qt's own metadata. Any other value needs the custom
  // packet, which takes the place of Qt's and therefore repeats those two.
  if (!info.author.empty() || !info.producer.empty() || !info.keywords.empty() || !info.subject.empty())
    w.setDocumentXmpMetadata(xmpMetadata(info));
  // Starting the painter also opens the first page, so newPage() is needed only from the second
  // on.
  if (!impl_->painter.begin(&w)) throw ReportError("Não foi possível criar o arquivo PDF " + file.string());
}

PdfWriter::~PdfWriter() {
  // impl_ is null after a move. A failed finish() leaves `finished` false, so its partial file is
  // removed here too; the error code keeps remove() from throwing inside a destructor.
  if (impl_ && !impl_->finished) {
    // An unfinished document is not left behind as if it were complete.
    if (impl_->painter.isActive()) impl_->painter.end();
    std::error_code ec;
    std::filesystem::remove(impl_->file, ec);
  }
}

double PdfWriter::pageWidth() const { return 210.0; }
double PdfWriter::pageHeight() const { return 297.0; }

// Must not be called after finish(), which destroys the writer.
void PdfWriter::newPage() {
  if (!impl_->writer->newPage()) throw ReportError("Não foi possível criar uma nova página no PDF");
}

void PdfWriter::text(double x, double y, double w, double h, std::string_view utf8, const TextStyle& style) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(style.pointSize);
  font.setBold(style.bold);
  impl_->painter.setFont(font);
  impl_->painter.setPen(Qt::black);
  int flags = style.align == TextStyle::Center ? Qt::AlignHCenter
              : style.align == TextStyle::Right ? Qt::AlignRight
                                                : Qt::AlignLeft;
  // Wrapped text starts at the top of its box, while a single line is centred vertically in it.
  flags |= style.wrap ? (Qt::AlignTop | Qt::TextWordWrap) : Qt::AlignVCenter;
  impl_->painter.drawText(impl_->box(x, y, w, h), flags, qs(utf8));
}

void PdfWriter::rect(double x, double y, double w, double h, double lineWidth) {
  // The pen is centred on the edge, so half the line width falls outside the given box.
  impl_->painter.setPen(QPen(Qt::black, impl_->mm(lineWidth)));
  impl_->painter.setBrush(Qt::NoBrush);
  impl_->painter.drawRect(impl_->box(x, y, w, h));
}

void PdfWriter::line(double x1, double y1, double x2, double y2, double lineWidth) {
  impl_->painter.setPen(QPen(Qt::black, impl_->mm(lineWidth)));
  impl_->painter.drawLine(QPointF(impl_->mm(x1), impl_->mm(y1)), QPointF(impl_->mm(x2), impl_->mm(y2)));
}

bool PdfWriter::image(double x, double y, double w, double h, const std::vector<unsigned char>& encoded) {
  QImage picture;
  // Empty or undecodable data draws nothing and returns false, leaving the caller to decide what
  // to do.
  if (encoded.empty() ||
      !picture.loadFromData(reinterpret_cast<const uchar*>(encoded.data()), static_cast<int>(encoded.size())))
    return false;
  // Fits the picture in the box without distorting it, at the left and centred vertically. A 400 x
  // 200 image in a 50 x 50 mm box becomes 50 x 25, placed 12.5 mm down; a 100 x 200 one would be
  // 100 mm high, so it is cut back to 25 x 50.
  const double ratio = static_cast<double>(picture.width()) / std::max(1, picture.height());
  double dw = w, dh = w / ratio;
  if (dh > h) {
    dh = h;
    dw = h * ratio;
  }
  impl_->painter.drawImage(impl_->box(x, y + (h - dh) / 2, dw, dh), picture);
  return true;
}

void PdfWriter::interleaved2of5(double x, double y, double w, double h, std::string_view digits) {
  const BarcodeShape shape = interleaved2of5Shape(digits);
  // Each direction has its own scale, so the bars fill the whole box whatever its proportions.
  impl_->fill(shape, x, y, w / shape.width, h / shape.height);
}

void PdfWriter::qrCode(double x, double y, double size, std::string_view data) {
  const BarcodeShape shape = qrCodeShape(data);
  // One scale for both directions keeps the modules square: a shape 25 units wide at 30 mm gets
  // 1.2 mm per unit.
  const double s = size / std::max(shape.width, shape.height);
  impl_->fill(shape, x, y, s, s);
}

// A second call after success does nothing. The painter must end before the writer is destroyed,
// and the file is checked only after that, once it is closed: a missing or empty file counts as
// failure even if Qt reported none.
void PdfWriter::finish() {
  if (impl_->finished) return;
  const bool ended = impl_->painter.end();
  impl_->writer.reset();  // closes the file
  std::error_code ec;
  if (!ended || !std::filesystem::is_regular_file(impl_->file, ec) || std::filesystem::file_size(impl_->file, ec) == 0)
    throw ReportError("Não foi possível gravar o arquivo PDF " + impl_->file.string());
  // Set only after the checks pass, because it tells the destructor to keep the file.
  impl_->finished = true;
}

}  // namespace orvane::platform::report
