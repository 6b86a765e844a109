#pragma once
#include <iosfwd>
#include <string>

#include "dfe/common/conversions.h"
#include "dfe/common/dfereport.h"

namespace orvane::dfe::mdfe {

class TZAZiMDFe;
struct TMDFe;

// The printing base of the MDF-e family (the DAMDFE and the printed event): the link to
// the MDF-e component whose manifests it prints and the print operations that component
// calls. A null manifest means every loaded one (or the one FIndexImpressaoIndividual
// selects). An operation a print component does not provide raises
// EZAZiMDFeException "<operation> não implementado em: <class>".
//
// The link is two-way and never dangles: TZAZiMDFe::SetDAMDFE sets both ends, and
// whichever of the two is destroyed first clears the other's end.
class TZAZiMDFeDAMDFeClass : public TZAZiDFeReport {
 public:
  TZAZiMDFeDAMDFeClass() = default;
  ~TZAZiMDFeDAMDFeClass() override;

  TZAZiMDFe* ZAZiMDFe() const { return zaziMDFe_; }
  // Attaches through the component's DAMDFE (both ends); nullptr detaches.
  void SetZAZiMDFe(TZAZiMDFe* mdfe);

  TZAZiTipoImpressao TipoDAMDFe = TZAZiTipoImpressao::tiRetrato;
  // The authorisation protocol the caller gives, printed in place of the document's.
  std::string Protocolo;
  bool Cancelada = false;
  bool Encerrado = false;

  virtual void ImprimirDAMDFe(const TMDFe* mdfe);
  virtual void ImprimirDAMDFePDF(const TMDFe* mdfe);
  virtual void ImprimirDAMDFePDF(std::ostream& saida, const TMDFe* mdfe);
  virtual void ImprimirEVENTO(const TMDFe* mdfe);
  virtual void ImprimirEVENTOPDF(const TMDFe* mdfe);

 protected:
  [[noreturn]] void NaoImplementado(const std::string& operacao) const;

 private:
  friend class TZAZiMDFe;
  TZAZiMDFe* zaziMDFe_ = nullptr;
};

}  // namespace orvane::dfe::mdfe
