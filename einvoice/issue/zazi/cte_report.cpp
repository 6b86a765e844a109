/*
 * Prepares the DACTE print component with the company's template, margins and optional logo.
 * ModeloDACTEDaEmpresa picks the template, Forma holds the remaining settings, and the two
 * FormaDACTEDaEmpresa overloads join them, either directly on a component or as a callable. The
 * PDF and preview functions at the end use the callable.
 */
#include "einvoice/issue/zazi/cte_report.h"

#include "core/errors.h"
#include "core/text.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/rotina/retornasql.h"
#include "printforms/cte/classe/dacte_fr.h"

namespace orvane::einvoice {

namespace fs = std::filesystem;

std::string ModeloDACTEDaEmpresa(bool exigir) {
  // Handed to the print component as its text: nothing is written beside the program.
  const std::string script = persistence::ScriptRelatorio(510);
  // Trimming serves only the test; the script is returned untouched. The result is thus either
  // template text or a file path.
  if (!core::trimBlanks(script).empty()) return script;
  const fs::path arquivo = printforms::ModeloDACTE();
  // With an error code the check does not throw: a failed lookup counts as missing. Without exigir
  // the path is returned unchecked.
  std::error_code ec;
  if (exigir && !fs::is_regular_file(arquivo, ec))
    throw core::ValidationError("Arquivo " + arquivo.filename().string() +
                                " não está disponível no diretório do executável.\rRestaure o arquivo para realizar a "
                                "impressão.");
  return arquivo.string();
}

namespace {

// The settings' part of the form (all but the document's template).
struct Forma {
  std::string evento, logo;
  double sup = 0, inf = 0, esq = 0, dir = 0;
  // Copies the values, so later changes to the settings do not reach this object.
  Forma(const TDfeZazi& z, bool comLogo)
      : evento(printforms::ModeloDACTEEventos().string()),
        logo(comLogo ? z.danfe.dspathlogomarca : std::string()),
        sup(z.cte.qtmargemsuperior),
        inf(z.cte.qtmargeminferior),
        esq(z.cte.qtmargemesquerda),
        dir(z.cte.qtmargemdireita) {}
  void aplicar(printforms::TZAZiCTeDACTEFR& d) const {
    d.FastFileEvento = evento;
    // Assigned even when empty, so a logo already on the component is cleared.
    d.Logo = logo;
    d.MargemSuperior = sup;
    d.MargemInferior = inf;
    d.MargemEsquerda = esq;
    d.MargemDireita = dir;
  }
};

}  // namespace

void FormaDACTEDaEmpresa(printforms::TZAZiCTeDACTEFR& dacte, bool comLogo) {
  dacte.FastFile = ModeloDACTEDaEmpresa(false);
  Forma(TDfeZazi::sessao(), comLogo).aplicar(dacte);
}

printforms::FormaDACTE FormaDACTEDaEmpresa(bool comLogo) {
  TDfeZazi& z = TDfeZazi::sessao();
  // Must precede Forma, which copies the margins just read.
  z.LerConfiguracao();
  const std::string modelo = ModeloDACTEDaEmpresa(true);
  const Forma forma(z, comLogo);
  // Captures copies, so the callable can outlive this function.
  return [modelo, forma](printforms::TZAZiCTeDACTEFR& d) {
    d.FastFile = modelo;
    forma.aplicar(d);
  };
}

std::string DACTEPDFDaEmpresa(const std::string& xml, const fs::path& pasta, bool cancelada, bool comLogo) {
  return printforms::DACTEPDFDoXML(xml, pasta, cancelada, FormaDACTEDaEmpresa(comLogo));
}

void VisualizarDACTEDaEmpresa(const std::string& xml, bool cancelada, bool comLogo) {
  printforms::VisualizarDACTEDoXML(xml, cancelada, FormaDACTEDaEmpresa(comLogo));
}

}  // namespace orvane::einvoice
