/*
 * Keeps the print component and the MDF-e component linked at both ends through SetDAMDFE, and
 * gives each print operation a default that raises until a derived class overrides it.
 */
#include "dfe/mdfe/damdfereport.h"

#include "dfe/mdfe/component.h"

namespace orvane::dfe::mdfe {

TZAZiMDFeDAMDFeClass::~TZAZiMDFeDAMDFeClass() {
  if (zaziMDFe_) zaziMDFe_->SetDAMDFE(nullptr);
}

void TZAZiMDFeDAMDFeClass::SetZAZiMDFe(TZAZiMDFe* mdfe) {
  // This also covers null given while detached, so the else branch below has a component to call.
  if (mdfe == zaziMDFe_) return;
  if (mdfe) mdfe->SetDAMDFE(this);
  else zaziMDFe_->SetDAMDFE(nullptr);
}

void TZAZiMDFeDAMDFeClass::NaoImplementado(const std::string& operacao) const {
  throw EZAZiMDFeException(operacao + " não implementado em: " + ClassName());
}

void TZAZiMDFeDAMDFeClass::ImprimirDAMDFe(const TMDFe*) { NaoImplementado("ImprimirDAMDFe"); }
void TZAZiMDFeDAMDFeClass::ImprimirDAMDFePDF(const TMDFe*) { NaoImplementado("ImprimirDAMDFePDF"); }
void TZAZiMDFeDAMDFeClass::ImprimirDAMDFePDF(std::ostream&, const TMDFe*) { NaoImplementado("ImprimirDAMDFePDF"); }
void TZAZiMDFeDAMDFeClass::ImprimirEVENTO(const TMDFe*) { NaoImplementado("ImprimirEVENTO"); }
void TZAZiMDFeDAMDFeClass::ImprimirEVENTOPDF(const TMDFe*) { NaoImplementado("ImprimirEVENTOPDF"); }

}  // namespace orvane::dfe::mdfe
