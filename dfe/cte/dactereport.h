#pragma once
#include <iosfwd>
#include <string>

#include "dfe/common/conversions.h"
#include "dfe/common/dfereport.h"

namespace orvane::dfe::cte {

class TZAZiCTe;
struct TCTe;

// The printing base of the CT-e family (DACTE and the event and voiding forms): the
// link to the CT-e component whose documents it prints and the print operations that
// component calls. A null document means every loaded document. An operation a print
// component does not provide raises EZAZiCTeException "<operation> não implementado
// em: <class>".
//
// The link is two-way and never dangles: TZAZiCTe::SetDACTE sets both ends, and
// whichever of the two is destroyed first clears the other's end.
class TZAZiDFeDACTeReport : public TZAZiDFeReport {
 public:
  TZAZiDFeDACTeReport() = default;
  ~TZAZiDFeDACTeReport() override;

  TZAZiCTe* ZAZiCTE() const { return zaziCTe_; }
  // Attaches through the component's DACTE (both ends); nullptr detaches.
  void SetZAZiCTE(TZAZiCTe* cte);

  TZAZiTipoImpressao TipoDACTE() const { return tipoDACTE_; }
  virtual void SetTipoDACTE(TZAZiTipoImpressao tipo) { tipoDACTE_ = tipo; }

  virtual void ImprimirDACTE(const TCTe* cte);
  virtual void ImprimirDACTEPDF(const TCTe* cte);
  virtual void ImprimirDACTEPDF(std::ostream& saida, const TCTe* cte);
  virtual void ImprimirEVENTO(const TCTe* cte);
  virtual void ImprimirEVENTOPDF(const TCTe* cte);
  virtual void ImprimirINUTILIZACAO(const TCTe* cte);
  virtual void ImprimirINUTILIZACAOPDF(const TCTe* cte);

 protected:
  [[noreturn]] void NaoImplementado(const std::string& operacao) const;

 private:
  friend class TZAZiCTe;
  TZAZiCTe* zaziCTe_ = nullptr;
  TZAZiTipoImpressao tipoDACTE_ = TZAZiTipoImpressao::tiRetrato;
};

}  // namespace orvane::dfe::cte
