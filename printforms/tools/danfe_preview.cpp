// orvane-danfe-preview [ITEMS] [TEMPLATE]: shows the DANFE of a sample authorised
// NF-e with that many items (10 by default) in the print preview, through the DANFE
// print component and our template (scripts/danfe-preview-shot photographs it).
#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "printforms/nfe/classe/danfe_fr.h"
#include "tests/printforms/documentos.h"

using namespace orvane;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const int itens = argc > 1 ? std::atoi(argv[1]) : 10;
  try {
    dfe::nfe::TNFe n;
    testprint::preencher(n, itens > 0 ? itens : 10);
    printforms::TZAZiNFeDANFEFR danfe;
    danfe.FastFile() = argc > 2 ? std::string(argv[2]) : testprint::modelo("Danfe.fr3").string();
    danfe.MostraPreview = true;
    danfe.ImprimirDANFE(&n);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
