/*
 * Keeps the two-way link between a print component and its TZAZiNFCom by routing a change through
 * the component's SetDANFCom, and gives the print operations a base body that throws. A print
 * class overrides the operations it supports; the others end in NaoImplementado, which puts the
 * operation and ClassName() into the message.
 */
#include "dfe/nfcom/danfcomreport.h"

#include "dfe/nfcom/component.h"

namespace orvane::dfe::nfcom {

TZAZiNFComDANFComClass::~TZAZiNFComDANFComClass() {
  if (zaziNFCom_) zaziNFCom_->SetDANFCom(nullptr);
}

void TZAZiNFComDANFComClass::SetZAZiNFCom(TZAZiNFCom* nfcom) {
  // Past this test a null nfcom implies that zaziNFCom_ is not null, which is why the else branch
  // below can dereference it unchecked.
  if (nfcom == zaziNFCom_) return;
  if (nfcom) nfcom->SetDANFCom(this);
  else zaziNFCom_->SetDANFCom(nullptr);
}

void TZAZiNFComDANFComClass::NaoImplementado(const std::string& operacao) const {
  throw EZAZiNFComException(operacao + " não implementado em: " + ClassName());
}

void TZAZiNFComDANFComClass::ImprimirDANFCom(const TNFCom*) { NaoImplementado("ImprimirDANFCom"); }
void TZAZiNFComDANFComClass::ImprimirDANFComCancelado(const TNFCom*) { NaoImplementado("ImprimirDANFComCancelado"); }
void TZAZiNFComDANFComClass::ImprimirDANFComResumido(const TNFCom*) { NaoImplementado("ImprimirDANFComResumido"); }
void TZAZiNFComDANFComClass::ImprimirDANFComPDF(const TNFCom*) { NaoImplementado("ImprimirDANFComPDF"); }
void TZAZiNFComDANFComClass::ImprimirDANFComPDF(std::ostream&, const TNFCom*) { NaoImplementado("ImprimirDANFComPDF"); }
void TZAZiNFComDANFComClass::ImprimirDANFComResumidoPDF(const TNFCom*) {
  NaoImplementado("ImprimirDANFComResumidoPDF");
}
void TZAZiNFComDANFComClass::ImprimirEVENTO(const TNFCom*) { NaoImplementado("ImprimirEVENTO"); }
void TZAZiNFComDANFComClass::ImprimirEVENTOPDF(const TNFCom*) { NaoImplementado("ImprimirEVENTOPDF"); }

}  // namespace orvane::dfe::nfcom
