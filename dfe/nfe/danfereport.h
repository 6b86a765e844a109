#pragma once
#include <iosfwd>
#include <string>

#include "core/currency.h"
#include "dfe/common/conversions.h"
#include "dfe/common/dfereport.h"

namespace orvane::dfe::nfe {

class TZAZiNFe;
struct TNFe;

// The printing base of the NF-e family (DANFE, DANFC-e and the event and voiding forms):
// the link to the NF-e component whose documents it prints and the print operations
// that component calls. A null document means every loaded document (or the one that
// FIndexImpressaoIndividual selects). An operation a print component does not provide
// raises EZAZiNFeException "<operation> não implementado em: <class>".
//
// The link is two-way and never dangles: TZAZiNFe::SetDANFE sets both ends, and
// whichever of the two is destroyed first clears the other's end.
class TZAZiDFeDANFeReport : public TZAZiDFeReport {
 public:
  TZAZiDFeDANFeReport() = default;
  ~TZAZiDFeDANFeReport() override;

  // The NF-e component this form is attached to (none: nullptr).
  TZAZiNFe* ZAZiNFe() const { return zaziNFe_; }
  // Attaches through the component's DANFE (both ends); nullptr detaches.
  void SetZAZiNFe(TZAZiNFe* nfe);

  TZAZiTipoImpressao TipoDANFE() const { return tipoDANFE_; }
  virtual void SetTipoDANFE(TZAZiTipoImpressao tipo) { tipoDANFE_ = tipo; }

  // The forms' own options.
  enum class TpcnTributos { trbNenhum, trbNormal, trbSeparadamente };
  enum class TinfAdcProd { infNenhum, infDescricao, infSeparadamente };
  bool QuebraLinhaEmDetalhamentos = true;
  bool ImprimeTotalLiquido = false;
  TpcnTributos ImprimeTributos = TpcnTributos::trbNormal;
  bool ExibeICMSDesoneradoComoDesconto = false;
  bool ExibeTotalTributosItem = false;
  TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
  bool ImprimeCodigoEan = false;
  bool ImprimeInfContr = true;
  bool ImprimeNomeFantasia = false;
  bool ImprimeXPedNItemPed = false;
  // The authorisation protocol the caller gives: the number, optionally "-" and the
  // receipt time as dd/mm/yyyy hh:nn:ss.
  std::string Protocolo;
  bool Cancelada = false;
  core::Currency vTribFed;
  core::Currency vTribEst;
  core::Currency vTribMun;
  std::string FonteTributos;
  std::string ChaveTributos;

  virtual void ImprimirDANFE(const TNFe* nfe);
  virtual void ImprimirDANFECancelado(const TNFe* nfe);
  virtual void ImprimirDANFEResumido(const TNFe* nfe);
  virtual void ImprimirDANFEPDF(const TNFe* nfe);
  virtual void ImprimirDANFEPDF(std::ostream& saida, const TNFe* nfe);
  virtual void ImprimirDANFEResumidoPDF(const TNFe* nfe);
  virtual void ImprimirDANFEResumidoPDF(std::ostream& saida, const TNFe* nfe);
  virtual void ImprimirEVENTO(const TNFe* nfe);
  virtual void ImprimirEVENTOPDF(const TNFe* nfe);
  virtual void ImprimirEVENTOPDF(std::ostream& saida, const TNFe* nfe);
  virtual void ImprimirINUTILIZACAO(const TNFe* nfe);
  virtual void ImprimirINUTILIZACAOPDF(const TNFe* nfe);
  virtual void ImprimirINUTILIZACAOPDF(std::ostream& saida, const TNFe* nfe);
  virtual void ImprimirCupomVerde();

 protected:
  // Raises "<operacao> não implementado em: " + ClassName().
  [[noreturn]] void NaoImplementado(const std::string& operacao) const;

 private:
  friend class TZAZiNFe;
  TZAZiNFe* zaziNFe_ = nullptr;
  TZAZiTipoImpressao tipoDANFE_ = TZAZiTipoImpressao::tiRetrato;
};

}  // namespace orvane::dfe::nfe
