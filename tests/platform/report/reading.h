#pragma once
// Reading printed output back as a reader would: a command's output (pdftotext,
// pdfinfo, pdffonts, pdftoppm, zbarimg...), the text of a PDF and counts in it.
#include <cstdio>
#include <filesystem>
#include <string>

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

// How many times `what` stands in `text`.
inline std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace orvane::testreport
