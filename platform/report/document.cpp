// Prepared pages on any Qt paint device: PDF files, page pictures, the printer
// and the print preview.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QPrinterInfo>

#include <system_error>
#include <unistd.h>

#include "platform/report/internal.h"

namespace orvane::platform::report {

// Copies of a Document share one Impl through the shared_ptr, so pages appended through one copy
// show up in the others.
Document::Document() : impl(std::make_shared<Impl>()) {}

// The page accessors below count from 0 and read through at(), so a negative or too large index
// throws std::out_of_range.
int Document::pageCount() const { return static_cast<int>(impl->pages.size()); }
double Document::pageWidth(int page) const { return impl->pages.at(page).width; }
double Document::pageHeight(int page) const { return impl->pages.at(page).height; }

void Document::append(const Document& other) {
  // Compares the shared Impl rather than the addresses, because two Document copies may hold the
  // same pages. Inserting a vector's own range into itself is undefined, so the pages are copied
  // first: a 3-page document appended to itself ends with 6.
  if (other.impl == impl) {
    const std::vector<Page> copy = impl->pages;
    impl->pages.insert(impl->pages.end(), copy.begin(), copy.end());
    return;
  }
  impl->pages.insert(impl->pages.end(), other.impl->pages.begin(), other.impl->pages.end());
}

namespace {

// A plain QCoreApplication is refused as well as none at all, since Qt needs the GUI application
// for fonts and text painting.
void requireGui() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw ReportError("A impressão de relatórios precisa de uma aplicação Qt com interface gráfica");
}

// The size is given as the sheet already lies, so the orientation stays Portrait even for a 297 x
// 210 page; Landscape would swap the sides. Margins are zero because item positions are measured
// from the sheet's corner.
QPageLayout layoutOf(const Page& p) {
  return QPageLayout(QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

// The pointer must be an active QPainter. One painter may serve several pages, so pen and brush
// are set at the start and the pen goes back to black after each coloured item; the empty brush
// keeps boxes as outlines.
void Document::paintPage(int index, void* qpainter) const {
  QPainter& painter = *static_cast<QPainter*>(qpainter);
  const Page& page = impl->pages.at(index);
  // Device units per millimetre, applied to both axes: at 254 dpi k is 10, so an item at 15 mm
  // lands at 150.
  const double k = painter.device()->logicalDpiX() / 25.4;
  auto box = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  const QString number = QString::number(index + 1);
  const QString total = QString::number(impl->pages.size());
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  for (const PageItem& it : page.items) {
    switch (it.kind) {
      case PageItem::Text: {
        painter.setFont(it.font);
        painter.setPen(it.color);
        // Page numbers are filled in on a copy while painting, because append() can still change
        // them. After 3 pages are appended to 2, the first appended one prints as page 4 of 5.
        if (it.totalPages) {
          QString t = it.text;
          t.replace(QChar(0x1C), number).replace(kTotalPagesMark, total);
          painter.drawText(box(it.rect), it.flags, t);
        } else {
          painter.drawText(box(it.rect), it.flags, it.text);
        }
        painter.setPen(Qt::black);
        break;
      }
      case PageItem::Line:
        // The stored width is in millimetres: 0.2 at 1200 dpi gives about 9.4 units.
        painter.setPen(QPen(it.color, it.lineWidth * k));
        painter.drawLine(QPointF(it.rect.left() * k, it.rect.top() * k),
                         QPointF(it.rect.right() * k, it.rect.bottom() * k));
        painter.setPen(Qt::black);
        break;
      case PageItem::Box:
        painter.setPen(QPen(it.color, it.lineWidth * k));
        painter.drawRect(box(it.rect));
        painter.setPen(Qt::black);
        break;
      case PageItem::Picture: {
        const QRectF r = it.rect;
        // The picture keeps its proportions inside the rectangle, left-aligned and centred
        // vertically. In 40 x 20 mm, a 400 x 100 picture becomes 40 x 10, placed 5 mm down; a
        // square one would be 40 high, so it is cut to 20 x 20. The max avoids dividing by zero
        // for an empty picture.
        const double ratio = static_cast<double>(it.picture.width()) / std::max(1, it.picture.height());
        double w = r.width(), h = r.width() / ratio;
        if (h > r.height()) {
          h = r.height();
          w = h * ratio;
        }
        painter.drawImage(box(QRectF(r.x(), r.y() + (r.height() - h) / 2, w, h)), it.picture);
        break;
      }
      case PageItem::Bars: {
        const BarcodeShape& s = *it.bars;
        double sx = it.rect.width() / s.width, sy = it.rect.height() / s.height;
        // A 25 x 25 symbol in 40 x 30 mm has scales 1.6 and 1.2; both become 1.2. Other shapes
        // stretch to fill the rectangle.
        if (s.width == s.height) sx = sy = std::min(sx, sy);  // square symbols stay square
        for (const BarcodeShape::Rect& b : s.rects)
          painter.fillRect(box(QRectF(it.rect.x() + b.x * sx, it.rect.y() + b.y * sy, b.w * sx, b.h * sy)), Qt::black);
        break;
      }
    }
  }
}

void Document::writePdf(const std::filesystem::path& file, const PdfInfo& info,
                        const std::function<void(int, int)>& aCadaPagina) const {
  requireGui();
  if (impl->pages.empty()) throw ReportError("Relatório sem páginas");
  // Written beside the target and renamed at the end, so a failure leaves no
  // partial file under the final name.
  const std::filesystem::path partial = file.string() + ".parcial-" + std::to_string(::getpid());
  {
    // The writer lives only in this inner block, so the file is closed before it is measured and
    // renamed below.
    QPdfWriter w(QString::fromStdString(partial.string()));
    w.setResolution(1200);
    // Set before begin(), which opens the first page with the layout in force.
    w.setPageLayout(layoutOf(impl->pages.front()));
    w.setTitle(qs(info.title));
    w.setCreator(qs(info.creator));
    w.setDocumentXmpMetadata(xmpMetadata(info));
    QPainter painter;
    if (!painter.begin(&w)) throw ReportError("Não foi possível criar o arquivo PDF " + file.string());
    for (int i = 0; i < pageCount(); ++i) {
      if (aCadaPagina) aCadaPagina(i + 1, pageCount());
      if (i > 0) {
        // The layout must come before newPage() to apply to the page being opened, so pages of
        // different sizes can share one file.
        w.setPageLayout(layoutOf(impl->pages[i]));
        w.newPage();
      }
      paintPage(i, &painter);
    }
    painter.end();
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(partial, ec) || std::filesystem::file_size(partial, ec) == 0) {
    std::filesystem::remove(partial, ec);
    throw ReportError("Não foi possível gravar o arquivo PDF " + file.string());
  }
  // Replaces an existing target in one step; until here the previous file is untouched.
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    throw ReportError("Não foi possível gravar o arquivo PDF " + file.string());
  }
}

std::vector<unsigned char> Document::pagePng(int page, int dpi) const {
  requireGui();
  const Page& p = impl->pages.at(page);
  // Adding 0.5 rounds to the nearest pixel: A4 at 300 dpi gives 2480 x 3508.
  QImage img(static_cast<int>(p.width / 25.4 * dpi + 0.5), static_cast<int>(p.height / 25.4 * dpi + 0.5),
             QImage::Format_RGB32);
  // Must precede painting, as paintPage() takes its scale from the image's resolution; otherwise
  // the page would not fill the picture.
  img.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  img.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  // A new QImage holds undefined pixels, so the paper is painted first.
  img.fill(Qt::white);
  {
    QPainter painter(&img);
    paintPage(page, &painter);
  }
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<unsigned char> Document::pageJpeg(int page, int dpi, int quality, bool grey) const {
  requireGui();
  const Page& p = impl->pages.at(page);
  QImage img(static_cast<int>(p.width / 25.4 * dpi + 0.5), static_cast<int>(p.height / 25.4 * dpi + 0.5),
             QImage::Format_RGB32);
  img.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  img.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  img.fill(Qt::white);
  {
    // The painter's block ends before the image is converted or saved.
    QPainter painter(&img);
    paintPage(page, &painter);
  }
  if (grey) img = img.convertToFormat(QImage::Format_Grayscale8);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  // Clamping also keeps -1 from reaching Qt, where it selects the default quality: -1 becomes 0,
  // 130 becomes 100.
  img.save(&buf, "JPEG", quality < 0 ? 0 : quality > 100 ? 100 : quality);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

namespace {

// Serves both print() and the preview. begin() opens the first sheet, so newPage() is called only
// between pages and no blank one trails.
void paintAll(const Document& doc, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) throw ReportError("Não foi possível iniciar a impressão");
  for (int i = 0; i < doc.pageCount(); ++i) {
    if (i > 0) printer.newPage();
    doc.paintPage(i, &painter);
  }
  painter.end();
}

void setUp(QPrinter& printer, const Document& doc, int copies) {
  // Puts the origin at the paper's corner instead of the printable area's, matching the item
  // coordinates.
  printer.setFullPage(true);
  if (doc.pageCount() > 0) printer.setPageLayout(layoutOf(doc.impl->pages.front()));
  if (copies > 1) printer.setCopyCount(copies);
}

class QtPreviewer : public Previewer {
 public:
  void preview(const Document& document, const PreviewOptions& options) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
      throw ReportError("A visualização de relatórios precisa da aplicação do programa");
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, document, options.copies);
    QPrintPreviewDialog dlg(&printer);
    dlg.setWindowTitle(qs(options.title.empty() ? std::string("Visualizar impressão") : options.title));
    // The preview may ask for the pages repeatedly. Capturing the document by reference holds
    // because exec() blocks until the dialog closes.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, [&document](QPrinter* p) { paintAll(document, *p); });
    // Most of the screen, also without a window manager to maximise it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      dlg.resize(area.width() * 9 / 10, area.height() * 9 / 10);
      dlg.move(area.center() - dlg.rect().center());
    }
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    if (options.pageWidth)
      if (auto* view = dlg.findChild<QPrintPreviewWidget*>()) view->fitToWidth();
    dlg.exec();
  }
};

Previewer* installed = nullptr;

}  // namespace

void setPreviewer(Previewer* previewer) { installed = previewer; }

void preview(const Document& document, const PreviewOptions& options) {
  if (installed) {
    installed->preview(document, options);
    return;
  }
  QtPreviewer().preview(document, options);
}

std::string defaultPrinterName() {
  if (!QCoreApplication::instance()) return {};
  return QPrinterInfo::defaultPrinterName().toStdString();
}

bool printerInstalled() { return QCoreApplication::instance() && !QPrinterInfo::availablePrinters().isEmpty(); }

void printOrPreview(const Document& document, const PrintOptions& printing, const PreviewOptions& previewing,
                    bool previewFirst) {
  if (previewFirst || !printerInstalled()) preview(document, previewing);
  else print(document, printing);
}

void print(const Document& document, const PrintOptions& options) {
  requireGui();
  if (QPrinterInfo::availablePrinters().isEmpty()) throw ReportError("Nenhuma impressora instalada neste computador.");
  QPrinter printer(QPrinter::HighResolution);
  if (!options.printerName.empty()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(qs(options.printerName));
    if (info.isNull()) throw ReportError("Impressora não encontrada: " + options.printerName);
    printer.setPrinterName(qs(options.printerName));
  }
  setUp(printer, document, options.copies);
  if (options.dialog) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
      throw ReportError("O diálogo de impressão precisa da aplicação do programa");
    QPrintDialog dlg(&printer);
    if (dlg.exec() != QDialog::Accepted) return;
  }
  paintAll(document, printer);
}

}  // namespace orvane::platform::report
