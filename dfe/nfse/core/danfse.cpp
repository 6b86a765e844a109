#include "dfe/nfse/core/danfse.h"

#include <stdexcept>

#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

TZAZiNFSeXDANFSeClass::~TZAZiNFSeXDANFSeClass() {
  if (nfse_ && nfse_->DANFSE() == this) nfse_->danfse_ = nullptr;
}

void TZAZiNFSeXDANFSeClass::SetZAZiNFSe(TZAZiNFSeX* componente) {
  if (componente == nfse_) return;
  if (nfse_ && nfse_->DANFSE() == this) nfse_->danfse_ = nullptr;
  nfse_ = componente;
  if (componente) componente->SetDANFSE(this);
}

void TZAZiNFSeXDANFSeClass::ImprimirDANFSe(const TNFSe*) { throw std::runtime_error("ImprimirDANFSe"); }
void TZAZiNFSeXDANFSeClass::ImprimirDANFSePDF(const TNFSe*) { throw std::runtime_error("ImprimirDANFSePDF"); }
void TZAZiNFSeXDANFSeClass::ImprimirDANFSePDF(std::ostream&, const TNFSe*) {
  throw std::runtime_error("ImprimirDANFSePDF");
}

}  // namespace orvane::dfe::nfse
