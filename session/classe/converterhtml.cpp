/*
 * Converts RTF or plain text to HTML in two stages. First RtfReader or plainChars flattens the
 * input into a vector of Char, each carrying its complete formatting, with "\r" standing for a
 * paragraph end in both cases. Then Converter walks the vector and writes a tag only where the
 * formatting changes. All RTF rules therefore stay in the reader, which keeps its position, a
 * stack of group states and the font and colour tables while it runs.
 */
#include "session/classe/converterhtml.h"

#include <cstdint>
#include <map>
#include <vector>

#include "core/text.h"

namespace orvane::app {

namespace {

// Formatting already resolved to a font name and a colour value, with no table numbers left. The
// defaults are what plain text gets: 16 half-points are 8 points.
struct Attrs {
  bool bold = false, underline = false, italic = false;
  std::string font = "Tahoma";
  int halfPoints = 16;
  std::uint32_t rgb = 0;  // 0xRRGGBB
  bool center = false, right = false;
};

struct Char {
  std::string text;  // one character (UTF-8), "\r" for a paragraph end
  Attrs attrs;
};

// The number of bytes follows the size of the code point: 0x2014 takes the third branch and
// becomes E2 80 94.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Plain text: one character per UTF-8 sequence; CR LF and LF become CR.
std::vector<Char> plainChars(std::string_view value) {
  const std::string s = core::decodeLegacyText(value);
  std::vector<Char> out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '\r' || s[i] == '\n') {
      // CR LF counts as one end, so "a\r\n\nb" gives a, two paragraph ends and b.
      i += s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
      out.push_back({"\r", {}});
      continue;
    }
    // Bytes of the form 10xxxxxx continue a character, so a multi-byte letter stays in one Char
    // and no tag can later be written inside it.
    std::size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    out.push_back({s.substr(i, j - i), {}});
    i = j;
  }
  return out;
}

// A reader of the RTF a rich-text editor saves: groups, character and paragraph
// formatting, the font and colour tables, escapes and Unicode characters; other
// destinations are skipped.
class RtfReader {
 public:
  // Keeps a view, not a copy: the text must outlive the reader.
  explicit RtfReader(std::string_view s) : s_(s) {}

  std::vector<Char> read() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c == '{') {
        ++i_;
        // Saved before the test for "\*" below, so the closing brace restores the outer
        // destination and the skipping ends with the group.
        stack_.push_back(st_);
        if (s_.substr(i_, 2) == "\\*") {
          st_.dest = Dest::Skip;
          i_ += 2;
        }
      } else if (c == '}') {
        ++i_;
        // A closing brace without an opening one is passed over and leaves the state as it is.
        if (!stack_.empty()) {
          st_ = stack_.back();
          stack_.pop_back();
        }
      } else if (c == '\\') {
        ++i_;
        control();
      } else if (c == '\r' || c == '\n') {
        // Line breaks in the RTF source are only layout; paragraph ends come from control words or
        // an escaped line break.
        ++i_;
      } else {
        ++i_;
        std::string one;
        appendUtf8(one, cp1252(static_cast<unsigned char>(c)));
        text(one);
      }
    }
    // Moves the result out, so a reader serves for one read().
    return std::move(out_);
  }

 private:
  // Where characters go: Text reaches the output, Fonts and Colors fill the tables, Skip is
  // dropped. It is part of State, so nested groups inherit it.
  enum class Dest { Text, Skip, Fonts, Colors };
  struct State {
    Dest dest = Dest::Text;
    bool bold = false, underline = false, italic = false;
    int font = -1, halfPoints = 24, color = 0, align = 0, uc = 1;
  };

  // Converts the byte to UTF-8 and decodes that again to obtain the code point. Byte 0x80 becomes
  // E2 82 AC: two extra bytes, lead & 0x0F = 2, result 0x20AC.
  static char32_t cp1252(unsigned char b) {
    std::string in(1, static_cast<char>(b));
    std::string u = core::cp1252ToUtf8(in);
    char32_t cp = 0;
    unsigned char lead = static_cast<unsigned char>(u[0]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra && k < static_cast<int>(u.size()); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(u[static_cast<std::size_t>(k)]) & 0x3F);
    return cp;
  }

  // Entered with i_ just after the backslash. A symbol is handled at once; a word is read with its
  // optional number and passed to word_. A backslash that ends the text does nothing.
  void control() {
    if (i_ >= s_.size()) return;
    char c = s_[i_];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      ++i_;
      switch (c) {
        case '\'': {
          // Two hexadecimal digits give one cp1252 byte: "e9" is 14 * 16 + 9 = 233. A character
          // that is no such digit counts as 0 and is consumed.
          int v = 0;
          for (int k = 0; k < 2 && i_ < s_.size(); ++k, ++i_) {
            char h = s_[i_];
            v = v * 16 + (h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                                           : h >= 'A' && h <= 'F' ? h - 'A' + 10 : 0);
          }
          std::string one;
          appendUtf8(one, cp1252(static_cast<unsigned char>(v)));
          text(one);
          break;
        }
        case '\\': case '{': case '}': text(std::string(1, c)); break;
        case '~': text("\xC2\xA0"); break;
        case '_': text("-"); break;
        case '*': st_.dest = Dest::Skip; break;
        case '\r': case '\n': paragraph(); break;
        default: break;
      }
      return;
    }
    std::size_t b = i_;
    while (i_ < s_.size() && ((s_[i_] >= 'a' && s_[i_] <= 'z') || (s_[i_] >= 'A' && s_[i_] <= 'Z'))) ++i_;
    std::string word(s_.substr(b, i_ - b));
    bool hasParam = false, negative = false;
    long param = 0;
    if (i_ < s_.size() && s_[i_] == '-') {
      negative = true;
      ++i_;
    }
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
      hasParam = true;
      // Further digits are consumed but no longer added. The largest value is 999999999, which
      // fits even a 32-bit long.
      if (param < 100000000) param = param * 10 + (s_[i_] - '0');
      ++i_;
    }
    if (negative) param = -param;
    // One space ends a control word and belongs to it; a second one is text.
    if (i_ < s_.size() && s_[i_] == ' ') ++i_;
    word_(word, hasParam, param);
  }

  void word_(const std::string& w, bool hasParam, long p) {
    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !hasParam || p != 0;
    static const char* const skipped[] = {"stylesheet", "info",       "pict",     "object",  "header",
                                          "headerl",    "headerr",    "headerf",  "footer",  "footerl",
                                          "footerr",    "footerf",    "footnote", "fldinst", "listtable",
                                          "listoverridetable", "themedata", "colorschememapping",
                                          "latentstyles", "datastore", "xmlnstbl", "rsidtbl", "generator"};
    // Only the destination changes here, so the rest of the group, nested groups included, is read
    // without output until its brace closes.
    for (const char* k : skipped)
      if (w == k) {
        st_.dest = Dest::Skip;
        return;
      }
    // The order of the tests matters: inside the font table "f" numbers the entry being defined,
    // so that test precedes the general one that selects a font. Each colour word replaces just
    // its own byte of color_, keeping the other two.
    if (w == "fonttbl") st_.dest = Dest::Fonts;
    else if (w == "colortbl") st_.dest = Dest::Colors;
    else if (w == "deff") deff_ = static_cast<int>(p);
    else if (st_.dest == Dest::Fonts && w == "f") fontNumber_ = static_cast<int>(p);
    else if (st_.dest == Dest::Colors && w == "red") color_ = (color_ & 0x00FFFF) | (clamp(p) << 16), colorSet_ = true;
    else if (st_.dest == Dest::Colors && w == "green") color_ = (color_ & 0xFF00FF) | (clamp(p) << 8), colorSet_ = true;
    else if (st_.dest == Dest::Colors && w == "blue") color_ = (color_ & 0xFFFF00) | clamp(p), colorSet_ = true;
    else if (w == "b") st_.bold = on;
    else if (w == "i") st_.italic = on;
    else if (w == "ul") st_.underline = on;
    else if (w == "ulnone") st_.underline = false;
    else if (w == "f") st_.font = static_cast<int>(p);
    else if (w == "fs" && p > 0) st_.halfPoints = static_cast<int>(p);
    else if (w == "cf") st_.color = static_cast<int>(p);
    else if (w == "plain") {
      // Back to the defaults of State for the character formatting; alignment and uc are not
      // touched.
      st_.bold = st_.italic = st_.underline = false;
      st_.font = -1;
      st_.halfPoints = 24;
      st_.color = 0;
    } else if (w == "qc") st_.align = 1;
    else if (w == "qr") st_.align = 2;
    else if (w == "ql" || w == "qj" || w == "pard") st_.align = 0;
    else if (w == "par" || w == "line") paragraph();
    else if (w == "tab") text("\t");
    else if (w == "uc") st_.uc = static_cast<int>(p < 0 ? 0 : p);
    else if (w == "u") unicode(p);
    else if (w == "emdash") unicodeChar(0x2014);
    else if (w == "endash") unicodeChar(0x2013);
    else if (w == "bullet") unicodeChar(0x2022);
    else if (w == "lquote") unicodeChar(0x2018);
    else if (w == "rquote") unicodeChar(0x2019);
    else if (w == "ldblquote") unicodeChar(0x201C);
    else if (w == "rdblquote") unicodeChar(0x201D);
  }

  static std::uint32_t clamp(long v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

  void unicode(long p) {
    // RTF writes the unit as a signed 16-bit number, so -10179 stands for 55357, or 0xD83D.
    char32_t unit = static_cast<char32_t>(p < 0 ? p + 65536 : p) & 0xFFFF;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // The first half of a surrogate pair is held without output until the second arrives:
      // 0xD83D, then 0xDE00, gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      high_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF && high_) {
      unicodeChar(0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
      high_ = 0;
    } else {
      unicodeChar(unit);
    }
    skip_ = st_.uc;
  }

  // Goes straight to emit(), since a character produced here must not be taken for a pending
  // fallback.
  void unicodeChar(char32_t cp) {
    std::string one;
    appendUtf8(one, cp);
    emit(one);
  }

  void paragraph() {
    if (st_.dest == Dest::Text) emit("\r");
  }

  // A character read from the text: the fallback of a Unicode character is skipped.
  void text(const std::string& one) {
    if (st_.dest == Dest::Text && skip_ > 0) {
      --skip_;
      return;
    }
    if (st_.dest == Dest::Fonts) {
      if (one == ";") {
        // A semicolon closes an entry: "\f0 Arial;" stores "Arial" under 0. A name without a
        // number is discarded.
        if (fontNumber_ >= 0) fonts_[fontNumber_] = core::trimBlanks(fontName_);
        fontName_.clear();
      } else {
        fontName_ += one;
      }
      return;
    }
    if (st_.dest == Dest::Colors) {
      if (one == ";") {
        // Entries are numbered by position, so an empty one must be stored too: in
        // ";\red255\green0\blue0;" the red is entry 1, the one \cf1 selects.
        colors_.push_back(colorSet_ ? color_ : 0);
        color_ = 0;
        colorSet_ = false;
      }
      return;
    }
    if (st_.dest == Dest::Text) emit(one);
  }

  // Resolves the current state into Attrs at this moment, so the tables must have been read before
  // the text. An unknown or unnamed font stays Tahoma; colour 0 or a number beyond the table stays
  // black.
  void emit(const std::string& one) {
    if (st_.dest != Dest::Text) return;
    Attrs a;
    a.bold = st_.bold;
    a.underline = st_.underline;
    a.italic = st_.italic;
    int f = st_.font >= 0 ? st_.font : deff_;
    if (auto it = fonts_.find(f); it != fonts_.end() && !it->second.empty()) a.font = it->second;
    a.halfPoints = st_.halfPoints;
    if (st_.color > 0 && static_cast<std::size_t>(st_.color) < colors_.size())
      a.rgb = colors_[static_cast<std::size_t>(st_.color)];
    a.center = st_.align == 1;
    a.right = st_.align == 2;
    out_.push_back({one, std::move(a)});
  }

  std::string_view s_;
  std::size_t i_ = 0;
  State st_;
  std::vector<State> stack_;
  std::map<int, std::string> fonts_;
  std::vector<std::uint32_t> colors_;
  // fontNumber_ is -1 until the font table gives a number; skip_ counts the fallback characters
  // still to drop.
  int deff_ = 0, fontNumber_ = -1, skip_ = 0;
  std::string fontName_;
  std::uint32_t color_ = 0;
  bool colorSet_ = false;
  char32_t high_ = 0;
  std::vector<Char> out_;
};

// Also used for the font name, which stands in a double-quoted attribute; hence the quote is
// replaced as well.
std::string escape(std::string_view s) {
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

int htmlSize(int points) {
  if (points <= 9) return 1;
  if (points <= 11) return 2;
  if (points <= 13) return 3;
  if (points <= 17) return 4;
  if (points <= 21) return 5;
  if (points <= 31) return 6;
  return 7;
}

// Takes four bits at a time from the top, so leading zeros are kept: 0x0000FF gives "#0000FF".
std::string hexColor(std::uint32_t rgb) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (int shift = 20; shift >= 0; shift -= 4) out += digits[(rgb >> shift) & 0xF];
  return out;
}

bool isRtf(std::string_view v) {
  // Blanks before the header are tolerated. For a text of blanks alone i equals the size, where
  // substr gives an empty view and does not throw.
  std::size_t i = 0;
  while (i < v.size() && (v[i] == ' ' || v[i] == '\r' || v[i] == '\n' || v[i] == '\t')) ++i;
  return v.substr(i, 5) == "{\\rtf";
}

}  // namespace

std::string TConverterHTML::Converter(std::string_view value) {
  const std::vector<Char> chars = isRtf(value) ? RtfReader(value).read() : plainChars(value);
  std::string out;
  // Starts empty, so the first pass writes all six tags, the closing ones included.
  std::string previous[6];
  const Attrs plain;
  // One pass more than there are characters. It repeats the last formatting and so adds nothing,
  // except for an empty input, which gets the tags of the plain defaults.
  for (std::size_t p = 0; p <= chars.size(); ++p) {
    const Attrs& a = p < chars.size() ? chars[p].attrs : chars.empty() ? plain : chars.back().attrs;
    // Half-points are halved by integer division: 21 becomes 10 points, size 2. The font entry
    // closes the previous font before opening its own, so one string covers both.
    const std::string tags[6] = {
        a.bold ? "<b>" : "</b>",
        a.underline ? "<u>" : "</u>",
        a.italic ? "<i>" : "</i>",
        "</font><font face=\"" + escape(a.font) + "\" size=" + core::formatInt(htmlSize(a.halfPoints / 2)) +
            " color=\"" + hexColor(a.rgb) + "\">",
        a.center ? "<center>" : "</center>",
        a.right ? "<div align=\"right\">" : "</div>",
    };
    for (int k = 0; k < 6; ++k) {
      // Compared with the tag of the previous character: a bold "a" followed by a normal "b"
      // writes "</b>" between them and nothing else.
      if (tags[k] != previous[k]) out += tags[k];
      previous[k] = tags[k];
    }
    if (p < chars.size()) {
      if (chars[p].text == "\r") out += "<br>";
      out += escape(chars[p].text);
    }
  }
  return out;
}

}  // namespace orvane::app
