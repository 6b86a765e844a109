/*
 * Supplies the default behaviour of a CT-e print component: linking goes through the component's
 * SetDACTE, and each print operation raises an error until a derived class overrides it.
 */
#include "dfe/cte/dactereport.h"

#include "dfe/cte/component.h"

namespace orvane::dfe::cte {

TZAZiDFeDACTeReport::~TZAZiDFeDACTeReport() {
  if (zaziCTe_) zaziCTe_->SetDACTE(nullptr);
}

void TZAZiDFeDACTeReport::SetZAZiCTE(TZAZiCTe* cte) {
  // Besides sparing work, this return protects the last branch: with cte null, zaziCTe_ is certain
  // to be set there.
  if (cte == zaziCTe_) return;
  if (cte) cte->SetDACTE(this);
  else zaziCTe_->SetDACTE(nullptr);
}

// ClassName() puts the print component's class into the message, showing which one lacks the
// operation.
void TZAZiDFeDACTeReport::NaoImplementado(const std::string& operacao) const {
  throw EZAZiCTeException(operacao + " não implementado em: " + ClassName());
}

void TZAZiDFeDACTeReport::ImprimirDACTE(const TCTe*) { NaoImplementado("ImprimirDACTE"); }
void TZAZiDFeDACTeReport::ImprimirDACTEPDF(const TCTe*) { NaoImplementado("ImprimirDACTEPDF"); }
void TZAZiDFeDACTeReport::ImprimirDACTEPDF(std::ostream&, const TCTe*) { NaoImplementado("ImprimirDACTEPDF"); }
void TZAZiDFeDACTeReport::ImprimirEVENTO(const TCTe*) { NaoImplementado("ImprimirEVENTO"); }
void TZAZiDFeDACTeReport::ImprimirEVENTOPDF(const TCTe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TZAZiDFeDACTeReport::ImprimirINUTILIZACAO(const TCTe*) { NaoImplementado("ImprimirINUTILIZACAO"); }
void TZAZiDFeDACTeReport::ImprimirINUTILIZACAOPDF(const TCTe*) { NaoImplementado("ImprimirINUTILIZACAOPDF"); }

}  // namespace orvane::dfe::cte
