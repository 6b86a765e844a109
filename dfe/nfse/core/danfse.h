#pragma once
#include <ostream>
#include <string>

#include "dfe/nfse/codes/tipos.h"

// The print component of the NFS-e (DANFSe). This class links to the component and
// names what a printed form must do; the forms themselves are its descendants, and
// until one stands each print call raises its own name.
namespace orvane::dfe::nfse {

class TNFSe;
class TZAZiNFSeX;

class TZAZiNFSeXDANFSeClass {
 public:
  TZAZiNFSeXDANFSeClass() = default;
  virtual ~TZAZiNFSeXDANFSeClass();
  TZAZiNFSeXDANFSeClass(const TZAZiNFSeXDANFSeClass&) = delete;
  TZAZiNFSeXDANFSeClass& operator=(const TZAZiNFSeXDANFSeClass&) = delete;

  TZAZiNFSeX* ZAZiNFSe() const { return nfse_; }
  // Links to the component (and the component to this one); none unlinks.
  void SetZAZiNFSe(TZAZiNFSeX* componente);

  TnfseProvedor Provedor = TnfseProvedor::proNenhum;
  TnfseSimNao Producao = TnfseSimNao::snNao;
  const std::string& ArquivoPDF() const { return arquivoPDF_; }

  // One document, or every note of the linked component's list when none.
  virtual void ImprimirDANFSe(const TNFSe* nfse);
  virtual void ImprimirDANFSePDF(const TNFSe* nfse);
  virtual void ImprimirDANFSePDF(std::ostream& saida, const TNFSe* nfse);

 protected:
  std::string arquivoPDF_;

 private:
  friend class TZAZiNFSeX;
  TZAZiNFSeX* nfse_ = nullptr;
};

}  // namespace orvane::dfe::nfse
