#include "persistence/rotina/instrucaosql.h"

#include <stdexcept>

#include "core/text.h"

namespace orvane::persistence {

namespace {

std::string notDelimited(const std::string& mark) { return "Bloco SQL " + mark + " não delimitado corretamente."; }

// Every occurrence of `from` (compared without regard to case) replaced by `to`.
std::string replaceIgnoreCase(const std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return s;
  const std::string fs = core::foldCase(s), ff = core::foldCase(from);
  std::string out;
  std::size_t start = 0;
  for (std::size_t p; (p = fs.find(ff, start)) != std::string::npos; start = p + ff.size()) {
    out.append(s, start, p - start);
    out += to;
  }
  out.append(s, start, std::string::npos);
  return out;
}

// A control character that none of the texts holds.
char freeMarker(const std::string& a, const std::string& b, const std::string& c) {
  for (int ch = 1; ch < 32; ++ch) {
    if (ch == '\t' || ch == '\n' || ch == '\r') continue;
    char m = static_cast<char>(ch);
    if (a.find(m) == std::string::npos && b.find(m) == std::string::npos && c.find(m) == std::string::npos) return m;
  }
  return 0;
}

}  // namespace

TInstrucaoSQL::TInstrucaoSQL(std::string parText) : fText(parText), fNewText(std::move(parText)) {}

TSQLRule* TInstrucaoSQL::addRule(const std::string& parText, const std::string& parNewText) {
  Rule.push_back(std::make_unique<TSQLRule>(parText, parNewText));
  fIndex = static_cast<int>(Rule.size()) - 1;
  return Rule.back().get();
}

bool TInstrucaoSQL::appendRule(const std::string& parText, const std::string& parNewText) {
  int i = indexOf(parText);
  if (i < 0) return false;
  TSQLRule& r = *Rule[static_cast<std::size_t>(i)];
  r.newtext += "\r\n" + parNewText;
  return true;
}

void TInstrucaoSQL::clear() {
  Rule.clear();
  fIndex = -1;
  fFound = false;
}

TSQLRule* TInstrucaoSQL::firstRule() {
  if (Rule.empty()) {
    fIndex = -1;
    return nullptr;
  }
  fIndex = 0;
  return Rule.front().get();
}

TSQLRule* TInstrucaoSQL::nextRule() {
  if (fIndex >= count() - 1) {
    fIndex = -1;
    return nullptr;
  }
  ++fIndex;
  return Rule[static_cast<std::size_t>(fIndex)].get();
}

bool TInstrucaoSQL::moreRules() const { return fIndex < count() - 1; }

int TInstrucaoSQL::indexOf(const std::string& S) const {
  for (std::size_t i = 0; i < Rule.size(); ++i)
    if (core::equalsIgnoreCase(Rule[i]->text, S)) return static_cast<int>(i);
  return -1;
}

TSQLRule* TInstrucaoSQL::search(const std::string& parText, bool parMoveIndex) {
  fFound = false;
  int i = indexOf(parText);
  if (i < 0) return nullptr;
  if (parMoveIndex) fIndex = i;
  fFound = true;
  return Rule[static_cast<std::size_t>(i)].get();
}

std::string TInstrucaoSQL::applyRule(const std::string& text, const std::string& tag, const std::string& replacement) {
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  // Replaced blocks stand as a marker character until the end, so that a
  // replacement holding the tag's own marks is never searched again. Every
  // pass puts one character in place of a block holding an opening mark, so
  // the text left to search shrinks and the loop ends.
  const char marker = freeMarker(text, replacement, tag);
  if (text.find(open) == std::string::npos) return text;
  if (marker == 0) throw std::runtime_error(notDelimited(open));
  std::string s = text;
  for (std::size_t o; (o = s.find(open)) != std::string::npos;) {
    std::size_t c = s.rfind("/*", o);
    if (c == std::string::npos) throw std::runtime_error(notDelimited(open));
    // The closing mark that follows the opening one: a stray closing mark
    // before it cannot make a block that ends before it begins.
    std::size_t cl = s.find(close, o + open.size());
    if (cl == std::string::npos) throw std::runtime_error(notDelimited(close));
    std::size_t e = s.find("*/", cl);
    if (e == std::string::npos) throw std::runtime_error(notDelimited(open));
    s = replaceIgnoreCase(s, s.substr(c, e + 2 - c), std::string(1, marker));
  }
  return core::replaceAll(s, std::string(1, marker), replacement);
}

bool TInstrucaoSQL::applyRules() {
  if (Rule.empty()) {
    fNewText = fText;
    return true;
  }
  std::string current = fText;
  for (const auto& r : Rule) {
    current = applyRule(current, r->text, r->newtext);
    fNewText = current;
  }
  return true;
}

}  // namespace orvane::persistence
