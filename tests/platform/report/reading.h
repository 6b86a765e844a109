#pragma once
// Reading printed output back as a reader would: a command's output (pdftotext,
// pdfinfo, pdffonts, pdftoppm, zbarimg...), the text of a PDF and counts in it.
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::testreport {

// The standard output of a shell command.
inline std::string run(const std::string& cmd) {
  std::string out;
  FILE* f = ::popen(cmd.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  ::pclose(f);
  return out;
}

// The text of a PDF file in its layout, each page ended by a form feed.
inline std::string pdfText(const std::filesystem::path& pdf) {
  return run("pdftotext -layout '" + pdf.string() + "' -");
}

// The subject and the keywords a document manager shows for a PDF file (its
// XMP metadata), as "subject | keywords".
inline std::string pdfSubjectAndKeywords(const std::filesystem::path& pdf) {
  const std::string m = run("pdfinfo -meta '" + pdf.string() + "'");
  auto entre = [&](const std::string& antes, const std::string& depois) {
    const std::size_t i = m.find(antes);
    if (i == std::string::npos) return std::string();
    const std::size_t j = m.find(depois, i + antes.size());
    return j == std::string::npos ? std::string() : m.substr(i + antes.size(), j - i - antes.size());
  };
  return entre("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">", "</rdf:li>") + " | " +
         entre("<pdf:Keywords>", "</pdf:Keywords>");
}

// The text's non-empty lines, each with its runs of blanks made one and no
// blank at its end: a printed line as a reader reads it.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    std::string s;
    for (char c : l)
      if (c != ' ' || (!s.empty() && s.back() != ' ')) s += c;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) out.push_back(s);
  }
  return out;
}
inline bool hasLine(const std::vector<std::string>& v, const std::string& line) {
  return std::find(v.begin(), v.end(), line) != v.end();
}
inline std::string joinLines(const std::vector<std::string>& v) {
  std::string t;
  for (const std::string& l : v) t += l + "\n";
  return t;
}

// How many times `what` stands in `text`.
inline std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace orvane::testreport
