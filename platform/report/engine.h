#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "platform/report/pdfwriter.h"

namespace orvane::platform::db {
class Dataset;
}

// The banded report engine. A template (our own declarative text, described in
// platform/report/README.md) lays out bands of objects; a Report binds named
// datasets, variables and functions to one template and prepares a Document of
// pages, which goes to a PDF file, a page image, the printer or the preview.
// Nothing in a template runs as code: its expressions only read fields,
// variables and the functions the caller registers.
namespace orvane::platform::report {

// A function that templates may call by name: it receives the evaluated
// arguments and returns a value. Errors it throws stop the preparation.
using ReportFunction = std::function<core::Value(const std::vector<core::Value>& args)>;

// Functions by name, compared without regard to case.
// How the designer offers a function: its declaration, the category it is
// listed under and the line that says what it gives.
struct FunctionInfo {
  std::string declaration;
  std::string category;
  std::string description;
};

class FunctionSet {
 public:
  void add(std::string name, ReportFunction fn, FunctionInfo info = {});
  const ReportFunction* find(std::string_view name) const;
  // What `add` was told of the function; null for a name not in the set.
  const FunctionInfo* info(std::string_view name) const;
  // The names, in the order they were added.
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string name;
    ReportFunction fn;
    FunctionInfo info;
  };
  std::vector<Entry> fns_;
};

// Sets offered to every report: a name a report's own set lacks is looked up
// in these, in the order they were registered. A library of template functions
// registers its set once when it is loaded, so the same functions reach the
// print form, the designer and the printed fiscal forms alike.
void registerModule(const FunctionSet* set);
const ReportFunction* findInModules(std::string_view name);

// Files read whole to print: a template up to kMaxTemplateBytes, a picture (a logo)
// up to kMaxPictureBytes. readFileBounded gives the bytes of `file`, or throws
// ReportError naming it ("<what> "<file>" maior que N MB.") when it is larger than
// `limit`, before it is read whole, and ("<what> não encontrado: <file>") when it cannot
// be opened.
inline constexpr std::uintmax_t kMaxTemplateBytes = std::uintmax_t{32} << 20;
inline constexpr std::uintmax_t kMaxPictureBytes = std::uintmax_t{16} << 20;
std::string readFileBounded(const std::filesystem::path& file, std::uintmax_t limit, std::string_view what);

// A parsed template. Parsing checks the syntax; names are checked when a
// report is prepared. Copies share the parsed text and its fonts.
class Template {
 public:
  // Throws ReportError naming the line and what is wrong.
  static Template parse(std::string_view text, std::string_view origin = {});
  static Template load(const std::filesystem::path& file);
  // The names of the template's objects and bands, in order.
  std::vector<std::string> objectNames() const;

  struct Impl;
  std::shared_ptr<const Impl> impl;
};

// What a before-print hook may change of one object as it is placed.
struct ObjectState {
  std::string name;
  std::string text;  // a text object's text, a bar code's value
  bool visible = true;
  // With `visible` false in a band's hook: the band keeps its place (its
  // height is taken, a new page started when it does not fit) and prints
  // nothing, nor do its children.
  bool keepSpace = false;
  // A picture object's picture: encoded bytes (PNG, BMP, PBM...) that replace what
  // the template gives; empty keeps it.
  std::string picture;
};

struct PrintOptions {
  std::string printerName;  // empty: the default printer
  int copies = 1;
  bool dialog = false;  // the printer dialog first
};

struct PreviewOptions {
  std::string title;
  int copies = 1;  // what printing from the preview prints
  bool pageWidth = true;  // zoom to the page width
};

// Prepared pages. Page numbers count over every page of the document, so a
// document made of appended reports counts "N of M" over all of them.
class Document {
 public:
  Document();
  int pageCount() const;
  double pageWidth(int page) const;   // mm
  double pageHeight(int page) const;  // mm
  void append(const Document& other);
  // Throws ReportError when the file cannot be written (nothing is left behind).
  // `aCadaPagina`, when given, is called before each page is written with its
  // number (from 1) and the page count: a long file shows its progress.
  void writePdf(const std::filesystem::path& file, const PdfInfo& info,
                const std::function<void(int pagina, int paginas)>& aCadaPagina = {}) const;
  // One page as a PNG picture at `dpi` dots per inch.
  std::vector<unsigned char> pagePng(int page, int dpi) const;
  // One page as a JPEG picture at `dpi` dots per inch, `quality` 0 to 100 (out
  // of range values are clamped), in shades of grey when `grey`.
  std::vector<unsigned char> pageJpeg(int page, int dpi, int quality, bool grey = false) const;
  // Paints one page on a QPainter (a `void*` so this header stays Qt-free); the
  // painter's device gives the resolution.
  void paintPage(int page, void* qpainter) const;

  struct Impl;
  std::shared_ptr<Impl> impl;
};

class Report {
 public:
  explicit Report(Template t);
  ~Report();
  Report(Report&&) noexcept;
  Report& operator=(Report&&) noexcept;

  // The dataset a band names by `data=`; the report reads it from its first row
  // and leaves its position moved.
  void bind(std::string name, db::Dataset& dataset);
  void setVariable(std::string name, core::Value value);
  void setFunctions(const FunctionSet* functions);
  // Called for the named object each time it is placed; a hook on a band's name
  // is called as the band is about to print, and a band it makes invisible
  // prints nothing, its children neither.
  void onBeforePrint(std::string objectName, std::function<void(ObjectState&)> hook);
  // Called with the page's number (from 1) each time prepare() starts a page.
  void onPage(std::function<void(int pagina)> aCadaPagina);
  // Checks every name the template uses (datasets, fields, variables,
  // functions, objects of the hooks) without laying anything out: what the
  // designer asks before it saves. Throws ReportError naming what is unknown.
  void check();
  // Checks every name the template uses (datasets, fields, variables,
  // functions, objects of the hooks) before anything is laid out, then lays
  // out the pages. Throws ReportError naming what is unknown or wrong.
  Document prepare();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The preview, behind an interface so tests take the pages. The default one is
// Qt's print-preview dialog (a QApplication is needed); it is modal.
class Previewer {
 public:
  virtual ~Previewer() = default;
  virtual void preview(const Document& document, const PreviewOptions& options) = 0;
};
// Installs the previewer used by preview(); null restores the default.
void setPreviewer(Previewer* previewer);
void preview(const Document& document, const PreviewOptions& options);

// The default printer's name; empty when the machine has no printer.
std::string defaultPrinterName();
// Prints on the named or default printer (with its dialog when asked); throws
// ReportError without a printer. A cancelled dialog prints nothing.
void print(const Document& document, const PrintOptions& options);
// True when the machine has a printer installed.
bool printerInstalled();
// The printed form of an authorised document: previewed when `previewFirst`
// or when the machine has no printer (the person sees it and may save it as a
// PDF from the preview), printed otherwise. A missing printer never stops what
// follows the authorisation.
void printOrPreview(const Document& document, const PrintOptions& print, const PreviewOptions& preview,
                    bool previewFirst);

}  // namespace orvane::platform::report
