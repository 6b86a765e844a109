// The template text: one statement a line, objects belong to the band above them.
#include <QFile>
#include <QFontMetricsF>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/text.h"
#include "platform/report/internal.h"

namespace orvane::platform::report {
namespace {

[[noreturn]] void fail(const std::string& origin, int line, const std::string& what) {
  std::string where = origin.empty() ? std::string() : origin + ", ";
  throw ReportError("Modelo de relatório inválido (" + where + "linha " + std::to_string(line) + "): " + what);
}

// ---- expressions

class ExprParser {
 public:
  // Keeps a view of the text and a reference to the origin, not copies, so both must outlive the
  // parser.
  ExprParser(std::string_view s, const std::string& origin, int line) : s_(s), origin_(origin), line_(line) {}

  // One expression has to use up the whole text. "1 2" parses the 1, skips the blank and fails on
  // the 2 instead of dropping it silently.
  Expr parseAll() {
    Expr e = parse();
    blanks();
    if (p_ < s_.size()) error("texto sobrando na expressão");
    return e;
  }

 private:
  // Does not return, since fail() throws. The code after each call relies on that, for instance
  // reading s_[p_] right after the check for the end of the text.
  void error(const std::string& what) { fail(origin_, line_, what + ": [" + std::string(s_) + "]"); }
  void blanks() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
  }
  static bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
  static bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
  std::string ident() {
    std::size_t b = p_;
    while (p_ < s_.size() && identChar(s_[p_])) ++p_;
    return std::string(s_.substr(b, p_ - b));
  }

  // Calls nest one inside another as deep as the template writes them; a
  // bound keeps a damaged or hostile line from exhausting the stack.
  static constexpr int kMaxDepth = 64;

  // Parses one expression from p_ and leaves p_ just past it; call arguments come back here
  // recursively. There are no operators: an expression is a literal, a field, a name or a call.
  Expr parse() {
    blanks();
    if (p_ >= s_.size()) error("expressão vazia");
    if (depth_ >= kMaxDepth) error("expressão aninhada demais (mais de " + std::to_string(kMaxDepth) + " níveis)");
    // Counts a level for the life of this call and gives it back on every return or throw. The
    // check above runs first, so 64 nested levels are accepted and the 65th fails.
    struct Nivel {
      int& d;
      explicit Nivel(int& x) : d(++x) {}
      ~Nivel() { --d; }
    } nivel(depth_);
    Expr e;
    e.line = line_;
    const char c = s_[p_];
    if (c == '\'') {
      std::string v;
      ++p_;
      for (;;) {
        if (p_ >= s_.size()) error("texto sem o apóstrofo final");
        if (s_[p_] == '\'') {
          // Two apostrophes in a row stand for one inside the text, so 'd''água' gives d'água.
          // This has to be tested before taking an apostrophe as the end.
          if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
            v += '\'';
            p_ += 2;
            continue;
          }
          ++p_;
          break;
        }
        v += s_[p_++];
      }
      e.literal = std::move(v);
      return e;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
      std::size_t b = p_++;
      bool dot = false;
      // Only the first point belongs to the number: "1.2.3" is read as 1.2, and parseAll() then
      // refuses the ".3" left over.
      while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || (s_[p_] == '.' && !dot))) {
        dot = dot || s_[p_] == '.';
        ++p_;
      }
      const std::string_view n = s_.substr(b, p_ - b);
      if (n == "-") error("número inválido");
      // "-.", a number past the 64-bit integers or past the doubles.
      try {
        // The point decides the type of the literal: "10" is a 64-bit integer, "10.0" a double.
        if (dot)
          e.literal = core::parseDouble(n);
        else
          e.literal = core::parseInt64(n);
      } catch (const std::invalid_argument&) {
        error("número inválido " + std::string(n));
      }
      return e;
    }
    if (!identStart(c)) error(std::string("caractere inesperado '") + c + "'");
    std::string name = ident();
    // No blanks are skipped before this test, so the point must touch both names: "Itens.VALOR" is
    // a field, "Itens .VALOR" an error. It also comes before the reserved words, so "Page.X" is a
    // field of Page.
    if (p_ < s_.size() && s_[p_] == '.') {
      ++p_;
      if (p_ >= s_.size() || !identStart(s_[p_])) error("campo sem nome depois de " + name);
      e.kind = Expr::Field;
      e.a = std::move(name);
      e.b = ident();
      return e;
    }
    blanks();
    if (p_ < s_.size() && s_[p_] == '(') {
      ++p_;
      e.kind = Expr::Call;
      e.a = std::move(name);
      blanks();
      if (p_ < s_.size() && s_[p_] == ')') {
        ++p_;
      } else {
        // A comma requires another argument: in "F(1,)" the next parse() meets the ')' and fails.
        // Only the empty list "F()" goes without arguments, and it is handled above.
        for (;;) {
          e.args.push_back(parse());
          blanks();
          if (p_ < s_.size() && s_[p_] == ',') {
            ++p_;
            continue;
          }
          if (p_ < s_.size() && s_[p_] == ')') {
            ++p_;
            break;
          }
          error("falta ')' na chamada de " + e.a);
        }
      }
      if (core::equalsIgnoreCase(e.a, "SUM") || core::equalsIgnoreCase(e.a, "COUNT")) {
        e.kind = core::equalsIgnoreCase(e.a, "SUM") ? Expr::Sum : Expr::Count;
        // The aggregates take a bare field only; a literal, a variable or a nested call such as
        // SUM(FIELD(D, N)) is refused here, while parsing, not when the report prints.
        if (e.args.size() != 1 || e.args[0].kind != Expr::Field) error(e.a + " recebe um campo (dataset.CAMPO)");
      } else if (core::equalsIgnoreCase(e.a, "FIELD")) {
        // FIELD(Dataset, name): the field of the current row whose name the
        // second argument gives (a variable, say), looked up as it prints.
        if (e.args.size() != 2 || e.args[0].kind != Expr::Variable)
          error("FIELD recebe um dataset e o nome do campo");
        e.kind = Expr::FieldByName;
        // The dataset name moves into a and its argument is dropped, so a FieldByName keeps
        // exactly one argument: the expression that gives the field name.
        e.a = e.args[0].a;
        e.args.erase(e.args.begin());
      }
      return e;
    }
    // The reserved words are recognised only here, after the tests for a point and a parenthesis,
    // and in any case of letters. A variable can't carry one of these names, since the word would
    // win.
    if (core::equalsIgnoreCase(name, "true") || core::equalsIgnoreCase(name, "false")) {
      e.literal = core::equalsIgnoreCase(name, "true");
    } else if (core::equalsIgnoreCase(name, "Page")) {
      // "Page#" is the page number as well, the name older templates use.
      if (p_ < s_.size() && s_[p_] == '#') ++p_;
      e.kind = Expr::Page;
    } else if (core::equalsIgnoreCase(name, "TotalPages")) {
      e.kind = Expr::TotalPages;
    } else if (core::equalsIgnoreCase(name, "Line")) {
      e.kind = Expr::Line;
    } else {
      e.kind = Expr::Variable;
      e.a = std::move(name);
    }
    return e;
  }

  // The cursor p_ never passes the end of s_; each read of s_[p_] is preceded by a comparison with
  // s_.size().
  std::string_view s_;
  const std::string& origin_;
  int line_;
  std::size_t p_ = 0;
  int depth_ = 0;
};

// Cuts a text into literal and expression parts in printing order: "Total: [SUM(I.V)] un" gives
// "Total: ", the SUM expression and " un". An empty text gives no parts, and "[]" fails as an
// empty expression.
Content parseContent(const std::string& text, const std::string& origin, int line) {
  Content c;
  std::string lit;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') {
      // "[[" prints a single '['. A ']' outside an expression needs no doubling and is copied as
      // it stands.
      if (i + 1 < text.size() && text[i + 1] == '[') {
        lit += '[';
        ++i;
        continue;
      }
      // The first ']' closes the expression, even inside a quoted text, so an expression can't
      // contain that character.
      const std::size_t end = text.find(']', i + 1);
      if (end == std::string::npos) fail(origin, line, "falta ']' no texto \"" + text + "\"");
      if (!lit.empty()) c.parts.push_back({std::move(lit), std::nullopt});
      // A moved-from string has an unspecified value, so it is cleared before it collects the next
      // literal.
      lit.clear();
      c.parts.push_back({{}, ExprParser(std::string_view(text).substr(i + 1, end - i - 1), origin, line).parseAll()});
      i = end;
    } else {
      lit += text[i];
    }
  }
  if (!lit.empty()) c.parts.push_back({std::move(lit), std::nullopt});
  return c;
}

}  // namespace

// ---- statements: a keyword, words, and key=value pairs (values may be "quoted", "" for a quote)

Statement splitStatement(const std::string& line, const std::string& origin, int n) {
  Statement st;
  std::size_t p = 0;
  // Reads one quoted or bare token at p, which must be inside the line. A bare token stops at a
  // blank or '=', so a value holding either has to be quoted. It may come out empty: in "x= 5" the
  // value of x is empty and 5 becomes a word.
  auto token = [&]() -> std::string {
    std::string t;
    if (line[p] == '"') {
      ++p;
      for (;;) {
        if (p >= line.size()) fail(origin, n, "texto sem as aspas finais");
        if (line[p] == '"') {
          if (p + 1 < line.size() && line[p + 1] == '"') {
            t += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        t += line[p++];
      }
      return t;
    }
    while (p < line.size() && line[p] != ' ' && line[p] != '\t' && line[p] != '=') t += line[p++];
    return t;
  };
  while (p < line.size()) {
    if (line[p] == ' ' || line[p] == '\t') {
      ++p;
      continue;
    }
    const bool quoted = line[p] == '"';
    std::string w = token();
    // A quoted token is never a key, even with '=' after it. In `text T1 x=10 "bold"` the words
    // are text, T1 and bold, and x is a key with the value 10.
    if (!quoted && p < line.size() && line[p] == '=') {
      ++p;
      if (p >= line.size()) fail(origin, n, "falta o valor de " + w);
      std::string v = token();
      // Keys are lowered before the duplicate test, so "X=1 x=2" is a repeated attribute. Lookups
      // elsewhere must therefore use lower-case names.
      const std::string key = core::lowerAscii(w);
      if (st.values.count(key)) fail(origin, n, "atributo repetido: " + w);
      st.values[key] = std::move(v);
      // The map sorts its keys; this list keeps them as written, so that onlyKeys() reports the
      // first unknown one on the line.
      st.order.push_back(key);
    } else {
      st.words.push_back(std::move(w));
    }
  }
  return st;
}

bool parseColor(const std::string& text, QColor& out) {
  // QColor also accepts colour names and other '#' lengths; the checks here narrow that to exactly
  // #rrggbb. On a wrong format, out keeps the colour it had.
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  out = QColor(QString::fromLatin1(text.c_str()));
  return out.isValid();
}

namespace {

Statement split(const std::string& line, const std::string& origin, int n) { return splitStatement(line, origin, n); }

// Only a missing key gives the default. A key written with an empty value is an error, not a zero.
double number(const Statement& st, const std::string& key, double def, const std::string& origin, int n) {
  auto it = st.values.find(key);
  if (it == st.values.end()) return def;
  const std::string& v = it->second;
  bool ok = !v.empty();
  bool dot = false, digit = false;
  // Accepts an optional leading '-', digits and at most one point or comma. Exponents and signs
  // are refused: "1e3" stops at the 'e' and "+5" at the '+'.
  for (std::size_t i = 0; i < v.size() && ok; ++i) {
    const char c = v[i];
    if (c == '.' || c == ',') {
      ok = !dot;
      dot = true;
    } else {
      digit = digit || std::isdigit(static_cast<unsigned char>(c));
      ok = std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && i == 0);
    }
  }
  // "-" or "." alone, or more digits than a double holds.
  double r = 0;
  if (ok && digit) {
    try {
      r = core::parseDouble(v);
    } catch (const std::invalid_argument&) {
      ok = false;
    }
  }
  if (!ok || !digit) fail(origin, n, "valor numérico inválido em " + key + "=" + v);
  return r;
}

// Refuses a misspelt or misplaced attribute, which would otherwise be ignored without notice. The
// names in keys must be lower case, as splitStatement() stores them.
void onlyKeys(const Statement& st, std::initializer_list<const char*> keys, const std::string& origin, int n) {
  for (const std::string& k : st.order) {
    bool known = false;
    for (const char* a : keys) known = known || k == a;
    if (!known) fail(origin, n, "atributo desconhecido: " + k);
  }
}

// Built on the first call and shared afterwards. The names are lower case because band() lowers
// the word before looking it up.
const std::map<std::string, BandDef::Kind>& bandKinds() {
  static const std::map<std::string, BandDef::Kind> kinds = {
      {"title", BandDef::Title},       {"pageheader", BandDef::PageHeader},   {"pagefooter", BandDef::PageFooter},
      {"header", BandDef::Header},     {"master", BandDef::Master},           {"detail", BandDef::Detail},
      {"footer", BandDef::Footer},     {"groupheader", BandDef::GroupHeader}, {"groupfooter", BandDef::GroupFooter},
      {"child", BandDef::Child},       {"summary", BandDef::Summary}};
  return kinds;
}

// Takes the template one line at a time through line(), in file order, and finish() then links the
// bands into blocks. Bands are referred to by their index in t_.bands, which stays right when the
// vector grows.
class Builder {
 public:
  explicit Builder(std::string origin) { t_.origin = std::move(origin); }

  void line(const std::string& raw, int n) {
    const std::string text = core::trimBlanks(raw);
    // A '#' starts a comment only at the beginning of a line; further on it is data, as in
    // color=#ff0000.
    if (text.empty() || text[0] == '#') return;
    Statement st = split(text, t_.origin, n);
    // Happens with a line made only of pairs, such as "x=1".
    if (st.words.empty()) fail(t_.origin, n, "linha sem comando");
    const std::string kw = core::lowerAscii(st.words[0]);
    if (kw == "report") {
      onlyKeys(st, {"name"}, t_.origin, n);
      if (st.values.count("name")) t_.name = st.values["name"];
    } else if (kw == "page") {
      page(st, n);
    } else if (kw == "font") {
      onlyKeys(st, {"family", "size"}, t_.origin, n);
      // Sets the default for the text objects that follow. Those above have already resolved their
      // font and keep it.
      if (st.values.count("family")) family_ = st.values["family"];
      size_ = fontSize(st, size_, n);
    } else if (kw == "band") {
      band(st, n);
    } else if (kw == "text" || kw == "line" || kw == "box" || kw == "picture" || kw == "barcode") {
      object(kw, st, n);
    } else {
      fail(t_.origin, n, "comando desconhecido: " + st.words[0]);
    }
  }

  // Call once, after the last line: it moves the template out of the builder. Headers and group
  // headers wait in the pending lists until the data band they precede takes them.
  Template::Impl finish() {
    // Data bands and what prints around them.
    std::vector<int> pendingHeaders, pendingGroups;
    // These point into t_.blocks and its details, whose push_back may move the elements. Both are
    // therefore set again right after a block is added; a new place that adds blocks must do the
    // same.
    Block* lastData = nullptr;
    Block* lastMaster = nullptr;
    for (std::size_t i = 0; i < t_.bands.size(); ++i) {
      const int b = static_cast<int>(i);
      BandDef& band = t_.bands[i];
      switch (band.kind) {
        case BandDef::Title: single(t_.title, b); break;
        case BandDef::PageHeader: single(t_.pageHeader, b); break;
        case BandDef::PageFooter: single(t_.pageFooter, b); break;
        case BandDef::Summary: single(t_.summary, b); break;
        case BandDef::Header: pendingHeaders.push_back(b); break;
        case BandDef::GroupHeader: pendingGroups.push_back(b); break;
        case BandDef::Master:
        case BandDef::Detail: {
          Block blk;
          blk.band = b;
          if (pendingHeaders.size() > 1) fail(t_.origin, band.line, "mais de um cabeçalho para a banda " + band.name);
          if (!pendingHeaders.empty()) blk.header = pendingHeaders.back();
          pendingHeaders.clear();
          if (band.kind == BandDef::Master) {
            // Group headers are kept in the order written, the outermost first.
            blk.groupHeaders = pendingGroups;
            pendingGroups.clear();
            t_.blocks.push_back(std::move(blk));
            lastMaster = &t_.blocks.back();
            lastData = lastMaster;
          } else {
            if (!lastMaster) fail(t_.origin, band.line, "banda detail sem banda master antes: " + band.name);
            if (!pendingGroups.empty()) fail(t_.origin, band.line, "grupos só valem para bandas master");
            lastMaster->details.push_back(std::move(blk));
            lastData = &lastMaster->details.back();
          }
          break;
        }
        case BandDef::Footer:
          // The footer goes to the nearest data band above and each takes one. A master's own
          // footer must come before its first detail, since from there on lastData is the detail.
          if (!lastData || lastData->footer >= 0) fail(t_.origin, band.line, "banda footer sem banda de dados: " + band.name);
          lastData->footer = b;
          break;
        case BandDef::GroupFooter:
          if (!lastMaster || lastMaster->groupFooters.size() >= lastMaster->groupHeaders.size())
            fail(t_.origin, band.line, "banda groupfooter sem groupheader: " + band.name);
          // Footers close the groups from the innermost out.
          lastMaster->groupFooters.insert(lastMaster->groupFooters.begin(), b);
          break;
        // Nothing to link: band() has already added the child to its parent.
        case BandDef::Child: break;
      }
    }
    // What is still pending was written after the last band that could take it. The error points
    // at the first such band's line, not at the end of the file.
    if (!pendingHeaders.empty()) fail(t_.origin, t_.bands[pendingHeaders[0]].line, "banda header sem banda de dados depois");
    if (!pendingGroups.empty()) fail(t_.origin, t_.bands[pendingGroups[0]].line, "banda groupheader sem banda master depois");
    for (Block& blk : t_.blocks)
      while (blk.groupFooters.size() < blk.groupHeaders.size()) blk.groupFooters.insert(blk.groupFooters.begin(), -1);
    // t_ is a member, so without the explicit move the return would copy the whole template.
    return std::move(t_);
  }

 private:
  // A negative slot is free; these bands may appear once in a template.
  void single(int& slot, int b) {
    if (slot >= 0) fail(t_.origin, t_.bands[b].line, "banda repetida: " + t_.bands[b].name);
    slot = b;
  }

  void page(const Statement& st, int n) {
    onlyKeys(st, {"size", "orientation", "width", "height", "margins"}, t_.origin, n);
    auto get = [&](const char* k) {
      auto it = st.values.find(k);
      return it == st.values.end() ? std::string() : core::lowerAscii(it->second);
    };
    // A page statement without size= goes back to A4, while custom keeps the current measures for
    // width= and height= to change.
    const std::string size = get("size");
    if (size == "a4" || size.empty()) {
      t_.pageWidth = 210;
      t_.pageHeight = 297;
    } else if (size == "a5") {
      t_.pageWidth = 148;
      t_.pageHeight = 210;
    } else if (size == "letter") {
      t_.pageWidth = 215.9;
      t_.pageHeight = 279.4;
    } else if (size != "custom") {
      fail(t_.origin, n, "tamanho de página desconhecido: " + size);
    }
    t_.pageWidth = number(st, "width", t_.pageWidth, t_.origin, n);
    t_.pageHeight = number(st, "height", t_.pageHeight, t_.origin, n);
    const std::string o = get("orientation");
    // The swap comes after width= and height=, so it turns explicit measures too. A4 in landscape
    // becomes 297 by 210.
    if (o == "landscape") std::swap(t_.pageWidth, t_.pageHeight);
    else if (!o.empty() && o != "portrait") fail(t_.origin, n, "orientação desconhecida: " + o);
    const std::string m = get("margins");
    if (!m.empty()) {
      // The comma separates the four margins, so a fraction has to use a point: "10,12.5,10,15" is
      // left 10, top 12.5, right 10 and bottom 15.
      const std::vector<std::string> parts = core::split(m, ',');
      if (parts.size() != 4) fail(t_.origin, n, "margins= leva esquerda,topo,direita,base");
      double v[4];
      for (int i = 0; i < 4; ++i) {
        // A throwaway statement lets each piece go through the same checks as any other number; an
        // empty piece fails instead of counting as 0.
        Statement one;
        one.values["m"] = core::trimBlanks(parts[i]);
        v[i] = number(one, "m", 0, t_.origin, n);
      }
      t_.left = v[0];
      t_.top = v[1];
      t_.right = v[2];
      t_.bottom = v[3];
    }
    // Equality fails as well, so some printable area is left. The margins compared may come from
    // an earlier page statement when this one gives none.
    if (t_.pageWidth <= t_.left + t_.right || t_.pageHeight <= t_.top + t_.bottom)
      fail(t_.origin, n, "margens maiores que a página");
  }

  void band(const Statement& st, int n) {
    onlyKeys(st, {"data", "height", "condition", "parent"}, t_.origin, n);
    if (st.words.size() != 3) fail(t_.origin, n, "band leva o tipo e o nome (band master Itens ...)");
    auto kind = bandKinds().find(core::lowerAscii(st.words[1]));
    if (kind == bandKinds().end()) fail(t_.origin, n, "tipo de banda desconhecido: " + st.words[1]);
    BandDef b;
    b.kind = kind->second;
    b.name = st.words[2];
    b.line = n;
    // Bands and objects share one set of names, so an object can't be named after a band either.
    uniqueName(b.name, n);
    b.height = number(st, "height", 5, t_.origin, n);
    if (b.height < 0) fail(t_.origin, n, "a altura da banda não pode ser negativa");
    auto data = st.values.find("data");
    if (b.kind == BandDef::Master || b.kind == BandDef::Detail) {
      if (data == st.values.end()) fail(t_.origin, n, "banda " + b.name + " sem data=");
      b.data = data->second;
    } else if (data != st.values.end()) {
      fail(t_.origin, n, "data= só vale para bandas master e detail");
    }
    auto cond = st.values.find("condition");
    if (b.kind == BandDef::GroupHeader) {
      if (cond == st.values.end()) fail(t_.origin, n, "banda groupheader sem condition=");
      b.expr = ExprParser(cond->second, t_.origin, n).parseAll();
    } else if (cond != st.values.end()) {
      fail(t_.origin, n, "condition= só vale para bandas groupheader");
    }
    // The index this band will have once pushed at the end of this method. No band may be added in
    // between, or the parent would point at the wrong child.
    const int index = static_cast<int>(t_.bands.size());
    if (b.kind == BandDef::Child) {
      // Without parent= the child hangs from the band just above, which may itself be a child, so
      // several in a row form a chain.
      int parent = index - 1;
      auto p = st.values.find("parent");
      if (p != st.values.end()) {
        parent = -1;
        // Only bands already read are searched and this one isn't among them, so a band can't be
        // its own ancestor.
        for (std::size_t i = 0; i < t_.bands.size(); ++i)
          if (core::equalsIgnoreCase(t_.bands[i].name, p->second)) parent = static_cast<int>(i);
        if (parent < 0) fail(t_.origin, n, "banda desconhecida em parent=: " + p->second);
      }
      if (parent < 0) fail(t_.origin, n, "banda child sem banda antes");
      t_.bands[parent].children.push_back(index);
    } else if (st.values.count("parent")) {
      fail(t_.origin, n, "parent= só vale para bandas child");
    }
    t_.bands.push_back(std::move(b));
  }

  // A font of no size or a negative one is no font.
  double fontSize(const Statement& st, double def, int n) {
    const double v = number(st, "size", def, t_.origin, n);
    // at() finds the key because the default is positive: size_ starts at 9 and is replaced only
    // by values that passed here. A bad size can only come from the statement.
    if (v <= 0) fail(t_.origin, n, "o tamanho da fonte deve ser maior que zero em size=" + st.values.at("size"));
    return v;
  }

  // Gives the index of an equal font in t_.fonts, adding it only when there is none, so texts of
  // the same look share one entry. An empty family means the current default.
  int font(double size, bool bold, bool italic, const std::string& family) {
    const QString fam = qs(family.empty() ? family_ : family);
    for (std::size_t i = 0; i < t_.fonts.size(); ++i) {
      const QFont& f = t_.fonts[i];
      if (f.family() == fam && f.pointSizeF() == size && f.bold() == bold && f.italic() == italic)
        return static_cast<int>(i);
    }
    QFont f(fam);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    t_.fonts.push_back(f);
    return static_cast<int>(t_.fonts.size() - 1);
  }

  // The object goes to the last band read, so the order of the lines decides where it belongs. It
  // is stored only at the end, after its checks have passed.
  void object(const std::string& kw, const Statement& st, int n) {
    if (t_.bands.empty()) fail(t_.origin, n, "objeto fora de uma banda: " + kw);
    if (st.words.size() < 2) fail(t_.origin, n, kw + " sem nome");
    ObjectDef o;
    o.name = st.words[1];
    o.line = n;
    uniqueName(o.name, n);
    bool bold = false, italic = false;
    // Options are plain words and may come in any order after the name. They are accepted for each
    // kind of object, but bold and italic only affect the font chosen for a text.
    for (std::size_t i = 2; i < st.words.size(); ++i) {
      const std::string w = core::lowerAscii(st.words[i]);
      if (w == "bold") bold = true;
      else if (w == "italic") italic = true;
      else if (w == "stretch") o.stretch = true;
      else if (w == "shrink") o.shrink = true;
      else if (w == "wrap") o.align |= Qt::TextWordWrap;
      else if (w == "border") o.border = true;
      else fail(t_.origin, n, "opção desconhecida: " + st.words[i]);
    }
    o.x = number(st, "x", 0, t_.origin, n);
    o.y = number(st, "y", 0, t_.origin, n);
    o.w = number(st, "w", 0, t_.origin, n);
    o.h = number(st, "h", 0, t_.origin, n);
    o.lineWidth = number(st, "linewidth", 0.2, t_.origin, n);
    if (o.w < 0 || o.h < 0) fail(t_.origin, n, "largura e altura não podem ser negativas");
    if (auto c = st.values.find("color"); c != st.values.end() && !parseColor(c->second, o.color))
      fail(t_.origin, n, "cor inválida (#rrggbb): " + c->second);
    auto value = [&](const char* k) {
      auto it = st.values.find(k);
      return it == st.values.end() ? std::string() : it->second;
    };
    if (kw == "text") {
      // The allowed keys depend on the kind, so they are checked in each branch, after the common
      // ones were read. That is how color= on a picture is refused although it was parsed above.
      onlyKeys(st, {"x", "y", "w", "h", "size", "align", "valign", "family", "linewidth", "color", "value"}, t_.origin, n);
      o.kind = ObjectDef::Text;
      o.font = font(fontSize(st, size_, n), bold, italic, value("family"));
      const std::string a = core::lowerAscii(value("align"));
      if (a.empty() || a == "left") o.align |= Qt::AlignLeft;
      else if (a == "center") o.align |= Qt::AlignHCenter;
      else if (a == "right") o.align |= Qt::AlignRight;
      else if (a == "justify") o.align |= Qt::AlignJustify;
      else fail(t_.origin, n, "alinhamento desconhecido: " + a);
      const std::string v = core::lowerAscii(value("valign"));
      // Text that may take several lines starts at the top of its box by default; a single line is
      // centred vertically.
      if (v.empty()) o.align |= (o.stretch || (o.align & Qt::TextWordWrap)) ? Qt::AlignTop : Qt::AlignVCenter;
      else if (v == "top") o.align |= Qt::AlignTop;
      else if (v == "center") o.align |= Qt::AlignVCenter;
      else if (v == "bottom") o.align |= Qt::AlignBottom;
      else fail(t_.origin, n, "alinhamento vertical desconhecido: " + v);
      // Stretching needs wrapped text, so it turns wrapping on even without the word wrap.
      if (o.stretch) o.align |= Qt::TextWordWrap;
      o.content = parseContent(value("value"), t_.origin, n);
    } else if (kw == "line" || kw == "box") {
      onlyKeys(st, {"x", "y", "w", "h", "linewidth", "color"}, t_.origin, n);
      o.kind = kw == "line" ? ObjectDef::Line : ObjectDef::Box;
    } else if (kw == "picture") {
      onlyKeys(st, {"x", "y", "w", "h", "file", "value", "image"}, t_.origin, n);
      o.kind = ObjectDef::Picture;
      o.file = value("file");
      o.content = parseContent(value("value"), t_.origin, n);
      const std::string image = value("image");
      // A picture without any of them prints nothing (a place the designer left for one).
      if (int(!o.file.empty()) + int(!o.content.empty()) + int(!image.empty()) > 1)
        fail(t_.origin, n, "picture leva só um de file=, value= ou image=");
      // The value must be one bracketed expression alone, as in value=[Dados.FOTO]; plain text, or
      // text around the brackets, fails.
      if (!o.content.empty() && (o.content.parts.size() != 1 || !o.content.parts[0].expr))
        fail(t_.origin, n, "picture value= leva uma expressão entre colchetes");
      if (!image.empty()) {
        // The picture's bytes inside the template, in Base64.
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(image),
                                                        QByteArray::AbortOnBase64DecodingErrors);
        if (bytes.isEmpty() || !o.picture.loadFromData(bytes)) fail(t_.origin, n, "figura inválida em image=");
      } else if (!o.file.empty()) {
        std::filesystem::path f = o.file;
        // Relative pictures are looked up beside the template file. A template parsed without an
        // origin leaves them relative to the working directory. The file is read now, so a missing
        // picture fails the parse and not the printing.
        if (f.is_relative() && !t_.origin.empty()) f = std::filesystem::path(t_.origin).parent_path() / f;
        if (!o.picture.load(QString::fromStdString(f.string()))) fail(t_.origin, n, "figura não encontrada: " + o.file);
      }
    } else {
      onlyKeys(st, {"x", "y", "w", "h", "type", "value"}, t_.origin, n);
      o.kind = ObjectDef::Barcode;
      o.barcode = core::lowerAscii(value("type"));
      if (o.barcode != "i2of5" && o.barcode != "code128c" && o.barcode != "qr")
        fail(t_.origin, n, "código de barras desconhecido: " + value("type") + " (i2of5, code128c, qr)");
      o.content = parseContent(value("value"), t_.origin, n);
    }
    t_.bands.back().objects.push_back(std::move(o));
  }

  // Compares without case, so "Total" and "TOTAL" clash. This lets parent= find its band without
  // case and without ambiguity.
  void uniqueName(const std::string& name, int n) {
    for (const std::string& s : names_)
      if (core::equalsIgnoreCase(s, name)) fail(t_.origin, n, "nome repetido: " + name);
    names_.push_back(name);
  }

  Template::Impl t_;
  std::string family_ = "DejaVu Sans";
  double size_ = 9;
  std::vector<std::string> names_;
};

}  // namespace

Template Template::parse(std::string_view text, std::string_view origin) {
  Builder b{std::string(origin)};
  int n = 0;
  std::size_t p = 0;
  // With <= an empty text still counts as one empty line, and so does what follows a final
  // newline; line() ignores both. The last round sets p past the size, which ends the loop.
  while (p <= text.size()) {
    std::size_t e = text.find('\n', p);
    if (e == std::string_view::npos) e = text.size();
    std::string line(text.substr(p, e - p));
    // Files with CRLF line ends leave a '\r' before each newline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines count from 1, blank ones and comments included, so errors match what an editor shows.
    b.line(line, ++n);
    p = e + 1;
  }
  Template t;
  t.impl = std::make_shared<const Impl>(b.finish());
  return t;
}

std::string readFileBounded(const std::filesystem::path& file, std::uintmax_t limit, std::string_view what) {
  const auto grande = [&] {
    return ReportError(std::string(what) + " \"" + file.string() + "\" maior que " + std::to_string(limit >> 20) +
                       " MB.");
  };
  std::error_code ec;
  // Refuses a large file before reading it. A failure to get the size is ignored here, and opening
  // the file below decides. A file of exactly the limit is accepted.
  if (const std::uintmax_t tamanho = std::filesystem::file_size(file, ec); !ec && tamanho > limit) throw grande();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ReportError(std::string(what) + " não encontrado: " + file.string());
  // Read in pieces and checked as it grows: the file may grow after its size was taken.
  std::string bytes;
  char piece[65536];
  // The last read is usually short and sets the fail state, yet its bytes count, hence gcount().
  // For 70000 bytes the rounds take 65536 and 4464, and the next gets 0 and stops.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit) throw grande();
  }
  return bytes;
}

Template Template::load(const std::filesystem::path& file) {
  // The path doubles as the origin: it appears in error messages and is the base for relative
  // picture files.
  return parse(readFileBounded(file, kMaxTemplateBytes, "Modelo de relatório"), file.string());
}

// Each band's name comes before those of its objects, in template order.
std::vector<std::string> Template::objectNames() const {
  std::vector<std::string> out;
  for (const BandDef& b : impl->bands) {
    out.push_back(b.name);
    for (const ObjectDef& o : b.objects) out.push_back(o.name);
  }
  return out;
}

void FunctionSet::add(std::string name, ReportFunction fn, FunctionInfo info) {
  // A name already present, in any case of letters, has its function replaced in place and keeps
  // its position and original spelling.
  for (Entry& e : fns_)
    if (core::equalsIgnoreCase(e.name, name)) {
      e.fn = std::move(fn);
      e.info = std::move(info);
      return;
    }
  fns_.push_back({std::move(name), std::move(fn), std::move(info)});
}

std::vector<std::string> FunctionSet::names() const {
  std::vector<std::string> out;
  for (const Entry& e : fns_) out.push_back(e.name);
  return out;
}

// The pointer leads into the set itself: it is good only while the set lives, and add() with the
// same name changes the function behind it. Null means there is no such function.
const ReportFunction* FunctionSet::find(std::string_view name) const {
  for (const Entry& e : fns_)
    if (core::equalsIgnoreCase(e.name, name)) return &e.fn;
  return nullptr;
}

namespace {
// The mutex guards the list of sets, not what is inside them: calling add() on a registered set is
// not covered by it.
struct Modulos {
  std::mutex m;
  std::vector<const FunctionSet*> sets;
};
Modulos& modulos() {
  // Created on first use, so a module may register from a static initialiser whatever the order in
  // which those run.
  static Modulos m;
  return m;
}
}  // namespace

// Keeps the pointer without owning it, and nothing removes it later, so the set must live as long
// as lookups can happen. Null and repeated registrations are ignored.
void registerModule(const FunctionSet* set) {
  Modulos& m = modulos();
  std::lock_guard<std::mutex> g(m.m);
  if (set && std::find(m.sets.begin(), m.sets.end(), set) == m.sets.end()) m.sets.push_back(set);
}

const ReportFunction* findInModules(std::string_view name) {
  Modulos& m = modulos();
  std::lock_guard<std::mutex> g(m.m);
  // Sets are asked in the order they were registered, so the first one wins when two define the
  // same name. The result is used after the lock is released.
  for (const FunctionSet* s : m.sets)
    if (const ReportFunction* f = s->find(name)) return f;
  return nullptr;
}

const FunctionInfo* FunctionSet::info(std::string_view name) const {
  for (const Entry& e : fns_)
    if (core::equalsIgnoreCase(e.name, name)) return &e.info;
  return nullptr;
}

}  // namespace orvane::platform::report
