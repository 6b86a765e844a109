/*
 * Keeps a print form and its NF-e component linked, and supplies a default for each print
 * operation that only raises an exception. Both linking paths go through the component's SetDANFE,
 * which updates the two ends together, so zaziNFe_ is not assigned here. A concrete form overrides
 * the operations it can print.
 */
#include "dfe/nfe/danfereport.h"

#include "dfe/nfe/component.h"

namespace orvane::dfe::nfe {

TZAZiDFeDANFeReport::~TZAZiDFeDANFeReport() {
  if (zaziNFe_) zaziNFe_->SetDANFE(nullptr);
}

void TZAZiDFeDANFeReport::SetZAZiNFe(TZAZiNFe* nfe) {
  if (nfe == zaziNFe_) return;
  if (nfe) {
    nfe->SetDANFE(this);
  } else {
    // zaziNFe_ cannot be null here: a null argument on a detached form has already returned above.
    zaziNFe_->SetDANFE(nullptr);
  }
}

void TZAZiDFeDANFeReport::NaoImplementado(const std::string& operacao) const {
  throw EZAZiNFeException(operacao + " não implementado em: " + ClassName());
}

// Overloads are separate operations: a form that overrides only the file version of
// ImprimirDANFEPDF still raises from the stream version.
void TZAZiDFeDANFeReport::ImprimirDANFE(const TNFe*) { NaoImplementado("ImprimirDANFE"); }
void TZAZiDFeDANFeReport::ImprimirDANFECancelado(const TNFe*) { NaoImplementado("ImprimirDANFECancelado"); }
void TZAZiDFeDANFeReport::ImprimirDANFEResumido(const TNFe*) { NaoImplementado("ImprimirDANFEResumido"); }
void TZAZiDFeDANFeReport::ImprimirDANFEPDF(const TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TZAZiDFeDANFeReport::ImprimirDANFEPDF(std::ostream&, const TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TZAZiDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe*) { NaoImplementado("ImprimirDANFEResumidoPDF"); }
void TZAZiDFeDANFeReport::ImprimirDANFEResumidoPDF(std::ostream&, const TNFe*) {
  NaoImplementado("ImprimirDANFEResumidoPDF");
}
void TZAZiDFeDANFeReport::ImprimirEVENTO(const TNFe*) { NaoImplementado("ImprimirEVENTO"); }
void TZAZiDFeDANFeReport::ImprimirEVENTOPDF(const TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TZAZiDFeDANFeReport::ImprimirEVENTOPDF(std::ostream&, const TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TZAZiDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe*) { NaoImplementado("ImprimirINUTILIZACAO"); }
void TZAZiDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe*) { NaoImplementado("ImprimirINUTILIZACAOPDF"); }
void TZAZiDFeDANFeReport::ImprimirINUTILIZACAOPDF(std::ostream&, const TNFe*) {
  NaoImplementado("ImprimirINUTILIZACAOPDF");
}
void TZAZiDFeDANFeReport::ImprimirCupomVerde() { NaoImplementado("ImprimirCupomVerde"); }

}  // namespace orvane::dfe::nfe
