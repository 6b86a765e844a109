#pragma once
// Inside the report layer only: the parsed template and the prepared pages,
// with their Qt types.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/engine.h"

namespace orvane::platform::report {

QString qs(std::string_view s);
// Title, author, creator tool and producer as XMP metadata.
QByteArray xmpMetadata(const PdfInfo& info);
// Code 128 (subset C: an even number of digits) from zint.
BarcodeShape code128cShape(std::string_view digits);

// One statement of a template line: the keyword and the bare words, and the
// key=value pairs (keys in lower case; values unquoted, a doubled quote read as
// one). Throws ReportError naming `origin` and line `n` when a quote is left open.
struct Statement {
  std::vector<std::string> words;
  std::map<std::string, std::string> values;
  std::vector<std::string> order;  // keys as written, to refuse unknown ones
};
Statement splitStatement(const std::string& line, const std::string& origin, int n);

// "#rrggbb" as a colour; false for anything else.
bool parseColor(const std::string& text, QColor& out);

// An expression of a template: a literal, a field of a bound dataset, a
// variable, a function call, an aggregate or a page counter.
struct Expr {
  enum Kind { Literal, Field, FieldByName, Variable, Call, Sum, Count, Page, TotalPages, Line };
  Kind kind = Literal;
  core::Value literal;
  std::string a;  // dataset, variable or function name
  std::string b;  // field name
  // FieldByName: the dataset in a, the field's name given by args[0] as the report runs.
  std::vector<Expr> args;
  int line = 0;
  // Resolved when a report is prepared.
  int fieldIndex = -1;
  int slot = -1;  // dataset slot of a field or aggregate; accumulator of an aggregate
};

// A text with [expression] parts.
struct Content {
  struct Part {
    std::string literal;
    std::optional<Expr> expr;
  };
  std::vector<Part> parts;
  bool empty() const { return parts.empty(); }
};

struct ObjectDef {
  enum Kind { Text, Line, Box, Picture, Barcode };
  Kind kind = Text;
  std::string name;
  int line = 0;
  double x = 0, y = 0, w = 0, h = 0;
  int font = 0;
  int align = 0;  // Qt alignment and wrap flags
  bool stretch = false;
  bool shrink = false;  // a text its box cannot hold prints in a smaller size
  bool border = false;
  double lineWidth = 0.2;
  QColor color = Qt::black;  // of a text's letters, a line or a box's frame
  Content content;
  std::string file;     // a picture from a file
  std::string barcode;  // "i2of5", "code128c" or "qr"
  QImage picture;       // loaded once with the template (a file or the embedded image=)
};

struct BandDef {
  enum Kind { Title, PageHeader, PageFooter, Header, Master, Detail, Footer, GroupHeader, GroupFooter, Child, Summary };
  Kind kind = Title;
  std::string name;
  int line = 0;
  std::string data;
  double height = 0;
  std::optional<Expr> expr;  // a group's condition
  std::vector<ObjectDef> objects;
  std::vector<int> children;
};

// A data band with what prints around it.
struct Block {
  int band = -1;  // the master or detail band
  int header = -1;
  int footer = -1;
  std::vector<int> groupHeaders;  // outer first
  std::vector<int> groupFooters;  // outer first, paired with the headers
  std::vector<Block> details;
};

struct Template::Impl {
  std::string origin;
  std::string name;
  double pageWidth = 210, pageHeight = 297;
  double left = 10, top = 10, right = 10, bottom = 10;
  std::vector<QFont> fonts;
  std::vector<BandDef> bands;
  int title = -1, pageHeader = -1, pageFooter = -1, summary = -1;
  std::vector<Block> blocks;
};

struct PageItem {
  enum Kind { Text, Line, Box, Picture, Bars };
  Kind kind = Text;
  QRectF rect;  // mm
  QFont font;
  int flags = 0;
  QString text;
  bool totalPages = false;  // the text holds the total-pages mark
  double lineWidth = 0.2;
  QColor color = Qt::black;
  QImage picture;
  std::shared_ptr<const BarcodeShape> bars;
};

struct Page {
  double width = 210, height = 297;
  std::vector<PageItem> items;
};

struct Document::Impl {
  std::vector<Page> pages;
};

// The character a laid-out text holds where the total of pages goes.
constexpr QChar kTotalPagesMark = QChar(0x1D);

}  // namespace orvane::platform::report
