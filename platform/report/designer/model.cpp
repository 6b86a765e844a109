// The designer's template: read line by line with the engine's own statement
// reader, written back line by line.
#include "platform/report/designer/model.h"

#include <cctype>
#include <cmath>

#include "core/text.h"
#include "platform/report/internal.h"

namespace orvane::platform::report::designer {

namespace {

// Reads a report template into bands and elements and writes it back so that untouched lines keep
// their exact text. Parsing stores each raw line beside its decoded values, and edits set a
// changed flag. Writing emits the raw line unless that flag is set or its surroundings have
// altered its meaning. Reading and writing both follow the font statements from the same starting
// font, because elements inherit family and size from the lines above them. Names are compared
// without regard to case throughout.
struct Kinds {
  BandKind kind;
  const char* keyword;
  const char* caption;
};
const Kinds kBands[] = {{BandKind::Title, "title", "Título do Relatório"},
                        {BandKind::PageHeader, "pageheader", "Cabeçalho da Página"},
                        {BandKind::PageFooter, "pagefooter", "Rodapé da Página"},
                        {BandKind::Header, "header", "Cabeçalho"},
                        {BandKind::Master, "master", "Dados Mestre"},
                        {BandKind::Detail, "detail", "Dados Detalhe"},
                        {BandKind::Footer, "footer", "Rodapé"},
                        {BandKind::GroupHeader, "groupheader", "Cabeçalho de Grupo"},
                        {BandKind::GroupFooter, "groupfooter", "Rodapé de Grupo"},
                        {BandKind::Child, "child", "Filha"},
                        {BandKind::Summary, "summary", "Sumário"}};

// The font in force before any font statement. parse() and text() must start from the same pair,
// or elements without a size of their own would look changed.
const char* const kEngineFamily = "DejaVu Sans";
constexpr double kEngineSize = 9;

// Written numbers carry at most three decimals, so 12.34567 goes out as 12.346.
std::string num(double v) { return core::formatDouble(std::round(v * 1000) / 1000); }

bool same(double a, double b) { return std::fabs(a - b) < 1e-9; }

// A value as the engine's statement reader takes it back.
std::string quoted(const std::string& v, bool always = false) {
  // An empty value needs quotes, and so does one with a blank, a tab, a quote or an equals sign.
  // Inner quotes are doubled: say "x" becomes "say ""x""".
  bool plain = !always && !v.empty();
  for (char c : v) plain = plain && c != ' ' && c != '\t' && c != '"' && c != '=';
  if (plain) return v;
  return "\"" + core::replaceAll(v, "\"", "\"\"") + "\"";
}

std::string valueOf(const Statement& st, const char* key) {
  auto it = st.values.find(key);
  return it == st.values.end() ? std::string() : it->second;
}

double numberOf(const Statement& st, const char* key, double def) {
  auto it = st.values.find(key);
  // The default stands only for a missing key; a key that is present is parsed whatever it holds.
  return it == st.values.end() ? def : core::parseDouble(it->second);
}

// The inherited font after a font statement.
void applyFont(const std::string& trimmed, std::string& family, double& size) {
  const Statement st = splitStatement(trimmed, {}, 0);
  // A font statement may name just one of the two: after "font size=12" the family stays as it
  // was.
  if (st.values.count("family")) family = valueOf(st, "family");
  size = numberOf(st, "size", size);
}

bool isFontLine(const std::string& trimmed) {
  if (trimmed.empty() || trimmed[0] == '#') return false;
  const std::size_t e = trimmed.find_first_of(" \t");
  // Without a blank e is npos and substr takes the whole line, so a bare "font" counts too.
  return core::lowerAscii(trimmed.substr(0, e)) == "font";
}

// Expects the size in lower case. Any other word, "a4" and "custom" among them, gives the A4
// measures.
void paperOf(const std::string& size, double& w, double& h) {
  if (size == "a5") {
    w = 148;
    h = 210;
  } else if (size == "letter") {
    w = 215.9;
    h = 279.4;
  } else {
    w = 210;
    h = 297;
  }
}

std::string pageStatement(const PageSetup& p) {
  std::string s = "page size=";
  double w, h;
  paperOf(p.size, w, h);
  // The size word alone is enough only if the measures match it. A page read as A4 with width=200
  // is therefore written as custom with both measures.
  const bool standard = p.size != "custom" && same(w, p.paperWidth) && same(h, p.paperHeight);
  if (standard) {
    s += p.size == "a4" ? "A4" : p.size == "a5" ? "A5" : "letter";
  } else {
    s += "custom width=" + num(p.paperWidth) + " height=" + num(p.paperHeight);
  }
  s += std::string(" orientation=") + (p.landscape ? "landscape" : "portrait");
  s += " margins=" + num(p.left) + "," + num(p.top) + "," + num(p.right) + "," + num(p.bottom);
  return s;
}

std::string bandStatement(const Band& b, const std::string& previous) {
  std::string s = std::string("band ") + bandKeyword(b.kind) + " " + b.name;
  if (b.kind == BandKind::Master || b.kind == BandKind::Detail) s += " data=" + quoted(b.data);
  s += " height=" + num(b.height);
  if (b.kind == BandKind::GroupHeader) s += " condition=" + quoted(b.condition, true);
  // A child belongs to the band before it unless told otherwise, so parent= is written only when
  // that band is another one.
  if (b.kind == BandKind::Child && !core::equalsIgnoreCase(b.parent, previous)) s += " parent=" + b.parent;
  return s;
}

}  // namespace

const char* bandKeyword(BandKind k) {
  for (const Kinds& b : kBands)
    if (b.kind == k) return b.keyword;
  return "title";
}
const char* bandCaption(BandKind k) {
  for (const Kinds& b : kBands)
    if (b.kind == k) return b.caption;
  return "";
}
// Leaves out untouched when the keyword is unknown.
bool bandFromKeyword(std::string_view keyword, BandKind& out) {
  for (const Kinds& b : kBands)
    if (core::equalsIgnoreCase(b.keyword, keyword)) {
      out = b.kind;
      return true;
    }
  return false;
}
const char* elementKeyword(ElementKind k) {
  switch (k) {
    case ElementKind::Text: return "text";
    case ElementKind::Line: return "line";
    case ElementKind::Box: return "box";
    case ElementKind::Picture: return "picture";
    case ElementKind::Barcode: return "barcode";
  }
  return "text";
}

// The pointers lead into entries and hold only until that vector grows, shrinks or is replaced.
// Comments, blank lines and font statements are passed over.
std::vector<Element*> Band::elements() {
  std::vector<Element*> out;
  for (Entry& e : entries)
    if (e.isElement) out.push_back(&e.element);
  return out;
}
std::vector<const Element*> Band::elements() const {
  std::vector<const Element*> out;
  for (const Entry& e : entries)
    if (e.isElement) out.push_back(&e.element);
  return out;
}

// family and size are the font in force at this line. A line with fewer than two words, or with an
// unknown keyword, throws ReportError.
Element parseElement(const std::string& line, const std::string& family, double size) {
  const Statement st = splitStatement(core::trimBlanks(line), {}, 0);
  Element e;
  if (st.words.size() < 2) throw ReportError("Elemento sem nome: " + line);
  const std::string kw = core::lowerAscii(st.words[0]);
  if (kw == "text") e.kind = ElementKind::Text;
  else if (kw == "line") e.kind = ElementKind::Line;
  else if (kw == "box") e.kind = ElementKind::Box;
  else if (kw == "picture") e.kind = ElementKind::Picture;
  else if (kw == "barcode") e.kind = ElementKind::Barcode;
  else throw ReportError("Não é um elemento: " + line);
  e.name = st.words[1];
  // The first two words are the keyword and the name; the rest are switches, and unknown ones are
  // ignored.
  for (std::size_t i = 2; i < st.words.size(); ++i) {
    const std::string w = core::lowerAscii(st.words[i]);
    if (w == "bold") e.bold = true;
    else if (w == "italic") e.italic = true;
    else if (w == "wrap") e.wrap = true;
    else if (w == "stretch") e.stretch = true;
    else if (w == "shrink") e.shrink = true;
    else if (w == "border") e.border = true;
  }
  e.x = numberOf(st, "x", 0);
  e.y = numberOf(st, "y", 0);
  e.w = numberOf(st, "w", 0);
  e.h = numberOf(st, "h", 0);
  e.family = st.values.count("family") ? valueOf(st, "family") : family;
  e.size = numberOf(st, "size", size);
  e.align = core::lowerAscii(valueOf(st, "align"));
  e.valign = core::lowerAscii(valueOf(st, "valign"));
  // Remembers that the width was given, so an explicit linewidth=0.2 survives a rewrite although
  // it equals the default.
  e.lineWidthWritten = st.values.count("linewidth") != 0;
  e.lineWidth = numberOf(st, "linewidth", 0.2);
  e.color = core::lowerAscii(valueOf(st, "color"));
  e.value = valueOf(st, "value");
  e.file = valueOf(st, "file");
  e.image = valueOf(st, "image");
  e.barcode = core::lowerAscii(valueOf(st, "type"));
  // The inherited font is kept next to the element's own, so that text() can tell whether the raw
  // line would still mean the same at its present place.
  e.readFamily = family;
  e.readSize = size;
  return e;
}

// family and size are the font in force where the line will stand, and only differences from it
// are written: a 9 point text under a 9 point font gets no size=, under a 12 point font it gets
// size=9.
std::string elementStatement(const Element& e, const std::string& family, double size) {
  std::string s = std::string(elementKeyword(e.kind)) + " " + e.name + " x=" + num(e.x) + " y=" + num(e.y) +
                  " w=" + num(e.w) + " h=" + num(e.h);
  if (e.bold) s += " bold";
  if (e.italic) s += " italic";
  if (e.wrap) s += " wrap";
  if (e.stretch) s += " stretch";
  if (e.shrink) s += " shrink";
  if (e.border) s += " border";
  const bool text = e.kind == ElementKind::Text;
  if (text) {
    if (!same(e.size, size)) s += " size=" + num(e.size);
    if (e.family != family) s += " family=" + quoted(e.family);
    if (!e.align.empty()) s += " align=" + e.align;
    if (!e.valign.empty()) s += " valign=" + e.valign;
  }
  const bool lines = text || e.kind == ElementKind::Line || e.kind == ElementKind::Box;
  if (lines && (e.lineWidthWritten || !same(e.lineWidth, 0.2))) s += " linewidth=" + num(e.lineWidth);
  if (lines && !e.color.empty()) s += " color=" + e.color;
  switch (e.kind) {
    case ElementKind::Text: s += " value=" + quoted(e.value, true); break;
    case ElementKind::Barcode: s += " type=" + e.barcode + " value=" + quoted(e.value, true); break;
    case ElementKind::Picture:
      // Only one source is written: a file comes before an image, and an image before a value.
      if (!e.file.empty()) s += " file=" + quoted(e.file);
      else if (!e.image.empty()) s += " image=" + quoted(e.image);
      else if (!e.value.empty()) s += " value=" + quoted(e.value, true);
      break;
    default: break;
  }
  return s;
}

// A new model has a page line with no raw text behind it, so it is marked as changed and written
// from page_.
Model::Model() {
  HeadLine p;
  p.kind = HeadLine::Page;
  p.changed = true;
  head_.push_back(p);
}

Model Model::parse(std::string_view text, std::string origin) {
  // Has to run before the rest, which takes the words of a band line and the four margins by
  // index. It also needs origin before that is moved from below.
  Template::parse(text, origin);  // the engine's own check, with its messages
  Model d;
  // Drops the page line of the constructor, which would otherwise be added to the one read from
  // the text.
  d.head_.clear();
  d.origin_ = std::move(origin);
  std::vector<std::string> lines;
  std::size_t p = 0;
  // The comparison includes the end, so a text ending in a newline yields one last empty piece:
  // "a\nb\n" gives "a", "b" and "". The piece is removed below and finalNewline_ remembers it.
  while (p <= text.size()) {
    std::size_t e = text.find('\n', p);
    if (e == std::string_view::npos) e = text.size();
    lines.emplace_back(text.substr(p, e - p));
    p = e + 1;
  }
  d.finalNewline_ = !text.empty() && text.back() == '\n';
  if (d.finalNewline_) lines.pop_back();
  std::string family = kEngineFamily;
  double size = kEngineSize;
  for (const std::string& raw : lines) {
    std::string line = raw;
    // The carriage return is dropped for decoding only; raw keeps it, so untouched lines go back
    // with their ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = core::trimBlanks(line);
    const bool kept = t.empty() || t[0] == '#';
    // The font must be updated in the order of the lines, since each element below takes what
    // holds at its own place.
    if (!kept && isFontLine(t)) applyFont(t, family, size);
    const Statement st = kept ? Statement{} : splitStatement(t, d.origin_, 0);
    const std::string kw = st.words.empty() ? std::string() : core::lowerAscii(st.words[0]);
    if (kw == "band") {
      Band b;
      bandFromKeyword(st.words[1], b.kind);
      b.name = st.words[2];
      b.data = valueOf(st, "data");
      b.height = numberOf(st, "height", 5);
      b.condition = valueOf(st, "condition");
      b.parentWritten = st.values.count("parent") != 0;
      if (b.parentWritten) {
        // Takes the parent's name as its band spells it, whatever the case in the statement. Only
        // bands already read can match.
        for (const Band& o : d.bands)
          if (core::equalsIgnoreCase(o.name, valueOf(st, "parent"))) b.parent = o.name;
      } else if (b.kind == BandKind::Child && !d.bands.empty()) {
        // A child without parent= hangs from the band just before it. parentWritten stays false,
        // so text() knows that this link depends on the order.
        b.parent = d.bands.back().name;
      }
      b.raw = raw;
      b.changed = false;
      d.bands.push_back(std::move(b));
      continue;
    }
    // Before the first band each line goes to the head. Font statements, comments and blank lines
    // keep their raw text there.
    if (d.bands.empty()) {
      HeadLine h;
      h.raw = raw;
      if (kw == "report") {
        h.kind = HeadLine::Report;
        d.name_ = valueOf(st, "name");
      } else if (kw == "page") {
        h.kind = HeadLine::Page;
        PageSetup& pg = d.page_;
        pg.size = core::lowerAscii(valueOf(st, "size"));
        if (pg.size.empty()) pg.size = "a4";
        // The named size sets both measures first, so that a width or height in the statement can
        // replace either one.
        paperOf(pg.size, pg.paperWidth, pg.paperHeight);
        pg.paperWidth = numberOf(st, "width", pg.paperWidth);
        pg.paperHeight = numberOf(st, "height", pg.paperHeight);
        pg.landscape = core::lowerAscii(valueOf(st, "orientation")) == "landscape";
        const std::string m = valueOf(st, "margins");
        if (!m.empty()) {
          const std::vector<std::string> v = core::split(m, ',');
          pg.left = core::parseDouble(core::trimBlanks(v[0]));
          pg.top = core::parseDouble(core::trimBlanks(v[1]));
          pg.right = core::parseDouble(core::trimBlanks(v[2]));
          pg.bottom = core::parseDouble(core::trimBlanks(v[3]));
        }
      }
      d.head_.push_back(std::move(h));
      continue;
    }
    Entry entry;
    entry.raw = raw;
    // Comments, blank lines and font statements inside a band become entries without an element,
    // which keeps their place between the elements.
    if (!kept && !isFontLine(t)) {
      entry.isElement = true;
      entry.element = parseElement(t, family, size);
      entry.element.raw = raw;
      entry.element.changed = false;
    }
    d.bands.back().entries.push_back(std::move(entry));
  }
  return d;
}

std::string Model::text() const {
  std::string out;
  bool first = true;
  // The newline goes before every line but the first, so the end of the text is left to
  // finalNewline_.
  auto put = [&](const std::string& line) {
    if (!first) out += '\n';
    out += line;
    first = false;
  };
  std::string family = kEngineFamily;
  double size = kEngineSize;
  // Raw lines also pass through the font tracking, as a font statement among them changes what the
  // elements after it inherit.
  auto keep = [&](const std::string& raw) {
    std::string t = raw;
    if (!t.empty() && t.back() == '\r') t.pop_back();
    t = core::trimBlanks(t);
    if (isFontLine(t)) applyFont(t, family, size);
    put(raw);
  };
  for (const HeadLine& h : head_) {
    if (h.kind == HeadLine::Raw) keep(h.raw);
    else if (!h.changed) put(h.raw);
    else if (h.kind == HeadLine::Report) put("report name=" + quoted(name_, true));
    else put(pageStatement(page_));
  }
  std::string previous;
  for (const Band& b : bands) {
    // An implied parent holds only while the same band still comes right before the child. If
    // another was put between them, the raw line would attach the child to that one, so it is
    // written anew with parent=.
    const bool parentHolds = b.kind != BandKind::Child || b.parentWritten || core::equalsIgnoreCase(b.parent, previous);
    put(!b.changed && parentHolds ? b.raw : bandStatement(b, previous));
    for (const Entry& e : b.entries) {
      if (!e.isElement) {
        keep(e.raw);
        continue;
      }
      const Element& el = e.element;
      // An unchanged element is still rewritten when its inherited font is not the one it was read
      // under. Read under size 9 and now standing below "font size=12", its raw line would turn it
      // to 12.
      const bool fontHolds = el.readFamily == family && same(el.readSize, size);
      put(!el.changed && fontHolds ? el.raw : "  " + elementStatement(el, family, size));
    }
    previous = b.name;
  }
  if (finalNewline_ && !first) out += '\n';
  return out;
}

// Makes text() build each report, page, band and element line anew from its values. Comments,
// blank lines and font statements still go out as read.
void Model::touchAll() {
  for (HeadLine& h : head_)
    if (h.kind != HeadLine::Raw) h.changed = true;
  for (Band& b : bands) {
    b.changed = true;
    for (Element* e : b.elements()) e->changed = true;
  }
}

// Marks the first report line for rewriting; where there is none, a new one goes to the top of the
// head.
void Model::setName(std::string name) {
  name_ = std::move(name);
  for (HeadLine& h : head_)
    if (h.kind == HeadLine::Report) {
      h.changed = true;
      return;
    }
  HeadLine h;
  h.kind = HeadLine::Report;
  h.changed = true;
  head_.insert(head_.begin(), h);
}

void Model::setPage(const PageSetup& page) {
  page_ = page;
  for (HeadLine& h : head_)
    if (h.kind == HeadLine::Page) {
      h.changed = true;
      return;
    }
  HeadLine h;
  h.kind = HeadLine::Page;
  h.changed = true;
  // A new page line goes right after the last report line, or to the top when there is none.
  std::size_t at = 0;
  for (std::size_t i = 0; i < head_.size(); ++i)
    if (head_[i].kind == HeadLine::Report) at = i + 1;
  head_.insert(head_.begin() + static_cast<std::ptrdiff_t>(at), h);
}

// The first font statement of the head decides. If it gives only a size, the engine's family is
// returned; font statements inside bands are not looked at.
std::string Model::defaultFamily() const {
  for (const HeadLine& h : head_) {
    const std::string t = core::trimBlanks(h.raw);
    if (h.kind == HeadLine::Raw && isFontLine(t)) {
      std::string f = kEngineFamily;
      double s = kEngineSize;
      applyFont(t, f, s);
      return f;
    }
  }
  return kEngineFamily;
}

// Follows the same rule as defaultFamily: the first font statement of the head, and 9 where it
// gives no size.
double Model::defaultSize() const {
  for (const HeadLine& h : head_) {
    const std::string t = core::trimBlanks(h.raw);
    if (h.kind == HeadLine::Raw && isFontLine(t)) {
      std::string f = kEngineFamily;
      double s = kEngineSize;
      applyFont(t, f, s);
      return s;
    }
  }
  return kEngineSize;
}

// The pointer leads into bands and is no longer valid once that vector is changed; null means no
// such band.
Band* Model::band(std::string_view name) {
  for (Band& b : bands)
    if (core::equalsIgnoreCase(b.name, name)) return &b;
  return nullptr;
}

Element* Model::element(std::string_view name, Band** owner) {
  for (Band& b : bands)
    for (Element* e : b.elements())
      if (core::equalsIgnoreCase(e->name, name)) {
        // owner may be null, and it is set only when the element is found.
        if (owner) *owner = &b;
        return e;
      }
  return nullptr;
}

// Bands and elements share one set of names, so a band called Total also blocks an element called
// total.
bool Model::nameTaken(std::string_view name) const {
  for (const Band& b : bands) {
    if (core::equalsIgnoreCase(b.name, name)) return true;
    for (const Element* e : b.elements())
      if (core::equalsIgnoreCase(e->name, name)) return true;
  }
  return false;
}

std::string Model::freeName(std::string_view prefix) const {
  // Counts from 1 and takes the first gap: with Text1 and Text3 in use, the prefix Text gives
  // Text2.
  for (int i = 1;; ++i) {
    const std::string n = std::string(prefix) + std::to_string(i);
    if (!nameTaken(n)) return n;
  }
}

bool Model::validName(std::string_view name) {
  // The cast matters because the character functions are undefined for negative values, which
  // bytes of accented letters can be where char is signed.
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

bool Model::rename(std::string_view from, const std::string& to) {
  if (!validName(to)) return false;
  // A change of case alone is let through, since the name found as taken would be the item's own.
  if (!core::equalsIgnoreCase(from, to) && nameTaken(to)) return false;
  if (Band* b = band(from)) {
    // Children are pointed to the new name before the band takes it, because from may be a view of
    // b->name and would change with it. They are marked as changed so that their lines are written
    // anew.
    for (Band& c : bands)
      if (c.kind == BandKind::Child && core::equalsIgnoreCase(c.parent, from)) {
        c.parent = to;
        c.changed = true;
      }
    b->name = to;
    b->changed = true;
    return true;
  }
  // Bands are tried first, and an element is looked for only when no band has the name. If neither
  // has it, nothing changes and the result is false.
  if (Element* e = element(from)) {
    e->name = to;
    e->changed = true;
    return true;
  }
  return false;
}

}  // namespace orvane::platform::report::designer
