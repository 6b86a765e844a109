#pragma once
// The company's DACTE: the installation's own form kept in the database (report
// 510) in place of the shipped DACTE.fr3 beside the program, the margins of the
// CT-e settings and, on the company's own CT-e, its logo. Every print of a CT-e
// takes this form, whether from the issuing screen, the bulk exports or goods
// receipt (a carrier's CT-e, printed without the company's logo).
#include <filesystem>
#include <string>

#include "printforms/cte/classe/dacte_fr.h"

namespace orvane::einvoice {

// The template of the document: the installation's own (its text), else the shipped
// file. `exigir`: a shipped file missing beside the program stops the print, naming it.
std::string ModeloDACTEDaEmpresa(bool exigir);
// The print component set up with the company's form as the session holds it:
// the document and event templates, the margins of the CT-e settings (0 keeps the
// form's) and, `comLogo`, the logo of the printed-document settings.
void FormaDACTEDaEmpresa(printforms::TZAZiCTeDACTEFR& dacte, bool comLogo);
// The company's form read afresh once, for the prints of stored CT-e texts (a
// run over many prints them all alike); a missing shipped file stops here.
printforms::FormaDACTE FormaDACTEDaEmpresa(bool comLogo);
// The DACTE of a stored CT-e text with the company's form, as PDF into `pasta`
// (the file written, empty when the form laid out no page) or in the preview.
std::string DACTEPDFDaEmpresa(const std::string& xml, const std::filesystem::path& pasta, bool cancelada,
                              bool comLogo);
void VisualizarDACTEDaEmpresa(const std::string& xml, bool cancelada, bool comLogo);

}  // namespace orvane::einvoice
