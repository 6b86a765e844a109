#pragma once
#include <string>
#include <string_view>
#include <vector>

// A template of the report engine as the designer edits it: the page, the
// bands in order and their elements, with every attribute the engine reads.
// Lines the designer did not touch are written back exactly as they were read
// (comments, blank lines and font statements included); a changed band or
// element is written in the designer's own order of attributes.
namespace orvane::platform::report::designer {

enum class BandKind { Title, PageHeader, PageFooter, Header, Master, Detail, Footer, GroupHeader, GroupFooter, Child, Summary };
enum class ElementKind { Text, Line, Box, Picture, Barcode };

// The template keyword ("master") and the caption the designer shows ("Dados Mestre").
const char* bandKeyword(BandKind k);
const char* bandCaption(BandKind k);
bool bandFromKeyword(std::string_view keyword, BandKind& out);
const char* elementKeyword(ElementKind k);

struct Element {
  ElementKind kind = ElementKind::Text;
  std::string name;
  double x = 0, y = 0, w = 0, h = 0;
  // Texts: the letters (family and size as they apply, written or inherited).
  bool bold = false, italic = false;
  std::string family;
  double size = 9;
  std::string align;   // "", "left", "center", "right", "justify"
  std::string valign;  // "" (the engine's default), "top", "center", "bottom"
  bool wrap = false, stretch = false, shrink = false, border = false;
  double lineWidth = 0.2;
  bool lineWidthWritten = false;
  std::string color;  // "#rrggbb"; empty: black
  // Texts and bar codes: the text with [expression] parts; pictures: an
  // expression giving the picture's bytes (a BLOB field).
  std::string value;
  std::string file;     // a picture from a file beside the template
  std::string image;    // an embedded picture (Base64 of its bytes)
  std::string barcode;  // "code128c", "i2of5", "qr"

  // What was read, and the font the element inherited there.
  std::string raw;
  bool changed = true;
  std::string readFamily;
  double readSize = 0;
};

// A line of a band after its band statement: an element, or a line kept as
// it was (a comment, a blank line, a font statement).
struct Entry {
  bool isElement = false;
  std::string raw;
  Element element;
};

struct Band {
  BandKind kind = BandKind::Title;
  std::string name;
  std::string data;       // master and detail
  double height = 5;
  std::string condition;  // group header
  std::string parent;     // child: the band it follows
  std::vector<Entry> entries;

  std::string raw;
  bool changed = true;
  bool parentWritten = false;

  std::vector<Element*> elements();
  std::vector<const Element*> elements() const;
};

struct PageSetup {
  std::string size = "a4";  // "a4", "a5", "letter", "custom"
  bool landscape = false;
  double paperWidth = 210, paperHeight = 297;  // as the paper stands in portrait
  double left = 10, top = 10, right = 10, bottom = 10;
  double width() const { return landscape ? paperHeight : paperWidth; }
  double height() const { return landscape ? paperWidth : paperHeight; }
  // The width between the margins, where the bands lie.
  double bandWidth() const { return width() - left - right; }
};

class Model {
 public:
  // A new template: A4 portrait, 10 mm margins, no bands.
  Model();
  // Reads a template; the engine checks it first and its refusal
  // (ReportError naming the line) is passed on. `origin` is the template's
  // file, against which pictures given by file name are found.
  static Model parse(std::string_view text, std::string origin = {});
  // The template text: untouched lines as they were read, the rest written
  // by the designer.
  std::string text() const;
  // Forgets every line as it was read, so the whole text is written by the
  // designer (what a template reads as after a full round in the designer).
  void touchAll();

  const std::string& origin() const { return origin_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);
  const PageSetup& page() const { return page_; }
  void setPage(const PageSetup& page);
  // The font of the texts that name none (the template's first font statement).
  std::string defaultFamily() const;
  double defaultSize() const;

  std::vector<Band> bands;

  Band* band(std::string_view name);
  // The element by name (any band), with its band; null when absent.
  Element* element(std::string_view name, Band** band = nullptr);
  // Every band and element name, to keep new ones unique.
  bool nameTaken(std::string_view name) const;
  // `prefix` followed by the first number that makes a free name.
  std::string freeName(std::string_view prefix) const;
  // Renames a band or an element: the children naming the band follow.
  // False when the name is taken or not a plain word of letters, digits and "_".
  bool rename(std::string_view from, const std::string& to);
  static bool validName(std::string_view name);

 private:
  struct HeadLine {
    enum Kind { Raw, Report, Page };
    Kind kind = Raw;
    std::string raw;
    bool changed = false;
  };
  std::vector<HeadLine> head_;
  std::string origin_;
  std::string name_;
  PageSetup page_;
  bool finalNewline_ = true;
};

// An element's statement as the designer writes it (`family`/`size` written
// when they differ from the inherited font given).
std::string elementStatement(const Element& e, const std::string& family, double size);
// Reads one element statement ("text Nome x=... value=...") with the font the
// element inherits; throws ReportError when it is not one.
Element parseElement(const std::string& line, const std::string& family, double size);

}  // namespace orvane::platform::report::designer
