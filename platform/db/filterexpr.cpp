// Filter expressions over the fields of a dataset:
//   expr   := term { OR term }
//   term   := factor { AND factor }
//   factor := NOT factor | '(' expr ')' | test
//   test   := operand ( op operand | IS [NOT] NULL | [NOT] LIKE 'text' | [NOT] IN ( operand, ... ) )
//   op     := = | <> | != | < | <= | > | >=
//   operand:= field name | number | 'text' (quotes doubled inside) | TRUE | FALSE
// A comparison with NULL is false, as in SQL. Texts compare exactly; a text
// literal compared with a date field is read as a date (dd/mm/yyyy or ISO).
#include <cctype>
#include <cmath>

#include "core/text.h"
#include "platform/db/dataset.h"

namespace orvane::platform::db {
namespace {

enum class Tok { End, Ident, Number, String, LParen, RParen, Comma, Op };

// `pos` is a byte offset from 0; the messages add 1 to it.
struct Token {
  Tok kind = Tok::End;
  std::string text;
  std::size_t pos = 0;
};

// Splits the filter text into tokens with one token of lookahead. The constructor already reads
// the first token, so a bad first character throws while the parser is being built.
class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) { advance(); }
  const Token& peek() const { return cur_; }
  // Reads the following token before returning, so a lexical error in that one is thrown here.
  Token take() {
    Token t = cur_;
    advance();
    return t;
  }

 private:
  void advance() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    cur_ = Token{};
    cur_.pos = i_;
    if (i_ >= s_.size()) return;
    char c = s_[i_];
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t j = i_;
      // A dot is part of the name, so "c.nome" arrives as one token and parseOperand deals with
      // the qualifier.
      while (j < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[j])) || s_[j] == '_' || s_[j] == '$' ||
                               s_[j] == '.'))
        ++j;
      cur_.kind = Tok::Ident;
      cur_.text = std::string(s_.substr(i_, j - i_));
      i_ = j;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               ((c == '-' || c == '.') && i_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_ + 1])))) {
      // A leading minus belongs to the number when a digit follows it directly; the grammar has no
      // arithmetic, so it can mean nothing else.
      std::size_t j = i_ + 1;
      while (j < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[j])) || s_[j] == '.')) ++j;
      cur_.kind = Tok::Number;
      cur_.text = std::string(s_.substr(i_, j - i_));
      i_ = j;
    } else if (c == '\'') {
      std::string out;
      std::size_t j = i_ + 1;
      for (;;) {
        if (j >= s_.size()) throw DbError(DbErrorKind::Other, 0, "Filtro: texto sem aspas de fechamento.");
        if (s_[j] == '\'') {
          // A doubled quote stands for one quote and does not end the text: 'd''agua' gives
          // d'agua.
          if (j + 1 < s_.size() && s_[j + 1] == '\'') {
            out += '\'';
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        out += s_[j++];
      }
      cur_.kind = Tok::String;
      cur_.text = std::move(out);
      i_ = j;
    } else if (c == '(') {
      cur_.kind = Tok::LParen;
      ++i_;
    } else if (c == ')') {
      cur_.kind = Tok::RParen;
      ++i_;
    } else if (c == ',') {
      cur_.kind = Tok::Comma;
      ++i_;
    } else if (c == '=' || c == '<' || c == '>' || c == '!') {
      std::size_t j = i_ + 1;
      // Takes the second character of <=, >=, != and <>, so that "a<=1" does not yield "<"
      // followed by a stray "=".
      if (j < s_.size() && (s_[j] == '=' || (c == '<' && s_[j] == '>'))) ++j;
      cur_.kind = Tok::Op;
      cur_.text = std::string(s_.substr(i_, j - i_));
      if (cur_.text == "!") throw DbError(DbErrorKind::Other, 0, "Filtro: operador inválido.");
      i_ = j;
    } else {
      throw DbError(DbErrorKind::Other, 0,
                    "Filtro: caractere inesperado na posição " + std::to_string(i_ + 1) + ".");
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
  Token cur_;
};

using Pred = std::function<bool(const Dataset&)>;
using Operand = std::function<Value(const Dataset&)>;

bool isWord(const Token& t, const char* w) { return t.kind == Tok::Ident && core::upperAscii(t.text) == w; }

// Brings every comparable kind to one scale: dates and times as milliseconds, money as its raw
// integer divided by the scale, booleans as 1 or 0, texts by parsing. `ok` is false for NULL and
// for a text that is no number, and the 0 returned then means nothing.
long double numberOf(const Value& v, bool& ok) {
  ok = true;
  if (auto* p = std::get_if<std::int32_t>(&v)) return *p;
  if (auto* p = std::get_if<std::int64_t>(&v)) return static_cast<long double>(*p);
  if (auto* p = std::get_if<double>(&v)) return *p;
  if (auto* p = std::get_if<core::Currency>(&v)) return static_cast<long double>(p->raw()) / core::Currency::kScale;
  if (auto* p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  if (auto* p = std::get_if<core::Date>(&v)) return static_cast<long double>(p->dateTime().ms());
  if (auto* p = std::get_if<core::Time>(&v)) return static_cast<long double>(p->dateTime().ms());
  if (auto* p = std::get_if<core::DateTime>(&v)) return static_cast<long double>(p->ms());
  if (auto* p = std::get_if<std::string>(&v)) {
    try {
      return core::parseDouble(*p);
    } catch (...) {
    }
  }
  ok = false;
  return 0;
}

// -1, 0, 1, or 2 when the values cannot be compared (NULL involved).
int compare(const Value& a, const Value& b) {
  if (core::isNull(a) || core::isNull(b)) return 2;
  bool dateA = std::holds_alternative<core::Date>(a) || std::holds_alternative<core::DateTime>(a) ||
               std::holds_alternative<core::Time>(a);
  bool dateB = std::holds_alternative<core::Date>(b) || std::holds_alternative<core::DateTime>(b) ||
               std::holds_alternative<core::Time>(b);
  auto asDate = [](const Value& text) -> Value {
    core::DateTime dt;
    if (core::parseDateTimeText(std::get<std::string>(text), dt)) return dt;
    core::Time t;
    if (core::parseTimeText(std::get<std::string>(text), t)) return t;
    return text;
  };
  if (dateA && std::holds_alternative<std::string>(b)) return compare(a, asDate(b));
  if (dateB && std::holds_alternative<std::string>(a)) return compare(asDate(a), b);
  // Two texts are never read as numbers, so '10' sorts before '9'. This test must stay ahead of
  // the numeric conversion below, which would turn them round.
  if (std::holds_alternative<std::string>(a) && std::holds_alternative<std::string>(b)) {
    int c = std::get<std::string>(a).compare(std::get<std::string>(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  bool okA, okB;
  // A text against a number is parsed first: an integer field holding 5 equals the literal '5'.
  long double x = numberOf(a, okA), y = numberOf(b, okB);
  if (!okA || !okB) {
    // Mixed kinds that are not numbers: compare their texts.
    auto text = [](const Value& v) {
      if (auto* s = std::get_if<std::string>(&v)) return *s;
      return std::string();
    };
    int c = text(a).compare(text(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return x < y ? -1 : (x > y ? 1 : 0);
}

// SQL LIKE with % and _ (code points, so accented letters count as one).
bool like(std::string_view text, std::string_view pattern) {
  // Index of the next character: bytes of the form 10xxxxxx continue a UTF-8 character and are
  // skipped with it.
  auto next = [](std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    return j;
  };
  // Greedy match with one point of return: `starP` is the pattern just after the last %, `starT`
  // the text where that % stops for now. With "abcbd" and "%bd", the b at 1 matches but c is not
  // d, so the match restarts from 2 and succeeds with the b at 3.
  std::size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '%') {
      starP = ++p;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == '_' || pattern.substr(p, next(pattern, p) - p) ==
                                                                 text.substr(t, next(text, t) - t))) {
      p = next(pattern, p);
      t = next(text, t);
    } else if (starP != std::string_view::npos) {
      // Lets the last % swallow one more character and tries the rest of the pattern again.
      // Earlier % signs need no retry, since what lies between them already matched at its first
      // possible place.
      p = starP;
      starT = next(text, starT);
      t = starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '%') ++p;
  // The text is used up; whatever is left of the pattern after the trailing % signs had nothing to
  // match.
  return p == pattern.size();
}

// Recursive descent with one method for each level of precedence. Each method returns a closure,
// so the text is parsed once and the rows are tested without it. The closures copy what they need
// and hold no reference to the parser, which is gone by the time they run.
class Parser {
 public:
  Parser(std::string_view text, const Dataset& ds) : lex_(text), ds_(ds), text_(text) {}

  Pred parse() {
    Pred p = parseOr();
    // Rejects leftovers, as in "a = 1 b = 2", instead of ignoring the second test.
    if (lex_.peek().kind != Tok::End) fail("fim esperado");
    return p;
  }

 private:
  // The position given is that of the next token not yet taken.
  [[noreturn]] void fail(const std::string& what) {
    throw DbError(DbErrorKind::Other, 0,
                  "Filtro inválido (" + what + " na posição " + std::to_string(lex_.peek().pos + 1) + "): " +
                      std::string(text_));
  }

  // OR binds loosest: "a = 1 OR b = 2 AND c = 3" reads as a = 1 OR (b = 2 AND c = 3). Equal
  // operators group from the left, and the right side is not evaluated when the left one decides.
  Pred parseOr() {
    Pred left = parseAnd();
    while (isWord(lex_.peek(), "OR")) {
      lex_.take();
      Pred right = parseAnd();
      // The old `left` is moved into the new closure before the assignment replaces it, so a chain
      // of ORs nests one level for each term.
      left = [l = std::move(left), r = std::move(right)](const Dataset& d) { return l(d) || r(d); };
    }
    return left;
  }

  Pred parseAnd() {
    Pred left = parseNot();
    while (isWord(lex_.peek(), "AND")) {
      lex_.take();
      Pred right = parseNot();
      left = [l = std::move(left), r = std::move(right)](const Dataset& d) { return l(d) && r(d); };
    }
    return left;
  }

  // NOT covers one factor only: "NOT a = 1 AND b = 2" negates just the first test. It flips a
  // plain boolean, so NOT a = 1 holds for a row whose a is NULL.
  Pred parseNot() {
    if (isWord(lex_.peek(), "NOT")) {
      lex_.take();
      Pred inner = parseNot();
      return [p = std::move(inner)](const Dataset& d) { return !p(d); };
    }
    // A parenthesis here opens a whole expression, so a single operand cannot stand in
    // parentheses.
    if (lex_.peek().kind == Tok::LParen) {
      lex_.take();
      Pred inner = parseOr();
      if (lex_.take().kind != Tok::RParen) fail("')' esperado");
      return inner;
    }
    return parseTest();
  }

  // Literals are converted once, here, and captured by value; a field is resolved to its index now
  // and read from the dataset at each evaluation.
  Operand parseOperand() {
    Token t = lex_.take();
    switch (t.kind) {
      case Tok::Number: {
        // A number with a dot becomes a double, one without a 64-bit integer, so large whole
        // numbers keep every digit.
        if (t.text.find('.') != std::string::npos) {
          double v = core::parseDouble(t.text);
          return [v](const Dataset&) { return Value(v); };
        }
        std::int64_t v = core::parseInt64(t.text);
        return [v](const Dataset&) { return Value(v); };
      }
      case Tok::String: {
        std::string v = t.text;
        return [v](const Dataset&) { return Value(v); };
      }
      case Tok::Ident: {
        std::string up = core::upperAscii(t.text);
        // These words win over a field of the same name.
        if (up == "TRUE" || up == "FALSE") {
          bool v = up == "TRUE";
          return [v](const Dataset&) { return Value(v); };
        }
        std::string name = t.text;
        std::size_t dot = name.rfind('.');
        // The full name is tried first because a field may itself contain a dot; only then is the
        // qualifier dropped, "c.nome" becoming "nome".
        if (ds_.fieldIndex(name) < 0 && dot != std::string::npos) name = name.substr(dot + 1);
        int idx = ds_.fieldIndex(name);
        if (idx < 0) fail("campo '" + t.text + "' não existe");
        // The predicate depends on this index, so it is valid only for a dataset whose fields keep
        // the order they had at compile time.
        return [idx](const Dataset& d) { return d.field(idx).value(); };
      }
      default:
        fail("valor ou campo esperado");
    }
  }

  Pred parseTest() {
    Operand left = parseOperand();
    // Refers to the lexer's current token, which take() overwrites; after a take(), the code calls
    // peek() again.
    const Token& t = lex_.peek();
    if (isWord(t, "IS")) {
      lex_.take();
      bool negate = false;
      if (isWord(lex_.peek(), "NOT")) {
        lex_.take();
        negate = true;
      }
      if (!isWord(lex_.take(), "NULL")) fail("NULL esperado");
      // The one test that is true for NULL; `negate` turns it into IS NOT NULL.
      return [left, negate](const Dataset& d) { return core::isNull(left(d)) != negate; };
    }
    bool negate = false;
    if (isWord(t, "NOT")) {
      lex_.take();
      negate = true;
    }
    if (isWord(lex_.peek(), "LIKE")) {
      lex_.take();
      Token p = lex_.take();
      if (p.kind != Tok::String) fail("texto esperado após LIKE");
      std::string pattern = p.text;
      return [left, pattern, negate](const Dataset& d) {
        Value v = left(d);
        // Returns before `negate` is applied, so a NULL satisfies neither LIKE nor NOT LIKE.
        if (core::isNull(v)) return false;
        std::string s = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
        return like(s, pattern) != negate;
      };
    }
    if (isWord(lex_.peek(), "IN")) {
      lex_.take();
      if (lex_.take().kind != Tok::LParen) fail("'(' esperado após IN");
      std::vector<Operand> items;
      // The list needs at least one item: "IN ()" fails in parseOperand at the closing
      // parenthesis.
      for (;;) {
        items.push_back(parseOperand());
        Token sep = lex_.take();
        if (sep.kind == Tok::RParen) break;
        if (sep.kind != Tok::Comma) fail("',' ou ')' esperado");
      }
      return [left, items, negate](const Dataset& d) {
        Value v = left(d);
        if (core::isNull(v)) return false;
        // Items may be fields, so they are evaluated for each row. A NULL item compares as 2 and
        // is passed over: with a = 5, "a NOT IN (1, NULL)" is true.
        for (const Operand& o : items)
          if (compare(v, o(d)) == 0) return !negate;
        return negate;
      };
    }
    if (negate) fail("LIKE ou IN esperado após NOT");
    Token op = lex_.take();
    if (op.kind != Tok::Op) fail("operador de comparação esperado");
    Operand right = parseOperand();
    std::string o = op.text;
    return [left, right, o](const Dataset& d) {
      int c = compare(left(d), right(d));
      // Must come before the operators: 2 would otherwise satisfy <>, > and >=, and a NULL would
      // pass the filter.
      if (c == 2) return false;
      if (o == "=") return c == 0;
      if (o == "<>" || o == "!=") return c != 0;
      if (o == "<") return c < 0;
      if (o == "<=") return c <= 0;
      if (o == ">") return c > 0;
      return c >= 0;
    };
  }

  Lexer lex_;
  const Dataset& ds_;
  std::string_view text_;
};

}  // namespace

// Unknown fields and syntax errors are thrown here, before a row is tested; an empty expression is
// an error too, as an operand is expected. The dataset is used while compiling only to resolve
// names; the predicate receives the one to test at each call.
std::function<bool(const Dataset&)> compileFilter(std::string_view expression, const Dataset& dataset) {
  Parser p(expression, dataset);
  return p.parse();
}

}  // namespace orvane::platform::db
