/*
 * Turns editor lines into a small HTML body and turns simple HTML back into plain text.
 * linhasParaHtml escapes the text and wraps each line in a paragraph; htmlParaTexto walks the HTML
 * once, takes line ends from tags and decodes entities. The two fit together: the lines "a", ""
 * and "b" come back as "a\n\nb".
 */
#include "messaging/email/classe/html.h"

#include <cstdint>

namespace orvane::messaging {

namespace {

// Works character by character, so the "&" of an entity it has just written is not escaped again.
// Line breaks inside a line are dropped.
std::string escapar(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\r':
      case '\n': break;
      default: out += c;
    }
  }
  return out;
}

// Writes one to four bytes by the size of the code point: U+00E9 becomes 0xC3 0xA9. Values from
// 0x110000 up write nothing.
void utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x110000) {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::string linhasParaHtml(const std::vector<std::string>& linhas) {
  std::string out = "<html><body>\n";
  for (const std::string& l : linhas) out += "<p>" + escapar(l) + "</p>\n";
  out += "</body></html>";
  return out;
}

std::string htmlParaTexto(const std::string& html) {
  std::string out;
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t f = html.find('>', i);
      // A "<" without a closing ">" ends the reading, and the rest of the text is left out.
      if (f == std::string::npos) break;
      std::string tag = lower(html.substr(i + 1, f - i - 1));
      const std::size_t sp = tag.find_first_of(" /\t");
      // The name ends at the first blank or slash, so "br/" gives "br". A slash in first place
      // belongs to the name, so "/p" is kept whole and can be told from "p", which adds no line
      // end.
      const std::string nome = tag.substr(0, sp == 0 ? tag.find_first_of(" \t", 1) : sp);
      if (nome == "/p" || nome == "br" || nome == "/div" || nome == "/li") out += '\n';
      i = f + 1;
      continue;
    }
    if (c == '&') {
      // An entity is at most ten characters to its ";": the search stops there,
      // so a text of many "&" without one is read in one pass.
      std::size_t f = std::string::npos;
      for (std::size_t k = i + 1; k < html.size() && k - i <= 10; ++k)
        if (html[k] == ';') {
          f = k;
          break;
        }
      if (f != std::string::npos) {
        const std::string e = html.substr(i + 1, f - i - 1);
        std::string dec;
        if (e == "amp") dec = "&";
        else if (e == "lt") dec = "<";
        else if (e == "gt") dec = ">";
        else if (e == "quot") dec = "\"";
        else if (e == "apos") dec = "'";
        else if (e == "nbsp") dec = " ";
        else if (e.size() > 1 && e[0] == '#') {
          std::uint32_t cp = 0;
          bool ok = true;
          const bool hex = e[1] == 'x' || e[1] == 'X';
          for (std::size_t k = hex ? 2 : 1; k < e.size() && ok; ++k) {
            const char d = e[k];
            if (d >= '0' && d <= '9') cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d - '0');
            else if (hex && ((d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F')))
              cp = cp * 16 + static_cast<std::uint32_t>((d | 0x20) - 'a' + 10);
            else ok = false;
            // Checked after each digit, which ends the loop long before a run of digits could
            // overflow the 32-bit value.
            if (cp > 0x10ffff) ok = false;
          }
          // No NUL and no half of a surrogate pair in the text: such a reference stays as written.
          if (ok && cp != 0 && (cp < 0xD800 || cp > 0xDFFF)) utf8(dec, cp);
        }
        // Anything not decoded falls through: the "&" is written as it stands and the characters
        // after it are read as ordinary text, so "&foo;" stays unchanged.
        if (!dec.empty()) {
          out += dec;
          i = f + 1;
          continue;
        }
      }
    }
    // Line breaks of the HTML source are layout. linhasParaHtml writes one after each paragraph,
    // and keeping it would double the line end that "</p>" already gave.
    if (c != '\r' && c != '\n') out += c;
    ++i;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace orvane::messaging
