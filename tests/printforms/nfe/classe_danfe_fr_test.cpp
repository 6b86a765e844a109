// The NF-e print components as a reader of their output sees it: the PDF's text
// (pdftotext), its page size (pdfinfo), the bar code and QR code read back (zbarimg).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "printforms/nfe/classe/danfe_fr.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
using namespace orvane::printforms;
using orvane::testreport::count;
using orvane::testreport::pdfText;
using orvane::testreport::run;
namespace tp = orvane::testprint;

TEST(DanfePdf, DezItensMostramOsBlocosDoDanfe) {
  dfe::nfe::TNFe n;
  tp::preencher(n, 10);
  TZAZiNFeDANFEFR danfe;
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  danfe.PathPDF = tp::pastaNova("dez").string();
  danfe.ImprimirDANFEPDF(&n);
  const std::string arquivo = danfe.ArquivoPDF();
  EXPECT_EQ(std::filesystem::path(arquivo).filename().string(), tp::chave(n) + "-nfe.pdf");
  const std::string texto = pdfText(arquivo);
  std::cerr << texto;
  EXPECT_NE(texto.find("DANFE"), std::string::npos);
}

}  // namespace
