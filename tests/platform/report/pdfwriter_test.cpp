// The PDF writer and the bar codes it draws.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <unistd.h>

#include "platform/report/pdfwriter.h"

namespace orvane::platform::report {
namespace {

namespace fs = std::filesystem;

// Gives each process its own folder, by pid, under ORVANE_TEST_DIR, or under /tmp when that is
// unset or empty. The tests that call it remove the folder at their end, and the next call makes
// it again.
fs::path pasta() {
  const char* base = std::getenv("ORVANE_TEST_DIR");
  fs::path p = fs::path(base && *base ? base : "/tmp") / ("report-" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

std::string bytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts page objects in the raw bytes, so it finds only those stored uncompressed. The [^s] keeps
// the page tree's /Type /Pages from counting as a page.
std::size_t paginas(const std::string& pdf) {
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<std::size_t>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(Interleaved2of5, NarrowAndWideBarsWithoutCheckDigit) {
  // Start (narrow bar, narrow space, twice), the pair 1/2 with the bars of 1
  // (W N N N W) and the spaces of 2 (N W N N W), stop (wide bar, narrow space, narrow bar).
  const BarcodeShape s = interleaved2of5Shape("12");
  // Start takes 4 modules and stop 5; a digit has three narrow elements and two wide ones of 3, so
  // 9, and the pair 18: 4 + 18 + 5 = 27.
  EXPECT_EQ(s.width, 27.0);
  std::vector<double> larguras, posicoes;
  for (const auto& r : s.rects) {
    larguras.push_back(r.w);
    posicoes.push_back(r.x);
  }
  EXPECT_EQ(larguras, (std::vector<double>{1, 1, 3, 1, 1, 1, 3, 3, 1}));
  // Only bars become rects, so spaces show as gaps: the wide bar at 4 ends at 7, a narrow space
  // follows, and the next bar is at 8.
  EXPECT_EQ(posicoes, (std::vector<double>{0, 2, 4, 8, 12, 14, 16, 22, 26}));
  // A bank slip: 44 digits, 22 pairs of 18 modules between start and stop.
  EXPECT_EQ(interleaved2of5Shape(std::string(44, '0')).width, 4 + 22 * 18 + 5);
  // Digits are encoded two by two, so an odd count is refused, as is a letter.
  EXPECT_THROW(interleaved2of5Shape("123"), ReportError);
  EXPECT_THROW(interleaved2of5Shape("12a4"), ReportError);
  EXPECT_GT(qrCodeShape("000201010212").rects.size(), 20u);
}

TEST(PdfWriter, WritesPagesMetadataAndBarCodes) {
  const fs::path arquivo = pasta() / "teste.pdf";
  {
    PdfWriter pdf(arquivo, {"Boleto", "Software House Ltda", "Software House Ltda", "Software House Ltda"});
    pdf.text(10, 10, 100, 6, "Pagável em qualquer banco", {10, true});
    pdf.rect(10, 20, 190, 30);
    pdf.line(10, 60, 200, 60);
    pdf.interleaved2of5(10, 70, 103, 13, "99995138600001234562468013579112233445566770");
    pdf.qrCode(150, 70, 30, "000201010212");
    // Bytes that are no image give false instead of throwing, and the document goes on.
    EXPECT_FALSE(pdf.image(10, 100, 20, 10, {'n', 'o'}));
    pdf.newPage();
    pdf.text(10, 10, 100, 6, "segunda página");
    pdf.finish();
  }
  const std::string pdf = bytes(arquivo);
  ASSERT_GT(pdf.size(), 1000u);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(paginas(pdf), 2u);
  EXPECT_NE(pdf.find("Software House Ltda"), std::string::npos) << "author in the XMP metadata";
  fs::remove_all(arquivo.parent_path());
}

TEST(PdfWriter, RefusesWhatItCannotWriteAndLeavesNoUnfinishedFile) {
  const fs::path dir = pasta();
  EXPECT_THROW(PdfWriter(dir / "nao-existe" / "x.pdf", {}), ReportError);
  {
    // Leaving this scope without finish() must take the file away.
    PdfWriter pdf(dir / "inacabado.pdf", {});
    pdf.text(10, 10, 50, 5, "x");
  }
  EXPECT_FALSE(fs::exists(dir / "inacabado.pdf"));
  PdfWriter pdf(dir / "digitos.pdf", {});
  EXPECT_THROW(pdf.interleaved2of5(0, 0, 10, 10, "123"), ReportError);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace orvane::platform::report
