// Preparing a report: the names of the template are resolved against the bound
// datasets, variables and functions, then the bands are laid out page by page.
#include <QFontMetricsF>
#include <QImage>

#include <unordered_map>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/internal.h"

namespace orvane::platform::report {

// Datasets and the function set are held as plain pointers, so whoever binds them must keep them
// alive for as long as check() or prepare() may run.
struct Report::Impl {
  Template t;
  std::vector<std::pair<std::string, db::Dataset*>> data;
  std::vector<std::pair<std::string, core::Value>> vars;
  const FunctionSet* functions = nullptr;
  std::vector<std::pair<std::string, std::function<void(ObjectState&)>>> hooks;
  std::function<void(int)> onPage;
};

Report::Report(Template t) : impl_(std::make_unique<Impl>()) { impl_->t = std::move(t); }
Report::~Report() = default;
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;

// Names match without regard to case. Binding a known name swaps the pointer in place instead of
// adding a second entry, so slotOf() finds at most one match.
void Report::bind(std::string name, db::Dataset& dataset) {
  for (auto& [n, d] : impl_->data)
    if (core::equalsIgnoreCase(n, name)) {
      d = &dataset;
      return;
    }
  impl_->data.emplace_back(std::move(name), &dataset);
}

void Report::setVariable(std::string name, core::Value value) {
  for (auto& [n, v] : impl_->vars)
    if (core::equalsIgnoreCase(n, name)) {
      v = std::move(value);
      return;
    }
  impl_->vars.emplace_back(std::move(name), std::move(value));
}

// Null is accepted: resolve() then looks only in findInModules().
void Report::setFunctions(const FunctionSet* functions) { impl_->functions = functions; }

void Report::onPage(std::function<void(int)> aCadaPagina) { impl_->onPage = std::move(aCadaPagina); }

void Report::onBeforePrint(std::string objectName, std::function<void(ObjectState&)> hook) {
  impl_->hooks.emplace_back(std::move(objectName), std::move(hook));
}

namespace {

constexpr double kMetricsDpi = 1200;

// Text heights are measured at the PDF's resolution.
const QPaintDevice* metricsDevice() {
  // A one-pixel image is enough, since just its resolution matters: 1200 / 0.0254 + 0.5 is cut to
  // 47244 dots per metre. Measuring on it keeps heights independent of any screen.
  static QImage device = [] {
    QImage img(1, 1, QImage::Format_Mono);
    img.setDotsPerMeterX(static_cast<int>(kMetricsDpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(static_cast<int>(kMetricsDpi / 0.0254 + 0.5));
    return img;
  }();
  return &device;
}

// Running total of one Sum or Count expression. Each occurrence in the template gets its own, so
// the same sum placed in two bands is kept twice and reset separately. A Numeric field adds up in
// cur, exact as currency, and other number types in sum.
struct Accumulator {
  int slot = -1;
  int field = -1;
  int owner = -1;  // the band in which the aggregate stands
  bool currency = false;
  core::Currency cur;
  double sum = 0;
  std::int64_t count = 0;
};

// Lays out one document: resolveAll() turns names into indexes, then run() walks the blocks,
// printBand() builds each band and breaks pages, and put() moves the items onto the last page. One
// object serves one pass, since the accumulators, the line number and the page position are its
// state. The constructor dereferences the template, so callers test for a missing one first.
class Layout {
 public:
  Layout(Report::Impl& r, Document::Impl& doc) : r_(r), t_(*r.t.impl), bands_(t_.bands), doc_(doc) {}

  // Only the names: what prepare() checks before it lays anything out.
  void check() { resolveAll(); }

  void run() {
    // Names come first because newPage() already builds the page header, which may use fields and
    // functions.
    resolveAll();
    newPage();
    if (t_.title >= 0) printBand(t_.title);
    for (const Block& b : t_.blocks) runBlock(b);
    if (t_.summary >= 0) printBand(t_.summary);
    // newPage() places the footer of the page it leaves, so the last page gets its footer here.
    if (t_.pageFooter >= 0) place(t_.pageFooter, footerTop());
  }

 private:
  [[noreturn]] void fail(int line, const std::string& what) {
    std::string where = t_.origin.empty() ? std::string() : t_.origin + ", ";
    throw ReportError("Modelo de relatório " + (t_.name.empty() ? std::string() : t_.name + " ") + "(" + where +
                      "linha " + std::to_string(line) + "): " + what);
  }

  // ---- names

  int slotOf(const std::string& name, int line) {
    for (std::size_t i = 0; i < r_.data.size(); ++i)
      if (core::equalsIgnoreCase(r_.data[i].first, name)) {
        if (!r_.data[i].second->active()) fail(line, "o dataset " + name + " não está aberto");
        return static_cast<int>(i);
      }
    fail(line, "dataset desconhecido: " + name);
  }

  // Writes the indexes that eval() uses into the expression. The arguments go first because Sum
  // and Count copy the dataset slot and field index from args[0]. `band` is the band that holds
  // the expression and becomes the owner of its accumulator.
  void resolve(Expr& e, int band) {
    for (Expr& a : e.args) resolve(a, band);
    switch (e.kind) {
      case Expr::Field: {
        e.slot = slotOf(e.a, e.line);
        e.fieldIndex = r_.data[e.slot].second->fieldIndex(e.b);
        if (e.fieldIndex < 0) fail(e.line, "campo desconhecido: " + e.a + "." + e.b);
        break;
      }
      case Expr::FieldByName: e.slot = slotOf(e.a, e.line); break;
      case Expr::Variable: {
        for (std::size_t i = 0; i < r_.vars.size(); ++i)
          if (core::equalsIgnoreCase(r_.vars[i].first, e.a)) e.slot = static_cast<int>(i);
        if (e.slot < 0) fail(e.line, "variável desconhecida: " + e.a);
        break;
      }
      case Expr::Call: {
        const ReportFunction* f = r_.functions ? r_.functions->find(e.a) : nullptr;
        // The report's own functions win over a module function of the same name.
        if (!f) f = findInModules(e.a);
        if (!f) fail(e.line, "função desconhecida: " + e.a);
        e.slot = static_cast<int>(calls_.size());
        calls_.push_back(f);
        break;
      }
      case Expr::Sum:
      case Expr::Count: {
        Accumulator a;
        a.slot = e.args[0].slot;
        a.field = e.args[0].fieldIndex;
        a.owner = band;
        const db::FieldType type = r_.data[a.slot].second->fieldDef(a.field).type;
        a.currency = type == db::FieldType::Numeric;
        e.slot = static_cast<int>(accs_.size());
        accs_.push_back(a);
        break;
      }
      default: break;
    }
  }

  void resolveAll() {
    // A hook whose name matches no band or object stops the report here, before anything is laid
    // out, instead of silently not running.
    for (const auto& [name, hook] : r_.hooks) {
      bool found = false;
      for (const BandDef& b : bands_) {
        found = found || core::equalsIgnoreCase(b.name, name);
        for (const ObjectDef& o : b.objects) found = found || core::equalsIgnoreCase(o.name, name);
      }
      if (!found) throw ReportError("Objeto desconhecido no modelo de relatório: " + name);
    }
    for (std::size_t b = 0; b < bands_.size(); ++b) {
      BandDef& band = bands_[b];
      // Only bands with a dataset get an entry; runBlock() relies on one for the band of each
      // block.
      if (!band.data.empty()) dataSlot_[static_cast<int>(b)] = slotOf(band.data, band.line);
      if (band.expr) resolve(*band.expr, static_cast<int>(b));
      // The maps hold pointers into r_.hooks and into the objects of bands_, so neither list may
      // change while this Layout is in use. When two hooks carry the same name, the later one
      // replaces the earlier.
      for (const auto& [name, hook] : r_.hooks)
        if (core::equalsIgnoreCase(band.name, name)) bandHooks_[static_cast<int>(b)] = &hook;
      for (ObjectDef& o : band.objects) {
        for (Content::Part& p : o.content.parts)
          if (p.expr) resolve(*p.expr, static_cast<int>(b));
        for (const auto& [name, hook] : r_.hooks)
          if (core::equalsIgnoreCase(o.name, name)) hooks_[&o] = &hook;
      }
    }
  }

  // ---- values

  core::Value eval(const Expr& e) {
    switch (e.kind) {
      case Expr::Literal: return e.literal;
      case Expr::Field: return r_.data[e.slot].second->field(e.fieldIndex).value();
      case Expr::FieldByName: {
        // The field's name is itself computed, so an unknown one shows up only while bands are
        // being built, not in check().
        const std::string nome = core::displayText(eval(e.args[0]));
        const int i = r_.data[e.slot].second->fieldIndex(nome);
        if (i < 0) fail(e.line, "campo desconhecido: " + e.a + "." + nome);
        return r_.data[e.slot].second->field(i).value();
      }
      case Expr::Variable: return r_.vars[e.slot].second;
      case Expr::Call: {
        std::vector<core::Value> args;
        args.reserve(e.args.size());
        for (const Expr& a : e.args) args.push_back(eval(a));
        try {
          // A ReportError passes unchanged because it already carries its own message; other
          // standard exceptions are rethrown with the function's name and the template line.
          return (*calls_[e.slot])(args);
        } catch (const ReportError&) {
          throw;
        } catch (const std::exception& ex) {
          fail(e.line, e.a + ": " + ex.what());
        }
      }
      case Expr::Sum: {
        const Accumulator& a = accs_[e.slot];
        if (a.currency) return a.cur;
        return a.sum;
      }
      case Expr::Count: return accs_[e.slot].count;
      case Expr::Page:
      case Expr::TotalPages: return static_cast<std::int64_t>(pageNo_);
      case Expr::Line: return static_cast<std::int64_t>(line_);
    }
    return core::Null{};
  }

  // Joins the literal parts and the values into one string. Page counters that stand alone as a
  // part become control characters instead of numbers, and `marks` reports that at least one is
  // present; it is not cleared here, so the caller starts it at false.
  QString text(const Content& c, bool& marks) {
    std::string out;
    for (const Content::Part& p : c.parts) {
      if (!p.expr) {
        out += p.literal;
      } else if (p.expr->kind == Expr::TotalPages) {
        // The total is unknown until the last page is laid out, so the text carries the same
        // character as kTotalPagesMark.
        out += "\x1D";
        marks = true;
      } else if (p.expr->kind == Expr::Page) {
        out += "\x1C";
        marks = true;
      } else {
        out += core::displayText(eval(*p.expr));
      }
    }
    return qs(out);
  }

  // Adds the current row of the dataset to each accumulator on it, so it must run once per row,
  // after the move to that row. A null field raises the count but adds nothing to the sum.
  void accumulate(int slot) {
    for (Accumulator& a : accs_) {
      if (a.slot != slot) continue;
      ++a.count;
      const core::Value v = r_.data[slot].second->field(a.field).value();
      if (const auto* c = std::get_if<core::Currency>(&v)) a.cur += *c;
      else if (const auto* d = std::get_if<double>(&v)) a.sum += *d;
      else if (const auto* i = std::get_if<std::int32_t>(&v)) a.sum += *i;
      else if (const auto* l = std::get_if<std::int64_t>(&v)) a.sum += static_cast<double>(*l);
      if (a.currency) a.sum = a.cur.toDouble();
    }
  }

  // Clears the accumulators that stand in one band. A negative owner means the block has no such
  // band, and nothing is cleared.
  void reset(int owner) {
    if (owner < 0) return;
    for (Accumulator& a : accs_)
      if (a.owner == owner) {
        a.cur = {};
        a.sum = 0;
        a.count = 0;
      }
  }

  // ---- placing

  double footerTop() const {
    const double h = t_.pageFooter >= 0 ? bands_[t_.pageFooter].height : 0;
    return t_.pageHeight - t_.bottom - h;
  }

  // The band's objects laid out from y = 0; returns the band's height.
  double build(int b, std::vector<PageItem>& items) {
    const BandDef& band = bands_[b];
    double height = band.height;
    items.clear();
    for (const ObjectDef& o : band.objects) {
      PageItem it;
      // The left margin is added here, while y stays relative to the band until put() shifts it.
      it.rect = QRectF(t_.left + o.x, o.y, o.w, o.h);
      it.lineWidth = o.lineWidth;
      it.color = o.color;
      ObjectState state;
      const bool hooked = hooks_.count(&o) != 0;
      switch (o.kind) {
        case ObjectDef::Text: it.kind = PageItem::Text; break;
        case ObjectDef::Line: it.kind = PageItem::Line; break;
        case ObjectDef::Box: it.kind = PageItem::Box; break;
        case ObjectDef::Picture: it.kind = PageItem::Picture; break;
        case ObjectDef::Barcode: it.kind = PageItem::Bars; break;
      }
      bool marks = false;
      if (o.kind == ObjectDef::Text || o.kind == ObjectDef::Barcode) it.text = text(o.content, marks);
      if (hooked) {
        state.name = o.name;
        // The hook receives the evaluated text, with page counters still as marks, and whatever it
        // leaves in state.text is what prints.
        state.text = it.text.toStdString();
        (*hooks_.at(&o))(state);
        // A hidden object is skipped before it can stretch the band.
        if (!state.visible) continue;
        it.text = qs(state.text);
        // A picture set by the hook takes the place of the template's. If its bytes cannot be
        // decoded the object is dropped, with no return to the template's picture.
        if (o.kind == ObjectDef::Picture && !state.picture.empty()) {
          if (!it.picture.loadFromData(reinterpret_cast<const uchar*>(state.picture.data()),
                                       static_cast<int>(state.picture.size())))
            continue;
          it.totalPages = marks;
          items.push_back(std::move(it));
          continue;
        }
      }
      it.totalPages = marks;
      if (o.kind == ObjectDef::Text) {
        // A carriage return, alone or before a line feed, breaks the line as a
        // line feed does (documents mark their breaks either way).
        it.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        it.font = t_.fonts[o.font];
        it.flags = o.align;
        if (o.shrink && !it.text.isEmpty()) {
          // Smaller by quarter points until the text fits its box, down to half
          // the template's size; a stretching text only needs each of its lines
          // to fit the width, since its band grows for the lines.
          const double k = kMetricsDpi / 25.4;
          const double tamanho = it.font.pointSizeF();
          // Without word wrap, a line too long for the box shows up as extra width; with it, the
          // line would fold and no reduction would be seen.
          const int flags = o.stretch ? (o.align & ~Qt::TextWordWrap) : o.align;
          // A 10 point font is tried at 10, 9.75 and so on down to 5. If none fits, the last size
          // tried stays.
          for (double t = tamanho; t >= tamanho / 2; t -= 0.25) {
            it.font.setPointSizeF(t);
            QFontMetricsF fm(it.font, metricsDevice());
            const QRectF need = fm.boundingRect(QRectF(0, 0, o.w * k, 1e7), flags, it.text);
            if (need.width() <= o.w * k + 0.01 && (o.stretch || need.height() <= it.rect.height() * k + 0.01)) break;
          }
        }
        if (o.stretch && !it.text.isEmpty()) {
          const double k = kMetricsDpi / 25.4;
          QFontMetricsF fm(it.font, metricsDevice());
          // The huge height lets the wrapped text take all the lines it needs; only its width is
          // limited.
          const QRectF need = fm.boundingRect(QRectF(0, 0, o.w * k, 1e7), o.align, it.text);
          // Back to mm, with half a millimetre to spare: 472 units give about 9.99, so 10.49. The
          // box only grows, and this runs after the shrinking so that the final font is measured.
          const double h = need.height() / k + 0.5;
          if (h > it.rect.height()) it.rect.setHeight(h);
        }
        if (o.border) {
          // The frame copies the rectangle after stretching, so it encloses the grown text, and is
          // pushed second to be a separate item on top of it.
          PageItem box;
          box.kind = PageItem::Box;
          box.rect = it.rect;
          box.lineWidth = o.lineWidth;
          box.color = o.color;
          items.push_back(it);
          items.push_back(box);
          height = std::max(height, o.y + it.rect.height());
          continue;
        }
        height = std::max(height, o.y + it.rect.height());
      } else if (o.kind == ObjectDef::Picture) {
        if (!o.picture.isNull()) {
          it.picture = o.picture;
        } else if (o.content.empty()) {
          continue;
        } else {
          // Only the first part of the content is evaluated, and it must give the encoded image as
          // a blob or string. Empty or undecodable bytes leave the object out without an error.
          const core::Value v = eval(*o.content.parts.front().expr);
          std::string bytes;
          if (const auto* bl = std::get_if<core::Blob>(&v)) bytes = bl->bytes;
          else if (const auto* s = std::get_if<std::string>(&v)) bytes = *s;
          if (bytes.empty() ||
              !it.picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
            continue;
        }
      } else if (o.kind == ObjectDef::Barcode) {
        const std::string v = it.text.toStdString();
        // An empty value prints no barcode, while one the encoder rejects stops the report with
        // the object's name and line.
        if (v.empty()) continue;
        try {
          it.bars = std::make_shared<const BarcodeShape>(o.barcode == "qr"         ? qrCodeShape(v)
                                                         : o.barcode == "code128c" ? code128cShape(v)
                                                                                   : interleaved2of5Shape(v));
        } catch (const ReportError& e) {
          fail(o.line, o.name + ": " + e.what());
        }
      }
      items.push_back(std::move(it));
    }
    return height;
  }

  // Puts a band at a fixed height without touching y_ or checking for room, as page footers need.
  void place(int b, double y) {
    std::vector<PageItem> items;
    build(b, items);
    put(items, y);
  }

  void put(std::vector<PageItem>& items, double y) {
    Page& page = doc_.pages.back();
    for (PageItem& it : items) {
      it.rect.translate(0, y);
      page.items.push_back(std::move(it));
    }
  }

  void printBand(int b) {
    // A hook on the band's name decides whether it prints, with its children.
    if (auto hb = bandHooks_.find(b); hb != bandHooks_.end()) {
      ObjectState state;
      state.name = bands_[b].name;
      (*hb->second)(state);
      if (!state.visible) {
        if (state.keepSpace) {
          const double h = bands_[b].height;
          // A hidden band that keeps its space takes the template's height, since it is not built,
          // and may itself start a page.
          if (y_ + h > footerTop() + 1e-6 && !fresh_) newPage();
          y_ += h;
          fresh_ = false;
        }
        return;
      }
    }
    std::vector<PageItem> items;
    // When the band does not fit, this result is thrown away and built anew, so object hooks can
    // run twice for one row and should give the same answer each time.
    const double h = build(b, items);
    // With the limit at 272, a 20 mm band at y 255 would end at 275 and moves to a new page. On a
    // fresh page it prints even if too tall, since another page would offer no more room and leave
    // a blank one behind. The small tolerance absorbs rounding.
    if (y_ + h > footerTop() + 1e-6 && !fresh_) {
      newPage();
      build(b, items);  // page counters and hooks see the new page
    }
    put(items, y_);
    y_ += h;
    fresh_ = false;
    // Children follow as bands of their own, so a page break may fall between them and their
    // parent.
    for (int c : bands_[b].children) printBand(c);
  }

  void newPage() {
    // The footer goes down before the page number rises, so it belongs to the page being left.
    if (!doc_.pages.empty() && t_.pageFooter >= 0) place(t_.pageFooter, footerTop());
    Page p;
    p.width = t_.pageWidth;
    p.height = t_.pageHeight;
    doc_.pages.push_back(std::move(p));
    ++pageNo_;
    // Called once the page exists but before its header is built, so what the callback changes can
    // still show there.
    if (r_.onPage) r_.onPage(static_cast<int>(doc_.pages.size()));
    y_ = t_.top;
    if (t_.pageHeader >= 0) {
      std::vector<PageItem> items;
      const double h = build(t_.pageHeader, items);
      put(items, y_);
      y_ += h;
    }
    // Column headers of the blocks still running, outermost first. They are built directly rather
    // than through printBand(), which could call back into newPage().
    for (int h : reprint_) {
      std::vector<PageItem> items;
      const double hh = build(h, items);
      put(items, y_);
      y_ += hh;
    }
    // Set after the headers, so a page holding only these counts as empty.
    fresh_ = true;
  }

  // ---- data bands

  std::string key(const Expr& e) { return core::displayText(eval(e)); }

  // Prints one dataset from first to last row and calls itself for the details of each row. An
  // empty dataset prints nothing, not even its header and footer.
  void runBlock(const Block& blk) {
    const int slot = dataSlot_.at(blk.band);
    db::Dataset& ds = *r_.data[slot].second;
    if (ds.isEmpty()) return;
    // A detail block runs once per master row, so its footer starts from zero each time: rows of
    // 10 and 20 under the first master print 30, and the second master begins at 0.
    reset(blk.footer);
    const std::size_t groups = blk.groupHeaders.size();
    std::vector<std::vector<std::string>> keys;
    // All group keys are read beforehand because closing a group needs the key of the next row
    // while the dataset still stands on the current one.
    if (groups) {
      for (ds.first(); !ds.eof(); ds.next()) {
        std::vector<std::string> k;
        for (int g : blk.groupHeaders) k.push_back(key(*bands_[g].expr));
        keys.push_back(std::move(k));
      }
    }
    // Back to the first row, so that fields in the header have a row to read after the pass over
    // the keys.
    ds.first();
    if (blk.header >= 0) {
      printBand(blk.header);
      // Added only after printing; otherwise a page break caused by the header itself would print
      // it twice.
      reprint_.push_back(blk.header);
    }
    // Details count their own lines from 1, so the outer number is put back when this block ends.
    const int outerLine = line_;
    line_ = 0;
    std::size_t row = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++row) {
      if (groups) {
        std::size_t level = 0;
        // Finds the outermost level whose key changed and opens it with all levels inside it. From
        // (A,1) to (A,2) only the inner group opens; from (A,1) to (B,1) both do, though the inner
        // key is equal. The first row opens every level.
        if (row > 0)
          while (level < groups && keys[row][level] == keys[row - 1][level]) ++level;
        for (std::size_t l = level; l < groups; ++l) {
          reset(blk.groupFooters[l]);
          printBand(blk.groupHeaders[l]);
        }
      }
      ++line_;
      // Comes before the band prints, so a running total in it includes the current row, and after
      // the group resets, so the row counts towards its new group.
      accumulate(slot);
      printBand(blk.band);
      for (const Block& d : blk.details) runBlock(d);
      if (groups) {
        // The same comparison with the next row decides which groups end here; after the last row
        // all of them do.
        std::size_t level = 0;
        if (row + 1 < keys.size())
          while (level < groups && keys[row][level] == keys[row + 1][level]) ++level;
        // Inner groups close first. The decrement in the condition lets the unsigned index reach
        // 0: with two groups and level 0 it takes 1, then 0.
        for (std::size_t l = groups; l-- > level;)
          if (blk.groupFooters[l] >= 0) printBand(blk.groupFooters[l]);
      }
    }
    line_ = outerLine;
    // Removed before the footer prints, so a footer pushed to a new page does not bring the column
    // header along.
    if (blk.header >= 0) reprint_.pop_back();
    if (blk.footer >= 0) printBand(blk.footer);
  }

  Report::Impl& r_;
  const Template::Impl& t_;
  // Expressions are resolved in the copy, so the template stays unchanged and can be prepared
  // again with other datasets.
  std::vector<BandDef> bands_;  // a copy whose names are resolved
  Document::Impl& doc_;
  std::vector<const ReportFunction*> calls_;
  std::vector<Accumulator> accs_;
  std::unordered_map<int, int> dataSlot_;
  std::unordered_map<const ObjectDef*, const std::function<void(ObjectState&)>*> hooks_;
  std::unordered_map<int, const std::function<void(ObjectState&)>*> bandHooks_;
  std::vector<int> reprint_;
  double y_ = 0;
  // True while the current page holds nothing but its page header and reprinted column headers.
  bool fresh_ = true;
  int pageNo_ = 0;
  int line_ = 0;
};

}  // namespace

// Layout needs a document to refer to, so an empty one is made and discarded. No page is created
// and no hook runs, but the datasets must already be open.
void Report::check() {
  if (!impl_->t.impl) throw ReportError("Relatório sem modelo");
  Document doc;
  Layout(*impl_, *doc.impl).check();
}

// Names are resolved anew on each call, so bindings changed since the last one take effect.
Document Report::prepare() {
  if (!impl_->t.impl) throw ReportError("Relatório sem modelo");
  Document doc;
  Layout(*impl_, *doc.impl).run();
  return doc;
}

}  // namespace orvane::platform::report
