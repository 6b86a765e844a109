#pragma once
#include <iosfwd>
#include <string>

#include "dfe/common/conversions.h"
#include "dfe/common/dfereport.h"

namespace orvane::dfe::nfcom {

class TZAZiNFCom;
struct TNFCom;

// The printing base of the NFCom family (the DANFCom and the event form): the link to
// the NFCom component whose documents it prints and the print operations that
// component calls. A null document means every loaded document. An operation a print
// component does not provide raises EZAZiNFComException "<operation> não implementado
// em: <class>".
//
// The link is two-way and never dangles: TZAZiNFCom::SetDANFCom sets both ends, and
// whichever of the two is destroyed first clears the other's end.
class TZAZiNFComDANFComClass : public TZAZiDFeReport {
 public:
  TZAZiNFComDANFComClass() = default;
  ~TZAZiNFComDANFComClass() override;

  TZAZiNFCom* ZAZiNFCom() const { return zaziNFCom_; }
  // Attaches through the component's DANFCom (both ends); nullptr detaches.
  void SetZAZiNFCom(TZAZiNFCom* nfcom);

  TZAZiTipoImpressao TipoDANFCom() const { return tipoDANFCom_; }
  virtual void SetTipoDANFCom(TZAZiTipoImpressao tipo) { tipoDANFCom_ = tipo; }
  // The form prints the cancelled mark.
  bool Cancelada = false;

  virtual void ImprimirDANFCom(const TNFCom* nfcom);
  virtual void ImprimirDANFComCancelado(const TNFCom* nfcom);
  virtual void ImprimirDANFComResumido(const TNFCom* nfcom);
  // The PDF file "<key>-NFCom.pdf" in PathPDF; its name is then ArquivoPDF().
  virtual void ImprimirDANFComPDF(const TNFCom* nfcom);
  virtual void ImprimirDANFComPDF(std::ostream& saida, const TNFCom* nfcom);
  virtual void ImprimirDANFComResumidoPDF(const TNFCom* nfcom);
  virtual void ImprimirEVENTO(const TNFCom* nfcom);
  virtual void ImprimirEVENTOPDF(const TNFCom* nfcom);

 protected:
  [[noreturn]] void NaoImplementado(const std::string& operacao) const;

 private:
  friend class TZAZiNFCom;
  TZAZiNFCom* zaziNFCom_ = nullptr;
  TZAZiTipoImpressao tipoDANFCom_ = TZAZiTipoImpressao::tiRetrato;
};

}  // namespace orvane::dfe::nfcom
